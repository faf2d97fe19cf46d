// Reverse engineering with a flat-faced follower: 360 cam angles over a profile
// of 720 points, the largest projection reduced by O6 = MAX(O10:O1000) under
// automatic calculation, against the same projections and maximum in a bare
// loop. A second workbook holds the profile as the template does, as formulas of
// its x and y (and the lift as formulas of the results): each write must bring
// up to date only what depends on it, never the whole workbook.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cam/ModPortavy.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

constexpr double Pi = 3.14159265358979;
constexpr long Angoli = 360, Punti = 720;

struct Profilo {
    std::vector<double> polare, raggio;
    Profilo() {
        for (long k = 0; k < Punti; ++k) {
            const double t = k * 0.5 * Pi / 180, x = 10 + 40 * std::cos(t), y = 40 * std::sin(t);
            polare.push_back(std::atan2(y, x) * 180 / Pi);
            raggio.push_back(std::hypot(x, y));
        }
    }
};

struct Ospite {
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::Worksheet foglio;
    explicit Ospite(bool comeIlModello) {
        spreadsheet::RegistraApplicazione(app);
        foglio = app.Workbooks().Add().Worksheets().Add("Calcolo ");
        foglio.Select();
        foglio.Range("A2").Value(10);
        foglio.Range("P2").Value(0.0);
        foglio.Range("O6").Formula("=MAX(O10:O1000)");
        for (long a = 0; a < Angoli; ++a) foglio.Cells(10 + a, 2).Value(double(a));
        const Profilo p;
        if (comeIlModello) {
            foglio.Range("D6").Formula("=MIN(D10:D1000)");
            foglio.Range("E10:E369").Formula("=IF(D10=\"\",\"\",D10-$D$6)");
            foglio.Range("F10").Value(0.0);
            foglio.Range("F11:F729").Formula("=F10+0.5");
            foglio.Range("G10:G729").Formula("=10+40*COS(F10*PI()/180)");
            foglio.Range("H10:H729").Formula("=40*SIN(F10*PI()/180)");
            foglio.Range("L10:L729").Formula("=IF(H10=\"\",\"\",ATAN2(G10,H10)*180/PI())");
            foglio.Range("M10:M729").Formula("=IF(H10=\"\",\"\",SQRT(G10^2+H10^2))");
        } else {
            for (long k = 0; k < Punti; ++k) {
                foglio.Cells(10 + k, 8).Value(1.0);
                foglio.Cells(10 + k, 12).Value(p.polare[std::size_t(k)]);
                foglio.Cells(10 + k, 13).Value(p.raggio[std::size_t(k)]);
            }
        }
    }
    ~Ospite() { spreadsheet::RevocaApplicazione(); }
};

void BM_RevEngPiattello(benchmark::State& stato) {
    Ospite o(stato.range(0) != 0);
    for (auto _ : stato) ModPortavy::RevEngPiattello();
    benchmark::DoNotOptimize(o.foglio.Range("D369").Value());
}

void BM_CicloNudo(benchmark::State& stato) {
    const Profilo p;
    std::vector<double> proiezioni(Punti), risultati(Angoli);
    for (auto _ : stato) {
        for (long a = 0; a < Angoli; ++a) {
            for (long k = 0; k < Punti; ++k)
                proiezioni[std::size_t(k)] =
                    p.raggio[std::size_t(k)] * std::cos(Pi * (0 - p.polare[std::size_t(k)] + double(a)) / 180);
            risultati[std::size_t(a)] = *std::max_element(proiezioni.begin(), proiezioni.end());
        }
        benchmark::DoNotOptimize(risultati.data());
    }
}

} // namespace

BENCHMARK(BM_RevEngPiattello)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CicloNudo)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
