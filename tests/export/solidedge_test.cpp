// Solid Edge: the sheet "Solid Edge" that the run fills, and the displacement
// diagram drawn by the command on a Solid Edge recording.
#include "export/AiutoEsportazione.h"

#include "export/ModSolidEdge.h"
#include "platform/cad/SolidEdge.h"
#include "support/Comando.h"
#include "support/NumeroErrore.h"

namespace {

namespace fs = std::filesystem;
namespace se = cad::solidedge;
using spreadsheet::Valore;

// ---- the sheet ----

class FoglioSolidEdge : public prova::ProvaEsportazione {
protected:
    // A workbook of the cam type with its sheet "Solid Edge" (unless senza), whose
    // columns A to D hold what an earlier, longer run left.
    spreadsheet::Worksheet Prepara(int16_t tipo, long righe, bool senza = false) {
        spreadsheet::Worksheet calcolo = FoglioDiCalcolo(tipo);
        if (!senza) {
            spreadsheet::Worksheet foglio = cartella.Worksheets().Add("Solid Edge");
            for (long r = 1; r <= 30; ++r)
                for (long c = 1; c <= 4; ++c) foglio.Cells(r, c).Value(-1.0);
        }
        ScriviRisultati(calcolo, Tabella(righe, {17, 18, 19}, [](long i, long colonna) {
                            return colonna * 100.0 + i;
                        }));
        calcolo.Select();
        return calcolo;
    }
    Valore SE(long r, long c) { return cartella.Worksheets("Solid Edge").Cells(r, c).Value(); }
};

TEST_F(FoglioSolidEdge, WhatEachCamTypeCopies) {
    struct Caso {
        int16_t tipo;
        long x, y, z;  // source columns of A, B, C; 0 for C: the number 0; x 0: nothing copied
    };
    const Caso casi[] = {{5, 18, 19, 0}, {2, 17, 18, 19}, {7, 17, 18, 19}, {8, 17, 18, 19}, {6, 0, 0, 0}, {9, 0, 0, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        Prepara(c.tipo, 6);
        app.Calculation(spreadsheet::xlCalculationManual);
        stato.clear();
        ModSolidEdge::ScriviFoglioSolidEdge(c.tipo, app);
        EXPECT_EQ(stato, std::vector<std::string>{"*"});
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_EQ(app.ActiveSheet().Name(), "Calcolo ");
        for (long r = 1; r <= 30; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(SE(r, 4), Valore(-1.0));  // column D is not the writer's
            if (!c.x) {
                for (long col = 1; col <= 3; ++col) EXPECT_EQ(SE(r, col), Valore(-1.0));
                continue;
            }
            // Six result rows (9 to 14) give four rows: from row 9 (index 0) on.
            const bool scritta = r <= 4;
            EXPECT_EQ(SE(r, 1), scritta ? Valore(c.x * 100.0 + r - 1) : Valore());
            EXPECT_EQ(SE(r, 2), scritta ? Valore(c.y * 100.0 + r - 1) : Valore());
            EXPECT_EQ(SE(r, 3), scritta ? Valore(c.z ? c.z * 100.0 + r - 1 : 0.0) : Valore());
        }
    }
}

TEST_F(FoglioSolidEdge, AShortTableCopiesNothingAndClearsWhatWasThere) {
    for (long righe : {0L, 1L, 2L, 3L}) {
        SCOPED_TRACE(righe);
        Prepara(5, righe);
        ModSolidEdge::ScriviFoglioSolidEdge(5, app);
        EXPECT_EQ(SE(1, 1), righe == 3 ? Valore(1800.0) : Valore());
        EXPECT_EQ(SE(2, 1), Valore());
        EXPECT_EQ(SE(30, 3), Valore());
    }
}

TEST_F(FoglioSolidEdge, AWorkbookWithoutTheSheetRaisesForTheTypesThatUseIt) {
    for (int16_t tipo : {2, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(tipo);
        Prepara(tipo, 4, true);
        app.Calculation(spreadsheet::xlCalculationAutomatic);
        const bool usa = tipo != 6 && tipo != 9;
        EXPECT_EQ(prova::NumeroErrore([&] { ModSolidEdge::ScriviFoglioSolidEdge(tipo, app); }),
                  usa ? runtime::ErrIndiceFuoriIntervallo : 0);
        // Ended at its first use of the sheet: the calculation stays manual.
        EXPECT_EQ(app.Calculation(), usa ? spreadsheet::xlCalculationManual : spreadsheet::xlCalculationAutomatic);
    }
}

// ---- the command ----

class DiagrammaSolidEdge : public prova::ProvaEsportazione {
protected:
    void SetUp() override {
        ProvaEsportazione::SetUp();
        se::RegistrazioneSolidEdge::Revoca();
    }
    void TearDown() override {
        se::RegistrazioneSolidEdge::Revoca();
        ProvaEsportazione::TearDown();
    }
    // A result table of n rows, one degree a row, L = 10 + i / 8; with the computation
    // sheet not active, so that the command must select it.
    void Diagramma(long n) {
        // Each case builds a cam-type-2 workbook, so the diagram is always drawn from the
        // computation sheet "Calcolo " that type 2 gives.
        spreadsheet::Worksheet calcolo = FoglioDiCalcolo(2);
        std::vector<prova::RigaTabella> righe;
        // Row i puts the degree i in column K (11) and L = 10 + i / 8 in column L (12): row 8, for
        // example, holds 8 and 11.
        for (long i = 0; i < n; ++i) righe.push_back({{11, double(i)}, {12, 10 + i / 8.0}});
        ScriviRisultati(calcolo, righe);
        // Foglio1 is made the active sheet, so a run that ends with "Calcolo " active shows that
        // the command selected it.
        cartella.Worksheets("Foglio1").Select();
    }
    // The log as lines, the point buffer left out.
    std::vector<std::string> Registro() const {
        std::vector<std::string> righe;
        // Each logged call is copied and rendered with Testo, so the expected lines below can be
        // compared as plain strings.
        for (const cad::Chiamata& c : r->Chiamate()) {
            cad::Chiamata senzaPunti = c;
            // For AggiungiPerPunti the last argument is the 72002-value point buffer; dropping it
            // leaves the point count, as in "AggiungiPerPunti#100(361)".
            if (c.operazione == "AggiungiPerPunti") senzaPunti.argomenti.pop_back();
            righe.push_back(senzaPunti.Testo());
        }
        return righe;
    }
    std::vector<double> Punti(std::size_t chiamata) const {
        // Argument 1 of the chosen call is the point buffer; std::get throws
        // std::bad_variant_access if that argument holds another type.
        return std::get<std::vector<double>>(r->Chiamate()[chiamata].argomenti.at(1).Valore());
    }
    std::vector<std::string> Messaggi() {
        std::vector<std::string> t;
        for (const auto& m : utente->messaggi) t.push_back(m.testo);
        return t;
    }

    // A new recording for the next case of a table, unregistered or running with a
    // drawing active, and no error reported yet.
    void NuovoCaso(bool conDisegno) {
        // Revoking first means the registration of the previous case is gone before the new one
        // replaces r.
        se::RegistrazioneSolidEdge::Revoca();
        r = std::make_shared<se::RegistrazioneSolidEdge>();
        if (conDisegno) {
            r->RegistraInEsecuzione();
            r->ApriDocumento(se::TipoDisegno);
        }
        // UltimoErrore and the messages are reset so that a case sees neither the error number nor
        // the report of the case before it.
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
    }

    // Each fixture starts with a fresh registration on which nothing is registered until a test
    // calls one of its Registra methods.
    std::shared_ptr<se::RegistrazioneSolidEdge> r = std::make_shared<se::RegistrazioneSolidEdge>();
};

TEST_F(DiagrammaSolidEdge, NotRunningItIsStartedWithANewDrawingThatIsShown) {
    // Installed but not running: the command has to start the application and create its own
    // drawing, which the expected log below shows.
    r->RegistraInstallata();
    Diagramma(361);
    ModSolidEdge::EsportaSolidEdge();
    EXPECT_EQ(Registro(), (std::vector<std::string>{"SolidEdge.Documenti#21",
                                                   "documenti.AggiungiDocumento#4(\"SolidEdge.DraftDocument\")",
                                                   "SolidEdge.Visibile#59 = True",
                                                   "documento Disegno1.FoglioAttivo#4198",
                                                   "foglio Disegno1/Foglio1.Curve#4107",
                                                   "curve Disegno1/Foglio1.AggiungiPerPunti#100(361)"}));
    EXPECT_TRUE(r->Avviata());
    EXPECT_TRUE(r->Visibile());
    EXPECT_TRUE(Messaggi().empty());
    // 361 rows, 0 to 360 degrees: the first point (0, L9 / 1000), the last
    // (0.36, L369 / 1000), in a buffer of 72002 values, zero after them.
    const std::vector<double> punti = Punti(5);
    // The buffer always holds 72002 values, 36001 (x, y) pairs, however many rows the table has;
    // the unused pairs stay zero.
    ASSERT_EQ(punti.size(), 72002u);
    EXPECT_EQ(punti[0], 0.0);
    EXPECT_EQ(punti[1], 10.0 / 1000);
    // Index 720 = 2 × 360 holds the last x, 360 / 1000 = 0.36; index 721 holds (10 + 360 / 8) /
    // 1000 = 0.055.
    EXPECT_EQ(punti[720], 360.0 / 1000);
    EXPECT_EQ(punti[721], (10 + 360 / 8.0) / 1000);
    for (std::size_t i = 0; i < 361; ++i) {
        EXPECT_EQ(punti[2 * i], double(i) / 1000) << i;
        EXPECT_EQ(punti[2 * i + 1], (10 + i / 8.0) / 1000) << i;
    }
    // Every value from index 722 onward is zero, so nothing past the 361 written pairs is filled.
    EXPECT_EQ(std::count(punti.begin() + 722, punti.end(), 0.0), 72002 - 722);
    // Drawn in millimetres: one degree of abscissa is one millimetre.
    const std::vector<cad::Figura> curve = r->Figure("Disegno1/Foglio1");
    ASSERT_EQ(curve.size(), 1u);
    ASSERT_EQ(curve[0].punti.size(), 361u);
    // The last point is (0.36, 0.055) in metres, drawn as 360 mm by 55 mm.
    EXPECT_NEAR(curve[0].punti.back().x, 360, 1e-9);
    EXPECT_NEAR(curve[0].punti.back().y, 55, 1e-9);
    // "Calcolo " is selected and stays active; K6 and the calculation are left alone.
    EXPECT_EQ(app.ActiveSheet().Name(), "Calcolo ");
    // An empty K6 and an empty status log show that the command writes neither.
    EXPECT_EQ(Cella("K6").Value(), Valore());
    EXPECT_TRUE(stato.empty());
}

TEST_F(DiagrammaSolidEdge, RunningWithADrawingActiveEachRunAddsACurveToItsSheet) {
    r->RegistraInEsecuzione();
    r->ApriDocumento(se::TipoDisegno);
    Diagramma(5);
    ModSolidEdge::EsportaSolidEdge();
    ModSolidEdge::EsportaSolidEdge();
    // With a document already active, the log has no Documenti, AggiungiDocumento or Visibile
    // call: each run goes straight to the active document's sheet.
    const std::vector<std::string> una = {"SolidEdge.DocumentoAttivo#2", "documento Disegno1.FoglioAttivo#4198",
                                          "foglio Disegno1/Foglio1.Curve#4107",
                                          "curve Disegno1/Foglio1.AggiungiPerPunti#100(5)"};
    std::vector<std::string> due = una;
    due.insert(due.end(), una.begin(), una.end());
    EXPECT_EQ(Registro(), due);
    // The application was running before the command, so the command never started it.
    EXPECT_FALSE(r->Avviata());
    // Both runs used the one open document, and each added its own curve to Foglio1.
    EXPECT_EQ(r->Documenti().size(), 1u);
    EXPECT_EQ(r->Figure("Disegno1/Foglio1").size(), 2u);
    EXPECT_TRUE(Messaggi().empty());
}

TEST_F(DiagrammaSolidEdge, WithoutADrawingTheCommonReportShowsTheErrorAndNothingIsDrawn) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int numero;
        std::string descrizione;
    };
    // With a part active, the drawing calls reach an object that lacks them, which is reported as
    // 438; every other case is reported as 91.
    const Caso casi[] = {
        {"not installed", [] {}, 91, "Object variable or With block variable not set"},
        {"running with no document", [&] { r->RegistraInEsecuzione(); }, 91,
         "Object variable or With block variable not set"},
        {"running with a part active",
         [&] {
             r->RegistraInEsecuzione();
             r->ApriDocumento(se::TipoParte);
         },
         438, "Object doesn't support this property or method"},
        {"a failing start",
         [&] {
             r->RegistraInstallata();
             // A failing AggiungiDocumento leaves the command with no document to draw on, so it
             // ends with the same 91 as having no drawing at all.
             r->FallisciChiamata("AggiungiDocumento");
         },
         91, "Object variable or With block variable not set"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts unregistered; prepara then registers whatever state the case needs.
        NuovoCaso(false);
        c.prepara();
        Diagramma(3);
        ModSolidEdge::EsportaSolidEdge();
        // Rapporto builds the text of the common report from the number and description; one such
        // message is expected per case.
        EXPECT_EQ(Messaggi(), std::vector<std::string>{Rapporto(c.numero, c.descrizione)});
        EXPECT_TRUE(r->Gruppi().empty());
        // The spreadsheet is not reached: the drawing fails first.
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
    }
}

TEST_F(DiagrammaSolidEdge, FailuresAfterTheDrawingGoToTheCommonReport) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int numero;
    };
    // Text in a used K or L cell raises 13, a new active workbook with no "Calcolo " sheet raises
    // 9, and a refused curve raises the automation error.
    const Caso casi[] = {
        {"a text in column K", [&] { Cella("K10").Value("dieci"); }, 13},
        {"a text in column L", [&] { Cella("L11").Value("dieci"); }, 13},
        {"no sheet \"Calcolo \"", [&] { app.Workbooks().Add(); }, 9},
        {"the curve refused", [&] { r->FallisciChiamata("AggiungiPerPunti"); }, cad::ErroreAutomazione},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoCaso(true);
        Diagramma(4);
        // The fault is applied after Diagramma, so it lands on top of a complete four-row table.
        c.prepara();
        ModSolidEdge::EsportaSolidEdge();
        ASSERT_EQ(utente->messaggi.size(), 1u);
        // Only the error number is checked, found in the report as "Error #:" followed by it.
        EXPECT_NE(utente->messaggi[0].testo.find("Error #:" + std::to_string(c.numero)), std::string::npos)
            << utente->messaggi[0].testo;
        // The drawing was reached, yet no curve is left on its sheet.
        EXPECT_TRUE(r->Figure("Disegno1/Foglio1").empty());
    }
}

