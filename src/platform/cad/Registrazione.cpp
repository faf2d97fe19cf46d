/*
 * Keeps the record of one automation system: the logged calls with their arguments, planned
 * failures that make matching calls throw, and named groups of 2-D figures. All of it sits behind
 * the recursive mutex guardia_, so a subclass may call these methods while holding it. Calls
 * arrive through Registra, or through Rifiuta when refused, and both mark failed calls before
 * throwing. Json writes the calls, the subclass's ScriviStato and the groups as one text. Svg
 * draws a group through cairo, and ScriviInCartella writes both to files. The last functions make
 * an application object findable as running and as creatable.
 */
#include "platform/cad/Registrazione.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <cairo-svg.h>
#include <cairo.h>

#include "platform/cad/Json.h"
#include "platform/os/ClassiCreabili.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/Numeri.h"

namespace cad {

// ---- Argomento and Chiamata ----

std::string Argomento::Testo() const {
    // Renders an argument as it reads in a log line: Nothing for an empty reference or Nulla, True
    // or False for Booleans, and strings in quotes as they are.
    struct Visita {
        // Objects of the model by their names.
        std::string operator()(const Riferimento& r) const { return r.nome.empty() ? "Nothing" : r.nome; }
        std::string operator()(const Riferimenti& v) const {
            std::string s = "[";
            for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + (*this)(v[i]);
            return s + "]";
        }
        std::string operator()(Nulla) const { return "Nothing"; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return runtime::FormaGenerale(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const std::vector<double>& v) const {
            // A point buffer of thousands of values would make the line unreadable.
            const bool lungo = v.size() > MostratiInRiga;
            // Only the first MostratiInRiga values are shown, followed by ", ..., " and the full
            // count of values.
            const std::size_t mostrati = lungo ? MostratiInRiga : v.size();
            std::string s = "[";
            for (std::size_t i = 0; i < mostrati; ++i) s += (i ? ", " : "") + runtime::FormaGenerale(v[i]);
            if (lungo) s += ", ..., " + std::to_string(v.size()) + " values";
            return s + "]";
        }
    };
    return std::visit(Visita{}, v_);
}

// Covers the same cases as Testo, but as JSON. A list of numbers goes on one line, and a list of
// references goes one per line.
void Argomento::ScriviJson(ScrittoreJson& j) const {
    struct Visita {
        ScrittoreJson& j;
        // {"oggetto": "punto 1"}; Nothing as null.
        void operator()(const Riferimento& r) const {
            if (r.nome.empty()) {
                j.Nullo();
                return;
            }
            j.InizioOggetto();
            j.Chiave("oggetto");
            j.Testo(r.nome);
            j.FineOggetto();
        }
        void operator()(const Riferimenti& v) const {
            j.InizioLista();
            for (const Riferimento& r : v) (*this)(r);
            j.FineLista();
        }
        void operator()(Nulla) const { j.Nullo(); }
        void operator()(bool b) const { j.Booleano(b); }
        void operator()(int64_t i) const { j.Intero(i); }
        void operator()(double d) const { j.Numero(d); }
        void operator()(const std::string& s) const { j.Testo(s); }
        void operator()(const std::vector<double>& v) const {
            j.InizioLista(true);
            for (double d : v) j.Numero(d);
            j.FineLista();
        }
    };
    std::visit(Visita{j}, v_);
}

// A method with no arguments ends in "()", and a read with none has no brackets
// ("Inventor.Documents"). A write shows its last argument ("….Closed = True"). A nonzero dispatch
// adds "#n", and " !" marks a failed call.
std::string Chiamata::Testo() const {
    std::string s = oggetto + "." + operazione;
    if (dispatch != 0) s += "#" + std::to_string(dispatch);
    switch (accesso) {
    case Accesso::Metodo:
        s += "(";
        for (std::size_t i = 0; i < argomenti.size(); ++i) s += (i ? ", " : "") + argomenti[i].Testo();
        s += ")";
        break;
    case Accesso::Lettura:
        for (std::size_t i = 0; i < argomenti.size(); ++i) s += (i ? ", " : "(") + argomenti[i].Testo();
        if (!argomenti.empty()) s += ")";
        break;
    case Accesso::Scrittura:
        s += " = " + (argomenti.empty() ? std::string("Nothing") : argomenti.back().Testo());
        break;
    }
    if (fallita) s += " !";
    return s;
}

// ---- Registrazione ----

Registrazione::Registrazione(std::string sistema) : sistema_(std::move(sistema)) {}
Registrazione::~Registrazione() = default;

void Registrazione::Registra(Chiamata c) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    const Guasto* guasto = nullptr;
    // A fault matches on operation, and on object unless its object is empty. Every matching fault
    // counts the call, even once another is chosen, and the first to fire wins. Occurrence 0 fires
    // each time; occurrence 2 fires on the second match only. The call is logged as failed before
    // the throw.
    for (Guasto& g : guasti_) {
        if (g.operazione != c.operazione || (!g.oggetto.empty() && g.oggetto != c.oggetto)) continue;
        ++g.visti;
        if (!guasto && (g.occorrenza == 0 || g.visti == g.occorrenza)) guasto = &g;
    }
    c.fallita = guasto != nullptr;
    chiamate_.push_back(std::move(c));
    if (guasto) throw runtime::ErroreRuntime(guasto->numero, guasto->descrizione, sistema_);
}

// Always throws. An empty description becomes the runtime's description of the number, and the
// inner block releases the mutex before the error is built.
void Registrazione::Rifiuta(Chiamata c, int numero, const std::string& descrizione) {
    {
        std::lock_guard<std::recursive_mutex> blocco(guardia_);
        c.fallita = true;
        chiamate_.push_back(std::move(c));
    }
    throw runtime::ErroreRuntime(numero, descrizione.empty() ? runtime::DescrizioneErrore(numero) : descrizione,
                                 sistema_);
}

std::vector<Chiamata> Registrazione::Chiamate() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return chiamate_;
}

