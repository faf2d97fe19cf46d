/*
 * Implements the form controls' properties and user actions. For each kind, CopiaDa first copies
 * the common Controllo part and then copies the kind's own properties, but only when the model is
 * of the same kind. The setters keep list, selection, text, value and selected tab consistent, and
 * each raises its event only when the value really changes. The Utente* methods stand for a user's
 * action: they give the control the focus and then go through the same setters, so events fire as
 * they do when code sets the value. Bad indexes and values raise numbered runtime errors through
 * runtime::Solleva.
 */
#include "platform/ui/Controlli.h"

#include <algorithm>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Form.h"

namespace ui {
namespace {

[[noreturn]] void ValoreNonValido(const Controllo& c) {
    // Raises the runtime's invalid property value error, naming the control by its full name.
    runtime::Solleva(runtime::ErrValoreProprietaNonValido,
                     "Invalid property value (" + c.NomeCompleto() + ")");
}

// Gives the control the focus before a user's action, as a click or a key does.
void PrendiFuoco(Controllo& c) {
    // SetFocus is skipped when the control already has the focus.
    if (!c.HaFuoco()) c.SetFocus();
}

} // namespace

unsigned long ColoreRgb(long colore) {
    if (colore < 0 || colore > 0xFFFFFF) {
        // The mask keeps the top bit and the low byte, so a system colour maps to a fixed RGB
        // value by its index. A positive value above 0xFFFFFF lacks the top bit and ends up black.
        switch (static_cast<unsigned long>(colore) & 0x800000FFul) {
        case 0x80000005ul: return 0xFFFFFF; // window background
        case 0x80000008ul: return 0x000000; // window text
        case 0x8000000Dul: return 0x0078D7; // highlight
        case 0x8000000Eul: return 0xFFFFFF; // highlight text
        case 0x8000000Ful: return 0xF0F0F0; // button face
        case 0x80000012ul: return 0x000000; // button text
        default: return 0x000000;
        }
    }
    unsigned long c = static_cast<unsigned long>(colore);
    // Swaps red and blue: the input holds red in its low byte, as RGB builds it. For example,
    // RGB(255,128,0) = 0x0080FF becomes 0xFF8000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

long RGB(int rosso, int verde, int blu) {
    // Each component is clamped, so RGB(300,-5,0) gives 0x0000FF.
    auto b = [](int v) { return static_cast<long>(std::clamp(v, 0, 255)); };
    return b(rosso) | (b(verde) << 8) | (b(blu) << 16);
}

// ---- Label -------------------------------------------------------------

void Label::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    // When the model is another kind of control, only the common properties are copied.
    if (auto* m = dynamic_cast<const Label*>(&modello)) {
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        BackStyle = m->BackStyle;
        Alignment = m->Alignment;
        Font = m->Font;
    }
}

// ---- TextBox -----------------------------------------------------------

void TextBox::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const TextBox*>(&modello)) {
        testo_ = m->testo_;
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        Alignment = m->Alignment;
        Font = m->Font;
    }
}

void TextBox::SetText(const std::string& testo) {
    // An equal text returns here, so Change fires only on a real change.
    if (testo == testo_) return;
    testo_ = testo;
    EseguiEvento(Change);
}

void TextBox::UtenteScrive(const std::string& testo) {
    PrendiFuoco(*this);
    SetText(testo);
}

void TextBox::UtentePremeTasto(int keyAscii) {
    PrendiFuoco(*this);
    if (KeyPress) EseguiEvento(KeyPress, keyAscii);
    // The KeyPress handler runs first. After it, 0 and 13 add nothing, and 8 drops the last byte.
    // Codes 32 to 255 append one byte, and any other code is ignored.
    if (keyAscii == 0 || keyAscii == 13) return;
    if (keyAscii == 8) {
        if (!testo_.empty()) SetText(testo_.substr(0, testo_.size() - 1));
        return;
    }
    if (keyAscii >= 32 && keyAscii < 256) SetText(testo_ + static_cast<char>(keyAscii));
}

void TextBox::UtenteDoppioClic() {
    PrendiFuoco(*this);
    EseguiEvento(DblClick);
}

// ---- ComboBox ----------------------------------------------------------

void ComboBox::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const ComboBox*>(&modello)) {
        stile_ = m->stile_;
        voci_ = m->voci_;
        scelta_ = m->scelta_;
        testo_ = m->testo_;
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        Font = m->Font;
    }
}

