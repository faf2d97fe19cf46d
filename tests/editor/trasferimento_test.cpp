// The law table read from the workbook into the editor and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/spreadsheet/Aiuto.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace EditorLeggi;
using prova::RigaDi;
using prova::RigaLegge;
using spreadsheet::Valore;

// Fixture for reading and writing the law table: it re-creates the editor on a chosen level and
// takes snapshots of rows and cells to compare.
class TabellaLeggi : public prova::AmbienteEditor {
protected:
    // The editor created on the workbook (its creation reads the table).
    FormLeggi& Leggi(int16_t livello = 0) {
        // The level is set before the instances are destroyed, so the form that Editor() then
        // builds reads that level's rows when it is created.
        LivelloLeggi = livello;
        ui::DistruggiIstanze();
        return Editor();
    }
    // The four values of one row as the editor holds them (width, rise, law name and parameter
    // string); ParStringa is indexed directly by row number.
    static std::vector<std::string> Leggi(const FormLeggi& e, int riga) {
        const std::size_t i = static_cast<std::size_t>(riga);
        return {e.Text1(riga).Text(), e.Text2(riga).Text(), e.Combo1(riga).Text(), ParStringa[i]};
    }
    // Columns A to F of the law rows of a level as the cells hold them.
    static std::vector<std::string> Celle(const spreadsheet::Worksheet& ws, int livello) {
        std::vector<std::string> celle;
        // Formula() is used instead of Value(), so the computed columns A and B compare as their
        // formula text; the rows are listed in order, each with its columns A to F.
        for (int i = 1; i <= NumeroRighe; ++i)
            for (long c = 1; c <= 6; ++c) celle.push_back(ws.Cells(RigaDi(i, livello), c).Formula());
        return celle;
    }
};

// Level 0 takes the two rows written by CartellaCamma; level 1 takes its single row from C127 to
// E127, which the level-1 reading shows as its row 1.
TEST_F(TabellaLeggi, LivelliLettiDalleLoroRighe) {
    const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {{90, 30, "cicloide", ""}, {270, -30, "armonica", "0.2-1"}});
    auto calcolo = Calcolo(wb);
    // Width 360, rise 5 and law "mcv50" go into level 1's first row only; all its other rows stay
    // empty.
    calcolo.Range("C127").Value(360.0);
    calcolo.Range("D127").Value(5.0);
    calcolo.Range("E127").Value("mcv50");
    for (int16_t livello : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(livello);
        FormLeggi& e = Leggi(livello);
        if (livello == 0) {
            // A cycloid stored without a string reads back with the string "0-1"; the harmonic
            // row's "0.2-1" is kept as stored.
            EXPECT_EQ(Leggi(e, 1), (std::vector<std::string>{"90", "30", "cicloide", "0-1"}));
            EXPECT_EQ(Leggi(e, 2), (std::vector<std::string>{"270", "-30", "armonica", "0.2-1"}));
        } else {
            EXPECT_EQ(Leggi(e, 1), (std::vector<std::string>{"360", "5", "mcv50", ""}));
            EXPECT_EQ(Leggi(e, 2), (std::vector<std::string>{"", "", "", ""}));
        }
        // Rows from 3 down are empty on both levels, so neither reading spills into the other
        // level's rows.
        for (int i = 3; i <= NumeroRighe; ++i) EXPECT_EQ(Leggi(e, i), (std::vector<std::string>{"", "", "", ""})) << i;
        EXPECT_EQ(e.Text13.Text(), "0");
        EXPECT_EQ(e.Text14.Text(), "0");
        // Reading does not change the active sheet.
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
        EXPECT_EQ(e.NomeFile, wb.Name());
    }
    EXPECT_TRUE(Messaggi().empty());
}

