// The command handlers: which run the host-process guard, which clear the
// remembered error number, and what each reaches.
#include "AmbienteShell.h"

#include <algorithm>

#include "platform/runtime/ErroreRuntime.h"
#include "shell/CondivisuSuXLS.h"

namespace {

// Builds the error state that ModWin32::MostraErrore takes, so a stubbed computation can report a
// given number and description the way a real failure would.
runtime::StatoErrore Errore(int32_t numero, std::string descrizione) {
    runtime::StatoErrore e;
    e.Number = numero;
    e.Description = std::move(descrizione);
    return e;
}

using Gestore = void (AddInDesigner1::*)(const PulsanteComando*, bool&);

// Shared fixture for the command-handler tests. Because SetUp starts three host processes, every
// guard run leaves messages. Guardie counts those messages and removes them, so each test can then
// check that only the command's own messages remain.
class Comandi : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        // Three host processes of this user, none embedded, the other two without
        // a command line the system gives (so automation might reach them): every
        // guard warns once that too many run, then asks for the other two to be closed.
        TreProcessiHost();
    }
    // How many times the guard ran since the last call; its messages are taken
    // away, the others stay.
    int Guardie() {
        // Counts only the warnings, one per guard run. It then erases both the warnings and the
        // "Chiudere manualmente" requests. For example, one guard run leaves a warning and a close
        // request; Guardie returns 1 and leaves neither.
        auto& m = utente->messaggi;
        const auto n = std::count_if(m.begin(), m.end(), [](const ui::Messaggio& x) {
            return x.testo.rfind("Impossibile eseguire Rotavia con più processi", 0) == 0;
        });
        m.erase(std::remove_if(m.begin(), m.end(), [](const ui::Messaggio& x) {
                    return x.testo.rfind("Impossibile eseguire Rotavia con più processi", 0) == 0 ||
                           x.testo.rfind("Chiudere manualmente", 0) == 0;
                }),
                m.end());
        // count_if yields a difference type; it is narrowed to int to compare with the int
        // expectations of the test tables.
        return static_cast<int>(n);
    }
    // The editor's recorder also keeps the level and the mode it was opened with.
    struct Editor {
        // -1 is a level no caller sets, so it marks that the editor never opened.
        int16_t livello = -1;
        bool silenzioso = true;
    };
    // Resets the record and replaces the MostraFormLeggi hook, so opening the editor logs
    // "FormLeggi" and copies LivelloLeggi and ChiudiEditorLeggi as they stand at that moment. The
    // record is captured by reference, so it must stay alive for as long as the hook can run.
    void OsservaEditor(Editor& visto) {
        visto = {};
        EntrateComandi::Entrate().MostraFormLeggi = [this, &visto] {
            registro.push_back("FormLeggi");
            visto = {EditorLeggi::LivelloLeggi, EditorLeggi::ChiudiEditorLeggi};
        };
    }
};

