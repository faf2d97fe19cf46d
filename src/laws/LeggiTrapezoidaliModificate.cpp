// The modified trapezoid: the classic law over the whole segment ("mt01"), a
// stretch of its curve ("mt"), its first half stretched over the segment
// ("mezza trapezoidale"), and the classic law through the seven-coefficient
// trapezoid ("trapezoidale modificata 2").
#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {
namespace {

// Fractions 1/8, 1/4, 1/8, 0, 1/8, 1/4, 1/8; the pieces of the whole law.
const LeggeSetteConPezzi& TrapezoidaleModificata() {
    static const LeggeSetteConPezzi l = [] {
        const double t1 = 0.125, t2 = 0.375;
        LeggeSetteIntervalliTrig nuova;
        nuova.ImpulsiSpeculari(t1, t2, 0.5,
                               runtime::Quoziente(1, (t2 * t2 - t1 * t1) + (4 / PiGreco) * t1 * (t1 + t2)), false);
        return ConPezzi(nuova);
    }();
    return l;
}

// "mezza trapezoidale" follows the first half of the whole law at twice its
// height: its pieces are the whole law's over 0..0.5, stretched over the segment
// (the three of the second half keep no width, at the segment's end).
const PezziSette& PezziMezzaTrapezoidale() {
    static const PezziSette pezzi = [] {
        PezziSette mezza;
        const PezziSette& intera = TrapezoidaleModificata().pezzi;
        for (std::size_t riga = 0; riga < mezza.size(); ++riga)
            mezza[riga] = PezzoStirato(intera[riga], 0.0, 0.5, {2.0, 0.0});
        return mezza;
    }();
    return pezzi;
}

constexpr unsigned IntervalliMt01 =
    Intervallo(1) | Intervallo(2) | Intervallo(3) | Intervallo(5) | Intervallo(6) | Intervallo(7);

} // namespace

void ValutaTrapezoidaleModificata(ContestoLegge& c, int variante) {
    const double h = c.Alzata;
    switch (static_cast<LeggeTrapezoidaleModificata>(variante)) {
    case LeggeTrapezoidaleModificata::Mt01: {
        const LeggeSetteConPezzi& l = TrapezoidaleModificata();
        ValutaSetteIntervalliTrig(c, l.l, c.X, IntervalliMt01, h, h, h);
        ScriviPezzi(c.Tratti, l.pezzi);
        break;
    }
    case LeggeTrapezoidaleModificata::Mt: {
        // The pieces are the base law's, as the segment follows its stretch.
        static const std::string base = "trapezoidale modificata 0-1";
        SeguiTrattoLeggeBase(c, base, &c.Tratti);
        break;
    }
    case LeggeTrapezoidaleModificata::MezzaTrapezoidale: {
        // The first three intervals over the whole segment: x runs to 0.5 only.
        const LeggeSetteConPezzi& l = TrapezoidaleModificata();
        ValutaSetteIntervalliTrig(c, l.l, c.X / 2, Intervallo(1) | Intervallo(2) | Intervallo(3), 2 * h, h, h / 2);
        ScriviPezzi(c.Tratti, PezziMezzaTrapezoidale());
        break;
    }
    case LeggeTrapezoidaleModificata::Mt2: {
        // No pieces: the law has no equation form of its own.
        static const std::string base = "7 coef.";
        // The fractions as the base law's parameter text (its room kept from call to call).
        static std::string frazioni;
        frazioni = "0.125-0.25-0.125-0-0.125-0.25-0.125";
        double x = c.X, v = 0.0, a = 0.0;
        const double g = CalcolaLeggeNormalizzata(x, base, frazioni, v, a);
        Scrivi(c.S, c.SIniziale + h * g);
        Scrivi(c.V, h * v);
        Scrivi(c.A, h * a);
        break;
    }
    }
}

} // namespace ModLeggi
