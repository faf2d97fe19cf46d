// A whole computation of a plate cam with a centred roller follower (rise, dwell,
// return and dwell of 90 degrees, cycloidal laws; calculation step 0.1 degree:
// 3,600 steps) on a workbook in memory: the result table, the NC program with its
// passes and its header and footer, the DXF drawing, the UG and SW point files,
// the macro, the curve files and the parameter file. Against it, the bare
// arithmetic of the same laws and geometry written inline over the same steps.
// The run is measured at the display steps 1 and 0.1 degree.
#include "CorsaPiana.h"
#include "RegistroTempi.h"

namespace {

using corsa_piana::CorsaIntera;
using corsa_piana::Inline;
using corsa_piana::Passo;

void CorsaPianaVisualizzazione1(benchmark::State& stato) { CorsaIntera(stato, 1); }
void CorsaPianaVisualizzazione01(benchmark::State& stato) { CorsaIntera(stato, Passo); }

BENCHMARK(CorsaPianaVisualizzazione1)->Unit(benchmark::kMicrosecond);
BENCHMARK(CorsaPianaVisualizzazione01)->Unit(benchmark::kMicrosecond);
BENCHMARK(Inline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegistroTempi registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    const double inline_ = registro.tempi["Inline"];
    for (const char* nome : {"CorsaPianaVisualizzazione1", "CorsaPianaVisualizzazione01"})
        if (inline_ > 0 && registro.tempi.count(nome))
            std::printf("%s / Inline: %.0f\n", nome, registro.tempi[nome] / inline_);
    benchmark::Shutdown();
    return 0;
}
