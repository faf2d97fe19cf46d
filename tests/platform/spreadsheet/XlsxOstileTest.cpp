// Workbook files under hostile or careless input: texts that are not UTF-8,
// damaged values and names, and what a save does to links and read-only files.
#include <sys/stat.h>

#include <algorithm>

#include "Aiuto.h"
#include "support/PacchettoXlsx.h"
#include "platform/spreadsheet/FormuleNonCalcolate.h"
#include "platform/spreadsheet/Xlsx.h"

using namespace spreadsheet;

namespace {

const std::string Sostituto = "\xEF\xBF\xBD";  // U+FFFD

// The file is refused as a workbook: 1004, naming it.
void ControllaRifiuto(const std::string& file, const std::string& caso = {}) {
    try {
        Application::Nuova().Workbooks().Open(file);
        ADD_FAILURE() << caso << ": opened";
    } catch (const runtime::ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), 1004) << caso;
        EXPECT_NE(e.Description().find(file), std::string::npos) << caso << ": " << e.Description();
    }
}

// Every XML part of the file reads under a strict parser.
void ControllaXmlRigoroso(const std::string& file) {
    std::set<std::string> righe = RigheScript("controlla_xml.py", file);
    EXPECT_FALSE(righe.empty());
    for (const std::string& r : righe) EXPECT_TRUE(r.starts_with("PART|") && r.ends_with("|ok")) << r;
}

// The model keeps UTF-8 only: each ill-formed sequence written into a cell, a
// sheet name, a defined name or a formula becomes U+FFFD there and then, so the
// file holds what the model holds and every reader takes it.
TEST(XlsxTesti, TextsThatAreNotUtf8AreReplacedAtTheDoor) {
    struct Caso {
        std::string scritto;
        std::string tenuto;
    };
    const std::vector<Caso> casi = {
        {"a\xFF" "b", "a" + Sostituto + "b"},
        {"\xED\xA0\xBD\xED\xB8\x80", Sostituto + Sostituto + Sostituto + Sostituto + Sostituto + Sostituto},
        {"troncato \xF0\x9F\x98", "troncato " + Sostituto},
        {"velocità 😀", "velocità 😀"},
        {"\xEF\xBF\xBE e \xEF\xBF\xBF", "\xEF\xBF\xBE e \xEF\xBF\xBF"},  // characters XML cannot hold as they are
        {"x\x01y\rz", "x\x01y\rz"},
    };
    CartellaTemporanea dir;
    Ospite o;
    for (std::size_t i = 0; i < casi.size(); ++i) {
        o.ws.Cells(long(i) + 1, 1).Value(casi[i].scritto);
        EXPECT_EQ(o.ws.Cells(long(i) + 1, 1).Value(), Valore(casi[i].tenuto)) << i;
    }
    auto foglio = o.wb.Worksheets().Add("Foglio\xFF");
    EXPECT_EQ(foglio.Name(), "Foglio" + Sostituto);
    EXPECT_EQ(o.wb.Names().Add("nome\xFF", "='Calcolo '!$A$1").Name(), "nome" + Sostituto);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Names().Add("nome\x01", "='Calcolo '!$A$1")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.wb.Worksheets().Add("Foglio\x01")), 1004);
    o.ws.Range("B1").Formula("=\"a\xFF\"&A4");
    EXPECT_EQ(o.ws.Range("B1").Formula(), "=\"a" + Sostituto + "\"&A4");
    EXPECT_EQ(o.ws.Range("B1").Value(), Valore("a" + Sostituto + "velocità 😀"));
    o.wb.SaveAs(dir / "testi.xlsx");

    ControllaXmlRigoroso(dir / "testi.xlsx");
    auto righe = RigheOpenpyxl(dir / "testi.xlsx");
    EXPECT_TRUE(righe.count("SHEET|Foglio" + Sostituto + "|worksheet"));
    EXPECT_TRUE(righe.count("CELL|Calcolo |A1|s|[a" + Sostituto + "b]"));
    EXPECT_TRUE(righe.count("CELL|Calcolo |A4|s|[velocità 😀]"));
    EXPECT_TRUE(righe.count("NAME|nome" + Sostituto + "|'Calcolo '!$A$1"));
    if (::testing::Test::HasFailure())
        for (const auto& r : righe) std::cerr << r << "\n";

    auto wb = Application::Nuova().Workbooks().Open(dir / "testi.xlsx");
    auto ws = wb.Sheets("Calcolo ");
    for (std::size_t i = 0; i < casi.size(); ++i) EXPECT_EQ(ws.Cells(long(i) + 1, 1).Value(), Valore(casi[i].tenuto)) << i;
    EXPECT_EQ(ws.Range("B1").Value(), Valore("a" + Sostituto + "velocità 😀"));
    EXPECT_EQ(wb.Names("nome" + Sostituto).RefersTo(), "='Calcolo '!$A$1");
}

