// Typing widths and rises: Enter evaluates the expression, leaving the box keeps
// the text and takes its leading number, a double click fills in the value that
// ends the row at 360 or at displacement 0; a width must stay positive; the next
// row's start label and the motion follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class Immissione : public prova::AmbienteEditor {
protected:
    // Starts at X 0, 120, 270, 400 and at Y 0, 10, 35.5, 0.
    const std::vector<RigaLegge> tabella = {
        {120, 10, "cicloide", ""}, {150, 25.5, "cicloide", ""}, {130, -35.5, "cicloide", ""}, {90, 0, "sosta", ""}};
};

enum class Azione { Invio, Lascia, DoppioClic };

std::string Avviso(int riga) {
    return "L'ampiezza del settore " + std::to_string(riga) + " non può essere nulla o negativa";
}

TEST_F(Immissione, LarghezzeEAlzate) {
    const struct {
        const char* caso;
        int riga;
        bool alzata;
        Azione azione;
        const char* scritto;    // typed before the action
        const char* casella;    // the box's text afterwards
        std::string messaggio;  // the one box shown, "" none
        const char* prossimo;   // the next row's start label
        double fine;            // the end of the row in the boundary points (x or y)
    } casi[] = {
        {"expression on Enter", 1, false, Azione::Invio, "360/7", "51.4285714285714", "", "51.429", 360.0 / 7},
        {"zero width on Enter", 3, false, Azione::Invio, "0", "1", Avviso(3), "271.", 271},
        {"negative width left", 2, false, Azione::Lascia, "-20", "1", Avviso(2), "121.", 121},
        {"negative rise left", 2, true, Azione::Lascia, "-20", "-20", "", "-10.", -10},
        {"expression left without Enter", 1, false, Azione::Lascia, "90+45", "90+45", "", "90.", 90},
        {"arithmetic failure on Enter counts as 0", 1, false, Azione::Invio, "1/0", "1", Avviso(1), "1.", 1},
        {"rise expression on Enter", 2, true, Azione::Invio, "-(3+2)*2", "-10", "", "0.", 0},
        {"rise without a number", 2, true, Azione::Lascia, "abc", "abc", "", "10.", 10},
        {"unreadable rise on Enter kept", 2, true, Azione::Invio, "5+*2", "5+*2", "Error: Wrong syntax!", "15.", 15},
        {"unreadable width on Enter kept", 2, false, Azione::Invio, "100)", "100)",
         "Error: Wrong bracket placement!", "220.", 220},
        {"width double click to 360", 3, false, Azione::DoppioClic, nullptr, "90", "", "360.", 360},
        {"width double click past 360", 4, false, Azione::DoppioClic, nullptr, "-40", "", nullptr, 360},
        {"rise double click to 0", 3, true, Azione::DoppioClic, nullptr, "-35.5", "", "0.", 0},
        {"rise double click on row 2", 2, true, Azione::DoppioClic, nullptr, "-10", "", "0.", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        ConEditor(tabella, [&](FormLeggi& e) {
            ui::TextBox& casella = c.alzata ? e.Text2(c.riga) : e.Text1(c.riga);
            if (c.scritto) casella.UtenteScrive(c.scritto);
            switch (c.azione) {
            case Azione::Invio: casella.UtentePremeTasto(13); break;
            case Azione::Lascia: e.Command8.SetFocus(); break;
            case Azione::DoppioClic: casella.UtenteDoppioClic(); break;
            }
            EXPECT_EQ(casella.Text(), c.casella);
            EXPECT_EQ(Messaggi(), c.messaggio.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.messaggio});
            if (!c.messaggio.empty() && !c.messaggio.starts_with("Error")) {
                EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
                EXPECT_EQ(utente->messaggi[0].titolo, ui::TitoloApplicazione);
            }
            if (c.prossimo) {
                EXPECT_EQ((c.alzata ? e.Label15 : e.Label13)(c.riga + 1).Caption(), c.prossimo);
            }
            // The motion follows the box.
            const PuntoXY fine = Punti[static_cast<std::size_t>(c.riga)];
            EXPECT_DOUBLE_EQ(c.alzata ? fine.y : fine.x, c.fine);
            // Enter leaves the focus in the box; the leave handler has not run.
            if (c.azione == Azione::Invio) {
                EXPECT_TRUE(casella.HaFuoco());
            }
            utente->messaggi.clear();
            e.Command8.SetFocus();
        });
    }
}

