#pragma once
// What both workbook fuzz targets check of one file.
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/Xlsx.h"

namespace prova {

// Limits far below the product's, so that the fuzzer spends its time on the
// shapes of a file rather than on its size; the refusal beyond them is the same.
inline void LimitiPerIlFuzzer() {
    auto& l = spreadsheet::dettaglio::LimitiInVigore();
    l.byteXml = 4u << 20;
    l.nodiXml = 200'000;
    l.celle = 50'000;
    l.byteTesti = 4u << 20;
}

// A file of this process in the temporary folder.
inline std::string FileDiProva(const std::string& nome) {
    const char* t = std::getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/rotavia-fuzz-" + std::to_string(getpid()) + "-" + nome;
}

// The file reads as a workbook or raises 1004 naming it; a workbook saves, and
// reads again with the same sheets in the same order.
inline void ProvaCartella(const std::string& file) {
    auto app = spreadsheet::Application::Nuova();
    spreadsheet::Workbook wb;
    try {
        wb = app.Workbooks().Open(file);
    } catch (const runtime::ErroreRuntime& e) {
        if (e.Number() != 1004 || e.Description().find(file) == std::string::npos) std::abort();
        return;
    }
    // Written as a save writes it, without the save's waits for the disk.
    const std::string copia = FileDiProva("copia.xlsx");
    try {
        wb.Dati()->Aggiorna();
        std::ofstream(copia, std::ios::binary | std::ios::trunc) << spreadsheet::dettaglio::ArchivioXlsx(*wb.Dati(), false);
        auto riletta = spreadsheet::Application::Nuova().Workbooks().Open(copia);
        if (riletta.Sheets().Count() != wb.Sheets().Count()) std::abort();
        for (long i = 1; i <= wb.Sheets().Count(); ++i)
            if (riletta.Sheets(i).Name() != wb.Sheets(i).Name()) std::abort();
    } catch (const runtime::ErroreRuntime&) {
        std::abort();  // what was read must save and read again
    }
}

} // namespace prova
