// What a recalculation costs: the formulas its walk looks at and the bytes its
// searches keep grow with what the formulas read, never with the square of the
// sheet; the answers stay those of the cell-by-cell rule.
#include <algorithm>
#include <string>
#include <vector>

#include "Aiuto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Modello.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;
namespace dettaglio = spreadsheet::dettaglio;
namespace formule = spreadsheet::formule;

namespace {

std::string N(long n) { return std::to_string(n); }

// A sheet whose column A reaches row n (50,000), as a computation's results do,
// and whose column C holds six cells of every kind.
void ColonnaRada(Ospite& o, long n) {
    for (long r = 1; r <= n; ++r) o.ws.Cells(r, 1).Value(double(r));
    o.ws.Range("C7").Value(5.0);
    o.ws.Range("C900").Value("cinque");
    o.ws.Range("C20000").Formula("=2+3");
    o.ws.Range("C30000").Formula("=1/0");
    o.ws.Range("C40000").Value(true);
    o.ws.Range("C49999").Formula("=\"\"");
}

} // namespace

// Look-ups and growing sums over a column of values, formulas reading the cells
// beside them, and one reading two whole columns of formulas. Each walk through
// an area looks at no more than the formulas inside it and one more for each of
// its columns of formulas: none at all of the formulas that merely share its rows.
TEST(CostoDelCalcolo, TheWalkLooksOnlyAtTheFormulasInsideWhatIsRead) {
    Ospite o;
    const long n = 1500;
    const std::string fine = N(n);
    for (long r = 1; r <= n; ++r) {
        o.ws.Cells(r, 1).Value(double(r));
        o.ws.Cells(r, 2).Formula("=INDEX($A$1:$A$" + fine + "," + N(r) + ")");
        o.ws.Cells(r, 3).Formula("=SUM($A$1:A" + N(r) + ")");
        o.ws.Cells(r, 4).Formula("=B" + N(r) + "+C" + N(r));
    }
    o.ws.Range("E1").Formula("=SUM(B1:C" + fine + ")");
    // Formulas read: two in each D cell, 2n in E1; areas walked: one in each B
    // and C cell, two in each D cell, one in E1.
    const uint64_t lette = 2 * n + 2 * n, aree = n + n + 2 * n + 1;
    const auto& cartella = *o.wb.Dati();

    const uint64_t prima = cartella.formuleEsaminate;
    EXPECT_EQ(o.ws.Range("D700").Value(), Valore(700.0 + 700.0 * 701 / 2));
    EXPECT_EQ(o.ws.Range("E1").Value(), Valore(double(n) * (n + 1) / 2 + double(n) * (n + 1) * (n + 2) / 6));
    EXPECT_LE(cartella.formuleEsaminate - prima, lette + aree);

    // A value written makes every formula stale (all read A1): the read after it
    // walks the same areas again, through the stale formulas only.
    const uint64_t dopoIlRicalcolo = cartella.formuleEsaminate;
    const auto ricalcoli = cartella.ricalcoli;
    o.ws.Range("A1").Value(2.0);
    EXPECT_EQ(o.ws.Range("E1").Value(), Valore(1.0 + double(n) * (n + 1) / 2 + double(n) * (n + 1) * (n + 2) / 6 + n));
    EXPECT_EQ(cartella.ricalcoli, ricalcoli);
    EXPECT_LE(cartella.formuleEsaminate - dopoIlRicalcolo, lette + aree);
}

// A range that grows row by row (=MATCH(500,$A$1:A1,1) filled down) searches
// the same cells again and again: a pass keeps one line of them from the first
// cell on, walked no further than a search needed, not a copy for each range.
TEST(CostoDelCalcolo, GrowingRangesShareWhatTheSearchesKeep) {
    Ospite o;
    const long n = 1500;
    for (long r = 1; r <= n; ++r) {
        o.ws.Cells(r, 1).Value(double(r));
        o.ws.Cells(r, 5).Value(double(2000 - r));
        o.ws.Cells(r, 2).Formula("=MATCH(500,$A$1:A" + N(r) + ",1)");
        o.ws.Cells(r, 6).Formula("=MATCH(1500,$E$1:E" + N(r) + ",-1)");
    }
    for (long r : {1L, 499L, 500L, 501L, 1500L}) {
        EXPECT_EQ(o.ws.Cells(r, 2).Value(), Valore(double(std::min(r, 500L)))) << r;
        EXPECT_EQ(o.ws.Cells(r, 6).Value(), Valore(double(std::min(r, 500L)))) << r;
    }
    // Two lines of at most n cells, in fewer bytes than copies of their cells
    // (a position and a value each, in vectors that may have grown to twice
    // what they hold) would take.
    const std::size_t lineaIntera = n * (sizeof(long) + sizeof(Valore)) * 2;
    EXPECT_LE(o.wb.Dati()->piccoByteRicerche, 2 * lineaIntera);
}

