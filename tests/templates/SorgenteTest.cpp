// The template sources: a source with faults stops the build with a message
// naming the file and line of each fault and writes nothing; a sound one gives
// a template that the host opens.
#include <filesystem>
#include <fstream>

#include "templates/Aiuto.h"
#include "tools/modelli/Modelli.h"

namespace {

// Binary mode keeps the text's line endings as given; the temporary stream is flushed and closed
// at the end of the statement, before the build reads the file.
void Scrivi(const std::string& percorso, const std::string& testo) { std::ofstream(percorso, std::ios::binary) << testo; }

// The faults reported for a source, or "" when it builds.
std::string Errori(const CartellaTemporanea& dir, const std::string& testo) {
    // Every call overwrites the same source in the folder, so each case is built from its own text
    // alone.
    Scrivi(dir / "prova.modello", testo);
    try {
        // The build's faults come back as a modelli::ErroreModello whose what() is the whole
        // report; only that type is caught, so any other exception escapes and fails the test.
        modelli::ComponiModello(dir / "prova.modello", dir / "prova.xltx");
    } catch (const modelli::ErroreModello& e) {
        return e.what();
    }
    // An empty report means the build threw nothing and a template was written.
    return "";
}

// One faulty source, the line its fault must be reported on, and a fragment of the message;
// matching a fragment keeps the cases apart from the rest of the wording.
struct Caso {
    const char* sorgente;
    int riga;            // the line the fault is reported on
    const char* testo;   // part of the report
};

} // namespace

TEST(SorgenteModello, EachFaultIsReportedWithItsFileAndLineAndNothingIsWritten) {
    CartellaTemporanea dir;
    const std::string calcolo = "sheet \"Calcolo \"\nI69 1\n";
    const Caso casi[] = {
        {"sheet \"Calcolo \"\nZZZZ1 5\n", 2, "\"ZZZZ1\" is neither a keyword nor the address"},
        {"sheet \"Calcolo \"\nA0 5\n", 2, "\"A0\" is neither a keyword nor the address"},
        {"sheet \"Calcolo \"\nXFE1 5\n", 2, "\"XFE1\" is neither a keyword nor the address"},
        {"sheet \"Calcolo \"\nA1 =Calcolo!B2\n", 2, "names the sheet \"Calcolo\", which the template does not have"},
        {"sheet \"Calcolo \"\nA1 =SUM('Serie'!B2:B9)\n", 2, "names the sheet \"Serie\""},
        {"sheet \"Calcolo \"\nA1 =PIPPO(B2)+1\n", 2, "the function PIPPO is unknown"},
        {"sheet \"Calcolo \"\nA1 =IF(B2,SQRT(1),VLOOKUP(1,B2:C3,2))\n", 2, "the function VLOOKUP is unknown"},
        {"sheet \"Calcolo \"\nA1 =legge+1\n", 2, "the name legge, which the template does not define"},
        {"sheet \"Calcolo \"\nA1 =1+\n", 2, "the formula =1+ cannot be read"},
        {"sheet \"Calcolo \"\nname legge 'Calcolo'!$E$27\n", 2, "the name legge names the sheet \"Calcolo\""},
        {"sheet \"Calcolo \"\nname legge E27\n", 2, "is not the address of cells on a sheet"},
        {"sheet \"Calcolo \"\nchart \"Profili camma\"\nseries \"p\" 'Calcolo '!R9:R99 'Spline'!S9:S99\n", 3,
         "the y values of the series \"p\" names the sheet \"Spline\""},
        {"sheet \"Calcolo \"\nchart \"P\"\nseries \"p\" 'P'!R9:R99 'Calcolo '!S9:S99\n", 3, "names the chart sheet \"P\""},
        {"sheet \"Calcolo \"\nseries \"p\" 'Calcolo '!R9:R99 'Calcolo '!S9:S99\n", 2, "belong to a chart sheet"},
        {"chart \"Profili camma\"\nA1 5\n", 2, "cells belong to a worksheet"},
        {"A1 5\nsheet \"Calcolo \"\n", 1, "no sheet yet"},
        {"sheet \"Foglio\"\nA1 caption \"passo\" \"step\"\n", 2, "language cell I69 of the sheet \"Calcolo \""},
        {"sheet \"Calcolo \"\nA1 caption \"passo\"\n", 2, "a caption takes its Italian and English texts"},
        {"sheet \"Calcolo \"\nA1 caption \"x\" \"x\"\n", 2, "the same in every language is a plain text"},
        {"sheet \"Calcolo \"\nA1 1\nB1 2\nA1:A3 =B1\n", 4, "the cell A1 of \"Calcolo \" is given twice (first on line 2)"},
        {"sheet \"Calcolo \"\nsheet \"calcolo \"\n", 2, "the sheet \"calcolo \" is given twice"},
        {"sheet \"Calcolo \"\nA1 \"aperto\n", 2, "not closed"},
        {"sheet \"Calcolo \"\nA1 abc\n", 2, "\"abc\" is no number"},
        {"sheet \"Calcolo \"\nA1 1 2\n", 2, "one value a cell"},
        {"sheet \"Calcolo \"\nA1\n", 2, "is given no content"},
        {"sheet \"Calcolo \"\nfoo \"x\"\n", 2, "\"foo\" is neither a keyword"},
        {"sheet \"Calcolo \"\ninclude \"manca.modello\"\n", 2, "cannot read the file"},
        {"chart \"P\"\naxis x 10 -10 5\n", 2, "from a smaller to a greater value"},
        {"chart \"P\"\naxis z 0 10 5\n", 2, "axis takes x or y"},
        {"sheet \"Calcolo \"\nA1:A1048576 1\n", 2, "more than 100000 cells"},
        {"sheet \"Calcolo:1\"\n", 1, "Not a valid sheet name"},
        {"sheet \"Calcolo \"\nname 1legge 'Calcolo '!A1\n", 2, "The name that you entered is not valid"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sorgente);
        // Removing the template first lets the check below prove that this case wrote nothing,
        // rather than seeing what an earlier case left.
        std::filesystem::remove(dir / "prova.xltx");
        std::string errori = Errori(dir, c.sorgente);
        std::string atteso = dir / ("prova.modello:" + std::to_string(c.riga) + ": ");
        EXPECT_NE(errori.find(atteso), std::string::npos) << errori;
        EXPECT_NE(errori.find(c.testo), std::string::npos) << errori;
        EXPECT_FALSE(std::filesystem::exists(dir / "prova.xltx"));
    }
    // A source that is sound but for one line still reports only that line.
    EXPECT_EQ(Errori(dir, calcolo + "A1 =I69*2\nB1 =PIPPO()\n"), dir / "prova.modello:4: the function PIPPO is unknown");
}

