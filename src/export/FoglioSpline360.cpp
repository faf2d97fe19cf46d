// The sheet "Spline 360" that the computation run fills at its end.
#include <array>

#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "export/ModInventor.h"
#include "export/TabellaLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModInventor {

namespace {

using namespace CelleRisultati;
using spreadsheet::Valore;

constexpr long Campioni = 360;
constexpr long RigaCampioni = 2;  // E2:E361
// The last sample stops this far short of the end of the motion.
constexpr double QuasiFine = 0.99999999999999;

// Start abscissae of the segments, then the end: positions 1 to 100.
class Ascisse {
public:
    double& operator()(long i) {
        if (i < 1 || i > static_cast<long>(a_.size()) - 1) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
        return a_[i];
    }

private:
    std::array<double, 101> a_{};
};

bool Uguali(const Valore& a, const Valore& b) { return spreadsheet::ConfrontaValori(a, b) == 0; }

void Intestazioni(const spreadsheet::Worksheet& spline) {
    spline.Columns("A:C").ClearContents();
    spline.Columns("E").ClearContents();
    spline.Range("A1").Value("alfa");
    spline.Range("B1").Value("x");
    spline.Range("C1").Value("y");
    spline.Range("E1").Value("alfa");
}

// The law table read from A27 of the sheet; gives the number of rows read, the
// end row included.
int16_t LeggiTabellaLeggi(const spreadsheet::Application& app, const spreadsheet::Worksheet& foglio,
                          runtime::ErroriIgnorati& ignora, Ascisse& a) {
    int16_t conteggio = 0;
    const auto inizio = [&](long r) {
        ++conteggio;
        ignora([&] { a(conteggio) = Numero(foglio, r, A); });
    };
    // The column is asked again on every row: the name may select a range on
    // another sheet.
    const long fine = TabellaLeggi::Percorri(app, foglio, TabellaLeggi::Percorso{}, &ignora,
                                             [&](long r, const Valore&) { inizio(r); });
    if (fine != 0) inizio(fine);
    return conteggio;
}

// E2:E361: m samples a segment from its start, then the rest from the last of them
// up to just short of the end.
void ScriviCampioni(const spreadsheet::Worksheet& spline, runtime::ErroriIgnorati& ignora, Ascisse& a,
                    int16_t segmenti) {
    double m = 0;
    ignora([&] { m = runtime::Int(runtime::Quoziente(Campioni, segmenti)); });
    long riga = RigaCampioni - 1;
    for (long i = 1; i <= segmenti; ++i) {
        for (long j = 0; j <= m - 1; ++j) {
            ++riga;
            ignora([&] { spline.Cells(riga, E).Value(a(i) + (a(i + 1) - a(i)) * j / m); });
        }
    }
    const double regolari = segmenti * m;
    if (regolari >= Campioni) return;
    const double q = Campioni - regolari;
    Valore ultimo;
    double fine = 0;
    ignora([&] { ultimo = spline.Cells(static_cast<long>(regolari) + 1, E).Value(); });
    ignora([&] { fine = QuasiFine * a(segmenti + 1); });
    for (long j = 1; j <= q; ++j) {
        ignora([&] {
            const double l = ultimo.ComeNumero();
            spline.Cells(static_cast<long>(regolari) + 1 + j, E).Value(l + (fine - l) * j / q);
        });
    }
}

// Rows 2 to 361 into A:C, a point equal to the one above left out.
void CopiaPuntiDistinti(const spreadsheet::Worksheet& spline, runtime::ErroriIgnorati& ignora) {
    Valore x, y, xPrecedente, yPrecedente;
    bool primo = true;
    long t = RigaCampioni;
    for (long i = RigaCampioni; i < RigaCampioni + Campioni; ++i) {
        ignora([&] { x = spline.Cells(i, F).Value(); });
        ignora([&] { y = spline.Cells(i, G).Value(); });
        if (primo || ignora.Se([&] { return !Uguali(x, xPrecedente) || !Uguali(y, yPrecedente); })) {
            ignora([&] { spline.Cells(t, A).Value(spline.Cells(i, E).Value()); });
            ignora([&] { spline.Cells(t, B).Value(x); });
            ignora([&] { spline.Cells(t, C).Value(y); });
            ++t;
        }
        primo = false;
        xPrecedente = x;
        yPrecedente = y;
    }
}

} // namespace

void ScriviFoglioSpline360(int16_t TipoCamma, const spreadsheet::Application& App) {
    if (TipoCamma != 5) {
        ModPrincipale::ScriviCellaStato(App, "");
        return;
    }
    ModPrincipale::ScriviCellaStato(App, "\\");
    const spreadsheet::Worksheet spline = App.Sheets("Spline 360");
    Intestazioni(spline);
    App.Sheets("Calcolo ").Select();
    const spreadsheet::Worksheet calcolo = App.ActiveSheet();

    runtime::ErroriIgnorati ignora;
    Ascisse a;
    const int16_t conteggio = LeggiTabellaLeggi(App, calcolo, ignora, a);
    const int16_t segmenti = static_cast<int16_t>(conteggio - 1);
    ScriviCampioni(spline, ignora, a, segmenti);
    ignora([&] { App.Calculation(spreadsheet::xlCalculationAutomatic); });
    CopiaPuntiDistinti(spline, ignora);
    ignora([&] { ModPrincipale::ScriviCellaStato(App, ""); });
}

} // namespace ModInventor