// Sorted searches over ranges of many starts and ends, by columns and by rows,
// in one pass: the same cells once as values and once as formulas give the
// answers of the search cell by cell, with room for all that the pass keeps and
// with a bound so small that lines are dropped again and again. Each line is
// mostly rising or mostly falling, so that searches of both kinds go far along
// it; many ranges end at a block's end (the 64th, the 128th, the sheet's last
// cell), or just before it or after it, starting inside a block, so that a
// search finds its line walked past that end already.
TEST(CostoDelCalcolo, SearchesSharingTheirCellsAgreeWithOneCellByCell) {
    Ospite o;
    auto ws = o.ws;
    unsigned seme = 4242;
    auto casuale = [&seme](unsigned quanti) {
        seme = seme * 1103515245u + 12345u;
        return (seme >> 16) % quanti;
    };
    // Mostly rising (or falling) with steps i, with spikes back, gaps and texts.
    auto metti = [&](long riga, long colonna, long rigaFormula, long colonnaFormula, long i, bool discesa) {
        const unsigned tipo = casuale(10);
        if (tipo == 1) return;
        if (tipo == 2) {
            const std::string t = "t" + N(casuale(50));
            ws.Cells(riga, colonna).Value(t);
            ws.Cells(rigaFormula, colonnaFormula).Formula("=\"" + t + "\"");
            return;
        }
        const double passo = double(i) / 2 + double(casuale(7)) - (tipo == 0 ? 50.0 : 0.0);
        const double numero = discesa ? 150 - passo : passo;
        ws.Cells(riga, colonna).Value(numero);
        ws.Cells(rigaFormula, colonnaFormula).Formula("=" + runtime::FormaGenerale(numero));
    };
    // Columns P (values) and Q (formulas) rising, W and X falling, from row 1
    // to 400 and in the sheet's last block; rows 1000 and 1001 rising, 1002
    // and 1003 falling, from column 1 to 200 and in the sheet's last block.
    const long ultimaRiga = spreadsheet::MaxRighe, ultimaColonna = spreadsheet::MaxColonne, inBasso = ultimaRiga - 46;
    const long aDestra = ultimaColonna - 54;
    for (const bool discesa : {false, true}) {
        const long c = discesa ? 23 : 16, riga = discesa ? 1002 : 1000;
        for (long r = 1; r <= 400; ++r) metti(r, c, r, c + 1, r, discesa);
        for (long r = inBasso; r <= ultimaRiga; ++r) metti(r, c, r, c + 1, 400 + r - inBasso, discesa);
        for (long k = 1; k <= 200; ++k) metti(riga, k, riga + 1, k, k, discesa);
        for (long k = aDestra; k <= ultimaColonna; ++k) metti(riga, k, riga + 1, k, 200 + k - aDestra, discesa);
    }
    // A formula among the values.
    ws.Range("P250").Formula("=125");
    ws.Range("Q250").Formula("=125");

    // Where ranges start (inside a block but for the first), and the ends at
    // blocks' ends and beside them that many of them take.
    const long inizi[] = {1, 2, 37, 120, 251, inBasso + 5};
    const long iniziRiga[] = {1, 2, 37, 70, aDestra + 5};
    const long fini[] = {63, 64, 65, 127, 128, 129, ultimaRiga - 1, ultimaRiga};
    const long finiRiga[] = {63, 64, 65, 127, 128, 129, ultimaColonna - 1, ultimaColonna};
    auto fine = [&](const long (&tabella)[8], long da, long ultima) {
        if (casuale(4) != 0) {
            const long a = tabella[casuale(8)];
            if (a >= da) return a;
        }
        return da + long(casuale(unsigned(std::min(ultima, da + 450) + 1 - da)));
    };
    const long casi = 600;
    for (long i = 1; i <= casi; ++i) {
        const std::string tipo = casuale(2) ? "1" : "-1";
        const std::string cercato =
            casuale(8) == 0 ? "\"t" + N(casuale(60)) + "\"" : runtime::FormaGenerale(double(casuale(1200)) / 4 - 60);
        const bool discesa = casuale(2) == 0;
        if (casuale(3) == 0) {
            const long da = iniziRiga[casuale(5)], a = fine(finiRiga, da, ultimaColonna);
            auto riga = [&](long r) {
                return spreadsheet::LettereColonna(da) + N(r) + ":" + spreadsheet::LettereColonna(a) + N(r);
            };
            const long r = discesa ? 1002 : 1000;
            ws.Cells(i, 18).Formula("=MATCH(" + cercato + "," + riga(r) + "," + tipo + ")");
            ws.Cells(i, 19).Formula("=MATCH(" + cercato + "," + riga(r + 1) + "," + tipo + ")");
        } else {
            const long da = inizi[casuale(6)], a = fine(fini, da, ultimaRiga);
            const std::string valori = discesa ? "W" : "P", formule = discesa ? "X" : "Q";
            ws.Cells(i, 18).Formula("=MATCH(" + cercato + "," + valori + N(da) + ":" + valori + N(a) + "," + tipo + ")");
            ws.Cells(i, 19).Formula("=MATCH(" + cercato + "," + formule + N(da) + ":" + formule + N(a) + "," + tipo + ")");
        }
    }
    for (std::size_t limite : {std::size_t(32) << 20, std::size_t(4096)}) {
        const LimiteDiProva l(limite);
        o.wb.Dati()->piccoByteRicerche = 0;
        o.wb.Dati()->Modificata();
        long trovati = 0;
        for (long i = 1; i <= casi; ++i) {
            const Valore atteso = ws.Cells(i, 19).Value();
            ASSERT_EQ(ws.Cells(i, 18).Value(), atteso) << ws.Cells(i, 18).Formula() << " limit " << limite;
            ASSERT_EQ(formule::Valuta(*ws.Dati()->FormulaIn(i, 19), *o.wb.Dati(), *ws.Dati()), atteso)
                << ws.Cells(i, 19).Formula() << " limit " << limite;
            trovati += atteso.IsNumero();
        }
        EXPECT_GT(trovati, casi / 3);  // many searches find a cell, so the cases tell something
        EXPECT_LE(o.wb.Dati()->piccoByteRicerche, limite);
        EXPECT_GT(o.wb.Dati()->piccoByteRicerche, 0u);
    }
}

