#!/usr/bin/env python3
"""Expected values for the tests of the parametric, solver-based and data-driven
laws (tests/laws/leggi_*_test.cpp), worked out here independently of the C++
code: exact rational arithmetic where the law is a polynomial, geometry for the
fillet law, an own cubic spline and Bezier for the spline law.

Run:  python3 tests/laws/data/leggi_parametriche_attese.py
Each section prints the rows that the matching test table holds.
"""
from fractions import Fraction as F
import math

PI = 3.14159265358979  # the laws' decimal pi


def g(v):
    return repr(float(v))


# ---------------------------------------------------------------- linear algebra
def risolvi(m, r):
    """Exact Gauss-Jordan with partial search for a non-zero pivot."""
    n = len(m)
    a = [list(map(F, row)) + [F(r[i])] for i, row in enumerate(m)]
    for c in range(n):
        p = next((k for k in range(c, n) if a[k][c] != 0), None)
        if p is None:
            return None
        a[c], a[p] = a[p], a[c]
        for k in range(n):
            if k != c and a[k][c] != 0:
                f = a[k][c] / a[c][c]
                a[k] = [x - f * y for x, y in zip(a[k], a[c])]
    return [a[i][n] / a[i][i] for i in range(n)]


def poly(c, x, d=0):
    s = F(0) if isinstance(x, F) else 0.0
    for k, ck in enumerate(c):
        if k >= d:
            fatt = 1
            for j in range(d):
                fatt *= (k - j)
            s += fatt * ck * x ** (k - d)
    return s


# ---------------------------------------------------------------- fillet law
def raggio(R1, R2, h_alzata, xi, xf, diam, mm, X):
    """Constant velocity between two fillets, from the geometry of the common
    tangent of the two circles (not from the angle formulas)."""
    h = abs(h_alzata)
    b = abs(xf - xi) if mm else diam * PI * abs(xf - xi) / 360
    s = b * X
    # line y = k + m s tangent to circle 1 (centre (0,R1), centre above the line)
    # and circle 2 (centre (b,h-R2), centre below): k = R1 - R1 q,
    # m b + k - (h - R2) = R2 q with q = sqrt(1 + m^2). Solve for m by bisection.
    def f(m):
        q = math.sqrt(1 + m * m)
        return m * b + R1 - R1 * q - (h - R2) - R2 * q
    lo, hi = 0.0, 1e6
    for _ in range(300):
        mid = (lo + hi) / 2
        if f(lo) * f(mid) <= 0:
            hi = mid
        else:
            lo = mid
    m = (lo + hi) / 2
    q = math.sqrt(1 + m * m)
    xA, yA = R1 * m / q, R1 - R1 / q
    xB = b - R2 * m / q
    if s <= xA:
        y, y1 = R1 - math.sqrt(R1 ** 2 - s ** 2), s / math.sqrt(R1 ** 2 - s ** 2)
    elif s <= xB:
        y, y1 = yA + m * (s - xA), m
    else:
        y = h - R2 + math.sqrt(R2 ** 2 - (b - s) ** 2)
        y1 = (b - s) / math.sqrt(R2 ** 2 - (b - s) ** 2)
    segno = 1 if h_alzata > 0 else -1
    return segno * y, segno * y1 * b, m, xA, b


def sezione_raggio():
    print("== raggio: R1 R2 alzata xi xf diam mm X -> y(S-S0) V   [m xA b]")
    casi = [
        (5, 5, 20, 0, 90, 100, False, x) for x in (0, 0.01, 0.3, 0.5, 0.99, 1)
    ] + [
        (10, 5, 20, 0, 90, 100, False, x) for x in (0.02, 0.05, 0.5, 0.97, 0.995)
    ] + [
        (5, 10, 20, 0, 90, 100, False, 0.5),
        (5, 5, 20, 0, 90, 0, True, 0.5),
        (5, 5, 20, 0, 90, 0, True, 0.02),
        (5, 5, -20, 0, 90, 100, False, 0.3),
        (15, 15, 20, 0, 90, 100, False, 0.5),
        (15, 15, 20, 0, 90, 100, False, 0.05),
    ]
    for c in casi:
        y, v, m, xA, b = raggio(*c)
        print(c, "->", g(y), g(v), "  [", g(m), g(xA), g(b), "]")


