// Opening a segment's law dialog: from the row's "..." button, from the plots
// and, when a dialog asks for it on closing, again from the editor's activation.
#include "editor/DialoghiLegge.h"
#include "editor/FormLeggi.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/ErroriIgnorati.h"

using namespace EditorLeggi;

void FormLeggi::Command1_Click(int Index) {
    LeggeCorrente = -1;
    // The row stays highlighted while its dialog is open.
    TrattoEvidenziato = static_cast<int16_t>(Index);
    AggiornaGrafico();
    ApriFormLegge(static_cast<int16_t>(Index));
    // Back to the row's law box, when it can take the focus now.
    runtime::ErroriIgnorati()([&] { Combo1(Index).SetFocus(); });
}

void FormLeggi::ApriFormLegge(int16_t Index) {
    const int16_t riga = Index;
    try {
        TrattoCorrente = riga;
        // The text as the row shows it, untrimmed.
        MostraDialogoLegge(DialogoPerLegge(Combo1(riga).Text()));
    } catch (const std::exception&) {
        // Whatever failed, the highlight goes and the plots are redrawn.
    }
    TrattoEvidenziato = 0;
    AggiornaGrafico();
}
