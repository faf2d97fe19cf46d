// The side outputs of a plate cam's run on a result table of 3,601 rows (0 to 360
// degrees at a step of 0.1): the Esprit files, the VISI file of the point file,
// the thinkdesign call (nothing for a plate cam), the sheet "Solid Edge" and the
// sheet "Spline 360" with its 720 formulas. Against it, the computation run of the
// same workbook with those writers left out. The ratio of the two times says what
// the side outputs add to a run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "export/ModEsprit.h"
#include "export/ModInventor.h"
#include "export/ModSolidEdge.h"
#include "export/ModThink3.h"
#include "export/ModVISI.h"
#include "platform/runtime/FileTesto.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace {

namespace fs = std::filesystem;

constexpr long Righe = 3601;
constexpr double Passo = 0.1;

// A private folder for the working folder and the temporary folder.
const fs::path& Cartella() {
    static const fs::path cartella = [] {
        std::string modello = (fs::temp_directory_path() / "rotavia-bench-XXXXXX").string();
        if (!mkdtemp(modello.data())) std::abort();
        setenv("TMPDIR", modello.c_str(), 1);
        fs::create_directory(fs::path(modello) / "lavoro");
        ModWin32::CartellaLavoro = modello + "/lavoro";
        ModLingua::LinguaCorrente = 1;
        ModLingua::CaricaTesti();
        ui::ImpostaUtente(std::make_shared<ui::UtenteScriptato>());
        return fs::path(modello);
    }();
    return cartella;
}

// A plate-cam workbook: control cells, four laws over 0 to 360, the name "legge",
// the sheets "Solid Edge" and "Spline 360".
spreadsheet::Application Piana() {
    Cartella();
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::RegistraApplicazione(app);
    spreadsheet::Workbook wb = app.Workbooks().Add();
    spreadsheet::Worksheet calcolo = wb.Worksheets().Add("Calcolo ");
    wb.Worksheets().Add("Solid Edge");
    spreadsheet::Worksheet spline = wb.Worksheets().Add("Spline 360");
    for (long r = 2; r <= 361; ++r) {
        const std::string e = "E" + std::to_string(r);
        spline.Cells(r, 6).Formula("=(40+" + e + "/36)*COS(" + e + "*PI()/180)");
        spline.Cells(r, 7).Formula("=(40+" + e + "/36)*SIN(" + e + "*PI()/180)");
    }
    calcolo.Select();
    const std::pair<const char*, spreadsheet::Valore> celle[] = {
        {"A2", 5.0},        {"C20", Passo},     {"C21", Passo},      {"C19", Passo},
        {"D21", "evidenzia punti notevoli"},    {"B9", "polari"},    {"H9", "punteria a rotella centrata"},
        {"H10", "orario"},  {"H11", 60.0},      {"H12", 40.0},       {"H13", 10.0},
        {"H14", 5.0},       {"H15", 80.0},      {"H16", 100.0},      {"H17", 8.0},
        {"H22", "°"},       {"B16", "reale interno"}, {"G35", "C"}, {"G36", "X"}, {"G41", "X"}, {"G42", "Y"},
        {"I69", 1.0}};
    for (const auto& [cella, valore] : celle) calcolo.Range(cella).Value(valore);
    const char* leggi[] = {"cicloidale", "sosta", "cicloidale", "sosta", "fine"};
    const double alzate[] = {20, 0, -20, 0, 0};
    for (long i = 0; i < 5; ++i) {
        calcolo.Cells(27 + i, 1).Value(90.0 * i);
        calcolo.Cells(27 + i, 2).Value(i == 1 || i == 2 ? 20.0 : 0.0);
        if (i < 4) {
            calcolo.Cells(27 + i, 3).Value(90.0);
            calcolo.Cells(27 + i, 4).Value(alzate[i]);
        }
        calcolo.Cells(27 + i, 5).Value(leggi[i]);
    }
    calcolo.Range("E127").Value("fine");
    wb.Names().Add("legge", "='Calcolo '!$E$27");
    wb.Names().Add("profilo_su_dxf", "='Calcolo '!$B$16");
    wb.Charts().Add("Profili camma");
    calcolo.Select();
    return app;
}