// Areas of formulas that many formulas read: a look-up in a fixed range of
// formulas, one in three columns of them, and averages, minima and maxima each
// over the formulas above it. A whole recalculation looks at each formula of
// such an area once it is done no more than a few times in all, not once for
// every formula that reads the area; and a value written, followed by a read
// of every formula, looks at the stale formulas, not at every formula of every
// area again.
TEST(CostoDelCalcolo, AreasOfFormulasCostWhatIsStillToBeDoneInThem) {
    Ospite o;
    const long n = 1500;
    const std::string fine = N(n);
    for (long r = 1; r <= n; ++r) {
        const std::string R = N(r), sopra = N(std::max(r - 1, 1L));
        o.ws.Cells(r, 1).Value(double(r));
        o.ws.Cells(r, 2).Formula("=A" + R + "*2");
        o.ws.Cells(r, 3).Formula("=INDEX($B$1:$B$" + fine + "," + R + ")");
        o.ws.Cells(r, 4).Formula("=INDEX($A$1:$C$" + fine + "," + R + ",2)");
        o.ws.Cells(r, 5).Formula(r == 1 ? "=A1" : "=MAX(E$1:E" + sopra + ")+1");
    }
    const auto& cartella = *o.wb.Dati();
    const uint64_t prima = cartella.formuleEsaminate;
    for (long r : {1L, 2L, 750L, n}) {
        EXPECT_EQ(o.ws.Cells(r, 3).Value(), Valore(2.0 * r)) << r;
        EXPECT_EQ(o.ws.Cells(r, 4).Value(), Valore(2.0 * r)) << r;
        EXPECT_EQ(o.ws.Cells(r, 5).Value(), Valore(double(r))) << r;
    }
    // 4n formulas, each entered once and reading at most three columns of formulas: a few looks each.
    EXPECT_LE(cartella.formuleEsaminate - prima, uint64_t(10 * n));

    // A1 written: B1 and every C, D and E formula stale (all read B1 or E1).
    const uint64_t dopoIlRicalcolo = cartella.formuleEsaminate;
    const auto ricalcoli = cartella.ricalcoli;
    o.ws.Range("A1").Value(5.0);
    for (long r = n; r >= 1; --r) {
        ASSERT_EQ(o.ws.Cells(r, 3).Value(), Valore(r == 1 ? 10.0 : 2.0 * r)) << r;
        ASSERT_EQ(o.ws.Cells(r, 5).Value(), Valore(r + 4.0)) << r;
    }
    EXPECT_EQ(o.ws.Cells(1, 4).Value(), Valore(10.0));
    EXPECT_EQ(cartella.ricalcoli, ricalcoli);
    EXPECT_LE(cartella.formuleEsaminate - dopoIlRicalcolo, uint64_t(10 * n));
}

