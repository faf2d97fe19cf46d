/*
 * Shared SolidWorks steps: finding the running session and the active part, each showing its own
 * message when it fails; reading the found answers of selection calls; and selecting the
 * computation sheet. Each message has two lines, translated on request.
 */
#include "export/SolidWorksComune.h"

#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModSolidWorks::Comune {

namespace sw = cad::solidworks;

std::string DueRighe(const std::string& prima, const std::string& seconda, bool traduci) {
    // Untranslated lines are joined as written, with CR LF between them.
    if (!traduci) return prima + "\r\n" + seconda;
    return ModLingua::Traduci(prima) + "\r\n" + ModLingua::Traduci(seconda);
}

sw::Applicazione SolidWorksInEsecuzione(bool traduci) {
    sw::Applicazione app;
    // A failed look-up counts the same as no session, so the caller sees only an empty application
    // after the message.
    try {
        app = sw::ApplicazioneInEsecuzione();
    } catch (const runtime::ErroreRuntime&) {
    }
    if (!app)
        ui::MsgBox(DueRighe("Impossibile trovare una sessione solidworks.",
                            "Lanciare solidworks e ripetere l'operazione.", traduci),
                   ui::vbCritical);
    return app;
}

sw::Documento ParteAttiva(const sw::Applicazione& app, bool traduci) {
    const sw::Documento documento = app.ActiveDoc();
    const char* seconda = "Caricare o creare un file di parte e ripetere l'operazione.";
    if (!documento) {
        ui::MsgBox(DueRighe("Impossibile trovare la parte attiva di solidworks.", seconda, traduci), ui::vbCritical);
        return sw::Documento();
    }
    // A document that is not a part gets its own message, and the caller receives an empty
    // document.
    if (documento.GetType() != sw::TipoParte) {
        ui::MsgBox(DueRighe("La finestra attiva di solidworks non contiene un file di parte.", seconda, traduci),
                   ui::vbCritical);
        return sw::Documento();
    }
    return documento;
}

// Only an answer equal to a 16-bit 1 counts as found.
bool TrovatoUno(const cad::Argomento& risposta) { return risposta == cad::Argomento(int16_t(1)); }

// Only a bool or a 64-bit integer answer can count as found; any other kind gives false.
bool TrovatoNonZero(const cad::Argomento& risposta) {
    if (const auto* b = std::get_if<bool>(&risposta.Valore())) return *b;
    if (const auto* i = std::get_if<int64_t>(&risposta.Valore())) return *i != 0;
    return false;
}

spreadsheet::Worksheet FoglioCalcolo(spreadsheet::Application& app) {
    // Overwrites the caller's app with the running spreadsheet. The sheet name ends in a blank,
    // and selecting the sheet is what makes ActiveSheet return it.
    app = spreadsheet::ApplicazioneInEsecuzione();
    app.Sheets("Calcolo ").Select();
    return app.ActiveSheet();
}

} // namespace ModSolidWorks::Comune
