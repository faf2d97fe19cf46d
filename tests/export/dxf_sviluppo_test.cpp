// "DXF: sviluppo camma cilindrica": the name proposed from the part open in
// SolidWorks, the rows of the development written (dwells thinned, the closing
// point), the drawing read by ezdxf, and the failures.
#include "cam/AiutoDxf.h"
#include "export/AiutoSolidWorks.h"
#include "export/ModuloDxfCilSvil.h"
#include "platform/cad/SolidWorksConfigurazione.h"

namespace {

using namespace prova;
using spreadsheet::Valore;

class DxfSviluppo : public ProvaSolidWorks {
protected:
    void SetUp() override {
        ProvaSolidWorks::SetUp();
        foglio = FoglioDiCalcolo(2);
        app.Calculation(spreadsheet::xlCalculationManual);
    }
    // The result table: K runs down from 360 by 5 degrees a row, L as given.
    void Tabella(const std::vector<double>& alzate) {
        for (std::size_t i = 0; i < alzate.size(); ++i) {
            foglio.Cells(9 + long(i), 11).Value(360.0 - 5.0 * double(i));
            foglio.Cells(9 + long(i), 12).Value(alzate[i]);
        }
    }
    // A running SolidWorks with a part whose configuration holds "CompNProg".
    void ParteConProgressivo(const std::string& progressivo) {
        SolidWorks();
        parte->proprieta["CompNProg"] = {"$PRP:\"numero\"", progressivo};
    }
    std::string Lista() const { return Lavoro() + "/centrale1-dxf2.txt"; }
    // The one save dialog: its title, folder and proposed name.
    void Proposta(const std::string& nome) {
        ASSERT_EQ(utente->dialoghi.size(), 1u);
        const ui::DialogoFile& d = utente->dialoghi[0];
        EXPECT_TRUE(d.salva);
        EXPECT_EQ(d.titolo, "Seleziona il nome del File dxf dello sviluppo");
        EXPECT_EQ(d.cartellaIniziale, Lavoro() + "/");
        EXPECT_EQ(d.nomeFile, nome);
    }

    spreadsheet::Worksheet foglio;
};

TEST_F(DxfSviluppo, NomeDallaParteConLaLetteraDellaPista) {
    struct Caso {
        const char* nomeCartella;  // the workbook's file name
        const char* e6;
        const char* atteso;
    };
    const Caso casi[] = {
        {"tamburo_pista_inf.xlsx", "", "C100I"},
        {"tamburo.xlsx", "pista_sup del tamburo", "C100S"},
        {"tamburo.xlsx", "pista", "C100E"},
        {"tamburo_pista_sup.xlsx", "pista_inf", "C100I"},
        // The names are told apart by case.
        {"tamburo_PISTA_INF.xlsx", "Pista_Sup", "C100E"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso + std::string(" ") + c.nomeCartella);
        utente->dialoghi.clear();
        fs::remove(Lista());
        ParteConProgressivo("C100");
        Tabella({0, 1, 2});
        foglio.Range("E6").Value(c.e6);
        cartella.SaveAs(Percorso(c.nomeCartella));

        ModuloDxfCilSvil::EsportaDxfSviluppo();

        Proposta(std::string(c.atteso) + ".dxf");
        EXPECT_TRUE(utente->messaggi.empty());
        // The dialog was cancelled: the drawing goes to the proposal.
        EXPECT_TRUE(fs::exists(Lavoro() + "/" + c.atteso + ".dxf"));
    }
}

TEST_F(DxfSviluppo, SenzaParteLeggibileCammaCilindrica) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::vector<std::string> scatole;
    };
    const char* ripeti = "Caricare o creare un file di parte e ripetere l'operazione.";
    const std::vector<Caso> casi = {
        {"SolidWorks non in esecuzione", [] {}, {}},
        {"un disegno attivo", [this] { SolidWorks(); r->ApriDisegno("Tavola1"); },
         {std::string("La finestra attiva di solidworks non contiene un file di parte.\r\n") + ripeti}},
        {"nessun documento", [this] { SolidWorks(); r->ChiudiDocumenti(); },
         {std::string("Impossibile trovare la parte attiva di solidworks.\r\n") + ripeti}},
        {"la proprieta' non si legge",
         [this] { ParteConProgressivo("C100"); r->FallisciChiamata("Get2"); }, {}},
    };
    // The boxes are shown as written in every language.
    ModLingua::LinguaCorrente = 2;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        utente->dialoghi.clear();
        sw::RegistrazioneSolidWorks::RevocaInEsecuzione();
        c.prepara();
        Tabella({0, 1});

        ModuloDxfCilSvil::EsportaDxfSviluppo();

        ASSERT_EQ(Testi(), c.scatole);
        for (const auto& m : utente->messaggi) {
            EXPECT_EQ(m.Icona(), ui::vbCritical);
            EXPECT_EQ(m.titolo, "Rotavia");
        }
        Proposta("CammaCilindrica.dxf");
        EXPECT_TRUE(fs::exists(Lavoro() + "/CammaCilindrica.dxf"));
    }
}

