#pragma once
// The polynomial-law record of a segment and its text form. The reader belongs
// to ModForm (whose other part, the number format, lives with the services).
#include <string>

// One segment of the law "polinomiale per coefficienti o condizioni al contorno":
// five terms Coefficiente_i * t ^ Esponente_i, t the abscissa from the segment's
// start in the segment's own units, and the end conditions the law's dialog used.
struct PolinomioLegge {
    bool Condizioni = false;   // the pairs were computed from boundary conditions
    double Coefficiente1 = 0.0, Esponente1 = 0.0;
    double Coefficiente2 = 0.0, Esponente2 = 0.0;
    double Coefficiente3 = 0.0, Esponente3 = 0.0;
    double Coefficiente4 = 0.0, Esponente4 = 0.0;
    double Coefficiente5 = 0.0, Esponente5 = 0.0;
    double V0 = 0.0, A0 = 0.0, V1 = 0.0, A1 = 0.0;
    bool Raccordo = false;     // start conditions from the end of the previous segment
};

namespace ModForm {

// Reads the text form: sixteen fields in record order separated by ",", each
// read as a leading number (so a leading apostrophe makes the first field 0);
// the Booleans are True when not 0. A text with fewer than fifteen "," raises
// the runtime's error 5.
PolinomioLegge LeggiPolinomio(const std::string& Testo);

} // namespace ModForm
