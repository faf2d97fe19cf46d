// The new-workbook commands on the product's built templates: each makes one new
// workbook from its own template; a missing or damaged template leaves nothing
// behind but its message.
#include "AmbienteShell.h"

#include <fstream>

#include "editor/FormLeggi.h"
#include "services/ImpostazioniUtente.h"
#include "support/NumeroErrore.h"

namespace {

using Gestore = void (AddInDesigner1::*)(const PulsanteComando*, bool&);

// One row per template command. `modello` names the template; `gestore` is the menu handler;
// `callback` is the ribbon name or nullptr; `camma` says whether the workbook has a "Calcolo "
// sheet.
struct Comando {
    const char* modello;  // the template's file name without ".xlt"
    Gestore gestore;
    const char* callback;  // the ribbon's twin; none for the tubes
    bool camma;            // a cam workbook, with "Calcolo "
};

// There are fourteen rows: twelve cams with callbacks Ribbon101 to Ribbon112, and two tubes
// without callbacks. OffertiAllHostPerModello compares this table with the add-in's list position
// by position, so the row order matters.
const Comando Comandi[] = {
    {"2D-polare", &AddInDesigner1::bntLoadPiana_Click, "Ribbon101", true},
    {"2D-cartesiana", &AddInDesigner1::bntLoadLineare_Click, "Ribbon102", true},
    {"3D-bilanciere", &AddInDesigner1::bntLoadTambBil_Click, "Ribbon103", true},
    {"3D-punteria", &AddInDesigner1::bntLoadTambPunt_Click, "Ribbon104", true},
    {"camma_dentata", &AddInDesigner1::bntLoadLobi_Click, "Ribbon105", true},
    {"cinema-inv", &AddInDesigner1::bntLoadCinemaInv_Click, "Ribbon106", true},
    {"manovellismo_spinta", &AddInDesigner1::bntLoadBiella_Click, "Ribbon107", true},
    {"cocleaPV", &AddInDesigner1::bntLoadCoclea_Click, "Ribbon108", true},
    {"piattello-revENG", &AddInDesigner1::bntLoadRevPiattello_Click, "Ribbon109", true},
    {"rullino-revENG", &AddInDesigner1::bntLoadRevRullino_Click, "Ribbon110", true},
    {"Hertz_2cilindri", &AddInDesigner1::bntLoadHertz_Click, "Ribbon111", true},
    {"cilindrica_oscillante", &AddInDesigner1::bntLoadCilOscil_Click, "Ribbon112", true},
    {"ConduraFlex", &AddInDesigner1::NewTuboFlex_Click, nullptr, false},
    {"ConduraHard", &AddInDesigner1::NewTuboHard_Click, nullptr, false},
};

// Sheet names are collected in workbook order, so two workbooks compare equal only if their sheets
// are named the same and come in the same order.
std::vector<std::string> NomiFogli(const spreadsheet::Workbook& wb) {
    std::vector<std::string> nomi;
    for (const spreadsheet::Worksheet& foglio : wb.Sheets()) nomi.push_back(foglio.Name());
    return nomi;
}

class ComandiModello : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        // The templates come from the built product folder, so the tests check the real template
        // contents.
        Salva("DirXLT", ROTAVIA_MODELLI_XLTX);
    }
    void TearDown() override {
        // Forms created during a test, such as the FormLeggi editor, are destroyed before the base
        // fixture tears down.
        ui::DistruggiIstanze();
        AmbienteShell::TearDown();
    }
    // Runs the command as its ribbon callback does, or as its menu item does.
    void Esegui(const Comando& c) {
        bool annulla = false;
        // When a callback exists, the command runs through the ribbon's name; the tubes, which
        // have none, run through their menu handler. Either way the cancel flag must stay false.
        if (c.callback) addIn.Invoca(c.callback, nullptr, annulla);
        else (addIn.*c.gestore)(nullptr, annulla);
        EXPECT_FALSE(annulla);
    }
    // The template as another host opens it.
    static spreadsheet::Workbook Originale(const std::string& modello) {
        // The template is opened in an application of its own, so it is compared as it is on disk
        // and not as the tested application holds it.
        return spreadsheet::Application::Nuova().Workbooks().Open(std::string(ROTAVIA_MODELLI_XLTX) + "/" + modello +
                                                                  ".xltx");
    }
};

