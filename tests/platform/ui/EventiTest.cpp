// The event rules the dialogs' results depend on: a change event runs only on a
// real change, for the program's changes as for the user's, nested changes run
// in order and end, option groups follow their container, a list-only combo
// keeps its choice for a text it does not list, Activate comes back after a
// nested modal form, a refused close leaves the form open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AiutiProva.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/Matrice.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Utente.h"

namespace {

using namespace ui;

using prova::NumeroErrore;

// A form with one control of each kind that has a change event; every event
// handler writes its name into the log.
struct FormEventi : Form {
    // Every handler of the form appends its own name here, so each case can compare the exact
    // sequence of events that one action raised.
    std::vector<std::string> log;
    TextBox Text1{*this, "Text1"};
    ComboBox ComboEdit{*this, "ComboEdit"};
    // The list-only combo: unlike ComboEdit, it never shows a text that is not one of its items.
    ComboBox ComboLista{*this, "ComboLista", -1, vbComboDropdownList};
    CheckBox Check1{*this, "Check1"};
    OptionButton OptA{*this, "OptA"};
    OptionButton OptB{*this, "OptB"};
    Slider Slider1{*this, "Slider1"};
    VScrollBar VScroll1{*this, "VScroll1"};
    TabStrip TabStrip1{*this, "TabStrip1"};