// The file format carries characters XML cannot hold as _xHHHH_, in UTF-16
// code units: a character beyond the first 65536 comes as two halves.
TEST(XlsxTesti, EscapesOfTheFormatAreDecodedAsCharacters) {
    struct Caso {
        std::string nelFile;
        std::string letto;
    };
    const std::vector<Caso> casi = {
        {"_xD83D__xDE00_", "😀"},
        {"a_xD83D_b", "a" + Sostituto + "b"},          // a first half alone
        {"_xDE00__xD83D_", Sostituto + Sostituto},     // halves in the wrong order
        {"_x0041__x000D_", "A\r"},
        {"_xFFFE_", "\xEF\xBF\xBE"},
        {"_x005F_x0041_", "_x0041_"},                  // an escaped escape
    };
    Pacchetto p;
    for (std::size_t i = 0; i < casi.size(); ++i) {
        p.testi.push_back("<t>" + casi[i].nelFile + "</t>");
        p.fogli[0].second += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) +
                             "\" t=\"s\"><v>" + std::to_string(i) + "</v></c></row>";
    }
    CartellaTemporanea dir;
    ScriviTutto(dir / "escape.xlsx", p.Archivio());
    auto wb = Application::Nuova().Workbooks().Open(dir / "escape.xlsx");
    for (std::size_t i = 0; i < casi.size(); ++i)
        EXPECT_EQ(wb.Sheets(1L).Cells(long(i) + 1, 1).Value(), Valore(casi[i].letto)) << casi[i].nelFile;
    wb.SaveAs(dir / "riscritto.xlsx");
    ControllaXmlRigoroso(dir / "riscritto.xlsx");
    auto di_nuovo = Application::Nuova().Workbooks().Open(dir / "riscritto.xlsx");
    for (std::size_t i = 0; i < casi.size(); ++i)
        EXPECT_EQ(di_nuovo.Sheets(1L).Cells(long(i) + 1, 1).Value(), Valore(casi[i].letto)) << casi[i].nelFile;
}

