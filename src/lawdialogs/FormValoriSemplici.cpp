/*
 * Implements the three small law dialogs. Each constructor lays out its rows of label and box with
 * Riga, and the pair CaricaParametri and MemorizzaParametri moves text between the boxes and the
 * current segment. FormLeggeDummy reads and writes the editor's width and rise boxes of segment
 * TrattoCorrente; the law name is shown but never written back. FormMotoArmonico and FormSMVcost
 * read and write the segment's parameter string in ParStringa, with no parsing or checking on the
 * way.
 */
#include "lawdialogs/FormValoriSemplici.h"

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "lawdialogs/Illustrazioni.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

namespace {

// Returns a reference, so assigning to the result writes straight into ParStringa; at() throws for
// an index outside the table.
std::string& ParametriTratto() { return ParStringa.at(static_cast<std::size_t>(TrattoCorrente)); }

// Puts the label at left 120 and its box at left 3240 on the same top; the callers space rows 480
// apart, and the default text stays only until CaricaParametri overwrites it.
void Riga(ui::Label& l, const char* etichetta, ui::TextBox& t, const char* testo, double top) {
    l.SetCaption(etichetta);
    l.Move(120, top, 3000, 255);
    t.SetText(testo);
    t.Move(3240, top, 1935, 315);
}

} // namespace

FormLeggeDummy::FormLeggeDummy()
    : DialogoLegge("FormLeggeDummy", "Rotavia", PulsanteOk::Command2, true), Label1(*this, "Label1"),
      Label2(*this, "Label2"), Label3(*this, "Label3"), Text1(*this, "Text1"), Text2(*this, "Text2"),
      Text3(*this, "Text3") {
    Riga(Label2, "Legge", Text2, "0", 480);
    // Disabled so the law name is read only; MemorizzaParametri never copies Text2 back.
    Text2.SetEnabled(false);
    Riga(Label1, "Ampiezza", Text1, "0", 960);
    Riga(Label3, "Alzata", Text3, "0", 1440);
}

void FormLeggeDummy::CaricaParametri() {
    FormLeggi& editor = Editor();
    // The editor's Text1 is the width and its Text2 the rise, so the dialog's Text3 pairs with the
    // editor's Text2, here and in MemorizzaParametri.
    Text1.SetText(editor.Text1(TrattoCorrente).Text());
    Text2.SetText(editor.Combo1(TrattoCorrente).Text());
    Text3.SetText(editor.Text2(TrattoCorrente).Text());
    // A dwell keeps its rise.
    Text3.SetEnabled(!LeggeDelTrattoE("sosta"));
}

void FormLeggeDummy::MemorizzaParametri() {
    FormLeggi& editor = Editor();
    editor.Text1(TrattoCorrente).SetText(Text1.Text());
    editor.Text2(TrattoCorrente).SetText(Text3.Text());
}

FormMotoArmonico::FormMotoArmonico()
    : DialogoLegge("FormMotoArmonico", "Rotavia [Moto Armonico Semplice]"), Picture1(*this, "Picture1"),
      Label1(*this, "Label1"), Label2(*this, "Label2"), Text1(*this, "Text1"), Text2(*this, "Text2") {
    Picture1.Move(120, 120, 6540, 4800);
    IllustraMotoArmonico(Picture1);
    Riga(Label1, "N. di sinusoidi", Text1, "2", 5160);
    Riga(Label2, "Ampiezza ", Text2, "4", 5640);
    // The colour of the peak-to-peak mark of the illustration.
    Text2.BackColor = ui::RGB(255, 128, 128);
}

void FormMotoArmonico::CaricaParametri() {
    // Split at the first "-": a negative amplitude keeps its sign ("2--4").
    const auto [numero, ampiezza] = DividiAlPrimo(ParametriTratto(), '-');
    Text1.SetText(numero);
    Text2.SetText(ampiezza);
}

// Joins with "-" so that CaricaParametri's split at the first "-" gives the two texts back: "2"
// and "-4" become "2--4".
void FormMotoArmonico::MemorizzaParametri() { ParametriTratto() = Text1.Text() + "-" + Text2.Text(); }

FormSMVcost::FormSMVcost()
    : DialogoLegge("FormSMVcost", "Rotavia [Sinusoidale modificata con tratto a velocità costante]"),
      Picture1(*this, "Picture1"), Label1(*this, "Label1"), Text1(*this, "Text1") {
    Picture1.Move(120, 120, 6540, 4800);
    IllustraSMVcost(Picture1);
    Riga(Label1, "Percentuale tratto a velocotà costante (>0 e <100)", Text1, "0", 5160);
}

// The whole parameter string is the percentage, copied unchanged both ways.
void FormSMVcost::CaricaParametri() { Text1.SetText(ParametriTratto()); }

void FormSMVcost::MemorizzaParametri() { ParametriTratto() = Text1.Text(); }
