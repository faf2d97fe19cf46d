// The add-in's toolbar and its popup on the host's worksheet menu bar: what they
// hold, where the popup goes, how a second start-up replaces them, and which
// handler each click runs.
#include "AmbienteShell.h"

#include <fstream>

#include "cam/ModME10.h"
#include "editor/FormLeggi.h"
#include "platform/runtime/ErroreRuntime.h"
#include "services/ImpostazioniUtente.h"
#include "support/NumeroErrore.h"

namespace {

using namespace spreadsheet;

// An item of the popup as the menu shows it.
struct Riga {
    // Depth in the menu: 1 for items directly in the popup or toolbar, 2 for items inside a
    // sub-popup.
    int livello;
    long tipo;
    std::string didascalia;
    // Zero for anything that is not a button, because Righe reads a face only from buttons.
    long faceId;
    // gruppo mirrors BeginGroup, a separator above the item; spuntata is true only for a button
    // whose state is msoButtonDown.
    bool gruppo, abilitata, spuntata;
    // The defaulted equality compares every field, so EXPECT_EQ on whole vectors catches any
    // difference, and operator<< prints the failing rows readably.
    friend bool operator==(const Riga&, const Riga&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Riga& r) {
        return o << r.livello << " " << (r.tipo == msoControlPopup ? "popup " : "") << "\"" << r.didascalia
                 << "\" face " << r.faceId << (r.gruppo ? " group" : "") << (r.abilitata ? "" : " disabled")
                 << (r.spuntata ? " ticked" : "");
    }
};

// The popup in the order of the menu: Italian caption, translated or not, face
// identifier, separator above.
struct Voce {
    int livello;
    const char* italiano;
    // True when the expected caption is ModLingua::Traduci of the Italian text, false when the
    // Italian text is shown as it is.
    bool tradotta;
    long tipo = msoControlButton;
    long faceId = 0;
    bool gruppo = false;
};
constexpr long P = msoControlPopup, B = msoControlButton;
const Voce Popup[] = {
    {1, "Nuova camma", true, P},
    {2, "Piana, a disco", true},
    {2, "Lineare, traslante", true},
    {2, "Cilindrica o globoidale + bilanciere", true},
    {2, "Cilindrica + punteria", true},
    {2, "A lobi", true},
    {2, "Per cinematica inversa", true},
    {2, "Biella-manovella", true},
    {2, "Coclea", true},
    {2, "Reverse piattello", true},
    {2, "Reverse rullino", true},
    {2, "Pressione Hertz", true},
    {2, "Cilindrica oscillante", true},
    {1, "Leggi di moto", true, B, 422},
    {1, "Leggi di moto +", true, B, 422},
    {1, "Dati camma", true, B, 593},
    {1, "RiCalcola Excel", true, B, 1977},
    {1, "Disegna su CAD", true, P},
    {2, "Autocad: camma piana", true},
    {2, "Inventor: schizzo", true},
    {2, "ME10", false},
    {2, "SolidDesigner", false},
    {2, "SolidEdge: Diagramma delle alzate", true},
    {2, "SolidWorks: camma piana", true},
    {2, "SolidWorks: sketch camma piana", true},
    {2, "SolidWorks: sviluppo camma cilindrica", true},
    {2, "SolidWorks: curve", true},
    {2, "SolidWorks: curve per equazione", true},
    {2, "thinkdesign", false},
    {2, "DXF: sviluppo camma cilindrica", false},
    {1, "Salva su ME10", false},
    {1, "Diagramma di fase", true},
    {1, "Scrivi DXF", true, B, 0, true},
    {1, "Tubi", true, P, 0, true},
    {2, "Nuovo tubo flessibile", false},
    {2, "Calcola tubo flessibile", false},
    {2, "Nuovo tubo rigido", false},
    {2, "Calcola tubo rigido", false},
    {1, "Configurazione", true, B, 0, true},
    {1, "Cartella di lavoro", true},
    {1, "Lingua", true, P},
    {2, "Italiano", false},
    {2, "English", false},
    {2, "Deutsch", false},
    {1, "Richiedi supporto via e-mail", true},
    {1, "Guida in linea di Rotavia", true, B, 983},
    {1, "Rotavia sul web", true, B, 610},
    {1, "Informazioni su Rotavia", true, B, 487},
};

// Flattens the controls depth-first: each control is pushed before its children, and the
// collections are counted from 1.
void Righe(const CommandBarControls& controlli, int livello, std::vector<Riga>& righe) {
    for (long i = 1; i <= controlli.Count(); ++i) {
        const CommandBarControl c = controlli(i);
        const bool pulsante = c.Type() == msoControlButton;
        righe.push_back({livello, c.Type(), c.Caption(), pulsante ? CommandBarButton(c).FaceId() : 0, c.BeginGroup(),
                         c.Enabled(), pulsante && CommandBarButton(c).State() == msoButtonDown});
        // Any control that is not a button is read as a popup; the bars checked here hold only
        // those two kinds.
        if (!pulsante) Righe(CommandBarPopup(c).Controls(), livello + 1, righe);
    }
}

class Barre : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        // ModME10's two file names are emptied, so every test starts from the same ME10 state.
        ModME10::FileMacroME10.clear();
        ModME10::FileLspSolidDesigner.clear();
    }
    CommandBar Menu() const { return app.CommandBars()(BarraMenuFogli); }
    // The popup is found by its tag "00" rather than by its caption, which changes with the
    // language.
    CommandBarPopup PopupRotavia() const { return CommandBarPopup(Menu().FindControl("00")); }
    // The control at a path of captions from the popup "Rotavia" or the toolbar.
    CommandBarControl Controllo(const std::vector<std::string>& percorso) const {
        // The first element picks the root: the toolbar by its name, anything else the popup. The
        // rest are captions walked down, each one but the last opened as a popup.
        CommandBarControls controlli = percorso.front() == "Rotavia (icone)"
                                           ? app.CommandBars()("Rotavia (icone)").Controls()
                                           : PopupRotavia().Controls();
        CommandBarControl c;
        for (std::size_t i = 1; i < percorso.size(); ++i) {
            c = controlli(percorso[i]);
            if (i + 1 < percorso.size()) controlli = CommandBarPopup(c).Controls();
        }
        return c;
    }
    long ContaTag(const std::string& tag) const {
        long n = 0;
        // The menu bar is counted by tag, so duplicate popups left by a second start-up would
        // show.
        for (long i = 1; i <= Menu().Controls().Count(); ++i) n += Menu().Controls()(i).Tag() == tag;
        return n;
    }
    long ContaBarre(const std::string& nome) const {
        long n = 0;
        for (long i = 1; i <= app.CommandBars().Count(); ++i) n += app.CommandBars()(i).Name() == nome;
        return n;
    }
    void Connetti() {
        ConnettiConRegistratori();
        // The form-editor entry also logs EditorLeggi::LivelloLeggi, which tells the plain laws
        // button (0) from the "+" one (1).
        EntrateComandi::Entrate().MostraFormLeggi = [this] {
            registro.push_back("FormLeggi " + std::to_string(EditorLeggi::LivelloLeggi));
        };
    }
};

