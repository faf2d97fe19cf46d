// Evaluating formulas with the host's rules: an empty cell is 0 to arithmetic
// and "" to text, texts that read as numbers take part in arithmetic, TRUE is 1,
// an error value in an operand is the result, and every failure of arithmetic
// is an error value in the cell, never an exception.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Jolly.h"
#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::formule {

namespace {

using dettaglio::Cartella;
using dettaglio::Foglio;

// What a node gives: a value, or a reference to an area of a sheet.
struct Esito {
    Valore valore;
    const Foglio* foglio = nullptr;
    Rettangolo area;
    bool EArea() const { return foglio != nullptr; }
};

Esito DaValore(Valore v) { return Esito{std::move(v), nullptr, {}}; }

// A number or the error that stops the computation.
struct Numero {
    double v = 0;
    bool errore = false;
    ErroreCella e = ErroreCella::Valore;
};

Numero Err(ErroreCella e) { return Numero{0, true, e}; }

// A text in formula arithmetic, read as the host reads it: blanks at either
// end, a sign, digits with the product's thousands separator between groups of
// three, the product's decimal separator, then an exponent ("1E3") or a percent
// sign ("50%"). The language runtime's own forms ("&H10", "1D2") are no number
// here, and neither is a date.
bool TestoComeNumero(std::string_view t, double* valore) {
    const char decimale = runtime::SeparatoreDecimale();
    const char migliaia = runtime::SeparatoreMigliaia();
    const bool conMigliaia = migliaia != decimale;
    std::size_t a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return false;
    t = t.substr(a, t.find_last_not_of(' ') - a + 1);
    auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    std::string numero;  // the number in the form from_chars reads
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') numero += t[i++];
    std::size_t cifreIntere = 0, gruppo = 0;
    bool raggruppato = false;
    for (; i < t.size(); ++i) {
        if (cifra(t[i])) {
            numero += t[i];
            ++cifreIntere;
            ++gruppo;
        } else if (conMigliaia && t[i] == migliaia && gruppo > 0 && (raggruppato ? gruppo == 3 : gruppo <= 3)) {
            raggruppato = true;
            gruppo = 0;
        } else {
            break;
        }
    }
    if (raggruppato && gruppo != 3) return false;
    std::size_t cifreDecimali = 0;
    if (i < t.size() && t[i] == decimale) {
        numero += '.';
        for (++i; i < t.size() && cifra(t[i]); ++i, ++cifreDecimali) numero += t[i];
    }
    if (cifreIntere + cifreDecimali == 0) return false;
    bool percento = false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        numero += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) numero += t[i++];
        std::size_t inizio = i;
        for (; i < t.size() && cifra(t[i]); ++i) numero += t[i];
        if (i == inizio) return false;
    } else if (i < t.size() && t[i] == '%') {
        percento = true;
        ++i;
    }
    if (i != t.size()) return false;
    const char* inizio = numero.data() + (numero[0] == '+' ? 1 : 0);
    double v = 0;
    auto [fine, errore] = std::from_chars(inizio, numero.data() + numero.size(), v);
    if (errore != std::errc() || fine != numero.data() + numero.size()) return false;
    *valore = percento ? v / 100 : v;
    return true;
}

Numero ANumero(const Valore& x) {
    switch (x.TipoValore()) {
    case Valore::Tipo::Vuoto: return {0};
    case Valore::Tipo::Numero: return {x.Numero()};
    case Valore::Tipo::Booleano: return {x.Booleano() ? 1.0 : 0.0};
    case Valore::Tipo::Testo: {
        double v = 0;
        if (TestoComeNumero(x.Testo(), &v)) return {v};
        return Err(ErroreCella::Valore);
    }
    case Valore::Tipo::Errore: return Err(x.Errore());
    }
    return Err(ErroreCella::Valore);
}

// A finite result, or #NUM!; the host has no number below the smallest normal
// double, so such a result is 0.
Valore Finito(double v) {
    if (!std::isfinite(v)) return ErroreCella::Num;
    if (std::fabs(v) < std::numeric_limits<double>::min()) return 0.0;
    return v;
}

