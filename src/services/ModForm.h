#pragma once
// The display format of numbers in the dialogs.
#include <cstdint>
#include <string>

namespace ModForm {

// "#0." followed by one "#" per decimal; read by every dialog that shows numbers.
extern std::string FormatoNumeri;

// Rebuilds FormatoNumeri for NumeroDecimali decimals (0 or less: none).
void ImpostaDecimali(int16_t NumeroDecimali);

} // namespace ModForm
