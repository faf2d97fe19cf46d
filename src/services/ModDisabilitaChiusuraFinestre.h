#pragma once
// Dialogs that are left only through their OK or Cancel button.

namespace ui {
class Form;
}

namespace ModDisabilitaChiusuraFinestre {

// Removes Close from the dialog's window menu, which also disables its close box.
void DisabilitaChiusura(ui::Form& Dialogo);

} // namespace ModDisabilitaChiusuraFinestre
