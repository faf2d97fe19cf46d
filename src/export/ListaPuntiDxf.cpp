/*
 * Turns sheet values into the one-line text of the DXF point lists and ends a failed export by
 * restoring the host's calculation and closing every file.
 */
#include "export/ListaPuntiDxf.h"

#include "cam/ModPrincipale.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"

namespace ListaPuntiDxf {

std::string Riga(double v) { return runtime::FormaMinima(v); }

std::string Riga(const spreadsheet::Valore& v) {
    using Tipo = spreadsheet::Valore::Tipo;
    switch (v.TipoValore()) {
    case Tipo::Vuoto: return {};
    case Tipo::Numero: return Riga(v.Numero());
    case Tipo::Booleano: return v.Booleano() ? "#TRUE#" : "#FALSE#";
    // An error value keeps its code, so code 7 gives "#ERROR 7#".
    case Tipo::Errore: return "#ERROR " + std::to_string(static_cast<int>(v.Errore())) + "#";
    case Tipo::Testo: break;
    }
    std::string riga = "\"";
    for (char c : v.Testo()) {
        // Dropping CR and LF keeps a text on one line; each quote is doubled, so a"b becomes
        // "a""b".
        if (c == '\r' || c == '\n') continue;
        if (c == '"') riga += '"';
        riga += c;
    }
    return riga + "\"";
}

void Fallimento(const runtime::StatoErrore& errore, bool traduci) {
    ModPrincipale::MostraErroreDXF(errore, traduci);
    try {
        // When no host runs, the runtime error is swallowed and the files are still closed.
        spreadsheet::ApplicazioneInEsecuzione().Calculation(spreadsheet::xlCalculationAutomatic);
    } catch (const runtime::ErroreRuntime&) {
        // No host runs: there is no calculation to give back.
    }
    runtime::ScartaTuttiIFile();
}

} // namespace ListaPuntiDxf
