#!/usr/bin/env python3
"""Expected values for the law tests, worked out from the laws' own formulas.

Every law is written out again here from its definition (normalised curve,
derivatives, start-end stretch, composite parts), with pi taken as the decimal
constant 3.14159265358979 as the laws take it. Derivatives of the fixed
polynomials are taken here from the displacement coefficients, not from the
tabulated derivative lists, so the tables are checked too.

Run:  python3 casi_leggi.py
It prints C++ initialiser rows, grouped by the test table they belong to:
    {"law", "parameters", S0, rise, X, S, V, A},
with NAN standing for "output not written" (the test presets sentinels there).
The rows were pasted into the tests of tests/laws.
"""
import math

PI = 3.14159265358979
NW = None  # output not written


def num(v):
    if v is NW:
        return "NW"
    r = repr(float(v))
    if "e" in r or "." in r or "inf" in r or "nan" in r:
        return r
    return r + ".0"


def row(law, par, s0, h, x, svA):
    S, V, A = svA
    return '    {"%s", "%s", %s, %s, %s, %s, %s, %s},' % (
        law, par, num(s0), num(h), num(x), num(S), num(V), num(A))


# ---------------------------------------------------------------- helpers
def prefix_number(t):
    """Leading number of a text, blanks removed; 0 when none."""
    t = "".join(ch for ch in t if ch not in " \t\r\n")
    i = 0
    if i < len(t) and t[i] in "+-":
        i += 1
    j = i
    while j < len(t) and t[j].isdigit():
        j += 1
    if j < len(t) and t[j] == ".":
        j += 1
        while j < len(t) and t[j].isdigit():
            j += 1
    body = t[:j]
    if body in ("", "+", "-", ".", "+.", "-."):
        return 0.0
    if j < len(t) and t[j] in "eE":
        k = j + 1
        if k < len(t) and t[k] in "+-":
            k += 1
        m = k
        while m < len(t) and t[m].isdigit():
            m += 1
        if m > k:
            body = t[:m]
    return float(body)


def fractions(par):
    """Start and end fraction: empty or "0" gives 0, 1; clamped; put in order."""
    try:
        if par == "" or float(par) == 0:
            return 0.0, 1.0, True
    except ValueError:
        pass
    minus = par.index("-")
    if "+" in par:
        plus = par.index("+")
        x1 = prefix_number(par[plus + 1:minus])
    else:
        x1 = prefix_number(par[:minus])
    x2 = prefix_number(par[minus + 1:])
    x1 = max(x1, 0.0)
    x2 = min(x2, 1.0)
    if x1 > x2:
        x1, x2 = x2, x1
    return x1, x2, False


# ---------------------------------------------------------------- basic laws
def stretched(g, g1, g2, par, s0, h, x):
    x1, x2, _ = fractions(par)
    u = x1 + (x2 - x1) * x
    k = h / (g(x2) - g(x1))
    if not (x1 <= u <= x2):
        return NW, NW, NW
    return (s0 + k * g(u) - k * g(x1), k * g1(u) * (x2 - x1), k * g2(u) * (x2 - x1) ** 2)


def harm_g(u): return (1 - math.cos(PI * u)) / 2
def harm_g1(u): return PI / 2 * math.sin(PI * u)
def harm_g2(u): return PI ** 2 / 2 * math.cos(PI * u)
def cyc_g(u): return (PI * u - 0.5 * math.sin(2 * PI * u)) / PI
def cyc_g1(u): return 1 - math.cos(2 * PI * u)
def cyc_g2(u): return 2 * PI * math.sin(2 * PI * u)


def basic(law, par, s0, h, x):
    if law == "sosta":
        return s0, 0.0, 0.0
    if law in ("armonica", "har"):
        return stretched(harm_g, harm_g1, harm_g2, par, s0, h, x)
    if law in ("cicloide", "cyc", "cicloidale"):
        return stretched(cyc_g, cyc_g1, cyc_g2, par, s0, h, x)
    if law in ("vel. costante", "cv"):
        return s0 + h * x, h, 0.0
    if law in ("acc. costante", "ca"):
        if x < 0.5:
            return s0 + 2 * h * x * x, 4 * h * x, 4 * h
        return s0 + h - 2 * h * (1 - x) ** 2, 4 * h * (1 - x), -4 * h
    if law == "ca1":
        return s0 + h * x * x, 2 * h * x, 2 * h
    if law == "ca2":
        return s0 + h - h * (1 - x) ** 2, 2 * h * (1 - x), -2 * h
    raise KeyError(law)


