// Rigid tubes: the worked row, the wall verdict at its limit, the kinds of row,
// and the host's calculation settings around the run.
#include <cmath>

#include "CartellaTubi.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova_tubi;

struct AttesoTesto {
    const char* colonna;
    const char* valore;  // a number in its 15-digit general form, or a word
};

TEST(TubiHard, WorkedRowToFifteenSignificantDigits) {
    CartellaTubi t;
    RigaHard(t, 9, "altro", "HP");
    ModTubiHard::CalcolaTubiHard();

    const AttesoTesto attesi[] = {
        {"H", "201.061929829747"},  {"I", "1005.30964914873"},   {"J", "10.0530964914873"},
        {"M", "4.97359197162173"},  {"Q", "0.1"},                {"R", "1228.25921110129"},
        {"S", "0.0814160391358572"}, {"T", "0.432702501531091"}, {"U", "100"},
        {"V", "0.603134116432899"}, {"W", "Spess. OK"},          {"X", "20.4327025015311"},
        {"Y", "7"},
    };
    for (const auto& a : attesi) {
        const Valore v = Leggi(t.calcoloHard, a.colonna, 9);
        if (v.IsNumero()) {
            EXPECT_EQ(runtime::FormaGenerale(v.Numero()), a.valore) << a.colonna;
        } else {
            EXPECT_EQ(v, Valore(a.valore)) << a.colonna;
        }
    }
}

struct CasoParete {
    double B, C, sQ;
    const char* parola;
};

// "Spess. OK" when the wall reaches the required one, also when it is exactly
// as thick. A diameter 0 makes the required wall the allowance alone, 1.11 × sQ.
TEST(TubiHard, WallVerdictAtAndAroundItsLimit) {
    const CasoParete casi[] = {
        {0, 1.11, 1, "Spess. OK"},
        {0, std::nextafter(1.11, 0.0), 1, "Spess. SCARSO"},
        {0, 2, 1, "Spess. OK"},
        {20, 2, 0.5, "Spess. OK"},
        {20, 2, 5, "Spess. SCARSO"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.B) + " " + std::to_string(c.C) + " " + std::to_string(c.sQ));
        CartellaTubi t;
        RigaHard(t, 9, "altro", "HP");
        Metti(t.calcoloHard, "B", 9, c.B);
        Metti(t.calcoloHard, "C", 9, c.C);
        Metti(t.serieHard, "Q", 5, c.sQ);
        ModTubiHard::CalcolaTubiHard();
        if (c.B == 0) {
            EXPECT_EQ(Leggi(t.calcoloHard, "V", 9), Valore(1.11 * c.sQ));
        }
        EXPECT_EQ(Leggi(t.calcoloHard, "W", 9), Valore(c.parola));
    }
}

struct CasoSenzaParete {
    const char* nome;
    const char* foglio;  // "calcolo" (row 9 or 10) or "serie" (row 5 or 6)
    const char* colonna;
    Valore valore;
};

// When the required wall cannot be computed for the row's own tube, the wall and
// its verdict read "Errore": in the first row, and after a good row whose wall
// and verdict are not taken over.
TEST(TubiHard, NoVerdictWithoutTheRequiredWall) {
    const CasoSenzaParete casi[] = {
        {"parete 0", "calcolo", "C", 0.0},
        {"diametro testo", "calcolo", "B", "venti"},
        {"diametro errore", "calcolo", "B", ErroreCella::Valore},
        {"parete errore", "calcolo", "C", ErroreCella::Div0},
        {"divisore 0", "serie", "U", 0.0},
        {"modulo 0", "serie", "S", 0.0},
        {"densita' 0", "serie", "W", 0.0},
        {"portata 1e308", "serie", "L", 1e308},
        {"sovrametallo 1.7e308", "serie", "Q", 1.7e308},
    };
    for (const auto& c : casi) {
        for (long riga : {9L, 10L}) {
            SCOPED_TRACE(std::string(c.nome) + ", row " + std::to_string(riga));
            CartellaTubi t;
            if (riga == 10) RigaHard(t, 9, "altro", "HP");
            RigaHard(t, riga, "altro", "HP");
            if (std::string(c.foglio) == "calcolo") Metti(t.calcoloHard, c.colonna, riga, c.valore);
            else Metti(t.serieHard, c.colonna, riga - 4, c.valore);
            Metti(t.calcoloHard, "W", riga, "prima");
            ModTubiHard::CalcolaTubiHard();
            EXPECT_EQ(Leggi(t.calcoloHard, "V", riga), Valore("Errore"));
            EXPECT_EQ(Leggi(t.calcoloHard, "W", riga), Valore("Errore"));
            if (riga == 10) {
                EXPECT_EQ(Leggi(t.calcoloHard, "W", 9), Valore("Spess. OK"));
            }
        }
    }
}

