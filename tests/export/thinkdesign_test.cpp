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
        // Revoked both here and in TearDown, so a registration made by one test can never carry
        // over into the next.
        RegistrazioneThinkDesign::Revoca();
        // Restores the default builders, because several tests replace CammaPiana or
        // CammaCilindrica with recording lambdas through CostruttoriCorrenti and these would
        // otherwise persist.
        ModThink3::CostruttoriPredefiniti();
        // By default one process with image name TDesign.exe is listed, so the export finds
        // thinkdesign; the command tests clear this list and fill it per case.
        processi->processi = {{100, "TDesign.exe", {}, 1000, 1}};
        // Every reading of the clock one second later than the last; a wait that
        // never ends fails the test instead of hanging it.
        os::ImpostaOrologio([this] {
            // The count lives in the fixture's letture, so ARunningThinkdesignIsUsedAtOnce can
            // reset it and prove the clock is never read when thinkdesign already runs.
            if (++letture > 1000) throw std::runtime_error("the clock was read without end");
            os::Istante i;
            i.locale.tm_year = 126;
            i.locale.tm_mon = 11;
            i.locale.tm_mday = 13;
            // The seconds grow by one per reading, 3601 on the first and 3602 on the second, far
            // from midnight, so no wrap occurs with this clock.
            i.secondiDallaMezzanotte = 3600 + letture;
            return i;
        });
    }
    void TearDown() override {
        RegistrazioneThinkDesign::Revoca();
        ModThink3::CostruttoriPredefiniti();
        // The base fixture is torn down last, after the thinkdesign registration and the builders
        // are reset.
        ProvaCalcolo::TearDown();
    }

    // The lines of the log that contain the text.
    std::vector<std::string> Righe(const std::string& testo) const {
        std::vector<std::string> righe;
        // A match anywhere in the line, so a fragment such as ".Applica(" finds every call of that
        // operation whatever object it was made on.
        for (const std::string& riga : r->Registro())
            if (riga.find(testo) != std::string::npos) righe.push_back(riga);
        return righe;
    }
    // Keeps the registration's order; tests rely on it, for example the first interpolating curve
    // being the inner profile and the second the outer.
    std::vector<OggettoRegistrato> DiForma(const std::string& forma) const {
        std::vector<OggettoRegistrato> trovati;
        for (const OggettoRegistrato& o : r->Oggetti())
            if (o.forma == forma) trovati.push_back(o);
        return trovati;
    }
    // Tests that loop over cases replace r with a fresh registration per case; the helpers above
    // always read the current one, so their counts cover that case only.
    std::shared_ptr<RegistrazioneThinkDesign> r = std::make_shared<RegistrazioneThinkDesign>();
    os::ProcessiDiProva processi;
    // Number of clock readings made through the SetUp clock.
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
    // A2 holds the cam type: 5 runs the plate builder and 2 the drum builder, as number or as
    // text; 7 or an empty cell gives the undefined-type message, while non-numeric text gives the
    // export failure. Process names match "tdesign" at the start in any letter case, so
    // mytdesign.exe is not enough.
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
        // Each case starts from an empty process list and adds its own names, all with the same
        // other fields.
        processi->processi.clear();
        for (const std::string& p : c.processi) processi->processi.push_back({200, p, {}, 1000, 1});
        spreadsheet::Worksheet foglio = FoglioDiCalcolo(0);
        foglio.Range("A2").Value(c.a2);
        // Another sheet is selected first, so the final check can tell whether the export itself
        // selected the computation sheet.
        cartella.Worksheets().Add("Altro").Select();
        std::string eseguito;
        // Both builders are replaced, so a case records which one the command chose without any
        // call reaching the registration.
        ModThink3::CostruttoriCorrenti().CammaPiana = [&] { eseguito = "piana"; };
        ModThink3::CostruttoriCorrenti().CammaCilindrica = [&] { eseguito = "cilindrica"; };
        utente->messaggi.clear();
        ModThink3::EsportaThinkDesign();
        EXPECT_EQ(eseguito, c.costruttore);
        // At most one message per case; an empty expected message means nothing may be shown.
        EXPECT_EQ(Testi(), c.messaggio.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.messaggio});
        if (!c.messaggio.empty()) {
            // Refusals by the command carry the title Rotavia, unlike the builder failure below,
            // whose report is titled Errore!.
            EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
        }
        // The sheet is selected once the process is found.
        EXPECT_EQ(app.ActiveSheet().Name(), c.processi.empty() || c.messaggio[0] == 'L' ? "Altro" : "Calcolo ");
    }
    // Since only the recording lambdas ran, the registration is still empty after all eight cases.
    EXPECT_TRUE(r->Registro().empty());
}

