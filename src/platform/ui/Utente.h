#pragma once
// The user, as the system's code meets it: message boxes, input boxes and the
// open and save file dialogs. One interface, several front ends: a scripted user
// (tests, `rotavia --answers`) and the terminal. No caller knows which one runs.
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Form;

// A fault of the script that drives the user interface (an action on a control
// that is missing or disabled, a script that ends while a modal form waits for
// the user). It is not a std::exception on purpose: the system's own error traps
// catch std::exception and report it as a program error, and a fault of the
// driver must reach the driver instead.
class ErroreScript {
public:
    explicit ErroreScript(std::string messaggio) : messaggio_(std::move(messaggio)) {}
    const char* what() const noexcept { return messaggio_.c_str(); }
private:
    std::string messaggio_;
};

// Message box style: buttons + icon + default button, as one number.
enum StileMessaggio : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
// What a message box answers.
enum RispostaMessaggio : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application's title: the caption of a box shown without a title of its own.
inline constexpr const char* TitoloApplicazione = "Rotavia";

struct Messaggio {
    std::string testo;
    int stile = vbOKOnly;
    std::string titolo;                 // as shown (never empty)
    std::string fileGuida;              // the help the box offers, "" for none
    long contestoGuida = 0;
    int Pulsanti() const { return stile & 7; }
    int Icona() const { return stile & 0x70; }
};

struct RichiestaInput {
    std::string testo;
    std::string titolo;
    std::string predefinito;
};

// An open or save file dialog. filtro is the pairs "description|pattern|..."
// as the system writes them; the answer is the chosen path, "" when cancelled.
struct DialogoFile {
    bool salva = false;
    std::string titolo;
    std::string filtro;
    int indiceFiltro = 1;
    std::string cartellaIniziale;
    std::string nomeFile;
    std::string estensionePredefinita;
};

class Utente {
public:
    virtual ~Utente() = default;
    virtual int MostraMessaggio(const Messaggio& m) = 0;
    // The text typed, "" when cancelled.
    virtual std::string ChiediTesto(const RichiestaInput& r) = 0;
    virtual std::string ScegliFile(const DialogoFile& d) = 0;
    // The user acts on a form shown modally, until the form is hidden or
    // unloaded. A user who has nothing more to do raises ErroreScript.
    virtual void InteragisciConForm(Form& f);
};

// What a box answers when no answer is given: its first button (vbOK, vbAbort,
// vbYes, vbRetry).
int PrimoPulsante(int stile);

// The user of this process; a scripted user that answers with the defaults until
// another is installed.
Utente& UtenteCorrente();
void ImpostaUtente(std::shared_ptr<Utente> utente);

// The boxes as the system's code calls them. An empty title shows TitoloApplicazione.
// A box may offer a help file and a topic in it.
int MsgBox(const std::string& testo, int stile = vbOKOnly, const std::string& titolo = {},
           const std::string& fileGuida = {}, long contestoGuida = 0);
std::string InputBox(const std::string& testo, const std::string& titolo = {},
                     const std::string& predefinito = {});

// One action of the user on the form shown modally (see Script.h for the
// script lines that make them and for what each does).
struct AzioneForm {
    enum class Tipo {
        Form,        // the form that must be shown now (a check)
        Imposta,     // set a control's value as the user does
        Scegli,      // choose an item from a combo box's list
        Clicca,      // click a control (no control: the form's background)
        DoppioClic,  // double-click a text box
        Tasto,       // type one key (KeyAscii) in a text box
        TastoForm,   // a key pressed on the form (KeyDown: KeyCode, Shift)
        MouseGiu, MouseMuovi, MouseSu, // the mouse over a picture box, in its user units
        Chiudi,      // the window's close box
        ChiudiSistema // a close request from the system (QueryUnload with vbAppWindows)
    };
    Tipo tipo = Tipo::Clicca;
    std::string controllo; // "Text1" or "Text1(3)"
    std::string valore;    // text, or the form's name
    int codice = 0;        // KeyAscii / KeyCode, or the mouse button
    int maiusc = 0;
    double x = 0, y = 0;
    std::string origine;   // "file:line", for the messages
};

