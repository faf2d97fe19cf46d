// The SolidWorks stand-in's sketches: opening and closing them, drawing their
// entities, selecting inside a box, relations, deleting, offsets of curves; and
// each sketch's drawing in the record.
#include <algorithm>
#include <cmath>

#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

namespace {

// Used to convert radians to degrees and to wrap arc sweeps into [0, 2π).
constexpr double PiGreco = 3.14159265358979323846;

// This prefix is handed to NomeLibero to build names for new entities.
const char* Prefisso(EntitaRegistrata::Tipo t) {
    switch (t) {
    case EntitaRegistrata::Tipo::Linea: return "Linea";
    case EntitaRegistrata::Tipo::Arco: return "Arco";
    case EntitaRegistrata::Tipo::Cerchio: return "Cerchio";
    case EntitaRegistrata::Tipo::Spline: return "Spline";
    case EntitaRegistrata::Tipo::Punto: return "Punto";
    }
    return "";
}

double Distanza(const Punto3& a, const Punto3& b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

// Gives the angle in radians, in (-π, π], using only x and y; z plays no part.
double Angolo(const Punto3& centro, const Punto3& p) { return std::atan2(p.y - centro.y, p.x - centro.x); }

// The drawing of an entity in millimetres, in the sketch's x and y.
Figura FiguraDi(const EntitaRegistrata& e) {
    // Converts metres to millimetres: 0.025 m becomes 25.
    auto mm = [](const Punto3& p) { return Figura::Punto2{1000 * p.x, 1000 * p.y}; };
    Figura f;
    f.nome = e.nome;
    switch (e.tipo) {
    case EntitaRegistrata::Tipo::Linea: f.tipo = Figura::Tipo::Linea; break;
    case EntitaRegistrata::Tipo::Spline: f.tipo = Figura::Tipo::Spline; break;
    case EntitaRegistrata::Tipo::Punto: f.tipo = Figura::Tipo::Punto; break;
    case EntitaRegistrata::Tipo::Arco: f.tipo = Figura::Tipo::Arco; break;
    case EntitaRegistrata::Tipo::Cerchio: f.tipo = Figura::Tipo::Cerchio; break;
    }
    // An arc or circle is drawn as its centre plus a radius taken from punti[1]. An arc also gets
    // start and end angles in degrees. Example: centre (0,0), start (0.01,0), end (0,0.01) gives
    // raggio 10, inizio 0 and fine 90. This needs at least two points, or three for an arc.
    if (e.tipo == EntitaRegistrata::Tipo::Arco || e.tipo == EntitaRegistrata::Tipo::Cerchio) {
        const Punto3& c = e.punti[0];
        f.punti = {mm(c)};
        f.raggio = 1000 * Distanza(c, e.punti[1]);
        if (e.tipo == EntitaRegistrata::Tipo::Arco) {
            f.inizio = Angolo(c, e.punti[1]) * 180 / PiGreco;
            f.fine = Angolo(c, e.punti[2]) * 180 / PiGreco;
        }
        return f;
    }
    // Every other type is drawn by converting all of its points in order.
    for (const Punto3& p : e.punti) f.punti.push_back(mm(p));
    return f;
}

// The box, in x and y, that holds the entity.
void Ingombro(const EntitaRegistrata& e, double& minX, double& minY, double& maxX, double& maxY) {
    // The bounds start at the infinities, so the first point sets both the minimum and the
    // maximum.
    minX = minY = INFINITY;
    maxX = maxY = -INFINITY;
    auto tieni = [&](double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    if (e.tipo == EntitaRegistrata::Tipo::Arco || e.tipo == EntitaRegistrata::Tipo::Cerchio) {
        // The whole circle: an arc lies inside a box that holds its circle.
        const Punto3& c = e.punti[0];
        // Example: centre (0,0) with radius 0.01 gives the box (-0.01,-0.01) to (0.01,0.01). An
        // arc therefore counts as inside a box only when its whole circle fits.
        const double r = Distanza(c, e.punti[1]);
        tieni(c.x - r, c.y - r);
        tieni(c.x + r, c.y + r);
        return;
    }
    for (const Punto3& p : e.punti) tieni(p.x, p.y);
}

// The points of a curve moved by the distance to the left of its run (in x and
// y). A curve that ends where it starts is taken as closed.
std::vector<Punto3> Scostamento(const std::vector<Punto3>& p, double distanza) {
    const std::size_t n = p.size();
    // A curve is closed when it has more than two points and its first and last points lie within
    // 1e-12 of each other.
    const bool chiusa = n > 2 && Distanza(p.front(), p.back()) < 1e-12;
    std::vector<Punto3> q;
    double nx = 0, ny = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at each point is the difference between its neighbours. At the ends of an
        // open curve it is one-sided: p[0]→p[1] at the start and p[n-2]→p[n-1] at the end.
        std::size_t prima = i == 0 ? 0 : i - 1, dopo = i + 1 == n ? i : i + 1;
        // On a closed curve the last point repeats the first. The ends therefore wrap to p[n-2]
        // and p[1], so both copies move alike.
        if (chiusa && i == 0) prima = n - 2;
        if (chiusa && i + 1 == n) dopo = 1;
        const double tx = p[dopo].x - p[prima].x, ty = p[dopo].y - p[prima].y;
        const double l = std::hypot(tx, ty);
        if (l > 0) {  // a point repeated keeps the direction of the one before
            // The left normal is (-ty, tx)/l. Example: a run along +x has the normal (0,1), so a
            // distance of 0.002 moves the points up by 0.002, and a negative distance moves them
            // to the right. If the very first directions have zero length, nx and ny stay 0 and
            // those points do not move.
            nx = -ty / l;
            ny = tx / l;
        }
        // z is kept unchanged; only x and y move.
        q.push_back({p[i].x + distanza * nx, p[i].y + distanza * ny, p[i].z});
    }
    return q;
}

} // namespace

// ---- the recording's sketches ----

std::shared_ptr<FeatureRegistrata> RegistrazioneSolidWorks::ApriSchizzo(DocumentoRegistrato& d) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    std::string piano;
    // The plane is the first selected RefPlane if there is one. Otherwise it is the first RefPlane
    // in the feature tree, and otherwise "".
    for (const Selezionato& s : d.selezione) {
        auto f = d.Feature(s.nome);
        if (f && f->tipo == "RefPlane") {
            piano = f->nome;
            break;
        }
    }
    if (piano.empty()) {
        for (const auto& f : d.feature)
            if (f->tipo == "RefPlane") {
                piano = f->nome;
                break;
            }
    }
    auto f = std::make_shared<FeatureRegistrata>();
    f->nome = NomeLibero(d, "Schizzo", false);
    f->tipo = "ProfileFeature";
    f->schizzo = std::make_shared<SchizzoRegistrato>();
    f->schizzo->piano = piano;
    // The new sketch goes at the end of the feature tree and becomes the sketch open for editing.
    d.feature.push_back(f);
    d.schizzoInModifica = f;
    // Its drawing group is emptied so that no figures left under the same name show up in the
    // record.
    SvuotaGruppo(Gruppo(d, f->nome));
    return f;
}

