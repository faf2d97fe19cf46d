// Every law of the catalogue through ModLeggi::CalcolaLegge against the same
// law's arithmetic written inline (its bare formula), at 3,600 points X = i/3599
// of one segment, one iteration a whole pass over the points. The bare formulas
// take what does not depend on X as worked out beforehand, as a fast law would;
// the user law's is muparser evaluating the expression at X, X + h and X + 2h with
// a new x each time, the spline's a binary search over the same samples. Results
// go to arrays that are read after each pass, so that no pass can be left out.
// At the end a table gives, per law, the time per point of both and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "laws/Famiglie.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "services/ModLingua.h"

#include "RegistroTempi.h"

#ifdef ROTAVIA_MUPARSER
#include <muParser.h>
#endif

namespace {

using ModLeggi::PiGreco;
using ModLeggi::DuePiGreco;

// The points run from X = 0 to X = 1 inclusive: X = i / 3599.
constexpr int Punti = 3600;
constexpr double S0 = 10.0, H = 25.0;
// Passed to CalcolaLegge as the segment's ends and diameter; Raggio and PerCoefficienti take their
// geometry from the same values, so both sides describe one segment.
constexpr double XInizio = 0.0, XFine = 90.0, Diametro = 80.0;

// One shared set of output arrays; each pass of any run overwrites it point by point.
struct Uscite {
    std::array<double, Punti> s{}, v{}, a{};
};
Uscite uscite;

double Posizione(int i) { return i / static_cast<double>(Punti - 1); }

// Reads every output of the pass, so that none of them can be dropped.
void Leggi(benchmark::State& stato) {
    // The sum of all 10,800 outputs; a single NaN or infinity makes it non-finite and stops the
    // run with an error.
    double somma = 0.0;
    for (int i = 0; i < Punti; ++i) somma += uscite.s[i] + uscite.v[i] + uscite.a[i];
    benchmark::DoNotOptimize(somma);
    if (!std::isfinite(somma)) stato.SkipWithError("an output is not finite");
}

// ---- the bare formulas ----

using Formula = std::function<void(double x, double& s, double& v, double& a)>;

// f, f', f'' of a normalised law scaled to the segment.
void Scala(double f, double f1, double f2, double& s, double& v, double& a) {
    // For example f = 0.5 gives s = 10 + 25 * 0.5 = 22.5.
    s = S0 + H * f;
    v = H * f1;
    a = H * f2;
}

// A polynomial and its two derivatives by Horner's scheme (coefficients by power).
template <std::size_t N>
Formula Polinomio(std::array<double, N> p, double scala = 1.0) {
    // k counts down from N-1 to 0; f1 and f2 fold in k p[k] and k(k-1) p[k] only from the powers
    // that survive differentiation. For 3-4-5 at x = 1: f = 10 - 15 + 6 = 1, f1 = 30 - 60 + 30 =
    // 0, f2 = 60 - 180 + 120 = 0.
    return [p, scala](double x, double& s, double& v, double& a) {
        double f = 0, f1 = 0, f2 = 0;
        for (std::size_t k = N; k-- > 0;) {
            f = f * x + p[k];
            if (k >= 1) f1 = f1 * x + k * p[k];
            if (k >= 2) f2 = f2 * x + k * (k - 1) * p[k];
        }
        // scala multiplies the function and both derivatives alike, so coefficients can be listed
        // divided by it.
        Scala(scala * f, scala * f1, scala * f2, s, v, a);
    };
}

// A seven-interval law with quarter-sine ramps, its constants worked out once.
Formula SetteIntervalliTrig(const ModLeggi::LeggeSetteIntervalliTrig& l, unsigned intervalli, double scalaX = 1.0,
                            double scalaS = 1.0, double scalaV = 1.0, double scalaA = 1.0) {
    // Interval k is evaluated only if bit k of intervalli is set and t[k-1] <= x <= t[k]; at a
    // shared bound the later interval overwrites, and an x in no active interval leaves the
    // outputs as they were.
    return [l, intervalli, scalaX, scalaS, scalaV, scalaA](double X, double& s, double& v, double& a) {
        const double x = X * scalaX;
        const double* t = l.t;
        const double A = l.Accelerazione, B = l.Decelerazione;
        for (int k = 1; k <= 7; ++k) {
            // Intervalli({1, 2, 3}) is 0b1110 = 14: bits 1 to 3, bit 0 unused.
            if ((intervalli & (1u << k)) == 0 || !(t[k - 1] <= x && x <= t[k])) continue;
            const double u = x - t[k - 1];
            double f = 0, f1 = 0, f2 = 0, w, th;
            switch (k) {
            case 1:
                w = 2 * t[1] / PiGreco, th = PiGreco * x / (2 * t[1]);
                f = A * w * (x - w * std::sin(th)), f1 = A * w * (1 - std::cos(th)), f2 = A * std::sin(th);
                break;
            case 2: f = l.S[1] + l.V[1] * u + A * u * u / 2, f1 = l.V[1] + A * u, f2 = A; break;
            case 3:
                w = 2 * (t[3] - t[2]) / PiGreco, th = PiGreco * u / (2 * (t[3] - t[2]));
                f = l.S[2] + l.V[2] * u + A * (w * w) * (1 - std::cos(th)), f1 = l.V[2] + A * w * std::sin(th);
                f2 = A * std::cos(th);
                break;
            // The constant-velocity stretch: no acceleration.
            case 4: f = l.S[3] + l.V[3] * u, f1 = l.V[3], f2 = 0; break;
            case 5:
                w = 2 * (t[5] - t[4]) / PiGreco, th = PiGreco * u / (2 * (t[5] - t[4]));
                f = l.S[4] + l.V[4] * u + B * w * (w * std::sin(th) - u), f1 = l.V[4] + B * w * (std::cos(th) - 1);
                f2 = -B * std::sin(th);
                break;
            case 6: f = l.S[5] + l.V[5] * u - B * u * u / 2, f1 = l.V[5] - B * u, f2 = -B; break;
            case 7:
                w = 2 * (1 - t[6]) / PiGreco, th = PiGreco * u / (2 * (1 - t[6]));
                f = l.S[6] + l.V[6] * u + B * (w * w) * (std::cos(th) - 1), f1 = l.V[6] - B * w * std::sin(th);
                f2 = -B * std::cos(th);
                break;
            }
            // For the half law (scalaX 0.5, scalaS 2) x = X/2, so by the chain rule v gets 2 * 1/2
            // = 1 and a gets 2 * 1/4 = 0.5.
            s = S0 + H * scalaS * f, v = H * scalaV * f1, a = H * scalaA * f2;
        }
    };
}

// The law's constants from its ramp bounds t1, t2, t3 and the peak a, mirrored for the second
// half.
ModLeggi::LeggeSetteIntervalliTrig Speculare(double t1, double t2, double t3, double a, bool velCostante) {
    ModLeggi::LeggeSetteIntervalliTrig l;
    l.ImpulsiSpeculari(t1, t2, t3, a, velCostante);
    return l;
}

ModLeggi::LeggeSetteIntervalliTrig TrapezoidaleModificata() {
    const double t1 = 0.125, t2 = 0.375;
    // With t1 = 0.125 and t2 = 0.375 the peak is 1 / (0.125 + 0.0796), about 4.888.
    return Speculare(t1, t2, 0.5, 1 / ((t2 * t2 - t1 * t1) + (4 / PiGreco) * t1 * (t1 + t2)), false);
}

ModLeggi::LeggeSetteIntervalliTrig SinusoidaleModificata() {
    const double t1 = 0.125;
    // With equal ramps of 0.125 the peak is 1 / (0.0796 + 0.1013), about 5.528.
    return Speculare(t1, t1, 0.5, 1 / (2 * t1 / PiGreco + (2 - 8 * t1) / std::pow(PiGreco, 2)), false);
}

ModLeggi::LeggeSetteIntervalliTrig VelCostante(double p) {
    // p is the constant-velocity share in percent: p = 50 gives t3 = 0.25 and t1 = 0.0625.
    const double t3 = (1 - p / 100) / 2, t1 = t3 * 0.25;
    return Speculare(t1, t1, t3,
                     1 / ((2 / PiGreco) * (t3 + (4 / PiGreco - 2) * t3 * t3 + (2 - 8 / PiGreco) * t1 * t3)), true);
}

// The seven-coefficient trapezoid of the fractions d[1..6], its constants as the law works them out.
ModLeggi::LeggeSetteIntervalliTrig SetteCoefficienti(const double (&frazioni)[6]) {
    double d[8] = {0, frazioni[0], frazioni[1], frazioni[2], frazioni[3], frazioni[4], frazioni[5]};
    // The seventh fraction is what the six leave of 1: {0.1, 0.2, 0.1, 0.2, 0.05, 0.25} sum to
    // 0.9, so d[7] = 0.1.
    d[7] = 1 - (d[1] + d[2] + d[3] + d[4] + d[5] + d[6]);
    return ModLeggi::LeggeDaSetteFrazioni(d);
}

unsigned Intervalli(std::initializer_list<int> k) {
    unsigned insieme = 0;
    for (int i : k) insieme |= 1u << i;
    return insieme;
}

// The seven-interval laws with cubic ramps at the bounds x[] and peak Am (the
// velocities and displacements at the bounds worked out once, as the law does).
Formula SetteTrattiCubici(const double (&limiti)[8], double Am) {
    // CompletaLeggeCubica fills the lengths d, velocities v and displacements s at the bounds;
    // they are copied into arrays captured by value, so the returned formula no longer needs the
    // law object.
    ModLeggi::LeggeSetteCubica l;
    std::copy(limiti, limiti + 8, l.x);
    l.Am = Am;
    ModLeggi::CompletaLeggeCubica(l);
    auto P = [](double b, int n) { return std::pow(b, n); };
    std::array<double, 8> xs, ds;
    std::array<double, 7> vs, ss;
    std::copy(l.x, l.x + 8, xs.begin());
    std::copy(l.d, l.d + 8, ds.begin());
    std::copy(l.v, l.v + 7, vs.begin());
    std::copy(l.s, l.s + 7, ss.begin());
    return [xs, ds, vs, ss, Am, P](double X, double& S, double& V, double& A) {
        for (int k = 1; k <= 7; ++k) {
            // An interval of zero length is skipped, so its bounds never select it.
            if (ds[k] == 0 || !(xs[k - 1] <= X && X <= xs[k])) continue;
            const double u = X - xs[k - 1], dk = ds[k];
            double f = 0, f1 = 0, f2 = 0;
            switch (k) {
            case 1:
                // The first interval is written in X rather than in u.
                f = Am / (20 * P(dk, 3)) * (P(X - dk, 5) + P(dk, 5) - 5 * P(dk, 4) * X) + Am / 2 * X * X;
                f1 = Am * X * X * (X * X - 4 * X * dk + 6 * dk * dk) / (4 * P(dk, 3));
                f2 = Am * X * (X * X - 3 * X * dk + 3 * dk * dk) / P(dk, 3);
                break;
            case 2: f = Am / 2 * u * u + vs[1] * u + ss[1], f1 = Am * u + vs[1], f2 = Am; break;
            case 3:
                f = -Am / (20 * P(dk, 3)) * P(u, 5) + Am / 2 * u * u + vs[2] * u + ss[2];
                f1 = -Am / (4 * P(dk, 3)) * P(u, 4) + Am * u + vs[2];
                f2 = Am - Am * P(u, 3) / P(dk, 3);
                break;
            case 4: f = vs[3] * u + ss[3], f1 = vs[3], f2 = 0; break;
            case 5:
                f = -Am / (20 * P(dk, 3)) * P(u, 5) + Am / (4 * dk * dk) * P(u, 4) - Am / (2 * dk) * P(u, 3) +
                    vs[4] * u + ss[4];
                f1 = -Am / (4 * P(dk, 3)) * P(u, 4) + Am / (dk * dk) * P(u, 3) - 1.5 * Am / dk * u * u + vs[4];
                f2 = -Am / P(dk, 3) * P(u, 3) + 3 * Am / (dk * dk) * u * u - 3 * Am * u / dk;
                break;
            case 6: f = ss[5] + vs[5] * u - Am / 2 * u * u, f1 = vs[5] - Am * u, f2 = -Am; break;
            case 7:
                f = Am * P(u, 5) / (20 * P(dk, 3)) - Am / 2 * u * u + vs[6] * u + ss[6];
                f1 = Am * P(u, 4) / (4 * P(dk, 3)) - Am * u + vs[6];
                f2 = Am * P(u, 3) / P(dk, 3) - Am;
                break;
            }
            Scala(f, f1, f2, S, V, A);
        }
    };
}

// The bounds from LimitiSpeculari with 0.125, 0.375 and 0.5; the peak acceleration is worked out
// from those bounds.
Formula Smt3() {
    double x[8];
    ModLeggi::LimitiSpeculari(x, 0.125, 0.375, 0.5);
    return SetteTrattiCubici(x, 20 * 0.5 / (9 * x[3] * x[3] - x[2] * x[2] + x[1] * x[1] + 2 * x[2] * x[3] - 5 * x[1] * x[3]));
}

Formula GlobalCurve(const double (&d)[7]) {
    double x[8] = {};
    // The bounds are the running sums of the lengths: 0, 0.1, 0.3, 0.4, 0.6, 0.65, 0.9, then 1.
    for (int k = 1; k <= 6; ++k) x[k] = x[k - 1] + d[k - 1];
    x[7] = 1.0;
    return SetteTrattiCubici(x, 5.2);
}

// Doppia cicloide with the split p.
Formula DoppiaCicloide(double p) {
    // A half cycloid over [0, p) and the second half of a wider cycloid over [p, 1]; at p = 2/3
    // the split falls at x = 0.667.
    return [p](double x, double& s, double& v, double& a) {
        if (x < p) {
            const double ang = PiGreco * x / p;
            s = S0 + 2.0 * p * H / PiGreco * (PiGreco * x / (2.0 * p) - 0.5 * std::sin(ang));
            v = H * (1.0 - std::cos(ang));
            a = PiGreco * H / p * std::sin(ang);
        } else {
            const double w = (x - p) / (2.0 * (1.0 - p)) + 0.5;
            s = S0 - (1.0 - 2.0 * p) * H + (2.0 * (1.0 - p) * H / PiGreco) * (PiGreco * w - 0.5 * std::sin(DuePiGreco * w));
            v = H * (1.0 - std::cos(DuePiGreco * w));
            a = PiGreco * H / (1.0 - p) * std::sin(DuePiGreco * w);
        }
    };
}

Formula CicloidePiuArmonica(double p) {
    const double D = 4.0 - 0.85840734641021 * p;
    // Everything that does not depend on x is worked out here once and captured by value.
    const double K1 = DuePiGreco * p * H / D, K2 = 8.0 * (1.0 - p) * H / D, C = H * (1.0 - DuePiGreco * p / D);
    return [=](double x, double& s, double& v, double& a) {
        if (x < p) {
            const double w = x / (2.0 * p);
            s = S0 + (K1 / PiGreco) * (PiGreco * w - 0.5 * std::sin(DuePiGreco * w));
            v = K1 * (1.0 - std::cos(DuePiGreco * w)) / (2.0 * p);
            a = PiGreco * K1 * std::sin(DuePiGreco * w) / (2.0 * (p * p));
        } else {
            const double z = (x - p) / (2.0 * (1.0 - p)) + 0.5;
            s = S0 + (K2 / 2.0) * (1.0 - std::cos(PiGreco * z)) - C;
            v = PiGreco * K2 * std::sin(PiGreco * z) / (4.0 * (1.0 - p));
            a = (PiGreco * PiGreco) * K2 * std::cos(PiGreco * z) / (8.0 * ((1.0 - p) * (1.0 - p)));
        }
    };
}

// Constant velocity between two fillets of radius R1 and R2, the geometry once.
Formula Raggio(double R1, double R2) {
    // b is the arc of the segment on the diameter: 80 * pi * 90 / 360, about 62.83; with R1 = R2 =
    // 5, L = sqrt(b^2 + 25 * 5), about 63.82.
    const double b = Diametro * PiGreco * (XFine - XInizio) / 360.0, h = H;
    const double L = std::sqrt(b * b + h * (h - 2.0 * (R1 + R2)));
    const double fi1 = std::atan(b / (h - R1 - R2)), fi2 = std::atan((R1 + R2) / L);
    const double m = -1.0 / std::tan(fi2 - fi1), alfa = std::atan(m);
    // xA is where the first fillet meets the line and xB where the line meets the second fillet.
    const double xA = R1 * std::sin(alfa), yA = R1 * (1.0 - std::cos(alfa)), xB = b - R2 * std::sin(alfa);
    return [=](double X, double& s, double& v, double& a) {
        // t is the distance along the arc; the point lies on the first circle up to xA, on the
        // line up to xB, then on the second circle; the acceleration is always 0.
        const double t = b * X;
        double y, pendenza;
        if (t <= xA) {
            const double r = std::sqrt(R1 * R1 - t * t);
            y = R1 - r, pendenza = t / r;
        } else if (t <= xB) {
            y = yA + m * (t - xA), pendenza = m;
        } else {
            const double r = std::sqrt(R2 * R2 - (b - t) * (b - t));
            y = h - R2 + r, pendenza = (b - t) / r;
        }
        s = S0 + y, v = pendenza * b, a = 0.0;
    };
}

// The stored polynomial by coefficients: its five terms c t^e of t = X w, the
// derivatives' powers 0 at t = 0 (1 for a zero power), as the law takes them.
Formula PerCoefficienti(std::array<double, 5> c, std::array<double, 5> e) {
    const double w = XFine - XInizio;
    return [=](double X, double& s, double& v, double& a) {
        // derivata returns 1 at t = 0 for a zero power and 0 for any other, so pow is never called
        // with t = 0: a term with e = 1 adds c to V at the start, a term with e = 2.5 adds
        // nothing.
        const double t = X * w;
        auto derivata = [t](double esponente) {
            if (t == 0.0) return esponente == 0.0 ? 1.0 : 0.0;
            return std::pow(t, esponente);
        };
        double S = S0, V = 0.0, A = 0.0;
        for (int i = 0; i < 5; ++i) S += c[i] * std::pow(t, e[i]);
        for (int i = 0; i < 5; ++i) V += (c[i] * e[i]) * derivata(e[i] - 1.0);
        for (int i = 0; i < 5; ++i) A += c[i] * e[i] * (e[i] - 1.0) * derivata(e[i] - 2.0);
        // v and a are per unit of X, hence one factor of w = 90 and w^2.
        s = S, v = w * V, a = w * w * A;
    };
}

// The stretch x1..x2 of a base law over the whole segment: the base formula at
// u = x1 + (x2 - x1) X, scaled so that the stretch rises by H (its scale from the
// base at x1 and x2, once).
Formula Stirata(Formula base, double x1, double x2) {
    // The base is evaluated at both ends once: g1 and g2 are its normalised positions there, k
    // stretches g2 - g1 to the full lift, and scostamento moves the start to S0.
    double s1, v1, a1, s2, v2, a2;
    base(x1, s1, v1, a1);
    base(x2, s2, v2, a2);
    const double g1 = (s1 - S0) / H, g2 = (s2 - S0) / H, k = H / (g2 - g1), scostamento = k * g1, d = x2 - x1;
    return [=](double X, double& s, double& v, double& a) {
        const double u = x1 + d * X;
        // With X in [0, 1], u always lies in [x1, x2]; otherwise the outputs are left untouched.
        if (!(x1 <= u && u <= x2)) return;
        double su, vu, au;
        base(u, su, vu, au);
        // By the chain rule u = x1 + dX brings a factor d to v and d^2 to a.
        s = S0 + k * (su - S0) / H - scostamento, v = d * k * vu / H, a = d * d * k * au / H;
    };
}

// ---- the catalogue ----

struct Legge {
    // The name and parameter text go to CalcolaLegge as they stand.
    const char* nome;
    const char* parametri;
    std::function<Formula()> nuda;  // empty: no bare formula written
};

// The catalogue: each entry is a law name, its parameter text and a factory for its bare formula;
// a name may appear twice with different parameters.
std::vector<Legge> Leggi() {
    using std::cos;
    using std::pow;
    using std::sin;
    // Captured by value by the formulas below.
    const double pi = PiGreco, pi2 = DuePiGreco;
    std::vector<Legge> l = {
        {"sosta", "", [] { return Formula([](double, double& s, double& v, double& a) { s = S0, v = 0, a = 0; }); }},
        {"armonica", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double sn = sin(pi * x), cs = cos(pi * x);
                 Scala((1 - cs) / 2, pi / 2 * sn, pi * pi / 2 * cs, s, v, a);
             });
         }},
        {"cicloide", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double sn = sin(pi2 * x), cs = cos(pi2 * x);
                 Scala((pi * x - 0.5 * sn) / pi, 1 - cs, pi2 * sn, s, v, a);
             });
         }},
        {"cicloide", "0.2-0.8", [=] {
             return Stirata(Formula([=](double x, double& s, double& v, double& a) {
                                const double sn = sin(pi2 * x), cs = cos(pi2 * x);
                                Scala((pi * x - 0.5 * sn) / pi, 1 - cs, pi2 * sn, s, v, a);
                            }),
                            0.2, 0.8);
         }},
        {"vel. costante", "", [] { return Formula([](double x, double& s, double& v, double& a) { Scala(x, 1, 0, s, v, a); }); }},
        {"acc. costante", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 // At x = 0.5 the second branch gives 1 - 2 * 0.25 = 0.5 and velocity 2, the same
                 // as the first branch's limit.
                 if (x < 0.5) Scala(2 * x * x, 4 * x, 4, s, v, a);
                 else Scala(1 - 2 * (1 - x) * (1 - x), 4 * (1 - x), -4, s, v, a);
             });
         }},
        {"ca1", "", [] { return Formula([](double x, double& s, double& v, double& a) { Scala(x * x, 2 * x, 2, s, v, a); }); }},
        {"ca2", "", [] {
             return Formula([](double x, double& s, double& v, double& a) { Scala(1 - (1 - x) * (1 - x), 2 * (1 - x), -2, s, v, a); });
         }},
        {"parabola in salita", "", [] { return Formula([](double x, double& s, double& v, double& a) { Scala(x * x, 2 * x, 2, s, v, a); }); }},
        {"parabola in discesa", "", [] {
             return Formula([](double x, double& s, double& v, double& a) { Scala(1 - (1 - x) * (1 - x), 2 * (1 - x), -2, s, v, a); });
         }},
        {"doppia cicloide 2/3 - 1/3", "", [] { return DoppiaCicloide(2.0 / 3.0); }},
        {"cicl+arm", "0.5", [] { return CicloidePiuArmonica(0.5); }},
        {"raggio", "5-5", [] { return Raggio(5, 5); }},
        {"biarmonica", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double s1 = sin(pi * x), c1 = cos(pi * x), s2 = sin(pi2 * x), c2 = cos(pi2 * x);
                 Scala(((1 - c1) - (1 - c2) * 0.25) / 2, (pi * s1 - pi / 2 * s2) / 2, (pi * pi * c1 - pi * pi * c2) / 2, s, v, a);
             });
         }},
        {"biarm. Inv.", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double s1 = sin(pi * x), c1 = cos(pi * x), s2 = sin(pi2 * x), c2 = cos(pi2 * x);
                 Scala(((1 - c1) + (1 - c2) * 0.25) / 2, (pi * s1 + pi / 2 * s2) / 2, (pi * pi * c1 + pi * pi * c2) / 2, s, v, a);
             });
         }},
        {"polin. 3-4-5", "", [] { return Polinomio<6>({0, 0, 0, 10, -15, 6}); }},
        {"polin. 4-5-6-7", "", [] { return Polinomio<8>({0, 0, 0, 0, 35, -84, 70, -20}); }},
        {"polin. 5-6-7-8-9", "", [] { return Polinomio<10>({0, 0, 0, 0, 0, 126, -420, 540, -315, 70}); }},
        {"polin. 6-7-8-9-10-11", "", [] { return Polinomio<12>({0, 0, 0, 0, 0, 0, 462, -1980, 3465, -3080, 1386, -252}); }},
        {"polin. 8° grado", "", [] { return Polinomio<9>({0, 0, 0, 6.09755, 0, -20.7804, 26.73155, -13.60965, 2.56095}); }},
        {"polin. 8° grado inversa", "", [] { return Polinomio<9>({0, 0, 2.63415, 0, 0, -2.78055, -3.1706, 6.87795, -2.56095}); }},
        {"polin. 3-4-5-6", "", [] { return Polinomio<7>({0, 0, 0, 8, -12, 6, -1}); }},
        {"polin. 3-4-5-6 inversa", "", [] { return Polinomio<7>({0, 0, 3, 0, -3, 0, 1}); }},
        {"polin. 2-3", "", [] { return Polinomio<4>({0, 0, 3, -2}); }},
        {"polin. 3-4-5-6-7-8-9-10-11", "", [] {
             return Polinomio<12>({0, 0, 0, 25, -130, 493, -1449, 2910, -3720, 2880, -1232, 224});
         }},
        {"polin. P9 (BB, BM)", "45;0.75", [] {
             // The five odd-power coefficients in u = x - 0.5 are worked out once from the two
             // values of the parameter text.
             const double pp = PiGreco * PiGreco * 4.5, q = PiGreco * PiGreco * 0.075;
             const double c1 = (1260.0 - pp - 8.0 * q) / 768.0, c3 = q / 6.0, c5 = (pp - 8.0 * q - 252.0) / 8.0,
                          c7 = (360.0 - 2.0 * pp + 8.0 * q) / 3.0, c9 = (3.0 * pp - 8.0 * q - 420.0) / 3.0;
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double u = x - 0.5;
                 s = S0 + H * (0.5 + c1 * u + c3 * pow(u, 3) + c5 * pow(u, 5) + c7 * pow(u, 7) + c9 * pow(u, 9));
                 v = H * (c1 + 3 * c3 * pow(u, 2) + 5 * c5 * pow(u, 4) + 7 * c7 * pow(u, 6) + 9 * c9 * pow(u, 8));
                 a = H * (6 * c3 * u + 20 * c5 * pow(u, 3) + 42 * c7 * pow(u, 5) + 72 * c9 * pow(u, 7));
             });
         }},
        {"polin. 11° grado", "", [] {
             // The coefficients are listed divided by 1000 and scaled back by Polinomio.
             return Polinomio<12>({0, 0, 0, 0, 0, 0.336, -1.89, 4.74, -6.615, 5.32, -2.31, 0.42}, 1000);
         }},
        {"polin. D (Berzak-Freudenstein)", "", [] { return Polinomio<8>({0, 0, 0, 12.1, -25.5, 24.9, -14.7, 4.2}); }},
        {"polin. E (Berzak-Freudenstein)", "", [] { return Polinomio<8>({0, 0, 0, 5.35, 8.2, -35.74, 32.46, -9.27}); }},
        {"armonica 1-3 di Gutman", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double s2 = sin(pi2 * x), c2 = cos(pi2 * x), s6 = sin(6 * pi * x), c6 = cos(6 * pi * x);
                 Scala(x - (15.0 / 32.0) / pi * s2 - (1.0 / 96.0) / pi * s6, 1 - (15.0 / 16.0) * c2 - (1.0 / 16.0) * c6,
                       (15.0 / 8.0) * pi * s2 + (3.0 / 8.0) * pi * s6, s, v, a);
             });
         }},
        {"armonica 1-3 di Freudenstein", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double s2 = sin(pi2 * x), c2 = cos(pi2 * x), s6 = sin(6 * pi * x), c6 = cos(6 * pi * x);
                 Scala(x - 0.5 / pi * ((27.0 / 28.0) * s2 + (1.0 / 84.0) * s6), 1 - (27.0 / 28.0) * c2 - (1.0 / 28.0) * c6,
                       2 * pi * ((27.0 / 28.0) * s2 + (3.0 / 28.0) * s6), s, v, a);
             });
         }},
        {"armonica 1-3-5 di Freudenstein", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double q = 1125.0 / 1192.0;
                 const double s2 = sin(pi2 * x), c2 = cos(pi2 * x), s6 = sin(6 * pi * x), c6 = cos(6 * pi * x),
                              s10 = sin(10 * pi * x), c10 = cos(10 * pi * x);
                 Scala(x - q / 2 / pi * (s2 + s6 / 54 + s10 / 1250), 1 - q * (c2 + c6 / 18 + c10 / 250),
                       2 * pi * q * (s2 + s6 / 6 + s10 / 50), s, v, a);
             });
         }},
        {"ellittica", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double k = 1.3, k2 = k * k, sn = sin(pi * x), cs = cos(pi * x), sn2 = sn * sn;
                 const double D = k2 + (1 - k2) * sn2;
                 Scala((1 - cs / std::sqrt(1 - ((k2 - 1) / k2) * sn2)) / 2, pi / 2 * k * sn / pow(D, 1.5),
                       pi * pi / 2 * k * cs * (k2 + 2 * (k2 - 1) * sn2) / pow(D, 2.5), s, v, a);
             });
         }},
        {"armonica 1-3 di Weber", "", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double s2 = sin(pi2 * x), c2 = cos(pi2 * x), s6 = sin(6 * pi * x), c6 = cos(6 * pi * x);
                 Scala(x - 0.5 / pi * (0.935454 * s2 + 0.02151533 * s6), 1 - 0.06454598999 * c6 - 0.935454 * c2,
                       0.3872759399 * pi * s6 + 1.870908 * pi * s2, s, v, a);
             });
         }},
        {"Dudley 2-10-12-14", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 const double u = 1 - x;
                 // Written in u = 1 - x, the distance from the end of the segment.
                 s = S0 + (64 - 105 * pow(u, 2) + 231 * pow(u, 10) - 280 * pow(u, 12) + 90 * pow(u, 14)) * (H / 64);
                 v = -H * (3.28125 * u * (6 * pow(u, 12) - 16 * pow(u, 10) + 11 * pow(u, 8) - 1));
                 a = H * (3.28125 * (78 * pow(u, 12) - 176 * pow(u, 10) + 99 * pow(u, 8) - 1));
             });
         }},
        {"Dudley", "10|1", [] {
             // With p = 10, D = 600 - 80 - 8 = 512; the four coefficients are fixed once outside
             // the formula.
             const double p = 10, D = 6 * p * p - 8 * p - 8;
             const double C1 = (-6 * p * p - 24 * p) / D, C2 = (p * p * p + 7 * p * p + 14 * p + 8) / D,
                          C3 = (-2 * p * p * p - 4 * p * p + 16 * p) / D, C4 = (p * p * p - 3 * p * p + 2 * p) / D;
             return Formula([=](double x, double& s, double& v, double& a) {
                 const double u = 1 - x;
                 s = S0 + H * (1 + C1 * pow(u, 2) + C2 * pow(u, p) + C3 * pow(u, p + 2) + C4 * pow(u, p + 4));
                 v = -H * (2 * C1 * u + p * C2 * pow(u, p - 1) + (p + 2) * C3 * pow(u, p + 1) + (p + 4) * C4 * pow(u, p + 3));
                 a = H * (2 * C1 + p * (p - 1) * C2 * pow(u, p - 2) + (p + 2) * (p + 1) * C3 * pow(u, p) +
                          (p + 4) * (p + 3) * C4 * pow(u, p + 2));
             });
         }},
        {"Peisekah 5-6-7-8-9", "", [] { return Polinomio<10>({0, 0, 0, 0, 0, 126, -420, 540, -315, 70}); }},
        {"Peisekah 5-6-7-8-9-10-11", "", [] {
             return Polinomio<12>({0, 0, 0, 0, 0, 336, -1890, 4740, -6615, 5320, -2310, 420});
         }},
        {"Norvelt 3-5", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 double f, f1, f2;
                 // Three pieces split at 0.1 and 0.9.
                 if (x >= 0 && x <= 0.1) {
                     f = 178.76778 * pow(x, 4) - 742.57426 * pow(x, 5);
                     f1 = 715.07112 * pow(x, 3) - 3712.8713 * pow(x, 4);
                     f2 = 2145.21336 * pow(x, 2) - 14851.4852 * pow(x, 3);
                 } else if (x > 0.1 && x <= 0.9) {
                     f = 0.5 + 1.6639164 * (x - 0.5) - 2.750275 * pow(x - 0.5, 3);
                     f1 = -8.250825 * pow(x, 2) + 8.250825 * x - 0.39878985;
                     f2 = 8.250825 - 16.50165 * x;
                 } else {
                     f = 1 - (178.76778 * pow(1 - x, 4) - 742.57426 * pow(1 - x, 5));
                     f1 = -3712.8713 * pow(x, 4) + 14136.41408 * pow(x, 3) - 20132.01443 * pow(x, 2) + 12706.27184 * x -
                          2997.80018;
                     f2 = -14851.4852 * pow(x, 3) + 42409.24224 * pow(x, 2) - 40264.02886 * x + 12706.27184;
                 }
                 Scala(f, f1, f2, s, v, a);
             });
         }},
        {"trapezoidale modificata", "", [] {
             // Bit 4 is left out, so the middle interval is never evaluated.
             return SetteIntervalliTrig(TrapezoidaleModificata(), Intervalli({1, 2, 3, 5, 6, 7}));
         }},
        {"trapezoidale modificata", "0.2-0.8", [] {
             return Stirata(SetteIntervalliTrig(TrapezoidaleModificata(), Intervalli({1, 2, 3, 5, 6, 7})), 0.2, 0.8);
         }},
        {"trapezoidale modificata 2", "", [] {
             return SetteIntervalliTrig(SetteCoefficienti({0.125, 0.25, 0.125, 0, 0.125, 0.25}), Intervalli({1, 2, 3, 5, 6, 7}));
         }},
        {"mt01", "", [] { return SetteIntervalliTrig(TrapezoidaleModificata(), Intervalli({1, 2, 3, 5, 6, 7})); }},
        {"mezza trapezoidale", "", [] { return SetteIntervalliTrig(TrapezoidaleModificata(), Intervalli({1, 2, 3}), 0.5, 2, 1, 0.5); }},
        {"ms", "", [] { return SetteIntervalliTrig(SinusoidaleModificata(), Intervalli({1, 2, 3, 5, 6, 7})); }},
        {"ms 0-1", "", [] { return SetteIntervalliTrig(SinusoidaleModificata(), Intervalli({1, 2, 3, 5, 6, 7})); }},
        {"sinusoidale mod. con vel costante", "50", [] { return SetteIntervalliTrig(VelCostante(50), Intervalli({1, 3, 4, 5, 7})); }},
        {"mcv50", "", [] { return SetteIntervalliTrig(VelCostante(50), Intervalli({1, 3, 4, 5, 7})); }},
        {"mcv70", "", [] { return SetteIntervalliTrig(VelCostante(70), Intervalli({1, 3, 4, 5, 7})); }},
        {"mcv70 0-1", "", [] { return SetteIntervalliTrig(VelCostante(70), Intervalli({1, 3, 4, 5, 7})); }},
        {"mcv90", "", [] { return SetteIntervalliTrig(VelCostante(90), Intervalli({1, 3, 4, 5, 7})); }},
        {"7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", [] {
             return SetteIntervalliTrig(SetteCoefficienti({0.1, 0.2, 0.1, 0.2, 0.05, 0.25}), Intervalli({1, 2, 3, 4, 5, 6, 7}));
         }},
        {"SHP-5", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 Scala(28 * pow(x, 3) - 48 * pow(x, 3.5) + 21 * pow(x, 4), 84 * pow(x, 2) - 168 * pow(x, 2.5) + 84 * pow(x, 3),
                       168 * x - 420 * pow(x, 1.5) + 252 * pow(x, 2), s, v, a);
             });
         }},
        {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", [] { return GlobalCurve({0.1, 0.2, 0.1, 0.2, 0.05, 0.25}); }},
        {"SMT-3", "", [] { return Smt3(); }},
        {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", {}},
        {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", {}},
        {"polinomiale per coefficienti o condizioni al contorno", "-1,0.01,3,-0.002,2.5,0.2,1,0,0,0,0,0,0,0,0,0", [] {
             // The coefficient and exponent pairs that follow the first value of the parameter
             // text.
             return PerCoefficienti({0.01, -0.002, 0.2, 0, 0}, {3, 2.5, 1, 0, 0});
         }},
        {"vlq0", "", [] { return Polinomio<8>({0, 0, 0, 0, 35, -84, 70, -20}); }},
        {"vlq1", "", [] {
             const double w0 = 0.0583333333333333;
             // The coefficients depend on w0 alone.
             return Polinomio<8>({0, w0, 0, 0, -(30 * (-7 + 4 * w0)) / 6.0, (6 * (-28 + 15 * w0)) / 2.0,
                                  -(3 * (4 * (-35 + 18 * w0))) / 6.0, (60 * (-2 + w0)) / 6.0});
         }},
        {"polin. 7° grado con condizioni su V,A,J", "0,0,0,0,0,0", [] { return Polinomio<8>({0, 0, 0, 0, 35, -84, 70, -20}); }},
        {"utente", "10*x^3-15*x^4+6*x^5", {}},
        {"spline", "CSpline-0-0-1-1000-DEMO", {}},
        {"moto armonico semplice", "2-4", [=] {
             return Formula([=](double x, double& s, double& v, double& a) {
                 // f = 2 and e = 4, the two values of the parameter text.
                 const double f = 2, e = 4, w = pi2 * f * x;
                 s = S0 + (e / 2) * sin(w), v = pi * f * e * cos(w), a = -2 * (pi * pi) * (f * f) * e * sin(w);
             });
         }},
        {"polin. per punto intermedio", "45;0.75", [] {
             // The four coefficients from the library's own solver, once.
             double k[4];
             // The intermediate point at 45 of 90 and 0.75 of the lift of 25 go in normalised: 0.5
             // and 0.03.
             ModLeggi::CoefficientiPuntoIntermedio(45.0 / (XFine - XInizio), 0.75 / H, k);
             const double a3 = k[0], a4 = k[1], a5 = k[2], a6 = k[3];
             return Formula([=](double x, double& s, double& v, double& a) {
                 s = S0 + H * (a3 * pow(x, 3) + a4 * pow(x, 4) + a5 * pow(x, 5) + a6 * pow(x, 6));
                 v = H * (3 * a3 * pow(x, 2) + 4 * a4 * pow(x, 3) + 5 * a5 * pow(x, 4) + 6 * a6 * pow(x, 5));
                 a = H * (6 * a3 * x + 12 * a4 * pow(x, 2) + 20 * a5 * pow(x, 3) + 30 * a6 * pow(x, 4));
             });
         }},
        {"polin. 4° grado", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 const double y = 1 - x;
                 // At x = 0.5 both branches give 0.5, with velocity 2 and acceleration 0.
                 if (x < 0.5) Scala(8 * y * x * x * x, x * x * (24 - 32 * x), x * (48 - 96 * x), s, v, a);
                 else Scala(1 - 8 * x * y * y * y, (32 * x - 8) * y * y, y * (48 - 96 * x), s, v, a);
             });
         }},
        {"polin. 5° grado", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 const double y = 1 - x;
                 Scala(1 - (8 * y * y * y - 15 * y * y + 10) * y * y / 3, 20 * x * x * (2 * x * x - 5 * x + 3) / 3,
                       20 * x * (8 * x * x - 15 * x + 6) / 3, s, v, a);
             });
         }},
        {"polin. 5° grado inversa", "", [] {
             return Formula([](double x, double& s, double& v, double& a) {
                 Scala((8 * x * x * x - 15 * x * x + 10) * x * x / 3, 20 * x * (2 * x * x * x - 3 * x * x + 1) / 3,
                       20 * (8 * x * x * x - 9 * x * x + 1) / 3, s, v, a);
             });
         }},
    };
    return l;
}

