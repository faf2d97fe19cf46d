// Option cells: cells whose text chooses one of a few options (the follower kind,
// the direction of rotation, the NC coordinates, the exported profile). The
// workbook stores the Italian word of an option, but a user may type what the
// cam data dialog shows in the interface language: any of the option's texts in
// the text table is read as the option, ignoring letter case, as law names are.
// Any other text is told, never silently taken for something else.
#include "cam/CelleOpzione.h"

#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

bool ComeTesto(const std::string& testo, const char* chiave) {
    return chiave != nullptr &&
           (runtime::UgualeSenzaMaiuscole(testo, chiave) || runtime::UgualeSenzaMaiuscole(testo, ModLingua::Traduci(chiave)));
}

// What the cell shows: an error value by its name.
std::string Mostrato(const spreadsheet::Valore& v) {
    return v.IsError() ? spreadsheet::TestoErrore(v.Errore()) : v.ComeTesto();
}

} // namespace

const Opzione* OpzioneDelTesto(const spreadsheet::Valore& valore, std::span<const Opzione> opzioni) {
    if (!valore.IsTesto()) return nullptr;
    const std::string& testo = valore.Testo();
    // A text of any column of the table comes back as its row's Italian key; the
    // interface language's own text (of the table or of the added texts) and the
    // Italian word itself are compared as they are.
    const std::string italiano = ModLingua::TraduciInItaliano(testo);
    for (const Opzione& o : opzioni) {
        for (const char* chiave : {o.parola, o.didascalia}) {
            if (chiave == nullptr) continue;
            if (ComeTesto(testo, chiave) || runtime::UgualeSenzaMaiuscole(italiano, chiave)) return &o;
        }
    }
    return nullptr;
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
