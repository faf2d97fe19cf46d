// The law catalogue and how the editor's law boxes show it in each language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "editor/CatalogoLeggi.h"

namespace {

// Fixture with no additions of its own, so the non-parameterised tests run on the shared editor
// environment.
class CatalogoEditor : public prova::AmbienteEditor {};

// One expected catalogue entry; the boxes show the English text only when the language is 2 and
// that text is given, otherwise the Italian one.
struct VoceAttesa {
    const char* italiano;
    const char* inglese; // nullptr: shown as stored
};

// Must match EditorLeggi::CatalogoLeggi index by index and in length; the entries starting with
// "---" are the ten section headers counted by the first test.
const VoceAttesa Catalogo[] = {
    {"sosta", "dwell"},
    {"--- SEMPLICI CURVE POLINOMIALI ---", "--- POLYNOMIAL SIMPLE CURVES---"},
    {"vel. costante", "constant velocity"},
    {"acc. costante", "constant acceleration"},
    {"parabola in salita", "parabolic rise"},
    {"parabola in discesa", "parabolic return"},
    {"--- CURVE TRIGONOMETRICHE DI BASE ---", "--- BASIC CURVES---"},
    {"armonica", "harmonic"},
    {"cicloide", "cycloidal"},
    {"ellittica", "elliptical"},
    {"--- CURVE TRIGONOMETRICHE ---", "--- TRIGONOMETRIC CURVES---"},
    {"biarmonica", "double harmonic rise"},
    {"biarm. Inv.", "double harmonic return"},
    {"cicloide + armonica", "cycloidal + harmonic"},
    {"doppia cicloide", "double cycloidal"},
    {"--- CURVE TRIGONOMETRICHE MODIFICATE ---", "--- MODIFIED CURVES---"},
    {"sinusoidale modificata", "modified sine"},
    {"sinusoidale mod. con vel costante", "modified sine with constant velocity"},
    {"trapezoidale modificata", "modified trapezoidal"},
    {"mezza trapezoidale", "half trapezoidal"},
    {"mcv50", nullptr},
    {"mcv70", nullptr},
    {"mcv90", nullptr},
    {"7 coef.", "trapezoidal by 7 factor"},
    {"Universale Melchiorri trig.", nullptr},
    {"--- CURVE POLINOMIALI ---", "--- POLYNOMIAL CURVES---"},
    {"polinomiale per coefficienti o condizioni al contorno", "polynomial with factors or boundary conditions"},
    {"polin. con condizioni su V,A,J", "polynomial with V,A,J boundary condition"},
    {"polin. per punto intermedio", "polynomial with a fit point"},
    {"polin. 2-3", "2-3 polynomial"},
    {"polin. 4° grado", "4th deg. polynomial"},
    {"polin. 3-4-5", "3-4-5 polynomial"},
    {"polin. 3-4-5-6", "3-4-5-6 polynomial rise"},
    {"polin. 3-4-5-6 inversa", "3-4-5-6 polynomial return"},
    {"polin. 3-5", "3-5 polynomial"},
    {"polin. 5° grado", "5th deg. polynomial rise"},
    {"polin. 5° grado inversa", "5th deg. polynomial return"},
    {"polin. 4-5-6-7", "4-5-6-7 polynomial"},
    {"polin. 8° grado", "8th deg. polynomial rise"},
    {"polin. 8° grado inversa", "8th deg. polynomial return"},
    {"polin. 5-6-7-8-9", "5-6-7-8-9 polynomial"},
    {"polin. 6-7-8-9-10-11", "6-7-8-9-10-11 polynomial"},
    {"polin. 5-6-7-8-9-10-11", "5-6-7-8-9-10-11 polynomial"},
    {"polin. 3-4-5-6-7-8-9-10-11", "3-4-5-6-7-8-9-10-11 polynomial"},
    {"polin. P9 (BB, BM)", "P9 (BB, BM) polynomial"},
    {"polin. D (Berzak-Freudenstein)", "Berzak-Freudenstein D polynomial"},
    {"polin. E (Berzak-Freudenstein)", "Berzak-Freudenstein E polynomial"},
    {"--- CURVE DA SERIE DI FOURIER ---", "--- FOURIER SERIES CURVES---"},
    {"armonica 1-3 di Freudenstein", "Freudenstein 1-3 harmonic"},
    {"armonica 1-3-5 di Freudenstein", "Freudenstein 1-3-5 harmonic"},
    {"armonica 1-3 di Gutman", "Gutman 1-3 harmonic"},
    {"armonica 1-3 di Weber", "Weber 1-3 harmonic"},
    {"--- CURVE DA FUNZIONI ALGEBRICHE ---", "--- ALGEBRAIC FUNCTIONS CURVES---"},
    {"--- POLINOMIALI DI 3°GRADO (7 TRATTI) ---", "--- 3TH DEG. POLYNOMIAL CURVES (7 PERIODS)---"},
    {"SMS-3", nullptr},
    {"SMT-3", nullptr},
    {"SMCV-3", nullptr},
    {"Universale Melchiorri poly.", nullptr},
    {"--- CURVE POLYDYNE ---", "--- POLYDYNE VURVES---"},
    {"Dudley", nullptr},
    {"Dudley 2-10-12-14", nullptr},
    {"Peisekah 5-6-7-8-9", nullptr},
    {"Peisekah 5-6-7-8-9-10-11", nullptr},
    {"--- ALTRE CURVE ---", "--- OTHER MOTION CURVES ---"},
    {"SHP-5", nullptr},
    {"vel. costante con raccordi", "constant velocity with fillets"},
    {"spline", nullptr},
    {"moto armonico semplice", "simple harmonic motion"},
    {"utente", "user"},
};

// Parameterised by the language code, so one test body checks the law boxes once per language
// listed in the instantiation below.
class CatalogoLeggiTest : public prova::AmbienteEditor, public ::testing::WithParamInterface<int16_t> {};

TEST_F(CatalogoEditor, CatalogoNellOrdineConDieciIntestazioni) {
    // A fatal assertion, so the loop only runs when both arrays have the same length and neither
    // is read past its end.
    ASSERT_EQ(std::size(Catalogo), static_cast<std::size_t>(EditorLeggi::NumeroVociCatalogo));
    int intestazioni = 0;
    for (std::size_t k = 0; k < std::size(Catalogo); ++k) {
        // The failure message numbers entries from 1, not from the array index.
        EXPECT_STREQ(EditorLeggi::CatalogoLeggi[k], Catalogo[k].italiano) << "entry " << k + 1;
        // The bool result adds 0 or 1. It is applied to the expected Italian text, so a header is
        // counted only if the library text also matched.
        intestazioni += EditorLeggi::RigaSenzaLegge(Catalogo[k].italiano);
    }
    EXPECT_EQ(intestazioni, 10);
}

// The cases show that empty text and text starting with three dashes have no law, while two
// dashes, a leading space or an ordinary law name do; the text is not trimmed first.
TEST_F(CatalogoEditor, RigaSenzaLeggeVuotaOIntestazione) {
    const struct {
        const char* testo;
        bool senza;
    } casi[] = {{"", true}, {"---", true}, {"--- ALTRE CURVE ---", true}, {"-- x", false}, {" ---", false},
                {"sosta", false}, {"cicl+arm", false}};
    // The text is printed in quotes so a failure on the empty case is still readable.
    for (const auto& c : casi) EXPECT_EQ(EditorLeggi::RigaSenzaLegge(c.testo), c.senza) << '"' << c.testo << '"';
}

// Every law box of rows 1 to 31 lists the catalogue in the language of the
// moment the editor was created, with nothing chosen; row 0 is not filled.
TEST_P(CatalogoLeggiTest, CaselleDelleRigheInLinguaConNullaScelto) {
    const int16_t lingua = GetParam();
    // The language is set before the editor is created, because the boxes keep the language in
    // force at creation.
    Lingua(lingua);
    prova::CartellaCamma(app, 5, {});
    std::vector<std::string> attese;
    // Languages 1 and 3 both expect the Italian texts, and language 2 falls back to Italian for
    // names without a translation, e.g. "mcv50" or "spline".
    for (const auto& v : Catalogo) attese.push_back(lingua == 2 && v.inglese ? v.inglese : v.italiano);
    FormLeggi& editor = Editor();
    // Rows run from 1 to NumeroRighe inclusive; row 0 is checked on its own after the loop.
    for (int i = 1; i <= EditorLeggi::NumeroRighe; ++i) {
        std::vector<std::string> voci;
        for (int k = 0; k < editor.Combo1(i).ListCount(); ++k) voci.push_back(editor.Combo1(i).List(k));
        EXPECT_EQ(voci, attese) << "row " << i;
        // An index of -1 together with empty text means no law is chosen in a freshly filled box.
        EXPECT_EQ(editor.Combo1(i).ListIndex(), -1) << "row " << i;
        EXPECT_EQ(editor.Combo1(i).Text(), "") << "row " << i;
    }
    EXPECT_EQ(editor.Combo1(0).ListCount(), 0);
    // Creating and filling the editor must not show any message box.
    EXPECT_TRUE(Messaggi().empty());
}

// Three languages; only 2 changes the expected lists, and 3 shows that another code keeps the
// Italian catalogue.
INSTANTIATE_TEST_SUITE_P(Lingue, CatalogoLeggiTest, ::testing::Values(int16_t{1}, int16_t{2}, int16_t{3}));

} // namespace
