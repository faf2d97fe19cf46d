// The host's formula engine recalculating sheets that users fill down, each at
// two sizes so that the growth shows. Over plain numbers in column A (A{r} =
// r/100, so 50 stands in row 5,000): a look-up in a fixed range
// (B{r} = INDEX($A$1:$A$n,r)), a growing sum (B{r} = SUM($A$1:A{r})) and a
// sorted search in a growing range (B{r} = MATCH(50,$A$1:A{r},1)). Over ranges
// that hold formulas (B{r} = A{r}*2 where a sheet needs it): a look-up in a
// fixed range of formulas (C{r} = INDEX($B$1:$B$n,r)); a sheet that mixes
// sums, look-ups and maxima over the formulas beside and below them; averages,
// minima and maxima each over the formulas above it in its own column; a
// sorted search in ranges that each start at their own row and end at the
// last (B{r} = MATCH(v,A{r}:$A$n,1), v three quarters down column A); and from
// each row a sorted search over the formulas of column B for the next row's
// value (C{r} = MATCH(B{r+1},$B$1:$B$n,1)). Then sorted searches in whole columns of
// another sheet (A{r} = MATCH(v,Dati!X:X,1)), each in the next of six columns of
// 200,000 rising values, for values spread over the columns; and exact searches
// in whole columns of a sheet that holds little (A{r} = MATCH(v,Rado!X:X,0)),
// each in the next of 120 columns of 106 values, one every 10,000 rows and one
// in the sheet's last row, some of the values sought not there; and the same
// over a sheet whose 300 columns each hold 16,132 values, one every 65 rows
// down to the last (A{r} = MATCH(v,Sp!X:X,0), each in the next column). Each
// iteration recalculates the whole workbook once; "picco MiB" is the peak
// memory of the process so far (run one benchmark at a time to read it).
#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>

#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

double PiccoMib() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

enum class Foglio {
    Indice, Somma, Ricerca, IndiceSuFormule, Misto, AggregatiCrescenti, RicercaFinoInFondo, RicercaSuFormule
};

std::string N(long n) { return std::to_string(n); }

// Fills row r of a sheet of n rows; column A holds r/100.
void Riga(spreadsheet::Worksheet& ws, Foglio f, long r, long n) {
    auto formula = [&](long colonna, const std::string& testo) { ws.Cells(r, colonna).Formula(testo); };
    const std::string R = N(r), prima = N(r - 1);
    switch (f) {
    case Foglio::Indice: formula(2, "=INDEX($A$1:$A$" + N(n) + "," + R + ")"); break;
    case Foglio::Somma: formula(2, "=SUM($A$1:A" + R + ")"); break;
    case Foglio::Ricerca: formula(2, "=MATCH(50,$A$1:A" + R + ",1)"); break;
    case Foglio::IndiceSuFormule:
        formula(2, "=A" + R + "*2");
        formula(3, "=INDEX($B$1:$B$" + N(n) + "," + R + ")");
        break;
    case Foglio::Misto:
        formula(2, "=A" + R + "*2");
        formula(3, "=B" + R + "+1");
        formula(4, "=SUM($A" + R + ":$C" + N(r + 99) + ")");
        formula(5, "=INDEX($A$1:$C$" + N(n) + "," + R + ",2)");
        formula(6, "=MAX(B" + R + ":D" + N(r + 9) + ")");
        break;
    case Foglio::AggregatiCrescenti:
        if (r == 1) {
            for (long c = 2; c <= 4; ++c) formula(c, "=A1");
            break;
        }
        formula(2, "=AVERAGE(B$1:B" + prima + ")+A" + R);
        formula(3, "=MIN(C$1:C" + prima + ")+A" + R);
        formula(4, "=MAX(D$1:D" + prima + ")+A" + R);
        break;
    case Foglio::RicercaFinoInFondo:
        formula(2, "=MATCH(" + N(3 * n / 4) + "/100,A" + R + ":$A$" + N(n) + ",1)");
        break;
    case Foglio::RicercaSuFormule:
        formula(2, "=A" + R + "*2");
        formula(3, "=MATCH(B" + N(r + 1) + ",$B$1:$B$" + N(n) + ",1)");
        break;
    }
}

// Each iteration writes the formula in row 1 of a column again, so that the
// next read, of the last row of that column, recalculates the whole workbook.
void Misura(benchmark::State& stato, spreadsheet::Worksheet& ws, long colonna, long ultima) {
    const std::string prima = ws.Cells(1, colonna).Formula();
    for (auto _ : stato) {
        ws.Cells(1, colonna).Formula(prima);
        benchmark::DoNotOptimize(ws.Cells(ultima, colonna).Value());
    }
    stato.counters["picco MiB"] = PiccoMib();
}

void Ricalcola(benchmark::State& stato, Foglio f) {
    const long righe = stato.range(0);
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Sheets(1L);
    app.Calculation(spreadsheet::xlCalculationManual);
    for (long r = 1; r <= righe; ++r) {
        ws.Cells(r, 1).Value(double(r) / 100);
        Riga(ws, f, r, righe);
    }
    app.Calculation(spreadsheet::xlCalculationAutomatic);
    Misura(stato, ws, 2, righe);
    stato.counters["righe"] = double(righe);
}

