// The law "utente": the normalised displacement typed by the designer as an
// expression in x, evaluated by the expression evaluator; velocity and
// acceleration are forward differences with a fixed step.
#include <string>

#include "laws/Famiglie.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

std::string PreparaLeggeUtente(const std::string& espressione, double x) {
    // The value as a text the evaluator reads: an exponent form such as 1E-06
    // becomes (1*10^(-06)).
    std::string valore = runtime::FormaGenerale(x);
    if (const std::size_t e = valore.find('E'); e != std::string::npos)
        valore = "(" + valore.substr(0, e) + "*10^(" + valore.substr(e + 1) + "))";
    // A negative value in brackets: "2-x" must not become "2--0.5", nor "x^2"
    // the negative "-0.5^2".
    else if (x < 0)
        valore = "(" + valore + ")";

    // The x of "exp" and "fix" stays; the character before an x is looked at
    // after the earlier replacements, so "xx" gives the value twice.
    const std::string minuscola = runtime::Minuscolo(espressione);
    std::string testo;
    testo.reserve(minuscola.size() + 4 * valore.size());
    for (char carattere : minuscola) {
        if (carattere == 'x' && (testo.empty() || (testo.back() != 'e' && testo.back() != 'i')))
            testo += valore;
        else
            testo += carattere;
    }

    // Numbers written from the decimal point on, for the evaluator.
    for (const char* operatore : {"+", "-", "/", "*", "^", "("})
        testo = runtime::Sostituisci(testo, std::string(operatore) + ".", std::string(operatore) + "0.");
    if (!testo.empty() && testo.front() == '.') testo.insert(0, "0");
    return testo;
}

double ValutaLeggeUtente(const std::string& Espressione, const double& x) {
    Evaluator valutatore;
    return valutatore.Evaluate(PreparaLeggeUtente(Espressione, x), true);
}

void ValutaUtente(ContestoLegge& c, int) {
    constexpr double passo = 0.000001;
    const double f0 = ValutaLeggeUtente(c.Parametri, c.X);
    const double f1 = ValutaLeggeUtente(c.Parametri, c.X + passo);
    const double f2 = ValutaLeggeUtente(c.Parametri, c.X + 2 * passo);
    const double d1 = (f1 - f0) / passo;
    const double d2 = (f2 - f1) / passo;
    const double dd = (d2 - d1) / passo;
    Scrivi(c.S, c.SIniziale + f0 * c.Alzata);
    Scrivi(c.V, d1 * c.Alzata);
    Scrivi(c.A, dd * c.Alzata);
    // The expression as typed.
    c.Tratti[0].Formula = c.Parametri;
}

} // namespace ModLeggi
