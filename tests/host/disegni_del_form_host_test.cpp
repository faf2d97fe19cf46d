// What a form draws for its user while it waits is there for the user to look
// at: the editor's plot, written when the form is shown at the terminal, stands
// under its own name in the working folder while the form waits, however the
// command ends, and is no file of the command (not listed with its files).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostInCartella.h"
#include "support/Ambiente.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

TEST(DisegniDelForm, IlGraficoDellEditorCEMentreIlFormAspetta) {
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-disegni-form"};
    const fs::path& cartella = *provvisoria;
    ASSERT_EQ(prova::EseguiHost(cartella, "register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const fs::path file = cartella / "camma.xlsx";
    prova::SalvaCammaConUnTratto(file, 90, 10, "cicloide", "");
    const fs::path schermo = cartella / "schermo.txt", uscita = cartella / "uscita.txt", visto = cartella / "visto";

    struct Caso {
        const char* azione;  // what the user does once the form waits; nothing: the input ends
        int codice;
    };
    for (const Caso& caso : {Caso{"click Command3", 0}, Caso{"", 1}}) {
        SCOPED_TRACE(caso.azione);
        // The user's wait reads the screen: none left from the case before.
        fs::remove(visto);
        fs::remove(schermo);
        for (const auto& voce : fs::directory_iterator(cartella))
            if (voce.path().filename().string().rfind("rotavia-", 0) == 0)
                fs::remove(voce.path() / "FormLeggi_Picture1.svg");
        // The user at the terminal: once the form asks for an action, notes whether
        // the plot is there under its name, then acts (or ends the input).
        const std::string utente =
            "(i=0; while [ $i -lt 1200 ] && ! grep -q 'FormLeggi> ' " + prova::Argomento(schermo.string()) +
            " 2>/dev/null; do sleep 0.1; i=$((i+1)); done; "
            "for f in " + prova::Argomento(cartella.string()) + "/rotavia-*/FormLeggi_Picture1.svg; do "
            "grep -q '<svg' \"$f\" && echo presente > " + prova::Argomento(visto.string()) + "; done; " +
            (*caso.azione ? "echo " + prova::Argomento(caso.azione) : std::string(":")) + ")";
        const prova::Esito r = prova::EseguiComando(
            "(" + utente + " | LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" + prova::Argomento(cartella.string()) +
            " TMPDIR=" + prova::Argomento(cartella.string()) + " timeout 300 " + prova::Argomento(ROTAVIA_HOST_EXE) +
            " run --workbook " + prova::Argomento(file.string()) + " \"Leggi di moto\" >" +
            prova::Argomento(uscita.string()) + " 2>" + prova::Argomento(schermo.string()) + ")");
        const std::string elenco = prova::ContenutoFile(uscita), terminale = prova::ContenutoFile(schermo);
        EXPECT_EQ(r.codice, caso.codice) << elenco << terminale;
        EXPECT_TRUE(fs::exists(visto)) << "the plot was not there while the form waited\n" << terminale;
        // The terminal names it; the command's files do not include it, and it stays.
        EXPECT_NE(terminale.find("FormLeggi_Picture1.svg"), std::string::npos) << terminale;
        EXPECT_EQ(elenco.find("FormLeggi_Picture1.svg"), std::string::npos) << elenco;
        bool resta = false;
        for (const auto& voce : fs::directory_iterator(cartella))
            resta = resta || fs::is_regular_file(voce.path() / "FormLeggi_Picture1.svg");
        EXPECT_TRUE(resta);
    }
}

} // namespace
