#pragma once
// The settings of the motion-point export and the dialog that sets them. The
// settings are module-wide, written only by the dialog's OK and Annulla and read
// by the export of the motion-law editor; the dialog is a single instance that
// keeps its boxes' texts from one showing to the next.
#include <cstdint>
#include <string>

#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"

namespace EditorLeggi {

// The dialog was closed with OK.
extern bool ExportOK;
// The file to write.
extern std::string ExportNomeFile;
// The number format of both coordinates: "#0." and one "0" per decimal.
extern std::string ExportFormato;
// X and Y as written: factor times the motion's value, plus the offset.
extern double ExportFattoreX, ExportFattoreY, ExportX0, ExportY0;
// Greater than 0: points over the whole plot range; 0 or less: its absolute
// value is the number of points per segment.
extern int16_t ExportNumPunti;
// What stands between X and Y on a line.
extern std::string ExportSeparatore;

// The decimals a number of the export may carry.
inline constexpr int MassimoDecimaliExport = 16;

// Back to the values the module holds when the library is loaded (for tests).
void AzzeraEsportazione();

} // namespace EditorLeggi

class FormExportPnt : public ui::Form {
public:
    FormExportPnt();

    ui::OptionButton Option1; // "Totali": points over the whole plot range
    ui::OptionButton Option2; // "Per tratto": points per segment
    ui::Label Label4, Label1, Label2, Label3, Label5, Label6, Label7, Label8;
    ui::TextBox Text4;        // number of points
    ui::TextBox Text1, Text2; // factors for X and Y
    ui::TextBox Text3;        // decimals
    ui::TextBox Text5;        // separator
    ui::TextBox Text6;        // file
    ui::CommandButton Command3;
    ui::TextBox Text7, Text8; // offsets for X and Y
    ui::CommandButton Command2, Command1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
};
