// The command "thinkdesign" and its two builders over the thinkdesign recording:
// the process check, the cam type, the look-up helpers, the plate cam's curves and
// disc, the drum's development, track, seam pieces and core, and the wait for a
// new thinkdesign.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cam/AiutoCalcolo.h"
#include "export/ModThink3.h"
#include "export/ModVBHelper.h"
#include "platform/cad/ThinkDesign.h"
#include "platform/os/Processi.h"
#include "support/NumeroErrore.h"

namespace prova {
namespace {

using namespace cad::thinkdesign;

constexpr double PiCamma = 3.14159265358979;

class ThinkDesign : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        RegistrazioneThinkDesign::Revoca();
        ModThink3::CostruttoriPredefiniti();
        processi->processi = {{100, "TDesign.exe", {}, 1000, 1}};
        // Every reading of the clock one second later than the last; a wait that
        // never ends fails the test instead of hanging it.
        os::ImpostaOrologio([this] {
            if (++letture > 1000) throw std::runtime_error("the clock was read without end");
            os::Istante i;
            i.locale.tm_year = 126;
            i.locale.tm_mon = 11;
            i.locale.tm_mday = 13;
            i.secondiDallaMezzanotte = 3600 + letture;
            return i;
        });
    }
    void TearDown() override {
        RegistrazioneThinkDesign::Revoca();
        ModThink3::CostruttoriPredefiniti();
        ProvaCalcolo::TearDown();
    }

    // The lines of the log that contain the text.
    std::vector<std::string> Righe(const std::string& testo) const {
        std::vector<std::string> righe;
        for (const std::string& riga : r->Registro())
            if (riga.find(testo) != std::string::npos) righe.push_back(riga);
        return righe;
    }
    std::vector<OggettoRegistrato> DiForma(const std::string& forma) const {
        std::vector<OggettoRegistrato> trovati;
        for (const OggettoRegistrato& o : r->Oggetti())
            if (o.forma == forma) trovati.push_back(o);
        return trovati;
    }
    std::shared_ptr<RegistrazioneThinkDesign> r = std::make_shared<RegistrazioneThinkDesign>();
    os::ProcessiDiProva processi;
    int letture = 0;
};

// ---- the command ----

TEST_F(ThinkDesign, TheCommandNeedsATdesignProcessAndAPlateOrDrumCam) {
    struct Caso {
        const char* nome;
        std::vector<std::string> processi;
        spreadsheet::Valore a2;
        std::string costruttore;  // the builder run, "" for none
        std::string messaggio;
    };
    const Caso casi[] = {
        {"image name in other letter case", {"TDesign.exe"}, 5.0, "piana", ""},
        {"drum cam", {"bash", "tdesign64.exe"}, 2.0, "cilindrica", ""},
        {"cam type as text", {"tdesign"}, "2", "cilindrica", ""},
        {"name must begin with tdesign", {"mytdesign.exe"}, 5.0, "", "Lanciare ThinkDesign e ripetere l'operazione"},
        {"no process", {}, 5.0, "", "Lanciare ThinkDesign e ripetere l'operazione"},
        {"developed cam", {"tdesign"}, 7.0, "", "Tipo Camma non definto"},
        {"empty A2", {"tdesign"}, spreadsheet::Valore(), "", "Tipo Camma non definto"},
        {"A2 unreadable", {"tdesign"}, "piana", "", "Impossibile esportare su thinkDesign"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        processi->processi.clear();
        for (const std::string& p : c.processi) processi->processi.push_back({200, p, {}, 1000, 1});
        spreadsheet::Worksheet foglio = FoglioDiCalcolo(0);
        foglio.Range("A2").Value(c.a2);
        cartella.Worksheets().Add("Altro").Select();
        std::string eseguito;
        ModThink3::CostruttoriCorrenti().CammaPiana = [&] { eseguito = "piana"; };
        ModThink3::CostruttoriCorrenti().CammaCilindrica = [&] { eseguito = "cilindrica"; };
        utente->messaggi.clear();
        ModThink3::EsportaThinkDesign();
        EXPECT_EQ(eseguito, c.costruttore);
        EXPECT_EQ(Testi(), c.messaggio.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.messaggio});
        if (!c.messaggio.empty()) {
            EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
        }
        // The sheet is selected once the process is found.
        EXPECT_EQ(app.ActiveSheet().Name(), c.processi.empty() || c.messaggio[0] == 'L' ? "Altro" : "Calcolo ");
    }
    EXPECT_TRUE(r->Registro().empty());
}

