#pragma once
// Shared helpers of the spreadsheet tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/RicercheOrdinate.h"
#include "platform/spreadsheet/RighePerColonna.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Comando.h"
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

// The lines a python script of the fixtures prints about a file (with its errors).
inline std::set<std::string> RigheScript(const std::string& script, const std::string& file) {
    std::string testo =
        prova::EseguiComando("/usr/bin/python3 " + prova::Argomento(Fixture(script)) + " " + prova::Argomento(file)).uscita;
    std::set<std::string> righe;
    std::istringstream in(testo);
    for (std::string r; std::getline(in, r);) righe.insert(r);
    return righe;
}

// What openpyxl, another program, reads of a workbook file (leggi_con_openpyxl.py).
inline std::set<std::string> RigheOpenpyxl(const std::string& file) { return RigheScript("leggi_con_openpyxl.py", file); }

inline std::string LeggiTutto(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void ScriviTutto(const std::string& file, const std::string& dati) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << dati;
}

// The bytes the searches of MATCH may keep in a calculation pass (or another
// bound given), for as long as a test lasts.
class LimiteDiProva {
public:
    explicit LimiteDiProva(std::size_t byte, std::size_t& limite = spreadsheet::dettaglio::LimiteByteRicerche())
        : limite_(limite), prima_(limite) {
        limite_ = byte;
    }
    ~LimiteDiProva() { limite_ = prima_; }
    LimiteDiProva(const LimiteDiProva&) = delete;
    LimiteDiProva& operator=(const LimiteDiProva&) = delete;

private:
    std::size_t& limite_;
    std::size_t prima_;
};