    FormEventi() : Form("FormEventi") {
        // Builds one handler per name. The pointer captured is a string literal, so it stays valid
        // for the form's whole life.
        auto registra = [this](const char* nome) { return [this, nome] { log.push_back(nome); }; };
        Text1.Change = registra("Text1_Change");
        ComboEdit.Change = registra("ComboEdit_Change");
        ComboEdit.Click = registra("ComboEdit_Click");
        ComboLista.Click = registra("ComboLista_Click");
        ComboLista.Change = registra("ComboLista_Change");
        Check1.Click = registra("Check1_Click");
        OptA.Click = registra("OptA_Click");
        OptB.Click = registra("OptB_Click");
        Slider1.Change = registra("Slider1_Change");
        Slider1.Scroll = registra("Slider1_Scroll");
        VScroll1.Change = registra("VScroll1_Change");
        TabStrip1.Click = registra("TabStrip1_Click");
        // Both combos get the same three items, at indices 0, 1 and 2. Later cases rely on index 3
        // being past the end.
        for (const char* v : {"uno", "due", "tre"}) {
            ComboEdit.AddItem(v);
            ComboLista.AddItem(v);
        }
        Slider1.SetMax(1000);
        // With the minimum raised to 1, the bar starts at 1; the out-of-range test expects exactly
        // that value after its failed settings.
        VScroll1.SetMin(1);
        VScroll1.SetMax(28);
        // Two tabs. The "tab already chosen" case shows that tab 1 is selected from the start.
        TabStrip1.AggiungiTab("Geometria");
        TabStrip1.AggiungiTab("NC");
        // Whatever the setup above may have logged is dropped, so every form starts with an empty
        // log.
        log.clear();
    }
};

struct Caso {
    const char* nome;
    // It may be null; the loop then skips it and the action starts from a freshly built form.
    std::function<void(FormEventi&)> prima; // brings the form to the starting state (events not logged)
    std::function<void(FormEventi&)> azione;
    // An empty list means the action must raise no event at all.
    std::vector<std::string> attesi;
};

TEST(RegoleEventi, ChangeOnlyOnRealChangeByCodeAndByUser) {
    const std::vector<Caso> casi = {
        {"text by code, new", nullptr, [](FormEventi& f) { f.Text1.SetText("12"); }, {"Text1_Change"}},
        {"text by code, same", [](FormEventi& f) { f.Text1.SetText("12"); },
         [](FormEventi& f) { f.Text1.SetText("12"); }, {}},
        {"text by code, empty to empty", nullptr, [](FormEventi& f) { f.Text1.SetText(""); }, {}},
        {"text typed, same", [](FormEventi& f) { f.Text1.SetText("12"); },
         [](FormEventi& f) { f.Text1.UtenteScrive("12"); }, {}},
        {"text typed key by key", [](FormEventi& f) { f.Text1.SetText("1"); },
         [](FormEventi& f) {
             // Starting from "1": '2' makes "12" and raises Change. Enter inserts nothing, so no
             // Change. Backspace returns to "1" and raises Change. That gives the two expected
             // events.
             f.Text1.UtentePremeTasto('2');
             f.Text1.UtentePremeTasto(13);
             f.Text1.UtentePremeTasto(8);
         },
         {"Text1_Change", "Text1_Change"}},
        {"editable combo text", nullptr, [](FormEventi& f) { f.ComboEdit.SetText("due"); }, {"ComboEdit_Change"}},
        {"editable combo pick", nullptr, [](FormEventi& f) { f.ComboEdit.SetListIndex(2); }, {"ComboEdit_Click"}},
        {"editable combo pick same", [](FormEventi& f) { f.ComboEdit.SetListIndex(2); },
         [](FormEventi& f) { f.ComboEdit.SetListIndex(2); }, {}},
        {"list-only combo, listed text", nullptr, [](FormEventi& f) { f.ComboLista.SetText("tre"); },
         {"ComboLista_Click"}},
        {"list-only combo, chosen text again", [](FormEventi& f) { f.ComboLista.SetText("tre"); },
         [](FormEventi& f) { f.ComboLista.SetText("tre"); }, {}},
        {"list-only combo, user picks", nullptr, [](FormEventi& f) { f.ComboLista.UtenteSceglie(0); },
         {"ComboLista_Click"}},
        {"check by code", nullptr, [](FormEventi& f) { f.Check1.SetValue(1); }, {"Check1_Click"}},
        {"check same state", [](FormEventi& f) { f.Check1.SetValue(1); },
         [](FormEventi& f) { f.Check1.SetValue(1); }, {}},
        {"check clicked twice", nullptr,
         [](FormEventi& f) {
             f.Check1.UtenteClicca();
             f.Check1.UtenteClicca();
         },
         {"Check1_Click", "Check1_Click"}},
        {"option selected", nullptr, [](FormEventi& f) { f.OptB.SetValue(true); }, {"OptB_Click"}},
        {"option already selected", [](FormEventi& f) { f.OptB.SetValue(true); },
         [](FormEventi& f) { f.OptB.SetValue(true); }, {}},
        {"option deselected by code", [](FormEventi& f) { f.OptB.SetValue(true); },
         [](FormEventi& f) { f.OptB.SetValue(false); }, {}},
        {"slider by code", nullptr, [](FormEventi& f) { f.Slider1.SetValue(875); }, {"Slider1_Change"}},
        {"slider same value", [](FormEventi& f) { f.Slider1.SetValue(875); },
         [](FormEventi& f) { f.Slider1.SetValue(875); }, {}},
        {"slider dragged", nullptr, [](FormEventi& f) { f.Slider1.UtenteTrascina(10); },
         {"Slider1_Scroll", "Slider1_Change"}},
        {"slider range shrunk under its value", [](FormEventi& f) { f.Slider1.SetValue(875); },
         [](FormEventi& f) { f.Slider1.SetMax(500); }, {"Slider1_Change"}},
        {"slider range still holds its value", [](FormEventi& f) { f.Slider1.SetValue(100); },
         [](FormEventi& f) { f.Slider1.SetMax(500); }, {}},
        {"scroll bar raised minimum", nullptr, [](FormEventi& f) { f.VScroll1.SetValue(14); }, {"VScroll1_Change"}},
        {"tab chosen", nullptr, [](FormEventi& f) { f.TabStrip1.SetSelectedItem(2); }, {"TabStrip1_Click"}},
        {"tab already chosen", nullptr, [](FormEventi& f) { f.TabStrip1.SetSelectedItem(1); }, {}},
    };
    // A fresh form for each case, so no state or logged event leaks from one case into the next.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FormEventi f;
        f.Show(); // the user acts only on a form that is shown
        // The starting state is reached with events live. Clearing the log afterwards keeps only
        // what the action itself raised.
        if (c.prima) c.prima(f);
        f.log.clear();
        c.azione(f);
        EXPECT_EQ(f.log, c.attesi);
    }
}

// An unlisted text leaves a list-only combo as it was. The match is exact: a different case
// ("Due"), a trailing space ("due ") and the empty text are all refused, and none of them raises
// an event.
TEST(RegoleEventi, ListOnlyComboKeepsItsChoiceForAnUnlistedText) {
    FormEventi f;
    f.ComboLista.SetText("due");
    f.log.clear();
    for (const char* testo : {"quattro", "Due", "due ", ""}) {
        f.ComboLista.SetText(testo);
        EXPECT_EQ(f.ComboLista.ListIndex(), 1) << testo;
        EXPECT_EQ(f.ComboLista.Text(), "due") << testo;
    }
    EXPECT_TRUE(f.log.empty());
    // An editable combo takes any text; its choice follows the item equal to it.
    f.ComboEdit.SetText("quattro");
    // No item equals "quattro", so the editable combo keeps the text and has no current item.
    EXPECT_EQ(f.ComboEdit.ListIndex(), -1);
    f.ComboEdit.SetText("uno");
    EXPECT_EQ(f.ComboEdit.ListIndex(), 0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"ComboEdit_Change", "ComboEdit_Change"}));
}

