#pragma once
// The law table of the computation sheet as the exporters walk it (used inside
// the module only): the rows from 27 down, one motion segment a row, until the
// law name that ends the table. Each exporter keeps its own rule for that end,
// its own last row and its own tolerance of errors; the walk is the same.
#include <functional>

#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace TabellaLeggi {

inline constexpr long PrimaRiga = 27, UltimaRiga = 500;

// Where a row's law name stands: always in column E, or in E while the workbook
// goes to the name "legge" and in C when it has no such name (the older layout),
// asked again on every row.
enum class ColonnaNome { E, DalNomeLegge };

// The rule that ends the table: true for the law name (the cell's value) of the
// row that ends it.
using RegolaFine = std::function<bool(const spreadsheet::Valore& legge)>;

// "fine" or empty, compared as the host compares two values.
bool FineOVuota(const spreadsheet::Valore& legge);
// A name whose text is empty (an error value raises 13).
bool NomeVuoto(const spreadsheet::Valore& legge);

struct Percorso {
    long ultimaRiga = UltimaRiga;
    ColonnaNome colonna = ColonnaNome::DalNomeLegge;
    RegolaFine fine = FineOVuota;
};

// Calls riga(r, legge) for each row r from 27 while r <= p.ultimaRiga and the
// rule does not end the table at r. Gives the row that ended it, 0 when the last
// row was passed first. With ignora, the look-up of the column, the reading of
// the name and the rule ignore their errors (a name that cannot be read keeps the
// one before; a rule that fails ends the table); without, they leave the walk.
long Percorri(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio, const Percorso& p,
              runtime::ErroriIgnorati* ignora, const std::function<void(long r, const spreadsheet::Valore& legge)>& riga);

} // namespace TabellaLeggi
