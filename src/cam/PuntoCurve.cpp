// One point of the curve files of a drum cam with translating follower: the roller
// centre's path carried onto cylinders of fixed radii, the lines where the roller
// touches the track's flanks at the drum radius and at the outer radius, and, at the
// first point, the radial line and the closed cross-section of the track.
#include <cmath>
#include <string>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "services/ImpostazioniUtente.h"

namespace ModPrincipale {
namespace {

using ImpostazioniUtente::Variante;

constexpr double Pi = ModLeggi::PiGreco;
// Without a track depth the centre lines lie on cylinders of 0.8, 1 and 2 drum radii.
constexpr double FattoreInterno = 0.8;
constexpr double FattoreEsterno = 2;
// The outer radius of a track lies 1.1 depths beyond the drum radius.
constexpr double FattoreProfondita = 1.1;
// The inner corners of the cross-section lie this far inside the drum surface.
constexpr double RientroProfilo = 0.1;
// The Quenby machines count the cam angle from a quarter turn earlier.
constexpr double RotazioneQuenby = 90;

// A radius of the curves with the cells it comes from, so that a division by a zero
// radius tells the designer which cells to look at.
struct Raggio {
    double r;
    std::string celle;
};

double DividiPerRaggio(double numeratore, const Raggio& raggio) {
    if (raggio.r == 0)
        runtime::Solleva(runtime::ErrDivisionePerZero,
                         runtime::DescrizioneErrore(runtime::ErrDivisionePerZero) + " (" + raggio.celle + ")");
    return runtime::Quoziente(numeratore, raggio.r);
}

// The cells a radius comes from: "cell H9", "cells C11, H18".
std::string Celle(const ValoreCella& primo, const char* predefinita, const char* altra = nullptr) {
    const std::string cella = primo.Cella().empty() ? std::string(predefinita) : primo.Cella();
    return altra ? "cells " + cella + ", " + altra : "cell " + cella;
}

// The lines of one point, at the angle theta (radians).
class LineeCurva {
public:
    LineeCurva(double theta, bool assialePrima) : theta_(theta), assialePrima_(assialePrima) {}

    static void Riga(int file, double x, double y, double z) {
        runtime::StampaRiga(file, NumeroFile(x) + " " + NumeroFile(y) + " " + NumeroFile(z));
    }