// Table of every command handler. Each case runs through its member pointer and, when it has a
// callback name, again through addIn.Invoca. Both runs must record the same entries, run the guard
// the same number of times, leave the same messages and treat the remembered error number the same
// way.
TEST_F(Comandi, IndiceDeiComandi) {
    struct Caso {
        const char* nome;
        Gestore gestore;
        const char* callback;  // the ribbon's twin, if any
        // Expected number of guard runs per click; "toolbar Leggi di moto" expects 2, its ribbon
        // and menu twins 1.
        int guardie;
        // True when the handler resets ModWin32::UltimoErrore to 0; otherwise the 91 set before
        // the call must survive.
        bool azzeraErrore;
        std::vector<std::string> fatto;
        int16_t livello = -1;  // the editor's level, when it opens
    };
    // For example, "Per cinematica inversa" first opens the cinema-inv.xlt template and then the
    // editor at level 0. "Chiudi altri Excel" runs the guard once and records nothing. "Pro/E"
    // records nothing but leaves a message.
    const Caso casi[] = {
        {"RiCalcola Excel", &AddInDesigner1::NuovoComando1_Click, "Ribbon203", 0, true, {"CalcolaCamma"}},
        {"toolbar RiCalcola Excel", &AddInDesigner1::Icona1_Click, nullptr, 0, true, {"CalcolaCamma"}},
        {"Leggi di moto", &AddInDesigner1::NuovoComando2_Click, "Ribbon201", 1, true, {"FormLeggi"}, 0},
        {"toolbar Leggi di moto", &AddInDesigner1::Icona2_Click, nullptr, 2, true, {"FormLeggi"}, 0},
        {"Leggi di moto +", &AddInDesigner1::NuovoComando2bis_Click, "Ribbon201bis", 1, true, {"FormLeggi"}, 1},
        {"Dati camma", &AddInDesigner1::NuovoComando3_Click, "Ribbon202", 1, true, {"FormCammaPiana"}},
        {"toolbar Dati Camma", &AddInDesigner1::Icona3_Click, nullptr, 1, true, {"FormCammaPiana"}},
        {"Diagramma di fase", &AddInDesigner1::NuovoComandoDiaFase_Click, "Ribbon40", 1, false, {"FormDiaFase"}},
        {"Autocad", &AddInDesigner1::MenuAC_Click, "Ribbon301", 0, false, {"EsportaAutocad"}},
        {"Inventor", &AddInDesigner1::MenuInventorPiana_Click, "Ribbon309", 0, false, {"EsportaInventor"}},
        {"SolidEdge", &AddInDesigner1::MenuSE_Click, "Ribbon304", 0, false, {"EsportaSolidEdge"}},
        {"SolidWorks camma piana", &AddInDesigner1::MenuSW_Click, "Ribbon305", 0, false, {"EsportaCammaPianaSW"}},
        {"SolidWorks sketch", &AddInDesigner1::MenuSWSK_Click, "Ribbon310", 0, false, {"SchizzoProfiloSW"}},
        {"SolidWorks sviluppo", &AddInDesigner1::MenuSWCil_Click, "Ribbon306", 0, false, {"EsportaSviluppoTavolaSW"}},
        {"SolidWorks curve", &AddInDesigner1::MenuSWcrv_Click, "Ribbon307", 0, false, {"CaricaCurveSW"}},
        {"SolidWorks equazioni", &AddInDesigner1::MenuSWeq_Click, "Ribbon312", 0, false, {"EsportaEquazioniSW"}},
        {"thinkdesign", &AddInDesigner1::MenuT3_Click, "Ribbon308", 0, false, {"EsportaThinkDesign"}},
        {"DXF sviluppo", &AddInDesigner1::MenuDXFsvil_Click, "Ribbon311", 0, false,
         {"CalcolaCamma", "EsportaDxfSviluppo"}},
        {"Scrivi DXF", &AddInDesigner1::NuovoComandoA_Click, nullptr, 0, false, {"EsportaSelezioneDXF"}},
        {"Calcola tubo flessibile", &AddInDesigner1::CalcolaFlex_Click, nullptr, 0, false, {"CalcolaTubiFlex"}},
        {"Calcola tubo rigido", &AddInDesigner1::CalcolaHard_Click, nullptr, 0, false, {"CalcolaTubiHard"}},
        {"Nuovo tubo flessibile", &AddInDesigner1::NewTuboFlex_Click, nullptr, 0, false,
         {"ComandoModello ConduraFlex.xlt"}},
        {"Nuovo tubo rigido", &AddInDesigner1::NewTuboHard_Click, nullptr, 0, false, {"ComandoModello ConduraHard.xlt"}},
        {"Per cinematica inversa", &AddInDesigner1::bntLoadCinemaInv_Click, "Ribbon106", 0, false,
         {"ComandoModello cinema-inv.xlt", "FormLeggi"}, 0},
        {"Chiudi altri Excel", &AddInDesigner1::ChiudiAltriExcel, "Ribbon507", 1, false, {}},
        {"Forum", &AddInDesigner1::NuovoComandoForum_Click, "Ribbon504", 0, false, {}},
        {"Pro/E", &AddInDesigner1::MenuProe_Click, nullptr, 0, false, {}},
    };
    ConnettiConRegistratori();
    // 5 is the code for which "Dati camma" opens FormCammaPiana, as DatiCammaSecondoA2 checks, so
    // that case has a dialog to record.
    CartellaCamma().Sheets("Calcolo ").Range("A2").Value(5);
    for (const Caso& c : casi) {
        for (const bool dalRibbon : {false, true}) {
            // Toolbar-only commands have no ribbon twin, so their second pass is skipped.
            if (dalRibbon && !c.callback) continue;
            SCOPED_TRACE(std::string(c.nome) + (dalRibbon ? " from the ribbon" : ""));
            // 91 is a marker no handler sets itself, so a 0 afterwards can only come from a
            // handler that clears the number.
            ModWin32::UltimoErrore = 91;
            // The editor's level and silent flag are seeded with 7 and true, values no case
            // expects, so the values the hook sees must have been set by the handler.
            EditorLeggi::LivelloLeggi = 7;
            EditorLeggi::ChiudiEditorLeggi = true;
            // Cleared per pass so the guard count and the leftover-message count belong to this
            // run alone.
            utente->messaggi.clear();
            Editor editor;
            OsservaEditor(editor);
            const std::vector<std::string> fatto = Esegui([&] {
                bool annulla = false;
                if (dalRibbon) addIn.Invoca(c.callback, nullptr, annulla);
                else (addIn.*c.gestore)(nullptr, annulla);
                // No handler sets the cancel flag it receives.
                EXPECT_FALSE(annulla);
            });
            EXPECT_EQ(fatto, c.fatto);
            EXPECT_EQ(Guardie(), c.guardie);
            // Guardie has already removed the guard's messages, so only Pro/E's "not enabled" box
            // is left.
            EXPECT_EQ(utente->messaggi.size(), std::string(c.nome) == "Pro/E" ? 1u : 0u);
            EXPECT_EQ(ModWin32::UltimoErrore, c.azzeraErrore ? 0 : 91);
            // Only cases that open the editor give a level. Each of them opens it at that level
            // and not silent, overriding the 7 and true seeded above.
            if (c.livello >= 0) {
                EXPECT_EQ(editor.livello, c.livello);
                EXPECT_FALSE(editor.silenzioso);
            }
        }
    }
}

