// The host's object model: workbooks, windows, sheets, ranges, selection, Goto,
// formats and chart axes.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Aiuto.h"
#include "platform/os/ClassiCreabili.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Zip.h"

using namespace spreadsheet;

namespace {

// Gathers the (row, column) of each cell a range yields, in the order it yields them, so a test
// can compare the iteration order as one vector; a range that refers to nothing yields an empty
// vector.
std::vector<std::pair<long, long>> Celle(const Range& r) {
    std::vector<std::pair<long, long>> out;
    for (auto c : r) out.emplace_back(c.Row(), c.Column());
    return out;
}

// Workbooks are named Cartel1, Cartel2 in the order Add makes them, and FullName holds no path
// because none was saved; the last one added becomes the active workbook, and lookup by name
// ignores case.
TEST(Modello, NewWorkbooksAreNumberedAndHaveNoPath) {
    auto app = Application::Nuova();
    EXPECT_FALSE(app.ActiveWorkbook());
    EXPECT_FALSE(app.ActiveSheet());
    EXPECT_FALSE(app.ActiveWindow());
    auto a = app.Workbooks().Add();
    auto b = app.Workbooks().Add();
    EXPECT_EQ(a.Name(), "Cartel1");
    EXPECT_EQ(b.Name(), "Cartel2");
    EXPECT_EQ(b.FullName(), "Cartel2");
    EXPECT_EQ(b.FullName().find('/'), std::string::npos);
    EXPECT_TRUE(app.ActiveWorkbook() == b);
    EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
    EXPECT_EQ(app.Workbooks().Count(), 2);
    EXPECT_TRUE(app.Workbooks()("cartel1") == a);
    // Only two workbooks exist, so index 3 raises error 9 rather than returning an empty handle.
    EXPECT_EQ(NUMERO_ERRORE(app.Workbooks()(3L)), 9);
}

// A default-constructed handle refers to nothing, and any use of it raises 91. An application with
// no workbook has no active sheet, so its Selection and Range raise 91 too.
TEST(Modello, ANothingHandleRaises91) {
    Range r;
    Worksheet w;
    Workbook c;
    EXPECT_EQ(NUMERO_ERRORE(r.Value()), 91);
    EXPECT_EQ(NUMERO_ERRORE(w.Name()), 91);
    EXPECT_EQ(NUMERO_ERRORE(c.Name()), 91);
    auto app = Application::Nuova();
    EXPECT_EQ(NUMERO_ERRORE(app.Selection()), 91);
    EXPECT_EQ(NUMERO_ERRORE(app.Range("A1")), 91);
}

// Sheet names are matched ignoring case but keeping blanks: "calcolo " finds the sheet named
// "Calcolo ", while "Calcolo" raises 9. Adding a name that exists in any case, one holding "/", an
// empty one or one of 32 characters raises 1004, and iteration gives the sheets in order of
// creation.
TEST(Modello, SheetsByNameKeepTheirBlanksAndIgnoreCase) {
    Ospite o;
    auto spline = o.wb.Worksheets().Add("Spline 360");
    EXPECT_TRUE(o.wb.Sheets("calcolo ") == o.ws);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Sheets("Calcolo")), 9);
    EXPECT_EQ(NUMERO_ERRORE(o.app.Sheets("Manca")), 9);
    EXPECT_EQ(o.wb.Sheets(3L).Name(), "Spline 360");
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Worksheets().Add("spline 360")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Worksheets().Add("a/b")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Worksheets().Add("")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Worksheets().Add(std::string(32, 'x'))), 1004);
    std::vector<std::string> nomi;
    for (auto f : o.wb.Sheets()) nomi.push_back(f.Name());
    EXPECT_EQ(nomi, (std::vector<std::string>{"Foglio1", "Calcolo ", "Spline 360"}));
}

