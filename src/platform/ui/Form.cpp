/*
 * Implements forms and their life: one registered instance per form type, Load, Show, Hide and
 * Unload with their events, the stack of modal forms, the active form, focus between a form and
 * its controls, and the screen size. The screen, the instance registry, the modal stack and the
 * active form are file-level state shared by all forms. Show runs Initialize once, Load when not
 * loaded, then activates the form, gives focus and paints on first showing. A modal Show also
 * hands control to the user and then gives the active window back to the form that was active
 * before. Unload runs QueryUnload and then Unload, either of which can cancel, and then marks the
 * form ended; the registry swaps an ended instance out on the next lookup but keeps it alive until
 * DistruggiIstanze.
 */
#include "platform/ui/Form.h"

#include <algorithm>
#include <map>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Utente.h"

namespace ui {
namespace {

// With the defaults the screen is 1920 × 15 = 28800 twips wide and 1080 × 15 = 16200 high.
struct StatoSchermo {
    int larghezzaPx = 1920;
    int altezzaPx = 1080;
    double twipsPerPixel = 15;
};
StatoSchermo schermo;

struct Istanze {
    std::map<std::type_index, std::unique_ptr<Form>> vive;
    // Unloaded instances stay alive until the next reset: code of theirs may
    // still be running (a handler that unloads its own form).
    std::vector<std::unique_ptr<Form>> terminate;
};
Istanze& LeIstanze() {
    static Istanze istanze;
    return istanze;
}

std::vector<Form*> modali;
Form* attiva = nullptr;

} // namespace

double Schermo::Width() { return schermo.larghezzaPx * schermo.twipsPerPixel; }
double Schermo::Height() { return schermo.altezzaPx * schermo.twipsPerPixel; }
double Schermo::TwipsPerPixelX() { return schermo.twipsPerPixel; }
double Schermo::TwipsPerPixelY() { return schermo.twipsPerPixel; }
void Schermo::Imposta(int larghezzaPx, int altezzaPx, double twipsPerPixel) {
    schermo = {larghezzaPx, altezzaPx, twipsPerPixel};
}

Form::Form(std::string nome) : nome_(std::move(nome)), caption_(nome_) {
    // Each form takes the next handle in steps of 4: the first gets 0x10004, the next 0x10008.
    static long ultimo = 0x10000;
    handle_ = ultimo += 4;
}

// Clears the active pointer and any modal entry so neither points at a destroyed form.
Form::~Form() {
    if (attiva == this) attiva = nullptr;
    std::erase(modali, this);
}

Controllo* Form::TrovaControllo(const std::string& nome, int indice) const {
    for (Controllo* c : controlli_)
        if (c->Name() == nome && (c->InMatrice() ? c->Index() == indice : indice < 0)) return c;
    return nullptr;
}

void Form::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void Form::Registra(Controllo* c) { controlli_.push_back(c); }

void Form::ImpostaFuoco(Controllo* c) {
    fuoco_ = c;
    // A control that takes the focus takes it from the form itself.
    if (c) PerdiFuoco();
}

void Form::Rimuovi(Controllo* c) {
    std::erase(controlli_, c);
    if (fuoco_ == c) fuoco_ = nullptr;
}

// Initialize runs at most once per instance, even across Unload and a later Load.
void Form::Inizializza() {
    if (inizializzato_) return;
    inizializzato_ = true;
    EseguiEvento([&] { Form_Initialize(); });
}

void Form::CaricaSeServe() {
    if (caricato_) return;
    // Marked loaded before Form_Load runs, so a Load handler that calls Load or Show on the same
    // form does not load it again.
    caricato_ = true;
    terminato_ = false;
    if (StartUpPosition == vbStartUpOwner || StartUpPosition == vbStartUpScreen) {
        double l = 0, t = 0, w = Schermo::Width(), h = Schermo::Height();
        if (StartUpPosition == vbStartUpOwner && attiva && attiva != this && attiva->visibile_) {
            l = attiva->left_;
            t = attiva->top_;
            w = attiva->width_;
            h = attiva->height_;
        }
        // Centering: an owner at Left 1000 and Width 6000 with this form 2000 wide gives 1000 +
        // (6000 - 2000) / 2 = 3000; without a visible other active form the screen is used.
        left_ = l + (w - width_) / 2;
        top_ = t + (h - height_) / 2;
    }
    EseguiEvento([&] { Form_Load(); });
}

void Form::Attiva() {
    // The form that held the focus itself loses it to the new active window.
    if (attiva && attiva != this) attiva->PerdiFuoco();
    attiva = this;
    EseguiEvento([&] { Form_Activate(); });
}

namespace {
bool PrendeFuoco(const Controllo& c) {
    switch (c.Tipo()) {
    case TipoControllo::Label:
    case TipoControllo::Frame:
    case TipoControllo::Shape:
    case TipoControllo::Line: return false;
    default: return c.AbilitatoDavvero() && c.VisibileDavvero();
    }
}
} // namespace

// Keeps the current holder while it can still take the focus; otherwise the first control, in
// registration order, that is not a label, frame, shape or line and is enabled and visible along
// its containers.
void Form::FuocoIniziale() {
    if (fuoco_ && PrendeFuoco(*fuoco_)) return;
    fuoco_ = nullptr;
    for (Controllo* c : controlli_)
        if (PrendeFuoco(*c)) {
            c->SetFocus();
            return;
        }
}

void Form::PrendiFuoco() {
    if (!visibile_) return;
    FuocoIniziale();
    // The form takes the focus itself only when no control took it, it is still visible and it is
    // the active form; the focus handlers run above may have changed any of these.
    if (fuoco_ || fuocoProprio_ || !visibile_ || attiva != this) return;
    fuocoProprio_ = true;
    EseguiEvento([&] { Form_GotFocus(); });
}

void Form::PerdiFuoco() {
    if (!fuocoProprio_) return;
    fuocoProprio_ = false;
    EseguiEvento([&] { Form_LostFocus(); });
}

void Form::Dipingi() {
    EseguiEvento([&] { Form_Paint(); });
    // Indexing and re-reading the size at each step keeps the loop valid if a Paint handler adds
    // controls.
    for (std::size_t i = 0; i < controlli_.size(); ++i) controlli_[i]->Dipingi();
}

void Load(Form& f) {
    f.Inizializza();
    f.CaricaSeServe();
}

void Form::Show(int modo) {
    if (modo == vbModal && visibile_)
        runtime::Solleva(400, "Form already displayed; can't show modally (" + nome_ + ")");
    if (modo != vbModal && !modali.empty() && std::find(modali.begin(), modali.end(), this) == modali.end())
        runtime::Solleva(401, "Can't show non-modal form when modal form is displayed (" + nome_ + ")");
    Inizializza();
    CaricaSeServe();
    // Nothing is shown when the form was unloaded during its own Load.
    if (terminato_ || !caricato_) return; // unloaded by its own Load
    Form* prima = attiva;
    bool eraVisibile = visibile_;
    visibile_ = true;
    if (attiva != this) Attiva();
    if (visibile_) PrendiFuoco();
    // Painted only when the form goes from hidden to visible.
    if (!eraVisibile && visibile_) Dipingi();
    if (modo != vbModal) return;

    // The form stays on the modal stack while the user works with it and leaves it when Show
    // returns, also on an error.
    struct Modale {
        Form* f;
        explicit Modale(Form* form) : f(form) { modali.push_back(f); }
        ~Modale() { std::erase(modali, f); }
    } modale(this);
    if (visibile_) UtenteCorrente().InteragisciConForm(*this);
    if (attiva == this) attiva = nullptr;
    // The form that showed this one becomes the active window again, and takes
    // back the focus.
    if (prima && prima != this && prima->visibile_ && !prima->terminato_) {
        prima->Attiva();
        prima->PrendiFuoco();
    }
}

void Form::Hide() {
    PerdiFuoco();
    visibile_ = false;
}

void Form::Refresh() {
    if (visibile_) Dipingi();
}

void Form::ChiudiFinestra() { Unload(*this, vbFormControlMenu); }

// KeyDown reaches the form only with KeyPreview set or when no control has the focus.
void Form::PremiTasto(int keyCode, int shift) {
    if (keyPreview_ || !fuoco_) EseguiEvento([&] { Form_KeyDown(keyCode, shift); });
}

void Form::CliccaSfondo() {
    EseguiEvento([&] { Form_Click(); });
}

bool Unload(Form& f, int modo) {
    // A form that is not loaded counts as unloaded, with no events.
    if (!f.caricato_) return true;
    int cancel = 0;
    // A non-zero cancel from QueryUnload or from Unload leaves the form loaded and returns false.
    EseguiEvento([&] { f.Form_QueryUnload(cancel, modo); });
    if (cancel != 0) return false;
    EseguiEvento([&] { f.Form_Unload(cancel); });
    if (cancel != 0) return false;
    f.PerdiFuoco();
    f.visibile_ = false;
    f.caricato_ = false;
    f.terminato_ = true;
    f.fuoco_ = nullptr;
    if (attiva == &f) attiva = nullptr;
    return true;
}

const std::vector<Form*>& FormeModali() { return modali; }

namespace detail {

Form* IstanzaRegistrata(std::type_index tipo) {
    auto& ist = LeIstanze();
    auto it = ist.vive.find(tipo);
    if (it == ist.vive.end()) return nullptr;
    // The ended instance moves to the terminated list: the caller gets null and can register a new
    // one, while the old object stays alive for code of it still running.
    if (it->second->Terminato()) {
        ist.terminate.push_back(std::move(it->second));
        ist.vive.erase(it);
        return nullptr;
    }
    return it->second.get();
}

void RegistraIstanza(std::type_index tipo, std::unique_ptr<Form> form) {
    LeIstanze().vive[tipo] = std::move(form);
}

} // namespace detail

void DistruggiIstanze() {
    auto& ist = LeIstanze();
    // The modal stack and active form are cleared before the forms are destroyed, so their
    // destructors find nothing left pointing at them.
    modali.clear();
    attiva = nullptr;
    ist.vive.clear();
    ist.terminate.clear();
}

} // namespace ui
