// The connection puts the export's writers in the table the computation run calls,
// and the command "SolidEdge: Diagramma delle alzate" reaches its export.
#include "AmbienteShell.h"

#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "platform/cad/SolidEdge.h"
#include "platform/runtime/FileTesto.h"

namespace {

namespace fs = std::filesystem;
using Scrittori = prova::AmbienteShell;

// Clears the recorded calls first, so the empty check at the end shows that none of these writer
// calls went to the recording table after connection. Each writer is instead shown to run by a
// file it leaves or the mark it puts in K6.
TEST_F(Scrittori, TheRunReachesTheExportsWritersOnceConnected) {
    addIn.OnConnection(&app, 1);
    ModPrincipale::ChiamateRegistrate().clear();
    spreadsheet::Workbook cartella = CartellaCamma();
    cartella.Worksheets("Calcolo ").Select();
    const std::string nome = cartella.Name();
    auto& s = ModPrincipale::Scrittori();
    auto K6 = [&] { return app.Range("K6").Value(); };

    // A named variable, because ScriviFilePT takes the type as a non-const value.
    int16_t tipo = 7;
    s.ScriviFilePT(tipo, 0.0, 0.0, app);
    // The file name is built from the workbook name plus "_1.pt" in the working folder.
    EXPECT_TRUE(fs::exists(ModWin32::CartellaLavoro + "/" + nome + "_1.pt"));
    EXPECT_EQ(K6(), spreadsheet::Valore("+"));
    s.ScriviFoglioSolidEdge(6, app);
    EXPECT_EQ(K6(), spreadsheet::Valore("*"));
    s.ScriviFileEsprit(app);
    EXPECT_TRUE(fs::exists(ModWin32::CartellaTemporaneaPrivata() + "/esprit_esterno.txt"));
    s.ScriviFileEspritSviluppo(app);
    EXPECT_EQ(K6(), spreadsheet::Valore("\\"));
    s.ScriviFoglioSpline360(2, app);
    EXPECT_EQ(K6(), spreadsheet::Valore());
    std::string mancante = ModWin32::CartellaLavoro + "/nessuno.dat";
    std::array<double, 101> confini{};
    // The VISI writer is reached: its input is missing, so it fails and leaves no
    // file cut short.
    const ModPrincipale::NomeUscita visi{ModWin32::CartellaLavoro + "/" + nome + "_VISI.TXT", "_VISI.TXT"};
    // Reading the missing nessuno.dat makes the writer return false, and it must not leave a
    // partial _VISI.TXT behind.
    EXPECT_FALSE(s.ScriviFileVISI(mancante, visi, confini));
    EXPECT_FALSE(fs::exists(ModWin32::CartellaLavoro + "/" + nome + "_VISI.TXT"));

    EXPECT_TRUE(ModPrincipale::ChiamateRegistrate().empty());
    // Closes any files the writers left open, then puts the recording writers back, so later tests
    // find the table as they expect.
    runtime::ChiudiTuttiIFile();
    ModPrincipale::Scrittori() = ModPrincipale::ScrittoriRegistratori();
}

// With Solid Edge registered, rows 9 to 11 of columns K and L (x = r, y = 2r) become one figure of
// three points on Disegno1/Foglio1, and no message is shown.
TEST_F(Scrittori, TheSolidEdgeCommandDrawsTheDiagram) {
    auto registrazione = std::make_shared<cad::solidedge::RegistrazioneSolidEdge>();
    registrazione->RegistraInstallata();
    addIn.OnConnection(&app, 1);
    spreadsheet::Workbook cartella = CartellaCamma();
    const spreadsheet::Worksheet calcolo = cartella.Worksheets("Calcolo ");
    for (long r = 9; r <= 11; ++r) {
        calcolo.Cells(r, 11).Value(double(r));
        calcolo.Cells(r, 12).Value(2.0 * r);
    }
    EntrateComandi::Entrate().EsportaSolidEdge();
    EXPECT_TRUE(utente->messaggi.empty());
    const std::vector<cad::Figura> curve = registrazione->Figure("Disegno1/Foglio1");
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].punti.size(), 3u);
    // After the registration is withdrawn, the same command ends in a single message whose text
    // carries "Error #:91".
    cad::solidedge::RegistrazioneSolidEdge::Revoca();

    // With no Solid Edge the common error report tells it.
    EntrateComandi::Entrate().EsportaSolidEdge();
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:91"), std::string::npos) << utente->messaggi[0].testo;
}

} // namespace
