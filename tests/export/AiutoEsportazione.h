#pragma once
// The writers of the exchange files and sheets under test: a computation run's
// surroundings (a host with a cam workbook, the status cell watched, a private
// folder standing for the temporary and working folders), result tables written
// row by row, and the golden files of tests/fixtures/export.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cam/AiutoCalcolo.h"
#include "cam/ModPrincipale.h"
#include "services/ModWin32.h"

namespace prova {

// One row of a result table: column number -> value.
using RigaTabella = std::vector<std::pair<long, spreadsheet::Valore>>;

class ProvaEsportazione : public ProvaCalcolo {
protected:
    // Writes the rows from row 9 of the sheet.
    static void ScriviRisultati(const spreadsheet::Worksheet& foglio, const std::vector<RigaTabella>& righe) {
        long r = 9;
        for (const RigaTabella& riga : righe) {
            for (const auto& [colonna, valore] : riga) foglio.Cells(r, colonna).Value(valore);
            ++r;
        }
    }
    // n rows whose cell in column colonna is given by valore(row index from 0); K
    // is always filled (10 degrees a row) so that every row is in use.
    static std::vector<RigaTabella> Tabella(long n, const std::vector<long>& colonne,
                                            const std::function<double(long i, long colonna)>& valore) {
        std::vector<RigaTabella> righe;
        for (long i = 0; i < n; ++i) {
            RigaTabella riga{{11, 10.0 * i}};
            for (long c : colonne) riga.push_back({c, valore(i, c)});
            righe.push_back(riga);
        }
        return righe;
    }
    // A file of the private temporary folder ("c:\tmp").
    static std::string Temporaneo(const std::string& nome) { return ModWin32::CartellaTemporaneaPrivata() + "/" + nome; }

    // The golden file's bytes; with ROTAVIA_RIGENERA set it is first written from
    // what the test produced (to be reviewed as a diff).
    static std::string Atteso(const std::string& nome, const std::string& prodotto) {
        const std::string percorso = std::string(ROTAVIA_FIXTURES) + "/export/" + nome;
        if (std::getenv("ROTAVIA_RIGENERA")) ScriviFile(percorso, prodotto);
        return LeggiFile(percorso);
    }
};

} // namespace prova
