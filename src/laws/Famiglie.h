#pragma once
// Inside the law library: what the evaluation frame hands to a law family, the
// catalogue of law names, and the pieces that several families share.
// Callers outside the library use ModLeggi.h only.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "laws/ModLeggi.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/Aritmetica.h"
#include "numeric/PuntoXY.h"

namespace ModLeggi {

// The last few results of a law's work that depends only on its parameter text
// and a few numbers (its constants, its piece texts), kept so that a call with the
// same inputs does the work once: compared by the text and by the bits of the
// numbers. A result is kept only once it has been worked out without an error.
// The reference stays valid until the next look-up in the same cache.
template <std::size_t Numeri, typename Valore, std::size_t Posti = 4>
class UltimiRisultati {
public:
    using Chiave = std::array<double, Numeri>;

    // The result kept for these inputs, or nullptr.
    const Valore* Trova(std::string_view testo, const Chiave& numeri) {
        const auto bit = Bit(numeri);
        for (std::size_t i = 0; i < Posti; ++i) {
            const std::size_t k = (ultimo_ + Posti - i) % Posti;
            const Posto& p = posti_[k];
            if (p.valido && p.bit == bit && p.testo == testo) return &p.valore;
        }
        return nullptr;
    }
    // Keeps a result in place of the oldest one.
    const Valore& Tieni(std::string_view testo, const Chiave& numeri, Valore valore) {
        ultimo_ = (ultimo_ + 1) % Posti;
        Posto& p = posti_[ultimo_];
        p.valore = std::move(valore);
        p.testo.assign(testo);
        p.bit = Bit(numeri);
        p.valido = true;
        return p.valore;
    }
    // The kept result, or the one calcola works out (kept unless it raises).
    template <typename Calcola>
    const Valore& Di(std::string_view testo, const Chiave& numeri, Calcola&& calcola) {
        if (const Valore* tenuto = Trova(testo, numeri)) return *tenuto;
        return Tieni(testo, numeri, calcola());
    }

private:
    static std::array<uint64_t, Numeri> Bit(const Chiave& numeri) {
        std::array<uint64_t, Numeri> bit{};
        for (std::size_t i = 0; i < Numeri; ++i) bit[i] = std::bit_cast<uint64_t>(numeri[i]);
        return bit;
    }
    struct Posto {
        bool valido = false;
        std::string testo;
        std::array<uint64_t, Numeri> bit{};
        Valore valore{};
    };
    std::array<Posto, Posti> posti_{};
    std::size_t ultimo_ = 0;
};

// How many evaluations so far ended with a refusal or with the error report: a
// law that keeps what it worked out through a nested evaluation keeps it only
// when this did not change meanwhile (so the nested evaluation showed nothing).
extern uint64_t EsitiInattesi;

// The sixteen arguments of one evaluation, as references to the caller's own
// variables, plus the function value. A law writes S, V, A (and Tratti) as soon
// as it has computed each, so that an error part-way leaves the earlier outputs
// written and the later ones as the caller set them.
struct ContestoLegge {
    ContestoLegge(const Applicazione& app, const std::string& nomeLegge, const double& sIniziale, double& x,
                  const double& alzata, std::string& parametri, const std::string& leggePrecedente,
                  const int16_t& codiceCamma, const double& xFine, const double& xInizio, const double& diametroRif,
                  const bool& ascissaMm, double& s, double& v, double& a, TabellaTratti& tratti)
        : App(app), NomeLegge(nomeLegge), SIniziale(sIniziale), X(x), Alzata(alzata), Parametri(parametri),
          LeggePrecedente(leggePrecedente), CodiceCamma(codiceCamma), XFine(xFine), XInizio(xInizio),
          DiametroRif(diametroRif), AscissaMm(ascissaMm), S(s), V(v), A(a), Tratti(tratti) {}

