#include "services/ModLingua.h"

#include "platform/os/RegistroOggetti.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <exception>

namespace ModLingua {

void ScriviLinguaSuExcel() {
    // Every failure ends it silently; the steps already done stay done.
    try {
        auto app = os::OggettoAttivo<spreadsheet::Application>(spreadsheet::ClasseApplicazione);
        const spreadsheet::Worksheet precedente = app.ActiveSheet();
        if (!precedente) return;
        app.ActiveWorkbook().Sheets("Calcolo ").Select();
        app.ActiveSheet().Range("I69").Value(spreadsheet::Valore(static_cast<double>(LinguaCorrente)));
        precedente.Select();
    } catch (const std::exception&) {
    }
}

} // namespace ModLingua