TEST_F(Barre, IlPopupELaBarraDegliStrumenti) {
    for (const int16_t lingua : {int16_t{1}, int16_t{2}}) {
        for (const bool archivio : {false, true}) {
            SCOPED_TRACE(std::string("language ") + std::to_string(lingua) + (archivio ? ", archive" : ""));
            Salva("Lingua", std::to_string(lingua));
            Salva("ModoArchivioME10", archivio ? "1" : "0");
            // A new application for each round means the settings saved above are read at
            // connection and no bars remain from the last round.
            app = Application::Nuova();
            RegistraApplicazione(app);
            Connetti();
            std::vector<Riga> attese;
            for (const Voce& v : Popup) {
                const std::string italiano = v.italiano;
                if (italiano == "Salva su ME10" && !archivio) continue;
                // Only the button of the saved language is ticked; German is never ticked here
                // because language 3 is not tried.
                const bool spuntata = (italiano == "Italiano" && lingua == 1) || (italiano == "English" && lingua == 2);
                // In archive mode the popup's recalculate button is disabled; every other item
                // stays enabled.
                attese.push_back({v.livello, v.tipo, v.tradotta ? ModLingua::Traduci(italiano) : italiano, v.faceId,
                                  v.gruppo, !(archivio && italiano == "RiCalcola Excel"), spuntata});
            }
            const CommandBarPopup popup = PopupRotavia();
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup.Caption(), "Rotavia");
            std::vector<Riga> righe;
            Righe(popup.Controls(), 1, righe);
            EXPECT_EQ(righe, attese);
            // The toolbar's captions are never translated, and its "RiCalcola Excel" stays enabled.
            const CommandBar barra = app.CommandBars()("Rotavia (icone)");
            EXPECT_TRUE(barra.Visible());
            EXPECT_TRUE(barra.Enabled());
            std::vector<Riga> pulsanti;
            Righe(barra.Controls(), 1, pulsanti);
            // The toolbar has three buttons; its "Dati Camma" is capitalised, unlike the popup's
            // "Dati camma".
            EXPECT_EQ(pulsanti, (std::vector<Riga>{{1, B, "Leggi di moto", 422, false, true, false},
                                                   {1, B, "Dati Camma", 593, false, true, false},
                                                   {1, B, "RiCalcola Excel", 1977, false, true, false}}));
            if (lingua == 2) {
                EXPECT_EQ(righe.front().didascalia, "New");
                // The recalculate button is fifth at level 1: "Nuova camma" 1, the two laws
                // buttons 2 and 3, "Dati camma" 4, so its English caption sits at index 5.
                EXPECT_EQ(Controllo({"Rotavia", "Calculate"}).Index(), 5);
            }
            // Disconnecting ends each round, so the next one connects to its own new application.
            addIn.OnDisconnection(0);
        }
    }
}

