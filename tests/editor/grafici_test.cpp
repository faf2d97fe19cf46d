// The three plots: the sampled motion drawn segment by segment in the segment
// colours, the plots' coordinate systems and axes, the range labels, and the
// plots of unusual tables. The curves are checked through the lines each plot
// recorded; the plots are also written out as SVG and PNG beside the test's output.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/PictureBox.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;
using ui::TrattoDisegnato;

constexpr double Pi = 3.14159265358979;

// The axis lines drawn after the curves: the zero line in every plot, and the
// vertical axis in the displacement and velocity plots.
constexpr std::size_t AssiSpostamento = 2, AssiVelocita = 2, AssiAccelerazione = 1;

std::vector<TrattoDisegnato> Curve(const ui::PictureBox& p, std::size_t assi) {
    std::vector<TrattoDisegnato> tratti = p.TrattiPersistenti();
    if (tratti.size() < assi) {
        ADD_FAILURE() << p.Name() << " has fewer lines than its axes";
        return {};
    }
    tratti.resize(tratti.size() - assi);
    return tratti;
}

bool Finito(const TrattoDisegnato& t) {
    return std::isfinite(t.x1) && std::isfinite(t.y1) && std::isfinite(t.x2) && std::isfinite(t.y2);
}

// One law evaluated independently of the library: displacement, and velocity
// and acceleration per unit of the position X in the segment.
struct Valori {
    double s, v, a;
};
using Legge = std::function<Valori(double X, double h)>;
const Legge Cicloide = [](double X, double h) {
    return Valori{h * (X - std::sin(2 * Pi * X) / (2 * Pi)), h * (1 - std::cos(2 * Pi * X)),
                  h * 2 * Pi * std::sin(2 * Pi * X)};
};
const Legge Armonica = [](double X, double h) {
    return Valori{h * (1 - std::cos(Pi * X)) / 2, h * Pi * std::sin(Pi * X) / 2, h * Pi * Pi * std::cos(Pi * X) / 2};
};
const Legge Sosta = [](double, double) { return Valori{0, 0, 0}; };

struct Tratto {
    double larghezza, alzata;
    Legge legge;
};

// A sample as the plots hold it: abscissa, displacement, plotted velocity and
// acceleration (1000 times the values per abscissa unit), and its segment.
struct Campione {
    int tratto;
    double x, s, v, a;
};

// The samples of a motion from 0, as the editor's sampling is defined: the
// abscissa from 0 by repeated addition of a 500th of the motion up to a 100th
// past its end, each evaluated in every segment that holds it, closed at both ends.
std::vector<Campione> CampioniAttesi(const std::vector<Tratto>& tratti) {
    double fine = 0;
    for (const Tratto& t : tratti) fine += t.larghezza;
    std::vector<Campione> campioni;
    for (double x = 0; x <= fine + fine / 100; x += fine / 500) {
        double inizio = 0, s0 = 0;
        for (std::size_t i = 0; i < tratti.size(); ++i) {
            const Tratto& t = tratti[i];
            if (inizio <= x && x <= inizio + t.larghezza) {
                const Valori v = t.legge((x - inizio) / t.larghezza, t.alzata);
                campioni.push_back({static_cast<int>(i) + 1, x, s0 + v.s, v.v / t.larghezza * 1000,
                                    v.a / (t.larghezza * t.larghezza) * 1000});
            }
            inizio += t.larghezza;
            s0 += t.alzata;
        }
    }
    return campioni;
}

