// The constant-velocity dialogs: FormVcost's options and what they derive from
// the previous segment's end velocity or a typed one, the strings it stores and
// the order of its writes; FormRaggio's radii and row values as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "editor/ModelloTratti.h"
#include "lawdialogs/FormVelocitaCostante.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class VelocitaCostante : public prova::AmbienteDialoghi {};

// Segment 2 of "vel. costante", b 15 and h 45; the segment before it ends at
// the velocity h / b of its own constant-velocity law.
TEST_F(VelocitaCostante, OpzioniEDerivazioni) {
    const struct {
        const char* caso;
        RigaLegge precedente;
        const char* parametri;
        const char* larghezza;
        const char* azioni;
        // After loading and the actions.
        const char* v;
        const char* b;
        const char* h;
        bool bAperta, hAperta;
        // After OK.
        const char* memorizzata;
        bool raccordo;
    } casi[] = {
        {"free", {10, 20, "vel. costante", ""}, "", "15", "", "3.", "15", "45", true, true, "", false},
        {"h from previous", {10, 20, "vel. costante", ""}, "h", "15", "", "2.", "15", "30.", true, false, "h", true},
        {"b from previous", {10, 20, "vel. costante", ""}, "b", "15", "", "2.", "22.5", "45", false, true, "b", true},
        {"other string", {10, 20, "vel. costante", ""}, "x", "15", "", "3.", "15", "45", true, true, "", false},
        {"width 0 shown as 1", {10, 20, "vel. costante", ""}, "", "0", "", "45.", "1", "45", true, true, "", false},
        // Enter in the velocity box selects "= " and derives h (b given by default).
        {"typed velocity", {10, 20, "vel. costante", ""}, "", "15", "set Text1 = 5\nenter Text1", "5", "15", "75.",
         true, false, "", false},
        // Leaving the box without Enter under "non vincolata" puts h / b back.
        {"typed then left", {10, 20, "vel. costante", ""}, "", "15", "set Text1 = 5\nset Text3 = 9", "3.", "9", "45",
         true, true, "", false},
        {"previous velocity chosen", {10, 20, "vel. costante", ""}, "", "15", "click Option3", "2.", "15", "30.", true,
         false, "h", true},
        // Zero divisors leave the derived box as it was.
        {"after a dwell", {10, 0, "sosta", ""}, "b", "15", "", "0.", "15", "45", false, true, "b", true},
        {"previous of width 0", {0, 20, "vel. costante", ""}, "h", "15", "", "3.", "15", "45.", true, false, "h", true},
        {"typed 0, b derived", {10, 20, "vel. costante", ""}, "", "15",
         "click Option1\nclick Option5\nset Text1 = 0\nenter Text1", "0", "15.", "45.", false, true, "", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        FormLeggi& e = Carica({c.precedente, {c.larghezza, 45, "vel. costante", c.parametri}});
        Apri(2, {Su<FormVcost>([&](FormVcost& d) {
                 EXPECT_TRUE(d.Option3.Enabled());
                 Azioni(d, c.azioni);
                 EXPECT_EQ(d.Text1.Text(), c.v);
                 EXPECT_EQ(d.Text3.Text(), c.b);
                 EXPECT_EQ(d.Text4.Text(), c.h);
                 EXPECT_EQ(d.Text3.Enabled(), c.bAperta);
                 EXPECT_EQ(d.Text4.Enabled(), c.hAperta);
                 EXPECT_EQ(d.Label2.Visible(), !c.bAperta);
                 EXPECT_EQ(d.Label5.Visible(), !c.hAperta);
                 d.Command2.UtentePreme();
             })});
        EXPECT_EQ(ParStringa[2], c.memorizzata);
        EXPECT_EQ(RaccordoPrecedente[2], c.raccordo);
        EXPECT_EQ(e.Text1(2).Text(), c.b);
        EXPECT_EQ(e.Text2(2).Text(), c.h);
    }
}

TEST_F(VelocitaCostante, PrimoTrattoSenzaPrecedente) {
    Carica({{15, 45, "vel. costante", ""}});
    Apri(1, {Su<FormVcost>([](FormVcost& d) {
             EXPECT_FALSE(d.Option3.Enabled());
             EXPECT_TRUE(d.Option6.Value());
             d.Command1.UtentePreme();
         })});
}

// With an empty string the b-or-h choice of the previous opening stays.
TEST_F(VelocitaCostante, SceltaBoHDellAperturaPrecedente) {
    FormLeggi& e = Carica({{10, 20, "vel. costante", ""}, {15, 45, "vel. costante", "b"}});
    Apri(2, {Su<FormVcost>([](FormVcost& d) {
             EXPECT_TRUE(d.Option5.Value());
             d.Command1.UtentePreme();
         })});
    ParStringa[2] = "";
    Apri(2, {Su<FormVcost>([](FormVcost& d) {
             EXPECT_TRUE(d.Option6.Value());
             EXPECT_TRUE(d.Option5.Value());
             Azioni(d, "click Option1\nset Text1 = 3\nenter Text1");
             EXPECT_FALSE(d.Text3.Enabled());
             EXPECT_EQ(d.Text3.Text(), "15.");
             d.Command2.UtentePreme();
         })});
    EXPECT_EQ(ParStringa[2], "");
    EXPECT_EQ(e.Text1(2).Text(), "15.");
}

// Annulla puts back the continuity flag and leaves the string and the row.
TEST_F(VelocitaCostante, AnnullaRipristinaIlRaccordo) {
    for (const char* parametri : {"", "h"}) {
        SCOPED_TRACE(parametri);
        FormLeggi& e = Carica({{10, 20, "vel. costante", ""}, {15, 45, "vel. costante", parametri}});
        const bool prima = RaccordoPrecedente[2];
        const std::string b = e.Text1(2).Text(), h = e.Text2(2).Text();
        Apri(2, {Su<FormVcost>([&](FormVcost& d) {
                 Azioni(d, prima ? "click Option6" : "click Option3");
                 EXPECT_NE(RaccordoPrecedente[2], prima);
                 d.Command1.UtentePreme();
             })});
        EXPECT_EQ(RaccordoPrecedente[2], prima);
        EXPECT_EQ(ParStringa[2], parametri);
        EXPECT_EQ(e.Text1(2).Text(), b);
        EXPECT_EQ(e.Text2(2).Text(), h);
    }
}

// FormVcost writes the string and closes before writing the rise, then the
// width; FormRaggio writes string, rise and width, then closes.
TEST_F(VelocitaCostante, OrdineDelleScritture) {
    FormLeggi& e = Carica({{10, 20, "vel. costante", ""}, {15, 45, "vel. costante", "h"},
                           {30, 5, "vel. costante con raccordi", "10-20"}});
    std::vector<std::string> scritture;
    const auto registra = [&](const char* nome, int riga) {
        return [&, nome, riga] {
            scritture.push_back(std::string(nome) + " " + ParStringa[static_cast<std::size_t>(riga)] +
                                (ui::Istanza<FormVcost>().Visible() || ui::Istanza<FormRaggio>().Visible()
                                     ? " shown"
                                     : " hidden"));
        };
    };
    for (int riga : {2, 3}) {
        e.Text1(riga).Change = registra("b", riga);
        e.Text2(riga).Change = registra("h", riga);
    }
    Apri(2, {Script("form FormVcost\nclick Option6\nset Text3 = 16\nset Text4 = 46\nclick Command2")});
    Apri(3, {Script("form FormRaggio\nset Text1 = 5\nset Text2 = 6\nset Text3 = 31\nset Text4 = 7\nclick Command2")});
    EXPECT_EQ(scritture, (std::vector<std::string>{"h  hidden", "b  hidden", "h 5-6 shown", "b 5-6 shown"}));
}

TEST_F(VelocitaCostante, Raggi) {
    const struct {
        const char* parametri;
        const char* r1;
        const char* r2;
        const char* azioni;
        const char* memorizzata;
    } casi[] = {
        {"10-20", "10", "20", "", "10-20"},
        {"10-20-30", "10", "20-30", "", "10-20-30"},
        {"15", "15", "", "", "15-"},
        {"10-20", "10", "20", "set Text1 = abc\nset Text2 = -3", "abc--3"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parametri);
        FormLeggi& e = Carica({{30, 5, "vel. costante con raccordi", c.parametri}});
        Apri(1, {Su<FormRaggio>([&](FormRaggio& d) {
                 EXPECT_EQ(d.Text1.Text(), c.r1);
                 EXPECT_EQ(d.Text2.Text(), c.r2);
                 EXPECT_EQ(d.Text3.Text(), "30");
                 EXPECT_EQ(d.Text4.Text(), "5");
                 Azioni(d, c.azioni);
                 Azioni(d, "set Text3 = 0\nset Text4 = x");
                 d.Command2.UtentePreme();
             })});
        EXPECT_EQ(ParStringa[1], c.memorizzata);
        EXPECT_EQ(e.Text1(1).Text(), "0");
        EXPECT_EQ(e.Text2(1).Text(), "x");
    }
}

} // namespace