// Forms the model would never hold are damage in the file, refused as any other
// damaged file: 1004 naming it.
TEST(XlsxDanni, ValuesAndNamesTheModelRefusesMakeADamagedFile) {
    struct Caso {
        const char* descrizione;
        std::string nomeFoglio;  // as the attribute holds it
        std::string cella;       // one cell of row 1
        std::string nomi;        // defined names
    };
    const std::vector<Caso> casi = {
        {"an infinite number", "Foglio1", "<c r=\"A1\"><v>inf</v></c>", ""},
        {"minus infinity", "Foglio1", "<c r=\"A1\"><v>-inf</v></c>", ""},
        {"not a number", "Foglio1", "<c r=\"A1\"><v>nan</v></c>", ""},
        {"a number too large", "Foglio1", "<c r=\"A1\"><v>1e999</v></c>", ""},
        {"an infinite formula result", "Foglio1", "<c r=\"A1\"><f>1/0</f><v>inf</v></c>", ""},
        {"a negative text index", "Foglio1", "<c r=\"A1\" t=\"s\"><v>-1</v></c>", ""},
        {"a text index in letters", "Foglio1", "<c r=\"A1\" t=\"s\"><v>abc</v></c>", ""},
        {"a text index with a fraction", "Foglio1", "<c r=\"A1\" t=\"s\"><v>0.5</v></c>", ""},
        {"a text index with a sign", "Foglio1", "<c r=\"A1\" t=\"s\"><v>+0</v></c>", ""},
        {"forbidden characters in a sheet name", "a/b:c*?[]", "", ""},
        {"a sheet name too long", std::string(5000, 'x'), "", ""},
        {"a sheet name starting with a quote", "&apos;x", "", ""},
        {"a control character in a sheet name", "a&#1;b", "", ""},
        {"a control character in a defined name", "Foglio1", "",
         "<definedName name=\"a&#1;b\">Foglio1!$A$1</definedName>"},
    };
    CartellaTemporanea dir;
    for (const Caso& c : casi) {
        Pacchetto p;
        p.testi = {"<t>zero</t>"};
        p.fogli[0] = {c.nomeFoglio, "<row r=\"1\">" + c.cella + "</row>"};
        p.nomi = c.nomi;
        const std::string file = dir / "danno.xlsx";
        ScriviTutto(file, p.Archivio());
        ControllaRifiuto(file, c.descrizione);
    }
    // The sound neighbours of those forms are read.
    Pacchetto p;
    p.testi = {"<t>zero</t>"};
    p.fogli[0] = {"It's a sheet", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>-1.5e300</v></c></row>"};
    ScriviTutto(dir / "sano.xlsx", p.Archivio());
    auto ws = Application::Nuova().Workbooks().Open(dir / "sano.xlsx").Sheets(1L);
    EXPECT_EQ(ws.Name(), "It's a sheet");
    EXPECT_EQ(ws.Range("A1").Value(), Valore("zero"));
    EXPECT_EQ(ws.Range("B1").Value(), Valore(-1.5e300));
}

// Formulas nested 64, 65 and a thousand levels deep in a file, each with a
// result saved 999: the first is computed, the other two keep their results
// (and C1 reads one of them), each counted once by the record of formulas the
// recalculations could not compute, however many recalculations meet them.
TEST(XlsxFormule, FormulasNestedTooDeeplyKeepTheirResultsAndAreSaid) {
    const auto annidata = [](const char* apre, const char* chiude, int livelli) {
        std::string f;
        for (int i = 0; i < livelli; ++i) f += apre;
        f += "A1";
        for (int i = 0; i < livelli; ++i) f += chiude;
        return f;
    };
    Pacchetto p;
    p.fogli[0].second = "<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>" + annidata("IF(TRUE,", ")", 64) +
                        "</f><v>999</v></c><c r=\"C1\"><f>B2+1</f><v>1000</v></c></row>"
                        "<row r=\"2\"><c r=\"B2\"><f>" + annidata("IF(TRUE,", ")", 65) +
                        "</f><v>999</v></c></row><row r=\"3\"><c r=\"B3\"><f>" + annidata("ABS(", ")", 1000) +
                        "</f><v>999</v></c></row>";
    CartellaTemporanea dir;
    ScriviTutto(dir / "annidate.xlsx", p.Archivio());
    AzzeraNonCalcolate();
    auto app = Application::Nuova();
    auto ws = app.Workbooks().Open(dir / "annidate.xlsx").Sheets(1L);
    EXPECT_EQ(ws.Range("B2").Formula(), "=" + annidata("IF(TRUE,", ")", 65));
    ws.Range("A1").Value(3.0);
    const struct {
        const char* cella;
        Valore valore;
    } attese[] = {{"B1", 3.0}, {"B2", 999.0}, {"B3", 999.0}, {"C1", 1000.0}};
    for (int volta = 0; volta < 2; ++volta) {
        for (const auto& a : attese) EXPECT_EQ(ws.Range(a.cella).Value(), a.valore) << a.cella;
        EXPECT_EQ(NonCalcolateIncontrate().quante, 2u);
        EXPECT_EQ(NonCalcolateIncontrate().Dove(), "Foglio1!B2");
        EXPECT_EQ(NonCalcolateIncontrate().ostacolo, "not read: nested deeper than 64 levels");
        // Every formula recalculated again.
        ws.Range("D1").Formula("=A1");
    }
}

// Names of one sheet (a print area among them) are kept: a formula on that sheet
// finds its own sheet's name before the workbook's, and a save writes them back.
TEST(XlsxNomi, NamesOfOneSheetAreKeptAndFoundFromThatSheet) {
    Pacchetto p;
    p.fogli = {
        {"Foglio1", "<row r=\"1\"><c r=\"A1\"><v>10</v></c><c r=\"C1\"><f>passo+1</f><v>6</v></c>"
                    "<c r=\"D1\"><f>legge</f><v>10</v></c></row><row r=\"2\"><c r=\"B2\"><v>5</v></c></row>"},
        {"It&apos;s", "<row r=\"1\"><c r=\"B1\"><v>7</v></c><c r=\"C1\"><f>passo*2</f><v>14</v></c></row>"},
        {"Terzo", "<row r=\"1\"><c r=\"A1\"><f>legge+1</f><v>11</v></c></row>"},
    };
    p.nomi = "<definedName name=\"legge\">Foglio1!$A$1</definedName>"
             "<definedName name=\"passo\" localSheetId=\"0\">Foglio1!$B$2</definedName>"
             "<definedName name=\"passo\" localSheetId=\"1\">'It''s'!$B$1</definedName>"
             "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">Foglio1!$A$1:$D$4</definedName>";
    CartellaTemporanea dir;
    ScriviTutto(dir / "nomi.xlsx", p.Archivio());
    auto wb = Application::Nuova().Workbooks().Open(dir / "nomi.xlsx");
    auto primo = wb.Sheets("Foglio1");
    auto secondo = wb.Sheets("It's");
    EXPECT_EQ(wb.Names().Count(), 4);
    EXPECT_EQ(wb.Names("Foglio1!passo").RefersTo(), "=Foglio1!$B$2");
    EXPECT_EQ(wb.Names("'It''s'!passo").RefersTo(), "='It''s'!$B$1");
    EXPECT_EQ(NUMERO_ERRORE(wb.Names("passo")), 1004);  // no name of the workbook is called so
    primo.Range("B2").Value(6.0);
    secondo.Range("B1").Value(8.0);
    EXPECT_EQ(primo.Range("C1").Value(), Valore(7.0));
    EXPECT_EQ(secondo.Range("C1").Value(), Valore(16.0));
    EXPECT_EQ(wb.Sheets("Terzo").Range("A1").Value(), Valore(11.0));

    wb.SaveAs(dir / "riscritto.xlsx");
    auto righe = RigheOpenpyxl(dir / "riscritto.xlsx");
    for (const char* attesa : {"NAME|legge|Foglio1!$A$1", "NAME|passo|Foglio1!$B$2|local=0",
                               "NAME|passo|'It''s'!$B$1|local=1", "CACHED|It's|C1|n|16.0"})
        EXPECT_TRUE(righe.count(attesa)) << "missing: " << attesa;
    EXPECT_TRUE(std::any_of(righe.begin(), righe.end(),
                            [](const std::string& r) { return r.starts_with("PRINTAREA|Foglio1|") && r.find("$A$1:$D$4") != std::string::npos; }));
    if (::testing::Test::HasFailure())
        for (const auto& r : righe) std::cerr << r << "\n";

    auto di_nuovo = Application::Nuova().Workbooks().Open(dir / "riscritto.xlsx");
    di_nuovo.Sheets("It's").Range("B1").Value(1.0);
    EXPECT_EQ(di_nuovo.Sheets("It's").Range("C1").Value(), Valore(2.0));
    EXPECT_EQ(di_nuovo.Names().Count(), 4);
}

// A name for a sheet that is not in the file is damage.
TEST(XlsxNomi, ANameOfASheetThatIsNotThereIsDamage) {
    Pacchetto p;
    p.nomi = "<definedName name=\"passo\" localSheetId=\"3\">Foglio1!$B$2</definedName>";
    CartellaTemporanea dir;
    ScriviTutto(dir / "nomi.xlsx", p.Archivio());
    ControllaRifiuto(dir / "nomi.xlsx");
}

// The limits in force for one test.
class LimitiRidotti {
public:
    explicit LimitiRidotti(const dettaglio::LimitiLettura& l) : prima_(dettaglio::LimitiInVigore()) {
        dettaglio::LimitiInVigore() = l;
    }
    ~LimitiRidotti() { dettaglio::LimitiInVigore() = prima_; }

private:
    dettaglio::LimitiLettura prima_;
};

// A small file that unpacks to far more than a workbook may hold is refused by
// what it declares, before anything is unpacked. The budget in force is lowered
// to 64 MiB: the default (some gigabytes) is too large to build here, and the
// refusal by declaration does not depend on its size.
TEST(XlsxLimiti, AFileThatUnpacksBeyondTheBudgetIsRefused) {
    dettaglio::LimitiLettura l;
    l.byteXml = 64ull << 20;
    LimitiRidotti limiti(l);
    const std::uint64_t oltre = dettaglio::LimitiInVigore().byteXml + (1u << 20);
    auto parti = Pacchetto().Parti();
    std::string& foglio = parti["xl/worksheets/sheet1.xml"];
    const std::string fine = foglio.substr(foglio.find("</sheetData>"));
    foglio.resize(foglio.find("</sheetData>"));
    std::string blocco;
    blocco += "<row>";  // a row of empty cells as wide as a sheet
    for (long i = 0; i < MaxColonne; ++i) blocco += "<c/>";
    blocco += "</row>";
    foglio.reserve(oltre + blocco.size() + 64);
    while (foglio.size() < oltre) foglio += blocco;
    foglio += fine;
    const std::string bomba = Pacchetto::Archivio(std::move(parti));
    CartellaTemporanea dir;
    EXPECT_LT(bomba.size(), oltre / 100);
    ScriviTutto(dir / "bomba.xlsx", bomba);
    ControllaRifiuto(dir / "bomba.xlsx");
}

std::string CelleVuote(int n) {
    std::string righe = "<row r=\"1\">";
    for (int i = 0; i < n; ++i) righe += "<c/>";
    return righe + "</row>";
}

std::string CelleNumeri(int n) {
    std::string righe;
    for (int i = 1; i <= n; ++i) righe += "<row r=\"" + std::to_string(i) + "\"><c><v>1</v></c></row>";
    return righe;
}

std::string CelleTesto(int n) {
    std::string righe;
    for (int i = 1; i <= n; ++i) righe += "<row r=\"" + std::to_string(i) + "\"><c t=\"s\"><v>0</v></c></row>";
    return righe;
}

// Each measure of the budget: a file within it is read, a file just beyond it
// is refused, naming the file.
TEST(XlsxLimiti, EachMeasureOfTheBudgetHolds) {
    struct Caso {
        const char* misura;
        dettaglio::LimitiLettura limiti;
        std::string entro, oltre;  // the sheet's rows
    };
    auto con = [](auto imposta) {
        dettaglio::LimitiLettura l;
        imposta(l);
        return l;
    };
    const std::vector<Caso> casi = {
        {"cells", con([](auto& l) { l.celle = 10; }), CelleNumeri(10), CelleNumeri(11)},
        {"text in cells", con([](auto& l) { l.byteTesti = 100; }), CelleTesto(5), CelleTesto(6)},  // 20 bytes each
        {"XML nodes", con([](auto& l) { l.nodiXml = 1000; }), CelleVuote(100), CelleVuote(1000)},
        {"XML bytes", con([](auto& l) { l.byteXml = 8192; }), CelleVuote(100), CelleVuote(5000)},
    };
    CartellaTemporanea dir;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.misura);
        LimitiRidotti limiti(c.limiti);
        Pacchetto p;
        p.testi = {"<t>venti byte di testo.</t>"};
        p.fogli[0].second = c.entro;
        ScriviTutto(dir / "entro.xlsx", p.Archivio());
        EXPECT_EQ(NUMERO_ERRORE(Application::Nuova().Workbooks().Open(dir / "entro.xlsx")), 0);
        p.fogli[0].second = c.oltre;
        ScriviTutto(dir / "oltre.xlsx", p.Archivio());
        ControllaRifiuto(dir / "oltre.xlsx", c.misura);
    }
}

