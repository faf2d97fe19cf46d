/*
 * Disables a dialog's close box by having the form remove Close from its window menu.
 */
#include "services/ModDisabilitaChiusuraFinestre.h"

#include "platform/ui/Form.h"

namespace ModDisabilitaChiusuraFinestre {

void DisabilitaChiusura(ui::Form& Dialogo) { Dialogo.RimuoviVoceChiudi(); }

} // namespace ModDisabilitaChiusuraFinestre