// Pro/E shows an exclamation box titled "Rotavia". InsertCompanyName shows an OK-only box. After
// LinguaCorrente becomes 2, Pro/E's text is English, so messages follow the language in use at
// once.
TEST_F(Comandi, MessaggiDeiComandiSenzaVoce) {
    addIn.OnConnection(&app, 1);
    bool annulla = false;
    addIn.MenuProe_Click(nullptr, annulla);
    addIn.InsertCompanyName(nullptr);
    ModLingua::LinguaCorrente = 2;
    addIn.MenuProe_Click(nullptr, annulla);
    ASSERT_EQ(utente->messaggi.size(), 3u);
    EXPECT_EQ(utente->messaggi[0].testo, "Funzione non ancora abilitata.");
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
    EXPECT_EQ(utente->messaggi[1].testo, "rotavia per office 2007");
    EXPECT_EQ(utente->messaggi[1].stile, ui::vbOKOnly);
    EXPECT_EQ(utente->messaggi[2].testo, "Function not yet enabled.");
    EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
}

// "Dati camma" by the cam type code in A2 of "Calcolo ".
TEST_F(Comandi, DatiCammaSecondoA2) {
    // A2 is tried with numbers, text, empty, a boolean and an error cell.
    struct Caso { spreadsheet::Valore a2; std::vector<std::string> dialogo; };
    // Numeric text "6" and "9" choose the same dialogs as the numbers 6 and 9. Unlisted codes, 0,
    // 5.5, -5, empty cells, empty or other text, true and #N/A open nothing.
    const Caso casi[] = {
        {2, {"FormCammaCilindricaPunt"}}, {5, {"FormCammaPiana"}}, {6, {"FormCammaCilGlobBilanciere"}},
        {9, {"FormLobi"}}, {"6", {"FormCammaCilGlobBilanciere"}}, {"9", {"FormLobi"}},
        {7, {}}, {8, {}}, {10, {}}, {11, {}}, {13, {}}, {0, {}}, {5.5, {}}, {-5, {}},
        {spreadsheet::Valore(), {}}, {"", {}}, {"piana", {}}, {true, {}},
        {spreadsheet::ErroreCella::NonDisp, {}},
    };
    ConnettiConRegistratori();
    spreadsheet::Workbook wb = CartellaCamma();
    for (const Caso& c : casi) {
        wb.Sheets("Calcolo ").Range("A2").Value(c.a2);
        std::string attivoDurante;
        // Remembers which sheet is active while the plane-cam dialog shows; with A2 = 5 this must
        // be "Calcolo ".
        EntrateComandi::Entrate().MostraFormCammaPiana = [&] {
            registro.push_back("FormCammaPiana");
            attivoDurante = app.ActiveSheet().Name();
        };
        bool annulla = false;
        EXPECT_EQ(Esegui([&] { addIn.NuovoComando3_Click(nullptr, annulla); }), c.dialogo) << c.a2;
        // Whatever A2 holds, Foglio1, active before the click, is active again afterwards.
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1") << "the sheet active before is active again";
        if (c.a2 == spreadsheet::Valore(5)) {
            EXPECT_EQ(attivoDurante, "Calcolo ") << "the dialog reads its sheet";
        }
        // The guard runs once per click whether or not a dialog opens, and the command leaves no
        // message of its own.
        EXPECT_EQ(Guardie(), 1) << c.a2;
        EXPECT_TRUE(utente->messaggi.empty()) << c.a2;
    }
}