# ---------------------------------------------------------------- P9
def sezione_p9():
    print("== P9: BB BM X -> f f' f''  (coefficients c1 c3 c5 c7 c9)")
    for BB, BM in ((0, 0), (120, -30), (40, 7)):
        p = PI ** 2 * (BB / 10)
        q = PI ** 2 * (BM / 10)
        # odd polynomial g(u) = c1 u + c3 u^3 + ... + c9 u^9, f = 0.5 + g(x - 0.5);
        # g(.5) = .5, g'(.5) = g''(.5) = 0, g'''(.5) = p, g'''(0) = q.
        h = F(1, 2)
        pot = [1, 3, 5, 7, 9]
        def der(k, d, u):
            c = 1
            for j in range(d):
                c *= (k - j)
            return c * u ** (k - d) if k >= d else 0
        m = [[der(k, 0, h) for k in pot], [der(k, 1, h) for k in pot],
             [der(k, 2, h) for k in pot], [der(k, 3, h) for k in pot],
             [der(k, 3, F(0)) for k in pot]]
        c = risolvi(m, [F(1, 2), 0, 0, F(p), F(q)])
        print(" BB", BB, "BM", BM, "c =", [g(x) for x in c])
        for X in (0, 0.2, 0.5, 0.8, 1, 1.5):
            u = X - 0.5
            f = 0.5 + sum(float(ck) * u ** k for ck, k in zip(c, pot))
            f1 = sum(float(ck) * k * u ** (k - 1) for ck, k in zip(c, pot))
            f2 = sum(float(ck) * k * (k - 1) * u ** (k - 2) for ck, k in zip(c, pot) if k >= 2)
            print("  ", X, g(f), g(f1), g(f2))


# ---------------------------------------------------------------- Dudley
def dudley_coeff(p):
    D = 6 * p ** 2 - 8 * p - 8
    return ((-6 * p ** 2 - 24 * p) / D, (p ** 3 + 7 * p ** 2 + 14 * p + 8) / D,
            (-2 * p ** 3 - 4 * p ** 2 + 16 * p) / D, (p ** 3 - 3 * p ** 2 + 2 * p) / D)


def sezione_dudley():
    print("== Dudley: p k X -> f f' f''   (S = S0 + h f, V = h f', A = h f'')")
    for p, k in ((10, 1), (10, 0), (4, 1), (4, 0), (7.5, 1), (7.5, 0)):
        C1, C2, C3, C4 = dudley_coeff(F(p) if p == int(p) else p)
        print(" p", p, "k", k, "C =", g(C1), g(C2), g(C3), g(C4))
        for X in (0, 0.25, 0.5, 0.75, 1):
            if k == 0:
                x = X
                f = -(C1 * x ** 2 + C2 * x ** p + C3 * x ** (p + 2) + C4 * x ** (p + 4))
                f1 = -(2 * C1 * x + p * C2 * x ** (p - 1) + (p + 2) * C3 * x ** (p + 1) + (p + 4) * C4 * x ** (p + 3))
                f2 = -(2 * C1 + p * (p - 1) * C2 * x ** (p - 2) + (p + 2) * (p + 1) * C3 * x ** p + (p + 4) * (p + 3) * C4 * x ** (p + 2))
            else:
                u = 1 - X
                f = 1 + C1 * u ** 2 + C2 * u ** p + C3 * u ** (p + 2) + C4 * u ** (p + 4)
                f1 = -(2 * C1 * u + p * C2 * u ** (p - 1) + (p + 2) * C3 * u ** (p + 1) + (p + 4) * C4 * u ** (p + 3))
                f2 = 2 * C1 + p * (p - 1) * C2 * u ** (p - 2) + (p + 2) * (p + 1) * C3 * u ** p + (p + 4) * (p + 3) * C4 * u ** (p + 2)
            print("  ", X, g(f), g(f1), g(f2))


