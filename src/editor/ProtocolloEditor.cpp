/*
 * Defines the editor protocol values at zero or false; AzzeraProtocollo restores exactly those
 * starting values.
 */
#include "editor/ProtocolloEditor.h"

namespace EditorLeggi {

int16_t TrattoCorrente = 0;
int16_t LeggeCorrente = 0;
int16_t TrattoEvidenziato = 0;
bool RileggiLeggi = false;
bool LeggiDaExcelAllaAttivazione = false;
bool ChiudiEditorLeggi = false;
int16_t LivelloLeggi = 0;
bool EsitoEditor = false;

void AzzeraProtocollo() {
    TrattoCorrente = 0;
    LeggeCorrente = 0;
    TrattoEvidenziato = 0;
    RileggiLeggi = false;
    LeggiDaExcelAllaAttivazione = false;
    ChiudiEditorLeggi = false;
    LivelloLeggi = 0;
    EsitoEditor = false;
}

} // namespace EditorLeggi
