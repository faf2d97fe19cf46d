// The look-up functions MATCH and INDEX of the formula engine, as the templates
// use them to interpolate the result table.
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Aiuto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Modello.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;
namespace dettaglio = spreadsheet::dettaglio;

namespace {

// A formula and the value it must give.
using Caso = std::pair<const char*, Valore>;

class Ricerca : public ::testing::Test {
protected:
    Ospite o;
    void SetUp() override {
        auto ws = o.ws;
        // K9:K13 ascending abscissas with a gap, L9:L13 values, M9:M12 descending.
        const double k[] = {0, 10, 20, 30};
        for (int i = 0; i < 4; ++i) {
            ws.Cells(9 + i, 11).Value(k[i]);
            ws.Cells(9 + i, 12).Value(k[i] * 2 + 1);
            ws.Cells(9 + i, 13).Value(30 - k[i]);
        }
        ws.Range("K14").Value(40.0);  // K13 left empty
        ws.Range("L14").Value(81.0);
        ws.Range("A1").Value("Alfa");
        ws.Range("B1").Value("beta");
        ws.Range("C1").Value(7.0);
        ws.Range("D1").Value("'7");
        ws.Range("E1").Formula("=1/0");
        o.wb.Names().Add("alfa_risultati", "='Calcolo '!$K$9:$K$1000");
    }
    Valore Calcola(const std::string& formula) {
        auto c = o.ws.Range("Z100");
        c.Formula(formula);
        return c.Value();
    }
    // The formula of a cell evaluated outside a calculation pass, where MATCH
    // searches cell by cell, over what the cells hold now.
    Valore UnaAUna(spreadsheet::Worksheet ws, long riga, long colonna) {
        return spreadsheet::formule::Valuta(*ws.Dati()->FormulaIn(riga, colonna), *o.wb.Dati(), *ws.Dati());
    }
};

} // namespace

TEST_F(Ricerca, MatchFindsThePositionOfAValue) {
    const Caso casi[] = {
        {"=MATCH(15,K9:K14)", 2.0},          {"=MATCH(15,K9:K14,1)", 2.0},     {"=MATCH(30,K9:K14)", 4.0},
        {"=MATCH(35,K9:K14)", 4.0},          {"=MATCH(99,K9:K14)", 6.0},       {"=MATCH(0,K9:K14)", 1.0},
        {"=MATCH(-1,K9:K14)", ErroreCella::NonDisp},                           {"=MATCH(20,K9:K14,0)", 3.0},
        {"=MATCH(21,K9:K14,0)", ErroreCella::NonDisp},                         {"=MATCH(25,M9:M12,-1)", 1.0},
        {"=MATCH(10,M9:M12,-1)", 3.0},       {"=MATCH(31,M9:M12,-1)", ErroreCella::NonDisp},
        {"=MATCH(\"BETA\",A1:E1,0)", 2.0},   {"=MATCH(\"7\",A1:E1,0)", 4.0},    {"=MATCH(7,A1:E1,0)", 3.0},
        {"=MATCH(15,alfa_risultati)", 2.0},  {"=MATCH(1E9,alfa_risultati)", 6.0},
        {"=MATCH(1,K9:L14)", ErroreCella::NonDisp},                            {"=MATCH(1,5)", ErroreCella::NonDisp},
        {"=MATCH(Q1,K9:K14)", ErroreCella::NonDisp},                           {"=MATCH(E1,K9:K14)", ErroreCella::Div0},
        {"=MATCH(1,K9:K14,\"x\")", ErroreCella::Valore},
    };
    for (const auto& [formula, atteso] : casi) EXPECT_EQ(Calcola(formula), atteso) << formula;
}

TEST_F(Ricerca, IndexGivesTheCellAtARowAndColumn) {
    const Caso casi[] = {
        {"=INDEX(L9:L14,2)", 21.0},          {"=INDEX(K9:M12,3,3)", 10.0},      {"=INDEX(A1:E1,2)", "beta"},
        {"=INDEX(K9:K14,5)", 0.0},           {"=INDEX(K9:K14,2.9)", 10.0},      {"=INDEX(alfa_risultati,6)", 40.0},
        {"=INDEX(K9:K14,7)", ErroreCella::Rif},                                  {"=INDEX(K9:M12,1,4)", ErroreCella::Rif},
        {"=INDEX(K9:K14,-1)", ErroreCella::Valore},                              {"=INDEX(K9:M12,2)", ErroreCella::Valore},
        {"=INDEX(5,1)", ErroreCella::Valore},                                    {"=INDEX(K9:K14,E1)", ErroreCella::Div0},
        {"=SUM(INDEX(K9:M12,0,2))", 124.0},   {"=SUM(INDEX(K9:M12,2,0))", 51.0},
        {"=INDEX(L9:L14,MATCH(25,K9:K14))+1", 42.0},
    };
    for (const auto& [formula, atteso] : casi) EXPECT_EQ(Calcola(formula), atteso) << formula;
}

