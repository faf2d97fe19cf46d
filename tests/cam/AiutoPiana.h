#pragma once
// Plate-cam steps under test: a run record filled by hand with the cam data of a
// plate cam, single steps given by their follower position and its derivatives,
// whole motions sampled through the law library and handed to the plate-cam step
// one abscissa after the other, and the points of each step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cam/CalcoloInterno.h"
#include "cam/ContestoCalcolo.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"

namespace prova {

using ModPrincipale::ContestoCalcolo;

// π as the computation takes it.
inline constexpr double PiCamma = 3.14159265358979;
inline double InRadianti(double gradi) { return gradi * PiCamma / 180; }

// The cam data of a plate cam: lengths in mm, the initial position in mm (the
// rockers' in degrees).
struct DatiPiana {
    std::string punteria = "punteria a rotella centrata";
    double posizione = 40;    // H12
    double rullo = 10;        // H13
    double eccentricita = 5;  // H14
    double lunghezza = 80;    // H15
    double interasse = 120;   // H16
    double fresa = 8;         // H17
    double giri = 60;         // H11
};

// A run record of a plate cam at the start of its sampling, with no host: the
// curvature warning counts as given already.
inline std::unique_ptr<ContestoCalcolo> RecordPiana(const DatiPiana& d) {
    auto c = std::make_unique<ContestoCalcolo>();
    c->CodiceTipo = 5;
    c->TipoPunteria = ModPrincipale::ValoreCella(d.punteria);
    c->PosizioneIniziale = d.posizione;
    c->RaggioRullo = d.rullo;
    c->Eccentricita = d.eccentricita;
    c->LunghezzaBilanciere = d.lunghezza;
    c->Interasse = d.interasse;
    c->RaggioFresa = d.fresa;
    c->GiriMinuto = d.giri;
    c->VelocitaAngolare = d.giri * 2 * PiCamma / 60;
    c->AvvisoCurvaturaDato = true;
    ModPrincipale::ScegliPunteria(*c);
    return c;
}

// One processed step as the sampling hands it over: the law values V and A per
// unit of the segment abscissa, then the plate-cam step; the point counter then
// advances as the per-step outputs advance it.
inline void PassoLegge(ContestoCalcolo& c, double theta, double s, double v, double a, double inizio, double fine) {
    c.Alfa1 = c.AlfaPasso;
    c.AlfaPasso = theta;
    c.Spostamento = s;
    c.ValoreV = v;
    c.ValoreA = a;
    c.AlfaInizio = inizio;
    c.AlfaFine = fine;
    ModPrincipale::GeometriaPiana(c);
    c.ContatorePunti += 1;
}

// The width of the segments of PassoDerivate.
inline constexpr double AmpiezzaProva = 90;

// One step with the follower position s (mm, or degrees for a rocker) and its
// derivatives per radian of cam angle s1, s2 (radians per radian for a rocker),
// inside a segment of 90 degrees: the law values that give them.
inline void PassoDerivate(ContestoCalcolo& c, double theta, double s, double s1, double s2) {
    const double w = InRadianti(AmpiezzaProva);
    // A rocker's law is in degrees.
    const double unita = c.PunteriaTraslante ? 1 : 180 / PiCamma;
    PassoLegge(c, theta, s, s1 * w * unita, s2 * w * w * unita, 0, AmpiezzaProva);
}

struct Vettore {
    double x = 0, y = 0;
};
inline Vettore operator-(Vettore a, Vettore b) { return {a.x - b.x, a.y - b.y}; }
inline Vettore operator+(Vettore a, Vettore b) { return {a.x + b.x, a.y + b.y}; }
inline Vettore operator*(double k, Vettore a) { return {k * a.x, k * a.y}; }
inline double Punto(Vettore a, Vettore b) { return a.x * b.x + a.y * b.y; }
inline double Croce(Vettore a, Vettore b) { return a.x * b.y - a.y * b.x; }
inline double Lunghezza(Vettore a) { return std::hypot(a.x, a.y); }

// The unit vector of the polar angle (radians) measured from the reference
// direction asse, in the cartesian coordinates of the results: x the sine and
// y the cosine component.
inline Vettore Direzione(double asse, double angolo) { return {std::sin(asse + angolo), std::cos(asse + angolo)}; }

// What a plate-cam step leaves in the record.
struct PuntoPiana {
    double theta = 0, s = 0, s1 = 0, s2 = 0;
    double velocita = 0, accelerazione = 0, accelerazionePrec = 0, jerk = 0;
    double asse = 0, pressione = 0, curvatura = 0, normale = 0, contatto = 0;
    // Polar pairs (radius, angle) of the pitch point (angle in degrees), the
    // inner and outer contact points and the inner and outer cutter centres.
    std::array<double, 5> rho{}, phi{};
    // The same five points in cartesian form.
    std::array<Vettore, 5> punti{};
    Vettore Primitivo() const { return punti[0]; }
    Vettore Interno() const { return punti[1]; }
    Vettore Esterno() const { return punti[2]; }
    Vettore FresaInterno() const { return punti[3]; }
    Vettore FresaEsterno() const { return punti[4]; }
};

inline PuntoPiana Leggi(const ContestoCalcolo& c) {
    PuntoPiana p;
    p.theta = c.AlfaPasso;
    p.s = c.SpostamentoRiga;
    p.s1 = c.DerivataPrima;
    p.s2 = c.DerivataSeconda;
    p.velocita = c.VelocitaCedente;
    p.accelerazione = c.AccelerazioneCedente;
    p.accelerazionePrec = c.AccelerazioneCedentePrec;
    p.jerk = c.JerkCedente;
    p.asse = c.AngoloAsse;
    p.pressione = c.AngoloPressione;
    p.curvatura = c.RaggioCurvaturaCamma;
    p.normale = c.AngoloNormale;
    p.contatto = c.DistanzaContatto;
    p.rho = {c.RhoPrimitivo, c.RhoInterno, c.RhoEsterno, c.RhoFresaInterno, c.RhoFresaEsterno};
    p.phi = {c.PhiPrimitivo, c.PhiInterno, c.PhiEsterno, c.PhiFresaInterno, c.PhiFresaEsterno};
    p.punti = {Vettore{c.PuntoCurvaX, c.PuntoCurvaY}, Vettore{c.XInterno, c.YInterno},
               Vettore{c.XEsterno, c.YEsterno}, Vettore{c.XFresaInterno, c.YFresaInterno},
               Vettore{c.XFresaEsterno, c.YFresaEsterno}};
    return p;
}

// One row of a law table: law name, width (degrees; negative for a motion laid
// out over decreasing abscissae) and rise.
struct Tratto {
    std::string legge;
    double ampiezza, alzata;
};

// The law values of row r of the motion at an abscissa: the displacement (with
// the initial position) as the return value, the velocity and acceleration per
// unit of the segment abscissa in v and a, the row's bounds in inizio and fine.
inline double LeggeDelTratto(const std::vector<Tratto>& tratti, double posizione, std::size_t r, double theta,
                             double* v = nullptr, double* a = nullptr, double* inizio = nullptr,
                             double* fine = nullptr) {
    double alfa = 0, base = posizione;
    for (std::size_t i = 0; i < r; ++i) {
        alfa += tratti[i].ampiezza;
        base += tratti[i].alzata;
    }
    const Tratto& t = tratti[r];
    const ModLeggi::Applicazione app = nullptr;
    std::string parametri;
    const std::string precedente;
    const int16_t tipo = 5;
    const double diametro = 0, fineTratto = alfa + t.ampiezza;
    const bool mm = false;
    double x = (theta - alfa) / t.ampiezza, s = 0, vv = 0, aa = 0;
    ModLeggi::TabellaTratti tabella;
    tabella.Predisponi();
    EXPECT_TRUE(ModLeggi::CalcolaLegge(app, t.legge, base, x, t.alzata, parametri, precedente, tipo, fineTratto,
                                       alfa, diametro, mm, s, vv, aa, tabella));
    if (v) *v = vv;
    if (a) *a = aa;
    if (inizio) *inizio = alfa;
    if (fine) *fine = fineTratto;
    return s;
}

// The step at one abscissa of row r of a motion, on a record of its own.
inline PuntoPiana PassoIsolato(const DatiPiana& d, const std::vector<Tratto>& tratti, std::size_t r, double theta) {
    auto c = RecordPiana(d);
    double v = 0, a = 0, inizio = 0, fine = 0;
    const double s = LeggeDelTratto(tratti, d.posizione, r, theta, &v, &a, &inizio, &fine);
    PassoLegge(*c, theta, s, v, a, inizio, fine);
    return Leggi(*c);
}

// The motion of the law rows from abscissa 0, each row split into the same
// number of steps, each abscissa processed once, through the plate-cam step of
// the record.
inline std::vector<PuntoPiana> Percorri(ContestoCalcolo& c, const std::vector<Tratto>& tratti, double posizione,
                                        int passiPerTratto) {
    std::vector<PuntoPiana> punti;
    double alfa = 0;
    for (std::size_t r = 0; r < tratti.size(); ++r) {
        const double fineTratto = alfa + tratti[r].ampiezza;
        for (int i = (r == 0 ? 0 : 1); i <= passiPerTratto; ++i) {
            const double theta = i == passiPerTratto ? fineTratto : alfa + tratti[r].ampiezza * i / passiPerTratto;
            double v = 0, a = 0, inizio = 0, fine = 0;
            const double s = LeggeDelTratto(tratti, posizione, r, theta, &v, &a, &inizio, &fine);
            PassoLegge(c, theta, s, v, a, inizio, fine);
            punti.push_back(Leggi(c));
        }
        alfa = fineTratto;
    }
    return punti;
}

} // namespace prova
