#pragma once
// Shared helpers of the template tests: where the built templates are, what the
// system requires of each, and a host with one new workbook made from one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/Aiuto.h"

namespace prova {

// A template's file name (without extension) and what the system relies on:
// its sheets in order (chart sheets marked "*"), the code in A2 of "Calcolo "
// (none for the tube templates) and the defined names it must have.
struct Modello {
    const char* nome;
    std::vector<std::string> fogli;
    std::optional<int> codice;
    std::vector<std::string> nomi;
};

inline const std::vector<Modello>& Modelli() {
    static const std::vector<Modello> m = {
        {"2D-polare", {"Calcolo ", "Profili camma*", "Spline 360", "Solid Edge"}, 5, {"legge", "profilo_su_dxf"}},
        {"2D-cartesiana", {"Calcolo ", "Solid Edge"}, 8, {"legge"}},
        {"3D-bilanciere", {"Calcolo "}, 6, {"legge"}},
        {"3D-punteria", {"Calcolo ", "Solid Edge"}, 2, {"legge"}},
        {"camma_dentata", {"Calcolo "}, 9, {"legge"}},
        {"cinema-inv", {"Calcolo ", "Profili camma*", "Spline 360", "Solid Edge"}, 5, {"legge", "profilo_su_dxf"}},
        {"manovellismo_spinta", {"Calcolo "}, 20, {}},
        {"cocleaPV", {"Calcolo "}, 13, {}},
        {"piattello-revENG", {"Calcolo "}, 10, {}},
        {"rullino-revENG", {"Calcolo "}, 11, {}},
        {"Hertz_2cilindri", {"Calcolo "}, 21, {}},
        {"cilindrica_oscillante", {"Calcolo ", "Solid Edge"}, 7, {"legge"}},
        {"ConduraFlex", {"Calcolo Flex", "Serie Tubi Flex"}, std::nullopt, {}},
        {"ConduraHard", {"Calcolo Hard", "Serie Tubi Hard"}, std::nullopt, {}},
    };
    return m;
}

// The built template, as the shell names it (".xlt"; the host opens the ".xltx").
inline std::string PercorsoModello(const std::string& nome) { return std::string(ROTAVIA_MODELLI_XLTX) + "/" + nome + ".xlt"; }
inline std::string FileModello(const std::string& nome) { return PercorsoModello(nome) + "x"; }

// A host with one new workbook made from a template.
struct Nuova {
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::Workbook wb;
    explicit Nuova(const std::string& modello) { wb = app.Workbooks().Add(PercorsoModello(modello)); }
    spreadsheet::Worksheet Foglio(const std::string& nome = "Calcolo ") const { return wb.Worksheets(nome); }
};

// A command line's output and exit status, by the shared runner.
inline Esito Esegui(const std::string& comando) { return EseguiComando(comando); }

inline std::string Virgolette(const std::string& s) { return Argomento(s); }

} // namespace prova
