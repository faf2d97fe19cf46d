// Reverse engineering with a roller follower, against a SolidWorks recording
// whose rebuild measures the roller from the sketch's driving dimensions.
#include <algorithm>
#include <cmath>

#include "cam/AiutoCalcolo.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;
using cad::solidworks::Quote;

// The sketch's own conversion of degrees.
double Radianti(double gradi) { return gradi / 180 * 3.1415; }

// The model: the roller centre moves by 10 mm with the sine of the cam's angle
// plus its phase; base circle 60 mm, roller radius 10 mm (values in metres).
double Hv(double thetav, double fasatura) { return 0.05 + 0.01 * std::sin(thetav + fasatura); }
// The rebuild returns only hv, computed from the angle and phase currently set in the quotes.
Quote Misura(const Quote& q) { return {{"hv@Schizzo", Hv(q.at("thetav@Schizzo"), q.at("fasatura@Schizzo"))}}; }
// hv starts at 0 and is produced by the rebuild. The base circle and roller radius are in metres,
// as the sketch holds them.
Quote QuoteIniziali() {
    return {{"fasatura@Schizzo", 0.0}, {"thetav@Schizzo", 0.0}, {"hv@Schizzo", 0.0},
            {"Dbase@Schizzo", 0.06},   {"RaggioRullino@Schizzo", 0.01}};
}

class RevEngRullino : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        // Revoking here and in TearDown means a test that never calls SolidWorks() finds none
        // running; the "nessun SolidWorks" case expects error 429 from that.
        cad::solidworks::RegistrazioneSolidWorks::RevocaInEsecuzione();
        foglio = FoglioDiCalcolo(11);
        // Default phase of 30 degrees, which RegistroAtteso is given in the tests that keep it.
        foglio.Range("P2").Value(30.0);
    }
    void TearDown() override {
        cad::solidworks::RegistrazioneSolidWorks::RevocaInEsecuzione();
        ProvaCalcolo::TearDown();
    }

public:
    // A running SolidWorks with the designer's part open.
    void SolidWorks(Quote quote = QuoteIniziali(), cad::solidworks::Ricostruzione r = Misura) {
        // Each call replaces the recording, so a case can build a new one after a revoke.
        sw = std::make_shared<cad::solidworks::RegistrazioneSolidWorks>();
        sw->ApriDocumento("Parte1", {"Schizzo"}, std::move(quote), std::move(r));
        sw->RegistraInEsecuzione();
    }
    void Angoli(const std::vector<spreadsheet::Valore>& angoli) {
        for (std::size_t i = 0; i < angoli.size(); ++i) foglio.Cells(10 + long(i), 2).Value(angoli[i]);
    }

    spreadsheet::Worksheet foglio;
    std::shared_ptr<cad::solidworks::RegistrazioneSolidWorks> sw;
};

// The exact call log of a successful run. The sketch is selected and activated once, the phase is
// set and rebuilt, then each angle is set, rebuilt and its three quotes read in the order hv,
// Dbase, RaggioRullino. The values are formatted by FormaGenerale from Radianti, so they match the
// recorder's text.
std::vector<std::string> RegistroAtteso(double fase, const std::vector<double>& angoli) {
    const std::string d = "documento Parte1.";
    std::vector<std::string> r = {"SldWorks.ActiveDoc",
                                  "SldWorks.ActiveDoc",
                                  d + "ActiveView",
                                  "vista Parte1.FrameState = 1",
                                  d + "Extension",
                                  "estensione Parte1.SelectByID2(\"Schizzo\", \"SKETCH\", 0, 0, 0, False, 0, "
                                  "Nothing, 0)",
                                  d + "ActivateSelectedFeature()",
                                  d + "Parameter(\"fasatura@Schizzo\")",
                                  "quota fasatura@Schizzo.SystemValue = " + runtime::FormaGenerale(Radianti(fase)),
                                  d + "EditRebuild3()",
                                  d + "ClearSelection2(True)"};
    for (double a : angoli) {
        r.push_back(d + "Parameter(\"thetav@Schizzo\")");
        r.push_back("quota thetav@Schizzo.SystemValue = " + runtime::FormaGenerale(Radianti(a)));
        r.push_back(d + "EditRebuild3()");
        r.push_back(d + "ClearSelection2(True)");
        for (const char* quota : {"hv", "Dbase", "RaggioRullino"}) {
            r.push_back(d + "Parameter(\"" + quota + "@Schizzo\")");
            r.push_back("quota " + std::string(quota) + "@Schizzo.SystemValue");
        }
    }
    return r;
}

TEST_F(RevEngRullino, LeAlzateDalModelloELeChiamateInOrdine) {
    SolidWorks();
    const std::vector<double> angoli = {0, 45, 90, 180, 359, 360};
    Angoli(std::vector<spreadsheet::Valore>(angoli.begin(), angoli.end()));
    foglio.Range("D1005").Value(99.0);  // left by a longer earlier run
    std::vector<long> modi;
    sw->DocumentoAttivo()->ricostruzione = [&](const Quote& q) {
        modi.push_back(app.Calculation());
        return Misura(q);
    };
    EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);

    EXPECT_EQ(sw->Registro(), RegistroAtteso(30, angoli));
    // One rebuild for the phase plus one for each angle.
    EXPECT_EQ(sw->DocumentoAttivo()->ricostruzioni, 1 + int(angoli.size()));
    for (std::size_t i = 0; i < angoli.size(); ++i) {
        // Lift in mm = 1000·(hv − Dbase/2 − roller). At angle 0 with a phase of 30, hv ≈ 0.05 +
        // 0.01·0.5 = 0.055 m, which gives a lift of about 15 mm.
        const double atteso = 1000 * (Hv(Radianti(angoli[i]), Radianti(30)) - 0.06 / 2 - 0.01);
        EXPECT_NEAR(foglio.Cells(10 + long(i), 4).Value().Numero(), atteso, 1e-9) << angoli[i];
    }
    // Manual calculation all along, automatic at the end.
    EXPECT_EQ(modi, std::vector<long>(modi.size(), spreadsheet::xlCalculationManual));
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
    EXPECT_TRUE(foglio.Range("O10").Value().IsEmpty());
    // Results left below the angles by an earlier run are cleared.
    EXPECT_TRUE(foglio.Range("D1005").Value().IsEmpty());
    // The selection ends on D10 alone: row 10, column 4.
    const spreadsheet::Rettangolo selezione{10, 4, 10, 4};
        EXPECT_EQ(app.Selection().Aree(), std::vector{selezione});
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_TRUE(stato.empty());
    // The sketch keeps the phase and the last angle.
    EXPECT_EQ(sw->DocumentoAttivo()->quote.at("thetav@Schizzo"), Radianti(360));
}

