#include "platform/spreadsheet/Comune.h"

#include <cmath>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"

namespace spreadsheet::dettaglio {

void OggettoNonImpostato() { runtime::Solleva(91, "Object variable or With block variable not set"); }

void NonSupportato() { runtime::Solleva(438, "Object doesn't support this property or method"); }

void ErroreHost(const std::string& descrizione) { runtime::Solleva(runtime::ErrDefinitoApplicazione, descrizione); }

bool FoglioAttivo(const Foglio& f) {
    auto app = f.cartella->applicazione.lock();
    if (!app || app->attiva.get() != f.cartella) return false;
    const Cartella& c = *f.cartella;
    return c.foglioAttivo < c.fogli.size() && c.fogli[c.foglioAttivo].get() == &f;
}

Valore ValoreDaScrivere(const Valore& v) {
    if (v.IsNumero()) {
        if (!std::isfinite(v.Numero())) runtime::Solleva(runtime::ErrOverflow);
        return v;
    }
    if (!v.IsTesto()) return v;
    const std::string& t = v.Testo();
    if (t.empty()) return Valore();
    if (t.front() == '\'') return t.substr(1);
    double numero = 0;
    if (runtime::LeggeComeNumero(t, &numero)) return numero;
    return v;
}

} // namespace spreadsheet::dettaglio
