#pragma once
// The illustrations of the law dialogs, drawn with lines into the dialogs'
// picture boxes from the law library itself: each curve is the library's
// normalised law (width 1, rise 1) sampled over the segment, drawn in user units
// that are the law's own values, so that what the picture shows is the law.
#include <string>

namespace ui {
class PictureBox;
}

namespace DialoghiParametri {

// Colours of the illustrations (0x00BBGGRR).
inline constexpr long ColoreSpostamento = 0x000000;   // black
inline constexpr long ColoreVelocita = 0xFF0000;      // blue
inline constexpr long ColoreAccelerazione = 0x00C000; // green
inline constexpr long ColoreEvidenza = 0x0000FF;      // red: what the dialog's value stands for
inline constexpr long ColoreAssi = 0x808080;          // grey

// Which output of the law a curve shows.
enum class Grandezza { Spostamento, Velocita, Accelerazione };

// The value of a normalised law at x (0 to 1) with the given parameter string.
double ValoreLegge(const std::string& legge, const std::string& parametri, Grandezza g, double x);

// The acceleration of "7 coef." with the editor's default fractions: which
// interval each fraction is.
void IllustraSetteIntervalli(ui::PictureBox& p);
// A switch-point law's displacement, with its switch point marked.
void IllustraPuntoCambio(ui::PictureBox& p, const std::string& legge, double puntoCambio);
// The rise through an intermediate point, with the point's abscissa (teal)
// dimensioned below the curve and its displacement (salmon) to the left.
void IllustraPuntoIntermedio(ui::PictureBox& p);
// The acceleration of the P9 polynomial with its default shape values.
void IllustraP9(ui::PictureBox& p);
// The generic Dudley polynomial of exponent 10, direct (black) and inverse (blue).
void IllustraDudley(ui::PictureBox& p);
// Simple harmonic motion: two sine periods, their peak-to-peak height marked in red.
void IllustraMotoArmonico(ui::PictureBox& p);
// Modified sine with a constant-velocity stretch: displacement, velocity and
// acceleration, the constant-velocity stretch marked in red.
void IllustraSMVcost(ui::PictureBox& p);
// A constant-velocity law: displacement and velocity with the parameter string given.
void IllustraVelocitaCostante(ui::PictureBox& p, const std::string& legge, const std::string& parametri);

// A law of the start-end family over its whole course, with the part a segment
// runs from the start fraction to the end fraction drawn over it in red.
void IllustraInizioFine(ui::PictureBox& p, const std::string& legge, double inizio, double fine);

} // namespace DialoghiParametri
