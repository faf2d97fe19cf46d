// The tube computations on new workbooks made from the tube templates: the
// worked example of each template's first row comes out as the sizing of
// flexible hoses and rigid tubes computes it, with the template's own verdict
// read back by the hose computation.
#include <cmath>

#include "templates/Aiuto.h"
#include "tubes/ModTubiFlex.h"
#include "tubes/ModTubiHard.h"

using spreadsheet::Valore;

namespace {

// A new workbook from a template in a host registered as the running application.
struct Registrata : prova::Nuova {
    explicit Registrata(const std::string& modello) : Nuova(modello) { spreadsheet::RegistraApplicazione(app); }
    ~Registrata() { spreadsheet::RevocaApplicazione(); }
};

double N(const spreadsheet::Worksheet& ws, const char* cella) { return ws.Range(cella).Value().ComeNumero(); }

struct Atteso {
    const char* cella;
    double valore;  // to the six or fifteen significant digits the worked example gives
    double tolleranza;
};

} // namespace

TEST(TubiModelli, TheHoseExampleRowIsSizedAndItsVerdictFollowsTheLimits) {
    Registrata n("ConduraFlex");
    auto ws = n.wb.Worksheets("Calcolo Flex");
    ModTubiFlex::CalcolaTubiFlex();
    // B 0.5, D 1000, E 10, flow 30: G 12.7, H 126.677, I 126.677, J 1.26677, M 3.94705.
    const Atteso attesi[] = {{"G9", 12.7, 1e-12}, {"H9", 126.677, 5e-4}, {"I9", 126.677, 5e-4},
                             {"J9", 1.26677, 5e-6}, {"L9", 30, 0},        {"M9", 3.94705, 5e-6}};
    for (const auto& a : attesi) EXPECT_NEAR(N(ws, a.cella), a.valore, a.tolleranza) << a.cella;
    EXPECT_EQ(ws.Range("K9").Value(), n.wb.Worksheets("Serie Tubi Flex").Range("K5").Value());
    EXPECT_EQ(ws.Range("N9").Value(), Valore("Tubo OK"));
    EXPECT_TRUE(ws.Range("O9").Value().IsEmpty());

    // A limit of 3.5 for its category makes the hose too small: O 0.127729, P 0.0619457.
    for (long r = 3; r <= 5; ++r)
        if (ws.Cells(r, 1).Value() == ws.Range("K9").Value()) ws.Cells(r, 3).Value(3.5);
    ModTubiFlex::CalcolaTubiFlex();
    EXPECT_EQ(ws.Range("N9").Value(), Valore("Tubo SCARSO"));
    EXPECT_NEAR(N(ws, "O9"), 0.127729, 5e-7);
    EXPECT_NEAR(N(ws, "P9"), 0.0619457, 5e-8);
    // The rows without a hose stay empty.
    EXPECT_TRUE(ws.Range("G10").Value().IsEmpty());
    EXPECT_EQ(ws.Range("N10").Value(), Valore(""));

    // Hoses whose velocity cannot be computed, below the example: no velocity and
    // no verdict of their own, and none of the row above.
    ws.Range("B10").Value(0.0);
    ws.Range("B11").Value("0,5");
    ModTubiFlex::CalcolaTubiFlex();
    for (const char* riga : {"10", "11"}) {
        SCOPED_TRACE(riga);
        EXPECT_EQ(ws.Range(std::string("M") + riga).Value(), Valore("Errore"));
        EXPECT_EQ(ws.Range(std::string("N") + riga).Value(), Valore(""));
        EXPECT_TRUE(ws.Range(std::string("O") + riga).Value().IsEmpty());
    }
}

TEST(TubiModelli, TheRigidTubeExampleRowIsSized) {
    Registrata n("ConduraHard");
    auto ws = n.wb.Worksheets("Calcolo Hard");
    ModTubiHard::CalcolaTubiHard();
    const Atteso attesi[] = {{"H9", 201.061929829747, 1e-11}, {"I9", 1005.30964914873, 1e-10},
                             {"J9", 10.0530964914873, 1e-12}, {"M9", 4.97359197162173, 1e-13},
                             {"Q9", 0.1, 0},                  {"R9", 1228.25921110129, 1e-10},
                             {"S9", 0.0814160391358572, 1e-15}, {"T9", 0.432702501531091, 1e-14},
                             {"U9", 100, 0},                  {"V9", 0.603134116432899, 1e-14},
                             {"X9", 20.4327025015311, 1e-12},  {"Y9", 7, 0}};
    for (const auto& a : attesi) EXPECT_NEAR(N(ws, a.cella), a.valore, a.tolleranza) << a.cella;
    EXPECT_EQ(ws.Range("W9").Value(), Valore("Spess. OK"));
    // With calculation automatic again the template's verdict follows the velocity.
    EXPECT_EQ(ws.Range("N9").Value(), Valore("Tubo OK"));
    EXPECT_TRUE(ws.Range("H10").Value().IsEmpty());
}
