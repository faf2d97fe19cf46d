// The plate-cam step on records filled by hand: the set-up shared by every
// follower kind, the edge cases of each kind, the curvature warning, the sign
// continuity of the rockers, and the faults that end the run.
#include <algorithm>
#include <cfloat>

#include "cam/AiutoCalcolo.h"
#include "cam/AiutoPiana.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;
using ModPrincipale::Punteria;

const std::string Coltello = "punteria a coltello", Centrata = "punteria a rotella centrata",
                  Deviata = "punteria a rotella deviata", Piattello = "punteria a piattello",
                  BilRotella = "bilanciere con rotella", BilPiattello = "bilanciere con piattello";

bool Bilanciere(const std::string& punteria) { return punteria == BilRotella || punteria == BilPiattello; }

class GeometriaPiana : public ProvaCalcolo {
protected:
    // A record whose curvature warning marks the computation sheet of a plate-cam workbook.
    std::unique_ptr<ContestoCalcolo> Record(const DatiPiana& d) {
        Cartella(5);
        auto c = RecordPiana(d);
        c->App = app;
        c->AvvisoCurvaturaDato = false;
        return c;
    }
};

TEST_F(GeometriaPiana, PreparazioneComuneAOgniPunteria) {
    // V and A are per unit of the segment abscissa X; the segment spans 40
    // degrees, so dX/dθ = 1 / w with w its width in radians. A rocker's law
    // gives degrees, turned into radians.
    struct Caso {
        std::string testo;
        bool traslante;
        Punteria punteria;
    };
    const std::vector<Caso> casi = {
        {Coltello, true, Punteria::Coltello},
        {Centrata, true, Punteria::RotellaCentrata},
        {Deviata, true, Punteria::RotellaDeviata},
        {Piattello, true, Punteria::Piattello},
        {BilRotella, false, Punteria::BilanciereRotella},
        {BilPiattello, false, Punteria::BilancierePiattello},
        {"punteria a rotella centrata ", true, Punteria::Nessuna},
        {"Punteria a coltello", false, Punteria::Nessuna},
        {"PUNTERIA A ROTELLA CENTRATA", false, Punteria::Nessuna},
        {"punteria", true, Punteria::Nessuna},
        {"bilanciere", false, Punteria::Nessuna},
        {"", false, Punteria::Nessuna},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.testo);
        DatiPiana d;
        d.punteria = caso.testo;
        d.posizione = 30;
        d.giri = 90;
        auto c = RecordPiana(d);
        EXPECT_EQ(c->PunteriaPiana, caso.punteria);
        EXPECT_EQ(c->PunteriaTraslante, caso.traslante);

        const double w = InRadianti(40);
        const double unita = caso.traslante ? 1 : PiCamma / 180;
        const double omega = 90 * 2 * PiCamma / 60;
        const double s = caso.traslante ? 42 : 30;
        PassoLegge(*c, 12, s, 3, 5, 10, 50);
        const PuntoPiana primo = Leggi(*c);
        EXPECT_EQ(primo.s, s);
        EXPECT_NEAR(primo.s1, 3 * unita / w, 1e-12);
        EXPECT_NEAR(primo.s2, 5 * unita / (w * w), 1e-12);
        EXPECT_NEAR(primo.velocita, primo.s1 * omega, 1e-12);
        EXPECT_NEAR(primo.accelerazione, primo.s2 * omega * omega, 1e-9);
        EXPECT_EQ(primo.accelerazionePrec, 0);

        PassoLegge(*c, 14.5, s, 2, -7, 10, 50);
        const PuntoPiana secondo = Leggi(*c);
        EXPECT_EQ(secondo.accelerazionePrec, primo.accelerazione);
        EXPECT_NEAR(secondo.jerk, (secondo.accelerazione - primo.accelerazione) / 2.5, 1e-9);

        // A second step at the same angle keeps the jerk of the step before.
        PassoLegge(*c, 14.5, s, 2, 11, 10, 50);
        const PuntoPiana terzo = Leggi(*c);
        EXPECT_NE(terzo.accelerazione, secondo.accelerazione);
        EXPECT_EQ(terzo.accelerazionePrec, secondo.accelerazione);
        EXPECT_EQ(terzo.jerk, secondo.jerk);
    }
}