// Stored names are mapped back to Italian, older names shown as the catalogue's,
// and every name shown in the interface language.
TEST_F(TabellaLeggi, NomiMemorizzatiEAltriNomi) {
    // In Italian a stored name is taken as it is; in English and German it is
    // mapped back to Italian from any of the three languages.
    const struct {
        // The stored name, then what row 1's law box shows in languages 1, 2 and 3.
        const char* memorizzato;
        const char* italiano;
        const char* inglese;
        const char* tedesco;
    } casi[] = {
        {"cv", "vel. costante", "constant velocity", "vel. costante"},
        {"ca", "acc. costante", "constant acceleration", "acc. costante"},
        {"Norvelt 3-5", "polin. 3-5", "3-5 polynomial", "polin. 3-5"},
        {"raggio", "vel. costante con raccordi", "constant velocity with fillets", "vel. costante con raccordi"},
        {"ms", "sinusoidale modificata", "modified sine", "sinusoidale modificata"},
        {"mt", "trapezoidale modificata", "modified trapezoidal", "trapezoidale modificata"},
        {"polin. 7° grado con condizioni su V,A,J", "polin. con condizioni su V,A,J",
         "polynomial with V,A,J boundary condition", "polin. con condizioni su V,A,J"},
        {"sosta", "sosta", "dwell", "sosta"},
        {"armonica", "armonica", "harmonic", "armonica"},
        {"harmonic", "harmonic", "harmonic", "armonica"},
        {"cicl+arm", "cicl+arm", "cycloidal + harmonic", "cicl+arm"},
        {"cycloidal + harmonic", "cycloidal + harmonic", "cycloidal + harmonic", "cicl+arm"},
        {"trapezoidale 7 coef.", "trapezoidale 7 coef.", "trapezoidal by 7 factor", "trapezoidale 7 coef."},
        {"SMS-3", "SMS-3", "SMS-3", "SMS-3"},
        {"legge ignota", "legge ignota", "legge ignota", "legge ignota"},
    };
    // One row per case, in case order, so case k lands in row k + 1; width, rise and string are
    // the same in every row, so only the name changes.
    std::vector<RigaLegge> righe;
    for (const auto& c : casi) righe.push_back({10, 1, c.memorizzato, ""});
    prova::CartellaCamma(app, 5, righe);
    // Leggi() re-creates the editor, so each language reads the same workbook afresh.
    for (int16_t lingua : {int16_t{1}, int16_t{2}, int16_t{3}}) {
        Lingua(lingua);
        FormLeggi& e = Leggi();
        for (std::size_t k = 0; k < std::size(casi); ++k)
            EXPECT_EQ(e.Combo1(static_cast<int>(k) + 1).Text(),
                      lingua == 1 ? casi[k].italiano : lingua == 2 ? casi[k].inglese : casi[k].tedesco)
                << "language " << lingua << ", stored " << casi[k].memorizzato;
    }
}

// Row 4 gets the marker, so a marker that ends the motion leaves 3 rows and one that does not
// leaves all 5. The match ignores case ("FINE", "End"). Language 1 does not treat "end" as a
// marker; languages 2 and 3 accept both words. An empty text and an empty cell also end the
// motion.
TEST_F(TabellaLeggi, FineOVuotoChiudonoIlMoto) {
    const struct {
        int16_t lingua;
        Valore legge;
        int righe;
    } casi[] = {{1, "fine", 3}, {1, "FINE", 3}, {2, "fine", 3}, {2, "end", 3}, {2, "End", 3}, {3, "fine", 3},
                {3, "end", 3},  {1, "end", 5},  {1, "", 3},     {1, Valore(), 3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + " " + spreadsheet::Descrivi(c.legge));
        Lingua(c.lingua);
        std::vector<RigaLegge> righe(5, RigaLegge{10, 1, "mcv50", ""});
        righe[3].legge = c.legge;
        prova::CartellaCamma(app, 5, righe);
        FormLeggi& e = Leggi();
        // Row 6 is beyond the five rows written, so it is checked empty in every case.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(e.Combo1(i).Text().empty(), i > c.righe) << "row " << i;
    }
}

