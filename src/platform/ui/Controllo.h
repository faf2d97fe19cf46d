#pragma once
// The base of every control of a form: name, place in a control array, the
// common properties (Caption and ToolTipText only for the kinds that have them),
// focus, and the event runner that all control events go through.
#include <functional>
#include <string>

namespace ui {

class Form;

// The kinds of control the dialogs are written with.
enum class TipoControllo {
    Label, TextBox, ComboBox, CommandButton, OptionButton, CheckBox, Slider, TabStrip,
    Frame, PictureBox, Shape, Line, VScrollBar
};

// The kind's name as the toolkit spells it ("TextBox", ...).
const char* NomeTipo(TipoControllo tipo);
bool TipoHaCaption(TipoControllo tipo);
bool TipoHaToolTipText(TipoControllo tipo);

class Controllo {
public:
    // A control placed directly on the form, or inside a container control
    // (Frame, PictureBox). indice >= 0 makes it an element of the control array `nome`.
    Controllo(TipoControllo tipo, Form& form, std::string nome, int indice = -1);
    Controllo(TipoControllo tipo, Controllo& contenitore, std::string nome, int indice = -1);
    virtual ~Controllo();
    Controllo(const Controllo&) = delete;
    Controllo& operator=(const Controllo&) = delete;

    TipoControllo Tipo() const { return tipo_; }
    const std::string& Name() const { return nome_; }
    // "Text1" or "Text1(3)": how errors and scripts name the control.
    std::string NomeCompleto() const;
    bool InMatrice() const { return indice_ >= 0; }
    // The index in its control array; error 343 for a control outside any array.
    int Index() const;

    Form& Parent() const { return *form_; }
    // The container control, nullptr when the control lies on the form itself.
    Controllo* Container() const { return contenitore_; }

    // Caption and ToolTipText exist only for some kinds: reading or writing
    // them on another kind raises error 438.
    bool HaCaption() const { return TipoHaCaption(tipo_); }
    bool HaToolTipText() const { return TipoHaToolTipText(tipo_); }
    const std::string& Caption() const;
    void SetCaption(const std::string& testo);
    const std::string& ToolTipText() const;
    void SetToolTipText(const std::string& testo);

    bool Enabled() const { return abilitato_; }
    void SetEnabled(bool valore) { abilitato_ = valore; }
    bool Visible() const { return visibile_; }
    void SetVisible(bool valore) { visibile_ = valore; }
    // Position and size in twips (in the container's units for Left and Top).
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v) { left_ = v; }
    void SetTop(double v) { top_ = v; }
    virtual void SetWidth(double v) { width_ = v; }
    virtual void SetHeight(double v) { height_ = v; }
    void Move(double left, double top) { left_ = left; top_ = top; }
    void Move(double left, double top, double width, double height);

    // Gives the control the focus: the control that had it gets LostFocus first.
    // Error 5 when the control is disabled or hidden, as the toolkit refuses it.
    void SetFocus();
    bool HaFuoco() const;

    // The form asks the control to repaint itself (picture boxes run Paint).
    virtual void Dipingi() {}
    // A control array element loaded at run time takes the properties of the
    // array's first element (not its events, not its Visible).
    virtual void CopiaDa(const Controllo& modello);
    // The control and all its containers are enabled / visible.
    bool AbilitatoDavvero() const;
    bool VisibileDavvero() const;

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

private:
    TipoControllo tipo_;
    Form* form_;
    Controllo* contenitore_ = nullptr;
    std::string nome_;
    int indice_;
    std::string caption_;
    std::string toolTip_;
    bool abilitato_ = true;
    bool visibile_ = true;
    double left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
};

// Runs an event handler (if any). Handlers nest: a handler may change a value
// whose own event runs at once, inside it. A chain of nested events that never
// ends is stopped with error 28 ("Out of stack space") instead of overflowing.
void EseguiEvento(const std::function<void()>& gestore);
template <class... A, class... B>
void EseguiEvento(const std::function<void(A...)>& gestore, B&&... argomenti) {
    if (!gestore) return;
    EseguiEvento(std::function<void()>([&] { gestore(std::forward<B>(argomenti)...); }));
}
// How deep events are nested right now (0 outside any handler).
int ProfonditaEventi();

} // namespace ui
