// Inserting and deleting segment rows, and the calculator of the toolbar. A row
// moves whole: its three texts and its slots of the per-segment model; the start
// labels, the boundary points and the plots follow from the rows by the
// recomputation.
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/RigheTabella.h"
#include "services/ModCalcolatrice.h"
#include "services/ModLingua.h"

using namespace EditorLeggi;

namespace EditorLeggi {

DatiRiga CopiaRiga(const FormLeggi& f, int riga) {
    const std::size_t s = static_cast<std::size_t>(riga);
    return {f.Text1(riga).Text(), f.Text2(riga).Text(), f.Combo1(riga).Text(), ParStringa[s], Polinomi[s],
            ParLegge[s], RaccordoPrecedente[s]};
}

void PosaRiga(FormLeggi& f, int riga, const DatiRiga& dati) {
    const std::size_t s = static_cast<std::size_t>(riga);
    f.Text1(riga).SetText(dati.larghezza);
    f.Text2(riga).SetText(dati.alzata);
    // The law box is editable: a text set by code runs no Click.
    f.Combo1(riga).SetText(dati.legge);
    ParStringa[s] = dati.parametri;
    Polinomi[s] = dati.polinomio;
    ParLegge[s] = dati.parLegge;
    RaccordoPrecedente[s] = dati.raccordo;
}

} // namespace EditorLeggi

void FormLeggi::Command4_Click(int Index) {
    // The clicked row and every row below it move down one place; what row 31
    // held is lost. The new dwell keeps the model slots the clicked row had:
    // a dwell reads none of them.
    for (int r = NumeroRighe; r > Index; --r) PosaRiga(*this, r, CopiaRiga(*this, r - 1));
    Text1(Index).SetText("1");
    Text2(Index).SetText("0");
    Combo1(Index).SetText(ModLingua::Traduci("sosta", true));
    ControllaLegge(static_cast<int16_t>(Index), true, true);
    AggiornaGrafico();
}

void FormLeggi::Command5_Click(int Index) {
    for (int r = Index; r < NumeroRighe; ++r) PosaRiga(*this, r, CopiaRiga(*this, r + 1));
    Text1(NumeroRighe).SetText("");
    Text2(NumeroRighe).SetText("");
    Combo1(NumeroRighe).SetText("");
    // Without a law the reset empties the row's parameter string and clears its
    // continuity flag.
    ControllaLegge(NumeroRighe, true, true);
    AggiornaGrafico();
}

void FormLeggi::Command6_Click() { ModCalcolatrice::ApriCalcolatrice(); }

void FormLeggi::CollegaComandiTabella() {
    Command4.Collega([this](ui::CommandButton& b) {
        const int i = b.Index();
        b.Click = [this, i] { Command4_Click(i); };
    });
    Command5.Collega([this](ui::CommandButton& b) {
        const int i = b.Index();
        b.Click = [this, i] { Command5_Click(i); };
    });
    Text1.Collega([this](ui::TextBox& t) {
        const int i = t.Index();
        t.KeyPress = [this, i](int& KeyAscii) { Text1_KeyPress(i, KeyAscii); };
        t.LostFocus = [this, i] { Text1_LostFocus(i); };
        t.DblClick = [this, i] { Text1_DblClick(i); };
    });
    Text2.Collega([this](ui::TextBox& t) {
        const int i = t.Index();
        t.KeyPress = [this, i](int& KeyAscii) { Text2_KeyPress(i, KeyAscii); };
        t.LostFocus = [this, i] { Text2_LostFocus(i); };
        t.DblClick = [this, i] { Text2_DblClick(i); };
    });
    Text13.KeyPress = [this](int& KeyAscii) { Text13_KeyPress(KeyAscii); };
    Text13.LostFocus = [this] { Text13_LostFocus(); };
    Text14.KeyPress = [this](int& KeyAscii) { Text14_KeyPress(KeyAscii); };
    Text14.LostFocus = [this] { Text14_LostFocus(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command10.Click = [this] { Command10_Click(); };
}