# ---------------------------------------------------------------- Peisekah, Norvelt
def sezione_norvelt():
    print("== Peisekah 5-6-7-8-9-10-11: X -> f f' f''")
    c = {5: 336, 6: -1890, 7: 4740, 8: -6615, 9: 5320, 10: -2310, 11: 420}
    for X in (F(0), F(1, 2), F(1), F(1, 4)):
        print("  ", float(X), g(sum(v * X ** k for k, v in c.items())),
              g(sum(k * v * X ** (k - 1) for k, v in c.items())),
              g(sum(k * (k - 1) * v * X ** (k - 2) for k, v in c.items())))
    print("== Norvelt 3-5: X -> f f' f''")
    a = 0.1
    for X in (0, 0.05, 0.1, 0.1000001, 0.3, 0.5, 0.9, 0.95, 1, -0.2):
        if 0 <= X <= a:
            f = 178.76778 * X ** 4 - 742.57426 * X ** 5
            f1 = 4 * 178.76778 * X ** 3 - 5 * 742.57426 * X ** 4
            f2 = 12 * 178.76778 * X ** 2 - 20 * 742.57426 * X ** 3
        elif a < X <= 1 - a:
            f = 0.5 + 1.6639164 * (X - 0.5) - 2.750275 * (X - 0.5) ** 3
            f1 = -8.250825 * X ** 2 + 8.250825 * X - 0.39878985
            f2 = 8.250825 - 16.50165 * X
        else:
            u = 1 - X
            f = 1 - (178.76778 * u ** 4 - 742.57426 * u ** 5)
            f1 = -3712.8713 * X ** 4 + 14136.41408 * X ** 3 - 20132.01443 * X ** 2 + 12706.27184 * X - 2997.80018
            f2 = -14851.4852 * X ** 3 + 42409.24224 * X ** 2 - 40264.02886 * X + 12706.27184
        print("  ", X, g(f), g(f1), g(f2))


# ---------------------------------------------------------------- seventh degree
RIGHE7 = {
    "v0": [0, 1, 0, 0, 0, 0, 0, 0], "a0": [0, 0, 2, 0, 0, 0, 0, 0], "j0": [0, 0, 0, 6, 0, 0, 0, 0],
    "v1": [0, 1, 2, 3, 4, 5, 6, 7], "a1": [0, 0, 2, 6, 12, 20, 30, 42], "j1": [0, 0, 0, 6, 24, 60, 120, 210],
}


def poly7(cond):
    """cond: six entries v0 a0 j0 v1 a1 j1, None for free. Coefficients c0..c7,
    from the conditions and the degree lowered by one per free condition."""
    m = [[1, 0, 0, 0, 0, 0, 0, 0], [1] * 8]
    r = [0, 1]
    for nome, val in zip(("v0", "a0", "j0", "v1", "a1", "j1"), cond):
        if val is not None:
            m.append(RIGHE7[nome])
            r.append(F(val))
    col = 7
    while len(m) < 8:
        riga = [0] * 8
        riga[col] = 1
        m.append(riga)
        r.append(0)
        col -= 1
    return risolvi(m, r)


def sezione_poly7():
    print("== poly7 condition sets -> c0..c7 (exact)")
    A = None
    insiemi = [
        (A, A, A, A, A, A), (0, A, A, 0, A, A), (0, 0, A, 0, 0, A), (0, 0, 0, 0, 0, 0),
        (A, A, 1, 0.5, A, A), (A, A, 1, A, A, A), (A, A, A, A, A, 1), (A, A, 1, A, A, 2),
        (2, A, A, A, A, A), (A, F(1, 2), A, A, A, -1),
    ]
    for s in insiemi:
        c = poly7(s)
        print(" ", s, "->", None if c is None else [str(x) for x in c])
    # The law: rise 20 over 10 .. 40 (width 30): v0 = 0.5 per unit, a1 = -0.01, others.
    print("== poly7 law: params, alzata, xi, xf, X -> f f' f''")
    for par, h, xi, xf in (("0.5,0,A,0,-0.01,A", 20, 10, 40), ("0.5,0,A,0,-0.01,A", 20, 40, 10),
                           ("0,0,0,0,0,0", -5, 0, 90), ("1,A,A,A,A,A", 10, 0, 4), ("1,A,A,A,A,A", -10, 0, 4),
                           ("A,A,A,A,A,A", 3, 0, 1), ("5,A,A,5,A,A", 2, 7, 7)):
        campi = par.split(",")
        w = abs(xf - xi)
        cond = []
        for i, t in enumerate(campi):
            n = (1, 2, 3)[i % 3]
            cond.append(None if t == "A" else F(t) / h * w ** n)
        c = poly7(cond)
        for X in (0, 0.3, 0.5, 1, F(17, 10)):
            Xf = F(X)
            print("  ", par, h, xi, xf, X, g(poly(c, Xf)), g(poly(c, Xf, 1)), g(poly(c, Xf, 2)))


