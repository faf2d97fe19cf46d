// The recomputation: velocities carried from segment to segment (constant
// velocity, the polynomial in boundary-condition form, the start search of the
// harmonic and cycloidal laws), the start labels and the boundary points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

constexpr const char* Polinomiale = "polinomiale per coefficienti o condizioni al contorno";

class Ricalcolo : public prova::AmbienteEditor {
protected:
    // The error numbers of the common error reports shown so far.
    std::vector<int> ErroriMostrati() const {
        std::vector<int> numeri;
        for (const auto& m : utente->messaggi) {
            const std::size_t p = m.testo.find("Error #:");
            if (m.titolo == "Errore!" && p != std::string::npos)
                numeri.push_back(static_cast<int>(runtime::NumeroIniziale(m.testo.substr(p + 8))));
        }
        return numeri;
    }
    // The read-out at an abscissa (the slider counts in hundredths).
    static double Lettura(FormLeggi& e, const ui::Label& etichetta, double x) {
        e.Slider1.SetValue(static_cast<int>(std::lround(x * 100)));
        return runtime::NumeroIniziale(etichetta.Caption().substr(4));
    }
};

// A constant-velocity segment with continuity after a segment ending at
// velocity 0.5 (rise 30 over 60), after a dwell and after a catalogue header.
TEST_F(Ricalcolo, VelocitaCostanteConContinuita) {
    const struct {
        const char* caso;
        RigaLegge prima;
        const char* parametri;
        const char* larghezza;
        const char* alzata;
        int errore;
    } casi[] = {
        {"rise from width", {60, 30, "vel. costante", ""}, "h", "40", "20.", 0},
        {"width from rise", {60, 30, "vel. costante", ""}, "b", "20.", "10", 0},
        {"rise from width after a dwell", {60, 0, "sosta", ""}, "h", "40", "0.", 0},
        {"width from rise after a dwell", {60, 0, "sosta", ""}, "b", "40", "10", 11},
        {"rise from width after a header", {60, 0, "--- CURVE POLINOMIALI ---", ""}, "h", "40", "0.", 0},
        {"width from rise after a header", {60, 0, "--- CURVE POLINOMIALI ---", ""}, "b", "40", "10", 11},
        {"no continuity", {60, 30, "vel. costante", ""}, "", "40", "10", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        FormLeggi& e = Carica({c.prima, {40, 10, "vel. costante", c.parametri}});
        EXPECT_EQ(e.Text1(2).Text(), c.larghezza);
        EXPECT_EQ(e.Text2(2).Text(), c.alzata);
        EXPECT_EQ(ErroriMostrati(), c.errore ? std::vector<int>{c.errore} : std::vector<int>{});
    }
}

// A division by zero in a rule ends the recomputation at that row: the common
// error report once, and the labels below, the boundary points and the plots
// as they were.
TEST_F(Ricalcolo, DivisionePerZeroFermaIlRicalcolo) {
    FormLeggi& e = Carica({{60, 0, "sosta", ""}, {40, 10, "vel. costante", "h"}, {50, 5, "cicloide", ""}});
    ASSERT_TRUE(Messaggi().empty());
    const std::vector<std::string> etichette = {e.Label13(3).Caption(), e.Label13(4).Caption(),
                                                e.Label15(3).Caption(), e.Label15(4).Caption()};
    const auto punti = Punti;
    const int32_t numPunti = NumPunti;
    const std::size_t tratti = e.Picture1.TrattiPersistenti().size();
    ParStringa[2] = "b";
    e.Text2(2).SetText("10");
    e.Text1(3).SetText("80");
    for (int volta = 1; volta <= 2; ++volta) {
        e.AggiornaGrafico();
        EXPECT_EQ(ErroriMostrati(), std::vector<int>{11}) << volta;
    }
    EXPECT_EQ((std::vector<std::string>{e.Label13(3).Caption(), e.Label13(4).Caption(), e.Label15(3).Caption(),
                                        e.Label15(4).Caption()}),
              etichette);
    EXPECT_EQ(NumPunti, numPunti);
    for (int k = 0; k < numPunti; ++k) EXPECT_EQ(Punti[k].x, punti[k].x) << k;
    EXPECT_EQ(e.Picture1.TrattiPersistenti().size(), tratti);
}

// The polynomial's coefficients follow the row's width and rise at every
// recomputation; only the start velocity may come from the segment before.
TEST_F(Ricalcolo, PolinomioDalleCondizioni) {
    FormLeggi& e = Carica({{60, 10, Polinomiale, "-1,0,1,0,2,0,3,0,4,0,5,0,0,0,0,0"}});
    for (double b : {60.0, 30.0}) {
        SCOPED_TRACE(b);
        e.Text1(1).SetText(runtime::FormaGenerale(b));
        e.AggiornaGrafico();
        const PolinomioLegge& p = Polinomi[1];
        EXPECT_EQ(p.Coefficiente1, 0);
        EXPECT_EQ(p.Coefficiente2, 0);
        EXPECT_DOUBLE_EQ(p.Coefficiente3, 10 * 10 / std::pow(b, 3));
        EXPECT_DOUBLE_EQ(p.Coefficiente4, -15 * 10 / std::pow(b, 4));
        EXPECT_DOUBLE_EQ(p.Coefficiente5, 6 * 10 / std::pow(b, 5));
        EXPECT_EQ(ParStringa[1], TestoPolinomio(p));
        EXPECT_TRUE(ParStringa[1].starts_with("'-1,0,1,0,2,"));
    }

    // After a segment ending at velocity 0.5: with continuity the start velocity
    // is carried, the record's own V0 stays; the start acceleration is always A0.
    for (const auto& [raccordo, c1] : {std::pair{"-1", 0.5}, {"0", 0.2}}) {
        SCOPED_TRACE(raccordo);
        Carica({{60, 30, "vel. costante", ""},
                {60, 10, Polinomiale, std::string("-1,0,1,0,2,0,3,0,4,0,5,0.2,0.4,0,0,") + raccordo}});
        EXPECT_DOUBLE_EQ(Polinomi[2].Coefficiente1, c1);
        EXPECT_DOUBLE_EQ(Polinomi[2].Coefficiente2, 0.2);
        EXPECT_EQ(Polinomi[2].V0, 0.2);
        EXPECT_EQ(Polinomi[2].A0, 0.4);
    }
    EXPECT_TRUE(Messaggi().empty());
}

// The fitted quintic meets all six end conditions, and the law library draws
// the segment to its rise.
TEST_F(Ricalcolo, QuinticaRispettaLeCondizioniAgliEstremi) {
    ModForm::ImpostaDecimali(8);
    const struct {
        double b, h, v0, a0, v1, a1;
    } casi[] = {
        {60, 10, 0, 0, 0, 0},      {90, 25, 0.3, 0, 0.1, 0},   {45, -12, 0.2, -0.01, 0, 0.02},
        {120, 40, 0, 0.004, -0.5, 0.01}, {7.5, 3, 1.5, -0.2, 0.4, 0.3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.b) + " " + std::to_string(c.h));
        const std::string condizioni = runtime::FormaGenerale(c.v0) + "," + runtime::FormaGenerale(c.a0) + "," +
                                       runtime::FormaGenerale(c.v1) + "," + runtime::FormaGenerale(c.a1);
        FormLeggi& e = Carica({{c.b, c.h, Polinomiale, "-1,0,1,0,2,0,3,0,4,0,5," + condizioni + ",0"}});
        const PolinomioLegge& p = Polinomi[1];
        const double k[] = {p.Coefficiente1, p.Coefficiente2, p.Coefficiente3, p.Coefficiente4, p.Coefficiente5};
        auto y = [&](double s, int derivata) {
            double somma = 0;
            for (int n = 1; n <= 5; ++n) {
                double termine = k[n - 1];
                for (int d = 0; d < derivata; ++d) termine *= n - d;
                if (n - derivata > 0) termine *= std::pow(s, n - derivata);
                else if (n - derivata < 0) termine = 0;
                somma += termine;
            }
            return somma;
        };
        const double scala = 1 + std::abs(c.h);
        EXPECT_NEAR(y(0, 0), 0, 1e-12);
        EXPECT_NEAR(y(0, 1), c.v0, 1e-12);
        EXPECT_NEAR(y(0, 2), c.a0, 1e-12);
        EXPECT_NEAR(y(c.b, 0), c.h, 1e-9 * scala);
        EXPECT_NEAR(y(c.b, 1), c.v1, 1e-9 * scala);
        EXPECT_NEAR(y(c.b, 2), c.a1, 1e-9 * scala);
        EXPECT_NEAR(Lettura(e, e.Label23, c.b), c.h, 1e-6 * scala);
        EXPECT_NEAR(Lettura(e, e.Label24, c.b), c.v1, 1e-6 * scala);
    }
    // The exponents are left as the record holds them.
    Carica({{60, 10, Polinomiale, "-1,0,1,0,2,0,3,0,4,0,6,0,0,0,0,0"}});
    EXPECT_EQ(Polinomi[1].Esponente5, 6);
    EXPECT_TRUE(Messaggi().empty());
}