// The result table as a run leaves it: K the abscissa, L the lift, R to W the
// pitch curve and the two profiles.
void ScriviRisultati(const spreadsheet::Application& app) {
    const spreadsheet::Worksheet foglio = app.Sheets("Calcolo ");
    for (long i = 0; i < Righe; ++i) {
        const double a = i * Passo, rad = a * 3.14159265358979 / 180, rho = 40 + a / 36;
        const double valori[] = {a, a / 18, 0, 0, 0, 0, 0, rho * std::cos(rad), rho * std::sin(rad),
                                 (rho - 10) * std::cos(rad), (rho - 10) * std::sin(rad),
                                 (rho + 10) * std::cos(rad), (rho + 10) * std::sin(rad)};
        for (long c = 0; c < 13; ++c)
            if (c < 2 || c > 6) foglio.Cells(9 + i, 11 + c).Value(valori[c]);
    }
}

// The writers in the run's order; with an argument only that one (0 Esprit, 1 VISI,
// 2 thinkdesign, 3 "Solid Edge", 4 "Spline 360"), to see where the time goes.
void UsciteLaterali(benchmark::State& stato) {
    spreadsheet::Application app = Piana();
    ScriviRisultati(app);
    std::string punti = (Cartella() / "lavoro" / "Cartel1_UG.dat").string();
    {
        std::ofstream ug(punti, std::ios::binary);
        for (long i = 0; i < Righe; ++i) ug << i * Passo << " " << i * Passo / 18 << " 0\r\n";
    }
    const ModPrincipale::NomeUscita visi = ModPrincipale::UscitaDelFoglio(app, "_VISI.TXT");
    std::array<double, 101> confini{};
    for (int k = 1; k <= 4; ++k) confini[k] = 900.0 * k + 1;
    const long solo = stato.range(0);
    const auto scrive = [solo](long scrittore) { return solo < 0 || solo == scrittore; };
    for (auto _ : stato) {
        int16_t tipo = 5;
        app.Calculation(spreadsheet::xlCalculationManual);
        if (scrive(0)) ModEsprit::ScriviFileEsprit(app);
        app.Calculation(spreadsheet::xlCalculationAutomatic);
        if (scrive(1)) ModVISI::ScriviFileVISI(punti, visi, confini);
        if (scrive(2)) ModThink3::ScriviFilePT(tipo, 0.0, 0.0, app);
        if (scrive(3)) ModSolidEdge::ScriviFoglioSolidEdge(tipo, app);
        app.Calculation(spreadsheet::xlCalculationAutomatic);
        if (scrive(4)) ModInventor::ScriviFoglioSpline360(tipo, app);
    }
    spreadsheet::RevocaApplicazione();
}

void CalcoloCamma(benchmark::State& stato) {
    spreadsheet::Application app = Piana();
    ModPrincipale::ScrittoriEsterni nessuno;
    nessuno.ScriviFileEsprit = [](const spreadsheet::Application&) {};
    nessuno.ScriviFileEspritSviluppo = [](spreadsheet::Application&) {};
    nessuno.ScriviFilePT = [](int16_t&, const spreadsheet::Valore&, const spreadsheet::Valore&,
                              spreadsheet::Application&) {};
    nessuno.ScriviFileVISI = [](std::string&, const ModPrincipale::NomeUscita&, std::array<double, 101>&) {
        return true;
    };
    nessuno.ScriviFoglioSolidEdge = [](int16_t, const spreadsheet::Application&) {};
    nessuno.ScriviFoglioSpline360 = [](int16_t, const spreadsheet::Application&) {};
    ModPrincipale::Scrittori() = nessuno;
    for (auto _ : stato) {
        ModPrincipale::CalcolaCamma();
        if (ModPrincipale::EsitoUltimoCalcolo != ModPrincipale::EsitoCalcolo::FineNormale) {
            stato.SkipWithError("the run did not end normally");
            break;
        }
    }
    spreadsheet::RevocaApplicazione();
}

} // namespace

BENCHMARK(UsciteLaterali)->Arg(-1)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcoloCamma)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