void ComboBox::Clear() {
    voci_.clear();
    // The selection is always reset. Change fires only for an editable combo whose text was not
    // already empty.
    scelta_ = -1;
    if (testo_.empty()) return;
    testo_.clear();
    if (!SoloLista()) EseguiEvento(Change);
}

void ComboBox::AddItem(const std::string& voce, int indice) {
    // A negative index appends. An index equal to ListCount also appends, through insert, and a
    // larger one raises error 5.
    if (indice < 0) {
        voci_.push_back(voce);
        return;
    }
    if (indice > ListCount()) runtime::Solleva(5);
    voci_.insert(voci_.begin() + indice, voce);
    // Inserting at or before the selection shifts it so that it still names the same entry; for
    // example, a selection of 2 with an insert at 1 becomes 3.
    if (scelta_ >= indice) ++scelta_;
}

void ComboBox::RemoveItem(int indice) {
    if (indice < 0 || indice >= ListCount()) runtime::Solleva(5);
    voci_.erase(voci_.begin() + indice);
    // Removing the selected entry leaves no selection. A list-only combo also loses its text,
    // while an editable one keeps the typed text. Entries after the removed one move down by one.
    if (scelta_ == indice) {
        scelta_ = -1;
        if (SoloLista()) testo_.clear();
    } else if (scelta_ > indice) {
        --scelta_;
    }
}

const std::string& ComboBox::List(int indice) const {
    if (indice < 0 || indice >= ListCount())
        runtime::Solleva(381, "Invalid property array index (" + NomeCompleto() + ")");
    return voci_[static_cast<std::size_t>(indice)];
}

int ComboBox::TrovaVoce(const std::string& voce) const {
    auto it = std::find(voci_.begin(), voci_.end(), voce);
    return it == voci_.end() ? -1 : static_cast<int>(it - voci_.begin());
}

void ComboBox::SetListIndex(int indice) {
    // -1 means no selection. A new selection takes the entry's text and fires Click, not Change.
    if (indice < -1 || indice >= ListCount()) ValoreNonValido(*this);
    if (indice == scelta_) return;
    scelta_ = indice;
    testo_ = indice < 0 ? std::string() : voci_[static_cast<std::size_t>(indice)];
    EseguiEvento(Click);
}

void ComboBox::SetText(const std::string& testo) {
    // A list-only combo accepts only a text equal to one of its entries; any other text is ignored
    // without an error.
    if (SoloLista()) {
        int i = TrovaVoce(testo);
        if (i >= 0) SetListIndex(i);
        return;
    }
    if (testo == testo_) return;
    testo_ = testo;
    // The index follows the typed text: it is the first matching entry, or -1 when no entry
    // matches.
    scelta_ = TrovaVoce(testo);
    EseguiEvento(Change);
}

void ComboBox::UtenteSceglie(int indice) {
    PrendiFuoco(*this);
    SetListIndex(indice);
}

void ComboBox::UtenteScrive(const std::string& testo) {
    PrendiFuoco(*this);
    SetText(testo);
}

// ---- CommandButton -----------------------------------------------------

void CommandButton::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const CommandButton*>(&modello)) {
        Style = m->Style;
        BackColor = m->BackColor;
        Font = m->Font;
        Picture = m->Picture;
    }
}

void CommandButton::UtentePreme() {
    PrendiFuoco(*this);
    EseguiEvento(Click);
}

// ---- OptionButton ------------------------------------------------------

void OptionButton::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const OptionButton*>(&modello)) {
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        Font = m->Font;
    }
}

void OptionButton::SetValue(bool valore) {
    // Setting false changes only this button and fires no event.
    if (valore == valore_) return;
    valore_ = valore;
    if (!valore) return;
    // Other option buttons on the same form with the same container are cleared through valore_
    // directly, so they fire no Click; only this button fires one.
    for (Controllo* c : Parent().Controls()) {
        if (c == this || c->Tipo() != TipoControllo::OptionButton || c->Container() != Container()) continue;
        static_cast<OptionButton*>(c)->valore_ = false;
    }
    EseguiEvento(Click);
}

void OptionButton::UtenteClicca() {
    PrendiFuoco(*this);
    SetValue(true);
}

// ---- CheckBox ----------------------------------------------------------

void CheckBox::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const CheckBox*>(&modello)) {
        valore_ = m->valore_;
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        Font = m->Font;
    }
}

void CheckBox::SetValue(int valore) {
    // vbGrayed can be set only by code; a user's click on a grayed box makes it checked.
    if (valore < vbUnchecked || valore > vbGrayed) ValoreNonValido(*this);
    if (valore == valore_) return;
    valore_ = valore;
    EseguiEvento(Click);
}

