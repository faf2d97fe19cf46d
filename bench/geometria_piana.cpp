// The plate-cam step of each follower kind (ModPrincipale::GeometriaPiana on a
// run record) against the same formulas written inline on plain doubles, over
// the same sampled motion. The ratio of the two times is the cost of the step's
// frame: the record, the cell values read as numbers, the checked arithmetic and
// the final check that every result is finite.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cam/CalcoloInterno.h"
#include "cam/ContestoCalcolo.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "services/ModLingua.h"

namespace {

// The inline formulas use this fourteen-decimal pi throughout; MezzoPi is the axis angle set for
// the four translating follower kinds.
constexpr double Pi = 3.14159265358979;
constexpr double MezzoPi = Pi / 2;

// The cam data of the benchmark.
constexpr double Rr = 10, T = 6, E = 12, L = 80, D = 120, Omega = 2 * Pi;

// Built once on first call; a follower kind is its index here, and the benchmark names are these
// texts as they stand.
const std::vector<std::string>& Punterie() {
    static const std::vector<std::string> p = {"punteria a coltello",        "punteria a rotella centrata",
                                               "punteria a rotella deviata", "punteria a piattello",
                                               "bilanciere con rotella",     "bilanciere con piattello"};
    return p;
}
// The first four entries are the translating followers and 4 and 5 the two rocker kinds, whose
// displacement s is an angle in degrees.
bool Traslante(int tipo) { return tipo < 4; }

// One sampled step: abscissa, follower position, law velocity and acceleration.
struct Campione {
    // theta is in degrees over the whole cycle; s, v and a are as CalcolaLegge returns them for
    // that point of its segment.
    double theta, s, v, a;
};

// A rise, dwell, return and dwell of 90 degrees each, every half degree.
std::vector<Campione> Moto(int tipo) {
    // The language and its texts are loaded before any law is computed here.
    ModLingua::LinguaCorrente = 1;
    ModLingua::CaricaTesti();
    // Translating followers start at 40 with a stroke of 20; rockers start at 25 with a swing of
    // 15, in degrees.
    const double base = Traslante(tipo) ? 40 : 25, corsa = Traslante(tipo) ? 20 : 15;
    const ModLeggi::Applicazione app = nullptr;
    const struct {
        const char* legge;
        double alzata;
    } righe[] = {{"cicloidale", corsa}, {"sosta", 0}, {"3-4-5", -corsa}, {"sosta", 0}};
    // alfa is the first angle of the current segment and inizio the position there; the return's
    // negative stroke brings inizio back to base after the four segments.
    std::vector<Campione> c;
    double alfa = 0, inizio = base;
    for (const auto& r : righe) {
        // 180 samples per 90-degree segment at x = i/180, so x = 1 is never sampled; 720 samples
        // in all, theta running 0, 0.5, ... 359.5.
        for (int i = 0; i < 180; ++i) {
            std::string parametri;
            const std::string prec;
            const int16_t codice = 5;
            const double fine = alfa + 90, diametro = 0;
            const bool mm = false;
            double x = i / 180.0, s = 0, v = 0, a = 0;
            // A new table, prepared with Predisponi, for each call.
            ModLeggi::TabellaTratti tt;
            tt.Predisponi();
            ModLeggi::CalcolaLegge(app, r.legge, inizio, x, r.alzata, parametri, prec, codice, fine, alfa, diametro,
                                   mm, s, v, a, tt);
            c.push_back({alfa + i * 0.5, s, v, a});
        }
        alfa += 90;
        inizio += r.alzata;
    }
    return c;
}

// The fixed cam data go into the record once; each iteration feeds it the next sample, cycling
// through the 720, so one iteration is one step of a run.
void ConRecord(benchmark::State& stato, int tipo) {
    const std::vector<Campione> moto = Moto(tipo);
    ModPrincipale::ContestoCalcolo c;
    c.CodiceTipo = 5;
    // The follower kind goes in as a cell value made from its name text.
    c.TipoPunteria = ModPrincipale::ValoreCella(Punterie()[tipo]);
    c.RaggioRullo = Rr;
    c.RaggioFresa = T;
    c.Eccentricita = E;
    c.LunghezzaBilanciere = L;
    c.Interasse = D;
    c.VelocitaAngolare = Omega;
    c.AvvisoCurvaturaDato = true;
    std::size_t i = 0;
    for (auto _ : stato) {
        const Campione& p = moto[i];
        if (++i == moto.size()) i = 0;
        // Alfa1 must take the old AlfaPasso before it is overwritten, so the record holds the
        // previous and the current abscissa.
        c.Alfa1 = c.AlfaPasso;
        c.AlfaPasso = p.theta;
        c.Spostamento = p.s;
        c.ValoreV = p.v;
        c.ValoreA = p.a;
        // The segment bounds come from theta; for theta = 135.5, floor(1.505) * 90 gives 90, so
        // the segment is 90 to 180.
        c.AlfaInizio = std::floor(p.theta / 90) * 90;
        c.AlfaFine = c.AlfaInizio + 90;
        ModPrincipale::GeometriaPiana(c);
        // The benchmark advances the point counter itself, as Inline advances its own contatore.
        c.ContatorePunti += 1;
        benchmark::DoNotOptimize(c.PuntoCurvaX);
        benchmark::DoNotOptimize(c.XInterno);
        benchmark::DoNotOptimize(c.RaggioCurvaturaCamma);
    }
}

// --- the same formulas inline ---------------------------------------------------

struct Polare {
    // phi is in degrees for the pitch curve (primitivo) and in radians for the other four curves;
    // the conversion loop in Inline relies on this.
    double rho = 0, phi = 0;
};
// Carries what one sample hands to the next: the previous acceleration and abscissa for the jerk,
// and, for the rockers, the sign and quadrant memory.
struct Stato {
    double velocita = 0, accPrec = 0, acc = 0, jerk = 0, thetaPrec = 0, contatore = 0;
    double asse = 0, pressione = 0, curvatura = 0;
    Polare primitivo, interno, esterno, fresaInterno, fresaEsterno;
    // x and y are the five curves in Cartesian form, xp and yp their values of the previous sample
    // before the sign is applied, segno the sign per curve.
    double x[5] = {}, y[5] = {}, segno[5] = {}, xp[5] = {}, yp[5] = {};
    int segnoIniziale = 0;
    double sigma = 1;
    bool quadrante = false;
    double angoloQuadrante = 0;
};

// Folds atan(|y/x|) into the right quadrant; |x| below 0.0001 counts as pi/2. For y = -1, x = -1:
// pi/4, then 3pi/4 for x < 0, then -3pi/4 for y < 0.
double AngoloPolare(double y, double x) {
    double a = std::fabs(x) < 0.0001 ? MezzoPi : std::fabs(std::atan(y / x));
    if (x < 0) a = Pi - a;
    if (y < 0) a = -a;
    return a;
}

int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The formulas of each follower kind written out on doubles, with the same state a run keeps from
// one point to the next.
void Inline(Stato& st, int tipo, const Campione& p) {
    const double inizio = std::floor(p.theta / 90) * 90, fine = inizio + 90;
    // The segment width in radians: 90 degrees gives pi/2, so s1 = v / (pi/2) and s2 = a /
    // (pi/2)^2.
    const double w = (fine - inizio) * Pi / 180;
    // For the rockers the law's output is in degrees, so its derivatives are turned into radians
    // per radian.
    const double k1 = Traslante(tipo) ? 1 : Pi / 180;
    const double s = p.s, s1 = p.v * k1 / w, s2 = p.a * k1 / (w * w);
    const double vel = s1 * Omega;
    st.accPrec = st.acc;
    st.acc = s2 * Omega * Omega;
    // No jerk when the abscissa has not moved, as at the first sample where theta and thetaPrec
    // are both 0; at the wrap from 359.5 to 0 the difference is negative.
    if (p.theta != st.thetaPrec) st.jerk = (st.acc - st.accPrec) / (p.theta - st.thetaPrec);
    st.thetaPrec = p.theta;
    st.velocita = vel;
    const double tr = p.theta * Pi / 180;
    switch (tipo) {
    case 0: {
        st.asse = MezzoPi;
        st.primitivo = {s, p.theta};
        // The radius of curvature of the polar curve r = s(theta): (r^2 + r'^2)^1.5 / (r^2 + 2r'^2
        // - r r'').
        st.curvatura = std::fabs(std::pow(s * s + s1 * s1, 1.5) / (s * s + 2 * s1 * s1 - s * s2));
        const double al = std::atan(s1 / s);
        st.pressione = al;
        st.fresaInterno = {std::sqrt(s * s + T * T + 2 * T * s * std::cos(al)),
                           tr - std::atan(T * std::sin(al) / (s + T * std::cos(al)))};
        st.interno = {s, tr};
        break;
    }
    case 1: {
        st.asse = MezzoPi;
        st.primitivo = {s, p.theta};
        st.curvatura = std::fabs(std::pow(s * s + s1 * s1, 1.5) / (s * s + 2 * s1 * s1 - s * s2));
        // k is the offset from the pitch curve to the cutter centre: 10 - 6 = 4 with this data.
        const double al = std::atan(s1 / s), ca = std::cos(al), sa = std::sin(al), k = Rr - T;
        st.pressione = al;
        st.interno = {std::sqrt(s * s + Rr * Rr - 2 * Rr * s * ca), tr + std::atan(Rr * sa / (s - Rr * ca))};
        st.esterno = {std::sqrt(s * s + Rr * Rr + 2 * Rr * s * ca), tr - std::atan(Rr * sa / (s + Rr * ca))};
        st.fresaInterno = {std::sqrt(s * s + k * k - 2 * k * s * ca), tr + std::atan(k * sa / (s - k * ca))};
        st.fresaEsterno = {std::sqrt(s * s + k * k + 2 * k * s * ca), tr - std::atan(k * sa / (s + k * ca))};
        break;
    }
    case 2: {
        st.asse = MezzoPi;
        const double y = s, ey = E - s1;
        // The pitch point lies at (E, s), so its radius is sqrt(E^2 + s^2) and its angle is
        // shifted by atan(E/s), in degrees.
        st.primitivo = {std::sqrt(E * E + y * y), p.theta + std::atan(E / y) * 180 / Pi};
        st.curvatura = std::fabs(std::pow(ey * ey + y * y, 1.5) / (y * y - y * s2 + ey * (E - 2 * s1)));
        const double al = std::atan((s1 - E) / y), ca = std::cos(al), sa = std::sin(al), k = Rr - T;
        st.pressione = al;
        auto polare = [&](double a, double b) { return Polare{std::sqrt(a * a + b * b), tr + std::atan(a / b)}; };
        st.interno = polare(E + Rr * sa, y - Rr * ca);
        st.esterno = polare(E - Rr * sa, y + Rr * ca);
        st.fresaInterno = polare(E + k * sa, y - k * ca);
        st.fresaEsterno = polare(E - k * sa, y + k * ca);
        break;
    }
    case 3: {
        st.asse = MezzoPi;
        st.primitivo = {s, p.theta};
        // For the flat face the radius of curvature is s + s'' and the pressure angle is held at
        // pi/2.
        st.curvatura = std::fabs(s + s2);
        st.pressione = MezzoPi;
        st.interno = {std::sqrt(s1 * s1 + s * s), tr + std::atan(s1 / s)};
        st.fresaInterno = {std::sqrt((s + T) * (s + T) + s1 * s1), tr + std::atan(s1 / (s + T))};
        break;
    }
    case 4: {
        st.asse = 0;
        const double fr = s * Pi / 180, sf = std::sin(fr), cf = std::cos(fr);
        // The roller centre of a rocker of length L pivoting at distance D, swung by the angle s.
        const double cx = D - L * cf, cy = L * sf;
        st.primitivo = {std::sqrt(cx * cx + cy * cy), p.theta + AngoloPolare(cy, cx) * 180 / Pi};
        const double m = L * (1 - s1);
        const double psi = AngoloPolare(m * sf, D - m * cf);
        // The first nonzero psi fixes the reference sign; each later sample sets sigma to +1 or -1
        // by whether psi still has that sign; psi = 0 leaves sigma as it was.
        if (psi != 0) {
            if (st.segnoIniziale == 0) st.segnoIniziale = Sgn(psi);
            else st.sigma = Sgn(psi) == st.segnoIniziale ? 1 : -1;
        }
        const double cp = std::cos(psi), sp = std::sin(psi), cpf = std::cos(psi + fr), spf = std::sin(psi + fr);
        const double q = (m * s1 * cpf - L * s2 * spf) / (D * cp - m * cpf);
        st.curvatura = std::fabs((D + L * (s1 - 1) * cf) / (cp * (1 + q)));
        // The pressure angle is brought into [-pi/2, pi/2].
        st.pressione = std::remainder(MezzoPi - fr - psi, Pi);
        const double nx = st.sigma * cp, ny = st.sigma * sp, k = Rr - T;
        auto polare = [&](double x, double y) { return Polare{std::sqrt(x * x + y * y), tr + AngoloPolare(y, x)}; };
        st.interno = polare(cx - Rr * nx, cy - Rr * ny);
        st.esterno = polare(cx + Rr * nx, cy + Rr * ny);
        Polare f1 = polare(cx - k * nx, cy - k * ny), f2 = polare(cx + k * nx, cy + k * ny);
        // interno is kept as the smaller radius; the cutter pair is swapped along with it so each
        // cutter curve stays with its profile.
        if (st.esterno.rho < st.interno.rho) {
            std::swap(st.interno, st.esterno);
            std::swap(f1, f2);
        }
        // When the new inner angle has both sine and cosine of opposite sign to the previous one,
        // it is turned by pi to stay in the same quadrant.
        if (st.quadrante && Sgn(std::sin(st.interno.phi)) == -Sgn(std::sin(st.angoloQuadrante)) &&
            Sgn(std::cos(st.interno.phi)) == -Sgn(std::cos(st.angoloQuadrante)))
            st.interno.phi += Pi;
        st.quadrante = true;
        st.angoloQuadrante = st.interno.phi;
        st.fresaInterno = f1;
        st.fresaEsterno = f2;
        break;
    }
    case 5: {
        st.asse = 0;
        const double fr = s * Pi / 180, sf = std::sin(fr), cf = std::cos(fr);
        const double l = D * cf / (1 - s1);
        st.pressione = std::atan(E / l);
        st.curvatura = std::fabs((D * sf * (1 - 2 * s1) + l * s2) / ((1 - s1) * (1 - s1)) - E);
        const double px = D - E * sf - l * cf, py = l * sf - E * cf;
        st.interno = {std::sqrt(px * px + py * py), tr + AngoloPolare(py, px)};
        const double et = E - T, fx = D - et * sf - l * cf, fy = l * sf - et * cf;
        st.fresaInterno = {std::sqrt(fx * fx + fy * fy), tr + AngoloPolare(fy, fx)};
        // The pitch curve is the inner profile here; its angle goes to degrees because the loop
        // below turns primitivo back to radians.
        st.primitivo = {st.interno.rho, st.interno.phi * 180 / Pi};
        break;
    }
    }
    // With asse = pi/2 this gives x = rho cos(phi) and y = -rho sin(phi); for the rockers asse = 0
    // gives x = rho sin(phi), y = rho cos(phi).
    const Polare* punti[5] = {&st.primitivo, &st.interno, &st.esterno, &st.fresaInterno, &st.fresaEsterno};
    for (int j = 0; j < 5; ++j) {
        const double phi = j == 0 ? punti[j]->phi * Pi / 180 : punti[j]->phi;
        st.y[j] = punti[j]->rho * std::cos(st.asse + phi);
        st.x[j] = punti[j]->rho * std::sin(st.asse + phi);
    }
    // For the rockers each curve's sign flips when x and y both change sign away from the axes
    // (both beyond 2), or one changes sign while the other is within 2 of its axis.
    if (!Traslante(tipo)) {
        for (int j = 0; j < 5; ++j) {
            if (st.contatore == 0) {
                st.segno[j] = 1;
            } else {
                const bool cx = Sgn(st.x[j]) + Sgn(st.xp[j]) == 0, cy = Sgn(st.y[j]) + Sgn(st.yp[j]) == 0;
                const double ax = std::fabs(st.x[j]), ay = std::fabs(st.y[j]);
                if ((cx && cy && ax > 2 && ay > 2) || (cx && ay < 2) || (cy && ax < 2)) st.segno[j] = -st.segno[j];
            }
            st.xp[j] = st.x[j];
            st.yp[j] = st.y[j];
            st.x[j] *= st.segno[j];
            st.y[j] *= st.segno[j];
        }
    }
    // Near-straight stretches give huge radii; the value is capped at 1e9.
    if (st.curvatura > 1e9) st.curvatura = 1e9;
    st.contatore += 1;
}

void InLinea(benchmark::State& stato, int tipo) {
    const std::vector<Campione> moto = Moto(tipo);
    Stato st;
    std::size_t i = 0;
    for (auto _ : stato) {
        const Campione& p = moto[i];
        if (++i == moto.size()) i = 0;
        Inline(st, tipo, p);
        // Every result is kept, as the record keeps them.
        benchmark::DoNotOptimize(st);
        benchmark::ClobberMemory();
    }
}

// Two benchmarks per follower kind, the record step and the inline one, named after the follower's
// text.
void Registra() {
    for (int tipo = 0; tipo < 6; ++tipo) {
        const std::string nome = Punterie()[tipo];
        benchmark::RegisterBenchmark(("GeometriaPiana/" + nome).c_str(), ConRecord, tipo);
        benchmark::RegisterBenchmark(("InLinea/" + nome).c_str(), InLinea, tipo);
    }
}

// Registration runs during static initialisation, before the main of BENCHMARK_MAIN lists and runs
// the benchmarks.
const int registrati = (Registra(), 0);

} // namespace

BENCHMARK_MAIN();
