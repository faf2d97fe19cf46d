// The host running the add-in's ribbon commands and macros in one run, then
// saving: in process, with recorders in the add-in's entries.
#include "AmbienteShell.h"

#include <fstream>
#include <sstream>

#include "host/Esecuzione.h"
#include "host/Esiti.h"
#include "platform/runtime/ErroreRuntime.h"
#include "shell/CondivisuSuXLS.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

// The fixture writes a cam workbook to disk and opens it in a fresh application, as the host does
// for --workbook. It connects the add-in with recorders and reads the commands from the add-in's
// own ribbon. Tests drive it through Esegui. Because `originale` holds the file's bytes right
// after opening, a test can prove that nothing was written.
class EsecuzioneHost : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        // A cam workbook on disk, opened by the host as --workbook does.
        file = radice / "camma.xlsx";
        spreadsheet::Workbook wb = CartellaCamma();
        // A2 gets 5 before the file is saved, so when A2 still reads "5" after a run, the saved
        // file is this workbook and not a fresh copy of a template.
        wb.Sheets("Calcolo ").Range("A2").Value(5);
        wb.SaveAs(file.string());
        app = spreadsheet::Application::Nuova();
        // The new application is registered as the running one before the workbook is opened and
        // the add-in connects; ComandiModello.SenzaHostInEsecuzione shows that without a
        // registered application a command fails with error 429.
        spreadsheet::RegistraApplicazione(app);
        cartella = app.Workbooks().Open(file.string());
        ConnettiConRegistratori();
        // The commands are bound to this add-in instance; NomiAmbigui passes nullptr instead,
        // because it only looks names up and never runs them.
        comandi = host::ComandiDelRibbon(addIn.GetRibbonXML(), &addIn);
        // The snapshot is taken after opening, so any later difference means the run saved the
        // file.
        originale = prova::ContenutoFile(file);
    }
    int Esegui(const std::vector<std::string>& nomi, const host::OpzioniSalvataggio& salvataggio = {}) {
        // The stream is emptied first so each call's message is checked on its own. The default
        // options save the --workbook file in place; {path, false} saves the active workbook to
        // path instead, and {{}, true} saves nothing.
        errore.str({});
        return host::EseguiComandi(app, comandi, nomi, cartella, salvataggio, errore);
    }

    fs::path file;
    spreadsheet::Workbook cartella;
    std::vector<host::ComandoHost> comandi;
    std::string originale;
    std::ostringstream errore;
};

TEST_F(EsecuzioneHost, RicalcolaConUnRegistratoreESalvataggio) {
    // Language 2 is set before the run. Reading "2" back from I69 shows the recalculation ran,
    // because ComandiModello expects I69 to hold the language code. It also shows the file was
    // saved afterwards.
    ModLingua::LinguaCorrente = 2;
    EXPECT_EQ(Esegui({"Ricalcola Excel"}), host::EsitoRiuscito) << errore.str();
    EXPECT_EQ(registro, std::vector<std::string>{"CalcolaCamma"});
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "I69"), "2");
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "A2"), "5");
}

TEST_F(EsecuzioneHost, NomiDeiComandi) {
    struct Caso { std::string nome; std::string id; };
    // Each case pairs a name with the id it should find. Lookup ignores case and accepts an id or
    // a label. It also accepts a path of tab, group and menu labels joined by "/", as long as the
    // path ends at the command. "leggi di moto +" is its own command and does not resolve to
    // Button201.
    const Caso casi[] = {
        {"Button203", "Button203"},
        {"Ricalcola Excel", "Button203"},
        {"RICALCOLA excel", "Button203"},
        {"Principale/Ricalcola Excel", "Button203"},
        {"ROTAVIA/Principale/Ricalcola Excel", "Button203"},
        {"Nuova camma/Piana, a disco", "Button101"},
        {"Leggi di moto", "Button201"},
        {"leggi di moto +", "Button201bis"},
        {"Solidworks: curve", "Button307"},
        {"CAD/ME10", "Button302"},
        {"checkbox1", "CheckBox1"},
        {"Applica fasi", "CheckBox1"},
        {"Utente/Lingua/English", "Button602"},
    };
    for (const Caso& c : casi) EXPECT_EQ(host::TrovaComando(comandi, c.nome).id, c.id) << c.nome;
    // Names of no command: menus, groups, the tab, parts of a label, paths that do not end at a command.
    for (const char* nome : {"Nuova camma", "CAD", "Principale", "ROTAVIA", "Ricalcola", "Excel", "", "Ribbon203",
                             "Principale/Nuova camma", "Principale/Piana, a disco/Nuova camma", "/Ricalcola Excel"})
        EXPECT_THROW(host::TrovaComando(comandi, nome), host::ErroreUso) << nome;
}

