#!/usr/bin/env python3
"""Expected values for tests/laws/sette_intervalli_test.cpp: the seven-interval
laws (modified trapezoid, modified sine, modified constant velocity, the
seven-coefficient trapezoid, the cubic-ramp family, the universal laws) and the
asymmetric curve.

Nothing here copies the laws' closed forms. Each law is described only by its
acceleration shape (the interval bounds, the ramp shapes and the pulse heights);
velocity and displacement come from numerical integration of that shape with
mpmath at 40 digits, and the pulse heights from the end conditions (S(1) = 1 and
the end velocity), solved as a 2x2 linear system. The heights found are checked
against the constants the laws state. The asymmetric curve is differentiated
symbolically with sympy.

Run:  python3 tests/laws/data/sette_intervalli_attesi.py
Each section prints the rows that the matching test table holds.
"""
import sympy
from mpmath import mp, mpf, quad, sin, cos

mp.dps = 40
PI = mpf('3.14159265358979')   # the laws' decimal pi
NW = None                      # output not written


# ------------------------------------------------------------------ shapes
def sale_trig(t): return sin(PI / 2 * t)
def scende_trig(t): return cos(PI / 2 * t)
def sale_cubica(t): return 1 - (1 - t) ** 3
def scende_cubica(t): return 1 - t ** 3
def sale_lineare(t): return t
def scende_lineare(t): return 1 - t
def costante(t): return mpf(1)
def nulla(t): return mpf(0)

FORME = {
    'trig': (sale_trig, scende_trig),
    'cubica': (sale_cubica, scende_cubica),
    'lineare': (sale_lineare, scende_lineare),
}


class SetteIntervalli:
    """A normalised seven-interval law: acceleration H1*shape on intervals 1-3,
    0 on 4, H2*shape on 5-7 (H2 < 0 for a deceleration); V(0) = v0, S(0) = 0.

    `limiti` are the bounds x0..x7 as the law computes them in doubles; a point
    takes the values of the last interval (of those the law tests) whose closed
    range holds it."""

    def __init__(self, limiti, forma, H1, H2, v0=0, provati=None):
        self.x = [mpf(v) for v in limiti]
        sale, scende = FORME[forma]
        self.g = [None, sale, costante, scende, nulla, sale, costante, scende]
        self.H = [None, H1, H1, H1, 0, H2, H2, H2]
        self.provati = provati or [k for k in range(1, 8) if self.x[k] != self.x[k - 1]]
        # velocity and displacement at each bound
        self.v = [mpf(v0)]
        self.s = [mpf(0)]
        for k in range(1, 8):
            d = self.x[k] - self.x[k - 1]
            self.v.append(self.v[-1] + self.integrale_v(k, d))
            self.s.append(self.s[-1] + self.v[k - 1] * d + self.integrale_s(k, d))

    def acc(self, k, u):
        d = self.x[k] - self.x[k - 1]
        return self.H[k] * self.g[k](u / d) if d != 0 else mpf(0)

    def integrale_v(self, k, u):
        return quad(lambda w: self.acc(k, w), [0, u]) if u != 0 else mpf(0)

    def integrale_s(self, k, u):
        return quad(lambda w: (u - w) * self.acc(k, w), [0, u]) if u != 0 else mpf(0)

    def fine(self):
        return self.s[7], self.v[7]

    def valuta(self, X):
        X = mpf(X)
        r = NW
        for k in self.provati:
            if self.x[k - 1] <= X <= self.x[k]:
                u = X - self.x[k - 1]
                r = (self.s[k - 1] + self.v[k - 1] * u + self.integrale_s(k, u),
                     self.v[k - 1] + self.integrale_v(k, u),
                     self.acc(k, u))
        return r


def altezze(limiti, forma, v0=0, v1=0, provati=None):
    """The pulse heights that give S(1) = 1 and V(1) = v1 (both linear in them)."""
    base = SetteIntervalli(limiti, forma, 0, 0, v0, provati)
    e1 = SetteIntervalli(limiti, forma, 1, 0, v0, provati)
    e2 = SetteIntervalli(limiti, forma, 0, 1, v0, provati)
    s0, w0 = base.fine()
    a11, a21 = e1.s[7] - s0, e1.v[7] - w0
    a12, a22 = e2.s[7] - s0, e2.v[7] - w0
    b1, b2 = 1 - s0, v1 - w0
    det = a11 * a22 - a12 * a21
    return (b1 * a22 - a12 * b2) / det, (a11 * b2 - a21 * b1) / det


