// The geometry of one processed step of a plate cam, for its six follower kinds.
//
// Every step begins with the set-up that all kinds share (derivatives of the
// follower position per radian of cam angle, velocity, acceleration and jerk of
// the follower), then runs the branch of the follower kind, which leaves the
// points of the cam in polar form (radius, and angle from the reference direction
// AngoloAsse: the follower axis for translating followers, the line from the cam
// centre to the pivot for rockers), and ends with the common treatment: the
// points in cartesian form (x the sine, y the cosine component), the sign
// continuity of the rockers' points and the cap of the radius of curvature.
// The branches of the translating followers live here, the rockers' in
// GeometriaPianaBilancieri.cpp.
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "cam/CalcoloInterno.h"
#include "cam/GeometriaPiana.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "services/ModLingua.h"

namespace ModPrincipale {

namespace {

constexpr double RaggioCurvaturaMassimo = 1e9;
// A point nearer than this to an axis that changes side has passed through the
// cam centre.
constexpr double SogliaSegno = 2;

// The set-up shared by every follower kind.
void Preparazione(ContestoCalcolo& c) {
    c.SpostamentoRiga = c.Spostamento;
    const double ampiezza = Radianti(c.AlfaFine - c.AlfaInizio);
    // The law of a rocker gives degrees; its derivatives are taken per radian.
    const double v = c.PunteriaTraslante ? c.ValoreV : c.ValoreV * Pi / 180;
    const double a = c.PunteriaTraslante ? c.ValoreA : c.ValoreA * Pi / 180;
    c.DerivataPrima = runtime::Quoziente(v, ampiezza);
    c.DerivataSeconda = runtime::Quoziente(a, ampiezza * ampiezza);
    const double omega = c.VelocitaAngolare;
    c.VelocitaCedente = c.DerivataPrima * omega;
    c.AccelerazioneCedentePrec = c.AccelerazioneCedente;
    c.AccelerazioneCedente = c.DerivataSeconda * omega * omega;
    const double salto = c.AlfaPasso - c.Alfa1;
    if (salto != 0)
        c.JerkCedente = runtime::Quoziente(c.AccelerazioneCedente - c.AccelerazioneCedentePrec, salto);
}

// The radius of curvature of the polar curve r(θ) = s.
double CurvaturaPolare(double s, double s1, double s2) {
    return std::fabs(
        runtime::Quoziente(runtime::Potenza(s * s + s1 * s1, 1.5), s * s + 2 * s1 * s1 - s * s2));
}

// What the translating followers read of a step.
struct PassoTraslante {
    double s, s1, s2, thetaR, t;
};

// The pitch point on the follower axis at s from the cam centre.
PassoTraslante SullAsse(ContestoCalcolo& c) {
    c.AngoloAsse = MezzoPi;
    c.RhoPrimitivo = c.Spostamento;
    c.PhiPrimitivo = c.AlfaPasso;
    return {c.Spostamento, c.DerivataPrima, c.DerivataSeconda, Radianti(c.AlfaPasso), c.RaggioFresa.Numero()};
}

// Knife-edge: the profile is the pitch curve; the cutter rolls outside it.
void Coltello(ContestoCalcolo& c) {
    const auto [s, s1, s2, thetaR, t] = SullAsse(c);
    c.RaggioCurvaturaCamma = CurvaturaPolare(s, s1, s2);
    const double alfa = std::atan(runtime::Quoziente(s1, s));
    c.AngoloPressione = alfa;
    const double cosA = std::cos(alfa), sinA = std::sin(alfa);
    c.RhoFresaInterno = Radice(s * s + t * t + 2 * t * s * cosA);
    c.PhiFresaInterno = thetaR - std::atan(runtime::Quoziente(t * sinA, s + t * cosA));
    c.RhoInterno = s;
    c.PhiInterno = thetaR;
}

// Centred roller: the contact points lie at the roller radius from the roller
// centre along the normal, which makes the pressure angle with the radius.
void RotellaCentrata(ContestoCalcolo& c) {
    const auto [s, s1, s2, thetaR, t] = SullAsse(c);
    const double rr = c.RaggioRullo;
    c.RaggioCurvaturaCamma = CurvaturaPolare(s, s1, s2);
    ControllaCurvatura(c);
    const double alfa = std::atan(runtime::Quoziente(s1, s));
    c.AngoloPressione = alfa;
    const double cosA = std::cos(alfa), sinA = std::sin(alfa);
    c.RhoInterno = Radice(s * s + rr * rr - 2 * rr * s * cosA);
    c.PhiInterno = thetaR + std::atan(runtime::Quoziente(rr * sinA, s - rr * cosA));
    c.RhoEsterno = Radice(s * s + rr * rr + 2 * rr * s * cosA);
    c.PhiEsterno = thetaR - std::atan(runtime::Quoziente(rr * sinA, s + rr * cosA));
    // The cutter centre lies at k from the roller centre toward the flank it
    // machines; a cutter larger than the roller gives a negative k.
    const double k = rr - t;
    c.RhoFresaInterno = Radice(s * s + k * k - 2 * k * s * cosA);
    c.PhiFresaInterno = thetaR + std::atan(runtime::Quoziente(k * sinA, s - k * cosA));
    c.RhoFresaEsterno = Radice(s * s + k * k + 2 * k * s * cosA);
    c.PhiFresaEsterno = thetaR - std::atan(runtime::Quoziente(k * sinA, s + k * cosA));
}

// A point given across the follower axis (toward the offset) and along it.
void PolareDeviata(double attraverso, double lungo, double thetaR, double& rho, double& phi) {
    rho = Radice(attraverso * attraverso + lungo * lungo);
    phi = thetaR + std::atan(runtime::Quoziente(attraverso, lungo));
}

// Offset roller: the roller centre runs on a line parallel to the centred
// follower's axis at the offset e; s is its height along that line.
void RotellaDeviata(ContestoCalcolo& c) {
    const double y = c.Spostamento, y1 = c.DerivataPrima, y2 = c.DerivataSeconda;
    const double thetaR = Radianti(c.AlfaPasso);
    const double rr = c.RaggioRullo;
    const double e = c.Eccentricita.Numero();
    const double t = c.RaggioFresa.Numero();
    c.AngoloAsse = MezzoPi;
    c.RhoPrimitivo = Radice(e * e + y * y);
    c.PhiPrimitivo = c.AlfaPasso + std::atan(runtime::Quoziente(e, y)) * 180 / Pi;
    const double ey1 = e - y1;
    c.RaggioCurvaturaCamma = std::fabs(runtime::Quoziente(runtime::Potenza(ey1 * ey1 + y * y, 1.5),
                                                          y * y - y * y2 + ey1 * (e - 2 * y1)));
    ControllaCurvatura(c);
    const double alfa = std::atan(runtime::Quoziente(y1 - e, y));
    c.AngoloPressione = alfa;
    const double cosA = std::cos(alfa), sinA = std::sin(alfa);
    PolareDeviata(e + rr * sinA, y - rr * cosA, thetaR, c.RhoInterno, c.PhiInterno);
    PolareDeviata(e - rr * sinA, y + rr * cosA, thetaR, c.RhoEsterno, c.PhiEsterno);
    const double k = rr - t;
    PolareDeviata(e + k * sinA, y - k * cosA, thetaR, c.RhoFresaInterno, c.PhiFresaInterno);
    PolareDeviata(e - k * sinA, y + k * cosA, thetaR, c.RhoFresaEsterno, c.PhiFresaEsterno);
}

// Flat face perpendicular to the follower axis: the face touches the cam where
// its distance from the axis is s′; the cutter centre lies t beyond the contact
// point along the axis. One flank only. The radius of curvature keeps its sign:
// where it is not positive the profile folds back on itself (the cam is
// undercut), which the curvature check tells.
void Piattello(ContestoCalcolo& c) {
    const auto [s, s1, s2, thetaR, t] = SullAsse(c);
    c.RaggioCurvaturaCamma = s + s2;
    ControllaCurvatura(c);
    c.AngoloPressione = MezzoPi;
    c.RhoInterno = Radice(s1 * s1 + s * s);
    c.PhiInterno = thetaR + std::atan(runtime::Quoziente(s1, s));
    c.RhoFresaInterno = Radice((s + t) * (s + t) + s1 * s1);
    c.PhiFresaInterno = thetaR + std::atan(runtime::Quoziente(s1, s + t));
}

bool LatoCambiato(double v, double prec) { return runtime::Segno(v) + runtime::Segno(prec) == 0; }

// The polar pair of a point in cartesian form.
void Cartesiane(double angoloAsse, double rho, double phi, double& x, double& y) {
    y = rho * std::cos(angoloAsse + phi);
    x = rho * std::sin(angoloAsse + phi);
}

void TrattamentoComune(ContestoCalcolo& c) {
    const double asse = c.AngoloAsse;
    Cartesiane(asse, c.RhoPrimitivo, Radianti(c.PhiPrimitivo), c.PuntoCurvaX, c.PuntoCurvaY);
    Cartesiane(asse, c.RhoInterno, c.PhiInterno, c.XInterno, c.YInterno);
    Cartesiane(asse, c.RhoEsterno, c.PhiEsterno, c.XEsterno, c.YEsterno);
    Cartesiane(asse, c.RhoFresaInterno, c.PhiFresaInterno, c.XFresaInterno, c.YFresaInterno);
    Cartesiane(asse, c.RhoFresaEsterno, c.PhiFresaEsterno, c.XFresaEsterno, c.YFresaEsterno);
    if (c.PunteriaPiana == Punteria::BilanciereRotella || c.PunteriaPiana == Punteria::BilancierePiattello) {
        const double n = c.ContatorePunti;
        ContinuitaSegno(n, c.PuntoCurvaX, c.PuntoCurvaY, c.SegnoPrimitivo, c.PuntoCurvaXPrec, c.PuntoCurvaYPrec);
        ContinuitaSegno(n, c.XInterno, c.YInterno, c.SegnoInterno, c.XInternoPrec, c.YInternoPrec);
        ContinuitaSegno(n, c.XEsterno, c.YEsterno, c.SegnoEsterno, c.XEsternoPrec, c.YEsternoPrec);
        ContinuitaSegno(n, c.XFresaInterno, c.YFresaInterno, c.SegnoFresaInterno, c.XFresaInternoPrec,
                        c.YFresaInternoPrec);
        ContinuitaSegno(n, c.XFresaEsterno, c.YFresaEsterno, c.SegnoFresaEsterno, c.XFresaEsternoPrec,
                        c.YFresaEsternoPrec);
    }
    if (c.RaggioCurvaturaCamma > RaggioCurvaturaMassimo) c.RaggioCurvaturaCamma = RaggioCurvaturaMassimo;
}

// An overflow anywhere in the step ends the run before an infinity or a NaN can
// reach a cell or a file.
void ControllaFiniti(const ContestoCalcolo& c) {
    for (double v : {c.DerivataPrima, c.DerivataSeconda, c.VelocitaCedente, c.AccelerazioneCedente,
                     c.JerkCedente, c.AngoloPressione, c.RaggioCurvaturaCamma, c.RhoPrimitivo, c.PhiPrimitivo,
                     c.RhoInterno, c.PhiInterno, c.RhoEsterno, c.PhiEsterno, c.RhoFresaInterno,
                     c.PhiFresaInterno, c.RhoFresaEsterno, c.PhiFresaEsterno, c.PuntoCurvaX, c.PuntoCurvaY,
                     c.XInterno, c.YInterno, c.XEsterno, c.YEsterno, c.XFresaInterno, c.YFresaInterno,
                     c.XFresaEsterno, c.YFresaEsterno, c.AngoloNormale, c.VariazioneNormale,
                     c.DistanzaContatto})
        runtime::Controllato(v);
}

} // namespace

double Radice(double x) { return runtime::RadiceQuadrata(runtime::Controllato(x)); }

bool CurvaturaSegnalata(const ContestoCalcolo& c) {
    if (c.PunteriaPiana == Punteria::Piattello) return !(c.RaggioCurvaturaCamma > 0);
    return c.RaggioCurvaturaCamma < c.RaggioRullo;
}

void ControllaCurvatura(ContestoCalcolo& c) {
    if (!CurvaturaSegnalata(c) || c.AvvisoCurvaturaDato) return;
    std::string testo = "Alfa=" + runtime::FormaConSegno(c.AlfaPasso) + "\r" +
                        ModLingua::Traduci("Raggio di curvatura=") + runtime::FormaConSegno(c.RaggioCurvaturaCamma);
    if (c.PunteriaPiana != Punteria::Piattello)
        testo += "  < " + runtime::FormaConSegno(c.RaggioRullo) + ModLingua::Traduci(" = Raggio rullino");
    MostraAvvisoCurvatura(c, testo);
}

const std::array<std::string, 6>& ParolePunteria() {
    static const std::array<std::string, 6> parole = {"punteria a coltello",        "punteria a rotella centrata",
                                                      "punteria a rotella deviata", "punteria a piattello",
                                                      "bilanciere con rotella",     "bilanciere con piattello"};
    return parole;
}

bool ConFiancoEsterno(std::string_view parola) {
    return parola != "punteria a coltello" && parola != "punteria a piattello" && parola != "bilanciere con piattello";
}

void ScegliPunteria(ContestoCalcolo& c) {
    // Only a text names a follower kind; any other cell value is none of them.
    const spreadsheet::Valore& testo = c.TipoPunteria.Valore();
    c.PunteriaTraslante = testo.IsTesto() && runtime::Sinistra(testo.Testo(), 8) == "punteria";
    c.PunteriaPiana = Punteria::Nessuna;
    if (!testo.IsTesto()) return;
    const auto& parole = ParolePunteria();
    for (std::size_t i = 0; i < parole.size(); ++i) {
        if (testo.Testo() == parole[i]) {
            c.PunteriaPiana = static_cast<Punteria>(i + 1);
            return;
        }
    }
}

void ContinuitaSegno(double ContatorePunti, double& X, double& Y, double& Segno, double& XPrec, double& YPrec) {
    if (ContatorePunti == 0) {
        Segno = 1;
    } else {
        const bool cambiaX = LatoCambiato(X, XPrec), cambiaY = LatoCambiato(Y, YPrec);
        const double ax = std::fabs(X), ay = std::fabs(Y);
        if ((cambiaX && cambiaY && ax > SogliaSegno && ay > SogliaSegno) || (cambiaX && ay < SogliaSegno) ||
            (cambiaY && ax < SogliaSegno))
            Segno = -Segno;
    }
    XPrec = X;
    YPrec = Y;
    X = Segno * X;
    Y = Segno * Y;
}

namespace {

// The step of one angle: the set-up, the branch of the follower kind, the common
// treatment.
void PassoPiana(ContestoCalcolo& c) {
    if (c.PunteriaPiana == Punteria::DaScegliere) ScegliPunteria(c);
    Preparazione(c);
    switch (c.PunteriaPiana) {
    case Punteria::Coltello: Coltello(c); break;
    case Punteria::RotellaCentrata: RotellaCentrata(c); break;
    case Punteria::RotellaDeviata: RotellaDeviata(c); break;
    case Punteria::Piattello: Piattello(c); break;
    case Punteria::BilanciereRotella: GeometriaBilanciereRotella(c); break;
    case Punteria::BilancierePiattello: GeometriaBilancierePiattello(c); break;
    case Punteria::DaScegliere:
    case Punteria::Nessuna: break;
    }
    TrattamentoComune(c);
    ControllaFiniti(c);
}

// Beyond this a value's square is no longer a double.
const double LimiteQuadrato = std::sqrt(std::numeric_limits<double>::max());

bool FuoriMisura(double v) { return !(std::fabs(v) < LimiteQuadrato); }

// The cell of the plate-cam data whose value alone makes the arithmetic of the
// step fail, among those that the step's follower kind uses: one whose square is
// beyond the doubles, or an initial position of 0 that puts the pitch point of a
// translating follower on the cam centre. None when no cell does.
std::optional<ValoreCella> CellaFuoriMisura(const ContestoCalcolo& c) {
    const auto fuori = [](const ValoreCella& v) { return FuoriMisura(v.Numero()); };
    if (fuori(c.GiriMinuto)) return c.GiriMinuto;
    const double iniziale = c.PosizioneIniziale.Numero();
    if (FuoriMisura(iniziale) || (c.PunteriaTraslante && iniziale == 0 && c.Spostamento == 0))
        return c.PosizioneIniziale;
    const ValoreCella rullo = LeggiTenuto(c.App, "H13");
    std::vector<const ValoreCella*> celle;
    switch (c.PunteriaPiana) {
    case Punteria::RotellaCentrata: celle = {&rullo}; break;
    case Punteria::RotellaDeviata: celle = {&rullo, &c.Eccentricita}; break;
    case Punteria::BilanciereRotella: celle = {&rullo, &c.LunghezzaBilanciere, &c.Interasse}; break;
    case Punteria::BilancierePiattello: celle = {&c.Eccentricita, &c.Interasse}; break;
    default: break;
    }
    if (c.PunteriaPiana != Punteria::Nessuna) celle.push_back(&c.RaggioFresa);
    for (const ValoreCella* cella : celle)
        if (fuori(*cella)) return *cella;
    return std::nullopt;
}

} // namespace

void GeometriaPiana(ContestoCalcolo& c) {
    try {
        PassoPiana(c);
    } catch (const runtime::ErroreRuntime& e) {
        // An overflow or a division by zero of the formulas does not say where it
        // comes from: the cell whose value alone explains it is named.
        const bool aritmetica = e.Number() == runtime::ErrOverflow || e.Number() == runtime::ErrDivisionePerZero;
        if (aritmetica && e.Description() == runtime::DescrizioneErrore(e.Number())) {
            if (const auto cella = CellaFuoriMisura(c)) cella->Solleva(e.Number());
        }
        throw;
    }
}

} // namespace ModPrincipale