// Each sheet keeps its own selection: D10 chosen on o.ws survives a switch to Foglio1, whose
// selection is still row 1, and comes back as row 10, column 4 when o.ws is selected again.
TEST(Modello, SelectingASheetMakesItActiveAndTheSheetKeepsItsSelection) {
    Ospite o;
    EXPECT_EQ(o.app.ActiveSheet().Name(), "Foglio1");
    o.ws.Select();
    EXPECT_TRUE(o.app.ActiveSheet() == o.ws);
    EXPECT_EQ(o.app.Selection().Row(), 1);
    o.ws.Range("D10").Select();
    o.wb.Sheets("Foglio1").Select();
    EXPECT_EQ(o.app.Selection().Row(), 1);
    // Foglio1 is active here, so selecting a cell of o.ws is refused with 1004.
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("A1").Select()), 1004);  // not the active sheet
    o.ws.Select();
    EXPECT_EQ(o.app.Selection().Row(), 10);
    EXPECT_EQ(o.app.Selection().Column(), 4);
    // The application's cells are those of the active sheet.
    o.app.Range("I69").Value(int16_t(1));
    // A value written as int16_t reads back as the double 1.0.
    EXPECT_EQ(o.ws.Cells(69, 9).Value(), Valore(1.0));
    // A sheet of a workbook that is not active cannot be selected.
    o.app.Workbooks().Add();
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Select()), 1004);
}

// Goto with a defined name activates the sheet the name refers to and selects its cell (E27 gives
// row 27, column 5). An unknown name raises 1004 and leaves the active sheet where it was. Names
// are looked up ignoring case, RefersTo gives back the text as it was added, and adding a name
// whose target is no reference, or a name that reads as a cell address, raises 1004.
TEST(Modello, GotoSelectsADefinedNameOrRaises1004) {
    Ospite o;
    auto spline = o.wb.Worksheets().Add("Spline 360");
    o.wb.Names().Add("legge", "='Calcolo '!$E$27");
    spline.Select();
    o.app.Goto("legge");
    EXPECT_EQ(o.app.ActiveSheet().Name(), "Calcolo ");
    EXPECT_EQ(o.app.Selection().Row(), 27);
    EXPECT_EQ(o.app.Selection().Column(), 5);
    spline.Select();
    EXPECT_EQ(NUMERO_ERRORE(o.app.Goto("profilo_su_dxf")), 1004);
    EXPECT_EQ(o.app.ActiveSheet().Name(), "Spline 360");
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Names("profilo_su_dxf")), 1004);
    EXPECT_EQ(o.wb.Names("LEGGE").RefersTo(), "='Calcolo '!$E$27");
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Names().Add("legge", "nessun riferimento")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Names().Add("A1", "='Calcolo '!$E$27")), 1004);
}

// There is one window per workbook, in the order the workbooks were made, and the last workbook's
// window is active. Activating a window makes its workbook active, WindowState belongs to each
// window alone, 0 is refused with 1004, and an unknown caption or an index past the count raises
// 9.
TEST(Modello, WindowsFollowTheWorkbooksInOrder) {
    auto app = Application::Nuova();
    for (int i = 0; i < 3; ++i) app.Workbooks().Add();
    std::vector<std::string> titoli;
    for (auto w : app.Windows()) titoli.push_back(w.Caption());
    EXPECT_EQ(titoli, (std::vector<std::string>{"Cartel1", "Cartel2", "Cartel3"}));
    EXPECT_EQ(app.ActiveWindow().Caption(), "Cartel3");
    app.Windows("Cartel1").Activate();
    EXPECT_EQ(app.ActiveWorkbook().Name(), "Cartel1");
    EXPECT_EQ(app.ActiveWindow().Caption(), "Cartel1");
    app.ActiveWindow().WindowState(xlMaximized);
    EXPECT_EQ(app.Windows(1L).WindowState(), xlMaximized);
    EXPECT_EQ(app.Windows(2L).WindowState(), xlNormal);
    EXPECT_EQ(NUMERO_ERRORE(app.ActiveWindow().WindowState(0)), 1004);
    EXPECT_EQ(NUMERO_ERRORE(app.Windows("Cartel9")), 9);
    EXPECT_EQ(NUMERO_ERRORE(app.Windows(4L)), 9);
}

