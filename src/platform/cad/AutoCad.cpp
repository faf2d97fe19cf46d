/*
 * Models a drawing application's automation objects over a recording. The handles Applicazione,
 * Documenti, Disegno, SpazioModello and Spline each carry the shared recording plus the session
 * and drawing they belong to, and each call returns the next handle down that chain. A member
 * first logs itself through Chiama, then changes the recorded session or drawing under the
 * recording's recursive mutex, so a call whose logging raises changes nothing. Splines are kept in
 * their drawing and are also added as figures of the drawing's group, outlined by their plane fit
 * points. ScriviStato writes the whole tree of sessions, drawings and splines as JSON.
 */
#include "platform/cad/AutoCad.h"

#include <cmath>

#include "platform/cad/Json.h"
#include "platform/os/ClassiCreabili.h"

namespace cad::autocad {

namespace {

// The code raised by any member of a handle made by default.
constexpr int OggettoNonImpostato = 91;

std::vector<Figura::Punto2> PuntiPiani(const std::vector<double>& punti) {
    std::vector<Figura::Punto2> piani;
    // Keeps x and y of each whole x, y, z triple and drops a trailing incomplete one: {1, 2, 3, 4,
    // 5, 6, 7} gives (1, 2) and (4, 5).
    for (std::size_t i = 0; i + 2 < punti.size(); i += 3) piani.push_back({punti[i], punti[i + 1]});
    return piani;
}

// The fit points moved square to the run of the chain through them, by the
// distance, to the left of the run when it is positive.
std::vector<Figura::Punto2> Scostati(const std::vector<Figura::Punto2>& p, double distanza) {
    std::vector<Figura::Punto2> scostati;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The run at a point is the chord from its previous neighbour to its next one, one-sided
        // at the two ends; (-dy, dx) / length is then the left normal.
        const Figura::Punto2& prima = p[i == 0 ? 0 : i - 1];
        const Figura::Punto2& dopo = p[i + 1 == p.size() ? i : i + 1];
        const double dx = dopo.x - prima.x, dy = dopo.y - prima.y;
        const double lunghezza = std::hypot(dx, dy);
        // A single point, or neighbours that coincide, give no direction, so the point stays where
        // it is.
        if (lunghezza == 0) {
            scostati.push_back(p[i]);
            continue;
        }
        // For (0, 0), (10, 0) and distance 2: dx = 10 and dy = 0, so both points move to y = 2.
        scostati.push_back({p[i].x - distanza * dy / lunghezza, p[i].y + distanza * dx / lunghezza});
    }
    return scostati;
}

std::vector<double> ScostatiIn3D(const std::vector<double>& punti, const std::vector<Figura::Punto2>& piani) {
    std::vector<double> r;
    // Each moved point keeps the z of the fit point it came from, found at 3 i + 2.
    for (std::size_t i = 0; i < piani.size(); ++i) r.insert(r.end(), {piani[i].x, piani[i].y, punti[3 * i + 2]});
    return r;
}

} // namespace

void OggettoAutoCad::Chiama(const std::string& oggetto, const char* operazione, Accesso accesso,
                            std::vector<Argomento> argomenti) const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    r_->Registra({oggetto, operazione, accesso, std::move(argomenti)});
}

// ---- the session ----

void Applicazione::Visible(bool visibile) const {
    // A default handle has no session, so the name falls back to empty, and Chiama raises 91
    // before the state below is touched.
    Chiama(sessione_ ? sessione_->nome : "", "Visible", Accesso::Scrittura, {visibile});
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    sessione_->visibile = visibile;
}

Documenti Applicazione::Documents() const {
    Chiama(sessione_ ? sessione_->nome : "", "Documents", Accesso::Lettura);
    return Documenti(r_, sessione_);
}

void Applicazione::ZoomExtents() const {
    Chiama(sessione_ ? sessione_->nome : "", "ZoomExtents", Accesso::Metodo);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    // Counts the closing calls; the drawings are kept.
    ++sessione_->chiusure;
}

Disegno Documenti::Add(const Argomento& modello) const {
    Chiama(sessione_ ? "disegni " + sessione_->nome : "", "Add", Accesso::Metodo, {modello});
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    auto d = std::make_shared<DisegnoRegistrato>();
    d->sessione = sessione_->nome;
    // Drawing names follow the session's count, so the third drawing is Disegno3.
    d->nome = "Disegno" + std::to_string(sessione_->disegni.size() + 1);
    sessione_->disegni.push_back(d);
    r_->SvuotaGruppo(d->Gruppo());
    return Disegno(r_, sessione_, d);
}

SpazioModello Disegno::ModelSpace() const {
    Chiama(disegno_ ? "disegno " + disegno_->Gruppo() : "", "ModelSpace", Accesso::Lettura);
    return SpazioModello(r_, sessione_, disegno_);
}

// ---- the model space ----