// The sheet of searches in six whole columns: range(0) searches, A{r} in
// column r mod 6 of Dati, each for a value between two of its cells.
void RicercheSuSeiColonne(benchmark::State& stato) {
    const long ricerche = stato.range(0), righe = 200000;
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Sheets(1L);
    auto dati = wb.Worksheets().Add("Dati");
    app.Calculation(spreadsheet::xlCalculationManual);
    for (long r = 1; r <= righe; ++r)
        for (long c = 1; c <= 6; ++c) dati.Cells(r, c).Value(double(r * c) / 2);
    for (long r = 1; r <= ricerche; ++r) {
        const long c = (r - 1) % 6 + 1, k = r * 7919 % righe;
        const std::string colonna = spreadsheet::LettereColonna(c);
        ws.Cells(r, 1).Formula("=MATCH(" + std::to_string((double(k) + 0.25) * double(c) / 2) + ",Dati!" + colonna +
                               ":" + colonna + ",1)");
    }
    app.Calculation(spreadsheet::xlCalculationAutomatic);
    Misura(stato, ws, 1, ricerche);
    stato.counters["ricerche"] = double(ricerche);
}

// The sheet of exact searches in sparse whole columns: range(0) searches, A{r}
// in column r mod 120 of Rado; one value in six sought is in no cell.
void RicercheEsatteSuColonneRade(benchmark::State& stato) {
    const long ricerche = stato.range(0), colonne = 120, passo = 10000;
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Sheets(1L);
    auto rado = wb.Worksheets().Add("Rado");
    app.Calculation(spreadsheet::xlCalculationManual);
    for (long c = 1; c <= colonne; ++c) {
        long k = 0;
        for (long r = c; r < spreadsheet::MaxRighe; r += passo) rado.Cells(r, c).Value(double(c * 1000 + k++));
        rado.Cells(spreadsheet::MaxRighe, c).Value(double(c * 1000 + k));
    }
    for (long r = 1; r <= ricerche; ++r) {
        const long c = (r - 1) % colonne + 1, k = r * 7919 % 127;
        const std::string colonna = spreadsheet::LettereColonna(c);
        ws.Cells(r, 1).Formula("=MATCH(" + N(c * 1000 + k) + ",Rado!" + colonna + ":" + colonna + ",0)");
    }
    app.Calculation(spreadsheet::xlCalculationAutomatic);
    Misura(stato, ws, 1, ricerche);
    stato.counters["ricerche"] = double(ricerche);
}

// The sheet of exact searches in 300 columns of 16,132 values, one every 65
// rows up to the sheet's last: range(0) searches, A{r} in column r mod 300 of
// Sp; one value in twenty sought is in no cell.
void RicercheEsatteSuTrecentoColonne(benchmark::State& stato) {
    const long ricerche = stato.range(0), colonne = 300, valori = 16132, passo = 65;
    auto app = spreadsheet::Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Sheets(1L);
    auto sp = wb.Worksheets().Add("Sp");
    app.Calculation(spreadsheet::xlCalculationManual);
    for (long k = valori - 1; k >= 0; --k)
        for (long c = 1; c <= colonne; ++c) sp.Cells(spreadsheet::MaxRighe - k * passo, c).Value(double(c * 100000 + k));
    for (long r = 1; r <= ricerche; ++r) {
        const long c = (r - 1) % colonne + 1, k = r * 7919 % (valori + valori / 19);
        const std::string colonna = spreadsheet::LettereColonna(c);
        ws.Cells(r, 1).Formula("=MATCH(" + N(c * 100000 + k) + ",Sp!" + colonna + ":" + colonna + ",0)");
    }
    app.Calculation(spreadsheet::xlCalculationAutomatic);
    Misura(stato, ws, 1, ricerche);
    stato.counters["ricerche"] = double(ricerche);
}

void BM_IndiceInUnIntervalloFisso(benchmark::State& s) { Ricalcola(s, Foglio::Indice); }
void BM_SommaCrescente(benchmark::State& s) { Ricalcola(s, Foglio::Somma); }
void BM_RicercaCrescente(benchmark::State& s) { Ricalcola(s, Foglio::Ricerca); }
void BM_IndiceSuFormule(benchmark::State& s) { Ricalcola(s, Foglio::IndiceSuFormule); }
void BM_SommeIndiciEMassimiSuFormule(benchmark::State& s) { Ricalcola(s, Foglio::Misto); }
void BM_AggregatiSulleFormuleSopra(benchmark::State& s) { Ricalcola(s, Foglio::AggregatiCrescenti); }
void BM_RicercaDaOgniRigaAllUltima(benchmark::State& s) { Ricalcola(s, Foglio::RicercaFinoInFondo); }
void BM_RicercaSuFormule(benchmark::State& s) { Ricalcola(s, Foglio::RicercaSuFormule); }
void BM_RicercheSuSeiColonne(benchmark::State& s) { RicercheSuSeiColonne(s); }
void BM_RicercheEsatteSuColonneRade(benchmark::State& s) { RicercheEsatteSuColonneRade(s); }
void BM_RicercheEsatteSuTrecentoColonne(benchmark::State& s) { RicercheEsatteSuTrecentoColonne(s); }

// The larger sizes take minutes a recalculation on an engine whose time grows
// with the square of the sheet: one iteration each.
BENCHMARK(BM_IndiceInUnIntervalloFisso)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndiceInUnIntervalloFisso)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommaCrescente)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommaCrescente)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaCrescente)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaCrescente)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndiceSuFormule)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndiceSuFormule)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommeIndiciEMassimiSuFormule)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SommeIndiciEMassimiSuFormule)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggregatiSulleFormuleSopra)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggregatiSulleFormuleSopra)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaDaOgniRigaAllUltima)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaDaOgniRigaAllUltima)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaSuFormule)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercaSuFormule)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercheSuSeiColonne)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercheSuSeiColonne)->Arg(12000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercheEsatteSuColonneRade)->Arg(24000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercheEsatteSuColonneRade)->Arg(240000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercheEsatteSuTrecentoColonne)->Arg(24000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RicercheEsatteSuTrecentoColonne)->Arg(48000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
