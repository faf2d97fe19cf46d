#pragma once
// Option cells of the computation sheet: a text that chooses one of a few
// options, stored as the option's Italian word.
#include <span>
#include <string>

#include "platform/spreadsheet/Valore.h"

namespace ModPrincipale {

// An option: the Italian word the workbook stores and the run compares, and the
// caption of the cam data dialog when it is another text (both keys of the text
// table).
struct Opzione {
    const char* parola;
    const char* didascalia = nullptr;
};

// The direction of rotation of a plate cam (H10), counterclockwise when empty.
inline constexpr Opzione OpzioniVerso[] = {{"orario", "orario (360 -> 0)"}, {"antiorario", "antiorario (0 -> 360)"}};
inline constexpr const char* VersoPredefinito = "antiorario";
// The form of the NC coordinates (B9), none when empty.
inline constexpr Opzione OpzioniCoordinate[] = {{"polari", "Coordinate polari"},
                                                {"cartesiane", "Coordinate cartesiane"}};
inline constexpr const char* CoordinatePredefinite = "";
// The profile a plate cam sends to the DXF (B16, or the cell named
// "profilo_su_dxf"), the pitch curve when empty.
inline constexpr Opzione OpzioniProfilo[] = {{"primitivo"}, {"reale interno"}, {"reale esterno"}};
inline constexpr const char* ProfiloPredefinito = "primitivo";

// The six follower kinds of a plate cam (H9).
std::span<const Opzione> OpzioniPunteria();

// The option whose word or caption the value is: the Italian text, or its text in
// any of the three languages (of the text table or the added texts), whatever the
// interface language, ignoring letter case and blanks at either end. nullptr for
// any other value (a number, an error).
const Opzione* OpzioneDelTesto(const spreadsheet::Valore& valore, std::span<const Opzione> opzioni);

// The Italian word of the option the value names, else the value's own text: for
// readers that compare a cell with the Italian words and tell nothing themselves.
std::string ParolaOpzione(const spreadsheet::Valore& valore, std::span<const Opzione> opzioni);

// True for an empty cell, the empty text or a text of blanks.
bool TestoVuoto(const spreadsheet::Valore& valore);

// The Italian word of the option that the cell's value names: the one reader of
// the computation and of the exports that read these cells. An empty cell (as
// TestoVuoto) gives predefinita without a word; any other value gives predefinita
// after a warning box that names the cell, its text and the option taken ("" is
// the empty cell's own meaning).
std::string LeggiOpzione(const spreadsheet::Valore& valore, const std::string& cella, std::span<const Opzione> opzioni,
                         const char* predefinita);

} // namespace ModPrincipale