// Twenty sheets that point at one part: the part is read once and each sheet
// gets its cells, within a budget that twenty readings would exceed.
TEST(XlsxLimiti, APartSeveralSheetsPointAtIsReadOnce) {
    Pacchetto p;
    p.fogli.clear();
    for (int i = 1; i <= 20; ++i) p.fogli.push_back({"Foglio" + std::to_string(i), CelleNumeri(200)});
    std::string relazioni = p.Parti()["xl/_rels/workbook.xml.rels"];
    for (int i = 2; i <= 20; ++i) {
        const std::string parte = "worksheets/sheet" + std::to_string(i) + ".xml\"";
        relazioni.replace(relazioni.find(parte), parte.size(), "worksheets/sheet1.xml\"");
    }
    p.altreParti["xl/_rels/workbook.xml.rels"] = relazioni;
    dettaglio::LimitiLettura l;
    l.byteXml = 3 * p.Parti()["xl/worksheets/sheet1.xml"].size();
    LimitiRidotti limiti(l);
    CartellaTemporanea dir;
    ScriviTutto(dir / "venti.xlsx", p.Archivio());
    auto wb = Application::Nuova().Workbooks().Open(dir / "venti.xlsx");
    ASSERT_EQ(wb.Sheets().Count(), 20);
    for (long i = 1; i <= 20; ++i) EXPECT_EQ(wb.Sheets(i).Range("A200").Value(), Valore(1.0)) << i;
    wb.Sheets(20L).Range("A1").Value(5.0);
    EXPECT_EQ(wb.Sheets(1L).Range("A1").Value(), Valore(1.0));  // copies, not one sheet twenty times
}