// The host's last addition of a formula: operands of opposite signs that cancel
// out but for the rounding of their binary values (closer than 2^-48 of the
// smaller one) give exactly 0, as 0.1+0.2-0.3 does.
double SommaFinale(double a, double b) {
    double r = a + b;
    if ((a < 0) != (b < 0) && std::fabs(r) < std::min(std::fabs(a), std::fabs(b)) * 0x1p-48) return 0;
    return r;
}

// The host refuses the trigonometric functions of an argument this large or larger.
constexpr double LimiteTrigonometria = 134217728.0;  // 2^27

class Valutatore {
public:
    Valutatore(const Cartella& c, const Foglio& f) : cartella_(c), foglio_(f) {}

    Esito Nodo_(const Nodo& n) {
        switch (n.tipo) {
        case TipoNodo::Costante: return DaValore(n.costante);
        case TipoNodo::Mancante: return DaValore(Valore());
        case TipoNodo::Riferimento: return Riferimento(n);
        case TipoNodo::Nome: return Nome(n);
        case TipoNodo::Unario: {
            Valore x = Scalare(Nodo_(n.figli[0]));
            if (n.op == Operatore::Piu) return DaValore(x);
            Numero a = ANumero(x);
            if (a.errore) return DaValore(a.e);
            return DaValore(Finito(-a.v));
        }
        case TipoNodo::Percento: {
            Numero a = ANumero(Scalare(Nodo_(n.figli[0])));
            if (a.errore) return DaValore(a.e);
            return DaValore(Finito(a.v / 100));
        }
        case TipoNodo::Binario: return DaValore(Binario(n, false));
        case TipoNodo::Funzione: return Funzione(n);
        }
        return DaValore(ErroreCella::Valore);
    }

    Valore Scalare(const Esito& e) const {
        if (!e.EArea()) return e.valore;
        if (e.area.riga1 == e.area.riga2 && e.area.colonna1 == e.area.colonna2)
            return e.foglio->ValoreIn(e.area.riga1, e.area.colonna1);
        return ErroreCella::Valore;
    }

    // The value of the formula's root: its last operation may be the addition
    // or subtraction that the host sets to 0.
    Valore Radice(const Nodo& n) {
        bool finale = n.tipo == TipoNodo::Binario && !n.traParentesi &&
                      (n.op == Operatore::Piu || n.op == Operatore::Meno);
        if (finale) return Binario(n, true);
        return Scalare(Nodo_(n));
    }

private:
    Valore Corrispondenza(const Nodo& n);
    Esito Indice(const Nodo& n);

    const Cartella& cartella_;
    const Foglio& foglio_;

    Esito Riferimento(const Nodo& n) const {
        const Foglio* f = &foglio_;
        if (n.conFoglio) f = cartella_.TrovaFoglio(n.nome);
        if (!f || f->grafico) return DaValore(ErroreCella::Rif);
        return Esito{Valore(), f, n.area};
    }

    Esito Nome(const Nodo& n) const {
        const dettaglio::VoceNome* d = cartella_.TrovaNome(n.nome, &foglio_);
        if (!d) return DaValore(ErroreCella::Nome);
        std::string_view r = d->riferimento;
        if (!r.empty() && r.front() == '=') r.remove_prefix(1);
        spreadsheet::Riferimento rif;
        if (!LeggiRiferimento(r, &rif) || !rif.conFoglio || rif.aree.size() != 1) return DaValore(ErroreCella::Rif);
        const Foglio* f = cartella_.TrovaFoglio(rif.foglio);
        if (!f || f->grafico) return DaValore(ErroreCella::Rif);
        return Esito{Valore(), f, rif.aree[0]};
    }

    // Text for "&": numbers in the general form, Booleans as the host writes them.
    static std::string ATesto(const Valore& x) {
        switch (x.TipoValore()) {
        case Valore::Tipo::Vuoto: return {};
        case Valore::Tipo::Numero: return runtime::FormaGenerale(x.Numero());
        case Valore::Tipo::Booleano: return x.Booleano() ? "TRUE" : "FALSE";
        case Valore::Tipo::Testo: return x.Testo();
        case Valore::Tipo::Errore: break;
        }
        return {};
    }

