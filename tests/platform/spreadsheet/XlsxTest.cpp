// Workbook files: what a save keeps, what another program reads of it, what we
// read of theirs, and bad files refused with a clear error.
#include <sys/resource.h>

#include <csignal>

#include "Aiuto.h"
#include "platform/spreadsheet/FormuleNonCalcolate.h"
#include "platform/spreadsheet/Zip.h"

using namespace spreadsheet;

namespace {

// A workbook with one of everything a file keeps.
void Riempi(Ospite& o) {
    // The sheet in o.ws is the one the round-trip tests later find as "Calcolo ". Every value set
    // here is checked after a save, so a change here must be matched in the expectations of
    // ARoundTripKeepsEverythingTheModelHolds and AnotherProgramReadsWhatWeWrite.
    auto ws = o.ws;
    ws.Range("A2").Value(5.0);
    ws.Range("A3").Value(0.1);
    // A4 and A5 hold a tiny negative number and the largest finite double. The round trip compares
    // them for equality, so every digit must be written and read back.
    ws.Range("A4").Value(-1.5e-300);
    ws.Range("A5").Value(1.7976931348623157e308);
    // The leading apostrophe marks text and is not part of the value. The other program sees the
    // text without it, with both blanks kept.
    ws.Range("B2").Value("'  blanks at both ends  ");
    ws.Range("B3").Value("a\r\nb\tc");
    // The string is built as std::string so the control byte stays inside the literal. The round
    // trip expects it back, but no line of the other program's output is checked for it.
    ws.Range("B4").Value(std::string("x\x01y"));
    // The _x0041_ must come back as those seven characters and not be taken for an escape. The XML
    // specials and the accented letter must also come back as written.
    ws.Range("B5").Value("_x0041_ <&>\" velocità");
    // '007 stores the text 007, so D3 below yields "007!" and not a number.
    ws.Range("B6").Value("'007");
    ws.Range("C2").Value(true);
    ws.Range("C3").Value(ErroreCella::NonDisp);
    ws.Range("D2").Formula("=A2*2");
    ws.Range("D3").Formula("=B6&\"!\"");
    ws.Range("D4").Formula("=A2>1");
    ws.Range("D5").Formula("=1/0");
    // FOO is not a known function, so this cell shows #NAME? both before and after the trip.
    ws.Range("D6").Formula("=FOO(1)");
    ws.Range("K6").Font().Bold(true);
    ws.Range("K6").Font().ColorIndex(3);
    ws.Range("O6").Interior().ColorIndex(3);
    ws.Range("K9").Interior().ColorIndex(8);
    ws.Range("K9").Value(360.0);
    // E2 refers to "Calcolo ", whose name ends in a blank, so the reference must stay quoted
    // through a save.
    auto spline = o.wb.Worksheets().Add("Spline 360");
    spline.Range("E2").Formula("='Calcolo '!A2+1");
    auto grafico = o.wb.Charts().Add("Profili camma");
    Chart ch = o.wb.Charts("Profili camma");
    // Axis 1 is the one the other program reports as x, and axis 2 is reported as y. Only the y
    // maximum is set, so its minimum and unit read as None there.
    ch.Axes(1).MinimumScale(-200);
    ch.Axes(1).MaximumScale(200);
    ch.Axes(1).MajorUnit(40);
    ch.Axes(2).MaximumScale(150);
    // One name is given with a leading "=" and one without. Both read back as "=..." here, and the
    // other program sees both without it.
    o.wb.Names().Add("legge", "='Calcolo '!$E$27");
    o.wb.Names().Add("profilo_su_dxf", "'Spline 360'!$A$1:$C$361");
    o.wb.PrecisionAsDisplayed(true);
    // Selecting Foglio1 and then ws leaves ws as the active sheet. The two-area range then becomes
    // the selection the round trip checks.
    o.wb.Sheets("Foglio1").Select();
    ws.Select();
    ws.Range("K9:L20,N3").Select();
}

TEST(Xlsx, ARoundTripKeepsEverythingTheModelHolds) {
    CartellaTemporanea dir;
    Ospite o;
    Riempi(o);
    o.wb.SaveAs(dir / "cam.xlsx");
    // SaveAs renames the workbook in memory to the file's name and full path.
    EXPECT_EQ(o.wb.Name(), "cam.xlsx");
    EXPECT_EQ(o.wb.FullName(), dir / "cam.xlsx");

    auto app = Application::Nuova();
    // A fresh Application reads the file, so nothing is shared with o's workbook still in memory.
    auto wb = app.Workbooks().Open(dir / "cam.xlsx");
    EXPECT_EQ(wb.Name(), "cam.xlsx");
    std::vector<std::string> nomi;
    // The "*" suffix marks chart sheets, so one vector compare checks order, names and kind
    // together.
    for (auto f : wb.Sheets()) nomi.push_back(f.Name() + (f.IsChartSheet() ? "*" : ""));
    EXPECT_EQ(nomi, (std::vector<std::string>{"Foglio1", "Calcolo ", "Spline 360", "Profili camma*"}));
    EXPECT_EQ(app.ActiveSheet().Name(), "Calcolo ");
    auto sel = app.Selection();
    EXPECT_EQ(sel.Aree().size(), 2u);
    EXPECT_EQ(sel.Row(), 9);
    EXPECT_EQ(sel.Column(), 11);
    // K9:L20 is 2 columns by 12 rows, which is 24 cells, and N3 adds one, giving 25. The first
    // area's top-left K9 gives row 9 and column 11.
    EXPECT_EQ(sel.Count(), 2 * 12 + 1);

    auto ws = wb.Sheets("Calcolo ");
    // Each cell is compared with the value o still holds in memory, so expected values need no
    // repeating.
    auto uguale = [&](const char* cella) { EXPECT_EQ(ws.Range(cella).Value(), o.ws.Range(cella).Value()) << cella; };
    for (const char* c : {"A2", "A3", "A4", "A5", "B2", "B3", "B4", "B5", "B6", "C2", "C3", "D2", "D3", "D4", "D5", "D6", "K9"})
        uguale(c);
    EXPECT_EQ(ws.Range("B3").Value(), Valore("a\r\nb\tc"));
    // Written as '007, B6 reads back as the plain text 007.
    EXPECT_EQ(ws.Range("B6").Value(), Valore("007"));
    EXPECT_EQ(ws.Range("D3").Value(), Valore("007!"));
    EXPECT_EQ(ws.Range("D6").Value(), ErroreCella::Nome);
    for (const char* c : {"D2", "D3", "D4", "D5", "D6"}) EXPECT_EQ(ws.Range(c).Formula(), o.ws.Range(c).Formula()) << c;
    EXPECT_TRUE(ws.Range("K6").Font().Bold());
    EXPECT_EQ(ws.Range("K6").Font().ColorIndex(), 3);
    EXPECT_EQ(ws.Range("O6").Interior().ColorIndex(), 3);
    // Only a colour index was set on O6's interior, yet the fill reads back as solid.
    EXPECT_EQ(ws.Range("O6").Interior().Pattern(), xlPatternSolid);
    EXPECT_EQ(ws.Range("K9").Interior().ColorIndex(), 8);
    EXPECT_FALSE(ws.Range("A2").Font().Bold());
    // The cross-sheet formula gives 5 + 1 = 6 from A2.
    EXPECT_EQ(wb.Sheets("Spline 360").Range("E2").Value(), Valore(6.0));
    auto ch = wb.Charts("Profili camma");
    EXPECT_EQ(ch.Axes(1).MinimumScale(), -200.0);
    EXPECT_EQ(ch.Axes(1).MaximumScale(), 200.0);
    EXPECT_EQ(ch.Axes(1).MajorUnit(), 40.0);
    EXPECT_EQ(ch.Axes(2).MaximumScale(), 150.0);
    EXPECT_EQ(wb.Names("legge").RefersTo(), "='Calcolo '!$E$27");
    EXPECT_EQ(wb.Names("profilo_su_dxf").RefersTo(), "='Spline 360'!$A$1:$C$361");
    EXPECT_TRUE(wb.PrecisionAsDisplayed());
    // The formulas still work after the trip.
    ws.Range("A2").Value(10.0);
    // With A2 set to 10, D2 gives 20 and E2 on the other sheet gives 11, so dependencies across
    // sheets are rebuilt on load.
    EXPECT_EQ(ws.Range("D2").Value(), Valore(20.0));
    EXPECT_EQ(wb.Sheets("Spline 360").Range("E2").Value(), Valore(11.0));
}

TEST(Xlsx, AnotherProgramReadsWhatWeWrite) {
    CartellaTemporanea dir;
    Ospite o;
    Riempi(o);
    o.wb.SaveAs(dir / "per openpyxl.xlsx");
    // The file name contains a blank on purpose.
    auto righe = RigheOpenpyxl(dir / "per openpyxl.xlsx");
    const char* attese[] = {
        "SHEET|Foglio1|worksheet",
        "SHEET|Calcolo |worksheet",
        "SHEET|Spline 360|worksheet",
        "SHEET|Profili camma|chartsheet",
        "CELL|Calcolo |A2|n|5.0",
        "CELL|Calcolo |A3|n|0.1",
        "CELL|Calcolo |A4|n|-1.5e-300",
        "CELL|Calcolo |A5|n|1.7976931348623157e+308",
        "CELL|Calcolo |B2|s|[  blanks at both ends  ]",
        "CELL|Calcolo |B5|s|[_x0041_ <&>\" velocità]",
        "CELL|Calcolo |B6|s|[007]",
        "CELL|Calcolo |C2|b|True",
        "CELL|Calcolo |C3|e|#N/A",
        "CELL|Calcolo |D2|f|=A2*2",
        "CACHED|Calcolo |D2|n|10.0",
        "CELL|Calcolo |D3|f|=B6&\"!\"",
        "CACHED|Calcolo |D3|s|[007!]",
        "CELL|Calcolo |D4|f|=A2>1",
        "CACHED|Calcolo |D4|b|True",
        "CELL|Calcolo |D5|f|=1/0",
        "CACHED|Calcolo |D5|e|#DIV/0!",
        "CELL|Spline 360|E2|f|='Calcolo '!A2+1",
        "CACHED|Spline 360|E2|n|6.0",
        "STYLE|Calcolo |K6|bold=1|font=i10|fill=None:-",
        "STYLE|Calcolo |O6|bold=0|font=-|fill=solid:i10",
        "STYLE|Calcolo |K9|bold=0|font=-|fill=solid:i15",
        "AXIS|Profili camma|x|-200.0|200.0|40.0",
        "AXIS|Profili camma|y|None|150.0|None",
        "NAME|legge|'Calcolo '!$E$27",
        "NAME|profilo_su_dxf|'Spline 360'!$A$1:$C$361",
    };
    // Each expected line must be present in the returned set. Lines the set holds beyond these are
    // not checked.
    for (const char* r : attese) EXPECT_TRUE(righe.count(r)) << "missing: " << r;
    // On any failure every line read is dumped to stderr, to show what the other program actually
    // saw.
    if (::testing::Test::HasFailure())
        for (const auto& r : righe) std::cerr << r << "\n";
}

TEST(Xlsx, WeReadWhatAnotherProgramWrites) {
    auto app = Application::Nuova();
    auto wb = app.Workbooks().Open(Fixture("openpyxl_piccolo.xlsx"));
    auto ws = wb.Sheets("Calcolo ");
    EXPECT_EQ(ws.Range("A1").Value(), Valore("ciao"));     // an inline text
    EXPECT_EQ(ws.Range("A2").Value(), Valore(1.5));
    // The file has no stored result for A3, so it is computed on load as 1.5 * 2.
    EXPECT_EQ(ws.Range("A3").Value(), Valore(3.0));        // written without a result: calculated
    EXPECT_EQ(ws.Range("A3").Formula(), "=A2*2");
    EXPECT_EQ(ws.Range("A4").Value(), Valore(true));
    // A cell the other program stored as a date stays a plain number here.
    EXPECT_EQ(ws.Range("C1").Value(), Valore(45293.0));    // 2 January 2024 stays a number
    EXPECT_TRUE(ws.Range("B1").Font().Bold());
    EXPECT_EQ(ws.Range("B1").Font().ColorIndex(), 3);     // FF0000
    EXPECT_EQ(ws.Range("B2").Interior().ColorIndex(), 8); // 00FFFF
    EXPECT_EQ(ws.Range("A2").Font().ColorIndex(), xlColorIndexAutomatic);
    EXPECT_EQ(wb.Sheets("Serie Tubi Flex").Range("M5").Value(), Valore(31.5));
    EXPECT_EQ(wb.Names("legge").RefersTo(), "='Calcolo '!$E$27");
    // Goto with the name selects what it refers to, 'Calcolo '!$E$27, which holds "fine".
    app.Goto("legge");
    EXPECT_EQ(app.Selection().Value(), Valore("fine"));
    auto ch = wb.Charts("Profili camma");
    EXPECT_EQ(ch.Axes(xlCategory).MinimumScale(), -200.0);
    EXPECT_EQ(ch.Axes(xlCategory).MajorUnit(), 40.0);
    EXPECT_EQ(ch.Axes(xlValue).MaximumScale(), 100.0);
    EXPECT_EQ(ch.Axes(xlValue).MajorUnit(), 25.0);

    // Their chart goes back with our scales, and the rest of it as it was.
    CartellaTemporanea dir;
    // Only x's maximum and y's unit are changed. The rewritten file must keep the other axis
    // values read from the fixture, such as y's minimum of -100.
    ch.Axes(xlCategory).MaximumScale(300);
    ch.Axes(xlValue).MajorUnit(30);
    wb.SaveAs(dir / "riscritto.xlsx");
    auto righe = RigheOpenpyxl(dir / "riscritto.xlsx");
    EXPECT_TRUE(righe.count("AXIS|Profili camma|x|-200.0|300.0|40.0"));
    EXPECT_TRUE(righe.count("AXIS|Profili camma|y|-100.0|100.0|30.0"));
    // A3 had no stored result in the fixture. After our save it carries the computed 3.0.
    EXPECT_TRUE(righe.count("CACHED|Calcolo |A3|n|3.0"));
    EXPECT_TRUE(righe.count("CELL|Serie Tubi Flex|M5|f|='Calcolo '!A2+L5"));
}

// Only the active sheet is selected in a saved file: another program opens the
// other selected sheets grouped with it, and every edit would go to all of them.
TEST(Xlsx, OnlyTheActiveSheetIsSelected) {
    // Each case names the sheet to make active and says whether it is a chart sheet.
    const struct {
        const char* attivo;
        bool grafico;
    } casi[] = {{"Calcolo ", false}, {"Spline 360", false}, {"Profili camma", true}};
    for (const auto& c : casi) {
        // A fresh folder and workbook are made per case, so no selection carries over between
        // cases.
        CartellaTemporanea dir;
        Ospite o;
        Riempi(o);
        // This Select replaces the active sheet that Riempi left.
        o.wb.Sheets(c.attivo).Select();
        o.wb.SaveAs(dir / "viste.xlsx");
        auto righe = RigheOpenpyxl(dir / "viste.xlsx");
        EXPECT_TRUE(righe.count(std::string("ACTIVE|") + c.attivo)) << c.attivo;
        for (const char* foglio : {"Foglio1", "Calcolo ", "Spline 360", "Profili camma"}) {
            // The names are compared as std::string, since comparing the two char pointers would
            // compare addresses.
            std::string vista = std::string("VIEW|") + foglio + "|selected=" + (foglio == std::string(c.attivo) ? "1" : "0");
            EXPECT_TRUE(righe.count(vista)) << "active " << c.attivo << ", missing " << vista;
        }
        // On reopening, the active sheet is a chart sheet exactly in the chart case.
        EXPECT_EQ(Application::Nuova().Workbooks().Open(dir / "viste.xlsx").Sheets(c.attivo).IsChartSheet(), c.grafico);
    }
}

// Formulas of other programs: Booleans written as TRUE() and FALSE(), functions
// and forms the engine does not know. Each keeps its text and the result it came
// with through a recalculation and a save; without a result it shows #NAME?.
// The recalculations tell how many they met, and the first.
TEST(Xlsx, FormulasTheEngineCannotComputeKeepTheirResults) {
    // The count of uncomputable formulas is shared state. It is reset so this test counts only
    // what it meets.
    AzzeraNonCalcolate();
    auto app = Application::Nuova();
    auto wb = app.Workbooks().Open(Fixture("formule_altrui.xlsx"));
    auto ws = wb.Sheets("Altrui");
    const struct {
        const char* cella;
        const char* formula;
        Valore valore;
    } attese[] = {
        {"B1", "=TRUE()", true},
        {"B2", "=FALSE()", false},
        {"B3", "=VLOOKUP(A1,A1:A2,1,FALSE())", 2.0},
        {"B4", "=_xlfn.XOR(TRUE(),A1>1)", false},
        {"B5", "=A1:A2 A2", 3.0},
        {"B6", "=SUM(A1:A2 A2)", ErroreCella::Nome},
        {"B7", "=FOO(A1)", ErroreCella::Nome},
        {"B8", "=B3*10", 20.0},
    };
    auto verifica = [&](spreadsheet::Worksheet foglio, const char* quando) {
        for (const auto& a : attese) {
            EXPECT_EQ(foglio.Range(a.cella).Formula(), a.formula) << a.cella << " " << quando;
            EXPECT_EQ(foglio.Range(a.cella).Value(), a.valore) << a.cella << " " << quando;
        }
    };
    // The first check runs before any calculation, on the values as they come from the file.
    verifica(ws, "as read");
    // An edit elsewhere, and a recalculation of everything.
    ws.Range("A1").Value(5.0);
    app.Calculation(xlCalculationManual);
    app.Calculation(xlCalculationAutomatic);
    // B9 is not in the table; its new value shows the recalculation did run after A1 changed.
    EXPECT_EQ(ws.Range("B9").Value(), Valore(15.0));
    verifica(ws, "after a recalculation");
    EXPECT_EQ(NonCalcolateIncontrate().quante, 5u);
    // Dove names the first uncomputable formula met, as sheet!cell, and ostacolo says what stopped
    // it.
    EXPECT_EQ(NonCalcolateIncontrate().Dove(), "Altrui!B3");
    EXPECT_EQ(NonCalcolateIncontrate().ostacolo, "the function VLOOKUP");

    CartellaTemporanea dir;
    wb.SaveAs(dir / "altrui.xlsx");
    // A separate Application reads the saved copy, so only what the file holds is checked.
    verifica(Application::Nuova().Workbooks().Open(dir / "altrui.xlsx").Sheets("Altrui"), "read back");
    auto righe = RigheOpenpyxl(dir / "altrui.xlsx");
    for (const char* r : {"CELL|Altrui|B1|f|=TRUE()", "CACHED|Altrui|B1|b|True", "CELL|Altrui|B2|f|=FALSE()",
                          "CACHED|Altrui|B2|b|False", "CELL|Altrui|B3|f|=VLOOKUP(A1,A1:A2,1,FALSE())",
                          "CACHED|Altrui|B3|n|2.0", "CELL|Altrui|B4|f|=_xlfn.XOR(TRUE(),A1>1)",
                          "CACHED|Altrui|B4|b|False", "CELL|Altrui|B5|f|=A1:A2 A2", "CACHED|Altrui|B5|n|3.0",
                          "CELL|Altrui|B6|f|=SUM(A1:A2 A2)", "CACHED|Altrui|B6|e|#NAME?", "CACHED|Altrui|B8|n|20.0",
                          "CACHED|Altrui|B9|n|15.0"})
        EXPECT_TRUE(righe.count(r)) << "missing: " << r;
}

TEST(Xlsx, SharedTextsSharedFormulasAndCellsWithoutAddresses) {
    auto app = Application::Nuova();
    auto wb = app.Workbooks().Open(Fixture("scritto_altrove.xlsx"));
    auto ws = wb.Sheets("Dati");
    // A3's formula is expected as A2's moved down one row. A3 gives 6 from it.
    EXPECT_EQ(ws.Range("A2").Formula(), "=B2*2");
    EXPECT_EQ(ws.Range("A3").Formula(), "=B3*2");
    EXPECT_EQ(ws.Range("A3").Value(), Valore(6.0));
    // The trailing blank of a text read from the file is kept.
    EXPECT_EQ(ws.Range("A4").Value(), Valore("Tubo SCARSO "));
    EXPECT_EQ(ws.Range("B4").Value(), Valore("Tubo esuberante"));
    EXPECT_EQ(ws.Range("C4").Value(), ErroreCella::Div0);
    EXPECT_EQ(ws.Range("D4").Value(), Valore("ab"));
    // Changing B2 to 10 recomputes A2 as 20, so the formula read from the file is live.
    ws.Range("B2").Value(10.0);
    EXPECT_EQ(ws.Range("A2").Value(), Valore(20.0));
}

TEST(Xlsx, TextsWhoseBlanksMatterAreMarkedToBeKept) {
    // A text with a blank at either end, a line break or a tab is written with
    // xml:space="preserve", which tells another program to keep its white space as
    // it is; any other text is written plain.
    struct Caso {
        const char* testo;
        bool conserva;
    };
    const Caso casi[] = {
        {"parola", false},          {"due parole", false}, {" davanti", true},      {"dietro ", true},
        {"riga 1\nriga 2", true},  {"a capo\n", true},    {"\nin testa", true},    {"col\ttab", true},
    };
    CartellaTemporanea dir;
    Ospite o;
    long riga = 1;
    // The texts go into column A, one per row in table order, so each becomes an entry of the
    // shared texts.
    for (const Caso& c : casi) o.ws.Cells(riga++, 1).Value(c.testo);
    o.wb.SaveAs(dir / "testi.xlsx");
    const std::string condivisi = dettaglio::ArchivioLetto(dir / "testi.xlsx").Leggi("xl/sharedStrings.xml");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const std::string t = c.testo;
        // Both forms are searched, so each text must appear in exactly one of them.
        const std::string marcato = "<si><t xml:space=\"preserve\">" + t + "</t></si>", semplice = "<si><t>" + t + "</t></si>";
        EXPECT_EQ(condivisi.find(marcato) != std::string::npos, c.conserva) << condivisi;
        EXPECT_EQ(condivisi.find(semplice) != std::string::npos, !c.conserva) << condivisi;
    }
}

