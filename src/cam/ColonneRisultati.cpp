// The columns of the result table per cam type: the per-step rows and the closing
// rows.
#include <cmath>
#include <string>

#include "cam/CalcoloInterno.h"
#include "cam/RigaTabella.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"

namespace ModPrincipale {
namespace {

using C = RigaTabella;
constexpr double Pi = ModLeggi::PiGreco;

double Modulo(double x, double y) { return runtime::RadiceQuadrata(x * x + y * y); }

bool InMillimetri(const std::string& unita) { return unita == "mm" || unita == "[mm]"; }

// Drum cam with translating follower: the columns every row of it has. t is the
// abscissa developed on the development diameter; (X, W) and (Z, Y) are the points
// of the two flanks of the roller track on the development.
double Sviluppo(const ContestoCalcolo& c, double alfa) { return c.DiametroSviluppo.Numero() / 2 * alfa * Pi / 180; }

void ColonneTamburo(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool notevole) {
    const double raggio = c.RaggioCilindro.Numero();
    const double t = Sviluppo(c, p.alfa);
    const double sup = c.RaggioRullo + c.OffsetPista1.Numero();
    const double inf = c.RaggioRullo + c.OffsetPista2.Numero();
    riga.Ascissa(C::K, p.alfa, notevole);
    riga.Scrivi(C::L, p.spostamento);
    riga.Scrivi(C::Q, raggio * SenoGradi(p.alfa));
    riga.Scrivi(C::R, raggio * CosenoGradi(p.alfa));
    riga.Scrivi(C::S, p.spostamento);
    riga.Scrivi(C::W, p.spostamento + sup * CosenoGradi(p.pressione));
    riga.Scrivi(C::X, t - sup * SenoGradi(p.pressione));
    riga.Scrivi(C::Y, p.spostamento - inf * CosenoGradi(p.pressione));
    riga.Scrivi(C::Z, t + inf * SenoGradi(p.pressione));
}

// Rocker cam: the follower position, in millimetres of roller travel when the law
// table is in millimetres.
double PosizioneBilanciere(const ContestoCalcolo& c, double angolo) {
    return InMillimetri(c.UnitaSpostamento) ? c.LunghezzaBilanciere.Numero() * SenoGradi(angolo) : angolo;
}

void ColonneBilanciere(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p) {
    riga.Scrivi(C::K, p.alfa);
    riga.Scrivi(C::L, PosizioneBilanciere(c, p.spostamento));
    riga.Svuota(C::Q);
    riga.Scrivi(C::R, p.x);
    riga.Scrivi(C::S, p.y);
    if (c.Globoidale) {
        riga.Scrivi(C::T, c.LunghezzaBilanciere.Numero() * SenoGradi(p.spostamento));
        riga.Scrivi(C::U, Modulo(p.x, p.y));
    } else {
        riga.Scrivi(C::T, p.alfa);
    }
}

// The velocity [degrees/s] and acceleration [degrees/s² / 1000] of the rocker at
// angolo [degrees]; with the law table in millimetres, those of the roller's
// travel L·sin(angolo) that column L shows [mm/s, m/s²], by the chain rule.
void CinematicaBilanciere(const RigaTabella& riga, const ContestoCalcolo& c, double angolo, double velocita,
                          double accelerazione) {
    if (!InMillimetri(c.UnitaSpostamento)) {
        riga.Scrivi(C::M, velocita);
        riga.Scrivi(C::N, accelerazione);
        return;
    }
    const double lunghezza = c.LunghezzaBilanciere.Numero();
    const double omega = velocita * Pi / 180, alfa = accelerazione * 1000 * Pi / 180;  // rad/s, rad/s²
    const double coseno = CosenoGradi(angolo), seno = SenoGradi(angolo);
    riga.Scrivi(C::M, lunghezza * coseno * omega);
    riga.Scrivi(C::N, lunghezza * (coseno * alfa - seno * omega * omega) / 1000);
}

void ColonneLineare(const RigaTabella& riga, const PuntoRiga& p, bool notevole) {
    riga.Ascissa(C::K, p.alfa, notevole);
    riga.Scrivi(C::L, p.spostamento);
    riga.Scrivi(C::Q, p.alfa);
    riga.Scrivi(C::R, p.spostamento);
    riga.Scrivi(C::S, 0);
}

} // namespace

void RigaTamburo(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool sesta) {
    ColonneTamburo(riga, c, p, AscissaNotevole(c, p.alfa));
    riga.Scrivi(C::T, Sviluppo(c, p.alfa));
    if (!sesta) return;
    const double massa = c.Massa.Numero();
    riga.Scrivi(C::M, c.Velocita3);
    riga.Scrivi(C::N, c.Accelerazione2);
    riga.Curvatura(C::O, c.RaggioCurvatura3, c.RaggioRullo);
    riga.Scrivi(C::P, p.pressione);
    // The inertia force and its component across the track.
    riga.Scrivi(C::U, std::fabs(c.Accelerazione2 * massa));
    riga.Scrivi(C::V, std::fabs(TangenteGradi(p.pressione) * c.Accelerazione2 * massa));
    riga.Scrivi(C::AA, c.Strappo1);
}

void ChiusuraTamburo(const RigaTabella& riga, const ContestoCalcolo& c,
                        const std::optional<Cinematica>& cinematica) {
    ColonneTamburo(riga, c, PuntoRiga{c.AlfaPasso, c.SpostamentoRiga, c.AngoloPressione, 0, 0}, true);
    if (c.SpaziaturaPunti.E("costante")) {
        riga.Scrivi(C::T, Sviluppo(c, c.AlfaPasso));
    } else if (cinematica) {
        riga.Scrivi(C::M, cinematica->velocita);
        riga.Scrivi(C::N, cinematica->accelerazione);
    }
}

void RigaBilanciere(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool sesta) {
    ColonneBilanciere(riga, c, p);
    if (!sesta) return;
    CinematicaBilanciere(riga, c, p.spostamento, c.Velocita3, c.Accelerazione2);
    riga.Curvatura(C::O, c.RaggioCurvatura3, c.RaggioRullo);
    riga.Scrivi(C::P, p.pressione);
}

void ChiusuraBilanciere(const RigaTabella& riga, const ContestoCalcolo& c,
                        const std::optional<Cinematica>& cinematica) {
    ColonneBilanciere(riga, c,
                      PuntoRiga{c.AlfaPasso, c.SpostamentoRiga, c.AngoloPressione, c.PuntoCurvaX, c.PuntoCurvaY});
    if (!cinematica) return;
    CinematicaBilanciere(riga, c, c.SpostamentoRiga, cinematica->velocita, cinematica->accelerazione);
    // The circle through the last three points, which the geometry drew at the last step.
    riga.Curvatura(C::O, c.RaggioCurvatura, c.RaggioRullo);
}

// Cam developed on a cylinder: the follower position is the angle on the cylinder,
// the abscissa the position along it.
void RigaSviluppata(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool marcata) {
    const double raggio = c.RaggioCilindro.Numero(), interno = c.RaggioInterno.Numero();
    riga.Ascissa(C::K, p.spostamento, marcata);
    riga.Scrivi(C::L, p.alfa);
    riga.Scrivi(C::Q, raggio * SenoGradi(p.spostamento));
    riga.Scrivi(C::R, raggio * CosenoGradi(p.spostamento));
    riga.Scrivi(C::S, p.alfa);
    riga.Scrivi(C::T, interno * SenoGradi(p.spostamento));
    riga.Scrivi(C::U, interno * CosenoGradi(p.spostamento));
    riga.Scrivi(C::V, p.alfa);
}

void RigaLineare(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool sesta) {
    ColonneLineare(riga, p, AscissaNotevole(c, p.alfa));
    riga.Svuota(C::T);
    if (!sesta) return;
    riga.Scrivi(C::M, c.Velocita3);
    riga.Scrivi(C::N, c.Accelerazione2);
    riga.Curvatura(C::O, c.RaggioCurvatura3, c.RaggioRullo);
    riga.Scrivi(C::P, p.pressione);
}

void ChiusuraLineare(const RigaTabella& riga, const ContestoCalcolo& c,
                        const std::optional<Cinematica>& cinematica) {
    ColonneLineare(riga, PuntoRiga{c.AlfaPasso, c.SpostamentoRiga, 0, 0, 0}, true);
    if (!cinematica) return;
    riga.Scrivi(C::M, cinematica->velocita);
    riga.Scrivi(C::N, cinematica->accelerazione);
}

// Lobed cam: the current point, and four points of the star wheel 90 degrees apart
// (in the order 0, 180, 90, 270) about its centre on the carousel.
void RigaLobata(const RigaTabella& riga, const ContestoCalcolo& c) {
    const double theta = c.AlfaPasso, giostra = c.RaggioGiostra.Numero(), stella = c.RaggioStella.Numero();
    riga.Scrivi(C::K, theta);
    riga.Scrivi(C::L, c.SpostamentoRiga);
    const struct { C::Colonna x, y; double giro; } punti[] = {
        {C::AI, C::AJ, 0}, {C::AK, C::AL, 180}, {C::AM, C::AN, 90}, {C::AO, C::AP, 270}};
    for (const auto& punto : punti) {
        const double angolo = theta + c.SpostamentoRiga + punto.giro;
        riga.Scrivi(punto.x, giostra * SenoGradi(theta) + stella * SenoGradi(angolo));
        riga.Scrivi(punto.y, giostra * CosenoGradi(theta) + stella * CosenoGradi(angolo));
    }
}

// Plate cam: the current point, its pitch curve, profiles and cutter paths; the
// follower kind as the reads chose it.
void RigaPiana(const RigaTabella& riga, const ContestoCalcolo& c) {
    const bool bilanciereMm = c.PunteriaPiana == Punteria::BilanciereRotella && InMillimetri(c.UnitaSpostamento);
    const bool traslante = c.PunteriaTraslante;
    const double iniziale = c.PosizioneIniziale.Numero();
    const double lunghezza = bilanciereMm ? c.LunghezzaBilanciere.Numero() : 0;
    riga.Ascissa(C::K, c.AlfaPasso, AscissaNotevole(c, runtime::ArrotondaPari(c.AlfaPasso, 3)));
    riga.Scrivi(C::L, (bilanciereMm ? Modulo(c.PuntoCurvaX, c.PuntoCurvaY) : c.SpostamentoRiga) - iniziale);
    riga.Scrivi(C::M, bilanciereMm ? c.VelocitaCedente * lunghezza : c.VelocitaCedente);
    riga.Scrivi(C::N, traslante       ? c.AccelerazioneCedente / 1000
                      : bilanciereMm ? c.AccelerazioneCedente * lunghezza / 1000
                                     : c.AccelerazioneCedente);
    riga.CurvaturaSegnata(C::P, c.RaggioCurvaturaCamma, CurvaturaSegnalata(c));
    // The pressure angle in degrees, folded into -90 to 90.
    double pressione = c.AngoloPressione * 180 / Pi;
    if (pressione > 90) pressione -= 180;
    riga.Scrivi(C::Q, pressione);
    riga.Scrivi(C::R, c.PuntoCurvaX);
    riga.Scrivi(C::S, c.PuntoCurvaY);
    riga.Scrivi(C::T, c.XInterno);
    riga.Scrivi(C::U, c.YInterno);
    riga.Scrivi(C::V, c.XEsterno);
    riga.Scrivi(C::W, c.YEsterno);
    riga.Scrivi(C::X, c.PhiFresaInterno * 180 / Pi);
    riga.Scrivi(C::Y, c.RhoFresaInterno);
    riga.Scrivi(C::Z, c.PhiFresaEsterno * 180 / Pi);
    riga.Scrivi(C::AA, c.RhoFresaEsterno);
    riga.Scrivi(C::AB, Modulo(c.XInterno, c.YInterno));
    riga.Scrivi(C::AC, Modulo(c.XEsterno, c.YEsterno));
    riga.Scrivi(C::AD, Modulo(c.PuntoCurvaX, c.PuntoCurvaY));
    riga.Scrivi(C::AE, c.JerkCedente);
}

} // namespace ModPrincipale
