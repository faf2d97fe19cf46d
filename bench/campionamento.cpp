// The sampling of a drum cam over 3,600 steps (a cycloidal rise over one row from
// 0 to 360, step 0.1: 3,601 abscissae): each step evaluates the law through ModLeggi::CalcolaLegge, scans the
// empty table of superposed laws, shifts the history and computes the drum
// geometry. Against it, the same law and geometry written inline over the same
// abscissae. The ratio of the two times is the cost of the run's step path.
#include <benchmark/benchmark.h>

#include <cmath>

#include "cam/ModPrincipale.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ModLingua.h"

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double DuePi = 6.28318530717958;
constexpr double Fine = 360, Alzata = 20, Raggio = 50, Passo = 0.1;
constexpr int Passi = 3601;

// A workbook whose computation sheet holds one cycloidal row and no superposed law.
spreadsheet::Application Cartella() {
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::Workbook cartella = app.Workbooks().Add();
    spreadsheet::Worksheet foglio = cartella.Worksheets().Add("Calcolo ");
    foglio.Select();
    foglio.Range("A27").Value(0.0);
    foglio.Range("B27").Value(0.0);
    foglio.Range("E27").Value("cicloidale");
    foglio.Range("A28").Value(Fine);
    foglio.Range("B28").Value(Alzata);
    foglio.Range("E28").Value("fine");
    cartella.Names().Add("legge", "='Calcolo '!$E$27");
    return app;
}

void Campionamento(benchmark::State& stato) {
    ModLingua::LinguaCorrente = 1;
    ModLingua::CaricaTesti();
    const spreadsheet::Application app = Cartella();
    double passi = 0;
    ModPrincipale::Fasi().Passo = [&passi](ModPrincipale::ContestoCalcolo& c) {
        ModPrincipale::GeometriaTamburo(c);
        c.ContatorePunti += 1;
        ++passi;
    };
    for (auto _ : stato) {
        ModPrincipale::ContestoCalcolo c;
        c.App = app;
        c.CodiceTipo = 2;
        c.PassoCalcolo = Passo;
        c.SpaziaturaPunti = ModPrincipale::ValoreCella("evidenzia punti notevoli");
        c.RaggioCilindro = Raggio;
        c.DiametroSviluppo = 2 * Raggio;
        c.RaggioRullo = 10;
        c.VelocitaAngolare = DuePi;
        ModPrincipale::Campionamento(c);
        benchmark::DoNotOptimize(c.Strappo);
    }
    ModPrincipale::Fasi() = ModPrincipale::FasiCalcolo{};
    stato.counters["passi"] = passi / static_cast<double>(stato.iterations());
}

// The same steps with nothing in between: the abscissa rounded to 6 decimals, the
// cycloid, the history and the drum geometry.
struct Storia {
    double alfa[5] = {}, s[5] = {}, x[5] = {}, y[5] = {}, v[4] = {}, a[3] = {}, j[2] = {}, r[4] = {}, p[5] = {};
};

double Cerchio(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
    const double a = x1 * (y2 - y3) - y1 * (x2 - x3) + (x2 * y3 - y2 * x3);
    const double bx = s1 * (y2 - y3) - y1 * (s2 - s3) + (s2 * y3 - y2 * s3);
    const double by = s1 * (x2 - x3) - x1 * (s2 - s3) + (s2 * x3 - x2 * s3);
    if (a == 0) return 1e9;
    const double cx = std::fabs(bx) < 0.0001 ? 0.0 : bx / 2 / a;
    const double cy = std::fabs(by) < 0.0001 ? 0.0 : -by / 2 / a;
    const double r = std::sqrt((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy));
    return r > 1e9 ? 1e9 : r;
}

void Inline(benchmark::State& stato) {
    for (auto _ : stato) {
        Storia h;
        double punti = 0, alfa = 0;
        for (int k = 0; k < Passi; ++k, alfa += Passo) {
            alfa = std::nearbyint(alfa * 1e6) / 1e6;
            const double x = alfa / Fine;
            const double s = Alzata * (x - std::sin(DuePi * x) / DuePi);
            const double v = Alzata * (1 - std::cos(DuePi * x));
            for (int i = 4; i > 0; --i) {
                h.alfa[i] = h.alfa[i - 1];
                h.s[i] = h.s[i - 1];
                h.x[i] = h.x[i - 1];
                h.y[i] = h.y[i - 1];
                h.p[i] = h.p[i - 1];
            }
            for (int i = 3; i > 0; --i) h.v[i] = h.v[i - 1], h.r[i] = h.r[i - 1];
            for (int i = 2; i > 0; --i) h.a[i] = h.a[i - 1];
            h.j[1] = h.j[0];
            h.v[0] = 0;
            h.alfa[0] = alfa;
            h.s[0] = s;
            h.y[0] = s;
            h.x[0] = Raggio * Pi * alfa / 180;
            h.p[0] = std::atan(v / (Fine / 180 * Pi) / Raggio) * 180 / Pi;
            if (punti > 0) h.v[0] = (s - h.s[2]) * DuePi * 180 / Pi / (alfa - h.alfa[2]);
            if (punti > 1) {
                if (h.alfa[1] != h.alfa[3]) h.a[0] = (h.v[0] - h.v[2]) * DuePi * 180 / Pi / (h.alfa[1] - h.alfa[3]) / 1000;
                h.r[0] = Cerchio(h.x[2], h.y[2], h.x[1], h.y[1], h.x[0], h.y[0]);
                if (h.alfa[3] != h.alfa[4]) h.j[0] = (h.a[1] - h.a[2]) * DuePi * 180 / Pi / (h.alfa[3] - h.alfa[4]);
            }
            ++punti;
        }
        benchmark::DoNotOptimize(h);
    }
}

} // namespace

BENCHMARK(Inline)->Unit(benchmark::kMicrosecond);
BENCHMARK(Campionamento)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