def legge(limiti, forma, v0=0, v1=0, provati=None):
    H1, H2 = altezze(limiti, forma, v0, v1, provati)
    return SetteIntervalli(limiti, forma, H1, H2, v0, provati)


def limiti_da_frazioni(d):
    """Bounds as the laws form them from six fractions: running sums, x7 = 1."""
    x = [0.0]
    for dk in d[:6]:
        x.append(x[-1] + dk)
    return x + [1.0]


def vicino(a, b, tol=1e-9):
    return abs(mpf(a) - mpf(b)) <= tol * max(1, abs(mpf(b)))


# ------------------------------------------------------------------ output
def n(v):
    return 'NW' if v is None else repr(float(v))


def riga(nome, par, s0, h, X, f, fs=1, fv=1, fa=1):
    """S = s0 + h*fs*f, V = h*fv*f', A = h*fa*f'' (NW where not written)."""
    if f is NW:
        S = V = A = NW
    else:
        S, V, A = s0 + h * fs * f[0], h * fv * f[1], h * fa * f[2]
    print('    {"%s", "%s", %s, %s, %s, %s, %s, %s},' % (nome, par, n(s0), n(h), n(X), n(S), n(V), n(A)))


def riga_u(nome, par, xi, xf, s0, h, X, f):
    """A universal-law row: the segment's start and end abscissa come first."""
    S, V, A = (NW, NW, NW) if f is NW else (s0 + h * f[0], h * f[1], h * f[2])
    print('    {"%s", "%s", %s, %s, %s, %s, %s, %s, %s, %s},'
          % (nome, par, n(xi), n(xf), n(s0), n(h), n(X), n(S), n(V), n(A)))


def sezione(titolo):
    print('\n// ---- %s' % titolo)


# ------------------------------------------------------------------ laws
# modified trapezoid, fractions 1/8 1/4 1/8 0 1/8 1/4 1/8
MT = legge([0, .125, .375, .5, .5, .625, .875, 1], 'trig', provati=[1, 2, 3, 5, 6, 7])
assert vicino(MT.H[1], 4.88812376281326) and vicino(MT.H[5], -4.88812376281326)
# modified sine, fractions 1/8 0 3/8 0 3/8 0 1/8
MS = legge([0, .125, .125, .5, .5, .875, .875, 1], 'trig', provati=[1, 2, 3, 5, 6, 7])
assert vicino(MS.H[1], 5.52795707054408)


def sinusoidale_vc(t1, t3):
    return legge([0, t1, t1, t3, 1 - t3, 1 - t1, 1 - t1, 1], 'trig', provati=[1, 3, 4, 5, 7])


def percentuale(p):
    t3 = (1 - p / 100) / 2
    return sinusoidale_vc(t3 * 0.25, t3)


SVC50 = percentuale(50.0)
SVC30 = percentuale(30.0)
MCV70 = percentuale(70.0)
MCV90 = sinusoidale_vc(0.0125, 0.05)
assert vicino(SVC50.H[1], 8.01268341484299) and vicino(SVC50.v[3], 1.27525817, 1e-8)
assert vicino(SVC30.H[1], 6.43147131, 1e-8) and vicino(SVC30.v[3], 1.43304063, 1e-8)
assert vicino(MCV70.H[1], 12.0299369698855) and vicino(MCV90.H[1], 32.8333079818632)


def stira(base, x1, x2, X):
    """The segment follows the base curve from x1 to x2, scaled to the rise."""
    def g(x):
        r = base.valuta(x)
        return r[0]
    k = 1 / (g(x2) - g(x1))
    u = x1 + (x2 - x1) * X    # in doubles, as the law tests it
    if not (x1 <= u <= x2):
        return NW
    f, f1, f2 = base.valuta(u)
    d = mpf(x2) - mpf(x1)
    return (k * (f - g(x1)), d * k * f1, d * d * k * f2)