// The editable combo had text "due" from its pick; the list-only one had a choice but no separate
// edit text.
TEST(RegoleEventi, ClearingAComboEmptiesListAndText) {
    FormEventi f;
    f.ComboEdit.SetListIndex(1);
    f.ComboLista.SetListIndex(1);
    f.log.clear();
    f.ComboEdit.Clear();
    f.ComboLista.Clear();
    EXPECT_EQ(f.ComboEdit.Text(), "");
    EXPECT_EQ(f.ComboEdit.ListCount(), 0);
    // After Clear the list-only combo has no current item, and that loss of choice raises no
    // Click.
    EXPECT_EQ(f.ComboLista.ListIndex(), -1);
    // The edit text of the editable box really changed; a list has no edit text.
    EXPECT_EQ(f.log, (std::vector<std::string>{"ComboEdit_Change"}));
}

// Nested changes: a handler that sets another control runs that control's
// handler at once, inside it; the chain ends when a setting changes nothing.
TEST(RegoleEventi, NestedChangesRunInOrderAndEnd) {
    // Three controls, each rewriting the others. Only a setting that really changes a value raises
    // Change, so the chain stops.
    struct FormCatena : Form {
        std::vector<std::string> log;
        TextBox Gradi{*this, "Gradi"};
        TextBox Radianti{*this, "Radianti"};
        Slider Cursore1{*this, "Cursore1"};
        FormCatena() : Form("FormCatena") {
            Cursore1.SetMax(360);
            // Each box rewrites the others from itself, as the law dialogs do.
            Gradi.Change = [this] {
                log.push_back("Gradi=" + Gradi.Text());
                // std::stoi needs a number; the chain only ever puts digits or "180" into Gradi,
                // never the "?" written to Radianti.
                Cursore1.SetValue(std::stoi(Gradi.Text()));
                // The slider has already been set above, so by the time Radianti changes, Cursore1
                // already holds the degree value.
                Radianti.SetText(Gradi.Text() == "180" ? "pi" : "?");
                log.push_back("Gradi end");
            };
            Radianti.Change = [this] {
                log.push_back("Radianti=" + Radianti.Text());
                // Gradi is already "180" here, so this setting raises no nested Gradi_Change.
                if (Radianti.Text() == "pi") Gradi.SetText("180");
            };
            Cursore1.Change = [this] {
                log.push_back("Cursore1=" + std::to_string(Cursore1.Value()));
                Gradi.SetText(std::to_string(Cursore1.Value()));
            };
        }
    } f;
    // One setting from code starts the whole chain; every nested handler runs before this call
    // returns.
    f.Cursore1.SetValue(180);
    // Slider -> Gradi (nested) -> slider already 180 (nothing) -> Radianti (nested)
    // -> Gradi already "180" (nothing); then the outer handlers finish.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Cursore1=180", "Gradi=180", "Radianti=pi", "Gradi end"}));
    EXPECT_EQ(f.Gradi.Text(), "180");
    // The nesting depth is back to zero once the outermost handler finishes.
    EXPECT_EQ(ProfonditaEventi(), 0);
}

// Each box appends a letter and writes the other: "1" -> "1x" -> "1xy" -> ... Every setting is a
// real change, so nesting never ends on its own.
TEST(RegoleEventi, AChainThatNeverEndsStopsWithError28) {
    struct FormInfinita : Form {
        TextBox A{*this, "A"};
        TextBox B{*this, "B"};
        FormInfinita() : Form("FormInfinita") {
            A.Change = [this] { B.SetText(A.Text() + "x"); };
            B.Change = [this] { A.SetText(B.Text() + "y"); };
        }
    } f;
    // The runaway nesting surfaces as error 28 from the outer call, and the depth counter is reset
    // afterwards.
    EXPECT_EQ(NumeroErrore([&] { f.A.SetText("1"); }), 28);
    EXPECT_EQ(ProfonditaEventi(), 0);
}

