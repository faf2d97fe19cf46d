#pragma once
// Shared helpers of the spreadsheet tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "support/NumeroErrore.h"

// The run-time error number an expression raises, or 0 when it raises none.
#define NUMERO_ERRORE(espressione) prova::NumeroErrore([&] { (void)(espressione); })

// A private folder for the files of one test, removed afterwards.
class CartellaTemporanea {
public:
    CartellaTemporanea() {
        std::string modello = (std::filesystem::temp_directory_path() / "rotavia-sheet-XXXXXX").string();
        if (!mkdtemp(modello.data())) throw std::runtime_error("mkdtemp");
        percorso_ = modello;
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        std::filesystem::remove_all(percorso_, ec);
    }
    std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }
    const std::filesystem::path& Percorso() const { return percorso_; }

private:
    std::filesystem::path percorso_;
};

inline std::string Fixture(const std::string& nome) { return std::string(ROTAVIA_FIXTURES) + "/spreadsheet/" + nome; }

// A host with one new workbook whose first sheet is named as given.
struct Ospite {
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::Workbook wb;
    spreadsheet::Worksheet ws;
    explicit Ospite(const std::string& primoFoglio = "Calcolo ") {
        wb = app.Workbooks().Add();
        ws = wb.Worksheets().Add(primoFoglio);
    }
};
