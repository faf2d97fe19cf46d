// "Dati camma" as the designer runs it: the shell's command on the active
// workbook, the dialog of its cam type driven by a script, the workbook saved
// and read back by an independent reader; the same script run by the host
// from the command line; the dialogs on workbooks made from the templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AmbienteDatiCamma.h"
#include "shell/AddInDesigner1.h"
#include "shell/EntrateComandi.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace {

namespace fs = std::filesystem;
using spreadsheet::Valore;

std::string Fixture(const std::string& nome) { return std::string(ROTAVIA_FIXTURES) + "/camdialogs/" + nome; }

// A plate cam with every data cell: an offset roller follower, channel cam.
const prova::Celle CellePiana = {
    {"H9", "punteria a rotella deviata"}, {"E6", "piana"}, {"H10", "antiorario"}, {"H11", 60}, {"H12", 50},
    {"H13", 10}, {"H14", 5}, {"H15", 100}, {"H16", 120}, {"H17", 4}, {"H19", 2}, {"H22", "°"}, {"H23", 20},
    {"H24", 150}, {"H25", 8}, {"H75", 10}, {"H76", 60}, {"H77", 0}, {"H78", 0}, {"H79", 20}, {"G35", "A"},
    {"G36", "U"}, {"G41", "X"}, {"G42", "Y"}, {"B9", "polari"}, {"B16", "reale interno"}, {"C20", 1}, {"C21", 1},
    {"D21", "evidenzia punti notevoli"}, {"A27", 0}, {"B27", 0}, {"K6", "-"}, {"I69", 2}};

// What the script dati_piana.txt leaves in "Calcolo ", as openpyxl prints it.
const std::vector<std::string> PianaDopoLoScript = {
    "H9|s|[bilanciere con rotella]", "H10|s|[orario]", "H11|n|30.0", "H12|n|-12.5", "H13|n|10.0",
    "H14|n|5.0", "H15|n|110.0", "H16|n|130.0", "H17|n|5.0", "H19|n|2.0", "H22|s|[mm]", "H23|n|25.0",
    "H24|n|160.0", "H25|n|10.0", "H75|n|12.0", "H76|n|60.0", "H77|n|0.0", "H78|n|0.0", "H79|n|22.0",
    "G35|s|[A]", "G36|s|[U]",
    "G41|s|[X]", "G42|s|[-Y]", "B9|s|[cartesiane]", "B14|s|[/cnc/testa file.nc]", "B15|s|[/cnc/coda.txt]",
    "B16|s|[primitivo]", "C20|n|0.5", "C21|n|2.0", "D21|s|[costante]", "E6|s|[Camma7]", "A27|n|30.0",
    "B27|n|0.0", "K6|s|[!]", "I69|n|1.0"};

std::vector<std::string> CelleCalcoloLette(const std::string& file) {
    std::vector<std::string> celle;
    const std::string prefisso = std::string("CELL|") + prova::Calcolo + "|";
    for (const std::string& r : prova::RigheOpenpyxl(file)) {
        if (r.starts_with("FAILED|")) return {r};
        if (r.starts_with(prefisso)) celle.push_back(r.substr(prefisso.size()));
    }
    return celle;
}

void VerificaCelle(const std::vector<std::string>& celle, const std::vector<std::string>& attese) {
    for (const std::string& a : attese)
        EXPECT_NE(std::find(celle.begin(), celle.end(), a), celle.end()) << a;
}

class DatiCamma : public prova::AmbienteDatiCamma {
protected:
    void SetUp() override {
        prova::AmbienteDatiCamma::SetUp();
        EntrateComandi::CollegaSottosistemi();
    }
    void TearDown() override {
        EntrateComandi::Entrate() = EntrateComandi::Tabella{};
        prova::AmbienteDatiCamma::TearDown();
    }
    // The menu's "Dati camma" with the script's actions.
    void DatiCammaConScript(const std::string& script) {
        ui::CaricaScript(*utente, Fixture(script));
        bool annulla = false;
        comandi.NuovoComando3_Click(nullptr, annulla);
    }
    AddInDesigner1 comandi;
};

