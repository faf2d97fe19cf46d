/*
 * Tests several services one at a time. ModForm::ImpostaDecimali builds the number format, and
 * ImpostaSeparatori sets the period as the decimal separator and the comma for thousands.
 * ApriGuida turns an encoded help topic into a page under the help folder and hands it to the
 * program launcher. DisabilitaChiusura removes a form's close item, and ModLingua::TraduciForm
 * translates the captions and tooltips of controls. The Guida fixture swaps the launcher for a
 * recorder inside a fresh temporary folder. Decimals, launcher and language are put back after the
 * tests that change them.
 */
#include "services/ModDisabilitaChiusuraFinestre.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ServiziSistema.h"

#include "platform/os/Avvio.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Controllo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Utente.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(FormatoNumeri, UnCancellettoPerDecimale) {
    // Each case pairs a decimal count with "#0." followed by that many '#'; for example, 3 gives
    // "#0.###". Negative counts, down to the int16_t minimum -32768, give "#0.", the same as 0.
    const std::vector<std::pair<int16_t, std::string>> casi = {
        {3, "#0.###"}, {0, "#0."}, {1, "#0.#"}, {16, "#0.################"}, {-1, "#0."}, {-32768, "#0."},
    };
    for (const auto& [n, atteso] : casi) {
        ModForm::ImpostaDecimali(n);
        EXPECT_EQ(ModForm::FormatoNumeri, atteso) << n;
    }
    // FormatoNumeri is global, so it goes back to 3 decimals, the value the shell fixture also
    // restores.
    ModForm::ImpostaDecimali(3);
}

TEST(Separatori, PuntoDecimaleEVirgolaDelleMigliaiaSenzaMessaggi) {
    ui::UtenteDiProva utente;
    // The test starts from swapped separators (comma decimal, period thousands), so
    // ImpostaSeparatori has something to change.
    runtime::ImpostaSeparatoriNumerici(',', '.');
    ImpostaSeparatori();
    EXPECT_EQ(runtime::SeparatoreDecimale(), '.');
    EXPECT_EQ(runtime::SeparatoreMigliaia(), ',');
    // With "#0.###", 2.5 prints as "2.5": unused optional digits are dropped and the decimal
    // separator is now the period.
    EXPECT_EQ(runtime::FormatoNumero(2.5, "#0.###"), "2.5");
    ImpostaSeparatori();   // already set: nothing to say either
    EXPECT_TRUE(utente->messaggi.empty());
}

// Records what would be started instead of starting it.
class Guida : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the six X in place with a unique suffix, which is why the template is a
        // writable array.
        char modello[] = "/tmp/rotavia-prova-guida-XXXXXX";
        ASSERT_NE(mkdtemp(modello), nullptr);
        radice_ = modello;
        // Each launch request is kept and answered with esitoAvvio_, so a test can play a launcher
        // that fails.
        os::ImpostaAvviatore([this](const std::vector<std::string>& a) {
            avviati_.push_back(a);
            return esitoAvvio_;
        });
    }
    void TearDown() override {
        // Clearing the launcher stops later code from calling a lambda that points into this
        // finished fixture.
        os::ImpostaAvviatore({});
        fs::remove_all(radice_);
    }
    // Writes a placeholder page at cartella/relativa, creating any folders it needs.
    void CreaPagina(const fs::path& cartella, const std::string& relativa) {
        fs::create_directories((cartella / relativa).parent_path());
        std::ofstream(cartella / relativa) << "<html></html>";
    }
    fs::path radice_;
    std::vector<std::vector<std::string>> avviati_;
    bool esitoAvvio_ = true;
};

TEST_F(Guida, ArgomentoApertoComeFileDellaGuida) {
    CreaPagina(radice_ / "Rotavia.chm", "file per chm/Nozioni fondamentali.htm");
    // The topic comes encoded, with %20 for each space; the launcher must get the decoded path
    // inside the folder named like the help file, passed to xdg-open.
    ApriGuida((radice_ / "Rotavia.chm").string(), "file%20per%20chm/Nozioni%20fondamentali.htm");
    ASSERT_EQ(avviati_.size(), 1u);
    EXPECT_EQ(avviati_[0], (std::vector<std::string>{
                               "xdg-open", (radice_ / "Rotavia.chm" / "file per chm" / "Nozioni fondamentali.htm").string()}));
}

TEST_F(Guida, CartellaSenzaEstensione) {
    CreaPagina(radice_ / "Rotavia", "file per chm/camma_lobi.htm");
    // No folder carries the full "Rotavia.chm" name here, so the folder with the extension
    // stripped is used.
    ApriGuida((radice_ / "Rotavia.chm").string(), "file%20per%20chm/camma_lobi.htm");
    ASSERT_EQ(avviati_.size(), 1u);
    EXPECT_EQ(avviati_[0][1], (radice_ / "Rotavia" / "file per chm" / "camma_lobi.htm").string());
}