TEST_F(DiagrammaSolidEdge, AnEmptyTablePassesNoPoint) {
    r->RegistraInEsecuzione();
    r->ApriDocumento(se::TipoDisegno);
    Diagramma(0);
    ModSolidEdge::EsportaSolidEdge();
    // With zero rows, AggiungiPerPunti is still called, with a count of 0, but it makes no figure.
    EXPECT_EQ(Registro().back(), "curve Disegno1/Foglio1.AggiungiPerPunti#100(0)");
    EXPECT_TRUE(r->Figure("Disegno1/Foglio1").empty());
    EXPECT_TRUE(Messaggi().empty());
}

// Past the 16-bit row counter, up to the buffer's 36,001 points, the curve is
// drawn; a longer table is refused with 9 and draws nothing.
TEST_F(DiagrammaSolidEdge, LongTablesUpToTheBufferAndBeyond) {
    struct Caso {
        long righe;
        bool disegnata;
    };
    // 36001 rows fill the buffer's 72002 values exactly; 36002 is one row too many.
    for (const Caso c : {Caso{16385, true}, Caso{36001, true}, Caso{36002, false}}) {
        SCOPED_TRACE(c.righe);
        NuovoCaso(true);
        Diagramma(c.righe);
        ModSolidEdge::EsportaSolidEdge();
        const std::vector<cad::Figura> curve = r->Figure("Disegno1/Foglio1");
        if (c.disegnata) {
            EXPECT_TRUE(Messaggi().empty());
            ASSERT_EQ(curve.size(), 1u);
            EXPECT_EQ(curve[0].punti.size(), static_cast<std::size_t>(c.righe));
            // One row per degree and one millimetre per degree, so the last point's x is the row
            // count minus 1 mm.
            EXPECT_NEAR(curve[0].punti.back().x, c.righe - 1.0, 1e-6);
        } else {
            EXPECT_EQ(Messaggi(), std::vector<std::string>{Rapporto(9, "Subscript out of range")});
            EXPECT_TRUE(curve.empty());
            // The log ends at Curve: AggiungiPerPunti is never reached once the table is too long.
            EXPECT_EQ(Registro().back(), "foglio Disegno1/Foglio1.Curve#4107");
        }
    }
}