// Closing only forgets which sketch is open; its entities and drawing stay.
void RegistrazioneSolidWorks::ChiudiSchizzo(DocumentoRegistrato& d) { d.schizzoInModifica.reset(); }

void RegistrazioneSolidWorks::ApriOChiudiSchizzo(DocumentoRegistrato& d) {
    // This toggles: an open sketch is closed, and otherwise a new one is opened.
    if (d.schizzoInModifica) ChiudiSchizzo(d);
    else ApriSchizzo(d);
}

void RegistrazioneSolidWorks::DisegnaEntita(const DocumentoRegistrato& d, const FeatureRegistrata& schizzo,
                                            const EntitaRegistrata& e) {
    AggiungiFigura(Gruppo(d, schizzo.nome), FiguraDi(e));
}

void RegistrazioneSolidWorks::RidisegnaSchizzo(const DocumentoRegistrato& d, const FeatureRegistrata& schizzo) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Figures are only ever added one by one, so after entities are removed the group is emptied
    // and every remaining entity is drawn again in order.
    SvuotaGruppo(Gruppo(d, schizzo.nome));
    for (const auto& e : schizzo.schizzo->entita) DisegnaEntita(d, schizzo, *e);
}

// ---- GestoreSchizzi ----

std::string GestoreSchizzi::NomeOggetto() const { return "gestore schizzi " + documento_->nome; }
std::string EntitaSchizzo::NomeOggetto() const { return "entità " + e_->nome; }

EntitaSchizzo GestoreSchizzi::Aggiungi(EntitaRegistrata e) const {
    DocumentoRegistrato& d = *documento_;
    // With no sketch open, adding an entity opens a new one first, on a plane chosen as
    // ApriSchizzo does.
    auto schizzo = d.schizzoInModifica ? d.schizzoInModifica : r_->ApriSchizzo(d);
    auto nuova = std::make_shared<EntitaRegistrata>(std::move(e));
    // The name is given here and replaces any name the caller set.
    nuova->nome = RegistrazioneSolidWorks::NomeLibero(d, Prefisso(nuova->tipo), true);
    schizzo->schizzo->entita.push_back(nuova);
    // The new entity becomes the only selection, with mark 0, so a following call such as
    // SketchAddConstraints acts on it.
    d.selezione = {{nuova->nome, 0}};
    r_->DisegnaEntita(d, *schizzo, *nuova);
    return EntitaSchizzo(r_, documento_, nuova);
}

