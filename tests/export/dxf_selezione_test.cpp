// "Scrivi DXF": a selected range of two columns as a closed polygon, the point
// list checked line by line and every drawing read by ezdxf.
#include "cam/AiutoCalcolo.h"
#include "cam/AiutoDxf.h"
#include "export/ModXLS2DXF.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using spreadsheet::Valore;

class DxfSelezione : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        cartella = app.Workbooks().Add();
        foglio = cartella.Worksheets().Add("Punti");
        foglio.Select();
        app.Calculation(spreadsheet::xlCalculationManual);
    }
    void TearDown() override {
        runtime::ImpostaSeparatoriNumerici('.', ',');
        ProvaCalcolo::TearDown();
    }
    // Writes the values row by row from A1 (two a row) and selects the range given.
    void Seleziona(const std::string& intervallo, const std::vector<std::vector<Valore>>& righe = {}) {
        for (std::size_t r = 0; r < righe.size(); ++r)
            for (std::size_t c = 0; c < righe[r].size(); ++c) foglio.Cells(long(r) + 1, long(c) + 1).Value(righe[r][c]);
        foglio.Range(intervallo).Select();
    }
    std::string Lista() const { return Lavoro() + "/centrale1-dxf.txt"; }
    std::string Disegno() const { return Lavoro() + "/" + cartella.Name() + "_poligonale.dxf"; }
    std::string Conferma() const { return ModLingua::Traduci("Ho scritto il file: ") + "\r\r" + Disegno(); }
    // The box of a failure, with the error's description as the runtime gives it.
    static std::string ScatolaErrore(int numero) {
        return ModLingua::Traduci("Impossibile calcolare.") + "\r\rcamme" +
               ModLingua::Traduci(" ha generato l'errore di runtime n.") + " " + std::to_string(numero) + "\r'" +
               runtime::DescrizioneErrore(numero) + "'";
    }

    spreadsheet::Worksheet foglio;
};

TEST_F(DxfSelezione, TreRigheDannoTreLineeChiuseEConferma) {
    for (int lingua : {1, 2}) {
        SCOPED_TRACE(lingua);
        ModLingua::LinguaCorrente = lingua;
        utente->messaggi.clear();
        Seleziona("A1:B3", {{1.0, 1.0}, {4.0, 1.0}, {4.0, 5.0}});
        ModXLS2DXF::EsportaSelezioneDXF();
        EXPECT_EQ(LeggiFile(Lista()), Righe({"1", "1", "0", "4", "1", "0", "4", "5", "0"}));
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Conferma());
        EXPECT_EQ(utente->messaggi[0].stile, ui::vbOKOnly);
        EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
        ControllaConEzdxf({{Disegno(), {{"1", "1", "0", "4", "1", "0"}, {"4", "1", "0", "4", "5", "0"},
                                        {"4", "5", "0", "1", "1", "0"}}}});
    }
    EXPECT_EQ(utente->messaggi[0].testo.rfind("I successfully wrote the file: \r\r", 0), 0u);
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationManual);

    // A second run replaces both files; a row equal to the one before and a last
    // row equal to the first add no line.
    Seleziona("A1:B4", {{0.0, 0.0}, {2.0, 0.0}, {2.0, 0.0}, {0.0, 0.0}});
    ModXLS2DXF::EsportaSelezioneDXF();
    EXPECT_EQ(LeggiFile(Lista()), Righe({"0", "0", "0", "2", "0", "0", "2", "0", "0", "0", "0", "0"}));
    ControllaConEzdxf({{Disegno(), {{"0", "0", "0", "2", "0", "0"}, {"2", "0", "0", "0", "0", "0"}}}});
}

TEST_F(DxfSelezione, SelezioniRifiutate) {
    struct Caso {
        const char* intervallo;
        int lingua;
        const char* testo;
    };
    const Caso casi[] = {
        {"A1:B2", 1, "Selezionare 2 colonne x almeno 3 righe"},
        {"A1:A9", 1, "Selezionare 2 colonne x almeno 3 righe"},
        {"A1:C9", 2, "Please, select at least 2 columns x 3 rows"},
        // The counts are those of the first area.
        {"A1:B2,D1:E9", 1, "Selezionare 2 colonne x almeno 3 righe"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.intervallo);
        utente->messaggi.clear();
        ModLingua::LinguaCorrente = c.lingua;
        Seleziona(c.intervallo, {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {7.0, 8.0, 9.0}});
        ModXLS2DXF::EsportaSelezioneDXF();
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, c.testo);
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore");
        EXPECT_TRUE(FileNelLavoro().empty());
    }
}

