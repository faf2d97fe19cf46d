#pragma once
// Cell addresses in the A1 style: columns A to XFD, rows 1 to 1048576, with or
// without "$", single cells, rectangles ("K9:O100"), whole columns ("A:C", "E"),
// several areas separated by "," and a sheet in front ("'Calcolo Flex'!B9",
// "Foglio1!A1"). Letters may be given in either case.
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet {

inline constexpr long MaxRighe = 1048576;
inline constexpr long MaxColonne = 16384;

struct Rettangolo {
    long riga1 = 1, colonna1 = 1, riga2 = 1, colonna2 = 1;

    long Righe() const { return riga2 - riga1 + 1; }
    long Colonne() const { return colonna2 - colonna1 + 1; }
    bool Contiene(long riga, long colonna) const {
        return riga >= riga1 && riga <= riga2 && colonna >= colonna1 && colonna <= colonna2;
    }
    friend bool operator==(const Rettangolo&, const Rettangolo&) = default;
};

// 1 -> "A", 28 -> "AB"; "" outside 1..MaxColonne.
std::string LettereColonna(long colonna);
// The same letters written at p (at most three); gives the end.
char* ScriviLettereColonna(char* p, long colonna);
// "AB" -> 28; 0 when the text is not a column within the sheet.
long ColonnaDaLettere(std::string_view lettere);

// "A1", or "$A$1" when assoluto; a rectangle of one cell is written as a cell.
std::string IndirizzoCella(long riga, long colonna, bool assoluto = false);
std::string IndirizzoRettangolo(const Rettangolo& r, bool assoluto = false);

// One area without a sheet: "A1", "$K$9:O100", "A:C", "E" (a whole column
// only when colonneIntere is set, as Columns("E") takes it). The two corners
// may come in any order. False when the text is no such address.
bool LeggiRettangolo(std::string_view testo, Rettangolo* r, bool colonneIntere = false);

// A reference: an optional sheet ("'Calcolo '!" with '' for a quote inside,
// or a plain name followed by "!") and one or more areas separated by ",".
struct Riferimento {
    bool conFoglio = false;
    std::string foglio;
    std::vector<Rettangolo> aree;
};
bool LeggiRiferimento(std::string_view testo, Riferimento* rif);

// The sheet name as a reference writes it before "!", quoted (with '' for a
// quote inside) only where a reader needs the quotes: a name of other characters
// than ASCII letters, digits, "_" and ".", or beginning with a digit or ".", or
// that reads as a cell: in the A1 style ("C1"), or in the R1C1 style, whole or
// at its start ("R", "C", "RC", "R1C1", "R2D2"). So "Nest!A3", "Lk!F1", "'C1'!A1",
// "'Calcolo '!C5".
std::string NomeFoglioInRiferimento(const std::string& nome);

} // namespace spreadsheet
