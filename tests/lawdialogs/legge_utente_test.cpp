// The user law dialog: which expressions OK accepts, the message of a refusal
// (three translated pieces and the two values), and a refusal inside a
// navigation button, which leaves the dialog open until a button closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/FormLeggeUtente.h"
#include "platform/runtime/Numeri.h"
#include "services/ModLingua.h"

namespace {

using namespace EditorLeggi;

class LeggeUtente : public prova::AmbienteDialoghi {
protected:
    void SetUp() override {
        prova::AmbienteDialoghi::SetUp();
        Carica({{90, 10, "utente", "10*x^3-15*x^4+6*x^5"}, {90, 10, "utente", "x"}});
    }
    // The message of a refusal, from the translated pieces and the values the
    // library gives for the expression.
    static std::string Rifiuto(const std::string& espressione) {
        return ModLingua::Traduci("La legge di moto inserita non è corretta. Deve essere y(0)=0 e y(1)=1.", true) +
               "\r\n" + ModLingua::Traduci("Invece y(0)=", true) +
               runtime::FormaGenerale(ModLeggi::ValutaLeggeUtente(espressione, 0)) +
               ModLingua::Traduci(" e y(1)=", true) + runtime::FormaGenerale(ModLeggi::ValutaLeggeUtente(espressione, 1));
    }
};

TEST_F(LeggeUtente, AccettaORifiuta) {
    const struct {
        const char* espressione;
        bool accettata;
        const char* messaggio; // the exact text of a refusal
    } casi[] = {
        {"10*x^3-15*x^4+6*x^5", true, ""},
        {"x+0.000005*x", true, ""},
        {"x+0.00002*x", false,
         "La legge di moto inserita non è corretta. Deve essere y(0)=0 e y(1)=1.\r\nInvece y(0)=0 e y(1)=1.00002"},
        {"x^2+0.00002", false,
         "La legge di moto inserita non è corretta. Deve essere y(0)=0 e y(1)=1.\r\nInvece y(0)=2E-05 e y(1)=1.00002"},
        {"1-x", false, "La legge di moto inserita non è corretta. Deve essere y(0)=0 e y(1)=1.\r\nInvece y(0)=1 e y(1)=0"},
        // EXP and FIX keep their x.
        {"x*EXP(x-1)", true, ""},
        {"FIX(x)", true, ""},
        {"x*fix(2*x)", false,
         "La legge di moto inserita non è corretta. Deve essere y(0)=0 e y(1)=1.\r\nInvece y(0)=0 e y(1)=2"},
        // A broken expression: whatever the evaluator makes of it, never accepted here.
        {"x*(", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.espressione);
        utente->messaggi.clear();
        ParStringa[2] = "x";
        Apri(2, {Su<FormLeggeUtente>([&](FormLeggeUtente& d) {
                 EXPECT_EQ(d.Text1.Text(), "x");
                 Azioni(d, std::string("set Text1 = \"") + c.espressione + "\"\nclick Command2");
                 EXPECT_EQ(d.Visible(), !c.accettata);
                 if (!c.accettata) {
                     EXPECT_EQ(ParStringa[2], "x");
                     EXPECT_EQ(d.Text1.Text(), c.espressione);
                     d.Command1.UtentePreme();
                 }
             })});
        if (c.accettata) {
            EXPECT_TRUE(utente->messaggi.empty());
            EXPECT_EQ(ParStringa[2], c.espressione);
        } else {
            ASSERT_EQ(utente->messaggi.size(), 1u);
            EXPECT_EQ(utente->messaggi[0].testo, c.messaggio ? std::string(c.messaggio) : Rifiuto(c.espressione));
            EXPECT_EQ(utente->messaggi[0].stile, ui::vbExclamation);
            EXPECT_EQ(ParStringa[2], "x");
        }
    }
}

TEST_F(LeggeUtente, MessaggioTradotto) {
    Lingua(2);
    Carica({{90, 10, "utente", "x"}, {90, 10, "utente", "x"}});
    Apri(2, {Su<FormLeggeUtente>([](FormLeggeUtente& d) {
             Azioni(d, "set Text1 = 2*x\nclick Command2");
             d.Command1.UtentePreme();
         })});
    ASSERT_EQ(utente->messaggi.size(), 1u);
    const std::string& testo = utente->messaggi[0].testo;
    EXPECT_EQ(testo, Rifiuto("2*x"));
    EXPECT_EQ(testo.find("non è corretta"), std::string::npos);
    EXPECT_NE(testo.find("y(1)=2"), std::string::npos);
}

// "Avanti >" with a refused expression shows the message and leaves the dialog
// open on the same segment; the button that finally closes it names what the
// editor opens next.
TEST_F(LeggeUtente, RifiutoDentroUnaNavigazione) {
    const struct {
        const char* chiusura;
        int16_t prossima;
    } casi[] = {{"click Command2", -1}, {"click bntApplica", 2}, {"click bntIndietro", 1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiusura);
        ParStringa[2] = "x";
        utente->messaggi.clear();
        Apri(2, {Su<FormLeggeUtente>([&](FormLeggeUtente& d) {
                 Azioni(d, "set Text1 = x^2+1\nclick bntAvanti");
                 EXPECT_TRUE(d.Visible());
                 EXPECT_EQ(utente->messaggi.size(), 1u);
                 Azioni(d, std::string("set Text1 = x^2\n") + c.chiusura);
                 EXPECT_FALSE(d.Visible());
             })});
        EXPECT_EQ(ParStringa[2], "x^2");
        EXPECT_EQ(LeggeCorrente, c.prossima);
    }
}

} // namespace
