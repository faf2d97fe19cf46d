// "SolidWorks: sketch camma piana": dwell arcs and motion splines of the pitch
// curve, the single spline, the sketch's name and reuse, and the failures.
#include <cmath>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "platform/ui/Utente.h"

namespace {

using namespace prova;

constexpr double Pi = 3.14159265358979323846;

struct Legge {
    double a, b;
    const char* nome;
};

class SchizzoSW : public ProvaSolidWorks {
protected:
    // A computation sheet with the follower, the law rows from row 27 (names in E
    // with the name "legge", else in C) and a result table whose R is K and S the
    // row's index, so that every spline point tells its row.
    void Foglio(const std::string& punteria, const std::vector<Legge>& leggi, const std::vector<double>& k,
                bool nomeLegge = true, bool intestazione = true) {
        const spreadsheet::Worksheet f = FoglioDiCalcolo(5);
        f.Range("H9").Value(punteria);
        f.Range("H10").Value("orario");
        f.Range("H12").Value(40.0);
        long r = 27;
        for (const Legge& l : leggi) {
            f.Cells(r, 1).Value(l.a);
            f.Cells(r, 2).Value(l.b);
            f.Cells(r, nomeLegge ? 5 : 3).Value(l.nome);
            ++r;
        }
        if (nomeLegge) cartella.Names().Add("legge", "='Calcolo '!$E$27");
        if (intestazione) f.Range("K8").Value("alfa");
        for (std::size_t i = 0; i < k.size(); ++i) {
            const long riga = 9 + static_cast<long>(i);
            f.Cells(riga, 11).Value(k[i]);
            f.Cells(riga, 18).Value(k[i]);
            f.Cells(riga, 19).Value(static_cast<double>(i));
        }
    }
    static std::vector<double> Da(double inizio, double fine, double passo) {
        std::vector<double> v;
        for (double x = inizio; passo > 0 ? x <= fine : x >= fine; x += passo) v.push_back(x);
        return v;
    }
    std::shared_ptr<sw::FeatureRegistrata> Schizzo(const std::string& nome = "Camma1") const { return Feature(nome); }
    std::vector<std::string> NomiEntita(const std::string& nome = "Camma1") const {
        std::vector<std::string> nomi;
        for (const auto& e : Schizzo(nome)->schizzo->entita) nomi.push_back(e->nome);
        return nomi;
    }
    // The abscissae (R) of each spline's points, in order.
    std::vector<std::vector<double>> Spline(const std::string& nome = "Camma1") const {
        std::vector<std::vector<double>> s;
        for (const auto& e : Schizzo(nome)->schizzo->entita) {
            if (e->tipo != sw::EntitaRegistrata::Tipo::Spline) continue;
            s.emplace_back();
            for (const auto& p : e->punti) s.back().push_back(std::round(p.x * 1000 * 1e9) / 1e9);
        }
        return s;
    }
};

TEST_F(SchizzoSW, FixedDwellArcsFirstThenTheSplinesOfTheMotionsInOrder) {
    for (bool nomeLegge : {true, false}) {
        SCOPED_TRACE(nomeLegge ? "names in E" : "names in C");
        Foglio("punteria a rotella centrata",
               {{0, 0, "cicloidale"}, {90, 20, "sosta"}, {180, 20, "cicloidale"}, {270, 0, "fine"}},
               Da(0, 270, 10), nomeLegge);
        Cella("K6").Value("!");  // stale results are drawn all the same
        SolidWorks();
        ModSolidWorks::SchizzoProfiloSW();
        EXPECT_TRUE(utente->messaggi.empty());
        ASSERT_TRUE(Schizzo());
        EXPECT_EQ(Schizzo()->schizzo->piano, "Piano frontale");
        EXPECT_EQ(NomiEntita(), (std::vector<std::string>{"Arco1", "Spline1", "Spline2"}));
        EXPECT_EQ(Schizzo()->schizzo->entita[0]->relazioni, std::vector<std::string>{"sgFIXED"});
        EXPECT_EQ(Spline(), (std::vector<std::vector<double>>{Da(0, 90, 10), Da(180, 270, 10)}));

        // The dwell from 90 to 180 degrees at the radius 40 + 20 mm: from (0, -60)
        // to (-60, 0), less than half a turn, so the flag is 0.
        const std::vector<cad::Argomento> arco = Argomenti("CreateArc");
        ASSERT_EQ(arco.size(), 10u);
        const double attesi[] = {0, 0, 0, 0, -0.06, 0, -0.06, 0, 0};
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(std::get<double>(arco[i].Valore()), attesi[i], 1e-15) << i;
        EXPECT_EQ(arco[9], cad::Argomento(int16_t(0)));

        EXPECT_EQ(Operazioni(),
                  (std::vector<std::string>{
                      "ActiveDoc", "GetType", "FirstFeature", "GetTypeName2", "GetNextFeature", "GetTypeName2",
                      "GetNextFeature", "GetTypeName2", "Select2", "Extension", "SelectByID2", "InsertSketch2",
                      "SketchManager", "StartBox", "CreateArc", "SketchAddConstraints", "ClearSelection2", "StartCall",
                      "GetActiveSketch2", "CreateSpline", "GetActiveSketch2", "CreateSpline", "Name", "InsertSketch",
                      "ClearSelection2", "EndCall", "SelectionManager", "EnableContourSelection",
                      "CommandInProgress"}));
        EXPECT_EQ(r->Registro().back(), "SldWorks.CommandInProgress = False");
    }
}

TEST_F(SchizzoSW, EveryDwellArcSpansItsDwell) {
    // One dwell from 0 to E: the arc call's points and flag, and the arc kept
    // sweeps |E| degrees about the dwell's middle, -E/2.
    struct Caso { double e; const char* rotazione; int16_t flag; bool dallInizio; bool avviso = false; };
    const Caso casi[] = {
        {90, "orario", 0, true}, {270, "orario", 1, false}, {180, "orario", 0, true}, {180, "antiorario", 1, false},
        {-120, "orario", 0, true},
        // The direction as the cam data dialog shows it in another language.
        {180, "counterclockwise (0 -> 360)", 1, false}, {180, "gegen den Uhrzeigersinn", 1, false},
        {180, "Clockwise", 0, true}, {180, "im Uhrzeigersinn", 0, true},
        // As the computation reads H10: blanks at either end are no part of the word,
        // an empty cell is counterclockwise, and so is an unknown text, told.
        {180, " orario ", 0, true}, {180, "clockwise ", 0, true}, {180, "", 1, false},
        {180, "rechts", 1, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.e) + " " + c.rotazione);
        utente->messaggi.clear();
        Foglio("punteria a coltello", {{0, 10, "sosta"}, {c.e, 10, "fine"}}, {});
        Cella("H10").Value(c.rotazione);
        SolidWorks();
        ModSolidWorks::SchizzoProfiloSW();
        EXPECT_EQ(Testi(), c.avviso ? std::vector<std::string>{"Testo non riconosciuto nella cella H10: \"rechts\"\r"
                                                               "Letto come: antiorario"}
                                    : std::vector<std::string>{});
        // Only a dwell: no spline, so the sketch keeps the name it was given.
        EXPECT_EQ(FeatureDiTipo("ProfileFeature"), std::vector<std::string>{"Schizzo1"});
        const std::vector<cad::Argomento> arco = Argomenti("CreateArc");
        EXPECT_EQ(arco[9], cad::Argomento(c.flag));
        const double primo = std::atan2(std::get<double>(arco[4].Valore()), std::get<double>(arco[3].Valore()));
        EXPECT_NEAR(std::remainder(primo * 180 / Pi - (c.dallInizio ? 0 : -c.e), 360), 0, 1e-9);

        const auto& p = Schizzo("Schizzo1")->schizzo->entita.at(0)->punti;
        const double da = std::atan2(p[1].y, p[1].x) * 180 / Pi, a = std::atan2(p[2].y, p[2].x) * 180 / Pi;
        const double giro = std::fmod(a - da + 720, 360);
        EXPECT_NEAR(giro, std::fabs(c.e), 1e-9);
        EXPECT_NEAR(std::remainder(da + giro / 2 + c.e / 2, 360), 0, 1e-9);
        EXPECT_NEAR(std::hypot(p[1].x, p[1].y), 0.05, 1e-15);
    }
}

