// The forgiving transfers between "Calcolo " and the controls.
#include <gtest/gtest.h>

#include "AmbienteDatiCamma.h"
#include "camdialogs/TrasferimentoCelle.h"
#include "platform/ui/Controlli.h"

namespace {

using spreadsheet::ErroreCella;
using spreadsheet::Valore;
using TrasferimentoCelle::Confronto;
using TrasferimentoCelle::FoglioDati;

// A form to hold the controls the transfers fill.
class Banco : public ui::Form {
public:
    Banco() : ui::Form("Banco"), Box(*this, "Box"), Lista(*this, "Lista", -1, ui::vbComboDropdownList),
              Prima(*this, "Prima"), Seconda(*this, "Seconda"), Terza(*this, "Terza") {
        Box.SetText("prima");
        Box.Change = [this] { ++cambi; };
        for (const char* v : {"orario", "clockwise", "+", "-"}) Lista.AddItem(v);
    }
    ui::TextBox Box;
    ui::ComboBox Lista;
    ui::OptionButton Prima, Seconda, Terza;
    int cambi = 0;
};

class Trasferimento : public prova::AmbienteDatiCamma {};

// Each cell on its own: a value that cannot be read leaves the box as it was,
// an empty cell empties it, a number comes as general number text.
TEST_F(Trasferimento, CellaInTesto) {
    struct Caso { Valore cella; bool riuscito; std::string testo; };
    const Caso casi[] = {
        {Valore(), true, ""},
        {12.5, true, "12.5"},
        {-0.0001, true, "-0.0001"},
        {0.00001, true, "1E-05"},
        {1.5e16, true, "1.5E+16"},
        {1.0 / 3, true, "0.333333333333333"},
        {"punteria a coltello", true, "punteria a coltello"},
        {"'007", true, "007"},
        {true, true, "True"},
        {ErroreCella::NonDisp, false, "prima"},
        {ErroreCella::Div0, false, "prima"},
    };
    for (const Caso& c : casi) {
        Banco banco;
        auto wb = prova::CartellaCamma(app, 5);
        wb.Sheets(prova::Calcolo).Range("H11").Value(c.cella);
        FoglioDati foglio;
        ASSERT_TRUE(foglio.Disponibile());
        EXPECT_EQ(foglio.LeggiTesto("H11", banco.Box), c.riuscito) << c.cella;
        EXPECT_EQ(banco.Box.Text(), c.testo) << c.cella;
        EXPECT_EQ(banco.cambi, c.testo == "prima" ? 0 : 1) << "the box's handler runs once, on a real change";
        if (!c.riuscito) {
            EXPECT_EQ(foglio.UltimoErroreIgnorato().Number, 13) << c.cella;
        }
    }
}

// A choice by a word: the first word equal to the cell's (without blanks at
// either end, mapped back to Italian, or as stored), else the last option; a cell that cannot be read
// takes the first option.
TEST_F(Trasferimento, SceltaPerParola) {
    struct Caso { int16_t lingua; Valore cella; Confronto confronto; std::string scelta; };
    const Caso casi[] = {
        {1, "orario", Confronto::Italiano, "Prima"},
        {1, "antiorario", Confronto::Italiano, "Terza"},
        {1, "primitivo", Confronto::Italiano, "Seconda"},
        {1, "Orario", Confronto::Italiano, "Terza"},
        {1, "orario ", Confronto::Italiano, "Prima"},  // blanks at either end are no part of the word
        {1, " or ario", Confronto::Italiano, "Terza"},
        {1, Valore(), Confronto::Italiano, "Terza"},
        {1, 0, Confronto::Italiano, "Terza"},
        {1, ErroreCella::Valore, Confronto::Italiano, "Prima"},
        {2, "pitch", Confronto::Italiano, "Seconda"},
        {2, "pitch", Confronto::ComeSta, "Terza"},
        {2, "primitivo", Confronto::Italiano, "Seconda"},
        {2, Valore(), Confronto::Italiano, "Terza"},
        {2, ErroreCella::Nome, Confronto::ComeSta, "Prima"},
    };
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        Banco banco;
        auto wb = prova::CartellaCamma(app, 5, {{"H10", c.cella}});
        FoglioDati foglio;
        foglio.ScegliOpzione("H10", {{"orario", &banco.Prima}, {"primitivo", &banco.Seconda}}, banco.Terza,
                             c.confronto);
        const std::string scelta = banco.Prima.Value() ? "Prima" : banco.Seconda.Value() ? "Seconda"
                                 : banco.Terza.Value() ? "Terza" : "nessuna";
        EXPECT_EQ(scelta, c.scelta) << c.lingua << " " << c.cella;
    }
}

