// The law "spline": a curve through, or controlled by, points of a data sheet of
// the active workbook (or six built-in points), either the displacement of the
// segment scaled to its rise or an acceleration curve integrated twice. The
// curve is sampled once per parameter text and kept until the text changes or
// the key is cleared; later evaluations only look samples up.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "laws/Famiglie.h"
#include "numeric/modSplines.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModLeggi {

std::string ParametriSplineCache;
std::vector<PuntoXY> PuntiControlloSpline;
std::vector<PuntoXY> PuntiSpline;
std::vector<PuntoXY> PuntiSplineIntegrati;

namespace {

// The points used when the parameters name no data sheet.
const std::vector<PuntoXY> PuntiDimostrativi = {{0, 5}, {22, 15}, {36, 25}, {65, 30}, {83, 35}, {100, 50}};

// At most this many rows of points are read (control points 0 to 1000).
constexpr long MassimoRighe = 1001;

struct CampiSpline {
    std::string tipo;
    double parametroCurva = 0.0;
    bool spostamento = false;  // the curve is the displacement, not the acceleration
    int16_t intervalli = 0;
    std::string foglio;
};

// The fields of the text whose curve the cache holds (none before the first
// rebuild), and how many times the cache has been rebuilt.
struct CampiTenuti {
    bool letti = false;
    std::string testo;
    CampiSpline campi;
};

CampiTenuti& CampiDellaCache() {
    static CampiTenuti campi;
    return campi;
}

uint64_t& Generazione() {
    static uint64_t generazione = 0;
    return generazione;
}

CampiSpline LeggiCampi(const std::string& parametri) {
    const std::vector<std::string> campi = DividiCampi(parametri, "-", 6);
    CampiSpline s;
    s.tipo = campi[0];
    // campi[1], absolute or relative coordinates, is the dialog's own choice.
    s.parametroCurva = LeggiNumero(campi[2]);
    s.spostamento = LeggiNumero(campi[3]) == 1.0;
    s.intervalli = runtime::InteroCorto(LeggiNumero(campi[4]));
    s.foglio = campi[5];
    return s;
}

bool CellaVuota(const spreadsheet::Valore& v) { return v.IsEmpty() || (v.IsTesto() && v.Testo().empty()); }

// Column A and B of the sheet from row 1, up to the first row whose A is empty.
std::vector<PuntoXY> LeggiPuntiDalFoglio(const std::string& nomeFoglio) {
    const spreadsheet::Worksheet foglio = spreadsheet::ApplicazioneInEsecuzione().Sheets(nomeFoglio);
    std::vector<PuntoXY> punti;
    for (long riga = 1;; ++riga) {
        const spreadsheet::Valore x = foglio.Cells(riga, 1).Value();
        if (CellaVuota(x)) break;
        if (riga > MassimoRighe) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
        punti.push_back({x.ComeNumero(), foglio.Cells(riga, 2).Value().ComeNumero()});
    }
    // Not even one point.
    if (punti.empty()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return punti;
}

// Reads the points and samples the curve for these parameters. The cache is
// replaced only once the whole rebuild has succeeded, so that the key always
// names what the arrays hold. False after the equal-y message.
bool Ricostruisci(ContestoLegge& c, const CampiSpline& campi) {
    if (campi.intervalli < 0) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    const bool dimostrativi = campi.foglio == "DEMO" || campi.foglio.empty();
    std::vector<PuntoXY> controllo = dimostrativi ? PuntiDimostrativi : LeggiPuntiDalFoglio(campi.foglio);

    if (!dimostrativi && controllo.front().y == controllo.back().y) {
        Rifiuta(c,
                ModLingua::Traduci("Le coordinate dei punti della spline iniziale e finale hanno la stessa y: "
                                   "impossibile proseguire "),
                ui::vbOKOnly | ui::vbCritical);
        return false;
    }

    std::vector<PuntoXY> curva(static_cast<std::size_t>(campi.intervalli) + 1);
    if (campi.tipo == "Bezier")
        modSplines::BezierCurve(controllo, curva);
    else if (campi.tipo == "BSpline")
        modSplines::BSplineCurve(controllo, runtime::InteroLungo(campi.parametroCurva), curva);
    else if (campi.tipo == "CSpline")
        modSplines::CubicSplineCurve(controllo, curva);
    else if (campi.tipo == "TSpline")
        modSplines::TensionSplineCurve(controllo, runtime::InteroLungo(campi.parametroCurva), curva);
    // "NURBS" and any other type sample nothing: every sample stays (0, 0).

    std::vector<PuntoXY> integrati;
    if (!campi.spostamento) {
        // Velocity, then displacement, by the trapezoid rule over the samples' x.
        const std::size_t n = curva.size() - 1;
        integrati.assign(n + 1, PuntoXY{});
        for (std::size_t i = 1; i <= n; ++i)
            integrati[i].y = integrati[i - 1].y + (curva[i - 1].y + curva[i].y) * (curva[i].x - curva[i - 1].x) * 0.5;
        for (std::size_t i = 1; i <= n; ++i)
            integrati[i].x = integrati[i - 1].x +
                             (integrati[i - 1].y + integrati[i].y) * (curva[i].x - curva[i - 1].x) * 0.5;
    }

    PuntiControlloSpline = std::move(controllo);
    PuntiSpline = std::move(curva);
    PuntiSplineIntegrati = std::move(integrati);
    ParametriSplineCache = c.Parametri;
    CampiDellaCache() = {true, c.Parametri, campi};
    ++Generazione();
    return true;
}

// The abscissae t(i) from 0 to 1 of the samples of the cache, worked out once
// per rebuild, when none of them fails (a curve whose first and last abscissae
// are equal fails at its first t(i), and a quotient out of range fails where it
// is met: those curves take every t(i) where the law meets it).
struct Ascisse {
    uint64_t generazione = ~uint64_t{0};
    bool calcolate = false;
    bool crescenti = false;  // never decreasing: the sample after X by bisection
    std::vector<double> t;
};

const Ascisse& AscisseDellaCache() {
    static Ascisse a;
    if (a.generazione == Generazione()) return a;
    a.generazione = Generazione();
    a.calcolate = false;
    a.t.clear();
    const std::vector<PuntoXY>& P = PuntiSpline;
    if (P.empty()) return a;
    const double x0 = P.front().x, xN = P.back().x;
    if (xN - x0 == 0) return a;
    for (const PuntoXY& p : P) {
        const double t = (p.x - x0) / (xN - x0);
        if (!std::isfinite(t)) return a;
        a.t.push_back(t);
    }
    a.calcolate = true;
    a.crescenti = std::is_sorted(a.t.begin(), a.t.end());
    return a;
}

} // namespace

void ValutaSpline(ContestoLegge& c, int) {
    // The fields of the text the cache holds were read when it was built.
    const CampiTenuti& tenuti = CampiDellaCache();
    CampiSpline letti;
    const bool giaLetti = tenuti.letti && c.Parametri == ParametriSplineCache && c.Parametri == tenuti.testo;
    if (!giaLetti) letti = LeggiCampi(c.Parametri);
    const CampiSpline& campi = giaLetti ? tenuti.campi : letti;
    if (c.Parametri != ParametriSplineCache && !Ricostruisci(c, campi)) return;

    const std::vector<PuntoXY>& P = PuntiSpline;
    const long N = static_cast<long>(P.size()) - 1;
    const double X = c.X;
    const long k = static_cast<long>(runtime::Int(N * std::fabs(X)));
    if (k > N) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    const double x0 = P[0].x, y0 = P[0].y, xN = P[static_cast<std::size_t>(N)].x, yN = P[static_cast<std::size_t>(N)].y;
    const Ascisse& ascisse = AscisseDellaCache();
    // The abscissa of sample i from 0 to 1.
    auto t = [&](long i) {
        if (ascisse.calcolate) return ascisse.t[static_cast<std::size_t>(i)];
        return runtime::Quoziente(P[static_cast<std::size_t>(i)].x - x0, xN - x0);
    };
    auto y = [&](long i) { return P[static_cast<std::size_t>(i)].y; };

    if (campi.spostamento) {
        double s = y(k);
        if (X == 0) s = y0;
        if (X == 1) s = yN;
        // The sample after X (no interpolation): the first i from 1 to N - 1 with
        // t(i - 1) < X < t(i); X on a sample or beyond the last interval keeps the
        // value above. Over abscissae that never decrease that i is the first
        // sample beyond X, when the one before lies below X.
        if (ascisse.calcolate && ascisse.crescenti) {
            const auto inizio = ascisse.t.begin();
            const long i = std::upper_bound(inizio, inizio + N, X) - inizio;
            if (i >= 1 && i <= N - 1 && t(i - 1) < X) s = y(i);
        } else {
            for (long i = 1; i <= N - 1; ++i) {
                if (t(i - 1) < X && X < t(i)) {
                    s = y(i);
                    break;
                }
            }
        }
        Scrivi(c.S, y0 != yN ? c.SIniziale + (s - y0) * c.Alzata / (yN - y0) : 0.0);

        if (k - 1 >= 0 && k + 1 <= N) {
            auto scalato = [&](long i) { return c.SIniziale + runtime::Quoziente((y(i) - y0) * c.Alzata, yN - y0); };
            const double passo = t(k + 1) - t(k - 1);
            if (passo != 0.0) {
                const double sp = scalato(k + 1), s0 = scalato(k), sm = scalato(k - 1);
                Scrivi(c.V, (sp - sm) / passo);
                Scrivi(c.A, 4.0 * (sp - 2.0 * s0 + sm) / (passo * passo));
            } else {
                c.V = 0.0;
                c.A = 0.0;
            }
        }
    } else {
        const PuntoXY& q = PuntiSplineIntegrati[static_cast<std::size_t>(k)];
        Scrivi(c.S, q.x);
        Scrivi(c.V, q.y);
        Scrivi(c.A, y(k));
    }
    // The point actually used.
    c.X = t(k);
}

} // namespace ModLeggi
