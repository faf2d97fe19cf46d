// One law evaluation through ModLeggi::CalcolaLegge against the same law's bare
// formula written inline, on the same points. The ratio of the two times is the
// cost of the entry: name mapping, catalogue look-up, parameter reading, dispatch
// and the checked writes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "laws/ModLeggi.h"
#include "services/ModLingua.h"

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double DuePi = 6.28318530717958;
constexpr double S0 = 10.0, H = 25.0;

const std::vector<double>& Punti() {
    static const std::vector<double> punti = [] {
        std::vector<double> p;
        for (int i = 0; i < 500; ++i) p.push_back(i / 499.0);
        return p;
    }();
    return punti;
}

void Prepara(int lingua) {
    ModLingua::LinguaCorrente = static_cast<int16_t>(lingua);
    ModLingua::CaricaTesti();
}

void ConCalcolaLegge(benchmark::State& stato, const char* nome, int lingua) {
    Prepara(lingua);
    const std::string legge = nome;
    const ModLeggi::Applicazione app = nullptr;
    std::string parametri;
    const std::string precedente;
    const int16_t codice = 5;
    const double s0 = S0, h = H, xFine = 90.0, xInizio = 0.0, diametro = 1.0;
    const bool mm = false;
    double s = 0, v = 0, a = 0;
    ModLeggi::TabellaTratti tratti;
    tratti.Predisponi();
    const std::vector<double>& punti = Punti();
    std::size_t i = 0;
    for (auto _ : stato) {
        double x = punti[i];
        if (++i == punti.size()) i = 0;
        bool ok = ModLeggi::CalcolaLegge(app, legge, s0, x, h, parametri, precedente, codice, xFine, xInizio,
                                         diametro, mm, s, v, a, tratti);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(a);
    }
}

template <typename Formula>
void Nuda(benchmark::State& stato, Formula formula) {
    const std::vector<double>& punti = Punti();
    std::size_t i = 0;
    double s = 0, v = 0, a = 0;
    for (auto _ : stato) {
        double x = punti[i];
        benchmark::DoNotOptimize(x);
        if (++i == punti.size()) i = 0;
        formula(x, s, v, a);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(a);
    }
}

void Cicloide(double x, double& s, double& v, double& a) {
    s = S0 + H * (x - std::sin(DuePi * x) / DuePi);
    v = H * (1 - std::cos(DuePi * x));
    a = DuePi * H * std::sin(DuePi * x);
}

void Armonica(double x, double& s, double& v, double& a) {
    s = S0 + H * (1 - std::cos(Pi * x)) / 2;
    v = H * Pi / 2 * std::sin(Pi * x);
    a = H * Pi * Pi / 2 * std::cos(Pi * x);
}

void Polinomio345(double x, double& s, double& v, double& a) {
    const double x2 = x * x, x3 = x2 * x;
    s = S0 + H * x3 * (10 - 15 * x + 6 * x2);
    v = H * x2 * (30 - 60 * x + 30 * x2);
    a = H * x * (60 - 180 * x + 120 * x2);
}

} // namespace

BENCHMARK_CAPTURE(Nuda, cicloide, Cicloide);
BENCHMARK_CAPTURE(ConCalcolaLegge, cicloide, "cicloide", 1);
BENCHMARK_CAPTURE(ConCalcolaLegge, cicloide_inglese, "cycloidal", 2);
BENCHMARK_CAPTURE(Nuda, armonica, Armonica);
BENCHMARK_CAPTURE(ConCalcolaLegge, armonica, "armonica", 1);
BENCHMARK_CAPTURE(Nuda, polin_3_4_5, Polinomio345);
BENCHMARK_CAPTURE(ConCalcolaLegge, polin_3_4_5, "polin. 3-4-5", 1);

BENCHMARK_MAIN();
