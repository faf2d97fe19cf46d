// The SolidWorks stand-in's space sketches and what the development and
// equation exports draw: points, circles by their radius, lines of the document,
// and equation curves sampled for the record.
#include <mutex>

#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

namespace {

// Intervals an equation curve is sampled in, for the record's drawing.
constexpr int IntervalliEquazione = 48;

// Guards the shared evaluator, since ImpostaValutatoreEquazioni may replace it while Campiona runs
// on another thread.
std::mutex guardiaValutatore;
ValutatoreEquazioni& Valutatore() {
    // A function-local static, so the evaluator exists on first use whatever the static
    // initialisation order.
    static ValutatoreEquazioni valutatore;
    return valutatore;
}

// The curve's points (metres) from its texts (millimetres); none when a text
// cannot be worked out.
std::vector<Punto3> Campiona(const EntitaRegistrata::Equazione& q) {
    // Copies the evaluator under the lock and calls the copy outside it. A slow evaluation
    // therefore never holds guardiaValutatore, and a replacement made meanwhile does not change
    // this sampling.
    ValutatoreEquazioni valuta;
    {
        std::lock_guard<std::mutex> blocco(guardiaValutatore);
        valuta = Valutatore();
    }
    // With no evaluator set, every equation spline records no points.
    if (!valuta) return {};
    auto leggi = [&](const std::string& testo, double t, double& v) {
        // An empty text counts as zero, so, for example, a flat curve can leave z blank.
        if (testo.empty()) {
            v = 0;
            return true;
        }
        return valuta(testo, t, v);
    };
    double t0 = 0, t1 = 0;
    // The range bounds are worked out with t = 0, so they cannot depend on the parameter.
    if (!leggi(q.inizio, 0, t0) || !leggi(q.fine, 0, t1)) return {};
    std::vector<Punto3> punti;
    for (int i = 0; i <= IntervalliEquazione; ++i) {
        // Example: inizio 0 and fine 96 give t = 0, 2, 4, …, 96, which is 49 samples counting both
        // ends.
        const double t = t0 + (t1 - t0) * i / IntervalliEquazione;
        double x = 0, y = 0, z = 0;
        // One failed evaluation discards the whole curve rather than leaving a gap in it.
        if (!leggi(q.x, t, x) || !leggi(q.y, t, y) || !leggi(q.z, t, z)) return {};
        // Millimetres to metres, e.g. x = 250 becomes 0.25.
        punti.push_back({x / 1000, y / 1000, z / 1000});
    }
    return punti;
}

} // namespace

void ImpostaValutatoreEquazioni(ValutatoreEquazioni valutatore) {
    std::lock_guard<std::mutex> blocco(guardiaValutatore);
    Valutatore() = std::move(valutatore);
}

// Works as a toggle. While a 3D sketch is being edited, this call closes it through ChiudiSchizzo.
// Otherwise it appends a new 3DProfileFeature with an empty sketch, makes that the edited sketch
// and empties its record group. ricostruisci is only logged.
void GestoreSchizzi::Insert3DSketch(bool ricostruisci) const {
    auto blocco = Chiama("Insert3DSketch", Accesso::Metodo, {ricostruisci});
    DocumentoRegistrato& d = *documento_;
    if (d.schizzoInModifica) {
        r_->ChiudiSchizzo(d);
        return;
    }
    auto f = std::make_shared<FeatureRegistrata>();
    f->nome = RegistrazioneSolidWorks::NomeLibero(d, "Schizzo3D", false);
    f->tipo = "3DProfileFeature";
    f->schizzo = std::make_shared<SchizzoRegistrato>();
    d.feature.push_back(f);
    d.schizzoInModifica = f;
    r_->SvuotaGruppo(RegistrazioneSolidWorks::Gruppo(d, f->nome));
}

EntitaSchizzo GestoreSchizzi::CreatePoint(double x, double y, double z) const {
    auto blocco = Chiama("CreatePoint", Accesso::Metodo, {x, y, z});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Punto;
    e.punti = {{x, y, z}};
    return Aggiungi(std::move(e));
}

EntitaSchizzo GestoreSchizzi::CreateCircleByRadius(double xc, double yc, double zc, double raggio) const {
    auto blocco = Chiama("CreateCircleByRadius", Accesso::Metodo, {xc, yc, zc, raggio});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Cerchio;
    // A circle is stored as its centre plus one rim point along +x, and the radius is their
    // distance. Example: centre (0,0,0) with radius 0.01 gives (0.01,0,0).
    e.punti = {{xc, yc, zc}, {xc + raggio, yc, zc}};
    return Aggiungi(std::move(e));
}

EntitaSchizzo GestoreSchizzi::CreateEquationSpline2(const std::string& x, const std::string& y, const std::string& z,
                                                    const std::string& inizio, const std::string& fine, bool piana,
                                                    double n1, double n2, double n3, bool b1, bool b2) const {
    auto blocco = Chiama("CreateEquationSpline2", Accesso::Metodo, {x, y, z, inizio, fine, piana, n1, n2, n3, b1, b2});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Spline;
    // The equation texts and flags are kept as given next to the sampled points; n1, n2, n3, b1
    // and b2 are only recorded.
    e.equazione = EntitaRegistrata::Equazione{x, y, z, inizio, fine, piana, n1, n2, n3, b1, b2};
    // If sampling fails the spline is still added, with no points.
    e.punti = Campiona(*e.equazione);
    return Aggiungi(std::move(e));
}

EntitaSchizzo Documento::CreateLine2(double x1, double y1, double z1, double x2, double y2, double z2) const {
    auto blocco = Chiama("CreateLine2", Accesso::Metodo, {x1, y1, z1, x2, y2, z2});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Linea;
    e.punti = {{x1, y1, z1}, {x2, y2, z2}};
    // Goes through a new GestoreSchizzi on the same document, the same path the sketch manager's
    // own methods take.
    return GestoreSchizzi(r_, documento_).Aggiungi(std::move(e));
}

} // namespace cad::solidworks