// Iteration goes through each area row by row, left to right, and through the areas in the order
// they were written.
TEST(Modello, RangesIterateRowByRowAreaByArea) {
    Ospite o;
    EXPECT_EQ(Celle(o.ws.Range("A1:B3")),
              (std::vector<std::pair<long, long>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
    auto due = o.ws.Range("B3:A1,D5");  // corners in any order
    EXPECT_EQ(Celle(due), (std::vector<std::pair<long, long>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {5, 4}}));
    // Rows and Columns count the first area only, giving 3 and 2 though D5 lies in row 5, while
    // Count adds every area: 6 + 1 = 7.
    EXPECT_EQ(due.Rows().Count(), 3);
    EXPECT_EQ(due.Columns().Count(), 2);
    EXPECT_EQ(due.Count(), 7);
    EXPECT_TRUE(Celle(Range()).empty());
}

TEST(Modello, AddressesCellsAndOffsets) {
    Ospite o;
    // Range from two cells spans K9 to M12, which is rows 9 to 12 (4) and columns 11 to 13 (3).
    auto r = o.ws.Range(o.ws.Range("K9"), o.ws.Cells(12, 13));
    EXPECT_EQ(r.Row(), 9);
    EXPECT_EQ(r.Column(), 11);
    EXPECT_EQ(r.Rows().Count(), 4);
    EXPECT_EQ(r.Columns().Count(), 3);
    // Letters count in base 26: AP = 1*26 + 16 = 42, AH = 1*26 + 8 = 34, and XFD = 16384 is the
    // last column.
    EXPECT_EQ(o.ws.Range("AP3").Column(), 42);
    EXPECT_EQ(o.ws.Range("$ah$4").Column(), 34);
    EXPECT_EQ(o.ws.Range("XFD1048576").Column(), 16384);
    auto k = o.ws.Range("K9").Offset(2, -1);
    EXPECT_EQ(k.Row(), 11);
    EXPECT_EQ(k.Column(), 10);
    EXPECT_EQ(o.ws.Range("A27:A30").Offset(0, 1).Column(), 2);
    // An offset that would leave the sheet, above row 1 or past XFD, raises 1004.
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("A1").Offset(-1, 0)), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("XFD1").Offset(0, 1)), 1004);
    // Each of these is refused with 1004: row 0, a column past XFD, a row past 1048576, digits
    // before letters, an empty text, a range with a missing end, a sheet name with no cell, a
    // doubled "$" and a row with a leading zero.
    for (const char* cattivo : {"A0", "XFE1", "A1048577", "1A", "", "A1:", "A", "A1:B", "Foglio!", "$$A1", "A01"})
        EXPECT_EQ(NUMERO_ERRORE(o.ws.Range(cattivo)), 1004) << cattivo;
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Cells(0, 1)), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Cells(1, 16385)), 1004);
    // On a worksheet's Range, a sheet prefix must name that same sheet: 'Foglio1'!A1 is refused on
    // o.ws, while its own name, blank included, is accepted.
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("'Foglio1'!A1")), 1004);
    EXPECT_EQ(o.ws.Range("'Calcolo '!B2").Row(), 2);
}

// Application.Range resolves a sheet prefix in the active workbook, ignoring case. An unknown
// sheet raises 9, and a bad address after a known sheet raises 1004.
TEST(Modello, ApplicationRangesWithASheetResolveInTheActiveWorkbook) {
    Ospite o;
    auto flex = o.wb.Worksheets().Add("Calcolo Flex");
    o.app.Range("'Calcolo Flex'!B9").Value(0.5);
    EXPECT_EQ(flex.Range("B9").Value(), Valore(0.5));
    EXPECT_EQ(o.app.Range("'calcolo flex'!B9").Value(), Valore(0.5));
    EXPECT_EQ(NUMERO_ERRORE(o.app.Range("'Serie Tubi Hard'!W5")), 9);
    EXPECT_EQ(NUMERO_ERRORE(o.app.Range("'Calcolo Flex'!ZZZZ1")), 1004);
}

