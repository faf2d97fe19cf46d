// The size of a run, measured before the run clears or writes anything: the
// steps its law table asks for at the calculation step, and the result rows those
// steps give at the display step. A table whose widths are huge (1e6, 1e308) or a
// step far below the widths would otherwise walk for minutes, fill the memory and
// stop only at the sheet's last row with half its files written.
#include <cmath>
#include <optional>
#include <string>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

constexpr long PrimaRigaBase = 27, UltimaRigaBase = 126;
constexpr long ColonnaA = 1, ColonnaC = 3, ColonnaE = 5;
// The result table starts below row 8 and ends at the sheet's last row.
constexpr double RigheTabella = static_cast<double>(spreadsheet::MaxRighe - 8);
// Rows written besides those the display step counts: the first delayed row and
// the closing row.
constexpr double RigheAggiunte = 2;

// A cell as a number, or nothing when it is not one: such a cell stops the run
// where it always has (13 naming it), so the measure leaves it to the run.
std::optional<double> NumeroSeLeggibile(const ValoreCella& v) {
    try {
        return v.Numero();
    } catch (const runtime::ErroreRuntime&) {
        return std::nullopt;
    }
}

std::string Numero(double n) { return runtime::FormaGenerale(n); }

[[noreturn]] void Rifiuta(const std::string& perche) {
    ui::MsgBox(ModLingua::Traduci("Calcolo non eseguito: passo troppo piccolo per le ampiezze della tabella") + "\r" +
                   perche,
               ui::vbCritical | ui::vbOKOnly);
    FermaCalcolo();
}

} // namespace

DimensioneCorsa MisuraCorsa(const spreadsheet::Application& app) {
    DimensioneCorsa d;
    int tipo = 0;
    try {
        tipo = LeggiIntero(app, "A2");
    } catch (const runtime::ErroreRuntime&) {
        return d;
    }
    // Only the cam types whose run walks the law table; the others (and an
    // undefined type) go their own way.
    if (tipo != 2 && !(tipo >= 5 && tipo <= 9)) return d;
    double calcolo = 0, visualizzazione = 0;
    if (tipo == 9) {
        // The lobed cam computes at one degree whatever C20 and C21 hold.
        calcolo = visualizzazione = 1;
    } else {
        const auto passo = NumeroSeLeggibile(LeggiTenuto(app, "C20"));
        const auto righe = NumeroSeLeggibile(LeggiTenuto(app, "C21"));
        if (!passo || !righe) return d;
        // The step checks of the run, without their messages and writes.
        calcolo = *passo < PassoMinimoCalcolo ? 10 * PassoMinimoCalcolo : *passo;
        visualizzazione = std::max(*righe, tipo == 5 ? calcolo : 5 * calcolo);
    }
    // Steps between two rows: the plate cam rounds the ratio, the others count
    // steps modulo the rounded ratio.
    const double rapporto = std::max(1.0, runtime::ArrotondaPari(visualizzazione / calcolo));
    d.passo = calcolo;

    const bool conNomeLegge = HaNome(app, "legge");
    const long colonnaNome = conNomeLegge ? ColonnaE : ColonnaC;
    for (long r = PrimaRigaBase; r <= UltimaRigaBase; ++r) {
        const spreadsheet::Valore nome = app.Cells(r, colonnaNome).Value();
        if (nome.IsError()) break;
        const std::string legge = nome.ComeTesto();
        if (legge.empty() || legge == "fine") break;
        const auto inizio = NumeroSeLeggibile(ValoreCella(app.Cells(r, ColonnaA).Value()));
        const auto fine = NumeroSeLeggibile(ValoreCella(app.Cells(r + 1, ColonnaA).Value()));
        if (!inizio || !fine) break;
        // The row's steps: its whole width at the calculation step, both ends
        // included (a shared end is counted twice: the measure may only be larger).
        // A width beyond any bound counts as 1e300 steps, so that the sum stays a
        // number to print.
        d.passi += std::min(std::floor(std::fabs(*fine - *inizio) / calcolo) + 1, 1e300);
        d.righe = std::ceil(d.passi / rapporto) + RigheAggiunte;
        // The width cell of the row where the run would pass a bound: column C in
        // the workbooks of the templates, otherwise the end abscissa of the row.
        if (d.cellaAmpiezza.empty() && !(d.passi <= MassimoPassiCorsa && d.righe <= RigheTabella))
            d.cellaAmpiezza = conNomeLegge ? Indirizzo(r, ColonnaC) : Indirizzo(r + 1, ColonnaA);
    }
    return d;
}

void ControllaDimensioneCorsa(const spreadsheet::Application& app) {
    const DimensioneCorsa d = MisuraCorsa(app);
    if (d.passi <= MassimoPassiCorsa && d.righe <= RigheTabella) return;
    Rifiuta("C20 = " + Numero(d.passo) + ", C21, " + d.cellaAmpiezza + ": " + Numero(d.passi) + " " +
            ModLingua::Traduci("passi di calcolo") + " (max " + Numero(MassimoPassiCorsa) + "), " + Numero(d.righe) +
            " " + ModLingua::Traduci("righe di risultati") + " (max " + Numero(RigheTabella) + ")");
}

} // namespace ModPrincipale
