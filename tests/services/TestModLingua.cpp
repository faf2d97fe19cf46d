/*
 * Checks the translation service against its text table. Each test loads the table, sets the
 * global current language (1 Italian, 2 English, 3 German, matching the table's columns) and
 * compares Traduci or TraduciInItaliano with expected strings. Look-ups ignore letter case but
 * keep blanks, and they take the first matching row, so several cases pin which of two rows with
 * the same key wins. A plain row-by-row scan, Scansione, is the reference that the service's index
 * must match for every cell. Further tests compare the table's keys with a fixture file and check
 * the included extra texts and out-of-range cells.
 */
#include "services/ModLingua.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Tests change the global LinguaCorrente and may empty the table. SetUp records the language and
// loads the texts, and TearDown puts the language back, so each test starts from the same state.
class Lingua : public ::testing::Test {
protected:
    void SetUp() override {
        linguaPrima_ = ModLingua::LinguaCorrente;
        ModLingua::CaricaTesti();
    }
    void TearDown() override { ModLingua::LinguaCorrente = linguaPrima_; }
    int16_t linguaPrima_ = 0;
};

// One expectation: the language to set, the direction, the input and the expected output. With
// daItaliano true the text must be an Italian key; with false it may be in any of the three
// languages.
struct CasoTraduzione {
    int lingua;
    bool daItaliano;
    std::string testo;
    std::string atteso;
};

TEST_F(Lingua, TraduceSecondoLinguaEDirezione) {
    // From Italian, the text is matched without regard to case in the Italian column only, and the
    // current language's cell of the first matching row comes back. Language 1, or an empty cell,
    // returns the input. Example: "SOSTA" upper-cases to the key of row 3, whose English cell is
    // "dwell", while its German cell is empty, so German gives "sosta".
    const std::vector<CasoTraduzione> casi = {
        // From Italian.
        {2, true, "sosta", "dwell"},
        {3, true, "sosta", "sosta"},            // no German text: the Italian stays
        {1, true, "sosta", "sosta"},
        {3, true, "OK", "OK"},
        {3, true, "Annulla", "Abbrechen"},
        {2, true, "SOSTA", "dwell"},
        {2, true, "Alzata", "rise"},            // the earlier row "alzata" wins over "Alzata"
        {2, true, "Velocità", "velocity"},
        {2, true, "VELOCITÀ", "velocity"},      // accented capital matches "velocità"
        {3, true, "Velocità", "Geschwindigkeit"},
        {3, true, "accelerazione", "Beschleunigung"},
        {3, true, "Accelerazione", "Beschleunigung"},
        {3, true, "ACCELERAZIONE", "Beschleunigung"},
        {2, true, "angolo iniziale", "initial angle"},
        {2, true, "Non trovo alcuna legge di moto in ", "There is motion curve in "},
        {2, true, "Impossibile creare la directory temporanea ", "I can't create the working directory "},
        {2, true, "Impossibile creare la directory temporanea", "Impossibile creare la directory temporanea"},
        {2, true, " è mal definita in alfa= ", " in not definited in alfa= "},
        {2, true, "--- CURVE POLYDYNE ---", "--- POLYDYNE VURVES---"},
        {2, true, "Cilindrica o globoidale + bilanciere",
         "Cylindrical or Globoidal cam with oscillating (index) movement"},
        {3, true, "Cilindrica o globoidale + bilanciere", "Zylinderkurven - Globoidkurven"},
        // From any language.
        {2, false, "Abbrechen", "Cancel"},
        {2, false, "dwell", "dwell"},
        {1, false, "dwell", "sosta"},
        {1, false, "Geschwindigkeit", "velocità"},
        {2, false, "Geschwindigkeit", "velocity"},
        {3, false, "Cancel", "Abbrechen"},
        {3, false, "dwell", "dwell"},           // the German cell of the row is empty
        {2, false, "Rise", "Rise"},             // already a text of the interface language
        {2, false, "sosta", "dwell"},
    };
    // From any language, a text already found in the current language's column stays as it is.
    // Otherwise the other columns are tried in order and the current language's cell of the first
    // matching row is used. Example in English: "Abbrechen" is neither an English cell nor an
    // Italian key; it matches the German cell of the "Annulla" row, whose English "Cancel" comes
    // back.
    for (const auto& c : casi) {
        // Traduci reads the global language rather than taking it as an argument, so it is set
        // before each call.
        ModLingua::LinguaCorrente = static_cast<int16_t>(c.lingua);
        EXPECT_EQ(ModLingua::Traduci(c.testo, c.daItaliano), c.atteso)
            << "lingua " << c.lingua << (c.daItaliano ? " da italiano " : " da ogni lingua ") << '"' << c.testo << '"';
    }
}