// Sorted searches from each row to the last (B{r} = MATCH(v,A{r}:$A$n,1)),
// calculated from the first row down and, over a copy of the column, from the
// last row up (each reads the next one's cell, never its value): one line of
// each column serves all its ranges, so the pass keeps no more than two lines
// of n cells take.
TEST(CostoDelCalcolo, RangesOfEveryStartShareOneLineOfTheirColumn) {
    Ospite o;
    const long n = 1500, v = 3 * n / 4;
    const std::string fine = N(n);
    for (long r = 1; r <= n; ++r) {
        o.ws.Cells(r, 1).Value(double(r));
        o.ws.Cells(r, 4).Value(double(r));
        o.ws.Cells(r, 2).Formula("=MATCH(" + N(v) + ",A" + N(r) + ":$A$" + fine + ",1)");
        o.ws.Cells(r, 3).Formula("=MATCH(IF(TRUE," + N(v) + ",C" + N(r + 1) + "),D" + N(r) + ":$D$" + fine + ",1)");
    }
    for (long r = 1; r <= n; ++r) {
        const Valore atteso = r <= v ? Valore(double(v - r + 1)) : Valore(ErroreCella::NonDisp);
        ASSERT_EQ(o.ws.Cells(r, 2).Value(), atteso) << r;
        ASSERT_EQ(o.ws.Cells(r, 3).Value(), atteso) << r;
    }
    // Less than a copy of a line of n cells would take: a row, a value and two
    // places of a tree each, in vectors that may have grown to twice what they hold.
    const std::size_t linea = 2 * n * (sizeof(int32_t) + sizeof(Valore) + 4 * sizeof(uint32_t));
    EXPECT_LE(o.wb.Dati()->piccoByteRicerche, 2 * linea);
}

// Exact searches in a whole column that holds a few cells, of every kind, on a
// sheet whose column A reaches far down (as a computation's results do): the
// sheet's rows are looked at once, to find the column's cells, and each search
// goes through those cells alone; so again after cells come into the column
// and go from it, as the answers follow them.
TEST(CostoDelCalcolo, ExactSearchesGoThroughTheCellsTheirColumnHolds) {
    Ospite o;
    const long n = 50000, ricerche = 400;
    ColonnaRada(o, n);
    auto dati = o.wb.Worksheets().Add("Ricerche");
    const char* cercati[] = {"5", "\"CINQUE\"", "TRUE", "\"\"", "6"};
    for (long r = 1; r <= ricerche; ++r)
        dati.Cells(r, 1).Formula(std::string("=MATCH(") + cercati[r % 5] + ",'Calcolo '!C:C,0)");
    const dettaglio::Foglio& foglio = *o.ws.Dati();
    auto verifica = [&](const std::vector<Valore>& attesi) {
        const uint64_t prima = foglio.RigheGuardate();
        for (long r = 1; r <= ricerche; ++r) ASSERT_EQ(dati.Cells(r, 1).Value(), attesi[std::size_t(r % 5)]) << r;
        EXPECT_LE(foglio.RigheGuardate() - prima, uint64_t(n + 8 * ricerche));
    };
    ASSERT_NO_FATAL_FAILURE(verifica({7.0, 900.0, 40000.0, 49999.0, ErroreCella::NonDisp}));
    o.ws.Range("C7").ClearContents();
    o.ws.Range("C300").Value("Cinque");
    o.ws.Range("C45000").Value(6.0);
    ASSERT_NO_FATAL_FAILURE(verifica({20000.0, 300.0, 40000.0, 49999.0, 45000.0}));
}

