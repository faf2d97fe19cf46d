// The plots as a pointing surface: the boundary-point markers, picking and
// dragging a boundary point in the displacement plot, opening a segment's law
// dialog from any plot, and the read-out at the slider under the plots.
#include <cmath>
#include <string>

#include "editor/DialoghiLegge.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;

namespace {

double Val(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// Only the pointer's abscissa and the points' abscissae in single precision are compared.
float Singola(double v) { return static_cast<float>(v); }

} // namespace

void FormLeggi::PosizionaMarcatori() {
    // A 6-pixel square on every boundary point, its corner 2 pixels to the
    // left of and above the point.
    runtime::ErroriIgnorati ignora;
    ignora([&] { Shape1(0).SetWidth(Picture1.ScaleX(6, ui::vbPixels, ui::vbUser)); });
    ignora([&] { Shape1(0).SetHeight(std::abs(Picture1.ScaleY(6, ui::vbPixels, ui::vbUser))); });
    ignora([&] { Shape1(0).SetVisible(false); });
    ignora([&] { MezzoMarcatoreX = Singola(Picture1.ScaleX(2, ui::vbPixels, ui::vbUser)); });
    ignora([&] { MezzoMarcatoreY = Singola(Picture1.ScaleY(2, ui::vbPixels, ui::vbUser)); });
    for (int k = 1; k < NumeroSlot; ++k)
        ignora([&] {
            if (!Shape1.Esiste(k)) Shape1.Load(k);
        });
    for (int k = 0; k < NumeroSlot; ++k) ignora([&] { Shape1(k).SetVisible(false); });
    for (int k = 0; k < NumPunti; ++k) {
        const PuntoXY p = Punti[static_cast<std::size_t>(k)];
        ignora([&] { Shape1(k).SetVisible(true); });
        ignora([&] { Shape1(k).SetLeft(p.x - MezzoMarcatoreX); });
        ignora([&] { Shape1(k).SetTop(p.y - MezzoMarcatoreY); });
    }
}

int32_t FormLeggi::TrattoSotto(float X) const {
    for (int32_t s = 1; s < NumPunti; ++s) {
        const std::size_t k = static_cast<std::size_t>(s);
        if (Singola(Punti[k - 1].x) <= X && X < Singola(Punti[k].x)) return s;
    }
    return 0;
}

bool FormLeggi::Sosta(int riga) const { return ModLingua::TraduciInItaliano(Combo1(riga).Text()) == "sosta"; }

void FormLeggi::ApriTrattoSotto(float X) {
    PuntoTrascinato = TrattoSotto(X);
    if (PuntoTrascinato == 0) return;
    TrattoEvidenziato = static_cast<int16_t>(PuntoTrascinato);
    AggiornaGrafico();
    ApriFormLegge(static_cast<int16_t>(PuntoTrascinato));
}

void FormLeggi::Picture1_MouseDown(int Button, int, float X, float) {
    try {
        PuntoTrascinato = 0;
        if (Button == ui::vbLeftButton) {
            // Only the abscissa counts; of several points within reach the last
            // wins, and the start of the motion is never picked.
            for (int32_t k = 0; k < NumPunti; ++k) {
                const double x = Punti[static_cast<std::size_t>(k)].x;
                if (x - MezzoMarcatoreX <= X && X <= x + MezzoMarcatoreX) PuntoTrascinato = k;
            }
        } else if (Button == ui::vbRightButton) {
            ApriTrattoSotto(X);
        } else {
            // The generic dialog for the segment, whatever its law.
            PuntoTrascinato = TrattoSotto(X);
            if (PuntoTrascinato == 0) return;
            TrattoCorrente = static_cast<int16_t>(PuntoTrascinato);
            MostraDialogoLegge("FormLeggeDummy");
            TrattoEvidenziato = 0;
            AggiornaGrafico();
        }
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormLeggi::Picture2_MouseDown(int Button, int, float X, float) {
    try {
        PuntoTrascinato = 0;
        if (Button == ui::vbRightButton) ApriTrattoSotto(X);
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormLeggi::Picture3_MouseDown(int Button, int Shift, float X, float Y) { Picture2_MouseDown(Button, Shift, X, Y); }

void FormLeggi::Picture1_MouseMove(int Button, int, float X, float Y) {
    if (Button != ui::vbLeftButton) return;
    try {
        const int32_t k = PuntoTrascinato, n = NumPunti;
        const double x = X, y = Y;
        auto& P = Punti;
        auto p = [&](int32_t j) -> PuntoXY& { return P[static_cast<std::size_t>(j)]; };
        auto larghezza = [&](int32_t riga, double v) { Text1(riga).SetText(Visualizzato(v)); };
        auto alzata = [&](int32_t riga, double v) { Text2(riga).SetText(Visualizzato(v)); };
        bool mosso = false;
        if (k >= 1 && k <= n - 2) {
            // An inner point moves only strictly between its neighbours.
            if (Singola(p(k - 1).x) < X && X < Singola(p(k + 1).x)) {
                mosso = true;
                if (Sosta(k)) {
                    if (k == 1) {
                        // The first segment is a dwell: its end stays at the start level.
                        p(1).x = x;
                    } else {
                        // The dwell and its start move to the new level.
                        p(k) = {x, y};
                        alzata(k - 1, y - p(k - 2).y);
                        p(k - 1).y = y;
                    }
                    alzata(k, 0);
                    larghezza(k, p(k).x - p(k - 1).x);
                    larghezza(k + 1, p(k + 1).x - p(k).x);
                    alzata(k + 1, p(k + 1).y - p(k).y);
                } else if (Sosta(k + 1)) {
                    // The next segment is a dwell: it and every later point take the new level.
                    p(k) = {x, y};
                    larghezza(k, p(k).x - p(k - 1).x);
                    alzata(k, p(k).y - p(k - 1).y);
                    larghezza(k + 1, p(k + 1).x - x);
                    alzata(k + 1, 0);
                } else {
                    p(k) = {x, y};
                    larghezza(k, p(k).x - p(k - 1).x);
                    alzata(k, p(k).y - p(k - 1).y);
                    larghezza(k + 1, p(k + 1).x - p(k).x);
                    alzata(k + 1, p(k + 1).y - p(k).y);
                }
            }
        } else if (k >= 1 && k == n - 1) {
            // The last point moves only up and down.
            p(k).y = y;
            alzata(k, y - p(k - 1).y);
            if (Combo1(k).Text() == ModLingua::Traduci("sosta", true)) {
                // A dwell at the end moves whole; the only segment, a dwell, stays at the start level.
                alzata(k, 0);
                if (k >= 2) {
                    alzata(k - 1, y - p(k - 2).y);
                    Label15(k).SetCaption(
                        Visualizzato(runtime::Somma(Val(Label15(k - 1).Caption()), Val(Text2(k - 1).Text()))));
                }
            }
        }
        if (mosso) {
            const double inizio = k == 1 ? Val(Text14.Text()) : Val(Label15(k).Caption());
            Label15(k + 1).SetCaption(Visualizzato(runtime::Somma(inizio, Val(Text2(k).Text()))));
        }
        // The points are rebuilt from the boxes: a dragged point lands on the
        // display precision of the numbers written.
        AggiornaGrafico();
        if (k == 0)
            ui::DoEvents();
        else if (k == 1)
            Label13(2).SetCaption(Visualizzato(runtime::Somma(Val(Text13.Text()), Val(Text1(1).Text()))));
        else if (k < NumeroRighe)
            Label13(k + 1).SetCaption(Visualizzato(runtime::Somma(Val(Label13(k).Caption()), Val(Text1(k).Text()))));
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormLeggi::AggiornaDatiSlider() {
    try {
        const double x = Slider1.Value() / 100.0;
        double y = 0, v = 0, a = 0;
        // At a boundary point the later segment's values remain.
        Campione c;
        for (int s = 1; s < NumPunti; ++s) {
            const std::size_t k = static_cast<std::size_t>(s);
            if (!(Punti[k - 1].x <= x && x <= Punti[k].x)) continue;
            if (!ValutaNelTratto(s, x, c)) continue;
            y = c.S;
            v = c.Vx;
            a = c.Ax;
        }
        Slider1.SetToolTipText(runtime::FormaGenerale(x));
        Label22.SetCaption("x = " + Visualizzato(x));
        Label23.SetCaption("y = " + Visualizzato(y));
        Label24.SetCaption("v = " + Visualizzato(v));
        Label25.SetCaption("a = " + Visualizzato(a));
        for (ui::Shape* cursore : {&Cursore1, &Cursore2, &Cursore3}) cursore->SetLeft(x);
    } catch (const std::exception& e) {
        // The labels keep their previous text.
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormLeggi::Slider1_Change() {
    Slider1.SetToolTipText(runtime::FormaGenerale(Slider1.Value() / 100.0));
    AggiornaDatiSlider();
}