# ---------------------------------------------------------------- intermediate point
def sezione_punto():
    print("== polin. per punto intermedio: p q alzata xi xf -> a3..a6; X -> f f' f''")
    for p, q, h, xi, xf in ((45, 20, 40, 0, 90), (9, 10, 40, 0, 90), (9, -10, -40, 0, 90), (3, 1, 2, 10, 20)):
        xm = F(p) / abs(xf - xi)
        ym = F(q) / h
        m = [[1, 1, 1, 1], [3, 4, 5, 6], [6, 12, 20, 30], [xm ** 3, xm ** 4, xm ** 5, xm ** 6]]
        a = risolvi(m, [1, 0, 0, ym])
        c = [0, 0, 0] + a
        print(" ", p, q, h, xi, xf, "xm", xm, "ym", ym, "a =", [g(x) for x in a])
        for X in (0, 0.1, 0.5, 1):
            Xf = F(X)
            print("   ", X, g(poly(c, Xf)), g(poly(c, Xf, 1)), g(poly(c, Xf, 2)))


# ---------------------------------------------------------------- polynomial by coefficients
def sezione_coefficienti():
    print("== polinomiale per coefficienti: pairs, xi, xf, X -> S-S0 V A")
    casi = [
        ([(0.5, 2)], 10, 30, 0.5), ([(0.5, 2)], 10, 30, 1), ([(0.5, 2)], 30, 10, 0.5),
        ([(3, 0), (0.25, 1)], 0, 8, 0.5), ([(0.01, 3), (-0.002, 2.5)], 0, 40, 0.75),
        ([(2, 1), (1, 2)], 0, 5, 0),
    ]
    for coppie, xi, xf, X in casi:
        w = abs(xf - xi)
        t = X * w
        S = sum(c * t ** e for c, e in coppie)
        sicura = lambda b, e: 0.0 if b == 0 else b ** e
        V = w * sum(c * e * sicura(t, e - 1) for c, e in coppie)
        A = w * w * sum(c * e * (e - 1) * sicura(t, e - 2) for c, e in coppie)
        print(" ", coppie, xi, xf, X, "->", g(S), g(V), g(A))


# ---------------------------------------------------------------- spline
def bezier(P, n):
    m = len(P) - 1
    out = []
    for i in range(n + 1):
        u = F(i, n)
        x = sum(math.comb(m, j) * u ** j * (1 - u) ** (m - j) * P[j][0] for j in range(m + 1))
        y = sum(math.comb(m, j) * u ** j * (1 - u) ** (m - j) * P[j][1] for j in range(m + 1))
        out.append((x, y))
    return out


def spline_cubica(P, n):
    """Natural cubic spline over the global parameter, intervals of width 1/m."""
    m = len(P) - 1
    h = F(1, m)
    # interior second derivatives: M(q-1) + 4 M(q) + M(q+1) = 6 (P(q+1) - 2P(q) + P(q-1)) / h^2
    dim = m - 1
    out = []
    Ms = []
    for coord in (0, 1):
        mat = [[0] * dim for _ in range(dim)]
        rhs = []
        for q in range(1, m):
            i = q - 1
            mat[i][i] = 4
            if i > 0:
                mat[i][i - 1] = 1
            if i < dim - 1:
                mat[i][i + 1] = 1
            rhs.append(6 * (F(P[q + 1][coord]) - 2 * F(P[q][coord]) + F(P[q - 1][coord])) / h ** 2)
        Ms.append([F(0)] + risolvi(mat, rhs) + [F(0)])
    for i in range(n + 1):
        o = F(i, n)
        p = min(int(m * o) + 1, m)
        u = o - F(p - 1, m)
        pt = []
        for coord in (0, 1):
            M = Ms[coord]
            a = F(P[p - 1][coord])
            b = (F(P[p][coord]) - F(P[p - 1][coord])) / h - h * (2 * M[p - 1] + M[p]) / 6
            c = M[p - 1] / 2
            d = (M[p] - M[p - 1]) / (6 * h)
            pt.append(d * u ** 3 + c * u ** 2 + b * u + a)
        out.append(tuple(pt))
    out[0] = tuple(map(F, P[0]))
    out[-1] = tuple(map(F, P[-1]))
    return out


