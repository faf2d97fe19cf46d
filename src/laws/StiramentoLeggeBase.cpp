// The start-end stretch of a base law, shared by the laws that let a segment
// follow only a part of their base curve.
#include <algorithm>
#include <utility>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Stringhe.h"
#include "services/ModLingua.h"

namespace ModLeggi {
namespace {

// S, V and A from the base law at u, where u lies within the stretch.
void Stira(ContestoLegge& c, const std::string& nomeBase, std::string& senzaParametri, double u, double x1,
           double x2, double k, double scostamento, const ValoreBase* inX) {
    if (!(x1 <= u && u <= x2)) return;
    double g, v = 0.0, a = 0.0;
    if (inX != nullptr && u == c.X) {
        g = inX->g;
        v = inX->v;
        a = inX->a;
    } else {
        double t = u;
        g = CalcolaLeggeNormalizzata(t, nomeBase, senzaParametri, v, a);
    }
    const double d = x2 - x1;
    Scrivi(c.S, (c.SIniziale + k * g) - scostamento);
    Scrivi(c.V, d * k * v);
    Scrivi(c.A, (d * d) * k * a);
}

} // namespace

ScalaStiramento StiraLeggeBase(ContestoLegge& c, const std::string& nomeBase, const FrazioniInizioFine& f,
                               const ValoreBase* inX) {
    std::string senzaParametri;
    double v = 0.0, a = 0.0;
    const double x1 = f.Inizio, x2 = f.Fine;
    const double u = x1 + (x2 - x1) * c.X;

    // The scale of the stretch, from the base law at x2 and x1: kept per base
    // law (as the interface language maps its name), stretch and rise, once the
    // two evaluations have shown nothing.
    struct Scala {
        double k, scostamento;
        ScalaStiramento normalizzata;  // the same for a unit rise
    };
    static UltimiRisultati<5, Scala> scale;
    const int16_t lingua = ModLingua::LinguaCorrente;
    const UltimiRisultati<5, Scala>::Chiave chiave{
        x1, x2, c.Alzata, static_cast<double>(lingua), lingua == 1 ? 0.0 : static_cast<double>(ModLingua::VersioneTesti())};
    Scala scala{};
    if (const Scala* tenuta = scale.Trova(nomeBase, chiave)) {
        scala = *tenuta;
    } else {
        const uint64_t prima = EsitiInattesi;
        double t = x2;
        const double g2 = CalcolaLeggeNormalizzata(t, nomeBase, senzaParametri, v, a);
        t = x1;
        const double g1 = CalcolaLeggeNormalizzata(t, nomeBase, senzaParametri, v, a);
        const double k = runtime::Quoziente(c.Alzata, g2 - g1);
        const double kUnitaria = runtime::Quoziente(1, g2 - g1);
        scala = {k, k * g1, {kUnitaria, kUnitaria * g1}};
        if (EsitiInattesi == prima) scale.Tieni(nomeBase, chiave, scala);
    }
    Stira(c, nomeBase, senzaParametri, u, x1, x2, scala.k, scala.scostamento, inX);
    return scala.normalizzata;
}

TrattoFormula PezzoStirato(const TrattoFormula& base, double x1, double x2, const ScalaStiramento& scala) {
    const double d = x2 - x1;
    auto numero = [](double v) { return "(" + TestoNumero(v) + ")"; };
    // The base law's position, written only with the terms it needs.
    const std::string u = "(" + (x1 == 0.0 ? std::string() : numero(x1) + "+") + numero(d) + "*x)";
    std::string testo = numero(scala.Scala) + "*(" + runtime::Sostituisci(base.Formula, "x", u) + ")";
    if (scala.Scostamento != 0.0) testo += "-" + numero(scala.Scostamento);
    auto sulSegmento = [&](double t) { return std::clamp((t - x1) / d, 0.0, 1.0); };
    return {std::move(testo), sulSegmento(base.Inizio), sulSegmento(base.Fine)};
}

} // namespace ModLeggi