// Every button's click runs its member's handler, once; what each handler
// reached shows which one ran.
TEST_F(Barre, OgniClicEsegueIlSuoGestore) {
    const std::filesystem::path installazione = radice / "installazione";
    // The help page goes where DirXLT points, under "Rotavia/file per chm", so the help button has
    // a page to open.
    std::filesystem::create_directories(installazione / "Rotavia" / "file per chm");
    const std::string pagina = (installazione / "Rotavia" / "file per chm" / "Nozioni fondamentali.htm").string();
    std::ofstream(pagina) << "<html></html>";
    Salva("DirXLT", installazione.string());
    // dirArch names a folder that does not exist, so the archive save item reports it unusable.
    Salva("dirArch", (radice / "manca").string());
    Salva("Lingua", "1");
    for (const bool archivio : {false, true}) {
        Salva("ModoArchivioME10", archivio ? "1" : "0");
        app = Application::Nuova();
        RegistraApplicazione(app);
        Connetti();
        const Workbook wb = CartellaCamma();
        wb.Sheets("Calcolo ").Range("A2").Value(5);
        // fatto lists, in order, the entries recorded, then what the user saw, then "I69=n" when
        // the click wrote the language there; soloArchivio marks items that exist only in archive
        // mode.
        struct Caso { std::vector<std::string> percorso; std::vector<std::string> fatto; bool soloArchivio = false; };
        const std::string apri = "start: xdg-open ";
        const std::vector<Caso> casi = {
            {{"Rotavia", "Nuova camma", "Piana, a disco"}, {"ComandoModello 2D-polare.xlt", "I69=1"}},
            {{"Rotavia", "Nuova camma", "Lineare, traslante"}, {"ComandoModello 2D-cartesiana.xlt"}},
            {{"Rotavia", "Nuova camma", "Cilindrica o globoidale + bilanciere"}, {"ComandoModello 3D-bilanciere.xlt"}},
            {{"Rotavia", "Nuova camma", "Cilindrica + punteria"}, {"ComandoModello 3D-punteria.xlt", "I69=1"}},
            {{"Rotavia", "Nuova camma", "A lobi"}, {"ComandoModello camma_dentata.xlt"}},
            {{"Rotavia", "Nuova camma", "Per cinematica inversa"}, {"ComandoModello cinema-inv.xlt", "FormLeggi 0"}},
            {{"Rotavia", "Nuova camma", "Biella-manovella"}, {"ComandoModello manovellismo_spinta.xlt"}},
            {{"Rotavia", "Nuova camma", "Coclea"}, {"ComandoModello cocleaPV.xlt"}},
            {{"Rotavia", "Nuova camma", "Reverse piattello"}, {"ComandoModello piattello-revENG.xlt"}},
            {{"Rotavia", "Nuova camma", "Reverse rullino"}, {"ComandoModello rullino-revENG.xlt"}},
            {{"Rotavia", "Nuova camma", "Pressione Hertz"}, {"ComandoModello Hertz_2cilindri.xlt"}},
            {{"Rotavia", "Nuova camma", "Cilindrica oscillante"}, {"ComandoModello cilindrica_oscillante.xlt"}},
            {{"Rotavia", "Leggi di moto"}, {"FormLeggi 0"}},
            {{"Rotavia", "Leggi di moto +"}, {"FormLeggi 1"}},
            {{"Rotavia", "Dati camma"}, {"FormCammaPiana"}},
            {{"Rotavia", "RiCalcola Excel"}, {"CalcolaCamma", "I69=1"}},
            {{"Rotavia", "Disegna su CAD", "Autocad: camma piana"}, {"EsportaAutocad"}},
            {{"Rotavia", "Disegna su CAD", "Inventor: schizzo"}, {"EsportaInventor"}},
            {{"Rotavia", "Disegna su CAD", "ME10"}, {"box: Impossibile esportare su ME10"}},
            {{"Rotavia", "Disegna su CAD", "SolidDesigner"}, {"box: Impossibile esportare su SolidDesigner"}},
            {{"Rotavia", "Disegna su CAD", "SolidEdge: Diagramma delle alzate"}, {"EsportaSolidEdge"}},
            {{"Rotavia", "Disegna su CAD", "SolidWorks: camma piana"}, {"EsportaCammaPianaSW"}},
            {{"Rotavia", "Disegna su CAD", "SolidWorks: sketch camma piana"}, {"SchizzoProfiloSW"}},
            {{"Rotavia", "Disegna su CAD", "SolidWorks: sviluppo camma cilindrica"}, {"EsportaSviluppoTavolaSW"}},
            {{"Rotavia", "Disegna su CAD", "SolidWorks: curve"}, {"CaricaCurveSW"}},
            {{"Rotavia", "Disegna su CAD", "SolidWorks: curve per equazione"}, {"EsportaEquazioniSW"}},
            {{"Rotavia", "Disegna su CAD", "thinkdesign"}, {"EsportaThinkDesign"}},
            {{"Rotavia", "Disegna su CAD", "DXF: sviluppo camma cilindrica"}, {"CalcolaCamma", "EsportaDxfSviluppo"}},
            {{"Rotavia", "Salva su ME10"},
             {"box: La cartella di archivio non è utilizzabile: " + (radice / "manca").string()}, true},
            {{"Rotavia", "Diagramma di fase"}, {"FormDiaFase"}},
            {{"Rotavia", "Scrivi DXF"}, {"EsportaSelezioneDXF"}},
            {{"Rotavia", "Tubi", "Nuovo tubo flessibile"}, {"ComandoModello ConduraFlex.xlt"}},
            {{"Rotavia", "Tubi", "Calcola tubo flessibile"}, {"CalcolaTubiFlex"}},
            {{"Rotavia", "Tubi", "Nuovo tubo rigido"}, {"ComandoModello ConduraHard.xlt"}},
            {{"Rotavia", "Tubi", "Calcola tubo rigido"}, {"CalcolaTubiHard"}},
            {{"Rotavia", "Configurazione"},
             {"input: Inserire il percorso della cartella in cui è installato Rotavia",
              "input: Inserire il numero di decimali significativi (0-16)", "box: Configurazione completata."}},
            {{"Rotavia", "Cartella di lavoro"}, {apri + ModWin32::CartellaLavoro}},
            {{"Rotavia", "Richiedi supporto via e-mail"},
             {apri + "mailto:" + IndirizziRotavia::PostaSupporto + "?subject=Richiesta%20supporto%20Rotavia"}},
            {{"Rotavia", "Guida in linea di Rotavia"}, {apri + pagina}},
            {{"Rotavia", "Rotavia sul web"}, {apri + IndirizziRotavia::PaginaWeb}},
            {{"Rotavia", "Informazioni su Rotavia"}, {"box: " + EditorLeggi::TestoVersione()}},
            {{"Rotavia (icone)", "Leggi di moto"}, {"FormLeggi 0"}},
            {{"Rotavia (icone)", "Dati Camma"}, {"FormCammaPiana"}},
            {{"Rotavia (icone)", "RiCalcola Excel"}, {"CalcolaCamma", "I69=1"}},
            // The languages last: each changes the language of what follows.
            {{"Rotavia", "Lingua", "Italiano"}, {"I69=1"}},
            {{"Rotavia", "Lingua", "Deutsch"}, {"box: Bitte starten Sie Excel.", "I69=3"}},
            {{"Rotavia", "Lingua", "English"}, {"box: Please, re-start Excel.", "I69=2"}},
            {{"Rotavia", "Lingua", "Italiano"},
             {"box: Hai scelto l'italiano. Riavviare excel per rendere effettive le impostazioni.", "I69=1"}},
        };
        for (const Caso& c : casi) {
            std::string nome;
            for (const std::string& p : c.percorso) nome += "/" + p;
            SCOPED_TRACE(nome + (archivio ? " (archive)" : ""));
            if (c.soloArchivio && !archivio) {
                // Outside archive mode the item is absent, and looking it up fails with error 5.
                EXPECT_EQ(prova::NumeroErrore([&] { Controllo(c.percorso); }), 5) << "no such item";
                continue;
            }
            const CommandBarControl pulsante = Controllo(c.percorso);
            // In archive mode the popup's recalculate button is disabled, so it is checked and not
            // clicked; the toolbar's copy is still clicked.
            if (archivio && nome == "/Rotavia/RiCalcola Excel") {
                EXPECT_FALSE(pulsante.Enabled());
                continue;
            }
            // I69 is cleared before each click and read after it, so a value there must come from
            // this click.
            wb.Sheets("Calcolo ").Range("I69").ClearContents();
            registro.clear();
            // Visto drains the prompts, boxes and launches left by earlier clicks.
            Visto();
            pulsante.Execute();
            std::vector<std::string> fatto = registro;
            for (const std::string& v : Visto()) fatto.push_back(v);
            const Valore i69 = wb.Sheets("Calcolo ").Range("I69").Value();
            if (!i69.IsEmpty()) fatto.push_back("I69=" + i69.ComeTesto());
            std::vector<std::string> attese = c.fatto;
            // Archive mode adds a third prompt, for the archive folder, after the two prompts that
            // appear without it.
            if (archivio && nome == "/Rotavia/Configurazione")
                attese.insert(attese.begin() + 2,
                              "input: Inserire il nome della cartella in cui archiviare i files delle camme");
            EXPECT_EQ(fatto, attese);
        }
        addIn.OnDisconnection(0);
    }
}