    // A(r, phi, y): the point of the cylinder of radius r at the angle phi and the
    // axial position y.
    void A(int file, double r, double phi, double y) const {
        if (assialePrima_) Riga(file, y, r * runtime::Coseno(phi), r * runtime::Seno(phi));
        else Riga(file, r * runtime::Coseno(phi), y, -r * runtime::Seno(phi));
    }
    // B(r, y): a corner of the cross-section at the point's angle, its third
    // coordinate taken from r - 0.1.
    void B(int file, double r, double y) const {
        const double interno = r - RientroProfilo;
        if (assialePrima_) Riga(file, y, r * runtime::Coseno(theta_), interno * runtime::Seno(theta_));
        else Riga(file, r * runtime::Coseno(theta_), y, -interno * runtime::Seno(theta_));
    }
    // The pitch point (r theta, c) of the developed cylinder moved by e along the
    // normal of the pitch line (slope angle beta) and wrapped back onto the cylinder:
    // towards positive heights (upper flank) or negative ones (lower flank).
    void Superiore(int file, const Raggio& r, double c, double e, double beta) const {
        A(file, r.r, DividiPerRaggio(r.r * theta_ - e * runtime::Seno(beta), r), c + e * runtime::Coseno(beta));
    }
    void Inferiore(int file, const Raggio& r, double c, double e, double beta) const {
        A(file, r.r, DividiPerRaggio(r.r * theta_ + e * runtime::Seno(beta), r), c - e * runtime::Coseno(beta));
    }

private:
    double theta_;
    bool assialePrima_;
};

} // namespace

void ScriviPuntoCurve(const double& AlfaPasso, const double& SpostamentoRiga, const ValoreCella& RaggioCilindro,
                      const double& ProfonditaSolco, const double& RaggioRullo, const double& AngoloPressione,
                      bool& PrimoPuntoScritto, const int& FileCurvaInt, const int& FileCurvaMid,
                      const int& FileCurvaEst, const int& FileCurvaAsse, const int& FileProfilo1,
                      const int& FileProfilo2, const int& FileProfilo3, const int& FileProfilo4,
                      const int& FileRealeIntSup, const int& FileRealeIntInf, const int& FileRealeEstSup,
                      const int& FileRealeEstInf, const ValoreCella& RaggioInterno,
                      const ValoreCella& LarghezzaPista2, const ValoreCella& RaggioRullo2,
                      const ValoreCella& DistanzaRulli, const double& ValoreV, const double& AlfaFine,
                      const double& AlfaInizio, const int& FileRullo2Profilo1, const int& FileRullo2Profilo2,
                      const int& FileRullo2Profilo3, const int& FileRullo2Profilo4,
                      const int& FileRullo2RealeIntSup, const int& FileRullo2RealeIntInf,
                      const int& FileRullo2RealeEstSup, const int& FileRullo2RealeEstInf,
                      const ValoreCella& OffsetPista1, const ValoreCella& OffsetPista2) {
    const Variante variante = ImpostazioniUtente::VarianteCliente;
    const double alfa = variante == Variante::Quenby ? AlfaPasso - RotazioneQuenby : AlfaPasso;
    const double theta = alfa * Pi / 180;
    const double h = SpostamentoRiga;
    const double raggio = RaggioCilindro.Numero();
    const double profondita = ProfonditaSolco;

    if (profondita == 0) {
        // The drum axis is the third coordinate.
        auto centro = [&](int file, double fattore) {
            LineeCurva::Riga(file, fattore * raggio * runtime::Coseno(theta), fattore * raggio * runtime::Seno(theta),
                             h);
        };
        centro(FileCurvaInt, FattoreInterno);
        centro(FileCurvaMid, 1);
        centro(FileCurvaEst, FattoreEsterno);
        if (!PrimoPuntoScritto) {
            centro(FileCurvaAsse, FattoreInterno);
            centro(FileCurvaAsse, FattoreEsterno);
            PrimoPuntoScritto = true;
        }
        return;
    }

    const LineeCurva linee(theta, variante == Variante::Mabrunte);
    const Raggio interno{raggio, Celle(RaggioCilindro, "H9")};
    const Raggio esterno{raggio + FattoreProfondita * profondita, Celle(RaggioCilindro, "H9", "H15")};
    const double rhoSup = RaggioRullo + OffsetPista1.Numero();
    const double rhoInf = RaggioRullo + OffsetPista2.Numero();
    const double alfaPressione = AngoloPressione * Pi / 180;
    // The rise per radian of cam rotation, and the pressure angle it gives at a radius.
    const double salita = runtime::Quoziente(ValoreV, (AlfaFine - AlfaInizio) * Pi / 180);
    auto pressione = [&](const Raggio& r) { return runtime::Arcotangente(DividiPerRaggio(salita, r)); };

    // The second roller: its track's inner and outer radius, its height.
    const bool secondoRullo = FileRullo2Profilo1 > 0;
    Raggio interno2{0, ""}, esterno2{0, ""};
    double h2 = 0;
    if (secondoRullo) {
        interno2 = {RaggioInterno.Numero(), Celle(RaggioInterno, "C11")};
        esterno2 = {interno2.r + FattoreProfondita * LarghezzaPista2.Numero(), Celle(RaggioInterno, "C11", "H18")};
        h2 = h + DistanzaRulli.Numero();
    }

    if (!PrimoPuntoScritto) {
        PrimoPuntoScritto = true;
        linee.B(FileCurvaAsse, interno.r, h);
        linee.A(FileCurvaAsse, esterno.r, theta, h);
        // The cross-section, closed: inner upper corner, outer upper, outer lower,
        // inner lower and back. The second roller's has its own radii about its own
        // height, with the first roller's half-heights.
        auto sezione = [&](int f1, int f2, int f3, int f4, double rInt, double rEst, double c) {
            linee.B(f1, rInt, c + rhoSup);
            linee.A(f1, rEst, theta, c + rhoSup);
            linee.A(f2, rEst, theta, c + rhoSup);
            linee.A(f2, rEst, theta, c - rhoInf);
            linee.A(f3, rEst, theta, c - rhoInf);
            linee.B(f3, rInt, c - rhoInf);
            linee.B(f4, rInt, c - rhoInf);
            linee.B(f4, rInt, c + rhoSup);
        };
        sezione(FileProfilo1, FileProfilo2, FileProfilo3, FileProfilo4, interno.r, esterno.r, h);
        if (secondoRullo)
            sezione(FileRullo2Profilo1, FileRullo2Profilo2, FileRullo2Profilo3, FileRullo2Profilo4, interno2.r,
                    esterno2.r, h2);
    }

    linee.A(FileCurvaInt, interno.r, theta, h);
    linee.A(FileCurvaEst, esterno.r, theta, h);
    linee.Superiore(FileRealeIntSup, interno, h, rhoSup, alfaPressione);
    linee.Inferiore(FileRealeIntInf, interno, h, rhoInf, alfaPressione);
    const double alfaEsterno = pressione(esterno);
    linee.Superiore(FileRealeEstSup, esterno, h, rhoSup, alfaEsterno);
    linee.Inferiore(FileRealeEstInf, esterno, h, rhoInf, alfaEsterno);
    if (secondoRullo) {
        // The second roller's flank lines lie at its own radius, without the offsets.
        const double rho2 = RaggioRullo2.Numero();
        const double alfaInterno2 = pressione(interno2);
        const double alfaEsterno2 = pressione(esterno2);
        linee.Superiore(FileRullo2RealeIntSup, interno2, h2, rho2, alfaInterno2);
        linee.Inferiore(FileRullo2RealeIntInf, interno2, h2, rho2, alfaInterno2);
        linee.Superiore(FileRullo2RealeEstSup, esterno2, h2, rho2, alfaEsterno2);
        linee.Inferiore(FileRullo2RealeEstInf, esterno2, h2, rho2, alfaEsterno2);
    }
}

} // namespace ModPrincipale
