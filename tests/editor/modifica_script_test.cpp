// The editor driven as a user drives it: a script file of actions, or the same
// actions typed at the terminal, on a cam workbook file; the saved file read
// back by an independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/spreadsheet/Aiuto.h"
#include "platform/ui/Script.h"

namespace {

namespace fs = std::filesystem;
using namespace EditorLeggi;

std::string FixtureEditor(const std::string& nome) { return std::string(ROTAVIA_FIXTURES) + "/editor/" + nome; }

std::string LeggiFile(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The cells of "Calcolo " as python3-openpyxl reads them, with the formulas'
// stored results when asked (the fixture, written by openpyxl, has none).
std::vector<std::string> CelleOpenpyxl(const std::string& file, bool risultati = false) {
    std::vector<std::string> celle;
    for (const std::string& r : prova::RigheOpenpyxl(file))
        if (r.starts_with("CELL|Calcolo |") || (risultati && r.starts_with("CACHED|Calcolo |")) ||
            r.starts_with("FAILED|"))
            celle.push_back(r);
    return celle;
}

bool Contiene(const std::vector<std::string>& righe, const std::string& riga) {
    return std::find(righe.begin(), righe.end(), riga) != righe.end();
}

class ModificaDaScript : public prova::AmbienteEditor {
protected:
    void SetUp() override {
        prova::AmbienteEditor::SetUp();
        file = cartella_ / "cam.xlsx";
        fs::copy_file(FixtureEditor("cam.xlsx"), file);
        prima = CelleOpenpyxl(file);
        wb = app.Workbooks().Open(file);
    }
    void TearDown() override {
        ui::ImpostaCartellaImmagini({});
        prova::AmbienteEditor::TearDown();
    }
    // "Leggi di moto": the editor at level 0, then the workbook saved.
    void LeggiDiMoto() {
        MostraEditor(0);
        wb.Save();
    }
    // What edit.txt leaves in the file: its four rows, no "fine" after them any more.
    void VerificaTabellaModificata(const std::vector<std::string>& celle) {
        for (const char* riga : {
                 "CELL|Calcolo |C27|n|45.0", "CELL|Calcolo |D27|n|20.0", "CELL|Calcolo |E27|s|[armonica]",
                 "CELL|Calcolo |F27|s|[0-1]", "CELL|Calcolo |C28|n|135.0", "CELL|Calcolo |D28|n|0.0",
                 "CELL|Calcolo |E28|s|[sosta]", "CELL|Calcolo |C29|n|90.0", "CELL|Calcolo |D29|n|-20.0",
                 "CELL|Calcolo |E29|s|[7 coef.]", "CELL|Calcolo |F29|s|[.125-.25-.125-0-.125-.25-.125]",
                 "CELL|Calcolo |C30|n|90.0", "CELL|Calcolo |E30|s|[sosta]", "CELL|Calcolo |K6|s|[!]",
                 "CELL|Calcolo |I69|n|1.0", "CELL|Calcolo |A28|f|=A27+C27", "CACHED|Calcolo |A28|n|45.0",
                 "CACHED|Calcolo |B29|n|20.0", "CELL|Calcolo |C127|n|360.0"})
            EXPECT_TRUE(Contiene(celle, riga)) << riga;
        for (const char* cella : {"|F28|", "|E31|", "|C31|"})
            for (const auto& r : celle) EXPECT_EQ(r.find(cella), std::string::npos) << r;
    }

    std::string file;
    std::vector<std::string> prima;
    spreadsheet::Workbook wb;

    CartellaTemporanea cartella_;
};

TEST_F(ModificaDaScript, OkScriveLaTabellaNelFile) {
    ASSERT_TRUE(Contiene(prima, "CELL|Calcolo |E31|s|[fine]"));
    ui::CaricaScript(*utente, FixtureEditor("edit.txt"));
    LeggiDiMoto();
    EXPECT_TRUE(utente->azioni.empty());
    EXPECT_TRUE(EsitoEditor);
    EXPECT_FALSE(Editor().Visible());
    VerificaTabellaModificata(CelleOpenpyxl(file, true));
    EXPECT_TRUE(Messaggi().empty());
}

TEST_F(ModificaDaScript, AnnullaLasciaIlFileComEra) {
    ui::CaricaScript(*utente, FixtureEditor("annulla.txt"));
    LeggiDiMoto();
    EXPECT_TRUE(utente->azioni.empty());
    EXPECT_FALSE(EsitoEditor);
    EXPECT_EQ(CelleOpenpyxl(file), prima);
    // The next opening shows the table of the file, not the edits.
    ui::LeggiScript(*utente, "form FormLeggi\nclick Command2\n");
    MostraEditor(0);
    EXPECT_EQ(Editor().Text1(1).Text(), "90");
    EXPECT_EQ(Editor().Combo1(3).Text(), "armonica");
    EXPECT_EQ(ParStringa[3], "0.2-1");
}

// The same actions typed at the terminal: the form printed, its plots written
// where the working folder is, each action carried out.
TEST_F(ModificaDaScript, StesseAzioniAlTerminale) {
    const fs::path disegni = fs::path(file).parent_path() / "disegni";
    fs::create_directories(disegni);
    ui::ImpostaCartellaImmagini(disegni.string());
    std::string azioni = LeggiFile(FixtureEditor("edit.txt"));
    // A mistake on the way is reported and the session goes on.
    azioni.insert(azioni.find("set Text1(3)"), "set Text2(2) = 5\nbogus line\n? Combo1(3)\n");
    std::istringstream ingresso(azioni);
    std::ostringstream uscita;
    ui::ImpostaUtente(std::make_shared<ui::UtenteTerminale>(ingresso, uscita));
    LeggiDiMoto();
    const std::string testo = uscita.str();

    EXPECT_TRUE(EsitoEditor);
    VerificaTabellaModificata(CelleOpenpyxl(file, true));
    EXPECT_NE(testo.find("== FormLeggi: Rotavia  [Editor Leggi di Moto] - cam.xlsx =="), std::string::npos) << testo;
    EXPECT_NE(testo.find("Combo1(1)     ComboBox \"cicloide\" (69 items)"), std::string::npos) << testo;
    EXPECT_NE(testo.find("Command3      CommandButton \"OK\""), std::string::npos) << testo;
    EXPECT_NE(testo.find("Command1(2)   CommandButton \"...\"  (disabled)"), std::string::npos) << testo;
    EXPECT_NE(testo.find("the control Text2(2) of FormLeggi is disabled"), std::string::npos) << testo;
    EXPECT_NE(testo.find("unknown action \"bogus\""), std::string::npos) << testo;
    EXPECT_NE(testo.find("\n  7 coef.\n"), std::string::npos) << testo;
    EXPECT_NE(testo.find("FormLeggi closed"), std::string::npos) << testo;
    // After a choice only what changed is printed again.
    EXPECT_NE(testo.find("  Combo1(1)     ComboBox \"armonica\" (69 items)\n"), std::string::npos) << testo;
    // The plots, named in the listing.
    const std::string svg = (disegni / "FormLeggi_Picture1.svg").string();
    EXPECT_NE(testo.find(svg), std::string::npos) << testo;
    EXPECT_NE(LeggiFile(svg).find("<svg"), std::string::npos);
    // Rows scrolled out of view are not listed.
    EXPECT_EQ(testo.find("Text1(20)"), std::string::npos) << testo;
}

TEST_F(ModificaDaScript, FineDellIngressoAlTerminale) {
    std::istringstream ingresso("form FormLeggi\nset Text1(1) = 10\n");
    std::ostringstream uscita;
    ui::ImpostaUtente(std::make_shared<ui::UtenteTerminale>(ingresso, uscita));
    try {
        MostraEditor(0);
        ADD_FAILURE() << "the editor returned without OK or Annulla";
    } catch (const ui::ErroreScript& e) {
        EXPECT_NE(std::string(e.what()).find("FormLeggi"), std::string::npos) << e.what();
    }
}

// A script action on a control that is missing or disabled: the toolkit's error,
// naming the control and the line.
TEST_F(ModificaDaScript, AzioniImpossibili) {
    const struct {
        const char* script;
        const char* errore;
    } casi[] = {
        {"choose Combo1(2) = sosta\nset Text2(2) = 5\n", "script:2: the control Text2(2) of FormLeggi is disabled"},
        {"set Text9(1) = 3\n", "script:1: the form FormLeggi has no control Text9(1)"},
        {"set Text1(0) = 3\n", "script:1: the control Text1(0) of FormLeggi is hidden"},
        {"choose Combo1(1) = legge ignota\n", "script:1: the list of Combo1(1) has no item \"legge ignota\""},
        {"click Command1(2)\n", "script:1: the control Command1(2) of FormLeggi is disabled"},
        {"close\n", "script:1: the form FormLeggi has no Close item: its close box cannot be used"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.script);
        ui::DistruggiIstanze();
        utente->azioni.clear();
        ui::LeggiScript(*utente, c.script);
        try {
            MostraEditor(0);
            ADD_FAILURE() << "no error";
        } catch (const ui::ErroreScript& e) {
            EXPECT_EQ(std::string(e.what()), c.errore);
        }
    }
}

// OK when the table cannot be written (the active workbook has lost its law
// table's sheet): the error is reported and the editor stays open as it was.
TEST_F(ModificaDaScript, OkSenzaScritturaRestaAperto) {
    EsitoEditor = true;
    spreadsheet::Workbook altra;
    utente->interazione = [&](ui::Form& f) {
        auto& editor = dynamic_cast<FormLeggi&>(f);
        RileggiLeggi = false;
        altra = app.Workbooks().Add();
        editor.Command3.UtentePreme();
        EXPECT_TRUE(editor.Visible());
        EXPECT_TRUE(EsitoEditor);
        EXPECT_FALSE(RileggiLeggi);
        EXPECT_EQ(editor.MousePointer(), ui::vbDefault);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_NE(utente->messaggi[0].testo.find("Error #:9"), std::string::npos);
        app.Windows(wb.Name()).Activate();
        editor.Command2.UtentePreme();
    };
    MostraEditor(0);
    EXPECT_FALSE(EsitoEditor);
    EXPECT_TRUE(altra.Sheets(1).Range("K6").Value().IsEmpty());
}

} // namespace
