// The plate-cam step over whole motions sampled through the law library, checked
// against oracles of its own (textbook formulas of cam design and numerical
// differentiation of the follower's lift and of the points the step gives), and
// the relations between motions: the direction of rotation, a motion laid out
// over decreasing abscissae, all lengths scaled.
#include <algorithm>
#include <functional>

#include "cam/AiutoCamma.h"
#include "cam/AiutoPiana.h"
#include "support/CartelleCamma.h"

namespace {

using namespace prova;

const std::string Coltello = "punteria a coltello", Centrata = "punteria a rotella centrata",
                  Deviata = "punteria a rotella deviata", Piattello = "punteria a piattello",
                  BilRotella = "bilanciere con rotella", BilPiattello = "bilanciere con piattello";

bool Bilanciere(const std::string& punteria) { return punteria == BilRotella || punteria == BilPiattello; }

// Step of the numerical derivatives, in radians of cam angle. The central
// differences at h and 2h are combined (Richardson), which leaves an error of
// the order of h⁴.
constexpr double H = 1e-3;

// The first and second derivative per radian of a function of the cam angle in degrees.
struct Derivate {
    double f, f1, f2;
};
Derivate Deriva(const std::function<double(double)>& f, double theta) {
    const double g = H * 180 / PiCamma;
    const double m2 = f(theta - 2 * g), m1 = f(theta - g), z = f(theta), p1 = f(theta + g), p2 = f(theta + 2 * g);
    const double d1 = (p1 - m1) / (2 * H), d1Doppio = (p2 - m2) / (4 * H);
    const double d2 = (p1 - 2 * z + m1) / (H * H), d2Doppio = (p2 - 2 * z + m2) / (4 * H * H);
    return {z, (4 * d1 - d1Doppio) / 3, (4 * d2 - d2Doppio) / 3};
}

// Tangent, second derivative and radius of curvature of a curve through five
// points h radians of its parameter apart (the middle one the point asked for).
struct Curva {
    Vettore t, t2;
    double raggio;
};
Curva Curvatura(const std::array<Vettore, 5>& q, double h) {
    const Vettore t = (1 / (2 * h)) * (q[3] - q[1]), tDoppio = (1 / (4 * h)) * (q[4] - q[0]);
    const Vettore t2 = (1 / (h * h)) * (q[3] - 2 * q[2] + q[1]), t2Doppio = (1 / (4 * h * h)) * (q[4] - 2 * q[2] + q[0]);
    Curva c;
    c.t = (4.0 / 3) * t - (1.0 / 3) * tDoppio;
    c.t2 = (4.0 / 3) * t2 - (1.0 / 3) * t2Doppio;
    c.raggio = std::pow(Lunghezza(c.t), 3) / std::fabs(Croce(c.t, c.t2));
    return c;
}

class MotoPiana : public ProvaCamma {};

// The rise of a translating follower for a textbook check: 20 mm over 90 degrees.
const std::vector<std::string> LeggiDiSalita = {"cicloidale", "3-4-5"};

TEST_F(MotoPiana, RotellaTraslanteAngoloDiPressioneECurvatura) {
    // A roller follower with prime circle radius Rp and offset ε: the roller
    // centre starts at d = sqrt(Rp² − ε²) along its axis. Pressure angle of the
    // textbook: φ = atan((s′ − ε) / (s + d)), s the lift and s′ = ds/dθ. The pitch
    // curve, built here from the lift alone, differentiated numerically, gives
    // the same angle between its normal and the follower's direction of motion,
    // and its radius of curvature.
    const double rp = 50;
    for (const auto& legge : LeggiDiSalita) {
        for (double e : {0.0, 12.0, -12.0}) {
            SCOPED_TRACE(legge + " " + std::to_string(e));
            const double d0 = std::sqrt(rp * rp - e * e);
            const std::vector<Tratto> moto = {{legge, 90, 20}};
            const auto alzata = [&](double theta) { return LeggeDelTratto(moto, d0, 0, theta) - d0; };
            // The roller centre: at y along the follower axis turned by θ, and e
            // across it toward the side of growing angles.
            const auto centro = [&](double theta) {
                const double tr = InRadianti(theta);
                return (d0 + alzata(theta)) * Direzione(PiCamma / 2, tr) + e * Direzione(PiCamma / 2, tr + PiCamma / 2);
            };
            for (double theta : {9.0, 22.5, 45.0, 63.0, 81.0}) {
                SCOPED_TRACE(theta);
                DatiPiana d;
                d.punteria = e == 0 ? Centrata : Deviata;
                d.eccentricita = e;
                d.posizione = d0;
                const PuntoPiana p = PassoIsolato(d, moto, 0, theta);

                const Derivate lift = Deriva(alzata, theta);
                const double libro = std::atan((lift.f1 - e) / (lift.f + d0));
                EXPECT_NEAR(p.pressione, libro, 1e-6);

                const double g = H * 180 / PiCamma;
                const Curva curva = Curvatura({centro(theta - 2 * g), centro(theta - g), centro(theta),
                                               centro(theta + g), centro(theta + 2 * g)},
                                              H);
                const Vettore asse = Direzione(PiCamma / 2, InRadianti(theta));
                const Vettore lato = Direzione(PiCamma / 2, InRadianti(theta) + PiCamma / 2);
                EXPECT_NEAR(p.pressione, std::atan(Punto(curva.t, asse) / Punto(curva.t, lato)), 1e-6);
                EXPECT_NEAR(p.curvatura, curva.raggio, 1e-5 * curva.raggio);
                EXPECT_NEAR(p.Primitivo().x, centro(theta).x, 1e-9);
                EXPECT_NEAR(p.Primitivo().y, centro(theta).y, 1e-9);
                if (e == 0) {
                    // The pitch curve of a centred follower is the polar curve
                    // r(θ) = Rp + s(θ).
                    const double r = rp + lift.f, r1 = lift.f1, r2 = lift.f2;
                    const double polare = std::pow(r * r + r1 * r1, 1.5) / std::fabs(r * r + 2 * r1 * r1 - r * r2);
                    EXPECT_NEAR(p.curvatura, polare, 1e-5 * polare);
                }
            }
        }
    }
}

TEST_F(MotoPiana, PiattelloRaggioDiCurvaturaEContatto) {
    // Flat-faced follower of base radius Rb: the profile's radius of curvature
    // is Rb + s + s″ and the face touches the cam at s′ from the follower axis.
    const double rb = 30;
    for (const auto& legge : LeggiDiSalita) {
        SCOPED_TRACE(legge);
        const std::vector<Tratto> moto = {{legge, 90, 15}};
        const auto alzata = [&](double theta) { return LeggeDelTratto(moto, rb, 0, theta) - rb; };
        for (double theta : {9.0, 30.0, 45.0, 70.0, 84.0}) {
            SCOPED_TRACE(theta);
            DatiPiana d;
            d.punteria = Piattello;
            d.posizione = rb;
            const PuntoPiana p = PassoIsolato(d, moto, 0, theta);
            const Derivate lift = Deriva(alzata, theta);
            EXPECT_NEAR(p.curvatura, rb + lift.f + lift.f2, 1e-5);
            const Vettore asse = Direzione(PiCamma / 2, InRadianti(theta));
            const Vettore lato = Direzione(PiCamma / 2, InRadianti(theta) + PiCamma / 2);
            EXPECT_NEAR(Punto(p.Interno(), asse), rb + lift.f, 1e-9);
            EXPECT_NEAR(Punto(p.Interno(), lato), lift.f1, 1e-6);
        }
    }
}

// The motions of the whole-motion checks: rise, dwell, return, dwell, 90 degrees each.
struct Moto {
    std::string punteria;
    double posizione;
    std::vector<Tratto> tratti;
};

Moto MotoDi(const std::string& punteria) {
    if (punteria == BilRotella) {
        // Fast enough for φ′ to pass 1 on both slopes.
        return {punteria, 20, {{"cicloidale", 90, 50}, {"sosta", 90, 0}, {"3-4-5", 90, -50}, {"sosta", 90, 0}}};
    }
    if (punteria == BilPiattello)
        return {punteria, 25, {{"cicloidale", 90, 15}, {"sosta", 90, 0}, {"3-4-5", 90, -15}, {"sosta", 90, 0}}};
    return {punteria, 40, {{"cicloidale", 90, 20}, {"sosta", 90, 0}, {"3-4-5", 90, -20}, {"sosta", 90, 0}}};
}

DatiPiana DatiDi(const std::string& punteria) {
    DatiPiana d;
    d.punteria = punteria;
    d.posizione = MotoDi(punteria).posizione;
    d.rullo = 10;
    d.fresa = 6;
    d.eccentricita = punteria == BilPiattello ? 10 : 12;
    d.lunghezza = 80;
    d.interasse = 120;
    return d;
}

constexpr int PassiPerTratto = 360;

// True when the points two steps before and after point i lie in its row.
bool DentroUnTratto(std::size_t i) {
    const std::size_t j = i % PassiPerTratto;
    return j >= 2 && j + 2 <= PassiPerTratto;
}

std::vector<PuntoPiana> PercorriMoto(const DatiPiana& d, const std::vector<Tratto>& tratti, double posizione,
                                     const std::function<void(ContestoCalcolo&)>& prepara = {}) {
    auto c = RecordPiana(d);
    if (prepara) prepara(*c);
    return Percorri(*c, tratti, posizione, PassiPerTratto);
}

TEST_F(MotoPiana, PuntiPrimitiviDifferenziatiENormale) {
    // The pitch points of the run, differentiated numerically, give its radius of
    // curvature; the contact points lie on the normal at the roller radius, the
    // inner one on the side of the cam centre, and the cutter centres at Rr − t
    // toward the flank each machines (the knife-edge's cutter t outside).
    const double h = InRadianti(90.0 / PassiPerTratto);
    for (const auto& punteria : {Coltello, Centrata, Deviata, BilRotella}) {
        SCOPED_TRACE(punteria);
        const DatiPiana d = DatiDi(punteria);
        const Moto moto = MotoDi(punteria);
        const std::vector<PuntoPiana> punti = PercorriMoto(d, moto.tratti, moto.posizione);
        bool normaleRovesciata = false;
        for (std::size_t i = 2; i + 2 < punti.size(); ++i) {
            // The lift's higher derivatives jump where the rows meet.
            if (!DentroUnTratto(i)) continue;
            const PuntoPiana& p = punti[i];
            SCOPED_TRACE(p.theta);
            const Curva curva = Curvatura({punti[i - 2].Primitivo(), punti[i - 1].Primitivo(), p.Primitivo(),
                                           punti[i + 1].Primitivo(), punti[i + 2].Primitivo()},
                                          h);
            EXPECT_NEAR(1 / p.curvatura, 1 / curva.raggio, 1e-5 / std::min(curva.raggio, p.curvatura));
            const Vettore tangente = (1 / Lunghezza(curva.t)) * curva.t;
            const Vettore alCentro = Vettore{} - p.Primitivo();
            // The pressure angle lies between the normal and the direction in which
            // the follower moves the pitch point: along its axis, or square to the arm.
            const double tr = InRadianti(p.theta);
            const Vettore moto = punteria == BilRotella ? Direzione(0, tr + PiCamma / 2 - InRadianti(p.s))
                                                        : Direzione(PiCamma / 2, tr);
            EXPECT_NEAR(std::cos(p.pressione), std::fabs(Croce(tangente, moto)), 1e-6);
            EXPECT_LE(std::fabs(p.pressione), PiCamma / 2);
            if (punteria == Coltello) {
                const Vettore fresa = p.FresaInterno() - p.Primitivo();
                EXPECT_NEAR(Lunghezza(fresa), d.fresa, 1e-9);
                EXPECT_NEAR(Punto(fresa, tangente), 0, 1e-4 * d.fresa);
                EXPECT_LT(Punto(fresa, alCentro), 0);
                continue;
            }
            const Vettore interno = p.Interno() - p.Primitivo(), esterno = p.Esterno() - p.Primitivo();
            EXPECT_NEAR(Lunghezza(interno), d.rullo, 1e-9);
            EXPECT_NEAR(Lunghezza(esterno), d.rullo, 1e-9);
            EXPECT_NEAR(Punto(interno, tangente), 0, 1e-4 * d.rullo);
            EXPECT_NEAR(Punto(esterno, tangente), 0, 1e-4 * d.rullo);
            EXPECT_GT(Punto(interno, alCentro), 0);
            EXPECT_LT(Punto(esterno, alCentro), 0);
            EXPECT_LE(p.rho[1], p.rho[2]);
            const double k = (d.rullo - d.fresa) / d.rullo;
            const Vettore fresaInterna = p.Primitivo() + k * interno, fresaEsterna = p.Primitivo() + k * esterno;
            EXPECT_NEAR(p.FresaInterno().x, fresaInterna.x, 1e-9);
            EXPECT_NEAR(p.FresaInterno().y, fresaInterna.y, 1e-9);
            EXPECT_NEAR(p.FresaEsterno().x, fresaEsterna.x, 1e-9);
            EXPECT_NEAR(p.FresaEsterno().y, fresaEsterna.y, 1e-9);
            normaleRovesciata |= p.s1 > 1;
        }
        // The rocker's motion does reach φ′ above 1, where its normal turns over.
        if (punteria == BilRotella) {
            EXPECT_TRUE(normaleRovesciata);
        }
    }
}

TEST_F(MotoPiana, BilanciereDalPernoRuotato) {
    // The pivot, turned with the cam angle, lies at d on the reference direction;
    // the roller centre lies at L from it, and the flat face runs along the arm
    // at e from it.
    for (const auto& punteria : {BilRotella, BilPiattello}) {
        SCOPED_TRACE(punteria);
        const DatiPiana d = DatiDi(punteria);
        const Moto moto = MotoDi(punteria);
        for (const PuntoPiana& p : PercorriMoto(d, moto.tratti, moto.posizione)) {
            SCOPED_TRACE(p.theta);
            const double tr = InRadianti(p.theta);
            const Vettore perno = d.interasse * Direzione(0, tr);
            if (punteria == BilRotella) {
                EXPECT_NEAR(Lunghezza(p.Primitivo() - perno), d.lunghezza, 1e-9);
                continue;
            }
            const Vettore braccio = Direzione(0, tr + PiCamma - InRadianti(p.s));
            EXPECT_NEAR(std::fabs(Croce(p.Interno() - perno, braccio)), d.eccentricita, 1e-9);
            EXPECT_NEAR(Lunghezza(p.FresaInterno() - p.Interno()), d.fresa, 1e-9);
        }
    }
}

TEST_F(MotoPiana, ProfiloDelBilanciereConPiattello) {
    // The contact points trace the profile that the face envelops: the profile
    // runs along the face at each contact point, and its radius of curvature is
    // the run's. The step keeps nothing from one abscissa to the next that these
    // depend on, so each abscissa is computed on its own.
    const DatiPiana d = DatiDi(BilPiattello);
    const Moto moto = MotoDi(BilPiattello);
    const auto contatto = [&](double theta) { return PassoIsolato(d, moto.tratti, theta < 90 ? 0 : 2, theta); };
    for (double theta : {5.0, 20.0, 47.5, 60.0, 75.75, 200.0, 235.0, 260.0}) {
        SCOPED_TRACE(theta);
        const double g = H * 180 / PiCamma;
        const PuntoPiana p = contatto(theta);
        const Curva curva = Curvatura({contatto(theta - 2 * g).Interno(), contatto(theta - g).Interno(), p.Interno(),
                                       contatto(theta + g).Interno(), contatto(theta + 2 * g).Interno()},
                                      H);
        const Vettore braccio = Direzione(0, InRadianti(theta) + PiCamma - InRadianti(p.s));
        EXPECT_NEAR(Croce(curva.t, braccio) / Lunghezza(curva.t), 0, 1e-7);
        EXPECT_NEAR(p.curvatura, curva.raggio, 1e-5 * curva.raggio);
        // The pressure angle: between the face normal and the direction in which
        // the follower's point at the contact moves, square to the line from the pivot.
        const Vettore perno = d.interasse * Direzione(0, InRadianti(theta));
        const Vettore raggio = p.Interno() - perno;
        const Vettore moto = (1 / Lunghezza(raggio)) * Vettore{raggio.y, -raggio.x};
        EXPECT_NEAR(std::cos(p.pressione), std::fabs(Croce(braccio, moto)), 1e-9);
    }
}

// Every quantity of a step that is a length, and every one that is an angle.
std::vector<double> Lunghezze(const PuntoPiana& p, bool traslante) {
    std::vector<double> v(p.rho.begin(), p.rho.end());
    for (const auto& q : p.punti) {
        v.push_back(q.x);
        v.push_back(q.y);
    }
    v.push_back(p.contatto);
    if (traslante) {
        for (double x : {p.s, p.s1, p.s2, p.velocita, p.accelerazione, p.jerk}) v.push_back(x);
    }
    return v;
}
std::vector<double> Angoli(const PuntoPiana& p, bool traslante) {
    std::vector<double> v(p.phi.begin(), p.phi.end());
    v.push_back(p.pressione);
    v.push_back(p.normale);
    v.push_back(p.asse);
    if (!traslante) {
        for (double x : {p.s, p.s1, p.s2, p.velocita, p.accelerazione, p.jerk}) v.push_back(x);
    }
    return v;
}

TEST_F(MotoPiana, IlVersoDiRotazioneNonCambiaNulla) {
    for (const auto& punteria : TipiPunteria()) {
        SCOPED_TRACE(punteria);
        const DatiPiana d = DatiDi(punteria);
        const Moto moto = MotoDi(punteria);
        std::vector<std::vector<PuntoPiana>> corse;
        for (const char* verso : {"orario", "antiorario"})
            corse.push_back(PercorriMoto(d, moto.tratti, moto.posizione,
                                         [&](ContestoCalcolo& c) { c.Verso = ModPrincipale::ValoreCella(verso); }));
        ASSERT_EQ(corse[0].size(), corse[1].size());
        for (std::size_t i = 0; i < corse[0].size(); ++i) {
            const bool traslante = !Bilanciere(punteria);
            EXPECT_EQ(Lunghezze(corse[0][i], traslante), Lunghezze(corse[1][i], traslante)) << i;
            EXPECT_EQ(Angoli(corse[0][i], traslante), Angoli(corse[1][i], traslante)) << i;
            EXPECT_EQ(corse[0][i].curvatura, corse[1][i].curvatura) << i;
        }
    }
}

void VicinoRelativo(double atteso, double visto, double tolleranza, const char* cosa, std::size_t i) {
    EXPECT_NEAR(visto, atteso, tolleranza * std::max(1.0, std::fabs(atteso))) << cosa << " " << i;
}

TEST_F(MotoPiana, MotoSuAscisseDecrescentiSpecchiato) {
    // The same motion laid out from 0 down to -360 degrees (the offset on the
    // other side, a rocker's angles negated) is the mirror image across the line
    // of angle 0 (the reference direction), with every radius the same.
    for (const auto& punteria : {Coltello, Centrata, Deviata, Piattello, BilRotella}) {
        SCOPED_TRACE(punteria);
        const DatiPiana d = DatiDi(punteria);
        const Moto moto = MotoDi(punteria);
        DatiPiana dm = d;
        dm.eccentricita = -d.eccentricita;
        std::vector<Tratto> specchio = moto.tratti;
        double posizione = moto.posizione;
        for (auto& t : specchio) {
            t.ampiezza = -t.ampiezza;
            if (Bilanciere(punteria)) t.alzata = -t.alzata;
        }
        if (Bilanciere(punteria)) {
            posizione = -posizione;
            dm.posizione = posizione;
        }
        const auto diritta = PercorriMoto(d, moto.tratti, moto.posizione);
        const auto rovescia = PercorriMoto(dm, specchio, posizione);
        ASSERT_EQ(diritta.size(), rovescia.size());
        for (std::size_t i = 0; i < diritta.size(); ++i) {
            const PuntoPiana &a = diritta[i], &b = rovescia[i];
            ASSERT_EQ(b.theta, -a.theta);
            const Vettore zero = Direzione(a.asse, 0);
            for (int j = 0; j < 5; ++j) {
                const Vettore specchiato = 2 * Punto(a.punti[j], zero) * zero - a.punti[j];
                VicinoRelativo(specchiato.x, b.punti[j].x, 1e-9, "x", i);
                VicinoRelativo(specchiato.y, b.punti[j].y, 1e-9, "y", i);
                VicinoRelativo(a.rho[j], b.rho[j], 1e-9, "rho", i);
            }
            VicinoRelativo(a.curvatura, b.curvatura, 1e-7, "raggio di curvatura", i);
        }
    }
}

TEST_F(MotoPiana, LunghezzeInScala) {
    // Every length times k: every point and radius times k, every angle the same.
    for (double k : {2.5, 0.4}) {
        for (const auto& punteria : TipiPunteria()) {
            SCOPED_TRACE(punteria + " " + std::to_string(k));
            const bool traslante = !Bilanciere(punteria);
            const DatiPiana d = DatiDi(punteria);
            const Moto moto = MotoDi(punteria);
            DatiPiana dk = d;
            for (double* l : {&dk.rullo, &dk.fresa, &dk.eccentricita, &dk.lunghezza, &dk.interasse}) *l *= k;
            std::vector<Tratto> tratti = moto.tratti;
            double posizione = moto.posizione;
            if (traslante) {
                for (auto& t : tratti) t.alzata *= k;
                posizione *= k;
                dk.posizione = posizione;
            }
            const auto base = PercorriMoto(d, moto.tratti, moto.posizione);
            const auto scalata = PercorriMoto(dk, tratti, posizione);
            ASSERT_EQ(base.size(), scalata.size());
            for (std::size_t i = 0; i < base.size(); ++i) {
                const auto la = Lunghezze(base[i], traslante), lb = Lunghezze(scalata[i], traslante);
                for (std::size_t j = 0; j < la.size(); ++j) VicinoRelativo(k * la[j], lb[j], 1e-9, "lunghezza", j);
                const auto aa = Angoli(base[i], traslante), ab = Angoli(scalata[i], traslante);
                for (std::size_t j = 0; j < aa.size(); ++j) VicinoRelativo(aa[j], ab[j], 1e-9, "angolo", j);
                if (base[i].curvatura < 1e8)
                    VicinoRelativo(k * base[i].curvatura, scalata[i].curvatura, 1e-7, "raggio di curvatura", i);
            }
        }
    }
}

} // namespace
