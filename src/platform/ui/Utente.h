#pragma once
// The user, as the system's code meets it: message boxes, input boxes and the
// open and save file dialogs. One interface, several front ends: a scripted user
// (tests, `rotavia --answers`) and the terminal. No caller knows which one runs.
#include <deque>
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

// The user of this process; a scripted user that answers with the defaults until
// another is installed.
Utente& UtenteCorrente();
void ImpostaUtente(std::shared_ptr<Utente> utente);

// The boxes as the system's code calls them. An empty title shows TitoloApplicazione.
int MsgBox(const std::string& testo, int stile = vbOKOnly, const std::string& titolo = {});
std::string InputBox(const std::string& testo, const std::string& titolo = {},
                     const std::string& predefinito = {});

// A user that answers from queues and records everything it was shown. With an
// empty queue a message box answers its first button (vbOK, vbAbort, vbYes, vbRetry),
// an input box its default and a file dialog "" (cancel).
class UtenteScriptato : public Utente {
public:
    int MostraMessaggio(const Messaggio& m) override;
    std::string ChiediTesto(const RichiestaInput& r) override;
    std::string ScegliFile(const DialogoFile& d) override;

    std::deque<int> risposteMessaggi;
    std::deque<std::string> risposteInput;
    std::deque<std::string> risposteFile;

    std::vector<Messaggio> messaggi;
    std::vector<RichiestaInput> richieste;
    std::vector<DialogoFile> dialoghi;
};

// A user at the terminal: boxes are printed on standard error, answers read from
// standard input (end of input answers as the scripted user would).
class UtenteTerminale : public Utente {
public:
    int MostraMessaggio(const Messaggio& m) override;
    std::string ChiediTesto(const RichiestaInput& r) override;
    std::string ScegliFile(const DialogoFile& d) override;
};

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