// The plate cam by its code, as a number or as a text: the script edits every
// tab and confirms; the saved workbook keeps numbers as numbers and words as texts.
TEST_F(DatiCamma, CammaPianaDaScript) {
    for (const Valore& a2 : {Valore(5), Valore("5")}) {
        ui::DistruggiIstanze();
        EditorLeggi::LeggiDaExcelAllaAttivazione = true;
        auto wb = prova::CartellaCamma(app, a2, CellePiana);
        DatiCammaConScript("dati_piana.txt");
        EXPECT_TRUE(utente->azioni.empty()) << a2 << ": the whole script ran";
        EXPECT_TRUE(utente->risposteFile.empty()) << a2;
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1") << a2 << ": the sheet active before";
        EXPECT_TRUE(utente->messaggi.empty()) << a2;
        EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
        const std::string file = (Radice() / "piana.xlsx").string();
        wb.SaveAs(file);
        VerificaCelle(CelleCalcoloLette(file), PianaDopoLoScript);
    }
}

TEST_F(DatiCamma, CammaALobiDaScript) {
    auto wb = prova::CartellaCamma(app, 9, {{"AH3", 200}, {"AH4", 50}, {"K6", "-"}, {"I69", 2}});
    DatiCammaConScript("dati_lobi.txt");
    EXPECT_TRUE(utente->azioni.empty());
    EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
    const std::string file = (Radice() / "lobi.xlsx").string();
    wb.SaveAs(file);
    VerificaCelle(CelleCalcoloLette(file), {"AH3|n|180.5", "AH4|n|45.0", "K6|s|[-]", "I69|n|2.0"});
}

// The drum cams by their codes, in Italian and in English: the script edits
// every tab and confirms; words are stored in Italian, the row labels in the
// interface language; only the drum cam with translating follower marks K6.
TEST_F(DatiCamma, CammeTamburoDaScript) {
    const prova::Celle punteria = {{"H9", 40}, {"H12", 10}, {"H11", "orario"}, {"H16", 2}, {"H22", "°"}, {"B9", "polari"},
                                   {"D21", "costante"}, {"C10", 5}, {"K6", "-"}};
    const prova::Celle bilanciere = {{"H15", "cilindrica"}, {"H11", "antiorario"}, {"H22", "[mm]"}, {"C20", 1},
                                     {"C21", 2}, {"H19", 2}, {"K6", "-"}};
    struct Caso {
        int tipo;
        int16_t lingua;
        const prova::Celle* celle;
        const char* script;
        std::vector<std::string> attese;
        const char* segnoVuoto;  // a sign list left unselected: its cell emptied
    };
    const Caso casi[] = {
        {2, 1, &punteria, "dati_tamburo.txt",
         {"H9|n|40.0", "H12|n|10.5", "H17|n|6.0", "H22|s|[mm]", "H11|s|[orario]", "B9|s|[cartesiane]", "G37|s|[-Z]",
          "I37|s|[-]", "C19|n|0.25", "D21|s|[evidenzia punti notevoli]", "H16|n|3.0", "H14|n|110.0",
          "C10|n|6.5", "A21|s|[passo su Excel e CAD]", "A19|s|[passo per NC]", "K6|s|[!]", "I69|n|1.0"},
         "I35"},
        {2, 2, &punteria, "dati_tamburo.txt",
         {"H9|n|40.0", "H11|s|[orario]", "B9|s|[cartesiane]", "A21|s|[Excel and CAD step]", "A19|s|[step for NC]",
          "K6|s|[!]", "I69|n|2.0"},
         "I35"},
        {6, 2, &bilanciere, "dati_bilanciere.txt",
         {"H15|s|[globoidale]", "H11|s|[orario]", "H22|s|[mm]", "H18|n|18.0", "I38|s|[+]",
          "C20|n|0.25", "H19|n|0.25", "K6|s|[-]", "I69|n|2.0"},
         "I36"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.script) + " in language " + std::to_string(c.lingua));
        Lingua(c.lingua);
        ui::DistruggiIstanze();
        EditorLeggi::LeggiDaExcelAllaAttivazione = true;
        auto wb = prova::CartellaCamma(app, c.tipo, *c.celle);
        DatiCammaConScript(c.script);
        EXPECT_TRUE(utente->azioni.empty()) << "the whole script ran";
        EXPECT_TRUE(utente->messaggi.empty());
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
        EXPECT_TRUE(wb.Sheets(prova::Calcolo).Range(c.segnoVuoto).Value().IsEmpty());
        const std::string file = (Radice() / "tamburo.xlsx").string();
        wb.SaveAs(file);
        VerificaCelle(CelleCalcoloLette(file), c.attese);
    }
}