// A dwell's rise reads 0 whatever D holds, and is stored as 0.
TEST_F(TabellaLeggi, SostaConAlzata) {
    // The dwell is stored with a rise of 5.
    const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {{90, 5, "sosta", ""}});
    FormLeggi& e = Leggi();
    EXPECT_EQ(runtime::NumeroIniziale(e.Text2(1).Text()), 0);
    EXPECT_FALSE(e.Text2(1).Enabled());
    ASSERT_TRUE(e.ScriviLeggiSuExcel());
    // D27 is column D of row 1 at level 0, the same cell the rise was read from.
    EXPECT_EQ(Calcolo(wb).Range("D27").Value(), Valore(0));
}

// Each case is one row, so case k's fractions are in ParLegge[k + 1]; all nine slots are checked.
TEST_F(TabellaLeggi, FrazioniDeiSetteIntervalliDallaStringa) {
    const struct {
        const char* legge;
        const char* parametri;
        double attese[9];
    } casi[] = {
        {"7 coef.", "0.1-0.1-0.1-0.1-0.1-0.1-0.9", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.4, 1, 1}},
        {"7 coef.", ".2-.1-0-0-.1-.2-.4", {0.2, 0.1, 0, 0, 0.1, 0.2, 0.4, 1, 1}},
        {"Universale Melchiorri trig.", "0.1|0.2|0.1|0|0.1|0.2|0.3|0.05|-0.2", {0.1, 0.2, 0.1, 0, 0.1, 0.2, 0.3, 0.05, -0.2}},
        {"Universale Melchiorri poly.", ".2|.1|.1|.1|.1|.1|.3|1.5|2|9", {0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.3, 1.5, 2}},
        // Without a string: the law's defaults, from the row's set-up.
        {"7 coef.", "", {0.125, 0.25, 0.125, 0, 0.125, 0.25, 0.125, 1, 1}},
    };
    std::vector<RigaLegge> righe;
    for (const auto& c : casi) righe.push_back({90, 10, c.legge, c.parametri});
    prova::CartellaCamma(app, 5, righe);
    FormLeggi& e = Leggi();
    for (std::size_t k = 0; k < std::size(casi); ++k) {
        SCOPED_TRACE(std::string(casi[k].legge) + " " + casi[k].parametri);
        for (std::size_t j = 0; j < 9; ++j) EXPECT_DOUBLE_EQ(ParLegge[k + 1][j], casi[k].attese[j]) << "k " << j;
        // The row's parameter button is enabled for each of these laws.
        EXPECT_TRUE(e.Command1(static_cast<int>(k) + 1).Enabled());
    }
    EXPECT_TRUE(Messaggi().empty());
}

