/*
 * Holds the process-wide current user, whom MsgBox, InputBox and modal forms consult, and the
 * scripted user that answers from queues. Corrente is a function-local static that starts as a
 * UtenteScriptato. ImpostaUtente replaces it, and UtenteDiProva swaps one in for its own lifetime.
 * The scripted user records every box it is shown and pops answers first-in first-out, using a
 * default when a queue is empty. For a modal form it feeds queued actions to EseguiAzione until
 * the form is hidden or terminated.
 */
#include "platform/ui/Utente.h"

#include "platform/ui/Form.h"
#include "platform/ui/Script.h"

namespace ui {
namespace {

std::shared_ptr<Utente>& Corrente() {
    static std::shared_ptr<Utente> utente = std::make_shared<UtenteScriptato>();
    return utente;
}

} // namespace

int PrimoPulsante(int stile) {
    // Only the low three bits of the style choose the button set. For example, vbYesNo maps to
    // vbYes, and any unlisted set maps to vbOK.
    switch (stile & 7) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
    }
}

void Utente::InteragisciConForm(Form& f) {
    // A user that cannot drive forms fails as soon as one is shown modally.
    throw ErroreScript("no user action for the form " + f.Name() + ", shown modally");
}

Utente& UtenteCorrente() { return *Corrente(); }

void ImpostaUtente(std::shared_ptr<Utente> utente) {
    // Passing null installs a fresh scripted user, so the current user is never null.
    Corrente() = utente ? std::move(utente) : std::make_shared<UtenteScriptato>();
}

int MsgBox(const std::string& testo, int stile, const std::string& titolo, const std::string& fileGuida,
           long contestoGuida) {
    // An empty title falls back to TitoloApplicazione.
    Messaggio m{testo, stile, titolo.empty() ? TitoloApplicazione : titolo, fileGuida, contestoGuida};
    return UtenteCorrente().MostraMessaggio(m);
}

std::string InputBox(const std::string& testo, const std::string& titolo, const std::string& predefinito) {
    RichiestaInput r{testo, titolo.empty() ? TitoloApplicazione : titolo, predefinito};
    return UtenteCorrente().ChiediTesto(r);
}

int UtenteScriptato::MostraMessaggio(const Messaggio& m) {
    messaggi.push_back(m);
    // Every message is recorded. With no queued answer, the first button of the style is returned,
    // as if it had been pressed.
    if (risposteMessaggi.empty()) return PrimoPulsante(m.stile);
    int r = risposteMessaggi.front();
    risposteMessaggi.pop_front();
    return r;
}

std::string UtenteScriptato::ChiediTesto(const RichiestaInput& r) {
    richieste.push_back(r);
    // With no queued answer, the box returns its default text unchanged.
    if (risposteInput.empty()) return r.predefinito;
    std::string s = risposteInput.front();
    risposteInput.pop_front();
    return s;
}

std::string UtenteScriptato::ScegliFile(const DialogoFile& d) {
    dialoghi.push_back(d);
    // With no queued path the dialog returns an empty string, which stands for cancel.
    if (risposteFile.empty()) return {};
    std::string s = risposteFile.front();
    risposteFile.pop_front();
    return s;
}

void UtenteScriptato::InteragisciConForm(Form& f) {
    // The loop ends when the form is hidden or terminated. Each action is logged before it runs,
    // so the log also holds an action that then fails.
    while (f.Visible() && !f.Terminato()) {
        if (azioni.empty())
            throw ErroreScript("the script ended while the form " + f.Name() + " was waiting for the user");
        AzioneForm a = std::move(azioni.front());
        azioni.pop_front();
        registro.push_back(f.Name() + ": " + DescriviAzione(a));
        EseguiAzione(f, a);
    }
}

namespace {
AzioneForm Azione(AzioneForm::Tipo tipo, const std::string& controllo, const std::string& valore = {}) {
    AzioneForm a;
    a.tipo = tipo;
    a.controllo = controllo;
    a.valore = valore;
    return a;
}
} // namespace

void UtenteScriptato::AspettaForm(const std::string& nomeForm) { Accoda(Azione(AzioneForm::Tipo::Form, {}, nomeForm)); }
void UtenteScriptato::Imposta(const std::string& controllo, const std::string& valore) {
    Accoda(Azione(AzioneForm::Tipo::Imposta, controllo, valore));
}
void UtenteScriptato::Scegli(const std::string& combo, const std::string& voce) {
    Accoda(Azione(AzioneForm::Tipo::Scegli, combo, voce));
}
void UtenteScriptato::Clicca(const std::string& controllo) { Accoda(Azione(AzioneForm::Tipo::Clicca, controllo)); }
void UtenteScriptato::DoppioClic(const std::string& controllo) {
    Accoda(Azione(AzioneForm::Tipo::DoppioClic, controllo));
}
void UtenteScriptato::Tasto(const std::string& controllo, int keyAscii) {
    AzioneForm a = Azione(AzioneForm::Tipo::Tasto, controllo);
    a.codice = keyAscii;
    Accoda(std::move(a));
}
void UtenteScriptato::TastoForm(int keyCode, int shift) {
    AzioneForm a = Azione(AzioneForm::Tipo::TastoForm, {});
    a.codice = keyCode;
    a.maiusc = shift;
    Accoda(std::move(a));
}
void UtenteScriptato::Mouse(AzioneForm::Tipo tipo, const std::string& picture, double x, double y, int button,
                            int shift) {
    AzioneForm a = Azione(tipo, picture);
    a.x = x;
    a.y = y;
    a.codice = button;
    a.maiusc = shift;
    Accoda(std::move(a));
}
void UtenteScriptato::Chiudi() { Accoda(Azione(AzioneForm::Tipo::Chiudi, {})); }

UtenteDiProva::UtenteDiProva()
    : utente_(std::make_shared<UtenteScriptato>()), precedente_(Corrente()) {
    Corrente() = utente_;
}

UtenteDiProva::~UtenteDiProva() { Corrente() = precedente_; }

} // namespace ui
