// The ME10 macro and the SolidDesigner lisp file.
#include "cam/ModME10.h"

#include "cam/CalcoloInterno.h"
#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModME10 {

std::string FileMacroME10;
std::string FileLspSolidDesigner;
std::string RegolaMacroME10;

namespace {

struct Punto {
    double x = 0, y = 0;
};

std::string Numero(double v) { return runtime::FormatoNumero(v, "#######0.000"); }
std::string Testo(const Punto& p) { return Numero(p.x) + "," + Numero(p.y); }

// A cell as the macro reads it: empty 0, a text that is no number raises 13 naming the cell.
double ValoreDi(const spreadsheet::Range& cella) {
    return ModPrincipale::NumeroDellaCella(cella.Value(), cella.Row(), cella.Column());
}

// An angle in degrees as arc length on the radius Scala, when Scala is above 0.
double Ascissa(double x, double scala) {
    if (scala > 0) return runtime::Controllato(scala * ModLeggi::PiGreco * x / 180);
    return x;
}

Punto PuntoDi(const spreadsheet::Range& cella, double scala) {
    return {Ascissa(ValoreDi(cella), scala), ValoreDi(cella.Offset(0, 1))};
}

} // namespace

void ScriviMacroME10(const ModPrincipale::NomeUscita& Macro, const std::string& PrimaCella,
                     const std::string& UltimaCella, double Scala, double Distanza) {
    const spreadsheet::Application app = spreadsheet::ApplicazioneInEsecuzione();
    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    const int file = ModPrincipale::ApriUscita(Macro);
    runtime::StampaRiga(file, "BSPLINE");

    const spreadsheet::Range prima = foglio.Range(PrimaCella);
    const spreadsheet::Range ultima = foglio.Range(UltimaCella);
    const Punto primo = PuntoDi(prima, Scala);

    // The point that names the closed curve to the two offsets is taken on the row
    // whose number is half the rows between the two cells, as the macro has always
    // done: for a table of 361 rows from row 9 that is row 180, well inside it. A
    // short table has no such row: then the middle row of the range stands in, so
    // the offsets never name a point that is not on the curve.
    const long rigaScelta = static_cast<long>(runtime::Int((ultima.Row() - prima.Row()) / 2.0));
    // A last cell above the first names no rows, not the rows between them read
    // upwards: a run whose law table is empty has no result row, and the
    // headings above the table are no points. The curve then has no point.
    const bool conRighe = ultima.Row() >= prima.Row();
    const spreadsheet::Range celle = conRighe ? foglio.Range(prima, ultima) : spreadsheet::Range();
    const long mezzo = conRighe ? (celle.Count() - 1) / 2 : 0;
    Punto scelto, diMezzo, corrente;
    bool trovato = false;
    long indice = 0;
    for (const spreadsheet::Range& cella : celle) {
        const double precedente = corrente.x;
        corrente = PuntoDi(cella, Scala);
        if (cella.Row() == rigaScelta) {
            scelto = corrente;
            trovato = true;
        }
        if (indice == mezzo) diMezzo = corrente;
        // Repeated angles give no double points; the first row is always written.
        if (indice == 0 || corrente.x != precedente) runtime::StampaRiga(file, Testo(corrente));
        ++indice;
    }
    if (!trovato) scelto = diMezzo;
    // The last cell's point, even when its row was left out as a repeat.
    const Punto ultimo = corrente;

    if (Scala < 0) runtime::StampaRiga(file, "CLOSED");
    runtime::StampaRiga(file, "END");
    const std::string inizio = "EQUIDISTANCE " + Numero(Distanza) + " ";
    if (Scala < 0) {
        // Towards the centre, then outwards.
        runtime::StampaRiga(file, inizio + Testo(scelto) + " " + Testo({0, 0}) + " END");
        runtime::StampaRiga(file, inizio + Testo(scelto) + " " + Testo({1.1 * scelto.x, 1.1 * scelto.y}) + " END");
    } else {
        // One side of the curve each: below and above its first point.
        const std::string tratto = inizio + Testo(ultimo) + " " + Testo(primo) + " ";
        runtime::StampaRiga(file, tratto + Testo({primo.x - 2, primo.y - 2}) + " END");
        runtime::StampaRiga(file, tratto + Testo({primo.x - 2, primo.y + 2}) + " END");
    }
    runtime::StampaRiga(file, "CHANGE_COLOR YELLOW " + Testo(ultimo) + " END");
    runtime::StampaRiga(file, "CHANGE_LINETYPE DOT_CENTER " + Testo(ultimo) + " END");
    runtime::ChiudiFile(file);
}

void ScriviLspSolidDesigner(int16_t& CodiceTipo, const spreadsheet::Valore& Raggio, spreadsheet::Application& App) {
    if (CodiceTipo != 2 && CodiceTipo != 5) return;
    ModPrincipale::ScriviCellaStato(App, "/");
    const ModPrincipale::NomeUscita lisp = ModPrincipale::UscitaDelFoglio(App, ".lsp");
    FileLspSolidDesigner = lisp.percorso;
    const int file = ModPrincipale::ApriUscita(lisp);
    runtime::StampaRiga(file, CodiceTipo == 2 ? "bspline_int" : "bspline_int :closed");

    const spreadsheet::Worksheet foglio = App.ActiveSheet();
    // The list ends two rows before the last filled cell of column K, for both
    // types: the last two rows of a result table are never part of it.
    constexpr long K = 11, L = 12, R = 18, S = 19;
    const auto numero = [&](long riga, long colonna) { return ValoreDi(foglio.Cells(riga, colonna)); };
    for (long riga = 9; !ModPrincipale::CellaVuota(foglio.Cells(riga + 2, K).Value()); ++riga) {
        Punto p;
        if (CodiceTipo == 2) {
            const double raggio = ModPrincipale::ValoreCella(Raggio).Numero();
            p = {runtime::Controllato(raggio * ModLeggi::PiGreco * numero(riga, K) / 180), numero(riga, L)};
        } else {
            p = {numero(riga, R), numero(riga, S)};
        }
        runtime::StampaRiga(file, Testo(p));
    }
    runtime::StampaRiga(file, "complete");
    runtime::ChiudiFile(file);
}

} // namespace ModME10