// The package says what it holds: a template's main part only under a
// template's name, whatever the case of its extension.
TEST(Xlsx, TheContentTypeTellsAWorkbookFromATemplate) {
    CartellaTemporanea dir;
    Ospite o;
    o.ws.Range("A1").Value(1.0);
    const std::string principale = "PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.";
    // The extension is matched without regard to case: c.XLTX gets the template type, while d.xlsm
    // gets the plain workbook type.
    for (const auto& [nome, tipo] : {std::pair{"a.xlsx", "sheet.main+xml"}, std::pair{"b.xltx", "template.main+xml"},
                                     std::pair{"c.XLTX", "template.main+xml"}, std::pair{"d.xlsm", "sheet.main+xml"}}) {
        o.wb.SaveAs(dir / nome);
        const std::string tipi = dettaglio::ArchivioLetto(dir / nome).Leggi("[Content_Types].xml");
        // The closing quote is appended so a type that merely begins with the expected text cannot
        // match.
        EXPECT_NE(tipi.find(principale + tipo + "\""), std::string::npos) << nome << ": " << tipi;
    }
}

// Each list of the styles part counts its elements: a reader that checks the
// counts (as strict ones do) finds them agreeing, fills and fonts of the cells
// included.
TEST(Xlsx, TheStylesPartCountsItsElements) {
    CartellaTemporanea dir;
    Ospite o;
    Riempi(o);
    o.wb.SaveAs(dir / "stili.xlsx");
    const std::string stili = dettaglio::ArchivioLetto(dir / "stili.xlsx").Leggi("xl/styles.xml");
    // The search restarts one past each hit, so every occurrence is counted.
    auto conta = [&](const std::string& testo, const std::string& cerca) {
        std::size_t n = 0;
        for (std::size_t p = testo.find(cerca); p != std::string::npos; p = testo.find(cerca, p + 1)) ++n;
        return n;
    };
    const std::pair<const char*, const char*> liste[] = {{"fonts", "font"},          {"fills", "fill"},
                                                         {"borders", "border"},      {"cellStyleXfs", "xf"},
                                                         {"cellXfs", "xf"},          {"cellStyles", "cellStyle"}};
    for (const auto& [lista, elemento] : liste) {
        // The search text includes the count attribute, so "<cellXfs count=" cannot match inside
        // "<cellStyleXfs".
        const std::size_t inizio = stili.find(std::string("<") + lista + " count=\"");
        ASSERT_NE(inizio, std::string::npos) << lista;
        const std::size_t fine = stili.find(std::string("</") + lista + ">", inizio);
        ASSERT_NE(fine, std::string::npos) << lista;
        const std::string parte = stili.substr(inizio, fine - inizio);
        // The declared number starts right after the first quote of the part. stol stops at the
        // closing quote.
        const long dichiarati = std::stol(parte.substr(parte.find('"') + 1));
        // Only "<font>", "<font " and "<font/>" count as elements, so the list's own "<fonts" tag
        // is never counted.
        const std::size_t elementi = conta(parte, std::string("<") + elemento + ">") + conta(parte, std::string("<") + elemento + " ") +
                                     conta(parte, std::string("<") + elemento + "/>");
        EXPECT_EQ(std::size_t(dichiarati), elementi) << lista << ": " << parte;
    }
    // O6 and K9 are the two cells given an interior colour. K6's colour is a font colour and adds
    // no fill.
    EXPECT_EQ(conta(stili, "<patternFill patternType=\"solid\">"), 2u);  // the two colours of Riempi
}