// Option groups: the options of one container. Selecting one deselects only
// the others of its container and runs only its own Click.
TEST(RegoleEventi, OptionGroupsByContainer) {
    // Three groups by container. Option4 and Option5 sit on the form, Option6 and Option3 in
    // Frame1, and the array Option1(0..2) in Picture1.
    struct FormOpzioni : Form {
        std::vector<std::string> log;
        OptionButton Option4{*this, "Option4"};
        OptionButton Option5{*this, "Option5"};
        Frame Frame1{*this, "Frame1"};
        OptionButton Option6{Frame1, "Option6"};
        OptionButton Option3{Frame1, "Option3"};
        PictureBox Picture1{*this, "Picture1"};
        // An option array with elements 0 to 2, all inside the picture box.
        Matrice<OptionButton> Option1{Picture1, "Option1", 0, 2};
        FormOpzioni() : Form("FormOpzioni") {
            for (OptionButton* o : {&Option4, &Option5, &Option6, &Option3})
                o->Click = [this, o] { log.push_back(o->NomeCompleto()); };
            // Collega hands each element to the binder. The handler captures the element by
            // reference and so logs its own indexed name, e.g. "Option1(2)".
            Option1.Collega([this](OptionButton& o) { o.Click = [this, &o] { log.push_back(o.NomeCompleto()); }; });
        }
        // Lists every selected option in the order Controls() yields them, each followed by a
        // space. The expected strings depend on that order.
        std::string Selezionate() const {
            std::string s;
            for (Controllo* c : Controls())
                if (auto* o = dynamic_cast<OptionButton*>(c); o && o->Value()) s += o->NomeCompleto() + " ";
            return s;
        }
    } f;
    // One option per container is selected. Each selection deselects only the options of its own
    // container, so all three stay selected.
    f.Option4.SetValue(true);
    f.Option6.SetValue(true);
    f.Option1(1).SetValue(true);
    EXPECT_EQ(f.Selezionate(), "Option4 Option6 Option1(1) ");
    f.log.clear();

    struct Passo {
        OptionButton* opzione;
        const char* selezionate;
        std::vector<std::string> log;
    };
    // Each step changes only its own group and logs only its own Click. The last step reselects
    // Option1(2), which is no change, so it logs nothing.
    const Passo passi[] = {
        {&f.Option5, "Option5 Option6 Option1(1) ", {"Option5"}},
        {&f.Option3, "Option5 Option3 Option1(1) ", {"Option3"}},
        {&f.Option1(2), "Option5 Option3 Option1(2) ", {"Option1(2)"}},
        {&f.Option1(2), "Option5 Option3 Option1(2) ", {}},
    };
    for (const Passo& p : passi) {
        f.log.clear();
        p.opzione->SetValue(true);
        EXPECT_EQ(f.Selezionate(), p.selezionate) << p.opzione->NomeCompleto();
        EXPECT_EQ(f.log, p.log) << p.opzione->NomeCompleto();
    }
    // Code selects a disabled option all the same.
    f.Option4.SetEnabled(false);
    f.log.clear();
    // Enabled only bars the user: code still selects Option4, deselects Option5 and runs Option4's
    // Click.
    f.Option4.SetValue(true);
    EXPECT_EQ(f.Selezionate(), "Option4 Option3 Option1(2) ");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Option4"}));
}

// Every bad setting below must fail with 380 and leave the value and the log untouched.
TEST(RegoleEventi, OutOfRangeValuesRaise380AndChangeNothing) {
    FormEventi f;
    f.Slider1.SetValue(500);
    f.log.clear();
    struct Caso {
        const char* nome;
        std::function<void()> azione;
    };
    const Caso casi[] = {
        {"slider above max", [&] { f.Slider1.SetValue(1001); }},
        {"slider below min", [&] { f.Slider1.SetValue(-1); }},
        {"slider dragged out", [&] { f.Slider1.UtenteTrascina(2000); }},
        {"scroll bar below min", [&] { f.VScroll1.SetValue(0); }},
        {"check box 3", [&] { f.Check1.SetValue(3); }},
        {"list index past the end", [&] { f.ComboLista.SetListIndex(3); }},
        {"list index -2", [&] { f.ComboLista.SetListIndex(-2); }},
    };
    // NumeroErrore runs the action and returns the error number it raised.
    for (const Caso& c : casi) EXPECT_EQ(NumeroErrore(c.azione), 380) << c.nome;
    EXPECT_EQ(f.Slider1.Value(), 500);
    EXPECT_EQ(f.VScroll1.Value(), 1);
    EXPECT_EQ(f.Check1.Value(), 0);
    // The combo had no choice before the bad indices, and it still has none.
    EXPECT_EQ(f.ComboLista.ListIndex(), -1);
    EXPECT_TRUE(f.log.empty());
    // The ends themselves are allowed.
    f.Slider1.SetValue(0);
    f.Slider1.SetValue(1000);
    EXPECT_EQ(f.Slider1.Value(), 1000);
}

TEST(RegoleEventi, KeyPressCanChangeOrSwallowTheKey) {
    FormEventi f;
    std::vector<int> tasti;
    // The handler gets the key by reference. Setting it to 0 swallows the key; changing it changes
    // the character the box receives.
    f.Text1.KeyPress = [&](int& KeyAscii) {
        tasti.push_back(KeyAscii);
        if (KeyAscii == 'x') KeyAscii = 0;          // swallowed
        if (KeyAscii == 'a') KeyAscii = 'A';        // changed
    };
    f.Show();
    // "1" is typed. 'x' is swallowed. 'a' arrives as "A", giving "1A". Enter adds nothing.
    // Backspace leaves "1", and '5' makes "15". The handler still sees each key as pressed.
    for (int k : std::vector<int>{'1', 'x', 'a', 13, 8, '5'}) f.Text1.UtentePremeTasto(k);
    EXPECT_EQ(tasti, (std::vector<int>{'1', 'x', 'a', 13, 8, '5'}));
    EXPECT_EQ(f.Text1.Text(), "15");
}

