#pragma once
// The data dialog of the lobed cam of labelling machines (cam type 9): the
// carousel radius and the star-wheel radius. A small dialog without tabs,
// translation, calculator or F1: its texts stay Italian in every language. It
// shares the reload protocol, the help button and the removal of Close with
// the other cam data dialogs (CorniceDatiCamma.h). Its OK writes the two cells
// only: neither the language cell nor the status cell. Shown by
// ui::Istanza<FormLobi>().Show(ui::vbModal).
#include "camdialogs/CorniceDatiCamma.h"
#include "platform/ui/PictureBox.h"

class FormLobi : public DialogoDatiCamma {
public:
    FormLobi();

    ui::Label Label3;
    ui::TextBox Text3;        // carousel radius
    ui::Label Label5;
    ui::TextBox Text5;        // star-wheel radius
    ui::CommandButton OKButton, CancelButton, Command5;
    ui::PictureBox Picture1;

protected:
    void LeggiDatiDaExcel() override;

private:
    void OKButton_Click();
};
