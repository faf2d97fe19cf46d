// "SolidWorks: sviluppo camma cilindrica": the development drawn into the active
// view of a drawing: refusals, the status cell, the law points and dimensions,
// the reference lines, the splines and the settings put back.
#include <algorithm>
#include <cmath>
#include <functional>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"

namespace {

using namespace prova;

// Fixture for drawing the development into a drawing view; Disegno opens the drawing and Di
// gathers what the export drew, while r, parte, stato, utente and the sheet helpers are used as
// inherited from ProvaSviluppoSW.
class TavolaSW : public ProvaSviluppoSW {
protected:
    // A running SolidWorks with a drawing whose active view stands at (0.2, 0.1)
    // on the sheet at the scale 0.5.
    void Disegno() {
        r = std::make_shared<sw::RegistrazioneSolidWorks>();
        r->RegistraInEsecuzione();
        disegno = r->ApriDisegno("Tavola1");
        // Every expected sheet position below comes from this view. For example, X0 = 0.2 m and S
        // = 0.5 put an abscissa of 30 mm at 200 + 0.5 × 30 = 215 mm on the sheet.
        disegno->vistaAttiva = sw::VistaDisegnoRegistrata{"Vista1", 0.2, 0.1, 0.5};
    }
    // Walks every feature's sketch in feature order and then entity order, so the vectors the
    // tests compare follow the drawing order; it reads f->schizzo of every feature.
    std::vector<std::shared_ptr<sw::EntitaRegistrata>> Di(sw::EntitaRegistrata::Tipo tipo) const {
        std::vector<std::shared_ptr<sw::EntitaRegistrata>> e;
        for (const auto& f : disegno->feature)
            for (const auto& x : f->schizzo->entita)
                if (x->tipo == tipo) e.push_back(x);
        return e;
    }
    std::shared_ptr<sw::DocumentoRegistrato> disegno;
};

// Each case must fail with exactly one message and its own icon and title. K6 is set to "!" before
// each run and must still hold it afterwards, no status step may be recorded, and any SolidWorks
// that was reached must show no dimension.
TEST_F(TavolaSW, RefusalsInOrderTheStaleResultsAfterSolidWorks) {
    const std::string nessunaSessione =
        "Impossibile trovare una sessione solidworks.\r\nLanciare solidworks e ripetere l'operazione.";
    struct Caso {
        const char* caso;
        std::function<void()> prepara;
        std::string testo;
        int icona;
        std::string titolo;
    };
    const Caso casi[] = {
        {"no SolidWorks", [] {}, nessunaSessione, ui::vbCritical, "Rotavia"},
        {"no document", [this] { Disegno(); r->ChiudiDocumenti(); },
         "Errore: nessun file solidworks attivo.", ui::vbCritical, "Rotavia"},
        {"a part", [this] { SolidWorks(); },
         "La finestra attiva di solidworks non contiene un file di tavola.\r\nCaricare o creare un file di tavola e "
         "ripetere l'operazione.",
         ui::vbCritical, "Rotavia"},
        {"no view", [this] { Disegno(); disegno->vistaAttiva.reset(); },
         "Errore: nessuna vista attiva", ui::vbCritical, "Rotavia"},
        {"stale results", [this] { Disegno(); },
         "I risultati su excel non corrispondono ai dati.\r\nE' necessario ricalcolare.", ui::vbExclamation,
         "Rotavia -> Solidworks"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.caso);
        // The sheet is refilled and K6 set to "!" on every pass, so a case cannot inherit what the
        // previous one wrote.
        Foglio({{0, 0, "cicloide"}, {90, 10, ""}}).Range("K6").Value("!");
        // The running registration and all held documents are dropped, so "no SolidWorks" really
        // finds no session and each later case builds only what its prepara makes.
        sw::RegistrazioneSolidWorks::RevocaInEsecuzione();
        r.reset();
        disegno.reset();
        parte.reset();
        c.prepara();
        // Messages and status are cleared after prepara, so the checks see only the export call.
        utente->messaggi.clear();
        stato.clear();
        ModSolidWorks::EsportaSviluppoTavolaSW();
        UnMessaggio(c.testo, c.icona, c.titolo);
        EXPECT_EQ(Cella("K6").Value().ComeTesto(), "!");
        EXPECT_TRUE(stato.empty());
        // r is still empty in the "no SolidWorks" case, so the SolidWorks checks apply only once a
        // registration exists.
        if (r) {
            // Even a refusal ends with CommandInProgress set back to True.
            EXPECT_EQ(r->Registro().back(), "SldWorks.CommandInProgress = True");
            for (const auto& d : r->Documenti()) EXPECT_TRUE(d->quoteVisualizzate.empty());
        }
    }
}

// The law starts at 30° with a lift of 5, rises by cicloide to 25 at 120°, then dwells to 200°.
// This gives the labels 120 − 30 = 90° and 200 − 120 = 80°. Preference 10 is on before the run and
// must be on again after it.
TEST_F(TavolaSW, TheDevelopmentOnTheView) {
    Foglio({{30, 5, "cicloide"}, {120, 25, "sosta"}, {200, 25, ""}});
    Disegno();
    r->ImpostaPreferenza(10, true);
    ModSolidWorks::EsportaSviluppoTavolaSW();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(stato, (std::vector<std::string>{"SW curve", "SW segmenti", "SW spline"}));
    EXPECT_EQ(disegno->frameState, 1);

    std::vector<std::pair<double, double>> punti;
    for (const auto& p : Di(sw::EntitaRegistrata::Tipo::Punto))
        punti.emplace_back(std::round(p->punti[0].x * 1e6) / 1e3, std::round(p->punti[0].y * 1e6) / 1e3);
    EXPECT_EQ(punti, (std::vector<std::pair<double, double>>{{30, 5}, {0, 5}, {120, 25}, {200, 25}}));
    EXPECT_EQ(Etichette(*disegno), (std::vector<std::string>{"fase iniziale 30°", " 90° CICLOIDE", " 80° SOSTA"}));

    // Width dimensions at (z0 + h) S + Y0; the rises at X0 + S x on the sheet.
    std::vector<std::pair<double, double>> verticali;
    for (const auto& q : disegno->quoteVisualizzate) {
        if (q->orizzontale) {
            // (0.005 + 0.015) × 0.5 + 0.1 = 0.11 m for every width dimension.
            EXPECT_NEAR(q->posizione.y, (0.005 + 0.015) * 0.5 + 0.1, 1e-15);
            continue;
        }
        // Each vertical dimension keeps its sheet x and value in millimetres. For example, 237.5 =
        // 200 + 0.5 × 75, where 75 lies midway between 30 and 120, and the rise is 25 − 5 = 20.
        verticali.emplace_back(std::round(q->posizione.x * 1e6) / 1e3, std::round(q->valore * 1e6) / 1e3);
    }
    // The two rises, then the initial lift beside the lift mark (X0 + S xs).
    EXPECT_EQ(verticali, (std::vector<std::pair<double, double>>{{237.5, 20}, {280, 0}, {215, 5}}));
    // Only the last dimension, the initial lift, is checked for a non-empty finitura.
    EXPECT_FALSE(disegno->quoteVisualizzate.back()->finitura.empty());

    // The axis line, the base line over a turn and the one-degree lift mark.
    std::vector<std::vector<double>> linee;
    for (const auto& l : Di(sw::EntitaRegistrata::Tipo::Linea))
        linee.push_back({std::round(l->punti[0].x * 1e6) / 1e3, std::round(l->punti[0].y * 1e6) / 1e3,
                         std::round(l->punti[1].x * 1e6) / 1e3, std::round(l->punti[1].y * 1e6) / 1e3});
    // The base line runs from the start abscissa 30 to 30 + 360 = 390 at height 0. The lift mark
    // goes one unit forward, from 30 to 31, at the initial lift 5.
    EXPECT_EQ(linee, (std::vector<std::vector<double>>{{0, 80, 0, 5}, {30, 0, 390, 0}, {30, 5, 31, 5}}));

    const auto spline = Di(sw::EntitaRegistrata::Tipo::Spline);
    TreSpline(spline);
    EXPECT_TRUE(r->Preferenza(10));
    // The last three calls put preference 10 back, end the document call and set
    // CommandInProgress.
    EXPECT_EQ(Ultime(3), (std::vector<std::string>{"SldWorks.SetUserPreferenceToggle(10, True)",
                                                  "documento Tavola1.EndCall()", "SldWorks.CommandInProgress = True"}));

    // The record keeps the dimensions with their texts.
    const std::string json = r->Json();
    EXPECT_NE(json.find("quote visualizzate"), std::string::npos);
    EXPECT_NE(json.find("CICLOIDE"), std::string::npos);
    // The view as a picture: every point, line and spline drawn.
    const std::string svg = Percorso("vista.svg");
    r->ScriviSvg(sw::RegistrazioneSolidWorks::Gruppo(*disegno, "Schizzo1"), svg);
    const std::string testo = LeggiFile(svg);
    EXPECT_NE(testo.find("<svg"), std::string::npos);
    // 4 points, 3 lines and 3 splines make the 10 figures of the group.
    EXPECT_EQ(r->Figure(sw::RegistrazioneSolidWorks::Gruppo(*disegno, "Schizzo1")).size(), 4u + 3u + 3u);
}

// The start 100 lies after the end 10. The base line therefore runs from 100 to 100 − 360 = −260,
// and the lift mark goes from 100 to 99. The label shows the width as 90°, not −90°.
TEST_F(TavolaSW, FallingAbscissaeRunTheBaseLineToTheLeft) {
    Foglio({{100, 0, "cicloide"}, {10, 10, ""}});
    Disegno();
    ModSolidWorks::EsportaSviluppoTavolaSW();
    std::vector<std::vector<double>> linee;
    for (const auto& l : Di(sw::EntitaRegistrata::Tipo::Linea))
        linee.push_back({std::round(l->punti[0].x * 1e6) / 1e3, std::round(l->punti[1].x * 1e6) / 1e3});
    EXPECT_EQ(linee, (std::vector<std::vector<double>>{{0, 0}, {100, -260}, {100, 99}}));
    EXPECT_EQ(Etichette(*disegno), (std::vector<std::string>{"fase iniziale 100°", " 90° CICLOIDE"}));
}

TEST_F(TavolaSW, AnEmptyWColumnLeavesOnlyTheSecondEdge) {
    const spreadsheet::Worksheet f = Foglio({{0, 0, "cicloide"}, {90, 10, ""}});
    // Clears rows 9 to 11 of column 23 (W).
    for (long i = 0; i < 3; ++i) f.Cells(9 + i, 23).ClearContents();
    Disegno();
    ModSolidWorks::EsportaSviluppoTavolaSW();
    EXPECT_TRUE(utente->messaggi.empty());
    const auto spline = Di(sw::EntitaRegistrata::Tipo::Spline);
    ASSERT_EQ(spline.size(), 2u);
    EXPECT_EQ(spline[1]->punti.front(), (sw::Punto3{2.6, 2.5, 0}));  // Z and Y of row 9
}

// 33 segments give 34 labels, counting the initial phase. 34 segments are refused after the "SW
// curve" step, with no EndCall recorded, but preference 10 is still put back.
TEST_F(TavolaSW, ThirtyThreeSegmentsAreDrawnAThirtyFourthIsRefused) {
    for (int segmenti : {33, 34}) {
        SCOPED_TRACE(segmenti);
        Foglio(Soste(segmenti));
        Disegno();
        r->ImpostaPreferenza(10, true);
        stato.clear();
        ModSolidWorks::EsportaSviluppoTavolaSW();
        if (segmenti == 33) {
            EXPECT_TRUE(utente->messaggi.empty());
            EXPECT_EQ(Etichette(*disegno).size(), 34u);
        } else {
            UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
            EXPECT_EQ(stato, std::vector<std::string>{"SW curve"});
            EXPECT_EQ(Ultime(2), (std::vector<std::string>{"SldWorks.SetUserPreferenceToggle(10, True)",
                                                          "SldWorks.CommandInProgress = True"}));
        }
        // Both runs leave 35 points, so the refusal at 34 comes after the points are drawn.
        EXPECT_EQ(Di(sw::EntitaRegistrata::Tipo::Punto).size(), 35u);
        EXPECT_TRUE(r->Preferenza(10));
        utente->messaggi.clear();
    }
}

// With an empty table all three status steps are recorded before the failure message, and no point
// is drawn.
TEST_F(TavolaSW, AnEmptyResultTableFailsAtThePitchLine) {
    Foglio({}, 0);
    Disegno();
    ModSolidWorks::EsportaSviluppoTavolaSW();
    UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
    EXPECT_EQ(stato, (std::vector<std::string>{"SW curve", "SW segmenti", "SW spline"}));
    EXPECT_TRUE(Di(sw::EntitaRegistrata::Tipo::Punto).empty());
}

} // namespace
