#pragma once
// A sampling of the test's own for the stages that follow the geometry: it walks law
// rows of the test's choice by the calculation step as the run's sampling does (the
// abscissa rounded to 6 decimals, a repeated abscissa not processed, the step
// counter restarted per row or once by the point spacing, the history shifted, the
// row starts counted), lets a geometry of the test fill the step, and hands the
// step to the per-step outputs and the result row.
#include <functional>
#include <string>
#include <vector>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Numeri.h"

namespace prova {

struct TrattoFinto {
    double inizio, fine;
    std::string legge = "cicloidale";
};

// A geometry that tags every quantity with the abscissa it belongs to, so that a
// row can be checked against its own abscissa alone: the pressure angle and the
// curve point belong to the step's point, velocity and radius of curvature (central
// differences) to the point one step back, the acceleration to the point two steps
// back, the jerk to the interval that ends three steps back.
inline void GeometriaEtichettata(ModPrincipale::ContestoCalcolo& c) {
    c.SpostamentoRiga = c.Spostamento;
    c.PuntoCurvaX = 1000 + c.AlfaPasso;
    c.PuntoCurvaY = 2000 + c.AlfaPasso;
    c.AngoloPressione = c.AlfaPasso / 100;
    c.Velocita = 3000 + c.Alfa1;
    c.Accelerazione = 4000 + c.Alfa2;
    c.RaggioCurvatura = 5000 + c.Alfa1;
    c.Strappo = 6000 + c.Alfa3;
}

struct MotoFinto {
    std::vector<TrattoFinto> tratti;
    std::function<double(double)> spostamento = [](double alfa) { return alfa / 10; };
    std::function<void(ModPrincipale::ContestoCalcolo&)> geometria = GeometriaEtichettata;
};

inline void Campiona(ModPrincipale::ContestoCalcolo& c, const MotoFinto& moto) {
    const double passo = c.PassoCalcolo.Numero();
    const bool evidenzia = c.SpaziaturaPunti.E("evidenzia punti notevoli");
    if (c.SpaziaturaPunti.E("costante")) c.ContatorePassi = -1;
    c.Alfa = moto.tratti.front().inizio;
    c.RigaLegge = 0;
    for (std::size_t i = 0;; ++i) {
        c.PuntiInizioTratto[c.RigaLegge] = c.ContatorePunti;
        ++c.RigaLegge;
        c.AlfaInizioRiga = c.Alfa;
        if (i == moto.tratti.size()) break;  // the row "fine"
        const TrattoFinto& tratto = moto.tratti[i];
        c.NomeLegge = tratto.legge;
        c.LeggeSuccessiva = i + 1 < moto.tratti.size() ? ModPrincipale::ValoreCella(moto.tratti[i + 1].legge)
                                                       : ModPrincipale::ValoreCella("fine");
        c.AlfaInizio = tratto.inizio;
        c.AlfaFine = tratto.fine;
        if (evidenzia) {
            c.ContatorePassi = -1;
            c.Alfa = tratto.inizio;
        }
        for (; c.Alfa <= tratto.fine; c.Alfa += passo) {
            c.Alfa = runtime::ArrotondaPari(c.Alfa, 6);
            if (c.Alfa == c.AlfaPrecedente) continue;
            c.ContatorePassi += 1;
            ModPrincipale::SpostaStoria(c);
            c.AlfaPasso = c.Alfa;
            c.Spostamento = moto.spostamento(c.Alfa);
            moto.geometria(c);
            ModPrincipale::ScriviUscitePasso(c);
            ModPrincipale::ScriviRigaRisultati(c);
            c.AlfaPrecedente = c.Alfa;
        }
    }
}

} // namespace prova