// ---- the runs ----

void ConCalcolaLegge(benchmark::State& stato, const Legge& legge) {
    // All arguments are set up once; the table of segments is prepared once and reused by every
    // pass.
    const std::string nome = legge.nome;
    std::string parametri = legge.parametri;
    const ModLeggi::Applicazione app = nullptr;
    const std::string precedente;
    const int16_t codice = 2;
    const double s0 = S0, h = H, xFine = XFine, xInizio = XInizio, diametro = Diametro;
    const bool mm = false;
    ModLeggi::TabellaTratti tratti;
    tratti.Predisponi();
    for (auto _ : stato) {
        for (int i = 0; i < Punti; ++i) {
            // A fresh x for each point.
            double x = Posizione(i);
            ModLeggi::CalcolaLegge(app, nome, s0, x, h, parametri, precedente, codice, xFine, xInizio, diametro, mm,
                                   uscite.s[i], uscite.v[i], uscite.a[i], tratti);
        }
        // The stores are forced out before Leggi reads them.
        benchmark::ClobberMemory();
        Leggi(stato);
    }
}

// The same pass over the points as ConCalcolaLegge, with the bare formula in place of
// CalcolaLegge.
void Nuda(benchmark::State& stato, const Formula& formula) {
    for (auto _ : stato) {
        for (int i = 0; i < Punti; ++i) formula(Posizione(i), uscite.s[i], uscite.v[i], uscite.a[i]);
        benchmark::ClobberMemory();
        Leggi(stato);
    }
}