TEST(SorgenteModello, EveryFaultIsReportedAtOnceAndIncludedFilesNameThemselves) {
    CartellaTemporanea dir;
    std::filesystem::create_directory(dir / "parti");
    // The shared part's second line names a sheet that no source defines; the other part includes
    // itself, so its nesting never ends.
    Scrivi(dir / "parti/comune.modello", "# shared\nB1 =Manca!A1\n");
    Scrivi(dir / "parti/se_stesso.modello", "include \"se_stesso.modello\"\n");
    std::string errori = Errori(dir, "sheet \"Calcolo \"\ninclude \"parti/comune.modello\"\nC1 =FOO(1)\nD1 x\n");
    EXPECT_NE(errori.find(dir / "prova.modello:4: \"x\" is no number"), std::string::npos) << errori;
    // A fault of reading stops before the checks of the whole source.
    errori = Errori(dir, "sheet \"Calcolo \"\ninclude \"parti/comune.modello\"\nC1 =FOO(1)\n");
    EXPECT_NE(errori.find(dir / "parti/comune.modello:2: a formula names the sheet \"Manca\""), std::string::npos) << errori;
    EXPECT_NE(errori.find(dir / "prova.modello:3: the function FOO is unknown"), std::string::npos) << errori;
    errori = Errori(dir, "sheet \"Calcolo \"\ninclude \"parti/se_stesso.modello\"\n");
    EXPECT_NE(errori.find(dir / "parti/se_stesso.modello:1: includes nest deeper than"), std::string::npos) << errori;
}