    // The host's order between kinds: numbers, then texts, then Booleans; an
    // empty cell takes the kind of the other side. Texts in alphabetical order.
    static int Confronta(const Valore& a, const Valore& b) {
        if (a.IsEmpty() && b.IsEmpty()) return 0;
        auto vuotoCome = [](const Valore& altro) -> Valore {
            switch (altro.TipoValore()) {
            case Valore::Tipo::Testo: return std::string();
            case Valore::Tipo::Booleano: return false;
            default: return 0.0;
            }
        };
        if (a.IsEmpty()) return ConfrontaPieni(vuotoCome(b), b);
        if (b.IsEmpty()) return ConfrontaPieni(a, vuotoCome(a));
        return ConfrontaPieni(a, b);
    }
    static int ConfrontaPieni(const Valore& x, const Valore& y) {
        auto rango = [](const Valore& v) {
            switch (v.TipoValore()) {
            case Valore::Tipo::Numero: return 0;
            case Valore::Tipo::Testo: return 1;
            case Valore::Tipo::Booleano: return 2;
            default: return -1;
            }
        };
        int rx = rango(x), ry = rango(y);
        if (rx != ry) return rx < ry ? -1 : 1;
        switch (x.TipoValore()) {
        case Valore::Tipo::Numero: return x.Numero() < y.Numero() ? -1 : x.Numero() > y.Numero() ? 1 : 0;
        case Valore::Tipo::Testo: return runtime::ConfrontaAlfabetico(x.Testo(), y.Testo());
        case Valore::Tipo::Booleano: return int(x.Booleano()) - int(y.Booleano());
        default: return 0;
        }
    }

    static Valore Potenza(double a, double b) {
        if (a == 0 && b == 0) return ErroreCella::Num;
        if (a == 0 && b < 0) return ErroreCella::Div0;
        if (a < 0 && b != std::floor(b)) return ErroreCella::Num;
        return Finito(std::pow(a, b));
    }

    Valore Binario(const Nodo& n, bool finale) {
        Valore x = Scalare(Nodo_(n.figli[0]));
        Valore y = Scalare(Nodo_(n.figli[1]));
        if (x.IsError()) return x;
        if (y.IsError()) return y;
        switch (n.op) {
        case Operatore::Concatena: return ATesto(x) + ATesto(y);
        case Operatore::Uguale: return Confronta(x, y) == 0;
        case Operatore::Diverso: return Confronta(x, y) != 0;
        case Operatore::Minore: return Confronta(x, y) < 0;
        case Operatore::MinoreUguale: return Confronta(x, y) <= 0;
        case Operatore::Maggiore: return Confronta(x, y) > 0;
        case Operatore::MaggioreUguale: return Confronta(x, y) >= 0;
        default: break;
        }
        Numero a = ANumero(x), b = ANumero(y);
        if (a.errore) return a.e;
        if (b.errore) return b.e;
        switch (n.op) {
        case Operatore::Piu: return Finito(finale ? SommaFinale(a.v, b.v) : a.v + b.v);
        case Operatore::Meno: return Finito(finale ? SommaFinale(a.v, -b.v) : a.v - b.v);
        case Operatore::Per: return Finito(a.v * b.v);
        case Operatore::Diviso:
            if (b.v == 0) return ErroreCella::Div0;
            return Finito(a.v / b.v);
        case Operatore::Potenza: return Potenza(a.v, b.v);
        default: return ErroreCella::Valore;
        }
    }

    // Visits the arguments of a function that takes any number of them: each
    // cell of a reference goes to suCella, each value given directly to
    // suValore (which may refuse it with an error value). The first error value
    // met, in a cell or given, is the result.
    template <class C, class V>
    std::optional<ErroreCella> PerOgniArgomento(const Nodo& n, C&& suCella, V&& suValore) {
        for (const Nodo& arg : n.figli) {
            Esito e = Nodo_(arg);
            if (e.EArea()) {
                std::optional<ErroreCella> errore;
                e.foglio->PerOgniCella(e.area, [&](dettaglio::Chiave, const Valore& v, const dettaglio::Stile&,
                                                   const formule::Formula*) {
                    if (errore) return;
                    if (v.IsError()) errore = v.Errore();
                    else suCella(v);
                });
                if (errore) return errore;
            } else if (e.valore.IsError()) {
                return e.valore.Errore();
            } else if (std::optional<ErroreCella> rifiuto = suValore(e.valore)) {
                return rifiuto;
            }
        }
        return std::nullopt;
    }

