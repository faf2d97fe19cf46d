#pragma once
// Three dialogs whose content fits in one or two boxes: the generic dialog
// FormLeggeDummy (the width and rise of a segment whose law has no dialog of its
// own), FormMotoArmonico ("moto armonico semplice": number of sinusoids and
// amplitude) and FormSMVcost ("sinusoidale mod. con vel costante": the
// percentage run at constant velocity). Texts are stored exactly as typed.
#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/PictureBox.h"

class FormLeggeDummy : public DialogoLegge {
public:
    FormLeggeDummy();

    ui::Label Label1, Label2, Label3;
    ui::TextBox Text1; // width of the segment
    ui::TextBox Text2; // the law's name, for reading only
    ui::TextBox Text3; // rise of the segment

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
};

class FormMotoArmonico : public DialogoLegge {
public:
    FormMotoArmonico();

    ui::PictureBox Picture1;
    ui::Label Label1, Label2;
    ui::TextBox Text1; // number of sinusoids
    ui::TextBox Text2; // amplitude (peak to peak)

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
};

// Its creation would initialise the system's common controls; the toolkit
// needs no such step.
class FormSMVcost : public DialogoLegge {
public:
    FormSMVcost();

    ui::PictureBox Picture1;
    ui::Label Label1;
    ui::TextBox Text1; // percentage of the segment at constant velocity

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
};