def riga_stira(nome, par, s0, h, base, x1, x2, X):
    """A stretch row: where the stretch writes nothing, S keeps the base curve's
    value at X written first (0 outside the segment) and V, A stay unwritten."""
    f = stira(base, x1, x2, X)
    if f is NW:
        g = base.valuta(X)
        S = s0 + h * (g[0] if g is not NW else 0)
        print('    {"%s", "%s", %s, %s, %s, %s, NW, NW},' % (nome, par, n(s0), n(h), n(X), n(S)))
    else:
        riga(nome, par, s0, h, X, f)


def sette_coef(frazioni):
    d = list(frazioni)
    x = limiti_da_frazioni(d)
    return legge(x, 'trig')


SETTE_SIM = sette_coef([.125, .25, .125, 0, .125, .25])
SETTE_ASIM = sette_coef([0.1, 0.2, 0.1, 0.2, 0.05, 0.25])
assert vicino(SETTE_ASIM.H[1], 5.16463101735778) and vicino(SETTE_ASIM.H[5], -4.89303000370475)
SETTE_D7_ZERO = sette_coef([.25, .25, 0, 0, .25, .25])
SETTE_SALTO = sette_coef([0.2, 0.2, 0, 0.2, 0.2, 0.1])    # no ramp down after the first stretch

SMT3 = legge([0, .125, .375, .5, .5, .625, .875, 1], 'cubica')
SMS3 = legge([0, .125, .125, .5, .5, .875, .875, 1], 'cubica')
SMCV3 = legge([0, .0625, .0625, .25, .75, .9375, .9375, 1], 'cubica')
assert vicino(SMT3.H[1], 4.57142857142857) and vicino(SMS3.H[1], 4.84848484848485)
assert vicino(SMCV3.H[1], 6.88172043010753)


def global_curve(frazioni):
    x = limiti_da_frazioni(frazioni)
    return SetteIntervalli(x, 'cubica', mpf('5.2'), -mpf('5.2'))


GC_SMT = global_curve([.125, .25, .125, 0, .125, .25])
GC_ASIM = global_curve([0.1, 0.2, 0.1, 0.2, 0.05, 0.25])
assert vicino(GC_SMT.s[7], 1.1375)


def universale(frazioni, forma, f8, f9, larghezza, h):
    x = limiti_da_frazioni(frazioni)
    v0 = mpf(f8) * larghezza / h
    v1 = mpf(f9) * larghezza / h
    return legge(x, forma, v0, v1)


DEF = [.125, .25, .125, 0, .125, .25]
UP = universale(DEF, 'lineare', 0.1, -0.1, 1, 1)
UT = universale(DEF, 'trig', 0.1, -0.1, 1, 1)
assert vicino(UP.H[1], mpf(76) / 15) and vicino(UP.H[5], -mpf(28) / 5)
assert vicino(UT.H[1], 4.643718, 1e-6) and vicino(UT.H[5], -5.132530, 1e-6)

# ------------------------------------------------------------------ tables
sezione('modified trapezoid "mt01", its stretch "mt" and its half')
for X in [0, 0.0625, 0.125, 0.25, 0.375, 0.45, 0.5, 0.7, 0.875, 0.95, 1]:
    riga('mt01', '', 0.0, 1.0, X, MT.valuta(X))
riga('trapezoidale modificata 0-1', '', 2.0, -3.0, 0.3, MT.valuta(0.3))
for X in [-0.1, 1.1]:
    riga('mt01', '', 0.0, 1.0, X, MT.valuta(X))
for par in ['', '0-1', '+0-1', '0']:
    riga('mt', par, 1.0, 2.0, 0.3, MT.valuta(0.3))
for par in ['0.2-0.8', '+0.2-0.8', "'+0.2-0.8", '0.8-0.2']:
    for X in [0, 0.25, 0.6, 1]:
        riga_stira('trapezoidale modificata', par, 1.0, 2.0, MT, 0.2, 0.8, X)
for X in [-0.2, 1.3]:
    riga_stira('mt', '0.2-0.8', 1.0, 2.0, MT, 0.2, 0.8, X)
riga_stira('mt', '-0.2-0.8', 0.0, 1.0, MT, 0, 0.2, 0.6)
riga_stira('mt', '0.5-1.5', 0.0, 1.0, MT, 0.5, 1, 0.4)
riga_stira('mt', '0.03-0.3', 0.0, 1.0, MT, 0.03, 0.3, 1.0)
for X in [0.25, 0.5, 0.8, 1]:
    riga('mezza trapezoidale', '', 0.0, 1.0, X, MT.valuta(X / 2), fs=2, fv=1, fa=0.5)