// A code without a dialog of this part opens nothing: the script stays unused
// and the workbook as it was.
TEST_F(DatiCamma, TipoSenzaDialogo) {
    for (const Valore& a2 : {Valore(7), Valore(), Valore("piana"), Valore(spreadsheet::ErroreCella::NonDisp)}) {
        utente->azioni.clear();
        auto wb = prova::CartellaCamma(app, a2, CellePiana);
        DatiCammaConScript("dati_piana.txt");
        EXPECT_FALSE(utente->azioni.empty()) << a2;
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("H11").Value(), Valore(60)) << a2;
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("K6").Value(), Valore("-")) << a2;
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1") << a2;
    }
}

// The dialogs on the templates' own workbooks: OK without a change keeps
// every data cell, and marks the results stale where the dialog does.
TEST_F(DatiCamma, ModelliInvariatiDaOk) {
    struct Caso { const char* modello; std::vector<const char*> celle; const char* form; const char* ok; bool stato; };
    const Caso casi[] = {
        {"2D-polare.xltx",
         {"H9", "E6", "H10", "H11", "H12", "H13", "H14", "H15", "H16", "H17", "H19", "H22", "H23", "H24", "H25", "H75",
          "H76", "H77", "H78", "H79", "G35", "G36", "G41", "G42", "B9", "B14", "B15", "B16", "C20", "C21", "D21",
          "A27", "B27"},
         "FormCammaPiana", "Command3", true},
        {"3D-punteria.xltx",
         {"E6", "H9", "H10", "H11", "H12", "H13", "H14", "H15", "H16", "H17", "H18", "H22", "H23", "H24", "H77", "H78",
          "C10", "C11", "C13", "B9", "G35", "G36", "G37", "G38", "I35", "I36", "I37", "I38", "G41", "G42", "G43",
          "B14", "B15", "C19", "C20", "C21", "D21", "A27", "B27"},
         "FormCammaCilindricaPunt", "Command3", true},
        {"3D-bilanciere.xltx",
         {"H9", "H10", "H11", "H12", "H13", "H14", "H15", "H16", "H17", "H18", "H19", "H22", "G35", "G36", "G37", "G38",
          "I35", "I36", "I37", "I38", "B14", "B15", "C20", "C21", "D21", "A27", "B27"},
         "FormCammaCilGlobBilanciere", "Command3", false},
        {"camma_dentata.xltx", {"AH3", "AH4"}, "FormLobi", "OKButton", false},
    };
    for (const Caso& c : casi) {
        ui::DistruggiIstanze();
        auto wb = app.Workbooks().Add(std::string(ROTAVIA_MODELLI_XLTX) + "/" + c.modello);
        auto calcolo = wb.Sheets(prova::Calcolo);
        calcolo.Range("K6").Value("-");
        std::vector<Valore> prima;
        for (const char* cella : c.celle) prima.push_back(calcolo.Range(cella).Value());
        ui::LeggiScript(*utente, std::string("form ") + c.form + "\nclick " + c.ok + "\n");
        bool annulla = false;
        comandi.NuovoComando3_Click(nullptr, annulla);
        EXPECT_TRUE(utente->azioni.empty()) << c.modello;
        EXPECT_TRUE(utente->messaggi.empty()) << c.modello;
        for (std::size_t i = 0; i < prima.size(); ++i)
            EXPECT_EQ(calcolo.Range(c.celle[i]).Value(), prima[i]) << c.modello << " " << c.celle[i];
        EXPECT_EQ(calcolo.Range("K6").Value(), Valore(c.stato ? "!" : "-")) << c.modello;
    }
}

// The host runs the same script from the command line on a workbook file.
TEST_F(DatiCamma, DallaRigaDiComandoDelHost) {
    const fs::path cartella = Radice() / "host";
    fs::create_directory(cartella);
    const std::string file = (cartella / "piana.xlsx").string();
    prova::CartellaCamma(app, 5, CellePiana).SaveAs(file);
    const prova::Esito r = prova::ComandoNelHost(cartella, file, Fixture("dati_piana.txt"), "Dati camma");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    VerificaCelle(CelleCalcoloLette(file), PianaDopoLoScript);
}

} // namespace