// Unknown and empty texts come back unchanged for all three languages and both directions. The
// empty text equals the empty cells, but an empty result cell falls back to the input, so "" is
// still returned.
TEST_F(Lingua, TestoSconosciutoEVuotoTornanoInvariati) {
    for (int lingua = 1; lingua <= 3; ++lingua) {
        ModLingua::LinguaCorrente = static_cast<int16_t>(lingua);
        for (bool daItaliano : {true, false}) {
            EXPECT_EQ(ModLingua::Traduci("testo che non esiste", daItaliano), "testo che non esiste");
            EXPECT_EQ(ModLingua::Traduci("", daItaliano), "");
        }
        EXPECT_EQ(ModLingua::TraduciInItaliano("testo che non esiste"), "testo che non esiste");
    }
}

// The scan goes row by row and, within a row, through columns 1 to 3, so the first row holding the
// text in any language gives its Italian key; language 1 returns the input untouched. Example: ""
// in English or German first equals row 3's empty German cell, because rows 1 and 2 are full in
// all columns, so "sosta" comes back. "Motion curve not found in " reaches row 358, whose key
// repeats row 244's.
TEST_F(Lingua, TraduceInItalianoDaOgniLingua) {
    const std::vector<CasoTraduzione> casi = {
        {2, false, "constant acceleration", "acc. costante"},
        {3, false, "constant acceleration", "acc. costante"},
        {2, false, "Cancel", "Annulla"},
        {3, false, "Abbrechen", "Annulla"},
        {2, false, "Motion curve not found in ", "Non trovo alcuna legge di moto in "},
        {2, false, "cycloidal + harmonic", "cicl+arm"},
        {2, false, "trapezoidal by 7 factor", "trapezoidale 7 coef."},
        {2, false, "RISE", "alzata"},
        // Row by row: the empty German cell of row 3 is the first empty cell.
        {2, false, "", "sosta"},
        {3, false, "", "sosta"},
        {1, false, "dwell", "dwell"},           // Italian interface: unchanged
        {1, false, "", ""},
    };
    for (const auto& c : casi) {
        ModLingua::LinguaCorrente = static_cast<int16_t>(c.lingua);
        EXPECT_EQ(ModLingua::TraduciInItaliano(c.testo), c.atteso) << "lingua " << c.lingua << " \"" << c.testo << '"';
    }
}

// Once SvuotaTesti has run, every look-up returns its input as if no row matched. A second
// CaricaTesti in a row must leave the look-up answering exactly as after one.
TEST_F(Lingua, PrimaDelCaricamentoOgniTestoTornaInvariato) {
    ModLingua::SvuotaTesti();
    ModLingua::LinguaCorrente = 2;
    EXPECT_EQ(ModLingua::Traduci("sosta"), "sosta");
    EXPECT_EQ(ModLingua::Traduci("dwell", false), "dwell");
    EXPECT_EQ(ModLingua::TraduciInItaliano("dwell"), "dwell");
    EXPECT_EQ(ModLingua::TraduciInItaliano(""), "");
    ModLingua::CaricaTesti();
    ModLingua::CaricaTesti();   // loading again changes nothing
    EXPECT_EQ(ModLingua::Traduci("sosta"), "dwell");
}

// Only 1, 2 and 3 name a language column. For 0, 4 and -1 both directions return the text
// unchanged, and no error escapes, since an exception would fail the test.
TEST_F(Lingua, LinguaFuoriIntervalloNonTraduce) {
    for (int16_t lingua : {int16_t{0}, int16_t{4}, int16_t{-1}}) {
        ModLingua::LinguaCorrente = lingua;
        EXPECT_EQ(ModLingua::Traduci("sosta"), "sosta");
        EXPECT_EQ(ModLingua::Traduci("dwell", false), "dwell");
    }
}

// The index must answer exactly as the scan from row 1 that the look-ups are
// defined by. The scans below are that definition, cell by cell, over the
// upper-cased table.
struct Scansione {
    // Upper-cased copy of columns 1 to 3, indexed [row][column] from 1 like Testi, so row 0 and
    // column 0 stay empty and the indices line up.
    std::vector<std::array<std::string, 4>> maiuscole;
    Scansione() : maiuscole(ModLingua::RigheTesti + 1) {
        for (int r = 1; r <= ModLingua::RigheTesti; ++r)
            for (int c = 1; c <= 3; ++c) maiuscole[r][c] = runtime::Maiuscolo(ModLingua::Testi(r, c));
    }