TEST_F(ThinkDesign, WithoutTheComputationSheetOrTheSpreadsheetTheExportIsImpossible) {
    cartella = app.Workbooks().Add();
    cartella.Worksheets().Add("Altro").Range("A2").Value(5);
    ModThink3::EsportaThinkDesign();
    spreadsheet::RevocaApplicazione();
    ModThink3::EsportaThinkDesign();
    EXPECT_EQ(Testi(), (std::vector<std::string>(2, "Impossibile esportare su thinkDesign")));
}

TEST_F(ThinkDesign, MessagesAreTranslated) {
    ModLingua::LinguaCorrente = 2;
    processi->processi.clear();
    ModThink3::EsportaThinkDesign();
    FoglioDiCalcolo(9);
    processi->processi = {{1, "tdesign.exe", {}, 1000, 1}};
    ModThink3::EsportaThinkDesign();
    EXPECT_EQ(Testi(), (std::vector<std::string>{"Please start ThinkDesign and try again.", "Cam type not defined"}));
}

TEST_F(ThinkDesign, ABuildersFailingCallReachesTheErrorReport) {
    FoglioDiCalcolo(5);
    ModThink3::CostruttoriCorrenti().CammaPiana = [] { runtime::Solleva(28, "Out of stack space"); };
    ModThink3::EsportaThinkDesign();
    EXPECT_EQ(Testi(), std::vector<std::string>{Rapporto(28, "Out of stack space")});
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
}

// ---- the look-up helpers ----

