// Each dialog driven by the user's script as "Leggi di moto" shows it: the
// editor, the row's "..." button, the dialog, its OK, the editor's OK; then the
// saved workbook read back by an independent reader (python3-openpyxl).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "platform/spreadsheet/Aiuto.h"
#include "platform/ui/Script.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class EsecuzioneScript : public prova::AmbienteDialoghi {
protected:
    void SetUp() override {
        prova::AmbienteDialoghi::SetUp();
        // The script drives every form, the editor included.
        utente->interazione = nullptr;
    }
    // "Leggi di moto" on a new workbook of the rows with the script; the
    // workbook saved and its cells of "Calcolo " as openpyxl reads them.
    std::vector<std::string> Esegui(const std::vector<RigaLegge>& righe, const std::string& script, bool file = false) {
        spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, righe);
        ui::DistruggiIstanze();
        if (file)
            ui::CaricaScript(*utente, script);
        else
            ui::LeggiScript(*utente, script);
        MostraEditor(0);
        EXPECT_TRUE(utente->azioni.empty()) << utente->azioni.size() << " actions left";
        const std::string percorso = cartella_ / "cam.xlsx";
        wb.SaveAs(percorso);
        std::vector<std::string> celle;
        for (const std::string& r : prova::RigheOpenpyxl(percorso))
            if (r.starts_with("CELL|Calcolo |") || r.starts_with("FAILED|")) celle.push_back(r);
        return celle;
    }
    CartellaTemporanea cartella_;
};

std::string Dialogo(const std::string& nome, const std::string& azioni, const std::string& chiusura = "click Command2") {
    return "form FormLeggi\nclick Command1(1)\nform " + nome + "\n" + azioni + "\n" + chiusura +
           "\nform FormLeggi\nclick Command3\n";
}