// Two buttons share the label "Stampa", in menus "Uno" and "Due". Two more differ only in case:
// "stampa tutto" and "STAMPA TUTTO".
TEST_F(EsecuzioneHost, NomiAmbigui) {
    const std::string xml =
        "<customUI><ribbon><tabs><tab id='t' label='T'><group id='g' label='G'>"
        "<menu id='m1' label='Uno'><button id='a' label='Stampa' onAction='A'/></menu>"
        "<menu id='m2' label='Due'><button id='b' label='Stampa' onAction='B'/>"
        "<button id='c' label='stampa tutto' onAction='C'/><button id='d' label='STAMPA TUTTO' onAction='D'/></menu>"
        "</group></tab></tabs></ribbon></customUI>";
    const std::vector<host::ComandoHost> propri = host::ComandiDelRibbon(xml, nullptr);
    // Only the four buttons count as commands; the tab, the group and the menus are not returned.
    ASSERT_EQ(propri.size(), 4u);
    // Percorso joins the tab, group and menu labels with "/" before the button's own label.
    EXPECT_EQ(propri[1].Percorso(), "T/G/Due/Stampa");
    EXPECT_EQ(host::TrovaComando(propri, "Uno/Stampa").id, "a");
    EXPECT_EQ(host::TrovaComando(propri, "due/stampa").id, "b");
    // Both "tutto" buttons match "STAMPA TUTTO" without regard to case; the one whose label has
    // exactly that case is chosen.
    EXPECT_EQ(host::TrovaComando(propri, "STAMPA TUTTO").id, "d") << "an exact match wins";
    // "Stampa" matches a and b in two menus. "Stampa tutto" matches c and d without case, but
    // neither exactly, so each of these names is refused.
    for (const char* nome : {"Stampa", "stampa", "Stampa tutto"})
        EXPECT_THROW(host::TrovaComando(propri, nome), host::ErroreUso) << nome;
    // Unbalanced XML is an error of the ribbon itself, not an ErroreUso.
    EXPECT_THROW(host::ComandiDelRibbon("<customUI><ribbon>", nullptr), std::runtime_error);
}

// A name that answers to no command, or to several: nothing runs, nothing is saved.
TEST_F(EsecuzioneHost, ComandoSconosciutoNonEsegueNulla) {
    // Each list ends with a name that answers to no command: "Ricalcola tutto" matches nothing,
    // while "Nuova camma" and "CAD" are menus. An empty registro then shows that even the valid
    // names earlier in the list were not run, so all names are resolved before anything starts.
    for (const std::vector<std::string>& nomi : std::vector<std::vector<std::string>>{
             {"Ricalcola Excel", "Ricalcola tutto"}, {"Nuova camma"}, {"Leggi di moto", "CAD"}}) {
        EXPECT_EQ(Esegui(nomi), host::EsitoUso);
        EXPECT_NE(errore.str().find("Nothing was run."), std::string::npos) << errore.str();
        EXPECT_TRUE(registro.empty());
        EXPECT_EQ(prova::ContenutoFile(file), originale);
    }
}

// An error that comes back from the add-in, or a script that fails: the error
// is shown and nothing is saved.
TEST_F(EsecuzioneHost, ErroreDallAddInNienteSalvato) {
    // Each case swaps the CalcolaCamma entry for one that fails, either with a runtime error
    // number or with a script error, and gives the text expected in the report.
    struct Caso { std::function<void()> calcolo; std::string messaggio; };
    const Caso casi[] = {
        {[] { runtime::Solleva(1004); }, "error 1004: Application-defined or object-defined error; nothing saved"},
        {[] { throw ui::ErroreScript("the script ended while the form FormLeggi was waiting for the user"); },
         "the user's script failed: the script ended while the form FormLeggi was waiting"},
    };
    for (const Caso& c : casi) {
        EntrateComandi::Entrate().CalcolaCamma = c.calcolo;
        // "Leggi di moto" runs and records FormLeggi. "Ricalcola Excel" then fails, and "Diagramma
        // di fase" must never start.
        EXPECT_EQ(Esegui({"Leggi di moto", "Ricalcola Excel", "Diagramma di fase"}), host::EsitoErrore);
        EXPECT_NE(errore.str().find(c.messaggio), std::string::npos) << errore.str();
        EXPECT_EQ(registro, std::vector<std::string>{"FormLeggi"}) << "the commands after the error do not run";
        // The fixture does not reset registro between cases, so it is emptied here.
        registro.clear();
        EXPECT_EQ(prova::ContenutoFile(file), originale);
    }
}

