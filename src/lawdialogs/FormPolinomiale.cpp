/*
 * Edits a polynomial law of five terms for the current segment, in a free form or a boundary form.
 * Loading takes the width and rise from the editor's row and the terms and conditions from the
 * segment's Polinomi entry. In the free form, editing a term recomputes the lift. In the boundary
 * form, editing the lift, the width or a condition recomputes the three upper coefficients.
 * Storing writes the width and rise back to the editor, recomputes, then fills the Polinomi entry,
 * RaccordoPrecedente and the parameter string. The previous segment's end velocity can seed v0
 * through VelocitaPrecedente.
 */
#include "lawdialogs/FormPolinomiale.h"

#include <cmath>
#include <optional>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::Polinomi;
using EditorLeggi::RaccordoPrecedente;
using EditorLeggi::TrattoCorrente;

namespace {

// The number of terms; the coefficient and exponent arrays run from 1 to 5.
constexpr int Termini = 5;

std::size_t Segmento() { return static_cast<std::size_t>(TrattoCorrente); }

double Valore(const ui::TextBox& t) { return runtime::NumeroIniziale(t.Text()); }

std::string Testo(double v) { return runtime::FormaGenerale(v); }

// The end velocity of the previous segment per unit of abscissa: 0 after a
// catalogue heading or before the first segment; none for a width of 0.
std::optional<double> VelocitaPrecedente() {
    // The segment before the current one. p < 1 means the current segment is the first, which has
    // no segment before it.
    const int p = TrattoCorrente - 1;
    if (p < 1) return 0.0;
    FormLeggi& editor = Editor();
    if (editor.Combo1(p).Text().starts_with("--")) return 0.0;
    const double larghezza = runtime::NumeroIniziale(editor.Text1(p).Text());
    if (larghezza == 0) return std::nullopt;
    // The previous row's velocity as ValutaRiga returns it, divided by that row's width. For
    // example, 30 over a width of 60 gives 0.5.
    return ValutaRiga(p, 1, ParStringa.at(static_cast<std::size_t>(p)), EditorLeggi::AscissaInMm).V / larghezza;
}

} // namespace