# ---------------------------------------------------------------- parabolas
def parabola(law, par, s0, h, x):
    if law == "parabola in salita":
        N, N1, N2 = (lambda t: t * t), (lambda t: 2 * t), (lambda t: 2.0)
    else:
        N, N1, N2 = (lambda t: 1 - (1 - t) ** 2), (lambda t: 2 * (1 - t)), (lambda t: -2.0)
    S = s0 + h * N(x)
    x1, x2, _ = fractions(par)
    u = x1 + (x2 - x1) * x
    k = h / (N(x2) - N(x1))
    if x1 <= u <= x2:
        return s0 + k * N(u) - k * N(x1), (x2 - x1) * k * N1(u), (x2 - x1) ** 2 * k * N2(u)
    return S, NW, NW


# ---------------------------------------------------------------- composite
def double_cycloid(p, s0, h, x):
    if x < p:
        return (s0 + (2 * p * h / PI) * (PI * x / (2 * p) - 0.5 * math.sin(PI * x / p)),
                h * (1 - math.cos(PI * x / p)),
                (PI * h / p) * math.sin(PI * x / p))
    w = (x - p) / (2 * (1 - p)) + 0.5
    return (s0 - (1 - 2 * p) * h + (2 * (1 - p) * h / PI) * (PI * w - 0.5 * math.sin(2 * PI * w)),
            h * (1 - math.cos(2 * PI * w)),
            (PI * h / (1 - p)) * math.sin(2 * PI * w))


def cyc_harm(p, s0, h, x):
    D = p * (PI - 4) + 4
    if x < p:
        w = x / (2 * p)
        K1 = 2 * PI * p * h / D
        return (s0 + (K1 / PI) * (PI * w - 0.5 * math.sin(2 * PI * w)),
                K1 * (1 - math.cos(2 * PI * w)) / (2 * p),
                PI * K1 * math.sin(2 * PI * w) / (2 * p * p))
    z = (x - p) / (2 * (1 - p)) + 0.5
    K2 = 8 * (1 - p) * h / D
    C = h * (1 - 2 * PI * p / D)
    return (s0 + (K2 / 2) * (1 - math.cos(PI * z)) - C,
            PI * K2 * math.sin(PI * z) / (4 * (1 - p)),
            PI ** 2 * K2 * math.cos(PI * z) / (8 * (1 - p) ** 2))


# ---------------------------------------------------------------- polynomials
POLY = {  # coefficients of P by power; scale factor
    "polin. 3-4-5": ({3: 10, 4: -15, 5: 6}, 1),
    "polin. 4-5-6-7": ({4: 35, 5: -84, 6: 70, 7: -20}, 1),
    "polin. 5-6-7-8-9": ({5: 126, 6: -420, 7: 540, 8: -315, 9: 70}, 1),
    "polin. 6-7-8-9-10-11": ({6: 462, 7: -1980, 8: 3465, 9: -3080, 10: 1386, 11: -252}, 1),
    "polin. 8° grado": ({3: 6.09755, 5: -20.7804, 6: 26.73155, 7: -13.60965, 8: 2.56095}, 1),
    "polin. 8° grado inversa": ({2: 2.63415, 5: -2.78055, 6: -3.1706, 7: 6.87795, 8: -2.56095}, 1),
    "polin. 3-4-5-6": ({3: 8, 4: -12, 5: 6, 6: -1}, 1),
    "polin. 3-4-5-6 inversa": ({2: 3, 4: -3, 6: 1}, 1),
    "polin. 2-3": ({2: 3, 3: -2}, 1),
    "polin. 3-4-5-6-7-8-9-10-11": ({3: 25, 4: -130, 5: 493, 6: -1449, 7: 2910, 8: -3720, 9: 2880,
                                    10: -1232, 11: 224}, 1),
    "polin. 11° grado": ({5: 0.336, 6: -1.89, 7: 4.74, 8: -6.615, 9: 5.32, 10: -2.31, 11: 0.42}, 1000),
    "polin. D (Berzak-Freudenstein)": ({3: 12.1, 4: -25.5, 5: 24.9, 6: -14.7, 7: 4.2}, 1),
    "polin. E (Berzak-Freudenstein)": ({3: 5.35, 4: 8.2, 5: -35.74, 6: 32.46, 7: -9.27}, 1),
}