// A polynomial row of width 0: the first two coefficients are written, then
// the division by zero is reported; the string keeps its text.
TEST_F(Ricalcolo, PolinomioDiLarghezzaNulla) {
    const std::string parametri = "-1,7,1,7,2,7,3,7,4,7,5,0,0.4,0,0,0";
    Carica({{0, 10, Polinomiale, parametri}});
    const PolinomioLegge& p = Polinomi[1];
    EXPECT_EQ(p.Coefficiente1, 0);
    EXPECT_EQ(p.Coefficiente2, 0.2);
    EXPECT_EQ(p.Coefficiente3, 7);
    EXPECT_EQ(p.Coefficiente4, 7);
    EXPECT_EQ(p.Coefficiente5, 7);
    EXPECT_EQ(ParStringa[1], parametri);
    ASSERT_FALSE(ErroriMostrati().empty());
    EXPECT_EQ(ErroriMostrati().front(), 11);
}

// The start fraction of a harmonic or cycloidal segment (rise 10 over 90) that
// continues the velocity of the segment before: the first candidate within
// 0.001, written with the display decimals.
TEST_F(Ricalcolo, RicercaDellaFrazioneIniziale) {
    const struct {
        const char* caso;
        int16_t lingua;
        int decimali;
        const char* legge;
        RigaLegge prima;
        const char* attesa;
        double obiettivo;
    } casi[] = {
        {"harmonic", 1, 3, "armonica", {100, 10, "vel. costante", ""}, "'+0.176-1", 0.1},
        {"cycloidal", 1, 3, "cicloide", {100, 10, "vel. costante", ""}, "'+0.224-1", 0.1},
        {"harmonic, two decimals", 1, 2, "armonica", {100, 10, "vel. costante", ""}, "'+0.18-1", 0.1},
        {"harmonic, eight decimals", 1, 8, "armonica", {100, 10, "vel. costante", ""}, "'+0.176-1", 0.1},
        {"cycloidal in English", 2, 3, "cicloide", {100, 10, "vel. costante", ""}, "'+0.224-1", 0.1},
        {"cycloidal after a dwell", 1, 3, "cicloide", {100, 0, "sosta", ""}, "'+0.-1", 0},
        {"harmonic after a header", 1, 3, "armonica", {100, 0, "--- CURVE TRIGONOMETRICHE ---", ""}, "'+0.-1", 0},
        {"no candidate", 1, 3, "armonica", {60, -30, "vel. costante", ""}, "+0-1", -0.5},
    };
    constexpr double pi = 3.14159265358979;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Lingua(c.lingua);
        ModForm::ImpostaDecimali(static_cast<int16_t>(c.decimali));
        FormLeggi& e = Carica({c.prima, {90, 10, c.legge, "+0-1"}});
        EXPECT_TRUE(RaccordoPrecedente[2]);
        EXPECT_EQ(ParStringa[2], c.attesa);
        // The start velocity of the segment from fraction t, as the search computes it.
        const bool cicloide = std::string(c.legge) == "cicloide";
        auto velocita = [&](double t) {
            if (cicloide) return 10 / (1 - (t - std::sin(2 * pi * t) / (2 * pi))) * (1 - std::cos(2 * pi * t)) / 90;
            return 10 / (1 - (1 - std::cos(pi * t)) / 2) / 2 * pi * std::sin(pi * t) / 90;
        };
        if (c.decimali == 8) {
            // The candidate taken is the first within the tolerance.
            const double t = runtime::NumeroIniziale(ParStringa[2].substr(2));
            EXPECT_LT(std::abs(velocita(t) - c.obiettivo), 0.001);
            for (double prima = 0; prima < t - 0.0005; prima += 0.001)
                ASSERT_GE(std::abs(velocita(prima) - c.obiettivo), 0.001) << prima;
            // The law library reads the string: it follows the base curve from t to 1
            // over the whole segment, so the segment starts at (1 - t) times the
            // velocity the search takes for it.
            EXPECT_NEAR(Lettura(e, e.Label24, 100), (1 - t) * velocita(t), 1e-6);
        }
        if (std::string(c.attesa) == "+0-1") {
            for (double t = 0; t <= 0.999; t += 0.001) ASSERT_GE(std::abs(velocita(t) - c.obiettivo), 0.001) << t;
        }
    }
    EXPECT_TRUE(Messaggi().empty());
}