TEST_F(ThinkDesign, WithoutTheComputationSheetOrTheSpreadsheetTheExportIsImpossible) {
    // First failure: a new workbook holding only a sheet named Altro, so no computation sheet
    // exists.
    cartella = app.Workbooks().Add();
    cartella.Worksheets().Add("Altro").Range("A2").Value(5);
    ModThink3::EsportaThinkDesign();
    // Second failure: no spreadsheet application at all; both attempts must end in the same
    // message.
    spreadsheet::RevocaApplicazione();
    ModThink3::EsportaThinkDesign();
    EXPECT_EQ(Testi(), (std::vector<std::string>(2, "Impossibile esportare su thinkDesign")));
}

TEST_F(ThinkDesign, MessagesAreTranslated) {
    // Language 2 gives English texts: the first export finds no process, the second finds one but
    // the sheet made by FoglioDiCalcolo(9) has no defined cam type.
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
    // The replaced plate builder raises error 28; the command catches it and shows the standard
    // error report instead of letting it propagate.
    ModThink3::CostruttoriCorrenti().CammaPiana = [] { runtime::Solleva(28, "Out of stack space"); };
    ModThink3::EsportaThinkDesign();
    EXPECT_EQ(Testi(), std::vector<std::string>{Rapporto(28, "Out of stack space")});
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
}

// ---- the look-up helpers ----

TEST_F(ThinkDesign, TheSmartIdManagerIsFoundInTheDictionaryOrNothing) {
    // A default Oggetto is no application, so the look-up gives an empty result without recording
    // any call.
    Oggetto nessuno;
    EXPECT_FALSE(ModVBHelper::GetSmartIdManager(nessuno));
    EXPECT_TRUE(r->Registro().empty());

    Oggetto app = r->App();
    EXPECT_EQ(ModVBHelper::GetSmartIdManager(app), r->Gestore());
    // The expected record fixes the call sequence: Dictionary once, then the SmartIdManager item
    // read twice, so changing how the entry is checked changes this record.
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{"applicazione 1.Dictionary", "dizionario 1.Item(\"SmartIdManager\")",
                                                       "dizionario 1.Item(\"SmartIdManager\")"}));

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    // The cases are not undone between runs, so each one builds on the state left by the previous,
    // ending with the dictionary removed; every state must give an empty result.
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
    // This time thinkdesign is registered as running and the entry is a point object:
    // GetSmartIdManager raises error 13 for it, while GetDictionaryObject returns the point as it
    // is.
    r->RegistraInEsecuzione();
    Oggetto app = r->App();
    Oggetto punto = NuovoPunto();
    r->ImpostaVoce("SmartIdManager", punto);
    EXPECT_EQ(NumeroErrore([&] { ModVBHelper::GetSmartIdManager(app); }), 13);
    std::string nome = "SmartIdManager";
    EXPECT_EQ(ModVBHelper::GetDictionaryObject(app, nome), punto);
    // A point is no application, so asking it for a dictionary entry raises the same error 13.
    EXPECT_EQ(NumeroErrore([&] { ModVBHelper::GetDictionaryObject(punto, nome); }), 13);
}

// ---- the plate cam ----