    const Applicazione& App;
    const std::string& NomeLegge;      // as the caller gave it (messages show it)
    const double& SIniziale;
    double& X;
    const double& Alzata;
    std::string& Parametri;
    const std::string& LeggePrecedente;
    const int16_t& CodiceCamma;
    const double& XFine;
    const double& XInizio;
    const double& DiametroRif;
    const bool& AscissaMm;
    double& S;
    double& V;
    double& A;
    TabellaTratti& Tratti;
    std::string_view NomeItaliano;     // the name mapped back to Italian (the catalogue's text)
    bool Esito = true;                 // False once the law has refused its data
};

// The evaluator of a law family. Variante tells the family which of its laws the
// catalogue row names (each family numbers its own laws).
using ValutatoreLegge = void (*)(ContestoLegge& c, int variante);

// One row of the catalogue: the names of one law (aliases), the family's
// evaluator and the law's number inside its family. A row whose evaluator is
// nullptr is a law not yet provided: it is refused as an undefined law.
struct VoceCatalogo {
    static constexpr int MassimoNomi = 4;
    int Riga;
    std::string_view Nomi[MassimoNomi];
    ValutatoreLegge Valuta;
    int Variante;
};

// The catalogue in its order.
std::span<const VoceCatalogo> Catalogo();
// The row holding exactly this Italian name (case-sensitive), or nullptr.
const VoceCatalogo* CercaLegge(std::string_view nomeItaliano);

// A law that refuses its data: the message box (an empty title shows the
// application's), then the function value becomes False.
void Rifiuta(ContestoLegge& c, const std::string& testo, int stile, const std::string& titolo = {});

// Writes a computed output, raising overflow (6) rather than storing an infinity
// or a NaN. Inline: every law writes its outputs through it on every call.
inline void Scrivi(double& uscita, double valore) {
    if (!std::isfinite(valore)) runtime::Controllato(valore);  // raises
    uscita = valore;
}

// The start-end stretch of a base law: the segment follows the base law from the
// fraction x1 to x2 of its curve, stretched over the segment and scaled to the
// rise. The caller has already written S from the base law at X (as each law
// says); this writes S, V and A only where the base curve position
// u = x1 + (x2 - x1) X lies within x1..x2. Raises when x1 = x2.
// inX: the base law at X as the caller evaluated it, when that evaluation showed
// nothing; where u is X it stands for the base law at u.
// Gives the stretch's scale for a unit rise: the segment's normalised
// displacement is Scala g(u) - Scostamento.
struct ValoreBase {
    double g, v, a;
};
struct ScalaStiramento {
    double Scala = 1.0, Scostamento = 0.0;
};
ScalaStiramento StiraLeggeBase(ContestoLegge& c, const std::string& nomeBase, const FrazioniInizioFine& f,
                               const ValoreBase* inX = nullptr);
// A formula piece of a base law as the segment that follows the stretch x1..x2 of
// the base law's curve, scaled by Scala and lowered by Scostamento, has it: the
// base law's x becomes x1 + (x2 - x1) x, and the piece's start and end move with
// it, a piece that lies outside the stretch keeping no width at the end of the
// segment it lies beyond.
TrattoFormula PezzoStirato(const TrattoFormula& base, double x1, double x2, const ScalaStiramento& scala);

// A polynomial with fixed coefficients, held as the lists of the displacement and
// of its first and second derivative (index = power of x), each list as the law
// tabulates it, and a scale factor: f = Scala * P.
struct PolinomioFisso {
    static constexpr int MassimoGrado = 11;
    std::string_view Formula;
    double Scala;
    double P[MassimoGrado + 1];
    double P1[MassimoGrado + 1];
    double P2[MassimoGrado + 1];
};
// The fixed-polynomial family rule: S, then V, then A, then the formula text into
// row 0 of the piece table.
void ApplicaPolinomioFisso(ContestoLegge& c, const PolinomioFisso& p);

// ---- the seven-interval laws ----
// An accelerating pulse, an optional stretch of constant velocity and a
// decelerating pulse, each pulse a ramp up, a stretch of constant acceleration
// and a ramp down: seven intervals from the bounds X0 = 0 <= X1 <= ... <= X7 = 1.

// The formula pieces of a seven-interval law: rows 0 to 6 of the table, row k
// the normalised displacement on X(k)..X(k+1) (also for an interval of no width);
// row 7 is left alone. K is the peak acceleration written into the pieces of both
// pulses, V1..V6 and S1..S6 the velocity and displacement at X1..X6. Trig: the
// ramps are quarter waves of sine and cosine; Poly: the ramps are cubic.
using ScrittoreTrattiSetteIntervalli = void(TabellaTratti& Tratti, const double& X0, const double& X1,
                                            const double& X2, const double& X3, const double& X4,
                                            const double& X5, const double& X6, const double& X7,
                                            const double& V1, const double& V2, const double& V3,
                                            const double& V4, const double& V5, const double& V6,
                                            const double& K, const double& S1, const double& S2,
                                            const double& S3, const double& S4, const double& S5,
                                            const double& S6);
ScrittoreTrattiSetteIntervalli TrattiSetteIntervalliTrig;
ScrittoreTrattiSetteIntervalli TrattiSetteIntervalliPoly;

// Bounds mirrored about mid-segment: 0, t1, t2, t3, 1 - t3, 1 - t2, 1 - t1, 1.
inline void LimitiSpeculari(double (&t)[8], double t1, double t2, double t3) {
    t[0] = 0.0;
    t[1] = t1;
    t[2] = t2;
    t[3] = t3;
    t[4] = 1 - t3;
    t[5] = 1 - t2;
    t[6] = 1 - t1;
    t[7] = 1.0;
}

// A seven-interval law with quarter-sine ramps, normalised (rise 1 over 0..1):
// the bounds t[0..7], the heights of the two pulses (the decelerating one enters
// with a minus sign) and the velocities and displacements at t1..t6 (V[1..6],
// S[1..6]).
struct LeggeSetteIntervalliTrig {
    double t[8] = {};
    double Accelerazione = 0.0;    // height of intervals 1 to 3
    double Decelerazione = 0.0;    // height of intervals 5 to 7
    double V[7] = {};
    double S[7] = {};
    // V1..V3 and S1..S3 from the bounds and the first height.
    void CalcolaLatoAccelerazione();
    // Two pulses of height a mirrored about mid-segment (bounds as LimitiSpeculari):
    // the values at t1..t3, and at t4..t6 their mirror image, V4..V6 = V3, V2, V1
    // and S5, S6 = 1 - S2, 1 - S1. S4 is S3 where the pulses meet at the middle,
    // 1 - S3 where a stretch of constant velocity lies between them (even when
    // that stretch has no width).
    void ImpulsiSpeculari(double t1, double t2, double t3, double a, bool velCostante);
};
// Interval k as a bit of the set of intervals a law tests.
constexpr unsigned Intervallo(int k) { return 1u << k; }
// Evaluates the law at x: every interval of the set whose closed range holds x
// writes S = SIniziale + ScalaS f, V = ScalaV f', A = ScalaA f'' (so at a shared
// bound the later interval stands); nothing is written when none holds x.
void ValutaSetteIntervalliTrig(ContestoLegge& c, const LeggeSetteIntervalliTrig& l, double x,
                               unsigned intervalli, double ScalaS, double ScalaV, double ScalaA);
// Rows 0 to 6 of a seven-interval law as its writer fills them. They depend on
// the law's constants only: a law works them out with its constants, once, and
// copies them into the table at every call.
using PezziSette = std::array<TrattoFormula, 7>;
void ScriviPezzi(TabellaTratti& Tratti, const PezziSette& pezzi);
// The pieces of the law through TrattiSetteIntervalliTrig, each pulse with its own
// height.
PezziSette PezziSetteIntervalliTrig(const LeggeSetteIntervalliTrig& l);
// The law with its pieces.
struct LeggeSetteConPezzi {
    LeggeSetteIntervalliTrig l;
    PezziSette pezzi;
};
inline LeggeSetteConPezzi ConPezzi(const LeggeSetteIntervalliTrig& l) { return {l, PezziSetteIntervalliTrig(l)}; }
// The segment follows the stretch x1..x2 (from Parametri) of a base law: S from the
// base law at X first (with its pieces when Tratti is given), then the stretch.
void SeguiTrattoLeggeBase(ContestoLegge& c, const std::string& nomeBase, TabellaTratti* Tratti);
// The six interval fractions d[1..6] of a parameter text, each the text between two
// "-" (the first from the start, the sixth up to the end when no seventh field
// follows); a seventh field is never read. Raises when the text holds fewer than
// five "-".
void LeggiFrazioniSetteTratti(const std::string& Parametri, double (&d)[8]);

// ---- the law families (one source file each) ----

// Dwell, harmonic, cycloidal, constant velocity, constant acceleration and its halves.
enum class LeggeBase { Sosta, Armonica, Cicloide, VelCostante, AccCostante, Ca1, Ca2 };
void ValutaLeggeBase(ContestoLegge& c, int variante);

// The half parabolas with the start-end fractions.
enum class LeggeParabola { ParabolaInSalita, ParabolaInDiscesa };
void ValutaParabola(ContestoLegge& c, int variante);

// Double cycloid and cycloid plus harmonic.
enum class LeggeCicloideComposta { DoppiaCicloide, CicloidePiuArmonica };
void ValutaCicloideComposta(ContestoLegge& c, int variante);

// The fixed-coefficient polynomials (variante: the member's index in the family).
enum class LeggePolinomio {
    Polin345, Polin4567, Polin56789, Polin67891011, Polin8Grado, Polin8GradoInversa,
    Polin3456, Polin3456Inversa, Polin23, Polin34567891011, Polin11Grado
};
void ValutaPolinomioFisso(ContestoLegge& c, int variante);

// Berzak-Freudenstein polynomials D and E.
enum class LeggeBerzakFreudenstein { PolinomioD, PolinomioE };
void ValutaBerzakFreudenstein(ContestoLegge& c, int variante);

// Harmonic-series laws.
enum class LeggeSerieArmonica {
    Biarmonica, BiarmonicaInversa, Gutman13, Freudenstein13, Freudenstein135, Weber13, Ellittica
};
void ValutaSerieArmonica(ContestoLegge& c, int variante);

// The seventh-degree presets from their end conditions.
enum class LeggeSettimoGrado { Vlq1, Vlq0 };
void ValutaSettimoGradoPreimpostato(ContestoLegge& c, int variante);

// Simple harmonic motion about the start displacement.
void ValutaMotoArmonicoSemplice(ContestoLegge& c, int variante);

// Fourth- and fifth-degree polynomials.
enum class LeggeQuartoQuinto { Polin4Grado, Polin5Grado, Polin5GradoInversa };
void ValutaQuartoQuintoGrado(ContestoLegge& c, int variante);

// Modified trapezoid: the whole law, a stretch of it, its first half, and the
// same law through the seven-coefficient trapezoid.
enum class LeggeTrapezoidaleModificata { Mt, Mt2, Mt01, MezzaTrapezoidale };
void ValutaTrapezoidaleModificata(ContestoLegge& c, int variante);

// Modified sine: a stretch of it, and the whole law.
enum class LeggeSinusoidaleModificata { Ms, Ms01 };
void ValutaSinusoidaleModificata(ContestoLegge& c, int variante);

// Modified sine pulses around a stretch of constant velocity: the percentage from
// the parameter text, or built in.
enum class LeggeVelCostanteModificata { SinusoidaleVelCostante, Mcv50, Mcv70, Mcv70_01, Mcv90 };
void ValutaVelCostanteModificata(ContestoLegge& c, int variante);

// The generalised modified trapezoid with seven free interval fractions.
void ValutaTrapezoidale7Coef(ContestoLegge& c, int variante);
// Its law for the fractions d[1..7] (d[7] not negative): the bounds, the two
// pulse heights that give zero end velocity and a unit rise, and the velocities
// and displacements at the bounds.
LeggeSetteIntervalliTrig LeggeDaSetteFrazioni(const double (&d)[8]);

// The asymmetric curve, and the seven-interval laws with cubic ramps (the law of
// the catalogue row is chosen by the name).
void ValutaCurvaAsimmetrica(ContestoLegge& c, int variante);
void ValutaSetteTrattiCubici(ContestoLegge& c, int variante);
// A seven-interval law with cubic ramps: bounds x[0..7], the widths, the peak
// Am, and the velocity and displacement at each bound. CompletaLeggeCubica works
// out the widths, velocities and displacements from the bounds and the peak; a
// ramp without width divides by zero.
struct LeggeSetteCubica {
    double x[8] = {}, d[8] = {}, Am = 0.0, v[7] = {}, s[7] = {};
};
void CompletaLeggeCubica(LeggeSetteCubica& l);

// The universal seven-interval laws, with start and end velocity (the variant is
// chosen by the name).
void ValutaUniversaleMelchiorri(ContestoLegge& c, int variante);

// Constant velocity between two fillet arcs on the development of a drum cam.
void ValutaVelCostanteRaccordi(ContestoLegge& c, int variante);

// The ninth-degree polynomial with the jerk set at the ends and at the middle.
void ValutaPolinomioP9(ContestoLegge& c, int variante);

// The laws after Dudley, rise and continuation forms.
enum class LeggeDudley { Dudley2101214, DudleyParametrica };
void ValutaDudley(ContestoLegge& c, int variante);

// The Peisekah eleventh-degree polynomial and the three-zone "Norvelt 3-5".
enum class LeggePeisekahNorvelt { Peisekah567891011, Norvelt35 };
void ValutaPeisekahNorvelt(ContestoLegge& c, int variante);

// The stored polynomial of the segment, by coefficients and exponents.
void ValutaPolinomioCoefficienti(ContestoLegge& c, int variante);

// The seventh-degree polynomial with velocity, acceleration and jerk conditions.
void ValutaPoly7SVAJ(ContestoLegge& c, int variante);

// The user's expression in x, with velocity and acceleration by differences.
void ValutaUtente(ContestoLegge& c, int variante);
// The user's expression made ready for the evaluator: lower case, every x that
// does not follow an "e" or an "i" replaced by the value, numbers such as ".5"
// completed with a 0.
std::string PreparaLeggeUtente(const std::string& espressione, double x);
// The user's expression made ready and split once. Each evaluation gives what
// the evaluator gives for the expression made ready at x: the same value, code,
// RisultatoValutazione and raised errors.
class LeggeUtenteCompilata {
public:
    explicit LeggeUtenteCompilata(const std::string& espressione);
    const std::string& Espressione() const { return espressione_; }
    // False when every evaluation goes through the text made ready at x.
    bool Compilata() const { return compilata_; }
    double Valuta(double x, int32_t& errore) const;

private:
    std::string espressione_;
    FormaEspressione forma_;
    bool compilata_ = false;
};

// The spline through or controlled by the points of a data sheet (or the
// built-in points), sampled once per parameter text.
void ValutaSpline(ContestoLegge& c, int variante);
// The cache of the spline law, beside ParametriSplineCache: the control points,
// the sampled curve and, for an acceleration curve, its running integrals.
extern std::vector<PuntoXY> PuntiControlloSpline;
extern std::vector<PuntoXY> PuntiSpline;
extern std::vector<PuntoXY> PuntiSplineIntegrati;

// The sixth-degree rise through one chosen point.
void ValutaPuntoIntermedio(ContestoLegge& c, int variante);
// Its coefficients a3..a6 for the point (xm, ym) of the normalised law, by the
// module-wide linear system (whose errors it raises).
void CoefficientiPuntoIntermedio(double xm, double ym, double (&a)[4]);

// The fields of a parameter text: the first numeroCampi - 1 end at a separator,
// the last is all the rest. Fewer separators raise the runtime's error 5.
std::vector<std::string> DividiCampi(const std::string& testo, std::string_view separatore, int numeroCampi);

} // namespace ModLeggi
