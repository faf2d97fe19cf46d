/*
 * Three dialogs whose segment parameter string holds two values joined by one separator.
 * CaricaParametri splits the string with DividiAlPrimo into two boxes or controls, and
 * MemorizzaParametri joins them back. FormPolyPntIntermedio also reads and writes the segment's
 * width and rise in the editor's row boxes, Text1 and Text2. FormDudley is the only one that
 * rewrites a value, the exponent, as a number rather than storing the typed text.
 */
#include "lawdialogs/FormPolinomiDueValori.h"

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "lawdialogs/Illustrazioni.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Numeri.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

namespace {

// Returns a reference, so assigning to the result writes straight into ParStringa for the current
// segment.
std::string& ParametriTratto() { return ParStringa.at(static_cast<std::size_t>(TrattoCorrente)); }

// A right-aligned value box of fixed size with its default text.
void Casella(ui::TextBox& t, const char* testo, double left, double top) {
    t.SetText(testo);
    t.Alignment = ui::vbRightJustify;
    t.Move(left, top, 1215, 315);
}

} // namespace

FormPolyPntIntermedio::FormPolyPntIntermedio()
    : DialogoLegge("FormPolyPntIntermedio", "Rotavia [Polinomiale per punto intermedio]"),
      Picture1(*this, "Picture1"), Text1(*this, "Text1"), Text2(*this, "Text2"), Text3(*this, "Text3"),
      Text4(*this, "Text4") {
    Picture1.Move(1440, 120, 5220, 5400);
    IllustraPuntoIntermedio(Picture1);
    Casella(Text1, "2", 2400, 5640);
    Text1.BackColor = ui::RGB(0, 192, 192);
    Casella(Text2, "4", 120, 2400);
    Text2.BackColor = ui::RGB(255, 128, 128);
    Casella(Text3, "0", 120, 600);
    Casella(Text4, "0", 4200, 6120);
}

void FormPolyPntIntermedio::CaricaParametri() {
    // The string splits at ';' into the abscissa and the displacement. The width and rise come
    // from the editor's row instead of the string.
    const auto [x, y] = DividiAlPrimo(ParametriTratto(), ';');
    Text1.SetText(x);
    Text2.SetText(y);
    FormLeggi& editor = Editor();
    Text4.SetText(editor.Text1(TrattoCorrente).Text());
    Text3.SetText(editor.Text2(TrattoCorrente).Text());
}

void FormPolyPntIntermedio::MemorizzaParametri() {
    FormLeggi& editor = Editor();
    editor.Text1(TrattoCorrente).SetText(Text4.Text());
    editor.Text2(TrattoCorrente).SetText(Text3.Text());
    // For example, the defaults give "2;4", stored as typed without checking.
    ParametriTratto() = Text1.Text() + ";" + Text2.Text();
}

FormP9::FormP9()
    : DialogoLegge("FormP9", "Rotavia [Legge P9 (BB,BM)]"), Picture1(*this, "Picture1"), Label1(*this, "Label1"),
      Label3(*this, "Label3"), Text1(*this, "Text1"), Text2(*this, "Text2") {
    Picture1.Move(120, 120, 6540, 5400);
    IllustraP9(Picture1);
    Label1.SetCaption("BB");
    Label1.Move(120, 5760, 735, 255);
    // With the defaults the stored string is "120;-30".
    Casella(Text1, "120", 960, 5760);
    Label3.SetCaption("BM");
    Label3.Move(3360, 5760, 735, 255);
    Casella(Text2, "-30", 4200, 5760);
}

void FormP9::CaricaParametri() {
    const auto [bb, bm] = DividiAlPrimo(ParametriTratto(), ';');
    Text1.SetText(bb);
    Text2.SetText(bm);
}

void FormP9::MemorizzaParametri() { ParametriTratto() = Text1.Text() + ";" + Text2.Text(); }

FormDudley::FormDudley()
    : DialogoLegge("FormDudley", "Rotavia [Legge polinomiale Dudley generica]"), Picture1(*this, "Picture1"),
      Label1(*this, "Label1"), Text1(*this, "Text1"), Option1(*this, "Option1"), Option2(*this, "Option2") {
    Picture1.Move(120, 120, 6540, 4800);
    IllustraDudley(Picture1);
    Label1.SetCaption("p");
    Label1.Move(120, 5160, 735, 255);
    Casella(Text1, "10", 960, 5160);
    Option1.SetCaption("Diretta");
    Option1.Move(120, 5640, 2000, 255);
    Option2.SetCaption("Inversa");
    Option2.Move(2400, 5640, 2000, 255);
    Option1.SetValue(true);
}

void FormDudley::CaricaParametri() {
    // The exponent and the form are separated by '|' here, not ';'.
    const auto [p, forma] = DividiAlPrimo(ParametriTratto(), '|');
    Text1.SetText(p);
    // As the law library reads it: 0 is the inverse form, any other number the direct one.
    if (ModLeggi::LeggiNumero(forma) != 0)
        Option1.SetValue(true);
    else
        Option2.SetValue(true);
}

// The exponent passes through NumeroIniziale and FormaConSegno, so only its number is kept. The
// form is appended as "|1" for direct or "|0" for inverse, matching what CaricaParametri reads.
void FormDudley::MemorizzaParametri() {
    ParametriTratto() =
        runtime::FormaConSegno(runtime::NumeroIniziale(Text1.Text())) + (Option1.Value() ? "|1" : "|0");
}