// A workbook another spreadsheet program wrote (crea_fixture_libreoffice.sh):
// read, edited, saved, and read by openpyxl with its values, formats and names.
TEST(XlsxAltri, AWorkbookWrittenByLibreOfficeMakesTheRoundTrip) {
    auto wb = Application::Nuova().Workbooks().Open(Fixture("libreoffice.xlsx"));
    auto calcolo = wb.Sheets("Calcolo ");
    auto suo = wb.Sheets("It's");
    auto dati = wb.Sheets("Dati");
    struct Atteso {
        Worksheet foglio;
        const char* cella;
        Valore valore;
    };
    const std::vector<Atteso> letti = {
        {calcolo, "A6", Valore("velocità €")}, {calcolo, "B4", Valore(80.0)},  {calcolo, "B5", Valore(true)},
        {calcolo, "B6", Valore(25.0)},         {calcolo, "B7", Valore(122.5)}, {calcolo, "B8", Valore(41.0)},
        {suo, "B1", Valore(14.0)},             {suo, "C1", Valore(true)},      {dati, "A1", Valore(21.0)},
        {dati, "C1", Valore(false)},
    };
    for (const Atteso& a : letti) EXPECT_EQ(a.foglio.Range(a.cella).Value(), a.valore) << a.foglio.Name() << "!" << a.cella;
    EXPECT_TRUE(calcolo.Range("A1").Font().Bold());
    EXPECT_EQ(calcolo.Range("A1").Font().ColorIndex(), 3);
    EXPECT_EQ(calcolo.Range("B3").Interior().ColorIndex(), 6);
    EXPECT_EQ(wb.Names("legge").RefersTo(), "='Calcolo '!$B$3");
    EXPECT_EQ(wb.Names("'It''s'!passo").RefersTo(), "='It''s'!$A$1");

    calcolo.Range("B3").Value(50.0);
    calcolo.Range("B5").Value(false);
    suo.Range("A1").Value(3.0);
    CartellaTemporanea dir;
    wb.SaveAs(dir / "da libreoffice.xlsx");
    ControllaXmlRigoroso(dir / "da libreoffice.xlsx");
    auto righe = RigheOpenpyxl(dir / "da libreoffice.xlsx");
    for (const char* attesa : {
             "SHEET|Calcolo |worksheet", "SHEET|It's|worksheet", "SHEET|Dati|worksheet",
             "CELL|Calcolo |A6|s|[velocità €]", "CELL|Calcolo |A7|s|[passo]", "CELL|Calcolo |B3|n|50.0",
             "CELL|Calcolo |B4|f|=B3*2", "CACHED|Calcolo |B4|n|100.0", "CELL|Calcolo |B5|b|False",
             "CELL|Calcolo |B6|f|=IF(B5,B2*10,0)", "CACHED|Calcolo |B6|n|0.0", "CACHED|Calcolo |B7|n|152.5",
             "CELL|Calcolo |B8|f|=legge+1", "CACHED|Calcolo |B8|n|51.0",
             "CELL|It's|B1|f|=passo*2", "CACHED|It's|B1|n|6.0", "CACHED|It's|C1|b|False",
             "CELL|Dati|A1|f|='It''s'!A1*3", "CACHED|Dati|A1|n|9.0", "CELL|Dati|C1|b|False",
             "STYLE|Calcolo |A1|bold=1|font=i10|fill=None:-", "STYLE|Calcolo |B3|bold=0|font=-|fill=solid:i13",
             "NAME|legge|'Calcolo '!$B$3", "NAME|passo|'It''s'!$A$1|local=1",
         })
        EXPECT_TRUE(righe.count(attesa)) << "missing: " << attesa;
    EXPECT_TRUE(std::any_of(righe.begin(), righe.end(), [](const std::string& r) {
        return r.starts_with("PRINTAREA|Calcolo |") && r.find("$A$1:$B$8") != std::string::npos;
    }));
    if (::testing::Test::HasFailure())
        for (const auto& r : righe) std::cerr << r << "\n";
}

