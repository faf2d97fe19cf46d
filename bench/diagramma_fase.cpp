// The phase diagram's filling on four cam workbooks (each a motion of twelve
// segments per level), against the eight silent runs of the editor it makes,
// done alone the same way: what the diagram adds of its own (copying the
// samples, the wrap-around, the 4 x 361 lines recorded, the labels) is the
// difference. Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "RegistroTempi.h"
#include "camdialogs/FormDiaFase.h"
#include "editor/FormLeggi.h"
#include "editor/ProtocolloEditor.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Form.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ValoriShell.h"

namespace {

struct Riga {
    double larghezza, alzata;
    const char* legge;
};

// Twelve segments of 30 degrees: rises and returns of several laws, and dwells.
const Riga Moto[] = {
    {30, 5, "cicloide"}, {30, 0, "sosta"}, {30, 4, "armonica"}, {30, -3, "sinusoidale modificata"},
    {30, 0, "sosta"}, {30, 6, "trapezoidale modificata"}, {30, -6, "cicloide"}, {30, 2, "7 coef."},
    {30, 0, "sosta"}, {30, -4, "armonica"}, {30, 3, "cicloide"}, {30, -3, "cicloide"},
};

// The editor run silently on both levels of every cam workbook of the host.
void OttoCorse() {
    const spreadsheet::Application app = os::OggettoAttivo<spreadsheet::Application>(spreadsheet::ClasseApplicazione);
    FormLeggi& editor = ui::Istanza<FormLeggi>();
    for (const spreadsheet::Window finestra : app.Windows()) {
        finestra.Activate();
        app.ActiveWorkbook().Sheets("Calcolo ").Select();
        for (int16_t livello : {0, 1}) {
            EditorLeggi::ChiudiEditorLeggi = true;
            EditorLeggi::LivelloLeggi = livello;
            editor.Show(ui::vbModal);
        }
    }
}

// Four cam workbooks in a host of the benchmark's own, each with a start
// phase; the editor made and its caches filled by one round of runs, so that
// neither benchmark pays for them.
void Prepara() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    ModLingua::LinguaCorrente = 1;
    ModLingua::CaricaTesti();
    ModForm::ImpostaDecimali(3);
    ValoriShell::LarghezzaSchermoPx = 1920;
    ValoriShell::ApplicaFasi = true;
    EditorLeggi::RileggiLeggi = true;
    EditorLeggi::LeggeCorrente = -1;
    EditorLeggi::LeggiDaExcelAllaAttivazione = true;
    static spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::RegistraApplicazione(app);
    for (int k = 0; k < 4; ++k) {
        spreadsheet::Workbook wb = app.Workbooks().Add();
        spreadsheet::Worksheet calcolo = wb.Worksheets().Add("Calcolo ");
        calcolo.Range("A2").Value(5);
        calcolo.Range("A27").Value(15.0 * k);
        calcolo.Range("A28").Value(15.0 * k + 30);
        for (int livello = 0; livello <= 1; ++livello) {
            long r = 27 + 100L * livello;
            for (const Riga& riga : Moto) {
                calcolo.Cells(r, 3).Value(riga.larghezza);
                calcolo.Cells(r, 4).Value(riga.alzata * (livello + 1));
                calcolo.Cells(r, 5).Value(riga.legge);
                ++r;
            }
        }
    }
    OttoCorse();
}

void AggiornaGrafico(benchmark::State& stato) {
    Prepara();
    FormDiaFase& diagramma = ui::Istanza<FormDiaFase>();
    for (auto _ : stato) diagramma.AggiornaGrafico();
    stato.counters["strisce"] = diagramma.Command1(3).Enabled() ? 4 : 0;
}
BENCHMARK(AggiornaGrafico)->Unit(benchmark::kMillisecond);

// The same eight silent runs, each on the active workbook's "Calcolo ".
void CorseSilenziose(benchmark::State& stato) {
    Prepara();
    for (auto _ : stato) OttoCorse();
}
BENCHMARK(CorseSilenziose)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegistroTempi registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double corse = registro.tempi["CorseSilenziose"];
    if (corse > 0 && registro.tempi.count("AggiornaGrafico"))
        std::printf("AggiornaGrafico / CorseSilenziose: %.3f\n", registro.tempi["AggiornaGrafico"] / corse);
    benchmark::Shutdown();
    return 0;
}
