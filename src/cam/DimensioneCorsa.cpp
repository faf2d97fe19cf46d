// The size of a run, measured before the run clears or writes anything: the
// steps its law table asks for at the calculation step, and the result rows those
// steps give at the display step. A table whose widths are huge (1e6, 1e308) or a
// step far below the widths would otherwise walk for minutes, fill the memory and
// stop only at the sheet's last row with half its files written. A table without
// a first law is refused at the same point: its run would sample nothing and leave
// empty files behind.
#include <algorithm>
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
// A table that passes the bounds even at a step of one degree (or millimetre) has
// a width at fault, not a step.
constexpr double PassoUnitario = 1;
// A width cell accounts for its row when it equals the row's width up to the error
// of the sums that make the abscissae.
constexpr double TolleranzaAmpiezza = 1e-9;

// A cell as a number, or nothing when it is not one: such a cell stops the run
// where it always has (13 naming it), so the measure leaves it to the run.
std::optional<double> NumeroSeLeggibile(const ValoreCella& v) {
    try {
        return v.Numero();
    } catch (const runtime::ErroreRuntime&) {
        return std::nullopt;
    }
}

std::optional<double> NumeroSeLeggibile(const spreadsheet::Application& app, long riga, long colonna) {
    return NumeroSeLeggibile(ValoreCella(app.Cells(riga, colonna).Value()));
}

std::string Numero(double n) { return runtime::FormaGenerale(n); }

// The cam types whose run walks the law table; the reverse runs and the feed
// screw read inputs of their own.
bool TipoConTabella(int tipo) { return tipo == 2 || (tipo >= 5 && tipo <= 9); }

// The cam type of the active sheet; 0 when A2 is no number (the run reports that).
int TipoCamma(const spreadsheet::Application& app) {
    try {
        return LeggiIntero(app, "A2");
    } catch (const runtime::ErroreRuntime&) {
        return 0;
    }
}

// The column of the base rows' law names: E with the name "legge", C without.
long ColonnaNomi(const spreadsheet::Application& app) { return HaNome(app, "legge") ? ColonnaE : ColonnaC; }

// The steps of a run: C20 and C21 as the cells hold them, and the steps the run
// takes after its own corrections.
struct PassiCorsa {
    int tipo = 0;
    double c20 = 0, c21 = 0;
    double calcolo = 0, visualizzazione = 0;
};

std::optional<PassiCorsa> LeggiPassi(const spreadsheet::Application& app) {
    PassiCorsa p;
    p.tipo = TipoCamma(app);
    if (!TipoConTabella(p.tipo)) return std::nullopt;
    if (p.tipo == 9) {
        // The lobed cam computes at one degree whatever C20 and C21 hold.
        p.calcolo = p.visualizzazione = 1;
        return p;
    }
    const auto passo = NumeroSeLeggibile(LeggiTenuto(app, "C20"));
    const auto righe = NumeroSeLeggibile(LeggiTenuto(app, "C21"));
    if (!passo || !righe) return std::nullopt;
    p.c20 = *passo;
    p.c21 = *righe;
    // The step checks of the run, without their messages and writes.
    p.calcolo = *passo < PassoMinimoCalcolo ? 10 * PassoMinimoCalcolo : *passo;
    p.visualizzazione = std::max(*righe, p.tipo == 5 ? p.calcolo : 5 * p.calcolo);
    return p;
}

// The same steps, none finer than one unit.
PassiCorsa PassiUnitari(PassiCorsa p) {
    p.calcolo = std::max(p.calcolo, PassoUnitario);
    p.visualizzazione = std::max(p.visualizzazione, p.tipo == 5 ? p.calcolo : 5 * p.calcolo);
    return p;
}

bool EntroILimiti(const DimensioneCorsa& d) { return d.passi <= MassimoPassiCorsa && d.righe <= RigheTabella; }

// The cell that makes row r as wide as it is: its width cell C when that accounts
// for the width, otherwise the next row's abscissa (always so in the older layout,
// whose column C holds the law names).
void SegnaCellaAmpiezza(const spreadsheet::Application& app, bool conNomeLegge, long r, double ampiezza,
                        double fine, DimensioneCorsa& d) {
    if (conNomeLegge) {
        const auto larghezza = NumeroSeLeggibile(app, r, ColonnaC);
        if (larghezza && std::fabs(std::fabs(*larghezza) - ampiezza) <= TolleranzaAmpiezza * ampiezza) {
            d.cellaAmpiezza = Indirizzo(r, ColonnaC);
            d.valoreAmpiezza = *larghezza;
            return;
        }
    }
    d.cellaAmpiezza = Indirizzo(r + 1, ColonnaA);
    d.valoreAmpiezza = fine;
}