TEST(SorgenteModello, ASoundSourceGivesATemplateWithItsCellsNamesAndChart) {
    CartellaTemporanea dir;
    std::filesystem::create_directory(dir / "parti");
    // A range given one relative formula shifts it row by row: A28 gets =A27+C27, A30 gets
    // =A29+C29, as checked below.
    Scrivi(dir / "parti/legge.modello", "A27 0\nA28:A30 =A27+C27\nname legge 'Calcolo '!$E$27:$E$126\n");
    // The source exercises comments after '#', doubled quotes inside a text with '#' kept literal,
    // a three-language caption, an include, formatting, a chart with its series and axis, and a
    // second worksheet.
    const char* sorgente =
        "# a comment\n"
        "sheet \"Calcolo \"   # the computation sheet\n"
        "A2      5\n"
        "B2      \"007\"\n"
        "B3      \"a \"\"quoted\"\" # text\"\n"
        "C27:C29 10\n"
        "A20     caption \"passo di calcolo\" \"calculation step\" \"Rechenschritt\"\n"
        "I69     3\n"
        "include \"parti/legge.modello\"\n"
        "bold    A20:B20\n"
        "chart   \"Profili camma\"\n"
        "series  \"primitiva\" 'Calcolo '!$A$27:$A$30 'Calcolo '!$C$27:$C$30\n"
        "axis    y -5 5 1\n"
        "sheet   \"Spline 360\"\n"
        "A1      ='Calcolo '!A30*2\n";
    ASSERT_EQ(Errori(dir, sorgente), "");
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add(dir / "prova.xltx");
    std::vector<std::string> fogli;
    for (auto f : wb.Sheets()) fogli.push_back(f.Name());
    EXPECT_EQ(fogli, (std::vector<std::string>{"Calcolo ", "Profili camma", "Spline 360"}));
    auto ws = wb.Worksheets("Calcolo ");
    EXPECT_EQ(ws.Range("A2").Value(), spreadsheet::Valore(5.0));
    EXPECT_EQ(ws.Range("B2").Value(), spreadsheet::Valore("007"));
    EXPECT_EQ(ws.Range("B3").Value(), spreadsheet::Valore("a \"quoted\" # text"));
    EXPECT_EQ(ws.Range("A30").Formula(), "=A29+C29");
    // I69 is 3, so the caption shows its third text.
    EXPECT_EQ(ws.Range("A20").Value(), spreadsheet::Valore("Rechenschritt"));
    EXPECT_TRUE(ws.Range("B20").Font().Bold());
    // A27 is 0 and C27:C29 are 10, so A28 = 10, A29 = 20, A30 = 30, and twice A30 gives 60.
    EXPECT_EQ(wb.Worksheets("Spline 360").Range("A1").Value(), spreadsheet::Valore(60.0));
    // The name defined in the included part belongs to the built workbook like any other.
    EXPECT_EQ(wb.Names("legge").RefersTo(), "='Calcolo '!$E$27:$E$126");
    auto ch = wb.Charts("Profili camma");
    EXPECT_EQ(ch.SeriesCollection()(1).Name(), "primitiva");
    // "axis y -5 5 1" sets the value axis, number 2: minimum -5, major unit 1.
    EXPECT_EQ(ch.Axes(2).MinimumScale(), -5.0);
    EXPECT_EQ(ch.Axes(2).MajorUnit(), 1.0);
}

// Runs the build tool itself as a separate program, as the build does, and checks its exit codes
// and output.
TEST(SorgenteModello, TheBuildsToolExitsWithTheFaultsAndItsUsage) {
    CartellaTemporanea dir;
    Scrivi(dir / "rotto.modello", "sheet \"Calcolo \"\nA1 =NONC'E(1)\n");
    auto esito = prova::Esegui(prova::Virgolette(ROTAVIA_COMPONI_MODELLI) + " " + prova::Virgolette(dir / "rotto.modello") +
                               " " + prova::Virgolette(dir / "rotto.xltx"));
    // Exit code 1 means the source had faults; the output must then begin with the first fault's
    // file and line, and no template may exist.
    EXPECT_EQ(esito.codice, 1);
    EXPECT_EQ(esito.uscita.rfind(dir / "rotto.modello:2: ", 0), 0u) << esito.uscita;
    EXPECT_FALSE(std::filesystem::exists(dir / "rotto.xltx"));
    // With no arguments the tool exits with 2, the usage case, apart from faults in a source.
    EXPECT_EQ(prova::Esegui(prova::Virgolette(ROTAVIA_COMPONI_MODELLI)).codice, 2);
}
