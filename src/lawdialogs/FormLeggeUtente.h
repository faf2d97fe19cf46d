#pragma once
// The dialog of the law "utente": the normalised law typed as an expression in
// x, y(0) = 0 and y(1) = 1, stored as typed. OK refuses an expression that does
// not start at 0 and end at 1 (within 1e-5) and keeps the dialog open, so the
// navigation buttons, which run OK first, do the same.
#include "lawdialogs/DialogoLegge.h"

class FormLeggeUtente : public DialogoLegge {
public:
    FormLeggeUtente();

    ui::Label Label2;
    ui::Label Label3;
    ui::Label Label1; // "y (x) ="
    ui::TextBox Text1; // the expression

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
    void OK_Click() override;
};
