// The host's formula engine recalculating three sheets that users fill down,
// each at two sizes so that the growth shows: a look-up in a fixed range
// (B{r} = INDEX($A$1:$A$n,r)), a growing sum (B{r} = SUM($A$1:A{r})) and a
// sorted search in a growing range (B{r} = MATCH(50,$A$1:A{r},1)), all over
// plain numbers in column A (A{r} = r/100, so 50 stands in row 5,000). Each
// iteration recalculates the whole workbook once; "picco MiB" is the peak
// memory of the process so far (run one benchmark at a time to read it).
#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>

#include "platform/spreadsheet/Spreadsheet.h"

namespace {

double PiccoMib() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

enum class Foglio { Indice, Somma, Ricerca };

std::string Formula(Foglio f, long riga, long righe) {
    const std::string r = std::to_string(riga);
    switch (f) {
    case Foglio::Indice: return "=INDEX($A$1:$A$" + std::to_string(righe) + "," + r + ")";
    case Foglio::Somma: return "=SUM($A$1:A" + r + ")";
    case Foglio::Ricerca: return "=MATCH(50,$A$1:A" + r + ",1)";
    }
    return {};
}

void Ricalcola(benchmark::State& stato, Foglio f) {
    const long righe = stato.range(0);
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Sheets(1L);
    app.Calculation(spreadsheet::xlCalculationManual);
    for (long r = 1; r <= righe; ++r) {
        ws.Cells(r, 1).Value(double(r) / 100);
        ws.Cells(r, 2).Formula(Formula(f, r, righe));
    }
    for (auto _ : stato) {
        // Back to automatic: the next read recalculates the whole workbook.
        app.Calculation(spreadsheet::xlCalculationManual);
        app.Calculation(spreadsheet::xlCalculationAutomatic);
        benchmark::DoNotOptimize(ws.Cells(righe, 2).Value());
    }
    stato.counters["righe"] = double(righe);
    stato.counters["picco MiB"] = PiccoMib();
}

void BM_IndiceInUnIntervalloFisso(benchmark::State& s) { Ricalcola(s, Foglio::Indice); }
void BM_SommaCrescente(benchmark::State& s) { Ricalcola(s, Foglio::Somma); }
void BM_RicercaCrescente(benchmark::State& s) { Ricalcola(s, Foglio::Ricerca); }

// The larger sizes take minutes a recalculation on an engine whose time grows
// with the square of the sheet: one iteration each.
BENCHMARK(BM_IndiceInUnIntervalloFisso)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndiceInUnIntervalloFisso)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommaCrescente)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommaCrescente)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaCrescente)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaCrescente)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
