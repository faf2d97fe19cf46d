/*
 * Reads a plain-text script into a scripted user's queues, then carries out the queued form
 * actions one at a time. LeggiScript splits the text into lines and walks each one with a Riga
 * cursor. Msgbox, input and file lines go straight into the answer queues; every other line
 * becomes an AzioneForm, which must end cleanly and is then queued with Accoda. Later,
 * EseguiAzione resolves the action's control with Trova and does what a user would do to it,
 * through Imposta, Clicca or a direct call. Every fault raises ErroreScript, with a message
 * prefixed by the file:line origin carried on the action.
 */
#include "platform/ui/Script.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"

namespace ui {
namespace {

using Tipo = AzioneForm::Tipo;

// With an empty origin the message stands alone; otherwise it reads "origin: message", for example
// "answers.txt:7: missing control".
[[noreturn]] void Errore(const std::string& origine, const std::string& messaggio) {
    throw ErroreScript(origine.empty() ? messaggio : origine + ": " + messaggio);
}

// Accepts only numbers without a fraction whose magnitude is at most 2147483647: "3" gives 3,
// while "2.5" and "3e9" fail. The value is left untouched on failure.
bool Intero(const std::string& testo, int& valore) {
    double v = 0;
    if (!runtime::LeggeComeNumero(testo, &v) || v != std::floor(v) || std::abs(v) > 2147483647.0) return false;
    valore = static_cast<int>(v);
    return true;
}

// ---- reading the lines -------------------------------------------------

struct Riga {
    // One script line. pos is the read cursor, which only moves forward, and origine ("file:line")
    // prefixes every error raised from it.
    std::string testo;
    std::size_t pos = 0;
    std::string origine;

