#include "platform/cad/ThinkDesignGeometria.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::thinkdesign::dettaglio {

namespace {

constexpr double Pi = std::numbers::pi;
// How far from its boundary a point still belongs to a region (mm).
constexpr double Margine = 1e-7;
// Ends of curves closer than this join in a profile (mm).
constexpr double Giunzione = 0.001;

double Radianti(double gradi) { return gradi * Pi / 180; }

// Distance from p to the segment ab, the projection clamped to the segment; a segment of zero
// length measures from a. Example: a=(0,0), b=(2,0), p=(3,1) gives s=1.5, clamped to 1, so the
// distance is hypot(1,1)≈1.414.
double Distanza2(Punto2 p, Punto2 a, Punto2 b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double l2 = du * du + dv * dv;
    double s = l2 > 0 ? ((p.u - a.u) * du + (p.v - a.v) * dv) / l2 : 0;
    s = std::clamp(s, 0.0, 1.0);
    return std::hypot(p.u - (a.u + s * du), p.v - (a.v + s * dv));
}

// Even-odd, the loops' edges included.
bool DentroAnelli(const std::vector<std::vector<Punto2>>& anelli, Punto2 p) {
    bool dentro = false;
    for (const auto& anello : anelli) {
        const std::size_t n = anello.size();
        // j trails i, so the last vertex pairs with the first and each loop closes on its own.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Punto2 a = anello[i], b = anello[j];
            // A point on any loop's edge counts as inside at once, whatever the parity, which
            // keeps the boundary part of the region.
            if (Distanza2(p, a, b) <= Margine) return true;
            // Ray towards +u: the first test admits only segments that straddle p.v, so b.v - a.v
            // is never zero in the division.
            if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u) dentro = !dentro;
        }
    }
    return dentro;
}

bool DentroBanda(const std::vector<Punto2>& catena, double spessore, bool centrata, Punto2 p) {
    for (std::size_t i = 0; i + 1 < catena.size(); ++i) {
        const Punto2 a = catena[i], b = catena[i + 1];
        if (centrata) {
            // Centred: within half the thickness of any segment, which rounds the band off at the
            // chain's ends.
            if (Distanza2(p, a, b) <= spessore / 2 + Margine) return true;
            continue;
        }
        const double du = b.u - a.u, dv = b.v - a.v, l = std::hypot(du, dv);
        if (l == 0) continue;
        const double s = ((p.u - a.u) * du + (p.v - a.v) * dv) / (l * l);
        // The right of the run: (dv, -du) turned towards it.
        const double d = ((p.u - a.u) * dv - (p.v - a.v) * du) / l;
        // Margine/l turns the millimetre tolerance into segment-parameter units. Example: a=(0,0),
        // b=(10,0), thickness 2: d = -p.v, so (5,-1) has d=1 and lies inside, while (5,1) has d=-1
        // and is outside.
        if (s >= -Margine / l && s <= 1 + Margine / l && d >= -Margine && d <= spessore + Margine) return true;
    }
    return false;
}

bool Vicini(const Punto3& a, const Punto3& b) { return Lunghezza3(a - b) <= Giunzione; }

// The chain moved by the offset along each vertex's right normal (the run's
// direction turned about n), the normals of the two segments at a vertex averaged.
std::vector<Punto3> Scosta(const std::vector<Punto3>& catena, const Punto3& n, double scosta) {
    std::vector<Punto3> fuori;
    const std::size_t m = catena.size();
    for (std::size_t i = 0; i < m; ++i) {
        Punto3 normale{};
        if (i > 0) normale = normale + Vettoriale(catena[i] - catena[i - 1], n);
        if (i + 1 < m) normale = normale + Vettoriale(catena[i + 1] - catena[i], n);
        const double l = Lunghezza3(normale);
        // A vertex whose summed normal is zero (a repeated point, or a run parallel to n) stays
        // where it is.
        fuori.push_back(l > 0 ? catena[i] + (scosta / l) * normale : catena[i]);
    }
    return fuori;
}

