// The reader's budget for one workbook file: files as large as the budget lets a
// workbook be (the most cells, the most XML nodes, the most text in cells) are
// read, and a small file that unpacks to far more XML is refused. Each reports
// the peak memory of the process after it (ru_maxrss), so that the bound can be
// seen to hold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/Xlsx.h"
#include "support/PacchettoXlsx.h"

namespace {

namespace fs = std::filesystem;
using spreadsheet::dettaglio::LimitiInVigore;

std::string File(const std::string& nome) {
    return (fs::temp_directory_path() / ("rotavia-bench-" + std::to_string(getpid()) + "-" + nome)).string();
}

double PiccoMib() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

// As many numbers as the budget allows, 20 to a row, as a result table holds them.
void BM_LeggiIlMassimoDiCelle(benchmark::State& stato) {
    const long colonne = 20;
    const long righe = long(LimitiInVigore().celle) / colonne;
    const std::string file = File("celle.xlsx");
    {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Add();
        auto ws = wb.Sheets(1L);
        for (long r = 1; r <= righe; ++r)
            for (long c = 1; c <= colonne; ++c) ws.Cells(r, c).Value(r * 0.001 + c * 1.25);
        wb.SaveAs(file);
    }
    for (auto _ : stato) {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Open(file);
        benchmark::DoNotOptimize(wb);
    }
    stato.counters["celle"] = double(righe * colonne);
    stato.counters["byte file"] = double(fs::file_size(file));
    stato.counters["picco MiB"] = PiccoMib();
    fs::remove(file);
}

// A sheet part as the parts of a workbook hold it, its rows given.
void ScriviFoglio(const std::string& file, const std::string& righe, std::vector<std::string> testi = {}) {
    Pacchetto p;
    p.testi = std::move(testi);
    p.fogli[0].second = righe;
    std::ofstream(file, std::ios::binary) << p.Archivio();
}

void Leggi(benchmark::State& stato, const std::string& file) {
    for (auto _ : stato) {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Open(file);
        benchmark::DoNotOptimize(wb);
    }
    stato.counters["byte file"] = double(fs::file_size(file));
    stato.counters["picco MiB"] = PiccoMib();
    fs::remove(file);
}

// Empty cells, each an element of its own, up to the budget of XML nodes: the
// most the parser is let build.
void BM_LeggiIlMassimoDiNodi(benchmark::State& stato) {
    const std::string file = File("nodi.xlsx");
    std::string riga = "<row>";
    for (long i = 0; i < spreadsheet::MaxColonne; ++i) riga += "<c/>";
    riga += "</row>";
    const std::uint64_t righe = (LimitiInVigore().nodiXml - 1000) / (2 * (spreadsheet::MaxColonne + 1));
    std::string tutte;
    for (std::uint64_t r = 0; r < righe; ++r) tutte += riga;
    ScriviFoglio(file, tutte);
    stato.counters["nodi"] = double(righe * 2 * (spreadsheet::MaxColonne + 1));
    Leggi(stato, file);
}

// One shared text of a mebibyte in as many cells as the budget of text allows.
void BM_LeggiIlMassimoDiTesto(benchmark::State& stato) {
    const std::string file = File("testo.xlsx");
    const std::uint64_t celle = LimitiInVigore().byteTesti >> 20;
    std::string righe;
    for (std::uint64_t r = 1; r <= celle; ++r) righe += "<row><c t=\"s\"><v>0</v></c></row>";
    ScriviFoglio(file, righe, {"<t>" + std::string(1u << 20, 'x') + "</t>"});
    stato.counters["byte testo"] = double(celle << 20);
    Leggi(stato, file);
}

// A file of a few hundred kilobytes whose sheet unpacks to more XML than the
// budget allows: refused by its declared size.
void BM_RifiutaUnFileCheSiGonfia(benchmark::State& stato) {
    const std::uint64_t oltre = LimitiInVigore().byteXml + (1u << 20);
    const std::string file = File("bomba.xlsx");
    {
        auto parti = Pacchetto().Parti();
        std::string& foglio = parti["xl/worksheets/sheet1.xml"];
        const std::string fine = foglio.substr(foglio.find("</sheetData>"));
        foglio.resize(foglio.find("</sheetData>"));
        std::string riga = "<row>";
        for (long i = 0; i < spreadsheet::MaxColonne; ++i) riga += "<c/>";
        riga += "</row>";
        while (foglio.size() < oltre) foglio += riga;
        foglio += fine;
        std::ofstream(file, std::ios::binary) << Pacchetto::Archivio(std::move(parti));
    }
    for (auto _ : stato) {
        auto app = spreadsheet::Application::Nuova();
        try {
            app.Workbooks().Open(file);
            stato.SkipWithError("the file was read");
        } catch (const runtime::ErroreRuntime&) {
        }
    }
    stato.counters["byte file"] = double(fs::file_size(file));
    stato.counters["byte XML"] = double(oltre);
    stato.counters["picco MiB"] = PiccoMib();
    fs::remove(file);
}

// Run each alone (--benchmark_filter) to see its own peak: ru_maxrss is the
// process's peak so far.
BENCHMARK(BM_RifiutaUnFileCheSiGonfia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiIlMassimoDiCelle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LeggiIlMassimoDiNodi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LeggiIlMassimoDiTesto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
