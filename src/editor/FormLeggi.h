#pragma once
// The motion-law editor: one modal dialog in which the designer edits the motion
// of a cam as a table of up to 31 segments (width, rise, law and the law's
// parameters), sees it plotted, and stores it in the law table of the active
// workbook. One instance for the life of the add-in (ui::Istanza<FormLeggi>()),
// shown modally and hidden, never unloaded: its controls keep their content from
// one opening to the next.
//
// A caller sets ChiudiEditorLeggi (False to edit, True for a silent run) and
// LivelloLeggi (0 base laws, 1 added laws) and shows the editor modally; when the
// show returns, EsitoEditor tells whether it was closed with OK.
#include <cstdint>
#include <string>

#include "editor/ProtocolloEditor.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/Matrice.h"
#include "platform/ui/PictureBox.h"

class FormLeggi : public ui::Form {
public:
    FormLeggi();

    // Text fields and start labels, the segment colours and the row numbers,
    // then the first reading of the law table (run once, at initialisation).
    void Inizializzavalori();
    // Opens the law dialog of a row.
    void ApriFormLegge(int16_t Index);
    // Samples the motion at every degree into Vettore360.
    void SalvaVettore360();
    // The read-out at the slider's position.
    void AggiornaDatiSlider();
    // The central recomputation after every change of the segment table.
    void AggiornaGrafico();
    // Empties width, rise, law and parameter string of every row and clears the
    // continuity flags (numeric parameters, labels and enabled states stay).
    void pulisciLeggi();
    // Fills the rows, the per-segment model and the workbook context from the law
    // table of level LivelloLeggi of the active workbook; refuses (with a message
    // and a hidden editor) a workbook without "Calcolo " or with a cam type the
    // editor does not handle.
    void LeggiLeggiDaExcel();
    // Writes the rows into the 31 rows of level LivelloLeggi of "Calcolo " and
    // marks the results as stale ("!" in K6). False, after the common error report,
    // when the table could not be written whole.
    bool ScriviLeggiSuExcel();
    // Resets the plot ranges and takes the end of the motion from the rows.
    void AzzeraAssi();
    // One sampling pass that only widens the plot ranges.
    void RiscalaGrafico();
    // One sampling pass that draws the three curves, segment by segment in the
    // segment colours, over the plots' coordinate systems, widening the ranges.
    void ridisegnaCurve();
    // Sets row Index up for its law: which of its controls are live and, when the
    // law has just been chosen (FlagAzzera) or the row has no parameter string yet,
    // the law's default parameters; redraws when FlagGrafico.
    void ControllaLegge(int16_t Index, bool FlagAzzera, bool FlagGrafico);

    // The workbook whose law table the editor holds (shown in the caption).
    std::string NomeFile;
    // Rows the row area shows at once.
    int16_t RigheVisibili = 4;
    // After a left press in the displacement plot the boundary point picked (0
    // none); after a press with another button the segment under the pointer.
    int32_t PuntoTrascinato = 0;
    // Two pixels of the displacement plot in its user units, along the abscissa
    // (the pick tolerance) and along the displacement axis (with its sign).
    float MezzoMarcatoreX = 0, MezzoMarcatoreY = 0;

    // Plots, slider and side bar.
    ui::PictureBox Picture5;
    ui::CommandButton Command11, Command12, Command13, Command14, Command15, Command16, Command17;
    ui::PictureBox Picture1, Picture2, Picture3;
    ui::Shape Cursore1, Cursore2, Cursore3;
    ui::Matrice<ui::Shape> Shape1;
    ui::Label Label4, Label5, Label6, Label8, Label9, Label10;
    ui::Label Label22, Label23, Label24, Label25;
    ui::Slider Slider1;
    ui::Label xminL, xmaxL;
    ui::Label Label1, Label2, Label3, Label11, Label12;