std::vector<Punto3> Sposta(const std::vector<Punto3>& linea, const Punto3& n, double di) {
    // A zero distance returns the line untouched, so the profile's own points keep their exact
    // coordinates.
    if (di == 0) return linea;
    std::vector<Punto3> fuori;
    for (const Punto3& p : linea) fuori.push_back(p + di * n);
    return fuori;
}

// Gathers edges and faces; Spigolo returns the new edge's index, which LatoFaccia entries refer
// to, and oggetto stays 0 until the edge becomes an object.
struct Costruttore {
    GeometriaSolido g;
    std::size_t Spigolo(std::vector<Punto3> punti) {
        g.spigoli.push_back({std::move(punti), 0});
        return g.spigoli.size() - 1;
    }
    void Faccia(std::string nome, std::vector<LatoFaccia> giro) { g.facce.push_back({std::move(nome), std::move(giro), 0}); }
};

} // namespace

Punto3 operator+(const Punto3& a, const Punto3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Punto3 operator-(const Punto3& a, const Punto3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Punto3 operator*(double k, const Punto3& a) { return {k * a.x, k * a.y, k * a.z}; }
double Scalare(const Punto3& a, const Punto3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Punto3 Vettoriale(const Punto3& a, const Punto3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Lunghezza3(const Punto3& a) { return std::sqrt(Scalare(a, a)); }
Punto3 Unitario(const Punto3& a) {
    const double l = Lunghezza3(a);
    // The negated test also catches a NaN length; both raise 5.
    if (!(l > 0)) runtime::Solleva(5);
    return l == 1 ? a : (1 / l) * a;
}

// Picks a helper axis away from n and removes its component along n; n must already be unit, and
// every caller shown passes one. Example: n=(0,0,1) gives u=(1,0,0) and v=(0,1,0).
Piano PianoDi(const Punto3& o, const Punto3& n) {
    Punto3 u;
    if (std::abs(n.z) >= std::abs(n.x) && std::abs(n.z) >= std::abs(n.y)) u = {1, 0, 0};
    else if (std::abs(n.x) >= std::abs(n.y)) u = {0, 1, 0};
    else u = {0, 0, 1};
    u = Unitario(u - Scalare(u, n) * n);
    return {o, u, Vettoriale(n, u), n};
}

Punto3 Arco::Punto(double gradi, double r) const {
    const double t = Radianti(gradi);
    return centro + (r * std::cos(t)) * prima + (r * std::sin(t)) * seconda;
}

// One step per 5 degrees or part of it, at least one, with the end point computed directly from
// fine. Example: 0 to 90 gives 18 steps and 19 points; 0 to 7 gives 2 steps: 0, 3.5, 7.
std::vector<Punto3> Arco::Punti(double r) const {
    const int passi = std::max(1, static_cast<int>(std::ceil(std::abs(fine - inizio) / 5)));
    std::vector<Punto3> punti;
    for (int k = 0; k < passi; ++k) punti.push_back(Punto(inizio + (fine - inizio) * k / passi, r));
    punti.push_back(Punto(fine, r));
    return punti;
}

bool Regione::Contiene(const Punto3& p) const {
    switch (tipo) {
    // Composite regions recurse into the two regions they nest; only the leaf kinds below test a
    // height and a position in the plane.
    case Tipo::Differenza: return primo->Contiene(p) && !secondo->Contiene(p);
    case Tipo::Unione: return primo->Contiene(p) || secondo->Contiene(p);
    default: break;
    }
    const double h = piano.Altezza(p);
    // The height is measured along the plane's normal; anything beyond basso or alto by more than
    // Margine is outside.
    if (h < basso - Margine || h > alto + Margine) return false;
    const Punto2 q = piano.Proietta(p);
    switch (tipo) {
    case Tipo::Pieno: return DentroAnelli(anelli, q);
    case Tipo::Banda: return DentroBanda(catena, spessore, centrata, q);
    case Tipo::Settore: {
        const double rho = std::hypot(q.u, q.v);
        if (rho < ri - Margine || rho > ro + Margine) return false;
        // The angle is brought into [da, da + 2π) so that it compares with the sector's bounds
        // without wrapping.
        double t = std::atan2(q.v, q.u);
        while (t < da) t += 2 * Pi;
        while (t >= da + 2 * Pi) t -= 2 * Pi;
        // Margine/rho turns the millimetre tolerance into radians; at the centre every angle
        // passes. The second test in the return accepts angles just short of da that wrapped to
        // the top of the range.
        const double tolleranza = rho > 0 ? Margine / rho : 2 * Pi;
        return t <= a + tolleranza || t >= da + 2 * Pi - tolleranza;
    }
    default: return false;
    }
}

// Keeps the stretches of the polyline where containment equals dentro. Each segment is sampled
// every 0.25 mm (8 to 4000 samples; a 10 mm segment takes 40), and each change of state is
// bisected 60 times.
std::vector<std::vector<Punto3>> Taglia(const std::vector<Punto3>& linea, const Regione& regione, bool dentro) {
    std::vector<std::vector<Punto3>> pezzi;
    if (linea.empty()) return pezzi;
    auto voluto = [&](const Punto3& x) { return regione.Contiene(x) == dentro; };
    std::vector<Punto3> corrente;
    bool stato = voluto(linea.front());
    if (stato) corrente.push_back(linea.front());
    auto chiudi = [&] {
        // A piece needs at least two points; single-point touches are dropped.
        if (corrente.size() >= 2) pezzi.push_back(corrente);
        corrente.clear();
    };
    for (std::size_t i = 0; i + 1 < linea.size(); ++i) {
        const Punto3 p = linea[i], q = linea[i + 1];
        // At s = 1 the exact vertex is returned, so vertices kept in a piece carry no rounding.
        auto a = [&](double s) { return s >= 1 ? q : p + s * (q - p); };
        const int campioni = std::clamp(static_cast<int>(std::ceil(Lunghezza3(q - p) / 0.25)), 8, 4000);
        double sPrima = 0;
        for (int j = 1; j <= campioni; ++j) {
            const double s = j == campioni ? 1.0 : static_cast<double>(j) / campioni;
            if (voluto(a(s)) != stato) {
                double basso = sPrima, alto = s;
                for (int k = 0; k < 60; ++k) {
                    const double medio = (basso + alto) / 2;
                    (voluto(a(medio)) == stato ? basso : alto) = medio;
                }
                // Leaving, the piece ends at basso, the last parameter still wanted; entering, a
                // new piece starts at alto, the first one wanted. Cut points therefore lie on the
                // wanted side of the boundary.
                if (stato) {
                    corrente.push_back(a(basso));
                    chiudi();
                } else {
                    corrente.push_back(a(alto));
                }
                stato = !stato;
            }
            sPrima = s;
        }
        if (stato) corrente.push_back(q);
    }
    chiudi();
    return pezzi;
}

// Greedy chaining: each unused, non-empty curve starts a chain, and any unused curve with an end
// within Giunzione of either end of the chain is attached, reversed when needed. The shared joint
// point is kept once, and the scan restarts after each join.
std::vector<Catena> Concatena(const std::vector<std::vector<Punto3>>& curve) {
    std::vector<Catena> catene;
    std::vector<bool> usata(curve.size(), false);
    for (std::size_t primo = 0; primo < curve.size(); ++primo) {
        if (usata[primo] || curve[primo].empty()) continue;
        usata[primo] = true;
        Catena c{curve[primo], false};
        for (bool unita = true; unita;) {
            unita = false;
            for (std::size_t j = 0; j < curve.size() && !unita; ++j) {
                if (usata[j] || curve[j].empty()) continue;
                const auto& k = curve[j];
                if (Vicini(c.punti.back(), k.front())) c.punti.insert(c.punti.end(), k.begin() + 1, k.end());
                else if (Vicini(c.punti.back(), k.back())) c.punti.insert(c.punti.end(), k.rbegin() + 1, k.rend());
                else if (Vicini(c.punti.front(), k.back())) c.punti.insert(c.punti.begin(), k.begin(), k.end() - 1);
                else if (Vicini(c.punti.front(), k.front())) c.punti.insert(c.punti.begin(), k.rbegin(), k.rend() - 1);
                else continue;
                usata[j] = unita = true;
            }
        }
        // Closed needs at least three points and ends within Giunzione. Example: (0,0)-(1,0),
        // (1,0)-(1,1), (0,0)-(1,1) chain into (0,0),(1,0),(1,1),(0,0), which is closed.
        c.chiusa = c.punti.size() >= 3 && Vicini(c.punti.front(), c.punti.back());
        catene.push_back(std::move(c));
    }
    return catene;
}

std::optional<Estruso> Estrudi(const std::vector<Catena>& catene, const Arco* arcoSolo, const Punto3& direzione,
                               double lunghezza, bool simmetrica, bool parete, double spessore) {
    // Empty chains, a zero length, or a zero or NaN direction yield no solid; so do an open chain
    // to fill, a wall over more than one chain, a thickness that is not positive, and an inner
    // radius that is not positive.
    if (catene.empty() || lunghezza == 0 || !(Lunghezza3(direzione) > 0)) return std::nullopt;
    const Punto3 n = Unitario(direzione);
    // Example: length 10 gives heights 0..10, or -5..5 when symmetric; a negative length is
    // ordered by the min and max below.
    const double giu = simmetrica ? -lunghezza / 2 : 0, su = simmetrica ? lunghezza / 2 : lunghezza;
    auto regione = std::make_shared<Regione>();
    // Heights are measured from the plane through the first chain's first point.
    regione->piano = PianoDi(catene.front().punti.front(), n);
    regione->basso = std::min(giu, su);
    regione->alto = std::max(giu, su);
    Costruttore c;
    Estruso e;

    if (!parete) {
        for (const Catena& k : catene)
            if (!k.chiusa) return std::nullopt;
        regione->tipo = Regione::Tipo::Pieno;
        std::vector<LatoFaccia> fondo, cima;
        std::vector<std::vector<LatoFaccia>> fianchi;
        for (const Catena& k : catene) {
            std::vector<Punto2> anello;
            for (const Punto3& p : k.punti) anello.push_back(regione->piano.Proietta(p));
            regione->anelli.push_back(anello);
            // Each loop gives a bottom edge, a top edge and one vertical seam at its first point.
            // The side face runs the bottom forwards, up the seam, the top backwards and down the
            // seam, so the seam is run both ways in the same face.
            const std::size_t b = c.Spigolo(Sposta(k.punti, n, giu)), t = c.Spigolo(Sposta(k.punti, n, su));
            const std::size_t v = c.Spigolo({k.punti.front() + giu * n, k.punti.front() + su * n});
            fondo.push_back({b, true});
            cima.push_back({t, false});
            fianchi.push_back({{b, false}, {v, false}, {t, true}, {v, true}});
        }
        c.Faccia("fondo", fondo);
        c.Faccia("cima", cima);
        for (std::size_t i = 0; i < fianchi.size(); ++i) c.Faccia("fianco " + std::to_string(i + 1), fianchi[i]);
        e.regione = regione;
        e.geometria = std::move(c.g);
        return e;
    }

    if (catene.size() != 1 || !(spessore > 0)) return std::nullopt;
    const std::vector<Punto3>& linea = catene.front().punti;
    std::vector<Punto3> interna, esterna;
    if (arcoSolo) {
        // The sector between the two radii; the arc turning counter-clockwise about
        // the direction has its right outwards.
        const bool antiorario = Scalare(Vettoriale(arcoSolo->prima, arcoSolo->seconda), n) > 0;
        double r1 = arcoSolo->raggio, r2 = arcoSolo->raggio;
        // Example: radius 50, thickness 2: symmetric gives radii 49..51, counter-clockwise 50..52,
        // clockwise 48..50.
        if (simmetrica) r1 -= spessore / 2, r2 += spessore / 2;
        else if (antiorario) r2 += spessore;
        else r1 -= spessore;
        if (!(r1 > 0)) return std::nullopt;
        // The side lying at the arc's own radius reuses the curve's points, so those keep their
        // exact positions.
        interna = simmetrica || antiorario ? (r1 == arcoSolo->raggio ? linea : arcoSolo->Punti(r1)) : arcoSolo->Punti(r2);
        esterna = simmetrica || antiorario ? arcoSolo->Punti(r2) : linea;
        regione->tipo = Regione::Tipo::Settore;
        // The plane is rebuilt on the arc's centre and axes so that angles are measured from
        // prima, as inizio and fine are. Its normal may oppose the extrusion direction, so the
        // heights are projected onto it and swapped below when reversed.
        regione->piano = {arcoSolo->centro, arcoSolo->prima, arcoSolo->seconda, Vettoriale(arcoSolo->prima, arcoSolo->seconda)};
        regione->basso = Scalare(linea.front() - arcoSolo->centro, regione->piano.n) + std::min(giu, su) * Scalare(n, regione->piano.n);
        regione->alto = Scalare(linea.front() - arcoSolo->centro, regione->piano.n) + std::max(giu, su) * Scalare(n, regione->piano.n);
        if (regione->basso > regione->alto) std::swap(regione->basso, regione->alto);
        regione->ri = r1;
        regione->ro = r2;
        regione->da = Radianti(std::min(arcoSolo->inizio, arcoSolo->fine));
        regione->a = Radianti(std::max(arcoSolo->inizio, arcoSolo->fine));
        // The wall keeps a copy of the sector, which Sviluppa later unrolls.
        auto p = std::make_shared<Parete>();
        p->settore = *regione;
        e.parete = p;
    } else {
        regione->tipo = Regione::Tipo::Banda;
        regione->spessore = spessore;
        regione->centrata = simmetrica;
        for (const Punto3& p : linea) regione->catena.push_back(regione->piano.Proietta(p));
        // Off-centre, the chain itself is one side of the wall and the other is offset by the full
        // thickness to its right.
        interna = simmetrica ? Scosta(linea, n, -spessore / 2) : linea;
        esterna = Scosta(linea, n, simmetrica ? spessore / 2 : spessore);
    }
    // Twelve edges and six faces, each edge run once each way.
    const std::size_t ib = c.Spigolo(Sposta(interna, n, giu)), it = c.Spigolo(Sposta(interna, n, su));
    const std::size_t ob = c.Spigolo(Sposta(esterna, n, giu)), ot = c.Spigolo(Sposta(esterna, n, su));
    auto verticale = [&](const Punto3& p) { return c.Spigolo({p + giu * n, p + su * n}); };
    const std::size_t vi0 = verticale(interna.front()), vi1 = verticale(interna.back());
    const std::size_t vo0 = verticale(esterna.front()), vo1 = verticale(esterna.back());
    auto radiale = [&](const Punto3& a, const Punto3& b, double h) { return c.Spigolo({a + h * n, b + h * n}); };
    const std::size_t r0b = radiale(interna.front(), esterna.front(), giu);
    const std::size_t r0t = radiale(interna.front(), esterna.front(), su);
    const std::size_t r1b = radiale(interna.back(), esterna.back(), giu);
    const std::size_t r1t = radiale(interna.back(), esterna.back(), su);
    c.Faccia("interna", {{ib, false}, {vi1, false}, {it, true}, {vi0, true}});
    c.Faccia("esterna", {{vo0, false}, {ot, false}, {vo1, true}, {ob, true}});
    c.Faccia("fondo", {{ib, true}, {r0b, false}, {ob, false}, {r1b, true}});
    c.Faccia("cima", {{it, false}, {r1t, false}, {ot, true}, {r0t, true}});
    c.Faccia("inizio", {{vi0, false}, {r0t, false}, {vo0, true}, {r0b, true}});
    c.Faccia("fine", {{vi1, true}, {r1b, false}, {vo1, false}, {r1t, true}});
    e.regione = regione;
    e.geometria = std::move(c.g);
    return e;
}

// Code 1 nests the regions as a difference, any other code as a union. The new geometry holds only
// cut pieces, new indices numbered from 0, first the first solid's and then the second's.
Estruso Combina(int codice, const GeometriaSolido& a, const std::shared_ptr<const Regione>& ra,
                const GeometriaSolido& b, const std::shared_ptr<const Regione>& rb) {
    Estruso e;
    auto regione = std::make_shared<Regione>();
    regione->tipo = codice == 1 ? Regione::Tipo::Differenza : Regione::Tipo::Unione;
    regione->primo = ra;
    regione->secondo = rb;
    e.regione = regione;
    auto riporta = [&](const GeometriaSolido& g, const Regione& altra, bool dentro) {
        // Each edge's pieces, by the edge's index.
        std::vector<std::vector<std::size_t>> pezzi(g.spigoli.size());
        for (std::size_t i = 0; i < g.spigoli.size(); ++i)
            for (auto& pezzo : Taglia(g.spigoli[i].punti, altra, dentro)) {
                e.geometria.spigoli.push_back({std::move(pezzo), 0});
                pezzi[i].push_back(e.geometria.spigoli.size() - 1);
            }
        for (const FacciaSolido& f : g.facce) {
            FacciaSolido nuova{f.nome, {}, 0};
            for (const LatoFaccia& lato : f.giro) {
                // A face that runs an edge backwards takes its pieces in reverse order, and each
                // piece keeps the run's direction.
                std::vector<std::size_t> p = pezzi[lato.spigolo];
                if (lato.inverso) std::reverse(p.begin(), p.end());
                for (std::size_t k : p) nuova.giro.push_back({k, lato.inverso});
            }
            // Faces keep their names, so faces from both solids may share one.
            if (!nuova.giro.empty()) e.geometria.facce.push_back(std::move(nuova));
        }
    };
    // The first solid's edges keep only what lies outside the second; because containment includes
    // the boundary within Margine, the pieces stop just outside it.
    riporta(a, *rb, false);
    riporta(b, *ra, codice == 1);
    return e;
}

// Each point keeps its radius along u, takes the arc length (t - da)·ro along v, and keeps its
// height along n. Example: ro=52, da=0, a point at 90° goes to v = 52·π/2 ≈ 81.68. Edges change in
// place, so indices and objects keep their identity.
std::shared_ptr<const Regione> Sviluppa(const Parete& parete, GeometriaSolido& geometria) {
    const Regione& s = parete.settore;
    for (SpigoloSolido& spigolo : geometria.spigoli)
        for (Punto3& p : spigolo.punti) {
            const Punto2 q = s.piano.Proietta(p);
            const double h = s.piano.Altezza(p);
            double t = std::atan2(q.v, q.u);
            while (t < s.da) t += 2 * Pi;
            while (t >= s.da + 2 * Pi) t -= 2 * Pi;
            p = s.piano.o + std::hypot(q.u, q.v) * s.piano.u + ((t - s.da) * s.ro) * s.piano.v + h * s.piano.n;
        }
    auto r = std::make_shared<Regione>();
    r->tipo = Regione::Tipo::Pieno;
    r->piano = s.piano;
    r->basso = s.basso;
    r->alto = s.alto;
    const double l = (s.a - s.da) * s.ro;
    // The flat region is the rectangle from ri to ro across and 0 to the developed length along v,
    // at the sector's heights.
    r->anelli = {{{s.ri, 0}, {s.ro, 0}, {s.ro, l}, {s.ri, l}}};
    return r;
}

} // namespace cad::thinkdesign::dettaglio
