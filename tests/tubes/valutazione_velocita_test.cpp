// What both tube computations do alike: the velocity of a marked row measured
// against the limit of its category, bad input that never stops the run, and a
// workbook that is not a tube workbook.
#include "CartellaTubi.h"

namespace {

using namespace prova_tubi;

const Valore Scarso = "Tubo SCARSO";
const Valore Esuberante = "Tubo esuberante";

struct CasoVerdetto {
    const char* nome;
    Valore A[3];
    Valore N, K;
    const char* limite;  // the cell whose limit the row is measured against; nullptr: none
};

// Row 9 is a marked row of category "HP", so that a ratio exists before row 10,
// the row of the case, is evaluated.
TEST(ValutazioneVelocita, TheLimitOfTheRowsCategoryOrNoneByVerdictAndCategory) {
    const CasoVerdetto casi[] = {
        {"scarso, own category", {"HP", "LP", "MP"}, Scarso, "LP", "C4"},
        {"esuberante, own category", {"HP", "LP", "MP"}, Esuberante, "MP", "B5"},
        {"A3 and A5 alike: A5", {"HP", "LP", "HP"}, Scarso, "HP", "C5"},
        {"A4 and A5 alike: A5", {"LP", "HP", "HP"}, Esuberante, "HP", "B5"},
        {"A3 and A4 alike: A4", {"HP", "HP", "LP"}, Scarso, "HP", "C4"},
        {"category by value", {"HP", 2.0, "MP"}, Scarso, 2.0, "C4"},
        {"a number is no text", {"HP", "'2", "MP"}, Scarso, 2.0, nullptr},
        {"an error among the categories counts as equal", {"HP", "LP", ErroreCella::NonDisp}, Scarso, "HP", "C5"},
        {"an error value in N counts as SCARSO", {"HP", "LP", "MP"}, ErroreCella::NonDisp, "LP", "C4"},
        {"lower case", {"HP", "LP", "MP"}, "tubo scarso", "HP", nullptr},
        {"upper case", {"HP", "LP", "MP"}, "TUBO ESUBERANTE", "HP", nullptr},
        {"trailing blank", {"HP", "LP", "MP"}, "Tubo SCARSO ", "HP", nullptr},
        {"leading blank", {"HP", "LP", "MP"}, " Tubo esuberante", "HP", nullptr},
        {"another verdict", {"HP", "LP", "MP"}, "OK", "HP", nullptr},
        {"no verdict", {"HP", "LP", "MP"}, Valore(), "HP", nullptr},
        {"a category in no A cell", {"HP", "LP", "MP"}, Scarso, "ZZ", nullptr},
        {"a category in no A cell, esuberante", {"HP", "LP", "MP"}, Esuberante, "ZZ", nullptr},
    };
    for (const Modulo* m : Moduli) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(m->nome) + ": " + c.nome);
            CartellaTubi t;
            const Worksheet& calcolo = t.*(m->calcolo);
            MettiBlocco(calcolo, {{c.A[0], c.A[1], c.A[2]}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
            m->riga(t, 9, Scarso, "HP");
            m->riga(t, 10, c.N, c.K);
            Metti(calcolo, "O", 10, "old");
            Metti(calcolo, "P", 10, "old");
            m->calcola();

            const Valore O = Leggi(calcolo, "O", 10), P = Leggi(calcolo, "P", 10);
            ASSERT_TRUE(Leggi(calcolo, "O", 9).IsNumero());
            if (!c.limite) {
                EXPECT_TRUE(O.IsEmpty()) << O;
                EXPECT_TRUE(P.IsEmpty()) << P;
                continue;
            }
            const double r = Leggi(calcolo, "M", 10).Numero() / calcolo.Range(c.limite).Value().Numero();
            const bool scarso = c.limite[0] == 'C';
            ASSERT_TRUE(O.IsNumero()) << O;
            ASSERT_TRUE(P.IsNumero()) << P;
            EXPECT_DOUBLE_EQ(O.Numero(), scarso ? std::fabs(1 - r) : 1 - r);
            EXPECT_DOUBLE_EQ(P.Numero(), std::sqrt(r) - 1);
        }
    }
}

