// Calculation modes: automatic keeps every read up to date, manual leaves the
// formulas as they were until the host goes back to automatic.
#include "Aiuto.h"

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

TEST(Calcolo, OnlyTheTwoModesAreAccepted) {
    Ospite o;
    EXPECT_EQ(NUMERO_ERRORE(o.app.Calculation(2)), 1004);
    EXPECT_EQ(o.app.Calculation(), xlCalculationAutomatic);
    o.app.MaxChange(0.001);
    EXPECT_EQ(o.app.MaxChange(), 0.001);
}

} // namespace
