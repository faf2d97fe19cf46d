#pragma once
// Inside the law library: what the evaluation frame hands to a law family, the
// catalogue of law names, and the pieces that several families share.
// Callers outside the library use ModLeggi.h only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "laws/ModLeggi.h"
#include "numeric/PuntoXY.h"

namespace ModLeggi {

// The sixteen arguments of one evaluation, as references to the caller's own
// variables, plus the function value. A law writes S, V, A (and Tratti) as soon
// as it has computed each, so that an error part-way leaves the earlier outputs
// written and the later ones as the caller set them.
struct ContestoLegge {
    const Applicazione& App;
    const std::string& NomeLegge;      // as the caller gave it (messages show it)
    const std::string& NomeItaliano;   // the name mapped back to Italian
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
// or a NaN.
void Scrivi(double& uscita, double valore);

// The start-end stretch of a base law: the segment follows the base law from the
// fraction x1 to x2 of its curve, stretched over the segment and scaled to the
// rise. The caller has already written S from the base law at X (as each law
// says); this writes S, V and A only where the base curve position
// u = x1 + (x2 - x1) X lies within x1..x2. Raises when x1 = x2.
void StiraLeggeBase(ContestoLegge& c, const std::string& nomeBase, const FrazioniInizioFine& f);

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

// The fields of a parameter text: the first numeroCampi - 1 end at a separator,
// the last is all the rest. Fewer separators raise the runtime's error 5.
std::vector<std::string> DividiCampi(const std::string& testo, std::string_view separatore, int numeroCampi);

} // namespace ModLeggi