EntitaSchizzo GestoreSchizzi::CreateArc(double xc, double yc, double zc, double x1, double y1, double z1, double x2,
                                        double y2, double z2, int16_t direzione) const {
    auto blocco = Chiama("CreateArc", Accesso::Metodo, {xc, yc, zc, x1, y1, z1, x2, y2, z2, direzione});
    const Punto3 c{xc, yc, zc}, p1{x1, y1, z1}, p2{x2, y2, z2};
    // The counter-clockwise sweep from the first point to the second.
    double giro = std::fmod(Angolo(c, p2) - Angolo(c, p1), 2 * PiGreco);
    if (giro < 0) giro += 2 * PiGreco;
    const bool meta = std::fabs(giro - PiGreco) < 1e-9;
    const bool lungo = direzione != 0;
    const bool antiorarioDalPrimo = lungo ? (meta || giro > PiGreco) : (!meta && giro < PiGreco);
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Arco;
    e.punti = antiorarioDalPrimo ? std::vector<Punto3>{c, p1, p2} : std::vector<Punto3>{c, p2, p1};
    return Aggiungi(std::move(e));
}

EntitaSchizzo GestoreSchizzi::CreateSpline(const std::vector<double>& punti) const {
    auto blocco = Chiama("CreateSpline", Accesso::Metodo, {punti});
    // The spline is built by AggiungiSpline, which makes no call through Chiama of its own.
    return AggiungiSpline(punti);
}

EntitaSchizzo GestoreSchizzi::AggiungiSpline(const std::vector<double>& punti) const {
    // punti is a flat list of x, y, z triples, and a length that is not a multiple of three raises
    // ErrChiamataNonValida. Fewer than two points (six numbers), including an empty list, return
    // an empty EntitaSchizzo and add nothing.
    if (punti.size() % 3 != 0) runtime::Solleva(runtime::ErrChiamataNonValida);
    if (punti.size() < 6) return EntitaSchizzo();
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Spline;
    for (std::size_t i = 0; i < punti.size(); i += 3) e.punti.push_back({punti[i], punti[i + 1], punti[i + 2]});
    return Aggiungi(std::move(e));
}

EntitaSchizzo GestoreSchizzi::CreateCircle(double xc, double yc, double zc, double xp, double yp, double zp) const {
    auto blocco = Chiama("CreateCircle", Accesso::Metodo, {xc, yc, zc, xp, yp, zp});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Cerchio;
    // The radius is not stored; it is derived later from the distance between these two points.
    e.punti = {{xc, yc, zc}, {xp, yp, zp}};
    return Aggiungi(std::move(e));
}

EntitaSchizzo GestoreSchizzi::CreateLine(double x1, double y1, double z1, double x2, double y2, double z2) const {
    auto blocco = Chiama("CreateLine", Accesso::Metodo, {x1, y1, z1, x2, y2, z2});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Linea;
    e.punti = {{x1, y1, z1}, {x2, y2, z2}};
    return Aggiungi(std::move(e));
}

void GestoreSchizzi::InsertSketch(bool ricostruisci) const {
    auto blocco = Chiama("InsertSketch", Accesso::Metodo, {ricostruisci});
    // ricostruisci is only recorded; the call just opens or closes a sketch.
    r_->ApriOChiudiSchizzo(*documento_);
}

// ---- Documento: sketches ----

void Documento::EditSketch() const {
    auto blocco = Chiama("EditSketch", Accesso::Metodo);
    // The first selected feature that is a sketch becomes the one open. If there is none, the open
    // sketch is left as it was.
    for (const Selezionato& s : documento_->selezione) {
        auto f = documento_->Feature(s.nome);
        if (f && f->schizzo) {
            documento_->schizzoInModifica = f;
            return;
        }
    }
}

void Documento::InsertSketch2(bool ricostruisci) const {
    auto blocco = Chiama("InsertSketch2", Accesso::Metodo, {ricostruisci});
    r_->ApriOChiudiSchizzo(*documento_);
}

Schizzo Documento::GetActiveSketch2() const {
    auto blocco = Chiama("GetActiveSketch2", Accesso::Metodo);
    if (!documento_->schizzoInModifica) return Schizzo();
    return Schizzo(r_, documento_, documento_->schizzoInModifica);
}