TEST(Xlsx, BadFilesAreRefusedWithAClearError) {
    CartellaTemporanea dir;
    Ospite o;
    Riempi(o);
    o.wb.SaveAs(dir / "buono.xlsx");
    std::string buono = LeggiTutto(dir / "buono.xlsx");
    ScriviTutto(dir / "testo.xlsx", "Questo non è un foglio di calcolo.\n");
    ScriviTutto(dir / "troncato.xlsx", buono.substr(0, buono.size() / 2));
    std::string guasto = buono;
    // XOR with 0x5A flips bits in 64 bytes starting a quarter into the file, leaving its size
    // unchanged.
    for (std::size_t i = buono.size() / 4; i < buono.size() / 4 + 64; ++i) guasto[i] = char(guasto[i] ^ 0x5A);
    ScriviTutto(dir / "guasto.xlsx", guasto);
    ScriviTutto(dir / "vuoto.xlsx", "");

    auto app = Application::Nuova();
    // The cases are a missing file, plain text, half a file, a damaged one, an empty one and the
    // folder itself, plus a fixture.
    for (std::string file : {dir / "manca.xlsx", dir / "testo.xlsx", dir / "troncato.xlsx", dir / "guasto.xlsx",
                             dir / "vuoto.xlsx", dir.Percorso().string(), Fixture("non_cartella.xlsx")}) {
        try {
            app.Workbooks().Open(file);
            // Reaching this line means Open accepted a bad file.
            ADD_FAILURE() << "opened " << file;
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), 1004) << file;
            // The error text must name the file, so the user can tell which one was refused.
            EXPECT_NE(e.Description().find(file), std::string::npos) << e.Description();
        }
        // Using the same file as a template for Add is refused with the same number.
        EXPECT_EQ(NUMERO_ERRORE(app.Workbooks().Add(file)), 1004) << file;
    }
    // No failed Open or Add left a workbook behind.
    EXPECT_EQ(app.Workbooks().Count(), 0);
    // The first new workbook still gets number 1, so the failed Adds used up no name.
    EXPECT_EQ(app.Workbooks().Add().Name(), "Cartel1");  // failed templates used no number
}