// Without "Calcolo " nothing opens, whatever A2 of the active sheet holds.
TEST_F(Comandi, DatiCammaSenzaFoglioCalcolo) {
    ConnettiConRegistratori();
    spreadsheet::Workbook wb = app.Workbooks().Add();
    // "Calcolo" lacks the trailing space, so it does not count as the computation sheet.
    wb.Worksheets().Add("Calcolo");
    // A2 = 5 is tried on each sheet while that sheet is active: nothing opens and the selection
    // does not move.
    for (const char* foglio : {"Foglio1", "Calcolo"}) {
        wb.Sheets(foglio).Range("A2").Value(5);
        wb.Sheets(foglio).Select();
        bool annulla = false;
        EXPECT_TRUE(Esegui([&] { addIn.NuovoComando3_Click(nullptr, annulla); }).empty()) << foglio;
        EXPECT_EQ(app.ActiveSheet().Name(), foglio);
    }
    // No workbook at all.
    spreadsheet::Application vuota = spreadsheet::Application::Nuova();
    spreadsheet::RegistraApplicazione(vuota);
    bool annulla = false;
    EXPECT_TRUE(Esegui([&] { addIn.NuovoComando3_Click(nullptr, annulla); }).empty());
    // No running host: the error ends the command and goes back to its caller.
    spreadsheet::RevocaApplicazione();
    EXPECT_THROW(addIn.NuovoComando3_Click(nullptr, annulla), runtime::ErroreRuntime);
}

// The language code goes into the workbook before the computation, so it is
// there also when the computation stops with a message or an error.
TEST_F(Comandi, RicalcolaScriveLaLinguaAncheQuandoIlCalcoloFallisce) {
    // Three ways the computation can end: it reports its own error, shows a box, or raises error 5
    // past the handler.
    struct Caso { const char* nome; std::function<void()> calcolo; bool errore; };
    const Caso casi[] = {
        {"reports its own error", [] { ModWin32::MostraErrore(Errore(13, "Type mismatch")); }, false},
        {"stops with a message", [] { ui::MsgBox("Dati non validi"); }, false},
        {"lets an error through", [] { runtime::Solleva(5); }, true},
    };
    for (const Caso& c : casi) {
        // Reconnected per case because each case ends with OnDisconnection.
        ConnettiConRegistratori();
        spreadsheet::Workbook wb = CartellaCamma();
        double lingua = 0;
        // The hook reads I69 on entry, so lingua holds what was written before the computation
        // ran.
        EntrateComandi::Entrate().CalcolaCamma = [&] {
            lingua = wb.Sheets("Calcolo ").Range("I69").Value().Numero();
            c.calcolo();
        };
        ModLingua::LinguaCorrente = 2;
        bool annulla = false;
        // Only the raised error escapes NuovoComando1_Click; the reported error and the box return
        // normally.
        if (c.errore) EXPECT_THROW(addIn.NuovoComando1_Click(nullptr, annulla), runtime::ErroreRuntime) << c.nome;
        else addIn.NuovoComando1_Click(nullptr, annulla);
        EXPECT_EQ(lingua, 2) << c.nome << ": written before the computation";
        EXPECT_EQ(wb.Sheets("Calcolo ").Range("I69").Value(), spreadsheet::Valore(2)) << c.nome;
        // Foglio1 is active again even after an escaping error.
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1") << c.nome;
        addIn.OnDisconnection(0);
    }
}

// The first error of a command that clears the remembered number is always
// shown; the macro class leaves the number alone.
TEST_F(Comandi, StessoErroreDueVolte) {
    // The computation always reports error 1004, and each call is made twice. "RiCalcola Excel"
    // clears the number first, so both reports show (2). The macro class and "DXF sviluppo" do
    // not, so the repeated 1004 adds no second message (1).
    struct Caso { const char* nome; std::function<void()> chiamata; std::size_t messaggi; };
    const Caso casi[] = {
        {"RiCalcola Excel", [this] { bool a = false; addIn.NuovoComando1_Click(nullptr, a); }, 2},
        {"RotaviaRiCalcola", [] { CondivisuSuXLS::Predefinita().RotaviaRiCalcola(); }, 1},
        {"DXF sviluppo", [this] { bool a = false; addIn.MenuDXFsvil_Click(nullptr, a); }, 1},
    };
    for (const Caso& c : casi) {
        ConnettiConRegistratori();
        EntrateComandi::Entrate().CalcolaCamma = [] { ModWin32::MostraErrore(Errore(1004, "Cella non trovata")); };
        // Starts from 0 so the first report shows in every case.
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        c.chiamata();
        c.chiamata();
        EXPECT_EQ(utente->messaggi.size(), c.messaggi) << c.nome;
        addIn.OnDisconnection(0);
    }
}

