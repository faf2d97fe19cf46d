// The host's command bars: its menu bar, toolbars added, buttons and popups,
// and the click event of a button.
#include <vector>

#include "Aiuto.h"

using namespace spreadsheet;

namespace {

// Gathers the captions of a control collection in index order, from 1 to Count; an empty
// collection gives an empty vector.
std::vector<std::string> Didascalie(const CommandBarControls& controlli) {
    std::vector<std::string> d;
    for (long i = 1; i <= controlli.Count(); ++i) d.push_back(controlli(i).Caption());
    return d;
}

// Each case creates a fresh host in one interface language and checks the menu bar's captions: the
// first is "File" in every language, and the last caption is the one that changes with the
// language.
TEST(BarreComandi, LaBarraDeiMenuNellaLinguaDellHost) {
    struct Caso { long lingua; std::string ultimo; };
    const Caso casi[] = {{1040, "?"}, {1033, "Help"}, {1031, "Help"}};
    for (const Caso& c : casi) {
        auto app = Application::Nuova();
        app.ImpostaLinguaInterfaccia(c.lingua);
        // The bar is looked up by name with the case changed. It must be the same bar as index 1.
        const CommandBar menu = app.CommandBars()("worksheet menu BAR");
        EXPECT_TRUE(menu == app.CommandBars()(1));
        EXPECT_EQ(menu.Name(), BarraMenuFogli);
        EXPECT_TRUE(menu.BuiltIn());
        EXPECT_TRUE(menu.Visible());
        EXPECT_EQ(menu.Position(), msoBarMenuBar);
        const std::vector<std::string> menus = Didascalie(menu.Controls());
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.front(), "File") << c.lingua;
        EXPECT_EQ(menus.back(), c.ultimo) << c.lingua;
        for (long i = 1; i <= menu.Controls().Count(); ++i) {
            EXPECT_EQ(menu.Controls()(i).Type(), msoControlPopup);
            EXPECT_TRUE(menu.Controls()(i).BuiltIn());
        }
        // Deleting a built-in bar raises 1004 and keeps it. The count of 1 shows that a new host
        // holds only the menu bar.
        EXPECT_EQ(NUMERO_ERRORE(menu.Delete()), 1004) << "a built-in bar stays";
        EXPECT_EQ(app.CommandBars().Count(), 1);
    }
}

TEST(BarreComandi, BarreAggiunteENomi) {
    auto app = Application::Nuova();
    const CommandBars barre = app.CommandBars();
    // Added bars get the names "Custom 1", "Custom 2" and so on, in the order they are added.
    const CommandBar a = barre.Add(), b = barre.Add();
    EXPECT_EQ(a.Name(), "Custom 1");
    EXPECT_EQ(b.Name(), "Custom 2");
    EXPECT_EQ(a.Position(), msoBarFloating);
    EXPECT_TRUE(a.Enabled());
    EXPECT_FALSE(a.Visible());
    EXPECT_FALSE(a.BuiltIn());
    EXPECT_EQ(a.Controls().Count(), 0);
    a.Name("Mia barra");
    EXPECT_TRUE(barre("MIA BARRA") == a);
    // Renaming a bar to the name it already has raises no error, although the cases below reject
    // names that other bars hold.
    a.Name("Mia barra");  // its own name again
    // Once "Custom 1" has been renamed, the next unnamed Add takes the lowest free number (1), not
    // 3.
    EXPECT_EQ(barre.Add().Name(), "Custom 1") << "the first free number";
    struct Caso { std::string nome; int errore; };
    // Each case must leave b's name as it was. The name is rejected whether it matches a bar's
    // name in another case, is the built-in bar's name, is empty or is taken. Only Add accepts the
    // empty name, with no error.
    const Caso casi[] = {{"mia BARRA", 1004}, {"Worksheet Menu Bar", 1004}, {"", 1004}, {"Custom 1", 1004}};
    for (const Caso& c : casi) {
        EXPECT_EQ(NUMERO_ERRORE(b.Name(c.nome)), c.errore) << c.nome;
        EXPECT_EQ(b.Name(), "Custom 2");
        EXPECT_EQ(NUMERO_ERRORE(barre.Add(c.nome)), c.nome.empty() ? 0 : 1004) << c.nome;
    }
    // A name that matches no bar raises 5. An index outside 1..Count raises 9, so 0 and Count + 1
    // are the two edges.
    EXPECT_EQ(NUMERO_ERRORE(barre("Nessuna")), 5);
    EXPECT_EQ(NUMERO_ERRORE(barre(0L)), 9);
    EXPECT_EQ(NUMERO_ERRORE(barre(barre.Count() + 1)), 9);
}

