/*
 * Edits a law given as a free expression in x, stored unchanged as the segment's parameter string.
 * CaricaParametri and MemorizzaParametri copy that string to and from the box. OK evaluates the
 * expression at 0 and at 1 through ModLeggi::ValutaLeggeUtente and stores and closes only when the
 * results are 0 and 1.
 */
#include "lawdialogs/FormLeggeUtente.h"

#include <cmath>

#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

namespace {

// The current segment's index into ParStringa.
std::size_t Segmento() { return static_cast<std::size_t>(TrattoCorrente); }

} // namespace

FormLeggeUtente::FormLeggeUtente()
    : DialogoLegge("FormLeggeUtente", "Rotavia [Legge Utente]"), Label2(*this, "Label2"), Label3(*this, "Label3"),
      Label1(*this, "Label1"), Text1(*this, "Text1") {
    Label2.SetCaption("Inserire un'espressione nella variabile x. ");
    Label2.Move(120, 240, 6540, 255);
    Label3.SetCaption("L'equazione è adimensionale. Cioè y(0)=0 e y(1)=1, come in letteratura");
    Label3.Move(120, 600, 6540, 495);
    Label1.SetCaption("y (x) =");
    Label1.Font.Size = 18;
    Label1.Move(120, 1440, 1335, 495);
    // The default passes OK's check: y(0) = 0 and y(1) = 10 - 15 + 6 = 1.
    Text1.SetText("10*x^3-15*x^4+6*x^5");
    Text1.Font.Size = 12;
    Text1.Move(1560, 1440, 5100, 435);
}

void FormLeggeUtente::CaricaParametri() { Text1.SetText(ParStringa.at(Segmento())); }

void FormLeggeUtente::MemorizzaParametri() { ParStringa.at(Segmento()) = Text1.Text(); }

// For example, "x^2" is accepted, while "2*x" gives y(1) = 2 and is refused with both values in
// the message. Each bound is within 1e-5.
void FormLeggeUtente::OK_Click() {
    const double y0 = ModLeggi::ValutaLeggeUtente(Text1.Text(), 0.0);
    const double y1 = ModLeggi::ValutaLeggeUtente(Text1.Text(), 1.0);
    if (std::abs(y0) < 1e-5 && std::abs(y1 - 1) < 1e-5) {
        MemorizzaParametri();
        Chiudi();
        return;
    }
    // Refused: nothing stored, the dialog stays open on the expression.
    ui::MsgBox(ModLingua::Traduci("La legge di moto inserita non è corretta. Deve essere y(0)=0 e y(1)=1.", true) +
                   "\r\n" + ModLingua::Traduci("Invece y(0)=", true) + runtime::FormaGenerale(y0) +
                   ModLingua::Traduci(" e y(1)=", true) + runtime::FormaGenerale(y1),
               ui::vbExclamation);
}