// What a walk down one column looks at, as the README states it, on a sheet
// whose column A reaches row 50,000 and whose column C holds six cells: a walk
// of fewer than 1,024 rows looks at its rows, to the cell it stops at; a taller
// one looks at its rows too, until the walks down the column have looked at as
// many rows as the sheet has; the walk that gets there gathers the column's
// rows (a look at each of the sheet's rows) and goes by them; and from then on
// every walk of 1,024 rows or more goes from one cell of the column to the
// next, as long as the column holds no more cells than half the rows walked,
// while cells come into it and go from it. SUM walks as MATCH does.
TEST(CostoDelCalcolo, AWalkDownAColumnLooksAtTheRowsTheReadmeStates) {
    Ospite o;
    const long n = 50000;
    ColonnaRada(o, n);
    for (long r = 2; r <= 1024; r += 2) o.ws.Cells(r, 5).Value(1.0);  // E: 512 cells
    ASSERT_EQ(o.ws.Range("C20000").Value(), Valore(5.0));
    const dettaglio::Foglio& foglio = *o.ws.Dati();
    const auto& cartella = *o.wb.Dati();
    struct Passo {
        std::string formula;
        Valore valore;
        uint64_t righe;  // what its walk looks at
    };
    auto verifica = [&](const std::vector<Passo>& passi) {
        for (const Passo& p : passi) {
            const uint64_t prima = foglio.RigheGuardate();
            EXPECT_EQ(formule::Valuta(*formule::Compila(p.formula), cartella, foglio), p.valore) << p.formula;
            EXPECT_EQ(foglio.RigheGuardate() - prima, p.righe) << p.formula;
        }
    };
    const Valore nessuno = ErroreCella::NonDisp;
    verifica({{"=MATCH(6,C1:C1023,0)", nessuno, 1023}, {"=MATCH(5,C1:C1023,0)", 7.0, 7}});
    // A first partial walk, then more: 25 walks of 2,000 rows make the sheet's 50,000.
    for (int k = 1; k < 25; ++k) verifica({{"=MATCH(6,C501:C2500,0)", nessuno, 2000}});
    verifica({
        {"=MATCH(6,C501:C2500,0)", nessuno, uint64_t(n) + 1},
        {"=MATCH(6,C1:C2000,0)", nessuno, 2},
        {"=MATCH(6,C:C,0)", nessuno, 6},
        {"=MATCH(5,C:C,0)", 7.0, 1},
        {"=MATCH(\"CINQUE\",C:C,0)", 900.0, 2},
        {"=MATCH(TRUE,C:C,0)", 40000.0, 5},
        {"=MATCH(\"\",C:C,0)", 49999.0, 6},
        {"=MATCH(6,C800:C50000,0)", nessuno, 5},
        {"=MATCH(6,C1:C1023,0)", nessuno, 1023},
        {"=MATCH(6,C1:C1024,0)", nessuno, 2},
        {"=SUM(C:C)", ErroreCella::Div0, 4},
        {"=SUM(C1:C29999)", 10.0, 3},
        // A whole column gathers at once; 512 cells in 1,024 rows go by the cells.
        {"=MATCH(6,E:E,0)", nessuno, uint64_t(n) + 512},
        {"=MATCH(6,E1:E1024,0)", nessuno, 512},
    });
    o.ws.Range("E2001").Value(1.0);
    o.ws.Range("C7").ClearContents();
    o.ws.Range("C300").Value("Cinque");
    o.ws.Range("C45000").Value(6.0);
    verifica({
        {"=MATCH(6,E1:E1024,0)", nessuno, 1024},
        {"=MATCH(6,E1:E1026,0)", nessuno, 512},
        {"=MATCH(6,C:C,0)", 45000.0, 6},
        {"=MATCH(\"cinque\",C:C,0)", 300.0, 1},
        {"=MATCH(5,C:C,0)", 20000.0, 3},
    });
}