def poly(law, s0, h, x):
    c, s = POLY[law]
    P = sum(a * x ** n for n, a in c.items())
    P1 = sum(n * a * x ** (n - 1) for n, a in c.items())
    P2 = sum(n * (n - 1) * a * x ** (n - 2) for n, a in c.items() if n >= 2)
    return s0 + s * h * P, s * h * P1, s * h * P2


# ---------------------------------------------------------------- harmonic series
def harmonic_series(law, s0, h, x):
    p = PI
    if law == "biarmonica":
        return (s0 + h / 2 * ((1 - math.cos(p * x)) - (1 - math.cos(2 * p * x)) * 0.25),
                h / 2 * (p * math.sin(p * x) - p / 2 * math.sin(2 * p * x)),
                h / 2 * (p * p * math.cos(p * x) - p * p * math.cos(2 * p * x)))
    if law == "biarm. Inv.":
        return (s0 + h / 2 * ((1 - math.cos(p * x)) + (1 - math.cos(2 * p * x)) * 0.25),
                h / 2 * (p * math.sin(p * x) + p / 2 * math.sin(2 * p * x)),
                h / 2 * (p * p * math.cos(p * x) + p * p * math.cos(2 * p * x)))
    s2, c2 = math.sin(2 * p * x), math.cos(2 * p * x)
    s6, c6 = math.sin(6 * p * x), math.cos(6 * p * x)
    s10, c10 = math.sin(10 * p * x), math.cos(10 * p * x)
    if law == "armonica 1-3 di Gutman":
        return (s0 + h * (x - 15 / 32 / p * s2 - 1 / 96 / p * s6),
                h * (1 - 15 / 16 * c2 - 1 / 16 * c6),
                h * (15 / 8 * p * s2 + 3 / 8 * p * s6))
    if law == "armonica 1-3 di Freudenstein":
        return (s0 + h * (x - 0.5 / p * (27 / 28 * s2 + 1 / 84 * s6)),
                h * (1 - 27 / 28 * c2 - 1 / 28 * c6),
                2 * h * p * (27 / 28 * s2 + 3 / 28 * s6))
    if law == "armonica 1-3-5 di Freudenstein":
        q = 1125 / 1192
        return (s0 + h * (x - q / 2 / p * (s2 + s6 / 54 + s10 / 1250)),
                h * (1 - q * (c2 + c6 / 18 + c10 / 250)),
                2 * h * p * q * (s2 + s6 / 6 + s10 / 50))
    if law == "armonica 1-3 di Weber":
        return (s0 + h * (x - 0.5 / p * (0.935454 * s2 + 0.02151533 * s6)),
                h * (1 - 0.06454598999 * c6 - 0.935454 * c2),
                h * (0.3872759399 * p * s6 + 1.870908 * p * s2))
    if law == "ellittica":
        k = 1.3
        sn, cs = math.sin(p * x), math.cos(p * x)
        D = k * k + (1 - k * k) * sn * sn
        return (s0 + h / 2 * (1 - cs / math.sqrt(1 - (k * k - 1) / (k * k) * sn * sn)),
                h * p / 2 * abs(k) * sn / D ** 1.5,
                h * p * p / 2 * abs(k) * cs * (k * k + 2 * (k * k - 1) * sn * sn) / D ** 2.5)
    raise KeyError(law)


# ---------------------------------------------------------------- seventh degree presets
def vlq(law, s0, h, x):
    # Solved here from the eight end conditions as a linear system (not the
    # closed form), so the closed form is checked too.
    w0 = 0.0583333333333333 if law == "vlq1" else 0.0
    rows, rhs = [], []
    def r(derivative, at):
        out = []
        for n in range(8):
            c = 1.0
            for d in range(derivative):
                c *= (n - d)
            out.append(0.0 if n < derivative else c * float(at) ** (n - derivative))
        return out
    for (d, at, val) in [(0, 0, 0), (1, 0, w0), (2, 0, 0), (3, 0, 0), (0, 1, 1), (1, 1, 0), (2, 1, 0), (3, 1, 0)]:
        rows.append(r(d, at)); rhs.append(val)
    # Gaussian elimination with partial pivoting.
    n = 8
    M = [rows[i][:] + [rhs[i]] for i in range(n)]
    for i in range(n):
        piv = max(range(i, n), key=lambda q: abs(M[q][i]))
        M[i], M[piv] = M[piv], M[i]
        for q in range(i + 1, n):
            f = M[q][i] / M[i][i]
            for j in range(i, n + 1):
                M[q][j] -= f * M[i][j]
    k = [0.0] * n
    for i in reversed(range(n)):
        k[i] = (M[i][n] - sum(M[i][j] * k[j] for j in range(i + 1, n))) / M[i][i]
    S = s0 + h * sum(k[m] * x ** m for m in range(8))
    V = h * sum(m * k[m] * x ** (m - 1) for m in range(1, 8))
    A = h * sum(m * (m - 1) * k[m] * x ** (m - 2) for m in range(2, 8))
    return S, V, A