TEST_F(Ricerca, ALookUpFollowsTheCellsItSearches) {
    auto c = o.ws.Range("Z100");
    c.Formula("=INDEX(L9:L14,MATCH(25,K9:K14))");
    EXPECT_EQ(c.Value(), Valore(41.0));
    o.ws.Range("K11").Value(26.0);
    o.ws.Range("L10").Value(-5.0);
    EXPECT_EQ(c.Value(), Valore(-5.0));
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("Z101").Formula("=MATCH(1)")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("Z101").Formula("=INDEX(K9:K14,1,1,1)")), 1004);
}

TEST_F(Ricerca, ASortedSearchOverValuesAgreesWithOneCellByCell) {
    // A recalculation answers a sorted MATCH by halves, over values and over
    // formulas' results. It must stop at the first cell past the value, as the
    // search cell by cell does, also in cells that are not sorted, with gaps and
    // other kinds of value in between: the same column once as values (P) and
    // once as formulas (Q) gives the answers of the search cell by cell for every
    // value sought, on both kinds of search.
    auto ws = o.ws;
    unsigned seme = 12345;
    auto casuale = [&seme](unsigned quanti) {
        seme = seme * 1103515245u + 12345u;
        return (seme >> 16) % quanti;
    };
    for (long riga = 1; riga <= 400; ++riga) {
        const unsigned tipo = casuale(10);
        // Mostly rising, with falls, gaps and texts among the numbers.
        const double numero = double(riga) / 2 + double(casuale(7)) - (tipo == 0 ? 50.0 : 0.0);
        const std::string r = std::to_string(riga);
        if (tipo == 1) continue;
        if (tipo == 2) {
            ws.Range("P" + r).Value("t" + std::to_string(casuale(50)));
            ws.Range("Q" + r).Formula("=P" + r + "&\"\"");
            continue;
        }
        ws.Range("P" + r).Value(numero);
        ws.Range("Q" + r).Formula("=" + runtime::FormaGenerale(numero));
    }
    for (int tipo : {1, -1}) {
        for (double cercato = -60; cercato <= 220; cercato += 0.75) {
            const std::string valore = runtime::FormaGenerale(cercato), t = std::to_string(tipo);
            ws.Range("R1").Formula("=MATCH(" + valore + ",P1:P400," + t + ")");
            ws.Range("R2").Formula("=MATCH(" + valore + ",Q1:Q400," + t + ")");
            ASSERT_EQ(ws.Range("R1").Value(), ws.Range("R2").Value()) << valore << " " << t;
            ASSERT_EQ(ws.Range("R1").Value(), UnaAUna(ws, 1, 18)) << valore << " " << t;
            ASSERT_EQ(ws.Range("R2").Value(), UnaAUna(ws, 2, 18)) << valore << " " << t;
        }
        for (const char* testo : {"t0", "t25", "t9", "zz"}) {
            ws.Range("R1").Formula(std::string("=MATCH(\"") + testo + "\",P1:P400," + std::to_string(tipo) + ")");
            ws.Range("R2").Formula(std::string("=MATCH(\"") + testo + "\",Q1:Q400," + std::to_string(tipo) + ")");
            ASSERT_EQ(ws.Range("R1").Value(), ws.Range("R2").Value()) << testo << " " << tipo;
            ASSERT_EQ(ws.Range("R1").Value(), UnaAUna(ws, 1, 18)) << testo << " " << tipo;
            ASSERT_EQ(ws.Range("R2").Value(), UnaAUna(ws, 2, 18)) << testo << " " << tipo;
        }
    }
}

