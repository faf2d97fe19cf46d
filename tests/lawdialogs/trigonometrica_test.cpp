// The dialog of the start-end laws: how it reads a stored string, the four
// values against the closed forms of the harmonic and cycloidal laws, the
// start chosen for continuity with the previous segment (expected values
// worked out by tests/fixtures/lawdialogs/continuita_trig.py), the two
// searches, the enabling by law, and what OK and Annulla leave.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "editor/ModelloTratti.h"
#include "lawdialogs/FormTrig.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;
using std::numbers::pi;

double Num(const std::string& t) { return runtime::NumeroIniziale(t); }

// The four values of a segment of width b and rise h that runs the harmonic or
// cycloidal law from x1 to x2: start and end velocity and acceleration per
// unit of abscissa, from the closed forms of the normalised laws.
struct Quattro {
    double v0, a0, v1, a1;
};
Quattro FormeChiuse(bool cicloide, double x1, double x2, double b, double h) {
    const auto s = [&](double u) {
        return cicloide ? u - std::sin(2 * pi * u) / (2 * pi) : (1 - std::cos(pi * u)) / 2;
    };
    const auto s1 = [&](double u) { return cicloide ? 1 - std::cos(2 * pi * u) : pi / 2 * std::sin(pi * u); };
    const auto s2 = [&](double u) {
        return cicloide ? 2 * pi * std::sin(2 * pi * u) : pi * pi / 2 * std::cos(pi * u);
    };
    const double d = x2 - x1, D = s(x2) - s(x1);
    return {h * s1(x1) * d / D / b, h * s2(x1) * d * d / D / (b * b), h * s1(x2) * d / D / b,
            h * s2(x2) * d * d / D / (b * b)};
}

class Trigonometrica : public prova::AmbienteDialoghi {
protected:
    // Segment 2 of the law, after a constant-velocity segment 1 (10 wide, rising 5).
    FormLeggi& Segmento2(const std::string& legge, const std::string& parametri, double b = 50, double h = 10) {
        return Carica({{10, 5, "vel. costante", ""}, {b, h, legge, parametri}});
    }
};

TEST_F(Trigonometrica, LetturaDellaStringa) {
    const struct {
        const char* parametri;
        const char* inizio;
        const char* fine;
        int cursore1, cursore2;
    } casi[] = {
        // A start above the end the dialog held at its previous opening.
        {"0.8-0.9", "0.8", "0.9", 800, 900},
        {"0-1", "0", "1", 0, 1000},
        {"0.2-0.8", "0.2", "0.8", 200, 800},
        // Nothing before the "-", or no "-": the start reads "0".
        {"-0.5", "0", "0.5", 0, 500},
        {"0.5", "0", "0.5", 0, 500},
        // The end slider at 0 is moved one step above the start.
        {"", "0", "0.001", 0, 1},
        // A prefix stays in the start box: "'" reads as 0; "+" reads as the
        // number after it, and the start slider, moved, writes its own text.
        {"'+0.3-1", "'+0.3", "1", 0, 1000},
        {"+0.3-1", "0.3", "1", 300, 1000},
    };
    FormLeggi& e = Segmento2("armonica", "0-1");
    // The previous opening leaves its end at 0.5.
    ParStringa[2] = "0.2-0.5";
    Apri(2, {Su<FormTrig>([](FormTrig& d) { d.Command1.UtentePreme(); })});
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parametri);
        ParStringa[2] = c.parametri;
        RaccordoPrecedente[2] = false;
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 EXPECT_EQ(d.Text1.Text(), c.inizio);
                 EXPECT_EQ(d.Text2.Text(), c.fine);
                 EXPECT_EQ(d.Slider1.Value(), c.cursore1);
                 EXPECT_EQ(d.Slider2.Value(), c.cursore2);
                 EXPECT_EQ(d.Text7.Text(), "");
                 EXPECT_EQ(d.Text9.Text(), "");
                 d.Command2.UtentePreme();
                 // OK stores the boxes as they stand (before the editor's redraw).
                 EXPECT_EQ(ParStringa[2], std::string(c.inizio) + "-" + c.fine);
             })});
    }
    (void)e;
}

