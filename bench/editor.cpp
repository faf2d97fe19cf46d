// The editor's recomputation on a motion of 31 segments that mixes laws (a
// polynomial from boundary conditions carrying the velocity before it, a
// spline, seven-interval and trigonometric laws, dwells, a constant velocity
// with continuity), one step of a boundary-point drag, and, for the ratio, the
// bare law evaluations that one recomputation makes: the same calls of
// ModLeggi::CalcolaLegge, one after the other, without the editor around them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Form.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"

namespace {

struct Riga {
    double larghezza, alzata;
    const char* legge;
    const char* parametri;
};

// 31 rows, 360 degrees in all.
const std::vector<Riga>& Moto() {
    static const std::vector<Riga> righe = [] {
        const Riga tipi[] = {
            {12, 5, "cicloide", ""},
            {10, 0, "sosta", ""},
            {12, 4, "polinomiale per coefficienti o condizioni al contorno", "-1,0,1,0,2,0,3,0,4,0,5,0,0,0,0,0"},
            {12, 3, "spline", "CSpline-0-0-1-1000-DEMO"},
            {12, -4, "7 coef.", ".125-.25-.125-0-.125-.25-.125"},
            {12, 2, "Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1"},
            {12, -3, "SMS-3", ""},
            {12, 4, "armonica", ""},
            {12, 2, "vel. costante", ""},
            {12, 3, "polinomiale per coefficienti o condizioni al contorno", "-1,0,1,0,2,0,3,0,4,0,5,0,0,0,0,-1"},
            {11, -6, "trapezoidale modificata", ""},
            {11, -4, "sinusoidale modificata", ""},
        };
        std::vector<Riga> r;
        for (int i = 0; i < 31; ++i) r.push_back(tipi[i % 12]);
        double somma = 0;
        for (int i = 0; i < 30; ++i) somma += r[static_cast<std::size_t>(i)].larghezza;
        r.back().larghezza = 360 - somma;
        return r;
    }();
    return righe;
}

// The editor created on a cam workbook of the motion, as the add-in holds it.
FormLeggi& Editor() {
    static FormLeggi* editor = [] {
        ModLingua::LinguaCorrente = 1;
        ModLingua::CaricaTesti();
        ModForm::ImpostaDecimali(3);
        static spreadsheet::Application app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        spreadsheet::Workbook wb = app.Workbooks().Add();
        spreadsheet::Worksheet calcolo = wb.Worksheets().Add("Calcolo ");
        calcolo.Range("A2").Value(5);
        long r = 27;
        for (const Riga& riga : Moto()) {
            calcolo.Cells(r, 3).Value(riga.larghezza);
            calcolo.Cells(r, 4).Value(riga.alzata);
            calcolo.Cells(r, 5).Value(riga.legge);
            calcolo.Cells(r, 6).Value(riga.parametri);
            ++r;
        }
        return &ui::Istanza<FormLeggi>();
    }();
    return *editor;
}

void BM_AggiornaGrafico(benchmark::State& stato) {
    FormLeggi& e = Editor();
    for (auto _ : stato) e.AggiornaGrafico();
    stato.counters["segmenti"] = EditorLeggi::NumPunti - 1;
}
BENCHMARK(BM_AggiornaGrafico)->Unit(benchmark::kMillisecond);

// One pointer move with the left button held over the displacement plot: the
// rows the point joins are rewritten and the whole motion recomputed.
void BM_PassoDiTrascinamento(benchmark::State& stato) {
    FormLeggi& e = Editor();
    e.AggiornaGrafico();
    const PuntoXY prima = EditorLeggi::Punti[14], punto = EditorLeggi::Punti[15], dopo = EditorLeggi::Punti[16];
    e.Picture1.MouseDown(ui::vbLeftButton, 0, static_cast<float>(punto.x), static_cast<float>(punto.y));
    const float x[] = {static_cast<float>((prima.x + punto.x) / 2), static_cast<float>((punto.x + dopo.x) / 2)};
    int k = 0;
    for (auto _ : stato) {
        e.Picture1.MouseMove(ui::vbLeftButton, 0, x[k], static_cast<float>(punto.y + k));
        k = 1 - k;
    }
    // The motion as the workbook holds it again, for the benchmarks after this one.
    e.LeggiLeggiDaExcel();
}
BENCHMARK(BM_PassoDiTrascinamento)->Unit(benchmark::kMillisecond);

// The law evaluations of one recomputation's two sampling passes, with the
// same arguments, called directly.
struct Chiamata {
    std::string legge, parametri, precedente;
    double s0, x, alzata, xFine, xInizio;
};

std::vector<Chiamata> ChiamateDiUnPassaggio() {
    Editor().AggiornaGrafico();
    std::vector<Chiamata> chiamate;
    const double passo = EditorLeggi::FineX / 500, ultimo = EditorLeggi::FineX + EditorLeggi::FineX / 100;
    for (double x = 0; x <= ultimo; x += passo)
        for (int i = 1; i < EditorLeggi::NumPunti; ++i) {
            const PuntoXY a = EditorLeggi::Punti[static_cast<std::size_t>(i - 1)];
            const PuntoXY b = EditorLeggi::Punti[static_cast<std::size_t>(i)];
            if (!(a.x <= x && x <= b.x)) continue;
            const std::string legge = Editor().Combo1(i).Text();
            if (legge.empty() || legge.starts_with("---")) continue;
            chiamate.push_back({legge, EditorLeggi::ParStringa[static_cast<std::size_t>(i)],
                                i == 1 ? std::string() : Editor().Combo1(i - 1).Text(), a.y, (x - a.x) / (b.x - a.x),
                                b.y - a.y, b.x, a.x});
        }
    return chiamate;
}

void BM_ValutazioniNude(benchmark::State& stato) {
    std::vector<Chiamata> chiamate = ChiamateDiUnPassaggio();
    const ModLeggi::Applicazione app = nullptr;
    const int16_t codice = 5;
    const double diametro = 0;
    const bool mm = true;
    ModLeggi::TabellaTratti tratti;
    double s = 0, v = 0, a = 0;
    for (auto _ : stato) {
        for (int passaggio = 0; passaggio < 2; ++passaggio)
            for (Chiamata& c : chiamate) {
                double x = c.x;
                tratti.Predisponi();
                benchmark::DoNotOptimize(ModLeggi::CalcolaLegge(app, c.legge, c.s0, x, c.alzata, c.parametri,
                                                                c.precedente, codice, c.xFine, c.xInizio, diametro,
                                                                mm, s, v, a, tratti));
            }
        benchmark::DoNotOptimize(s);
    }
    stato.counters["valutazioni"] = static_cast<double>(2 * chiamate.size());
}
BENCHMARK(BM_ValutazioniNude)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
