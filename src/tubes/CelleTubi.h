#pragma once
// What the flexible-hose and the rigid-tube computations share: the sheets of a
// tube workbook reached cell by cell through sheet-qualified references, the
// cell values taken as variants, and the evaluation of a row's velocity against
// the limit of its category.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace tubi {

using spreadsheet::Valore;

// π as the tube computations take it.
inline constexpr double PiGreco = 3.14159265358979;

// The first row of a calculation sheet; row i takes its series data from row
// i - 4 of the series sheet.
inline constexpr long PrimaRiga = 9;
inline constexpr long RigheSopraLaSerie = 4;

// The words a workbook marks its rows with; stored and compared in Italian.
inline constexpr std::string_view TuboScarso = "Tubo SCARSO";
inline constexpr std::string_view TuboEsuberante = "Tubo esuberante";

// The empty text: written into a cell it empties the cell; taken as a number it
// is a type mismatch (unlike Empty, which is 0).
inline const Valore TestoVuoto{std::string()};

// The word of a quantity that its row cannot give: the step that sets it failed,
// or a step it rests on did. Being a text, it fails every later step that takes
// it as a number, so the word reaches all that depends on it.
inline const Valore Errore{"Errore"};

// One step of a row: the quantity takes what the step gives, or "Errore" when the
// step fails, never what an earlier row left in it. True when the step completed.
template <class Passo>
bool Calcola(runtime::ErroriIgnorati& ignora, Valore& quantita, Passo&& passo) {
    if (ignora([&] { quantita = passo(); })) return true;
    quantita = Errore;
    return false;
}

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

// The running host's application (Nothing when none runs, and then every access
// fails) and the calculation and series sheets of one kind of tube.
struct CartellaTubi {
    CartellaTubi(runtime::ErroriIgnorati& ignora, std::string_view nomeCalcolo, std::string_view nomeSerie);
    CartellaTubi(const CartellaTubi&) = delete;
    CartellaTubi& operator=(const CartellaTubi&) = delete;

    spreadsheet::Application app;
    const FoglioTubi calcolo;
    const FoglioTubi serie;
};

// A value in arithmetic: Empty is 0, a text must read whole as a number, an
// error value is a type mismatch.
inline double Num(const Valore& v) { return v.ComeNumero(); }

// A value as a measure of a tube: one that no tube has raises 5 (invalid
// argument), so the step that takes it fails as with a text. Misura refuses a
// diameter, wall, length, flow or time below 0 (a length of 0 is a measure like
// any other), Luce a bore of 0 or less.
double Misura(const Valore& v);
double Luce(const Valore& v);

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

// A cell of a sheet read into its quantity, one statement each, in the order
// given; a cell that cannot be read gives "Errore".
struct CellaDaLeggere {
    std::string_view colonna;
    Valore& valore;
};
void LeggiCelle(runtime::ErroriIgnorati& ignora, const FoglioTubi& foglio, long riga,
                std::initializer_list<CellaDaLeggere> celle);

// Cells of a row written one by one in the order given, each its own statement.
struct CellaDaScrivere {
    std::string_view colonna;
    const Valore& valore;
};
void ScriviCelle(runtime::ErroriIgnorati& ignora, const FoglioTubi& calcolo, long riga,
                 std::initializer_list<CellaDaScrivere> celle);

// The end of a row with its velocity M: N, K and the category block read, then
// O and P evaluated and written. The ratio r = M / limit (the later of A3, A4,
// A5 that equals K gives the limit); O = |1 - r| and P = √r - 1 for "Tubo SCARSO"
// (C limits), O = 1 - r and the same P for "Tubo esuberante" (B limits). Any
// other N, and a marked row whose category stands in no A cell, gets the empty
// text in O and P. A step that fails gives "Errore" to r, O or P, and to what
// rests on it (a velocity or a limit that is no number, a negative ratio's root).
void ValutaVelocita(runtime::ErroriIgnorati& ignora, const FoglioTubi& calcolo, long riga, const Valore& M,
                    Valore& N, Valore& K, Categorie& cat, Valore& r, Valore& O, Valore& P);

} // namespace tubi
