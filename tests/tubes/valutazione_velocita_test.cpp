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

// The same, for a bad value in the category block, which every row reads.
TEST(ValutazioneVelocita, ABadCategoryBlockNeverStopsTheRun) {
    const Valore cattivi[] = {"abc", ErroreCella::Div0, Valore(), 0.0, -4.0};
    for (const Modulo* m : Moduli) {
        for (const char* cella : {"A3", "B3", "C3"}) {
            for (const auto& v : cattivi) {
                SCOPED_TRACE(std::string(m->nome) + " " + cella + " = " + spreadsheet::Descrivi(v));
                CartellaTubi t;
                const Worksheet& calcolo = t.*(m->calcolo);
                MettiBlocco(calcolo, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
                calcolo.Range(cella).Value(v);
                m->riga(t, 9, Scarso, "HP");
                m->riga(t, 10, Esuberante, "HP");
                EXPECT_NO_THROW(m->calcola());
                for (long riga : {9L, 10L}) {
                    EXPECT_TRUE(Leggi(calcolo, "M", riga).IsNumero());
                    // A limit that is no number, or 0, and the root of a negative ratio give
                    // "Errore", never another row's ratio.
                    for (const char* colonna : {"O", "P"}) {
                        const Valore x = Leggi(calcolo, colonna, riga);
                        EXPECT_TRUE(x.IsEmpty() || x.IsNumero() || x == Valore("Errore")) << colonna << riga << " " << x;
                    }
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