# ---------------------------------------------------------------- simple harmonic motion
def shm(par, s0, x):
    m = par.index("-")
    f = prefix_number(par[:m])
    e = abs(prefix_number(par[m + 1:]))
    w = 2 * PI * f * x
    return s0 + e / 2 * math.sin(w), PI * f * e * math.cos(w), -2 * PI ** 2 * f ** 2 * e * math.sin(w)


# ---------------------------------------------------------------- fourth and fifth degree
def quartic_quintic(law, s0, h, x):
    if law == "polin. 4° grado":
        if x < 0.5:
            f, f1, f2 = 8 * (1 - x) * x ** 3, x * x * (24 - 32 * x), x * (48 - 96 * x)
        else:
            f, f1, f2 = 1 - 8 * x * (1 - x) ** 3, (32 * x - 8) * (1 - x) ** 2, (1 - x) * (48 - 96 * x)
    elif law == "polin. 5° grado":
        y = 1 - x
        f = 1 - (8 * y ** 3 - 15 * y ** 2 + 10) * y ** 2 / 3
        f1 = 20 * x * x * (2 * x * x - 5 * x + 3) / 3
        f2 = 20 * x * (8 * x * x - 15 * x + 6) / 3
    else:
        f = (8 * x ** 3 - 15 * x ** 2 + 10) * x ** 2 / 3
        f1 = 20 * x * (2 * x ** 3 - 3 * x ** 2 + 1) / 3
        f2 = 20 * (8 * x ** 3 - 9 * x ** 2 + 1) / 3
    return s0 + h * f, h * f1, h * f2