void CheckBox::UtenteClicca() {
    PrendiFuoco(*this);
    SetValue(valore_ == vbChecked ? vbUnchecked : vbChecked);
}

// ---- Slider, VScrollBar ------------------------------------------------

void Cursore::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const Cursore*>(&modello)) {
        min_ = m->min_;
        max_ = m->max_;
        valore_ = m->valore_;
        SmallChange = m->SmallChange;
        LargeChange = m->LargeChange;
    }
}

void Cursore::SetValue(int valore) {
    // min_ may be larger than max_, so the range test takes the smaller and the larger of the two.
    if (valore < std::min(min_, max_) || valore > std::max(min_, max_)) ValoreNonValido(*this);
    if (valore == valore_) return;
    valore_ = valore;
    EseguiEvento(Change);
}

void Cursore::Limita() {
    // A new Min or Max pulls the value into the new range. For example, with Min 0 and value 8,
    // SetMax(5) sets the value to 5 and fires Change.
    int v = std::clamp(valore_, std::min(min_, max_), std::max(min_, max_));
    if (v != valore_) {
        valore_ = v;
        EseguiEvento(Change);
    }
}

void Cursore::SetMin(int valore) {
    min_ = valore;
    Limita();
}

void Cursore::SetMax(int valore) {
    max_ = valore;
    Limita();
}

void Cursore::UtenteTrascina(int valore) {
    // The range is checked before the focus moves, and a drag fires Scroll and then Change.
    if (valore < std::min(min_, max_) || valore > std::max(min_, max_)) ValoreNonValido(*this);
    PrendiFuoco(*this);
    if (valore == valore_) return;
    valore_ = valore;
    EseguiEvento(Scroll);
    EseguiEvento(Change);
}

void Slider::CopiaDa(const Controllo& modello) {
    Cursore::CopiaDa(modello);
    if (auto* m = dynamic_cast<const Slider*>(&modello)) {
        Orientation = m->Orientation;
        TickStyle = m->TickStyle;
    }
}

// ---- TabStrip ----------------------------------------------------------

void TabStrip::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const TabStrip*>(&modello)) {
        tabs_ = m->tabs_;
        scelto_ = m->scelto_;
    }
}

TabStrip::Tab& TabStrip::AggiungiTab(const std::string& caption, const std::string& key) {
    // Tabs are numbered from 1, each tab taking its position plus one. The first tab added becomes
    // the selected one, since scelto_ is 0 when no tab is selected.
    tabs_.push_back(Tab{ContaTab() + 1, caption, key, {}});
    if (scelto_ == 0) scelto_ = 1;
    return tabs_.back();
}

TabStrip::Tab& TabStrip::Tabs(int i) {
    if (i < 1 || i > ContaTab()) runtime::Solleva(35600, "Index out of bounds (" + NomeCompleto() + ")");
    return tabs_[static_cast<std::size_t>(i - 1)];
}

// The const overload reuses the non-const one so that both share the same bounds check.
const TabStrip::Tab& TabStrip::Tabs(int i) const { return const_cast<TabStrip*>(this)->Tabs(i); }

const TabStrip::Tab& TabStrip::SelectedItem() const {
    // With no tab selected, this raises error 91 instead of returning a tab.
    if (scelto_ == 0) runtime::Solleva(91, "Object variable or With block variable not set (" + NomeCompleto() + ")");
    return Tabs(scelto_);
}

void TabStrip::SetSelectedItem(int i) {
    (void)Tabs(i);
    if (i == scelto_) return;
    scelto_ = i;
    EseguiEvento(Click);
}

void TabStrip::UtenteSceglie(int i) {
    PrendiFuoco(*this);
    SetSelectedItem(i);
}

// ---- Frame, Shape, Line ------------------------------------------------

void Frame::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const Frame*>(&modello)) {
        BorderStyle = m->BorderStyle;
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        Font = m->Font;
    }
}

void Shape::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const Shape*>(&modello)) {
        Forma = m->Forma;
        BorderColor = m->BorderColor;
        BorderWidth = m->BorderWidth;
        BorderStyle = m->BorderStyle;
        BackStyle = m->BackStyle;
        BackColor = m->BackColor;
    }
}

void Line::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const Line*>(&modello)) {
        X1 = m->X1;
        Y1 = m->Y1;
        X2 = m->X2;
        Y2 = m->Y2;
        BorderColor = m->BorderColor;
        BorderWidth = m->BorderWidth;
        BorderStyle = m->BorderStyle;
    }
}

} // namespace ui