TEST_F(TabellaLeggi, RecordDelPolinomio) {
    // Row 1's record is not in the boundary-condition form, so the recomputation
    // that ends the reading leaves its coefficients as read; row 2's is, and its
    // coefficients and string follow its width and rise afterwards.
    const char* legge = "polinomiale per coefficienti o condizioni al contorno";
    // The first field of each record decides the form (-1 is the boundary-condition form, 0 is
    // not); the last field is the continuity flag, -1 on row 1 and 0 on row 3.
    prova::CartellaCamma(app, 5, {{60, 10, legge, "0,1.5,1,0.25,2,3,3,-4,4,5,5,0.1,0.2,0.3,0.4,-1"},
                                  {60, 0, legge, "-1,2,1,0,2,0,3,0,4,0,5,0,0,0,0,0"},
                                  {60, 0, legge, "0,2,1,0,2,0,3,0,4,0,5,0,0,0,0,0"}});
    FormLeggi& e = Leggi();
    const PolinomioLegge& p = Polinomi[1];
    EXPECT_FALSE(p.Condizioni);
    // The fourteen numbers after the leading flag, in record order: five coefficient/exponent
    // pairs, then V0, A0, V1, A1.
    const double attesi[] = {1.5, 1, 0.25, 2, 3, 3, -4, 4, 5, 5, 0.1, 0.2, 0.3, 0.4};
    const double letti[] = {p.Coefficiente1, p.Esponente1, p.Coefficiente2, p.Esponente2, p.Coefficiente3,
                            p.Esponente3,    p.Coefficiente4, p.Esponente4, p.Coefficiente5, p.Esponente5,
                            p.V0,            p.A0,            p.V1,          p.A1};
    for (std::size_t k = 0; k < std::size(attesi); ++k) EXPECT_EQ(letti[k], attesi[k]) << k;
    EXPECT_TRUE(p.Raccordo);
    EXPECT_TRUE(RaccordoPrecedente[1]);
    EXPECT_TRUE(Polinomi[2].Condizioni);
    EXPECT_FALSE(Polinomi[3].Condizioni);
    EXPECT_FALSE(RaccordoPrecedente[3]);
    // A rise of 0 becomes 1; a string not in the boundary-condition form stays as read.
    EXPECT_EQ(e.Text2(2).Text(), "1");
    EXPECT_EQ(e.Text2(3).Text(), "1");
    EXPECT_EQ(ParStringa[3], "0,2,1,0,2,0,3,0,4,0,5,0,0,0,0,0");
    // Only the boundary-condition row has its string rewritten from the recomputed coefficients.
    EXPECT_EQ(ParStringa[2], TestoPolinomio(Polinomi[2]));
    // With rise 1 over width 60 the third coefficient is 10·1/60³ = 10/216000, as in the quintic
    // rest-to-rest fit.
    EXPECT_DOUBLE_EQ(Polinomi[2].Coefficiente3, 10.0 / (60.0 * 60 * 60));
}