// Start labels accumulate from the formatted label above; the boundary points
// from the boxes as typed; the end of the motion from the last row's label.
TEST_F(Ricalcolo, EtichetteInizialiEPunti) {
    FormLeggi& e = Carica({{"0.3334", "0.1111", "cicloide", ""},
                           {"0.3334", "0.1111", "cicloide", ""},
                           {"0.3334", "0.1111", "cicloide", ""}});
    const char* x[] = {"0.", "0.333", "0.666", "0.999"};
    const char* y[] = {"", "0.111", "0.222", "0.333"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(e.Label13(i).Caption(), x[i - 1]) << i;
        EXPECT_EQ(e.Label15(i).Caption(), y[i - 1]) << i;
    }
    ASSERT_EQ(NumPunti, 4);
    EXPECT_DOUBLE_EQ(Punti[3].x, 0.3334 * 3);
    EXPECT_DOUBLE_EQ(Punti[3].y, 0.1111 * 3);
    EXPECT_DOUBLE_EQ(FineX, 0.666 + 0.3334);
}

TEST_F(Ricalcolo, NumeroDeiPunti) {
    // Rows 1 to 3, row 4 empty, row 5 filled: three segments, and rows 5 to 31
    // still get start labels from whatever their boxes hold.
    FormLeggi& e = Carica({{10, 1, "cicloide", ""}, {10, 1, "cicloide", ""}, {10, 1, "cicloide", ""}});
    e.Text1(5).SetText("10");
    e.Text2(5).SetText("1");
    e.Combo1(5).SetText("cicloide");
    e.AggiornaGrafico();
    EXPECT_EQ(NumPunti, 4);
    EXPECT_EQ(Punti[3].x, 30);
    const std::pair<int, const char*> etichette[] = {{5, "30."}, {6, "40."}, {7, "40."}, {31, "40."}};
    for (auto [riga, attesa] : etichette) EXPECT_EQ(e.Label13(riga).Caption(), attesa) << riga;

    // A catalogue header counts as a segment; 31 rows give 32 points.
    std::vector<RigaLegge> righe(31, RigaLegge{10, 1, "cicloide", ""});
    righe[4].legge = "--- CURVE POLINOMIALI ---";
    Carica(righe);
    EXPECT_EQ(NumPunti, 32);
    EXPECT_EQ(Punti[31].x, 310);
    EXPECT_EQ(Punti[31].y, 31);
}

} // namespace
