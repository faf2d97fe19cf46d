// The paths and names that a workbook's cells give a run, as a hostile workbook
// would set them: a link beside it into a hidden folder, control characters, and
// the working-folder names of a customer variant. Every refusal is error 75
// naming the cell, before any file is deleted or written.
#include <map>

#include "cam/AiutoCalcolo.h"
#include "support/Ambiente.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

class PercorsiCelle : public ProvaCalcolo {
protected:
    // Every file under the test's folder with its content: a run refused must leave it as it was.
    std::map<std::string, std::string> Contenuti() const {
        std::map<std::string, std::string> contenuti;
        for (const auto& voce : fs::recursive_directory_iterator(Percorso(""))) {
            if (!voce.is_symlink() && voce.is_regular_file())
                contenuti[voce.path().string()] = ContenutoFile(voce.path());
        }
        return contenuti;
    }
    // The run ends in error 75 with this description in its report.
    void Rifiutata(const std::string& descrizione) {
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;  // an error already reported is not shown again
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        ASSERT_FALSE(utente->messaggi.empty());
        EXPECT_NE(utente->messaggi.back().testo.find("Error #:75\r\nPath/File access error: " + descrizione),
                  std::string::npos)
            << utente->messaggi.back().testo;
    }
};

TEST_F(PercorsiCelle, UnCollegamentoVersoUnaCartellaNascostaNonSiAttraversa) {
    fs::create_directories(Percorso("home/.ssh"));
    std::ofstream(Percorso("home/.ssh/authorized_keys")) << "ssh-ed25519 chiave";
    fs::create_directory_symlink(Percorso("home/.ssh"), Percorso("sshlink"));
    const std::string ssh = fs::weakly_canonical(Percorso("home/.ssh")).string();
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso("lineare.xlsx"));
    const auto prima = Contenuti();
    for (const char* cella : {"B10", "B11", "B12", "B13"}) {
        SCOPED_TRACE(cella);
        for (const char* altra : {"B10", "B11", "B12", "B13"}) Cella(altra).Value("");
        Cella(cella).Value("sshlink/authorized_keys");
        Rifiutata(std::string("cell ") + cella + " names a path that leads into the hidden folder '" + ssh +
                  "': 'sshlink/authorized_keys'");
        EXPECT_EQ(Contenuti(), prima);
    }
}

TEST_F(PercorsiCelle, UnFoglioInUnaCartellaNascostaScriveAccantoASe) {
    fs::create_directories(Percorso(".cache/camme"));
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso(".cache/camme/lineare.xlsx"));
    Cella("B10").Value("punti.txt");
    Cella("B12").Value("programma.nc");
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (utente->messaggi.empty() ? "" : utente->messaggi.back().testo);
    for (const char* nome : {"punti.txt", "programma.nc"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(fs::is_regular_file(Percorso(std::string(".cache/camme/") + nome)));
    }
}

TEST_F(PercorsiCelle, UnPercorsoConUnCarattereDiControlloERifiutato) {
    struct Caso {
        const char* cella;
        std::string testo;
        int codice;
    };
    // The header and footer are only read, but their names are judged before the
    // run clears or writes anything, as the outputs' are.
    const std::vector<Caso> casi = {
        {"B12", "riga\nnuova.nc", 10},
        {"B11", "colore\x1b[31m.dxf", 27},
        {"B10", std::string("nul\0.txt", 8), 0},
        {"B14", "testa\r.txt", 13},
        {"B15", "coda\t.txt", 9},
    };
    cartella = CartellaCamma(app, 8);
    std::ofstream(Percorso("testa.txt")) << "%\r\n";
    std::ofstream(Percorso("coda.txt")) << "M30\r\n";
    const auto prima = Contenuti();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cella);
        Cella("B10").Value("");
        Cella("B11").Value("");
        Cella("B12").Value("");
        Cella("B14").Value(Percorso("testa.txt"));
        Cella("B15").Value(Percorso("coda.txt"));
        Cella(c.cella).Value(c.testo);
        stato.clear();
        Rifiutata(std::string("cell ") + c.cella + " names a path holding a control character (code " +
                  std::to_string(c.codice) + ")");
        EXPECT_EQ(Contenuti(), prima);
        EXPECT_TRUE(stato.empty()) << stato.front();  // the result area was never cleared
    }
}

TEST_F(PercorsiCelle, NomiDellaVarianteQuenbySempliciNelLavoro) {
    // This variant names the drum cam's files after E6 (the second roller's after
    // E6 and E7) in the working folder, deleting earlier ones first: the cells
    // may not reach hidden files there, nor leave the folder.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Quenby;
    fs::create_directory(Lavoro() + "/base");
    std::ofstream(Lavoro() + "/.nascosto_curva_int.sldcrv") << "vecchio";
    std::ofstream(Percorso("fuori_curva_int.sldcrv")) << "vecchio";
    std::ofstream(Percorso("fuori_reale_int_sup.sldcrv")) << "vecchio";
    struct Caso {
        const char *e6, *e7, *cella, *motivo;
    };
    const Caso casi[] = {
        {".nascosto", "", "E6", "names a hidden file: '.nascosto'"},
        {".nascosto", "due", "E6", "names a hidden file: '.nascosto'"},
        {"../fuori", "", "E6",
         "names a folder, where only a file name in the working folder is allowed: '../fuori'"},
        {"base", "../fuori", "E7",
         "names a folder, where only a file name in the working folder is allowed: '../fuori'"},
        {"base", "/../../fuori", "E7",
         "names a folder, where only a file name in the working folder is allowed: '/../../fuori'"},
        {"riga\nnuova", "", "E6", "names a file holding a control character (code 10)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.e6) + " " + c.e7);
        Cartella(2, OpzioniCamma{.dueRulli = true});
        Cella("E6").Value(c.e6);
        Cella("E7").Value(c.e7);
        const auto prima = Contenuti();
        Rifiutata(std::string("cell ") + c.cella + " " + c.motivo);
        EXPECT_EQ(Contenuti(), prima);
    }
}

} // namespace