// Exact searches taking 300 sparse columns in turn, round after round, on a
// sheet of 20,000 rows, as a designer's table of look-ups does: each column's
// rows are gathered once, by its first search, and kept whatever the order of
// the searches, so every later search looks at the cells of its column alone;
// what the sheet keeps for them stays a few bytes a cell.
TEST(CostoDelCalcolo, ColumnsSearchedInTurnAreGatheredOnce) {
    Ospite o;
    const long righe = 20000, colonne = 300, celle = 40, passo = righe / celle;
    auto dati = o.wb.Worksheets().Add("Sp");
    for (long c = 1; c <= colonne; ++c)
        for (long k = 0; k < celle; ++k) dati.Cells(righe - k * passo, c).Value(double(c * 1000 + k));
    const dettaglio::Foglio& foglio = *dati.Dati();
    for (int giro = 0; giro < 3; ++giro) {
        for (long c = 1; c <= colonne; ++c) {
            const std::string l = spreadsheet::LettereColonna(c);
            // The value of the column's last cell, and one that is not there: each looks at all its cells.
            const uint64_t prima = foglio.RigheGuardate();
            o.ws.Range("A1").Formula("=MATCH(" + N(c * 1000) + ",Sp!" + l + ":" + l + ",0)");
            o.ws.Range("A2").Formula("=MATCH(" + N(c * 1000 + celle) + ",Sp!" + l + ":" + l + ",0)");
            ASSERT_EQ(o.ws.Range("A1").Value(), Valore(double(righe))) << l;
            ASSERT_EQ(o.ws.Range("A2").Value(), Valore(ErroreCella::NonDisp)) << l;
            const uint64_t attese = 2 * celle + (giro == 0 ? righe : 0);
            ASSERT_EQ(foglio.RigheGuardate() - prima, attese) << l << " " << giro;
        }
    }
    EXPECT_LE(foglio.ByteRigheTenute(), std::size_t(colonne * celle * 9 + colonne * 256));
}

// Bad input: a sheet whose every column holds one cell, in its last row. The
// first search down a whole column looks at the sheet's rows once more than the
// search row by row would, to gather the column's one row; every later search
// of it looks at that row alone; the sheet keeps a few dozen bytes for each
// column gathered. A search along the last row finds each cell where it is.
TEST(CostoDelCalcolo, ColumnsHoldingOneCellAtTheLastRowCostTheirRowsOnce) {
    Ospite o;
    auto ultima = o.wb.Worksheets().Add("Ultima");
    for (long c = 1; c <= spreadsheet::MaxColonne; ++c) ultima.Cells(spreadsheet::MaxRighe, c).Value(double(c));
    const dettaglio::Foglio& foglio = *ultima.Dati();
    std::vector<long> cercate;
    for (long c = 1; c <= spreadsheet::MaxColonne; c += 257) cercate.push_back(c);
    cercate.push_back(spreadsheet::MaxColonne);
    for (int giro = 0; giro < 2; ++giro) {
        for (long c : cercate) {
            const std::string l = spreadsheet::LettereColonna(c);
            const uint64_t prima = foglio.RigheGuardate();
            o.ws.Range("A1").Formula("=MATCH(" + N(c) + ",Ultima!" + l + ":" + l + ",0)");
            ASSERT_EQ(o.ws.Range("A1").Value(), Valore(double(spreadsheet::MaxRighe))) << l;
            ASSERT_EQ(foglio.RigheGuardate() - prima, uint64_t(giro == 0 ? spreadsheet::MaxRighe + 1 : 1)) << l;
        }
    }
    EXPECT_LE(foglio.ByteRigheTenute(), spreadsheet::MaxColonne * 16 + cercate.size() * 128);
    o.ws.Range("A1").Formula("=MATCH(16000,Ultima!A1048576:XFD1048576,0)");
    EXPECT_EQ(o.ws.Range("A1").Value(), Valore(16000.0));
}

// Bad input at a size: a circle of n formulas through ranges, a whole column of
// formulas read by every row, look-ups past an area's end and searches to the
// sheet's last row, with an error value among the cells they read. Each gives
// the value of the cell-by-cell rule, and a recalculation looks at a few
// formulas per formula and keeps one line of the searched column.
TEST(CostoDelCalcolo, BadInputCostsWhatItReads) {
    Ospite o;
    const long n = 1500;
    for (long r = 1; r <= n; ++r) {
        const std::string R = N(r);
        o.ws.Cells(r, 1).Value(r == 700 ? Valore(ErroreCella::Div0) : Valore(double(r)));
        o.ws.Cells(r, 2).Formula(r < n ? "=MAX(B" + N(r + 1) + ":B" + N(r + 1) + ")+1" : "=SUM(B1:B2)");
        o.ws.Cells(r, 3).Formula("=MAX($D:$D)");
        o.ws.Cells(r, 4).Formula("=A" + R + "*2");
        o.ws.Cells(r, 5).Formula("=INDEX($A:$A," + N(r + 1048575) + ")");
        o.ws.Cells(r, 6).Formula("=MATCH(" + R + ",$A" + R + ":$A$1048576,1)");
    }
    for (long r : {1L, 2L, 699L, 700L, 701L, n}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(o.ws.Cells(r, 2).Value(), Valore(ErroreCella::Rif));
        EXPECT_EQ(o.ws.Cells(r, 3).Value(), Valore(ErroreCella::Div0));
        EXPECT_EQ(o.ws.Cells(r, 5).Value(), r == 1 ? Valore(0.0) : Valore(ErroreCella::Rif));
        EXPECT_EQ(o.ws.Cells(r, 6).Value(), r == 700 ? Valore(ErroreCella::NonDisp) : Valore(1.0));
    }
    const auto& cartella = *o.wb.Dati();
    EXPECT_LE(cartella.formuleEsaminate, uint64_t(10 * n));
    const std::size_t linea = 2 * n * (sizeof(int32_t) + sizeof(Valore) + 4 * sizeof(uint32_t));
    EXPECT_LE(cartella.piccoByteRicerche, linea);
}

