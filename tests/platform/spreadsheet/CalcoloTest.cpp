// Calculation modes: automatic keeps every read up to date, manual leaves the
// formulas as they were until the host goes back to automatic.
#include <filesystem>
#include <functional>
#include <random>

#include "Aiuto.h"
#include "platform/spreadsheet/Modello.h"

using namespace spreadsheet;

namespace {

TEST(Calcolo, AutomaticReadsSeeEveryFormulaUpToDate) {
    Ospite o;
    EXPECT_EQ(o.app.Calculation(), xlCalculationAutomatic);
    o.ws.Range("A1").Value(2.0);
    o.ws.Range("B1").Formula("=A1*3");
    o.ws.Range("C1").Formula("=B1+A1");
    EXPECT_EQ(o.ws.Range("C1").Value(), Valore(8.0));
    o.ws.Range("A1").Value(5.0);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(15.0));
    EXPECT_EQ(o.ws.Range("C1").Value(), Valore(20.0));
    o.ws.Range("A1").ClearContents();
    EXPECT_EQ(o.ws.Range("C1").Value(), Valore(0.0));
}

TEST(Calcolo, ManualLeavesFormulasUntilAutomaticAgain) {
    Ospite o;
    o.ws.Range("A1").Value(5.0);
    o.ws.Range("B1").Formula("=A1*3");
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(15.0));
    o.app.Calculation(xlCalculationManual);
    EXPECT_EQ(o.app.Calculation(), -4135);
    o.ws.Range("A1").Value(7.0);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(15.0));
    // A formula written in manual mode is calculated once, from the values as they are.
    o.ws.Range("C1").Formula("=A1+B1");
    EXPECT_EQ(o.ws.Range("C1").Value(), Valore(22.0));
    o.ws.Range("A1").Value(1.0);
    EXPECT_EQ(o.ws.Range("C1").Value(), Valore(22.0));
    o.app.Calculation(xlCalculationAutomatic);
    EXPECT_EQ(o.app.Calculation(), -4105);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(3.0));
    EXPECT_EQ(o.ws.Range("C1").Value(), Valore(4.0));
}

TEST(Calcolo, SwitchingToManualKeepsWhatAutomaticShowed) {
    // Nothing read between the last writes and the switch: the formulas still
    // hold the results of every write made under automatic calculation.
    Ospite o;
    o.ws.Range("A1").Value(2.0);
    o.ws.Range("B1").Formula("=A1*3");
    o.ws.Range("A1").Value(4.0);
    o.app.Calculation(xlCalculationManual);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(12.0));
    o.ws.Range("A1").Value(5.0);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(12.0));
}

TEST(Calcolo, SwitchingToAutomaticUpdatesTheMinimumOfAColumn) {
    // The computation's pattern: formulas at the top, results written below in
    // manual mode, the minimum read straight after switching back.
    Ospite o;
    o.ws.Range("AB7").Formula("=MIN(AB9:AB10000)");
    o.ws.Range("P7").Formula("=MAX(P9:P1000)");
    EXPECT_EQ(o.ws.Range("AB7").Value(), Valore(0.0));
    o.app.Calculation(xlCalculationManual);
    o.ws.Range("AB9").Value(5.0);
    o.ws.Range("AB10").Value("x");
    o.ws.Range("AB11").Value(-2.5);
    o.ws.Range("AB13").Value(true);
    o.ws.Cells(10000, 28).Value(-1.0);
    o.ws.Cells(10001, 28).Value(-99.0);  // outside the range
    o.ws.Range("P1000").Value(12.0);
    EXPECT_EQ(o.ws.Range("AB7").Value(), Valore(0.0));
    o.app.Calculation(xlCalculationAutomatic);
    EXPECT_EQ(o.ws.Range("AB7").Value(), Valore(-2.5));
    EXPECT_EQ(o.ws.Range("P7").Value(), Valore(12.0));
}

TEST(Calcolo, AutomaticRecalculationReachesEveryWorkbook) {
    Ospite o;
    o.ws.Range("B1").Formula("=A1");
    auto altra = o.app.Workbooks().Add();
    auto f = altra.Sheets(1L);
    f.Range("B1").Formula("=A1");
    o.app.Calculation(xlCalculationManual);
    o.ws.Range("A1").Value(1.0);
    f.Range("A1").Value(2.0);
    o.app.Calculation(xlCalculationAutomatic);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(1.0));
    EXPECT_EQ(f.Range("B1").Value(), Valore(2.0));
}