TEST_F(DiagrammaSolidEdge, TheRecordAndTheDrawingOfTheSheet) {
    r->RegistraInstallata();
    Diagramma(361);
    ModSolidEdge::EsportaSolidEdge();
    const std::string uscita = Percorso("registrazione");
    fs::create_directory(uscita);
    // ScriviInCartella writes the recording into the folder as SolidEdge.json and one SVG for each
    // drawing sheet.
    r->ScriviInCartella(uscita);
    const std::string svg = prova::LeggiFile(uscita + "/SolidEdge-Disegno1_Foglio1.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // 360 by 45 mm of diagram, with a margin of 5% of the larger side on each edge.
    EXPECT_NE(svg.find("width=\"396mm\""), std::string::npos) << svg.substr(0, 300);
    EXPECT_NE(svg.find("height=\"81mm\""), std::string::npos) << svg.substr(0, 300);
    // python3 reads the JSON and prints, on one line, the dispatch ids of the calls, the last
    // call's count, its buffer length, whether the application was started, the active document
    // and the number of points of the first figure.
    const prova::Esito e = prova::EseguiComando(
        "/usr/bin/python3 -c " +
        prova::Argomento("import json,sys; d=json.load(open(sys.argv[1])); c=d['chiamate']; "
                         "print([x.get('dispatch') for x in c], c[-1]['argomenti'][0], len(c[-1]['argomenti'][1]), "
                         "d['stato']['avviata'], d['stato']['documento attivo'], "
                         "len(d['geometria'][0]['figure'][0]['punti']))") +
        " " + prova::Argomento(uscita + "/SolidEdge.json"));
    EXPECT_EQ(e.uscita, "[21, 4, 59, 4198, 4107, 100] 361 72002 True Disegno1 361\n");
}

} // namespace
