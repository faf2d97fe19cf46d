// The seven-interval law with quarter-sine ramps, shared by the modified
// trapezoid, the modified sine, the modified constant-velocity laws and the
// seven-coefficient trapezoid; and the start-end stretch of such a base law.
#include <cmath>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {

void LeggeSetteIntervalliTrig::CalcolaLatoAccelerazione() {
    const double a = Accelerazione;
    V[1] = a * 2 * t[1] / PiGreco;
    V[2] = V[1] + a * (t[2] - t[1]);
    V[3] = V[2] + a * (t[3] - t[2]) * 2 / PiGreco;
    S[1] = a * (2 * t[1] / PiGreco) * (t[1] - 2 * t[1] / PiGreco);
    S[2] = S[1] + V[1] * (t[2] - t[1]) + a * (t[2] - t[1]) * (t[2] - t[1]) / 2;
    const double r = 2 * (t[3] - t[2]) / PiGreco;
    S[3] = S[2] + V[2] * (t[3] - t[2]) + a * (r * r);
}

void LeggeSetteIntervalliTrig::ImpulsiSpeculari(double t1, double t2, double t3, double a, bool velCostante) {
    LimitiSpeculari(t, t1, t2, t3);
    Accelerazione = a;
    Decelerazione = a;
    CalcolaLatoAccelerazione();
    V[4] = V[3];
    V[5] = V[2];
    V[6] = V[1];
    S[4] = velCostante ? 1 - S[3] : S[3];
    S[5] = 1 - S[2];
    S[6] = 1 - S[1];
}

void ValutaSetteIntervalliTrig(ContestoLegge& c, const LeggeSetteIntervalliTrig& l, double x,
                               unsigned intervalli, double ScalaS, double ScalaV, double ScalaA) {
    const double* t = l.t;
    const double a = l.Accelerazione, b = l.Decelerazione;
    for (int k = 1; k <= 7; ++k) {
        if ((intervalli & Intervallo(k)) == 0 || !(t[k - 1] <= x && x <= t[k])) continue;
        double f = 0.0, f1 = 0.0, f2 = 0.0;
        // w: the ramp's width times 2/pi; th: its phase, 0 to pi/2 over the ramp.
        double w = 0.0, th = 0.0, u = x - t[k - 1];
        switch (k) {
        case 1:
            w = 2 * t[1] / PiGreco;
            th = runtime::Quoziente(PiGreco * x, 2 * t[1]);
            f = a * w * (x - w * std::sin(th));
            f1 = a * w * (1 - std::cos(th));
            f2 = a * std::sin(th);
            break;
        case 2:
            f = l.S[1] + l.V[1] * u + a * u * u / 2;
            f1 = l.V[1] + a * u;
            f2 = a;
            break;
        case 3:
            w = 2 * (t[3] - t[2]) / PiGreco;
            th = runtime::Quoziente(PiGreco * u, 2 * (t[3] - t[2]));
            f = l.S[2] + l.V[2] * u + a * (w * w) * (1 - std::cos(th));
            f1 = l.V[2] + a * w * std::sin(th);
            f2 = a * std::cos(th);
            break;
        case 4:
            f = l.S[3] + l.V[3] * u;
            f1 = l.V[3];
            f2 = 0.0;
            break;
        case 5:
            w = 2 * (t[5] - t[4]) / PiGreco;
            th = runtime::Quoziente(PiGreco * u, 2 * (t[5] - t[4]));
            f = l.S[4] + l.V[4] * u + b * w * (w * std::sin(th) - u);
            f1 = l.V[4] + b * w * (std::cos(th) - 1);
            f2 = -b * std::sin(th);
            break;
        case 6:
            f = l.S[5] + l.V[5] * u - b * u * u / 2;
            f1 = l.V[5] - b * u;
            f2 = -b;
            break;
        case 7:
            // The last ramp ends at 1 whatever t7 holds.
            w = 2 * (1 - t[6]) / PiGreco;
            th = runtime::Quoziente(PiGreco * u, 2 * (1 - t[6]));
            f = l.S[6] + l.V[6] * u + b * (w * w) * (std::cos(th) - 1);
            f1 = l.V[6] - b * w * std::sin(th);
            f2 = -b * std::cos(th);
            break;
        }
        Scrivi(c.S, c.SIniziale + ScalaS * f);
        Scrivi(c.V, ScalaV * f1);
        Scrivi(c.A, ScalaA * f2);
    }
}

PezziSette PezziSetteIntervalliTrig(const LeggeSetteIntervalliTrig& l) {
    const auto scrivi = [&l](TabellaTratti& tabella, const double& altezza) {
        const double* t = l.t;
        const double* v = l.V;
        const double* s = l.S;
        TrattiSetteIntervalliTrig(tabella, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], v[1], v[2], v[3], v[4],
                                  v[5], v[6], altezza, s[1], s[2], s[3], s[4], s[5], s[6]);
    };
    TabellaTratti tratti;
    scrivi(tratti, l.Accelerazione);
    if (l.Decelerazione != l.Accelerazione) {
        // The writer takes one height for both pulses: the decelerating pulse's
        // rows come from a second writing with its own height.
        TabellaTratti decelerazione;
        scrivi(decelerazione, l.Decelerazione);
        for (int riga = 4; riga <= 6; ++riga) tratti[riga] = decelerazione[riga];
    }
    PezziSette pezzi;
    for (std::size_t riga = 0; riga < pezzi.size(); ++riga) pezzi[riga] = tratti[riga];
    return pezzi;
}

void ScriviPezzi(TabellaTratti& Tratti, const PezziSette& pezzi) {
    for (std::size_t riga = 0; riga < pezzi.size(); ++riga) Tratti[riga] = pezzi[riga];
}

void SeguiTrattoLeggeBase(ContestoLegge& c, const std::string& nomeBase, TabellaTratti* Tratti) {
    // The base curve at X first: this S stands where X falls outside the stretch
    // (0 from the base law outside the segment).
    std::string senzaParametri;
    double x = c.X, v = 0.0, a = 0.0;
    const uint64_t prima = EsitiInattesi;
    const double g = CalcolaLeggeNormalizzata(x, nomeBase, senzaParametri, v, a, Tratti);
    const ValoreBase inX{g, v, a};
    const bool mostratoNiente = EsitiInattesi == prima;
    Scrivi(c.S, c.SIniziale + c.Alzata * g);
    const FrazioniInizioFine f = LeggiFrazioniInizioFine(c.Parametri);
    const ScalaStiramento scala = StiraLeggeBase(c, nomeBase, f, mostratoNiente ? &inX : nullptr);
    if (Tratti == nullptr || (f.Inizio == 0.0 && f.Fine == 1.0)) return;

    // The base law's seven pieces, as the segment follows the stretch: the
    // whole curve's pieces would not give the segment's displacement. They
    // depend on the stretch alone; worked out once the base law has shown nothing.
    static UltimiRisultati<2, PezziSette> stirati;
    auto stira = [&] {
        PezziSette pezzi;
        for (std::size_t riga = 0; riga < pezzi.size(); ++riga)
            pezzi[riga] = PezzoStirato((*Tratti)[riga], f.Inizio, f.Fine, scala);
        return pezzi;
    };
    const std::array<double, 2> chiave{f.Inizio, f.Fine};
    if (const PezziSette* tenuti = stirati.Trova(nomeBase, chiave)) ScriviPezzi(*Tratti, *tenuti);
    else if (EsitiInattesi == prima) ScriviPezzi(*Tratti, stirati.Tieni(nomeBase, chiave, stira()));
    else ScriviPezzi(*Tratti, stira());
}

} // namespace ModLeggi