// Focus moves with the user's actions: the control that had it gets LostFocus
// before the next control's event.
TEST(RegoleEventi, LostFocusComesBeforeTheClickThatTakesTheFocus) {
    struct FormFuoco : Form {
        std::vector<std::string> log;
        TextBox Text1{*this, "Text1"};
        CommandButton Command1{*this, "Command1"};
        FormFuoco() : Form("FormFuoco") {
            Text1.LostFocus = [this] { log.push_back("Text1_LostFocus " + Text1.Text()); };
            Text1.Change = [this] { log.push_back("Text1_Change"); };
            Command1.Click = [this] { log.push_back("Command1_Click"); };
        }
    } f;
    f.Show();
    // Show gives the focus to Text1, as the comment notes, so typing needs no focus move first.
    EXPECT_EQ(f.ActiveControl(), &f.Text1); // the first control that can take the focus
    f.Text1.UtenteScrive("7");
    // The first press moves the focus from Text1, so its LostFocus (seeing "7") runs before the
    // Click. The second press finds the focus already on Command1 and logs only the Click.
    f.Command1.UtentePreme();
    f.Command1.UtentePreme();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Text1_Change", "Text1_LostFocus 7", "Command1_Click",
                                               "Command1_Click"}));
    f.Command1.SetEnabled(false);
    // A disabled control cannot take the focus; asking for it fails with 5.
    EXPECT_EQ(NumeroErrore([&] { f.Command1.SetFocus(); }), 5);
}

// ---- forms -------------------------------------------------------------

std::vector<std::string>* registroForme = nullptr;

struct FormFiglia : Form {
    CommandButton OK{*this, "OK"};
    FormFiglia() : Form("FormFiglia") {
        // The log entry after Hide shows that Hide returns to this handler; the modal Show in the
        // parent returns only after the handler ends.
        OK.Click = [this] {
            registroForme->push_back("Figlia OK");
            Hide();
            registroForme->push_back("Figlia hidden");
        };
    }
    void Form_Initialize() override { registroForme->push_back("Figlia Initialize"); }
    void Form_Load() override { registroForme->push_back("Figlia Load"); }
    void Form_Activate() override { registroForme->push_back("Figlia Activate"); }
    void Form_Paint() override { registroForme->push_back("Figlia Paint"); }
};

struct FormMadre : Form {
    CommandButton Apri{*this, "Apri"};
    CommandButton Fine{*this, "Fine"};
    // While true, every close request is refused with the message below. The QueryUnload test
    // turns it off to let Unload through.
    bool rifiuta = true;
    FormMadre() : Form("FormMadre") {
        Apri.Click = [] {
            registroForme->push_back("Madre Apri");
            // The parent's handler stays blocked in this modal Show until the child hides. The
            // parent's Activate runs again before the next line.
            Istanza<FormFiglia>().Show(vbModal);
            registroForme->push_back("Madre after Show");
        };
        Fine.Click = [this] { Hide(); };
    }
    void Form_Initialize() override { registroForme->push_back("Madre Initialize"); }
    void Form_Load() override { registroForme->push_back("Madre Load"); }
    void Form_Activate() override { registroForme->push_back("Madre Activate"); }
    void Form_Paint() override { registroForme->push_back("Madre Paint"); }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        // UnloadMode is logged; the QueryUnload test tells the user's close (0) from the system's
        // (2) by it.
        registroForme->push_back("Madre QueryUnload " + std::to_string(UnloadMode));
        if (rifiuta) {
            Cancel = 1;
            MsgBox("Usare OK o Annulla per chiudere questa finestra di dialogo", vbExclamation);
        }
    }
};

class Forme : public ::testing::Test {
protected:
    // Each test starts with no form instances, and with the handlers logging into this fixture's
    // log.
    void SetUp() override {
        registroForme = &log;
        DistruggiIstanze();
    }
    // The instances are destroyed before the pointer the handlers write through is cleared.
    void TearDown() override {
        DistruggiIstanze();
        registroForme = nullptr;
    }
    std::vector<std::string> log;
    // The scripted user: actions queued on it run in order while a modal form waits, and the
    // message boxes it saw are recorded.
    UtenteDiProva utente;
};