std::vector<std::string> Registrazione::Registro() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    std::vector<std::string> righe;
    for (const Chiamata& c : chiamate_) righe.push_back(c.Testo());
    return righe;
}

void Registrazione::SvuotaRegistro() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    chiamate_.clear();
}

void Registrazione::FallisciChiamata(const std::string& operazione, int occorrenza, int numero,
                                     const std::string& descrizione, const std::string& oggetto) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // A negative occurrence is clamped to 0, so such a fault fires on every matching call.
    guasti_.push_back({oggetto, operazione, std::max(occorrenza, 0), numero, descrizione});
}

void Registrazione::AnnullaFallimenti() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    guasti_.clear();
}

// Has no lock of its own, because every caller holds guardia_. An unknown name appends an empty
// group, so groups keep the order in which they were first touched.
Registrazione::Gruppo& Registrazione::GruppoDi(const std::string& nome) {
    for (Gruppo& g : gruppi_)
        if (g.nome == nome) return g;
    gruppi_.push_back({nome, {}});
    return gruppi_.back();
}

void Registrazione::AggiungiFigura(const std::string& gruppo, Figura f) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    GruppoDi(gruppo).figure.push_back(std::move(f));
}

std::vector<std::string> Registrazione::Gruppi() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    std::vector<std::string> nomi;
    for (const Gruppo& g : gruppi_) nomi.push_back(g.nome);
    return nomi;
}

std::vector<Figura> Registrazione::Figure(const std::string& gruppo) const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    for (const Gruppo& g : gruppi_)
        if (g.nome == gruppo) return g.figure;
    return {};
}

void Registrazione::SvuotaGruppo(const std::string& gruppo) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Creates a missing group too, so an emptied group is still listed by Gruppi and still gets an
    // SVG in ScriviInCartella.
    GruppoDi(gruppo).figure.clear();
}

void Registrazione::RinominaGruppo(const std::string& da, const std::string& a) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Does nothing when the names match or the source is missing. A group already called a is
    // dropped first so names stay unique, and the source is then searched again.
    if (da == a) return;
    auto nome = [](const std::string& n) { return [&n](const Gruppo& g) { return g.nome == n; }; };
    if (std::find_if(gruppi_.begin(), gruppi_.end(), nome(da)) == gruppi_.end()) return;
    std::erase_if(gruppi_, nome(a));
    std::find_if(gruppi_.begin(), gruppi_.end(), nome(da))->nome = a;
}

// A subclass overrides this to add its own state; Json calls it with the mutex held.
void Registrazione::ScriviStato(ScrittoreJson& j) const { j.Nullo(); }

