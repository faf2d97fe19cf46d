/*
 * Entry point of the thinkdesign export. It checks that a tdesign process runs, reads the cam type
 * from row 2, column 1 of the computation sheet, and hands off to the matching builder of
 * CostruttoriCorrenti. CostruttoriPredefiniti puts back a default-constructed set.
 */
#include "export/ModThink3.h"

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModProcessi.h"
#include "services/ModWin32.h"

namespace ModThink3 {

namespace {

void Messaggio(const std::string& italiano) {
    ui::MsgBox(ModLingua::Traduci(italiano), ui::vbExclamation | ui::vbOKOnly);
}

} // namespace

Costruttori& CostruttoriCorrenti() {
    // A function-local static: it is built on first use and shared by every caller.
    static Costruttori costruttori;
    return costruttori;
}

void CostruttoriPredefiniti() { CostruttoriCorrenti() = Costruttori{}; }

void EsportaThinkDesign() {
    double tipo = 0;
    // A failure while reaching the spreadsheet gives one fixed message; errors raised by a builder
    // are instead shown through MostraErrore.
    try {
        if (ModProcessi::ContaProcessi("tdesign") == 0) {
            Messaggio("Lanciare ThinkDesign e ripetere l'operazione");
            return;
        }
        const spreadsheet::Application xl = spreadsheet::ApplicazioneInEsecuzione();
        xl.ActiveWorkbook().Sheets("Calcolo ").Select();
        tipo = xl.ActiveSheet().Cells(2, 1).Value().ComeNumero();
    } catch (const runtime::ErroreRuntime&) {
        Messaggio("Impossibile esportare su thinkDesign");
        return;
    }
    try {
        if (tipo == 2) CostruttoriCorrenti().CammaCilindrica();
        else if (tipo == 5) CostruttoriCorrenti().CammaPiana();
        else Messaggio("Tipo Camma non definto");
    } catch (const runtime::ErroreRuntime& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

} // namespace ModThink3
