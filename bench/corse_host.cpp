// The whole host, as a user runs it: "rotavia compute" of a plate cam workbook
// (centred roller, rise, dwell, return and dwell of 90 degrees) at calculation and
// display steps of 1, 0.1 and 0.001 degree, each a new process that opens the
// file, computes, writes its files and saves the workbook. Beside them, in the
// same program, the computation in memory at 0.1 degree and the bare arithmetic
// of the same laws and geometry. Each host run reports its wall time, the CPU time
// of the process and its peak resident memory; the table at the end gives the
// medians. The workbook saved at 0.001 degree is also opened and computed again.
//
// The host and the add-in are taken beside this program (the build folder), or
// from ROTAVIA_HOST and ROTAVIA_ADDIN. --benchmark_repetitions=5 gives medians of 5.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "CorsaPiana.h"
#include "RegistroTempi.h"

namespace {

namespace fs = std::filesystem;

struct Processo {
    int codice = -1;
    double parete = 0, cpu = 0, rssMiB = 0;
};

std::string Accanto(const char* variabile, const char* nome) {
    if (const char* v = std::getenv(variabile)) return v;
    return (fs::read_symlink("/proc/self/exe").parent_path() / nome).string();
}

// Runs argomenti with the environment given (added to this process's), output
// thrown away; the child's own resource use comes back from wait4.
Processo Esegui(const std::vector<std::string>& argomenti, const std::vector<std::string>& ambiente) {
    const auto inizio = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& a : ambiente) putenv(const_cast<char*>(a.c_str()));
        std::FILE* nulla = std::fopen("/dev/null", "r+");
        if (nulla) {
            dup2(fileno(nulla), 0);
            dup2(fileno(nulla), 1);
            dup2(fileno(nulla), 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Processo p;
    int stato = 0;
    rusage uso{};
    if (pid < 0 || wait4(pid, &stato, 0, &uso) != pid) return p;
    p.parete = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    p.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    p.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    p.rssMiB = static_cast<double>(uso.ru_maxrss) / 1024;
    return p;
}

// A folder of the program's own with the host's settings (the add-in registered)
// and its working folder, and the plate cam workbooks of the three steps.
struct Banco {
    fs::path radice;
    std::string host = Accanto("ROTAVIA_HOST", "rotavia");
    std::vector<std::string> ambiente;

    Banco() {
        std::string modello = (fs::temp_directory_path() / "rotavia-bench-host-XXXXXX").string();
        if (!mkdtemp(modello.data())) std::abort();
        radice = modello;
        for (const char* sotto : {"config", "tmp"}) fs::create_directory(radice / sotto);
        ambiente = {"ROTAVIA_CONFIG_DIR=" + (radice / "config").string(), "TMPDIR=" + (radice / "tmp").string()};
        if (Esegui({host, "register", Accanto("ROTAVIA_ADDIN", "libcamme.so")}, ambiente).codice != 0) std::abort();
    }
    ~Banco() {
        std::error_code ec;
        fs::remove_all(radice, ec);
    }
    fs::path Modello(double passo) {
        const fs::path file = radice / ("piana-" + std::to_string(passo) + ".xlsx");
        if (fs::exists(file)) return file;
        auto app = spreadsheet::Application::Nuova();
        auto wb = prova::CartellaCamma(app, 5);
        for (const char* cella : {"C19", "C20", "C21"}) wb.Worksheets("Calcolo ").Range(cella).Value(passo);
        wb.SaveAs(file.string());
        return file;
    }
};

Banco& IlBanco() {
    static Banco banco;
    return banco;
}

std::map<std::string, Processo> ultimi;

// What a benchmark reports of its last run beside the time: CPU, peak memory and
// the size of the workbook saved.
void Contatori(benchmark::State& stato, const Processo& p, const fs::path& file) {
    stato.counters["cpu_s"] = p.cpu;
    stato.counters["rss_MiB"] = p.rssMiB;
    stato.counters["xlsx_MiB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}

void HostCompute(benchmark::State& stato, double passo) {
    Banco& b = IlBanco();
    const fs::path modello = b.Modello(passo);
    const fs::path file = b.radice / "camma.xlsx";
    Processo p;
    for (auto _ : stato) {
        fs::copy_file(modello, file, fs::copy_options::overwrite_existing);
        p = Esegui({b.host, "compute", file.string()}, b.ambiente);
        if (p.codice != 0) {
            stato.SkipWithError("the host did not end with status 0");
            break;
        }
        stato.SetIterationTime(p.parete);
    }
    Contatori(stato, p, file);
}

// The workbook a run at the finest step saved (360,001 result rows), opened
// again by a new host and computed again: the time and memory of the second run.
void HostRiapertura0001(benchmark::State& stato) {
    Banco& b = IlBanco();
    const fs::path file = b.radice / "riaperta.xlsx";
    Processo p;
    for (auto _ : stato) {
        fs::copy_file(b.Modello(0.001), file, fs::copy_options::overwrite_existing);
        p = Esegui({b.host, "compute", file.string()}, b.ambiente);
        if (p.codice == 0) p = Esegui({b.host, "compute", file.string()}, b.ambiente);
        if (p.codice != 0) {
            stato.SkipWithError("the host did not end with status 0");
            break;
        }
        stato.SetIterationTime(p.parete);
    }
    Contatori(stato, p, file);
}

void Host1(benchmark::State& s) { HostCompute(s, 1); }
void Host01(benchmark::State& s) { HostCompute(s, 0.1); }
void Host0001(benchmark::State& s) { HostCompute(s, 0.001); }
void InMemoria01(benchmark::State& s) { corsa_piana::CorsaIntera(s, corsa_piana::Passo); }

// The runs in memory come first: after the finest host runs the system is still
// writing back hundreds of MB of their files, which slows every file the run in
// memory writes and renames.
BENCHMARK(InMemoria01)->Unit(benchmark::kMillisecond);
BENCHMARK(corsa_piana::Inline)->Name("Inline")->Unit(benchmark::kMillisecond);
BENCHMARK(Host1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Host01)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Host0001)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HostRiapertura0001)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The counters of a benchmark as reported (the median's, with repetitions).
class RegistroConContatori : public RegistroTempi {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            for (const auto& [nome, valore] : r.counters) contatori[r.run_name.str()][nome] = valore;
        }
        RegistroTempi::ReportRuns(runs);
    }
    std::map<std::string, std::map<std::string, double>> contatori;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegistroConContatori registro;
    benchmark::RunSpecifiedBenchmarks(&registro);
    // A run by the name of its benchmark, whatever the library adds after it.
    auto nomeIntero = [&](const std::string& nome) {
        for (const auto& [intero, t] : registro.tempi)
            if (intero == nome || intero.starts_with(nome + "/")) return intero;
        return nome;
    };
    auto tempo = [&](const std::string& nome) {
        auto it = registro.tempi.find(nomeIntero(nome));
        return it == registro.tempi.end() ? 0.0 : it->second;
    };
    std::printf("\n%-28s %12s %10s %10s %10s\n", "run (median)", "wall ms", "CPU s", "peak MiB", "xlsx MiB");
    for (const char* nome : {"Host1", "Host01", "Host0001", "HostRiapertura0001"}) {
        auto& c = registro.contatori[nomeIntero(nome)];
        std::printf("%-28s %12.1f %10.3f %10.1f %10.1f\n", nome, tempo(nome),
                    c["cpu_s"], c["rss_MiB"], c["xlsx_MiB"]);
    }
    const double memoria = tempo("InMemoria01"), nudo = tempo("Inline");
    std::printf("%-28s %12.2f\n", "in memory, 0.1 degree", memoria);
    std::printf("%-28s %12.3f\n", "bare arithmetic, 0.1 degree", nudo);
    if (nudo > 0) std::printf("in memory / bare arithmetic: %.0f\n", memoria / nudo);
    benchmark::Shutdown();
    return 0;
}
