// The expression evaluator against muparser, on the same ten expressions: each
// iteration parses and evaluates once. The evaluator gets the text with x already
// written in as a number (as a user law hands it over); muparser parses the
// expression with x as a variable bound to the same value. A last pair also puts x
// into the text in every iteration. At the end the ratios of the mean times are
// printed, evaluator / muparser.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "numeric/Evaluator.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

#include "RegistroTempi.h"

#ifdef ROTAVIA_MUPARSER
#include <muParser.h>
#endif

namespace {

struct Espressione {
    const char* nome;
    const char* nostra;    // x stands for the number text
    const char* muparser;  // x is a variable
};

const Espressione Espressioni[] = {
    {"poly345", "10*x^3-15*x^4+6*x^5", "10*x^3-15*x^4+6*x^5"},
    {"cycloid", "x-SIN(2*PI(0)*x)/(2*PI(0))", "x-sin(2*_pi*x)/(2*_pi)"},
    {"harmonic", "(1-COS(PI(0)*x))/2", "(1-cos(_pi*x))/2"},
    {"poly4567", "35*x^4-84*x^5+70*x^6-20*x^7", "35*x^4-84*x^5+70*x^6-20*x^7"},
    {"cubic", "x^2*(3-2*x)", "x^2*(3-2*x)"},
    {"damped", "EXP(-x)*SIN(3*x)+SQR(x)", "exp(-x)*sin(3*x)+sqrt(x)"},
    {"log", "LOG(1+x)/LOG(2)", "ln(1+x)/ln(2)"},
    {"abs", "ABS(x-0.5)*2", "abs(x-0.5)*2"},
    {"rational", "((x+1)*(x+2)*(x+3))/((x+4)*(x+5))", "((x+1)*(x+2)*(x+3))/((x+4)*(x+5))"},
    {"mixed", "0.5*x^2+ATN(x)/4-TAN(x/8)", "0.5*x^2+atan(x)/4-tan(x/8)"},
};

constexpr double X = 0.25;

std::string ConX(const char* testo, double x) { return runtime::Sostituisci(testo, "x", runtime::FormaGenerale(x)); }

void Nostra(benchmark::State& stato, const Espressione& e) {
    const std::string testo = ConX(e.nostra, X);
    for (auto _ : stato) {
        Evaluator ev;
        benchmark::DoNotOptimize(ev.Evaluate(testo, true));
    }
}

// x written into the text in every iteration, with a value that changes.
void NostraConXComeTesto(benchmark::State& stato) {
    double x = X;
    for (auto _ : stato) {
        Evaluator ev;
        benchmark::DoNotOptimize(ev.Evaluate(ConX(Espressioni[0].nostra, x), true));
        x = x < 0.9 ? x + 0.001 : X;
    }
}

#ifdef ROTAVIA_MUPARSER
void Muparser(benchmark::State& stato, const Espressione& e) {
    mu::Parser p;
    double x = X;
    p.DefineVar("x", &x);
    for (auto _ : stato) {
        p.SetExpr(e.muparser);
        benchmark::DoNotOptimize(p.Eval());
    }
}

void MuparserConXCheCambia(benchmark::State& stato) {
    mu::Parser p;
    double x = X;
    p.DefineVar("x", &x);
    for (auto _ : stato) {
        p.SetExpr(Espressioni[0].muparser);
        benchmark::DoNotOptimize(p.Eval());
        x = x < 0.9 ? x + 0.001 : X;
    }
}

// Both must agree before their times mean anything.
bool StessiValori() {
    bool ok = true;
    for (const auto& e : Espressioni) {
        Evaluator ev;
        const double nostra = ev.Evaluate(ConX(e.nostra, X), true);
        mu::Parser p;
        double x = X;
        p.DefineVar("x", &x);
        p.SetExpr(e.muparser);
        const double loro = p.Eval();
        if (ev.Error() != 0 || std::fabs(nostra - loro) > 1e-12 * std::max(1.0, std::fabs(loro))) {
            std::fprintf(stderr, "%s: evaluator %.17g (code %d), muparser %.17g\n", e.nome, nostra, ev.Error(), loro);
            ok = false;
        }
    }
    return ok;
}
#endif


} // namespace

int main(int argc, char** argv) {
    for (const auto& e : Espressioni) {
        benchmark::RegisterBenchmark((std::string("Evaluator/") + e.nome).c_str(), Nostra, e);
#ifdef ROTAVIA_MUPARSER
        benchmark::RegisterBenchmark((std::string("muparser/") + e.nome).c_str(), Muparser, e);
#endif
    }
    benchmark::RegisterBenchmark("Evaluator/poly345_x_as_text", NostraConXComeTesto);
#ifdef ROTAVIA_MUPARSER
    benchmark::RegisterBenchmark("muparser/poly345_x_as_text", MuparserConXCheCambia);
    if (!StessiValori()) return 1;
#endif
    benchmark::Initialize(&argc, argv);
    RegistroTempi registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    benchmark::Shutdown();
#ifdef ROTAVIA_MUPARSER
    std::printf("\nEvaluator / muparser, parse and evaluate:\n");
    std::vector<std::string> nomi;
    for (const auto& e : Espressioni) nomi.emplace_back(e.nome);
    nomi.emplace_back("poly345_x_as_text");
    for (const auto& n : nomi) {
        const auto a = registro.tempi.find("Evaluator/" + n), b = registro.tempi.find("muparser/" + n);
        if (a != registro.tempi.end() && b != registro.tempi.end() && b->second > 0)
            std::printf("  %-20s %6.2f\n", n.c_str(), a->second / b->second);
    }
#endif
    return 0;
}