// A missing help folder, a missing page, a topic that is a folder, and a launch that fails: none
// of them throws or shows a message, and only the last reaches the launcher.
TEST_F(Guida, GuidaOArgomentoMancantiNonFannoNulla) {
    ui::UtenteDiProva utente;
    ApriGuida((radice_ / "manca.chm").string(), "file%20per%20chm/Camma%20piana.htm");
    CreaPagina(radice_ / "Rotavia.chm", "file per chm/Camma piana.htm");
    ApriGuida((radice_ / "Rotavia.chm").string(), "file%20per%20chm/Camma%20tamburo%20e%20punteria.htm");
    ApriGuida((radice_ / "Rotavia.chm").string(), "file%20per%20chm");   // a folder, not a page
    EXPECT_TRUE(avviati_.empty());
    // The recorder still logs the request when it answers false, hence the size of 1 below.
    esitoAvvio_ = false;                                               // no program to show it
    EXPECT_NO_THROW(ApriGuida((radice_ / "Rotavia.chm").string(), "file%20per%20chm/Camma%20piana.htm"));
    EXPECT_EQ(avviati_.size(), 1u);
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST(Dialoghi, DisabilitaChiusuraTogliLaVoceChiudi) {
    ui::Form f("FormProva");
    // A new form starts with its close item, so the check after DisabilitaChiusura shows the
    // change.
    ASSERT_TRUE(f.VoceChiudi());
    ModDisabilitaChiusuraFinestre::DisabilitaChiusura(f);
    EXPECT_FALSE(f.VoceChiudi());
}

class TraduzioneForm : public ::testing::Test {
protected:
    void SetUp() override {
        lingua_ = ModLingua::LinguaCorrente;
        // CaricaTesti is called before the Italian texts are set, so TraduciForm has its texts to
        // look up.
        ModLingua::CaricaTesti();
        form_.SetCaption("sosta");
        etichetta_.SetCaption("Annulla");
        etichetta_.SetToolTipText("sosta");
        pulsante_.SetCaption("OK");
        pulsante_.SetToolTipText("testo senza riga");
        casella_.SetToolTipText("Annulla");
    }
    void TearDown() override { ModLingua::LinguaCorrente = lingua_; }
    int16_t lingua_ = 0;
    ui::Form form_{"FormProva"};
    ui::Controllo etichetta_{ui::TipoControllo::Label, form_, "Label1"};
    ui::Controllo pulsante_{ui::TipoControllo::CommandButton, form_, "Command1"};
    ui::Controllo casella_{ui::TipoControllo::TextBox, form_, "Text1"};
    ui::Controllo linea_{ui::TipoControllo::Line, form_, "Line1"};
};

TEST_F(TraduzioneForm, DidascalieESuggerimentiTradotti) {
    // The text box has no caption but does have a tooltip; this checks that tooltips are
    // translated even where a caption is missing.
    ASSERT_FALSE(casella_.HaCaption());
    ASSERT_TRUE(casella_.HaToolTipText());
    ModLingua::LinguaCorrente = 3;
    ModLingua::TraduciForm(form_);
    EXPECT_EQ(etichetta_.Caption(), "Abbrechen");
    EXPECT_EQ(etichetta_.ToolTipText(), "sosta");      // no German: the Italian stays
    EXPECT_EQ(casella_.ToolTipText(), "Abbrechen");    // no caption, tooltip still translated
    ModLingua::LinguaCorrente = 2;
    // The tooltip is reset to Italian because the German pass left it as "sosta", and the English
    // pass must start from the Italian text.
    etichetta_.SetToolTipText("sosta");
    ModLingua::TraduciForm(form_);
    EXPECT_EQ(etichetta_.ToolTipText(), "dwell");
    EXPECT_EQ(pulsante_.Caption(), "OK");
    EXPECT_EQ(pulsante_.ToolTipText(), "testo senza riga");
    EXPECT_EQ(form_.Caption(), "sosta");               // the title is the dialog's own business
}

TEST_F(TraduzioneForm, InItalianoNienteCambia) {
    // In Italian TraduciForm changes nothing, not even the tooltip "Annulla", which German turns
    // into "Abbrechen".
    ModLingua::LinguaCorrente = 1;
    etichetta_.SetCaption("ANNULLA");
    ModLingua::TraduciForm(form_);
    EXPECT_EQ(etichetta_.Caption(), "ANNULLA");
    EXPECT_EQ(casella_.ToolTipText(), "Annulla");
}

} // namespace
