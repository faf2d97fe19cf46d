/*
 * Draws the dialogs' illustrations from the law library. Campiona samples one output of a
 * normalised law at evenly spaced x through ValoreLegge, Scala sets the box's user units to a
 * curve's range, and Assi and Disegna draw the axes and the curve as joined segments. Each
 * Illustra function clears the box with Prepara first, then calls Scala once per band of units
 * before drawing in it, since each Line uses the scale last set. Marks for the values a dialog
 * edits are drawn in ColoreEvidenza.
 */
#include "lawdialogs/Illustrazioni.h"

#include <algorithm>
#include <vector>

#include "laws/ModLeggi.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/PictureBox.h"

namespace DialoghiParametri {
namespace {

// The number of intervals: 121 points at x = k / 120.
constexpr int Campioni = 120;

struct Curva {
    std::vector<double> x, y;
    double minimo = 0, massimo = 0;
};

Curva Campiona(const std::string& legge, const std::string& parametri, Grandezza g) {
    Curva c;
    for (int k = 0; k <= Campioni; ++k) {
        const double x = static_cast<double>(k) / Campioni;
        c.x.push_back(x);
        c.y.push_back(ValoreLegge(legge, parametri, g, x));
    }
    // The range always includes 0, so the x axis lies inside the band; values in 0.2 to 0.8 give
    // minimo 0 and massimo 0.8.
    c.minimo = std::min(0.0, *std::min_element(c.y.begin(), c.y.end()));
    c.massimo = std::max(0.0, *std::max_element(c.y.begin(), c.y.end()));
    // A flat curve, all zeros for instance, gets a band of height 1 so that the scale and its
    // margin are not zero.
    if (c.massimo - c.minimo < 1e-9) c.massimo = c.minimo + 1;
    return c;
}

// The box's user units: x from 0 to 1 and y over [minimo, massimo], y upwards,
// with a margin all round.
void Scala(ui::PictureBox& p, double minimo, double massimo) {
    // The margin is 10% of the range: for minimo 0 and massimo 1 it is 0.1, so y spans 1.1 at the
    // top down to -0.1.
    const double m = (massimo - minimo) * 0.1;
    p.Scale(-0.08, massimo + m, 1.05, minimo - m);
}

void Disegna(ui::PictureBox& p, const Curva& c, long colore) {
    // The curve is drawn 2 wide, and the width is reset to 1 for the marks drawn after it.
    p.SetDrawWidth(2);
    for (std::size_t k = 1; k < c.x.size(); ++k) p.Line(c.x[k - 1], c.y[k - 1], c.x[k], c.y[k], colore);
    p.SetDrawWidth(1);
}

void Assi(ui::PictureBox& p, double minimo, double massimo) {
    // The x axis at y = 0 and the y axis at x = 0, over the band.
    p.Line(0, 0, 1, 0, ColoreAssi);
    p.Line(0, minimo, 0, massimo, ColoreAssi);
}

void Prepara(ui::PictureBox& p, long sfondo = ui::vbButtonFace) {
    // AutoRedraw keeps the drawing in the box. The default background is the button face;
    // IllustraPuntoCambio passes the box's own colour instead.
    p.SetAutoRedraw(true);
    p.BackColor = sfondo;
    p.Cls();
}

} // namespace

double ValoreLegge(const std::string& legge, const std::string& parametri, Grandezza g, double x) {
    // Works on copies of x and the parameter string, so the caller's values stay as they were
    // whatever the library does with its arguments; v and a receive its velocity and acceleration.
    double X = x, v = 0, a = 0;
    std::string testo = parametri;
    const double s = ModLeggi::CalcolaLeggeNormalizzata(X, legge, testo, v, a);
    switch (g) {
    case Grandezza::Spostamento: return s;
    case Grandezza::Velocita: return v;
    case Grandezza::Accelerazione: return a;
    }
    // Reached only for a value outside the three enumerators.
    return s;
}

void IllustraSetteIntervalli(ui::PictureBox& p) {
    Prepara(p);
    const Curva a = Campiona("7 coef.", ".125-.25-.125-0-.125-.25-.125", Grandezza::Accelerazione);
    Scala(p, a.minimo, a.massimo);
    Assi(p, a.minimo, a.massimo);
    // The ends of the seven intervals.
    double fine = 0;
    // The running sums of the first six fractions are the inner ends: 0.125, 0.375, 0.5, 0.5,
    // 0.625 and 0.875. The empty fourth interval draws a second line at 0.5.
    for (double d : {0.125, 0.25, 0.125, 0.0, 0.125, 0.25}) {
        fine += d;
        p.SetDrawStyle(ui::vbDot);
        p.Line(fine, a.minimo, fine, a.massimo, ColoreAssi);
        p.SetDrawStyle(ui::vbSolid);
    }
    Disegna(p, a, ColoreAccelerazione);
}

void IllustraPuntoCambio(ui::PictureBox& p, const std::string& legge, double puntoCambio) {
    Prepara(p, p.BackColor);
    // The switch point itself, formatted by runtime::FormaGenerale, is the parameter string.
    const Curva s = Campiona(legge, runtime::FormaGenerale(puntoCambio), Grandezza::Spostamento);
    Scala(p, s.minimo, s.massimo);
    Assi(p, s.minimo, s.massimo);
    p.SetDrawStyle(ui::vbDash);
    p.Line(puntoCambio, s.minimo, puntoCambio, s.massimo, ColoreEvidenza);
    p.SetDrawStyle(ui::vbSolid);
    Disegna(p, s, ColoreSpostamento);
}

void IllustraPuntoIntermedio(ui::PictureBox& p) {
    Prepara(p);
    const double x = 0.4, y = 0.6;
    // The parameter string is the same point (0.4, 0.6) that the dotted lines mark.
    const Curva s = Campiona("polin. per punto intermedio", "0.4;0.6", Grandezza::Spostamento);
    Scala(p, s.minimo, s.massimo);
    Assi(p, s.minimo, s.massimo);
    p.SetDrawStyle(ui::vbDot);
    p.Line(x, 0, x, y, ColoreAssi);
    p.Line(0, y, x, y, ColoreAssi);
    p.SetDrawStyle(ui::vbSolid);
    p.SetDrawWidth(2);
    // The teal bar runs just below the x axis from 0 to 0.4, and the salmon bar left of the y axis
    // from 0 to 0.6.
    p.Line(0, -0.06, x, -0.06, ui::RGB(0, 192, 192));
    p.Line(-0.04, 0, -0.04, y, ui::RGB(255, 128, 128));
    p.SetDrawWidth(1);
    Disegna(p, s, ColoreSpostamento);
}

void IllustraP9(ui::PictureBox& p) {
    Prepara(p);
    const Curva a = Campiona("polin. P9 (BB, BM)", "120;-30", Grandezza::Accelerazione);
    Scala(p, a.minimo, a.massimo);
    Assi(p, a.minimo, a.massimo);
    Disegna(p, a, ColoreAccelerazione);
}

void IllustraDudley(ui::PictureBox& p) {
    Prepara(p);
    const Curva diretta = Campiona("Dudley", "10|1", Grandezza::Spostamento);
    const Curva inversa = Campiona("Dudley", "10|0", Grandezza::Spostamento);
    // Both curves share one scale built on the union of their ranges, so they can be compared.
    const double minimo = std::min(diretta.minimo, inversa.minimo);
    const double massimo = std::max(diretta.massimo, inversa.massimo);
    Scala(p, minimo, massimo);
    Assi(p, minimo, massimo);
    Disegna(p, inversa, ColoreVelocita);
    Disegna(p, diretta, ColoreSpostamento);
}

void IllustraMotoArmonico(ui::PictureBox& p) {
    Prepara(p);
    // Two sinusoids of amplitude (peak to peak) 4.
    const Curva s = Campiona("moto armonico semplice", "2-4", Grandezza::Spostamento);
    Scala(p, s.minimo, s.massimo);
    // Only the x axis is drawn; the left edge carries the red height mark instead.
    p.Line(0, 0, 1, 0, ColoreAssi);
    Disegna(p, s, ColoreSpostamento);
    // The peak-to-peak height on the y axis, with a tick at each end.
    p.SetDrawWidth(2);
    p.Line(-0.04, s.minimo, -0.04, s.massimo, ColoreEvidenza);
    p.Line(-0.07, s.minimo, -0.01, s.minimo, ColoreEvidenza);
    p.Line(-0.07, s.massimo, -0.01, s.massimo, ColoreEvidenza);
    p.SetDrawWidth(1);
}

void IllustraSMVcost(ui::PictureBox& p) {
    Prepara(p, ui::RGB(255, 255, 255));
    const std::string legge = "sinusoidale mod. con vel costante";
    const std::string percentuale = "50";
    const Curva s = Campiona(legge, percentuale, Grandezza::Spostamento);
    const Curva v = Campiona(legge, percentuale, Grandezza::Velocita);
    const Curva a = Campiona(legge, percentuale, Grandezza::Accelerazione);
    // Each curve in its own units, all three over the same band of the box.
    Scala(p, a.minimo, a.massimo);
    Assi(p, a.minimo, a.massimo);
    Disegna(p, a, ColoreAccelerazione);
    Scala(p, v.minimo, v.massimo);
    Disegna(p, v, ColoreVelocita);
    // The constant-velocity stretch, over the velocity curve: the middle 50% of the segment.
    p.SetDrawWidth(3);
    // Drawn at the velocity's maximum from 0.25 to 0.75, the middle half that the "50" parameter
    // sets.
    p.Line(0.25, v.massimo, 0.75, v.massimo, ColoreEvidenza);
    p.SetDrawWidth(1);
    Scala(p, s.minimo, s.massimo);
    Disegna(p, s, ColoreSpostamento);
}

void IllustraVelocitaCostante(ui::PictureBox& p, const std::string& legge, const std::string& parametri) {
    Prepara(p, ui::RGB(255, 255, 255));
    const Curva v = Campiona(legge, parametri, Grandezza::Velocita);
    const Curva s = Campiona(legge, parametri, Grandezza::Spostamento);
    Scala(p, v.minimo, v.massimo);
    Assi(p, v.minimo, v.massimo);
    Disegna(p, v, ColoreVelocita);
    // The displacement is rescaled to its own range and drawn over the same band, after the axes
    // drawn in velocity units.
    Scala(p, s.minimo, s.massimo);
    Disegna(p, s, ColoreSpostamento);
}

void IllustraInizioFine(ui::PictureBox& p, const std::string& legge, double inizio, double fine) {
    Prepara(p, ui::RGB(255, 255, 255));
    // The law over its whole course, with the parameters "0-1".
    const Curva s = Campiona(legge, "0-1", Grandezza::Spostamento);
    Scala(p, s.minimo, s.massimo);
    Assi(p, s.minimo, s.massimo);
    Disegna(p, s, ColoreSpostamento);
    // The part of the law the segment runs, between its start and its end.
    p.SetDrawStyle(ui::vbDot);
    for (double x : {inizio, fine}) p.Line(x, s.minimo, x, s.massimo, ColoreAssi);
    p.SetDrawStyle(ui::vbSolid);
    Curva parte;
    // Keeps the samples with inizio <= x <= fine; inizio 0.2 and fine 0.5 keep k 24 to 60, 37
    // points. Fractions closer together than one sample give fewer than two points, and no red
    // part is drawn.
    for (std::size_t k = 0; k < s.x.size(); ++k)
        if (s.x[k] >= inizio && s.x[k] <= fine) {
            parte.x.push_back(s.x[k]);
            parte.y.push_back(s.y[k]);
        }
    p.SetDrawWidth(3);
    for (std::size_t k = 1; k < parte.x.size(); ++k)
        p.Line(parte.x[k - 1], parte.y[k - 1], parte.x[k], parte.y[k], ColoreEvidenza);
    p.SetDrawWidth(1);
}

} // namespace DialoghiParametri