    // Reference model of Traduci. From Italian only column 1 is searched and the first matching
    // row's cell in the current language is taken. From any language the current column is checked
    // first, then the others.
    std::string Traduci(const std::string& testo, int lingua, bool daItaliano) const {
        using ModLingua::Testi;
        const std::string chiave = runtime::Maiuscolo(testo);
        std::string risultato = testo;
        if (daItaliano) {
            if (lingua == 1) return testo;
            for (int r = 1; r <= ModLingua::RigheTesti; ++r)
                if (maiuscole[r][1] == chiave) { risultato = Testi(r, lingua); break; }
        } else {
            bool trovato = false;
            // If the text already is a cell of the current language, risultato keeps the input and
            // the other columns are skipped.
            for (int r = 1; r <= ModLingua::RigheTesti && !trovato; ++r) trovato = maiuscole[r][lingua] == chiave;
            // Columns are tried in ascending order, skipping the current one. Within a column the
            // first matching row wins and stops the whole search.
            for (int c = 1; c <= 3 && !trovato; ++c) {
                if (c == lingua) continue;
                for (int r = 1; r <= ModLingua::RigheTesti; ++r)
                    if (maiuscole[r][c] == chiave) { risultato = Testi(r, lingua); trovato = true; break; }
            }
        }
        // An empty cell, such as a row with no German, gives back the input instead of an empty
        // string.
        return risultato.empty() ? testo : risultato;
    }

    // Reference model of TraduciInItaliano. A row matching in any column beats every later row,
    // and an empty Italian cell falls back to the input.
    std::string InItaliano(const std::string& testo, int lingua) const {
        using ModLingua::Testi;
        if (lingua == 1) return testo;
        const std::string chiave = runtime::Maiuscolo(testo);
        for (int r = 1; r <= ModLingua::RigheTesti; ++r)
            for (int c = 1; c <= 3; ++c)
                if (maiuscole[r][c] == chiave) return Testi(r, 1).empty() ? testo : Testi(r, 1);
        return testo;
    }
};

// The candidates are "", an unknown text, and every loaded cell both as stored and lower-cased, so
// case folding and first-row precedence are exercised for each repeated key. ASSERT ends the test
// at the first difference.
TEST_F(Lingua, GliIndiciDannoLoStessoRisultatoDellaScansione) {
    const Scansione scansione;
    std::vector<std::string> testi = {"", "non esiste"};
    for (int r = 1; r <= ModLingua::RigheCaricate; ++r)
        for (int c = 1; c <= 3; ++c) {
            testi.push_back(ModLingua::Testi(r, c));
            testi.push_back(runtime::Minuscolo(ModLingua::Testi(r, c)));
        }
    for (int lingua = 1; lingua <= 3; ++lingua) {
        ModLingua::LinguaCorrente = static_cast<int16_t>(lingua);
        for (const auto& t : testi) {
            ASSERT_EQ(ModLingua::Traduci(t, true), scansione.Traduci(t, lingua, true)) << lingua << " \"" << t << '"';
            ASSERT_EQ(ModLingua::Traduci(t, false), scansione.Traduci(t, lingua, false)) << lingua << " \"" << t << '"';
            ASSERT_EQ(ModLingua::TraduciInItaliano(t), scansione.InItaliano(t, lingua)) << lingua << " \"" << t << '"';
        }
    }
}

// --- the table itself -------------------------------------------------------

std::vector<std::string> ChiaviAttese() {
    // Reads lines of the form "N|key|", skipping blank lines and lines that start with '#'. The
    // key is everything between the first bar and the final one, so outer blanks survive. Example:
    // "3|sosta|" has its bar at 1 and length 8, giving substr(2, 5) = "sosta".
    std::ifstream f(std::string(ROTAVIA_FIXTURES) + "/services/chiavi_italiane.txt");
    std::vector<std::string> chiavi;
    std::string riga;
    while (std::getline(f, riga)) {
        if (riga.empty() || riga[0] == '#') continue;
        const auto barra = riga.find('|');
        // The number must equal the key's position counted from 1, so a missing, repeated or
        // reordered line fails here.
        EXPECT_EQ(std::stoi(riga.substr(0, barra)), static_cast<int>(chiavi.size()) + 1);
        // The substr below assumes a closing bar; without it the key would lose its last
        // character.
        EXPECT_EQ(riga.back(), '|');
        chiavi.push_back(riga.substr(barra + 1, riga.size() - barra - 2));
    }
    return chiavi;
}