// The maker's addresses lie under the domain reserved for examples.
TEST_F(Barre, IndirizziDiEsempio) {
    const std::string web = IndirizziRotavia::PaginaWeb, posta = IndirizziRotavia::PostaSupporto;
    // Only the shape is checked: the scheme prefix, the reserved example domain, and an '@' in the
    // mail address.
    EXPECT_EQ(web.rfind("https://", 0), 0u);
    EXPECT_NE(web.find(".example/"), std::string::npos);
    EXPECT_EQ(posta.substr(posta.size() - 8), ".example");
    EXPECT_NE(posta.find('@'), std::string::npos);
}

// A second start-up in the same host replaces the bars: one toolbar, where the
// user put it, and one popup; the old buttons are gone and every click runs once.
TEST_F(Barre, UnSecondoAvvioSostituisceLeBarre) {
    Connetti();
    // The toolbar is moved before the second connection, to show that the replacement keeps the
    // user's position.
    app.CommandBars()("Rotavia (icone)").Position(msoBarLeft);
    const CommandBarControl vecchio = Controllo({"Rotavia", "Diagramma di fase"});
    const CommandBarControl vecchioStrumento = Controllo({"Rotavia (icone)", "Leggi di moto"});
    Connetti();
    EXPECT_EQ(ContaBarre("Rotavia (icone)"), 1);
    EXPECT_EQ(app.CommandBars()("Rotavia (icone)").Position(), msoBarLeft);
    EXPECT_EQ(app.CommandBars()("Rotavia (icone)").Controls().Count(), 3);
    EXPECT_EQ(ContaTag("00"), 1);
    // The controls from the first start-up are deleted, so touching them raises error 91.
    EXPECT_EQ(prova::NumeroErrore([&] { vecchio.Caption(); }), 91);
    EXPECT_EQ(prova::NumeroErrore([&] { vecchioStrumento.Caption(); }), 91);
    registro.clear();
    Controllo({"Rotavia", "Diagramma di fase"}).Execute();
    Controllo({"Rotavia (icone)", "Leggi di moto"}).Execute();
    // Each click logs exactly once, so no handler from the first start-up is still attached.
    EXPECT_EQ(registro, (std::vector<std::string>{"FormDiaFase", "FormLeggi 0"}));
}