// The rebuild is empty here, so the quotes keep the values set. That gives 1000·(0.05 − 0.03 −
// 0.01) = 10 mm.
TEST_F(RevEngRullino, ValoriDiEsempio) {
    // hv 0.05 m, base circle 0.06 m and roller 0.01 m: a lift of 10 mm; the
    // sketch takes 360 degrees as 6.283 and 180 as 3.1415.
    SolidWorks({{"fasatura@Schizzo", 0.0}, {"thetav@Schizzo", 0.0}, {"hv@Schizzo", 0.05},
                {"Dbase@Schizzo", 0.06}, {"RaggioRullino@Schizzo", 0.01}},
               {});
    foglio.Range("P2").Value(180.0);
    Angoli({360.0});
    EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
    EXPECT_NEAR(foglio.Range("D10").Value().Numero(), 10, 1e-12);
    const auto registro = sw->Registro();
    EXPECT_NE(std::find(registro.begin(), registro.end(), "quota thetav@Schizzo.SystemValue = 6.283"), registro.end());
    EXPECT_NE(std::find(registro.begin(), registro.end(), "quota fasatura@Schizzo.SystemValue = 3.1415"),
              registro.end());
}

TEST_F(RevEngRullino, SenzaAngoliLaFaseSoltanto) {
    SolidWorks();
    // With no angles, the earlier results in D and the angle in O10 are still cleared.
    foglio.Range("D10:D12").Value(4.0);
    foglio.Range("O10").Value(8.0);
    EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
    EXPECT_EQ(sw->Registro(), RegistroAtteso(30, {}));
    EXPECT_TRUE(foglio.Range("D10").Value().IsEmpty());
    EXPECT_TRUE(foglio.Range("D12").Value().IsEmpty());
    EXPECT_TRUE(foglio.Range("O10").Value().IsEmpty());
}

// prepara runs after the common setup of each case, so it can override the phase or an angle.
struct CasoGuasto {
    const char* nome;
    std::function<void(RevEngRullino&)> prepara;
    int numero;
    std::string descrizione;
    std::size_t alzateScritte;  // of the three angles
};

TEST_F(RevEngRullino, GuastiFinisconoNelRapportoDErrore) {
    const std::vector<CasoGuasto> casi = {
        // What a user on this system gets: no SolidWorks to create.
        {"nessun SolidWorks", [](RevEngRullino&) {}, 429, "ActiveX component can't create object", 0},
        {"nessun documento", [](RevEngRullino& t) { t.SolidWorks(); t.sw->ChiudiDocumenti(); }, 91,
         "Object variable or With block variable not set", 0},
        {"una quota che manca",
         [](RevEngRullino& t) {
             Quote q = QuoteIniziali();
             q.erase("Dbase@Schizzo");
             t.SolidWorks(q);
         },
         91, "Object variable or With block variable not set", 0},
        {"la seconda ricostruzione di un angolo fallisce",
         [](RevEngRullino& t) {
             t.SolidWorks();
             // The first EditRebuild3 applies the phase and the next ones the angles in turn.
             // Failing the third call is what leaves exactly one lift written.
             t.sw->FallisciChiamata("EditRebuild3", 3);
         },
         cad::ErroreAutomazione, "Automation error", 1},
        {"un angolo che e' un testo",
         [](RevEngRullino& t) {
             t.SolidWorks();
             // B12 holds the third angle, so the first two lifts are written before the mismatch.
             t.foglio.Range("B12").Value("dritto");
         },
         13, "Type mismatch (cell B12: \"dritto\")", 2},
        {"una fase che e' un testo",
         [](RevEngRullino& t) {
             t.SolidWorks();
             t.foglio.Range("P2").Value("tanto");
         },
         13, "Type mismatch (cell P2: \"tanto\")", 0},
    };
    for (const CasoGuasto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no SolidWorks running; the first case relies on this.
        cad::solidworks::RegistrazioneSolidWorks::RevocaInEsecuzione();
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;  // the report shows an error again only after another one
        foglio.Range("B10:O20").ClearContents();
        foglio.Range("P2").Value(30.0);
        Angoli({10.0, 20.0, 30.0});
        c.prepara(*this);
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        EXPECT_EQ(Testi(), std::vector<std::string>{Rapporto(c.numero, c.descrizione)});
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(foglio.Cells(10 + long(i), 4).Value().IsEmpty(), i >= c.alzateScritte) << i;
        // O10 keeps the last angle written into it.
        if (c.alzateScritte > 0) {
            // Row 9 + alzateScritte holds the angle of the last lift written; two lifts mean B11,
            // which is 20.
            EXPECT_EQ(foglio.Range("O10").Value(), foglio.Cells(9 + long(c.alzateScritte), 2).Value());
        }
    }
}

} // namespace
