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
    const std::string& testoBase = salita ? testoSalita : testoDiscesa;
    c.Tratti[0].Formula = !f.Predefinite ? nessunTesto : testoBase;
    const bool mostratoNiente = EsitiInattesi == prima;
    const ScalaStiramento scala = StiraLeggeBase(c, base, f, mostratoNiente ? &inX : nullptr);

    // The piece of the stretch the segment follows (the half parabola itself
    // when the stretch is the whole curve), once the scale is known.
    if (f.Inizio == 0.0 && f.Fine == 1.0) {
        c.Tratti[0].Formula = testoBase;
        return;
    }
    static UltimiRisultati<2, std::string> stirati;
    auto stira = [&] { return PezzoStirato({testoBase, 0.0, 1.0}, f.Inizio, f.Fine, scala).Formula; };
    const std::array<double, 2> chiave{f.Inizio, f.Fine};
    if (const std::string* tenuto = stirati.Trova(base, chiave)) c.Tratti[0].Formula = *tenuto;
    else if (EsitiInattesi == prima) c.Tratti[0].Formula = stirati.Tieni(base, chiave, stira());
    else c.Tratti[0].Formula = stira();
}

} // namespace ModLeggi
