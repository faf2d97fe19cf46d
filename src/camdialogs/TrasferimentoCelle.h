#pragma once
// Forgiving transfers between the cells of "Calcolo " and the controls of a cam
// data dialog, as every reader and writer of those dialogs makes them.
//
// The per-transfer rule:
// - each transfer stands on its own: one that fails (the cell holds an error
//   value, the value does not convert, a list-only box has no such entry, the
//   cell cannot be written) is skipped without a message, its control or cell
//   keeps what it held, and the next transfer runs;
// - an empty cell is no failure: it reads as "" into a text box, as 0 in
//   arithmetic, and mismatches every word and every number but 0;
// - a test that cannot be evaluated takes the first of its choices;
// - a number becomes text in the general form ("0.5", "1E-06").
// Setting a control runs its handler as a user's change would, so a dialog's
// rules run while it loads, in the order of its transfers.
//
// A reader or writer opens the sheet first, and everything it does goes
// through that object:
//
//   FoglioDati foglio;              // remembers the active sheet, selects "Calcolo "
//   if (!foglio.Disponibile()) return;
//   foglio.LeggiTesto(CelleCalcolo::Piana::GiriMinuto, Text1(1));
//   foglio.ScegliOpzione(CelleCalcolo::Piana::Verso, {{"orario", &Option1}}, Option2);
//   foglio.Trasferisci([&](const spreadsheet::Worksheet& f) { ... });  // any other transfer
//   // at the end of its life it selects the remembered sheet again
//
// Without a running host, or without "Calcolo " in its active workbook, the
// sheet is not available and every transfer is skipped: nothing is read from,
// or written into, whatever sheet happens to be active.
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Controlli.h"

namespace TrasferimentoCelle {

// How a word cell is compared with the words of a choice.
enum class Confronto {
    Italiano,  // the cell's text mapped back to Italian (ModLingua::TraduciInItaliano)
    ComeSta    // the cell's text as stored (unit words, signs)
};

// One choice of an option group: the word that selects it.
struct SceltaParola {
    const char* parola;
    ui::OptionButton* opzione;
};
// One choice selected by a number (a numeric code).
struct SceltaNumero {
    double numero;
    ui::OptionButton* opzione;
};

class FoglioDati {
public:
    // Takes the running host application and selects "Calcolo " of its active
    // workbook. With riselezionaPrecedente the sheet active before is
    // remembered and selected again when this object ends.
    explicit FoglioDati(bool riselezionaPrecedente = true);
    ~FoglioDati();
    FoglioDati(const FoglioDati&) = delete;
    FoglioDati& operator=(const FoglioDati&) = delete;

    // "Calcolo " was found and selected.
    bool Disponibile() const { return static_cast<bool>(calcolo_); }
    const spreadsheet::Worksheet& Foglio() const { return calcolo_; }

    // Any transfer, given the sheet; false when it failed (or there is no sheet).
    bool Trasferisci(const std::function<void(const spreadsheet::Worksheet&)>& trasferimento);
    // A test on the cells: true when it holds, and also when it cannot be
    // evaluated (the first choice). False without the sheet.
    bool Se(const std::function<bool(const spreadsheet::Worksheet&)>& test);

    // What the tests and transfers read. Each raises a run-time error when the
    // cell cannot be read that way (an error value, a text that is no number).
    spreadsheet::Valore Valore(const char* cella) const;
    // The value as text: "" for an empty cell, a number in the general form.
    std::string Testo(const char* cella) const;
    // The text without blanks at either end: the word of an option cell.
    std::string Parola(const char* cella) const;
    // That word mapped back to Italian.
    std::string ParolaItaliana(const char* cella) const;
    // The value as a number: 0 for an empty cell; a text must read whole as a number.
    double Numero(const char* cella) const;

    // Reading.
    // The cell as text into the box.
    bool LeggiTesto(const char* cella, ui::TextBox& box);
    // The item of a list-only box equal to the cell's text (translated from any
    // language into the interface's, or as stored); a text that is no item
    // leaves the choice as it was and counts as a failure.
    bool LeggiVoce(const char* cella, ui::ComboBox& lista, Confronto confronto = Confronto::Italiano);
    // Selects the option of the first word equal to the cell's word, else
    // altrimenti; a cell that cannot be read selects the first option listed.
    void ScegliOpzione(const char* cella, std::initializer_list<SceltaParola> scelte, ui::OptionButton& altrimenti,
                       Confronto confronto = Confronto::Italiano);
    // The same with numbers: the cell equal to the number (a text that reads
    // as that number included) selects its option.
    void ScegliOpzione(const char* cella, std::initializer_list<SceltaNumero> scelte, ui::OptionButton& altrimenti);

    // The check box cleared when the cell's word (mapped back to Italian) is
    // parolaNonSpuntata, ticked otherwise; a cell that cannot be read clears it.
    void LeggiSpunta(const char* cella, const char* parolaNonSpuntata, ui::CheckBox& spunta);

    // Writing. A text that reads whole as a number is stored as a number, ""
    // empties the cell (the host's rule for typed text).
    bool Scrivi(const char* cella, const spreadsheet::Valore& valore);
    bool ScriviTesto(const char* cella, const std::string& testo) { return Scrivi(cella, spreadsheet::Valore(testo)); }

    // The run-time errors skipped so far (the last one).
    const runtime::StatoErrore& UltimoErroreIgnorato() const { return ignora_.Err(); }

private:
    void Seleziona(ui::OptionButton& prima, const std::function<ui::OptionButton*()>& scegli);

    bool riseleziona_;
    spreadsheet::Worksheet precedente_;
    spreadsheet::Worksheet calcolo_;
    runtime::ErroriIgnorati ignora_;
};

} // namespace TrasferimentoCelle