TEST(BarreComandi, PosizioniAmmesse) {
    auto app = Application::Nuova();
    const CommandBar barra = app.CommandBars().Add();
    struct Caso { long posizione; bool ammessa; };
    const Caso casi[] = {{msoBarLeft, true},  {msoBarTop, true},      {msoBarRight, true}, {msoBarBottom, true},
                         {msoBarFloating, true}, {msoBarMenuBar, true}, {5, false},        {-1, false}, {7, false}};
    // The position is reset to msoBarTop before each case, so a rejected value (error 5) can be
    // checked against a known position that stays unchanged.
    for (const Caso& c : casi) {
        barra.Position(msoBarTop);
        EXPECT_EQ(NUMERO_ERRORE(barra.Position(c.posizione)), c.ammessa ? 0 : 5) << c.posizione;
        EXPECT_EQ(barra.Position(), c.ammessa ? c.posizione : msoBarTop) << c.posizione;
    }
    EXPECT_EQ(NUMERO_ERRORE(app.CommandBars().Add("Altra", 5)), 5);
}

TEST(BarreComandi, ControlliAggiuntiAlPostoChiesto) {
    auto app = Application::Nuova();
    const CommandBarControls controlli = app.CommandBars().Add().Controls();
    // prima is the index to insert before, and 0 means append. dopo is the list of captions
    // expected after the call, whether the Add succeeded or failed.
    struct Caso { long tipo, prima; int errore; std::vector<std::string> dopo; };
    // Trace: after "a" and "b", inserting before 1 gives c,a,b, and inserting before 3 gives
    // c,a,d,b. With 4 controls, inserting before 5 appends, while 7 and -1 fail. Types 0, 2 and 11
    // also fail with 5.
    const Caso casi[] = {
        {msoControlButton, 0, 0, {"a"}},
        {msoControlPopup, 0, 0, {"a", "b"}},
        {msoControlButton, 1, 0, {"c", "a", "b"}},
        {msoControlButton, 3, 0, {"c", "a", "d", "b"}},
        {msoControlButton, 5, 0, {"c", "a", "d", "b", "e"}},
        {msoControlButton, 7, 5, {"c", "a", "d", "b", "e"}},
        {msoControlButton, -1, 5, {"c", "a", "d", "b", "e"}},
        {0, 0, 5, {"c", "a", "d", "b", "e"}},
        {2, 0, 5, {"c", "a", "d", "b", "e"}},
        {11, 0, 5, {"c", "a", "d", "b", "e"}},
    };
    // A letter is used only when a control was created, so failed cases do not skip a caption.
    char nome = 'a';
    for (const Caso& c : casi) {
        CommandBarControl nuovo;
        EXPECT_EQ(NUMERO_ERRORE(nuovo = controlli.Add(c.tipo, c.prima)), c.errore) << c.tipo << " " << c.prima;
        if (nuovo) {
            nuovo.Caption(std::string(1, nome++));
            EXPECT_EQ(nuovo.Type(), c.tipo);
            EXPECT_FALSE(nuovo.BuiltIn());
            // With prima 0 the new control is last, so its Index equals the new Count.
            EXPECT_EQ(nuovo.Index(), c.prima == 0 ? controlli.Count() : c.prima);
        }
        EXPECT_EQ(Didascalie(controlli), c.dopo);
    }
    // With 5 controls, index 6 and index 0 are both out of range (9). A caption that matches
    // nothing raises 5.
    EXPECT_TRUE(controlli("D") == controlli(3L)) << "by caption, ignoring case";
    EXPECT_EQ(NUMERO_ERRORE(controlli("f")), 5);
    EXPECT_EQ(NUMERO_ERRORE(controlli(0L)), 9);
    EXPECT_EQ(NUMERO_ERRORE(controlli(6L)), 9);
}