// Only cam type 2 reads its unit and diameter from H22 and H23. There, only exactly "mm" or "[mm]"
// sets the abscissa in millimetres; "MM", "°" and an empty cell do not. The other types always set
// millimetres.
TEST_F(TabellaLeggi, ContestoDellaCartella) {
    const struct {
        Valore tipo;
        Valore unita;
        bool inMm;
    } casi[] = {{2, "mm", true}, {2, "[mm]", true}, {2, "°", false}, {2, "MM", false}, {2, Valore(), false},
                {5, "°", true},  {7, "gradi", true}, {9, Valore(), true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(spreadsheet::Descrivi(c.tipo) + " " + spreadsheet::Descrivi(c.unita));
        const spreadsheet::Workbook wb = prova::CartellaCamma(app, c.tipo, {{90, 10, "cicloide", ""}});
        Calcolo(wb).Range("H22").Value(c.unita);
        // H23 holds type × 100, so type 2 must read a diameter of 200.
        Calcolo(wb).Range("H23").Value(c.tipo.Numero() * 100);
        // Sentinel values show which globals the reading writes; AscissaInMm starts opposite to
        // what is expected, so the check proves it is written.
        DiametroRiferimento = Valore("prima");
        UnitaAscissa = "prima";
        AscissaInMm = !c.inMm;
        Leggi();
        EXPECT_EQ(TipoCamma, c.tipo.Numero());
        EXPECT_EQ(AscissaInMm, c.inMm);
        const bool tamburo = c.tipo.Numero() == 2;
        // For types other than 2, the diameter and the unit keep their sentinels.
        EXPECT_EQ(DiametroRiferimento, tamburo ? Valore(200) : Valore("prima"));
        EXPECT_EQ(UnitaAscissa, tamburo ? c.unita.ComeTesto() : "prima");
        // AppExcel is false again once the reading has ended.
        EXPECT_FALSE(AppExcel);
    }
}

// Another workbook than the last one read: its name in NomeFile, and the next
// paint reads the table once more.
TEST_F(TabellaLeggi, AltraCartellaRilettaAlDisegno) {
    const spreadsheet::Workbook prima = prova::CartellaCamma(app, 5, {{90, 10, "cicloide", ""}});
    FormLeggi& e = Leggi();
    // Reading the same workbook again leaves RileggiLeggi false.
    RileggiLeggi = false;
    e.LeggiLeggiDaExcel();
    EXPECT_FALSE(RileggiLeggi);
    const spreadsheet::Workbook seconda = prova::CartellaCamma(app, 5, {{45, 5, "armonica", ""}});
    // This call finds a workbook other than the last one read, so it sets RileggiLeggi, records
    // the new name and reads its table.
    e.LeggiLeggiDaExcel();
    EXPECT_TRUE(RileggiLeggi);
    EXPECT_FALSE(LeggiDaExcelAllaAttivazione);
    EXPECT_EQ(e.NomeFile, seconda.Name());
    EXPECT_NE(prima.Name(), seconda.Name());
    EXPECT_EQ(e.Combo1(1).Text(), "armonica");
}

TEST_F(TabellaLeggi, ScritturaDelleRigheDelLivello) {
    for (int16_t livello : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(livello);
        const spreadsheet::Workbook wb =
            prova::CartellaCamma(app, 5, {{90, 30, "cicloide", "0.3-0.4"}, {90, 0, "sosta", ""}, {1, 2, "mcv50", "x"}},
                                 livello);
        auto calcolo = Calcolo(wb);
        // The other level's cells A to F are taken before writing, to prove the writing leaves
        // them alone.
        const std::vector<std::string> altroLivello = Celle(calcolo, 1 - livello);
        std::vector<std::string> formule;
        // Columns A and B of this level are recorded too, since writing must touch only columns C
        // to F.
        for (int i = 1; i <= NumeroRighe; ++i)
            for (long c : {1L, 2L}) formule.push_back(calcolo.Cells(RigaDi(i, livello), c).Formula());

        FormLeggi& e = Leggi(livello);
        // A width typed as "90abc" is written as its leading number, 90.
        e.Text1(1).SetText("90abc");
        // Emptying row 3's law box must clear all of that row's stored cells, including the old
        // "mcv50" and "x".
        e.Combo1(3).SetText("");
        e.Combo1(4).SetText("utente");
        e.Text1(4).SetText("12.5");
        e.Text2(4).SetText("-3");
        // A leading apostrophe in the string is not written to the cell ("x^2"); the editor's
        // string keeps it.
        ParStringa[4] = "'x^2";
        ASSERT_TRUE(e.ScriviLeggiSuExcel());

        const auto cella = [&](int i, long c) { return calcolo.Cells(RigaDi(i, livello), c).Value(); };
        EXPECT_EQ(cella(1, 3), Valore(90));
        EXPECT_EQ(cella(1, 4), Valore(30));
        EXPECT_EQ(cella(1, 5), Valore("cicloide"));
        EXPECT_EQ(cella(1, 6), Valore("0.3-0.4"));
        // After writing, row 1's string carries a leading apostrophe while its cell does not.
        EXPECT_EQ(ParStringa[1], "'0.3-0.4");
        EXPECT_EQ(cella(2, 5), Valore("sosta"));
        EXPECT_TRUE(cella(2, 6).IsEmpty());
        for (long c = 3; c <= 6; ++c) EXPECT_TRUE(cella(3, c).IsEmpty()) << "column " << c;
        EXPECT_EQ(cella(4, 3), Valore(12.5));
        EXPECT_EQ(cella(4, 4), Valore(-3));
        EXPECT_EQ(cella(4, 6), Valore("x^2"));
        EXPECT_EQ(ParStringa[4], "'x^2");
        for (int i = 5; i <= NumeroRighe; ++i)
            for (long c = 3; c <= 6; ++c) EXPECT_TRUE(cella(i, c).IsEmpty()) << i << " " << c;
        // Every successful write also puts "!" in K6.
        EXPECT_EQ(calcolo.Range("K6").Value(), Valore("!"));
        EXPECT_EQ(Celle(calcolo, 1 - livello), altroLivello);
        std::vector<std::string> formuleDopo;
        for (int i = 1; i <= NumeroRighe; ++i)
            for (long c : {1L, 2L}) formuleDopo.push_back(calcolo.Cells(RigaDi(i, livello), c).Formula());
        EXPECT_EQ(formuleDopo, formule);
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
        EXPECT_FALSE(AppExcel);

        // Row 3 was left empty: the reading stops there.
        e.LeggiLeggiDaExcel();
        // Row 4 was written, but the reading stops at the empty row 3, so row 4 shows nothing.
        EXPECT_EQ(e.Combo1(2).Text(), "sosta");
        EXPECT_EQ(e.Combo1(3).Text(), "");
        EXPECT_EQ(e.Combo1(4).Text(), "");
    }
    EXPECT_TRUE(Messaggi().empty());
}

TEST_F(TabellaLeggi, MotoSenzaRigheScriveCelleVuote) {
    const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {{90, 30, "cicloide", "0.3-0.4"}, {90, 0, "sosta", ""}});
    FormLeggi& e = Leggi();
    // With every row cleared, the write still succeeds, empties C to F of every row and sets K6.
    e.pulisciLeggi();
    ASSERT_TRUE(e.ScriviLeggiSuExcel());
    for (int i = 1; i <= NumeroRighe; ++i)
        for (long c = 3; c <= 6; ++c) EXPECT_TRUE(Calcolo(wb).Cells(RigaDi(i, 0), c).Value().IsEmpty()) << i;
    EXPECT_EQ(Calcolo(wb).Range("K6").Value(), Valore("!"));
}

