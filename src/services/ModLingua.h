#pragma once
// The text table of the system in three languages and the translator.
//
// Every text the system shows is written in Italian where it is used and passes
// through Traduci before it is shown. Words that come back from the workbook or a
// list may be in any of the three languages; TraduciInItaliano maps them back.
// Texts are compared ignoring letter case (accented letters included); blanks,
// punctuation and accents must match exactly. The first matching row wins.
#include <cstdint>
#include <string>

namespace ui {
class Form;
}

namespace ModLingua {

// Rows 0 to RigheTesti and columns 0 to 3 (1 Italian, the key; 2 English; 3 German).
// Row 0 and column 0 are never used; rows after RigheCaricate hold empty texts.
inline constexpr int RigheTesti = 500;
inline constexpr int RigheCaricate = 370;

// The interface language: 1 Italian, 2 English, 3 German. It is also the column
// a translation reads. Any other value makes every look-up give its text back.
extern int16_t LinguaCorrente;

// Fills the table (and its look-up indexes); may be called again at any moment.
void CaricaTesti();
// Empties the table, as before the first CaricaTesti (for tests).
void SvuotaTesti();

// Changes whenever the table is loaded or emptied, so that a caller may keep a
// translation between calls and know when it has gone stale.
uint32_t VersioneTesti();

// The cell Testi(riga, colonna); raises 9 outside rows 0..500 and columns 0..3.
const std::string& Testi(int riga, int colonna);

// The text in the interface language. DaItaliano: Testo is Italian (a literal of
// the code); false: it may be in any of the three languages. A text without a row,
// or whose row has an empty cell in the wanted column, comes back unchanged.
// Messages of this program's own that the table lacks have their three texts in
// the list of added texts (TestiAggiunti.inc), read from Italian only, only when
// the table is loaded and has no row for the key.
std::string Traduci(const std::string& Testo, bool DaItaliano = true);
// The Italian text Testo in language lingua (1 Italian, 2 English, 3 German), as
// Traduci gives it in that interface language, whatever the interface language is.
std::string TraduciInLingua(const std::string& Testo, int lingua);
// The Italian text of a text in any of the three languages (rows in order, within
// a row Italian, English, German); unchanged in the Italian interface.
std::string TraduciInItaliano(const std::string& Testo);

// Translates from Italian, in place, the caption and the tooltip text of every
// control of the dialog (a control kind without one of them is skipped for it);
// nothing in the Italian interface. The dialog's own title is left alone.
void TraduciForm(ui::Form& Dialogo);

// Writes LinguaCorrente into I69 of the sheet "Calcolo " of the running
// spreadsheet application's active workbook; ends silently at the first failure.
void ScriviLinguaSuExcel();

} // namespace ModLingua