TEST_F(Forme, ActivateRunsAgainWhenANestedModalFormCloses) {
    // All actions are queued before the Show below. AspettaForm makes the next click wait until
    // that form is the one shown.
    utente->Clicca("Apri");
    utente->AspettaForm("FormFiglia");
    utente->Clicca("OK");
    utente->AspettaForm("FormMadre");
    utente->Clicca("Fine");
    Istanza<FormMadre>().Show(vbModal);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Madre Initialize", "Madre Load", "Madre Activate", "Madre Paint", "Madre Apri",
                       "Figlia Initialize", "Figlia Load", "Figlia Activate", "Figlia Paint", "Figlia OK",
                       "Figlia hidden", "Madre Activate", "Madre after Show"}));
    // Fine hid the parent, which ended its modal Show; every queued action was consumed.
    EXPECT_FALSE(Istanza<FormMadre>().Visible());
    EXPECT_TRUE(utente->azioni.empty());

    // A second showing: the single instances keep living; Load does not run again.
    log.clear();
    // Both instances already exist, so no AspettaForm is needed; Initialize and Load do not run
    // again.
    utente->Clicca("Apri");
    utente->Clicca("OK");
    utente->Clicca("Fine");
    Istanza<FormMadre>().Show(vbModal);
    EXPECT_EQ(log, (std::vector<std::string>{"Madre Activate", "Madre Paint", "Madre Apri", "Figlia Activate",
                                             "Figlia Paint", "Figlia OK", "Figlia hidden", "Madre Activate",
                                             "Madre after Show"}));
}

// A form none of whose controls can take the focus holds the focus itself while it
// is the active window: it gains it when shown and again when a dialog over it
// closes, and loses it to the dialog, to a control of its own that takes it, and
// when hidden. A form whose control takes the focus never gets either event.
struct FormSenzaFuoco : Form {
    // Neither control can take the focus: the label never can, and the button is disabled, so the
    // form itself holds the focus.
    Label Etichetta{*this, "Etichetta"};
    CommandButton Spento{*this, "Spento"};
    FormSenzaFuoco() : Form("FormSenzaFuoco") { Spento.SetEnabled(false); }
    void Form_Activate() override { registroForme->push_back("Vuota Activate"); }
    void Form_GotFocus() override { registroForme->push_back("Vuota GotFocus"); }
    void Form_LostFocus() override { registroForme->push_back("Vuota LostFocus"); }
    void Form_Paint() override { registroForme->push_back("Vuota Paint"); }
};

// Its OK button takes the focus, so these form-level focus handlers are never expected to run;
// none of their entries appears in the logs below.
struct FormFigliaConFuoco : FormFiglia {
    void Form_GotFocus() override { registroForme->push_back("Figlia GotFocus"); }
    void Form_LostFocus() override { registroForme->push_back("Figlia LostFocus"); }
};

TEST_F(Forme, AFormWithoutFocusableControlsGainsAndLosesTheFocus) {
    FormSenzaFuoco& f = Istanza<FormSenzaFuoco>();
    f.Show();
    EXPECT_EQ(log, (std::vector<std::string>{"Vuota Activate", "Vuota GotFocus", "Vuota Paint"}));
    EXPECT_TRUE(f.HaFuoco());

    // A dialog over it takes the focus; when it closes the form is active again
    // and takes the focus back.
    log.clear();
    // Queued before the modal Show, so the OK runs once the dialog is up.
    utente->Clicca("OK");
    Istanza<FormFigliaConFuoco>().Show(vbModal);
    // The form loses the focus after the dialog's Load, just before the dialog's Activate. When
    // the dialog hides, Activate and GotFocus both come back.
    EXPECT_EQ(log, (std::vector<std::string>{"Figlia Initialize", "Figlia Load", "Vuota LostFocus", "Figlia Activate",
                                             "Figlia Paint", "Figlia OK", "Figlia hidden", "Vuota Activate",
                                             "Vuota GotFocus"}));
    EXPECT_TRUE(f.HaFuoco());

    // A control that can take the focus takes it from the form.
    log.clear();
    f.Spento.SetEnabled(true);
    // Once enabled, the button can take the focus; the form then loses it and logs only LostFocus.
    f.Spento.SetFocus();
    EXPECT_EQ(log, std::vector<std::string>{"Vuota LostFocus"});
    EXPECT_FALSE(f.HaFuoco());

    // The same dialog over it again: the form lost nothing, and comes back to a
    // control that can no longer take the focus, so the focus is the form's.
    log.clear();
    // Disabled again: after the dialog, the focus cannot go back to the button.
    f.Spento.SetEnabled(false);
    utente->Clicca("OK");
    Istanza<FormFigliaConFuoco>().Show(vbModal);
    // No LostFocus this time, because the button held the focus when the dialog opened, not the
    // form. Coming back, the button is refused and the form gains the focus itself.
    EXPECT_EQ(log, (std::vector<std::string>{"Figlia Activate", "Figlia Paint", "Figlia OK", "Figlia hidden",
                                             "Vuota Activate", "Vuota GotFocus"}));
    // No control holds the focus; the form does.
    EXPECT_EQ(f.ActiveControl(), nullptr);

    log.clear();
    // Hiding a form that holds the focus logs its LostFocus.
    f.Hide();
    EXPECT_EQ(log, std::vector<std::string>{"Vuota LostFocus"});
    EXPECT_FALSE(f.HaFuoco());
    // Unloaded while it has the focus: it loses it too.
    f.Show();
    log.clear();
    // FormSenzaFuoco has no QueryUnload of its own, so Unload succeeds.
    EXPECT_TRUE(Unload(f));
    EXPECT_EQ(log, std::vector<std::string>{"Vuota LostFocus"});
}