// Searches read one by one between writes, as a run reads a table it fills: a
// write to a cell no line holds keeps the lines, so the column searched is
// walked once for all the reads; a write into it cuts its line back to before
// the cell, and the next searches see the new value.
TEST(CostoDelCalcolo, SearchesKeepTheirLinesWhileTheirCellsStayAsTheyAre) {
    Ospite o;
    const long n = 1500, letture = 300;
    for (long r = 1; r <= n; ++r) o.ws.Cells(r, 11).Value(double(r));
    for (long r = 1; r <= letture; ++r) o.ws.Cells(r, 4).Formula("=MATCH(E" + N(r) + ",$K$1:$K$" + N(n) + ")");
    EXPECT_EQ(o.ws.Range("D1").Value(), Valore(ErroreCella::NonDisp));
    const auto& cartella = *o.wb.Dati();
    const uint64_t prima = cartella.CelleRicercate();
    for (long r = 1; r <= letture; ++r) {
        o.ws.Cells(r, 5).Value(double(n - r) + 0.5);  // D{r} stale
        o.ws.Cells(r, 1).Value("riga " + N(r));      // a cell no formula reads
        ASSERT_EQ(o.ws.Cells(r, 4).Value(), Valore(double(n - r))) << r;
    }
    EXPECT_LE(cartella.CelleRicercate() - prima, uint64_t(n));
    o.ws.Range("K1000").Value(1e9);
    o.ws.Range("E1").Value(5000.0);
    o.ws.Range("E2").Value(500.5);
    EXPECT_EQ(o.ws.Range("D1").Value(), Valore(999.0));
    EXPECT_EQ(o.ws.Range("D2").Value(), Valore(500.0));
    EXPECT_EQ(o.ws.Range("D3").Value(), Valore(999.0));
}

// Searches over seven columns with room for about two of their lines: every
// other search reads column A, the others B to G in turn. The room a line needs
// is made by dropping the line used longest ago, one at a time, never the one
// that every other search uses: A is walked once, each other column once for
// each search of it.
TEST(CostoDelCalcolo, RoomForALineDropsTheLineUsedLongestAgo) {
    const long n = 2000, ricerche = 60;
    Ospite o;
    for (long r = 1; r <= n; ++r)
        for (long c = 1; c <= 7; ++c) o.ws.Cells(r, c).Value(double(r));
    auto cerca = [&](long riga, long colonna) {
        const std::string l = spreadsheet::LettereColonna(colonna);
        o.ws.Cells(riga, 9).Formula("=MATCH(1E9," + l + "1:" + l + N(n) + ",1)");
    };
    // What one line walked whole takes.
    cerca(1, 1);
    EXPECT_EQ(o.ws.Cells(1, 9).Value(), Valore(double(n)));
    auto& cartella = *o.wb.Dati();
    const std::size_t linea = cartella.piccoByteRicerche;
    for (long i = 1; i <= ricerche; ++i) cerca(i, i % 2 ? 1 : 2 + (i / 2) % 6);
    const LimiteDiProva limite(2 * linea + linea / 2);
    const uint64_t prima = cartella.CelleRicercate();
    for (long i = 1; i <= ricerche; ++i) ASSERT_EQ(o.ws.Cells(i, 9).Value(), Valore(double(n))) << i;
    EXPECT_LE(cartella.CelleRicercate() - prima, uint64_t(n) * (1 + ricerche / 2));
    EXPECT_LE(cartella.piccoByteRicerche, 2 * linea + linea / 2);
}