// A motion written and read back is the same motion, and written again gives the same cells.
TEST_F(TabellaLeggi, ScrittoERilettoUguale) {
    // The rows cover fractional, tiny and large numbers, a string with exponent notation, a spline
    // and a user formula, so the round trip exercises number formatting both ways.
    const spreadsheet::Workbook wb = prova::CartellaCamma(
        app, 5,
        {{45.125, 12.0625, "cicloide", "0.2-0.9"},
         {0.1, -7.7, "7 coef.", ".2-.1-0-0-.1-.2-.4"},
         {33, 0, "sosta", ""},
         {1e-5, 123456789.125, "polinomiale per coefficienti o condizioni al contorno",
          "-1,0,1,0,2,0.000123,3,-4.5E-07,4,6,5,0,0,0,0,0"},
         {90, 2, "spline", "CSpline-0-0-1-1000-DEMO"},
         {10, 1, "utente", "10*x^3-15*x^4+6*x^5"}});
    FormLeggi& e = Leggi();
    std::vector<std::vector<std::string>> primo;
    for (int i = 1; i <= NumeroRighe; ++i) primo.push_back(Leggi(e, i));
    ASSERT_TRUE(e.ScriviLeggiSuExcel());
    // The cells are taken after the first write, so the second write must reproduce them exactly.
    const std::vector<std::string> celle = Celle(Calcolo(wb), 0);
    e.LeggiLeggiDaExcel();
    for (int i = 1; i <= NumeroRighe; ++i) EXPECT_EQ(Leggi(e, i), primo[static_cast<std::size_t>(i - 1)]) << i;
    ASSERT_TRUE(e.ScriviLeggiSuExcel());
    EXPECT_EQ(Celle(Calcolo(wb), 0), celle);
}