// The used range spans both values and formatted cells. C3, E10 and the bold B5 give rows 3 to 10
// (8) and columns B to E (4). Clearing contents empties B5 but keeps its bold, so once A:C and E
// are cleared only B5 is left, and a new sheet's used range is a single cell.
TEST(Modello, UsedRangeAndClearingKeepFormats) {
    Ospite o;
    o.ws.Range("C3").Value(1.0);
    o.ws.Range("E10").Value(2.0);
    o.ws.Range("B5").Font().Bold(true);
    auto u = o.ws.UsedRange();
    EXPECT_EQ(u.Row(), 3);
    EXPECT_EQ(u.Column(), 2);
    EXPECT_EQ(u.Rows().Count(), 8);
    EXPECT_EQ(u.Columns().Count(), 4);
    o.ws.Range("B5").Value("x");
    o.ws.Columns("A:C").ClearContents();
    EXPECT_TRUE(o.ws.Range("B5").Value().IsEmpty());
    EXPECT_TRUE(o.ws.Range("B5").Font().Bold());
    EXPECT_TRUE(o.ws.Range("C3").Value().IsEmpty());
    o.ws.Columns("E").ClearContents();
    u = o.ws.UsedRange();
    EXPECT_EQ(u.Row(), 5);
    EXPECT_EQ(u.Rows().Count(), 1);
    EXPECT_EQ(u.Column(), 2);
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Columns("A1")), 1004);
    auto vuoto = o.app.Workbooks().Add().Sheets(1L).UsedRange();
    EXPECT_EQ(vuoto.Count(), 1);
}

// The address of a sheet's used range.
std::string Usata(const Worksheet& ws) {
    // Turns the used range into an address from its first cell and its counts: row 3, column 2,
    // with 8 rows and 4 columns, ends at row 10, column 5.
    const Range u = ws.UsedRange();
    return IndirizzoRettangolo(
        Rettangolo{u.Row(), u.Column(), u.Row() + u.Rows().Count() - 1, u.Column() + u.Columns().Count() - 1});
}

// The range a saved sheet declares in its <dimension>.
std::string DimensioneSalvata(const std::string& file, int foglio) {
    // Reads sheetN.xml out of the saved archive and returns the text between the first dimension
    // ref=" and the next quote, so <dimension ref="B2:D9"/> gives B2:D9; with no such element it
    // returns "(none)".
    const std::string xml =
        dettaglio::ArchivioLetto(file).Leggi("xl/worksheets/sheet" + std::to_string(foglio) + ".xml");
    const std::string inizio = "<dimension ref=\"";
    const std::size_t da = xml.find(inizio);
    if (da == std::string::npos) return "(none)";
    return xml.substr(da + inizio.size(), xml.find('"', da + inizio.size()) - da - inizio.size());
}