# ---------------------------------------------------------------- tables
def main():
    print("// CasiBase")
    for law, par, s0, h, x in [
        ("sosta", "", 1.0, 5.0, 0.7),
        ("armonica", "", 2.0, 3.0, 0.5),
        ("armonica", "", 2.0, 3.0, 0.25),
        ("har", "0", 2.0, 3.0, 0.8),
        ("armonica", "0-0.5", 2.0, 3.0, 1.0),
        ("armonica", "0.2-0.8", 0.0, 1.0, 0.3),
        ("armonica", "+0.2-0.8", 0.0, 1.0, 0.3),
        ("armonica", "0.8-0.2", 0.0, 1.0, 0.3),
        ("armonica", "'0.2-0.8", 0.0, 1.0, 0.3),
        ("armonica", "'+0.2-0.8", 0.0, 1.0, 0.3),
        ("armonica", "-0.2-0.8", 0.0, 1.0, 0.6),
        ("armonica", "-0.5-1.5", 1.0, -2.0, 0.4),
        ("har", "", 2.0, 3.0, 1.2),
        ("cicloide", "", 0.0, 10.0, 0.25),
        ("cyc", "", 5.0, -4.0, 0.6),
        ("cicloidale", "+0.2-0.8", 0.0, 1.0, 0.3),
        ("cicloide", "-0.2-0.8", 0.0, 1.0, 0.5),
        ("cicloide", "0.1 - 0.9", 1.0, 2.0, 0.75),
        ("vel. costante", "", 1.0, 4.0, 0.3),
        ("cv", "qualunque", 1.0, 4.0, 1.5),
        ("acc. costante", "", 1.0, 4.0, 0.25),
        ("ca", "", 1.0, 4.0, 0.5),
        ("acc. costante", "", 1.0, 4.0, 0.75),
        ("ca1", "", 1.0, 4.0, 0.3),
        ("ca2", "", 1.0, 4.0, 0.3),
        ("ca2", "", 1.0, 4.0, 1.0),
    ]:
        print(row(law, par, s0, h, x, basic(law, par, s0, h, x)))

    print("// CasiParabole")
    for law, par, s0, h, x in [
        ("parabola in salita", "", 1.0, 10.0, 0.5),
        ("parabola in discesa", "0.5-1", 1.0, 10.0, 0.0),
        ("parabola in salita", "", 1.0, 10.0, 1.5),
        ("parabola in salita", "0-1", 1.0, 10.0, 0.5),
        ("parabola in salita", "0.2-0.6", 0.0, 1.0, 0.5),
        ("parabola in discesa", "+0.2-0.6", 2.0, -3.0, 0.25),
        ("parabola in discesa", "", 2.0, -3.0, 0.7),
    ]:
        print(row(law, par, s0, h, x, parabola(law, par, s0, h, x)))

    print("// CasiCicloidiComposte")
    for law, par, p, s0, h, x in [
        ("doppia cicloide", "", 2 / 3, 1.0, 3.0, 2 / 3),
        ("doppia cicloide", "", 2 / 3, 1.0, 3.0, 0.3),
        ("doppia cicloide 2/3 - 1/3", "0", 2 / 3, 1.0, 3.0, 0.8),
        ("doppia cicloide", "0.5", 0.5, 0.0, 1.0, 0.25),
        ("doppia cicloide", " 0.4 ", 0.4, 2.0, -1.5, 0.9),
        ("doppia cicloide", "", 2 / 3, 1.0, 3.0, 1.0),
        ("cicl+arm", "", 0.0, 1.0, 2.0, 0.0),
        ("cicl+arm", "", 0.0, 1.0, 2.0, 0.6),
        ("cicloide + armonica", "0.5", 0.5, 0.0, 1.0, 0.5),
        ("cicloide + armonica", "0.5", 0.5, 0.0, 1.0, 0.25),
        ("cicl+arm", "0.5", 0.5, 0.0, 1.0, 0.75),
        ("cicl+arm", "0.4abc", 0.4, 1.0, 2.0, 0.2),
        ("cicl+arm", "0.3", 0.3, 1.0, 2.0, 1.0),
    ]:
        fn = double_cycloid if law.startswith("doppia") else cyc_harm
        print(row(law, par, s0, h, x, fn(p, s0, h, x)))

    print("// CasiPolinomi")
    for law in POLY:
        for x in (0.3, 0.5, 0.85, 1.0, 1.2, -0.4):
            print(row(law, "", 10.0, 20.0, x, poly(law, 10.0, 20.0, x)))
        print(row(law, "", 3.0, -2.0, 0.65, poly(law, 3.0, -2.0, 0.65)))

    print("// CasiSerieArmoniche")
    for law in ("biarmonica", "biarm. Inv.", "armonica 1-3 di Gutman", "armonica 1-3 di Freudenstein",
                "armonica 1-3-5 di Freudenstein", "armonica 1-3 di Weber", "ellittica"):
        for x in (0.0, 0.25, 0.5, 0.7, 1.0, 1.3):
            print(row(law, "", 1.0, 2.0, x, harmonic_series(law, 1.0, 2.0, x)))

    print("// CasiSettimoGrado")
    for law in ("vlq0", "vlq1"):
        for x in (0.0, 0.5, 0.8, 1.0, -0.3):
            print(row(law, "", 0.0, 1.0, x, vlq(law, 0.0, 1.0, x)))
        print(row(law, "", 2.0, 5.0, 0.35, vlq(law, 2.0, 5.0, 0.35)))

    print("// CasiMotoArmonico")
    for par, s0, x in [("2-4", 1.0, 0.0), ("2-4", 1.0, 0.125), ("2-4", 1.0, 0.3), ("2-4", 1.0, 0.5),
                       ("2--4", 1.0, 0.3), ("-2-4", 1.0, 0.3), ("1.5-3", 0.0, 1.0), ("3 - 0.5", 0.0, 0.1)]:
        print(row("moto armonico semplice", par, s0, 7.0, x, shm(par, s0, x)))

    print("// CasiQuartoQuinto")
    for law in ("polin. 4° grado", "polin. 5° grado", "polin. 5° grado inversa"):
        for x in (0.0, 0.25, 0.5, 0.75, 1.0, -0.2, 1.1):
            print(row(law, "", 1.0, 2.0, x, quartic_quintic(law, 1.0, 2.0, x)))


if __name__ == "__main__":
    main()
