#pragma once
// A form of the dialog toolkit: a single instance created at first use, shown
// modally (shows nest) or not, hidden and unloaded, with the events the dialogs
// are written on. The toolkit holds the whole state of the form and of its
// controls; a front end (the scripted user, the terminal) only looks at it and
// feeds the user's actions back as the same events.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/ui/Controllo.h"

namespace ui {

enum ModoShow : int { vbModeless = 0, vbModal = 1 };
// Why a form is asked to close (QueryUnload's UnloadMode).
enum ModoChiusura : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };
enum PuntatoreMouse : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };
// Where a form first appears: where its Left and Top put it, centred on the
// form that is active (or on the screen), centred on the screen.
enum PosizioneIniziale : int {
    vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2, vbStartUpWindowsDefault = 3
};

// The screen, in twips; settable for tests.
struct Schermo {
    static double Width();
    static double Height();
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();
    // The screen in pixels and the twips per pixel (default 1920 x 1080, 15).
    static void Imposta(int larghezzaPx, int altezzaPx, double twipsPerPixel = 15);
};

class Form {
public:
    explicit Form(std::string nome);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return nome_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& testo) { caption_ = testo; }

    // The controls of the form in the order they were created (control array
    // elements loaded at run time come last).
    const std::vector<Controllo*>& Controls() const { return controlli_; }
    // The control "nome" (indice -1 for a control outside any array), or nullptr.
    Controllo* TrovaControllo(const std::string& nome, int indice = -1) const;

    // The Close item of the window menu. Without it the window's close box
    // cannot be used: only the program closes the form.
    bool VoceChiudi() const { return voceChiudi_; }
    void RimuoviVoceChiudi() { voceChiudi_ = false; }

    // Position and size in twips.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v) { left_ = v; }
    void SetTop(double v) { top_ = v; }
    void SetWidth(double v) { width_ = v; }
    void SetHeight(double v) { height_ = v; }
    void Move(double left, double top) { left_ = left; top_ = top; }
    void Move(double left, double top, double width, double height);

    // Applied once, when the form is loaded, before Load runs.
    int StartUpPosition = vbStartUpWindowsDefault;
    // The window's handle: a number of its own for each form, never 0.
    long hWnd() const { return handle_; }

    int MousePointer() const { return puntatore_; }
    void SetMousePointer(int valore) { puntatore_ = valore; }
    // When set, the form sees a key before the control that has the focus.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool valore) { keyPreview_ = valore; }

    bool Caricato() const { return caricato_; }
    bool Visible() const { return visibile_; }
    // True once the form has been unloaded: its single instance is then replaced
    // by a new one at the next use.
    bool Terminato() const { return terminato_; }

    // Loads the form if needed (Load), makes it visible, activates it (Activate)
    // and paints it (Paint). A modal Show then lets the user act on the form
    // until it is hidden or unloaded, and returns only then; the form that was
    // active before is activated again.
    void Show(int modo = vbModeless);
    void Hide();
    // Repaints the form at once: Paint of the form and of every picture box that
    // keeps no drawing of its own.
    void Refresh();

    Controllo* ActiveControl() const { return fuoco_; }
    // True while the form itself holds the focus: it is the active window and
    // none of its controls can take the focus.
    bool HaFuoco() const { return fuocoProprio_; }

    // The user's actions, as every front end delivers them.
    // The window's close box: QueryUnload with vbFormControlMenu, then Unload
    // unless refused.
    void ChiudiFinestra();
    // A key pressed while the form is active: KeyDown on the form when it sees
    // keys first (KeyPreview) or no control has the focus.
    void PremiTasto(int keyCode, int shift = 0);
    void CliccaSfondo();

    // For the toolkit: the control set of the form and the focus.
    void Registra(Controllo* c);
    void Rimuovi(Controllo* c);
    void ImpostaFuoco(Controllo* c);
    // Runs Initialize once (the single instance calls it right after creation).
    void Inizializza();

protected:
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // The form itself gains or loses the focus. It gains it when it becomes the
    // active window (shown, or active again when a dialog over it closes) and no
    // control of it can take the focus; it loses it when another form becomes
    // active over it, when it is hidden, or when one of its controls takes it.
    virtual void Form_GotFocus() {}
    virtual void Form_LostFocus() {}
    virtual void Form_Paint() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_Click() {}

private:
    friend void Load(Form& f);
    friend bool Unload(Form& f, int modo);
    void CaricaSeServe();
    void Attiva();
    void Dipingi();
    // On showing, the focus goes to the first control that can take it,
    // unless the control that had it still can.
    void FuocoIniziale();
    // The active window's focus: to a control that can take it, else to the
    // form itself (GotFocus).
    void PrendiFuoco();
    void PerdiFuoco();

    std::string nome_;
    std::string caption_;
    std::vector<Controllo*> controlli_;
    Controllo* fuoco_ = nullptr;
    bool voceChiudi_ = true;
    bool inizializzato_ = false;
    bool caricato_ = false;
    bool visibile_ = false;
    bool terminato_ = false;
    bool fuocoProprio_ = false;
    int puntatore_ = vbDefault;
    bool keyPreview_ = false;
    double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    long handle_;
};

// Loads a form without showing it (Load runs once).
void Load(Form& f);
// Asks the form to close (QueryUnload with modo, refusable), then unloads it:
// Unload event, hidden, its single instance ended. False when refused.
bool Unload(Form& f, int modo = vbFormCode);

// Lets pending user-interface events run. Headless, nothing is ever pending:
// every event runs at once, when its cause happens.
inline void DoEvents() {}

// The modal forms being shown, innermost last.
const std::vector<Form*>& FormeModali();

namespace detail {
Form* IstanzaRegistrata(std::type_index tipo);
void RegistraIstanza(std::type_index tipo, std::unique_ptr<Form> form);
} // namespace detail

// The single instance of a form class, created (and initialised) at first use.
template <class F>
F& Istanza() {
    Form* f = detail::IstanzaRegistrata(typeid(F));
    if (!f) {
        auto nuova = std::make_unique<F>();
        f = nuova.get();
        detail::RegistraIstanza(typeid(F), std::move(nuova));
        f->Inizializza();
    }
    return static_cast<F&>(*f);
}

// Ends every form instance (tests): the next use creates new ones.
void DistruggiIstanze();

} // namespace ui
