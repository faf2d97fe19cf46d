// The law "utente": the normalised displacement typed by the designer as an
// expression in x, evaluated by the expression evaluator; velocity and
// acceleration are forward differences with a fixed step.
//
// The expression is made ready and split by the evaluator once, with x left as a
// placeholder, and kept by its text: each evaluation then gives x the number
// that its text, written into the expression, would be read as. Where the text
// of x could be read otherwise than as a number of its own (an x run on into a
// digit, an x inside a name), and for the values whose text cannot be worked out
// without writing it, the expression goes through its text as before.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "laws/Famiglie.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {
namespace {

// The expression made ready for the evaluator with `valore` in place of x.
std::string Prepara(const std::string& espressione, const std::string& valore) {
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

// The longest text of x (a negative value in exponent form, in brackets).
constexpr std::size_t TestoDiXMassimo = 40;
// The longest text the evaluator reads.
constexpr std::size_t LunghezzaMassima = 32767;

constexpr double Potenze10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// The number that the text of x in the expression reads as: the general form
// read as a decimal, or in exponent form the mantissa times the power of ten,
// as the evaluator works out "(m*10^(e))"; traParentesi when the text is
// written in brackets. False when the general form's text must be written to
// know it.
bool ValoreDelTestoDiX(double x, double& valore, bool& traParentesi) {
    if (x == 0.0) {
        valore = 0.0;  // "0", also for -0
        traParentesi = false;
        return true;
    }
    uint64_t cifre = 0;
    int e = 0;
    if (!runtime::QuindiciCifreGenerali(x, cifre, e)) return false;
    const double segno = x < 0 ? -1.0 : 1.0;
    traParentesi = x < 0 || e < -4 || e >= 15;
    if (e >= -4 && e < 15) {
        // Both exact: the quotient is the decimal correctly rounded, as reading it gives.
        valore = segno * (static_cast<double>(cifre) / Potenze10[14 - e]);
        return true;
    }
    const double mantissa = static_cast<double>(cifre) / Potenze10[14];
    valore = runtime::Prodotto(segno * mantissa, runtime::Potenza(10.0, e));
    return true;
}

// The last few expressions, compiled.
class EspressioniRecenti {
public:
    const LeggeUtenteCompilata& Di(const std::string& espressione) {
        for (std::size_t i = 0; i < voci_.size(); ++i) {
            const std::size_t k = (ultima_ + voci_.size() - i) % voci_.size();
            if (voci_[k] && voci_[k]->Espressione() == espressione) {
                ultima_ = k;
                return *voci_[k];
            }
        }
        ultima_ = (ultima_ + 1) % voci_.size();
        voci_[ultima_] = std::make_unique<LeggeUtenteCompilata>(espressione);
        return *voci_[ultima_];
    }

private:
    std::array<std::unique_ptr<LeggeUtenteCompilata>, 4> voci_;
    std::size_t ultima_ = 0;
};

EspressioniRecenti& Recenti() {
    static EspressioniRecenti recenti;
    return recenti;
}

} // namespace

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
    return Prepara(espressione, valore);
}

LeggeUtenteCompilata::LeggeUtenteCompilata(const std::string& espressione) : espressione_(espressione) {
    if (espressione.find(FormaEspressione::Segnaposto) != std::string::npos) return;
    Evaluator pulitore;
    pulitore.Expression(Prepara(espressione, std::string(1, FormaEspressione::Segnaposto)));
    const std::string& testo = pulitore.Expression();
    const auto segnaposti = static_cast<std::size_t>(std::count(testo.begin(), testo.end(), FormaEspressione::Segnaposto));
    // Whatever the text of x, the text stays within what the evaluator reads.
    if (testo.size() + segnaposti * TestoDiXMassimo > LunghezzaMassima) return;
    forma_.Compila(testo, true);
    compilata_ = forma_.Pulita();
}

double LeggeUtenteCompilata::Valuta(double x, int32_t& errore) const {
    double valoreX = 0.0;
    bool traParentesi = false;
    if (compilata_ && ValoreDelTestoDiX(x, valoreX, traParentesi)) {
        const double valore = forma_.Valuta(valoreX, errore, traParentesi);
        RisultatoValutazione = valore;
        return valore;
    }
    Evaluator valutatore;
    try {
        const double valore = valutatore.Evaluate(PreparaLeggeUtente(espressione_, x), true);
        errore = valutatore.Error();
        return valore;
    } catch (...) {
        errore = valutatore.Error();
        throw;
    }
}

double ValutaLeggeUtente(const std::string& Espressione, const double& x) {
    int32_t errore = 0;
    return Recenti().Di(Espressione).Valuta(x, errore);
}

void ValutaUtente(ContestoLegge& c, int) {
    constexpr double passo = 0.000001;
    const LeggeUtenteCompilata& legge = Recenti().Di(c.Parametri);
    int32_t errore = 0;
    const double f0 = legge.Valuta(c.X, errore);
    const double f1 = legge.Valuta(c.X + passo, errore);
    const double f2 = legge.Valuta(c.X + 2 * passo, errore);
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