TEST(Xlsx, AFailedSaveLeavesThePreviousFile) {
    CartellaTemporanea dir;
    Ospite o;
    o.ws.Range("A1").Value("prima");
    o.wb.SaveAs(dir / "cam.xlsx");
    std::string prima = LeggiTutto(dir / "cam.xlsx");
    // The 2000 extra rows make the new file larger than the old size plus 100 bytes, so the limit
    // is reached during the write.
    for (long r = 1; r <= 2000; ++r) o.ws.Cells(r, 2).Value("riga " + std::to_string(r));
    o.ws.Range("A1").Value("dopo");

    // A file size limit below the new file's size makes the writing fail halfway.
    struct rlimit vecchio;
    getrlimit(RLIMIT_FSIZE, &vecchio);
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
    // process. The old handler is kept for restoring.
    auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit piccolo = vecchio;
    piccolo.rlim_cur = prima.size() + 100;
    setrlimit(RLIMIT_FSIZE, &piccolo);
    int numero = NUMERO_ERRORE(o.wb.Save());
    // The limit and the signal handler are restored before any check, so a failing expectation
    // cannot leave them in place.
    setrlimit(RLIMIT_FSIZE, &vecchio);
    std::signal(SIGXFSZ, segnale);

    EXPECT_EQ(numero, 1004);
    // The previous file is unchanged byte for byte.
    EXPECT_EQ(LeggiTutto(dir / "cam.xlsx"), prima);
    std::size_t file = 0;
    // The folder must hold only cam.xlsx.
    for (const auto& voce : std::filesystem::directory_iterator(dir.Percorso())) {
        (void)voce;
        ++file;
    }
    EXPECT_EQ(file, 1u);  // no half-written file left behind
    // With the limit lifted, the same Save succeeds and writes the newer content.
    o.wb.Save();
    auto altra = Application::Nuova().Workbooks().Open(dir / "cam.xlsx");
    EXPECT_EQ(altra.Sheets("Calcolo ").Range("A1").Value(), Valore("dopo"));
}

