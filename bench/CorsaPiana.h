#pragma once
// The in-memory computation of a plate cam with a centred roller follower (rise,
// dwell, return and dwell of 90 degrees, cycloidal laws; calculation step 0.1
// degree: 3,600 steps) and, against it, the bare arithmetic of the same laws and
// geometry written inline over the same steps. Shared by the benchmarks that
// measure the run in memory and the whole host.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "support/CartelleCamma.h"

namespace corsa_piana {

namespace fs = std::filesystem;

constexpr double Pi = 3.14159265358979;
constexpr double DuePi = 6.28318530717958;
constexpr double Passo = 0.1;
constexpr int Passi = 3601;
// The plate cam of the test workbooks: base circle 40, rise 20, roller 10, cutter 8.
constexpr double Base = 40, Corsa = 20, Rr = 10, Fresa = 8, Omega = 60 * DuePi / 60;

struct Cartella {
    fs::path radice;
    spreadsheet::Application app;
    spreadsheet::Workbook cartella;

    explicit Cartella(double visualizzazione) {
        std::string modello = (fs::temp_directory_path() / "rotavia-bench-XXXXXX").string();
        if (!mkdtemp(modello.data())) std::abort();
        radice = modello;
        fs::create_directory(radice / "lavoro");
        ModWin32::CartellaLavoro = (radice / "lavoro").string();
        std::ofstream(radice / "testa.txt", std::ios::binary) << "%\r\nO1000\r\n";
        std::ofstream(radice / "coda.txt", std::ios::binary) << "M30\r\n%\r\n";
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        cartella = prova::CartellaCamma(app, 5, prova::OpzioniCamma{"punteria a rotella centrata"});
        const spreadsheet::Worksheet foglio = cartella.Worksheets("Calcolo ");
        foglio.Range("C20").Value(Passo);
        foglio.Range("C19").Value(Passo);
        foglio.Range("C21").Value(visualizzazione);
        foglio.Range("B14").Value((radice / "testa.txt").string());
        foglio.Range("B15").Value((radice / "coda.txt").string());
    }
    ~Cartella() {
        spreadsheet::RevocaApplicazione();
        std::error_code ec;
        fs::remove_all(radice, ec);
    }
};

inline void CorsaIntera(benchmark::State& stato, double visualizzazione) {
    ModLingua::LinguaCorrente = 1;
    ModLingua::CaricaTesti();
    ui::UtenteDiProva utente;
    // The export writers of other subsystems are left out: this is the run's own work.
    ModPrincipale::Scrittori() = ModPrincipale::ScrittoriEsterni{};
    Cartella c(visualizzazione);
    for (auto _ : stato) {
        ModPrincipale::CalcolaCamma();
        if (ModPrincipale::EsitoUltimoCalcolo != ModPrincipale::EsitoCalcolo::FineNormale) {
            stato.SkipWithError("the run did not end normally");
            break;
        }
    }
    long righe = 0;
    while (!c.cartella.Worksheets("Calcolo ").Cells(9 + righe, 11).Value().IsEmpty()) ++righe;
    stato.counters["righe"] = static_cast<double>(righe);
    ModPrincipale::Scrittori() = ModPrincipale::ScrittoriRegistratori();
}

// The same laws and the centred roller's geometry, on plain doubles.
inline void Inline(benchmark::State& stato) {
    for (auto _ : stato) {
        double somma = 0;
        for (int k = 0; k < Passi; ++k) {
            const double alfa = std::nearbyint(k * Passo * 1e6) / 1e6;
            const int tratto = std::min(3, static_cast<int>(alfa / 90));
            const double x = (alfa - 90 * tratto) / 90;
            const double w = 90 * Pi / 180;
            double s = Base, v = 0, a = 0;
            if (tratto == 0 || tratto == 2) {
                const double h = tratto == 0 ? Corsa : -Corsa;
                s = (tratto == 0 ? Base : Base + Corsa) + h * (x - std::sin(DuePi * x) / DuePi);
                v = h * (1 - std::cos(DuePi * x));
                a = h * DuePi * std::sin(DuePi * x);
            } else if (tratto == 1) {
                s = Base + Corsa;
            }
            const double s1 = v / w, s2 = a / (w * w);
            const double velocita = s1 * Omega, accelerazione = s2 * Omega * Omega;
            const double tr = alfa * Pi / 180;
            const double curvatura = std::fabs(std::pow(s * s + s1 * s1, 1.5) / (s * s + 2 * s1 * s1 - s * s2));
            const double al = std::atan(s1 / s), ca = std::cos(al), sa = std::sin(al), kf = Rr - Fresa;
            const double ri = std::sqrt(s * s + Rr * Rr - 2 * Rr * s * ca), fi = tr + std::atan(Rr * sa / (s - Rr * ca));
            const double re = std::sqrt(s * s + Rr * Rr + 2 * Rr * s * ca), fe = tr - std::atan(Rr * sa / (s + Rr * ca));
            const double rfi = std::sqrt(s * s + kf * kf - 2 * kf * s * ca), ffi = tr + std::atan(kf * sa / (s - kf * ca));
            const double rfe = std::sqrt(s * s + kf * kf + 2 * kf * s * ca), ffe = tr - std::atan(kf * sa / (s + kf * ca));
            somma += s * std::cos(tr) + s * std::sin(tr) + ri * std::cos(fi) + ri * std::sin(fi) + re * std::cos(fe) +
                     re * std::sin(fe) + rfi * std::cos(ffi) + rfe * std::sin(ffe) + curvatura + velocita +
                     accelerazione + al;
        }
        benchmark::DoNotOptimize(somma);
    }
}

} // namespace corsa_piana
