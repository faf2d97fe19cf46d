#pragma once
// The motion-law library: one catalogued law, chosen by its Italian name (or its
// name in the interface language), evaluated at one point of one segment.
//
// Every caller goes through CalcolaLegge. It gives the displacement S, the
// velocity V and the acceleration A (both per unit of X, never per degree or per
// second) and the law's formula pieces. Outputs that the chosen law does not write
// keep the values the caller put there.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace spreadsheet { class Application; }

namespace ModLeggi {

// pi as the laws take it: the decimal constant, not the full-precision value.
inline constexpr double PiGreco = 3.14159265358979;
inline constexpr double DuePiGreco = 6.28318530717958;

// One formula piece: the normalised displacement as a text in x (x from 0 at the
// segment's start to 1 at its end) and the stretch of x where the piece holds.
struct TrattoFormula {
    std::string Formula;
    double Inizio = 0.0;
    double Fine = 1.0;
};

// The formula-piece table that an evaluation fills in place. The caller owns it
// and presets every row to "", 0, 1 (Predisponi); a law writes only the cells of
// its own pieces. An empty row-0 formula means the law has no equation form.
struct TabellaTratti {
    static constexpr int NumeroRighe = 8;
    std::array<TrattoFormula, NumeroRighe> Righe;

    TrattoFormula& operator[](std::size_t riga) { return Righe.at(riga); }
    const TrattoFormula& operator[](std::size_t riga) const { return Righe.at(riga); }
    // Every row back to "", 0, 1 (the strings keep their storage).
    void Predisponi();
};

// The object that stands for the running spreadsheet application; the evaluation
// hands it on and never reads it.
using Applicazione = spreadsheet::Application*;

// Evaluates the law NomeLegge at X of a segment that starts at displacement
// SIniziale and rises by Alzata. True when the law was evaluated; False after a
// message box when the law is not known or refuses its data. An unexpected
// run-time error inside a law goes to the common error report and the call
// returns what it had reached (True unless the law had refused), with the
// outputs not yet written left as the caller set them.
// Parametri can be rewritten by a law that stores its default there, and X by a
// law that moves the point to its own samples.
bool CalcolaLegge(const Applicazione& Applicazione, const std::string& NomeLegge,
                  const double& SIniziale, double& X, const double& Alzata,
                  std::string& Parametri, const std::string& LeggePrecedente,
                  const int16_t& CodiceCamma, const double& XFine, const double& XInizio,
                  const double& DiametroRif, const bool& AscissaMm,
                  double& S, double& V, double& A, TabellaTratti& Tratti);

// True when CalcolaLegge knows the name (given as it takes it, in any of the
// interface languages) as a law of its catalogue, so that it never refuses it as
// undefined. Shows nothing.
bool LeggeNelCatalogo(const std::string& NomeLegge);

// The named law on a rise of 1 from 0: returns its displacement at X, with its
// velocity and acceleration in V and A (0 where the law wrote nothing, and all
// three 0 when the law refused). Without a table the formula pieces are dropped.
double CalcolaLeggeNormalizzata(double& X, const std::string& NomeLegge, std::string& Parametri,
                                double& V, double& A, TabellaTratti* Tratti = nullptr);

// How a law reads a number out of its parameter text: blanks ignored, the longest
// leading number ("." as the decimal point), 0 when the text does not begin with one.
double LeggiNumero(std::string_view testo);
// True when the parameter text reads as a whole as the number 0 ("0", " 0.0 ").
bool UgualeAZero(std::string_view testo);
// How a law writes a number into a formula text: 15 significant digits, a blank
// for a non-negative sign, no 0 before the point (" .5", "-.5", " 12", " 1E-05").
std::string TestoNumero(double valore);

// The start and end fraction of the base curve that a segment follows, from a
// parameter text "x1-x2" or "+x1-x2" (the "+" is skipped). An empty text, or one
// that reads as 0, gives 0 and 1 (Predefinite is then true). x1 below 0 becomes
// 0, x2 above 1 becomes 1, and a pair given in reverse order is put in order.
// A text without the "-" (or whose "-" comes before its "+") raises an error.
struct FrazioniInizioFine {
    double Inizio = 0.0;
    double Fine = 1.0;
    bool Predefinite = true;
};
FrazioniInizioFine LeggiFrazioniInizioFine(const std::string& Parametri);

// The seventh-degree law from its end conditions: start velocity, acceleration
// and jerk, end velocity, acceleration and jerk of the normalised law (x and the
// displacement from 0 to 1). A condition written exactly "A" is free and lowers
// the degree by one; any other text is read as a leading number. Fills and
// solves the system of ModLinearSystem: c0 to c7 are then Solution(1) to
// Solution(8). Only a jerk condition with no velocity or acceleration condition
// leaves the system singular: SystemError is then set and the error of the
// solver is raised to the caller.
void CoefficientiPoly7SVAJ(const std::string& V0, const std::string& A0, const std::string& J0,
                           const std::string& V1, const std::string& A1, const std::string& J1);

// The value at x of the user's expression in x, by the expression evaluator
// (which also leaves it in RisultatoValutazione). Shows nothing: for a text the
// evaluator cannot read, the value the evaluator gives with its error code.
double ValutaLeggeUtente(const std::string& Espressione, const double& x);

// ---- reading the formula pieces back ----
// The pieces are written for CAD systems; these make a piece (or a text built of
// pieces) ready for the expression evaluator.

// Every number in exponent form ("1E-05", "1.5E+16") as a power of ten
// ("1*10^(-05)"); an "E" that ends a name is left alone.
std::string PotenzeDiDieci(const std::string& testo);
// The text with every name of its own (a run of letters, digits and "_") given to
// cambia, with the character that follows it ('\0' at the end), which gives what
// stands in its place.
std::string SostituisciNomi(const std::string& testo,
                            const std::function<std::string(const std::string& nome, char seguente)>& cambia);
// A formula text as the evaluator reads it: blanks out (a number may then begin
// with its point, " .5"), exponent forms as powers of ten, the name pi as the
// evaluator's call PI(0).
std::string FormulaPerValutatore(const std::string& testo);
// The normalised displacement a formula piece gives at x, as a reader that hands
// the piece to the expression evaluator finds it.
double ValorePezzo(const std::string& formula, double x);

// The parameter text whose spline curve the spline law holds sampled; empty when
// none. Clearing it makes the next evaluation read the data sheet again.
extern std::string ParametriSplineCache;

} // namespace ModLeggi