void ScriviGrafici(const FormLeggi& e, const std::string& nome) {
    const std::filesystem::path cartella = std::filesystem::current_path() / "grafici_editor";
    std::filesystem::create_directories(cartella);
    const ui::PictureBox* grafici[] = {&e.Picture1, &e.Picture2, &e.Picture3};
    for (int k = 0; k < 3; ++k) {
        const std::string base = (cartella / (nome + "_" + std::to_string(k + 1))).string();
        grafici[k]->ScriviSvg(base + ".svg");
        grafici[k]->ScriviPng(base + ".png");
        std::ifstream svg(base + ".svg"), png(base + ".png", std::ios::binary);
        std::string testo((std::istreambuf_iterator<char>(svg)), {}), dati((std::istreambuf_iterator<char>(png)), {});
        EXPECT_NE(testo.find("<svg"), std::string::npos) << base;
        EXPECT_EQ(dati.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << base;
    }
}

class Grafici : public prova::AmbienteEditor {};

// A cycloidal rise, a dwell and a harmonic fall over 500 units, so that the
// samples fall exactly on the boundary points: every polyline vertex is the
// laws' value at its abscissa, each plot in the segment colours, and the
// boundary points are joined by vertical lines.
TEST_F(Grafici, CurveDelMotoDalleFormuleDelleLeggi) {
    FormLeggi& e = Carica({{125, 30, "cicloide", ""}, {125, 0, "sosta", ""}, {250, -30, "armonica", ""}});
    ScriviGrafici(e, "cicloide_sosta_armonica");
    const std::vector<Campione> campioni =
        CampioniAttesi({{125, 30, Cicloide}, {125, 0, Sosta}, {250, -30, Armonica}});
    const long colori[] = {0, 255, 0x00C000, 0xFF0000};
    const struct {
        const ui::PictureBox* grafico;
        std::size_t assi;
        double Campione::*y;
    } grafici[] = {{&e.Picture1, AssiSpostamento, &Campione::s},
                   {&e.Picture2, AssiVelocita, &Campione::v},
                   {&e.Picture3, AssiAccelerazione, &Campione::a}};
    for (const auto& g : grafici) {
        SCOPED_TRACE(g.grafico->Name());
        const std::vector<TrattoDisegnato> curve = Curve(*g.grafico, g.assi);
        // The first sample only starts the polyline.
        ASSERT_EQ(curve.size(), campioni.size() - 1);
        double scala = 1;
        for (const Campione& c : campioni) scala = std::max(scala, std::abs(c.*g.y));
        for (std::size_t k = 0; k < curve.size(); ++k) {
            const Campione& da = campioni[k];
            const Campione& a = campioni[k + 1];
            const TrattoDisegnato& t = curve[k];
            ASSERT_NEAR(t.x1, da.x, 1e-9) << k;
            ASSERT_NEAR(t.x2, a.x, 1e-9) << k;
            ASSERT_NEAR(t.y1, da.*g.y, 1e-9 * scala) << k;
            ASSERT_NEAR(t.y2, a.*g.y, 1e-9 * scala) << k;
            ASSERT_EQ(t.colore, colori[a.tratto]) << k;
            ASSERT_EQ(t.larghezza, 1) << k;
        }
    }
    // The vertical joint where the harmonic fall starts with its full acceleration.
    const std::vector<TrattoDisegnato> accelerazione = Curve(e.Picture3, AssiAccelerazione);
    int giunti = 0;
    for (const TrattoDisegnato& t : accelerazione)
        if (t.x1 == 250 && t.x2 == 250) {
            ++giunti;
            EXPECT_NEAR(t.y1, 0, 1e-12);
            EXPECT_NEAR(t.y2, -30 * Pi * Pi / 2 / (250.0 * 250) * 1000, 1e-9);
            EXPECT_EQ(t.colore, 0xFF0000);
        }
    EXPECT_EQ(giunti, 1);
    EXPECT_TRUE(Messaggi().empty());
}

// Each plot's coordinate system from its range with its margins, its black axes,
// and the range labels (velocity and acceleration over 1000).
TEST_F(Grafici, CorniceEdEtichette) {
    ModForm::ImpostaDecimali(8);
    FormLeggi& e = Carica({{90, 12, "cicloide", ""}, {180, 0, "sosta", ""}, {90, -12, "armonica", ""}});
    ScriviGrafici(e, "cornice");
    const struct {
        const ui::PictureBox* grafico;
        std::size_t assi;
        double min, max;
        const ui::Label *alta, *bassa;
    } grafici[] = {{&e.Picture1, AssiSpostamento, YMin, YMax, &e.Label4, &e.Label5},
                   {&e.Picture2, AssiVelocita, VMin, VMax, &e.Label6, &e.Label8},
                   {&e.Picture3, AssiAccelerazione, AMin, AMax, &e.Label9, &e.Label10}};
    EXPECT_EQ(XMin, 0);
    EXPECT_EQ(XMax, 360);
    EXPECT_EQ(e.xminL.Caption(), "0");
    EXPECT_EQ(e.xmaxL.Caption(), "360.");
    for (const auto& g : grafici) {
        SCOPED_TRACE(g.grafico->Name());
        const std::vector<TrattoDisegnato> curve = Curve(*g.grafico, g.assi);
        ASSERT_FALSE(curve.empty());
        // The range is the curve's, widened to enclose the reset range.
        double basso = g.grafico == &e.Picture1 ? -1 : g.grafico == &e.Picture2 ? -0.01 : -0.0001;
        double alto = -basso;
        for (const TrattoDisegnato& t : curve) {
            basso = std::min({basso, t.y1, t.y2});
            alto = std::max({alto, t.y1, t.y2});
        }
        EXPECT_DOUBLE_EQ(g.min, basso);
        EXPECT_DOUBLE_EQ(g.max, alto);
        const double r = alto - basso;
        EXPECT_DOUBLE_EQ(g.grafico->ScaleLeft(), -360.0 / 50);
        EXPECT_DOUBLE_EQ(g.grafico->ScaleLeft() + g.grafico->ScaleWidth(), 360 + 360.0 / 50);
        EXPECT_DOUBLE_EQ(g.grafico->ScaleTop(), alto + r / 5);
        EXPECT_NEAR(g.grafico->ScaleTop() + g.grafico->ScaleHeight(), basso - r / 5, 1e-12 * r);
        // The labels show the range, per abscissa unit.
        const double fattore = g.grafico == &e.Picture1 ? 1 : 1000;
        EXPECT_NEAR(runtime::NumeroIniziale(g.alta->Caption()), alto / fattore, 1e-8);
        EXPECT_NEAR(runtime::NumeroIniziale(g.bassa->Caption()), basso / fattore, 1e-8);
        // The axes, black and thin, after the curves.
        const std::vector<TrattoDisegnato>& tutti = g.grafico->TrattiPersistenti();
        const TrattoDisegnato& zero = tutti[curve.size()];
        EXPECT_EQ((std::vector<double>{zero.x1, zero.y1, zero.x2, zero.y2}), (std::vector<double>{0, 0, 360, 0}));
        for (std::size_t k = curve.size(); k < tutti.size(); ++k) {
            EXPECT_EQ(tutti[k].colore, 0);
            EXPECT_EQ(tutti[k].larghezza, 1);
            EXPECT_EQ(tutti[k].stile, ui::vbSolid);
        }
        if (g.assi == 2) {
            const TrattoDisegnato& verticale = tutti[curve.size() + 1];
            EXPECT_EQ((std::vector<double>{verticale.x1, verticale.y1, verticale.x2, verticale.y2}),
                      (std::vector<double>{0, basso, 0, alto}));
        }
    }
    // Three rows of 90, 180 and 90: the last abscissa drawn is the last step not above 360.
    EXPECT_EQ(FineX, 360);
    double ultima = 0;
    for (const TrattoDisegnato& t : Curve(e.Picture1, AssiSpostamento)) ultima = std::max(ultima, t.x2);
    EXPECT_LE(ultima, 360);
    EXPECT_GT(ultima, 360 - 0.72);
}

// Row i in ColoriTratti(i Mod 5): rows 1 to 6 red, green, blue, magenta, black
// and red again; the highlighted segment 3 pixels wide in all three plots.
TEST_F(Grafici, ColoriELarghezzePerTratto) {
    FormLeggi& e = Carica(std::vector<RigaLegge>(6, RigaLegge{10, 1, "cicloide", ""}));
    const long colori[] = {255, 0x00C000, 0xFF0000, 0xFF00FF, 0, 255};
    for (int16_t evidenziato : {int16_t{0}, int16_t{2}, int16_t{5}}) {
        SCOPED_TRACE(evidenziato);
        TrattoEvidenziato = evidenziato;
        e.AggiornaGrafico();
        const std::pair<const ui::PictureBox*, std::size_t> grafici[] = {
            {&e.Picture1, AssiSpostamento}, {&e.Picture2, AssiVelocita}, {&e.Picture3, AssiAccelerazione}};
        for (auto [grafico, assi] : grafici) {
            std::vector<int> linee(6, 0);
            for (const TrattoDisegnato& t : Curve(*grafico, assi)) {
                if (t.x1 == t.x2) continue;
                // A line takes the colour of the sample it reaches.
                const int tratto = static_cast<int>(std::ceil(t.x2 / 10)) - 1;
                ASSERT_EQ(t.colore, colori[tratto]) << grafico->Name() << " " << t.x1;
                ASSERT_EQ(t.larghezza, tratto + 1 == evidenziato ? 3 : 1) << grafico->Name() << " " << t.x1;
                ++linee[static_cast<std::size_t>(tratto)];
            }
            for (int n : linee) EXPECT_GT(n, 0) << grafico->Name();
        }
        // Every plot is left drawing one pixel wide.
        for (const ui::PictureBox* g : {&e.Picture1, &e.Picture2, &e.Picture3}) EXPECT_EQ(g->DrawWidth(), 1);
    }
}

// Tables the plots must survive: nothing, dwells only, a header row, a law
// that fails, no width at all, a sample on a segment without width.
TEST_F(Grafici, TabelleParticolari) {
    ModForm::ImpostaDecimali(8);
    {
        SCOPED_TRACE("no row");
        FormLeggi& e = Carica({});
        for (auto [g, assi] : {std::pair{&e.Picture1, AssiSpostamento}, {&e.Picture2, AssiVelocita},
                               {&e.Picture3, AssiAccelerazione}})
            EXPECT_TRUE(Curve(*g, assi).empty()) << g->Name();
        EXPECT_DOUBLE_EQ(e.Picture1.ScaleLeft(), -0.02);
        EXPECT_DOUBLE_EQ(e.Picture1.ScaleLeft() + e.Picture1.ScaleWidth(), 1.02);
        EXPECT_DOUBLE_EQ(e.Picture1.ScaleTop(), 1.4);
        EXPECT_DOUBLE_EQ(e.Picture1.ScaleTop() + e.Picture1.ScaleHeight(), -1.4);
        const std::vector<std::string> etichette = {e.xminL.Caption(), e.xmaxL.Caption(), e.Label4.Caption(),
                                                    e.Label5.Caption(), e.Label6.Caption(), e.Label8.Caption(),
                                                    e.Label9.Caption(), e.Label10.Caption()};
        EXPECT_EQ(etichette, (std::vector<std::string>{"0", "1.", "1.", "-1.", "0.00001", "-0.00001", "0.0000001",
                                                       "-0.0000001"}));
        EXPECT_EQ(FineX, 360);
    }
    {
        SCOPED_TRACE("dwells only");
        FormLeggi& e = Carica({{100, 0, "sosta", ""}, {100, 0, "sosta", ""}});
        for (const TrattoDisegnato& t : Curve(e.Picture1, AssiSpostamento)) ASSERT_EQ(t.y2, 0);
        EXPECT_FALSE(Curve(e.Picture1, AssiSpostamento).empty());
        EXPECT_EQ((std::vector<double>{YMin, YMax, VMin, VMax, AMin, AMax}),
                  (std::vector<double>{-1, 1, -0.01, 0.01, -0.0001, 0.0001}));
    }
    {
        SCOPED_TRACE("a header row");
        FormLeggi& e = Carica({{100, 10, "cicloide", ""}, {100, 0, "--- CURVE POLINOMIALI ---", ""},
                               {100, -10, "armonica", ""}});
        ScriviGrafici(e, "intestazione");
        const std::vector<TrattoDisegnato> curve = Curve(e.Picture1, AssiSpostamento);
        std::size_t primoBlu = curve.size();
        for (std::size_t k = 0; k < curve.size(); ++k) {
            EXPECT_NE(curve[k].colore, 0x00C000) << k;
            if (curve[k].colore == 0xFF0000 && primoBlu == curve.size()) primoBlu = k;
        }
        ASSERT_GT(primoBlu, 0u);
        ASSERT_LT(primoBlu, curve.size());
        // The gap is bridged from the last point of row 1, in the colour of row 3.
        const TrattoDisegnato& ponte = curve[primoBlu];
        EXPECT_EQ(ponte.x1, curve[primoBlu - 1].x2);
        EXPECT_EQ(ponte.y1, curve[primoBlu - 1].y2);
        EXPECT_LE(ponte.x1, 100);
        EXPECT_GE(ponte.x2, 200);
        EXPECT_NEAR(ponte.y2, 10 + Armonica((ponte.x2 - 200) / 100, -10).s, 1e-9);
    }
    {
        SCOPED_TRACE("a law that fails");
        FormLeggi& e = Carica({{100, 10, "cicloide", ""}, {100, 10, "cicloide", ""}, {100, 10, "xyz", ""}});
        utente->messaggi.clear();
        e.AggiornaGrafico();
        // Once in the ranging pass, once in the drawing pass; the slider stands in row 1.
        ASSERT_EQ(utente->messaggi.size(), 2u);
        for (const auto& m : utente->messaggi) EXPECT_NE(m.testo.find("'xyz'"), std::string::npos) << m.testo;
        for (auto [g, assi] : {std::pair{&e.Picture1, AssiSpostamento}, {&e.Picture2, AssiVelocita},
                               {&e.Picture3, AssiAccelerazione}}) {
            int blu = 0;
            for (const TrattoDisegnato& t : Curve(*g, assi)) {
                ASSERT_TRUE(Finito(t));
                if (t.colore == 0xFF0000) ++blu;
            }
            // Its first sample is drawn with what the library left, the rest not at all.
            EXPECT_EQ(blu, 1) << g->Name();
        }
    }
    {
        SCOPED_TRACE("no width");
        FormLeggi& e = Carica({{10, 5, "cicloide", ""}, {-10, -5, "cicloide", ""}});
        EXPECT_TRUE(Curve(e.Picture1, AssiSpostamento).empty());
        EXPECT_EQ(FineX, 0);
    }
    {
        SCOPED_TRACE("a sample on a segment without width");
        utente->messaggi.clear();
        FormLeggi& e = Carica({{250, 10, "cicloide", ""}, {0, 10, "cicloide", ""}, {250, 10, "cicloide", ""}});
        // 0 over 0 is an overflow, which the common error report does not show;
        // the pass ends there.
        EXPECT_TRUE(Messaggi().empty());
        const std::vector<TrattoDisegnato> curve = Curve(e.Picture1, AssiSpostamento);
        ASSERT_FALSE(curve.empty());
        for (const TrattoDisegnato& t : curve) {
            ASSERT_TRUE(Finito(t));
            ASSERT_LE(t.x2, 250);
        }
    }
}

} // namespace
