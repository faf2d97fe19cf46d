// The generic dialog and the two single-value dialogs: what each loads from
// the row or the segment's string, and what OK stores, as typed.
#include <gtest/gtest.h>

#include <string>

#include "AmbienteDialoghi.h"
#include "lawdialogs/FormValoriSemplici.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class ValoriSemplici : public prova::AmbienteDialoghi {};

// Width and rise of the row; the rise box is closed to a dwell only, in every
// language, and written back all the same.
TEST_F(ValoriSemplici, LeggeGenerica) {
    const struct {
        int16_t lingua;
        RigaLegge riga;
        const char* legge;
        bool alzataAperta;
        const char* azioni;
        const char* larghezza;
        const char* alzata;
    } casi[] = {
        {1, {90, 0, "sosta", ""}, "sosta", false, "", "90", "0"},
        {2, {90, 0, "sosta", ""}, "dwell", false, "set Text1 = 45", "45", "0"},
        {1, {60, 5, "mcv50", ""}, "mcv50", true, "set Text1 = abc\nset Text3 = 7.5", "abc", "7.5"},
        {1, {60, 5, "mcv50", ""}, "mcv50", true, "set Text3 = \"\"", "60", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.legge);
        Lingua(c.lingua);
        FormLeggi& e = Carica({c.riga});
        Apri(1, {Su<FormLeggeDummy>([&](FormLeggeDummy& d) {
                 EXPECT_EQ(d.Text2.Text(), c.legge);
                 EXPECT_FALSE(d.Text2.Enabled());
                 EXPECT_EQ(d.Text1.Text(), e.Text1(1).Text());
                 EXPECT_EQ(d.Text3.Text(), e.Text2(1).Text());
                 EXPECT_EQ(d.Text3.Enabled(), c.alzataAperta);
                 Azioni(d, c.azioni);
                 d.Command2.UtentePreme();
             })});
        EXPECT_EQ(e.Text1(1).Text(), c.larghezza);
        EXPECT_EQ(e.Text2(1).Text(), c.alzata);
    }
}

TEST_F(ValoriSemplici, MotoArmonicoEVelocitaCostante) {
    const struct {
        const char* legge;
        const char* parametri;
        const char* primo;
        const char* secondo; // nullptr: the dialog has one box
        const char* azioni;
        const char* memorizzata;
    } casi[] = {
        {"moto armonico semplice", "2-4", "2", "4", "", "2-4"},
        {"moto armonico semplice", "2-4-6", "2", "4-6", "", "2-4-6"},
        {"moto armonico semplice", "2--4", "2", "-4", "", "2--4"},
        {"moto armonico semplice", "-2-4", "", "2-4", "", "-2-4"},
        // Without the separator: all number of sinusoids, the amplitude empty.
        {"moto armonico semplice", "3", "3", "", "", "3-"},
        {"moto armonico semplice", "2-4", "2", "4", "set Text1 = 1.5\nset Text2 = abc", "1.5-abc"},
        {"sinusoidale mod. con vel costante", "50", "50", nullptr, "", "50"},
        {"sinusoidale mod. con vel costante", "150", "150", nullptr, "", "150"},
        {"sinusoidale mod. con vel costante", "50", "50", nullptr, "set Text1 = 0", "0"},
        {"sinusoidale mod. con vel costante", "50", "50", nullptr, "set Text1 = trenta", "trenta"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + " \"" + c.parametri + "\" " + c.azioni);
        Carica({{90, 10, c.legge, c.parametri}});
        Apri(1, {[&](ui::Form& f) {
                 EXPECT_EQ(TestoCasella(f, "Text1"), c.primo);
                 if (c.secondo) {
                     EXPECT_EQ(TestoCasella(f, "Text2"), c.secondo);
                 }
                 Azioni(f, c.azioni);
                 Azioni(f, "click Command2");
             }});
        EXPECT_EQ(ParStringa[1], c.memorizzata);
    }
}

} // namespace