// Cells emptied one by one, by each way a cell empties (an empty value written
// into the sheet's cell, an empty text given to a range, its contents cleared),
// go from their rows, and rows left empty at the bottom go: the used range and
// the saved file's dimension shrink to what is left, the cells beside those
// emptied keep what they held, and a cell with a format of its own stays.
TEST(Modello, CellsEmptiedOneByOneLeaveTheUsedRangeToWhatIsLeft) {
    using Svuota = void (*)(Worksheet&, long, long);
    // The three ways of emptying a cell: writing into the sheet's data directly, and two through
    // the range.
    const std::pair<const char*, Svuota> modi[] = {
        {"an empty value into the cell", [](Worksheet& ws, long r, long c) { ws.Dati()->ImpostaValore(r, c, Valore()); }},
        {"an empty text", [](Worksheet& ws, long r, long c) { ws.Cells(r, c).Value(""); }},
        {"contents cleared", [](Worksheet& ws, long r, long c) { ws.Cells(r, c).ClearContents(); }},
    };
    const struct {
        const char* nome;
        // Cells skipped when emptying; all of them lie in the filled block B2:D9.
        std::vector<const char*> restano;  // within B2:D9, which is filled first
        const char* grassetto;             // a cell made bold before it is emptied, or none
        const char* usata;
    } casi[] = {
        {"every cell", {}, nullptr, "A1"},
        {"all but the first", {"B2"}, nullptr, "B2"},
        {"all but the last", {"D9"}, nullptr, "D9"},
        {"a middle column", {"B3", "D3", "B5", "D5"}, nullptr, "B3:D5"},
        {"the middle of the middle row", {"B2", "D2", "B5", "D5"}, nullptr, "B2:D5"},
        {"every cell, one of them bold", {}, "C7", "C7"},
    };
    // A single folder serves every case; each save overwrites the same file before its dimension
    // is read back.
    CartellaTemporanea dir;
    for (const auto& [modo, svuota] : modi) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(modo) + ", " + c.nome);
            // A new application for each case, so no workbook or selection carries over from the
            // case before.
            auto app = Application::Nuova();
            Workbook wb = app.Workbooks().Add();
            Worksheet ws = wb.Sheets(1L);
            std::map<std::string, Valore> scritti;
            for (long r = 2; r <= 9; ++r) {
                for (long col = 2; col <= 4; ++col) {
                    // Column C gets the text "t<row>", and B and D get 10*row + column: row 2
                    // gives 22, "t2", 24.
                    const Valore v = col == 3 ? Valore("t" + std::to_string(r)) : Valore(double(10 * r + col));
                    ws.Cells(r, col).Value(v);
                    scritti[IndirizzoCella(r, col)] = v;
                }
            }
            if (c.grassetto) ws.Range(c.grassetto).Font().Bold(true);
            // Precondition: the block fills B2:D9 exactly, and a bold cell inside it does not
            // widen it.
            ASSERT_EQ(Usata(ws), "B2:D9");
            // From the bottom up and from the right, as well as the other way,
            // so that both the last rows and rows in between empty.
            for (long r = 9; r >= 2; --r) {
                // Odd rows go from column 4 down to 2 and even rows from 2 up to 4, and the bound
                // is checked on both sides so either direction stops at the edge. Row 9 empties
                // D9, C9, B9, then row 8 empties B8, C8, D8.
                for (long col = (r % 2 ? 4 : 2); col >= 2 && col <= 4; col += (r % 2 ? -1 : 1)) {
                    const std::string cella = IndirizzoCella(r, col);
                    if (std::find_if(c.restano.begin(), c.restano.end(), [&](const char* k) { return cella == k; }) !=
                        c.restano.end())
                        continue;
                    svuota(ws, r, col);
                    // scritti keeps only what must still be there, which is checked below.
                    scritti.erase(cella);
                }
            }
            EXPECT_EQ(Usata(ws), c.usata);
            // Checks A1:E10, one row and one column beyond the block on each side: every cell not
            // kept must read empty.
            for (long r = 1; r <= 10; ++r) {
                for (long col = 1; col <= 5; ++col) {
                    const std::string cella = IndirizzoCella(r, col);
                    const auto it = scritti.find(cella);
                    EXPECT_EQ(ws.Cells(r, col).Value(), it == scritti.end() ? Valore() : it->second) << cella;
                }
            }
            if (c.grassetto) EXPECT_TRUE(ws.Range(c.grassetto).Font().Bold());
            wb.SaveAs(dir / "svuotato.xlsx");
            // The dimension written to the file must shrink just as the used range does.
            EXPECT_EQ(DimensioneSalvata(dir / "svuotato.xlsx", 1), c.usata);
        }
    }
}