Spline SpazioModello::AddSpline(const std::vector<double>& punti, const std::vector<double>& tangenteIniziale,
                                const std::vector<double>& tangenteFinale) const {
    // AddSpline builds and logs its call itself after validation, so it checks for Nothing here.
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    Chiamata c{"spazio modello " + disegno_->Gruppo(), "AddSpline", Accesso::Metodo,
               {punti, tangenteIniziale, tangenteFinale}};
    // The call needs at least two whole points and two three-value tangents: 9 point values (three
    // points) pass, while 7 or 3 values go to Rifiuta with the automation error.
    if (punti.size() % 3 != 0 || punti.size() < 6 || tangenteIniziale.size() != 3 || tangenteFinale.size() != 3)
        r_->Rifiuta(std::move(c), ErroreAutomazione, "Automation error");
    r_->Registra(std::move(c));
    SplineRegistrata s;
    s.puntiAdattamento = punti;
    s.tangenteIniziale = tangenteIniziale;
    s.tangenteFinale = tangenteFinale;
    // The record's figure gets only the plane fit points; the spline keeps all three coordinates.
    return Spline(r_, sessione_, disegno_, r_->Aggiungi(*disegno_, std::move(s), PuntiPiani(punti)));
}

std::vector<Spline> Spline::Offset(double distanza) const {
    Chiama(s_ ? "spline " + disegno_->Gruppo() + "/" + s_->nome : "", "Offset", Accesso::Metodo, {distanza});
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    const std::vector<Figura::Punto2> tracciato = Scostati(PuntiPiani(s_->puntiAdattamento), distanza);
    SplineRegistrata s;
    // The offset spline has moved x and y, the source's z, no tangents and a nonempty origine,
    // which ScriviStato uses to write it as an offset.
    s.puntiAdattamento = ScostatiIn3D(s_->puntiAdattamento, tracciato);
    s.origine = s_->nome;
    s.distanza = distanza;
    // A single new spline, returned in a vector because the call returns a list of curves.
    return {Spline(r_, sessione_, disegno_, r_->Aggiungi(*disegno_, std::move(s), tracciato))};
}

// ---- the recording ----

RegistrazioneAutoCad::RegistrazioneAutoCad() : Registrazione("AutoCAD") {}

std::shared_ptr<SplineRegistrata> RegistrazioneAutoCad::Aggiungi(DisegnoRegistrato& d, SplineRegistrata s,
                                                                 std::vector<Figura::Punto2> tracciato) {
    // The mutex is recursive because AddSpline and Offset already hold it when they call here.
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Names count every spline of the drawing, offsets included: after one spline and its offset,
    // the next is Spline3.
    s.nome = "Spline" + std::to_string(d.entita.size() + 1);
    auto e = std::make_shared<SplineRegistrata>(std::move(s));
    d.entita.push_back(e);
    Figura f;
    f.tipo = Figura::Tipo::Spline;
    f.punti = std::move(tracciato);
    f.nome = e->nome;
    AggiungiFigura(d.Gruppo(), std::move(f));
    return e;
}

Applicazione RegistrazioneAutoCad::NuovaSessione() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    auto s = std::make_shared<SessioneRegistrata>();
    s->nome = "Sessione" + std::to_string(sessioni_.size() + 1);
    sessioni_.push_back(s);
    // shared_from_this needs the recording to be owned by a shared_ptr already.
    return Applicazione(shared_from_this(), s);
}

std::vector<std::shared_ptr<SessioneRegistrata>> RegistrazioneAutoCad::Sessioni() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return sessioni_;
}

void RegistrazioneAutoCad::RegistraInstallata() {
    // The factory holds only a weak pointer, so it does not keep the recording alive; once the
    // recording is gone, a creation raises the automation-object error.
    std::weak_ptr<RegistrazioneAutoCad> debole = weak_from_this();
    os::RegistraClasseCreabile(ClasseApplicazione, [debole]() -> std::any {
        auto r = debole.lock();
        if (!r) runtime::Solleva(runtime::ErrOggettoAutomazione);
        return r->NuovaSessione();
    });
}

void RegistrazioneAutoCad::Revoca() { os::RevocaClasseCreabile(ClasseApplicazione); }

Applicazione CreaApplicazione() { return os::CreaOggetto<Applicazione>(ClasseApplicazione); }

void RegistrazioneAutoCad::ScriviStato(ScrittoreJson& j) const {
    auto numeri = [&j](const std::vector<double>& v) {
        j.InizioLista(true);
        for (double x : v) j.Numero(x);
        j.FineLista();
    };
    j.InizioOggetto();
    j.Chiave("sessioni");
    j.InizioLista();
    for (const auto& s : sessioni_) {
        j.InizioOggetto();
        j.Chiave("nome");
        j.Testo(s->nome);
        j.Chiave("visibile");
        j.Booleano(s->visibile);
        j.Chiave("chiusure");
        j.Intero(s->chiusure);
        j.Chiave("disegni");
        j.InizioLista();
        for (const auto& d : s->disegni) {
            j.InizioOggetto();
            j.Chiave("nome");
            j.Testo(d->nome);
            j.Chiave("spline");
            j.InizioLista();
            for (const auto& e : d->entita) {
                j.InizioOggetto();
                j.Chiave("nome");
                j.Testo(e->nome);
                j.Chiave("punti");
                numeri(e->puntiAdattamento);
                // An empty origine marks a spline made by AddSpline; an offset writes its source
                // and distance in place of tangents.
                if (e->origine.empty()) {
                    j.Chiave("tangente iniziale");
                    numeri(e->tangenteIniziale);
                    j.Chiave("tangente finale");
                    numeri(e->tangenteFinale);
                } else {
                    j.Chiave("scostata da");
                    j.Testo(e->origine);
                    j.Chiave("distanza");
                    j.Numero(e->distanza);
                }
                j.FineOggetto();
            }
            j.FineLista();
            j.FineOggetto();
        }
        j.FineLista();
        j.FineOggetto();
    }
    j.FineLista();
    j.FineOggetto();
}

} // namespace cad::autocad