TEST_F(EsecuzioneHost, CasellaCommutataNellOrdine) {
    struct Caso { std::vector<std::string> nomi; bool durante, dopo; };
    // Running the checkbox flips ApplicaFasi each time, in list order. In case 1 it is flipped
    // once before the diagram, so the flag is true during and after. In case 2 it is flipped twice
    // and ends false. In case 3 the diagram sees false first, and the flag then ends true.
    const Caso casi[] = {
        {{"Applica fasi", "Diagramma di fase"}, true, true},
        {{"Applica fasi", "Applica fasi", "Diagramma di fase"}, false, false},
        {{"Diagramma di fase", "Applica fasi"}, false, true},
    };
    for (const Caso& c : casi) {
        ValoriShell::ApplicaFasi = false;
        // The flag starts as the opposite of the expected value, so the check fails if the form is
        // never shown.
        bool durante = !c.durante;
        EntrateComandi::Entrate().MostraFormDiaFase = [&] { durante = ValoriShell::ApplicaFasi; };
        EXPECT_EQ(Esegui(c.nomi, {{}, true}), host::EsitoRiuscito) << errore.str();
        EXPECT_EQ(durante, c.durante);
        EXPECT_EQ(ValoriShell::ApplicaFasi, c.dopo);
        // StatoCasella must report the same state as the shared flag.
        EXPECT_EQ(host::StatoCasella(host::TrovaComando(comandi, "CheckBox1")), c.dopo);
    }
}

// A new workbook a command leaves open: saved with --save-as, else named in a note.
TEST_F(EsecuzioneHost, NuoveCartelleSalvateONominate) {
    // The template command is replaced by one that adds a workbook with "nuova" in B2. Every run
    // that reaches it leaves a new workbook open.
    EntrateComandi::Entrate().ComandoModello = [this](const std::string&) {
        app.Workbooks().Add().Sheets("Foglio1").Range("B2").Value("nuova");
        return true;
    };
    EXPECT_EQ(Esegui({"Ricalcola Excel", "Piana, a disco"}), host::EsitoRiuscito) << errore.str();
    // With no --save-as, the --workbook file is saved and the new workbook is only named in a
    // note, as "Cartel…". The --workbook's own name must not appear in that note.
    EXPECT_NE(errore.str().find("note: the new workbook Cartel"), std::string::npos) << errore.str();
    EXPECT_EQ(errore.str().find("note: the new workbook " + cartella.Name()), std::string::npos) << errore.str();
    // "1" is the default language code, written by the recalculation and saved in place.
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "I69"), "1") << "the workbook of --workbook is saved in place";

    const std::string salvato = prova::ContenutoFile(file);
    const fs::path nuova = radice / "nuova.xlsx";
    // With --save-as, the active workbook is the one written, which here is the new one; the
    // --workbook file keeps the bytes of the previous run.
    EXPECT_EQ(Esegui({"Piana, a disco"}, {nuova.string(), false}), host::EsitoRiuscito) << errore.str();
    EXPECT_EQ(prova::CellaDaOpenpyxl(nuova.string(), "Foglio1", "B2"), "nuova") << "the active workbook is saved as asked";
    EXPECT_EQ(prova::ContenutoFile(file), salvato) << "the workbook of --workbook is not saved with --save-as";

    // The original window is made active again, so that the recalculation runs on the --workbook
    // file; with --no-save the file must stay as it was.
    app.Windows(cartella.Name()).Activate();
    EXPECT_EQ(Esegui({"Ricalcola Excel"}, {{}, true}), host::EsitoRiuscito);
    EXPECT_EQ(prova::ContenutoFile(file), salvato) << "--no-save";
}

TEST_F(EsecuzioneHost, MetodiDellaClassePerLeMacro) {
    CondivisuSuXLS& classe = CondivisuSuXLS::Predefinita();
    struct Caso { std::string nome; int esito; std::vector<std::string> fatto; };
    // Macro names are matched without case ("rotavialeggimoto"). An unknown or empty name gives
    // EsitoUso and runs nothing.
    const Caso casi[] = {
        {"RotaviaRiCalcola", host::EsitoRiuscito, {"CalcolaCamma"}},
        {"rotavialeggimoto", host::EsitoRiuscito, {"FormLeggi"}},
        {"RotaviaCalcola", host::EsitoUso, {}},
        {"", host::EsitoUso, {}},
    };
    for (const Caso& c : casi) {
        registro.clear();
        errore.str({});
        EXPECT_EQ(host::EseguiMacro(app, classe, c.nome, cartella, {{}, true}, errore), c.esito) << c.nome;
        EXPECT_EQ(registro, c.fatto) << c.nome;
    }
    // An error of the work is told as the add-in's, and nothing is saved.
    EntrateComandi::Entrate().CalcolaCamma = [] { runtime::Solleva(6); };
    errore.str({});
    EXPECT_EQ(host::EseguiMacro(app, classe, "RotaviaRiCalcola", cartella, {}, errore), host::EsitoErrore);
    EXPECT_EQ(prova::ContenutoFile(file), originale);
    EXPECT_TRUE(errore.str().starts_with("rotavia: an error came back from the add-in: error 6: ")) << errore.str();
    EXPECT_TRUE(errore.str().ends_with("; nothing saved\n")) << errore.str();
}

} // namespace