TEST_F(GeometriaPiana, TestoSconosciutoNonCalcolaGeometria) {
    // A record whose text is none of the six (the run refuses it before its
    // steps): the step keeps every point of the step before.
    for (const std::string testo : {"punteria a coltello ", "Bilanciere con rotella", "rotella"}) {
        SCOPED_TRACE(testo);
        DatiPiana d;
        d.punteria = testo;
        auto c = RecordPiana(d);
        c->AngoloAsse = 0.25;
        c->RhoPrimitivo = 30;
        c->PhiPrimitivo = 20;
        c->RhoInterno = 25;
        c->PhiInterno = 0.5;
        c->RaggioCurvaturaCamma = 17;
        c->AngoloPressione = 0.125;
        PassoDerivate(*c, 60, 44, 3, 2);
        const PuntoPiana p = Leggi(*c);
        EXPECT_EQ(p.asse, 0.25);
        EXPECT_EQ(p.rho[0], 30);
        EXPECT_EQ(p.phi[0], 20);
        EXPECT_EQ(p.curvatura, 17);
        EXPECT_EQ(p.pressione, 0.125);
        EXPECT_NEAR(p.Primitivo().x, 30 * std::sin(0.25 + InRadianti(20)), 1e-12);
        EXPECT_NEAR(p.Interno().y, 25 * std::cos(0.75), 1e-12);
    }
}

TEST_F(GeometriaPiana, PuntoDiSostaDellaPunteriaAColtello) {
    // In a dwell the knife-edge traces a circle of radius s about the cam centre:
    // the pitch point lies at s along the follower axis turned by θ, the cutter
    // t farther out on the same radius, the profile is the pitch curve.
    const double t = 6;
    for (double theta : {0.0, 30.0, 90.0, 135.0, 180.0, 270.0, -45.0}) {
        for (double s : {40.0, 12.5}) {
            SCOPED_TRACE(std::to_string(theta) + " " + std::to_string(s));
            DatiPiana d;
            d.punteria = Coltello;
            d.fresa = t;
            auto c = RecordPiana(d);
            PassoDerivate(*c, theta, s, 0, 0);
            const PuntoPiana p = Leggi(*c);
            const Vettore asse = Direzione(PiCamma / 2, InRadianti(theta));
            for (int i : {0, 1}) {
                EXPECT_NEAR(p.punti[i].x, s * asse.x, 1e-12);
                EXPECT_NEAR(p.punti[i].y, s * asse.y, 1e-12);
            }
            EXPECT_NEAR(p.FresaInterno().x, (s + t) * asse.x, 1e-12);
            EXPECT_NEAR(p.FresaInterno().y, (s + t) * asse.y, 1e-12);
            EXPECT_NEAR(p.curvatura, s, 1e-12);
            EXPECT_EQ(p.pressione, 0);
            EXPECT_EQ(p.asse, PiCamma / 2);
        }
    }
}

TEST_F(GeometriaPiana, EccentricitaZeroComeRotellaCentrata) {
    struct Passo {
        double theta, s, s1, s2;
    };
    const std::vector<Passo> passi = {{0, 40, 0, 0}, {15, 42, 8, 30}, {40, 50, 12.5, -20}, {75, 55, -9, -3},
                                      {190, 38, -4, 60}};
    DatiPiana centrata;
    centrata.punteria = Centrata;
    DatiPiana deviata = centrata;
    deviata.punteria = Deviata;
    deviata.eccentricita = 0;
    auto a = RecordPiana(centrata);
    auto b = RecordPiana(deviata);
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.theta);
        PassoDerivate(*a, passo.theta, passo.s, passo.s1, passo.s2);
        PassoDerivate(*b, passo.theta, passo.s, passo.s1, passo.s2);
        const PuntoPiana pa = Leggi(*a), pb = Leggi(*b);
        EXPECT_NEAR(pb.curvatura, pa.curvatura, 1e-9 * pa.curvatura);
        EXPECT_NEAR(pb.pressione, pa.pressione, 1e-12);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(pb.rho[i], pa.rho[i], 1e-9) << i;
            EXPECT_NEAR(pb.punti[i].x, pa.punti[i].x, 1e-9) << i;
            EXPECT_NEAR(pb.punti[i].y, pa.punti[i].y, 1e-9) << i;
        }
    }
}

