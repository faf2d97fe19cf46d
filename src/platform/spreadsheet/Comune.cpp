/*
 * Shared helpers for the handle classes: raisers of the fixed error numbers 91, 438 and 1004,
 * checks on sheet-name text, the test for the active sheet, and the conversion of a value written
 * into a cell into what is stored.
 */
#include "platform/spreadsheet/Comune.h"

#include <cmath>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace spreadsheet::dettaglio {

void OggettoNonImpostato() { runtime::Solleva(91, "Object variable or With block variable not set"); }

void NonSupportato() { runtime::Solleva(438, "Object doesn't support this property or method"); }

void ErroreHost(const std::string& descrizione) { runtime::Solleva(runtime::ErrDefinitoApplicazione, descrizione); }

bool TestoPerAttributo(const std::string& testo) {
    // The check is byte by byte, which is enough because control characters and DEL are single
    // bytes in UTF-8.
    for (unsigned char c : testo)
        if (c < 0x20 || c == 0x7F) return false;
    // The two excluded characters are searched for as their encoded byte sequences.
    return testo.find("\xEF\xBF\xBE") == std::string::npos && testo.find("\xEF\xBF\xBF") == std::string::npos;
}

bool NomeFoglioValido(const std::string& nome) {
    std::size_t n = runtime::Lunghezza(nome);
    if (n == 0 || n > 31) return false;
    if (nome.find_first_of(":\\/?*[]") != std::string::npos) return false;
    return TestoPerAttributo(nome) && nome.front() != '\'' && nome.back() != '\'';
}

bool FoglioAttivo(const Foglio& f) {
    auto app = f.cartella->applicazione.lock();
    // Gives false when the application has expired or another workbook is active.
    if (!app || app->attiva.get() != f.cartella) return false;
    const Cartella& c = *f.cartella;
    // The index is bounds-checked before the pointer comparison.
    return c.foglioAttivo < c.fogli.size() && c.fogli[c.foglioAttivo].get() == &f;
}

Valore ValoreDaScrivere(const Valore& v) {
    if (v.IsNumero()) {
        if (!std::isfinite(v.Numero())) runtime::Solleva(runtime::ErrOverflow);
        return v;
    }
    if (!v.IsTesto()) return v;
    const std::string& t = v.Testo();
    // Tested before the apostrophe, so "" becomes Empty while "'" becomes empty text; "'12" stays
    // the text "12", and "12" becomes the number 12.
    if (t.empty()) return Valore();
    if (t.front() == '\'') return t.substr(1);
    double numero = 0;
    if (runtime::LeggeComeNumero(t, &numero)) return numero;
    return v;
}

} // namespace spreadsheet::dettaglio