class CammaPiana : public ThinkDesign {
protected:
    // A plate cam of 13 rows (0 to 360 every 30 degrees): inner profile on a
    // circle of 30, outer on 40, pitch curve on 35.
    spreadsheet::Worksheet Camma(const std::string& seguace, long righe = 13) {
        // H9 holds the follower; from row 9 on, column 11 (K) holds the angle, 18 and 19 the pitch
        // curve, 20 and 21 the inner profile, 22 and 23 the outer.
        spreadsheet::Worksheet f = FoglioDiCalcolo(5);
        f.Range("H9").Value(seguace);
        for (long i = 0; i < righe; ++i) {
            // Row i lies at i * 30 degrees, pi * i / 6 in radians; row 12 reaches 360 and repeats
            // row 0, so each curve closes.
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
        // Registering thinkdesign as running lets the builder use it at once, without the start-up
        // wait tested at the end.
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
    // The expected radii equal H13 = 6 for the roller, half of H79 = 8 for the bore and half of
    // H24 = 120 for the disc; the disc arc appears only with contact 2 or 3.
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
        // A fresh registration per case, so counts of curves, lines and solids belong to this case
        // alone.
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
        // Exactly one Applica call per case; its record line ends in " !" when the call was
        // refused, so only the deviated roller with contact 2 has its element applied.
        const std::vector<std::string> applica = Righe(".Applica(");
        ASSERT_EQ(applica.size(), 1u);
        EXPECT_EQ(applica[0].ends_with(" !"), !c.elementoApplicato) << applica[0];
        EXPECT_EQ(Righe(".Elemento(\"Rrul\")").size(), 1u);
        EXPECT_TRUE(Testi().empty());
    }
}

TEST_F(CammaPiana, CurvesFollowTheTableAndTheDiscIsExtrudedDownwards) {
    Camma("bilanciere con rotella");
    // H16 = 70 places the rocker's pivot at (0, 70, 0), the end of both arm lines checked below.
    Cella("H16").Value(70);
    // H23 becomes the disc's extrusion length, recorded negated as -12 since the disc goes
    // downwards; with H23 empty the default is -10.
    Cella("H23").Value(12);
    Costruisci();
    const std::vector<OggettoRegistrato> curve = DiForma("interpolante");
    ASSERT_EQ(curve.size(), 2u);
    for (std::size_t i = 0; i < 13; ++i) {
        const double a = std::numbers::pi * static_cast<double>(i) / 6;
        // Points are compared exactly, so the builder must pass the table's values on unchanged;
        // curve 0 is the inner profile at radius 30, curve 1 the outer at 40.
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
    // The disc is the first solid of form pieno; the end of its origin text fixes its three flags
    // and its length and direction references.
    const OggettoRegistrato disco = DiForma("pieno").at(0);
    EXPECT_NE(disco.origine.find(", False, False, False, lunghezza 2, direzione 5)"), std::string::npos)
        << disco.origine;
    // Everything is drawn seen from +z.
    EXPECT_EQ(r->Gruppi(), std::vector<std::string>{GruppoXY});
}

TEST_F(CammaPiana, EmptyCellsTakeTheirDefaults) {
    Camma("punteria a rotella centrata");
    Costruisci();
    // With H13, H79 and H24 empty the roller takes radius 2 and the bore 0.5; there is no disc
    // arc, as with contact 1 for this follower.
    EXPECT_EQ(Archi(), (std::vector<double>{2, 0.5}));
    EXPECT_EQ(Righe(".LengthSize = -10").size(), 1u);
    EXPECT_EQ(DiForma("pieno").size(), 1u);
}

TEST_F(CammaPiana, AnEmptyTableStillGivesTheConstructionCurvesAndTheDisc) {
    // Zero rows: both interpolating curves are still requested with an empty point list but
    // refused, so none is registered, and the disc arc takes its default radius 500.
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
    // Set calls write points and Imposta calls write directions; the fourth argument of each is
    // checked as its scale factor, 0.001 for points and 0.1 for directions.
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
    // Two profile curves of 13 points give 26; the builder sets 6 further points for this follower
    // and contact.
    EXPECT_EQ(punti, 2 * 13 + 6);
    EXPECT_EQ(direzioni, 3);
}

TEST_F(CammaPiana, WithoutThinkdesignNothingHappensAndNothingIsShown) {
    Camma("punteria a rotella centrata");
    // Neither running nor installed thinkdesign is registered; the plate builder returns quietly,
    // with no message and no recorded call.
    ModThink3::T3CammaPiana();
    EXPECT_TRUE(Testi().empty());
    EXPECT_TRUE(r->Registro().empty());
}

// ---- the drum cam ----

class CammaCilindrica : public ThinkDesign {
protected:
    // A drum of radius 50, roller 5, height 80, track 10; its table runs from
    // angolo0 by passo over righe rows with the lift 40 + 10 sin(angle).
    spreadsheet::Worksheet Camma(double contatto, double angolo0 = 0, double passo = 10, long righe = 37) {
        spreadsheet::Worksheet f = FoglioDiCalcolo(2);
        f.Range("H9").Value(50);
        f.Range("H12").Value(5);
        f.Range("H14").Value(80);
        f.Range("H15").Value(10);
        // H16 is written only when contatto is nonzero, so Camma(0) leaves it blank, the case of
        // the cup cam.
        if (contatto) f.Range("H16").Value(contatto);
        for (long i = 0; i < righe; ++i) {
            // With the defaults the angles run from 0 to 360 by 10 over 37 rows, and the lift is
            // 40 at both ends, so the table closes.
            const double k = angolo0 + passo * static_cast<double>(i);
            f.Cells(9 + i, 11).Value(k);
            f.Cells(9 + i, 12).Value(40 + 10 * std::sin(k * std::numbers::pi / 180));
        }
        return f;
    }
    void Costruisci() {
        r->RegistraInEsecuzione();
        ModThink3::T3CammaCilindrica();
    }
    // The solid last made of that form.
    OggettoRegistrato Ultimo(const std::string& forma) const {
        const std::vector<OggettoRegistrato> s = DiForma(forma);
        // An empty object when none of that form exists, so callers can still read its fields.
        return s.empty() ? OggettoRegistrato{} : s.back();
    }
    // The edges a solid was rolled back about, each by its two ends.
    std::vector<std::pair<Punto3, Punto3>> Riavvolti(const OggettoRegistrato& solido) const {
        std::vector<std::pair<Punto3, Punto3>> spigoli;
        for (int id : solido.riavvolgimenti) {
            // riavvolgimenti holds ids counted from 1 into the registration's object list, hence
            // id - 1; each names an edge given by its first and last points.
            const OggettoRegistrato e = r->Oggetti().at(static_cast<std::size_t>(id - 1));
            spigoli.push_back({e.punti.front(), e.punti.back()});
        }
        return spigoli;
    }
};

TEST_F(CammaCilindrica, BadDataIsRefusedAfterTheDocumentIsOpened) {
    struct Caso {
        const char* nome;
        std::function<void(spreadsheet::Worksheet&)> dati;
        std::string messaggio;
    };
    // Every bad datum is found only after the new document is made, so each case records one
    // documenti 1.Nuovo() and no extrusion. With radius 50, a track of 50 or more is refused.
    const Caso casi[] = {
        {"channel without height", [](auto& f) { f.Range("H16").Value(2), f.Range("H14").ClearContents(); },
         "Altezza cilindro non definita."},
        {"no track width", [](auto& f) { f.Range("H15").Value(0); },
         "Larghezza (profondità) della pista non definita."},
        {"track as deep as the radius", [](auto& f) { f.Range("H15").Value(50); },
         "Larghezza (profondità) della pista troppo grande rispetto al diametro della camma."},
        {"track deeper than the radius", [](auto& f) { f.Range("H15").Value(60); },
         "Larghezza (profondità) della pista troppo grande rispetto al diametro della camma."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        r = std::make_shared<RegistrazioneThinkDesign>();
        utente->messaggi.clear();
        spreadsheet::Worksheet f = Camma(1);
        c.dati(f);
        Costruisci();
        EXPECT_EQ(Testi(), std::vector<std::string>{c.messaggio});
        EXPECT_EQ(utente->messaggi.at(0).Icona(), ui::vbCritical);
        EXPECT_EQ(Righe("documenti 1.Nuovo()").size(), 1u);
        EXPECT_TRUE(Righe("Estrusione").empty());
    }
}

TEST_F(CammaCilindrica, ACupCamTakesTheHeight1000WhateverH14Holds) {
    // H14 cleared and H16 left blank: the height becomes 1000 and no union is made, since a cup
    // cam gets no core.
    Camma(0).Range("H14").ClearContents();
    Costruisci();
    EXPECT_TRUE(Testi().empty());
    EXPECT_EQ(Righe(".LengthSize = 1000").size(), 1u);
    EXPECT_TRUE(DiForma("unione").empty());
}

// The development points against arc lengths worked out here: y runs from 0 to
// 2 pi R whichever way the angles run down the table.
TEST_F(CammaCilindrica, TheDevelopedPitchCurveStartsAtZeroOrAtAFullTurn) {
    struct Caso {
        double angolo0, passo;
        long righe;
        double yPrimo, yUltimo;
        long rigaControllo;
        double yControllo;
    };
    // A full turn of the radius-50 development, 2 * PiCamma * 50, about 314.159. Rising from 0,
    // row 9 is 90 degrees, y = 25 PiCamma; falling from 360, row 27 is again 90 degrees with the
    // same y; falling from 180, row 18 is halfway, y = 50 PiCamma.
    const double giro = 2 * PiCamma * 50;
    const Caso casi[] = {
        {0, 10, 37, 0, giro, 9, 25 * PiCamma},
        {360, -10, 37, giro, 0, 27, 25 * PiCamma},
        {180, -10, 37, giro, 0, 18, PiCamma * 50},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.angolo0);
        r = std::make_shared<RegistrazioneThinkDesign>();
        Camma(2, c.angolo0, c.passo, c.righe);
        Costruisci();
        const std::vector<OggettoRegistrato> curve = DiForma("interpolante");
        ASSERT_FALSE(curve.empty());
        const std::vector<Punto3>& p = curve.front().punti;
        ASSERT_EQ(p.size(), static_cast<std::size_t>(c.righe));
        EXPECT_NEAR(p.front().y, c.yPrimo, 1e-9);
        EXPECT_NEAR(p.back().y, c.yUltimo, 1e-9);
        EXPECT_NEAR(p[static_cast<std::size_t>(c.rigaControllo)].y, c.yControllo, 1e-9);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // x is the drum radius for every point and z the lift of that row, so the development
            // lies in the plane x = 50.
            EXPECT_EQ(p[i].x, 50);
            EXPECT_NEAR(p[i].z, 40 + 10 * std::sin((c.angolo0 + c.passo * i) * std::numbers::pi / 180), 1e-12);
        }
        // Drawn in the plane of the development.
        ASSERT_FALSE(r->Figure(GruppoYZ).empty());
        // In the y-z figure the horizontal coordinate is the development's y, so the first drawn
        // point's x equals the first point's y.
        EXPECT_EQ(r->Figure(GruppoYZ).front().punti.front().x, p.front().y);
    }
}

TEST_F(CammaCilindrica, ACupCamRollsBackOnlyTheLowerPieceOfTheSeam) {
    Camma(1);
    Costruisci();
    EXPECT_TRUE(Testi().empty());
    // The last difference is the finished cam, which must come from the developed, rolled-back
    // solid.
    const OggettoRegistrato camma = Ultimo("differenza");
    EXPECT_TRUE(camma.sviluppato);
    const auto riavvolti = Riavvolti(camma);
    ASSERT_EQ(riavvolti.size(), 1u);
    // From the foot of the seam up to where the track (pitch curve at 40, roller 5) begins.
    EXPECT_EQ(riavvolti[0].first, (Punto3{40, 0, 0}));
    EXPECT_EQ(riavvolti[0].second.x, 40);
    EXPECT_EQ(riavvolti[0].second.y, 0);
    EXPECT_NEAR(riavvolti[0].second.z, 35, 1e-6);
    EXPECT_EQ(Righe(".Riavvolgi(Nothing, [Nothing], 0) !").size(), 1u);
    EXPECT_EQ(DiForma("differenza").size(), 2u);  // the track, then the cup block
    EXPECT_EQ(Righe("OperazioneFinale()").size(), 1u);
}

TEST_F(CammaCilindrica, AChannelCamRollsBackBothPiecesAndGetsItsCore) {
    Camma(2);
    Costruisci();
    const OggettoRegistrato camma = Ultimo("differenza");
    const auto riavvolti = Riavvolti(camma);
    ASSERT_EQ(riavvolti.size(), 2u);
    // The upper piece first: from the top of the track to the top of the drum. The
    // track is 5 from the pitch curve measured across it, so at y = 0 it ends
    // higher up as the curve's first segment rises.
    const double dy = 50 * PiCamma * 10 / 180, dz = 10 * std::sin(std::numbers::pi / 18);
    EXPECT_NEAR(riavvolti[0].first.z, 40 + 5 * std::hypot(dy, dz) / dy, 1e-6);
    EXPECT_EQ(riavvolti[0].second, (Punto3{40, 0, 80}));
    // The lower piece runs from the foot at z 0 up to 35, the lift of 40 at y = 0 less the roller
    // radius 5.
    EXPECT_EQ(riavvolti[1].first, (Punto3{40, 0, 0}));
    EXPECT_NEAR(riavvolti[1].second.z, 35, 1e-6);
    // One union adds the core; unlike the cup cam there is only one difference, with no cup block.
    EXPECT_EQ(DiForma("unione").size(), 1u);
    EXPECT_EQ(DiForma("differenza").size(), 1u);
}

TEST_F(CammaCilindrica, TwoRollersUniteWithAnEmptyCore) {
    // Contact 3: the union with the core is tried with a Nothing operand and refused, so no union
    // object exists, yet both seam pieces are still rolled back.
    Camma(3);
    Costruisci();
    EXPECT_TRUE(DiForma("unione").empty());
    const std::vector<std::string> unione = Righe(".Booleana(0, [Nothing, solido ");
    ASSERT_EQ(unione.size(), 1u);
    EXPECT_TRUE(unione[0].ends_with(" !"));
    EXPECT_EQ(Riavvolti(Ultimo("differenza")).size(), 2u);
}

TEST_F(CammaCilindrica, AStartBelowTheRollerRadiusIsNoticedAndBuilt) {
    // The table still closes, so the cup block can be cut.
    spreadsheet::Worksheet f = Camma(1);
    // The starting lift 4 lies below the roller radius 5; row 45, the 37th row, is set to match so
    // that 0 and 360 degrees still agree.
    f.Range("L9").Value(4);
    f.Range("L45").Value(4);
    Costruisci();
    ASSERT_EQ(Testi(), std::vector<std::string>{"L'alzata iniziale è inferiore al raggio del rullino:\r\n"
                                                "è probabile che la camma venga tagliata male."});
    // Only an information icon, not critical: the build goes on to the final operation and both
    // differences.
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbInformation);
    EXPECT_EQ(Righe("OperazioneFinale()").size(), 1u);
    EXPECT_EQ(DiForma("differenza").size(), 2u);
}

