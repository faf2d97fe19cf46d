// The rows of a sheet are read a slice at a time as the part is unpacked: a
// sheet of several megabytes is read whole, whatever stands among its rows and
// wherever the slices fall; markup inside comments, CDATA sections and quoted
// attribute values is not taken for rows or for the end of the rows; what comes
// after the rows is still read; a part whose rows never end is damage.
#include <string>

#include "Aiuto.h"
#include "platform/spreadsheet/Xlsx.h"
#include "support/PacchettoXlsx.h"

using namespace spreadsheet;

namespace {

const std::string Ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// Rows 1..n, each with the number r in A and the text "t<r>" (inline) in B, and
// between the rows, every `ogni` rows, the text given.
std::string Righe(long n, const std::string& tra = {}, long ogni = 1000, const std::string& prefisso = {}) {
    std::string x;
    for (long r = 1; r <= n; ++r) {
        const std::string s = std::to_string(r);
        x += "<" + prefisso + "row r=\"" + s + "\"><" + prefisso + "c r=\"A" + s + "\"><" + prefisso + "v>" + s +
             "</" + prefisso + "v></" + prefisso + "c><" + prefisso + "c r=\"B" + s + "\" t=\"inlineStr\"><" +
             prefisso + "is><" + prefisso + "t>t" + s + "</" + prefisso + "t></" + prefisso + "is></" + prefisso +
             "c></" + prefisso + "row>";
        if (!tra.empty() && r % ogni == 0) x += tra;
    }
    return x;
}

Workbook Apri(const CartellaTemporanea& dir, const std::string& foglio) {
    Pacchetto p;
    p.altreParti["xl/worksheets/sheet1.xml"] = foglio;
    ScriviTutto(dir / "righe.xlsx", p.Archivio());
    return Application::Nuova().Workbooks().Open(dir / "righe.xlsx");
}

TEST(XlsxRighe, ManySlicesAreReadWholeWhateverStandsAmongTheRows) {
    // 40,000 rows are some 3 MiB of XML: several pieces of the part, each cut
    // where it happens to fall.
    const long n = 40000;
    struct Caso {
        const char* nome;
        std::string foglio;
    };
    const std::string inizio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::vector<Caso> casi = {
        {"plain", inizio + "<worksheet " + Ns + "><sheetData>" + Righe(n) + "</sheetData></worksheet>"},
        {"comments with markup",
         inizio + "<worksheet " + Ns + "><sheetData>" +
             Righe(n, "<!-- </sheetData> <row r=\"1\"><c><v>99</v></c></row> -->", 997) +
             "</sheetData><!-- <sheetData> --></worksheet>"},
        {"processing instructions and quoted '>'",
         inizio + "<worksheet " + Ns + "><sheetData>" +
             Righe(n, "<?pi </sheetData> ?><row spans=\"a>b\" hidden='/>'/>", 1499) +
             "</sheetData></worksheet>"},
        {"prefixed names",
         inizio + "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>" +
             Righe(n, {}, 1000, "x:") + "</x:sheetData></x:worksheet>"},
        {"white space and views around the rows",
         inizio + "<worksheet " + Ns + ">\n  <sheetViews><sheetView><selection sqref=\"B7\"/></sheetView>" +
             "</sheetViews>\n  <sheetData>\n" + Righe(n, "\n   ", 1) + "  </sheetData>\n  <pageMargins left=\"0.7\"/>\n" +
             "</worksheet>"},
    };
    CartellaTemporanea dir;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Workbook wb = Apri(dir, c.foglio);
        Worksheet ws = wb.Sheets(1L);
        for (long r : {1L, 2L, 997L, 998L, 12345L, 29999L, n}) {
            EXPECT_EQ(ws.Cells(r, 1).Value(), Valore(double(r))) << r;
            EXPECT_EQ(ws.Cells(r, 2).Value(), Valore("t" + std::to_string(r))) << r;
        }
        EXPECT_TRUE(ws.Cells(n + 1, 1).Value().IsEmpty());
        const Range usata = ws.UsedRange();
        EXPECT_EQ(usata.Rows().Count(), n);
        EXPECT_EQ(usata.Columns().Count(), 2);
    }
}