TEST_F(Forme, AFormThatHidesWhileShowingWaitsForNoAction) {
    struct FormSilenziosa : Form {
        FormSilenziosa() : Form("FormSilenziosa") {}
        // The form hides during its own first Paint, so the modal Show ends before it needs any
        // queued action.
        void Form_Paint() override { Hide(); }
    };
    Istanza<FormSilenziosa>().Show(vbModal); // no action queued: none needed
    EXPECT_FALSE(Istanza<FormSilenziosa>().Visible());
}

TEST_F(Forme, QueryUnloadRefusalKeepsTheFormOpen) {
    // Refused with UnloadMode 0. The system close queued next is refused with mode 2, so two
    // identical messages are shown and the form stays loaded.
    utente->Chiudi();            // refused: the message, the form stays
    utente->Accoda([] {
        AzioneForm a;
        a.tipo = AzioneForm::Tipo::ChiudiSistema; // refused as well
        return a;
    }());
    // The only way out of the modal Show while closes are refused: Fine hides the form.
    utente->Clicca("Fine");
    FormMadre& madre = Istanza<FormMadre>();
    madre.Show(vbModal);
    ASSERT_EQ(utente->messaggi.size(), 2u);
    EXPECT_EQ(utente->messaggi[0].testo, "Usare OK o Annulla per chiudere questa finestra di dialogo");
    EXPECT_EQ(utente->messaggi[0].Icona(), vbExclamation);
    EXPECT_TRUE(madre.Caricato());
    EXPECT_FALSE(madre.Terminato());
    // Each close request ran QueryUnload exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Madre QueryUnload 0"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Madre QueryUnload 2"), 1);

    // Unload from code asks too; once allowed the instance ends and the next
    // use makes a new one.
    EXPECT_FALSE(Unload(madre));
    madre.rifiuta = false;
    EXPECT_TRUE(Unload(madre));
    EXPECT_TRUE(madre.Terminato());
    log.clear();
    // The previous instance has ended, so a new one is made. Only Initialize runs, because Load
    // waits for the first use that needs the form loaded.
    FormMadre& nuova = Istanza<FormMadre>();
    EXPECT_NE(&nuova, &madre);
    EXPECT_EQ(log, (std::vector<std::string>{"Madre Initialize"}));
}

TEST_F(Forme, ModalShowOfAVisibleFormAndModelessShowOverAModalOneAreRefused) {
    struct FormDoppia : Form {
        CommandButton Di{*this, "Di"};
        int errore = 0;
        FormDoppia() : Form("FormDoppia") {
            Di.Click = [this] {
                // Packs both error numbers into one value, the first times 1000 plus the second,
                // so a single check covers both refusals.
                errore = NumeroErrore([this] { Show(vbModal); }) * 1000 +
                         NumeroErrore([] { Istanza<FormFiglia>().Show(vbModeless); });
                // Hiding ends the outer modal Show that the queued click runs under.
                Hide();
            };
        }
    };
    utente->Clicca("Di");
    FormDoppia& f = Istanza<FormDoppia>();
    f.Show(vbModal);
    // Showing an already visible form modally fails with 400; a modeless Show while a modal form
    // is up fails with 401.
    EXPECT_EQ(f.errore, 400 * 1000 + 401);
}

