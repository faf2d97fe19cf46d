#pragma once
// A cell of a saved workbook as an independent reader of the format gives it
// (python3-openpyxl): its value printed by Python ("None" for an empty cell),
// or the reader's error.
#include <string>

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

} // namespace prova