TEST_F(CammaCilindrica, ASeamOneUnitInTheLastPlaceOffCannotBeDeveloped) {
    Camma(2);
    // The top point of the seam wall moves from z 80 to the next double above it; a seam off by
    // that much is not matched, so development is refused.
    r->RitoccaSolidi([](const OggettoRegistrato& solido, GeometriaSolido& g) {
        if (solido.forma != "parete") return;
        for (SpigoloSolido& s : g.spigoli)
            for (Punto3& p : s.punti)
                if (p == Punto3{40, 0, 80}) p.z = std::nextafter(80.0, 100.0);
    });
    Costruisci();
    EXPECT_EQ(Testi(), std::vector<std::string>{"Impossibile sviluppare il cilindro della camma"});
    EXPECT_TRUE(Righe("Sviluppa").empty());
    EXPECT_EQ(DiForma("pieno").size(), 1u);  // the core stays, beside the tube
}

TEST_F(CammaCilindrica, ALaterSubIdentifiersPieceReplacesAnEarlierOne) {
    Camma(1);
    // The solid after the cup block gets a face of its own, last, running another
    // edge that stands at the foot of the seam.
    r->RitoccaSolidi([n = 0](const OggettoRegistrato& solido, GeometriaSolido& g) mutable {
        if (solido.forma != "differenza" || ++n != 2) return;
        g.spigoli.push_back({{{40, 0, 0}, {40, 0, 1}}, 0});
        g.facce.push_back({"aggiunta", {{g.spigoli.size() - 1, false}}, 0});
    });
    Costruisci();
    const auto riavvolti = Riavvolti(Ultimo("differenza"));
    ASSERT_EQ(riavvolti.size(), 1u);
    EXPECT_EQ(riavvolti[0].second, (Punto3{40, 0, 1}));
}