TEST_F(ComandiModello, OgniComandoUnaNuovaCartellaDalSuoModello) {
    Salva("Lingua", "2");
    addIn.OnConnection(&app, 1);
    spreadsheet::Workbook prima = CartellaCamma();
    for (const Comando& c : Comandi) {
        SCOPED_TRACE(c.modello);
        utente->messaggi.clear();
        // Only cinema-inv opens the editor. The wait and the click on "Command2" are queued before
        // the command runs, so the form is answered while the command waits on it.
        if (std::string(c.modello) == "cinema-inv") {
            // The editor opens on the new workbook; the user leaves it with "Annulla".
            utente->AspettaForm("FormLeggi");
            utente->Clicca("Command2");
        }
        const long aperte = app.Workbooks().Count();
        Esegui(c);
        ASSERT_EQ(app.Workbooks().Count(), aperte + 1);
        const spreadsheet::Workbook nuova = app.ActiveWorkbook();
        // With one workbook open before the first command, `aperte` is 1. The new workbook must
        // then be item 2, named Cartel2, and active.
        EXPECT_TRUE(nuova == app.Workbooks()(aperte + 1));
        EXPECT_EQ(nuova.Name(), "Cartel" + std::to_string(aperte + 1));
        EXPECT_EQ(nuova.FullName(), nuova.Name()) << "not saved";
        EXPECT_EQ(app.ActiveWindow().WindowState(), spreadsheet::xlMaximized);
        EXPECT_TRUE(utente->messaggi.empty()) << utente->messaggi.front().testo;

        const spreadsheet::Workbook originale = Originale(c.modello);
        EXPECT_EQ(NomiFogli(nuova), NomiFogli(originale));
        if (c.camma) {
            EXPECT_EQ(nuova.Sheets("Calcolo ").Range("A2").Value(), originale.Sheets("Calcolo ").Range("A2").Value());
            EXPECT_EQ(nuova.Sheets("Calcolo ").Range("I69").Value(), spreadsheet::Valore(2)) << "the language code";
        } else {
            // A tube workbook has no "Calcolo " sheet, so asking for it raises error 9.
            EXPECT_EQ(prova::NumeroErrore([&] { nuova.Sheets("Calcolo "); }), 9) << "no cam sheet";
        }
    }
    // An empty action queue shows that the click queued for cinema-inv was used, which means the
    // editor was really shown.
    EXPECT_TRUE(utente->azioni.empty()) << "the editor was shown";
    const FormLeggi& editor = ui::Istanza<FormLeggi>();
    EXPECT_NE(editor.Caption().find(" - Cartel"), std::string::npos) << editor.Caption();
    // After the editor is left with "Annulla", LivelloLeggi is back to 0, and the workbook open
    // before the commands never got a language code.
    EXPECT_EQ(EditorLeggi::LivelloLeggi, 0);
    EXPECT_TRUE(prima.Sheets("Calcolo ").Range("I69").Value().IsEmpty()) << "the workbook active before is left alone";
}

// Two commands give two workbooks, each its own copy of the template.
TEST_F(ComandiModello, DueComandiDueCartelle) {
    addIn.OnConnection(&app, 1);
    bool annulla = false;
    addIn.bntLoadPiana_Click(nullptr, annulla);
    addIn.bntLoadPiana_Click(nullptr, annulla);
    ASSERT_EQ(app.Workbooks().Count(), 2);
    const spreadsheet::Workbook a = app.Workbooks()(1), b = app.Workbooks()(2);
    EXPECT_TRUE(app.ActiveWorkbook() == b);
    const spreadsheet::Valore a2 = b.Sheets("Calcolo ").Range("A2").Value();
    // Writing 99 into the first workbook's A2 must change neither the second workbook nor the
    // template file.
    a.Sheets("Calcolo ").Range("A2").Value(99);
    EXPECT_EQ(b.Sheets("Calcolo ").Range("A2").Value(), a2);
    EXPECT_EQ(Originale("2D-polare").Sheets("Calcolo ").Range("A2").Value(), a2) << "the template is not written";
}