TEST(Xlsx, AWorkbookFromATemplateIsANewUnsavedCopy) {
    CartellaTemporanea dir;
    {
        Ospite o;
        o.ws.Range("A2").Value(5.0);
        o.ws.Range("B2").Formula("=A2+1");
        o.wb.SaveAs(dir / "2D-polare.xltx");
    }
    auto app = Application::Nuova();
    auto a = app.Workbooks().Add(dir / "2D-polare.xltx");
    // ".xlt" resolves to the ".xltx" beside it, as TheFileATemplateNameAnswersTo shows.
    auto b = app.Workbooks().Add(dir / "2D-polare.xlt");  // the name the callers use
    EXPECT_EQ(a.Name(), "Cartel1");
    EXPECT_EQ(b.Name(), "Cartel2");
    // A copy from a template has no path, so its full name is just its name.
    EXPECT_EQ(a.FullName(), "Cartel1");
    // The workbook added last is the active one.
    EXPECT_TRUE(app.ActiveWorkbook() == b);
    a.Sheets("Calcolo ").Range("A2").Value(7.0);
    // The copies are independent: a gives 7 + 1 = 8 while b still gives 5 + 1 = 6.
    EXPECT_EQ(a.Sheets("Calcolo ").Range("B2").Value(), Valore(8.0));
    EXPECT_EQ(b.Sheets("Calcolo ").Range("B2").Value(), Valore(6.0));
    // Save with no file to save to is refused.
    EXPECT_EQ(NUMERO_ERRORE(a.Save()), 1004);
    a.SaveAs(dir / "mia camma.xlsx");
    EXPECT_EQ(a.Name(), "mia camma.xlsx");
    // After SaveAs the full name carries a path.
    EXPECT_NE(a.FullName().find('/'), std::string::npos);
    // The template itself was not touched.
    auto t = Application::Nuova().Workbooks().Open(dir / "2D-polare.xltx");
    EXPECT_EQ(t.Sheets("Calcolo ").Range("A2").Value(), Valore(5.0));
    // A template name that resolves to no file is refused.
    EXPECT_EQ(NUMERO_ERRORE(app.Workbooks().Add(dir / "manca.xlt")), 1004);
}