#ifdef ROTAVIA_MUPARSER
// The preset user law through muparser, three evaluations per point with a new x.
void UtenteMuparser(benchmark::State& stato) {
    mu::Parser p;
    double x = 0.0;
    // The parser reads x through its address, so each assignment below changes the value without
    // parsing again.
    p.DefineVar("x", &x);
    p.SetExpr("10*x^3-15*x^4+6*x^5");
    constexpr double passo = 0.000001;
    for (auto _ : stato) {
        for (int i = 0; i < Punti; ++i) {
            const double X = Posizione(i);
            x = X;
            const double f0 = p.Eval();
            x = X + passo;
            const double f1 = p.Eval();
            x = X + 2 * passo;
            const double f2 = p.Eval();
            // Forward differences with a step of 1e-6; the acceleration is the difference of the
            // two slopes over the same step.
            const double d1 = (f1 - f0) / passo, d2 = (f2 - f1) / passo;
            uscite.s[i] = S0 + f0 * H, uscite.v[i] = d1 * H, uscite.a[i] = (d2 - d1) / passo * H;
        }
        benchmark::ClobberMemory();
        Leggi(stato);
    }
}
#endif

// The spline's samples, once the law has sampled them, searched by bisection
// for the sample after X, with the law's velocity and acceleration.
void SplineRicercaBinaria(benchmark::State& stato) {
    std::string parametri = "CSpline-0-0-1-1000-DEMO";
    double x = 0.5, v = 0, a = 0;
    // One call through the law samples the spline into ModLeggi::PuntiSpline; its abscissae are
    // then mapped onto 0 to 1.
    ModLeggi::CalcolaLeggeNormalizzata(x, "spline", parametri, v, a);
    std::vector<double> t, y;
    for (const PuntoXY& p : ModLeggi::PuntiSpline) {
        t.push_back((p.x - ModLeggi::PuntiSpline.front().x) / (ModLeggi::PuntiSpline.back().x - ModLeggi::PuntiSpline.front().x));
        y.push_back(p.y);
    }
    const long N = static_cast<long>(t.size()) - 1;
    const double y0 = y.front(), yN = y.back();
    for (auto _ : stato) {
        for (int i = 0; i < Punti; ++i) {
            const double X = Posizione(i);
            // The sample index at X: floor(N * X), used for the central differences.
            const long k = static_cast<long>(std::floor(N * std::fabs(X)));
            // upper_bound over the inner samples t[1] to t[N-1] gives the first sample after X:
            // index 1 when X < t[1], N when X >= t[N-1].
            const auto dopo = std::upper_bound(t.begin() + 1, t.end() - 1, X) - t.begin();
            double s = y[static_cast<std::size_t>(dopo)];
            // The two ends take the end samples exactly.
            if (X == 0) s = y0;
            if (X == 1) s = yN;
            uscite.s[i] = S0 + (s - y0) * H / (yN - y0);
            // Central differences need both neighbours, so at k = 0 and k = N the velocity and
            // acceleration keep the array's previous values.
            if (k >= 1 && k + 1 <= N) {
                const double passo = t[k + 1] - t[k - 1];
                const double sp = S0 + (y[k + 1] - y0) * H / (yN - y0), s0 = S0 + (y[k] - y0) * H / (yN - y0),
                             sm = S0 + (y[k - 1] - y0) * H / (yN - y0);
                // passo spans two steps, so the second difference is divided by (passo/2)^2, hence
                // the factor 4.
                uscite.v[i] = (sp - sm) / passo, uscite.a[i] = 4 * (sp - 2 * s0 + sm) / (passo * passo);
            }
        }
        benchmark::ClobberMemory();
        Leggi(stato);
    }
}


