#include "camdialogs/Illustrazioni.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/PictureBox.h"

namespace Illustrazioni {
namespace {

constexpr double Pi = std::numbers::pi;

const long Nero = ui::RGB(0, 0, 0);
const long Rosso = ui::RGB(200, 30, 30);
const long Blu = ui::RGB(30, 70, 200);
const long Verde = ui::RGB(30, 150, 30);
const long Fucsia = ui::RGB(200, 30, 200);
const long Grigio = ui::RGB(150, 150, 150);

// A pen on a picture box: pixels as units, the origin at the centre, y upwards;
// everything drawn goes into the box's persistent image.
class Penna {
public:
    explicit Penna(ui::PictureBox& p) : p_(p) {
        p_.BackColor = ui::RGB(255, 255, 255);
        p_.SetAutoRedraw(true);
        p_.Cls();
        const double w = p_.LarghezzaPx() / 2.0, h = p_.AltezzaPx() / 2.0;
        p_.Scale(-w, h, w, -h);
    }
    Penna& Spessore(int pixel) {
        p_.SetDrawWidth(pixel);
        return *this;
    }
    Penna& Stile(int stile) {
        p_.SetDrawStyle(stile);
        return *this;
    }
    void Linea(double x1, double y1, double x2, double y2, long colore) { p_.Line(x1, y1, x2, y2, colore); }
    void Polilinea(const std::vector<std::pair<double, double>>& punti, long colore) {
        for (std::size_t i = 1; i < punti.size(); ++i)
            Linea(punti[i - 1].first, punti[i - 1].second, punti[i].first, punti[i].second, colore);
    }
    // An arc from angle a0 to a1 (degrees, anticlockwise from the x axis).
    void Arco(double cx, double cy, double r, double a0, double a1, long colore) {
        std::vector<std::pair<double, double>> punti;
        const int passi = std::max(8, static_cast<int>(std::abs(a1 - a0) / 5));
        for (int i = 0; i <= passi; ++i) {
            const double a = (a0 + (a1 - a0) * i / passi) * Pi / 180;
            punti.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        Polilinea(punti, colore);
    }
    void Cerchio(double cx, double cy, double r, long colore) { Arco(cx, cy, r, 0, 360, colore); }
    void Rettangolo(double x1, double y1, double x2, double y2, long colore) {
        Polilinea({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, colore);
    }
    // A line with an arrow head at its end.
    void Freccia(double x1, double y1, double x2, double y2, long colore) {
        Linea(x1, y1, x2, y2, colore);
        const double a = std::atan2(y2 - y1, x2 - x1);
        for (double lato : {-0.4, 0.4})
            Linea(x2, y2, x2 - 12 * std::cos(a + lato), y2 - 12 * std::sin(a + lato), colore);
    }
    // The direction of rotation: an arc around the centre with its arrow.
    void Rotazione(double cx, double cy, double r, bool orario, long colore) {
        Arco(cx, cy, r, 200, 320, colore);
        const double a = (orario ? 200 : 320) * Pi / 180;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        const double t = orario ? a - Pi / 2 : a + Pi / 2;  // the tangent in the direction of travel
        Freccia(x - 10 * std::cos(t), y - 10 * std::sin(t), x, y, colore);
    }

private:
    ui::PictureBox& p_;
};

// The radius of a cam with a rise over half a turn and a return over the other half.
double RaggioCamma(double r0, double alzata, double gradi) {
    const double t = gradi <= 180 ? gradi / 180 : (360 - gradi) / 180;
    return r0 + alzata * (t - std::sin(2 * Pi * t) / (2 * Pi));
}

std::vector<std::pair<double, double>> Profilo(double cx, double cy, double r0, double alzata) {
    std::vector<std::pair<double, double>> punti;
    for (int g = 0; g <= 360; g += 3) {
        const double r = RaggioCamma(r0, alzata, g), a = (g + 90) * Pi / 180;
        punti.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return punti;
}

// The cam centre with its axes.
void Centro(Penna& p, double cx, double cy, double lunghezza) {
    p.Linea(cx - lunghezza, cy, cx + lunghezza, cy, Grigio);
    p.Linea(cx, cy - lunghezza, cx, cy + lunghezza, Grigio);
    p.Cerchio(cx, cy, 8, Nero);
}

// A translating roller follower whose line of motion is x = e, touching a cam
// centred at (0, cy) with base radius r0.
void Punteria(Penna& p, double e, double cy, double r0, double rullo) {
    const double yc = cy + std::sqrt((r0 + rullo) * (r0 + rullo) - e * e);
    p.Stile(ui::vbDash).Cerchio(0, cy, r0 + rullo, Grigio);  // base circle of the pitch curve
    p.Stile(ui::vbSolid).Cerchio(e, yc, rullo, Rosso);
    p.Linea(e - 10, yc, e - 10, 230, Blu);
    p.Linea(e + 10, yc, e + 10, 230, Blu);
    p.Freccia(e + 40, yc, e + 40, yc + 60, Rosso);             // the lift
}

// The side view of a drum: the cylinder between its end faces, the track on
// its surface as one rise and return, the axis dash-dotted.
void Tamburo(Penna& p, double mezzaLarghezza, double mezzaAltezza) {
    p.Spessore(2).Rettangolo(-mezzaLarghezza, -mezzaAltezza, mezzaLarghezza, mezzaAltezza, Nero);
    p.Spessore(1).Stile(ui::vbDashDot).Linea(-mezzaLarghezza - 30, 0, mezzaLarghezza + 30, 0, Grigio);
    p.Stile(ui::vbSolid);
    std::vector<std::pair<double, double>> pista;
    for (int g = 0; g <= 360; g += 6) {
        const double t = g <= 180 ? g / 180.0 : (360 - g) / 180.0;
        const double s = t - std::sin(2 * Pi * t) / (2 * Pi);
        pista.emplace_back(-mezzaLarghezza + 2 * mezzaLarghezza * s, mezzaAltezza * std::cos(g * Pi / 180));
    }
    p.Polilinea(pista, Blu);
}

} // namespace

void TamburoPunteria(ui::PictureBox& box, int contatto) {
    Penna p(box);
    const double l = 150, h = 90;
    Tamburo(p, l, h);
    p.Rotazione(-l - 40, 0, 30, false, Nero);
    switch (contatto) {
    case 1:  // cup cam: the roller on the rim of the end face
        p.Cerchio(l + 16, h - 20, 16, Rosso);
        break;
    case 2:  // channel: the roller inside the groove
        p.Rettangolo(-20, h - 10, 20, h + 10, Blu);
        p.Cerchio(0, h + 16, 14, Rosso);
        break;
    case 3:  // two rollers fixed together, one on each track
        p.Cerchio(-18, h + 16, 14, Rosso);
        p.Cerchio(18, h + 16, 14, Verde);
        p.Linea(-18, h + 16, 18, h + 16, Nero);
        break;
    default:  // the geometry: the roller and the follower's stroke along the axis
        p.Cerchio(0, h + 16, 14, Rosso);
        p.Linea(0, h + 30, 0, h + 80, Blu);
        p.Freccia(30, h + 60, 90, h + 60, Rosso);
        break;
    }
}

void AssiTamburo(ui::PictureBox& box) {
    Penna p(box);
    Tamburo(p, 150, 90);
    p.Arco(-200, 0, 40, 100, 260, Fucsia);
    p.Freccia(-200, -40, -205, -40, Fucsia);
    p.Freccia(-150, -140, 150, -140, Verde);
    p.Freccia(0, 90, 0, 200, Rosso);
    p.Freccia(-80, 120, 80, 170, Blu);
    p.Freccia(190, -60, 190, 80, Grigio);
}

void TamburoBilanciere(ui::PictureBox& box, bool globoidale) {
    Penna p(box);
    const double l = 120, h = 90;
    if (globoidale) {
        // The globoid: its surface curves round the rocker's pivot.
        p.Spessore(2).Arco(0, 260, 200, 240, 300, Nero);
        p.Arco(0, -260, 200, 60, 120, Nero);
        p.Linea(-100, 87, -100, -87, Nero);
        p.Linea(100, 87, 100, -87, Nero);
        p.Spessore(1);
    } else {
        Tamburo(p, l, h);
    }
    Centro(p, 0, 260, 30);
    p.Linea(0, 260, 0, h + 16, Blu);
    p.Cerchio(0, h + 16, 14, Rosso);
    p.Arco(0, 260, 150, 250, 290, Rosso);
}

void PunteriaRotella(ui::PictureBox& box) {
    Penna p(box);
    const double cy = -70, r0 = 100, rullo = 25;
    Centro(p, 0, cy, 160);
    p.Spessore(2).Polilinea(Profilo(0, cy, r0, 40), Nero);           // real profile
    p.Spessore(1).Stile(ui::vbDot).Polilinea(Profilo(0, cy, r0 + rullo, 40), Blu);  // pitch profile
    p.Stile(ui::vbDash).Cerchio(0, cy, r0, Grigio);                     // base circle
    p.Stile(ui::vbSolid);
    Punteria(p, 0, cy, r0, rullo);
    // The pressure angle between the normal to the profile and the line of motion.
    const double yc = cy + r0 + rullo;
    p.Linea(0, yc, -60, yc - 110, Verde);
    p.Arco(0, yc, 45, 240, 270, Verde);
}

void PunteriaRotellaDeviata(ui::PictureBox& box, bool eccentricitaPositiva, bool orario) {
    Penna p(box);
    const double cy = -70, r0 = 100, rullo = 25, e = eccentricitaPositiva ? 50 : -50;
    Centro(p, 0, cy, 160);
    p.Spessore(2).Polilinea(Profilo(0, cy, r0, 40), Nero);
    p.Spessore(1);
    Punteria(p, e, cy, r0, rullo);
    // The eccentricity, from the cam's vertical axis to the line of motion.
    p.Freccia(0, 200, e, 200, Fucsia);
    p.Rotazione(0, cy, 45, orario, Nero);
}

void PunteriaPiattello(ui::PictureBox& box) {
    Penna p(box);
    const double cy = -70, r0 = 100;
    Centro(p, 0, cy, 160);
    p.Spessore(2).Polilinea(Profilo(0, cy, r0, 40), Nero);
    p.Spessore(1).Stile(ui::vbDash).Cerchio(0, cy, r0, Grigio);
    p.Stile(ui::vbSolid);
    const double y = cy + r0;
    p.Spessore(3).Linea(-120, y, 120, y, Blu);                        // the face
    p.Spessore(1).Linea(-10, y, -10, 230, Blu);
    p.Linea(10, y, 10, 230, Blu);
    p.Freccia(60, y, 60, y + 60, Rosso);                              // the lift
    p.Freccia(0, cy, r0 * std::cos(Pi / 4), cy + r0 * std::sin(Pi / 4), Grigio);  // base radius
}

void BilancierePiattello(ui::PictureBox& box) {
    Penna p(box);
    const double cy = -40, r0 = 90;
    Centro(p, 0, cy, 150);
    p.Spessore(2).Polilinea(Profilo(0, cy, r0, 35), Nero);
    p.Spessore(1);
    // The pivot to the right; the face above the cam (positive angle) and, dashed,
    // below it (negative angle).
    const double px = 220, py = cy;
    p.Cerchio(px, py, 10, Nero);
    p.Spessore(3).Linea(px, py, -60, cy + r0 + 5, Blu);
    p.Spessore(1).Stile(ui::vbDash).Linea(px, py, -60, cy - r0 - 5, Blu);
    p.Stile(ui::vbSolid).Arco(px, py, 70, 160, 180, Rosso);
    p.Arco(px, py, 70, 180, 200, Rosso);
    // The eccentricity: the face's offset from the pivot; a negative one is the
    // radius of a pulley pulled by a wire.
    p.Cerchio(px, py, 40, Fucsia);
    p.Linea(px - 40, py, px - 40, 230, Fucsia);
}

void AssiNC(ui::PictureBox& box) {
    Penna p(box);
    const double r0 = 110;
    p.Spessore(2).Polilinea(Profilo(0, 0, r0, 35), Nero);
    p.Spessore(1);
    p.Freccia(0, 0, 190, 0, Blu);                                     // X
    p.Freccia(0, 0, 0, 190, Verde);                                   // Y
    const double a = 50 * Pi / 180, r = RaggioCamma(r0, 35, 320);
    p.Freccia(0, 0, r * std::cos(a), r * std::sin(a), Fucsia);       // the radius
    p.Arco(0, 0, 60, 0, 50, Rosso);                                   // the angle
    p.Freccia(60 * std::cos(45 * Pi / 180), 60 * std::sin(45 * Pi / 180), 60 * std::cos(a), 60 * std::sin(a), Rosso);
}

void SezioneCamma(ui::PictureBox& box, bool conCanale) {
    Penna p(box);
    // Seen from the side: the cam of thickness H between its two hubs, the bore through all three.
    const double h = 60, raggio = 170, mozzo1 = 70, mozzo2 = 60, s1 = 50, s2 = 40, foro = 30;
    p.Spessore(2).Rettangolo(-h / 2, -raggio, h / 2, raggio, Nero);
    p.Rettangolo(-h / 2 - s1, -mozzo1, -h / 2, mozzo1, Nero);
    p.Rettangolo(h / 2, -mozzo2, h / 2 + s2, mozzo2, Nero);
    p.Spessore(1).Stile(ui::vbDash).Linea(-h / 2 - s1 - 20, foro, h / 2 + s2 + 20, foro, Grigio);
    p.Linea(-h / 2 - s1 - 20, -foro, h / 2 + s2 + 20, -foro, Grigio);
    p.Stile(ui::vbSolid);
    p.Freccia(-h / 2, raggio + 25, h / 2, raggio + 25, Rosso);                    // H
    p.Freccia(-h / 2 - s1, -mozzo1 - 25, -h / 2, -mozzo1 - 25, Blu);              // S1
    p.Freccia(-h / 2 - s1 - 30, -mozzo1, -h / 2 - s1 - 30, mozzo1, Blu);          // d1
    p.Freccia(h / 2, -mozzo2 - 25, h / 2 + s2, -mozzo2 - 25, Verde);              // S2
    p.Freccia(h / 2 + s2 + 30, -mozzo2, h / 2 + s2 + 30, mozzo2, Verde);          // d2
    p.Freccia(0, -foro, 0, foro, Grigio);                                         // df
    if (conCanale) {
        // The channel, of depth h, cut into one face at the pitch radius; D the disc.
        const double canale = 30, profondita = 40, raggioCanale = 120;
        for (double segno : {1.0, -1.0}) {
            const double y = segno * raggioCanale;
            p.Rettangolo(h / 2 - profondita, y - canale / 2, h / 2, y + canale / 2, Rosso);
        }
        p.Freccia(h / 2 + 60, -raggio, h / 2 + 60, raggio, Fucsia);                // D
        p.Freccia(h / 2 + 20, raggioCanale + 40, h / 2 - profondita, raggioCanale + 40, Rosso);  // h
    }
}

void GiostraECrociera(ui::PictureBox& box) {
    Penna p(box);
    // The carousel turns about the centre; the star wheel on its rim, with its lobes.
    const double giostra = 150, crociera = 50;
    Centro(p, 0, 0, 60);
    p.Spessore(2).Cerchio(0, 0, giostra, Nero);
    p.Spessore(1).Freccia(0, 0, giostra * std::cos(Pi / 6), giostra * std::sin(Pi / 6), Rosso);
    const double cx = giostra, cy = 0;
    for (int k = 0; k < 4; ++k) {
        const double a = k * Pi / 2;
        p.Linea(cx, cy, cx + crociera * std::cos(a), cy + crociera * std::sin(a), Blu);
        p.Cerchio(cx + crociera * std::cos(a), cy + crociera * std::sin(a), 10, Blu);
    }
    p.Freccia(cx, cy, cx + crociera * std::cos(Pi / 4), cy + crociera * std::sin(Pi / 4), Blu);
    p.Rotazione(0, 0, 40, false, Nero);
}

} // namespace Illustrazioni