// The file a template name answers to: an ".xlt" that exists wins over the
// ".xltx" beside it; any other name is itself.
TEST(Xlsx, TheFileATemplateNameAnswersTo) {
    CartellaTemporanea dir;
    // The files are left empty, since only their names and existence are used here.
    for (const char* f : {"a.xltx", "b.xlt", "b.xltx", "c.xlsx"}) ScriviTutto(dir / f, "");
    const std::string d = dir.Percorso().string() + "/";
    struct Caso { std::string nome, file; };
    // a.xlt maps to a.xltx, which exists. b.xlt exists, so it beats b.xltx. c.xlt, with no c.xltx,
    // stays as it is. The upper-case a.XLT is not mapped.
    const Caso casi[] = {
        {d + "a.xlt", d + "a.xltx"}, {d + "b.xlt", d + "b.xlt"}, {d + "a.xltx", d + "a.xltx"},
        {d + "c.xlt", d + "c.xlt"},  {d + "c.xlsx", d + "c.xlsx"}, {d + "a.XLT", d + "a.XLT"},
        {d + "manca.xlt", d + "manca.xlt"},
    };
    for (const Caso& c : casi) EXPECT_EQ(FileDelModello(c.nome), c.file) << c.nome;
}

TEST(Xlsx, OpeningAnOpenWorkbookActivatesIt) {
    CartellaTemporanea dir;
    Ospite o;
    o.wb.SaveAs(dir / "uno.xlsx");
    auto app = Application::Nuova();
    auto a = app.Workbooks().Open(dir / "uno.xlsx");
    app.Workbooks().Add();
    // The "/./" spelling names the same file. Open returns the workbook already open instead of
    // adding a third one.
    auto b = app.Workbooks().Open(dir.Percorso().string() + "/./uno.xlsx");
    EXPECT_TRUE(a == b);
    // Opening it again makes it active over the one Add just made.
    EXPECT_TRUE(app.ActiveWorkbook() == a);
    EXPECT_EQ(app.Workbooks().Count(), 2);
}

} // namespace