// Sorted searches over a column of formulas, from each row for the next row's
// value (C{r} = MATCH(B{r+1},$B$1:$B$n,1)): over B{r} = A{r}*2, and over
// formulas that give numbers, texts, Booleans and error values in turn. A pass
// calculates column B before a search reads it, and the searches answer by
// halves over those results: none goes cell by cell, each line of B (one for
// each kind of value sought: numbers, texts, Booleans) is walked once, and
// every answer is the one of the search cell by cell. So again after A1 is
// written, which changes B1 and makes every search stale.
TEST(CostoDelCalcolo, SearchesOverFormulasWalkTheirColumnOnce) {
    const long n = 3000;
    const std::string fine = N(n);
    using Colonna = std::string (*)(long);
    const std::pair<const char*, Colonna> colonne[] = {
        {"doubles", [](long r) { return "=A" + N(r) + "*2"; }},
        {"mixed",
         [](long r) -> std::string {
             const std::string R = N(r);
             switch (r % 5) {
             case 0: return "=\"t\"&A" + R;
             case 1: return "=A" + R + ">0";
             case 2: return "=1/(A" + R + "-A" + R + ")";
             default: return "=A" + R + "*2";
             }
         }},
    };
    for (const auto& [nome, formula] : colonne) {
        SCOPED_TRACE(nome);
        Ospite o;
        for (long r = 1; r <= n; ++r) {
            o.ws.Cells(r, 1).Value(double(r));
            o.ws.Cells(r, 2).Formula(formula(r));
            o.ws.Cells(r, 3).Formula("=MATCH(B" + N(r + 1) + ",$B$1:$B$" + fine + ",1)");
        }
        auto& cartella = *o.wb.Dati();
        for (int giro = 0; giro < 2; ++giro) {
            if (giro == 1) o.ws.Range("A1").Value(-7.0);
            const uint64_t celle = cartella.CelleRicercate(), unaAUna = cartella.RicercheUnaAUna();
            long trovati = 0;
            for (long r = 1; r <= n; ++r) {
                const Valore v = o.ws.Cells(r, 3).Value();
                ASSERT_EQ(v, formule::Valuta(*o.ws.Dati()->FormulaIn(r, 3), cartella, *o.ws.Dati())) << r;
                trovati += v.IsNumero();
            }
            EXPECT_GT(trovati, n / 2);
            EXPECT_EQ(cartella.RicercheUnaAUna(), unaAUna);
            EXPECT_LE(cartella.CelleRicercate() - celle, uint64_t(3 * n));
        }
    }
}

// Rows emptied at the bottom of a sheet are no rows of it any more: walks down a
// whole column, the first of them and the one that gathers the column's rows,
// look at what a sheet that never had them looks at; and a cell emptied that
// held nothing leaves the cells beside it as they were.
TEST(CostoDelCalcolo, RowsEmptiedAtTheBottomCostNothingMore) {
    auto costi = [](long piene, long tolte) {
        Ospite o;
        for (long r = 1; r <= piene + tolte; ++r) o.ws.Cells(r, 1).Value(double(r % 7));
        for (long r = piene + tolte; r > piene; --r) o.ws.Dati()->ImpostaValore(r, 1, Valore());
        // Nothing was in column B, beside a cell of C: emptying it there
        // changes nothing.
        for (long r = 1; r <= piene; r += 97) {
            o.ws.Cells(r, 3).Value("c");
            o.ws.Dati()->ImpostaValore(r, 2, Valore());
        }
        const auto& foglio = *o.ws.Dati();
        std::vector<uint64_t> righe;
        for (int k = 0; k < 3; ++k) {
            const uint64_t prima = foglio.RigheGuardate();
            EXPECT_EQ(spreadsheet::formule::Valuta(*spreadsheet::formule::Compila("=MATCH(9,A:A,0)"), *o.wb.Dati(), foglio),
                      Valore(ErroreCella::NonDisp));
            righe.push_back(foglio.RigheGuardate() - prima);
        }
        for (long r = 1; r <= piene; r += 97) {
            EXPECT_EQ(o.ws.Cells(r, 1).Value(), Valore(double(r % 7))) << r;
            EXPECT_EQ(o.ws.Cells(r, 3).Value(), Valore("c")) << r;
        }
        EXPECT_EQ(foglio.NumeroCelle(), std::size_t(piene + (piene + 96) / 97));
        return righe;
    };
    EXPECT_EQ(costi(2000, 1500), costi(2000, 0));
}