riga('mezza trapezoidale', '', 1.0, -2.0, 0.6, MT.valuta(0.3), fs=2, fv=1, fa=0.5)
for X in [0.25, 0.5, 0.9]:
    riga('trapezoidale modificata 2', '', 0.0, 1.0, X, MT.valuta(X))

sezione('modified sine "ms 0-1" and its stretch "ms"')
for X in [0, 0.125, 0.25, 0.5, 0.7, 0.875, 0.95, 1]:
    riga('ms 0-1', '', 0.0, 1.0, X, MS.valuta(X))
for par in ['', '0-1']:
    riga('ms', par, 0.0, 1.0, 0.25, MS.valuta(0.25))
for X in [0.1, 0.5, 0.9, 1.2]:
    riga_stira('sinusoidale modificata', '0.1-0.9', 5.0, 10.0, MS, 0.1, 0.9, X)

sezione('modified sine with constant velocity and the "mcv" laws')
for X in [0.03, 0.0625, 0.125, 0.25, 0.5, 0.75, 0.95, 1]:
    riga('sinusoidale mod. con vel costante', '50', 0.0, 1.0, X, SVC50.valuta(X))
riga('sinusoidale mod. con vel costante', '30', 0.0, 1.0, 0.25, SVC30.valuta(0.25))
riga('sinusoidale mod. con vel costante', '50%', 0.0, 1.0, 0.2, SVC50.valuta(0.2))
for par in ['', 'abc']:
    riga('sinusoidale mod. con vel costante', par, 0.0, 1.0, 0.25, MS.valuta(0.25))
riga('mcv50', '', 0.0, 1.0, 0.125, SVC50.valuta(0.125))
for X in [0.125, 0.5, 0.9]:
    riga('mcv70 0-1', '', 0.0, 1.0, X, MCV70.valuta(X))
for par in ['', '0-1']:
    riga('mcv70', par, 0.0, 1.0, 0.125, MCV70.valuta(0.125))
for X in [0.1, 0.9, -0.5]:
    riga_stira('mcv70', '0.05-0.75', 0.0, 1.0, MCV70, 0.05, 0.75, X)
for X in [0.01, 0.125, 0.97]:
    riga('mcv90', '', 0.0, 1.0, X, MCV90.valuta(X))

sezione('seven-coefficient trapezoid')
for X in [0.25, 0.5, 1]:
    riga('7 coef.', '.125-.25-.125-0-.125-.25-.125', 0.0, 1.0, X, SETTE_SIM.valuta(X))
riga('7 coef.', '.125-.25-.125-0-.125-.25-.9', 0.0, 1.0, 0.8, SETTE_SIM.valuta(0.8))
for X in [0.05, 0.25, 0.35, 0.5, 0.62, 0.65, 0.75, 0.9, 1]:
    riga('trapezoidale 7 coef.', '0.1-0.2-0.1-0.2-0.05-0.25', 0.0, 1.0, X, SETTE_ASIM.valuta(X))
riga('7 coef.', '0.1-0.2-0.1-0.2-0.05-0.25', 3.0, -2.0, 0.7, SETTE_ASIM.valuta(0.7))
for X in [0.5, 0.9, 1]:
    riga('7 coef.', '0.25-0.25-0-0-0.25-0.25', 0.0, 1.0, X, SETTE_D7_ZERO.valuta(X))
for X in [0.4, 0.41]:
    riga('7 coef.', '0.2-0.2-0-0.2-0.2-0.1', 0.0, 1.0, X, SETTE_SALTO.valuta(X))

sezione('cubic-ramp family')
for X in [0.1, 0.25, 0.45, 0.5, 0.75, 0.9, 1]:
    riga('SMT-3', '', 0.0, 1.0, X, SMT3.valuta(X))
for X in [0.125, 0.25, 0.7]:
    riga('SMS-3', '', 0.0, 1.0, X, SMS3.valuta(X))
for X in [0.125, 0.5, 0.9, 1]:
    riga('SMCV-3', '', 0.0, 1.0, X, SMCV3.valuta(X))
