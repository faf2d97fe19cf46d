/*
 * Holds the dialogs' number format and rebuilds it from a count of decimals.
 */
#include "services/ModForm.h"

namespace ModForm {

std::string FormatoNumeri = "#0.###";

void ImpostaDecimali(int16_t NumeroDecimali) {
    FormatoNumeri = "#0.";
    // 3 gives "#0.###".
    if (NumeroDecimali > 0) FormatoNumeri.append(static_cast<std::size_t>(NumeroDecimali), '#');
}

} // namespace ModForm
