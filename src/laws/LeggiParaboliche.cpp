// The half parabolas "ca1" and "ca2" as laws of their own, with the start-end
// fractions: the segment can follow only a stretch of the half parabola.
#include "laws/Famiglie.h"

namespace ModLeggi {

void ValutaParabola(ContestoLegge& c, int variante) {
    const bool salita = static_cast<LeggeParabola>(variante) == LeggeParabola::ParabolaInSalita;
    static const std::string baseSalita = "ca1", baseDiscesa = "ca2";
    const std::string& base = salita ? baseSalita : baseDiscesa;

    // The whole base curve at X first: this S stands when X falls outside the stretch.
    std::string senzaParametri;
    double v = 0.0, a = 0.0, x = c.X;
    const uint64_t prima = EsitiInattesi;
    const double g = CalcolaLeggeNormalizzata(x, base, senzaParametri, v, a);
    const ValoreBase inX{g, v, a};
    Scrivi(c.S, c.SIniziale + c.Alzata * g);

    const FrazioniInizioFine f = LeggiFrazioniInizioFine(c.Parametri);
    static const std::string testoSalita = "x^2", testoDiscesa = "1-(1-x)^2", nessunTesto = "0";
    c.Tratti[0].Formula = !f.Predefinite ? nessunTesto : salita ? testoSalita : testoDiscesa;
    StiraLeggeBase(c, base, f, EsitiInattesi == prima ? &inX : nullptr);
}

} // namespace ModLeggi
