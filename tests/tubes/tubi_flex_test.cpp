// Flexible hoses: the worked rows, the kinds of row, and the workbook's formulas
// following every write.
#include "CartellaTubi.h"

namespace {

using namespace prova_tubi;

struct Atteso {
    const char* cella;
    double valore;
};

TEST(TubiFlex, WorkedRowsToSixSignificantDigits) {
    CartellaTubi t;
    MettiBlocco(t.calcoloFlex, {{"HP", "LP", "MP"}, {5.0, 1.0, 1.0}, {3.5, 1.0, 1.0}});
    RigaFlex(t, 9, "Tubo SCARSO", "HP");
    RigaFlex(t, 10, "Tubo esuberante", "HP");
    ModTubiFlex::CalcolaTubiFlex();

    const Atteso attesi[] = {
        {"G9", 12.7},     {"H9", 126.677},   {"I9", 126.677},    {"J9", 1.26677},  {"L9", 30},
        {"M9", 3.94705},  {"O9", 0.127729},  {"P9", 0.0619457},
        {"G10", 12.7},    {"M10", 3.94705},  {"O10", 0.210590},  {"P10", -0.111512},
    };
    for (const auto& a : attesi) {
        const Valore v = t.calcoloFlex.Range(a.cella).Value();
        ASSERT_TRUE(v.IsNumero()) << a.cella << " " << v;
        EXPECT_EQ(SeiCifre(v.Numero()), SeiCifre(a.valore)) << a.cella;
    }
    EXPECT_EQ(t.calcoloFlex.Range("K9").Value(), Valore("HP"));
}

enum class Tipo { Tubo, SenzaTubo, Intatta };

struct CasoRiga {
    long riga;
    Tipo tipo;
};

// Rows 9 to 103 take series rows 5 to 99; an empty B empties G to P (when N is
// not a verdict); rows outside are never touched, whatever they hold.
TEST(TubiFlex, KindsOfRow) {
    const CasoRiga casi[] = {
        {8, Tipo::Intatta}, {9, Tipo::Tubo}, {10, Tipo::SenzaTubo}, {11, Tipo::Tubo},
        {103, Tipo::Tubo},  {104, Tipo::Intatta}, {105, Tipo::Intatta},
    };
    CartellaTubi t;
    MettiBlocco(t.calcoloFlex, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
    const auto tutte = Colonne('A', 'T');
    for (const auto& c : casi) {
        RigaFlex(t, c.riga, "altro", "LP");
        Metti(t.serieFlex, "L", c.riga - 4, 20.0 + c.riga);  // tells the series rows apart
        for (const auto& colonna : {"A", "C", "F", "G", "H", "I", "J", "K", "L", "M", "O", "P", "Q", "T"})
            Metti(t.calcoloFlex, colonna, c.riga, "prima");
        if (c.tipo == Tipo::SenzaTubo) Metti(t.calcoloFlex, "B", c.riga, Valore());
    }
    std::vector<std::vector<Valore>> prima;
    for (const auto& c : casi) prima.push_back(Contenuto(t.calcoloFlex, tutte, c.riga, c.riga));

    ModTubiFlex::CalcolaTubiFlex();

    for (std::size_t k = 0; k < std::size(casi); ++k) {
        const auto& c = casi[k];
        SCOPED_TRACE("row " + std::to_string(c.riga));
        const auto dopo = Contenuto(t.calcoloFlex, tutte, c.riga, c.riga);
        if (c.tipo == Tipo::Intatta) {
            EXPECT_EQ(dopo, prima[k]);
            continue;
        }
        for (const auto& colonna : {"A", "C", "F", "Q", "T"})
            EXPECT_EQ(Leggi(t.calcoloFlex, colonna, c.riga), Valore("prima")) << colonna;
        for (const auto& colonna : {"O", "P"}) EXPECT_TRUE(Leggi(t.calcoloFlex, colonna, c.riga).IsEmpty()) << colonna;
        if (c.tipo == Tipo::SenzaTubo) {
            for (const auto& colonna : Colonne('G', 'M'))
                EXPECT_TRUE(Leggi(t.calcoloFlex, colonna, c.riga).IsEmpty()) << colonna;
            continue;
        }
        EXPECT_EQ(Leggi(t.calcoloFlex, "K", c.riga), Valore("LP"));
        EXPECT_EQ(Leggi(t.calcoloFlex, "L", c.riga), Valore(20.0 + c.riga));
        for (const auto& colonna : {"G", "H", "I", "J", "M"})
            EXPECT_TRUE(Leggi(t.calcoloFlex, colonna, c.riga).IsNumero()) << colonna;
    }
}

// K is compared as its cell holds it once written: a series category typed as
// text "3" is stored as the number 3 and then equals the number 3 in A3.
TEST(TubiFlex, TheCategoryIsComparedAsTheCellHoldsIt) {
    CartellaTubi t;
    MettiBlocco(t.calcoloFlex, {{3.0, "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
    RigaFlex(t, 9, "Tubo SCARSO", "'3");
    ASSERT_EQ(Leggi(t.serieFlex, "K", 5), Valore("3"));
    ModTubiFlex::CalcolaTubiFlex();
    EXPECT_EQ(Leggi(t.calcoloFlex, "K", 9), Valore(3.0));
    const double r = Leggi(t.calcoloFlex, "M", 9).Numero() / 3.5;
    EXPECT_EQ(Leggi(t.calcoloFlex, "O", 9), Valore(std::fabs(1 - r)));
}

struct CasoCalcolo {
    long modo;
    const char* limite;  // the limit the verdict of N picks
};

// The calculation mode is left as it was: automatic, the verdict formula follows
// the velocity just written; manual, it stays as last calculated.
TEST(TubiFlex, TheVerdictFollowsTheWritesUnderAutomaticCalculation) {
    const CasoCalcolo casi[] = {{spreadsheet::xlCalculationAutomatic, "C3"}, {spreadsheet::xlCalculationManual, "B3"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        CartellaTubi t;
        MettiBlocco(t.calcoloFlex, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
        RigaFlex(t, 9, Valore(), "HP");
        t.calcoloFlex.Range("N9").Formula("=IF(M9>$C$3,\"Tubo SCARSO\",IF(M9<$B$3,\"Tubo esuberante\",\"OK\"))");
        t.app.MaxChange(0.25);
        t.wb.PrecisionAsDisplayed(true);
        t.app.Calculation(c.modo);
        ModTubiFlex::CalcolaTubiFlex();
        EXPECT_EQ(t.app.Calculation(), c.modo);
        EXPECT_EQ(t.app.MaxChange(), 0.25);
        EXPECT_TRUE(t.wb.PrecisionAsDisplayed());

        const double r = Leggi(t.calcoloFlex, "M", 9).Numero() / t.calcoloFlex.Range(c.limite).Value().Numero();
        const double O = Leggi(t.calcoloFlex, "O", 9).Numero();
        EXPECT_DOUBLE_EQ(O, c.limite[0] == 'C' ? std::fabs(1 - r) : 1 - r);
    }
}

} // namespace
