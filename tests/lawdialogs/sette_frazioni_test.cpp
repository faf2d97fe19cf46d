// The dialog of the seven-interval laws: fractions in boxes and on upside-down
// sliders, their sum and what it enables, the examples list, the velocities of
// the universal laws, and the string stored from the numbers.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "lawdialogs/Form7coef.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

using Sette = std::array<std::string, 7>;
using Cursori = std::array<int, 7>;

Sette Caselle(const Form7coef& d) {
    Sette t;
    for (int i = 0; i < 7; ++i) t[static_cast<std::size_t>(i)] = d.Text1(i).Text();
    return t;
}
Cursori Posizioni(const Form7coef& d) {
    Cursori v;
    for (int i = 0; i < 7; ++i) v[static_cast<std::size_t>(i)] = d.Slider2(i).Value();
    return v;
}
// OK and both arrows enabled, as the sum allows.
bool Accettata(const Form7coef& d) {
    EXPECT_EQ(d.Command2.Enabled(), d.bntAvanti.Enabled());
    EXPECT_EQ(d.Command2.Enabled(), d.bntIndietro.Enabled());
    EXPECT_TRUE(d.bntApplica.Enabled()) << "Applica is never disabled";
    EXPECT_EQ(d.Label17.Caption(), d.Command2.Enabled() ? "" : "<> 1");
    return d.Command2.Enabled();
}

const RigaLegge SetteCoef{90, 10, "7 coef.", ".125-.25-.125-0-.125-.25-.125"};
const RigaLegge UniversalePoly{90, 10, "Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1"};

class SetteFrazioni : public prova::AmbienteDialoghi {};