TEST_F(Trigonometrica, ValoriControFormeChiuse) {
    const struct {
        const char* legge;
        double x1, x2, b, h;
    } casi[] = {
        {"armonica", 0, 1, 50, 10},    {"armonica", 0.2, 0.8, 40, 12}, {"armonica", 0.5, 0.9, 7.5, 3},
        {"cicloide", 0, 1, 50, 10},    {"cicloide", 0.1, 0.6, 30, 20}, {"cicloide", 0.25, 1, 90, -8},
    };
    ModForm::ImpostaDecimali(10);
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + " " + runtime::FormaGenerale(c.x1) + "-" + runtime::FormaGenerale(c.x2));
        Segmento2(c.legge, "0-1", c.b, c.h);
        ModForm::ImpostaDecimali(10);
        const Quattro q = FormeChiuse(std::string(c.legge) == "cicloide", c.x1, c.x2, c.b, c.h);
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 // Typed as the user does: the end first, so that the start stays below it.
                 Azioni(d, "set Text2 = " + runtime::FormaGenerale(c.x2) + "\nenter Text2\nset Text1 = " +
                               runtime::FormaGenerale(c.x1) + "\nenter Text1");
                 EXPECT_NEAR(Num(d.Label7.Caption()), q.v0, 1e-8);
                 EXPECT_NEAR(Num(d.Label8.Caption()), q.a0, 1e-8);
                 EXPECT_NEAR(Num(d.Label9.Caption()), q.v1, 1e-8);
                 EXPECT_NEAR(Num(d.Label10.Caption()), q.a1, 1e-8);
                 d.Command1.UtentePreme();
             })});
    }
}

// The start chosen for continuity, against the values of the fixture's script;
// the start velocity then shown is the library's for the run from that start.
TEST_F(Trigonometrica, ContinuitaColTrattoPrecedente) {
    std::vector<std::string> righe;
    {
        std::ifstream f(std::string(ROTAVIA_FIXTURES) + "/lawdialogs/continuita_trig.txt");
        ASSERT_TRUE(f) << "fixture missing";
        for (std::string riga; std::getline(f, riga);) righe.push_back(riga);
    }
    ASSERT_FALSE(righe.empty());
    // The same in an English interface, where the row shows the law's English name.
    for (const int lingua : {1, 2})
    for (const std::string& riga : righe) {
        SCOPED_TRACE(riga + " language " + std::to_string(lingua));
        Lingua(static_cast<int16_t>(lingua));
        ModForm::ImpostaDecimali(10);
        std::vector<std::string> campi;
        std::stringstream ss(riga);
        for (std::string c; std::getline(ss, c, '|');) campi.push_back(c);
        ASSERT_EQ(campi.size(), 6u);
        const std::string legge = campi[0], atteso = campi[5];
        const double b = Num(campi[3]), h = Num(campi[4]);
        Carica({{Num(campi[1]), Num(campi[2]), "vel. costante", ""}, {b, h, legge, "0-1"}});
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 EXPECT_TRUE(d.Check1.Enabled());
                 d.Check1.UtenteClicca();
                 EXPECT_TRUE(RaccordoPrecedente[2]);
                 EXPECT_EQ(d.Text1.Text(), atteso);
                 EXPECT_EQ(d.Text2.Text(), "1");
                 EXPECT_FALSE(d.Slider1.Enabled());
                 EXPECT_FALSE(d.Text2.Enabled());
                 const Quattro q = FormeChiuse(legge == "cicloide", Num(atteso), 1, b, h);
                 EXPECT_NEAR(Num(d.Label7.Caption()), q.v0, 1e-8);
                 d.Command2.UtentePreme();
                 EXPECT_EQ(ParStringa[2], "'+" + atteso + "-1");
             })});
        EXPECT_TRUE(RaccordoPrecedente[2]);
    }
}

// A catalogue heading before the segment: velocity 0, and the first candidate, 0, is taken.
TEST_F(Trigonometrica, IntestazioneDelCatalogoPrima) {
    Carica({{10, 0, "--- CURVE TRIGONOMETRICHE ---", ""}, {50, 10, "armonica", "0.3-1"}});
    RaccordoPrecedente[2] = true;
    Apri(2, {Su<FormTrig>([](FormTrig& d) {
             EXPECT_EQ(d.Check1.Value(), ui::vbChecked);
             EXPECT_EQ(d.Text1.Text(), "0");
             d.Command2.UtentePreme();
             EXPECT_EQ(ParStringa[2], "'+0-1");
         })});
}