TEST_F(EsecuzioneScript, UnaCorsaPerDialogo) {
    const struct {
        const char* nome;
        std::vector<RigaLegge> righe;
        std::string script;
        std::vector<std::string> celle; // lines that must be there
        bool file = false;
    } casi[] = {
        {"Form7coef", {{90, 10, "7 coef.", ".125-.25-.125-0-.125-.25-.125"}},
         Dialogo("Form7coef", "choose Combo1 = Cicloide (Sinusoidale)"),
         {"CELL|Calcolo |F27|s|[0.25-0-0.25-0-0.25-0-0.25]"}},
        {"Form7coef universal", {{90, 10, "Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1"}},
         Dialogo("Form7coef", "set Text9 = 0.2\nset Text10 = -0.3"),
         {"CELL|Calcolo |F27|s|[0.125|0.25|0.125|0|0.125|0.25|0.125|0.2|-0.3]"}},
        {"FormDoppiaCicloide", {{90, 10, "doppia cicloide", ""}}, Dialogo("FormDoppiaCicloide", "set Slider1 = 600"),
         {"CELL|Calcolo |F27|s|[0.6]"}},
        {"FormCiclArm", {{90, 10, "cicloide + armonica", "0.5"}},
         Dialogo("FormCiclArm", "set Text1 = 0.35\nenter Text1"), {"CELL|Calcolo |F27|s|[0.35]"}},
        {"FormSpline", {{90, 10, "spline", "CSpline-0-0-1-1000-DEMO"}},
         Dialogo("FormSpline", "set Option1(3) = 1\nset Text1 = 40\nset Option2(1) = 1\nset Text3 = 500"),
         {"CELL|Calcolo |F27|s|[TSpline-1-40-0-500-DEMO]"}},
        {"FormMotoArmonico", {{90, 0, "moto armonico semplice", "2-4"}},
         Dialogo("FormMotoArmonico", "set Text1 = 3\nset Text2 = -5"), {"CELL|Calcolo |F27|s|[3--5]"}},
        {"FormSMVcost", {{90, 10, "sinusoidale mod. con vel costante", "50"}},
         Dialogo("FormSMVcost", "set Text1 = 30"), {"CELL|Calcolo |F27|s|[30]"}},
        {"FormPolyPntIntermedio", {{90, 10, "polin. per punto intermedio", "9;10"}},
         Dialogo("FormPolyPntIntermedio", "set Text1 = 30\nset Text2 = 4\nset Text4 = 120\nset Text3 = 12"),
         {"CELL|Calcolo |F27|s|[30;4]", "CELL|Calcolo |C27|n|120.0", "CELL|Calcolo |D27|n|12.0"}},
        {"FormDudley", {{90, 10, "Dudley", "10|1"}}, std::string(ROTAVIA_FIXTURES) + "/lawdialogs/dudley.txt",
         {"CELL|Calcolo |F27|s|[ 8|0]"}, true},
        {"FormP9", {{90, 10, "polin. P9 (BB, BM)", "120;-30"}}, Dialogo("FormP9", "set Text1 = 100\nset Text2 = -20"),
         {"CELL|Calcolo |F27|s|[100;-20]"}},
        // The generic dialog, reached with "Avanti >" (its row has no "..." button).
        {"FormLeggeDummy", {{90, 10, "Dudley", "10|1"}, {60, 5, "mcv50", ""}},
         Dialogo("FormDudley", "click bntAvanti\nform FormLeggeDummy\nset Text1 = 75\nset Text3 = 6", "click Command2"),
         {"CELL|Calcolo |F27|s|[ 10|1]", "CELL|Calcolo |C28|n|75.0", "CELL|Calcolo |D28|n|6.0",
          "CELL|Calcolo |E28|s|[mcv50]"}},
        {"FormVcost", {{10, 20, "vel. costante", ""}, {15, 45, "vel. costante", ""}},
         "form FormLeggi\nclick Command1(2)\nform FormVcost\nclick Option3\nclick Command2\nform FormLeggi\nclick Command3\n",
         {"CELL|Calcolo |F28|s|[h]", "CELL|Calcolo |C28|n|15.0", "CELL|Calcolo |D28|n|30.0"}},
        {"FormRaggio", {{90, 10, "vel. costante con raccordi", "10-20"}},
         Dialogo("FormRaggio", "set Text1 = 5\nset Text2 = 7\nset Text3 = 80\nset Text4 = 12"),
         {"CELL|Calcolo |F27|s|[5-7]", "CELL|Calcolo |C27|n|80.0", "CELL|Calcolo |D27|n|12.0"}},
        {"FormTrig", {{90, 10, "armonica", "0-1"}},
         Dialogo("FormTrig", "set Text2 = 0.75\nenter Text2\nset Text1 = 0.25\nenter Text1"),
         {"CELL|Calcolo |F27|s|[0.25-0.75]"}},
        // Continuity ticked on a cycloid after a constant velocity of 0.1.
        {"FormTrig continuity", {{10, 1, "vel. costante", ""}, {80, 10, "cicloide", "0-1"}},
         "form FormLeggi\nclick Command1(2)\nform FormTrig\nclick Check1\nclick Command2\nform FormLeggi\nclick Command3\n",
         {"CELL|Calcolo |F28|s|[+0.21-1]"}},
        // OK is Command1 here; the rise typed, the quintic for width 1 and rise 2.
        {"FormPolinomiale", {{1, 1, "polinomiale per coefficienti o condizioni al contorno",
                              "-1,0,1,0,2,10,3,-15,4,6,5,0,0,0,0,0"}},
         Dialogo("FormPolinomiale", "set h = 2\nenter h", "click Command1"),
         {"CELL|Calcolo |F27|s|[-1,0,1,0,2,20,3,-30,4,12,5,0,0,0,0,0]", "CELL|Calcolo |D27|n|2.0"}},
        {"FormLeggeUtente", {{90, 10, "utente", "10*x^3-15*x^4+6*x^5"}},
         Dialogo("FormLeggeUtente", "set Text1 = 3*x^2-2*x^3"), {"CELL|Calcolo |F27|s|[3*x^2-2*x^3]"}},
        // OK is Command1 here; a cleared condition is stored as "A".
        {"FormPoly7SVAJ", {{90, 10, "polin. con condizioni su V,A,J", "0,0,0,0,0,0"}},
         Dialogo("FormPoly7SVAJ", "click Check3\nclick Check6\nset Text1 = 0.5", "click Command1"),
         {"CELL|Calcolo |F27|s|[0.5,0,A,0,0,A]"}},
        // Annulla leaves the row as it was.
        {"Annulla", {{90, 10, "polin. per punto intermedio", "9;10"}},
         Dialogo("FormPolyPntIntermedio", "set Text1 = 30\nset Text4 = 120", "click Command1"),
         {"CELL|Calcolo |F27|s|[9;10]", "CELL|Calcolo |C27|n|90.0", "CELL|Calcolo |D27|n|10.0"}},
        {"Annulla FormVcost", {{10, 20, "vel. costante", ""}, {15, 45, "vel. costante", ""}},
         "form FormLeggi\nclick Command1(2)\nform FormVcost\nclick Option3\nclick Command1\nform FormLeggi\nclick Command3\n",
         // With the continuity flag left set the editor would have derived h = 30.
         {"CELL|Calcolo |C28|n|15.0", "CELL|Calcolo |D28|n|45.0"}},
        {"Annulla FormTrig", {{10, 1, "vel. costante", ""}, {80, 10, "cicloide", "0-1"}},
         "form FormLeggi\nclick Command1(2)\nform FormTrig\nclick Check1\nclick Command1\nform FormLeggi\nclick Command3\n",
         // With the continuity flag left set the editor would have stored a start from the previous velocity.
         {"CELL|Calcolo |F28|s|[0-1]"}},
        {"Annulla FormPolinomiale",
         {{10, 1, "vel. costante", ""},
          {1, 1, "polinomiale per coefficienti o condizioni al contorno", "-1,0,1,0,2,10,3,-15,4,6,5,0,0,0,0,0"}},
         "form FormLeggi\nclick Command1(2)\nform FormPolinomiale\nclick Check1\nclick Command2\nform FormLeggi\n"
         "click Command3\n",
         // With the continuity flag left set the editor would have started the quintic at velocity 0.1.
         {"CELL|Calcolo |F28|s|[-1,0,1,0,2,10,3,-15,4,6,5,0,0,0,0,0]"}},
        {"Annulla FormSpline", {{90, 10, "spline", "CSpline-0-0-1-1000-DEMO"}},
         Dialogo("FormSpline", "set Option1(0) = 1", "click Command1"),
         {"CELL|Calcolo |F27|s|[CSpline-0-0-1-1000-DEMO]"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> celle = Esegui(c.righe, c.script, c.file);
        for (const std::string& attesa : c.celle)
            EXPECT_NE(std::find(celle.begin(), celle.end(), attesa), celle.end()) << attesa << " not among\n" << testing::PrintToString(celle);
        EXPECT_TRUE(EsitoEditor);
    }
}

} // namespace