    // The segment rows: element i is row i; row 0 is hidden and stays empty.
    ui::PictureBox Picture4;
    ui::Matrice<ui::Label> Label7;
    ui::Matrice<ui::CommandButton> Command4;
    ui::Matrice<ui::CommandButton> Command5;
    ui::Matrice<ui::Label> Label13;
    ui::Matrice<ui::TextBox> Text1;
    ui::Matrice<ui::ComboBox> Combo1;
    ui::Matrice<ui::CommandButton> Command1;
    ui::Matrice<ui::Label> Label15;
    ui::Matrice<ui::TextBox> Text2;
    // Start X and start Y of the whole motion, hidden beside row 0.
    ui::TextBox Text13, Text14;
    ui::VScrollBar VScroll1;

    // Toolbar.
    ui::PictureBox Picture6;
    ui::CommandButton Command8, Command7, Command6, Command9, Command10;
    ui::Label Label20;
    ui::CommandButton Command3, Command2;

protected:
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_GotFocus() override;
    void Form_LostFocus() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // The caption with the workbook's name and no level.
    void DidascaliaSenzaLivello();
    void Command3_Click();
    void Command2_Click();
    void Combo1_Click(int Index);
    void VScroll1_Change();
    void Command1_Click(int Index);
    void Picture1_MouseDown(int Button, int Shift, float X, float Y);
    void Picture1_MouseMove(int Button, int Shift, float X, float Y);
    void Picture2_MouseDown(int Button, int Shift, float X, float Y);
    void Picture3_MouseDown(int Button, int Shift, float X, float Y);
    void Slider1_Change();

    void Posiziona();
    void ImpostaAltezza();
    void RiapriLeggeCorrente();
    void RiempiCatalogo();
    void PredefinitiPolinomio(int16_t Index);
    void RifiutaCartella();

    // The recomputation's steps.
    void CondizioniAlContorno();
    double VelocitaFinale(int riga);
    void RicostruisciPunti();
    void RidisegnaGrafici();
    void PosizionaMarcatori();
    void EtichetteIntervalli();
    // One sampling pass over the motion, and one sample in one segment: the
    // library's displacement, velocity and acceleration (per unit of the
    // segment's position, kept from one sample to the next, so that a law that
    // leaves an output unwritten shows the one before), and the velocity and
    // acceleration per abscissa unit (over the width and its square).
    struct Campione {
        double S = 0, V = 0, A = 0;
        double Vx = 0, Ax = 0;
        bool riuscito = true; // the law library accepted the law
    };
    template <class Azione>
    void Campiona(Azione&& azione);
    // False when the row has no law, and nothing was evaluated.
    bool ValutaNelTratto(int riga, double x, Campione& c);
    // The segment under an abscissa of the plots; 0 for none.
    int32_t TrattoSotto(float X) const;
    void ApriTrattoSotto(float X);
    bool Sosta(int riga) const;

    // Width and rise entry, row insert and delete, calculator, import and
    // export: their handlers, bound to the controls by CollegaComandiTabella.
    void CollegaComandiTabella();
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Text1_DblClick(int Index);
    void Text2_KeyPress(int Index, int& KeyAscii);
    void Text2_LostFocus(int Index);
    void Text2_DblClick(int Index);
    void Text13_KeyPress(int& KeyAscii);
    void Text13_LostFocus();
    void Text14_KeyPress(int& KeyAscii);
    void Text14_LostFocus();
    // A width that is not positive becomes 1, with a warning naming the row.
    void ControllaLarghezza(int Index);
    // The start label (abscissa or displacement) of the row after Index.
    void InizioSuccessivo(int Index, bool ascissa);
    void Command4_Click(int Index);
    void Command5_Click(int Index);
    void Command6_Click();
    void Command10_Click();
    void Command7_Click();
};

namespace EditorLeggi {

// The editor opened for editing at the given level, as the commands open it:
// not a silent run, shown modally; returns when the editor hides.
void MostraEditor(int16_t Livello);

// The version line of the editor's toolbar: product, "2016 ML", build version.
std::string TestoVersione();

// A number as the editor writes it into a box or a label (FormatoNumeri).
std::string Visualizzato(double valore);

} // namespace EditorLeggi