def legge_spline(Pc, X, s0, h, spostamento=True):
    N = len(Pc) - 1
    k = math.floor(N * abs(X))
    x0, y0 = Pc[0]
    xN, yN = Pc[N]
    t = [(Pc[i][0] - x0) / (xN - x0) for i in range(N + 1)]
    if spostamento:
        s = Pc[k][1]
        if X == 0:
            s = y0
        if X == 1:
            s = yN
        for i in range(1, N):
            if t[i - 1] < X < t[i]:
                s = Pc[i][1]
                break
        S = s0 + (s - y0) * h / (yN - y0)
        V = A = None
        if k - 1 >= 0 and k + 1 <= N:
            sc = lambda i: s0 + (Pc[i][1] - y0) * h / (yN - y0)
            if t[k + 1] != t[k - 1]:
                V = (sc(k + 1) - sc(k - 1)) / (t[k + 1] - t[k - 1])
                A = 4 * (sc(k + 1) - 2 * sc(k) + sc(k - 1)) / (t[k + 1] - t[k - 1]) ** 2
            else:
                V = A = 0
        return S, V, A, t[k]
    Q = [(F(0), F(0))]
    vy = [F(0)]
    for i in range(1, N + 1):
        vy.append(vy[-1] + (Pc[i - 1][1] + Pc[i][1]) * (Pc[i][0] - Pc[i - 1][0]) / 2)
    sx = [F(0)]
    for i in range(1, N + 1):
        sx.append(sx[-1] + (vy[i - 1] + vy[i]) * (Pc[i][0] - Pc[i - 1][0]) / 2)
    return sx[k], vy[k], Pc[k][1], t[k]


def sezione_spline():
    demo = [(0, 5), (22, 15), (36, 25), (65, 30), (83, 35), (100, 50)]
    print("== spline CSpline demo N=1000, S0=10, h=20: X -> S V A Xout")
    cs = spline_cubica(demo, 1000)
    print("   P(500) =", g(cs[500][0]), g(cs[500][1]))
    for X in (0, 0.25, 0.5, 0.7071, 1):
        S, V, A, Xo = legge_spline(cs, X, 10, 20)
        print("  ", X, g(S), None if V is None else g(V), None if A is None else g(A), g(Xo))
    print("== spline Bezier demo N=10, S0=0, h=1: X -> S V A Xout")
    bz = bezier(demo, 10)
    print("   samples", [(g(x), g(y)) for x, y in bz])
    for X in (0, 0.3, 0.35, 0.95, 1, -0.35):
        S, V, A, Xo = legge_spline(bz, X, 0, 1)
        print("  ", X, g(S), None if V is None else g(V), None if A is None else g(A), g(Xo))
    print("== spline Bezier sheet points (0,0) (1,2) (2,4) (3,0.5) N=4 acceleration mode")
    pts = [(0, 0), (1, 2), (2, 4), (3, F(1, 2))]
    bz = bezier(pts, 4)
    print("   samples", [(g(x), g(y)) for x, y in bz])
    for X in (0, 0.5, 1):
        print("  ", X, [g(v) for v in legge_spline(bz, X, 0, 1, spostamento=False)])
    print("== spline Bezier sheet points (0,0) (1,2) (2,4) (3,1) N=4 displacement mode, S0=1, h=3")
    pts = [(0, 0), (1, 2), (2, 4), (3, 1)]
    bz = bezier(pts, 4)
    print("   samples", [(g(x), g(y)) for x, y in bz])
    for X in (0.2, 0.5, 0.6, 1):
        S, V, A, Xo = legge_spline(bz, X, 1, 3)
        print("  ", X, g(S), None if V is None else g(V), None if A is None else g(A), g(Xo))


if __name__ == "__main__":
    sezione_raggio()
    sezione_p9()
    sezione_dudley()
    sezione_norvelt()
    sezione_poly7()
    sezione_punto()
    sezione_coefficienti()
    sezione_spline()