TEST(BarreComandi, ProprietaDiPulsantiEPopup) {
    auto app = Application::Nuova();
    const CommandBarControls controlli = app.CommandBars().Add().Controls();
    // The typed wrappers are built from a generic control. Building one from the wrong kind raises
    // 13, as checked below.
    const CommandBarButton pulsante(controlli.Add(msoControlButton));
    const CommandBarPopup popup(controlli.Add(msoControlPopup));
    EXPECT_EQ(pulsante.State(), msoButtonUp);
    EXPECT_TRUE(pulsante.Enabled());
    EXPECT_FALSE(pulsante.BeginGroup());
    EXPECT_EQ(pulsante.FaceId(), 0);
    pulsante.Caption("Leggi di moto");
    pulsante.Tag("t");
    pulsante.FaceId(422);
    pulsante.BeginGroup(true);
    pulsante.Enabled(false);
    pulsante.State(msoButtonDown);
    // A second wrapper, fetched again by index, sees every value set through the first, so the
    // state belongs to the control and not to the wrapper.
    const CommandBarButton stesso(controlli(1L));
    EXPECT_EQ(stesso.Caption(), "Leggi di moto");
    EXPECT_EQ(stesso.Tag(), "t");
    EXPECT_EQ(stesso.FaceId(), 422);
    EXPECT_TRUE(stesso.BeginGroup());
    EXPECT_FALSE(stesso.Enabled());
    EXPECT_EQ(stesso.State(), msoButtonDown);
    // An invalid state raises 5 and keeps msoButtonDown.
    EXPECT_EQ(NUMERO_ERRORE(pulsante.State(1)), 5);
    EXPECT_EQ(pulsante.State(), msoButtonDown);
    EXPECT_EQ(NUMERO_ERRORE(CommandBarButton(controlli(2L))), 13) << "a popup is no button";
    EXPECT_EQ(NUMERO_ERRORE(CommandBarPopup(controlli(1L))), 13) << "a button is no popup";
    // A default-constructed button refers to no control, so any property raises 91.
    EXPECT_EQ(NUMERO_ERRORE(CommandBarButton().Caption()), 91);
    popup.Controls().Add().Caption("dentro");
    EXPECT_EQ(Didascalie(popup.Controls()), std::vector<std::string>{"dentro"});
}

// FindControl looks among the bar's own controls, not inside its popups.
TEST(BarreComandi, ControlloPerTag) {
    auto app = Application::Nuova();
    const CommandBar barra = app.CommandBars().Add();
    const CommandBarPopup popup(barra.Controls().Add(msoControlPopup));
    popup.Controls().Add().Tag("00");
    EXPECT_FALSE(barra.FindControl("00"));
    const CommandBarControl primo = barra.Controls().Add();
    const CommandBarControl secondo = barra.Controls().Add();
    primo.Tag("00");
    secondo.Tag("00");
    // With two direct controls tagged "00", the first one added is returned. The tag must match
    // exactly, so "0" finds nothing.
    EXPECT_TRUE(barra.FindControl("00") == primo);
    EXPECT_FALSE(barra.FindControl("0"));
}

// Deleting a control shifts the indexes after it down by one. It also invalidates its handle, and
// the handles of whatever it contained, with 91.
TEST(BarreComandi, ControlliEBarreEliminati) {
    auto app = Application::Nuova();
    const CommandBar barra = app.CommandBars().Add();
    const CommandBarPopup popup(barra.Controls().Add(msoControlPopup));
    const CommandBarControl dentro = popup.Controls().Add();
    const CommandBarControl dopo = barra.Controls().Add();
    EXPECT_EQ(dopo.Index(), 2);
    popup.Delete();
    EXPECT_EQ(dopo.Index(), 1);
    EXPECT_EQ(NUMERO_ERRORE(popup.Caption()), 91);
    EXPECT_EQ(NUMERO_ERRORE(dentro.Caption()), 91) << "what the popup held goes with it";
    EXPECT_EQ(NUMERO_ERRORE(popup.Controls()), 91);
    const long prima = app.CommandBars().Count();
    barra.Delete();
    EXPECT_EQ(app.CommandBars().Count(), prima - 1);
    // A deleted bar takes its controls with it, and its name is freed: looking up "Custom 1"
    // afterwards raises 5.
    EXPECT_EQ(NUMERO_ERRORE(barra.Name()), 91);
    EXPECT_EQ(NUMERO_ERRORE(dopo.Execute()), 91);
    EXPECT_EQ(NUMERO_ERRORE(app.CommandBars()("Custom 1")), 5);
}

