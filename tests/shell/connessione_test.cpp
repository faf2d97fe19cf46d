// The start-up the host runs when it connects the add-in.
#include "AmbienteShell.h"

#include <pwd.h>
#include <unistd.h>

#include "services/ImpostazioniUtente.h"

namespace {

using Connessione = prova::AmbienteShell;

TEST_F(Connessione, SenzaImpostazioni) {
    // Values the start-up must set, first given others.
    EditorLeggi::RileggiLeggi = false;
    EditorLeggi::LeggiDaExcelAllaAttivazione = false;
    EditorLeggi::LivelloLeggi = 1;
    EditorLeggi::LeggeCorrente = 4;
    // ValoriShell must take the screen size set here, 1280 by 1024, during the connection.
    ui::Schermo::Imposta(1280, 1024, 15);

    addIn.OnConnection(&app, 1);

    EXPECT_TRUE(EditorLeggi::RileggiLeggi);
    EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
    EXPECT_EQ(EditorLeggi::LivelloLeggi, 0);
    EXPECT_EQ(EditorLeggi::LeggeCorrente, -1);
    EXPECT_EQ(ImpostazioniUtente::PercorsoXLT, "/opt/rotavia/share");
    EXPECT_EQ(ImpostazioniUtente::FileGuida, "/opt/rotavia/share/Rotavia.chm");
    EXPECT_EQ(ImpostazioniUtente::PercorsoArchivio, "/opt/rotavia/share");
    EXPECT_EQ(ModLingua::LinguaCorrente, 1);  // the host's interface is Italian unless set
    EXPECT_EQ(ImpostazioniUtente::NumDecimali, 3);
    // The number format is "#0." followed by one '#' for each decimal, so 3 decimals give
    // "#0.###".
    EXPECT_EQ(ModForm::FormatoNumeri, "#0.###");
    EXPECT_EQ(ValoriShell::LarghezzaSchermoPx, 1280);
    EXPECT_EQ(ValoriShell::AltezzaSchermoPx, 1024);
    EXPECT_FALSE(ValoriShell::ApplicaFasi);
    const passwd* p = getpwuid(geteuid());
    // The working folder is radice/tmp/rotavia-<name of the effective user>, and the start-up must
    // also create it on disk.
    EXPECT_EQ(ModWin32::CartellaLavoro, (radice / "tmp" / (std::string("rotavia-") + p->pw_name)).string());
    EXPECT_TRUE(std::filesystem::is_directory(ModWin32::CartellaLavoro));
    EXPECT_EQ(AddInDesigner1::appHostApp, &app);
    EXPECT_TRUE(utente->messaggi.empty());
    // The defaults found at start-up stay in memory only, so the Settings store must hold no keys
    // afterwards.
    EXPECT_TRUE(os::ChiaviImpostazioni("Rotavia", "Settings").empty()) << "nothing is written back";

    addIn.OnDisconnection(0);
    // Disconnecting resets the stored host pointer to null.
    EXPECT_EQ(AddInDesigner1::appHostApp, nullptr);
}

// A stored Lingua other than "0" wins; with none, or with "0", the host's interface language
// decides: 1040 gives 1, and the other host values tried give 2.
TEST_F(Connessione, LinguaDallHostODallImpostazione) {
    struct Caso { std::optional<std::string> lingua; long host; int16_t attesa; };
    const Caso casi[] = {
        {std::nullopt, 1040, 1}, {std::nullopt, 1033, 2}, {std::nullopt, 1031, 2},
        {"0", 1040, 1}, {"0", 1031, 2}, {"3", 1040, 3}, {"3", 1033, 3}, {"2", 1040, 2},
    };
    for (const Caso& c : casi) {
        if (c.lingua) Salva("Lingua", *c.lingua);
        else os::CancellaImpostazione("Rotavia", "Settings", "Lingua");
        app.ImpostaLinguaInterfaccia(c.host);
        addIn.OnConnection(&app, 1);
        EXPECT_EQ(ModLingua::LinguaCorrente, c.attesa) << c.lingua.value_or("(none)") << " host " << c.host;
        // LeggiImpostazione returns the fallback "(none)" when the key is absent, so a Lingua that
        // was unset must still be unset after connecting.
        EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "Lingua", "(none)"), c.lingua.value_or("(none)"))
            << "the language found is not written back";
    }
}

