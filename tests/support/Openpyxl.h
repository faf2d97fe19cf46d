#pragma once
// A cell of a saved workbook as an independent reader of the format gives it
// (python3-openpyxl): its value printed by Python ("None" for an empty cell),
// or the reader's error.
#include <sstream>
#include <string>
#include <vector>

#include "support/Comando.h"

namespace prova {

inline std::string CellaDaOpenpyxl(const std::string& file, const std::string& foglio, const std::string& cella) {
    std::string uscita =
        EseguiComando("/usr/bin/python3 -c \"import openpyxl, sys; "
                      "print(openpyxl.load_workbook(sys.argv[1])[sys.argv[2]][sys.argv[3]].value)\" " +
                      Argomento(file) + " " + Argomento(foglio) + " " + Argomento(cella))
            .uscita;
    while (!uscita.empty() && uscita.back() == '\n') uscita.pop_back();
    return uscita;
}

// What python3-openpyxl finds in a workbook file: one fact a line, as
// tests/fixtures/spreadsheet/leggi_con_openpyxl.py prints them
// ("CELL|<sheet>|<cell>|<kind>|<value>", ...); one line "FAILED|..." when it fails.
inline std::vector<std::string> RigheOpenpyxl(const std::string& file) {
    const Esito e = EseguiComando("/usr/bin/python3 " + Argomento(std::string(ROTAVIA_FIXTURES) +
                                                                   "/spreadsheet/leggi_con_openpyxl.py") +
                                  " " + Argomento(file));
    if (e.codice != 0) return {"FAILED|" + e.uscita};
    std::vector<std::string> righe;
    std::istringstream testo(e.uscita);
    for (std::string r; std::getline(testo, r);) righe.push_back(r);
    return righe;
}

} // namespace prova
