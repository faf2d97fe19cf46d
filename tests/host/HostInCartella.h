#pragma once
// The host program run as a user runs it, with its settings and its working
// folder inside a test's own folder.
#include <filesystem>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Comando.h"

namespace prova {

inline Esito EseguiHost(const std::filesystem::path& cartella, const std::string& argomenti) {
    return EseguiComando("LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" + Argomento(cartella.string()) + " TMPDIR=" +
                         Argomento(cartella.string()) + " " + Argomento(ROTAVIA_HOST_EXE) + " " + argomenti +
                         " </dev/null");
}

// A plate cam workbook (cam type 5) saved as file, whose law table holds one
// segment from 0: width, rise, law and parameter string (none when empty).
inline void SalvaCammaConUnTratto(const std::filesystem::path& file, double ampiezza, double alzata,
                                  const std::string& legge, const std::string& parametri) {
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto calcolo = wb.Worksheets().Add("Calcolo ");
    calcolo.Range("A2").Value(5);
    calcolo.Range("A27").Value(0.0);
    calcolo.Range("B27").Value(0.0);
    calcolo.Range("C27").Value(ampiezza);
    calcolo.Range("D27").Value(alzata);
    calcolo.Range("E27").Value(legge);
    if (!parametri.empty()) calcolo.Range("F27").Value(parametri);
    wb.SaveAs(file.string());
}

} // namespace prova