TEST_F(SchizzoSW, TheRowsOfEachMotionRisingFallingAndShared) {
    struct Caso {
        const char* nome;
        std::vector<Legge> leggi;
        std::vector<double> k;
        std::vector<std::vector<double>> spline;
    };
    const Caso casi[] = {
        {"crescente", {{0, 0, "a"}, {100, 0, "b"}, {200, 0, "fine"}}, Da(0, 200, 25),
         {Da(0, 100, 25), Da(100, 200, 25)}},
        {"decrescente", {{200, 0, "a"}, {100, 0, "b"}, {0, 0, "fine"}}, Da(200, 0, -25),
         {Da(200, 100, -25), Da(100, 0, -25)}},
        // The second motion finds only its first row: no spline for it.
        {"una riga", {{0, 0, "a"}, {100, 0, "b"}, {200, 0, "fine"}}, Da(0, 100, 25), {Da(0, 100, 25)}},
        // A motion of no width takes no row; the next one still finds its own.
        {"ampiezza nulla", {{0, 0, "a"}, {0, 0, "b"}, {100, 0, "fine"}}, Da(0, 100, 25), {Da(0, 100, 25)}},
        // A row past the end abscissa closes the segment even with a gap before it.
        {"oltre la fine", {{0, 0, "a"}, {90, 0, "fine"}}, {0, 30, 60, 120, 150}, {{0, 30, 60, 120}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Foglio("punteria a coltello", c.leggi, c.k);
        SolidWorks();
        ModSolidWorks::SchizzoProfiloSW();
        EXPECT_TRUE(utente->messaggi.empty());
        ASSERT_TRUE(Schizzo());
        EXPECT_EQ(Spline(), c.spline);
    }
}

TEST_F(SchizzoSW, OtherFollowersGetOneSplineThroughEveryRow) {
    Foglio("punteria a piattello", {{0, 0, "cicloidale"}, {90, 20, "sosta"}, {180, 0, "fine"}}, Da(0, 180, 10));
    SolidWorks();
    ModSolidWorks::SchizzoProfiloSW();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(NomiEntita(), std::vector<std::string>{"Spline1"});
    EXPECT_EQ(Spline(), std::vector<std::vector<double>>{Da(0, 180, 10)});
}

TEST_F(SchizzoSW, ASingleSplineNeedsTwoRows) {
    ModLingua::LinguaCorrente = 2;  // the texts of this command are never translated
    struct Caso { const char* nome; std::vector<double> k; bool intestazione; };
    const Caso casi[] = {{"nessuna riga", {}, true}, {"una riga", {0}, true}, {"K8 vuota", {0, 10, 20}, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        Foglio("bilanciere con rotella", {{0, 0, "cicloidale"}, {90, 0, "fine"}}, c.k, true, c.intestazione);
        SolidWorks();
        ModSolidWorks::SchizzoProfiloSW();
        UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
        EXPECT_EQ(r->Chiamate().back().operazione, "SketchManager");
    }
}

TEST_F(SchizzoSW, TheSketchIsNamedAndASketchOfThatNameIsEmptiedAndDrawnAgain) {
    const std::vector<Legge> leggi = {{0, 0, "cicloidale"}, {90, 20, "sosta"}, {180, 20, "cicloidale"}, {270, 0, "fine"}};
    Foglio("punteria a coltello", leggi, Da(0, 270, 10));
    Cella("B18").Value("Profilo");
    SolidWorks();
    ModSolidWorks::SchizzoProfiloSW();
    ASSERT_TRUE(Schizzo("Profilo"));
    EXPECT_EQ(NomiEntita("Profilo").size(), 3u);
    ModSolidWorks::SchizzoProfiloSW();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(FeatureDiTipo("ProfileFeature"), std::vector<std::string>{"Profilo"});
    EXPECT_EQ(NomiEntita("Profilo"), (std::vector<std::string>{"Arco2", "Spline3", "Spline4"}));
    EXPECT_EQ(Spline("Profilo"), (std::vector<std::vector<double>>{Da(0, 90, 10), Da(180, 270, 10)}));

    // A selection by name that answers True is not the 1 the command waits for:
    // a new sketch each time, which cannot take a name already borne.
    r->SelezioniBooleane(true);
    ModSolidWorks::SchizzoProfiloSW();
    EXPECT_EQ(FeatureDiTipo("ProfileFeature"), (std::vector<std::string>{"Profilo", "Schizzo2"}));
    EXPECT_EQ(NomiEntita("Profilo").size(), 3u);
}

TEST_F(SchizzoSW, FailingCallsFromTheFirstLawRowOnAreSkipped) {
    struct Caso { const char* operazione; std::vector<std::string> entita; };
    const Caso casi[] = {
        {"CreateArc", {"Spline1", "Spline2"}},
        {"SketchAddConstraints", {"Arco1", "Spline1", "Spline2"}},
        {"CreateSpline", {"Arco1", "Spline1"}},  // the first spline fails once
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.operazione);
        Foglio("punteria a rotella centrata",
               {{0, 0, "cicloidale"}, {90, 20, "sosta"}, {180, 20, "cicloidale"}, {270, 0, "fine"}}, Da(0, 270, 10));
        SolidWorks();
        r->FallisciChiamata(c.operazione);
        ModSolidWorks::SchizzoProfiloSW();
        EXPECT_TRUE(utente->messaggi.empty());
        ASSERT_TRUE(Schizzo());
        EXPECT_EQ(NomiEntita(), c.entita);
        EXPECT_EQ(r->Registro().back(), "SldWorks.CommandInProgress = False");
    }
}

TEST_F(SchizzoSW, NoSessionNoPartAndEarlyFailuresShowTheirItalianMessage) {
    ModLingua::LinguaCorrente = 2;
    const std::string caricare = "Caricare o creare un file di parte e ripetere l'operazione.";
    struct Caso { const char* nome; std::function<void()> prepara; std::string testo; };
    const Caso casi[] = {
        {"SolidWorks assente", [] { sw::RegistrazioneSolidWorks::RevocaInEsecuzione(); },
         "Impossibile trovare una sessione solidworks.\r\nLanciare solidworks e ripetere l'operazione."},
        {"nessun documento", [this] { r->ChiudiDocumenti(); },
         "Impossibile trovare la parte attiva di solidworks.\r\n" + caricare},
        {"un disegno", [this] { r->ApriDisegno("Tavola1"); },
         "La finestra attiva di solidworks non contiene un file di parte.\r\n" + caricare},
        {"il nuovo schizzo fallisce", [this] { r->FallisciChiamata("InsertSketch2"); },
         "Impossibile esportare verso Solidworks."},
        {"nessun foglio di calcolo", [this] { app.Workbooks().Add(); }, "Impossibile esportare verso Solidworks."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        Foglio("punteria a coltello", {{0, 0, "cicloidale"}, {90, 0, "fine"}}, Da(0, 90, 10));
        SolidWorks();
        c.prepara();
        ModSolidWorks::SchizzoProfiloSW();
        UnMessaggio(c.testo, ui::vbCritical);
        EXPECT_TRUE(FeatureDiTipo("ProfileFeature").empty());
    }
}

} // namespace