std::vector<std::string> VociDi(const std::filesystem::path& cartella) {
    std::vector<std::string> voci;
    for (const auto& v : std::filesystem::directory_iterator(cartella)) voci.push_back(v.path().filename().string());
    std::sort(voci.begin(), voci.end());
    return voci;
}

// A link standing at the name that SaveAs gives is replaced by the workbook, never
// written through: the file it leads to, in another folder or not there yet, stays
// as it was. A workbook opened through a link and saved in place goes into the
// file it was read from, where the link leads, and the link stays.
TEST(XlsxSalva, SaveAsReplacesALinkSaveInPlaceWritesItsTarget) {
    namespace fs = std::filesystem;
    struct Caso {
        const char* descrizione;
        std::vector<std::pair<std::string, std::string>> collegamenti;  // link -> target, as written
        std::string finale;  // the file that a save in place writes, under the folder; none: it cannot be opened
    };
    const std::vector<Caso> casi = {
        {"an absolute link", {{"cam.xlsx", "@/vero/cam.xlsx"}}, "vero/cam.xlsx"},
        {"relative links in a chain", {{"cam.xlsx", "altro.xlsx"}, {"altro.xlsx", "vero/cam.xlsx"}}, "vero/cam.xlsx"},
        {"a link to a file not there yet", {{"cam.xlsx", "vero/nuovo.xlsx"}}, ""},
        {"a link to a file of another kind", {{"cam.xlsx", "../fuori/note.txt"}}, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        CartellaTemporanea radice;
        const fs::path dir = radice.Percorso() / "qui";
        fs::create_directories(dir / "vero");
        fs::create_directories(radice.Percorso() / "fuori");
        ScriviTutto((radice.Percorso() / "fuori/note.txt").string(), "note\n");
        {
            Ospite vecchio;
            vecchio.ws.Range("A1").Value("prima");
            vecchio.wb.SaveAs((dir / "vero/cam.xlsx").string());
        }
        for (const auto& [collegamento, destinazione] : c.collegamenti) {
            std::string d = destinazione;
            if (d.starts_with("@")) d = dir.string() + d.substr(1);
            fs::create_symlink(d, dir / collegamento);
        }
        const std::string vero = LeggiTutto((dir / "vero/cam.xlsx").string());
        const auto primaLa = VociDi(dir / "vero");
        if (!c.finale.empty()) {
            // Saved in place through the link.
            auto aperta = Application::Nuova().Workbooks().Open((dir / "cam.xlsx").string());
            aperta.Sheets("Calcolo ").Range("A1").Value("in place");
            aperta.Save();
            for (const auto& [collegamento, destinazione] : c.collegamenti)
                EXPECT_TRUE(fs::is_symlink(dir / collegamento)) << collegamento;
            auto letto = Application::Nuova().Workbooks().Open((dir / c.finale).string());
            EXPECT_EQ(letto.Sheets("Calcolo ").Range("A1").Value(), Valore("in place"));
            EXPECT_EQ(VociDi(dir / "vero"), primaLa);  // nothing left beside the file
        }
        // Saved as the link's name: the link goes, the file it led to stays.
        const std::string vicino = LeggiTutto((dir / "vero/cam.xlsx").string());
        const auto primaQui = VociDi(dir);
        Ospite o;
        o.ws.Range("A1").Value("dopo");
        o.wb.SaveAs((dir / "cam.xlsx").string());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "cam.xlsx")));
        auto letto = Application::Nuova().Workbooks().Open((dir / "cam.xlsx").string());
        EXPECT_EQ(letto.Sheets("Calcolo ").Range("A1").Value(), Valore("dopo"));
        EXPECT_EQ(VociDi(dir), primaQui);
        EXPECT_EQ(LeggiTutto((dir / "vero/cam.xlsx").string()), vicino);
        EXPECT_EQ(VociDi(dir / "vero"), primaLa);
        EXPECT_EQ(LeggiTutto((radice.Percorso() / "fuori/note.txt").string()), "note\n");
        if (c.finale.empty()) {
            EXPECT_EQ(vicino, vero);  // never written
        }
    }
}