TEST_F(DxfSelezione, PiuAreeInOrdineDiEnumerazione) {
    // Rows and columns are those of the first area; every cell of every area is
    // written, area after area, and an odd last value is left out.
    struct Caso {
        const char* intervallo;
        std::vector<std::string> lista;
    };
    const Caso casi[] = {
        {"A1:B3,D1:E1", {"1", "2", "0", "4", "5", "0", "7", "8", "0", "10", "11", "0"}},
        {"A1:B3,D2", {"1", "2", "0", "4", "5", "0", "7", "8", "0"}},
        {"A1:B3,C1:C3", {"1", "2", "0", "4", "5", "0", "7", "8", "0", "3", "6", "0"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.intervallo);
        utente->messaggi.clear();
        Seleziona(c.intervallo, {{1.0, 2.0, 3.0, 10.0, 11.0}, {4.0, 5.0, 6.0, 13.0}, {7.0, 8.0, 9.0}});
        ModXLS2DXF::EsportaSelezioneDXF();
        EXPECT_EQ(LeggiFile(Lista()), Righe(c.lista));
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Conferma());
    }
}

TEST_F(DxfSelezione, NumeriInFormaSempliceECellaVuota) {
    // Whatever the decimal separator of the number formatting: "." and no blank.
    runtime::ImpostaSeparatoriNumerici(',', '.');
    Seleziona("A1:B3", {{2.5, -0.125}, {Valore(), 1e-20}, {-0.0, 123456789012.5}});
    ModXLS2DXF::EsportaSelezioneDXF();
    EXPECT_EQ(LeggiFile(Lista()), Righe({"2.5", "-0.125", "0", "", "1E-20", "0", "0", "123456789012.5", "0"}));
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, Conferma());
    // The writer reads the empty line as 0.
    ControllaConEzdxf({{Disegno(), {{"2.5", "-0.125", "0", "0", "1e-20", "0"},
                                    {"0", "1e-20", "0", "0", "123456789012.5", "0"},
                                    {"0", "123456789012.5", "0", "2.5", "-0.125", "0"}}}});
}

TEST_F(DxfSelezione, TestoSenzaConfermaNeFile) {
    // The writer cannot take a text as a number: its box, no confirmation of a
    // file it did not write, and the point list of the failed export never takes
    // its name either: the earlier list stays.
    ScriviFile(Lista(), "lista di prima\r\n");
    Seleziona("A1:B3", {{1.0, Valore("dice \"sì\"\r\nfine")}, {2.0, 2.0}, {3.0, Valore(true)}});
    ModXLS2DXF::EsportaSelezioneDXF();
    EXPECT_EQ(LeggiFile(Lista()), "lista di prima\r\n");
    EXPECT_FALSE(fs::exists(Disegno()));
    EXPECT_EQ(FileNelLavoro(), std::vector<std::string>{"centrale1-dxf.txt"});
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, ScatolaErrore(runtime::ErrTipoNonCorrispondente));
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
}

TEST_F(DxfSelezione, ScrittoreCheFallisceNonConferma) {
    fs::create_directory(Disegno());
    Seleziona("A1:B3", {{1.0, 1.0}, {4.0, 1.0}, {4.0, 5.0}});
    ModXLS2DXF::EsportaSelezioneDXF();
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo.rfind(ModLingua::Traduci("Impossibile calcolare."), 0), 0u);
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore");
}

TEST_F(DxfSelezione, ErroriScatolaCalcoloAutomaticoEFileChiusi) {
    struct Caso {
        const char* nome;
        int lingua;
        std::function<void()> prepara;
        int numero;
    };
    const std::vector<Caso> casi = {
        {"foglio grafico attivo", 1,
         [this] { cartella.Charts().Add("Grafico").Select(); }, runtime::ErrMembroNonSupportato},
        {"foglio grafico attivo, in inglese", 2,
         [this] { cartella.Charts().Add("Grafico2").Select(); }, runtime::ErrMembroNonSupportato},
        {"cartella di lavoro mancante", 1,
         [this] { ModWin32::CartellaLavoro = Percorso("manca"); }, 76},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        ModLingua::LinguaCorrente = c.lingua;
        const std::string lavoro = ModWin32::CartellaLavoro;
        Seleziona("A1:B3", {{1.0, 1.0}, {4.0, 1.0}, {4.0, 5.0}});
        app.Calculation(spreadsheet::xlCalculationManual);
        const int altro = runtime::NumeroFileLibero();
        runtime::ApriFile(altro, Percorso("aperto.txt"), runtime::ModoFile::Scrittura);
        c.prepara();

        ModXLS2DXF::EsportaSelezioneDXF();

        ASSERT_EQ(utente->messaggi.size(), 1u);
        if (c.numero == 76) {
            // A file's error names the file.
            const std::string atteso = ScatolaErrore(c.numero);
            const std::string inizio = atteso.substr(0, atteso.size() - 1) + ": '" + Percorso("manca") + "/";
            EXPECT_EQ(utente->messaggi[0].testo.substr(0, inizio.size()), inizio) << utente->messaggi[0].testo;
        } else {
            EXPECT_EQ(utente->messaggi[0].testo, ScatolaErrore(c.numero));
        }
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore");
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_FALSE(runtime::FileAperto(altro));
        ModWin32::CartellaLavoro = lavoro;
        EXPECT_FALSE(fs::exists(Disegno()));
        cartella.Worksheets("Punti").Select();
    }
}

} // namespace