// A double click is not checked; leaving the box afterwards is.
TEST_F(Immissione, DoppioClicControllatoAllUscita) {
    ConEditor(tabella, [&](FormLeggi& e) {
        e.Text1(4).UtenteDoppioClic();
        EXPECT_EQ(e.Text1(4).Text(), "-40");
        EXPECT_TRUE(Messaggi().empty());
        e.Command8.SetFocus();
        EXPECT_EQ(e.Text1(4).Text(), "1");
        EXPECT_EQ(Messaggi(), std::vector<std::string>{Avviso(4)});
        EXPECT_DOUBLE_EQ(Punti[4].x, 401);
    });
}

// The warning through the translator, with the row number between its pieces.
TEST_F(Immissione, AvvisoInInglese) {
    Lingua(2);
    ConEditor(tabella, [&](FormLeggi& e) {
        e.Text1(3).UtenteScrive("-1");
        e.Text1(3).UtentePremeTasto(13);
        EXPECT_EQ(Messaggi(), std::vector<std::string>{"The width of segment 3 cannot be zero or negative"});
    });
}

// Other keys are left to the box; Enter in the last row evaluates, checks and
// recomputes, with no row after it whose label it could set.
TEST_F(Immissione, AltriTastiEUltimaRiga) {
    std::vector<RigaLegge> righe(31, RigaLegge{10, 1, "cicloide", ""});
    ConEditor(righe, [&](FormLeggi& e) {
        e.Text1(2).UtenteScrive("2*");
        e.Text1(2).UtentePremeTasto('5');
        EXPECT_EQ(e.Text1(2).Text(), "2*5");
        EXPECT_DOUBLE_EQ(Punti[2].x, 20);
        // Row 2, never confirmed, counts as its leading number 2 from here on.
        e.Text1(31).UtenteScrive("2*3");
        e.Text1(31).UtentePremeTasto(13);
        EXPECT_EQ(e.Text1(31).Text(), "6");
        EXPECT_DOUBLE_EQ(Punti[31].x, 298);
        e.Text1(31).UtenteScrive("-2");
        e.Text1(31).UtentePremeTasto(13);
        EXPECT_EQ(e.Text1(31).Text(), "1");
        EXPECT_EQ(Messaggi(), std::vector<std::string>{Avviso(31)});
        EXPECT_DOUBLE_EQ(Punti[31].x, 293);
    });
}

// The hidden start boxes, out of the user's reach, move the start of the motion
// when changed by code and confirmed.
TEST_F(Immissione, InizioDelMoto) {
    ConEditor(tabella, [&](FormLeggi& e) {
        EXPECT_FALSE(e.Text13.Enabled());
        e.Text13.SetText("10");
        e.Text14.SetText("5");
        EXPECT_DOUBLE_EQ(Punti[0].x, 0);
        int invio = 13;
        e.Text13.KeyPress(invio);
        EXPECT_DOUBLE_EQ(Punti[0].x, 10);
        EXPECT_DOUBLE_EQ(Punti[4].x, 500);
        EXPECT_DOUBLE_EQ(Punti[4].y, 5);
        e.Text14.SetText("-5");
        e.Text14.LostFocus();
        EXPECT_DOUBLE_EQ(Punti[4].y, -5);
        e.Text13.SetText("0");
        e.Text14.SetText("0");
    });
}

} // namespace