TEST_F(Forme, StartUpPositionCentresOnTheScreenOrOnTheActiveForm) {
    struct FormCentrata : Form {
        CommandButton Fine{*this, "Fine"};
        FormCentrata() : Form("FormCentrata") {
            Move(0, 0, 6900, 9400);
            // Centred over the active form if there is one, otherwise on the screen; the two cases
            // below check each.
            StartUpPosition = vbStartUpOwner;
            Fine.Click = [this] { Hide(); };
        }
    };
    struct FormEditor : Form {
        CommandButton Apri{*this, "Apri"};
        FormEditor() : Form("FormEditor") {
            Move(0, 0, 11532, 9870);
            Apri.Click = [] { Istanza<FormCentrata>().Show(vbModal); };
        }
    };
    // At 15 twips a pixel: 1280 * 15 = 19200 and 1024 * 15 = 15360.
    Schermo::Imposta(1280, 1024, 15); // 19200 x 15360 twips
    EXPECT_EQ(Schermo::Width(), 19200);
    // Over the editor: (11532 - 6900) / 2 and (9870 - 9400) / 2.
    utente->Clicca("Apri");
    utente->Clicca("Fine");
    // The editor has no QueryUnload of its own, so this system close ends its modal Show after the
    // centred form has been hidden.
    utente->Accoda([] {
        AzioneForm a;
        a.tipo = AzioneForm::Tipo::ChiudiSistema;
        return a;
    }());
    Istanza<FormEditor>().Show(vbModal);
    // The position is relative to the editor at 0, 0: (11532 - 6900) / 2 = 2316 and (9870 - 9400)
    // / 2 = 235.
    EXPECT_EQ(Istanza<FormCentrata>().Left(), 2316);
    EXPECT_EQ(Istanza<FormCentrata>().Top(), 235);
    // With no active form, on the screen: (19200 - 6900) / 2, (15360 - 9400) / 2.
    DistruggiIstanze();
    // With no instances left there is no active form, so the centring uses the screen: 6150 and
    // 2980.
    Load(Istanza<FormCentrata>());
    EXPECT_EQ(Istanza<FormCentrata>().Left(), 6150);
    EXPECT_EQ(Istanza<FormCentrata>().Top(), 2980);
    // Load alone gives the form a window handle; the check against a fresh FormEditor shows each
    // form gets its own.
    EXPECT_NE(Istanza<FormCentrata>().hWnd(), 0);
    EXPECT_NE(Istanza<FormCentrata>().hWnd(), Istanza<FormEditor>().hWnd());
    // Leaves the screen at 1920 x 1080, 15 twips a pixel, for whatever runs next.
    Schermo::Imposta(1920, 1080, 15);
}

TEST(ControlArrays, ElementsLoadedAtRunTimeTakeTheFirstElementsPropertiesHidden) {
    struct FormMatrice : Form {
        PictureBox Picture1{*this, "Picture1"};
        // An array made with element 0 only; the others are loaded at run time.
        Matrice<Shape> Shape1{Picture1, "Shape1", {0}};
        std::vector<int> clic;
        // Elements 0 and 1 exist from the start; asking for element 2 below fails with 340.
        Matrice<CommandButton> Command1{*this, "Command1", 0, 1};
        FormMatrice() : Form("FormMatrice") {
            Command1.Collega([this](CommandButton& b) { b.Click = [this, &b] { clic.push_back(b.Index()); }; });
        }
    } f;
    f.Shape1(0).BorderWidth = 3;
    f.Shape1(0).Forma = vbShapeSquare;
    f.Shape1(0).SetWidth(6);
    // Each loaded element copies element 0's border width, shape and width, starts hidden and sits
    // in the same container.
    for (int k = 1; k <= 32; ++k) f.Shape1.Load(k);
    Shape& s = f.Shape1(32);
    EXPECT_EQ(s.Index(), 32);
    EXPECT_EQ(s.BorderWidth, 3);
    EXPECT_EQ(s.Forma, vbShapeSquare);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_FALSE(s.Visible());
    EXPECT_EQ(s.Container(), &f.Picture1);
    EXPECT_EQ(f.Shape1.UBound(), 32);
    EXPECT_EQ(f.TrovaControllo("Shape1", 32), &s);
    // Loading an index that already exists fails with 360; unloading element 0, which was there
    // from the start, fails with 362.
    EXPECT_EQ(NumeroErrore([&] { f.Shape1.Load(5); }), 360);
    EXPECT_EQ(NumeroErrore([&] { (void)f.Command1(2); }), 340);
    EXPECT_EQ(NumeroErrore([&] { f.Command1.Unload(0); }), 362);
    // Handlers bound to the array serve the elements loaded later too.
    f.Command1.Load(5);
    f.Command1(5).SetVisible(true);
    f.Show();
    f.Command1(5).UtentePreme();
    f.Command1(0).UtentePreme();
    // Handlers bound with Collega also serve element 5, which was loaded later; each press reports
    // its element's own Index.
    EXPECT_EQ(f.clic, (std::vector<int>{5, 0}));
    f.Shape1.Unload(7);
    EXPECT_FALSE(f.Shape1.Esiste(7));
    // An unloaded element is gone both from the array and from name-and-index lookup.
    EXPECT_EQ(f.TrovaControllo("Shape1", 7), nullptr);
}

} // namespace