// A file the user cannot write is not replaced behind their back: 1004 naming it.
TEST(XlsxSalva, AReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    for (bool perCollegamento : {false, true}) {
        SCOPED_TRACE(perCollegamento ? "through a link" : "the file itself");
        CartellaTemporanea dir;
        Ospite o;
        o.ws.Range("A1").Value("prima");
        o.wb.SaveAs(dir / "cam.xlsx");
        const std::string prima = LeggiTutto(dir / "cam.xlsx");
        ASSERT_EQ(chmod((dir / "cam.xlsx").c_str(), 0444), 0);
        std::string percorso = dir / "cam.xlsx";
        Workbook daSalvare = o.wb;
        if (perCollegamento) {
            // Opened through the link and saved in place: the file it leads to.
            fs::create_symlink(dir / "cam.xlsx", dir / "link.xlsx");
            percorso = dir / "link.xlsx";
            daSalvare = o.app.Workbooks().Open(percorso);
        }
        const auto voci = VociDi(dir.Percorso());
        daSalvare.Sheets("Calcolo ").Range("A1").Value("dopo");
        try {
            if (perCollegamento) daSalvare.Save();
            else daSalvare.SaveAs(percorso);
            ADD_FAILURE() << "saved over a read-only file";
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), 1004);
            EXPECT_NE(e.Description().find(percorso), std::string::npos) << e.Description();
        }
        EXPECT_TRUE(LeggiTutto(dir / "cam.xlsx") == prima) << "the file was changed";
        EXPECT_EQ(VociDi(dir.Percorso()), voci);
    }
}

} // namespace