TEST_F(DxfSviluppo, ProgressivoRidottoAUnNomeDiFile) {
    // The property comes from outside: the proposal stays in the working folder.
    struct Caso {
        const char* progressivo;
        const char* atteso;
    };
    const Caso casi[] = {{"../x", "_xE.dxf"}, {"a/b", "a_bE.dxf"}, {"c:d", "c_dE.dxf"}, {"..\\..\\y", "_.._yE.dxf"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.progressivo);
        utente->dialoghi.clear();
        ParteConProgressivo(c.progressivo);
        Tabella({0, 1});
        ModuloDxfCilSvil::EsportaDxfSviluppo();
        Proposta(c.atteso);
        EXPECT_TRUE(fs::exists(Lavoro() + "/" + c.atteso));
    }
}

TEST_F(DxfSviluppo, SosteAssottigliateEPercorsoScelto) {
    // Rows 9 to 19 rise, rows 20 to 40 dwell at 11, rows 41 to 50 fall.
    std::vector<double> alzate;
    for (long r = 9; r <= 50; ++r) alzate.push_back(r < 20 ? double(r - 9) : r <= 40 ? 11.0 : 11.0 - 0.5 * double(r - 40));
    Tabella(alzate);
    const std::string scelto = Percorso("sviluppo.dxf");
    utente->risposteFile.push_back(scelto);

    ModuloDxfCilSvil::EsportaDxfSviluppo();

    std::vector<std::string> lista;
    std::vector<Linea> linee;
    std::string x0, y0;
    for (long r = 9; r <= 50; ++r) {
        if (r > 20 && r < 40) continue;
        const std::string x = runtime::FormaMinima(5.0 * double(r - 9)), y = runtime::FormaMinima(-alzate[r - 9]);
        lista.insert(lista.end(), {x, y, "0"});
        if (r > 9) linee.push_back({x0, y0, "0", x, y, "0"});
        x0 = x;
        y0 = y;
    }
    EXPECT_EQ(LeggiFile(Lista()), Righe(lista));
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_FALSE(fs::exists(Lavoro() + "/CammaCilindrica.dxf"));
    ControllaConEzdxf({{scelto, linee}});
}

TEST_F(DxfSviluppo, UnaRigaESostaFinale) {
    struct Caso {
        const char* nome;
        std::vector<double> alzate;
        std::vector<std::string> lista;
        std::vector<Linea> linee;
    };
    const std::vector<Caso> casi = {
        {"una riga", {0}, {"0", "0", "0"}, {}},
        // The last two rows hold 0: the last one is left out, and its own point
        // (abscissa 15, not 360) ends the chain.
        {"sosta finale a 0",
         {0, 3, 0, 0},
         {"0", "0", "0", "5", "-3", "0", "10", "0", "0", "15", "0", "0"},
         {{"0", "0", "0", "5", "-3", "0"}, {"5", "-3", "0", "10", "0", "0"}, {"10", "0", "0", "15", "0", "0"}}},
        // That last point is measured from L9, as every other point is.
        {"sosta finale da un'alzata iniziale",
         {2, 4.5, 0, 0},
         {"0", "0", "0", "5", "-2.5", "0", "10", "2", "0", "15", "2", "0"},
         {{"0", "0", "0", "5", "-2.5", "0"}, {"5", "-2.5", "0", "10", "2", "0"}, {"10", "2", "0", "15", "2", "0"}}},
        // A dwell at the end that is not 0 has a last row that differs from the
        // empty row after it: no closing point.
        {"sosta finale non a 0", {0, 1, 1, 1}, {"0", "0", "0", "5", "-1", "0", "15", "-1", "0"},
         {{"0", "0", "0", "5", "-1", "0"}, {"5", "-1", "0", "15", "-1", "0"}}},
    };
    std::vector<std::pair<std::string, std::vector<Linea>>> disegni;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        foglio.Range("K9:L20").ClearContents();
        Tabella(c.alzate);
        const std::string scelto = Percorso("caso" + std::to_string(disegni.size()) + ".dxf");
        utente->risposteFile.push_back(scelto);
        ModuloDxfCilSvil::EsportaDxfSviluppo();
        EXPECT_EQ(LeggiFile(Lista()), Righe(c.lista));
        EXPECT_TRUE(utente->messaggi.empty());
        disegni.emplace_back(scelto, c.linee);
    }
    ControllaConEzdxf(disegni);
}

