// The two tube computations on workbooks shaped like the tube templates: every
// row of the calculation sheet holds the formulas of its verdict (N) and, for
// rigid tubes, of its category (K); the argument is how many rows hold a tube.
//
// Rigid tubes run with manual calculation, so the time should grow with the
// filled rows alone: 500 rows within 6 times the time of 100. Flexible hoses run
// under automatic calculation, so every read after a write brings the sheet's
// formulas up to date.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "tubes/ModTubiFlex.h"
#include "tubes/ModTubiHard.h"

namespace {

using spreadsheet::Worksheet;

void Metti(const Worksheet& ws, const char* colonna, long riga, const spreadsheet::Valore& v) {
    ws.Range(colonna + std::to_string(riga)).Value(v);
}

void Categorie(const Worksheet& ws) {
    const char* nomi[] = {"HP", "LP", "MP"};
    for (int k = 0; k < 3; ++k) {
        Metti(ws, "A", 3 + k, nomi[k]);
        Metti(ws, "B", 3 + k, 5.0 + k);
        Metti(ws, "C", 3 + k, 3.5 - k);
    }
}

std::string Verdetto(long riga) {
    const std::string m = "M" + std::to_string(riga);
    return "=IF(" + m + "=\"\",\"\",IF(" + m + ">$C$3,\"Tubo SCARSO\",IF(" + m + "<$B$3,\"Tubo esuberante\",\"OK\")))";
}

// A running host whose active workbook holds a calculation sheet with its
// category block and a series sheet.
struct Ospite {
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    Worksheet calcolo, serie;
    Ospite(const char* foglioCalcolo, const char* foglioSerie) {
        spreadsheet::RegistraApplicazione(app);
        auto wb = app.Workbooks().Add();
        calcolo = wb.Worksheets().Add(foglioCalcolo);
        serie = wb.Worksheets().Add(foglioSerie);
        Categorie(calcolo);
    }
    ~Ospite() { spreadsheet::RevocaApplicazione(); }
};

void BM_CalcolaTubiHard(benchmark::State& stato) {
    const long piene = stato.range(0);
    Ospite o("Calcolo Hard", "Serie Tubi Hard");
    const Worksheet &calcolo = o.calcolo, &serie = o.serie;
    for (long i = 9; i <= 508; ++i) {
        calcolo.Range("K" + std::to_string(i)).Formula("=IF(G" + std::to_string(i) + "<20,\"HP\",\"LP\")");
        calcolo.Range("N" + std::to_string(i)).Formula(Verdetto(i));
        if (i >= 9 + piene) continue;
        Metti(calcolo, "B", i, 20.0 + i % 7);
        Metti(calcolo, "C", i, 2.0);
        Metti(calcolo, "D", i, 5000.0);
        Metti(calcolo, "E", i, 10.0);
        Metti(calcolo, "G", i, 14.0 + i % 5);
        const long s = i - 4;
        const std::pair<const char*, double> valori[] = {{"L", 60}, {"N", 20}, {"O", 7},      {"P", 0.1},  {"Q", 0.5},
                                                         {"S", 210000}, {"T", 400}, {"U", 4}, {"W", 870}, {"X", 1400}};
        for (const auto& [colonna, v] : valori) Metti(serie, colonna, s, v);
    }
    for (auto _ : stato) ModTubiHard::CalcolaTubiHard();
    stato.counters["righe"] = double(piene);
}

void BM_CalcolaTubiFlex(benchmark::State& stato) {
    const long piene = stato.range(0);
    Ospite o("Calcolo Flex", "Serie Tubi Flex");
    const Worksheet &calcolo = o.calcolo, &serie = o.serie;
    for (long i = 9; i <= 103; ++i) {
        calcolo.Range("N" + std::to_string(i)).Formula(Verdetto(i));
        if (i >= 9 + piene) continue;
        Metti(calcolo, "B", i, 0.25 + 0.125 * (i % 4));
        Metti(calcolo, "D", i, 1000.0);
        Metti(calcolo, "E", i, 10.0);
        Metti(serie, "K", i - 4, i % 2 ? "HP" : "LP");
        Metti(serie, "L", i - 4, 30.0);
    }
    o.app.Calculation(spreadsheet::xlCalculationAutomatic);
    for (auto _ : stato) ModTubiFlex::CalcolaTubiFlex();
    stato.counters["righe"] = double(piene);
}

BENCHMARK(BM_CalcolaTubiHard)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcolaTubiFlex)->Arg(19)->Arg(95)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