TEST(BarreComandi, IlClicDiUnPulsante) {
    auto app = Application::Nuova();
    const CommandBarControls controlli = app.CommandBars().Add().Controls();
    const CommandBarButton pulsante(controlli.Add());
    std::vector<std::string> clic;
    // Execute with no subscription raises no error.
    pulsante.Execute();  // no handler: nothing
    pulsante.SottoscriviClick([&](const CommandBarButton& b, bool& annulla) {
        // The handler receives the button itself and a cancel flag that is false on entry.
        clic.push_back("primo " + std::string(b == pulsante ? "stesso" : "altro") + (annulla ? " annullato" : ""));
        annulla = true;
    });
    pulsante.Execute();
    pulsante.SottoscriviClick([&](const CommandBarButton&, bool&) { clic.push_back("secondo"); });
    pulsante.Execute();
    // Subscribing again replaces the earlier handler, so the second Execute calls only the newest
    // one.
    EXPECT_EQ(clic, (std::vector<std::string>{"primo stesso", "secondo"})) << "one subscription, the newest";
    EXPECT_TRUE(pulsante.HaSottoscrizione());
    pulsante.Enabled(false);
    // A disabled button refuses Execute with 1004 and calls no handler.
    EXPECT_EQ(NUMERO_ERRORE(pulsante.Execute()), 1004);
    pulsante.Enabled(true);
    // nullptr removes the subscription, so the following Execute adds nothing to clic.
    pulsante.SottoscriviClick(nullptr);
    EXPECT_FALSE(pulsante.HaSottoscrizione());
    pulsante.Execute();
    EXPECT_EQ(clic.size(), 2u);
    // A handler may delete its own button.
    pulsante.SottoscriviClick([&](const CommandBarButton& b, bool&) {
        // Execute must survive its button being deleted by the handler. The collection count then
        // falls to 0.
        b.Delete();
        clic.push_back("eliminato");
    });
    pulsante.Execute();
    EXPECT_EQ(clic.back(), "eliminato");
    EXPECT_EQ(controlli.Count(), 0);
    // A popup's click does nothing.
    EXPECT_EQ(NUMERO_ERRORE(controlli.Add(msoControlPopup).Execute()), 0);
}

// Ripristina removes the added bars, invalidating their handles, and rebuilds the menu bar in the
// interface language in effect at the call.
TEST(BarreComandi, RipristinoDelleBarreDellHost) {
    auto app = Application::Nuova();
    const CommandBars barre = app.CommandBars();
    const CommandBar aggiunta = barre.Add("Mia");
    const CommandBar menu = barre(BarraMenuFogli);
    const std::vector<std::string> originali = Didascalie(menu.Controls());
    // The "?" caption exists in a new host's default language. Restoring under 1040 at the end
    // must give back exactly these originals.
    menu.Controls()("?").Delete();
    menu.Controls().Add(msoControlPopup, 1).Caption("Mio");
    app.ImpostaLinguaInterfaccia(1033);
    barre.Ripristina();
    EXPECT_EQ(barre.Count(), 1);
    EXPECT_EQ(NUMERO_ERRORE(aggiunta.Name()), 91);
    EXPECT_EQ(Didascalie(barre(BarraMenuFogli).Controls()).back(), "Help") << "in the language of the moment";
    app.ImpostaLinguaInterfaccia(1040);
    // The popup added and the popup deleted earlier are both undone by the rebuild.
    barre.Ripristina();
    EXPECT_EQ(Didascalie(barre(BarraMenuFogli).Controls()), originali);
}

} // namespace
