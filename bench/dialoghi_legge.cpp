// The start search of the trigonometric law dialog, continuity ticked: 1000
// steps, each of which reruns the dialog's update (the previous segment's end
// velocity, the continuity candidates, the segment's two evaluations, the four
// labels). Against it, the same arithmetic done bare: per step the candidate
// loop and the three evaluations of ModLeggi::CalcolaLegge with the same
// arguments, without the dialog and its controls. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "RegistroTempi.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/FormTrig.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Form.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"

namespace {

// Segment 1 at constant velocity 0.5 (10 wide, rising 5), segment 2 harmonic,
// 50 wide, rising 10: its continuity start is 0.428.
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
        calcolo.Range("C27").Value(10);
        calcolo.Range("D27").Value(5);
        calcolo.Range("E27").Value("vel. costante");
        calcolo.Range("C28").Value(50);
        calcolo.Range("D28").Value(10);
        calcolo.Range("E28").Value("armonica");
        calcolo.Range("F28").Value("0-1");
        return &ui::Istanza<FormLeggi>();
    }();
    return *editor;
}

void BM_RicercaInizioConRaccordo(benchmark::State& stato) {
    Editor();
    EditorLeggi::TrattoCorrente = 2;
    FormTrig& d = ui::Istanza<FormTrig>();
    d.Text1.SetText("0");
    d.Text2.SetText("1");
    d.Check1.SetValue(ui::vbChecked);
    // Never reached: every one of the 1000 steps runs.
    d.Text7.SetText("-5");
    for (auto _ : stato) d.Command7.Click();
    stato.counters["inizio"] = runtime::NumeroIniziale(d.Text1.Text());
}
BENCHMARK(BM_RicercaInizioConRaccordo)->Unit(benchmark::kMillisecond);

void BM_StessaAritmeticaNuda(benchmark::State& stato) {
    FormLeggi& e = Editor();
    const ModLeggi::Applicazione app = nullptr;
    const int16_t codice = 5;
    const double diametro = 0;
    const bool mm = true;
    const std::string leggePrecedente = e.Combo1(1).Text(), legge = e.Combo1(2).Text();
    std::string parametriPrecedente = EditorLeggi::ParStringa[1];
    ModLeggi::TabellaTratti tratti;
    double s = 0, v = 0, a = 0, inizio = 0;
    for (auto _ : stato) {
        for (int k = 0; k < 1000; ++k) {
            double x = 1;
            v = 0;
            ModLeggi::CalcolaLegge(app, leggePrecedente, 0.0, x, 5.0, parametriPrecedente, "", codice, 10.0, 0.0,
                                   diametro, mm, s, v, a, tratti);
            const auto t = DialoghiParametri::InizioPerVelocita(false, v / 10, 10, 50);
            inizio = t ? *t : 0;
            std::string parametri = runtime::FormaGenerale(inizio) + "-1";
            for (double X : {0.0, 1.0}) {
                double x2 = X;
                ModLeggi::CalcolaLegge(app, legge, 5.0, x2, 10.0, parametri, "", codice, 60.0, 10.0, diametro, mm, s,
                                       v, a, tratti);
                benchmark::DoNotOptimize(v);
            }
        }
    }
    stato.counters["inizio"] = inizio;
}
BENCHMARK(BM_StessaAritmeticaNuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegistroTempi registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double nuda = registro.tempi["BM_StessaAritmeticaNuda"];
    if (nuda > 0 && registro.tempi.count("BM_RicercaInizioConRaccordo"))
        std::printf("search / bare arithmetic: %.2f\n", registro.tempi["BM_RicercaInizioConRaccordo"] / nuda);
    benchmark::Shutdown();
    return 0;
}
