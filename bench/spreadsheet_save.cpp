// The spreadsheet host with a large result table: 10,000 rows by 20 columns
// written cell by cell (as the computation writes its result rows), then the
// workbook saved to a real .xlsx file, and the file opened again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/spreadsheet/Spreadsheet.h"

namespace {

constexpr long Righe = 10000;
constexpr long Colonne = 20;

std::string FileProva() {
    static const std::string percorso =
        (std::filesystem::temp_directory_path() / ("rotavia-bench-" + std::to_string(getpid()) + ".xlsx")).string();
    return percorso;
}

// The table of a computation: numbers everywhere but one column of texts, and
// a formula over the column like the template's minimum.
void Riempi(spreadsheet::Worksheet ws) {
    for (long r = 1; r <= Righe; ++r) {
        for (long c = 1; c <= Colonne; ++c) {
            if (c == 20) ws.Cells(r, c).Value("punto " + std::to_string(r));
            else ws.Cells(r, c).Value(r * 0.001 + c * 1.25);
        }
    }
}

void BM_ScriviCelle(benchmark::State& stato) {
    for (auto _ : stato) {
        auto app = spreadsheet::Application::Nuova();
        auto ws = app.Workbooks().Add().Sheets(1L);
        Riempi(ws);
        benchmark::DoNotOptimize(ws);
    }
    stato.counters["celle/s"] = benchmark::Counter(double(Righe * Colonne), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Salva(benchmark::State& stato) {
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Sheets(1L);
    Riempi(ws);
    ws.Range("U1").Formula("=MIN(A1:A10000)");
    for (auto _ : stato) wb.SaveAs(FileProva());
    stato.counters["byte"] = double(std::filesystem::file_size(FileProva()));
    stato.counters["celle/s"] = benchmark::Counter(double(Righe * Colonne), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScriviESalva(benchmark::State& stato) {
    for (auto _ : stato) {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Add();
        Riempi(wb.Sheets(1L));
        wb.SaveAs(FileProva());
    }
}

void BM_Apri(benchmark::State& stato) {
    {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Add();
        Riempi(wb.Sheets(1L));
        wb.SaveAs(FileProva());
    }
    for (auto _ : stato) {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Open(FileProva());
        benchmark::DoNotOptimize(wb);
    }
    std::filesystem::remove(FileProva());
}

BENCHMARK(BM_ScriviCelle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Salva)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriviESalva)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Apri)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