// Sorted searches over a column (P1:P1000) and a row (A1100:WB1100) that mix
// numbers, mostly rising, with texts, Booleans, error values, empty cells and
// formulas giving each of them, some of those formulas reading AZ1: after each
// kind of change (values written over the cells searched, formulas written
// among them, AZ1 changing formulas' results, all of these in manual
// calculation and back, cells cleared), read in either order, every search
// answers what the same search cell by cell answers over the cells as they are.
TEST_F(Ricerca, ASortedSearchOverMixedCellsAnswersAsOneCellByCellAfterEveryChange) {
    auto ws = o.ws;
    const long righe = 1000, colonne = 600, riga = 1100, casi = 200;
    std::mt19937 caso(2024);
    auto tra = [&](long n) { return long(caso() % unsigned(n)); };
    // Mostly rising, with falls and spikes.
    auto numero = [&](long i) {
        const long salto = tra(12);
        return runtime::FormaGenerale(double(i) / 2 + double(tra(6)) + (salto == 0 ? -40 : salto == 1 ? 150 : 0));
    };
    auto valore = [&](long i) -> Valore {
        switch (tra(9)) {
        case 0: return "t" + std::to_string(tra(40));
        case 1: return tra(2) == 0;
        case 2: return ErroreCella::Div0;
        default: return std::stod(numero(i));
        }
    };
    auto formula = [&](long i) -> std::string {
        switch (tra(6)) {
        case 0: return "=\"t" + std::to_string(tra(40)) + "\"";
        case 1: return "=IF($AZ$1>3,\"t" + std::to_string(tra(40)) + "\"," + numero(i) + ")";
        case 2: return "=IF($AZ$1>3,TRUE,1/0)";
        case 3: return "=$AZ$1*" + std::to_string(tra(30)) + "+" + numero(i);
        default: return "=" + numero(i);
        }
    };
    // Place i of the column (from 1 to righe), then of the row.
    auto cella = [&](long i) { return i <= righe ? ws.Cells(i, 16) : ws.Cells(riga, i - righe); };
    auto posto = [&](long i) { return i <= righe ? i : i - righe; };
    ws.Range("AZ1").Value(1.0);
    for (long i = 1; i <= righe + colonne; ++i) {
        const long scelta = tra(10);
        if (scelta == 0) continue;
        if (scelta < 4) cella(i).Formula(formula(posto(i)));
        else cella(i).Value(valore(posto(i)));
    }
    for (long r = 1; r <= casi; ++r) {
        std::string cercato;
        switch (tra(8)) {
        case 0: cercato = "\"t" + std::to_string(tra(45)) + "\""; break;
        case 1: cercato = tra(2) ? "TRUE" : "FALSE"; break;
        case 2: cercato = "P" + std::to_string(1 + tra(righe)); break;
        default: cercato = runtime::FormaGenerale(double(tra(1200)) / 2 - 20);
        }
        std::string area;
        if (tra(2) == 0) {
            const long da = 1 + tra(colonne), a = da + tra(colonne + 1 - da);
            area = spreadsheet::LettereColonna(da) + std::to_string(riga) + ":" + spreadsheet::LettereColonna(a) +
                   std::to_string(riga);
        } else {
            const long da = 1 + tra(righe), a = da + tra(righe + 1 - da);
            area = "P" + std::to_string(da) + ":P" + std::to_string(a);
        }
        ws.Cells(r, 18).Formula("=MATCH(" + cercato + "," + area + "," + (tra(2) ? "1" : "-1") + ")");
    }
    long trovati = 0;
    auto confronta = [&](const std::string& dopo) {
        const bool dalFondo = tra(2) == 0;
        std::vector<Valore> letti(casi + 1);
        for (long k = 1; k <= casi; ++k) {
            const long r = dalFondo ? casi + 1 - k : k;
            letti[std::size_t(r)] = ws.Cells(r, 18).Value();
        }
        for (long r = 1; r <= casi; ++r) {
            ASSERT_EQ(letti[std::size_t(r)], UnaAUna(ws, r, 18)) << dopo << ": " << ws.Cells(r, 18).Formula();
            trovati += letti[std::size_t(r)].IsNumero();
        }
    };
    ASSERT_NO_FATAL_FAILURE(confronta("a whole recalculation"));
    for (int giro = 0; giro < 12; ++giro) {
        const bool manuale = giro % 4 == 3;
        if (manuale) o.app.Calculation(spreadsheet::xlCalculationManual);
        switch (giro % 3) {
        case 0:
            for (int k = 0; k < 40; ++k) {
                const long i = 1 + tra(righe + colonne);
                cella(i).Value(valore(posto(i)));
            }
            break;
        case 1:
            for (int k = 0; k < 10; ++k) {
                const long i = 1 + tra(righe + colonne);
                cella(i).Formula(formula(posto(i)));
            }
            break;
        default: {
            const long da = 1 + tra(righe - 20);
            ws.Range("P" + std::to_string(da) + ":P" + std::to_string(da + tra(20))).ClearContents();
        }
        }
        if (manuale) o.app.Calculation(spreadsheet::xlCalculationAutomatic);
        ASSERT_NO_FATAL_FAILURE(confronta("change " + std::to_string(giro)));
        // Only formulas' results change, under searches that walked their cells.
        if (manuale) o.app.Calculation(spreadsheet::xlCalculationManual);
        ws.Range("AZ1").Value(double(tra(7)));
        if (manuale) o.app.Calculation(spreadsheet::xlCalculationAutomatic);
        ASSERT_NO_FATAL_FAILURE(confronta("AZ1 after change " + std::to_string(giro)));
    }
    EXPECT_GT(trovati, 25 * casi / 3);  // many searches find a cell, so the comparison tells something
}

