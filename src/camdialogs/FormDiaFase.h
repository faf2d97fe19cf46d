#pragma once
// The phase diagram: the displacement of the cams of up to four open cam
// workbooks, one strip below the other on a common scale of 0 to 360 degrees,
// so that the designer compares the phases of the cams of one machine. A
// slider moves a cursor over every strip and shows each cam's displacement
// there and the difference between neighbouring cams; the two buttons beside a
// strip open the motion-law editor on its workbook, one per law level.
//
// The diagram evaluates no law: for every cam workbook it runs the editor
// silently, once per level, and reads the motion it samples at every degree
// (EditorLeggi::Vettore360). The base level is shifted by the workbook's start
// phase only when "Applica fasi" is ticked; the added level always is.
//
// Unlike the other dialogs it is made anew by each "Diagramma di fase" and
// destroyed by its OK (ui::Unload); OK is its only way out. Its loading walks
// the host's windows; a failure of the walk goes to the common error report and
// leaves the strips drawn so far.
#include <array>
#include <memory>

#include "platform/spreadsheet/Application.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/Matrice.h"
#include "platform/ui/PictureBox.h"

namespace DiagrammaFase {

// Strips of the diagram.
inline constexpr int NumeroStrisce = 4;
// The running spreadsheet application while the diagram walks the host's
// windows or an EDIT button works; Nothing otherwise.
extern spreadsheet::Application xlAppDiaFase;

// The index of the sampled motion that gives degree x of a motion moved s
// whole degrees to the right, wrapping round the turn (for s = 0 degree 0 is
// taken from 360). Error 9 when the index falls outside the sampled motion
// (0 to 361): a shift of more than one turn.
std::size_t IndiceSfasato(int x, double s);

} // namespace DiagrammaFase

class FormDiaFase : public ui::Form {
public:
    FormDiaFase();

    // Clears the strips, then runs the editor silently on every cam workbook
    // of the host, in the order of its windows, and draws their strips.
    void AggiornaGrafico();
    // Places the cursors at the slider's degree and shows the values there.
    void AggiornaSlider();

    // DiagFase[i][x]: the displacement of strip i at x degrees (strips 0 to 3
    // and degrees 0 to 360 are used).
    std::array<std::array<double, 362>, 21> DiagFase{};

    // One element per strip i; Command1(i) "EDIT" and Command1(i + 4) "EDIT+".
    ui::Matrice<ui::PictureBox> Picture1;
    ui::Matrice<ui::Label> Label23, Label4, Label5, Label2, Label3;
    ui::Matrice<ui::CommandButton> Command1;
    ui::Slider Slider1;
    ui::Label Label1, xminL, xmaxL;
    ui::CommandButton Command3, Command6;
    ui::VScrollBar VScroll1;
    // The angle cursor of strip i, a vertical line inside its picture.
    ui::Shape& Cursore1(int i) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Command1_Click(int Index);
    void DisegnaStriscia(int i);
    // The motion of the active workbook at one law level, sampled by the
    // editor run silently; Vettore360 is cleared first, so a run that samples
    // nothing leaves zeros, never another workbook's motion.
    void CorsaSilenziosa(int16_t livello);

    std::array<std::unique_ptr<ui::Shape>, DiagrammaFase::NumeroStrisce> cursori_;
};