TEST_F(CammaCilindrica, AnEmptyTableLeavesTheDevelopedTubeUncut) {
    // No rows: no curve and no track cut, yet the tube is still developed, and the warning about
    // the starting lift is given anyway.
    Camma(2, 0, 10, 0);
    Costruisci();
    EXPECT_EQ(Testi(), std::vector<std::string>{"L'alzata iniziale è inferiore al raggio del rullino:\r\n"
                                                "è probabile che la camma venga tagliata male."});
    EXPECT_TRUE(DiForma("interpolante").empty());
    EXPECT_TRUE(DiForma("differenza").empty());
    EXPECT_TRUE(Ultimo("parete").sviluppato);
    EXPECT_EQ(DiForma("pieno").size(), 1u);
}

TEST_F(CammaCilindrica, WithoutThinkdesignTheSeamIsNotFound) {
    Camma(1);
    // Without a registered thinkdesign the drum builder, unlike the plate builder, shows the
    // development message; still no call is recorded.
    ModThink3::T3CammaCilindrica();
    EXPECT_EQ(Testi(), std::vector<std::string>{"Impossibile sviluppare il cilindro della camma"});
    EXPECT_TRUE(r->Registro().empty());
}

TEST_F(CammaCilindrica, TheRecordListsTheObjectsAndDrawsTheDevelopment) {
    Camma(2);
    Costruisci();
    const std::string json = r->Json();
    EXPECT_NE(json.find("\"origine\": \"documento 1.Arco(punto 1, direzione 1, direzione 2, 40, 0, 359.99)\""),
              std::string::npos);
    EXPECT_NE(json.find("\"riavvolgimenti\": ["), std::string::npos);
    // A drum build draws in the x-y group and in the y-z group of the development, while a plate
    // build uses x-y only.
    EXPECT_EQ(r->Gruppi(), (std::vector<std::string>{GruppoXY, GruppoYZ}));
    fs::create_directory(Percorso("registro"));
    // Writing the record makes one SVG per group; the y-z group is named thinkdesign-y-z.svg.
    r->ScriviInCartella(Percorso("registro"));
    EXPECT_TRUE(fs::exists(Percorso("registro/thinkdesign-y-z.svg")));
}