// PulsanteOk::Command1 makes Command1 the OK button.
FormPolinomiale::FormPolinomiale()
    : DialogoLegge("FormPolinomiale", "Rotavia [Polinomiale]", PulsanteOk::Command1), Option1(*this, "Option1"),
      Option2(*this, "Option2"), Label19(*this, "Label19"), b(*this, "b"), Label18(*this, "Label18"), h(*this, "h"),
      Text1(*this, "Text1", 1, Termini), Text2(*this, "Text2", 1, Termini), Label1(*this, "Label1"),
      Label2(*this, "Label2"), Label4(*this, "Label4"), Label8(*this, "Label8"), Label10(*this, "Label10"),
      Label12(*this, "Label12"), Label3a(*this, "Label3a"), Label7(*this, "Label7"), Label9(*this, "Label9"),
      Label13a(*this, "Label13a"), Label14(*this, "Label14"), v0(*this, "v0"), Label15(*this, "Label15"),
      a0(*this, "a0"), Label16(*this, "Label16"), v1(*this, "v1"), Label17(*this, "Label17"), a1(*this, "a1"),
      Check1(*this, "Check1") {
    Option1.SetCaption("Legge di moto polinomiale (inserire 6 coefficienti e 6 esponenti). In alternativa, usare la "
                       "legge di moto utente: si puoò scrivere qualunque espressione matematica");
    Option1.Move(120, 120, 6540, 615);
    Option2.SetCaption("Legge di moto polinomiale di 5° grado con condizioni al contorno su velocità e accelerazione. "
                       "In alternativa usare la legge di moto per condizioni su VAJ");
    Option2.Move(120, 840, 6540, 615);
    Option1.SetValue(true);
    Label19.SetCaption("Ampiezza settore");
    Label19.Move(120, 1680, 1500, 255);
    b.Move(1680, 1680, 1215, 315);
    Label18.SetCaption("Alzata = ");
    Label18.Move(3240, 1680, 1000, 255);
    h.Move(4320, 1680, 1215, 315);

    // y = c1 x^e1 + c2 x^e2 + ... + c5 x^e5, one term per row.
    Label1.SetCaption("y = ");
    Label1.Move(120, 2280, 480, 255);
    // These defaults give y = 10x^3 - 15x^4 + 6x^5, whose lift is 1 over a width of 1. Rows 4 and
    // 5 start empty.
    const char* coefficienti[] = {"10", "-15", "6", "", ""};
    const char* esponenti[] = {"3", "4", "5", "", ""};
    ui::Label* x[] = {&Label2, &Label4, &Label8, &Label10, &Label12};
    ui::Label* piu[] = {&Label3a, &Label7, &Label9, &Label13a};
    for (int i = 1; i <= Termini; ++i) {
        // The rows are 420 apart, so row 5's top is 2280 + 4 * 420 = 3960.
        const double top = 2280 + (i - 1) * 420;
        Text1(i).SetText(coefficienti[i - 1]);
        Text1(i).Alignment = ui::vbRightJustify;
        Text1(i).Move(600, top, 1800, 315);
        x[i - 1]->SetCaption("x");
        x[i - 1]->Move(2460, top, 200, 255);
        Text2(i).SetText(esponenti[i - 1]);
        Text2(i).Font.Size = 6;
        // The exponent box is small and raised by 120 so that it reads as a superscript of the "x"
        // beside it.
        Text2(i).Move(2680, top - 120, 500, 255);
        if (i < Termini) {
            piu[i - 1]->SetCaption("+");
            piu[i - 1]->Move(3240, top, 200, 255);
        }
    }

    const struct {
        ui::Label* etichetta;
        const char* testo;
        ui::TextBox* casella;
        double left, top;
    } condizioni[] = {{&Label14, "velocità iniziale", &v0, 3600, 2280},
                      {&Label15, "accelerazione iniziale", &a0, 3600, 2700},
                      {&Label16, "velocità finale", &v1, 3600, 3120},
                      {&Label17, "accelerazione finale", &a1, 3600, 3540}};
    for (const auto& c : condizioni) {
        c.etichetta->SetCaption(c.testo);
        c.etichetta->Move(c.left, c.top, 1800, 255);
        c.casella->Move(c.left + 1860, c.top, 1095, 315);
    }
    Check1.SetCaption("= velocità finale del tratto precedente");
    Check1.Move(3600, 4080, 3060, 255);
    // This matches Option1 being selected above.
    FormaLibera();

    // Enter or leaving a box recomputes: the lift in the free form, the
    // coefficients in the boundary form.
    const auto collega = [](ui::TextBox& t, std::function<void()> calcolo) {
        t.LostFocus = Protetto(calcolo);
        t.KeyPress = Protetto([calcolo](int& tasto) {
            if (tasto == 13) calcolo();
        });
    };
    const auto coefficienti_ = [this] { CalcolaCoefficienti(); };
    const auto alzata = [this] { CalcolaAlzata(); };
    // The width feeds both forms, so it recomputes whichever form is selected.
    collega(b, [this] { Option2.Value() ? CalcolaCoefficienti() : CalcolaAlzata(); });
    for (ui::TextBox* t : {&h, &v0, &a0, &v1, &a1}) collega(*t, coefficienti_);
    for (int i = 1; i <= Termini; ++i) {
        collega(Text1(i), alzata);
        collega(Text2(i), alzata);
    }
    Option1.Click = Protetto([this] { Option1_Click(); });
    Option2.Click = Protetto([this] { Option2_Click(); });
    // Toggling the check recomputes the coefficients. That step also records the link flag and,
    // when checked, pulls v0 from the previous segment.
    Check1.Click = Protetto(coefficienti_);
}