// A bore scaled by 1 + P brings the velocity to the limit.
TEST(ValutazioneVelocita, TheBoreChangeBringsTheVelocityToTheLimit) {
    for (const Modulo* m : Moduli) {
        for (double limite : {1.0, 4.0, 9.0}) {
            SCOPED_TRACE(std::string(m->nome) + " limit " + std::to_string(limite));
            CartellaTubi t;
            const Worksheet& calcolo = t.*(m->calcolo);
            MettiBlocco(calcolo, {{"HP", "", ""}, {limite, 0.0, 0.0}, {limite, 0.0, 0.0}});
            m->riga(t, 9, Scarso, "HP");
            m->riga(t, 10, Esuberante, "HP");
            m->calcola();
            for (long riga : {9L, 10L}) {
                const double M = Leggi(calcolo, "M", riga).Numero();
                const double P = Leggi(calcolo, "P", riga).Numero();
                EXPECT_NEAR(M / ((1 + P) * (1 + P)), limite, 1e-12 * limite);
            }
        }
    }
}

// A bad value in any cell that a row reads never stops the run: the next row
// with the same data as the first gets the same results.
TEST(ValutazioneVelocita, BadInputNeverStopsTheRun) {
    const Valore cattivi[] = {"abc", ErroreCella::Div0, Valore(), 0.0, -1.0, true};
    struct Ingresso {
        const char* colonna;
        bool serie;  // in the series row of row 10, else in row 10 itself
    };
    const std::vector<Ingresso> ingressiFlex = {{"B", false}, {"D", false}, {"E", false}, {"N", false},
                                                {"K", true},  {"L", true}};
    const std::vector<Ingresso> ingressiHard = {
        {"B", false}, {"C", false}, {"D", false}, {"E", false}, {"G", false}, {"H", false}, {"I", false},
        {"K", false}, {"M", false}, {"N", false}, {"L", true},  {"N", true},  {"O", true},  {"P", true},
        {"Q", true},  {"S", true},  {"T", true},  {"U", true},  {"W", true},  {"X", true}};
    for (const Modulo* m : Moduli) {
        const auto& ingressi = m == &Flex ? ingressiFlex : ingressiHard;
        const auto uscite = m == &Flex ? Colonne('G', 'P') : Colonne('H', 'Y');
        for (const auto& in : ingressi) {
            for (const auto& v : cattivi) {
                SCOPED_TRACE(std::string(m->nome) + " " + (in.serie ? "series " : "") + in.colonna + " = " +
                             spreadsheet::Descrivi(v));
                CartellaTubi t;
                const Worksheet& calcolo = t.*(m->calcolo);
                MettiBlocco(calcolo, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
                for (long riga : {9L, 10L, 11L}) m->riga(t, riga, Scarso, "HP");
                Metti(in.serie ? t.*(m->serie) : calcolo, in.colonna, in.serie ? 6 : 10, v);
                EXPECT_NO_THROW(m->calcola());
                EXPECT_EQ(Contenuto(calcolo, uscite, 11, 11), Contenuto(calcolo, uscite, 9, 9));
            }
        }
    }
}

// The same, for a bad value in the category block, which every row reads. Both
// rows are of category "HP", the category of A3: row 9 ("Tubo SCARSO") is
// measured against C3, row 10 ("Tubo esuberante") against B3. A bad limit gives
// "Errore" to the row it is the limit of, in O and P (a negative one in P alone,
// the root of a negative ratio; O is then |1 - r| or 1 - r, that is 1 + M / 4 for
// -4), and the other row keeps its numbers. A3 no longer "HP" leaves both rows
// without a limit (O and P empty); an error value in A3 counts as equal, so both
// keep their numbers.
TEST(ValutazioneVelocita, ABadCategoryBlockNeverStopsTheRun) {
    enum class Esito { Numeri, Vuoti, Errore, LimiteNegativo };
    // Worked out by hand from the rows' data and the block's good limits (C3 3.5,
    // B3 5): the hose of 0.5 in at 30 l/min (M = 400 × 30 / (6π × 12.7²), the
    // worked hose row), the tube of bore 16 at 60 l/min (M = 400 × 60 / (6π × 16²),
    // the worked tube row).
    struct Attesi {
        double M, O9, P9, O10, P10;
    };
    const Attesi flex{3.947050482779974, 0.1277287093657069, 0.061945718653127146, 0.2105899034440052,
                      -0.11151246685392668};
    const Attesi hard{4.973591971621734, 0.4210262776062097, 0.19206806752224082, 0.005281605675653167,
                      -0.0026442989964178265};
    using E = Esito;
    struct Caso {
        const char* cella;
        Valore valore;
        Esito riga9, riga10;
    };
    const Caso casi[] = {
        {"A3", "abc", E::Vuoti, E::Vuoti},
        {"A3", ErroreCella::Div0, E::Numeri, E::Numeri},
        {"A3", Valore(), E::Vuoti, E::Vuoti},
        {"A3", 0.0, E::Vuoti, E::Vuoti},
        {"A3", -4.0, E::Vuoti, E::Vuoti},
        {"C3", "abc", E::Errore, E::Numeri},
        {"C3", ErroreCella::Div0, E::Errore, E::Numeri},
        {"C3", Valore(), E::Errore, E::Numeri},
        {"C3", 0.0, E::Errore, E::Numeri},
        {"C3", -4.0, E::LimiteNegativo, E::Numeri},
        {"B3", "abc", E::Numeri, E::Errore},
        {"B3", ErroreCella::Div0, E::Numeri, E::Errore},
        {"B3", Valore(), E::Numeri, E::Errore},
        {"B3", 0.0, E::Numeri, E::Errore},
        {"B3", -4.0, E::Numeri, E::LimiteNegativo},
    };
    for (const Modulo* m : Moduli) {
        const Attesi& a = m == &Flex ? flex : hard;
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(m->nome) + " " + c.cella + " = " + spreadsheet::Descrivi(c.valore));
            CartellaTubi t;
            const Worksheet& calcolo = t.*(m->calcolo);
            MettiBlocco(calcolo, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
            calcolo.Range(c.cella).Value(c.valore);
            m->riga(t, 9, Scarso, "HP");
            m->riga(t, 10, Esuberante, "HP");
            EXPECT_NO_THROW(m->calcola());
            const struct {
                long riga;
                Esito esito;
                double O, P;
            } righe[] = {{9, c.riga9, a.O9, a.P9}, {10, c.riga10, a.O10, a.P10}};
            for (const auto& r : righe) {
                SCOPED_TRACE(r.riga);
                EXPECT_NEAR(Leggi(calcolo, "M", r.riga).Numero(), a.M, 1e-12);
                const Valore O = Leggi(calcolo, "O", r.riga), P = Leggi(calcolo, "P", r.riga);
                switch (r.esito) {
                case E::Numeri:
                    ASSERT_TRUE(O.IsNumero() && P.IsNumero()) << O << " " << P;
                    EXPECT_NEAR(O.Numero(), r.O, 1e-12);
                    EXPECT_NEAR(P.Numero(), r.P, 1e-12);
                    break;
                case E::Vuoti:
                    EXPECT_TRUE(O.IsEmpty()) << O;
                    EXPECT_TRUE(P.IsEmpty()) << P;
                    break;
                case E::Errore:
                    EXPECT_EQ(O, Valore("Errore"));
                    EXPECT_EQ(P, Valore("Errore"));
                    break;
                case E::LimiteNegativo:
                    ASSERT_TRUE(O.IsNumero()) << O;
                    EXPECT_NEAR(O.Numero(), 1 + a.M / 4, 1e-12);
                    EXPECT_EQ(P, Valore("Errore"));
                    break;
                }
            }
        }
    }
}

// A workbook without the tube sheets keeps every cell; so does a run with no
// workbook open or no host running.
TEST(ValutazioneVelocita, NothingChangesOutsideATubeWorkbook) {
    for (const Modulo* m : Moduli) {
        SCOPED_TRACE(m->nome);
        CartellaTubi t(false);
        Worksheet foglio = t.wb.Sheets(1L);
        for (long riga = 1; riga <= 510; riga += 7)
            for (const auto& c : Colonne('A', 'Z')) Metti(foglio, c, riga, c == "B" || c == "C" ? Valore(1.5) : Valore(c));
        const auto prima = Contenuto(foglio, Colonne('A', 'Z'), 1, 510);
        m->calcola();
        EXPECT_EQ(Contenuto(foglio, Colonne('A', 'Z'), 1, 510), prima);
    }
    for (const Modulo* m : Moduli) {
        SCOPED_TRACE(m->nome);
        {
            spreadsheet::Application vuota = spreadsheet::Application::Nuova();
            spreadsheet::RegistraApplicazione(vuota);
            EXPECT_NO_THROW(m->calcola());
        }
        spreadsheet::RevocaApplicazione();
        EXPECT_NO_THROW(m->calcola());
    }
}

} // namespace
