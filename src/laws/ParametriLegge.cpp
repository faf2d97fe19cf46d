// Reading the parameter texts of the laws and writing numbers into formula texts.
#include <utility>

#include "laws/Famiglie.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

double LeggiNumero(std::string_view testo) { return runtime::NumeroIniziale(testo); }

bool UgualeAZero(std::string_view testo) {
    double valore = 0.0;
    return runtime::LeggeComeNumero(testo, &valore) && valore == 0.0;
}

std::string TestoNumero(double valore) { return runtime::FormaConSegno(valore); }

namespace {

FrazioniInizioFine Frazioni(const std::string& Parametri) {
    FrazioniInizioFine f;
    if (Parametri.empty() || UgualeAZero(Parametri)) return f;

    f.Predefinite = false;
    const long meno = runtime::Posizione(Parametri, "-");
    const long piu = runtime::Posizione(Parametri, "+");
    // Without the "-" (or with it before the "+") the cut has a negative length,
    // which the text functions refuse.
    if (piu == 0) {
        f.Inizio = LeggiNumero(runtime::Sinistra(Parametri, meno - 1));
    } else {
        const long lunghezza = meno - piu - 1;
        if (lunghezza < 0) runtime::Solleva(runtime::ErrChiamataNonValida);
        f.Inizio = LeggiNumero(runtime::Medio(Parametri, piu + 1, lunghezza));
    }
    f.Fine = LeggiNumero(runtime::Medio(Parametri, meno + 1));

    if (f.Inizio < 0.0) f.Inizio = 0.0;
    if (f.Fine > 1.0) f.Fine = 1.0;
    // A pair given end first is the same stretch of the curve.
    if (f.Inizio > f.Fine) {
        std::swap(f.Inizio, f.Fine);
        if (f.Inizio < 0.0) f.Inizio = 0.0;
        if (f.Fine > 1.0) f.Fine = 1.0;
    }
    return f;
}

} // namespace

FrazioniInizioFine LeggiFrazioniInizioFine(const std::string& Parametri) {
    // Read once per text: the laws read their fractions at every point.
    static UltimiRisultati<0, FrazioniInizioFine> lette;
    return lette.Di(Parametri, {}, [&] { return Frazioni(Parametri); });
}

} // namespace ModLeggi
