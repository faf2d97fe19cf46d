// The SolidWorks stand-in's drawings: the active view, and points and splines
// drawn on the sheet by the document itself.
#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

// Reads vistaAttiva directly, so this only makes sense on a view returned live by
// ActiveDrawingView, which checks that the view exists.
std::string VistaDisegno::NomeOggetto() const { return "vista disegno " + documento_->vistaAttiva->nome; }

std::vector<double> VistaDisegno::Position() const {
    auto blocco = Chiama("Position", Accesso::Lettura);
    // The view's origin, as the two-element vector {x0, y0}.
    return {documento_->vistaAttiva->x0, documento_->vistaAttiva->y0};
}

double VistaDisegno::ScaleDecimal() const {
    auto blocco = Chiama("ScaleDecimal", Accesso::Lettura);
    return documento_->vistaAttiva->scala;
}

VistaDisegno Documento::ActiveDrawingView() const {
    auto blocco = Chiama("ActiveDrawingView", Accesso::Lettura);
    // Only a drawing document with an active view gives a live view. A part, or a drawing with no
    // active view, gets a default-constructed VistaDisegno, which the caller must test.
    if (documento_->tipo != TipoDisegno || !documento_->vistaAttiva) return VistaDisegno();
    return VistaDisegno(r_, documento_);
}

EntitaSchizzo Documento::CreatePoint2(double x, double y, double z) const {
    auto blocco = Chiama("CreatePoint2", Accesso::Metodo, {x, y, z});
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Punto;
    e.punti = {{x, y, z}};
    return GestoreSchizzi(r_, documento_).Aggiungi(std::move(e));
}

EntitaSchizzo Documento::CreateSpline(const std::vector<double>& punti) const {
    auto blocco = Chiama("CreateSpline", Accesso::Metodo, {punti});
    return GestoreSchizzi(r_, documento_).AggiungiSpline(punti);
}

void Documento::InterruttoreSpline(bool valore) const {
    auto blocco = Chiama("InterruttoreSpline", Accesso::Metodo, {valore});
    documento_->interruttoreSpline = valore;
}

// Points gather in splineInCorso across calls. A nonzero k only adds a point and returns an empty
// entity, and k == 0 adds the last point and closes the spline. Example: k = 1, 1, 0 gives a
// three-point spline.
EntitaSchizzo Documento::SketchSpline(long k, double x, double y, double z) const {
    auto blocco = Chiama("SketchSpline", Accesso::Metodo, {k, x, y, z});
    DocumentoRegistrato& d = *documento_;
    if (!d.splineInCorso) d.splineInCorso.emplace();
    d.splineInCorso->push_back({x, y, z});
    if (k != 0) return EntitaSchizzo();
    std::vector<Punto3> punti = std::move(*d.splineInCorso);
    d.splineInCorso.reset();
    // The buffer is already cleared by now, so a spline closed after a single point is dropped and
    // the next call starts a new one.
    if (punti.size() < 2) return EntitaSchizzo();
    EntitaRegistrata e;
    e.tipo = EntitaRegistrata::Tipo::Spline;
    e.punti = std::move(punti);
    return GestoreSchizzi(r_, documento_).Aggiungi(std::move(e));
}

} // namespace cad::solidworks