// A user that answers from queues and records everything it was shown. With an
// empty queue a message box answers its first button (vbOK, vbAbort, vbYes, vbRetry),
// an input box its default and a file dialog "" (cancel).
// A form shown modally gets the queued form actions, in order, until it is
// hidden or unloaded; when the actions run out first, ErroreScript.
class UtenteScriptato : public Utente {
public:
    int MostraMessaggio(const Messaggio& m) override;
    std::string ChiediTesto(const RichiestaInput& r) override;
    std::string ScegliFile(const DialogoFile& d) override;
    void InteragisciConForm(Form& f) override;

    // Form actions, queued.
    std::deque<AzioneForm> azioni;
    void Accoda(AzioneForm a) { azioni.push_back(std::move(a)); }
    void AspettaForm(const std::string& nomeForm);
    void Imposta(const std::string& controllo, const std::string& valore);
    void Scegli(const std::string& combo, const std::string& voce);
    void Clicca(const std::string& controllo = {});
    void DoppioClic(const std::string& controllo);
    void Tasto(const std::string& controllo, int keyAscii);
    void Invio(const std::string& controllo) { Tasto(controllo, 13); }
    void TastoForm(int keyCode, int shift = 0);
    void Mouse(AzioneForm::Tipo tipo, const std::string& picture, double x, double y, int button, int shift = 0);
    void Chiudi();
    // The forms each action was carried out on, with the action ("Form1: click Command1").
    std::vector<std::string> registro;

    std::deque<int> risposteMessaggi;
    std::deque<std::string> risposteInput;
    std::deque<std::string> risposteFile;

    std::vector<Messaggio> messaggi;
    std::vector<RichiestaInput> richieste;
    std::vector<DialogoFile> dialoghi;
};

// A user at the terminal: boxes are printed, answers read a line at a time (end
// of input answers as the scripted user would). A form shown modally is printed
// as its controls on screen (name, kind, caption or value, disabled or not, one a
// line, top to bottom) and its picture boxes are written as SVG files into
// CartellaImmagini(), named in the listing; then lines of the script syntax
// (Script.h) are read and carried out on the form until it hides, and after each
// action the controls whose state changed are printed again. A line that is no
// action, or an action the form refuses, is reported and the next line is read.
// Two lines of the terminal's own: "?" prints the whole form again, "? CONTROL"
// the items of a combo box or the tabs of a tab strip. When the input ends while
// a form waits, ErroreScript, as for the scripted user.
class UtenteTerminale : public Utente {
public:
    // Standard input and standard error.
    UtenteTerminale();
    UtenteTerminale(std::istream& ingresso, std::ostream& uscita);
    int MostraMessaggio(const Messaggio& m) override;
    std::string ChiediTesto(const RichiestaInput& r) override;
    std::string ScegliFile(const DialogoFile& d) override;
    void InteragisciConForm(Form& f) override;

private:
    bool LeggiRiga(std::string& riga);
    std::istream* in_;
    std::ostream* out_;
};

// The folder into which a front end writes the picture boxes of a form: the
// system's working folder once it has been chosen; "" (nothing written) before.
void ImpostaCartellaImmagini(const std::string& cartella);
const std::string& CartellaImmagini();

// Installs a fresh scripted user for the life of a test and restores the previous one.
class UtenteDiProva {
public:
    UtenteDiProva();
    ~UtenteDiProva();
    UtenteScriptato& operator*() { return *utente_; }
    UtenteScriptato* operator->() { return utente_.get(); }
private:
    std::shared_ptr<UtenteScriptato> utente_;
    std::shared_ptr<Utente> precedente_;
};

} // namespace ui