DimensioneCorsa Misura(const spreadsheet::Application& app, const PassiCorsa& p) {
    DimensioneCorsa d;
    // Steps between two rows: the plate cam rounds the ratio, the others count
    // steps modulo the rounded ratio.
    const double rapporto = std::max(1.0, runtime::ArrotondaPari(p.visualizzazione / p.calcolo));
    d.passo = p.calcolo;

    const long colonnaNome = ColonnaNomi(app);
    const bool conNomeLegge = colonnaNome == ColonnaE;
    for (long r = PrimaRigaBase; r <= UltimaRigaBase; ++r) {
        const spreadsheet::Valore nome = app.Cells(r, colonnaNome).Value();
        if (nome.IsError()) break;
        const std::string legge = nome.ComeTesto();
        if (legge.empty() || legge == "fine") break;
        const auto inizio = NumeroSeLeggibile(app, r, ColonnaA);
        // A row ends at the next row's abscissa, as the run takes it: the last row
        // of a full table at A127, the first row of the superposed laws (at the
        // start of the motion in the templates, so that the run walks back there).
        const auto fine = NumeroSeLeggibile(app, r + 1, ColonnaA);
        if (!inizio || !fine) break;
        const double ampiezza = std::fabs(*fine - *inizio);
        // The row's steps: its whole width at the calculation step, both ends
        // included (a shared end is counted twice: the measure may only be larger).
        // A width beyond any bound counts as 1e300 steps, so that the sum stays a
        // number to print.
        d.passi += std::min(std::floor(ampiezza / p.calcolo) + 1, 1e300);
        d.righe = std::ceil(d.passi / rapporto) + RigheAggiunte;
        if (d.cellaAmpiezza.empty() && !EntroILimiti(d)) SegnaCellaAmpiezza(app, conNomeLegge, r, ampiezza, *fine, d);
    }
    return d;
}

std::string CellaConValore(const std::string& indirizzo, double valore) { return indirizzo + " = " + Numero(valore); }

} // namespace

void MostraRifiuto(const std::string& italiano, const std::string& dettaglio) {
    ui::MsgBox(ModLingua::Traduci(italiano) + "\r" + dettaglio, ui::vbCritical | ui::vbOKOnly);
}

void RifiutaCalcolo(const std::string& italiano, const std::string& dettaglio) {
    MostraRifiuto(italiano, dettaglio);
    FermaCalcolo();
}

std::string Conteggio(double quanti, const std::string& italiano, double massimo) {
    return Numero(std::min(quanti, 1e300)) + " " + ModLingua::Traduci(italiano) + " (max " + Numero(massimo) + ")";
}

DimensioneCorsa MisuraCorsa(const spreadsheet::Application& app) {
    const auto passi = LeggiPassi(app);
    return passi ? Misura(app, *passi) : DimensioneCorsa{};
}

void ControllaDimensioneCorsa(const spreadsheet::Application& app) {
    const auto passi = LeggiPassi(app);
    if (!passi) return;
    const DimensioneCorsa d = Misura(app, *passi);
    if (EntroILimiti(d)) return;
    // The cell at fault: a width too large even at a step of one unit, else the
    // step that the widths need larger (the display step when only the rows pass
    // their bound).
    const DimensioneCorsa unitaria = Misura(app, PassiUnitari(*passi));
    std::string titolo, cella;
    if (!EntroILimiti(unitaria)) {
        titolo = "Calcolo non eseguito: ampiezza troppo grande nella tabella delle leggi";
        cella = CellaConValore(unitaria.cellaAmpiezza, unitaria.valoreAmpiezza);
    } else if (d.passi > MassimoPassiCorsa) {
        titolo = "Calcolo non eseguito: passo troppo piccolo per le ampiezze della tabella";
        cella = CellaConValore("C20", passi->c20);
    } else {
        titolo = "Calcolo non eseguito: passo di visualizzazione troppo piccolo per le ampiezze della tabella";
        cella = CellaConValore("C21", passi->c21);
    }
    RifiutaCalcolo(titolo, cella + ": " + Conteggio(d.passi, "passi di calcolo", MassimoPassiCorsa) + ", " +
                               Conteggio(d.righe, "righe di risultati", RigheTabella));
}

void ControllaPrimaLegge(const spreadsheet::Application& app) {
    if (!TipoConTabella(TipoCamma(app))) return;
    const long colonna = ColonnaNomi(app);
    const spreadsheet::Valore nome = app.Cells(PrimaRigaBase, colonna).Value();
    // An error value stops the run where it reads the name, naming the cell.
    if (nome.IsError()) return;
    const std::string legge = nome.ComeTesto();
    if (!legge.empty() && legge != "fine") return;
    const std::string cella = Indirizzo(PrimaRigaBase, colonna);
    RifiutaCalcolo("Calcolo non eseguito: nessuna legge di moto nella tabella",
                   legge.empty() ? cella + ": " + ModLingua::Traduci("cella vuota") : cella + " = " + legge);
}

} // namespace ModPrincipale
