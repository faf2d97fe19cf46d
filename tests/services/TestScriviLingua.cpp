/*
 * Tests ModLingua::ScriviLinguaSuExcel against the registered spreadsheet application. With a
 * workbook holding the sheet "Calcolo " (with its trailing blank), the current language number
 * lands in cell I69 as a number, and "Foglio1" stays the active sheet. With only a sheet named
 * "Calcolo", or with no application or no workbook, nothing is written and nothing throws. The
 * fixture keeps LinguaCorrente and puts it back after revoking the application, so neither leaks
 * into other tests.
 */
#include "services/ModLingua.h"

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"

#include <gtest/gtest.h>

namespace {

class ScriviLingua : public ::testing::Test {
protected:
    // LinguaCorrente is a static shared by all tests, so its value is kept here for TearDown.
    void SetUp() override { lingua_ = ModLingua::LinguaCorrente; }
    void TearDown() override {
        spreadsheet::RevocaApplicazione();
        ModLingua::LinguaCorrente = lingua_;
    }
    int16_t lingua_ = 0;
    // The scripted user collects message boxes in messaggi; each test ends by requiring that list
    // empty.
    ui::UtenteDiProva utente;
};

TEST_F(ScriviLingua, CodiceInI69DiCalcoloEFoglioAttivoRipristinato) {
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    wb.Worksheets().Add("Calcolo ");
    wb.Sheets("Foglio1").Select();
    spreadsheet::RegistraApplicazione(app);
    // The order 2, 3, 1 makes every round differ from the one before it; for example, after 2 the
    // cell must become 3, so a stale value cannot pass.
    for (int16_t lingua : {int16_t{2}, int16_t{3}, int16_t{1}}) {
        ModLingua::LinguaCorrente = lingua;
        ModLingua::ScriviLinguaSuExcel();
        const auto v = wb.Sheets("Calcolo ").Range("I69").Value();
        // The cell must hold a number, not text that reads like one.
        EXPECT_EQ(v.TipoValore(), spreadsheet::Valore::Tipo::Numero);
        EXPECT_EQ(v, spreadsheet::Valore(static_cast<double>(lingua)));
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(ScriviLingua, SenzaFoglioCalcoloNienteCambia) {
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    wb.Worksheets().Add("Calcolo");             // without the trailing blank: another sheet
    wb.Sheets("Foglio1").Select();
    spreadsheet::RegistraApplicazione(app);
    ModLingua::LinguaCorrente = 2;
    EXPECT_NO_THROW(ModLingua::ScriviLinguaSuExcel());
    // Both the look-alike sheet and the active sheet are checked, so a write that fell back on
    // either of them would show.
    EXPECT_TRUE(wb.Sheets("Calcolo").Range("I69").Value().IsEmpty());
    EXPECT_TRUE(wb.Sheets("Foglio1").Range("I69").Value().IsEmpty());
    EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(ScriviLingua, SenzaApplicazioneOCartellaNonSuccedeNulla) {
    // First case: no application registered at all. Second case: an application with no workbook
    // open.
    spreadsheet::RevocaApplicazione();
    EXPECT_NO_THROW(ModLingua::ScriviLinguaSuExcel());
    spreadsheet::RegistraApplicazione(spreadsheet::Application::Nuova());
    EXPECT_NO_THROW(ModLingua::ScriviLinguaSuExcel());
    EXPECT_TRUE(utente->messaggi.empty());
}

} // namespace