// In the free form the lift is computed, so h is locked. The condition boxes are hidden while
// their labels stay.
void FormPolinomiale::FormaLibera() {
    for (int i = 1; i <= Termini; ++i) {
        Text1(i).SetEnabled(true);
        Text2(i).SetEnabled(true);
    }
    h.SetEnabled(false);
    for (ui::TextBox* t : {&v0, &v1, &a0, &a1}) t->SetVisible(false);
    Check1.SetEnabled(false);
}

void FormPolinomiale::FormaAlContorno() {
    for (int i = 1; i <= Termini; ++i) {
        Text1(i).SetEnabled(false);
        Text2(i).SetEnabled(false);
    }
    h.SetEnabled(true);
    for (ui::TextBox* t : {&v0, &v1, &a0, &a1}) t->SetVisible(true);
    // The first segment has no segment before it.
    if (TrattoCorrente == 1) {
        Check1.SetEnabled(false);
        Check1.SetValue(ui::vbUnchecked);
    } else {
        Check1.SetEnabled(true);
    }
}

void FormPolinomiale::Option1_Click() { FormaLibera(); }

// The coefficients are recomputed at once, so the term boxes show the quintic for the current
// conditions.
void FormPolinomiale::Option2_Click() {
    FormaAlContorno();
    CalcolaCoefficienti();
}

// For example, with the defaults and b = 2 the lift is 10*8 - 15*16 + 6*32 = 32.
void FormPolinomiale::CalcolaAlzata() {
    const double larghezza = Valore(b);
    double alzata = 0;
    for (int i = 1; i <= Termini; ++i) alzata += Valore(Text1(i)) * std::pow(larghezza, Valore(Text2(i)));
    // A power that cannot be taken (a negative width to a fractional exponent,
    // 0 to a negative one) leaves the lift as it was.
    if (std::isfinite(alzata)) h.SetText(Testo(alzata));
}

// Solves y = v0 x + (a0/2) x^2 + c3 x^3 + c4 x^4 + c5 x^5 for y(B) = H, y'(B) = V1 and y''(B) =
// A1, with y(0) = 0, y'(0) = v0 and y''(0) = a0 built in. For example, with B = 1, H = 1 and every
// condition 0, this gives c3 = 10, c4 = -15 and c5 = 6.
void FormPolinomiale::CalcolaCoefficienti() {
    if (Check1.Value() == ui::vbChecked) {
        RaccordoPrecedente.at(Segmento()) = true;
        // Without the previous velocity (a previous width of 0) v0 stays as it is.
        if (const std::optional<double> v = VelocitaPrecedente()) v0.SetText(Testo(*v));
    } else {
        RaccordoPrecedente.at(Segmento()) = false;
    }
    // A width of 0 becomes 1, so the divisions below have a nonzero B.
    if (Valore(b) == 0) b.SetText("1");
    Text1(1).SetText(Testo(Valore(v0)));
    Text2(1).SetText("1");
    Text1(2).SetText(Testo(Valore(a0) / 2));
    Text2(2).SetText("2");
    const double B = Valore(b), H = Valore(h), V1 = Valore(v1), A1 = Valore(a1);
    const double c1 = Valore(Text1(1)), c2 = Valore(Text1(2));
    const double B2 = B * B;
    const double c3 = (20 * H - 8 * B * V1 - 12 * B * c1 - 6 * B2 * c2 + B2 * A1) / (2 * B2 * B);
    const double c4 = (-15 * H + 7 * B * V1 + 8 * B * c1 + 3 * B2 * c2 - B2 * A1) / (B2 * B2);
    const double c5 = (12 * H - 6 * B * V1 - 6 * B * c1 - 2 * B2 * c2 + B2 * A1) / (2 * B2 * B2 * B);
    // A width so small that its powers vanish leaves the coefficients shown.
    if (!std::isfinite(c3) || !std::isfinite(c4) || !std::isfinite(c5)) return;
    const double c[] = {c3, c4, c5};
    for (int i = 3; i <= Termini; ++i) {
        Text1(i).SetText(Testo(c[i - 3]));
        // The exponents 3, 4 and 5 are written as whole numbers.
        Text2(i).SetText(std::to_string(i));
    }
}