TEST_F(SetteFrazioni, AperturaConIValoriPredefiniti) {
    const struct {
        RigaLegge riga;
        bool velocita;
        const char* v1;
        const char* v2;
        double vIni, vFin;
        const char* memorizzata;
    } casi[] = {
        {SetteCoef, false, "1", "1", 1, 1, "0.125-0.25-0.125-0-0.125-0.25-0.125"},
        {UniversalePoly, true, "0.1", "-0.1", 0.1, -0.1, "0.125|0.25|0.125|0|0.125|0.25|0.125|0.1|-0.1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.memorizzata);
        Carica({c.riga});
        Apri(1, {Su<Form7coef>([&](Form7coef& d) {
                 EXPECT_EQ(Caselle(d), (Sette{"0.125", "0.25", "0.125", "0", "0.125", "0.25", "0.125"}));
                 EXPECT_EQ(Posizioni(d), (Cursori{875, 750, 875, 1000, 875, 750, 875}));
                 EXPECT_EQ(d.Label16.Caption(), "1");
                 EXPECT_TRUE(Accettata(d));
                 EXPECT_EQ(d.Combo1.ListIndex(), 0);
                 EXPECT_EQ(d.Text9.Visible(), c.velocita);
                 EXPECT_EQ(d.Label11.Visible(), c.velocita);
                 EXPECT_EQ(d.Text10.Enabled(), c.velocita);
                 EXPECT_EQ(d.Text9.Text(), c.v1);
                 EXPECT_EQ(d.Text10.Text(), c.v2);
                 d.Command2.UtentePreme();
             })});
        EXPECT_EQ(ParStringa[1], c.memorizzata);
        EXPECT_EQ(ParLegge[1][7], c.vIni);
        EXPECT_EQ(ParLegge[1][8], c.vFin);
    }
}

// An example moves the sliders; each slider that moves writes its box at the
// slider's precision and puts the list back to its empty entry. Chosen again,
// it moves no slider, so its exact fractions stay and the list shows it.
TEST_F(SetteFrazioni, EsempioSceltoDueVolte) {
    Carica({UniversalePoly});
    const char* esempio = "Velocità costante modificata 50%";
    Apri(1, {Su<Form7coef>([&](Form7coef& d) {
             Azioni(d, std::string("choose Combo1 = ") + esempio);
             EXPECT_EQ(Posizioni(d), (Cursori{938, 1000, 812, 500, 812, 1000, 938}));
             // The general form of the double 1 - 938 / 1000 is 0.0620000000000001.
             EXPECT_EQ(Caselle(d), (Sette{"0.0620000000000001", "0", "0.188", "0.5", "0.188", "0", "0.0620000000000001"}));
             EXPECT_EQ(d.Combo1.ListIndex(), 0);
             EXPECT_EQ(d.Label16.Caption(), "1");
             EXPECT_TRUE(Accettata(d));
             Azioni(d, std::string("choose Combo1 = ") + esempio);
             EXPECT_EQ(Posizioni(d), (Cursori{938, 1000, 812, 500, 812, 1000, 938}));
             EXPECT_EQ(Caselle(d), (Sette{"0.0625", "0", "0.1875", "0.5", "0.1875", "0", "0.0625"}));
             EXPECT_EQ(d.Combo1.Text(), esempio);
             EXPECT_EQ(d.Text9.Text(), "0");
             EXPECT_EQ(d.Text10.Text(), "0");
             d.Command2.UtentePreme();
         })});
    EXPECT_EQ(ParStringa[1], "0.0625|0|0.1875|0.5|0.1875|0|0.0625|0|0");
}

// Within 0.0001 of 1, strictly; "Applica" stores whatever the sum and the
// dialog reopens with the warning.
TEST_F(SetteFrazioni, SommaEPulsanti) {
    const struct {
        const char* prima;
        const char* somma;
        bool accettata;
    } casi[] = {
        {"0.1248", "0.9998", false},
        {"0.12495", "0.99995", true},
        {"0.12505", "1.00005", true},
        {"0.1252", "1.0002", false},
        {"0.125 mm", "1", true},
        {"", "0.875", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prima);
        Carica({SetteCoef});
        Apri(1, {Su<Form7coef>([&](Form7coef& d) {
                 d.Text1(0).UtenteScrive(c.prima);
                 Azioni(d, "click Command3");
                 EXPECT_EQ(d.Label16.Caption(), c.somma);
                 EXPECT_EQ(Accettata(d), c.accettata);
                 d.Command1.UtentePreme();
             })});
    }

    Carica({SetteCoef});
    LeggiDiMoto(1, {Su<Form7coef>([](Form7coef& d) { Azioni(d, "set Text1(0) = 0.1248\nclick Command3\nclick bntApplica"); }),
                    Su<Form7coef>([](Form7coef& d) {
                        EXPECT_EQ(d.Text1(0).Text(), "0.1248");
                        EXPECT_EQ(d.Label16.Caption(), "0.9998");
                        EXPECT_FALSE(Accettata(d));
                        d.Command1.UtentePreme();
                    })});
    EXPECT_EQ(Calcolo(app.ActiveWorkbook()).Range("F27").Value().ComeTesto(), "0.1248-0.25-0.125-0-0.125-0.25-0.125");
}

// A box reaches its slider on Enter or when it loses the focus, not while typing.
TEST_F(SetteFrazioni, CasellaVersoCursore) {
    const struct {
        const char* azioni;
        int cursore;
        const char* casella;
        const char* somma;
    } casi[] = {
        {"set Text1(0) = 0.3\nenter Text1(0)", 700, "0.3", "1.175"},
        {"set Text1(0) = 0.3\nset Text1(1) = 0.25", 700, "0.3", "1.175"},
        // A click on the background recomputes the sum; the box keeps the focus.
        {"set Text1(0) = 0.3\nclick", 875, "0.3", "1.175"},
        {"set Text1(0) = 0.3", 875, "0.3", "1"},
        {"set Text1(0) = 0.3\nkey Text1(0) 48", 875, "0.30", "1"},
        // Half to even: 1 - 0.0625 is 937.5 thousandths.
        {"set Text1(0) = 0.0625\nenter Text1(0)", 938, "0.0620000000000001", "0.937"},
        {"set Text1(0) = 0.1875\nenter Text1(0)", 812, "0.188", "1.063"},
        // No number reads as 0: the slider goes to the bottom and writes "0".
        {"set Text1(0) = abc\nenter Text1(0)", 1000, "0", "0.875"},
        {"set Text1(0) = \"\"\nenter Text1(0)", 1000, "0", "0.875"},
        // Outside 0 to 1 the slider stops at its end and the box keeps the number.
        {"set Text1(0) = 1.5\nenter Text1(0)", 0, "1.5", "2.375"},
        {"set Text1(0) = -0.5\nenter Text1(0)", 1000, "-0.5", "0.375"},
        {"set Text1(0) = 1E300\nenter Text1(0)", 0, "1E300", "1E+300"},
        // The user drags a slider: its box follows.
        {"set Slider2(0) = 700", 700, "0.3", "1.175"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azioni);
        Carica({SetteCoef});
        Apri(1, {Su<Form7coef>([&](Form7coef& d) {
                 Azioni(d, c.azioni);
                 EXPECT_EQ(d.Slider2(0).Value(), c.cursore);
                 EXPECT_EQ(d.Text1(0).Text(), c.casella);
                 EXPECT_EQ(d.Label16.Caption(), c.somma);
                 d.Command1.UtentePreme();
             })});
    }
}

// The velocities of a universal law keep their sign after the "|".
TEST_F(SetteFrazioni, VelocitaConSegno) {
    Carica({UniversalePoly});
    Apri(1, {Su<Form7coef>([](Form7coef& d) { Azioni(d, "set Text9 = 0.50\nset Text10 = -0.5\nclick Command2"); })});
    EXPECT_EQ(ParStringa[1], "0.125|0.25|0.125|0|0.125|0.25|0.125|0.5|-0.5");
    EXPECT_EQ(ParLegge[1][8], -0.5);
}

} // namespace