for X in [0.5, 1]:
    riga('global curve', '.125-.25-.125-0-.125-.25-.125', 0.0, 1.0, X, GC_SMT.valuta(X))
for X in [0.2, 0.5, 0.95, 1]:
    riga('global curve', '0.1-0.2-0.1-0.2-0.05-0.25', 1.0, 2.0, X, GC_ASIM.valuta(X))

sezione('universal laws')
U = '.125|.25|.125|0|.125|.25|.125|0.1|-0.1'
for nome, L in [('Universale Melchiorri poly.', UP), ('Universale Melchiorri trig.', UT)]:
    for X in [0, 0.125, 0.25, 0.5, 0.6, 0.75, 1]:
        riga_u(nome, U, 0.0, 1.0, 0.0, 1.0, X, L.valuta(X))
# 0.1 per degree over 60 degrees, rise and return of 30
for nome, forma in [('Universale Melchiorri trig.', 'trig'), ('Universale Melchiorri poly.', 'lineare')]:
    for h in [30.0, -30.0]:
        L = universale(DEF, forma, 0.1, -0.1, 60, h)
        for X in [0, 0.3, 1]:
            riga_u(nome, U, 30.0, 90.0, 5.0, h, X, L.valuta(X))
# field 7 is never read; six widths of 0.1 leave d7 = 0.4
L = universale([.1] * 6, 'trig', 0, 0, 1, 1)
riga_u('Universale Melchiorri trig.', '.1|.1|.1|.1|.1|.1|9|0|0', 0.0, 1.0, 0.0, 1.0, 0.8, L.valuta(0.8))
# no ramp up in the first pulse: an acceleration step at X = 0
L = universale([0, .3, .1, .2, .1, .2], 'lineare', 0, 0, 1, 1)
for X in [0, 0.2]:
    riga_u('Universale Melchiorri poly.', '0|.3|.1|.2|.1|.2|.1|0|0', 0.0, 1.0, 0.0, 1.0, X, L.valuta(X))

sezione('asymmetric curve')
x = sympy.symbols('x')
f = 28 * x**3 - 48 * x**sympy.Rational(7, 2) + 21 * x**4
for X in [0.25, 0.5, 1, 1.2]:
    Xr = sympy.Rational(str(X))
    val = [sympy.N(e.subs(x, Xr), 30) for e in (f, sympy.diff(f, x), sympy.diff(f, x, 2))]
    riga('SHP-5', '', 0.0, 1.0, X, val)
riga('curva asimmetrica', '', 2.0, -4.0, 0.5,
     [sympy.N(e.subs(x, sympy.Rational(1, 2)), 30) for e in (f, sympy.diff(f, x), sympy.diff(f, x, 2))])

sezione('pulse heights and values at the bounds (for the piece texts)')
for nome, L in [('mt01', MT), ('7 coef. asym', SETTE_ASIM), ('SMT-3', SMT3), ('global asym', GC_ASIM)]:
    print('// %s: x %s' % (nome, [repr(float(v)) for v in L.x]))
    print('//   H1 %r H2 %r' % (float(L.H[1]), float(L.H[5])))
    print('//   v %s' % [repr(float(v)) for v in L.v[1:7]])
    print('//   s %s' % [repr(float(v)) for v in L.s[1:7]])


# ------------------------------------------------------------------ piece texts
def forma_generale(v):
    """15 significant digits, no trailing zeros, "E-05" style exponent."""
    v = float(v)
    if v == 0:
        return '0'
    t = '%.15g' % v
    if 'e' in t:
        m, e = t.split('e')
        t = m + 'E' + e[0] + e[1:].rjust(2, '0')
    return t


