#pragma once
// The editor protocol: module-wide values through which the motion-law editor,
// its callers (the shell's commands, the phase diagram) and the law dialogs work
// together. They live with the editor; lower subsystems never read them.
#include <cstdint>

namespace EditorLeggi {

// Segment whose law dialog is open.
extern int16_t TrattoCorrente;
// Segment whose law dialog the editor reopens when next activated; -1 none.
extern int16_t LeggeCorrente;
// Segment drawn with a wider line in the plots; 0 none.
extern int16_t TrattoEvidenziato;
// The law table is read again at the next paint.
extern bool RileggiLeggi;
// The law table (and the cam data dialogs' cells) are read again at the next activation.
extern bool LeggiDaExcelAllaAttivazione;
// The next showing of the editor is a silent run.
extern bool ChiudiEditorLeggi;
// Level of the law table shown: 0 base laws, 1 added laws.
extern int16_t LivelloLeggi;
// The editor was last closed with OK.
extern bool EsitoEditor;

// Back to the values the module holds when the library is loaded (for tests).
void AzzeraProtocollo();

} // namespace EditorLeggi
