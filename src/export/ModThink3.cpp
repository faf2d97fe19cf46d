/*
 * Writes space-separated point files beside the active workbook for cam types 2 and 7. There is
 * one line per result row while K is filled, and every number goes through Formato. Each writer
 * writes "+" into the status cell, opens all of its files in a fixed order and writes one line to
 * each of them per row. The files are closed together at the end.
 */
#include "export/ModThink3.h"

#include <cmath>
#include <string>
#include <vector>

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "platform/runtime/FileTesto.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModThink3 {

namespace {

using namespace CelleRisultati;

constexpr double Pi = 3.14159265358979;

std::string Riga(std::initializer_list<double> valori) {
    std::string riga;
    // The first value has no space before it, so {1, 2} gives "1 2" as Formato writes them.
    for (double v : valori) riga += (riga.empty() ? "" : " ") + Formato(v);
    return riga;
}

// The files of the suffixes, opened in their order beside the active workbook.
std::vector<int> ApriFilePunti(const spreadsheet::Application& app, std::initializer_list<const char*> suffissi) {
    std::vector<int> file;
    for (const char* suffisso : suffissi)
        file.push_back(ModPrincipale::ApriUscita(ModPrincipale::UscitaDelFoglio(app, suffisso)));
    return file;
}

void Chiudi(const std::vector<int>& file) {
    for (int n : file) runtime::ChiudiFile(n);
}

void TracceTamburo(const spreadsheet::Application& app, const spreadsheet::Valore& raggio,
                   const spreadsheet::Valore& profondita) {
    ModPrincipale::ScriviCellaStato(app, "+");
    const std::vector<int> f = ApriFilePunti(app, {"_est.pt", "_int.pt", "_svil.pt", "_diag.pt"});
    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    for (long r = PrimaRiga; RigaInUso(foglio, r); ++r) {
        const double k = Numero(foglio, r, K), l = Numero(foglio, r, L);
        // K is taken as degrees: k = 90 gives a = pi/2, so the outer point is (0, R, l).
        const double a = Pi * k / 180;
        // Each line is formed when it is written: a radius or depth that is no
        // number stops the writer at the first line that needs it.
        const double R = raggio.ComeNumero();
        runtime::StampaRiga(f[0], Riga({R * std::cos(a), R * std::sin(a), l}));
        // The inner track lies one depth inside the outer one: R = 50 and depth 8 give radius 42.
        const double interno = R - profondita.ComeNumero();
        runtime::StampaRiga(f[1], Riga({interno * std::cos(a), interno * std::sin(a), l}));
        // The development unrolls the angle into arc length: R = 50 and k = 180 give about 157.08.
        runtime::StampaRiga(f[2], Riga({R * a, l}));
        runtime::StampaRiga(f[3], Riga({k, l}));
    }
    Chiudi(f);
}

void CurveSviluppate(const spreadsheet::Application& app) {
    ModPrincipale::ScriviCellaStato(app, "+");
    // "_2.pt" takes T, U, V and "_1.pt" takes Q, R, S, in the order the handles are returned.
    const std::vector<int> f = ApriFilePunti(app, {"_2.pt", "_1.pt"});
    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    for (long r = PrimaRiga; RigaInUso(foglio, r); ++r) {
        runtime::StampaRiga(f[0], Riga({Numero(foglio, r, T), Numero(foglio, r, U), Numero(foglio, r, V)}));
        runtime::StampaRiga(f[1], Riga({Numero(foglio, r, Q), Numero(foglio, r, R), Numero(foglio, r, S)}));
    }
    Chiudi(f);
}

} // namespace

void ScriviFilePT(int16_t& TipoCamma, const spreadsheet::Valore& Raggio, const spreadsheet::Valore& Profondita,
                  spreadsheet::Application& App) {
    // Any cam type other than 2 or 7 writes no file.
    if (TipoCamma == 2) TracceTamburo(App, Raggio, Profondita);
    if (TipoCamma == 7) CurveSviluppate(App);
}

} // namespace ModThink3