// ---- the wait for a new thinkdesign ----

TEST_F(ThinkDesign, ANewThinkdesignIsShownAndGivenFourSecondsAlsoAcrossMidnight) {
    struct Caso {
        const char* nome;
        double inizio;  // seconds since midnight of the first reading
    };
    // One start mid-afternoon and one at 86398, where the readings cross midnight after two
    // seconds; the wait must still end after the same number of readings.
    for (const Caso& c : {Caso{"afternoon", 50000}, Caso{"before midnight", 86398}}) {
        SCOPED_TRACE(c.nome);
        r = std::make_shared<RegistrazioneThinkDesign>();
        r->RegistraInstallata();
        std::vector<double> lette;
        os::ImpostaOrologio([&] {
            if (lette.size() > 100) throw std::runtime_error("the wait does not end");
            const double s = c.inizio + static_cast<double>(lette.size());
            lette.push_back(s);
            os::Istante i;
            i.locale.tm_year = 126;
            i.locale.tm_mon = 11;
            // The day grows with s / 86400 and the seconds wrap with fmod: s = 86400 gives the
            // next day at 0 seconds.
            i.locale.tm_mday = 13 + static_cast<int>(s / 86400);
            i.secondiDallaMezzanotte = std::fmod(s, 86400);
            return i;
        });
        // Only H9 is set; RegistraInstallata makes thinkdesign available but not running, so the
        // builder starts it, shows it and waits.
        FoglioDiCalcolo(5).Range("H9").Value("punteria a piattello");
        ModThink3::T3CammaPiana();
        EXPECT_TRUE(r->Avviata());
        EXPECT_EQ(r->Registro().at(0), "applicazione 1.Visible = True");
        // The new application is first made visible, then interactive, before any other recorded
        // call.
        EXPECT_EQ(r->Registro().at(1), "applicazione 1.Interactive = True");
        // The start, then one reading a second until more than 4 seconds have passed.
        EXPECT_EQ(lette.size(), 6u);
    }
}

TEST_F(ThinkDesign, ARunningThinkdesignIsUsedAtOnce) {
    r->RegistraInEsecuzione();
    FoglioDiCalcolo(5);
    // Reset after the sheet is made, so only the builder's readings are counted.
    letture = 0;
    ModThink3::T3CammaPiana();
    EXPECT_EQ(letture, 0);
    EXPECT_TRUE(Righe("Visible").empty());
    // With thinkdesign already running the first recorded call goes straight to its documents,
    // with no start-up or wait.
    EXPECT_EQ(r->Registro().at(0), "applicazione 1.Documents");
}

} // namespace
} // namespace prova