// The popup goes before the host's help menu: "?" when there is one (also when
// "Help" is there too), else "Help"; last when there is neither.
TEST_F(Barre, PostoDelPopup) {
    // aggiunte holds extra popups (caption, second argument to Add), togli names a menu to delete,
    // and dopo is the caption expected right after the popup; null means the popup is last.
    struct Caso { const char* nome; long lingua; std::vector<std::pair<const char*, long>> aggiunte; const char* togli;
                  const char* dopo; };
    const Caso casi[] = {
        {"Italian host", 1040, {}, nullptr, "?"},
        {"English host", 1033, {}, nullptr, "Help"},
        {"neither", 1040, {}, "?", nullptr},
        {"both, Help first", 1033, {{"?", 0}}, nullptr, "?"},
        {"both, ? first", 1033, {{"?", 1}}, nullptr, "?"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        app = Application::Nuova();
        app.ImpostaLinguaInterfaccia(c.lingua);
        RegistraApplicazione(app);
        const CommandBarControls menus = Menu().Controls();
        for (const auto& [didascalia, prima] : c.aggiunte) menus.Add(msoControlPopup, prima).Caption(didascalia);
        if (c.togli) menus(c.togli).Delete();
        // The count is taken after setting up the host's menus, so the check below shows exactly
        // one new control.
        const long prima = menus.Count();
        Connetti();
        ASSERT_EQ(menus.Count(), prima + 1);
        const long posto = PopupRotavia().Index();
        // Indices count from 1: the control right after the popup must be the expected help menu.
        if (c.dopo) EXPECT_EQ(menus(posto + 1).Caption(), c.dopo);
        else EXPECT_EQ(posto, menus.Count());
        addIn.OnDisconnection(0);
    }
}

// The bars stay with the host, but the add-in lets go of their buttons when it
// is disconnected: a click then runs nothing.
TEST_F(Barre, DopoLaDisconnessioneNessunGestore) {
    Connetti();
    const CommandBarControl fase = Controllo({"Rotavia", "Diagramma di fase"});
    addIn.OnDisconnection(0);
    registro.clear();
    // The button stays in the bar after disconnection, but clicking it reaches no recorder.
    fase.Execute();
    EXPECT_TRUE(registro.empty());
    EXPECT_EQ(ContaTag("00"), 1);
    EXPECT_EQ(ContaBarre("Rotavia (icone)"), 1);
}

// Without the worksheet menu bar the start-up fails there: the toolbar made
// before it stays.
TEST_F(Barre, SenzaBarraDeiMenuLAvvioFallisce) {
    Menu().Name("Altro menu");
    // The renamed bar is no longer found under its name, so OnConnection fails with error 5; the
    // toolbar made before that point stays with its three buttons.
    EXPECT_EQ(prova::NumeroErrore([&] { addIn.OnConnection(&app, 1); }), 5);
    EXPECT_EQ(ContaBarre("Rotavia (icone)"), 1);
    EXPECT_EQ(app.CommandBars()("Rotavia (icone)").Controls().Count(), 3);
}

} // namespace