TEST_F(GeometriaPiana, FresaGrandeQuantoIlRulloSullaPrimitiva) {
    struct Caso {
        std::string punteria;
        double s;
    };
    const std::vector<Caso> casi = {{Centrata, 45}, {Deviata, 45}, {BilRotella, 30}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.punteria);
        DatiPiana d;
        d.punteria = caso.punteria;
        d.rullo = d.fresa = 9;
        auto c = RecordPiana(d);
        const double s1 = Bilanciere(caso.punteria) ? 0.4 : 7;
        const double s2 = Bilanciere(caso.punteria) ? -0.8 : 25;
        PassoDerivate(*c, 33, caso.s, s1, s2);
        const PuntoPiana p = Leggi(*c);
        for (int i : {3, 4}) {
            EXPECT_NEAR(p.rho[i], p.rho[0], 1e-9) << i;
            EXPECT_NEAR(p.punti[i].x, p.Primitivo().x, 1e-9) << i;
            EXPECT_NEAR(p.punti[i].y, p.Primitivo().y, 1e-9) << i;
            if (caso.punteria == Centrata) {
                EXPECT_EQ(p.phi[i], InRadianti(33)) << i;
            }
        }
    }
}

TEST_F(GeometriaPiana, AvvisoDiCurvaturaUnaVoltaPerCorsa) {
    // The roller radius is set against the radius of curvature of the step (which
    // does not depend on it): equal, the next double above, or far above.
    enum Rullo { Uguale, AppenaSopra, MoltoSopra };
    struct Caso {
        const char* nome;
        std::string punteria;
        double s, s1, s2;
        Rullo rullo;
        bool avviso;
    };
    const std::vector<Caso> casi = {
        {"centrata: uguale", Centrata, 40, 0, -40, Uguale, false},
        {"centrata: appena sopra", Centrata, 40, 0, -40, AppenaSopra, true},
        {"centrata in salita: appena sopra", Centrata, 40, 12, -25, AppenaSopra, true},
        {"deviata: uguale", Deviata, 40, 6, -35, Uguale, false},
        {"deviata: appena sopra", Deviata, 40, 6, -35, AppenaSopra, true},
        {"bilanciere con rotella: uguale", BilRotella, 40, 0.2, -1.5, Uguale, false},
        {"bilanciere con rotella: appena sopra", BilRotella, 40, 0.2, -1.5, AppenaSopra, true},
        {"coltello: mai", Coltello, 40, 0, -40, MoltoSopra, false},
        {"piattello: mai", Piattello, 40, 0, -20, MoltoSopra, false},
        {"bilanciere con piattello: mai", BilPiattello, 40, 0.2, -1.5, MoltoSopra, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        DatiPiana d;
        d.punteria = caso.punteria;
        auto prova = RecordPiana(d);
        PassoDerivate(*prova, 12.5, caso.s, caso.s1, caso.s2);
        const double raggio = prova->RaggioCurvaturaCamma;
        d.rullo = caso.rullo == Uguale ? raggio : caso.rullo == AppenaSopra ? std::nextafter(raggio, 2 * raggio)
                                                                            : 10 * raggio;
        auto c = Record(d);
        PassoDerivate(*c, 12.5, caso.s, caso.s1, caso.s2);
        EXPECT_EQ(c->RaggioCurvaturaCamma, raggio);
        PassoDerivate(*c, 13, caso.s, caso.s1, caso.s2);  // below again: no second box
        if (caso.avviso) {
            ASSERT_EQ(utente->messaggi.size(), 1u);
            EXPECT_EQ(utente->messaggi[0].testo, "Alfa= 12.5\rRaggio di curvatura=" + runtime::FormaConSegno(raggio) +
                                                     "  < " + runtime::FormaConSegno(d.rullo) +
                                                     " = Raggio rullino");
            EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
            EXPECT_EQ(utente->messaggi[0].titolo, ui::TitoloApplicazione);
            EXPECT_EQ(Cella("O6").Interior().ColorIndex(), 3);
            EXPECT_EQ(Cella("O6").Interior().Pattern(), spreadsheet::xlPatternSolid);
        } else {
            EXPECT_TRUE(utente->messaggi.empty());
            EXPECT_EQ(Cella("O6").Interior().ColorIndex(), spreadsheet::xlColorIndexNone);
        }
        EXPECT_EQ(c->AvvisoCurvaturaDato, caso.avviso);
    }
}

TEST_F(GeometriaPiana, AvvisoGiaDatoInQuestaCorsa) {
    DatiPiana d;
    d.rullo = 50;
    auto c = Record(d);
    c->AvvisoCurvaturaDato = true;  // by an earlier step, whatever the cam type
    PassoDerivate(*c, 10, 40, 0, 0);
    EXPECT_LT(c->RaggioCurvaturaCamma, 50);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(Cella("O6").Interior().ColorIndex(), spreadsheet::xlColorIndexNone);
}

TEST_F(GeometriaPiana, ContinuitaDelSegno) {
    struct Caso {
        const char* nome;
        double contatore;
        Vettore prec, grezzo;
        double segnoPrima, segnoDopo;
    };
    const std::vector<Caso> casi = {
        {"primo punto: nessun cambio", 0, {-5, -5}, {5, 5}, -1, 1},
        {"primo punto senza segno", 0, {0, 0}, {-3, 4}, 0, 1},
        {"quadrante opposto lontano dagli assi", 3, {-5, -6}, {5, 7}, 1, -1},
        {"quadrante opposto, il segno si accumula", 3, {5, 6}, {-5, -7}, -1, 1},
        {"quadrante opposto con |x| esattamente 2", 3, {-3, -5}, {2, 5}, 1, 1},
        {"x cambia lato con |y| esattamente 2", 3, {-4, 2}, {4, 2}, 1, 1},
        {"x cambia lato con |y| sotto 2", 3, {-4, 1.999}, {4, 1.999}, 1, -1},
        {"y cambia lato con |x| sotto 2", 3, {-1.5, 30}, {-1.5, -30}, 1, -1},
        {"y cambia lato lontano dall'asse", 3, {-10, 30}, {-10, -30}, 1, 1},
        {"due zeri contano come cambio", 3, {0, 1}, {0, 1.5}, 1, -1},
        {"nessun cambio", 3, {4, 6}, {5, 5}, -1, -1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        double x = caso.grezzo.x, y = caso.grezzo.y, segno = caso.segnoPrima;
        double xp = caso.prec.x, yp = caso.prec.y;
        ModPrincipale::ContinuitaSegno(caso.contatore, x, y, segno, xp, yp);
        EXPECT_EQ(segno, caso.segnoDopo);
        EXPECT_EQ(xp, caso.grezzo.x);
        EXPECT_EQ(yp, caso.grezzo.y);
        EXPECT_EQ(x, caso.segnoDopo * caso.grezzo.x);
        EXPECT_EQ(y, caso.segnoDopo * caso.grezzo.y);
    }
}

TEST_F(GeometriaPiana, ContinuitaDelSegnoSoloPerIBilancieri) {
    // Previous raw points put diagonally opposite to where every point of the
    // step falls: the rockers take them as a jump through the cam centre and
    // write the points back on the other side; the translating followers never.
    // (The reference direction: the follower axis, or the line to the pivot.)
    for (const auto& punteria : TipiPunteria()) {
        SCOPED_TRACE(punteria);
        DatiPiana d;
        d.punteria = punteria;
        auto c = RecordPiana(d);
        const double s = Bilanciere(punteria) ? 35 : 45;
        PassoDerivate(*c, 20, s, 0, 0);
        const PuntoPiana primo = Leggi(*c);
        EXPECT_EQ(primo.asse, Bilanciere(punteria) ? 0 : PiCamma / 2);
        c->PuntoCurvaXPrec = -primo.punti[0].x;
        c->PuntoCurvaYPrec = -primo.punti[0].y;
        c->XInternoPrec = -primo.punti[1].x;
        c->YInternoPrec = -primo.punti[1].y;
        PassoDerivate(*c, 20, s, 0, 0);
        const PuntoPiana secondo = Leggi(*c);
        const double atteso = Bilanciere(punteria) ? -1 : 1;
        for (int i : {0, 1}) {
            ASSERT_GT(std::min(std::fabs(primo.punti[i].x), std::fabs(primo.punti[i].y)), 2) << i;
            EXPECT_EQ(secondo.punti[i].x, atteso * primo.punti[i].x) << i;
            EXPECT_EQ(secondo.punti[i].y, atteso * primo.punti[i].y) << i;
        }
        if (Bilanciere(punteria)) {
            EXPECT_EQ(c->XInternoPrec, primo.punti[1].x);
        }
    }
}

TEST_F(GeometriaPiana, QuadranteDelFiancoInterno) {
    DatiPiana d;
    d.punteria = BilRotella;
    auto base = RecordPiana(d);
    PassoDerivate(*base, 25, 30, 0.3, 0.5);
    const PuntoPiana senza = Leggi(*base);
    const double phi = senza.phi[1];
    ASSERT_NE(std::sin(phi), 0);
    ASSERT_NE(std::cos(phi), 0);
    EXPECT_EQ(base->AngoloPrecedenteQuadrante.Numero(), phi);
    struct Caso {
        const char* nome;
        double precedente;
        bool corretto;
    };
    const std::vector<Caso> casi = {
        {"quadrante opposto", phi + PiCamma, true},
        {"stesso angolo", phi, false},
        {"solo il seno cambia segno", -phi, false},
        {"solo il coseno cambia segno", PiCamma - phi, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto c = RecordPiana(d);
        c->AngoloPrecedenteQuadrante = caso.precedente;
        PassoDerivate(*c, 25, 30, 0.3, 0.5);
        const PuntoPiana p = Leggi(*c);
        EXPECT_EQ(p.phi[1], caso.corretto ? phi + PiCamma : phi);
        EXPECT_EQ(c->AngoloPrecedenteQuadrante.Numero(), p.phi[1]);
        // The other angles are never corrected.
        for (int i : {2, 3, 4}) EXPECT_EQ(p.phi[i], senza.phi[i]) << i;
    }
}

TEST_F(GeometriaPiana, SegnoDellaNormaleDelBilanciere) {
    // φ′ = 1 puts the normal on the line of centres (ψ = 0), φ′ below 1 on one
    // side of it, above 1 on the other. The first side met is the reference.
    struct Passo {
        double phi1;
        int16_t iniziale, segno;
    };
    const std::vector<Passo> passi = {{1, 0, 1}, {0.5, 1, 1}, {2, 1, -1}, {1, 1, -1}, {3, 1, -1}, {0.3, 1, 1}};
    DatiPiana d;
    d.punteria = BilRotella;
    auto c = RecordPiana(d);
    for (const auto& passo : passi) {
        SCOPED_TRACE(passo.phi1);
        // The law value that makes φ′ exactly 1 is the segment's width in degrees.
        PassoLegge(*c, 10, 30, passo.phi1 * AmpiezzaProva, 0, 0, AmpiezzaProva);
        EXPECT_EQ(c->AngoloNormale == 0, passo.phi1 == 1);
        EXPECT_EQ(c->SegnoNormaleIniziale, passo.iniziale);
        EXPECT_EQ(c->SegnoNormale, passo.segno);
    }
}

TEST_F(GeometriaPiana, FianchiDelBilanciereConRotellaInOrdine) {
    // The contact points lie on the normal through the roller centre C, which
    // runs through the instant centre I of cam and rocker on the line of centres;
    // the inner one is the one nearer the cam centre whichever way the normal
    // points, and the cutter centres follow their flanks.
    struct Caso {
        const char* nome;
        double phi, phi1;
    };
    const std::vector<Caso> casi = {
        {"normale verso l'esterno", 30, 0.3},
        {"normale rovesciata", 30, -9},
        {"oltre il centro istantaneo", 20, 2.5},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        DatiPiana d;
        d.punteria = BilRotella;
        d.interasse = 100;
        d.lunghezza = 80;
        d.rullo = 10;
        d.fresa = 4;
        auto c = RecordPiana(d);
        PassoDerivate(*c, 0, caso.phi, caso.phi1, 0);
        const PuntoPiana p = Leggi(*c);
        const double f = InRadianti(caso.phi);
        // At θ = 0 the x of the results is the component across the line of centres.
        const Vettore centro{80 * std::sin(f), 100 - 80 * std::cos(f)};
        const Vettore istantaneo{0, 100 * caso.phi1 / (caso.phi1 - 1)};
        const Vettore n = (1 / Lunghezza(centro - istantaneo)) * (centro - istantaneo);
        const Vettore vicino = Lunghezza(centro - 10 * n) < Lunghezza(centro + 10 * n) ? centro - 10 * n : centro + 10 * n;
        const Vettore lontano = Lunghezza(centro - 10 * n) < Lunghezza(centro + 10 * n) ? centro + 10 * n : centro - 10 * n;
        EXPECT_LT(p.rho[1], p.rho[2]);
        EXPECT_NEAR(p.Interno().x, vicino.x, 1e-9);
        EXPECT_NEAR(p.Interno().y, vicino.y, 1e-9);
        EXPECT_NEAR(p.Esterno().x, lontano.x, 1e-9);
        EXPECT_NEAR(p.Esterno().y, lontano.y, 1e-9);
        const Vettore fresaInterna = centro + 0.6 * (vicino - centro);
        EXPECT_NEAR(p.FresaInterno().x, fresaInterna.x, 1e-9);
        EXPECT_NEAR(p.FresaInterno().y, fresaInterna.y, 1e-9);
        EXPECT_LT(p.rho[3], p.rho[4]);
    }
}

TEST_F(GeometriaPiana, BilanciereConRotellaDietroIlCentroCamma) {
    // A pivot nearer the cam than the arm is long puts the roller centre at or
    // behind the cam centre: the points keep their true place (the roller centre
    // at L from the pivot), and a centre on the second axis is no fault.
    DatiPiana d;
    d.punteria = BilRotella;
    d.interasse = 60;
    d.lunghezza = 120;
    d.rullo = 8;
    d.fresa = 8;
    for (double phi : {10.0, 60.0, 30.0}) {
        SCOPED_TRACE(phi);
        auto c = RecordPiana(d);
        const double theta = 40;
        if (phi == 60.0) c->Interasse = 120 * std::cos(InRadianti(60));  // C on the second axis
        PassoDerivate(*c, theta, phi, 0.2, 0.1);
        const PuntoPiana p = Leggi(*c);
        const Vettore perno = c->Interasse.Numero() * Direzione(0, InRadianti(theta));
        EXPECT_NEAR(Lunghezza(p.Primitivo() - perno), 120, 1e-9);
        EXPECT_NEAR(Lunghezza(p.Interno() - p.Primitivo()), 8, 1e-9);
        EXPECT_NEAR(p.FresaInterno().x, p.Primitivo().x, 1e-9);
        EXPECT_NEAR(p.FresaInterno().y, p.Primitivo().y, 1e-9);
    }
}

TEST_F(GeometriaPiana, PiattelloConCuspide) {
    // The radius of curvature s + s″ keeps its sign. Zero or below, the profile
    // folds back on itself: the first such step is told once, with its angle and
    // radius; the roller radius (H13, which the flat face does not have) plays no part.
    DatiPiana d;
    d.punteria = Piattello;
    d.rullo = 1000;
    // The s″ that the step makes of −40, so that s = −s″ gives a radius of exactly 0.
    auto sonda = RecordPiana(d);
    PassoDerivate(*sonda, 100, 40, 5, -40);
    const double zero = -sonda->DerivataSeconda;
    auto c = Record(d);
    const struct {
        double theta, s, s2;
    } passi[] = {{100, 40, 10}, {101, zero, -40}, {102, 40, -45.5}, {103, 40, -60}};
    for (const auto& p : passi) {
        SCOPED_TRACE(p.theta);
        PassoDerivate(*c, p.theta, p.s, 5, p.s2);
        EXPECT_NEAR(c->RaggioCurvaturaCamma, p.s + p.s2, 1e-9);
        EXPECT_EQ(c->AngoloPressione, PiCamma / 2);
    }
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "Alfa= 101\rRaggio di curvatura= 0");
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
    EXPECT_EQ(Cella("O6").Interior().ColorIndex(), 3);
}

TEST_F(GeometriaPiana, SostaDelBilanciereConPiattello) {
    // In a dwell the face turns rigidly with the cam angle: the profile is the
    // circle about the cam centre tangent to the face, the contact point the foot
    // of the perpendicular from the cam centre on the face line.
    struct Caso {
        double phi, e, t;
    };
    const std::vector<Caso> casi = {{20, 0, 0}, {35, 0, 5}, {35, 6, 0}, {50, -4, 3}, {-25, 7, 2}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::to_string(caso.phi) + " " + std::to_string(caso.e) + " " + std::to_string(caso.t));
        DatiPiana d;
        d.punteria = BilPiattello;
        d.interasse = 110;
        d.eccentricita = caso.e;
        d.fresa = caso.t;
        auto c = RecordPiana(d);
        const double theta = 70, f = InRadianti(caso.phi);
        PassoDerivate(*c, theta, caso.phi, 0, 0);
        const PuntoPiana p = Leggi(*c);
        EXPECT_NEAR(p.contatto, 110 * std::cos(f), 1e-9);
        EXPECT_NEAR(p.curvatura, std::fabs(110 * std::sin(f) - caso.e), 1e-9);
        // The face line: through the pivot's foot at e from it, along the arm.
        const Vettore perno = 110 * Direzione(0, InRadianti(theta));
        const Vettore braccio = Direzione(0, InRadianti(theta) + PiCamma - f);
        const Vettore normale = Direzione(0, InRadianti(theta) + PiCamma / 2 - f);
        EXPECT_NEAR(Punto(p.Interno(), braccio), 0, 1e-9);  // foot from the cam centre
        EXPECT_NEAR(std::fabs(Croce(p.Interno() - perno, braccio)), std::fabs(caso.e), 1e-9);
        if (caso.e == 0) {
            EXPECT_EQ(p.pressione, 0);
        }
        const Vettore spostata = p.FresaInterno() - p.Interno();
        EXPECT_NEAR(Lunghezza(spostata), caso.t, 1e-9);
        EXPECT_NEAR(Croce(spostata, normale), 0, 1e-9);
        EXPECT_EQ(p.Primitivo().x, p.Interno().x);
        EXPECT_NEAR(p.phi[0], p.phi[1] * 180 / PiCamma, 1e-12);
    }
}

TEST_F(GeometriaPiana, AngoloDellaFresaDelBilanciereConPiattello) {
    // With the cutter centre behind the cam centre (its first coordinate below
    // zero) the cutter angle stays quadrant-true, like the contact angle: the
    // cutter lies t from the contact point, not on the other side of the cam.
    DatiPiana d;
    d.punteria = BilPiattello;
    d.interasse = 30;
    d.eccentricita = 0;
    d.fresa = 2;
    auto c = RecordPiana(d);
    PassoDerivate(*c, 15, 20, 0.6, 0);
    const PuntoPiana p = Leggi(*c);
    ASSERT_LT(c->Interasse.Numero() - c->DistanzaContatto * std::cos(InRadianti(20)), 0);
    EXPECT_NEAR(Lunghezza(p.FresaInterno() - p.Interno()), 2, 1e-9);
}

TEST_F(GeometriaPiana, RaggioDiCurvaturaLimitato) {
    struct Caso {
        const char* nome;
        std::string punteria;
        double s, s1, s2;
        double atteso;
    };
    const std::vector<Caso> casi = {
        {"piattello: 1e9 resta", Piattello, 1e9, 0, 0, 1e9},
        {"piattello: oltre 1e9", Piattello, 3e9, 0, 0, 1e9},
        {"piattello: sotto", Piattello, 999999999.5, 0, 0, 999999999.5},
        {"coltello: quasi diritto", Coltello, 1, 0, 1 - 1e-12, 1e9},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        DatiPiana d;
        d.punteria = caso.punteria;
        auto c = RecordPiana(d);
        PassoDerivate(*c, 5, caso.s, caso.s1, caso.s2);
        EXPECT_EQ(c->RaggioCurvaturaCamma, caso.atteso);
    }
}

TEST_F(GeometriaPiana, FianchiEsterniVuotiPerLePunterieAUnFianco) {
    for (const auto& punteria : {Coltello, Piattello, BilPiattello}) {
        SCOPED_TRACE(punteria);
        DatiPiana d;
        d.punteria = punteria;
        auto c = RecordPiana(d);
        const double s = Bilanciere(punteria) ? 30 : 45;
        PassoDerivate(*c, 0, s, 0.2, 0.1);
        PassoDerivate(*c, 20, s + 1, 0.3, -0.2);
        const PuntoPiana p = Leggi(*c);
        for (int i : {2, 4}) {
            EXPECT_EQ(p.rho[i], 0) << i;
            EXPECT_EQ(p.phi[i], 0) << i;
            EXPECT_EQ(p.punti[i].x, 0) << i;
            EXPECT_EQ(p.punti[i].y, 0) << i;
        }
    }
}

// --- faults of the step end the run ----------------------------------------------

class GuastiDellaPiana : public ProvaCalcolo {};

TEST_F(GuastiDellaPiana, FinisconoNellUscitaDErrore) {
    const double w = InRadianti(AmpiezzaProva);
    struct Caso {
        const char* nome;
        std::string punteria;
        double s, v, a;  // the law values as the sampling hands them (segment 0 to 90)
        Celle celle;
        int errore;
        std::string cella = {};  // the cell named by the error, with what it holds
    };
    const std::vector<Caso> casi = {
        {"coltello: s = 0", Coltello, 0, 5, 0, {}, 11},
        {"rotella centrata: s = 0 in sosta", Centrata, 0, 0, 0, {}, 6},
        {"coltello: denominatore della curvatura nullo", Coltello, 1, 0, w * w, {}, 11},
        {"rotella deviata: y = 0", Deviata, 0, 5, 0, {{"H14", 5.0}}, 11},
        {"piattello: s = 0", Piattello, 0, 5, 0, {}, 11},
        {"piattello: s + t = 0", Piattello, -8, 5, 0, {{"H17", 8.0}}, 11},
        {"bilanciere con piattello: phi' = 1", BilPiattello, 30, AmpiezzaProva, 0, {}, 11},
        {"bilanciere con piattello: l = 0", BilPiattello, 30, 0, 0, {{"H16", 0.0}, {"H14", 4.0}}, 11},
        {"bilanciere con rotella: 0/0 nella variazione della normale", BilRotella, 30, AmpiezzaProva, 0,
         {{"H16", 0.0}}, 6},
        {"overflow", Centrata, 1e200, 1e200, 0, {}, 6},
        {"accelerazione oltre ogni limite", Centrata, 40, 0, 1, {{"H11", 1e200}}, 6, " (cell H11: \"1E+200\")"},
        {"velocita' oltre ogni limite", Centrata, 40, 1000 * w, 0, {{"H11", 2e307}}, 6, " (cell H11: \"2E+307\")"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        OpzioniCamma o;
        o.punteria = caso.punteria;
        Cartella(5, o);
        for (const auto& [cella, valore] : caso.celle) Cella(cella).Value(valore);
        bool dopo = false;
        DuranteCampionamento([&](ContestoCalcolo& c) {
            c.AlfaInizio = 0;
            c.AlfaFine = AmpiezzaProva;
            c.AlfaPasso = 10;
            c.Spostamento = caso.s;
            c.ValoreV = caso.v;
            c.ValoreA = caso.a;
            ModPrincipale::ElaboraPasso(c);
            dopo = true;
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        EXPECT_FALSE(dopo);
        ASSERT_FALSE(utente->messaggi.empty());
        EXPECT_EQ(utente->messaggi.back().testo,
                  Rapporto(caso.errore, (caso.errore == 11 ? "Division by zero" : "Overflow") + caso.cella));
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
    }
}

} // namespace

namespace {

// --- whole runs of a plate-cam workbook -----------------------------------------

class CorsaDellaPiana : public ProvaCalcolo {};

TEST_F(CorsaDellaPiana, OgniPunteriaDallaCartellaAlPasso) {
    // The workbook's cam data reach the step through the reads and the sampling:
    // the motion of the law table (rise, dwell, return, dwell over a turn) starts
    // and ends with the follower at its initial position, so the first and the
    // last pitch point are the same point of the cam.
    for (const auto& punteria : TipiPunteria()) {
        SCOPED_TRACE(punteria);
        OpzioniCamma o;
        o.punteria = punteria;
        Cartella(5, o);
        std::vector<PuntoPiana> punti;
        ModPrincipale::Fasi().Passo = [&](ContestoCalcolo& c) {
            ModPrincipale::ElaboraPasso(c);
            punti.push_back(Leggi(c));
        };
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        ASSERT_FALSE(punti.empty());
        const PuntoPiana &primo = punti.front(), &ultimo = punti.back();
        EXPECT_EQ(primo.theta, 0);
        EXPECT_EQ(ultimo.theta, 360);
        // H12 40, H13 10, H14 5, H15 80, H16 100 (CelleDelTipo).
        Vettore atteso;
        if (punteria == "punteria a rotella deviata")
            atteso = 40 * Direzione(PiCamma / 2, 0) + 5 * Direzione(PiCamma / 2, PiCamma / 2);
        else if (punteria == "bilanciere con rotella")
            atteso = Vettore{80 * std::sin(InRadianti(40)), 100 - 80 * std::cos(InRadianti(40))};
        else if (punteria == "bilanciere con piattello") {
            // The law starts with φ′ = φ″ = 0: the contact point is the foot of
            // the perpendicular from the cam centre on the face, the face at e from
            // the pivot (100, 0) along the arm (-cos φ, sin φ).
            const double f = InRadianti(40);
            const Vettore perno{0, 100}, braccio{std::sin(f), -std::cos(f)}, normale{-std::cos(f), -std::sin(f)};
            const Vettore base = perno + 5 * normale;
            atteso = base - Punto(base, braccio) * braccio;
        }
        else
            atteso = 40 * Direzione(PiCamma / 2, 0);
        EXPECT_NEAR(primo.Primitivo().x, atteso.x, 1e-9);
        EXPECT_NEAR(primo.Primitivo().y, atteso.y, 1e-9);
        EXPECT_NEAR(ultimo.Primitivo().x, primo.Primitivo().x, 1e-9);
        EXPECT_NEAR(ultimo.Primitivo().y, primo.Primitivo().y, 1e-9);
    }
}

} // namespace
