#pragma once
// The small solid modeller of the thinkdesign stand-in (used inside the stand-in
// only): curves as polylines, profiles as chains of curves, solids as regions of
// space that answer "is this point inside?", with edges cut by those answers.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/cad/ThinkDesign.h"

namespace cad::thinkdesign::dettaglio {

Punto3 operator+(const Punto3& a, const Punto3& b);
Punto3 operator-(const Punto3& a, const Punto3& b);
Punto3 operator*(double k, const Punto3& a);
double Scalare(const Punto3& a, const Punto3& b);
Punto3 Vettoriale(const Punto3& a, const Punto3& b);
double Lunghezza3(const Punto3& a);
// The vector made of unit length; 5 for a vector of no length.
Punto3 Unitario(const Punto3& a);

struct Punto2 {
    double u = 0, v = 0;
};

// A plane: an origin and two unit axes in it, and the normal.
struct Piano {
    Punto3 o, u, v, n;
    Punto2 Proietta(const Punto3& p) const { return {Scalare(p - o, u), Scalare(p - o, v)}; }
    double Altezza(const Punto3& p) const { return Scalare(p - o, n); }
};
// A plane through o with the normal n (a unit vector): its axes follow the
// global ones (n along z: x, y; along x: y, z; along y: z, x).
Piano PianoDi(const Punto3& o, const Punto3& n);

// An arc as it was asked for: centre, the two unit in-plane directions, radius,
// start and end angle in degrees.
struct Arco {
    Punto3 centro, prima, seconda;
    double raggio = 0, inizio = 0, fine = 0;
    Punto3 Punto(double gradi, double r) const;
    // The arc's points: its ends computed from the angles, every 5 degrees at
    // most between them.
    std::vector<Punto3> Punti(double r) const;
};

// A region of space, closed (its boundary belongs to it).
struct Regione {
    enum class Tipo { Pieno, Banda, Settore, Differenza, Unione };
    Tipo tipo = Tipo::Pieno;
    Piano piano;               // Pieno, Banda, Settore (o: the centre)
    double basso = 0, alto = 0;  // the heights along the normal it spans
    std::vector<std::vector<Punto2>> anelli;  // Pieno: closed loops, even-odd
    std::vector<Punto2> catena;               // Banda: the chain it follows
    double spessore = 0;
    bool centrata = false;     // Banda: on both sides by half; else on the right
    double ri = 0, ro = 0, da = 0, a = 0;  // Settore: radii and angles (radians)
    std::shared_ptr<const Regione> primo, secondo;

    bool Contiene(const Punto3& p) const;
};

// A wall swept along an arc: the sector it fills, which a development unrolls.
struct Parete {
    Regione settore;
};

// The pieces of a polyline that lie inside the region (dentro) or outside it.
// A piece keeps the exact points of the polyline; the cut points are found on its
// segments by bisection.
std::vector<std::vector<Punto3>> Taglia(const std::vector<Punto3>& linea, const Regione& regione, bool dentro);

// The chains of a profile: curves joined end to end (either way round) within
// 0.001 mm, in the order given as far as they join.
struct Catena {
    std::vector<Punto3> punti;
    bool chiusa = false;
};
std::vector<Catena> Concatena(const std::vector<std::vector<Punto3>>& curve);

// The solid swept from a profile (see ThinkDesign.h for the rules); nullopt when
// the profile does not allow it (an open chain to fill, several chains for a wall,
// no length, no thickness for a wall).
struct Estruso {
    GeometriaSolido geometria;
    std::shared_ptr<const Regione> regione;
    std::shared_ptr<const Parete> parete;
};
std::optional<Estruso> Estrudi(const std::vector<Catena>& catene, const Arco* arcoSolo, const Punto3& direzione,
                               double lunghezza, bool simmetrica, bool parete, double spessore);

// The Boolean operation of two solids (codice 1 removes the second, 0 unites).
Estruso Combina(int codice, const GeometriaSolido& a, const std::shared_ptr<const Regione>& ra,
                const GeometriaSolido& b, const std::shared_ptr<const Regione>& rb);

// A tube unrolled about its seam: every point at radius rho and angle t (from
// the seam's side, in [0, 2 pi)) goes to rho along the first axis, t times the
// outer radius along the second, the height unchanged. Gives the developed
// region.
std::shared_ptr<const Regione> Sviluppa(const Parete& parete, GeometriaSolido& geometria);

} // namespace cad::thinkdesign::dettaglio
