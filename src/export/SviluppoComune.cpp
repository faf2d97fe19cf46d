/*
 * Helpers shared by the two development drawings. PercorriRighe and LeggiRiga turn the law table
 * into numbered segments, each read from its row and the row below. The label functions build the
 * dimension texts. QuoteLeggi places a dimension by selecting two sketch entities, with each call
 * going through the shared ErroriIgnorati so that a failed step skips only itself. Impostazioni
 * records which SolidWorks settings it changed, so Ripristina or the destructor puts back only
 * those.
 */
#include "export/SviluppoComune.h"

#include <cmath>

#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "export/TabellaLeggi.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "services/ImpostazioniUtente.h"

namespace ModSolidWorks::Sviluppo {

void PercorriRighe(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                   const std::function<void(long, long, const std::string&)>& riga) {
    // The name is in column E and the walk ends at the first empty name, up to row 500. The
    // nullptr ignora means a failing cell read or rule leaves the walk instead of being skipped.
    const TabellaLeggi::Percorso percorso{UltimaRigaLeggi, TabellaLeggi::ColonnaNome::E, TabellaLeggi::NomeVuoto};
    TabellaLeggi::Percorri(excel, foglio, percorso, nullptr, [&](long r, const spreadsheet::Valore& legge) {
        // i counts from 0 at row 27. For example, row 59 gives i = 32, and its end point fills
        // slot 33, the last of the 34. Row 60 (i = 33) raises 9.
        const long i = r - PrimaRigaLeggi;
        // The point table holds the ends of 33 segments: no room for a 34th.
        if (static_cast<std::size_t>(i) + 1 >= PuntiLegge) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
        riga(i, r, legge.ComeTesto());
    });
}

// Row r holds the segment's start and row r + 1 its end, so the last segment reads the row that
// holds the empty name.
LeggeRiga LeggiRiga(const spreadsheet::Worksheet& foglio, long r, const std::string& nome) {
    LeggeRiga l;
    l.nome = nome;
    l.a0 = CelleRisultati::Numero(foglio, r, CelleRisultati::A);
    l.a1 = CelleRisultati::Numero(foglio, r + 1, CelleRisultati::A);
    l.b0 = CelleRisultati::Numero(foglio, r, CelleRisultati::B);
    l.b1 = CelleRisultati::Numero(foglio, r + 1, CelleRisultati::B);
    return l;
}

std::string EtichettaFaseIniziale(double a) {
    // For example, a = -7.125 gives 7.12 (a half to even), shown with the locale's separator.
    return "fase iniziale " + runtime::FormaLocale(runtime::ArrotondaPari(std::fabs(a), 2)) + "°";
}

std::string EtichettaSegmento(double w, const std::string& legge) {
    // The width is made non-negative first, so the signed form always starts with its space. For
    // example, w = -90 gives " 90° " followed by the law name.
    return runtime::FormaConSegno(runtime::ArrotondaPari(std::fabs(w), ImpostazioniUtente::NumDecimali)) + "° " +
           runtime::Maiuscolo(legge);
}

std::string NomeBase(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio) {
    const std::string e6 = foglio.Range("E6").Value().ComeTesto();
    if (!e6.empty()) return e6;
    return ModPrincipale::TogliEstensione(spreadsheet::Valore(excel.ActiveWorkbook().Name()));
}

long RigheInUso(const spreadsheet::Worksheet& foglio, long colonna) {
    long n = 0;
    while (CelleRisultati::Pieno(foglio, CelleRisultati::PrimaRiga + n, colonna)) ++n;
    return n;
}

void QuoteLeggi::FaseIniziale(const cad::solidworks::EntitaSchizzo& primo,
                              const std::function<cad::solidworks::EntitaSchizzo()>& creaZero, double x, double y,
                              double a27) const {
    cad::solidworks::EntitaSchizzo zero;
    cad::solidworks::QuotaVisualizzata q;
    // The zero point is created first. Then the selection is cleared and both points are added to
    // it for the dimension. A failed statement leaves its variable empty, and the later steps
    // still run.
    ignora_([&] { zero = creaZero(); });
    ignora_([&] { doc_.ClearSelection2(true); });
    ignora_([&] { primo.Select2(true, dati_); });
    ignora_([&] { zero.Select2(true, dati_); });
    ignora_([&] { q = doc_.AddHorizontalDimension2(x, y, 0); });
    ignora_([&] { q.PrimoInterruttore(true); });
    ignora_([&] { q.SecondoInterruttore(true); });
    ignora_([&] { q.SetText(0, EtichettaFaseIniziale(a27)); });
    ignora_([&] { q.SecondoInterruttore(false); });
}

cad::solidworks::QuotaVisualizzata QuoteLeggi::Segmento(const cad::solidworks::EntitaSchizzo& p0,
                                                        const cad::solidworks::EntitaSchizzo& p1, double xh, double yh,
                                                        const std::string& etichetta, bool primoInterruttore,
                                                        double xv, double yv) const {
    cad::solidworks::QuotaVisualizzata q, verticale;
    // Nothing is cleared before these selections, so callers clear the selection before calling.
    ignora_([&] { p0.Select2(true, dati_); });
    ignora_([&] { p1.Select2(true, dati_); });
    ignora_([&] { q = doc_.AddHorizontalDimension2(xh, yh, 0); });
    if (primoInterruttore) ignora_([&] { q.PrimoInterruttore(true); });
    ignora_([&] { q.SecondoInterruttore(true); });
    ignora_([&] { q.SetText(0, etichetta); });
    ignora_([&] { q.SecondoInterruttore(false); });
    // The same two points are selected again so the vertical dimension is made from them alone.
    // Only that dimension is given back.
    ignora_([&] { doc_.ClearSelection2(true); });
    ignora_([&] { p0.Select2(true, dati_); });
    ignora_([&] { p1.Select2(true, dati_); });
    ignora_([&] { verticale = doc_.AddVerticalDimension2(xv, yv, 0); });
    ignora_([&] { verticale.PrimoInterruttore(true); });
    ignora_([&] { verticale.SecondoInterruttore(true); });
    ignora_([&] { verticale.SecondoInterruttore(false); });
    return verticale;
}

// Ripristina clears its flags, so after an explicit call the destructor puts nothing back again.
Impostazioni::~Impostazioni() { Ripristina(); }

void Impostazioni::Sospendi(bool ancheSecondo) {
    sospeso_ = true;
    app_.CommandInProgress(false);
    if (ancheSecondo) {
        secondo_ = true;
        app_.UserControl(false);
    }
}

void Impostazioni::SpegniPreferenza() {
    preferenza_ = app_.GetUserPreferenceToggle(10);
    preferenzaLetta_ = true;
    app_.SetUserPreferenceToggle(10, false);
}

void Impostazioni::RipristinaPreferenza() {
    if (!preferenzaLetta_) return;
    preferenzaLetta_ = false;
    app_.SetUserPreferenceToggle(10, preferenza_);
}

void Impostazioni::Ripristina() {
    runtime::ErroriIgnorati ignora;
    ignora([&] { RipristinaPreferenza(); });
    // Only what Sospendi changed is put back, in this order: preference, application state, second
    // switch. Each step ignores its error, so the later steps still run.
    if (sospeso_) ignora([&] { app_.CommandInProgress(true); });
    if (secondo_) ignora([&] { app_.UserControl(true); });
    preferenzaLetta_ = sospeso_ = secondo_ = false;
}

} // namespace ModSolidWorks::Sviluppo
