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
    const long meno = runtime::Posizione(c.Parametri, "-");
    if (meno <= 1) {
        Rifiuta(c, Traduci("Hai inserito male i dati della legge ") + c.NomeLegge, ui::vbOKOnly);
        return;
    }
    const double R1 = LeggiNumero(runtime::Sinistra(c.Parametri, meno - 1));
    const double R2 = LeggiNumero(std::string_view(c.Parametri).substr(c.Parametri.rfind('-') + 1));

    const double h = c.Alzata > 0 ? c.Alzata : -c.Alzata;
    const double larghezza = std::fabs(c.XFine - c.XInizio);
    // The developed width: the arc on the reference diameter, or the abscissa
    // itself when it is already a length.
    const double b = c.AscissaMm ? larghezza : c.DiametroRif * PiGreco * larghezza / 360.0;
    const double s = b * c.X;

    const double discriminante = b * b + h * (h - 2.0 * (R1 + R2));
    if (!(discriminante > 0) || (h == R1 + R2 && R1 != R2)) {
        Rifiuta(c,
                Traduci("La legge di moto ") + c.NomeLegge + Traduci(" è mal definita in alfa= ") +
                    TestoNumero(c.XInizio) + "\r" + Traduci("Prova a usare R1 o R2 più piccoli"),
                ui::vbOKOnly, Traduci("Possibile errore nel cinematismo - "));
        return;
    }

    // Where the first arc ends (xA) and the second begins (xB); between them the
    // common tangent, when there is one.
    const double L = RadiceQuadrata(discriminante);
    bool rettilineo = false;
    double xA = b / 2.0, xB = b, yA = 0.0, m = 0.0;
    if (h != R1 + R2) {
        const double fi1 = std::atan(Quoziente(b, h - R1 - R2));
        const double fi2 = std::atan(Quoziente(R1 + R2, L));
        if (fi2 - fi1 != 0.0) {
            rettilineo = true;
            m = Quoziente(-1.0, std::tan(fi2 - fi1));
            const double alfa = std::atan(m);
            xA = R1 * std::sin(alfa);
            yA = R1 * (1.0 - std::cos(alfa));
            xB = b - R2 * std::sin(alfa);
        }
    }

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
