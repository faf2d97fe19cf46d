/*
 * Moves values between the cells of the "Calcolo " sheet and a dialog's controls. The constructor
 * finds the host's active workbook, remembers the sheet that was active and selects "Calcolo ";
 * the destructor selects the remembered sheet again. Every transfer runs through Trasferisci or
 * Se, which hold ignora_, so an error raised inside one transfer ends only that transfer. The
 * readers Valore, Testo, Parola and Numero raise errors on a bad cell and depend on being called
 * inside such a transfer.
 */
#include "camdialogs/TrasferimentoCelle.h"

#include "camdialogs/CelleCalcolo.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/Stringhe.h"
#include "services/ModLingua.h"

namespace TrasferimentoCelle {

FoglioDati::FoglioDati(bool riselezionaPrecedente) : riseleziona_(riselezionaPrecedente) {
    spreadsheet::Application app;
    // If no host can be taken, calcolo_ stays empty, so Disponibile is false and every later
    // transfer returns false without touching any sheet.
    if (!ignora_([&] { app = os::OggettoAttivo<spreadsheet::Application>(spreadsheet::ClasseApplicazione); })) return;
    // Read before "Calcolo " is selected, or it would remember "Calcolo " itself; if this fails,
    // precedente_ stays empty and the destructor selects nothing.
    if (riseleziona_) ignora_([&] { precedente_ = app.ActiveSheet(); });
    ignora_([&] {
        spreadsheet::Worksheet foglio = app.ActiveWorkbook().Sheets(CelleCalcolo::FoglioCalcolo);
        foglio.Select();
        // Assigned only after Select succeeds, so a sheet that is found but cannot be selected
        // also counts as unavailable.
        calcolo_ = foglio;
    });
}

FoglioDati::~FoglioDati() {
    if (riseleziona_ && precedente_) ignora_([&] { precedente_.Select(); });
}

bool FoglioDati::Trasferisci(const std::function<void(const spreadsheet::Worksheet&)>& trasferimento) {
    // Without the sheet, the transfer is not run at all.
    if (!calcolo_) return false;
    return ignora_([&] { trasferimento(calcolo_); });
}

bool FoglioDati::Se(const std::function<bool(const spreadsheet::Worksheet&)>& test) {
    if (!calcolo_) return false;
    return ignora_.Se([&] { return test(calcolo_); });
}

// Raises outside any guard, so it must be called from inside Trasferisci or Se.
spreadsheet::Valore FoglioDati::Valore(const char* cella) const { return calcolo_.Range(cella).Value(); }

std::string FoglioDati::Testo(const char* cella) const { return Valore(cella).ComeTesto(); }

std::string FoglioDati::ParolaItaliana(const char* cella) const { return ModLingua::TraduciInItaliano(Parola(cella)); }

// Blanks at either end of an option cell are no part of its word, as the
// computation reads it: the dialog must show, and OK store, the same option.
std::string FoglioDati::Parola(const char* cella) const { return runtime::TogliSpazi(Testo(cella)); }

double FoglioDati::Numero(const char* cella) const { return Valore(cella).ComeNumero(); }

bool FoglioDati::LeggiTesto(const char* cella, ui::TextBox& box) {
    return Trasferisci([&](const spreadsheet::Worksheet&) { box.SetText(Testo(cella)); });
}

bool FoglioDati::LeggiVoce(const char* cella, ui::ComboBox& lista, Confronto confronto) {
    return Trasferisci([&](const spreadsheet::Worksheet&) {
        const std::string testo = Parola(cella);
        const std::string voce = confronto == Confronto::Italiano ? ModLingua::Traduci(testo, false) : testo;
        // Raising here stops the lambda before SetText, so the box keeps its choice and
        // Trasferisci returns false.
        if (lista.TrovaVoce(voce) < 0) runtime::Solleva(runtime::ErrValoreProprietaNonValido);
        lista.SetText(voce);
    });
}

// The option that scegli finds selected; when scegli fails (the cell cannot be
// read or compared), the first option listed.
void FoglioDati::Seleziona(ui::OptionButton& prima, const std::function<ui::OptionButton*()>& scegli) {
    Trasferisci([&](const spreadsheet::Worksheet&) {
        ui::OptionButton* scelta = &prima;
        // If scegli raises, scelta is still &prima, so the first option listed is the one set.
        ignora_([&] { scelta = scegli(); });
        scelta->SetValue(true);
    });
}

void FoglioDati::ScegliOpzione(const char* cella, std::initializer_list<SceltaParola> scelte,
                               ui::OptionButton& altrimenti, Confronto confronto) {
    // With no choices there is no first option to fall back on, so nothing is selected.
    if (scelte.size() == 0) return;
    Seleziona(*scelte.begin()->opzione, [&] {
        const std::string parola = confronto == Confronto::Italiano ? ParolaItaliana(cella) : Parola(cella);
        for (const SceltaParola& s : scelte)
            if (parola == s.parola) return s.opzione;
        return &altrimenti;
    });
}

void FoglioDati::ScegliOpzione(const char* cella, std::initializer_list<SceltaNumero> scelte,
                               ui::OptionButton& altrimenti) {
    if (scelte.size() == 0) return;
    Seleziona(*scelte.begin()->opzione, [&] {
        const double numero = Numero(cella);
        for (const SceltaNumero& s : scelte)
            if (numero == s.numero) return s.opzione;
        return &altrimenti;
    });
}

void FoglioDati::LeggiSpunta(const char* cella, const char* parolaNonSpuntata, ui::CheckBox& spunta) {
    Trasferisci([&](const spreadsheet::Worksheet&) {
        // Se gives true when the test cannot be evaluated, so an unreadable cell clears the box.
        const bool nonSpuntata =
            Se([&](const spreadsheet::Worksheet&) { return ParolaItaliana(cella) == parolaNonSpuntata; });
        spunta.SetValue(nonSpuntata ? ui::vbUnchecked : ui::vbChecked);
    });
}

bool FoglioDati::Scrivi(const char* cella, const spreadsheet::Valore& valore) {
    return Trasferisci([&](const spreadsheet::Worksheet& foglio) { foglio.Range(cella).Value(valore); });
}

} // namespace TrasferimentoCelle