std::string Chiave(const Legge& l) {
    // The parameter text tells apart laws of the same name: "cicloide" and "cicloide [0.2-0.8]".
    return std::string(l.nome) + (*l.parametri ? std::string(" [") + l.parametri + "]" : "");
}

} // namespace

int main(int argc, char** argv) {
    ModLingua::LinguaCorrente = 1;
    ModLingua::CaricaTesti();
    // Static, so the references handed to the benchmarks stay valid for the whole run.
    static const std::vector<Legge> leggi = Leggi();
    std::map<std::string, std::string> nude;  // law -> name of its bare run
    for (const Legge& l : leggi) {
        const std::string chiave = Chiave(l);
        benchmark::RegisterBenchmark(("CalcolaLegge/" + chiave).c_str(), ConCalcolaLegge, std::cref(l))
            ->Unit(benchmark::kMicrosecond);
        if (l.nuda) {
            static std::vector<Formula> formule;
            // The reserve happens before the first push, so push_back never reallocates and the
            // references to earlier formulas stay valid; later reserves of the same size do
            // nothing.
            formule.reserve(leggi.size());
            formule.push_back(l.nuda());
            benchmark::RegisterBenchmark(("bare/" + chiave).c_str(), Nuda, std::cref(formule.back()))
                ->Unit(benchmark::kMicrosecond);
            // Maps the law's key to its bare run, so the table can pair the two.
            nude[chiave] = "bare/" + chiave;
        }
    }
#ifdef ROTAVIA_MUPARSER
    benchmark::RegisterBenchmark("muparser/utente", UtenteMuparser)->Unit(benchmark::kMicrosecond);
    // The key matches what Chiave gives for the user law's entry.
    nude["utente [10*x^3-15*x^4+6*x^5]"] = "muparser/utente";
#endif
    benchmark::RegisterBenchmark("binary search/spline", SplineRicercaBinaria)->Unit(benchmark::kMicrosecond);
    // The key matches what Chiave gives for the spline's entry.
    nude["spline [CSpline-0-0-1-1000-DEMO]"] = "binary search/spline";

    benchmark::Initialize(&argc, argv);
    RegistroTempi registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();

    // Times per point, in nanoseconds.
    std::printf("\n%-62s %10s %14s %8s\n", "law", "bare ns", "CalcolaLegge ns", "ratio");
    for (const Legge& l : leggi) {
        const std::string chiave = Chiave(l);
        const auto con = registro.tempi.find("CalcolaLegge/" + chiave);
        if (con == registro.tempi.end()) continue;
        // The pass time times 1000, over 3,600 points: a pass of 360 gives 100.0 in the table.
        const double tempo = con->second * 1000.0 / Punti;
        const auto nuda = nude.find(chiave);
        const auto tn = nuda == nude.end() ? registro.tempi.end() : registro.tempi.find(nuda->second);
        // A law with no bare run, or whose bare run has no time, gets "-" for the time and the
        // ratio.
        if (tn == registro.tempi.end()) {
            std::printf("%-62s %10s %14.1f %8s\n", chiave.c_str(), "-", tempo, "-");
        } else {
            const double base = tn->second * 1000.0 / Punti;
            // A ratio above 1 means CalcolaLegge takes longer per point than the bare formula.
            std::printf("%-62s %10.1f %14.1f %8.2f\n", chiave.c_str(), base, tempo, tempo / base);
        }
    }
    return 0;
}
