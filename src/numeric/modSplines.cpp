/*
 * Samples plane curves from a control polygon by four constructions: a Bezier curve from Bernstein
 * weights, a clamped uniform B-spline from Cox-de Boor basis values, and natural cubic and tension
 * splines that pass through the points at the uniform parameters q / m. The two interpolating
 * splines set up a tridiagonal system for their interior moments, solve it with SolveTridiagonal
 * and evaluate each sample in the interval that Intervallo picks. Each public routine first
 * rejects empty arrays, writes sample 0, fills the interior samples and writes sample n last.
 * Point arithmetic goes through the checked helpers, so overflow and division by zero raise the
 * runtime's errors.
 */
#include "numeric/modSplines.h"

#include <cmath>

#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"

namespace modSplines {

namespace {

using runtime::Controllato;
using runtime::Quoziente;

// Point arithmetic; every result is checked, so an overflow raises 6 and a
// division by zero 11 as the scalar operations do.
PuntoXY Piu(PuntoXY a, PuntoXY b) { return {Controllato(a.x + b.x), Controllato(a.y + b.y)}; }
PuntoXY Meno(PuntoXY a, PuntoXY b) { return {Controllato(a.x - b.x), Controllato(a.y - b.y)}; }
PuntoXY Per(double k, PuntoXY a) { return {Controllato(k * a.x), Controllato(k * a.y)}; }
PuntoXY Diviso(PuntoXY a, double k) { return {Quoziente(a.x, k), Quoziente(a.y, k)}; }

// P(q + 1) - 2 P(q) + P(q - 1)
PuntoXY DifferenzaSeconda(const std::vector<PuntoXY>& p, std::size_t q) {
    return Piu(Meno(p[q + 1], Per(2.0, p[q])), p[q - 1]);
}

void ControllaArray(const std::vector<PuntoXY>& PuntiControllo, const std::vector<PuntoXY>& Curva) {
    if (PuntiControllo.empty() || Curva.empty()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
}

// b * (b + 1) * ... * a, 1 when b > a.
double ProductRange(int32_t a, int32_t b) {
    double prodotto = 1.0;
    // For ProductRange(5, 3) the loop multiplies 3 * 4 * 5 = 60; BezierCurve uses it for m! / j!
    // and for (m - j)!.
    for (int32_t i = b; i <= a; ++i) prodotto *= i;
    return Controllato(prodotto);
}

// Cox-de Boor recursion on the clamped uniform knot vector: the basis values
// N(0) ... N(m) of order k at t, in base[0 ... m]; base[m + 1] is 0.
void BSplineBasis(int32_t m, double t, int32_t k, std::vector<double>& base) {
    std::vector<double> nodi(static_cast<std::size_t>(m) + k + 2);
    // The knots are 0 for indices below k, then 1, 2, ... up to m - k + 1, then m - k + 2 to the
    // end; for m = 3, k = 3 the vector is 0, 0, 0, 1, 2, 2, 2, 2.
    for (int32_t i = 0; i <= m + k + 1; ++i) {
        double tau = 0.0;
        if (i >= k && i <= m) tau = i - k + 1;
        if (i > m) tau = m - k + 2;
        nodi[i] = tau;
    }
    std::vector<double> b(static_cast<std::size_t>(m) + 2, 0.0);
    // Order-1 values are 1 only on the half-open span holding t, so repeated knots (empty spans)
    // give 0, and a t equal to the last knot would lie in no span.
    for (int32_t i = 0; i <= m; ++i) b[i] = (nodi[i] <= t && t < nodi[i + 1]) ? 1.0 : 0.0;
    base.assign(static_cast<std::size_t>(m) + 2, 0.0);
    // A quotient whose denominator is 0 counts as 0, whatever its numerator.
    auto quota = [](double numeratore, double denominatore) {
        return denominatore == 0.0 ? 0.0 : Quoziente(numeratore, denominatore);
    };
    // Each pass raises the order by one from the previous order's values in b; b[m + 1] stays 0,
    // so the term for i = m has a zero right neighbour.
    for (int32_t r = 2; r <= k; ++r) {
        for (int32_t i = 0; i <= m; ++i) {
            base[i] = Controllato(quota((t - nodi[i]) * b[i], nodi[i + r - 1] - nodi[i]) +
                                  quota((nodi[i + r] - t) * b[i + 1], nodi[i + r] - nodi[i + 1]));
        }
        for (int32_t i = 0; i <= m; ++i) b[i] = base[i];
    }
}

// Thomas algorithm without pivoting on vectors indexed 1 ... s. A zero pivot ends
// it at once, leaving the solution as far as it was forward-reduced.
void SolveTridiagonal(const std::vector<double>& sotto, const std::vector<double>& diagonale,
                      const std::vector<double>& sopra, const std::vector<PuntoXY>& termini,
                      std::vector<PuntoXY>& soluzione, int32_t s) {
    // With two control points m = 1 and s = 0, so the interpolating splines fail here with 9: they
    // need at least three points.
    if (s < 1) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    std::vector<double> gamma(static_cast<std::size_t>(s) + 1, 0.0);
    // gamma[j] keeps each super-diagonal entry divided by the pivot before it, for the backward
    // pass.
    double beta = diagonale[1];
    if (beta == 0.0) return;
    soluzione[1] = Diviso(termini[1], beta);
    for (int32_t j = 2; j <= s; ++j) {
        gamma[j] = Quoziente(sopra[j - 1], beta);
        beta = Controllato(diagonale[j] - sotto[j] * gamma[j]);
        if (beta == 0.0) return;
        soluzione[j] = Diviso(Meno(termini[j], Per(sotto[j], soluzione[j - 1])), beta);
    }
    for (int32_t j = s - 1; j >= 1; --j) soluzione[j] = Meno(soluzione[j], Per(gamma[j + 1], soluzione[j + 1]));
}

struct Coefficienti {
    PuntoXY a, b, c, d;
};

// The coefficient points of the m intervals (index 1 ... m) of the natural cubic
// spline through nPunti = m + 1 points.
std::vector<Coefficienti> CubicSplineCoefficients(const std::vector<PuntoXY>& p, int32_t nPunti) {
    const int32_t m = nPunti - 1;
    const double h = Quoziente(1.0, m);
    const int32_t s = m - 1;
    // Equal spacing h = 1 / m turns the natural-spline equations into M(q - 1) + 4 M(q) + M(q + 1)
    // = 6 (P(q + 1) - 2 P(q) + P(q - 1)) / h^2 for q = 1 ... s; for m = 4, h = 0.25 and there are
    // s = 3 unknowns.
    std::vector<double> sotto(s > 0 ? s + 1 : 1, 1.0), diagonale(sotto.size(), 4.0), sopra(sotto.size(), 1.0);
    std::vector<PuntoXY> termini(sotto.size()), interni(sotto.size());
    const double h2 = Controllato(h * h);
    for (int32_t q = 1; q <= s; ++q) termini[q] = Diviso(Per(6.0, DifferenzaSeconda(p, q)), h2);
    SolveTridiagonal(sotto, diagonale, sopra, termini, interni, s);

    // M(0) and M(m) stay 0, which are the natural end conditions; slot 0 of coeff is unused.
    std::vector<PuntoXY> M(static_cast<std::size_t>(m) + 1);
    for (int32_t q = 1; q <= s; ++q) M[q] = interni[q];
    std::vector<Coefficienti> coeff(static_cast<std::size_t>(m) + 1);
    for (int32_t k = 1; k <= m; ++k) {
        Coefficienti& c = coeff[k];
        c.a = p[k - 1];
        // Interval k is a + b u + c u^2 + d u^3 with u from 0 to h. Here a is its left point, and
        // b is chosen so that the value at u = h equals P(k).
        c.b = Meno(Diviso(Meno(p[k], p[k - 1]), h), Diviso(Per(h, Piu(Per(2.0, M[k - 1]), M[k])), 6.0));
        c.c = Diviso(M[k - 1], 2.0);
        c.d = Diviso(Meno(M[k], M[k - 1]), Controllato(6.0 * h));
    }
    return coeff;
}

// The values z(0) ... z(m) of the spline under tension sigma.
std::vector<PuntoXY> TensionSplineCoefficients(const std::vector<PuntoXY>& p, int32_t nPunti, double sigma) {
    const int32_t m = nPunti - 1;
    const double h = Quoziente(1.0, m);
    // A tension of 0 makes sh = 0, so the quotient sigma / sh on the next line divides by zero.
    const double sh = HypSin(Controllato(sigma * h));
    const double alfa = Controllato(Quoziente(1.0, h) - Quoziente(sigma, sh));
    const double beta =
        Controllato(Quoziente(Controllato(2.0 * sigma * HypCos(Controllato(sigma * h))), sh) - Quoziente(2.0, h));
    // The right side is sigma^2 / h times the second difference; z(0) and z(m) stay 0 at both
    // ends.
    const double fattore = Quoziente(Controllato(sigma * sigma), h);
    const int32_t s = m - 1;
    std::vector<double> sotto(s > 0 ? s + 1 : 1, alfa), diagonale(sotto.size(), beta), sopra(sotto.size(), alfa);
    std::vector<PuntoXY> termini(sotto.size()), interni(sotto.size());
    for (int32_t q = 1; q <= s; ++q) termini[q] = Per(fattore, DifferenzaSeconda(p, q));
    SolveTridiagonal(sotto, diagonale, sopra, termini, interni, s);

    std::vector<PuntoXY> z(static_cast<std::size_t>(m) + 1);
    for (int32_t q = 1; q <= s; ++q) z[q] = interni[q];
    return z;
}

// The interval p (1 ... m) of the global parameter o.
int32_t Intervallo(int32_t m, double o) {
    // A parameter on a knot goes to the interval on its right: m = 4, o = 0.5 gives floor(2) + 1 =
    // 3. The clamp keeps o = 1 in interval m.
    int32_t p = static_cast<int32_t>(std::floor(m * o)) + 1;
    return p > m ? m : p;
}

} // namespace

double HypSin(double x) {
    return Quoziente(Controllato(runtime::Esponenziale(x) - runtime::Esponenziale(-x)), 2.0);
}

double HypCos(double x) {
    return Quoziente(Controllato(runtime::Esponenziale(x) + runtime::Esponenziale(-x)), 2.0);
}

void BezierCurve(const std::vector<PuntoXY>& PuntiControllo, std::vector<PuntoXY>& Curva) {
    ControllaArray(PuntiControllo, Curva);
    const int32_t m = static_cast<int32_t>(PuntiControllo.size()) - 1;
    const int32_t n = static_cast<int32_t>(Curva.size()) - 1;
    Curva[0] = PuntiControllo[0];
    for (int32_t i = 1; i <= n - 1; ++i) {
        // i runs 1 ... n - 1, so 0 < u < 1 and v is never 0 for the divisions below.
        const double u = static_cast<double>(i) / n;
        const double v = 1.0 - u;
        double D = 1.0;
        double W = runtime::Potenza(v, m);
        PuntoXY punto;
        for (int32_t j = 0; j <= m; ++j) {
            // C(m, j) u^j v^(m - j)
            const double G = Quoziente(Controllato(ProductRange(m, j + 1) * D * W), ProductRange(m - j, 2));
            punto = Piu(punto, Per(G, PuntiControllo[j]));
            D = Controllato(u * D);
            W = Quoziente(W, v);
        }
        Curva[i] = punto;
    }
    // With a one-sample curve (n = 0) no interior sample is made, and this overwrites sample 0
    // with P(m).
    Curva[n] = PuntiControllo[m];
}

void BSplineCurve(const std::vector<PuntoXY>& PuntiControllo, int32_t Ordine, std::vector<PuntoXY>& Curva) {
    ControllaArray(PuntiControllo, Curva);
    const int32_t m = static_cast<int32_t>(PuntiControllo.size()) - 1;
    const int32_t n = static_cast<int32_t>(Curva.size()) - 1;
    // Outside 2 ... m + 1 the knot vector has no span that holds the parameter and
    // every interior sample would come out as the origin.
    if (Ordine < 2 || Ordine > m + 1) runtime::Solleva(runtime::ErrChiamataNonValida);
    // fine is the last knot, m - k + 2. t = i / n times it stays below it, so each interior t lies
    // in a nonempty span: m = 3, order 3, n = 4, i = 2 gives t = 1.
    const double fine = m - Ordine + 2;
    std::vector<double> base;
    Curva[0] = PuntiControllo[0];
    for (int32_t i = 1; i <= n - 1; ++i) {
        const double t = (static_cast<double>(i) / n) * fine;
        BSplineBasis(m, t, Ordine, base);
        PuntoXY punto;
        for (int32_t j = 0; j <= m; ++j) punto = Piu(punto, Per(base[j], PuntiControllo[j]));
        Curva[i] = punto;
    }
    Curva[n] = PuntiControllo[m];
}

void CubicSplineCurve(const std::vector<PuntoXY>& PuntiControllo, std::vector<PuntoXY>& Curva) {
    ControllaArray(PuntiControllo, Curva);
    const int32_t m = static_cast<int32_t>(PuntiControllo.size()) - 1;
    const int32_t n = static_cast<int32_t>(Curva.size()) - 1;
    Curva[0] = PuntiControllo[0];
    // Fewer than three points raise here, after sample 0 has already been written.
    const std::vector<Coefficienti> coeff = CubicSplineCoefficients(PuntiControllo, m + 1);
    for (int32_t i = 1; i <= n - 1; ++i) {
        const double o = static_cast<double>(i) / n;
        const int32_t p = Intervallo(m, o);
        // The local offset runs from 0 to h, not rescaled to 0 ... 1.
        const double u = o - static_cast<double>(p - 1) / m;
        const Coefficienti& c = coeff[p];
        Curva[i] = Piu(Piu(Piu(Per(runtime::Potenza(u, 3), c.d), Per(runtime::Potenza(u, 2), c.c)),
                               Per(u, c.b)),
                       c.a);
    }
    Curva[n] = PuntiControllo[m];
}

void TensionSplineCurve(const std::vector<PuntoXY>& PuntiControllo, int32_t Tensione, std::vector<PuntoXY>& Curva) {
    ControllaArray(PuntiControllo, Curva);
    const int32_t m = static_cast<int32_t>(PuntiControllo.size()) - 1;
    const int32_t n = static_cast<int32_t>(Curva.size()) - 1;
    // The whole-number tension becomes sigma; HypSin(sigma h) is formed once for all samples.
    const double sigma = Tensione;
    Curva[0] = PuntiControllo[0];
    const std::vector<PuntoXY> z = TensionSplineCoefficients(PuntiControllo, m + 1, sigma);
    const double h = Quoziente(1.0, m);
    const double sigma2 = Controllato(sigma * sigma);
    const double sh = HypSin(Controllato(sigma * h));
    for (int32_t i = 1; i <= n - 1; ++i) {
        const double o = static_cast<double>(i) / n;
        const int32_t p = Intervallo(m, o);
        // E + F = h, so at a left end (F = 0) the terms give P(p - 1) exactly, with the sinh term
        // cancelling the zSinistra one.
        const double E = static_cast<double>(p) / m - o;          // to the interval's right end
        const double F = o - static_cast<double>(p - 1) / m;      // from its left end
        const PuntoXY zSinistra = Diviso(z[p - 1], sigma2);
        const PuntoXY zDestra = Diviso(z[p], sigma2);
        PuntoXY punto = Piu(Diviso(Per(E, Meno(PuntiControllo[p - 1], zSinistra)), h),
                            Diviso(Per(HypSin(Controllato(sigma * E)), zSinistra), sh));
        punto = Piu(punto, Diviso(Per(F, Meno(PuntiControllo[p], zDestra)), h));
        punto = Piu(punto, Diviso(Per(HypSin(Controllato(sigma * F)), zDestra), sh));
        Curva[i] = punto;
    }
    Curva[n] = PuntiControllo[m];
}

} // namespace modSplines