enum class Tipo { Tubo, DaPulire, Intatta, Errore };

struct CasoRiga {
    long riga;
    Tipo tipo;
    Valore B, C;
};

TEST(TubiHard, KindsOfRow) {
    const CasoRiga casi[] = {
        {8, Tipo::Intatta, 20.0, 2.0},
        {9, Tipo::Tubo, 20.0, 2.0},
        {10, Tipo::DaPulire, Valore(), Valore()},
        {11, Tipo::Intatta, Valore(), Valore()},
        {12, Tipo::Errore, 20.0, Valore()},
        {13, Tipo::Errore, Valore(), 2.0},
        {14, Tipo::Errore, " ", Valore()},                  // a blank is not empty
        {15, Tipo::Tubo, ErroreCella::NonDisp, Valore()},   // a test that fails counts as met
        {16, Tipo::Tubo, Valore(), ErroreCella::Div0},      // both sides are tested
        {508, Tipo::Tubo, 20.0, 2.0},
        {509, Tipo::Intatta, 20.0, 2.0},
    };
    const auto uscite = std::vector<std::string>{"H", "I", "J", "M", "O", "P", "Q", "R",
                                                 "S", "T", "U", "V", "W", "X", "Y"};
    const auto altre = std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "K", "L", "N", "Z", "AA"};
    const auto tutte = Colonne('A', 'Z');

    CartellaTubi t;
    MettiBlocco(t.calcoloHard, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
    for (const auto& c : casi) {
        RigaHard(t, c.riga, "altro", "LP");
        SerieHard s;
        s.O = 100.0 + c.riga;  // tells the series rows apart
        s.P = 0.5 + c.riga;
        MettiSerieHard(t.serieHard, c.riga - 4, s);
        for (const auto& colonna : {"A", "F", "L", "Z", "AA"}) Metti(t.calcoloHard, colonna, c.riga, "prima");
        for (const auto& colonna : uscite) Metti(t.calcoloHard, colonna, c.riga, "prima");
        if (c.tipo == Tipo::DaPulire) Metti(t.calcoloHard, "H", c.riga, 5.0);
        if (c.tipo == Tipo::Intatta && c.B.IsEmpty()) Metti(t.calcoloHard, "H", c.riga, Valore());
        Metti(t.calcoloHard, "B", c.riga, c.B);
        Metti(t.calcoloHard, "C", c.riga, c.C);
    }
    std::vector<std::vector<Valore>> prima, primaAltre;
    for (const auto& c : casi) {
        prima.push_back(Contenuto(t.calcoloHard, tutte, c.riga, c.riga));
        primaAltre.push_back(Contenuto(t.calcoloHard, altre, c.riga, c.riga));
    }

    ModTubiHard::CalcolaTubiHard();

    for (std::size_t k = 0; k < std::size(casi); ++k) {
        const auto& c = casi[k];
        SCOPED_TRACE("row " + std::to_string(c.riga));
        if (c.tipo == Tipo::Intatta) {
            EXPECT_EQ(Contenuto(t.calcoloHard, tutte, c.riga, c.riga), prima[k]);
            continue;
        }
        EXPECT_EQ(Contenuto(t.calcoloHard, altre, c.riga, c.riga), primaAltre[k]);
        for (const auto& colonna : uscite) {
            const Valore v = Leggi(t.calcoloHard, colonna, c.riga);
            switch (c.tipo) {
            case Tipo::DaPulire: EXPECT_TRUE(v.IsEmpty()) << colonna << " " << v; break;
            case Tipo::Errore: EXPECT_EQ(v, Valore("Errore")) << colonna; break;
            default:
                if (c.B.IsError() || c.C.IsError()) {
                    // An error value for the diameter or the wall leaves the wave speed,
                    // and all that rests on it, without a value.
                    if (colonna == "R" || colonna == "S" || colonna == "T" || colonna == "V" || colonna == "W" ||
                        colonna == "X") {
                        EXPECT_EQ(v, Valore("Errore")) << colonna;
                    } else if (colonna == "O" || colonna == "P") {
                        EXPECT_TRUE(v.IsEmpty()) << colonna << " " << v;
                    } else {
                        EXPECT_TRUE(v.IsNumero()) << colonna << " " << v;
                    }
                } else if (colonna == "W") {
                    EXPECT_TRUE(v == Valore("Spess. OK") || v == Valore("Spess. SCARSO")) << v;
                } else if (colonna == "O" || colonna == "P") {
                    EXPECT_TRUE(v.IsEmpty()) << colonna << " " << v;
                } else {
                    EXPECT_TRUE(v.IsNumero()) << colonna << " " << v;
                }
            }
        }
        if (c.tipo == Tipo::Tubo) {
            EXPECT_EQ(Leggi(t.calcoloHard, "Y", c.riga), Valore(100.0 + c.riga));
            EXPECT_EQ(Leggi(t.calcoloHard, "Q", c.riga), Valore(0.5 + c.riga));
        }
    }
}

