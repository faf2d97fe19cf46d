// The three plots of the motion: displacement, velocity and acceleration over
// one abscissa. The motion is sampled at about 500 abscissae from its start to
// just past its end; each sample is evaluated by the law library in every
// segment that holds it. A ranging pass sizes the plots, a drawing pass draws
// them. The velocity and acceleration plots hold 1000 times the values per
// abscissa unit, so that they do not vanish beside the displacement.
#include <string>

#include "editor/CatalogoLeggi.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;
using runtime::Differenza;
using runtime::Prodotto;
using runtime::Quoziente;

namespace {

double Val(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// Widens each range only where the sample lies outside it.
void Allarga(double x, double s, double v, double a) {
    if (x < XMin) XMin = x;
    if (x > XMax) XMax = x;
    if (s < YMin) YMin = s;
    if (s > YMax) YMax = s;
    if (v < VMin) VMin = v;
    if (v > VMax) VMax = v;
    if (a < AMin) AMin = a;
    if (a > AMax) AMax = a;
}

} // namespace

void FormLeggi::AzzeraAssi() {
    try {
        XMin = 0;
        XMax = 1;
        YMin = -1;
        YMax = 1;
        VMin = -0.01;
        VMax = 0.01;
        AMin = -0.0001;
        AMax = 0.0001;
        FineX = 360;
        // The end of the last row before the first empty one, from its start
        // label as displayed.
        for (int i = 1; i <= NumeroRighe; ++i) {
            if (Combo1(i).Text().empty()) break;
            FineX = runtime::Somma(Val(Label13(i).Caption()), Val(Text1(i).Text()));
            XMax = FineX;
        }
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

bool FormLeggi::ValutaNelTratto(int riga, double x, Campione& c) {
    static const std::string nessuna;
    static ModLeggi::TabellaTratti tratti;
    const std::size_t r = static_cast<std::size_t>(riga);
    const std::string& precedente = riga == 1 ? nessuna : Combo1(riga - 1).Text();
    ControllaLegge(static_cast<int16_t>(riga), false, false);
    const std::string& legge = Combo1(riga).Text();
    if (RigaSenzaLegge(legge)) return false;
    const PuntoXY inizio = Punti[r - 1], fine = Punti[r];
    const double w = Differenza(fine.x, inizio.x);
    double X = Quoziente(Differenza(x, inizio.x), w);
    const double alzata = Differenza(fine.y, inizio.y);
    const double diametro = DiametroRiferimento.ComeNumero();
    const ModLeggi::Applicazione app = &AppExcel;
    tratti.Predisponi();
    // The motion is sampled as the computation will read it from the sheet; a law
    // that stores its default there leaves it in the row.
    const std::string comeNelFoglio = ParametriComeNelFoglio(ParStringa[r]);
    std::string parametri = comeNelFoglio;
    c.riuscito = ModLeggi::CalcolaLegge(app, legge, inizio.y, X, alzata, parametri, precedente, TipoCamma,
                                        fine.x, inizio.x, diametro, AscissaInMm, c.S, c.V, c.A, tratti);
    if (parametri != comeNelFoglio) ParStringa[r] = parametri;
    c.Vx = Quoziente(c.V, w);
    c.Ax = Quoziente(c.A, Prodotto(w, w));
    return true;
}

template <class Azione>
void FormLeggi::Campiona(Azione&& azione) {
    const double x0 = Val(Text13.Text());
    const double passo = Differenza(FineX, x0) / 500;
    const double ultimo = FineX + Differenza(FineX, x0) / 100;
    // A motion without width has no samples; the pass ends at once.
    if (!(passo > 0)) return;
    // A law that fails reports once: its segment is skipped for the rest of the pass.
    int fallito = 0;
    Campione c;
    for (double x = x0; x <= ultimo;) {
        // Segments closed at both ends: a boundary point is evaluated in both,
        // the left one first.
        for (int i = 1; i < NumPunti; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            if (!(Punti[k - 1].x <= x && x <= Punti[k].x) || i == fallito) continue;
            if (!ValutaNelTratto(i, x, c)) continue;
            if (!c.riuscito) fallito = i;
            azione(i, x, c);
        }
        // Abscissae so large that the step is lost in them end the pass too.
        const double prossima = x + passo;
        if (!(prossima > x)) break;
        x = prossima;
    }
}

void FormLeggi::RiscalaGrafico() {
    try {
        AzzeraAssi();
        Campiona([](int, double x, const Campione& c) {
            Allarga(x, c.S, Prodotto(c.Vx, 1000), Prodotto(c.Ax, 1000));
        });
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormLeggi::ridisegnaCurve() {
    ui::PictureBox* const grafici[] = {&Picture1, &Picture2, &Picture3};
    try {
        Picture1.Cls();
        Picture1.SetDrawWidth(1);
        // The three polylines start at the motion's start, at rest.
        double px = Punti[0].x, ps = Punti[0].y, pv = 0, pa = 0;
        AzzeraAssi();
        const double x0 = Val(Text13.Text());
        Campiona([&](int i, double x, const Campione& c) {
            const double v = Prodotto(c.Vx, 1000), a = Prodotto(c.Ax, 1000);
            // The first sample of the motion only starts the polylines. A line
            // after skipped segments joins from the last point drawn before them.
            if (!(i == 1 && x == x0)) {
                const long colore = ColoreTratto(i);
                if (i == TrattoEvidenziato)
                    for (ui::PictureBox* g : grafici) g->SetDrawWidth(3);
                Picture1.Line(px, ps, x, c.S, colore);
                Picture2.Line(px, pv, x, v, colore);
                Picture3.Line(px, pa, x, a, colore);
                for (ui::PictureBox* g : grafici) g->SetDrawWidth(1);
            }
            Allarga(x, c.S, v, a);
            px = x;
            ps = c.S;
            pv = v;
            pa = a;
        });
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}