TEST(XlsxRighe, MarkupInsideCdataIsText) {
    CartellaTemporanea dir;
    const std::string foglio = "<worksheet " + Ns + "><sheetData>" + Righe(3) +
                               "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>" +
                               "<![CDATA[</sheetData><row r=\"4\">]]></t></is></c></row></sheetData></worksheet>";
    Workbook wb = Apri(dir, foglio);
    Worksheet ws = wb.Sheets(1L);
    EXPECT_EQ(ws.Cells(3, 2).Value(), Valore("t3"));
    EXPECT_TRUE(ws.Cells(4, 1).Value().IsEmpty());
    EXPECT_EQ(ws.Cells(5, 1).Value(), Valore("</sheetData><row r=\"4\">"));
}

TEST(XlsxRighe, SheetsWithoutRowsAndRowsThatNeverEnd) {
    CartellaTemporanea dir;
    for (const std::string& vuoto : {"<worksheet " + Ns + "><sheetData/></worksheet>", "<worksheet " + Ns + "/>",
                                     "<worksheet " + Ns + "><sheetViews/></worksheet>"}) {
        SCOPED_TRACE(vuoto);
        Workbook wb = Apri(dir, vuoto);
        EXPECT_TRUE(wb.Sheets(1L).Cells(1, 1).Value().IsEmpty());
    }
    for (const std::string& guasto :
         {"<worksheet " + Ns + "><sheetData>" + Righe(20000), "<worksheet " + Ns + "><sheetData>" + Righe(3) + "<row",
          "<worksheet " + Ns + "><sheetData>" + Righe(3) + "<!-- </sheetData></worksheet>",
          "<worksheet " + Ns + "><sheetData><row r=\"1\"><c><v>1</v></row></sheetData></worksheet>",
          "<other " + Ns + "><sheetData>" + Righe(3) + "</sheetData></other>"}) {
        SCOPED_TRACE(guasto.substr(guasto.size() - 40));
        Pacchetto p;
        p.altreParti["xl/worksheets/sheet1.xml"] = guasto;
        ScriviTutto(dir / "guasto.xlsx", p.Archivio());
        EXPECT_EQ(NUMERO_ERRORE(Application::Nuova().Workbooks().Open(dir / "guasto.xlsx")), 1004);
    }
}

TEST(XlsxRighe, OneRowLargerThanAPieceHeldAtOnceIsRefused) {
    // A row may span many pieces of the part; one longer than what the reader
    // holds at once is refused, and a sheet of many such rows within it is read.
    dettaglio::LimitiLettura prima = dettaglio::LimitiInVigore();
    dettaglio::LimitiInVigore().byteIntero = 4u << 20;
    std::string lunga = "<row r=\"1\">";
    for (long c = 1; c <= 16000; ++c) lunga += "<c><v>" + std::string(300, '7') + "</v></c>";
    lunga += "</row>";
    CartellaTemporanea dir;
    Pacchetto p;
    p.altreParti["xl/worksheets/sheet1.xml"] = "<worksheet " + Ns + "><sheetData>" + lunga + "</sheetData></worksheet>";
    ScriviTutto(dir / "lunga.xlsx", p.Archivio());
    const int errore = NUMERO_ERRORE(Application::Nuova().Workbooks().Open(dir / "lunga.xlsx"));
    p.altreParti["xl/worksheets/sheet1.xml"] = "<worksheet " + Ns + "><sheetData>" + Righe(100000) + "</sheetData></worksheet>";
    ScriviTutto(dir / "molte.xlsx", p.Archivio());
    const int molte = NUMERO_ERRORE(Application::Nuova().Workbooks().Open(dir / "molte.xlsx"));
    dettaglio::LimitiInVigore() = prima;
    EXPECT_EQ(errore, 1004);
    EXPECT_EQ(molte, 0);
}

} // namespace