// A file saved in manual calculation holds results that are out of date, and
// nothing in it says which: read again, the workbook recalculates whole before
// the first formula read in automatic calculation, before automatic calculation
// is left and at a save in automatic calculation. Opening it, or reading its
// values, recalculates nothing.
TEST(Calcolo, AWorkbookReadFromAFileIsStaleAsAWhole) {
    CartellaTemporanea dir;
    {
        Ospite o;
        o.ws.Range("A1").Value(1.0);
        o.ws.Range("B1").Formula("=A1*2");
        o.app.Calculation(xlCalculationManual);
        o.ws.Range("A1").Value(5.0);
        o.wb.SaveAs(dir / "manuale.xlsx");
    }
    const struct {
        const char* come;
        bool inManuale;  // opened in manual calculation, then automatic again
        std::function<void(Application&, Workbook&)> prima;  // before B1 is read
    } casi[] = {
        {"read in automatic", false, [](Application&, Workbook&) {}},
        {"automatic left", false, [](Application& app, Workbook&) { app.Calculation(xlCalculationManual); }},
        {"saved", false, [&](Application&, Workbook& wb) { wb.SaveAs(dir / "salvata.xlsx"); }},
        {"opened in manual", true, [](Application& app, Workbook&) { app.Calculation(xlCalculationAutomatic); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.come);
        auto app = Application::Nuova();
        if (c.inManuale) app.Calculation(xlCalculationManual);
        auto wb = app.Workbooks().Open(dir / "manuale.xlsx");
        auto ws = wb.Sheets("Calcolo ");
        EXPECT_EQ(ws.Range("A1").Value(), Valore(5.0));
        EXPECT_EQ(wb.Dati()->ricalcoli, 0u);
        if (c.inManuale) EXPECT_EQ(ws.Range("B1").Value(), Valore(2.0));
        c.prima(app, wb);
        EXPECT_EQ(ws.Range("B1").Value(), Valore(10.0));
        EXPECT_EQ(wb.Dati()->ricalcoli, 1u);
        // Writes that follow are followed as in any workbook.
        ws.Range("A1").Value(7.0);
        app.Calculation(xlCalculationAutomatic);
        EXPECT_EQ(ws.Range("B1").Value(), Valore(14.0));
    }
    auto letta = Application::Nuova().Workbooks().Open(dir / "salvata.xlsx");
    EXPECT_EQ(letta.Sheets("Calcolo ").Range("B1").Value(), Valore(10.0));
}

TEST(Calcolo, OnlyTheTwoModesAreAccepted) {
    Ospite o;
    EXPECT_EQ(NUMERO_ERRORE(o.app.Calculation(2)), 1004);
    EXPECT_EQ(o.app.Calculation(), xlCalculationAutomatic);
    o.app.MaxChange(0.001);
    EXPECT_EQ(o.app.MaxChange(), 0.001);
}

// ---- a write makes stale only what depends on it ----

namespace dipendenze {

// Two hosts built alike: one as the host works, one recalculated whole before
// every read, the way every read was once served. Whatever is written, a read of
// the first must give what the second gives.
struct Coppia {
    Ospite a, b;
    Coppia() {
        for (Ospite* o : {&a, &b}) o->wb.Worksheets().Add("Dati");
    }
    template <class F>
    void Entrambi(F&& f) {
        f(a);
        f(b);
    }
    void Confronta(const std::string& foglio, const std::string& cella) {
        const Valore va = a.wb.Worksheets(foglio).Range(cella).Value();
        b.wb.Dati()->Ricalcola();
        const Valore vb = b.wb.Worksheets(foglio).Range(cella).Value();
        EXPECT_EQ(va, vb) << foglio << "!" << cella;
    }
};

// A cell of columns da to da + larghe - 1, rows 1 to 12.
std::string CellaACaso(std::mt19937& caso, char da = 'A', unsigned larghe = 6) {
    return std::string(1, char(da + caso() % larghe)) + std::to_string(1 + caso() % 12);
}

std::string FormulaACaso(std::mt19937& caso) {
    const std::string x = CellaACaso(caso), y = CellaACaso(caso);
    switch (caso() % 7) {
    case 0: return "=" + x + "+1";
    case 1: return "=" + x + "*2-" + y;
    case 2: return "=SUM(" + x + ":" + y + ")";
    case 3: return "=MAX(A1:F12)-MIN(" + x + ":" + y + ")";
    case 4: return "=Dati!" + x + "+" + y;
    case 5: return "=IF(" + x + ">3," + y + ",totale)";
    default: return "=" + x + "&\"|\"";
    }
}

TEST(Calcolo, ReadsAfterWritesAgreeWithAWholeRecalculation) {
    for (unsigned seme = 1; seme <= 12; ++seme) {
        SCOPED_TRACE(seme);
        std::mt19937 caso(seme);
        Coppia c;
        c.Entrambi([](Ospite& o) { o.wb.Names().Add("totale", "='Dati'!$A$1"); });
        // Formulas in D:F of the first sheet reading each other (circles included),
        // the values in A:C and the other sheet.
        for (int i = 0; i < 24; ++i) {
            const std::string cella = CellaACaso(caso, 'D', 3), formula = FormulaACaso(caso);
            c.Entrambi([&](Ospite& o) { o.ws.Range(cella).Formula(formula); });
        }
        for (int passo = 0; passo < 600; ++passo) {
            const bool dati = caso() % 3 == 0;
            const std::string foglio = dati ? "Dati" : "Calcolo ";
            const std::string cella = dati ? CellaACaso(caso) : CellaACaso(caso, 'A', 3);
            // Formulas written now and then (each makes the whole workbook
            // recalculate once), values and clearings often, reads most of all.
            const unsigned scelta = caso() % 100;
            if (scelta < 2) {
                const std::string formula = FormulaACaso(caso), dove = CellaACaso(caso, 'D', 3);
                c.Entrambi([&](Ospite& o) { o.ws.Range(dove).Formula(formula); });
            } else if (scelta < 8) {
                const std::string area = cella + ":" + (dati ? CellaACaso(caso) : CellaACaso(caso, 'A', 3));
                c.Entrambi([&](Ospite& o) { o.wb.Worksheets(foglio).Range(area).ClearContents(); });
            } else if (scelta < 45) {
                const double v = double(caso() % 9) - 2;
                c.Entrambi([&](Ospite& o) { o.wb.Worksheets(foglio).Range(cella).Value(v); });
            } else {
                c.Confronta("Calcolo ", CellaACaso(caso, 'D', 3));
            }
        }
        for (long r = 1; r <= 12; ++r)
            for (char col = 'A'; col <= 'F'; ++col) c.Confronta("Calcolo ", std::string(1, col) + std::to_string(r));
    }
}

TEST(Calcolo, AWriteRecalculatesOnlyTheFormulasThatReadIt) {
    Ospite o;
    o.ws.Range("O6").Formula("=MAX(O10:O1000)");
    o.ws.Range("P6").Formula("=O6*2");
    o.ws.Range("B1:B500").Formula("=A1+1");   // formulas the writes below never reach
    EXPECT_EQ(o.ws.Range("P6").Value(), Valore(0.0));
    const auto ricalcoli = o.wb.Dati()->ricalcoli;
    for (long riga = 10; riga <= 20; ++riga) {
        o.ws.Cells(riga, 15).Value(double(riga));
        EXPECT_EQ(o.ws.Range("P6").Value(), Valore(2.0 * riga));
        EXPECT_EQ(o.ws.Range("B3").Value(), Valore(1.0));
    }
    o.ws.Range("O10:O1000").ClearContents();
    EXPECT_EQ(o.ws.Range("O6").Value(), Valore(0.0));
    o.ws.Range("A2").Value(5.0);
    EXPECT_EQ(o.ws.Range("B2").Value(), Valore(6.0));
    EXPECT_EQ(o.wb.Dati()->ricalcoli, ricalcoli);
    // A formula written changes what reads what: the next read recalculates the
    // whole workbook once, and then the writes are followed one by one again.
    o.ws.Range("Q6").Formula("=P6+A2");
    EXPECT_EQ(o.ws.Range("Q6").Value(), Valore(5.0));
    EXPECT_EQ(o.wb.Dati()->ricalcoli, ricalcoli + 1);
    o.ws.Range("O11").Value(4.0);
    EXPECT_EQ(o.ws.Range("Q6").Value(), Valore(13.0));
    EXPECT_EQ(o.wb.Dati()->ricalcoli, ricalcoli + 1);
}

TEST(Calcolo, ASheetAddedLaterIsReadByTheFormulasThatNamedIt) {
    Ospite o;
    o.ws.Range("A1").Formula("=Nuovo!A1+1");
    o.ws.Range("A2").Formula("=Altro!A1+1");
    EXPECT_EQ(o.ws.Range("A1").Value(), Valore(ErroreCella::Rif));
    auto nuovo = o.wb.Worksheets().Add("Nuovo");
    // Read before anything is written into it, then after.
    EXPECT_EQ(o.ws.Range("A1").Value(), Valore(1.0));
    nuovo.Range("A1").Value(4.0);
    EXPECT_EQ(o.ws.Range("A1").Value(), Valore(5.0));
    nuovo.Range("A1").Value(6.0);
    EXPECT_EQ(o.ws.Range("A1").Value(), Valore(7.0));
    // Added in manual calculation: followed once automatic calculation is back.
    o.app.Calculation(xlCalculationManual);
    o.wb.Worksheets().Add("Altro");
    EXPECT_EQ(o.ws.Range("A2").Value(), Valore(ErroreCella::Rif));
    o.app.Calculation(xlCalculationAutomatic);
    EXPECT_EQ(o.ws.Range("A2").Value(), Valore(1.0));
}

// The stale formulas a sheet keeps are all that tells the workbook how many
// there are: formulas that come stale with the cells of another sheet are
// followed as those a write made stale.
TEST(Calcolo, StaleFormulasThatComeWithCopiedCellsAreFollowed) {
    Ospite o;
    o.ws.Range("A1").Value(1.0);
    o.ws.Range("B1").Formula("=A1*2");
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(2.0));
    o.app.Calculation(xlCalculationManual);
    o.ws.Range("A1").Value(5.0);
    auto copia = o.wb.Worksheets("Foglio1");
    copia.Dati()->CopiaCelle(*o.ws.Dati());
    o.app.Calculation(xlCalculationAutomatic);
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore(10.0));
    EXPECT_EQ(copia.Range("B1").Value(), Valore(10.0));
}

} // namespace dipendenze

} // namespace
