// Setting a row up for its law: live controls, default parameters on a new
// choice or an empty string, continuity flags, the polynomial's defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AmbienteEditor.h"
#include "laws/ModFormPolinomio.h"

namespace {

using EditorLeggi::ParLegge;
using EditorLeggi::ParStringa;
using EditorLeggi::Polinomi;
using EditorLeggi::RaccordoPrecedente;

constexpr int Riga = 3;
constexpr std::size_t Slot = Riga;

class ImpostazioneRiga : public prova::AmbienteEditor {
protected:
    void SetUp() override {
        prova::AmbienteEditor::SetUp();
        prova::CartellaCamma(app, 5, {});
        Editor();
    }
    // Row 3 with the given law text, width 60 and rise 7, parameter string and flag.
    FormLeggi& Prepara(const std::string& legge, const std::string& parametri, bool raccordo,
                       const std::string& alzata = "7") {
        FormLeggi& e = Editor();
        e.Combo1(Riga).SetText(legge);
        e.Text1(Riga).SetText("60");
        e.Text2(Riga).SetText(alzata);
        ParStringa[Slot] = parametri;
        RaccordoPrecedente[Slot] = raccordo;
        ParLegge[Slot].fill(9);
        return e;
    }
};

// What a law's set-up does with the parameter string.
enum class Predefinita {
    Testo,      // the law's default when due (new choice or empty string)
    SoloAzzera, // emptied on a new choice, else kept
    Intatta     // never touched
};

struct CasoLegge {
    const char* legge;
    Predefinita tipo;
    const char* predefinita;
    bool pulsante;      // the "..." button is live
    const char* alzata; // the rise box's text afterwards (nullptr: as typed) ...
    bool alzataAttiva;  // ... and whether it is enabled
};

const CasoLegge CasiLeggi[] = {
    {"7 coef.", Predefinita::Testo, ".125-.25-.125-0-.125-.25-.125", true, nullptr, true},
    {"Universale Melchiorri trig.", Predefinita::Testo, ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", true, nullptr, true},
    {"Universale Melchiorri poly.", Predefinita::Testo, ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", true, nullptr, true},
    {"doppia cicloide", Predefinita::Testo, "0.666666666666667", true, nullptr, true},
    {"cicloide + armonica", Predefinita::Testo, "0.5", true, nullptr, true},
    {"Dudley", Predefinita::Testo, "10|1", true, nullptr, true},
    {"sosta", Predefinita::Intatta, nullptr, false, "0", false},
    {"vel. costante con raccordi", Predefinita::Testo, "10-20", true, nullptr, true},
    {"armonica", Predefinita::Testo, "0-1", true, nullptr, true},
    {"cicloide", Predefinita::Testo, "0-1", true, nullptr, true},
    {"trapezoidale modificata", Predefinita::Testo, "0-1", true, nullptr, true},
    {"sinusoidale modificata", Predefinita::Testo, "0-1", true, nullptr, true},
    {"mcv70", Predefinita::Testo, "0-1", true, nullptr, true},
    {"parabola in salita", Predefinita::Testo, "0-1", true, nullptr, true},
    {"parabola in discesa", Predefinita::Testo, "0-1", true, nullptr, true},
    {"vel. costante", Predefinita::SoloAzzera, nullptr, true, nullptr, true},
    {"spline", Predefinita::Testo, "CSpline-0-0-1-1000-DEMO", true, nullptr, true},
    {"moto armonico semplice", Predefinita::Testo, "2-4", true, "0", false},
    {"polin. con condizioni su V,A,J", Predefinita::Testo, "0,0,0,0,0,0", true, nullptr, true},
    {"utente", Predefinita::Testo, "10*x^3-15*x^4+6*x^5", true, nullptr, true},
    {"sinusoidale mod. con vel costante", Predefinita::Testo, "50", true, nullptr, true},
    {"polin. per punto intermedio", Predefinita::Testo, "9;10", true, nullptr, true},
    {"polin. P9 (BB, BM)", Predefinita::Testo, "120;-30", true, nullptr, true},
    // Every other text: catalogue laws without parameters, headers, nothing, typed texts.
    {"polin. 3-4-5", Predefinita::SoloAzzera, nullptr, false, nullptr, true},
    {"Dudley 2-10-12-14", Predefinita::SoloAzzera, nullptr, false, nullptr, true},
    {"--- CURVE POLINOMIALI ---", Predefinita::SoloAzzera, nullptr, false, nullptr, true},
    {"", Predefinita::SoloAzzera, nullptr, false, nullptr, true},
    {"Armonica", Predefinita::SoloAzzera, nullptr, false, nullptr, true},
    {"cicl+arm", Predefinita::SoloAzzera, nullptr, false, nullptr, true},
};

// Three set-ups of each law: a new choice over an old string, a set-up without
// reset of a row without string, and one of a row with its own string.
TEST_F(ImpostazioneRiga, OgniRegolaConESenzaAzzeramento) {
    for (const CasoLegge& c : CasiLeggi) {
        for (const auto& [azzera, prima] : {std::pair{true, "vecchia"}, {false, ""}, {false, "propria"}}) {
            SCOPED_TRACE(std::string(c.legge) + (azzera ? " reset" : " no reset") + " over \"" + prima + "\"");
            FormLeggi& e = Prepara(c.legge, prima, false);
            e.Command1(Riga).SetEnabled(!c.pulsante);
            e.Text1(Riga).SetEnabled(false);
            e.ControllaLegge(Riga, azzera, false);

            const bool dovuta = azzera || std::string(prima).empty();
            std::string attesa = prima;
            if (c.tipo == Predefinita::Testo && dovuta) attesa = c.predefinita;
            if (c.tipo == Predefinita::SoloAzzera && azzera) attesa = "";
            EXPECT_EQ(ParStringa[Slot], attesa);
            EXPECT_EQ(e.Command1(Riga).Enabled(), c.pulsante);
            EXPECT_TRUE(e.Text1(Riga).Enabled());
            EXPECT_EQ(e.Text2(Riga).Enabled(), c.alzataAttiva);
            EXPECT_EQ(e.Text2(Riga).Text(), c.alzata ? c.alzata : "7");
            EXPECT_FALSE(RaccordoPrecedente[Slot]);
        }
    }
    EXPECT_TRUE(Messaggi().empty());
}

// The numbers of the seven-interval laws follow their default string.
TEST_F(ImpostazioneRiga, FrazioniDeiSetteIntervalli) {
    const struct {
        const char* legge;
        double v0, v1;
    } casi[] = {{"7 coef.", 1, 1}, {"Universale Melchiorri trig.", 0.1, -0.1}, {"Universale Melchiorri poly.", 0.1, -0.1}};
    const double frazioni[] = {0.125, 0.25, 0.125, 0, 0.125, 0.25, 0.125};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.legge);
        Prepara(c.legge, "", false).ControllaLegge(Riga, false, false);
        for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(ParLegge[Slot][k], frazioni[k]) << "k " << k;
        EXPECT_EQ(ParLegge[Slot][7], c.v0);
        EXPECT_EQ(ParLegge[Slot][8], c.v1);
        Prepara(c.legge, "0.1-0.9", false).ControllaLegge(Riga, false, false);
        for (double v : ParLegge[Slot]) EXPECT_EQ(v, 9) << "numbers kept with a string of the row's own";
    }
}

// Continuity flags: cleared by every new choice; set by the start-end laws whose
// string takes the velocity from the segment before, and by a constant-velocity
// row whose string makes one of its values follow the previous segment.
TEST_F(ImpostazioneRiga, RaccordoDalTratto) {
    const struct {
        const char* legge;
        const char* parametri;
        bool prima, azzera;
        const char* dopoParametri;
        bool dopo;
    } casi[] = {
        {"armonica", "'+0.2-1", false, false, "'+0.2-1", true},
        {"cicloide", "+0.2-1", false, false, "+0.2-1", true},
        {"mcv70", "0.2-1", false, false, "0.2-1", false},
        {"mcv70", "0.2-1", true, false, "0.2-1", true},
        {"armonica", "'+0.2-1", true, true, "0-1", false},
        {"sosta", "'+0.2-1", true, true, "'+0.2-1", false},
        {"sosta", "'+0.2-1", true, false, "'+0.2-1", true},
        {"vel. costante", "h", false, false, "h", true},
        {"vel. costante", "b", false, false, "b", true},
        {"vel. costante", "'b", false, false, "'b", true},
        {"vel. costante", "x", false, false, "x", false},
        {"vel. costante", "h", true, true, "", false},
        {"spline", "+a", false, false, "+a", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + " \"" + c.parametri + "\"" + (c.azzera ? " reset" : ""));
        Prepara(c.legge, c.parametri, c.prima).ControllaLegge(Riga, c.azzera, false);
        EXPECT_EQ(ParStringa[Slot], c.dopoParametri);
        EXPECT_EQ(RaccordoPrecedente[Slot], c.dopo);
    }
}

// Law names are compared with the display forms of the interface language,
// exactly, after the blanks around the text are removed.
TEST_F(ImpostazioneRiga, NomiInLinguaERipuliti) {
    const struct {
        int16_t lingua;
        const char* testo;
        const char* predefinita; // nullptr: the set-up of every other text
    } casi[] = {
        {1, " armonica ", "0-1"},
        {1, "cicloide + armonica  ", "0.5"},
        {1, "ARMONICA", nullptr},
        {1, "cycloidal", nullptr},
        {2, "cycloidal", "0-1"},
        {2, "cycloidal + harmonic", "0.5"},
        {2, "trapezoidal by 7 factor", ".125-.25-.125-0-.125-.25-.125"},
        {2, "armonica", nullptr},
        {3, "armonica", "0-1"},
        {3, "spline", "CSpline-0-0-1-1000-DEMO"},
        {3, "harmonic", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + " \"" + c.testo + "\"");
        Lingua(c.lingua);
        FormLeggi& e = Prepara(c.testo, "vecchia", false);
        e.ControllaLegge(Riga, true, false);
        EXPECT_EQ(ParStringa[Slot], c.predefinita ? c.predefinita : "");
        EXPECT_EQ(e.Command1(Riga).Enabled(), c.predefinita != nullptr);
    }
    Lingua(2);
    FormLeggi& e = Prepara("dwell", "vecchia", false);
    e.ControllaLegge(Riga, true, false);
    EXPECT_EQ(e.Text2(Riga).Text(), "0");
    EXPECT_FALSE(e.Text2(Riga).Enabled());
    EXPECT_EQ(ParStringa[Slot], "vecchia");
}

// The polynomial by boundary conditions: the fifth-degree polynomial from 0 to
// the rise over the width, a rise of 0 made 1, and the record's text form.
TEST_F(ImpostazioneRiga, PolinomioPredefinito) {
    const char* legge = "polinomiale per coefficienti o condizioni al contorno";
    const struct {
        const char* ampiezza;
        const char* alzata;
        const char* alzataDopo; // a rise that reads as 0 becomes "1"
        double b, h;
    } casi[] = {{"1", "0", "1", 1, 1},
                {"1", "", "1", 1, 1},
                {"60", "10", "10", 60, 10},
                {"90abc", "-12.5", "-12.5", 90, -12.5},
                {"", "3", "3", 0, 3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.ampiezza) + " x " + c.alzata);
        FormLeggi& e = Prepara(legge, "vecchia", true, c.alzata);
        e.Text1(Riga).SetText(c.ampiezza);
        e.ControllaLegge(Riga, true, false);
        const PolinomioLegge& p = Polinomi[Slot];
        EXPECT_EQ(e.Text2(Riga).Text(), c.alzataDopo);
        EXPECT_TRUE(p.Condizioni);
        EXPECT_FALSE(p.Raccordo);
        EXPECT_FALSE(RaccordoPrecedente[Slot]);
        const double esponenti[] = {p.Esponente1, p.Esponente2, p.Esponente3, p.Esponente4, p.Esponente5};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(esponenti[k], k + 1);
        EXPECT_EQ(p.Coefficiente1, 0);
        EXPECT_EQ(p.Coefficiente2, 0);
        EXPECT_DOUBLE_EQ(p.Coefficiente3, c.b ? 10 * c.h / std::pow(c.b, 3) : 0);
        EXPECT_DOUBLE_EQ(p.Coefficiente4, c.b ? -15 * c.h / std::pow(c.b, 4) : 0);
        EXPECT_DOUBLE_EQ(p.Coefficiente5, c.b ? 6 * c.h / std::pow(c.b, 5) : 0);
        EXPECT_EQ(p.V0, 0);
        EXPECT_EQ(p.A0, 0);
        EXPECT_EQ(p.V1, 0);
        EXPECT_EQ(p.A1, 0);
        // The string, read back as the law library reads it, gives the record to
        // the 15 significant digits of the general number form.
        ASSERT_TRUE(ParStringa[Slot].starts_with("'"));
        const PolinomioLegge letto = ModForm::LeggiPolinomio(ParStringa[Slot].substr(1));
        EXPECT_EQ(letto.Condizioni, p.Condizioni);
        for (auto [l, q] : {std::pair{letto.Coefficiente3, p.Coefficiente3}, {letto.Coefficiente4, p.Coefficiente4},
                            {letto.Coefficiente5, p.Coefficiente5}})
            EXPECT_NEAR(l, q, std::abs(q) * 1e-14);
        EXPECT_EQ(letto.Esponente4, p.Esponente4);
        EXPECT_EQ(letto.Raccordo, p.Raccordo);
    }
    // The unit case written out.
    FormLeggi& e = Prepara(legge, "", false, "0");
    e.Text1(Riga).SetText("1");
    e.ControllaLegge(Riga, false, false);
    EXPECT_EQ(ParStringa[Slot], "'-1,0,1,0,2,10,3,-15,4,6,5,0,0,0,0,0");
    EXPECT_TRUE(Messaggi().empty());
}