// A row's cells are kept by column: cells of every kind written out of column
// order, overwritten by other kinds (a text's place taken by a number and given
// to another text) and cleared read back what was written last, and a formula
// sees the row as it stands.
TEST(Modello, CellsOfEveryKindWrittenOutOfOrderReadBackWhatWasWrittenLast) {
    Ospite o;
    // H2 reads A2+G2 joined with "/", D2 and B2, so it recomputes from whatever those cells hold
    // last.
    o.ws.Range("H2").Formula("=A2+G2&\"/\"&D2&B2");
    const std::pair<const char*, Valore> scritture[] = {
        {"D2", "quattro"}, {"B2", 2.5},      {"F2", true},   {"C2", "tre"},        {"A2", ErroreCella::Div0},
        {"D2", 4.0},       {"E2", "cinque"}, {"C2", Valore()}, {"G2", "sette"},    {"B2", "due"},
        {"D2", "di nuovo"}, {"A2", 1.0},     {"E2", Valore()}, {"G2", -0.125}};
    // Holds the last value written to each cell; C2 and E2 end with an empty value.
    std::map<std::string, Valore> ultimi;
    for (const auto& [cella, v] : scritture) {
        o.ws.Range(cella).Value(v);
        ultimi[cella] = v;
    }
    for (const auto& [cella, v] : ultimi) EXPECT_EQ(o.ws.Range(cella).Value(), v) << cella;
    // A2+G2 = 1 + (-0.125) = 0.875, followed by "/", D2's "di nuovo" and B2's "due".
    EXPECT_EQ(o.ws.Range("H2").Value(), Valore("0.875/di nuovodue"));
    const auto u = o.ws.UsedRange();
    // The used range is A2:H2 though C2 and E2 are empty, since A2 and the formula in H2 bound it.
    EXPECT_EQ(IndirizzoRettangolo(Rettangolo{u.Row(), u.Column(), u.Row() + u.Rows().Count() - 1,
                                             u.Column() + u.Columns().Count() - 1}),
              "A2:H2");
    // The row empties and goes; the sheet is as new.
    o.ws.Range("A2:H2").ClearContents();
    // Once the row is cleared, the used range falls back to the single cell of a new sheet.
    EXPECT_EQ(o.ws.UsedRange().Count(), 1);
    EXPECT_TRUE(o.ws.Range("D2").Value().IsEmpty());
}

// Giving the interior a color index makes its pattern solid, setting Pattern to 1 keeps the color,
// and setting the index back to none turns the pattern to none. A font color index of 0 reads back
// as automatic, while 57 on a font, 0 on an interior and pattern 2 are refused with 1004.
TEST(Modello, FontAndInteriorFormats) {
    Ospite o;
    auto r = o.ws.Range("O6");
    EXPECT_FALSE(r.Font().Bold());
    EXPECT_EQ(r.Interior().ColorIndex(), xlColorIndexNone);
    r.Interior().ColorIndex(3);
    EXPECT_EQ(r.Interior().Pattern(), xlPatternSolid);
    r.Interior().Pattern(1);
    EXPECT_EQ(r.Interior().ColorIndex(), 3);
    r.Interior().ColorIndex(xlColorIndexNone);
    EXPECT_EQ(r.Interior().Pattern(), xlPatternNone);
    r.Font().ColorIndex(5);
    EXPECT_EQ(r.Font().ColorIndex(), 5);
    r.Font().ColorIndex(0);
    EXPECT_EQ(r.Font().ColorIndex(), xlColorIndexAutomatic);
    EXPECT_EQ(NUMERO_ERRORE(r.Font().ColorIndex(57)), 1004);
    EXPECT_EQ(NUMERO_ERRORE(r.Interior().ColorIndex(0)), 1004);
    EXPECT_EQ(NUMERO_ERRORE(r.Interior().Pattern(2)), 1004);
    // Formatting a whole block, then clearing the formats of part of it.
    o.ws.Range("K9:Z400").Interior().ColorIndex(8);
    o.ws.Range("K9:Z399").Interior().ColorIndex(xlColorIndexNone);
    // Clearing K9:Z399 leaves row 400 colored, so the used range now starts at row 400: a cleared
    // format no longer counts.
    EXPECT_EQ(o.ws.Range("Z400").Interior().ColorIndex(), 8);
    EXPECT_EQ(o.ws.UsedRange().Row(), 400);
    // Formatting every column at once, A:XFD, is refused with 1004.
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Columns("A:XFD").Font().Bold(true)), 1004);
}