    // Aggregates: cells of a reference count only when they hold numbers (empty
    // cells, texts and Booleans are passed over); a value given directly counts
    // when it reads as a number. The first error value met is the result. The
    // cells are read straight from their rows: a sum filled down a column reads
    // as many cells as the square of its rows.
    template <class F>
    std::optional<ErroreCella> PerOgniNumero(const Nodo& n, F&& f) {
        for (const Nodo& arg : n.figli) {
            Esito e = Nodo_(arg);
            if (e.EArea()) {
                auto suNumero = [](void* g, double v) { (*static_cast<std::remove_reference_t<F>*>(g))(v); };
                if (std::optional<ErroreCella> errore = e.foglio->PerOgniNumero(e.area, suNumero, &f)) return errore;
            } else if (e.valore.IsError()) {
                return e.valore.Errore();
            } else {
                Numero x = ANumero(e.valore);
                if (x.errore) return x.e;
                f(x.v);
            }
        }
        return std::nullopt;
    }

    // AND and OR: Booleans and numbers of a reference count, texts and empty
    // cells are passed over; a text given directly must be TRUE or FALSE.
    template <class F>
    std::optional<ErroreCella> PerOgniLogico(const Nodo& n, F&& f, bool& trovato) {
        return PerOgniArgomento(
            n,
            [&](const Valore& v) {
                if (v.IsBooleano()) { f(v.Booleano()); trovato = true; }
                else if (v.IsNumero()) { f(v.Numero() != 0); trovato = true; }
            },
            [&](const Valore& v) -> std::optional<ErroreCella> {
                std::optional<bool> b = ALogico(v);
                if (!b) return ErroreCella::Valore;
                f(*b);
                trovato = true;
                return std::nullopt;
            });
    }