// The 370 keys fill rows 1 to 370 in the file's order. Every later row up to RigheTesti, row 0 and
// column 0 are empty, and every key row has an English text.
TEST_F(Lingua, LaTabellaHaLeChiaviNellOrdineEsatto) {
    const auto chiavi = ChiaviAttese();
    ASSERT_EQ(chiavi.size(), 370u);
    for (int r = 1; r <= 370; ++r) EXPECT_EQ(ModLingua::Testi(r, 1), chiavi[r - 1]) << "riga " << r;
    for (int r = 371; r <= ModLingua::RigheTesti; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(ModLingua::Testi(r, c), "") << r << "," << c;
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(ModLingua::Testi(0, c), "");
    for (int r = 1; r <= 370; ++r) {
        EXPECT_EQ(ModLingua::Testi(r, 0), "");
        EXPECT_FALSE(ModLingua::Testi(r, 2).empty()) << "riga " << r << " senza inglese";
    }
}

// TogliSpazi trims only the ends. Row 131 keeps a double blank inside and is not listed, while row
// 241, which also has an inner double blank, is listed for its trailing blank.
TEST_F(Lingua, LeChiaviConservanoGliSpazi) {
    // Rows whose key has a leading or trailing blank; trimming would change them.
    const std::vector<int> conSpazi = {241, 242, 243, 244, 247, 248, 249, 252, 304, 306, 309, 321,
                                       322, 324, 347, 349, 350, 351, 355, 358, 367, 368};
    std::vector<int> trovate;
    for (int r = 1; r <= 370; ++r) {
        const std::string& k = ModLingua::Testi(r, 1);
        if (k != runtime::TogliSpazi(k)) trovate.push_back(r);
    }
    EXPECT_EQ(trovate, conSpazi);
    EXPECT_EQ(ModLingua::Testi(131, 1), "Il passo costante è  indispensabile per FFT, calcolo coppia, ecc.");
    EXPECT_EQ(ModLingua::Testi(241, 1), "Rotavia  [Editor Leggi di Moto] - ");
    EXPECT_EQ(ModLingua::Testi(252, 1), "Tratto n. ");
    EXPECT_EQ(ModLingua::Testi(243, 1), " non può essere nulla o negativa");
}

// Sample rows fix exact cells, including pairs with the same Italian key: 102 and 271, and 244 and
// 358. Translating from Italian takes the earlier row, so "angolo iniziale" gives "initial angle".
// The later row is reached only through its own English text.
TEST_F(Lingua, RigheCampione) {
    struct Riga { int r; const char* it; const char* en; const char* de; };
    const Riga righe[] = {
        {1, "OK", "OK", "OK"},
        {3, "sosta", "dwell", ""},
        {66, "--- CURVE POLYDYNE ---", "--- POLYDYNE VURVES---", ""},
        {70, "--- POLINOMIALI DI 3°GRADO (7 TRATTI) ---", "--- 3TH DEG. POLYNOMIAL CURVES (7 PERIODS)---", ""},
        {78, "Leggi di moto", "Motion", "Bewegungs"},
        {84, "Cilindrica o globoidale + bilanciere",
         "Cylindrical or Globoidal cam with oscillating (index) movement", "Zylinderkurven - Globoidkurven"},
        {102, "angolo iniziale", "initial angle", ""},
        {271, "angolo iniziale", "start oscillating angle", ""},
        {244, "Non trovo alcuna legge di moto in ", "There is motion curve in ", ""},
        {358, "Non trovo alcuna legge di moto in ", "Motion curve not found in ", ""},
        {330, "Tipo Camma non definto", "Cam type not defined", ""},
        {338, "Tipo Camma non definto o non valido per l'eportazione su Inventor", "Cam type not defined ", ""},
        {225, "Solidedge: diagramma delle alzate", "Solidedge: y(x) plot", ""},
        {306, " ha generato l'errore di runtime n.", " generated runtime error #", ""},
        {320, "E' necessario ricalcolare.", "Pleae, calculate.", ""},
        {355, "Impossibile creare la directory temporanea ", "I can't create the working directory ", ""},
        {370, "Impossibile sommare leggi di moto per questo tipo di camma.",
         "I can't sum motion laws for this cam type.", ""},
    };
    for (const auto& r : righe) {
        EXPECT_EQ(ModLingua::Testi(r.r, 1), r.it) << r.r;
        EXPECT_EQ(ModLingua::Testi(r.r, 2), r.en) << r.r;
        EXPECT_EQ(ModLingua::Testi(r.r, 3), r.de) << r.r;
    }
    // Row 86 holds backslashes, not control characters.
    EXPECT_EQ(ModLingua::Testi(86, 1), std::string("\\t \xC3\xA8 il TAB, \\n \xC3\xA8 A-CAPO"));
    // German only in twelve rows.
    std::vector<int> tedesche;
    for (int r = 1; r <= 370; ++r)
        if (!ModLingua::Testi(r, 3).empty()) tedesche.push_back(r);
    // Outside these twelve rows, a German look-up in the table falls back to the input.
    EXPECT_EQ(tedesche, (std::vector<int>{1, 2, 72, 75, 76, 78, 79, 80, 81, 82, 83, 84}));
    // Repeated keys keep the same English text in both rows.
    for (auto [a, b] : {std::pair{126, 291}, std::pair{179, 253}, std::pair{173, 360}}) {
        EXPECT_EQ(ModLingua::Testi(a, 1), ModLingua::Testi(b, 1));
        EXPECT_EQ(ModLingua::Testi(a, 2), ModLingua::Testi(b, 2));
    }
}

// --- the texts added to the table ------------------------------------------------

struct TestoAggiunto {
    const char* italiano;
    const char* inglese;
    const char* tedesco;
};
// The extra texts, one entry per line of the included list, with Italian, English and German. They
// answer only for keys that the table lacks.
constexpr TestoAggiunto Aggiunti[] = {
#include "services/TestiAggiunti.inc"
};

TEST_F(Lingua, ITestiAggiuntiNonRipetonoLaTabellaEHannoTreLingue) {
    // A key that the table holds would never be read from the list: the table's
    // row wins.
    std::vector<std::string> chiavi;
    for (const TestoAggiunto& t : Aggiunti) {
        const std::string chiave = runtime::Maiuscolo(t.italiano);
        for (int r = 1; r <= ModLingua::RigheTesti; ++r)
            EXPECT_NE(runtime::Maiuscolo(ModLingua::Testi(r, 1)), chiave) << "riga " << r << ": " << t.italiano;
        // Keys are compared upper-cased, so two entries that differ only in letter case also count
        // as a duplicate.
        EXPECT_EQ(std::count(chiavi.begin(), chiavi.end(), chiave), 0) << t.italiano;
        chiavi.push_back(chiave);
        EXPECT_FALSE(std::string(t.inglese).empty()) << t.italiano;
        EXPECT_FALSE(std::string(t.tedesco).empty()) << t.italiano;
    }
}

// Added texts follow the table's rules: case is ignored, blanks count, and language 1 returns the
// key unchanged.
TEST_F(Lingua, ITestiAggiuntiSiTraduconoDallItaliano) {
    const std::string chiave = "Calcolo non eseguito: nessuna legge di moto nella tabella";
    const std::vector<CasoTraduzione> casi = {
        {1, true, chiave, chiave},
        {2, true, chiave, "Calculation not performed: no motion law in the table"},
        {3, true, chiave, "Berechnung nicht durchgeführt: kein Bewegungsgesetz in der Tabelle"},
        {2, true, "CELLA VUOTA", "empty cell"},  // letter case ignored, as for the table
        {3, true, "Non è un file regolare: ", "Keine reguläre Datei: "},
        {2, true, "Non è un file regolare:", "Non è un file regolare:"},  // blanks count
    };
    for (const auto& c : casi) {
        ModLingua::LinguaCorrente = static_cast<int16_t>(c.lingua);
        EXPECT_EQ(ModLingua::Traduci(c.testo, c.daItaliano), c.atteso) << c.lingua << " \"" << c.testo << '"';
    }
    // The table still answers first for its own keys, and the list is not read
    // before the table is loaded.
    ModLingua::LinguaCorrente = 2;
    EXPECT_EQ(ModLingua::Traduci("Non trovo il file "), "Cannot find the file ");
    // Emptying the table silences the list too; reloading brings both back.
    ModLingua::SvuotaTesti();
    EXPECT_EQ(ModLingua::Traduci("cella vuota"), "cella vuota");
    ModLingua::CaricaTesti();
    EXPECT_EQ(ModLingua::Traduci("cella vuota"), "empty cell");
}

// A row of 501 or -1, or a column of 4 or -1, must raise runtime error 9, the number the error
// tests show as "Subscript out of range". Any other exception type fails the test as uncaught.
TEST_F(Lingua, CellaFuoriTabellaSolleva9) {
    for (auto [r, c] : {std::pair{501, 1}, std::pair{-1, 1}, std::pair{1, 4}, std::pair{1, -1}}) {
        try {
            ModLingua::Testi(r, c);
            ADD_FAILURE() << r << "," << c;
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
}

} // namespace
