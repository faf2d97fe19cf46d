#!/usr/bin/env python3
"""Expected samples for the spline tests, worked out apart from the C++ code.

Bezier by de Casteljau, the B-spline by de Boor's algorithm, the natural cubic
spline from its definition (continuous first and second derivatives, zero second
derivative at the ends) solved exactly with fractions, the spline under tension
from its closed form. Run: python3 valori_spline.py
"""
from fractions import Fraction as Fr
import math

P = [(0, 0), (1, 2), (3, 3), (4, 1), (6, 2)]   # m = 4
N = 8


def de_casteljau(pts, u):
    q = [(Fr(x), Fr(y)) for x, y in pts]
    while len(q) > 1:
        q = [((1 - u) * a[0] + u * b[0], (1 - u) * a[1] + u * b[1]) for a, b in zip(q, q[1:])]
    return q[0]


def de_boor(pts, k, t):
    """Clamped uniform B-spline of order k (degree k-1), parameter 0..m-k+2."""
    m = len(pts) - 1
    p = k - 1
    T = m - k + 2
    knots = [Fr(0)] * k + [Fr(i) for i in range(1, T)] + [Fr(T)] * k
    # span l with knots[l] <= t < knots[l+1], p <= l <= m
    l = max(i for i in range(p, m + 1) if knots[i] <= t)
    d = [(Fr(pts[j][0]), Fr(pts[j][1])) for j in range(l - p, l + 1)]
    for r in range(1, p + 1):
        for j in range(p, r - 1, -1):
            i = j + l - p
            a = (t - knots[i]) / (knots[i + p + 1 - r] - knots[i])
            d[j] = ((1 - a) * d[j - 1][0] + a * d[j][0], (1 - a) * d[j - 1][1] + a * d[j][1])
    return d[p]


def natural_cubic(pts, o):
    """Piecewise cubic in the global parameter o, knots at i/m, natural ends."""
    m = len(pts) - 1
    h = Fr(1, m)
    res = []
    for c in range(2):
        y = [Fr(pt[c]) for pt in pts]
        # unknown second derivatives M1..M(m-1); standard equations
        n = m - 1
        A = [[Fr(0)] * n for _ in range(n)]
        b = [Fr(0)] * n
        for q in range(1, m):
            r = q - 1
            A[r][r] = 4 * h / 6 * 1  # (h + h) / 3 = 4h/6
            if r > 0:
                A[r][r - 1] = h / 6
            if r < n - 1:
                A[r][r + 1] = h / 6
            b[r] = (y[q + 1] - y[q]) / h - (y[q] - y[q - 1]) / h
        # Gauss-Jordan on fractions
        for i in range(n):
            piv = A[i][i]
            for j in range(i + 1, n):
                f = A[j][i] / piv
                for k in range(n):
                    A[j][k] -= f * A[i][k]
                b[j] -= f * b[i]
        Mv = [Fr(0)] * n
        for i in range(n - 1, -1, -1):
            s = b[i] - sum(A[i][k] * Mv[k] for k in range(i + 1, n))
            Mv[i] = s / A[i][i]
        M = [Fr(0)] + Mv + [Fr(0)]
        p = min(int(m * o) + 1, m)
        t0, t1 = Fr(p - 1, m), Fr(p, m)
        a, bb = t1 - o, o - t0
        val = (M[p - 1] * a ** 3 / (6 * h) + M[p] * bb ** 3 / (6 * h)
               + (y[p - 1] - M[p - 1] * h * h / 6) * a / h + (y[p] - M[p] * h * h / 6) * bb / h)
        res.append(val)
    return tuple(res)


def tension(pts, sigma, o):
    """Spline under tension: on each interval y'' - sigma^2 y is linear (Cline's form)."""
    m = len(pts) - 1
    h = 1.0 / m
    s = float(sigma)
    res = []
    for c in range(2):
        y = [float(pt[c]) for pt in pts]
        n = m - 1
        alpha = 1 / h - s / math.sinh(s * h)
        beta = 2 * s * math.cosh(s * h) / math.sinh(s * h) - 2 / h
        A = [[0.0] * n for _ in range(n)]
        b = [0.0] * n
        for q in range(1, m):
            r = q - 1
            A[r][r] = beta
            if r > 0:
                A[r][r - 1] = alpha
            if r < n - 1:
                A[r][r + 1] = alpha
            b[r] = s * s / h * (y[q + 1] - 2 * y[q] + y[q - 1])
        for i in range(n):
            for j in range(i + 1, n):
                f = A[j][i] / A[i][i]
                for k in range(n):
                    A[j][k] -= f * A[i][k]
                b[j] -= f * b[i]
        zv = [0.0] * n
        for i in range(n - 1, -1, -1):
            zv[i] = (b[i] - sum(A[i][k] * zv[k] for k in range(i + 1, n))) / A[i][i]
        z = [0.0] + zv + [0.0]
        p = min(int(m * o) + 1, m)
        E, F = p / m - o, o - (p - 1) / m
        val = (z[p - 1] * math.sinh(s * E) + z[p] * math.sinh(s * F)) / (s * s * math.sinh(s * h)) \
            + (y[p - 1] - z[p - 1] / s ** 2) * E / h + (y[p] - z[p] / s ** 2) * F / h
        res.append(val)
    return tuple(res)


def show(name, f):
    print(name)
    for i in range(1, N):
        x, y = f(Fr(i, N))
        print(f"    {{{i}, {float(x)!r}, {float(y)!r}}},")


show("bezier", lambda u: de_casteljau(P, u))
show("bspline k=3", lambda u: de_boor(P, 3, u * (len(P) - 1 - 3 + 2)))
show("bspline k=4", lambda u: de_boor(P, 4, u * (len(P) - 1 - 4 + 2)))
show("cubic", lambda u: natural_cubic(P, u))
show("tension 2", lambda u: tension(P, 2, float(u)))
print("cubic, three points, n = 4")
for i in range(5):
    x, y = natural_cubic([(0, 0), (1, 2), (2, 0)], Fr(i, 4))
    print(f"    {{{i}, {float(x)!r}, {float(y)!r}}},")

# Self-check of the tension reference: its slope is continuous at the inner knots.
for o in (0.25, 0.5, 0.75):
    for c in range(2):
        f = lambda t: tension(P, 2, t)[c]
        e = 1e-6
        assert abs((f(o + e) - f(o)) / e - (f(o) - f(o - e)) / e) < 1e-3