TEST_F(Trigonometrica, AbilitazioniPerLegge) {
    const struct {
        const char* legge;
        bool casella, inizio, fine, cicloide;
    } casi[] = {
        {"armonica", true, true, true, false},
        {"cicloide", true, true, true, true},
        {"trapezoidale modificata", false, true, true, false},
        {"mcv70", false, true, true, false},
        {"sinusoidale modificata", false, true, true, false},
        {"parabola in salita", false, true, false, false},
        {"parabola in discesa", false, false, true, false},
    };
    for (int lingua : {1, 2}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.legge) + " language " + std::to_string(lingua));
            Lingua(static_cast<int16_t>(lingua));
            // The law table holds the Italian name; the row shows it translated.
            FormLeggi& e = Segmento2(c.legge, "0-1");
            EXPECT_EQ(e.Combo1(2).Text(), ModLingua::Traduci(c.legge, true));
            Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                     EXPECT_EQ(d.Check1.Enabled(), c.casella);
                     EXPECT_EQ(d.Picture1.Visible(), c.cicloide);
                     EXPECT_EQ(d.Picture2.Visible(), !c.cicloide);
                     for (const ui::Controllo* k : {(ui::Controllo*)&d.Slider1, (ui::Controllo*)&d.Text1,
                                                    (ui::Controllo*)&d.Text7, (ui::Controllo*)&d.Command7})
                         EXPECT_EQ(k->Enabled(), c.inizio) << k->Name();
                     for (const ui::Controllo* k : {(ui::Controllo*)&d.Slider2, (ui::Controllo*)&d.Text2,
                                                    (ui::Controllo*)&d.Text9, (ui::Controllo*)&d.Command9})
                         EXPECT_EQ(k->Enabled(), c.fine) << k->Name();
                     d.Command1.UtentePreme();
                 })});
        }
    }
}

// A flag already set on a law whose box is disabled: the box shows it ticked
// and the continuity rule takes the harmonic form.
TEST_F(Trigonometrica, RaccordoSuLeggeSenzaCasella) {
    Carica({{10, 5, "vel. costante", ""}, {50, 10, "mcv70", "0-1"}});
    RaccordoPrecedente[2] = true;
    const auto atteso = DialoghiParametri::InizioPerVelocita(false, 0.5, 10, 50);
    ASSERT_TRUE(atteso);
    Apri(2, {Su<FormTrig>([&](FormTrig& d) {
             EXPECT_FALSE(d.Check1.Enabled());
             EXPECT_EQ(d.Check1.Value(), ui::vbChecked);
             EXPECT_EQ(d.Text1.Text(), runtime::FormaGenerale(*atteso));
             // Right after opening the fractions are open by law even with the box ticked.
             EXPECT_TRUE(d.Text1.Enabled());
             d.Command2.UtentePreme();
         })});
}

TEST_F(Trigonometrica, PrimoTratto) {
    Carica({{50, 10, "armonica", "0-1"}});
    ParStringa[1] = "'+0.2-1";
    RaccordoPrecedente[1] = true;
    Apri(1, {Su<FormTrig>([](FormTrig& d) {
             EXPECT_FALSE(d.Check1.Enabled());
             EXPECT_EQ(d.Check1.Value(), ui::vbUnchecked);
             EXPECT_FALSE(RaccordoPrecedente[1]);
             d.Command2.UtentePreme();
             // The start box still holds the prefix it was loaded with.
             EXPECT_EQ(ParStringa[1], "'+0.2-1");
             EXPECT_FALSE(RaccordoPrecedente[1]);
         })});
}

// Annulla puts the flag back as it was before the opening and stores nothing.
TEST_F(Trigonometrica, AnnullaRipristinaIlRaccordo) {
    for (bool prima : {false, true}) {
        SCOPED_TRACE(prima);
        Segmento2("cicloide", "0.1-1");
        RaccordoPrecedente[2] = prima;
        ParStringa[2] = "0.1-1";
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 d.Check1.UtenteClicca();
                 EXPECT_NE(RaccordoPrecedente[2], prima);
                 d.Command1.UtentePreme();
                 EXPECT_EQ(RaccordoPrecedente[2], prima);
                 EXPECT_EQ(ParStringa[2], "0.1-1");
             })});
        // The editor's redraw then follows the flag as it was.
        EXPECT_EQ(RaccordoPrecedente[2], prima);
        EXPECT_EQ(ParStringa[2].starts_with("'+"), prima);
    }
}

TEST_F(Trigonometrica, MessaggiDelleRicerche) {
    const struct {
        const char* parametri;
        const char* azioni;
        const char* messaggio;
    } casi[] = {
        {"0-0.001", "click Command7", "Campo di ricerca troppo stretto."},
        {"0.999-1", "click Command9", "Campo di ricerca troppo stretto."},
        {"0-1", "click Command7", "Valore di velocità non inserito."},
        {"0-1", "click Command9", "Valore di velocità non inserito."},
        // The start velocity of the whole harmonic law is 0, shown "0.".
        {"0-1", "set Text7 = 0.000\nenter Text7", "E' già così..."},
        {"0-1", "set Text9 = -0\nclick Command9", "E' già così..."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.parametri) + " " + c.azioni);
        Segmento2("armonica", c.parametri);
        utente->messaggi.clear();
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 const std::string inizio = d.Text1.Text(), fine = d.Text2.Text();
                 Azioni(d, c.azioni);
                 EXPECT_EQ(d.Text1.Text(), inizio);
                 EXPECT_EQ(d.Text2.Text(), fine);
                 d.Command1.UtentePreme();
             })});
        EXPECT_EQ(Messaggi(), std::vector<std::string>{c.messaggio});
    }
}

