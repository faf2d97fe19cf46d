/*
 * Loads the carousel radius and the star-wheel radius from the data sheet into two text boxes, and
 * writes them back on OK. The constructor lays out the fixed-size window, draws the illustration
 * once and binds the buttons. LeggiDatiDaExcel reads both cells and clears
 * EditorLeggi::LeggiDaExcelAllaAttivazione. OKButton_Click sets that flag again, writes both cells
 * and hides the window. Cancel only closes.
 */
#include "camdialogs/FormLobi.h"

#include "camdialogs/CelleCalcolo.h"
#include "camdialogs/Illustrazioni.h"
#include "camdialogs/TrasferimentoCelle.h"
#include "editor/ProtocolloEditor.h"

using TrasferimentoCelle::FoglioDati;
namespace Lobi = CelleCalcolo::Lobi;

FormLobi::FormLobi()
    : DialogoDatiCamma("FormLobi", "file%20per%20chm/camma_lobi.htm"),
      Label3(*this, "Label3"), Text3(*this, "Text3"), Label5(*this, "Label5"), Text5(*this, "Text5"),
      OKButton(*this, "OKButton"), CancelButton(*this, "CancelButton"), Command5(*this, "Command5"),
      Picture1(*this, "Picture1") {
    SetCaption("Rotavia [Camma dentata o a lobi per etichettatrici]");
    // A client area of 8940 by 7896 inside the title bar and borders.
    SetWidth(8940 + 90);
    // The 90 and 390 twips are the borders and the title bar added to the client size.
    SetHeight(7896 + 390);

    Picture1.Move(120, 120, 5400, 5400);
    Picture1.BorderStyle = 0;
    Illustrazioni::GiostraECrociera(Picture1);
    Label3.SetCaption("Raggio giostra");
    Label3.Move(5760, 600, 2880, 255);
    Text3.Move(5760, 900, 1935, 315);
    Text3.BackColor = ui::RGB(0xFF, 0x00, 0x00);
    Text3.SetText("Text3");
    Label5.SetCaption("Raggio crociera");
    Label5.Move(5760, 1560, 2880, 255);
    Text5.Move(5760, 1860, 1935, 315);
    Text5.BackColor = ui::RGB(0x80, 0x80, 0xFF);
    Text5.SetText("Text5");
    OKButton.SetCaption("OK");
    OKButton.Move(5760, 6960, 1335, 420);
    CancelButton.SetCaption("Annulla");
    CancelButton.Move(7200, 6960, 1335, 420);
    Command5.SetCaption("?");
    Command5.Move(5760, 6360, 495, 420);

    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { Chiudi(); };
    Command5.Click = [this] { MostraGuida(); };
}

// The sheet stays selected: "Dati camma" selects the one active before once
// the dialog has closed.
void FormLobi::LeggiDatiDaExcel() {
    {
        // The braces end the FoglioDati before the flag is reset, so the flag changes only after
        // both reads.
        FoglioDati foglio(false);
        foglio.LeggiTesto(Lobi::RaggioGiostra, Text3);
        foglio.LeggiTesto(Lobi::RaggioCrociera, Text5);
    }
    EditorLeggi::LeggiDaExcelAllaAttivazione = false;
}

void FormLobi::OKButton_Click() {
    // The flag is set before the writes, so a failing write still leaves it raised.
    EditorLeggi::LeggiDaExcelAllaAttivazione = true;
    {
        FoglioDati foglio(false);
        foglio.ScriviTesto(Lobi::RaggioGiostra, Text3.Text());
        foglio.ScriviTesto(Lobi::RaggioCrociera, Text5.Text());
    }
    // The window is hidden, not unloaded, so the same instance and its texts stay for the next
    // Show.
    Hide();
}
