#pragma once
// The dialog of the law "polin. con condizioni su V,A,J": a polynomial in the
// segment's normalised position that rises from 0 to 1, with up to six end
// conditions (velocity, acceleration and jerk at the start and at the end),
// each imposed with a value or left free ("A"). The degree is 1 + the number of
// imposed conditions. OK is Command1, Annulla Command2. "eq." (Command3) writes
// the segment's polynomial as an equation text into the working folder and
// shows it.
#include <array>
#include <string>

#include "lawdialogs/DialogoLegge.h"

class FormPoly7SVAJ : public DialogoLegge {
public:
    FormPoly7SVAJ();

    // In the order of the parameter string: V0, A0, J0, V1, A1, J1.
    ui::CheckBox Check1, Check2, Check3, Check4, Check5, Check6;
    ui::TextBox Text1, Text2, Text3, Text4, Text5, Text6;
    ui::Label Label1, Label2;         // "Inizio", "Fine"
    ui::Label Label3, Label4, Label5; // "Velocità", "Accelerazione", "Jerk"
    ui::Label Label6;                 // title
    ui::Label Label7, Label8;         // the degree
    ui::CommandButton Command3;       // "eq."

    // The degree, 1 + the number of ticked conditions, into Label8.
    void AggiornaGrado();

    // The file "eq" & segment & ".txt" of the working folder.
    static std::string FileEquazione(int segmento);

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;

private:
    void Spunta_Click(int k);
    void Command3_Click();
    std::array<ui::CheckBox*, 6> caselle_;
    std::array<ui::TextBox*, 6> valori_;
    // While the opening loads the string the ticks keep the loaded values.
    bool caricando_ = false;
};