    static std::optional<bool> ALogico(const Valore& x) {
        switch (x.TipoValore()) {
        case Valore::Tipo::Vuoto: return false;
        case Valore::Tipo::Numero: return x.Numero() != 0;
        case Valore::Tipo::Booleano: return x.Booleano();
        case Valore::Tipo::Testo:
            if (runtime::UgualeSenzaMaiuscole(x.Testo(), "TRUE")) return true;
            if (runtime::UgualeSenzaMaiuscole(x.Testo(), "FALSE")) return false;
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    Esito Funzione(const Nodo& n) {
        const std::string& f = n.nome;
        if (f == "IF") {
            Valore c = Scalare(Nodo_(n.figli[0]));
            if (c.IsError()) return DaValore(c);
            std::optional<bool> vero = ALogico(c);
            if (!vero) return DaValore(ErroreCella::Valore);
            if (*vero) return Nodo_(n.figli[1]);
            if (n.figli.size() > 2) return Nodo_(n.figli[2]);
            return DaValore(false);
        }
        if (f == "MATCH") return DaValore(Corrispondenza(n));
        if (f == "INDEX") return Indice(n);
        if (f == "MIN" || f == "MAX") {
            bool min = f == "MIN", alcuno = false;
            double r = 0;
            auto errore = PerOgniNumero(n, [&](double v) {
                if (!alcuno || (min ? v < r : v > r)) r = v;
                alcuno = true;
            });
            if (errore) return DaValore(*errore);
            return DaValore(r);
        }
        if (f == "SUM" || f == "AVERAGE") {
            double somma = 0;
            long conteggio = 0;
            auto errore = PerOgniNumero(n, [&](double v) { somma += v; ++conteggio; });
            if (errore) return DaValore(*errore);
            if (f == "SUM") return DaValore(Finito(somma));
            if (conteggio == 0) return DaValore(ErroreCella::Div0);
            return DaValore(Finito(somma / conteggio));
        }
        if (f == "AND" || f == "OR") {
            bool e = f == "AND", trovato = false;
            bool r = e;
            auto errore = PerOgniLogico(n, [&](bool b) { r = e ? (r && b) : (r || b); }, trovato);
            if (errore) return DaValore(*errore);
            if (!trovato) return DaValore(ErroreCella::Valore);
            return DaValore(r);
        }
        if (f == "PI") return DaValore(std::numbers::pi);
        if (f == "TRUE" || f == "FALSE") return DaValore(f == "TRUE");
        if (f == "ATAN2") {
            Numero x = ANumero(Scalare(Nodo_(n.figli[0])));
            if (x.errore) return DaValore(x.e);
            Numero y = ANumero(Scalare(Nodo_(n.figli[1])));
            if (y.errore) return DaValore(y.e);
            if (x.v == 0 && y.v == 0) return DaValore(ErroreCella::Div0);
            return DaValore(Finito(std::atan2(y.v, x.v)));
        }
        using Funzione1 = Valore (*)(double);
        static const std::pair<const char*, Funzione1> Semplici[] = {
            {"ABS", [](double x) { return Finito(std::fabs(x)); }},
            {"SQRT", [](double x) { return x < 0 ? Valore(ErroreCella::Num) : Finito(std::sqrt(x)); }},
            {"SIN", [](double x) { return std::fabs(x) >= LimiteTrigonometria ? Valore(ErroreCella::Num) : Finito(std::sin(x)); }},
            {"COS", [](double x) { return std::fabs(x) >= LimiteTrigonometria ? Valore(ErroreCella::Num) : Finito(std::cos(x)); }},
            {"TAN", [](double x) { return std::fabs(x) >= LimiteTrigonometria ? Valore(ErroreCella::Num) : Finito(std::tan(x)); }},
            {"ASIN", [](double x) { return std::fabs(x) > 1 ? Valore(ErroreCella::Num) : Finito(std::asin(x)); }},
            {"ACOS", [](double x) { return std::fabs(x) > 1 ? Valore(ErroreCella::Num) : Finito(std::acos(x)); }},
            {"ATAN", [](double x) { return Finito(std::atan(x)); }},
        };
        for (const auto& [nome, calcola] : Semplici) {
            if (f == nome) {
                Numero x = ANumero(Scalare(Nodo_(n.figli[0])));
                if (x.errore) return DaValore(x.e);
                return DaValore(calcola(x.v));
            }
        }
        return DaValore(ErroreCella::Nome);
    }
};

// The position (from 1) of the cell k in the row or column of cells r.
long PostoNellArea(const Rettangolo& r, dettaglio::Chiave k) {
    return r.Colonne() > 1 ? dettaglio::ColonnaDi(k) - r.colonna1 + 1 : dettaglio::RigaDi(k) - r.riga1 + 1;
}

// MATCH(value, cells[, kind]): the position (from 1) of the value in a row or a
// column of cells. Kind 0 finds the first equal value (texts ignore case, and a
// text holding "*", "?" or "~" is a pattern of wildcards: Jolly.h); 1, the
// default, the last value not above it and -1 the last value not below it, in
// cells sorted that way (the search stops at the first value past it). Only
// values of the kind being sought count; empty cells are passed over. #N/A when
// there is none, or when the cells are not one row or one column.
Valore Valutatore::Corrispondenza(const Nodo& n) {
    Valore cercato = Scalare(Nodo_(n.figli[0]));
    if (cercato.IsError()) return cercato;
    Esito area = Nodo_(n.figli[1]);
    if (!area.EArea()) return area.valore.IsError() ? area.valore : Valore(ErroreCella::NonDisp);
    double tipo = 1;
    if (n.figli.size() > 2 && n.figli[2].tipo != TipoNodo::Mancante) {
        Numero t = ANumero(Scalare(Nodo_(n.figli[2])));
        if (t.errore) return t.e;
        tipo = t.v;
    }
    const Rettangolo& r = area.area;
    if (cercato.IsEmpty() || (r.Righe() > 1 && r.Colonne() > 1)) return ErroreCella::NonDisp;
    if (tipo == 0 && cercato.IsTesto() && ConJolly(cercato.Testo())) {
        const std::optional<dettaglio::Chiave> k = PrimoTestoCorrispondente(*area.foglio, r, cercato.Testo());
        return k ? Valore(double(PostoNellArea(r, *k))) : Valore(ErroreCella::NonDisp);
    }
    long trovato = 0;
    // A sorted search ends at the first cell past the value: a calculation pass
    // finds that cell by halves, over values and formulas' results alike.
    if (tipo != 0 && cartella_.ricerche) {
        if (const std::optional<long> posizione = cartella_.ricerche->Cerca(*area.foglio, r, cercato, tipo > 0, Confronta)) {
            if (*posizione == 0) return ErroreCella::NonDisp;
            return double(*posizione);
        }
    }
    area.foglio->PerOgniCellaFinche(r, [&](dettaglio::Chiave k, const Valore& v, const dettaglio::Stile&,
                                           const formule::Formula*) {
        if (v.IsEmpty() || v.TipoValore() != cercato.TipoValore()) return true;
        long posizione = PostoNellArea(r, k);
        int confronto = Confronta(v, cercato);
        if (tipo == 0) {
            if (confronto != 0) return true;
            trovato = posizione;
            return false;
        }
        if (tipo > 0 ? confronto > 0 : confronto < 0) return false;
        trovato = posizione;
        return true;
    });
    if (trovato == 0) return ErroreCella::NonDisp;
    return double(trovato);
}

// INDEX(cells, row[, column]): the cell at that row and column of the cells,
// counted from 1, as a reference; a row or column of 0 stands for all of them.
// A single row or column takes one number; more rows and columns need both.
// #REF! outside the cells, #VALUE! for a negative number.
Esito Valutatore::Indice(const Nodo& n) {
    Esito area = Nodo_(n.figli[0]);
    if (!area.EArea()) return DaValore(area.valore.IsError() ? area.valore : Valore(ErroreCella::Valore));
    const Rettangolo& r = area.area;
    double numeri[2] = {0, 0};
    for (std::size_t i = 1; i < 3 && i < n.figli.size(); ++i) {
        if (n.figli[i].tipo == TipoNodo::Mancante) continue;
        Numero x = ANumero(Scalare(Nodo_(n.figli[i])));
        if (x.errore) return DaValore(x.e);
        if (x.v < 0) return DaValore(ErroreCella::Valore);
        numeri[i - 1] = std::floor(x.v);
    }
    double riga = numeri[0], colonna = numeri[1];
    if (n.figli.size() < 3) {
        if (r.Righe() > 1 && r.Colonne() > 1) return DaValore(ErroreCella::Valore);
        if (r.Righe() == 1 && r.Colonne() > 1) std::swap(riga, colonna);
    }
    if (riga > r.Righe() || colonna > r.Colonne()) return DaValore(ErroreCella::Rif);
    Rettangolo scelta = r;
    if (riga > 0) scelta.riga1 = scelta.riga2 = r.riga1 + long(riga) - 1;
    if (colonna > 0) scelta.colonna1 = scelta.colonna2 = r.colonna1 + long(colonna) - 1;
    return Esito{Valore(), area.foglio, scelta};
}

void RaccogliAree(const Nodo& n, const Cartella& c, const Foglio& f, std::vector<AreaLetta>& aree) {
    if (n.tipo == TipoNodo::Riferimento) {
        const Foglio* g = n.conFoglio ? c.TrovaFoglio(n.nome) : &f;
        if (g && !g->grafico) aree.push_back({g, n.area});
    } else if (n.tipo == TipoNodo::Nome) {
        if (const dettaglio::VoceNome* d = c.TrovaNome(n.nome, &f)) {
            std::string_view r = d->riferimento;
            if (!r.empty() && r.front() == '=') r.remove_prefix(1);
            Riferimento rif;
            if (LeggiRiferimento(r, &rif) && rif.conFoglio && rif.aree.size() == 1)
                if (const Foglio* g = c.TrovaFoglio(rif.foglio); g && !g->grafico) aree.push_back({g, rif.aree[0]});
        }
    }
    for (const Nodo& figlio : n.figli) RaccogliAree(figlio, c, f, aree);
}

} // namespace

Valore Valuta(const Formula& formula, const dettaglio::Cartella& cartella, const dettaglio::Foglio& f) {
    Valutatore v(cartella, f);
    Valore r = v.Radice(formula.radice);
    // A formula that yields an empty cell shows 0, as the host's formulas do.
    if (r.IsEmpty()) return 0.0;
    if (r.IsNumero()) return Finito(r.Numero());
    return r;
}

void AreeLette(const Formula& formula, const dettaglio::Cartella& cartella, const dettaglio::Foglio& f,
               std::vector<AreaLetta>& aree) {
    RaccogliAree(formula.radice, cartella, f, aree);
}

} // namespace spreadsheet::formule