// A cell that comes alone into its row, in a column whose rows are kept (the
// first calculation of D1 gathers those of B, as its walk goes down the whole
// sheet), is found by the next search.
TEST(RicercaNelleRigheTenute, ACellComingAloneIntoItsRowIsFoundByTheNextSearch) {
    Ospite o;
    o.ws.Range("A5000").Value(1.0);
    o.ws.Range("B100").Value(7.0);
    auto d1 = o.ws.Range("D1");
    d1.Formula("=MATCH(9,B:B,0)+A1");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(d1.Value(), Valore(ErroreCella::NonDisp));
    o.ws.Range("B3000").Value(9.0);
    o.ws.Range("A1").Value(5.0);
    EXPECT_EQ(d1.Value(), Valore(3005.0));
}

// A column whose rows are gathered (the first search down the whole of B, on a
// sheet whose column A reaches row 5,000, gathers them at once) gives its cell
// in the sheet's first row, and the cell a range begins with, to the searches
// and to AND and OR, which read every cell of a range.
TEST(RicercaNelleRigheTenute, AGatheredColumnGivesItsFirstRowAndTheRowARangeBeginsWith) {
    Ospite o;
    o.ws.Range("A5000").Value(1.0);
    o.ws.Range("B1").Value(4.0);
    o.ws.Range("B100").Value(7.0);
    o.ws.Range("B2000").Value(false);
    o.ws.Range("B3000").Value(true);
    const Caso casi[] = {
        {"=MATCH(4,B:B,0)", 1.0},          {"=MATCH(4,B1:B4000,0)", 1.0}, {"=MATCH(7,B100:B4100,0)", 1.0},
        {"=MATCH(FALSE,B2000:B5000,0)", 1.0}, {"=AND(B:B)", false},       {"=AND(B1:B1999)", true},
        {"=OR(B1900:B5000)", true},        {"=OR(B1500:B2999)", false},
    };
    auto d1 = o.ws.Range("D1");
    for (const auto& [formula, atteso] : casi) {
        d1.Formula(formula);
        EXPECT_EQ(d1.Value(), atteso) << formula;
    }
}