// "Scrivi DXF" traps export failures. Runtime error 9 and a standard C++ exception both become a
// single "Errore!" box that starts with the processing prefix and contains the description; a
// non-runtime exception appears as "Internal error".
TEST_F(Comandi, ScriviDxfRiportaGliErroriDellEsportazione) {
    ConnettiConRegistratori();
    struct Caso { std::function<void()> esportazione; std::string descrizione; };
    const Caso casi[] = {
        {[] { runtime::Solleva(9); }, "Subscript out of range"},
        {[] { throw std::length_error("troppo"); }, "Internal error"},
    };
    for (const Caso& c : casi) {
        // Reset per case so each failure is reported as new and produces its box.
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        EntrateComandi::Entrate().EsportaSelezioneDXF = c.esportazione;
        bool annulla = false;
        EXPECT_NO_THROW(addIn.NuovoComandoA_Click(nullptr, annulla));
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
        EXPECT_EQ(utente->messaggi[0].testo.rfind("Errore durante l'elaborazione di '", 0), 0u);
        EXPECT_NE(utente->messaggi[0].testo.find(c.descrizione), std::string::npos) << utente->messaggi[0].testo;
    }
    // A fault of the user's script is not the exporter's error: it reaches the driver.
    EntrateComandi::Entrate().EsportaSelezioneDXF = [] { throw ui::ErroreScript("no answer"); };
    bool annulla = false;
    EXPECT_THROW(addIn.NuovoComandoA_Click(nullptr, annulla), ui::ErroreScript);
}

// The macro class, as a workbook macro calls it.
TEST_F(Comandi, ClassePerLeMacro) {
    struct Caso {
        const char* nome;
        bool silenziosoPrima;
        int16_t livelloPrima;
    };
    // Leftover editor states from earlier runs; RotaviaLeggiMoto must open level 0, not silent,
    // after each of them.
    const Caso casi[] = {
        {"after the phase diagram's silent run", true, 0},
        {"after Leggi di moto +", false, 1},
        {"after both", true, 1},
    };
    CondivisuSuXLS& classe = CondivisuSuXLS::Predefinita();
    // The macro class exposes exactly these two members, in this order.
    EXPECT_EQ(classe.Membri(), (std::vector<std::string>{"RotaviaLeggiMoto", "RotaviaRiCalcola"}));
    ConnettiConRegistratori();
    spreadsheet::Workbook wb = CartellaCamma();
    for (const Caso& c : casi) {
        EditorLeggi::ChiudiEditorLeggi = c.silenziosoPrima;
        EditorLeggi::LivelloLeggi = c.livelloPrima;
        ModWin32::UltimoErrore = 91;
        Editor editor;
        OsservaEditor(editor);
        bool p = false;
        EXPECT_EQ(Esegui([&] { classe.Invoca("RotaviaLeggiMoto", nullptr, p); }), std::vector<std::string>{"FormLeggi"});
        EXPECT_EQ(editor.livello, 0) << c.nome;
        EXPECT_FALSE(editor.silenzioso) << c.nome;
        // Unlike the ribbon command, the macro leaves the remembered number at 91.
        EXPECT_EQ(ModWin32::UltimoErrore, 91) << c.nome;
    }
    EXPECT_EQ(Esegui([&] { bool p = false; classe.Invoca("RotaviaRiCalcola", nullptr, p); }),
              std::vector<std::string>{"CalcolaCamma"});
    EXPECT_EQ(ModWin32::UltimoErrore, 91);
    // I69 is still empty, so the macro's recalculation writes no language code.
    EXPECT_TRUE(wb.Sheets("Calcolo ").Range("I69").Value().IsEmpty()) << "no language code before the computation";
    // Neither macro ran the guard, so no guard message was left.
    EXPECT_EQ(Guardie(), 0) << "no host-process guard";
    bool p = false;
    // Invoking a name that is not a member raises ErroreRuntime.
    EXPECT_THROW(classe.Invoca("RotaviaCalcola", nullptr, p), runtime::ErroreRuntime);
    // Errors are not trapped: they go back to the macro.
    EntrateComandi::Entrate().CalcolaCamma = [] { runtime::Solleva(1004); };
    EXPECT_THROW(classe.RotaviaRiCalcola(), runtime::ErroreRuntime);
}

} // namespace
