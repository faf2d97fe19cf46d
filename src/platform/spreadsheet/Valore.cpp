/*
 * Implements the exact reads and conversions of Valore, and the names of cell error values. One
 * table pairs each ErroreCella with the text a cell shows, and it serves both directions. Every
 * exact reader and conversion raises a type mismatch through TipoSbagliato for a kind it does not
 * take. ConfrontaValori settles which side counts as text, then builds on ComeTesto or ComeNumero.
 */
#include "platform/spreadsheet/Valore.h"

#include <ostream>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace spreadsheet {

namespace {

struct NomeErrore {
    ErroreCella errore;
    const char* testo;
};

constexpr NomeErrore NomiErrori[] = {
    {ErroreCella::Nullo, "#NULL!"}, {ErroreCella::Div0, "#DIV/0!"}, {ErroreCella::Valore, "#VALUE!"},
    {ErroreCella::Rif, "#REF!"},    {ErroreCella::Nome, "#NAME?"},  {ErroreCella::Num, "#NUM!"},
    {ErroreCella::NonDisp, "#N/A"},
};

[[noreturn]] void TipoSbagliato() { runtime::Solleva(runtime::ErrTipoNonCorrispondente); }

} // namespace

std::string TestoErrore(ErroreCella e) {
    for (const auto& n : NomiErrori)
        if (n.errore == e) return n.testo;
    // A value not in the table shows as #VALUE!.
    return "#VALUE!";
}

bool ErroreDaTesto(std::string_view testo, ErroreCella* errore) {
    for (const auto& n : NomiErrori) {
        if (testo == n.testo) {
            // The match is exact, so case counts; errore may be null when only the test is wanted.
            if (errore) *errore = n.errore;
            return true;
        }
    }
    return false;
}

double Valore::Numero() const {
    if (!IsNumero()) TipoSbagliato();
    return std::get<double>(v_);
}

std::string Valore::TestoUtf8(std::string s) {
    // Valid text is kept as it is; only ill-formed text is rebuilt.
    if (runtime::Utf8Valido(s)) return s;
    return runtime::Utf8Sano(s);
}

const std::string& Valore::Testo() const {
    if (!IsTesto()) TipoSbagliato();
    return std::get<std::string>(v_);
}

bool Valore::Booleano() const {
    if (!IsBooleano()) TipoSbagliato();
    return std::get<bool>(v_);
}

ErroreCella Valore::Errore() const {
    if (!IsError()) TipoSbagliato();
    return std::get<ErroreCella>(v_);
}

double Valore::ComeNumero() const {
    switch (TipoValore()) {
    case Tipo::Vuoto: return 0;
    case Tipo::Numero: return std::get<double>(v_);
    case Tipo::Testo: return runtime::NumeroDaTesto(std::get<std::string>(v_));
    case Tipo::Booleano: return std::get<bool>(v_) ? -1 : 0;
    case Tipo::Errore: break;
    }
    // Error values break out of the switch into the mismatch, so no value is returned for them.
    TipoSbagliato();
}

std::string Valore::ComeTesto() const {
    switch (TipoValore()) {
    case Tipo::Vuoto: return {};
    case Tipo::Numero: return runtime::FormaGenerale(std::get<double>(v_));
    case Tipo::Testo: return std::get<std::string>(v_);
    case Tipo::Booleano: return std::get<bool>(v_) ? "True" : "False";
    case Tipo::Errore: break;
    }
    TipoSbagliato();
}

int16_t Valore::ComeIntero() const { return runtime::InteroCorto(ComeNumero()); }

int ConfrontaValori(const Valore& a, const Valore& b) {
    // Empty against Empty is text on neither side, so both read as 0 and compare equal. Empty
    // against "abc" compares "" with "abc" and gives -1, and 5 against "5" gives -1 because only
    // the right side is text.
    if (a.IsError() || b.IsError()) TipoSbagliato();
    // Empty takes the kind of the other side; two Empty values are equal.
    const bool testoA = a.IsTesto() || (a.IsEmpty() && b.IsTesto());
    const bool testoB = b.IsTesto() || (b.IsEmpty() && a.IsTesto());
    if (testoA != testoB) return testoA ? 1 : -1;
    if (testoA) {
        const int c = a.ComeTesto().compare(b.ComeTesto());
        // compare may give any magnitude; this brings it to -1, 0 or 1.
        return (c > 0) - (c < 0);
    }
    const double x = a.ComeNumero(), y = b.ComeNumero();
    // Booleans go through ComeNumero, so True (-1) is below False (0) and below any positive
    // number.
    return (x > y) - (x < y);
}

std::string Descrivi(const Valore& v) {
    switch (v.TipoValore()) {
    case Valore::Tipo::Vuoto: return "<Empty>";
    case Valore::Tipo::Numero: return runtime::FormaGenerale(v.Numero());
    case Valore::Tipo::Testo: return "\"" + v.Testo() + "\"";
    case Valore::Tipo::Booleano: return v.Booleano() ? "True" : "False";
    case Valore::Tipo::Errore: return TestoErrore(v.Errore());
    }
    // Reached only for a Tipo outside the five cases.
    return {};
}

std::ostream& operator<<(std::ostream& os, const Valore& v) { return os << Descrivi(v); }

} // namespace spreadsheet
