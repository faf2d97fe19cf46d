#pragma once
// The law dialogs as the editor reaches them: by the name of the dialog that
// serves a law ("FormTrig", "FormSpline", ..., "FormLeggeDummy" for every law
// without one of its own). Each name has an opener, a procedure that shows that
// dialog modally for the row in TrattoCorrente and returns when it hides, having
// left in LeggeCorrente what the editor does next.
//
// The law dialogs register their openers when the add-in connects. Until then
// (and in tests) a stand-in dialog, FormLeggeFinta, serves every name: it does
// what the real dialogs' buttons do to the protocol and keeps a record of the
// rows it was opened for.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"

namespace EditorLeggi {

using ApriDialogoLegge = std::function<void()>;

// The names of the law dialogs, FormLeggeDummy last.
inline constexpr std::array<const char*, 16> NomiDialoghiLegge = {
    "Form7coef",     "FormDoppiaCicloide", "FormCiclArm",     "FormPolinomiale",
    "FormRaggio",    "FormTrig",           "FormVcost",       "FormSpline",
    "FormMotoArmonico", "FormPoly7SVAJ",   "FormLeggeUtente", "FormSMVcost",
    "FormPolyPntIntermedio", "FormDudley", "FormP9",          "FormLeggeDummy"};

// The dialog that serves a row's law text: the first law whose display form
// equals the text exactly (untrimmed, case-sensitive) names it; FormLeggeDummy
// when none does.
const char* DialogoPerLegge(std::string_view testoLegge);

// Puts the opener of the named dialog in place of the one it had. Error 5 for a
// name that is not a law dialog's.
void RegistraDialogoLegge(const std::string& nomeDialogo, ApriDialogoLegge apri);
// Shows the named dialog through its opener. Error 5 for a name that is not a
// law dialog's.
void MostraDialogoLegge(const std::string& nomeDialogo);
// Every name back to the stand-in dialog, with an empty record (new stand-ins:
// one left shown by an interrupted test cannot get in the way).
void DialoghiLeggeFinti();

// One opening of the stand-in dialog.
struct AperturaDialogoFinto {
    std::string dialogo;
    int16_t tratto = 0; // TrattoCorrente when it was shown
    friend bool operator==(const AperturaDialogoFinto&, const AperturaDialogoFinto&) = default;
};
// The openings of the stand-in dialogs since the last DialoghiLeggeFinti, in order.
const std::vector<AperturaDialogoFinto>& AperturaDialoghiFinti();

// The stand-in law dialog: named after the dialog it stands for, with the five
// buttons of every law dialog under the names the law dialogs give them. It
// stores nothing; it sets LeggeCorrente and hides as those buttons do. Its
// window has no Close item.
class FormLeggeFinta : public ui::Form {
public:
    explicit FormLeggeFinta(const std::string& nome);

    ui::CommandButton Command2;    // "OK"
    ui::CommandButton Command1;    // "Annulla"
    ui::CommandButton bntApplica;  // "Applica"
    ui::CommandButton bntAvanti;   // "Avanti >"
    ui::CommandButton bntIndietro; // "< Indietro"

protected:
    void Form_Load() override;

private:
    void Chiudi(int16_t prossima);
};

} // namespace EditorLeggi
