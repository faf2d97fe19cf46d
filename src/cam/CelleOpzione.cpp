// Option cells: cells whose text chooses one of a few options (the follower kind,
// the direction of rotation, the NC coordinates, the exported profile). The
// workbook stores the Italian word of an option, but a user may type what the
// cam data dialog shows in any of the three languages: any of the option's texts
// in the text table (or the added texts) is read as the option, ignoring letter
// case and blanks at either end (an invisible trailing blank must not turn the
// cam the other way). Any other text is told, never silently taken for something
// else.
#include "cam/CelleOpzione.h"

#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

// The text is the key's own text in one of the three languages, whichever the
// interface speaks: a workbook typed on one machine computes alike on another.
bool ComeTesto(const std::string& testo, const char* chiave) {
    for (int lingua = 1; lingua <= 3; ++lingua)
        if (runtime::UgualeSenzaMaiuscole(testo, ModLingua::TraduciInLingua(chiave, lingua))) return true;
    return false;
}

// What the cell shows: an error value by its name.
std::string Mostrato(const spreadsheet::Valore& v) {
    return v.IsError() ? spreadsheet::TestoErrore(v.Errore()) : v.ComeTesto();
}

} // namespace

const Opzione* OpzioneDelTesto(const spreadsheet::Valore& valore, std::span<const Opzione> opzioni) {
    if (!valore.IsTesto()) return nullptr;
    const std::string testo = runtime::TogliSpazi(valore.Testo());
    // The option's texts in the three languages are compared as they are; a text
    // of another row of the table that shares them comes back as its Italian key.
    const std::string italiano = ModLingua::TraduciInItaliano(testo);
    for (const Opzione& o : opzioni) {
        for (const char* chiave : {o.parola, o.didascalia}) {
            if (chiave == nullptr) continue;
            if (ComeTesto(testo, chiave) || runtime::UgualeSenzaMaiuscole(italiano, chiave)) return &o;
        }
    }
    return nullptr;
}

std::string ParolaOpzione(const spreadsheet::Valore& valore, std::span<const Opzione> opzioni) {
    const Opzione* o = OpzioneDelTesto(valore, opzioni);
    return o != nullptr ? o->parola : valore.ComeTesto();
}

bool TestoVuoto(const spreadsheet::Valore& valore) {
    return valore.IsEmpty() || (valore.IsTesto() && valore.Testo().find_first_not_of(' ') == std::string::npos);
}

std::string LeggiOpzione(const spreadsheet::Valore& valore, const std::string& cella, std::span<const Opzione> opzioni,
                         const char* predefinita) {
    if (TestoVuoto(valore)) return predefinita;
    if (const Opzione* o = OpzioneDelTesto(valore, opzioni)) return o->parola;
    // The run goes on with the cell's default, and the user learns which.
    const std::string presa = *predefinita == '\0' ? "cella vuota" : predefinita;
    ui::MsgBox(ModLingua::Traduci("Testo non riconosciuto nella cella ") + cella + ": \"" + Mostrato(valore) + "\"\r" +
                   ModLingua::Traduci("Letto come: ") + ModLingua::Traduci(presa),
               ui::vbExclamation | ui::vbOKOnly);
    return predefinita;
}

} // namespace ModPrincipale