TEST_F(DxfSviluppo, TamburoCalcolatoNeiDueVersiSviluppiAperti) {
    // A drum cam whose table ends in a dwell at 0, computed for both directions of
    // rotation: the computation's "_svil.dxf" and the export's drawing hold only
    // lines along the track, none from its end back across the drawing.
    for (const char* verso : {"orario", "antiorario"}) {
        SCOPED_TRACE(verso);
        Cartella(2);
        Cella("H11").Value(verso);
        ASSERT_EQ(Calcola(), ModPrincipale::EsitoCalcolo::FineNormale);
        utente->messaggi.clear();

        // The computation's development follows its own point list.
        std::vector<std::pair<double, double>> lista;
        const std::vector<std::string> valori = DividiRighe(LeggiFile(Lavoro() + "/centrale-dxf-svil.txt"));
        for (std::size_t i = 0; i + 2 < valori.size(); i += 3)
            lista.emplace_back(std::strtod(valori[i].c_str(), nullptr), std::strtod(valori[i + 1].c_str(), nullptr));
        ASSERT_GT(lista.size(), 300u);
        const std::vector<LineaLetta> calcolate = LineeDaEzdxf(Lavoro() + "/Cartel1_svil.dxf");
        EXPECT_GT(calcolate.size(), 300u);
        LineeSulTracciato(calcolate, lista);

        // The export's development follows the result table.
        std::vector<std::pair<double, double>> righe;
        const double k9 = Cella("K9").Value().Numero(), l9 = Cella("L9").Value().Numero();
        for (long r = 9; !Cella("K" + std::to_string(r)).Value().IsEmpty(); ++r)
            righe.emplace_back(k9 - Cella("K" + std::to_string(r)).Value().Numero(),
                               l9 - Cella("L" + std::to_string(r)).Value().Numero());
        ASSERT_GT(righe.size(), 50u);
        // The table ends inside the dwell: its last row is left out of the list.
        ASSERT_EQ(righe[righe.size() - 1].second, righe[righe.size() - 2].second);
        const std::string scelto = Percorso(std::string("sviluppo-") + verso + ".dxf");
        utente->risposteFile.push_back(scelto);
        ModuloDxfCilSvil::EsportaDxfSviluppo();
        EXPECT_TRUE(utente->messaggi.empty());
        const std::vector<LineaLetta> esportate = LineeDaEzdxf(scelto);
        LineeSulTracciato(esportate, righe);
        // The dwell reaches the table's last row.
        ASSERT_FALSE(esportate.empty());
        EXPECT_EQ(esportate.back().ex, righe.back().first);
    }
}

TEST_F(DxfSviluppo, AltroTipoDiCammaNonFaNulla) {
    SolidWorks();
    foglio.Range("A2").Value(5);
    Tabella({0, 1});
    ModuloDxfCilSvil::EsportaDxfSviluppo();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_TRUE(utente->dialoghi.empty());
    EXPECT_TRUE(r->Chiamate().empty());
    EXPECT_TRUE(FileNelLavoro().empty());
}

TEST_F(DxfSviluppo, ErroriScatolaComeScrittaCalcoloAutomaticoEFileChiusi) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int numero;
    };
    const std::vector<Caso> casi = {
        {"cartella di lavoro mancante", [this] { ModWin32::CartellaLavoro = Percorso("manca"); },
         runtime::ErrPercorsoNonTrovato},
        {"alzata in testo", [this] { foglio.Range("L10").Value("alta"); },
         runtime::ErrTipoNonCorrispondente},
        // Last: a new workbook without the sheet becomes the active one.
        {"nessun foglio Calcolo", [this] { app.Workbooks().Add(); }, runtime::ErrIndiceFuoriIntervallo},
    };
    ModLingua::LinguaCorrente = 2;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        const std::string lavoro = ModWin32::CartellaLavoro;
        Tabella({0, 1, 2});
        app.Calculation(spreadsheet::xlCalculationManual);
        const int altro = runtime::NumeroFileLibero();
        runtime::ApriFile(altro, Percorso("aperto.txt"), runtime::ModoFile::Scrittura);
        c.prepara();

        ModuloDxfCilSvil::EsportaDxfSviluppo();

        ASSERT_EQ(utente->messaggi.size(), 1u);
        const ui::Messaggio& m = utente->messaggi[0];
        const std::string inizio = "Impossibile calcolare.\r\rcamme ha generato l'errore di runtime n. " +
                                   std::to_string(c.numero) + "\r'";
        EXPECT_EQ(m.testo.substr(0, inizio.size()), inizio);
        EXPECT_EQ(m.Icona(), ui::vbCritical);
        EXPECT_EQ(m.titolo, "Errore");
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_FALSE(runtime::FileAperto(altro));
        ModWin32::CartellaLavoro = lavoro;
        EXPECT_FALSE(fs::exists(Lavoro() + "/CammaCilindrica.dxf"));
        foglio.Range("L10").Value(1.0);
    }
}

} // namespace