struct CasoImpostazioni {
    long modo;
    double maxChange;
    bool precisione;
    bool conFogli;
};

// The run leaves automatic calculation, a maximum change of 0.001 and precision
// as displayed off, whatever they were and whatever the workbook.
TEST(TubiHard, CalculationSettingsAfterTheRun) {
    const CasoImpostazioni casi[] = {
        {spreadsheet::xlCalculationManual, 0.5, true, true},
        {spreadsheet::xlCalculationAutomatic, 0.001, false, true},
        {spreadsheet::xlCalculationManual, 1e-6, true, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.modo) + (c.conFogli ? " tube workbook" : " other workbook"));
        CartellaTubi t(c.conFogli);
        if (c.conFogli) RigaHard(t, 9, "altro", "HP");
        t.app.Calculation(c.modo);
        t.app.MaxChange(c.maxChange);
        t.wb.PrecisionAsDisplayed(c.precisione);
        ModTubiHard::CalcolaTubiHard();
        EXPECT_EQ(t.app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_EQ(t.app.MaxChange(), 0.001);
        EXPECT_FALSE(t.wb.PrecisionAsDisplayed());
    }
}

// While the rows are worked through the workbook's formulas stand still: N is
// read as last calculated, and follows the new velocity only after the run.
TEST(TubiHard, FormulasStandStillDuringTheRun) {
    CartellaTubi t;
    MettiBlocco(t.calcoloHard, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
    RigaHard(t, 9, Valore(), Valore());
    t.calcoloHard.Range("K9").Formula("=IF(G9<20,\"HP\",\"LP\")");
    t.calcoloHard.Range("N9").Formula("=IF(M9>$C$3,\"Tubo SCARSO\",IF(M9<$B$3,\"Tubo esuberante\",\"OK\"))");
    ModTubiHard::CalcolaTubiHard();

    const double M = Leggi(t.calcoloHard, "M", 9).Numero();
    ASSERT_GT(M, 3.5);
    EXPECT_DOUBLE_EQ(Leggi(t.calcoloHard, "O", 9).Numero(), 1 - M / 5.0);  // as "Tubo esuberante", before the run
    EXPECT_EQ(Leggi(t.calcoloHard, "N", 9), Valore("Tubo SCARSO"));
}

} // namespace
