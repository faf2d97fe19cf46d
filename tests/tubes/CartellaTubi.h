#pragma once
// A tube workbook built in code, in a host registered as the running
// application: the two calculation sheets with their category blocks and the
// two series sheets, and rows filled the way a designer fills them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "tubes/ModTubiFlex.h"
#include "tubes/ModTubiHard.h"

namespace prova_tubi {

using spreadsheet::ErroreCella;
using spreadsheet::Valore;
using spreadsheet::Worksheet;

inline constexpr double Pi = 3.14159265358979;

struct CartellaTubi {
    spreadsheet::Application app = spreadsheet::Application::Nuova();
    spreadsheet::Workbook wb;
    Worksheet calcoloFlex, serieFlex, calcoloHard, serieHard;

    explicit CartellaTubi(bool conFogliTubi = true) {
        spreadsheet::RegistraApplicazione(app);
        wb = app.Workbooks().Add();
        if (!conFogliTubi) return;
        calcoloFlex = wb.Worksheets().Add("Calcolo Flex");
        serieFlex = wb.Worksheets().Add("Serie Tubi Flex");
        calcoloHard = wb.Worksheets().Add("Calcolo Hard");
        serieHard = wb.Worksheets().Add("Serie Tubi Hard");
    }
    ~CartellaTubi() { spreadsheet::RevocaApplicazione(); }
    CartellaTubi(const CartellaTubi&) = delete;
    CartellaTubi& operator=(const CartellaTubi&) = delete;
};

inline std::string Cella(const std::string& colonna, long riga) { return colonna + std::to_string(riga); }

inline void Metti(const Worksheet& ws, const std::string& colonna, long riga, const Valore& v) {
    ws.Range(Cella(colonna, riga)).Value(v);
}

inline Valore Leggi(const Worksheet& ws, const std::string& colonna, long riga) {
    return ws.Range(Cella(colonna, riga)).Value();
}

// The category block A3:C5: categories, limits for "Tubo esuberante" (B) and for
// "Tubo SCARSO" (C).
struct Blocco {
    Valore A[3], B[3], C[3];
};

inline void MettiBlocco(const Worksheet& ws, const Blocco& b) {
    for (int k = 0; k < 3; ++k) {
        Metti(ws, "A", 3 + k, b.A[k]);
        Metti(ws, "B", 3 + k, b.B[k]);
        Metti(ws, "C", 3 + k, b.C[k]);
    }
}

// Every cell of the given columns and rows, to tell afterwards what changed.
inline std::vector<Valore> Contenuto(const Worksheet& ws, const std::vector<std::string>& colonne, long da, long a) {
    std::vector<Valore> v;
    for (long r = da; r <= a; ++r)
        for (const auto& c : colonne) v.push_back(Leggi(ws, c, r));
    return v;
}

inline std::vector<std::string> Colonne(char da, char a) {
    std::vector<std::string> c;
    for (char x = da; x <= a; ++x) c.emplace_back(1, x);
    return c;
}

// Six significant digits, as the worked hose row gives them.
inline std::string SeiCifre(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5e", v);
    return buf;
}

// One of the two computations, with what its rows need, so that what both do
// alike is tested on both.
struct Modulo {
    const char* nome;
    std::function<void()> calcola;
    Worksheet CartellaTubi::*calcolo;
    Worksheet CartellaTubi::*serie;
    // A complete row (with the worked data) of the given verdict and category.
    std::function<void(CartellaTubi&, long riga, const Valore& N, const Valore& categoria)> riga;
    // The cells of a row that the computation never touches.
    std::vector<std::string> intoccabili;
    long ultimaRiga;
};

// Flexible hose: bore 0.5 in, length 1000 mm, factor 10, flow 30 l/min.
inline void RigaFlex(CartellaTubi& t, long riga, const Valore& N, const Valore& categoria) {
    Metti(t.calcoloFlex, "B", riga, 0.5);
    Metti(t.calcoloFlex, "D", riga, 1000.0);
    Metti(t.calcoloFlex, "E", riga, 10.0);
    Metti(t.calcoloFlex, "N", riga, N);
    Metti(t.serieFlex, "K", riga - 4, categoria);
    Metti(t.serieFlex, "L", riga - 4, 30.0);
}

// The series row of a rigid tube: oil in a steel tube.
struct SerieHard {
    Valore L = 60.0, N = 20.0, O = 7.0, P = 0.1, Q = 0.5, S = 210000.0, T = 400.0, U = 4.0, W = 870.0, X = 1400.0;
};

inline void MettiSerieHard(const Worksheet& ws, long riga, const SerieHard& s) {
    const std::pair<const char*, const Valore*> celle[] = {
        {"L", &s.L}, {"N", &s.N}, {"O", &s.O}, {"P", &s.P}, {"Q", &s.Q},
        {"S", &s.S}, {"T", &s.T}, {"U", &s.U}, {"W", &s.W}, {"X", &s.X},
    };
    for (const auto& [colonna, v] : celle) Metti(ws, colonna, riga, *v);
}

// Rigid tube: diameter 20, wall 2, length 5000, factor 10, bore 16.
inline void RigaHard(CartellaTubi& t, long riga, const Valore& N, const Valore& categoria) {
    Metti(t.calcoloHard, "B", riga, 20.0);
    Metti(t.calcoloHard, "C", riga, 2.0);
    Metti(t.calcoloHard, "D", riga, 5000.0);
    Metti(t.calcoloHard, "E", riga, 10.0);
    Metti(t.calcoloHard, "G", riga, 16.0);
    Metti(t.calcoloHard, "K", riga, categoria);
    Metti(t.calcoloHard, "N", riga, N);
    MettiSerieHard(t.serieHard, riga - 4, SerieHard{});
}

inline const Modulo Flex{"flex", ModTubiFlex::CalcolaTubiFlex, &CartellaTubi::calcoloFlex, &CartellaTubi::serieFlex,
                         RigaFlex, {"A", "C", "F", "Q", "R"}, 103};
inline const Modulo Hard{"hard", ModTubiHard::CalcolaTubiHard, &CartellaTubi::calcoloHard, &CartellaTubi::serieHard,
                         RigaHard, {"A", "F", "L", "Z", "AA"}, 508};
inline const Modulo* const Moduli[] = {&Flex, &Hard};

} // namespace prova_tubi
