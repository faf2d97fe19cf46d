// Constant velocity with fillets, for the drum cam with translating follower:
// on the cam's development (length along the development against displacement)
// an arc of radius R1 leaves the previous dwell, a straight line tangent to both
// arcs carries the constant velocity, and an arc of radius R2 reaches the next
// dwell. The radii are lengths on the development, so the segment's width is
// turned into a length too.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModLeggi {

void ValutaVelCostanteRaccordi(ContestoLegge& c, int) {
    using ModLingua::Traduci;
    using runtime::Quoziente;
    using runtime::RadiceQuadrata;

    if (c.CodiceCamma != 2) {
        Rifiuta(c, Traduci("La legge '") + c.NomeLegge + Traduci("' non è applicabile a questa camma"),
                ui::vbOKOnly);
        return;
    }
    // "R1-R2": a "-" that is missing or stands first leaves no R1.
    struct Raggi {
        bool letti;
        double R1, R2;
    };
    static UltimiRisultati<0, Raggi> letti;
    const Raggi raggi = letti.Di(c.Parametri, {}, [&] {
        const long meno = runtime::Posizione(c.Parametri, "-");
        if (meno <= 1) return Raggi{false, 0.0, 0.0};
        return Raggi{true, LeggiNumero(runtime::Sinistra(c.Parametri, meno - 1)),
                     LeggiNumero(std::string_view(c.Parametri).substr(c.Parametri.rfind('-') + 1))};
    });
    if (!raggi.letti) {
        Rifiuta(c, Traduci("Hai inserito male i dati della legge ") + c.NomeLegge, ui::vbOKOnly);
        return;
    }
    const double R1 = raggi.R1, R2 = raggi.R2;

    const double h = c.Alzata > 0 ? c.Alzata : -c.Alzata;
    const double larghezza = std::fabs(c.XFine - c.XInizio);
    // The developed width: the arc on the reference diameter, or the abscissa
    // itself when it is already a length.
    const double b = c.AscissaMm ? larghezza : c.DiametroRif * PiGreco * larghezza / 360.0;
    const double s = b * c.X;

    // Where the first arc ends (xA) and the second begins (xB); between them the
    // common tangent, when there is one: once per radii, rise and width.
    struct Raccordi {
        bool rettilineo;
        double xA, xB, yA, m;
    };
    static UltimiRisultati<4, Raccordi> geometrie;
    const UltimiRisultati<4, Raccordi>::Chiave chiave{R1, R2, h, b};
    Raccordi g{};
    if (const Raccordi* tenuta = geometrie.Trova({}, chiave)) {
        g = *tenuta;
    } else {
        const double discriminante = b * b + h * (h - 2.0 * (R1 + R2));
        if (!(discriminante > 0) || (h == R1 + R2 && R1 != R2)) {
            Rifiuta(c,
                    Traduci("La legge di moto ") + c.NomeLegge + Traduci(" è mal definita in alfa= ") +
                        TestoNumero(c.XInizio) + "\r" + Traduci("Prova a usare R1 o R2 più piccoli"),
                    ui::vbOKOnly, Traduci("Possibile errore nel cinematismo - "));
            return;
        }
        const double L = RadiceQuadrata(discriminante);
        g = {false, b / 2.0, b, 0.0, 0.0};
        if (h != R1 + R2) {
            const double fi1 = std::atan(Quoziente(b, h - R1 - R2));
            const double fi2 = std::atan(Quoziente(R1 + R2, L));
            if (fi2 - fi1 != 0.0) {
                g.rettilineo = true;
                g.m = Quoziente(-1.0, std::tan(fi2 - fi1));
                const double alfa = std::atan(g.m);
                g.xA = R1 * std::sin(alfa);
                g.yA = R1 * (1.0 - std::cos(alfa));
                g.xB = b - R2 * std::sin(alfa);
            }
        }
        geometrie.Tieni({}, chiave, g);
    }
    const bool rettilineo = g.rettilineo;
    const double xA = g.xA, xB = g.xB, yA = g.yA, m = g.m;

    double y, pendenza;
    if (s <= xA) {
        const double r = RadiceQuadrata(R1 * R1 - s * s);
        y = R1 - r;
        pendenza = Quoziente(s, r);
    } else if (s <= xB && rettilineo) {
        y = yA + m * (s - xA);
        pendenza = m;
    } else {
        const double r = RadiceQuadrata(R2 * R2 - (b - s) * (b - s));
        y = h - R2 + r;
        pendenza = Quoziente(b - s, r);
    }

    if (c.Alzata > 0) {
        Scrivi(c.S, c.SIniziale + y);
        Scrivi(c.V, pendenza * b);
    } else {
        Scrivi(c.S, c.SIniziale - y);
        Scrivi(c.V, -pendenza * b);
    }
    c.A = 0.0;
}

} // namespace ModLeggi
