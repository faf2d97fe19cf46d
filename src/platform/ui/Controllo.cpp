/*
 * Implements the control base: the full name and array index, Caption and ToolTipText allowed only
 * for some kinds, position, focus, and the runner that every event handler goes through. Each
 * control registers with its form when built and removes itself when destroyed, so the form's
 * control list and focus pointer drop it at once. SetFocus updates the form's focus first, then
 * runs LostFocus on the previous holder and GotFocus on the new one, both through EseguiEvento.
 * The nesting depth is one counter shared by all controls and forms.
 */
#include "platform/ui/Controllo.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Form.h"

namespace ui {
namespace {

// Deep enough for every real chain of nested change events, shallow enough to
// stop a chain that never ends well before the stack runs out.
constexpr int ProfonditaMassima = 200;
// Raised by one for each handler running at that moment, nested or not, and lowered when it
// returns.
int profondita = 0;

// Error 438 names the control and the property, e.g. a Shape named Shape1 asked for ToolTipText
// gives "(Shape1.ToolTipText)".
[[noreturn]] void ProprietaAssente(const Controllo& c, const char* proprieta) {
    runtime::Solleva(438, "Object doesn't support this property or method (" + c.NomeCompleto() +
                              "." + proprieta + ")");
}

} // namespace

const char* NomeTipo(TipoControllo tipo) {
    switch (tipo) {
    case TipoControllo::Label: return "Label";
    case TipoControllo::TextBox: return "TextBox";
    case TipoControllo::ComboBox: return "ComboBox";
    case TipoControllo::CommandButton: return "CommandButton";
    case TipoControllo::OptionButton: return "OptionButton";
    case TipoControllo::CheckBox: return "CheckBox";
    case TipoControllo::Slider: return "Slider";
    case TipoControllo::TabStrip: return "TabStrip";
    case TipoControllo::Frame: return "Frame";
    case TipoControllo::PictureBox: return "PictureBox";
    case TipoControllo::Shape: return "Shape";
    case TipoControllo::Line: return "Line";
    case TipoControllo::VScrollBar: return "VScrollBar";
    }
    // Reached only for a value that matches none of the enum's names.
    return "?";
}

bool TipoHaCaption(TipoControllo tipo) {
    switch (tipo) {
    case TipoControllo::Label:
    case TipoControllo::CommandButton:
    case TipoControllo::OptionButton:
    case TipoControllo::CheckBox:
    case TipoControllo::Frame: return true;
    default: return false;
    }
}

// Shape, Line, TabStrip and VScrollBar have no ToolTipText; every other kind has one.
bool TipoHaToolTipText(TipoControllo tipo) {
    switch (tipo) {
    case TipoControllo::Shape:
    case TipoControllo::Line:
    case TipoControllo::TabStrip:
    case TipoControllo::VScrollBar: return false;
    default: return true;
    }
}

Controllo::Controllo(TipoControllo tipo, Form& form, std::string nome, int indice)
    : tipo_(tipo), form_(&form), nome_(std::move(nome)), indice_(indice) {
    form_->Registra(this);
}

// The form comes from the container, so a control nested in containers registers with the same
// form as its outermost container.
Controllo::Controllo(TipoControllo tipo, Controllo& contenitore, std::string nome, int indice)
    : tipo_(tipo), form_(&contenitore.Parent()), contenitore_(&contenitore), nome_(std::move(nome)),
      indice_(indice) {
    form_->Registra(this);
}

Controllo::~Controllo() { form_->Rimuovi(this); }

std::string Controllo::NomeCompleto() const {
    // "Text1" with indice 3 gives "Text1(3)"; with a negative indice it gives just "Text1".
    return indice_ < 0 ? nome_ : nome_ + "(" + std::to_string(indice_) + ")";
}

int Controllo::Index() const {
    if (indice_ < 0) runtime::Solleva(343, "Object not an array (" + nome_ + ")");
    return indice_;
}

const std::string& Controllo::Caption() const {
    if (!HaCaption()) ProprietaAssente(*this, "Caption");
    return caption_;
}

void Controllo::SetCaption(const std::string& testo) {
    if (!HaCaption()) ProprietaAssente(*this, "Caption");
    caption_ = testo;
}

const std::string& Controllo::ToolTipText() const {
    if (!HaToolTipText()) ProprietaAssente(*this, "ToolTipText");
    return toolTip_;
}

void Controllo::SetToolTipText(const std::string& testo) {
    if (!HaToolTipText()) ProprietaAssente(*this, "ToolTipText");
    toolTip_ = testo;
}

// Width and height go through the virtual setters, so a kind that overrides them also sees this
// change.
void Controllo::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    SetWidth(width);
    SetHeight(height);
}

// Only the base properties are copied: the name, index, container, Visible and the event handlers
// stay the control's own.
void Controllo::CopiaDa(const Controllo& modello) {
    caption_ = modello.caption_;
    toolTip_ = modello.toolTip_;
    abilitato_ = modello.abilitato_;
    left_ = modello.left_;
    top_ = modello.top_;
    width_ = modello.width_;
    height_ = modello.height_;
}

// Walks from the control up through each container until one has no container; the form's own
// state is not checked here.
bool Controllo::AbilitatoDavvero() const {
    for (const Controllo* c = this; c; c = c->Container())
        if (!c->Enabled()) return false;
    return true;
}

bool Controllo::VisibileDavvero() const {
    for (const Controllo* c = this; c; c = c->Container())
        if (!c->Visible()) return false;
    return true;
}

bool Controllo::HaFuoco() const { return form_->ActiveControl() == this; }

// The form's Visible is checked separately because the container walk stops below the form.
void Controllo::SetFocus() {
    if (!AbilitatoDavvero() || !VisibileDavvero() || !form_->Visible())
        runtime::Solleva(runtime::ErrChiamataNonValida);
    Controllo* prima = form_->ActiveControl();
    // A control that already has the focus gets no events.
    if (prima == this) return;
    // The focus moves before any event, so LostFocus and GotFocus handlers already see the new
    // ActiveControl.
    form_->ImpostaFuoco(this);
    if (prima) EseguiEvento(prima->LostFocus);
    EseguiEvento(GotFocus);
}

void EseguiEvento(const std::function<void()>& gestore) {
    if (!gestore) return;
    // The check comes before the count goes up: with 200 handlers nested, a 201st raises error 28
    // and does not run.
    if (profondita >= ProfonditaMassima) runtime::Solleva(28, "Out of stack space");
    // The destructor lowers the count even when the handler raises an error, so the depth stays
    // right after a failed handler.
    struct Livello {
        Livello() { ++profondita; }
        ~Livello() { --profondita; }
    } livello;
    gestore();
}

int ProfonditaEventi() { return profondita; }

} // namespace ui