// A template that is not there, or that the host cannot read: its message, no
// workbook, and the command's next step (language cell, editor) does not run.
TEST_F(ComandiModello, ModelloMancanteOIlleggibile) {
    const std::filesystem::path installazione = radice / "installazione";
    std::filesystem::create_directory(installazione);
    // The fixture sets up three broken templates. A folder carries the name of a template file,
    // and two template files hold text that is not a workbook.
    std::filesystem::create_directory(installazione / "3D-punteria.xlt");
    std::ofstream(installazione / "cinema-inv.xltx") << "not a workbook";
    std::ofstream(installazione / "ConduraFlex.xlt") << "not a workbook either";
    struct Caso {
        const char* nome;
        std::string dirXLT;
        Gestore gestore;
        std::string testo;   // the start of the one message
        std::string titolo;
    };
    const std::string d = installazione.string();
    // "Missing" templates, including the folder case and the empty-DirXLT case, give a "cannot
    // find" message naming the expected path. The empty case gives "/ConduraHard.xlt". Damaged
    // files give error 1004 under the title "Errore!".
    const Caso casi[] = {
        {"missing", d, &AddInDesigner1::bntLoadPiana_Click, "Impossibile trovare il file " + d + "/2D-polare.xlt",
         "Rotavia"},
        {"a folder of that name", d, &AddInDesigner1::bntLoadTambPunt_Click,
         "Impossibile trovare il file " + d + "/3D-punteria.xlt", "Rotavia"},
        {"an empty installation folder", "", &AddInDesigner1::NewTuboHard_Click,
         "Impossibile trovare il file /ConduraHard.xlt", "Rotavia"},
        {"damaged, with the editor to follow", d, &AddInDesigner1::bntLoadCinemaInv_Click,
         "Errore durante l'elaborazione di 'Rotavia'.\r\nError #:1004", "Errore!"},
        {"damaged, a tube", d, &AddInDesigner1::NewTuboFlex_Click,
         "Errore durante l'elaborazione di 'Rotavia'.\r\nError #:1004", "Errore!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Salva("DirXLT", c.dirXLT);
        ConnettiConRegistratori();
        // The real template opener is put back in place of the recorder, so the template is really
        // opened. Any recorded entry would then be a later step, such as the editor, that should
        // not have run.
        EntrateComandi::Entrate().ComandoModello = AddInDesigner1::ApriModello;
        spreadsheet::Workbook attiva = CartellaCamma();
        // A 7 in I69 of the active workbook tests that the language cell is not written anywhere
        // after the failure.
        attiva.Sheets("Calcolo ").Range("I69").Value(7);
        const long aperte = app.Workbooks().Count();
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        registro.clear();
        bool annulla = false;
        (addIn.*c.gestore)(nullptr, annulla);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo.rfind(c.testo, 0), 0u) << utente->messaggi[0].testo;
        EXPECT_EQ(utente->messaggi[0].titolo, c.titolo);
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        EXPECT_EQ(app.Workbooks().Count(), aperte);
        EXPECT_TRUE(app.ActiveWorkbook() == attiva);
        EXPECT_EQ(attiva.Sheets("Calcolo ").Range("I69").Value(), spreadsheet::Valore(7));
        EXPECT_TRUE(registro.empty()) << registro.front();
        // The add-in is disconnected at the end of each case, because the next case connects again
        // with its own DirXLT.
        addIn.OnDisconnection(0);
    }
}

TEST_F(ComandiModello, AvvisoNellaLinguaDelMomento) {
    const std::string d = (radice / "vuota").string();
    std::filesystem::create_directory(d);
    Salva("DirXLT", d);
    addIn.OnConnection(&app, 1);
    // The language changes after the add-in has connected, and the message still comes in English.
    ModLingua::LinguaCorrente = 2;
    bool annulla = false;
    addIn.bntLoadLobi_Click(nullptr, annulla);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "Unable to find the file " + d + "/camma_dentata.xlt");
}

// With no host running there is no sheet object to create: the error report, nothing else.
TEST_F(ComandiModello, SenzaHostInEsecuzione) {
    addIn.OnConnection(&app, 1);
    // The application is unregistered after connecting. The command then fails with error 429,
    // shown as its one message, and no workbook is opened.
    spreadsheet::RevocaApplicazione();
    bool annulla = false;
    addIn.bntLoadPiana_Click(nullptr, annulla);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:429"), std::string::npos) << utente->messaggi[0].testo;
    EXPECT_EQ(app.Workbooks().Count(), 0);
}

// The commands the add-in offers its host by template: each runs the handler
// that opens that template, and only that one.
TEST_F(ComandiModello, OffertiAllHostPerModello) {
    ConnettiConRegistratori();
    // The list must have one entry per row of Comandi, in the same order. Each `file` is the
    // template name plus ".xlt", and each shown caption is the translation of `didascalia`.
    const std::vector<os::VoceModello> voci = addIn.ComandiModello();
    ASSERT_EQ(voci.size(), std::size(Comandi));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const Comando& c = Comandi[i];
        EXPECT_EQ(voci[i].file, std::string(c.modello) + ".xlt");
        EXPECT_EQ(voci[i].didascaliaMostrata, ModLingua::Traduci(voci[i].didascalia));
        registro.clear();
        std::vector<std::string> dalGestore;
        {
            bool annulla = false;
            (addIn.*c.gestore)(nullptr, annulla);
            dalGestore = registro;
        }
        registro.clear();
        // Running a template entry by file name must record exactly what its handler records,
        // starting with "ComandoModello" and the file.
        addIn.EseguiComandoModello(voci[i].file);
        EXPECT_EQ(registro, dalGestore) << voci[i].file;
        EXPECT_EQ(registro.front(), "ComandoModello " + voci[i].file);
    }
    // A name without ".xlt" matches no entry and raises error 5.
    EXPECT_EQ(prova::NumeroErrore([&] { addIn.EseguiComandoModello("2D-polare"); }), 5);
}

} // namespace