// The file written by the host, read by an independent reader.
TEST_F(TabellaLeggi, FileLettoDaOpenpyxl) {
    const CartellaTemporanea cartella;
    const std::string file = cartella / "motoletto.xlsx";
    const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {{90, 30, "mcv50", ""}});
    FormLeggi& e = Leggi();
    e.Combo1(2).SetText("cicloide");
    e.Text1(2).SetText("270");
    e.Text2(2).SetText("-30");
    ParStringa[2] = "0.3-0.4";
    ASSERT_TRUE(e.ScriviLeggiSuExcel());
    wb.SaveAs(file);

    // Each line that prova::RigheOpenpyxl returns names a cell with its sheet, kind and content,
    // as a separate reader found them in the saved file.
    const std::vector<std::string> righe = prova::RigheOpenpyxl(file);
    auto contiene = [&](const std::string& riga) { return std::find(righe.begin(), righe.end(), riga) != righe.end(); };
    // A28's formula adds row 1's start to its width, so column A builds each row's start from the
    // row above.
    for (const char* riga : {"CELL|Calcolo |C27|n|90.0", "CELL|Calcolo |E27|s|[mcv50]", "CELL|Calcolo |C28|n|270.0",
                             "CELL|Calcolo |D28|n|-30.0", "CELL|Calcolo |E28|s|[cicloide]",
                             "CELL|Calcolo |F28|s|[0.3-0.4]", "CELL|Calcolo |K6|s|[!]", "CELL|Calcolo |A28|f|=A27+C27"})
        EXPECT_TRUE(contiene(riga)) << riga;
    for (const auto& r : righe) {
        // Row 1 has an empty string and only two rows exist, so F27 and C29 must be absent from
        // the file.
        EXPECT_EQ(r.find("|F27|"), std::string::npos) << r;
        EXPECT_EQ(r.find("|C29|"), std::string::npos) << r;
    }
}