// A choice by a number: a text that reads as the number counts; one that
// reads as no number cannot be compared and takes the first option.
TEST_F(Trasferimento, SceltaPerNumero) {
    struct Caso { Valore cella; bool prima; };
    const Caso casi[] = {
        {2, true}, {2.0000001, false}, {1, false}, {Valore(), false}, {0, false},
        {"2", true}, {" 2 ", true}, {"due", true}, {ErroreCella::Rif, true}, {true, false},
    };
    for (const Caso& c : casi) {
        Banco banco;
        auto wb = prova::CartellaCamma(app, 5, {{"H19", c.cella}});
        FoglioDati foglio;
        foglio.ScegliOpzione("H19", {TrasferimentoCelle::SceltaNumero{2, &banco.Prima}}, banco.Seconda);
        EXPECT_EQ(banco.Prima.Value(), c.prima) << c.cella;
        EXPECT_NE(banco.Prima.Value(), banco.Seconda.Value()) << c.cella;
    }
}

// A list-only box takes its own item only; anything else leaves the choice.
TEST_F(Trasferimento, VoceDiLista) {
    struct Caso { int16_t lingua; Valore cella; Confronto confronto; bool riuscito; std::string voce; };
    const Caso casi[] = {
        {1, "+", Confronto::ComeSta, true, "+"},
        {1, "*", Confronto::ComeSta, false, "-"},
        {1, Valore(), Confronto::ComeSta, false, "-"},
        {1, ErroreCella::NonDisp, Confronto::ComeSta, false, "-"},
        {1, "orario", Confronto::Italiano, true, "orario"},
    };
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        Banco banco;
        banco.Lista.SetListIndex(3);
        auto wb = prova::CartellaCamma(app, 5, {{"I35", c.cella}});
        FoglioDati foglio;
        EXPECT_EQ(foglio.LeggiVoce("I35", banco.Lista, c.confronto), c.riuscito) << c.cella;
        EXPECT_EQ(banco.Lista.Text(), c.voce) << c.cella;
    }
}

// The sheet active before is selected again at the end, or kept selected when asked.
TEST_F(Trasferimento, FoglioPrecedenteRiselezionato) {
    for (const bool riseleziona : {true, false}) {
        auto wb = prova::CartellaCamma(app, 5);
        {
            FoglioDati foglio(riseleziona);
            EXPECT_EQ(app.ActiveSheet().Name(), prova::Calcolo);
            EXPECT_TRUE(foglio.Scrivi("H11", 3));
        }
        EXPECT_EQ(app.ActiveSheet().Name(), riseleziona ? "Foglio1" : prova::Calcolo);
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("H11").Value(), Valore(3));
    }
}

// Without "Calcolo " (or without a workbook, or a host) nothing is read or
// written, whatever sheet is active; the active sheet stays.
TEST_F(Trasferimento, SenzaFoglioCalcoloNienteDaLeggereNeDaScrivere) {
    struct Caso { const char* nome; std::function<void()> prepara; };
    const Caso casi[] = {
        {"a workbook with another sheet only",
         [&] {
             auto wb = app.Workbooks().Add();
             wb.Sheets("Foglio1").Range("H11").Value(77);
         }},
        {"a sheet named without the blank",
         [&] {
             auto wb = app.Workbooks().Add();
             wb.Worksheets().Add("Calcolo").Range("H11").Value(77);
         }},
        {"no workbook", [&] {}},
        {"no running host", [&] { spreadsheet::RevocaApplicazione(); }},
    };
    for (const Caso& c : casi) {
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        c.prepara();
        const std::string attivo = app.ActiveSheet() ? app.ActiveSheet().Name() : "";
        Banco banco;
        {
            FoglioDati foglio;
            EXPECT_FALSE(foglio.Disponibile()) << c.nome;
            EXPECT_FALSE(foglio.LeggiTesto("H11", banco.Box)) << c.nome;
            EXPECT_FALSE(foglio.Scrivi("H12", 5)) << c.nome;
            EXPECT_FALSE(foglio.Se([](const spreadsheet::Worksheet&) { return true; })) << c.nome;
            foglio.ScegliOpzione("H10", {{"orario", &banco.Prima}}, banco.Seconda);
        }
        EXPECT_EQ(banco.Box.Text(), "prima") << c.nome;
        EXPECT_FALSE(banco.Prima.Value() || banco.Seconda.Value()) << c.nome;
        if (app.ActiveSheet()) {
            EXPECT_EQ(app.ActiveSheet().Name(), attivo) << c.nome;
            EXPECT_TRUE(app.ActiveSheet().Range("H12").Value().IsEmpty()) << c.nome;
        }
    }
}

} // namespace
