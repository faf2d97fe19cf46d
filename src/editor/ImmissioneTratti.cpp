// Typing a segment's width and rise: Enter evaluates the text as an expression,
// leaving the box takes its leading number as it stands, a double click fills in
// the value that closes the cycle (width) or brings the displacement back to
// zero (rise). A width must stay positive. Each change moves the next row's start
// label and recomputes the motion.
#include <exception>
#include <string>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;

namespace {

constexpr int TastoInvio = 13;

double Val(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// Enter in a width or rise box: the box takes the value of its expression in the
// general number form. A text the evaluator cannot read (a syntax, sign, bracket
// or decimal-mark fault) stays as typed, and the evaluator says what is wrong;
// an arithmetic failure inside a readable expression counts as the evaluator
// counts it.
void ValutaCasella(ui::TextBox& casella) {
    const std::string testo = casella.Text();
    try {
        Evaluator valutatore;
        valutatore.Evaluate(testo, true);
        switch (valutatore.Error()) {
        case 1:
        case 2:
        case 4:
        case 8: Evaluator().Evaluate(testo, false); return;
        default: break;
        }
        casella.SetText(runtime::FormaLocale(RisultatoValutazione));
    } catch (const std::exception& e) {
        // An expression too long, or a sum that overflows: the text stays as typed.
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

// Entry handlers hand an unexpected error (a number too large for a double) to
// the common error report.
template <class Azione>
void Protetto(Azione&& azione) {
    try {
        azione();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

} // namespace

void FormLeggi::ControllaLarghezza(int Index) {
    ui::TextBox& larghezza = Text1(Index);
    if (Val(larghezza.Text()) > 0) return;
    larghezza.SetText("1");
    ui::MsgBox(ModLingua::Traduci("L'ampiezza del settore ", true) + std::to_string(Index) +
                   ModLingua::Traduci(" non può essere nulla o negativa", true),
               ui::vbExclamation, ui::TitoloApplicazione);
}

void FormLeggi::InizioSuccessivo(int Index, bool ascissa) {
    if (Index >= NumeroRighe) return;
    ui::TextBox& inizioMoto = ascissa ? Text13 : Text14;
    ui::Matrice<ui::Label>& inizi = ascissa ? Label13 : Label15;
    ui::Matrice<ui::TextBox>& valori = ascissa ? Text1 : Text2;
    const double inizio = Index == 1 ? Val(inizioMoto.Text()) : Val(inizi(Index).Caption());
    inizi(Index + 1).SetCaption(Visualizzato(runtime::Somma(inizio, Val(valori(Index).Text()))));
}

void FormLeggi::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != TastoInvio) return;
    Protetto([&] {
        ValutaCasella(Text1(Index));
        ControllaLarghezza(Index);
        InizioSuccessivo(Index, true);
        AggiornaGrafico();
        Text1(Index).SetFocus();
    });
}

void FormLeggi::Text1_LostFocus(int Index) {
    Protetto([&] {
        ControllaLarghezza(Index);
        InizioSuccessivo(Index, true);
        AggiornaGrafico();
    });
}

void FormLeggi::Text1_DblClick(int Index) {
    // The row then ends at 360; the width is checked when the box is left.
    Protetto([&] {
        Text1(Index).SetText(runtime::FormaLocale(runtime::Differenza(360, Val(Label13(Index).Caption()))));
        AggiornaGrafico();
    });
}

void FormLeggi::Text2_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != TastoInvio) return;
    Protetto([&] {
        ValutaCasella(Text2(Index));
        InizioSuccessivo(Index, false);
        AggiornaGrafico();
        Text2(Index).SetFocus();
    });
}

void FormLeggi::Text2_LostFocus(int Index) {
    Protetto([&] {
        InizioSuccessivo(Index, false);
        AggiornaGrafico();
    });
}

void FormLeggi::Text2_DblClick(int Index) {
    // The row then ends at displacement 0.
    Protetto([&] {
        Text2(Index).SetText(runtime::FormaLocale(-Val(Label15(Index).Caption())));
        AggiornaGrafico();
    });
}

void FormLeggi::Text13_KeyPress(int& KeyAscii) {
    if (KeyAscii == TastoInvio) Text13_LostFocus();
}

void FormLeggi::Text13_LostFocus() {
    Protetto([&] {
        InizioSuccessivo(1, true);
        AggiornaGrafico();
    });
}

void FormLeggi::Text14_KeyPress(int& KeyAscii) {
    if (KeyAscii == TastoInvio) Text14_LostFocus();
}

void FormLeggi::Text14_LostFocus() {
    Protetto([&] {
        InizioSuccessivo(1, false);
        AggiornaGrafico();
    });
}
