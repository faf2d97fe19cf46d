#pragma once
// The frame every law parameter dialog is built on. The editor shows a dialog
// modally for the row in TrattoCorrente; the dialog titles and heads itself with
// the row's law, draws its heading line in the row's colour, stands beside the
// editor on a wide screen, loads the segment's parameters, and ends with one of
// five buttons: OK stores and closes, Annulla closes, and "Applica", "Avanti >"
// and "< Indietro" store and tell the editor (through LeggeCorrente) to open the
// same, the next or the previous segment's dialog once this one has closed.
// The user cannot close the window any other way.
//
// Each dialog is a single instance (ui::Istanza), hidden and never unloaded, so
// its controls keep their contents between openings; every opening reloads them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"

class FormLeggi;

namespace DialoghiParametri {

// Runs a handler's body. A run-time error it raises goes to the common error
// report and the dialog stays open as the handler left it: an error must not
// leave a modal dialog half closed. A script error of the scripted user passes.
void EseguiProtetto(const std::function<void()>& corpo);

// A handler that runs its body under EseguiProtetto; any arguments are passed on.
template <class Corpo>
auto Protetto(Corpo corpo) {
    return [corpo = std::move(corpo)](auto&&... argomenti) {
        EseguiProtetto([&] { corpo(std::forward<decltype(argomenti)>(argomenti)...); });
    };
}

// The sliders of the law dialogs hold fractions as thousandths (0 to 1000).
inline constexpr int MillesimiMassimi = 1000;
// The slider value of a number of thousandths: rounded half to even.
// dentro is false when it lies outside the slider's range; valore is then the
// nearer end of the range.
struct PosizioneCursore {
    int valore = 0;
    bool dentro = true;
};
PosizioneCursore PosizioneDi(double millesimi);
// A slider value as the text of the fraction it stands for ("0.667").
std::string TestoCursore(int valore);
// Moves the slider to the position of the number of thousandths. Inside the
// range the slider's change handler runs when the value changes, as for the
// user. Outside it the slider goes to the nearer end without running it, so the
// box that holds the number keeps the number as typed.
void PortaCursore(ui::Slider& cursore, double millesimi);

// The editor whose row the dialog edits.
FormLeggi& Editor();
// The law text of the editor row being edited, as the row shows it.
std::string LeggeDelTratto();
// True when the row's law is the Italian catalogue name `nome` as the interface shows it.
bool LeggeDelTrattoE(const std::string& nome);

// The law of editor row `riga` evaluated by the law library at X (0 at the
// segment's start, 1 at its end) with the row's own law, start, width and rise
// and the parameter string given (which the library may rewrite). V and A are
// per unit of X; outputs the library does not write stay 0, and its result is
// not looked at: a law that refuses has said so in its own message.
struct ValoriLegge {
    double S = 0, V = 0, A = 0;
};
ValoriLegge ValutaRiga(int riga, double X, std::string& parametri, bool ascissaInMm);

// The text before the first `separatore` and all the text after it; a text
// without the separator is all first value, with an empty second value.
std::pair<std::string, std::string> DividiAlPrimo(const std::string& testo, char separatore);

// Puts the openers of the law dialogs into the editor's table of dialogs, in
// place of whatever served their names until now.
void RegistraDialoghi();

} // namespace DialoghiParametri

class DialogoLegge : public ui::Form {
public:
    // Which of Command1 and Command2 is OK; the other is Annulla.
    enum class PulsanteOk { Command2, Command1 };

    // nome: the dialog's name; titolo: its caption until the first opening.
    // ridipingeEditor: the editor window is repainted at each opening, before loading.
    DialogoLegge(std::string nome, std::string titolo, PulsanteOk ok = PulsanteOk::Command2,
                 bool ridipingeEditor = false);

    ui::CommandButton Command2;
    ui::CommandButton Command1;
    ui::CommandButton bntIndietro; // "< Indietro"
    ui::CommandButton bntApplica;  // "Applica"
    ui::CommandButton bntAvanti;   // "Avanti >"
    ui::Label Label13;             // heading: segment and law
    ui::Line Line1;                // heading line in the segment's colour

    ui::CommandButton& PulsanteOK() { return ok_ == PulsanteOk::Command2 ? Command2 : Command1; }
    ui::CommandButton& PulsanteAnnulla() { return ok_ == PulsanteOk::Command2 ? Command1 : Command2; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // The dialog's own loading of the segment's parameters, between the frame's
    // placement and the translation of the dialog.
    virtual void CaricaParametri() = 0;
    // The dialog's OK: stores the parameters, then closes.
    virtual void MemorizzaParametri() = 0;
    virtual void OK_Click();
    // Hides the dialog; the editor opens nothing afterwards.
    void Chiudi();
    // Annulla: closes without storing. A dialog that changes the segment's model
    // while it is open puts it back here.
    virtual void Annulla_Click();

private:
    // Runs OK as the OK button does, then names the segment to open next.
    void Naviga(int scarto);

    PulsanteOk ok_;
    bool ridipingeEditor_;
};