// Without reset a row with its own string keeps its record; the rise of 0 still becomes 1.
TEST_F(ImpostazioneRiga, PolinomioConStringaPropria) {
    FormLeggi& e = Prepara("polinomiale per coefficienti o condizioni al contorno", "'0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0",
                           true, "0");
    Polinomi[Slot].Coefficiente1 = 4;
    e.ControllaLegge(Riga, false, false);
    EXPECT_EQ(e.Text2(Riga).Text(), "1");
    EXPECT_EQ(Polinomi[Slot].Coefficiente1, 4);
    EXPECT_TRUE(RaccordoPrecedente[Slot]);
    EXPECT_EQ(ParStringa[Slot], "'0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// An error while the row is set up goes to the common error report and stops
// the set-up there: a width so small that its cube is 0.
TEST_F(ImpostazioneRiga, ErroreAlRapportoComune) {
    FormLeggi& e = Prepara("polinomiale per coefficienti o condizioni al contorno", "vecchia", false, "5");
    e.Text1(Riga).SetText("1E-200");
    Polinomi[Slot].Coefficiente4 = 8;
    e.ControllaLegge(Riga, true, false);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:11"), std::string::npos);
    EXPECT_EQ(Polinomi[Slot].Esponente5, 5);
    EXPECT_EQ(Polinomi[Slot].Coefficiente4, 8);
    EXPECT_EQ(ParStringa[Slot], "vecchia");
}

} // namespace