def testi_trig(x, K, Kd, v, s):
    G = forma_generale
    X = [G(t) for t in x]
    k, kd = G(K), G(Kd)
    return [
        '(2*(' + X[1] + ')/pi*(' + k + ')*(x-2*(' + X[1] + ')/pi*SIN(pi*x/2/(' + X[1] + '))))',
        '((' + k + ')/2*(x-(' + X[1] + '))^2+(' + G(v[1]) + ')*(x-(' + X[1] + '))+(' + G(s[1]) + '))',
        '(((2/pi*((' + X[3] + ')-(' + X[2] + ')))^2)*((' + k + ')*(1-COS(pi*(x-(' + X[2] + '))/2/((' + X[3] + ')-('
        + X[2] + ')))))+(' + G(v[2]) + ')*(x-(' + X[2] + '))+(' + G(s[2]) + '))',
        '((' + G(v[3]) + ')*(x-(' + X[3] + '))+(' + G(s[3]) + '))',
        '(2/pi*((' + X[5] + ')-(' + X[4] + '))*(' + kd + ')*(2/pi*((' + X[5] + ')-(' + X[4] + '))*SIN(pi*(x-(' + X[4]
        + '))/2/((' + X[5] + ')-(' + X[4] + ')))-(x-(' + X[4] + ')))+(' + G(v[4]) + ')*(x-(' + X[4] + '))+(' + G(s[4]) + '))',
        '(-(' + kd + ')/2*(x-(' + X[5] + '))^2+(' + G(v[5]) + ')*(x-(' + X[5] + '))+(' + G(s[5]) + '))',
        '(((2/pi*(1-(' + X[6] + ')))^2)*(' + kd + ')*(COS(pi*(x-(' + X[6] + '))/2/(1-(' + X[6] + ')))-1)+(' + G(v[6])
        + ')*(x-(' + X[6] + '))+(' + G(s[6]) + '))',
    ]


def testi_poly(x, K, v, s):
    G = forma_generale
    X = [G(t) for t in x]
    k = G(K)
    w23, w45 = G(x[3] - x[2]), G(x[5] - x[4])
    return [
        k + '/(20*(' + X[1] + ')^3)*((x-(' + X[1] + '))^5+(' + X[1] + ')^5-5*(' + X[1] + ')^4*x)+(' + k + ')/2*x^2',
        '((' + k + ')/2*(x-(' + X[1] + '))^2+(' + G(v[1]) + ')*(x-(' + X[1] + '))+(' + G(s[1]) + '))',
        '(-(' + k + ')/20/(' + w23 + ')^3*(x-(' + X[2] + '))^5+(' + k + ')/2*(x-(' + X[2] + '))^2+(' + G(v[2])
        + ')*(x-(' + X[2] + '))+(' + G(s[2]) + '))',
        '((' + G(v[3]) + ')*(x-(' + X[3] + '))+(' + G(s[3]) + '))',
        '(-(' + k + ')/20/(' + w45 + ')^3*(x-(' + X[4] + '))^5+(' + k + ')/4/(' + w45 + ')^2*(x-(' + X[4] + '))^4-('
        + k + ')/2/(' + w45 + ')*(x-(' + X[4] + '))^3+(' + G(v[4]) + ')*(x-(' + X[4] + '))+(' + G(s[4]) + '))',
        '(-(' + k + ')/2*(x-(' + X[5] + '))^2+(' + G(v[5]) + ')*(x-(' + X[5] + '))+(' + G(s[5]) + '))',
        k + '*(x-(' + X[6] + '))^5/(20*(1-(' + X[6] + '))^3)-(' + k + ')/2*(x-(' + X[6] + '))^2+(' + G(v[6])
        + ')*(x-(' + X[6] + '))+(' + G(s[6]) + ')',
    ]


def stampa_testi(nome, testi, limiti):
    """The rows of a law's piece table. The numbers in them come from the
    integration above, so their 15th digit may differ from the law's own
    doubles: the test compares the texts with the numbers taken out, and the
    numbers within a tolerance."""
    print('// %s' % nome)
    for r, t in enumerate(testi):
        print('    {%d, "%s", %r, %r},' % (r, t, float(limiti[r]), float(limiti[r + 1])))


sezione('piece texts of the laws')
for nome, L in [('mt01', MT), ('7 coef. 0.1-0.2-0.1-0.2-0.05-0.25', SETTE_ASIM),
                ('sinusoidale mod. con vel costante 50', SVC50)]:
    stampa_testi(nome, testi_trig(L.x, L.H[1], -L.H[5], L.v, L.s), L.x)
for nome, L in [('SMT-3', SMT3), ('SMCV-3', SMCV3), ('global curve 0.1-0.2-0.1-0.2-0.05-0.25', GC_ASIM)]:
    stampa_testi(nome, testi_poly([float(t) for t in L.x], L.H[1], L.v, L.s), L.x)