// A search stops at the first fraction whose velocity crosses the wanted one,
// and leaves the last fraction tried when none does.
TEST_F(Trigonometrica, RicercheSiFermanoAlSuperamento) {
    const double b = 50, h = 10;
    ModForm::ImpostaDecimali(6);
    // Start search: the start velocity grows with the start fraction.
    for (double voluto : {0.05, 0.2, 0.31}) {
        SCOPED_TRACE(voluto);
        Segmento2("armonica", "0-1", b, h);
        ModForm::ImpostaDecimali(6);
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 Azioni(d, "set Text7 = " + runtime::FormaGenerale(voluto) + "\nclick Command7");
                 const double t = Num(d.Text1.Text());
                 ASSERT_GT(t, 0);
                 EXPECT_GT(Num(d.Label7.Caption()), voluto);
                 EXPECT_LT(FormeChiuse(false, t - 0.001, 1, b, h).v0, voluto);
                 d.Command2.UtentePreme();
             })});
        EXPECT_TRUE(utente->messaggi.empty());
    }
    // End search: the end velocity grows as the end comes down from 1.
    for (double voluto : {0.05, 0.25}) {
        SCOPED_TRACE(voluto);
        Segmento2("cicloide", "0-1", b, h);
        ModForm::ImpostaDecimali(6);
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 Azioni(d, "set Text9 = " + runtime::FormaGenerale(voluto) + "\nenter Text9");
                 const double x2 = Num(d.Text2.Text());
                 ASSERT_LT(x2, 1);
                 EXPECT_GT(Num(d.Label9.Caption()), voluto);
                 EXPECT_LT(FormeChiuse(true, 0, x2 + 0.001, b, h).v1, voluto);
                 d.Command2.UtentePreme();
             })});
    }
    // Never reached: the last fraction tried stays, no message.
    Segmento2("armonica", "0-0.6", b, h);
    Apri(2, {Su<FormTrig>([&](FormTrig& d) {
             Azioni(d, "set Text7 = 1000\nclick Command7");
             EXPECT_EQ(d.Text1.Text(), "0.599");
             Azioni(d, "set Text9 = -1000\nclick Command9");
             EXPECT_EQ(d.Text2.Text(), "0.6");
             d.Command1.UtentePreme();
         })});
    EXPECT_TRUE(utente->messaggi.empty());
}

// With continuity ticked every step's start is replaced by the continuity rule:
// the search stops at its first step only when the wanted value lies between 0
// and the start velocity, and otherwise runs through all its steps.
TEST_F(Trigonometrica, RicercaConCasellaSpuntata) {
    for (const char* voluto : {"0.0001", "5"}) {
        SCOPED_TRACE(voluto);
        Segmento2("armonica", "0-1");
        RaccordoPrecedente[2] = true;
        Apri(2, {Su<FormTrig>([&](FormTrig& d) {
                 const std::string inizio = d.Text1.Text(), v0 = d.Label7.Caption();
                 ASSERT_NE(inizio, "0");
                 Azioni(d, std::string("set Text7 = ") + voluto + "\nclick Command7");
                 EXPECT_EQ(d.Text1.Text(), inizio);
                 EXPECT_EQ(d.Label7.Caption(), v0);
                 d.Command2.UtentePreme();
             })});
        EXPECT_TRUE(utente->messaggi.empty());
    }
}

// Fractions typed outside 0 to 1 keep their text; the slider stops at its end.
TEST_F(Trigonometrica, FrazioniFuoriIntervallo) {
    Segmento2("armonica", "0-1");
    Apri(2, {Su<FormTrig>([](FormTrig& d) {
             Azioni(d, "set Text1 = -0.5\nenter Text1");
             EXPECT_EQ(d.Text1.Text(), "-0.5");
             EXPECT_EQ(d.Slider1.Value(), 0);
             Azioni(d, "set Text2 = 1.5\nenter Text2");
             EXPECT_EQ(d.Text2.Text(), "1.5");
             EXPECT_EQ(d.Slider2.Value(), 1000);
             // A start typed above the end is pulled one step below it.
             Azioni(d, "set Text2 = 0.5\nenter Text2\nset Text1 = 0.9\nenter Text1");
             EXPECT_EQ(d.Slider1.Value(), 499);
             EXPECT_EQ(d.Text1.Text(), "0.499");
             d.Command2.UtentePreme();
         })});
    EXPECT_EQ(ParStringa[2], "0.499-0.5");
}

} // namespace
