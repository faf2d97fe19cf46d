// The dialogs' illustrations: drawn from the law library, so that each curve
// passes through the law's values; written out as SVG and PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/Form7coef.h"
#include "lawdialogs/FormPolinomiDueValori.h"
#include "lawdialogs/FormPuntoCambio.h"
#include "lawdialogs/FormTrig.h"
#include "lawdialogs/FormValoriSemplici.h"
#include "lawdialogs/FormVelocitaCostante.h"
#include "platform/spreadsheet/Aiuto.h"
#include "platform/ui/PictureBox.h"

namespace {

using prova::RigaLegge;

// Picks which of s, v and a from ModLeggi::CalcolaLegge the helper Legge returns.
enum class Uscita { S, V, A };

// These values are compared exactly with TrattoDisegnato::colore, so a curve is found by its
// colour alone.
constexpr long Nero = 0x000000, Blu = 0xFF0000, Verde = 0x00C000, Rosso = 0x0000FF;

// The law on a segment of width 1 and rise 1, evaluated by the library's own entry.
double Legge(const std::string& legge, const std::string& parametri, Uscita u, double X) {
    const ModLeggi::Applicazione nessuna = nullptr;
    std::string testo = parametri;
    // The outputs start at zero, so a failed evaluation fails the expectation and still returns 0.
    double x = X, s = 0, v = 0, a = 0;
    ModLeggi::TabellaTratti tratti;
    EXPECT_TRUE(ModLeggi::CalcolaLegge(nessuna, legge, 0.0, x, 1.0, testo, "", int16_t{2}, 1.0, 0.0, 1.0, false, s, v,
                                       a, tratti));
    return u == Uscita::S ? s : u == Uscita::V ? v : a;
}

// The point of the curve drawn in `colore` that starts at x, as drawn.
bool PuntoDisegnato(const ui::PictureBox& p, long colore, double x, double& y) {
    // Returns y1 of the first stroke in the colour that starts within 1e-12 of x, which is the
    // curve's drawn value at x when x is a sample point.
    for (const ui::TrattoDisegnato& t : p.TrattiPersistenti())
        if (t.colore == colore && std::fabs(t.x1 - x) < 1e-12) {
            y = t.y1;
            return true;
        }
    // The result is false when no stroke of that colour starts at x, for example when x falls
    // between the drawing's samples.
    return false;
}

// Reads the whole file as bytes, so the PNG signature can be checked as well as the SVG text.
std::string Leggi(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Illustrazioni : public prova::AmbienteDialoghi {};

TEST_F(Illustrazioni, CurveDallaLibreria) {
    // picture is a function, so ui::Istanza fetches the dialog only when its case runs, not when
    // the table is built.
    const struct {
        const char* dialogo;
        std::function<const ui::PictureBox&()> picture;
        long colore;
        const char* legge;
        const char* parametri;
        Uscita uscita;
    } casi[] = {
        {"Form7coef", [] { return std::cref(ui::Istanza<Form7coef>().Picture1); }, Verde, "7 coef.",
         ".125-.25-.125-0-.125-.25-.125", Uscita::A},
        {"FormDoppiaCicloide", [] { return std::cref(ui::Istanza<FormDoppiaCicloide>().Picture1); }, Nero,
         "doppia cicloide", "", Uscita::S},
        {"FormCiclArm", [] { return std::cref(ui::Istanza<FormCiclArm>().Picture1); }, Nero, "cicloide + armonica",
         "0.5", Uscita::S},
        {"FormPolyPntIntermedio", [] { return std::cref(ui::Istanza<FormPolyPntIntermedio>().Picture1); }, Nero,
         "polin. per punto intermedio", "0.4;0.6", Uscita::S},
        {"FormP9", [] { return std::cref(ui::Istanza<FormP9>().Picture1); }, Verde, "polin. P9 (BB, BM)", "120;-30",
         Uscita::A},
        {"FormDudley direct", [] { return std::cref(ui::Istanza<FormDudley>().Picture1); }, Nero, "Dudley", "10|1",
         Uscita::S},
        {"FormDudley inverse", [] { return std::cref(ui::Istanza<FormDudley>().Picture1); }, Blu, "Dudley", "10|0",
         Uscita::S},
        {"FormMotoArmonico", [] { return std::cref(ui::Istanza<FormMotoArmonico>().Picture1); }, Nero,
         "moto armonico semplice", "2-4", Uscita::S},
        {"FormSMVcost S", [] { return std::cref(ui::Istanza<FormSMVcost>().Picture1); }, Nero,
         "sinusoidale mod. con vel costante", "50", Uscita::S},
        {"FormSMVcost V", [] { return std::cref(ui::Istanza<FormSMVcost>().Picture1); }, Blu,
         "sinusoidale mod. con vel costante", "50", Uscita::V},
        {"FormSMVcost A", [] { return std::cref(ui::Istanza<FormSMVcost>().Picture1); }, Verde,
         "sinusoidale mod. con vel costante", "50", Uscita::A},
        {"FormTrig cycloid", [] { return std::cref(ui::Istanza<FormTrig>().Picture1); }, Nero, "cicloide", "0-1",
         Uscita::S},
        {"FormTrig harmonic", [] { return std::cref(ui::Istanza<FormTrig>().Picture2); }, Nero, "armonica", "0-1",
         Uscita::S},
        {"FormVcost S", [] { return std::cref(ui::Istanza<FormVcost>().Picture1); }, Nero, "vel. costante", "",
         Uscita::S},
        {"FormVcost V", [] { return std::cref(ui::Istanza<FormVcost>().Picture1); }, Blu, "vel. costante", "",
         Uscita::V},
    };
    CartellaTemporanea cartella;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dialogo);
        const ui::PictureBox& p = c.picture();
        // An ASSERT inside the loop returns from the whole test, so a missing point also skips
        // every later case.
        for (double x : {0.0, 0.25, 0.5, 0.75}) {
            double y = 0;
            ASSERT_TRUE(PuntoDisegnato(p, c.colore, x, y)) << x;
            // The same unit segment goes to Legge, so the picture's y must equal the library value
            // within 1e-9.
            EXPECT_NEAR(y, Legge(c.legge, c.parametri, c.uscita, x), 1e-9) << x;
        }
        // Files are named after the case, so the two Dudley cases write separate files even though
        // they draw on the same picture.
        const std::string svg = cartella / (std::string(c.dialogo) + ".svg");
        const std::string png = cartella / (std::string(c.dialogo) + ".png");
        p.ScriviSvg(svg);
        p.ScriviPng(png);
        const std::string testoSvg = Leggi(svg);
        // Only the structure is checked: an svg element with a path, and a PNG file starting with
        // its signature bytes.
        EXPECT_NE(testoSvg.find("<svg"), std::string::npos);
        EXPECT_NE(testoSvg.find("<path"), std::string::npos);
        EXPECT_TRUE(Leggi(png).starts_with("\x89PNG"));
    }
}

