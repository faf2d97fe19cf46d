#pragma once
// What the flexible-hose and the rigid-tube computations share: the sheets of a
// tube workbook reached cell by cell through sheet-qualified references, the
// cell values taken as variants, and the evaluation of a row's velocity against
// the limit of its category.
#include <string>
#include <string_view>

#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace tubi {

using spreadsheet::Valore;

// π as the tube computations take it.
inline constexpr double PiGreco = 3.14159265358979;

// The words a workbook marks its rows with; stored and compared in Italian.
inline constexpr std::string_view TuboScarso = "Tubo SCARSO";
inline constexpr std::string_view TuboEsuberante = "Tubo esuberante";

// The empty text: written into a cell it empties the cell; taken as a number it
// is a type mismatch (unlike Empty, which is 0).
inline const Valore TestoVuoto{std::string()};

// A sheet of the application's active workbook, each cell named afresh by a
// reference such as "'Calcolo Flex'!B9" and read or written one at a time, so
// that a missing sheet (or no application at all) fails every access.
class FoglioTubi {
public:
    FoglioTubi(const spreadsheet::Application& app, std::string_view nome);

    Valore Leggi(std::string_view colonna, long riga) const;
    void Scrivi(std::string_view colonna, long riga, const Valore& v) const;

private:
    spreadsheet::Range Cella(std::string_view colonna, long riga) const;

    const spreadsheet::Application& app_;
    std::string prefisso_;  // "'Calcolo Flex'!"
};

// A value in arithmetic: Empty is 0, a text must read whole as a number, an
// error value is a type mismatch.
inline double Num(const Valore& v) { return v.ComeNumero(); }

// A value compared with a text, through its text form; an error value raises 13.
// An empty cell equals the empty text.
inline bool UgualeTesto(const Valore& v, std::string_view testo) { return v.ComeTesto() == testo; }

// The category block A3:C5 of a calculation sheet: the categories (A), the limits
// for rows marked "Tubo esuberante" (B) and for rows marked "Tubo SCARSO" (C).
struct Categorie {
    Valore A[3], B[3], C[3];
};

// Reads A3, A4, A5, B3, B4, B5, C3, C4 and C5 in this order, one statement each:
// a cell that cannot be read leaves its value as it was.
void LeggiCategorie(runtime::ErroriIgnorati& ignora, const FoglioTubi& calcolo, Categorie& cat);

// The velocity M of a row marked N, of category K, against its limit: the ratio
// r = M / limit (the later of A3, A4, A5 that equals K gives the limit), then
// O = |1 - r| and P = √r - 1 for "Tubo SCARSO" (C limits), O = 1 - r and the same
// P for "Tubo esuberante" (B limits). Any other N, and a marked row whose category
// stands in no A cell, gets the empty text in O and P. A step that fails leaves
// its quantity as an earlier row left it.
void ValutaVelocita(runtime::ErroriIgnorati& ignora, const Valore& N, const Valore& K, const Categorie& cat,
                    const Valore& M, Valore& r, Valore& O, Valore& P);

} // namespace tubi
