#include "services/ModWin32.h"

#include "platform/ui/Utente.h"

namespace ModWin32 {

int32_t UltimoErrore = 0;

void MostraErrore(const runtime::StatoErrore& Errore) {
    if (Errore.Number == UltimoErrore) return;
    if (Errore.Number == runtime::ErrOverflow) return;
    const std::string testo = std::string("Errore durante l'elaborazione di '") + ui::TitoloApplicazione + "'." +
                              "\r\n" + "Error #:" + std::to_string(Errore.Number) + "\r\n" + Errore.Description;
    ui::MsgBox(testo, ui::vbExclamation | ui::vbOKOnly, "Errore!");
    UltimoErrore = Errore.Number;
}

} // namespace ModWin32