namespace {

const char* NomeAccesso(Accesso a) {
    switch (a) {
    case Accesso::Metodo: return "metodo";
    case Accesso::Lettura: return "lettura";
    case Accesso::Scrittura: return "scrittura";
    }
    return "";
}

const char* NomeTipo(Figura::Tipo t) {
    switch (t) {
    case Figura::Tipo::Linea: return "linea";
    case Figura::Tipo::Polilinea: return "polilinea";
    case Figura::Tipo::Spline: return "spline";
    case Figura::Tipo::Arco: return "arco";
    case Figura::Tipo::Cerchio: return "cerchio";
    case Figura::Tipo::Punto: return "punto";
    }
    return "";
}

// Writes only the fields the type uses: chiusa for polylines and splines, raggio for arcs and
// circles, and inizio and fine for arcs. nome is written only when it is set.
void ScriviFigura(ScrittoreJson& j, const Figura& f) {
    j.InizioOggetto();
    j.Chiave("tipo");
    j.Testo(NomeTipo(f.tipo));
    if (!f.nome.empty()) {
        j.Chiave("nome");
        j.Testo(f.nome);
    }
    j.Chiave("punti");
    j.InizioLista();
    for (const auto& p : f.punti) {
        j.InizioLista(true);
        j.Numero(p.x);
        j.Numero(p.y);
        j.FineLista();
    }
    j.FineLista();
    if (f.tipo == Figura::Tipo::Polilinea || f.tipo == Figura::Tipo::Spline) {
        j.Chiave("chiusa");
        j.Booleano(f.chiusa);
    }
    if (f.tipo == Figura::Tipo::Arco || f.tipo == Figura::Tipo::Cerchio) {
        j.Chiave("raggio");
        j.Numero(f.raggio);
    }
    if (f.tipo == Figura::Tipo::Arco) {
        j.Chiave("inizio");
        j.Numero(f.inizio);
        j.Chiave("fine");
        j.Numero(f.fine);
    }
    j.FineOggetto();
}

// Written whole, then put in its place.
void ScriviFile(const std::string& percorso, std::string_view contenuto) { runtime::ScriviFileIntero(percorso, contenuto); }

// The points an arc or a circle is drawn through, counter-clockwise.
std::vector<Figura::Punto2> PuntiDellArco(const Figura& f) {
    constexpr double Gradi = 3.14159265358979323846 / 180;
    double inizio = f.inizio, fine = f.fine;
    if (f.tipo == Figura::Tipo::Cerchio) {
        inizio = 0;
        fine = 360;
    } else {
        while (fine < inizio) fine += 360;
    }
    // Uses one segment per 5 degrees or part of them, and never fewer than 2. Example: an arc from
    // 350 to 10 has its end raised to 370, spans 20 degrees, and gets 4 segments through 350, 355,
    // 360, 365 and 370. A circle gets 72.
    const int tratti = std::max(2, static_cast<int>(std::ceil((fine - inizio) / 5)));
    std::vector<Figura::Punto2> punti;
    // The centre is the figure's first point, or the origin when it has none.
    const Figura::Punto2 c = f.punti.empty() ? Figura::Punto2{} : f.punti.front();
    for (int i = 0; i <= tratti; ++i) {
        const double a = (inizio + (fine - inizio) * i / tratti) * Gradi;
        punti.push_back({c.x + f.raggio * std::cos(a), c.y + f.raggio * std::sin(a)});
    }
    return punti;
}

std::vector<Figura::Punto2> PuntiDaDisegnare(const Figura& f) {
    if (f.tipo == Figura::Tipo::Arco || f.tipo == Figura::Tipo::Cerchio) return PuntiDellArco(f);
    return f.punti;
}

// Serves as cairo's write callback, appending each chunk of SVG to the string passed as closure.
cairo_status_t Accoda(void* chiusura, const unsigned char* dati, unsigned int lunghezza) {
    static_cast<std::string*>(chiusura)->append(reinterpret_cast<const char*>(dati), lunghezza);
    return CAIRO_STATUS_SUCCESS;
}

std::string Svg(const std::vector<Figura>& figure) {
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    // The box covers the drawn points, so an arc counts by its curve rather than its centre;
    // non-finite points are skipped.
    for (const Figura& f : figure) {
        for (const auto& p : PuntiDaDisegnare(f)) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // With no finite point, min stays above max, and the box collapses to the origin.
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    // The margin is 5% of the larger side, at least 1. Example: points from (0, 0) to (100, 40)
    // give a margin of 5 and a page of 110 by 50 mm.
    const double margine = std::max(1.0, 0.05 * std::max(maxX - minX, maxY - minY));
    const double larghezza = maxX - minX + 2 * margine, altezza = maxY - minY + 2 * margine;
    // y upwards, as the CAD systems draw.
    auto X = [&](double x) { return x - minX + margine; };
    auto Y = [&](double y) { return maxY + margine - y; };

    std::string svg;
    cairo_surface_t* superficie = cairo_svg_surface_create_for_stream(Accoda, &svg, larghezza, altezza);
    // Sets the page size in millimetres, so one figure unit is one millimetre.
    cairo_svg_surface_set_document_unit(superficie, CAIRO_SVG_UNIT_MM);
    cairo_t* cr = cairo_create(superficie);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.25);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Figura& f : figure) {
        const auto punti = PuntiDaDisegnare(f);
        if (punti.empty()) continue;
        // A point is drawn as a filled disc of radius 0.5.
        if (f.tipo == Figura::Tipo::Punto) {
            cairo_arc(cr, X(punti[0].x), Y(punti[0].y), 0.5, 0, 2 * 3.14159265358979323846);
            cairo_fill(cr);
            continue;
        }
        // Every other type, splines included, is stroked as straight segments through its points.
        cairo_move_to(cr, X(punti[0].x), Y(punti[0].y));
        for (std::size_t i = 1; i < punti.size(); ++i) cairo_line_to(cr, X(punti[i].x), Y(punti[i].y));
        // A circle closes even without chiusa.
        if (f.chiusa || f.tipo == Figura::Tipo::Cerchio) cairo_close_path(cr);
        cairo_stroke(cr);
    }
    // The surface must be finished before the string holds the whole SVG.
    cairo_destroy(cr);
    cairo_surface_finish(superficie);
    cairo_surface_destroy(superficie);
    return svg;
}

