/*
 * Walks the law table row by row from 27, asking on each row which column holds the law name. Each
 * row goes to a callback until the end rule matches or the last row is passed. Errors go to the
 * caller's ErroriIgnorati when one is given, otherwise to a local one.
 */
#include "export/TabellaLeggi.h"

#include "export/CelleRisultati.h"

namespace TabellaLeggi {

bool FineOVuota(const spreadsheet::Valore& legge) {
    return spreadsheet::ConfrontaValori(legge, "fine") == 0 || spreadsheet::ConfrontaValori(legge, "") == 0;
}

bool NomeVuoto(const spreadsheet::Valore& legge) { return legge.ComeTesto().empty(); }

namespace {

long Colonna(const spreadsheet::Application& excel, ColonnaNome colonna, runtime::ErroriIgnorati& ignora) {
    if (colonna == ColonnaNome::E) return CelleRisultati::E;
    ignora.Clear();
    ignora([&] { excel.Goto("legge"); });
    // The name look-up is tried, and only the application-defined error means the older layout,
    // column C. Any other error, or none, keeps E.
    return ignora.Err().Number == runtime::ErrDefinitoApplicazione ? CelleRisultati::C : CelleRisultati::E;
}

} // namespace

long Percorri(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio, const Percorso& p,
              runtime::ErroriIgnorati* ignora, const std::function<void(long, const spreadsheet::Valore&)>& riga) {
    runtime::ErroriIgnorati proprio;
    runtime::ErroriIgnorati& errori = ignora ? *ignora : proprio;
    spreadsheet::Valore legge;
    for (long r = PrimaRiga; r <= p.ultimaRiga; ++r) {
        const long colonna = Colonna(excel, p.colonna, errori);
        if (ignora) {
            errori([&] { legge = foglio.Cells(r, colonna).Value(); });
            if (errori.Se([&] { return p.fine(legge); })) return r;
        } else {
            legge = foglio.Cells(r, colonna).Value();
            if (p.fine(legge)) return r;
        }
        riga(r, legge);
    }
    return 0;
}

} // namespace TabellaLeggi