TEST_F(ThinkDesign, TheSmartIdManagerIsFoundInTheDictionaryOrNothing) {
    Oggetto nessuno;
    EXPECT_FALSE(ModVBHelper::GetSmartIdManager(nessuno));
    EXPECT_TRUE(r->Registro().empty());

    Oggetto app = r->App();
    EXPECT_EQ(ModVBHelper::GetSmartIdManager(app), r->Gestore());
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{"applicazione 1.Dictionary", "dizionario 1.Item(\"SmartIdManager\")",
                                                       "dizionario 1.Item(\"SmartIdManager\")"}));

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    const Caso casi[] = {
        {"no entry", [&] { r->TogliVoce("SmartIdManager"); }},
        {"an entry that is no object", [&] { r->ImpostaVoce("SmartIdManager", 3.0); }},
        {"a text entry", [&] { r->ImpostaVoce("SmartIdManager", "gestore"); }},
        {"no dictionary", [&] { r->TogliDizionario(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        EXPECT_FALSE(ModVBHelper::GetSmartIdManager(app));
    }
}

TEST_F(ThinkDesign, AnEntryOfTheWrongKindOrAnObjectThatIsNoApplicationRaises) {
    r->RegistraInEsecuzione();
    Oggetto app = r->App();
    Oggetto punto = NuovoPunto();
    r->ImpostaVoce("SmartIdManager", punto);
    EXPECT_EQ(NumeroErrore([&] { ModVBHelper::GetSmartIdManager(app); }), 13);
    std::string nome = "SmartIdManager";
    EXPECT_EQ(ModVBHelper::GetDictionaryObject(app, nome), punto);
    EXPECT_EQ(NumeroErrore([&] { ModVBHelper::GetDictionaryObject(punto, nome); }), 13);
}

// ---- the plate cam ----

class CammaPiana : public ThinkDesign {
protected:
    // A plate cam of 13 rows (0 to 360 every 30 degrees): inner profile on a
    // circle of 30, outer on 40, pitch curve on 35.
    spreadsheet::Worksheet Camma(const std::string& seguace, long righe = 13) {
        spreadsheet::Worksheet f = FoglioDiCalcolo(5);
        f.Range("H9").Value(seguace);
        for (long i = 0; i < righe; ++i) {
            const double a = std::numbers::pi * i / 6;
            f.Cells(9 + i, 11).Value(30.0 * i);
            f.Cells(9 + i, 18).Value(35 * std::cos(a));
            f.Cells(9 + i, 19).Value(35 * std::sin(a));
            f.Cells(9 + i, 20).Value(30 * std::cos(a));
            f.Cells(9 + i, 21).Value(30 * std::sin(a));
            f.Cells(9 + i, 22).Value(40 * std::cos(a));
            f.Cells(9 + i, 23).Value(40 * std::sin(a));
        }
        return f;
    }
    void Costruisci() {
        r->RegistraInEsecuzione();
        ModThink3::T3CammaPiana();
    }
    // Radii of the arcs made, in order.
    std::vector<double> Archi() const {
        std::vector<double> raggi;
        for (const OggettoRegistrato& o : DiForma("arco")) raggi.push_back(o.raggio);
        return raggi;
    }
};

TEST_F(CammaPiana, EachFollowerAndContactGetsItsCurvesAndSolids) {
    struct Caso {
        const char* seguace;
        double contatto;  // 0: H19 left empty
        std::size_t interpolanti, linee;
        std::vector<double> archi;  // roller, bore, disc
        std::vector<std::string> solidi;
        bool elementoApplicato;
    };
    const Caso casi[] = {
        {"punteria a rotella centrata", 1, 2, 2, {6, 4}, {"pieno"}, false},
        {"punteria a piattello", 0, 1, 2, {4}, {"pieno"}, false},
        {"bilanciere con rotella", 1, 2, 4, {6, 4}, {"pieno"}, false},
        {"bilanciere con piattello", 1, 1, 2, {4}, {"pieno"}, false},
        {"punteria a rotella deviata", 2, 2, 2, {6, 4, 60}, {"pieno", "pieno", "differenza"}, true},
        // No outer curve: the channel's profile, extrusion and cut are refused.
        {"punteria a piattello", 2, 1, 2, {4, 60}, {"pieno"}, false},
        {"punteria a coltello", 3, 2, 2, {4, 60}, {"pieno"}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.seguace) + " " + std::to_string(c.contatto));
        r = std::make_shared<RegistrazioneThinkDesign>();
        spreadsheet::Worksheet f = Camma(c.seguace);
        f.Range("H13").Value(6);
        f.Range("H16").Value(70);
        f.Range("H23").Value(12);
        f.Range("H24").Value(120);
        f.Range("H25").Value(3);
        f.Range("H79").Value(8);
        if (c.contatto) f.Range("H19").Value(c.contatto);
        Costruisci();
        EXPECT_EQ(DiForma("interpolante").size(), c.interpolanti);
        EXPECT_EQ(DiForma("linea").size(), c.linee);
        EXPECT_EQ(Archi(), c.archi);
        std::vector<std::string> solidi;
        for (const OggettoRegistrato& o : r->Oggetti())
            if (o.genere == Genere::Solido) solidi.push_back(o.forma);
        EXPECT_EQ(solidi, c.solidi);
        const std::vector<std::string> applica = Righe(".Applica(");
        ASSERT_EQ(applica.size(), 1u);
        EXPECT_EQ(applica[0].ends_with(" !"), !c.elementoApplicato) << applica[0];
        EXPECT_EQ(Righe(".Elemento(\"Rrul\")").size(), 1u);
        EXPECT_TRUE(Testi().empty());
    }
}

TEST_F(CammaPiana, CurvesFollowTheTableAndTheDiscIsExtrudedDownwards) {
    Camma("bilanciere con rotella");
    Cella("H16").Value(70);
    Cella("H23").Value(12);
    Costruisci();
    const std::vector<OggettoRegistrato> curve = DiForma("interpolante");
    ASSERT_EQ(curve.size(), 2u);
    for (std::size_t i = 0; i < 13; ++i) {
        const double a = std::numbers::pi * static_cast<double>(i) / 6;
        EXPECT_EQ(curve[0].punti[i], (Punto3{30 * std::cos(a), 30 * std::sin(a), 0}));
        EXPECT_EQ(curve[1].punti[i], (Punto3{40 * std::cos(a), 40 * std::sin(a), 0}));
    }
    // The rocker's arm from the cam's centre to the pivot and from the roller to it.
    const std::vector<OggettoRegistrato> linee = DiForma("linea");
    ASSERT_EQ(linee.size(), 4u);
    EXPECT_EQ(linee[2].punti, (std::vector<Punto3>{{0, 0, 0}, {0, 70, 0}}));
    EXPECT_EQ(linee[3].punti, (std::vector<Punto3>{{35, 0, 0}, {0, 70, 0}}));
    EXPECT_EQ(Righe(".ImpostazioneIntera = 4").size(), 5u);  // cross, roller, arm
    EXPECT_EQ(Righe(".LengthSize = -12").size(), 1u);
    const OggettoRegistrato disco = DiForma("pieno").at(0);
    EXPECT_NE(disco.origine.find(", False, False, False, lunghezza 2, direzione 5)"), std::string::npos)
        << disco.origine;
    // Everything is drawn seen from +z.
    EXPECT_EQ(r->Gruppi(), std::vector<std::string>{GruppoXY});
}

TEST_F(CammaPiana, EmptyCellsTakeTheirDefaults) {
    Camma("punteria a rotella centrata");
    Costruisci();
    EXPECT_EQ(Archi(), (std::vector<double>{2, 0.5}));
    EXPECT_EQ(Righe(".LengthSize = -10").size(), 1u);
    EXPECT_EQ(DiForma("pieno").size(), 1u);
}

TEST_F(CammaPiana, AnEmptyTableStillGivesTheConstructionCurvesAndTheDisc) {
    Camma("punteria a rotella centrata", 0);
    Cella("H19").Value(2);
    Costruisci();
    EXPECT_TRUE(DiForma("interpolante").empty());
    EXPECT_EQ(Righe("CurvaInterpolante([], 0, direzione 1, direzione 2) !").size(), 2u);
    EXPECT_EQ(DiForma("linea").size(), 2u);
    EXPECT_EQ(Archi(), (std::vector<double>{2, 0.5, 500}));
    EXPECT_EQ(DiForma("pieno").size(), 1u);
}

TEST_F(CammaPiana, PointsCarryTheirFactorAndDirectionsTheirs) {
    Camma("punteria a rotella centrata");
    Cella("H19").Value(2);
    Costruisci();
    int punti = 0, direzioni = 0;
    for (const cad::Chiamata& c : r->Chiamate()) {
        if (c.operazione == "Set") {
            ++punti;
            EXPECT_EQ(c.argomenti.at(3), cad::Argomento(0.001)) << c.Testo();
        }
        if (c.operazione == "Imposta") {
            ++direzioni;
            EXPECT_EQ(c.argomenti.at(3), cad::Argomento(0.1)) << c.Testo();
        }
    }
    EXPECT_EQ(punti, 2 * 13 + 6);
    EXPECT_EQ(direzioni, 3);
}

TEST_F(CammaPiana, WithoutThinkdesignNothingHappensAndNothingIsShown) {
    Camma("punteria a rotella centrata");
    ModThink3::T3CammaPiana();
    EXPECT_TRUE(Testi().empty());
    EXPECT_TRUE(r->Registro().empty());
}

} // namespace
} // namespace prova