// Any byte other than a letter, digit, '-' or '_' becomes '_', so "Parte1/Schizzo1" gives
// "Parte1_Schizzo1". Each byte of a non-ASCII character becomes its own '_'.
std::string NomeDiFile(const std::string& nome) {
    std::string s = nome;
    for (char& c : s) {
        const bool ammesso = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '_';
        if (!ammesso) c = '_';
    }
    return s;
}

} // namespace

std::string Registrazione::Json() const {
    // Holds the lock for the whole text, so calls, state and geometry all come from one moment.
    // dispatch and fallita are written only when set.
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    ScrittoreJson j;
    j.InizioOggetto();
    j.Chiave("sistema");
    j.Testo(sistema_);
    j.Chiave("chiamate");
    j.InizioLista();
    for (const Chiamata& c : chiamate_) {
        j.InizioOggetto();
        j.Chiave("oggetto");
        j.Testo(c.oggetto);
        j.Chiave("operazione");
        j.Testo(c.operazione);
        j.Chiave("accesso");
        j.Testo(NomeAccesso(c.accesso));
        if (c.dispatch != 0) {
            j.Chiave("dispatch");
            j.Intero(c.dispatch);
        }
        j.Chiave("argomenti");
        j.InizioLista();
        for (const Argomento& a : c.argomenti) a.ScriviJson(j);
        j.FineLista();
        if (c.fallita) {
            j.Chiave("fallita");
            j.Booleano(true);
        }
        j.FineOggetto();
    }
    j.FineLista();
    j.Chiave("stato");
    ScriviStato(j);
    j.Chiave("geometria");
    j.InizioLista();
    for (const Gruppo& g : gruppi_) {
        j.InizioOggetto();
        j.Chiave("gruppo");
        j.Testo(g.nome);
        j.Chiave("figure");
        j.InizioLista();
        for (const Figura& f : g.figure) ScriviFigura(j, f);
        j.FineLista();
        j.FineOggetto();
    }
    j.FineLista();
    j.FineOggetto();
    return j.Risultato() + "\n";
}

void Registrazione::ScriviJson(const std::string& percorso) const { ScriviFile(percorso, Json()); }

void Registrazione::ScriviSvg(const std::string& gruppo, const std::string& percorso) const {
    ScriviFile(percorso, Svg(Figure(gruppo)));
}

void Registrazione::ScriviInCartella(const std::string& cartella) const {
    // Example: folder out and system Inventor give out/Inventor.json, plus
    // out/Inventor-Parte1_Schizzo1.svg for that group.
    const std::string base = cartella + "/" + NomeDiFile(sistema_);
    ScriviJson(base + ".json");
    for (const std::string& gruppo : Gruppi()) ScriviSvg(gruppo, base + "-" + NomeDiFile(gruppo) + ".svg");
}

// ---- the application as a running program ----

void RegistraApplicazione(const std::string& classe, const std::any& applicazione) {
    // Every creation hands back the same instance that is found running.
    os::RegistraOggettoAttivo(classe, applicazione);
    os::RegistraClasseCreabile(classe, [applicazione] { return applicazione; });
}

void RegistraApplicazioneInstallata(const std::string& classe, const std::any& applicazione,
                                    std::function<void()> avvio) {
    // Removes any running entry, so the program is found running only once it has been created.
    os::RevocaOggettoAttivo(classe);
    os::RegistraClasseCreabile(classe, [classe, applicazione, avvio] {
        // A second creation finds the program running and is handed the same instance.
        if (!os::OggettoAttivoPresente(classe)) {
            if (avvio) avvio();
            os::RegistraOggettoAttivo(classe, applicazione);
        }
        return applicazione;
    });
}

void RevocaApplicazione(const std::string& classe) {
    os::RevocaOggettoAttivo(classe);
    os::RevocaClasseCreabile(classe);
}

} // namespace cad
