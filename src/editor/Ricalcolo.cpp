// The central recomputation after every change of the segment table: segments
// that carry the velocity of the one before are made to meet it, the start
// labels follow the rows, the boundary points are rebuilt, and the plots, the
// markers, the slider and the range labels are redone.
#include <cmath>
#include <optional>
#include <string>

#include "editor/CatalogoLeggi.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "services/ModForm.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;
using runtime::Controllato;
using runtime::Differenza;
using runtime::Prodotto;
using runtime::Quoziente;
using runtime::Somma;

namespace {

double Val(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// The laws whose segments may meet the velocity of the segment before.
enum LeggeConRaccordo { VelCostante, Polinomiale, Cicloide, Armonica };
NomiVisualizzati& LeggiConRaccordo() {
    static NomiVisualizzati nomi(
        {"vel. costante", "polinomiale per coefficienti o condizioni al contorno", "cicloide", "armonica"});
    return nomi;
}

// The start fraction t from which a cycloidal or harmonic segment of rise h over
// width b starts with the velocity obiettivo: the first candidate within 0.001,
// not the closest. The candidates grow by repeated addition of 0.001, so the
// sum passes 0.999 one step early and the last one is about 0.998.
std::optional<double> FrazioneIniziale(bool cicloide, double obiettivo, double h, double b) {
    constexpr double pi = ModLeggi::PiGreco;
    for (double t = 0; t <= 0.999; t += 0.001) {
        double v;
        if (cicloide) {
            const double y = t - std::sin(2 * pi * t) / (2 * pi);
            const double H = Quoziente(h, 1 - y);
            v = Quoziente(Controllato(H * (1 - std::cos(2 * pi * t))), b);
        } else {
            const double y = (1 - std::cos(pi * t)) / 2;
            const double H = Quoziente(h, 1 - y);
            v = Quoziente(Controllato(H / 2 * pi * std::sin(pi * t)), b);
        }
        if (std::abs(obiettivo - v) < 0.001) return t;
    }
    return std::nullopt;
}

// The quintic y(s), s from 0 to b, with y(0) = 0, y'(0) = v0, y''(0) = a0,
// y(b) = h, y'(b) = v1, y''(b) = a1, into the coefficients of the record. A
// width of 0 stops it (division by zero) after the first two coefficients.
void QuinticaAlContorno(PolinomioLegge& p, double b, double h, double v0) {
    const double v1 = p.V1, a0 = p.A0, a1 = p.A1;
    p.Coefficiente1 = v0;
    p.Coefficiente2 = a0 / 2;
    const double b2 = Prodotto(b, b);
    p.Coefficiente3 = Quoziente(Controllato(20 * h - (12 * v0 + 8 * v1) * b - (3 * a0 - a1) * b2),
                                Prodotto(2, Prodotto(b2, b)));
    p.Coefficiente4 = Quoziente(Controllato(-30 * h + (16 * v0 + 14 * v1) * b + (3 * a0 - 2 * a1) * b2),
                                Prodotto(2, Prodotto(b2, b2)));
    p.Coefficiente5 = Quoziente(Controllato(12 * h - 6 * (v0 + v1) * b - (a0 - a1) * b2),
                                Prodotto(2, Prodotto(Prodotto(b2, b2), b)));
}

// The constant-velocity dialog stores "b" when the width follows from the rise;
// the writer of the table may have put its apostrophe in front.
bool LarghezzaDallAlzata(const std::string& parametri) { return parametri == "b" || parametri == "'b"; }

} // namespace

void FormLeggi::AggiornaGrafico() {
    try {
        CondizioniAlContorno();
        RicostruisciPunti();
    } catch (const std::exception& e) {
        // The rows above the failing one keep what was written; the labels below,
        // the boundary points and the plots keep their previous state.
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }
    RidisegnaGrafici();
}

double FormLeggi::VelocitaFinale(int riga) {
    // The hidden row 0 before the first segment holds no law: the motion starts from rest.
    if (riga < 1) return 0;
    const std::string& legge = Combo1(riga).Text();
    if (legge.starts_with("--")) return 0;
    // The start labels as displayed, rounded to the display format.
    const double inizio = Val(Label13(riga).Caption());
    const double larghezza = Val(Text1(riga).Text());
    const double sIniziale = Val(Label15(riga).Caption());
    const double alzata = Val(Text2(riga).Text());
    const double fine = Somma(inizio, larghezza);
    const double diametro = DiametroRiferimento.ComeNumero();
    const ModLeggi::Applicazione app = &AppExcel;
    double x = 1, s = 0, v = 0, a = 0;
    static ModLeggi::TabellaTratti tratti;
    tratti.Predisponi();
    // Only the velocity counts; a law that cannot be evaluated has said so itself.
    ModLeggi::CalcolaLegge(app, legge, sIniziale, x, alzata, ParStringa[static_cast<std::size_t>(riga)], "",
                           TipoCamma, fine, inizio, diametro, AscissaInMm, s, v, a, tratti);
    return Quoziente(v, larghezza);
}

void FormLeggi::CondizioniAlContorno() {
    Label13(2).SetCaption(Visualizzato(Somma(Val(Text13.Text()), Val(Text1(1).Text()))));
    Label15(2).SetCaption(Visualizzato(Somma(Val(Text14.Text()), Val(Text2(1).Text()))));
    // Each row sees the rows above as this pass has left them, so a chain of
    // segments with continuity settles in one call. Row 31 has no row below
    // whose labels it sets, and is not visited.
    for (int i = 1; i < NumeroRighe; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        const int legge = LeggiConRaccordo().Trova(Combo1(i).Text());
        if (legge == VelCostante && RaccordoPrecedente[s]) {
            const double v = VelocitaFinale(i - 1);
            if (LarghezzaDallAlzata(ParStringa[s]))
                Text1(i).SetText(Visualizzato(Quoziente(Val(Text2(i).Text()), v)));
            else
                Text2(i).SetText(Visualizzato(Prodotto(Val(Text1(i).Text()), v)));
        } else if (legge == Polinomiale && Polinomi[s].Condizioni) {
            // The coefficients always follow the row's width and rise; only the
            // start velocity may come from the segment before (V0 keeps its own).
            const double b = Val(Text1(i).Text());
            const double h = Val(Text2(i).Text());
            const double v0 = RaccordoPrecedente[s] ? VelocitaFinale(i - 1) : Polinomi[s].V0;
            QuinticaAlContorno(Polinomi[s], b, h, v0);
            ParStringa[s] = TestoPolinomio(Polinomi[s]);
        } else if ((legge == Cicloide || legge == Armonica) && RaccordoPrecedente[s]) {
            const double obiettivo = VelocitaFinale(i - 1);
            const double h = Val(Text2(i).Text());
            const double b = Val(Text1(i).Text());
            // No candidate: the row keeps its parameter string.
            if (const auto t = FrazioneIniziale(legge == Cicloide, obiettivo, h, b))
                ParStringa[s] = "'+" + Visualizzato(*t) + "-1";
        }
        Label15(i + 1).SetCaption(Visualizzato(Somma(Val(Label15(i).Caption()), Val(Text2(i).Text()))));
        Label13(i + 1).SetCaption(Visualizzato(Somma(Val(Label13(i).Caption()), Val(Text1(i).Text()))));
    }
}

void FormLeggi::RicostruisciPunti() {
    // From the widths and rises as typed, not from the rounded labels.
    NumPunti = 1;
    Punti[0] = {Val(Text13.Text()), Val(Text14.Text())};
    for (int j = 1; j <= NumeroRighe; ++j) {
        if (Combo1(j).Text().empty()) break;
        const std::size_t k = static_cast<std::size_t>(j);
        Punti[k] = {Somma(Punti[k - 1].x, Val(Text1(j).Text())), Somma(Punti[k - 1].y, Val(Text2(j).Text()))};
        ++NumPunti;
    }
}

void FormLeggi::RidisegnaGrafici() {
    ui::PictureBox* const grafici[] = {&Picture1, &Picture2, &Picture3};
    try {
        RiscalaGrafico();
        for (ui::PictureBox* g : grafici) {
            g->SetAutoRedraw(true);
            g->Cls();
        }
        // Each plot from its range, with y growing upwards: a fiftieth of the
        // abscissa range beside it, a fifth of its own range above and below.
        runtime::ErroriIgnorati ignora;
        const double dx = XMax - XMin, dy = YMax - YMin, dv = VMax - VMin, da = AMax - AMin;
        ignora([&] { Picture1.Scale(XMin - dx / 50, YMax + dy / 5, XMax + dx / 50, YMin - dy / 5); });
        ignora([&] { Picture2.Scale(XMin - dx / 50, VMax + dv / 5, XMax + dx / 50, VMin - dv / 5); });
        ignora([&] { Picture3.Scale(XMin - dx / 50, AMax + da / 5, XMax + dx / 50, AMin - da / 5); });
        // The cursor lines stay one pixel wide and as tall as their plot in its new units.
        ui::Shape* const cursori[] = {&Cursore1, &Cursore2, &Cursore3};
        for (int k = 0; k < 3; ++k) {
            ignora([&] { cursori[k]->SetWidth(grafici[k]->ScaleX(1, ui::vbPixels, ui::vbUser)); });
            ignora([&] { cursori[k]->SetTop(grafici[k]->ScaleTop()); });
            ignora([&] { cursori[k]->SetHeight(grafici[k]->ScaleHeight()); });
        }
        ridisegnaCurve();
        // The zero lines, and the vertical axis of the displacement and velocity plots.
        for (ui::PictureBox* g : grafici) {
            g->SetDrawWidth(1);
            g->SetDrawStyle(ui::vbSolid);
            g->Line(XMin, 0, XMax, 0, 0);
        }
        Picture1.Line(0, YMin, 0, YMax, 0);
        Picture2.Line(0, VMin, 0, VMax, 0);
        for (ui::PictureBox* g : grafici) g->SetAutoRedraw(false);
        PosizionaMarcatori();
        ignora([&] { Slider1.SetMax(runtime::InteroLungo(runtime::Int(Prodotto(XMax, 100)))); });
        AggiornaDatiSlider();
        EtichetteIntervalli();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormLeggi::EtichetteIntervalli() {
    runtime::ErroriIgnorati ignora;
    // The velocity and acceleration ranges are held 1000 times larger, as plotted.
    ignora([&] { xminL.SetCaption(runtime::FormaGenerale(XMin)); });
    ignora([&] { xmaxL.SetCaption(Visualizzato(XMax)); });
    ignora([&] { Label4.SetCaption(Visualizzato(YMax)); });
    ignora([&] { Label5.SetCaption(Visualizzato(YMin)); });
    ignora([&] { Label6.SetCaption(Visualizzato(VMax / 1000)); });
    ignora([&] { Label8.SetCaption(Visualizzato(VMin / 1000)); });
    ignora([&] { Label9.SetCaption(Visualizzato(AMax / 1000)); });
    ignora([&] { Label10.SetCaption(Visualizzato(AMin / 1000)); });
}