// What each picture shows of its dialog's value, worked out from the laws themselves.
TEST_F(Illustrazioni, CioCheMostrano) {
    double y = 0;
    // Simple harmonic motion "2-4": 2 sin(4 pi x), peak to peak 4, marked in red on the y axis.
    const ui::PictureBox& armonico = ui::Istanza<FormMotoArmonico>().Picture1;
    // For 2 sin(4πx): at x = 0.125 the value is 2, at 0.375 it is −2, and at 0.6 it is 2 sin(0.4π)
    // ≈ 1.902.
    for (double x : {0.125, 0.375, 0.6}) {
        ASSERT_TRUE(PuntoDisegnato(armonico, Nero, x, y));
        EXPECT_NEAR(y, 2 * std::sin(4 * std::numbers::pi * x), 1e-12) << x;
    }
    double basso = 1e9, alto = -1e9;
    // Only vertical red strokes count (x1 == x2). The last one found sets the span, which must run
    // from −2 to 2, a span of 4.
    for (const ui::TrattoDisegnato& t : armonico.TrattiPersistenti())
        if (t.colore == Rosso && t.x1 == t.x2) {
            basso = std::min(t.y1, t.y2);
            alto = std::max(t.y1, t.y2);
        }
    EXPECT_NEAR(alto - basso, 4, 1e-9);

    // The modified trapezoid's peak acceleration, 4.888 times the rise over the width squared.
    ASSERT_TRUE(PuntoDisegnato(ui::Istanza<Form7coef>().Picture1, Verde, 0.25, y));
    // The green curve is acceleration on width 1 and rise 1, so its value at x = 0.25 is the bare
    // coefficient.
    EXPECT_NEAR(y, 4.888, 1e-3);

    // The rise passes through the intermediate point (0.4, 0.6) and ends at 1.
    const ui::PictureBox& intermedio = ui::Istanza<FormPolyPntIntermedio>().Picture1;
    double fine = 0;
    // fine takes y2 of the last black stroke in drawing order, which is where the curve ends.
    for (const ui::TrattoDisegnato& t : intermedio.TrattiPersistenti())
        if (t.colore == Nero) fine = t.y2;
    EXPECT_NEAR(fine, 1, 1e-9);
    ASSERT_TRUE(PuntoDisegnato(intermedio, Nero, 0.4, y));
    EXPECT_NEAR(y, 0.6, 1e-9);

    // The constant-velocity stretch, in red, at the velocity of the middle of the segment.
    const ui::PictureBox& smv = ui::Istanza<FormSMVcost>().Picture1;
    bool segnato = false;
    // Every red stroke must span x from 0.25 to 0.75 at the velocity of x = 0.5. The velocity at
    // 0.3 must equal it, so the stretch is flat.
    for (const ui::TrattoDisegnato& t : smv.TrattiPersistenti())
        if (t.colore == Rosso) {
            segnato = true;
            EXPECT_DOUBLE_EQ(t.x1, 0.25);
            EXPECT_DOUBLE_EQ(t.x2, 0.75);
            EXPECT_NEAR(t.y1, Legge("sinusoidale mod. con vel costante", "50", Uscita::V, 0.5), 1e-9);
            EXPECT_NEAR(Legge("sinusoidale mod. con vel costante", "50", Uscita::V, 0.3), t.y1, 1e-9);
        }
    EXPECT_TRUE(segnato);
    // Half the rise at the middle.
    ASSERT_TRUE(PuntoDisegnato(smv, Nero, 0.5, y));
    EXPECT_NEAR(y, 0.5, 1e-12);

    // The part a segment runs, in red over the law, from its start fraction to its end.
    for (const ui::PictureBox* p : {&ui::Istanza<FormTrig>().Picture1, &ui::Istanza<FormTrig>().Picture2}) {
        SCOPED_TRACE(p->Name());
        const std::string legge = p == &ui::Istanza<FormTrig>().Picture1 ? "cicloide" : "armonica";
        // Starting at inizio = 1 and fine = 0 makes the min and max find the extremes; if there
        // are no red strokes, inizio stays 1 and the check at 0.25 fails.
        double inizio = 1, fine = 0;
        for (const ui::TrattoDisegnato& t : p->TrattiPersistenti())
            if (t.colore == Rosso) {
                inizio = std::min(inizio, t.x1);
                fine = std::max(fine, t.x2);
                // Each red stroke starts on the law "0-1", so the red overlay traces the law
                // itself from 0.25 to 1.
                EXPECT_NEAR(t.y1, Legge(legge, "0-1", Uscita::S, t.x1), 1e-9);
            }
        EXPECT_DOUBLE_EQ(inizio, 0.25);
        EXPECT_DOUBLE_EQ(fine, 1);
    }
}

} // namespace