// Exact searches, from another sheet, in tall columns that hold few cells (P,
// Q and R of a sheet whose rows reach 3,300, column BH holding every other row
// up to 2,999) and in a row that holds few (row 3300): numbers repeated, texts
// differing in case only, a text that reads as a number, an empty text,
// Booleans, error values, formulas giving each of them (some reading AZ1) and
// cells holding nothing but a format. The columns change through every path by
// which a cell comes or goes: a new cell alone in its row, the last of its row
// or inside it, a cell emptied by a value or by a clear, formats given and
// taken back, a range cleared, a range written at once, and the sheet's cells
// replaced as a whole; then AZ1 changes formulas' results; some of the changes
// in manual calculation and back. After each, every search answers the first
// cell in the range's order that a walk through each of its cells finds equal.
TEST_F(Ricerca, AnExactSearchInSparseCellsAnswersTheFirstEqualCellAfterEveryChange) {
    auto ws = o.ws;
    auto domande = o.wb.Worksheets().Add("Ricerche");
    const long righe = 3200, riga = 3300, colonne = 4000, casi = 150;
    const long cercate[] = {16, 17, 18};  // P, Q, R
    std::mt19937 caso(77);
    auto tra = [&](long n) { return long(caso() % unsigned(n)); };
    for (long r = 1; r < 3000; r += 2) ws.Cells(r, 60).Value(double(r));
    ws.Range("AZ1").Value(1.0);
    // A value to search for, as a formula writes it and as the cells hold it.
    struct Cercato {
        std::string testo;
        Valore valore;
    };
    const Cercato letterali[] = {
        {"1", 1.0},           {"3", 3.0},          {"2.5", 2.5},     {"6", 6.0},   {"0", 0.0},
        {"\"alfa\"", "alfa"}, {"\"ALFA\"", "ALFA"}, {"\"beta\"", "beta"}, {"\"\"", ""}, {"\"7\"", "7"},
        {"TRUE", true},       {"FALSE", false},
    };
    auto metti = [&](spreadsheet::Range c) {
        switch (tra(12)) {
        case 0: c.Value("Alfa"); break;
        case 1: c.Value(tra(2) ? "beta" : "ALFA"); break;
        case 2: c.Value("'"); break;  // an empty text
        case 3: c.Value("'7"); break;
        case 4: c.Value(tra(2) == 0); break;
        case 5: c.Value(tra(2) ? Valore(ErroreCella::Div0) : Valore(ErroreCella::NonDisp)); break;
        case 6: c.Formula("=$AZ$1*" + std::to_string(1 + tra(4))); break;
        case 7: c.Formula(tra(2) ? "=IF($AZ$1>3,\"alfa\",3)" : "=\"\""); break;
        case 8: c.Formula(tra(2) ? "=1/($AZ$1-2)" : "=$AZ$1>2"); break;
        case 9: c.Font().Bold(true); break;  // a cell with a format and nothing in it
        default: c.Value(double(tra(7)) + (tra(4) == 0 ? 0.5 : 0.0));
        }
    };
    // Place i: a row of column P, Q or R, or a column of row 3300.
    auto rigaDi = [&](long i) { return i < 3 * righe ? 1 + i % righe : riga; };
    auto colonnaDi = [&](long i) { return i < 3 * righe ? cercate[i / righe] : 1 + (i - 3 * righe) % colonne; };
    auto cella = [&](long i) { return ws.Cells(rigaDi(i), colonnaDi(i)); };
    const long posti = 3 * righe + colonne;
    for (long k = 0; k < posti / 12; ++k) metti(cella(tra(posti)));
    // The cells as they are now, set aside: put back later as a whole.
    auto copia = o.wb.Worksheets().Add("Copia");
    copia.Dati()->CopiaCelle(*ws.Dati());
    o.wb.Dati()->Modificata();
    // The searches: a literal or a cell's value, over a whole column, a range of
    // it tall or short, a whole row or a part of it.
    struct Domanda {
        std::string cercato;  // a formula's text for the value sought
        std::optional<Valore> letterale;
        long rigaCercato = 0, colonnaCercato = 0;  // else the cell holding it
        bool perRiga;
        long indice, da, a;  // the column (or row) and the range along it
    };
    std::vector<Domanda> ricerche;
    const std::string foglio = "'Calcolo '!";
    for (long r = 1; r <= casi; ++r) {
        Domanda s;
        if (tra(6) == 0) {
            s.rigaCercato = 1 + tra(righe);
            s.colonnaCercato = cercate[tra(3)];
            s.cercato = foglio + spreadsheet::LettereColonna(s.colonnaCercato) + std::to_string(s.rigaCercato);
        } else {
            const Cercato& l = letterali[tra(std::size(letterali))];
            s.cercato = l.testo;
            s.letterale = l.valore;
        }
        s.perRiga = tra(4) == 0;
        std::string area;
        if (s.perRiga) {
            s.indice = riga;
            s.da = tra(3) == 0 ? 1 : 1 + tra(colonne);
            s.a = tra(3) == 0 ? spreadsheet::MaxColonne : s.da + tra(colonne + 1 - s.da);
            area = spreadsheet::LettereColonna(s.da) + std::to_string(riga) + ":" + spreadsheet::LettereColonna(s.a) +
                   std::to_string(riga);
        } else {
            s.indice = cercate[tra(3)];
            const std::string c = spreadsheet::LettereColonna(s.indice);
            switch (tra(3)) {
            case 0:
                s.da = 1;
                s.a = spreadsheet::MaxRighe;
                area = c + ":" + c;
                break;
            default:
                s.da = 1 + tra(righe);
                s.a = tra(2) ? s.da + tra(60) : std::min(spreadsheet::MaxRighe, s.da + 1024 + tra(2 * righe));
                area = c + std::to_string(s.da) + ":" + c + std::to_string(s.a);
            }
        }
        domande.Cells(r, 1).Formula("=MATCH(" + s.cercato + "," + foglio + area + ",0)");
        ricerche.push_back(s);
    }
    auto uguali = [](const Valore& v, const Valore& cercato) {
        if (v.IsEmpty() || v.TipoValore() != cercato.TipoValore()) return false;
        switch (v.TipoValore()) {
        case Valore::Tipo::Numero: return v.Numero() == cercato.Numero();
        case Valore::Tipo::Testo: return runtime::ConfrontaAlfabetico(v.Testo(), cercato.Testo()) == 0;
        case Valore::Tipo::Booleano: return v.Booleano() == cercato.Booleano();
        default: return false;
        }
    };
    long trovati = 0;
    auto confronta = [&](const std::string& dopo) {
        std::vector<Valore> risposte(casi + 1);
        for (long r = casi; r >= 1; --r) risposte[std::size_t(r)] = domande.Cells(r, 1).Value();
        // The cells as they are now, read one by one.
        std::vector<std::vector<Valore>> colonna(3, std::vector<Valore>(riga + 1));
        for (std::size_t k = 0; k < 3; ++k)
            for (long r = 1; r <= riga; ++r) colonna[k][std::size_t(r)] = ws.Cells(r, cercate[k]).Value();
        std::vector<Valore> lungoRiga(colonne + 1);
        for (long c = 1; c <= colonne; ++c) lungoRiga[std::size_t(c)] = ws.Cells(riga, c).Value();
        for (long r = 1; r <= casi; ++r) {
            const Domanda& s = ricerche[std::size_t(r - 1)];
            const Valore cercato = s.letterale ? *s.letterale : ws.Cells(s.rigaCercato, s.colonnaCercato).Value();
            Valore atteso = ErroreCella::NonDisp;
            if (cercato.IsError()) atteso = cercato;
            const std::vector<Valore>& celle =
                s.perRiga ? lungoRiga : colonna[std::size_t(s.indice == cercate[0] ? 0 : s.indice == cercate[1] ? 1 : 2)];
            const long fine = std::min<long>(s.a, long(celle.size()) - 1);
            for (long p = s.da; !cercato.IsError() && !cercato.IsEmpty() && p <= fine; ++p) {
                if (uguali(celle[std::size_t(p)], cercato)) {
                    atteso = double(p - s.da + 1);
                    break;
                }
            }
            ASSERT_EQ(risposte[std::size_t(r)], atteso) << dopo << ": " << domande.Cells(r, 1).Formula();
            trovati += atteso.IsNumero();
        }
    };
    ASSERT_NO_FATAL_FAILURE(confronta("the first calculation"));
    for (int giro = 0; giro < 14; ++giro) {
        const bool manuale = giro % 3 == 2;
        if (manuale) o.app.Calculation(spreadsheet::xlCalculationManual);
        const long da = 1 + tra(righe - 40), a = da + tra(40);
        const std::string righeDa = "P" + std::to_string(da) + ":R" + std::to_string(a);
        switch (giro % 7) {
        case 0:  // new cells alone in their rows, the last of them or inside them, and cells written over
            for (int k = 0; k < 60; ++k) metti(cella(tra(posti)));
            break;
        case 1:  // single cells cleared, formats taken back
            for (int k = 0; k < 30; ++k) {
                spreadsheet::Range c = cella(tra(posti));
                if (c.Formula().empty()) c.Font().Bold(false);
                else c.ClearContents();
            }
            break;
        case 2: ws.Range(righeDa).ClearContents(); break;
        case 3:
            for (int k = 0; k < 8; ++k) cella(tra(posti)).Formula("=$AZ$1+" + std::to_string(tra(5)));
            break;
        case 4:  // single cells emptied by a value
            for (int k = 0; k < 30; ++k) {
                const long i = tra(posti);
                ws.Dati()->ImpostaValore(rigaDi(i), colonnaDi(i), Valore());
            }
            break;
        case 5:
            if (giro < 7) ws.Range(righeDa).Value(double(tra(7)));
            else ws.Range(righeDa).Formula("=$AZ$1*2");
            break;
        default:  // the cells set aside put back, as a file read puts a sheet's cells in place
            ws.Dati()->CopiaCelle(*copia.Dati());
            o.wb.Dati()->Modificata();
        }
        if (manuale) o.app.Calculation(spreadsheet::xlCalculationAutomatic);
        ASSERT_NO_FATAL_FAILURE(confronta("change " + std::to_string(giro)));
        ws.Range("AZ1").Value(double(tra(6)));
        ASSERT_NO_FATAL_FAILURE(confronta("AZ1 after change " + std::to_string(giro)));
    }
    EXPECT_GT(trovati, casi * 15);  // many searches find a cell, so the comparison tells something
}
