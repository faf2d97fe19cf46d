// The formula pieces of the seven-interval laws: seven texts in x that a CAD
// equation editor can draw (pi, SIN, COS, ^), one per interval. They only turn
// the numbers the law has worked out into text; numbers are written in the
// general form ("0.125"), so that the equation export reads them as they are.
#include "laws/Famiglie.h"
#include "platform/runtime/Numeri.h"

namespace ModLeggi {
namespace {

std::string T(double v) { return runtime::FormaGenerale(v); }

void Riga(TabellaTratti& Tratti, int riga, std::string testo, double inizio, double fine) {
    TrattoFormula& r = Tratti[riga];
    r.Formula = std::move(testo);
    r.Inizio = inizio;
    r.Fine = fine;
}

// The rows both ramp shapes share: constant acceleration K (row 1), constant
// velocity (row 3) and constant deceleration -K (row 5).
void RigheSenzaRampe(TabellaTratti& Tratti, const double (&X)[8], const double (&V)[7], const double (&S)[7],
                     const std::string& k) {
    const std::string x1 = T(X[1]), x3 = T(X[3]), x5 = T(X[5]);
    Riga(Tratti, 1, "((" + k + ")/2*(x-(" + x1 + "))^2+(" + T(V[1]) + ")*(x-(" + x1 + "))+(" + T(S[1]) + "))", X[1],
         X[2]);
    Riga(Tratti, 3, "((" + T(V[3]) + ")*(x-(" + x3 + "))+(" + T(S[3]) + "))", X[3], X[4]);
    Riga(Tratti, 5, "(-(" + k + ")/2*(x-(" + x5 + "))^2+(" + T(V[5]) + ")*(x-(" + x5 + "))+(" + T(S[5]) + "))", X[5],
         X[6]);
}

} // namespace

void TrattiSetteIntervalliTrig(TabellaTratti& Tratti, const double& X0, const double& X1,
                               const double& X2, const double& X3, const double& X4,
                               const double& X5, const double& X6, const double& X7,
                               const double& V1, const double& V2, const double& V3,
                               const double& V4, const double& V5, const double& V6,
                               const double& K, const double& S1, const double& S2,
                               const double& S3, const double& S4, const double& S5,
                               const double& S6) {
    const std::string x1 = T(X1), x2 = T(X2), x3 = T(X3), x4 = T(X4), x5 = T(X5), x6 = T(X6);
    const std::string k = T(K);
    // Ramp up, constant acceleration, ramp down.
    Riga(Tratti, 0, "(2*(" + x1 + ")/pi*(" + k + ")*(x-2*(" + x1 + ")/pi*SIN(pi*x/2/(" + x1 + "))))", X0, X1);
    Riga(Tratti, 2,
         "(((2/pi*((" + x3 + ")-(" + x2 + ")))^2)*((" + k + ")*(1-COS(pi*(x-(" + x2 + "))/2/((" + x3 + ")-(" + x2 +
             ")))))+(" + T(V2) + ")*(x-(" + x2 + "))+(" + T(S2) + "))",
         X2, X3);
    // The mirrored pulse with -K.
    Riga(Tratti, 4,
         "(2/pi*((" + x5 + ")-(" + x4 + "))*(" + k + ")*(2/pi*((" + x5 + ")-(" + x4 + "))*SIN(pi*(x-(" + x4 +
             "))/2/((" + x5 + ")-(" + x4 + ")))-(x-(" + x4 + ")))+(" + T(V4) + ")*(x-(" + x4 + "))+(" + T(S4) + "))",
         X4, X5);
    Riga(Tratti, 6,
         "(((2/pi*(1-(" + x6 + ")))^2)*(" + k + ")*(COS(pi*(x-(" + x6 + "))/2/(1-(" + x6 + ")))-1)+(" + T(V6) +
             ")*(x-(" + x6 + "))+(" + T(S6) + "))",
         X6, X7);
    RigheSenzaRampe(Tratti, {X0, X1, X2, X3, X4, X5, X6, X7}, {0.0, V1, V2, V3, V4, V5, V6},
                    {0.0, S1, S2, S3, S4, S5, S6}, k);
}

void TrattiSetteIntervalliPoly(TabellaTratti& Tratti, const double& X0, const double& X1,
                               const double& X2, const double& X3, const double& X4,
                               const double& X5, const double& X6, const double& X7,
                               const double& V1, const double& V2, const double& V3,
                               const double& V4, const double& V5, const double& V6,
                               const double& K, const double& S1, const double& S2,
                               const double& S3, const double& S4, const double& S5,
                               const double& S6) {
    const std::string x1 = T(X1), x2 = T(X2), x4 = T(X4), x6 = T(X6);
    const std::string k = T(K);
    // The widths of the two ramps down and up around the constant velocity, each
    // written as one number.
    const std::string w23 = T(X3 - X2), w45 = T(X5 - X4);
    Riga(Tratti, 0, k + "/(20*(" + x1 + ")^3)*((x-(" + x1 + "))^5+(" + x1 + ")^5-5*(" + x1 + ")^4*x)+(" + k + ")/2*x^2",
         X0, X1);
    Riga(Tratti, 2,
         "(-(" + k + ")/20/(" + w23 + ")^3*(x-(" + x2 + "))^5+(" + k + ")/2*(x-(" + x2 + "))^2+(" + T(V2) + ")*(x-(" +
             x2 + "))+(" + T(S2) + "))",
         X2, X3);
    Riga(Tratti, 4,
         "(-(" + k + ")/20/(" + w45 + ")^3*(x-(" + x4 + "))^5+(" + k + ")/4/(" + w45 + ")^2*(x-(" + x4 + "))^4-(" + k +
             ")/2/(" + w45 + ")*(x-(" + x4 + "))^3+(" + T(V4) + ")*(x-(" + x4 + "))+(" + T(S4) + "))",
         X4, X5);
    Riga(Tratti, 6,
         k + "*(x-(" + x6 + "))^5/(20*(1-(" + x6 + "))^3)-(" + k + ")/2*(x-(" + x6 + "))^2+(" + T(V6) + ")*(x-(" + x6 +
             "))+(" + T(S6) + ")",
         X6, X7);
    RigheSenzaRampe(Tratti, {X0, X1, X2, X3, X4, X5, X6, X7}, {0.0, V1, V2, V3, V4, V5, V6},
                    {0.0, S1, S2, S3, S4, S5, S6}, k);
}

} // namespace ModLeggi