    void Spazi() {
        while (pos < testo.size() && (testo[pos] == ' ' || testo[pos] == '\t')) ++pos;
    }
    bool Finita() {
        Spazi();
        return pos >= testo.size();
    }
    // A word: up to a blank or "=".
    std::string Parola() {
        // Blanks and "=" inside parentheses do not end the word, so "Text1(2) = x" yields
        // "Text1(2)" and leaves pos on the blank before "=".
        Spazi();
        std::size_t inizio = pos;
        int parentesi = 0;
        while (pos < testo.size()) {
            char c = testo[pos];
            if (c == '(') ++parentesi;
            if (c == ')') --parentesi;
            if (parentesi <= 0 && (c == ' ' || c == '\t' || c == '=')) break;
            ++pos;
        }
        return testo.substr(inizio, pos - inizio);
    }
    std::string ParolaRichiesta(const char* cosa) {
        std::string p = Parola();
        if (p.empty()) Errore(origine, std::string("missing ") + cosa);
        return p;
    }
    // The rest of the line: a quoted text, or the text without blanks around it.
    std::string Resto() {
        Spazi();
        // Inside quotes a doubled quote stands for one, so "a ""b"" " gives a "b" with its
        // trailing blank kept. Nothing but blanks may follow the closing quote.
        if (pos < testo.size() && testo[pos] == '"') {
            std::string v;
            for (++pos;; ++pos) {
                if (pos >= testo.size()) Errore(origine, "unterminated quoted text");
                if (testo[pos] == '"') {
                    if (pos + 1 < testo.size() && testo[pos + 1] == '"') {
                        v += '"';
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                v += testo[pos];
            }
            if (!Finita()) Errore(origine, "text after the closing quote");
            return v;
        }
        // An unquoted value takes everything to the end of the line with blanks trimmed. An absent
        // value gives an empty string rather than an error.
        std::string v = testo.substr(pos);
        pos = testo.size();
        return runtime::TogliSpazi(v);
    }
    std::string DopoUguale() {
        Spazi();
        // The "=" must be the next non-blank character; otherwise the line is rejected.
        if (pos >= testo.size() || testo[pos] != '=') Errore(origine, "missing \"=\"");
        ++pos;
        return Resto();
    }
    int Numero(const char* cosa) {
        std::string p = ParolaRichiesta(cosa);
        int v = 0;
        // Whole numbers only, through Intero, so "1.5" for a key code is an error naming the
        // expected field.
        if (!Intero(p, v)) Errore(origine, std::string("not a whole number for ") + cosa + ": " + p);
        return v;
    }
    double Reale(const char* cosa) {
        std::string p = ParolaRichiesta(cosa);
        double v = 0;
        // Unlike Numero, any number accepted by LeggeComeNumero is kept, fraction included, as
        // mouse coordinates need.
        if (!runtime::LeggeComeNumero(p, &v)) Errore(origine, std::string("not a number for ") + cosa + ": " + p);
        return v;
    }
    void Fine() {
        // Called last for most actions, so stray words after a complete action are rejected
        // instead of ignored.
        if (!Finita()) Errore(origine, "unexpected text: " + testo.substr(pos));
    }
};

int LeggiRisposta(const std::string& testo, const std::string& origine) {
    static const struct {
        const char* nome;
        int valore;
    } nomi[] = {{"ok", vbOK},       {"cancel", vbCancel}, {"abort", vbAbort}, {"retry", vbRetry},
                {"ignore", vbIgnore}, {"yes", vbYes},       {"no", vbNo}};
    // Names match without regard to case. Otherwise a whole number between vbOK and vbNo inclusive
    // is taken as is.
    for (auto& n : nomi)
        if (runtime::UgualeSenzaMaiuscole(testo, n.nome)) return n.valore;
    int v = 0;
    if (Intero(testo, v) && v >= vbOK && v <= vbNo) return v;
    Errore(origine, "not a message box answer: " + testo);
}

// ---- carrying actions out ----------------------------------------------

Controllo& Trova(Form& f, const AzioneForm& a) {
    std::string nome = a.controllo;
    int indice = -1;
    // "Text1(3)" is split into name "Text1" and index 3. A missing ")", a non-integer index or a
    // negative one is an error. Without parentheses the index stays -1.
    if (auto aperta = nome.find('('); aperta != std::string::npos) {
        if (nome.back() != ')' || !Intero(nome.substr(aperta + 1, nome.size() - aperta - 2), indice) || indice < 0)
            Errore(a.origine, "not a control name: " + a.controllo);
        nome.resize(aperta);
    }
    Controllo* c = f.TrovaControllo(nome, indice);
    if (!c) Errore(a.origine, "the form " + f.Name() + " has no control " + a.controllo);
    // A user cannot reach a control that is hidden or disabled, so the script fails here rather
    // than acting on it.
    if (!c->VisibileDavvero()) Errore(a.origine, "the control " + c->NomeCompleto() + " of " + f.Name() + " is hidden");
    if (!c->AbilitatoDavvero())
        Errore(a.origine, "the control " + c->NomeCompleto() + " of " + f.Name() + " is disabled");
    return *c;
}

[[noreturn]] void NonAdatta(const AzioneForm& a, const Controllo& c) {
    // The message quotes the action in script form through DescriviAzione and names the control's
    // type.
    Errore(a.origine, "\"" + DescriviAzione(a) + "\" does not apply to " + c.NomeCompleto() + ", a " +
                          NomeTipo(c.Tipo()));
}

template <class T>
T& Come(const AzioneForm& a, Controllo& c) {
    // The cast is checked, so a control whose type tag and class disagree still ends in a script
    // error rather than a bad reference.
    auto* p = dynamic_cast<T*>(&c);
    if (!p) NonAdatta(a, c);
    return *p;
}

int ValoreIntero(const AzioneForm& a, const Controllo& c) {
    int v = 0;
    if (!Intero(a.valore, v)) Errore(a.origine, "not a whole number for " + c.NomeCompleto() + ": " + a.valore);
    return v;
}

void ScegliVoce(const AzioneForm& a, ComboBox& combo) {
    int i = combo.TrovaVoce(a.valore);
    if (i < 0) Errore(a.origine, "the list of " + combo.NomeCompleto() + " has no item \"" + a.valore + "\"");
    combo.UtenteSceglie(i);
}

void Imposta(const AzioneForm& a, Controllo& c) {
    switch (c.Tipo()) {
    case TipoControllo::TextBox: Come<TextBox>(a, c).UtenteScrive(a.valore); return;
    case TipoControllo::ComboBox: {
        auto& combo = Come<ComboBox>(a, c);
        // A list-only combo must contain the value as an item; an editable one receives it as
        // typed text.
        if (combo.SoloLista())
            ScegliVoce(a, combo);
        else
            combo.UtenteScrive(a.valore);
        return;
    }
    case TipoControllo::CheckBox: {
        auto& casella = Come<CheckBox>(a, c);
        int v = ValoreIntero(a, c);
        if (v != vbUnchecked && v != vbChecked)
            Errore(a.origine, "a user ticks (1) or clears (0) " + c.NomeCompleto() + ", not " + a.valore);
        // Clicks only when the value differs, so setting a check box to its current value fires no
        // click.
        if (casella.Value() != v) casella.UtenteClicca();
        return;
    }
    case TipoControllo::OptionButton:
        if (ValoreIntero(a, c) != 1) Errore(a.origine, "a user can only select (1) the option " + c.NomeCompleto());
        Come<OptionButton>(a, c).UtenteClicca();
        return;
    case TipoControllo::Slider:
    case TipoControllo::VScrollBar: {
        auto& cursore = Come<Cursore>(a, c);
        int v = ValoreIntero(a, c);
        // Accepts values between the smaller and larger of Min and Max, so a reversed range works:
        // with Min 10 and Max 0, a value of 5 is dragged to.
        if (v < std::min(cursore.Min(), cursore.Max()) || v > std::max(cursore.Min(), cursore.Max()))
            Errore(a.origine, c.NomeCompleto() + " goes from " + std::to_string(cursore.Min()) + " to " +
                                  std::to_string(cursore.Max()) + ", not " + a.valore +
                                  " (error 380, Invalid property value)");
        cursore.UtenteTrascina(v);
        return;
    }
    case TipoControllo::TabStrip: {
        auto& schede = Come<TabStrip>(a, c);
        int n = 0;
        // A whole-number value is always taken as a 1-based tab number. Otherwise the first tab
        // whose caption matches exactly is chosen, and n stays 0 when none does, which the range
        // check then rejects.
        if (!Intero(a.valore, n)) {
            for (int i = 1; i <= schede.ContaTab() && n == 0; ++i)
                if (schede.Tabs(i).Caption == a.valore) n = i;
        }
        if (n < 1 || n > schede.ContaTab()) Errore(a.origine, c.NomeCompleto() + " has no tab " + a.valore);
        schede.UtenteSceglie(n);
        return;
    }
    default: NonAdatta(a, c);
    }
}

void Clicca(const AzioneForm& a, Controllo& c) {
    switch (c.Tipo()) {
    case TipoControllo::CommandButton: Come<CommandButton>(a, c).UtentePreme(); return;
    case TipoControllo::CheckBox: Come<CheckBox>(a, c).UtenteClicca(); return;
    case TipoControllo::OptionButton: Come<OptionButton>(a, c).UtenteClicca(); return;
    // A label has no user method here, so its Click handler is run through EseguiEvento.
    case TipoControllo::Label: EseguiEvento(Come<Label>(a, c).Click); return;
    default: NonAdatta(a, c);
    }
}

} // namespace

void EseguiAzione(Form& f, const AzioneForm& a) {
    switch (a.tipo) {
    case Tipo::Form:
        // Only checks the name, so a script can assert which modal form it expects before acting
        // on it.
        if (a.valore != f.Name())
            Errore(a.origine, "the script expects the form " + a.valore + ", but " + f.Name() + " is waiting");
        return;
    case Tipo::Imposta: Imposta(a, Trova(f, a)); return;
    case Tipo::Scegli: {
        Controllo& c = Trova(f, a);
        // Unlike set, choose always picks from the list, even for an editable combo.
        if (c.Tipo() != TipoControllo::ComboBox) NonAdatta(a, c);
        ScegliVoce(a, Come<ComboBox>(a, c));
        return;
    }
    case Tipo::Clicca:
        // An empty control name, from a bare "click" line, clicks the form's background.
        if (a.controllo.empty())
            f.CliccaSfondo();
        else
            Clicca(a, Trova(f, a));
        return;
    case Tipo::DoppioClic: {
        Controllo& c = Trova(f, a);
        if (c.Tipo() != TipoControllo::TextBox) NonAdatta(a, c);
        Come<TextBox>(a, c).UtenteDoppioClic();
        return;
    }
    case Tipo::Tasto: {
        Controllo& c = Trova(f, a);
        if (c.Tipo() != TipoControllo::TextBox) NonAdatta(a, c);
        Come<TextBox>(a, c).UtentePremeTasto(a.codice);
        return;
    }
    case Tipo::TastoForm: f.PremiTasto(a.codice, a.maiusc); return;
    case Tipo::MouseGiu:
    case Tipo::MouseMuovi:
    case Tipo::MouseSu: {
        Controllo& c = Trova(f, a);
        if (c.Tipo() != TipoControllo::PictureBox) NonAdatta(a, c);
        auto& p = Come<PictureBox>(a, c);
        // codice carries the button and maiusc the shift state, as filled in by LeggiScript or
        // UtenteScriptato::Mouse.
        if (a.tipo == Tipo::MouseGiu) p.UtentePremeMouse(a.codice, a.maiusc, a.x, a.y);
        if (a.tipo == Tipo::MouseMuovi) p.UtenteMuoveMouse(a.codice, a.maiusc, a.x, a.y);
        if (a.tipo == Tipo::MouseSu) p.UtenteRilasciaMouse(a.codice, a.maiusc, a.x, a.y);
        return;
    }
    case Tipo::Chiudi:
        // The close box counts only when the form offers a Close item; otherwise the script fails.
        if (!f.VoceChiudi())
            Errore(a.origine, "the form " + f.Name() + " has no Close item: its close box cannot be used");
        f.ChiudiFinestra();
        return;
    // Simulates a close request from the system by unloading the form with the vbAppWindows mode.
    case Tipo::ChiudiSistema: Unload(f, vbAppWindows); return;
    }
}

std::string DescriviAzione(const AzioneForm& a) {
    // Turns an action back into a keyword line for the action log and for error messages. Values
    // are not quoted, so a value with surrounding blanks does not read back identically.
    auto numero = [](double v) { return runtime::FormaGenerale(v); };
    switch (a.tipo) {
    case Tipo::Form: return "form " + a.valore;
    case Tipo::Imposta: return "set " + a.controllo + " = " + a.valore;
    case Tipo::Scegli: return "choose " + a.controllo + " = " + a.valore;
    case Tipo::Clicca: return a.controllo.empty() ? "click" : "click " + a.controllo;
    case Tipo::DoppioClic: return "dblclick " + a.controllo;
    case Tipo::Tasto: return "key " + a.controllo + " " + std::to_string(a.codice);
    case Tipo::TastoForm: return "keydown " + std::to_string(a.codice) + " " + std::to_string(a.maiusc);
    case Tipo::MouseGiu:
    case Tipo::MouseMuovi:
    case Tipo::MouseSu: {
        const char* nome = a.tipo == Tipo::MouseGiu ? "mousedown " : a.tipo == Tipo::MouseMuovi ? "mousemove " : "mouseup ";
        return nome + a.controllo + " " + numero(a.x) + " " + numero(a.y) + " " + std::to_string(a.codice) + " " +
               std::to_string(a.maiusc);
    }
    case Tipo::Chiudi: return "close";
    case Tipo::ChiudiSistema: return "close system";
    }
    return {};
}

void LeggiScript(UtenteScriptato& utente, const std::string& testo, const std::string& nomeFile) {
    std::istringstream righe(testo);
    std::string linea;
    // Lines are counted from 1. The trailing "\r" of a CRLF file is dropped so it cannot end up
    // inside values.
    for (int n = 1; std::getline(righe, linea); ++n) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        Riga r{linea, 0, nomeFile + ":" + std::to_string(n)};
        // Only a "#" as the first non-blank character marks a comment. Blank lines are skipped as
        // well.
        if (r.Finita() || r.testo[r.pos] == '#') continue;
        std::string chiave = runtime::Minuscolo(r.Parola());
        AzioneForm a;
        a.origine = r.origine;
        if (chiave == "msgbox") {
            // Answer lines go to their own queues and skip Fine, because Resto already consumed
            // the rest of the line. An empty input or file value is queued as an empty string.
            utente.risposteMessaggi.push_back(LeggiRisposta(r.Resto(), r.origine));
            continue;
        }
        if (chiave == "input") {
            utente.risposteInput.push_back(r.Resto());
            continue;
        }
        if (chiave == "file") {
            utente.risposteFile.push_back(r.Resto());
            continue;
        }
        if (chiave == "form") {
            a.tipo = Tipo::Form;
            a.valore = r.ParolaRichiesta("form name");
        } else if (chiave == "set" || chiave == "choose") {
            a.tipo = chiave == "set" ? Tipo::Imposta : Tipo::Scegli;
            a.controllo = r.ParolaRichiesta("control");
            a.valore = r.DopoUguale();
        } else if (chiave == "click") {
            a.tipo = Tipo::Clicca;
            a.controllo = r.Parola();
        } else if (chiave == "dblclick") {
            a.tipo = Tipo::DoppioClic;
            a.controllo = r.ParolaRichiesta("control");
        } else if (chiave == "key" || chiave == "enter") {
            a.tipo = Tipo::Tasto;
            a.controllo = r.ParolaRichiesta("control");
            // "enter" is "key" with code 13 and no code to read.
            a.codice = chiave == "key" ? r.Numero("key code") : 13;
        } else if (chiave == "keydown") {
            a.tipo = Tipo::TastoForm;
            a.codice = r.Numero("key code");
            if (!r.Finita()) a.maiusc = r.Numero("shift state");
        } else if (chiave == "mousedown" || chiave == "mousemove" || chiave == "mouseup") {
            a.tipo = chiave == "mousedown" ? Tipo::MouseGiu : chiave == "mousemove" ? Tipo::MouseMuovi : Tipo::MouseSu;
            a.controllo = r.ParolaRichiesta("control");
            a.x = r.Reale("x");
            a.y = r.Reale("y");
            // The button defaults to vbLeftButton for a press or release and to 0 for a move. The
            // optional button is read first, then the shift state.
            a.codice = a.tipo == Tipo::MouseMuovi ? 0 : vbLeftButton;
            if (!r.Finita()) a.codice = r.Numero("button");
            if (!r.Finita()) a.maiusc = r.Numero("shift state");
        } else if (chiave == "close") {
            a.tipo = Tipo::Chiudi;
            if (!r.Finita()) {
                // After "close", the only word allowed is "system", matched without regard to
                // case.
                if (!runtime::UgualeSenzaMaiuscole(r.Parola(), "system")) Errore(r.origine, "close or close system");
                a.tipo = Tipo::ChiudiSistema;
            }
        } else {
            Errore(r.origine, "unknown action \"" + chiave + "\"");
        }
        r.Fine();
        utente.Accoda(std::move(a));
    }
}

void CaricaScript(UtenteScriptato& utente, const std::string& percorso) {
    // Read in binary so the text arrives unchanged, with line endings handled by LeggiScript.
    std::ifstream f(percorso, std::ios::binary);
    if (!f) throw ErroreScript("cannot read the answers file " + percorso);
    std::string testo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    LeggiScript(utente, testo, percorso);
}

} // namespace ui