TEST_F(Connessione, DecimaliZero) {
    Salva("ndecimali", "0");
    addIn.OnConnection(&app, 1);
    EXPECT_EQ(ImpostazioniUtente::NumDecimali, 0);
    // With zero decimals the format keeps its trailing dot, "#0.".
    EXPECT_EQ(ModForm::FormatoNumeri, "#0.");
}

TEST_F(Connessione, CartellaArchivioSegueLaCartellaDiInstallazione) {
    struct Caso { std::optional<std::string> dirXLT, dirArch; std::string xlt, archivio; };
    const Caso casi[] = {
        {"/srv/rotavia", std::nullopt, "/srv/rotavia", "/srv/rotavia"},
        {"/srv/rotavia", "/srv/archivio", "/srv/rotavia", "/srv/archivio"},
        {std::nullopt, "/srv/archivio", "/opt/rotavia/share", "/srv/archivio"},
    };
    for (const Caso& c : casi) {
        // Clearing the whole Settings key stops one case's DirXLT or dirArch from carrying over
        // into the next case.
        os::CancellaImpostazione("Rotavia", "Settings");
        if (c.dirXLT) Salva("DirXLT", *c.dirXLT);
        if (c.dirArch) Salva("dirArch", *c.dirArch);
        addIn.OnConnection(&app, 1);
        EXPECT_EQ(ImpostazioniUtente::PercorsoXLT, c.xlt);
        EXPECT_EQ(ImpostazioniUtente::FileGuida, c.xlt + "/Rotavia.chm");
        // The help file always follows PercorsoXLT, and the archive follows it too unless dirArch
        // is stored.
        EXPECT_EQ(ImpostazioniUtente::PercorsoArchivio, c.archivio);
    }
}

// The add-in switched off and on again while the host runs: everything is read
// again, and the commands reach the subsystems' entries as at the first time.
TEST_F(Connessione, SecondaConnessione) {
    // The first connection runs with no stored settings, so it gives language 1, as in
    // SenzaImpostazioni.
    ConnettiConRegistratori();
    EXPECT_EQ(ModLingua::LinguaCorrente, 1);
    addIn.OnDisconnection(0);

    Salva("Lingua", "2");
    Salva("ndecimali", "5");
    Salva("DirXLT", "/srv/altra");
    ui::Schermo::Imposta(1024, 768, 15);
    // The values are set wrong again, so the second connection must reset them just as the first
    // one did.
    EditorLeggi::LivelloLeggi = 1;
    EditorLeggi::LeggeCorrente = 7;
    // A second host makes the check below show that the stored host pointer is replaced and not
    // kept.
    spreadsheet::Application altra = spreadsheet::Application::Nuova();
    addIn.OnConnection(&altra, 1);

    EXPECT_EQ(ModLingua::LinguaCorrente, 2);
    // Five stored decimals give five '#' after the dot.
    EXPECT_EQ(ModForm::FormatoNumeri, "#0.#####");
    EXPECT_EQ(ImpostazioniUtente::PercorsoXLT, "/srv/altra");
    // No dirArch is stored, so the archive follows the new DirXLT.
    EXPECT_EQ(ImpostazioniUtente::PercorsoArchivio, "/srv/altra");
    EXPECT_EQ(ValoriShell::LarghezzaSchermoPx, 1024);
    EXPECT_EQ(ValoriShell::AltezzaSchermoPx, 768);
    EXPECT_EQ(EditorLeggi::LivelloLeggi, 0);
    EXPECT_EQ(EditorLeggi::LeggeCorrente, -1);
    EXPECT_EQ(AddInDesigner1::appHostApp, &altra);
    // The recorders of the first connection are gone: the entries are connected
    // afresh to the subsystems (a tube computation outside a tube workbook does nothing).
    EXPECT_EQ(Esegui([&] { EntrateComandi::Entrate().CalcolaTubiFlex(); }), std::vector<std::string>{});
    addIn.OnDisconnection(0);
}

// A stored value the start-up cannot use takes the default instead of failing
// the connection.
TEST_F(Connessione, ValoriInutilizzabiliDannoIlPredefinito) {
    Salva("Lingua", "sette");
    // A decimal count too large to use falls back to the default of 3, just as the non-numeric
    // language does.
    Salva("ndecimali", "99999999999");
    app.ImpostaLinguaInterfaccia(1033);
    EXPECT_NO_THROW(addIn.OnConnection(&app, 1));
    // The unusable language falls back to the host's language, and that host value gives 2 here.
    EXPECT_EQ(ModLingua::LinguaCorrente, 2);
    EXPECT_EQ(ModForm::FormatoNumeri, "#0.###");
}

} // namespace
