// A row whose computation fails below a good row: what the failed steps would
// have set, and all that rests on them, read "Errore", never the good row's
// values (nor what the row's own cells held before the run); the good rows
// around it come out as they always do.
#include <algorithm>

#include "CartellaTubi.h"

namespace {

using namespace prova_tubi;

const Valore Errore = "Errore";

// A cell of the failing row 10: in its calculation row, in its series row, or a
// cell of the category block.
enum class Dove { Riga, Serie, Blocco };

struct Modifica {
    Dove dove;
    const char* colonna;  // the cell itself for the block
    Valore valore;
};

struct Valore0 {
    const char* colonna;
    double valore;
};

struct CasoRigaFallita {
    const char* nome;
    const Modulo* modulo;
    std::vector<Modifica> modifiche;
    std::vector<std::string> errore;  // every other output column holds a number (W its word)
    std::vector<Valore0> valori;      // what the row's own good steps give
};

// The output columns that hold numbers in a good row marked "Tubo SCARSO".
std::vector<std::string> ColonneNumeriche(const Modulo& m) {
    if (&m == &Flex) return {"G", "H", "I", "J", "L", "M", "O", "P"};
    return {"H", "I", "J", "M", "O", "P", "Q", "R", "S", "T", "U", "V", "X", "Y"};
}

TEST(RigheFallite, AFailedStepGivesErroreToAllThatRestsOnItAndTheRunGoesOn) {
    const CasoRigaFallita casi[] = {
        {"hard, length 0", &Hard, {{Dove::Riga, "D", 0.0}}, {"V", "W"},
         {{"I", 0}, {"J", 0}, {"S", 0}, {"T", 0}, {"X", 20}}},
        {"hard, length a text, the row's I filled", &Hard, {{Dove::Riga, "D", "abc"}, {Dove::Riga, "I", 77.0}},
         {"I", "J", "S", "T", "V", "W", "X"}, {}},
        // A measure that no tube has fails every step that takes it, as a text does:
        // a bore of 0 or less, a diameter, wall, length, flow or closing time below 0.
        {"hard, 20 x 10: inner diameter 0", &Hard, {{Dove::Riga, "C", 10.0}, {Dove::Riga, "G", 0.0}},
         {"H", "I", "J", "M", "O", "P", "T", "V", "W", "X"}, {}},
        {"hard, 0 x 6.25: inner diameter -12.5", &Hard,
         {{Dove::Riga, "B", 0.0}, {Dove::Riga, "C", 6.25}, {Dove::Riga, "G", -12.5}},
         {"H", "I", "J", "M", "O", "P", "T", "V", "W", "X"}, {}},
        {"hard, diameter -20", &Hard, {{Dove::Riga, "B", -20.0}}, {"R", "S", "T", "V", "W", "X"}, {}},
        {"hard, wall -2", &Hard, {{Dove::Riga, "C", -2.0}}, {"R", "S", "T", "V", "W", "X"}, {}},
        {"hard, length -5000", &Hard, {{Dove::Riga, "D", -5000.0}}, {"I", "J", "S", "T", "V", "W", "X"}, {}},
        {"hard, flow -60", &Hard, {{Dove::Serie, "L", -60.0}}, {"M", "O", "P", "T", "V", "W", "X"}, {}},
        {"hard, closing time -0.1", &Hard, {{Dove::Serie, "P", -0.1}}, {"S", "T", "V", "W", "X"}, {{"Q", -0.1}}},
        {"hard, inner diameter a text, the row's H and M filled", &Hard,
         {{Dove::Riga, "G", "abc"}, {Dove::Riga, "H", 33.0}, {Dove::Riga, "M", 2.0}},
         {"H", "I", "J", "M", "O", "P", "T", "V", "W", "X"}, {}},
        {"hard, closing time 0", &Hard, {{Dove::Serie, "P", 0.0}}, {"S", "T", "V", "W", "X"}, {{"Q", 0}}},
        {"hard, limit 0 of the row's category", &Hard, {{Dove::Blocco, "C4", 0.0}, {Dove::Riga, "K", "LP"}},
         {"O", "P"}, {}},
        {"flex, diameter 0", &Flex, {{Dove::Riga, "B", 0.0}}, {"G", "H", "I", "J", "M", "O", "P"}, {{"L", 30}}},
        {"flex, diameter -0.5", &Flex, {{Dove::Riga, "B", -0.5}}, {"G", "H", "I", "J", "M", "O", "P"}, {{"L", 30}}},
        {"flex, length -1000", &Flex, {{Dove::Riga, "D", -1000.0}}, {"I", "J"}, {}},
        {"flex, flow -30", &Flex, {{Dove::Serie, "L", -30.0}}, {"M", "O", "P"}, {{"L", -30}}},
        {"flex, diameter with a decimal comma", &Flex, {{Dove::Riga, "B", "0,5"}}, {"G", "H", "I", "J", "M", "O", "P"},
         {{"L", 30}}},
        {"flex, diameter an error value", &Flex, {{Dove::Riga, "B", ErroreCella::NonDisp}},
         {"G", "H", "I", "J", "M", "O", "P"}, {}},
        {"flex, length a text", &Flex, {{Dove::Riga, "D", "abc"}}, {"I", "J"}, {}},
        {"flex, limit 0 of the row's category", &Flex, {{Dove::Blocco, "C4", 0.0}, {Dove::Serie, "K", "LP"}},
         {"O", "P"}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const Modulo& m = *c.modulo;
        CartellaTubi t;
        const Worksheet& calcolo = t.*(m.calcolo);
        MettiBlocco(calcolo, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
        for (long riga : {9L, 10L, 11L}) m.riga(t, riga, "Tubo SCARSO", "HP");
        for (const auto& mod : c.modifiche) {
            switch (mod.dove) {
            case Dove::Riga: Metti(calcolo, mod.colonna, 10, mod.valore); break;
            case Dove::Serie: Metti(t.*(m.serie), mod.colonna, 6, mod.valore); break;
            case Dove::Blocco: calcolo.Range(mod.colonna).Value(mod.valore); break;
            }
        }
        m.calcola();

        auto errore = [&](const std::string& colonna) {
            return std::find(c.errore.begin(), c.errore.end(), colonna) != c.errore.end();
        };
        for (const auto& colonna : c.errore) EXPECT_EQ(Leggi(calcolo, colonna, 10), Errore) << colonna;
        for (const auto& colonna : ColonneNumeriche(m)) {
            if (!errore(colonna)) { EXPECT_TRUE(Leggi(calcolo, colonna, 10).IsNumero()) << colonna; }
        }
        if (&m == &Hard && !errore("W")) {
            const Valore W = Leggi(calcolo, "W", 10);
            EXPECT_TRUE(W == Valore("Spess. OK") || W == Valore("Spess. SCARSO")) << W;
        }
        for (const auto& v : c.valori) EXPECT_EQ(Leggi(calcolo, v.colonna, 10), Valore(v.valore)) << v.colonna;

        // The good rows before and after it: complete, and alike.
        const auto uscite = ColonneNumeriche(m);
        for (const auto& colonna : uscite) EXPECT_TRUE(Leggi(calcolo, colonna, 9).IsNumero()) << colonna;
        EXPECT_EQ(Contenuto(calcolo, Colonne('G', 'Y'), 11, 11), Contenuto(calcolo, Colonne('G', 'Y'), 9, 9));
    }
}

} // namespace