// A chart sheet counts in Sheets but not in Worksheets: 2 worksheets plus 1 chart gives 3, and
// Worksheets looked up by the chart's name raises 9. Once the chart is active, Selection and Range
// raise 438, and ActiveChart, empty before, returns it.
TEST(Modello, ChartSheetsHaveAxesAndNoCells) {
    Ospite o;
    auto grafico = o.wb.Charts().Add("Profili camma");
    EXPECT_EQ(o.wb.Worksheets().Count(), 2);
    EXPECT_EQ(o.wb.Sheets().Count(), 3);
    EXPECT_EQ(o.wb.Charts().Count(), 1);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Worksheets("Profili camma")), 9);
    EXPECT_FALSE(o.app.ActiveChart());
    grafico.Select();
    EXPECT_TRUE(o.app.ActiveSheet().IsChartSheet());
    EXPECT_EQ(NUMERO_ERRORE(o.app.Selection()), 438);
    EXPECT_EQ(NUMERO_ERRORE(o.app.ActiveSheet().Range("A1")), 438);
    EXPECT_EQ(NUMERO_ERRORE(o.app.Range("A1")), 438);
    auto ch = o.app.ActiveChart();
    ASSERT_TRUE(ch);
    for (int asse : {xlCategory, xlValue}) {
        ch.Axes(asse).MinimumScale(-200);
        ch.Axes(asse).MaximumScale(200);
        ch.Axes(asse).MajorUnit(200.0 / 5);
    }
    ch.Axes(xlValue).MaximumScale(150);
    // Axes(1) keeps 200 while Axes(2) reads the 150 set through xlValue. MajorUnit is 200/5 = 40,
    // an axis index of 3 is refused, and so is a major unit of 0.
    EXPECT_EQ(o.wb.Charts("profili camma").Axes(1).MaximumScale(), 200.0);
    EXPECT_EQ(ch.Axes(2).MaximumScale(), 150.0);
    EXPECT_EQ(ch.Axes(2).MajorUnit(), 40.0);
    EXPECT_EQ(NUMERO_ERRORE(ch.Axes(3)), 1004);
    EXPECT_EQ(NUMERO_ERRORE(ch.Axes(1).MajorUnit(0)), 1004);
}

TEST(Modello, VersionAndInterfaceLanguage) {
    auto app = Application::Nuova();
    // A new application reports version "16.0" and interface language 1040 until
    // ImpostaLinguaInterfaccia sets another one.
    EXPECT_EQ(app.Version(), "16.0");
    EXPECT_EQ(app.LanguageID(msoLanguageIDUI), 1040);
    app.ImpostaLinguaInterfaccia(1033);
    EXPECT_EQ(app.LanguageID(msoLanguageIDUI), 1033);
}

TEST(Modello, TheRunningApplicationIsFoundByItsClassName) {
    // Revoking first makes the test start with no application registered, whatever earlier tests
    // left. With none registered, the lookup raises 429.
    RevocaApplicazione();
    EXPECT_EQ(NUMERO_ERRORE(ApplicazioneInEsecuzione()), 429);
    auto app = Application::Nuova();
    RegistraApplicazione(app);
    // The lookup returns the very application registered, so a workbook added through app is seen
    // through it.
    EXPECT_TRUE(ApplicazioneInEsecuzione() == app);
    app.Workbooks().Add();
    EXPECT_EQ(ApplicazioneInEsecuzione().ActiveWorkbook().Name(), "Cartel1");
    RevocaApplicazione();
    EXPECT_EQ(NUMERO_ERRORE(ApplicazioneInEsecuzione()), 429);
}

// A new "Excel.Sheet" object leads to the running host itself: no other
// application, no workbook made for it.
TEST(Modello, ANewSheetObjectLeadsToTheRunningHost) {
    // With no registered application, creating the sheet object raises 429.
    RevocaApplicazione();
    EXPECT_EQ(NUMERO_ERRORE(os::CreaOggetto<FoglioAutomazione>("Excel.Sheet")), 429);
    auto app = Application::Nuova();
    RegistraApplicazione(app);
    // The class name is matched ignoring case, and the object's Application is the registered host
    // itself.
    const FoglioAutomazione foglio = os::CreaOggetto<FoglioAutomazione>("excel.sheet");
    EXPECT_TRUE(foglio.Application() == app);
    // Creating the object adds no workbook to the host.
    EXPECT_EQ(app.Workbooks().Count(), 0);
    RevocaApplicazione();
    // Once the host is revoked, the class name raises 429 again.
    EXPECT_EQ(NUMERO_ERRORE(os::CreaOggetto<FoglioAutomazione>(ClasseFoglio)), 429);
}

} // namespace