// Errors while reading: until a row of a law without conversion has been read
// they end the reading with the common error report; after it the failing step
// is skipped.
TEST_F(TabellaLeggi, ErroriDiLettura) {
    const struct {
        const char* caso;
        std::vector<RigaLegge> righe;
        // The cases show the boundary: an error in the first row ends the reading with nothing
        // read, while the same error after an "mcv50" row is skipped and the reading goes on.
        int errore;             // the error reported, 0 for none
        std::vector<std::string> leggi; // the law boxes of rows 1 to 3 afterwards
    } casi[] = {
        {"error value in a width, first row", {{spreadsheet::ErroreCella::Div0, 1, "cv", ""}, {10, 1, "mcv50", ""}},
         13, {"", "", ""}},
        {"error value in a width after a plain law",
         {{10, 1, "mcv50", ""}, {spreadsheet::ErroreCella::Div0, 1, "cv", ""}, {10, 1, "armonica", ""}},
         0, {"mcv50", "vel. costante", "armonica"}},
        {"error value as a law name after a plain law",
         {{10, 1, "mcv50", ""}, {20, 2, spreadsheet::ErroreCella::NonDisp, ""}, {10, 1, "armonica", ""}},
         0, {"mcv50", "mcv50", "armonica"}},
        {"seven-interval string with too few separators, first row",
         {{10, 1, "7 coef.", "0.1-0.2"}, {10, 1, "mcv50", ""}}, 5, {"7 coef.", "", ""}},
        // The reading goes on; the plots then report the string the law cannot use.
        {"seven-interval string with too few separators after a plain law",
         {{10, 1, "mcv50", ""}, {10, 1, "7 coef.", "0.1-0.2"}, {10, 1, "armonica", ""}},
         5, {"mcv50", "7 coef.", "armonica"}},
        {"polynomial string with too few fields",
         {{10, 1, "polinomiale per coefficienti o condizioni al contorno", "-1,0,1"}}, 5,
         {"polinomiale per coefficienti o condizioni al contorno", "", ""}},
        {"texts in the number columns", {{"novanta", "dieci", "mcv50", ""}}, 0, {"mcv50", "", ""}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        // Every fraction starts at 7, so a field that was not read is visible as a 7.
        for (auto& k : ParLegge) k.fill(7);
        prova::CartellaCamma(app, 5, c.righe);
        FormLeggi& e = Leggi();
        if (c.errore) {
            // Only the last message is checked for the error number.
            ASSERT_FALSE(utente->messaggi.empty());
            EXPECT_NE(utente->messaggi.back().testo.find("Error #:" + std::to_string(c.errore)), std::string::npos)
                << utente->messaggi.back().testo;
        } else {
            EXPECT_TRUE(Messaggi().empty());
        }
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(e.Combo1(i).Text(), c.leggi[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_FALSE(AppExcel);
    }
}

// A field that cannot be read keeps its value; the seventh fraction still
// makes the seven add up to 1.
TEST_F(TabellaLeggi, CampoSaltatoTieneIlValore) {
    // Each fraction starts at 7, so skipped fields show as 7.
    for (auto& k : ParLegge) k.fill(7);
    prova::CartellaCamma(app, 5, {{10, 1, "mcv50", ""}, {10, 1, "7 coef.", "0.1-0.2"},
                                  {10, 1, "Universale Melchiorri poly.", "1|1|1|1|1|1|1|0.5"}});
    Leggi();
    // Read without a message; the plots report once the string "7 coef." cannot use.
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:5"), std::string::npos);
    // "0.1-0.2": field 2 has no separator after it.
    const double attese[][9] = {{0.1, 7, 7, 7, 7, 7, 1 - (0.1 + 5 * 7), 1, 1},
                                {1, 1, 1, 1, 1, 1, -5, 7, 7}};
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(ParLegge[r + 2][k], attese[r][k]) << r << " " << k;
}

// No running application, or one without a workbook: the common error report,
// and the rows left empty.
TEST_F(TabellaLeggi, SenzaApplicazioneOCartella) {
    prova::CartellaCamma(app, 5, {{90, 30, "mcv50", ""}});
    FormLeggi& e = Leggi();
    ASSERT_EQ(e.Combo1(1).Text(), "mcv50");
    // No application gives error 429; an application with no workbook gives error 91.
    for (const auto& [applicazione, errore] : {std::pair{spreadsheet::Application(), 429},
                                               {spreadsheet::Application::Nuova(), 91}}) {
        spreadsheet::RevocaApplicazione();
        // Only a non-empty application is registered, so the first pass runs with none at all.
        if (applicazione) spreadsheet::RegistraApplicazione(applicazione);
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        e.LeggiLeggiDaExcel();
        ASSERT_EQ(utente->messaggi.size(), 1u) << errore;
        EXPECT_NE(utente->messaggi[0].testo.find("Error #:" + std::to_string(errore)), std::string::npos)
            << utente->messaggi[0].testo;
        // A failed reading leaves row 1 empty, even though the previous reading had filled it.
        EXPECT_EQ(e.Combo1(1).Text(), "");
        EXPECT_EQ(e.Text1(1).Text(), "");
        EXPECT_FALSE(AppExcel);
    }
}

// The table cannot be written whole: the common error report, and nothing goes
// into a workbook without the law table's sheet.
TEST_F(TabellaLeggi, ScritturaNonRiuscita) {
    prova::CartellaCamma(app, 5, {{90, 30, "mcv50", ""}});
    FormLeggi& e = Leggi();
    // The added workbook lacks the law table's sheet, so writing fails with error 9 and leaves its
    // first sheet untouched.
    spreadsheet::Workbook altra = app.Workbooks().Add();
    EXPECT_FALSE(e.ScriviLeggiSuExcel());
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:9"), std::string::npos);
    for (const char* cella : {"C27", "E27", "K6"}) EXPECT_TRUE(altra.Sheets(1).Range(cella).Value().IsEmpty());
    EXPECT_FALSE(AppExcel);
    spreadsheet::RevocaApplicazione();
    // With no application, writing reports error 429.
    EXPECT_FALSE(e.ScriviLeggiSuExcel());
    EXPECT_NE(utente->messaggi.back().testo.find("Error #:429"), std::string::npos);
}

} // namespace