// The current link flag is kept in raccordoIniziale_ so that Annulla can restore it. In the
// boundary form the coefficients are recomputed from the conditions rather than taken from the
// stored pairs.
void FormPolinomiale::CaricaParametri() {
    EditorLeggi::AppExcel = spreadsheet::ApplicazioneInEsecuzione();
    const std::size_t i = Segmento();
    raccordoIniziale_ = RaccordoPrecedente.at(i);
    Check1.SetValue(RaccordoPrecedente.at(i) ? ui::vbChecked : ui::vbUnchecked);
    FormLeggi& editor = Editor();
    b.SetText(editor.Text1(TrattoCorrente).Text());
    h.SetText(editor.Text2(TrattoCorrente).Text());
    if (Valore(b) == 0) b.SetText("1");
    const PolinomioLegge& p = Polinomi.at(i);
    if (p.Condizioni) {
        Option2.SetValue(true);
        v0.SetText(Testo(p.V0));
        a0.SetText(Testo(p.A0));
        v1.SetText(Testo(p.V1));
        a1.SetText(Testo(p.A1));
        FormaAlContorno();
        CalcolaCoefficienti();
    } else {
        Option1.SetValue(true);
        const double coppie[][2] = {{p.Coefficiente1, p.Esponente1},
                                    {p.Coefficiente2, p.Esponente2},
                                    {p.Coefficiente3, p.Esponente3},
                                    {p.Coefficiente4, p.Esponente4},
                                    {p.Coefficiente5, p.Esponente5}};
        for (int k = 1; k <= Termini; ++k) {
            Text1(k).SetText(Testo(coppie[k - 1][0]));
            Text2(k).SetText(Testo(coppie[k - 1][1]));
        }
        // The lift box keeps the editor's rise; the end conditions keep what they held.
        FormaLibera();
    }
}

// The width and rise go to the editor's row before the recomputation. The Polinomi entry then
// receives the form, the link flag, all five pairs and the four conditions, and TestoPolinomio
// turns it into the parameter string.
void FormPolinomiale::MemorizzaParametri() {
    FormLeggi& editor = Editor();
    editor.Text2(TrattoCorrente).SetText(h.Text());
    editor.Text1(TrattoCorrente).SetText(b.Text());
    if (Option1.Value())
        CalcolaAlzata();
    else
        CalcolaCoefficienti();
    PolinomioLegge& p = Polinomi.at(Segmento());
    p.Condizioni = Option2.Value();
    const bool raccordo = Check1.Value() == ui::vbChecked;
    p.Raccordo = raccordo;
    RaccordoPrecedente.at(Segmento()) = raccordo;
    double* campi[][2] = {{&p.Coefficiente1, &p.Esponente1},
                          {&p.Coefficiente2, &p.Esponente2},
                          {&p.Coefficiente3, &p.Esponente3},
                          {&p.Coefficiente4, &p.Esponente4},
                          {&p.Coefficiente5, &p.Esponente5}};
    for (int k = 1; k <= Termini; ++k) {
        *campi[k - 1][0] = Valore(Text1(k));
        *campi[k - 1][1] = Valore(Text2(k));
    }
    p.V0 = Valore(v0);
    p.A0 = Valore(a0);
    p.V1 = Valore(v1);
    p.A1 = Valore(a1);
    ParStringa.at(Segmento()) = EditorLeggi::TestoPolinomio(p);
}

void FormPolinomiale::Annulla_Click() {
    // Each recomputation sets the flag as the box stands; a cancelled choice
    // must not reach the editor's next recomputation of the row.
    RaccordoPrecedente.at(Segmento()) = raccordoIniziale_;
    Chiudi();
}
