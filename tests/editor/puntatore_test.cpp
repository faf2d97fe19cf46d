// The plots as a pointing surface, driven by the user's scripted mouse actions:
// the markers and the pick tolerance, dragging boundary points by its four
// rules and the last point, the refused moves, law dialogs opened from the
// plots, and the read-out at the slider.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

std::string Numero(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

class Puntatore : public prova::AmbienteEditor {
protected:
    static void Premi(FormLeggi& e, const char* grafico, double x, double y, int pulsante) {
        Azioni(e, std::string("mousedown ") + grafico + " " + Numero(x) + " " + Numero(y) + " " +
                      std::to_string(pulsante) + "\n");
    }
    static void Muovi(FormLeggi& e, double x, double y, int pulsanti = ui::vbLeftButton) {
        Azioni(e, "mousemove Picture1 " + Numero(x) + " " + Numero(y) + " " + std::to_string(pulsanti) + "\n");
    }
    static std::vector<std::string> Righe(const FormLeggi& e, int n) {
        std::vector<std::string> testi;
        for (int i = 1; i <= n; ++i) {
            testi.push_back(e.Text1(i).Text());
            testi.push_back(e.Text2(i).Text());
        }
        return testi;
    }
    static std::vector<double> Coordinate() {
        std::vector<double> c;
        for (int k = 0; k < NumPunti; ++k) {
            c.push_back(Punti[static_cast<std::size_t>(k)].x);
            c.push_back(Punti[static_cast<std::size_t>(k)].y);
        }
        return c;
    }
};

const RigaLegge Cicloide{100, 10, "cicloide", ""};

// A law dialog as the editor showed it: which, for which row, with which row
// highlighted, and the colours drawn 3 pixels wide in the plots.
struct Apertura {
    std::string dialogo;
    int16_t tratto, evidenziato;
    std::vector<long> larghi;
    friend bool operator==(const Apertura&, const Apertura&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Apertura& a) {
        return os << a.dialogo << " row " << a.tratto << " highlighted " << a.evidenziato << " wide "
                  << a.larghi.size();
    }
};
const RigaLegge Sosta{100, 0, "sosta", ""};

// The markers are 6-pixel squares whose corner lies 2 pixels left of and above
// each boundary point; a left press within 2 pixels along the abscissa picks
// the point, whatever the height; the start point is never picked.
TEST_F(Puntatore, MarcatoriEPresa) {
    ConEditor({Cicloide, Cicloide, Cicloide}, [&](FormLeggi& e) {
        const ui::PictureBox& p = e.Picture1;
        const double tolleranza = e.MezzoMarcatoreX;
        EXPECT_NEAR(p.PixelX(100 + tolleranza) - p.PixelX(100), 2, 1e-4);
        EXPECT_NEAR(p.PixelY(10 + e.MezzoMarcatoreY) - p.PixelY(10), 2, 1e-4);
        for (int k = 0; k <= 32; ++k) {
            ASSERT_TRUE(e.Shape1.Esiste(k));
            EXPECT_EQ(e.Shape1(k).Visible(), k <= 3) << k;
        }
        for (int k = 0; k <= 3; ++k) {
            const ui::Shape& s = e.Shape1(k);
            const PuntoXY q = Punti[static_cast<std::size_t>(k)];
            EXPECT_NEAR(p.PixelX(s.Left()) - p.PixelX(q.x), -2, 1e-4) << k;
            EXPECT_NEAR(p.PixelY(s.Top()) - p.PixelY(q.y), -2, 1e-4) << k;
            EXPECT_NEAR(p.PixelX(s.Left() + s.Width()) - p.PixelX(s.Left()), 6, 1e-4) << k;
            EXPECT_NEAR(std::abs(p.PixelY(s.Top() + s.Height()) - p.PixelY(s.Top())), 6, 1e-4) << k;
        }
        const struct {
            double x;
            int32_t preso;
        } casi[] = {{100 + 0.9 * tolleranza, 1}, {100 - 0.9 * tolleranza, 1}, {100 + 1.1 * tolleranza, 0},
                    {200, 2},                   {300 + 0.5 * tolleranza, 3}, {0, 0},
                    {0.5 * tolleranza, 0},      {50, 0}};
        for (const auto& c : casi) {
            e.PuntoTrascinato = 99;
            Premi(e, "Picture1", c.x, 1000, ui::vbLeftButton);
            EXPECT_EQ(e.PuntoTrascinato, c.preso) << c.x;
        }
    });
    // Two points closer than 4 pixels: the later one is picked.
    ConEditor({Cicloide, {0.1, 1, "cicloide", ""}, Cicloide}, [&](FormLeggi& e) {
        ASSERT_LT(0.1, 2 * e.MezzoMarcatoreX);
        Premi(e, "Picture1", 100.05, 0, ui::vbLeftButton);
        EXPECT_EQ(e.PuntoTrascinato, 2);
    });
    EXPECT_TRUE(Messaggi().empty());
}

// Each drag: the point picked, where the pointer moves, and what the rows and
// the boundary points then hold (three display decimals; a dwell's rise box is
// set to "0" again when its row is set up for the plots).
TEST_F(Puntatore, TrascinamentoDeiPunti) {
    const struct {
        const char* caso;
        std::vector<RigaLegge> righe;
        double presa, x, y;
        std::vector<std::string> righeDopo;
        std::vector<double> puntiDopo;
    } casi[] = {
        {"inner point",
         {Cicloide, Cicloide, Cicloide},
         200, 201, 15,
         {"100", "10", "101.", "5.", "99.", "15."},
         {0, 0, 100, 10, 201, 15, 300, 30}},
        {"left of the previous point",
         {Cicloide, Cicloide, Cicloide},
         200, 90, 15,
         {"100", "10", "100", "10", "100", "10"},
         {0, 0, 100, 10, 200, 20, 300, 30}},
        {"on the previous point",
         {Cicloide, Cicloide, Cicloide},
         200, 100, 15,
         {"100", "10", "100", "10", "100", "10"},
         {0, 0, 100, 10, 200, 20, 300, 30}},
        {"right of the next point",
         {Cicloide, Cicloide, Cicloide},
         200, 310, 15,
         {"100", "10", "100", "10", "100", "10"},
         {0, 0, 100, 10, 200, 20, 300, 30}},
        {"end of a dwell: the dwell moves to the new level",
         {Cicloide, Sosta, Cicloide},
         200, 150, 15,
         {"100", "15.", "50.", "0", "150.", "5."},
         {0, 0, 100, 15, 150, 15, 300, 20}},
        {"end of a first dwell: only its abscissa",
         {Sosta, Cicloide},
         100, 150, 7,
         {"150.", "0", "50.", "10."},
         {0, 0, 150, 0, 200, 10}},
        {"start of a dwell: it and every later point move with the level",
         {Cicloide, Cicloide, Sosta, Cicloide},
         200, 150, 30,
         {"100", "10", "50.", "20.", "150.", "0", "100", "10"},
         {0, 0, 100, 10, 150, 30, 300, 30, 400, 40}},
        {"last point: only its level",
         {Cicloide, Cicloide, Cicloide},
         300, 250, 50,
         {"100", "10", "100", "10", "100", "30."},
         {0, 0, 100, 10, 200, 20, 300, 50}},
        {"last point of a final dwell: the whole dwell moves",
         {Cicloide, Sosta},
         200, 150, 25,
         {"100", "25.", "100", "0"},
         {0, 0, 100, 25, 200, 25}},
        {"the only segment a dwell: nothing moves",
         {Sosta},
         100, 50, 5,
         {"100", "0"},
         {0, 0, 100, 0}},
        {"numbers written with the display decimals",
         {Cicloide, Cicloide},
         100, 12.3456, 4.5678,
         {"12.346", "4.568", "187.654", "15.432"},
         {0, 0, 12.346, 4.568, 200, 20}},
        {"start point: never picked",
         {Cicloide, Cicloide},
         0, 50, 5,
         {"100", "10", "100", "10"},
         {0, 0, 100, 10, 200, 20}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ConEditor(c.righe, [&](FormLeggi& e) {
            const int n = static_cast<int>(c.righe.size());
            Premi(e, "Picture1", c.presa, 0, ui::vbLeftButton);
            Muovi(e, c.x, c.y);
            EXPECT_EQ(Righe(e, n), c.righeDopo);
            const std::vector<double> punti = Coordinate();
            ASSERT_EQ(punti.size(), c.puntiDopo.size());
            for (std::size_t k = 0; k < punti.size(); ++k) EXPECT_NEAR(punti[k], c.puntiDopo[k], 1e-9) << k;
            // The start labels follow the rows.
            for (int i = 2; i <= n; ++i) {
                EXPECT_NEAR(runtime::NumeroIniziale(e.Label13(i).Caption()), punti[2 * (i - 1)], 1e-9) << i;
                EXPECT_NEAR(runtime::NumeroIniziale(e.Label15(i).Caption()), punti[2 * (i - 1) + 1], 1e-9) << i;
            }
            // The plots were redone from the new points.
            EXPECT_EQ(FineX, punti[punti.size() - 2]);
        });
    }
    EXPECT_TRUE(Messaggi().empty());
}

// Moves that write nothing: without the left button alone, with nothing
// picked, or with a picked point that no longer exists.
TEST_F(Puntatore, MovimentiSenzaEffetto) {
    const std::vector<std::string> fermi = {"100", "10", "100", "10", "100", "10"};
    ConEditor({Cicloide, Cicloide, Cicloide}, [&](FormLeggi& e) {
        Premi(e, "Picture1", 200, 0, ui::vbLeftButton);
        for (int pulsanti : {0, 2, 3, 4}) {
            Muovi(e, 150, 15, pulsanti);
            EXPECT_EQ(Righe(e, 3), fermi) << pulsanti;
        }
        Premi(e, "Picture1", 50, 0, ui::vbLeftButton);
        Muovi(e, 150, 15);
        EXPECT_EQ(Righe(e, 3), fermi);

        Premi(e, "Picture1", 300, 0, ui::vbLeftButton);
        ASSERT_EQ(e.PuntoTrascinato, 3);
        e.Combo1(3).SetText("");
        e.AggiornaGrafico();
        Muovi(e, 250, 50);
        EXPECT_EQ(Righe(e, 3), fermi);
        EXPECT_EQ(NumPunti, 3);
    });
    EXPECT_TRUE(Messaggi().empty());
}

// A right click in any plot opens the law dialog of the segment under the
// pointer with the segment highlighted, and clears the highlight afterwards; a
// middle click in the displacement plot opens the generic dialog for it; a
// click outside every segment opens nothing.
TEST_F(Puntatore, DialoghiDaiGrafici) {
    const std::vector<RigaLegge> righe(5, Cicloide);
    const struct {
        const char* grafico;
        double x;
        int pulsante;
        std::vector<Apertura> aperture;
        int32_t preso;
    } casi[] = {
        {"Picture1", 350, ui::vbRightButton, {{"FormTrig", 4, 4, {0xFF00FF}}}, 4},
        {"Picture2", 350, ui::vbRightButton, {{"FormTrig", 4, 4, {0xFF00FF}}}, 4},
        {"Picture3", 399.5, ui::vbRightButton, {{"FormTrig", 4, 4, {0xFF00FF}}}, 4},
        {"Picture1", 300, ui::vbRightButton, {{"FormTrig", 4, 4, {0xFF00FF}}}, 4},
        {"Picture1", 350, ui::vbMiddleButton, {{"FormLeggeDummy", 4, 0, {}}}, 4},
        {"Picture1", 0, ui::vbMiddleButton, {{"FormLeggeDummy", 1, 0, {}}}, 1},
        {"Picture1", 500, ui::vbRightButton, {}, 0},
        {"Picture1", -5, ui::vbRightButton, {}, 0},
        {"Picture2", 505, ui::vbRightButton, {}, 0},
        {"Picture1", 500, ui::vbMiddleButton, {}, 0},
        {"Picture1", -5, ui::vbMiddleButton, {}, 0},
        {"Picture2", 350, ui::vbMiddleButton, {}, 0},
        {"Picture3", 350, ui::vbLeftButton, {}, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.grafico) + " " + std::to_string(c.x) + " button " + std::to_string(c.pulsante));
        DialoghiLeggeFinti();
        std::vector<Apertura> viste;
        ConEditor(righe, [&](FormLeggi& e) {
            utente->dialogoLegge = [&](FormLeggeFinta& d) {
                viste.push_back({d.Name(), TrattoCorrente, TrattoEvidenziato, ColoriLarghi(e.Picture1)});
                EXPECT_EQ(ColoriLarghi(e.Picture2), viste.back().larghi);
                EXPECT_EQ(ColoriLarghi(e.Picture3), viste.back().larghi);
                d.Command2.UtentePreme();
            };
            e.PuntoTrascinato = 99;
            Premi(e, c.grafico, c.x, 0, c.pulsante);
            EXPECT_EQ(e.PuntoTrascinato, c.preso);
            EXPECT_EQ(TrattoEvidenziato, 0);
            EXPECT_TRUE(ColoriLarghi(e.Picture1).empty());
        });
        EXPECT_EQ(viste, c.aperture);
        std::vector<AperturaDialogoFinto> registro;
        for (const auto& a : c.aperture) registro.push_back({a.dialogo, a.tratto});
        EXPECT_EQ(AperturaDialoghiFinti(), registro);
    }
    EXPECT_TRUE(Messaggi().empty());
}

// The read-out at the slider: the abscissa in hundredths, the values the plots
// hold over 1000 (at a boundary point the later segment's), the cursor lines there.
TEST_F(Puntatore, LetturaAlCursore) {
    ModForm::ImpostaDecimali(8);
    ConEditor({{125, 30, "cicloide", ""}, {125, 0, "sosta", ""}, {250, -30, "armonica", ""}}, [&](FormLeggi& e) {
        EXPECT_EQ(e.Slider1.Min(), 0);
        EXPECT_EQ(e.Slider1.Max(), 50000);
        for (int valore : {4500, 12500, 25000, 30000, 50000}) {
            SCOPED_TRACE(valore);
            Azioni(e, "set Slider1 = " + std::to_string(valore) + "\n");
            const double x = valore / 100.0;
            EXPECT_EQ(e.Label22.Caption(), "x = " + runtime::FormaGenerale(x) + ".");
            EXPECT_EQ(e.Slider1.ToolTipText(), runtime::FormaGenerale(x));
            for (const ui::Shape* cursore : {&e.Cursore1, &e.Cursore2, &e.Cursore3}) EXPECT_EQ(cursore->Left(), x);
            // The last line drawn to the abscissa holds the later segment's value there.
            const struct {
                const ui::PictureBox* grafico;
                const ui::Label* lettura;
                double scala;
            } grafici[] = {{&e.Picture1, &e.Label23, 1}, {&e.Picture2, &e.Label24, 1000},
                           {&e.Picture3, &e.Label25, 1000}};
            for (const auto& g : grafici) {
                double disegnato = NAN;
                for (const auto& t : g.grafico->TrattiPersistenti())
                    if (t.x2 == x && t.colore != 0) disegnato = t.y2;
                ASSERT_FALSE(std::isnan(disegnato)) << g.grafico->Name();
                EXPECT_NEAR(runtime::NumeroIniziale(g.lettura->Caption().substr(4)), disegnato / g.scala, 1e-8)
                    << g.grafico->Name();
            }
        }
    });
    // With no row the slider runs from 0 to 100 and the read-out shows zeros.
    ConEditor({}, [&](FormLeggi& e) {
        EXPECT_EQ(e.Slider1.Max(), 100);
        Azioni(e, "set Slider1 = 40\n");
        EXPECT_EQ((std::vector<std::string>{e.Label22.Caption(), e.Label23.Caption(), e.Label24.Caption(),
                                            e.Label25.Caption()}),
                  (std::vector<std::string>{"x = 0.4", "y = 0.", "v = 0.", "a = 0."}));
    });
    EXPECT_TRUE(Messaggi().empty());
}

} // namespace
