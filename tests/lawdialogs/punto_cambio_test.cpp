// The switch-point dialogs: the box and the slider of thousandths, what the
// previous opening left on the slider, Enter versus OK, and what OK stores.
#include <gtest/gtest.h>

#include <string>

#include "AmbienteDialoghi.h"
#include "lawdialogs/FormPuntoCambio.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class PuntoCambio : public prova::AmbienteDialoghi {};

// One opening of a switch-point law on a slider that holds `cursorePrima`.
TEST_F(PuntoCambio, CaricamentoInvioEOk) {
    const struct {
        const char* legge;
        const char* parametri;
        int cursorePrima; // what the previous opening left on the slider
        const char* azioni;
        int cursore;
        const char* casella;
    } casi[] = {
        {"cicloide + armonica", "0.5", 0, "", 500, "0.5"},
        // 2/3 to 15 digits: the slider moves to 667 and writes its own text...
        {"doppia cicloide", "0.666666666666667", 0, "", 667, "0.667"},
        // ...unless it already stood there.
        {"doppia cicloide", "0.666666666666667", 667, "", 667, "0.666666666666667"},
        // Enter on a value the slider already shows beyond its precision.
        {"doppia cicloide", "0.5", 0, "set Text1 = 0.5004\nenter Text1", 500, "0.5004"},
        {"doppia cicloide", "0.5", 0, "set Text1 = 0.7\nenter Text1", 700, "0.7"},
        // Half to even: 0.0625 is 62.5 thousandths.
        {"doppia cicloide", "0.5", 0, "set Text1 = 0.0625\nenter Text1", 62, "0.062"},
        // Typed without Enter: stored as typed, the slider keeps its value.
        {"cicloide + armonica", "0.5", 0, "set Text1 = 0.9", 500, "0.9"},
        {"cicloide + armonica", "0.5", 0, "set Text1 = 0.9\nkey Text1 49", 500, "0.91"},
        // An empty string: the slider goes to 0, writing "0" only when it moved.
        {"doppia cicloide", "", 0, "", 0, ""},
        {"doppia cicloide", "", 300, "", 0, "0"},
        // Letters read as their leading number; none reads 0.
        {"cicloide + armonica", "0.5", 0, "set Text1 = abc\nenter Text1", 0, "0"},
        {"cicloide + armonica", "0.5", 0, "set Text1 = 0.25x\nenter Text1", 250, "0.25"},
        // Outside 0 to 1 the slider stops at its end and the box keeps the text.
        {"cicloide + armonica", "0.5", 0, "set Text1 = 1.5\nenter Text1", 1000, "1.5"},
        {"cicloide + armonica", "0.5", 0, "set Text1 = -2\nenter Text1", 0, "-2"},
        {"doppia cicloide", "7", 0, "", 1000, "7"},
        // The user drags the slider.
        {"doppia cicloide", "0.5", 0, "set Slider1 = 125", 125, "0.125"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + " \"" + c.parametri + "\" " + c.azioni);
        Carica({{90, 10, c.legge, c.parametri}});
        // The editor gives an empty string its law's default when it reads the
        // table; a string emptied afterwards reaches the dialog as it is.
        ParStringa[1] = c.parametri;
        const bool doppia = std::string(c.legge) == "doppia cicloide";
        DialogoPuntoCambio& d = doppia ? static_cast<DialogoPuntoCambio&>(ui::Istanza<FormDoppiaCicloide>())
                                       : static_cast<DialogoPuntoCambio&>(ui::Istanza<FormCiclArm>());
        d.Slider1.SetValue(c.cursorePrima);
        Apri(1, {Su<DialogoPuntoCambio>([&](DialogoPuntoCambio& dlg) {
                 Azioni(dlg, c.azioni);
                 EXPECT_EQ(dlg.Slider1.Value(), c.cursore);
                 EXPECT_EQ(dlg.Text1.Text(), c.casella);
                 dlg.Command2.UtentePreme();
                 // Before the editor's redraw, which gives an empty string its default again.
                 EXPECT_EQ(ParStringa[1], c.casella);
             })});
    }
}

TEST_F(PuntoCambio, AnnullaNonMemorizza) {
    Carica({{90, 10, "cicloide + armonica", "0.5"}});
    Apri(1, {Su<FormCiclArm>([](FormCiclArm& d) { Azioni(d, "set Slider1 = 300\nclick Command1"); })});
    EXPECT_EQ(ParStringa[1], "0.5");
}

} // namespace