bool Documento::EditDelete() const {
    auto blocco = Chiama("EditDelete", Accesso::Metodo);
    DocumentoRegistrato& d = *documento_;
    std::vector<std::shared_ptr<FeatureRegistrata>> toccati;
    // Each selected name that resolves to an entity is removed from its sketch. Selected features
    // are skipped and are not deleted.
    for (const Selezionato& s : d.selezione) {
        auto e = d.Entita(s.nome);
        if (!e) continue;
        auto schizzo = d.SchizzoDi(*e);
        std::erase(schizzo->schizzo->entita, e);
        // Each touched sketch is listed once, so it is redrawn only once.
        if (std::find(toccati.begin(), toccati.end(), schizzo) == toccati.end()) toccati.push_back(schizzo);
    }
    // The selection is cleared even when nothing was deleted. The result is true only if at least
    // one entity was removed.
    d.selezione.clear();
    for (const auto& s : toccati) r_->RidisegnaSchizzo(d, *s);
    return !toccati.empty();
}

bool Documento::SketchAddConstraints(const std::string& relazione) const {
    auto blocco = Chiama("SketchAddConstraints", Accesso::Metodo, {relazione});
    bool aggiunta = false;
    for (const Selezionato& s : documento_->selezione) {
        auto e = documento_->Entita(s.nome);
        if (!e) continue;
        // A relation is not added twice. aggiunta is still true when the entity already had it.
        if (std::find(e->relazioni.begin(), e->relazioni.end(), relazione) == e->relazioni.end())
            e->relazioni.push_back(relazione);
        aggiunta = true;
    }
    return aggiunta;
}

bool Documento::SketchOffsetEntities2(double distanza, bool dueLati, int16_t catena) const {
    auto blocco = Chiama("SketchOffsetEntities2", Accesso::Metodo, {distanza, dueLati, catena});
    DocumentoRegistrato& d = *documento_;
    // Without an open sketch the call does nothing and returns false.
    if (!d.schizzoInModifica) return false;
    std::vector<std::vector<Punto3>> curve;
    for (const Selezionato& s : d.selezione) {
        // A curve feature with at least two points is taken, as is a selected spline or line
        // entity. Arcs, circles and points are skipped. The feature lookup comes first, so a name
        // found as a feature is used as one.
        if (auto f = d.Feature(s.nome); f && f->punti.size() >= 2) curve.push_back(f->punti);
        else if (auto e = d.Entita(s.nome); e && (e->tipo == EntitaRegistrata::Tipo::Spline ||
                                                  e->tipo == EntitaRegistrata::Tipo::Linea))
            curve.push_back(e->punti);
    }
    const auto& schizzo = d.schizzoInModifica;
    for (const auto& punti : curve) {
        // With dueLati, each curve gives two new splines, at +distanza and -distanza. catena is
        // only recorded.
        for (double lato : dueLati ? std::vector<double>{1, -1} : std::vector<double>{1}) {
            auto e = std::make_shared<EntitaRegistrata>();
            // The offset is always a spline, even when it is taken from a line. The new entities
            // are drawn but not selected.
            e->tipo = EntitaRegistrata::Tipo::Spline;
            e->nome = RegistrazioneSolidWorks::NomeLibero(d, "Spline", true);
            e->punti = Scostamento(punti, lato * distanza);
            schizzo->schizzo->entita.push_back(e);
            r_->DisegnaEntita(d, *schizzo, *e);
        }
    }
    return !curve.empty();
}

// ---- Estensione: selection inside a box ----

bool Estensione::SketchBoxSelect(double x1, double y1, double z1, double x2, double y2, double z2) const {
    auto blocco = Chiama("SketchBoxSelect", Accesso::Metodo, {x1, y1, z1, x2, y2, z2});
    DocumentoRegistrato& d = *documento_;
    // Without an open sketch the call returns false and the selection is left untouched.
    if (!d.schizzoInModifica) return false;
    // The selection is replaced by the entities of the open sketch whose box lies inside the given
    // one, bounds included, each with mark 0. min and max accept the corners in any order, z is
    // ignored, and the result is true even when nothing was selected.
    d.selezione.clear();
    for (const auto& e : d.schizzoInModifica->schizzo->entita) {
        double minX, minY, maxX, maxY;
        Ingombro(*e, minX, minY, maxX, maxY);
        if (minX >= std::min(x1, x2) && maxX <= std::max(x1, x2) && minY >= std::min(y1, y2) &&
            maxY <= std::max(y1, y2))
            d.selezione.push_back({e->nome, 0});
    }
    return true;
}

} // namespace cad::solidworks
