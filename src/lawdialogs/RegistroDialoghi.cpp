// The law dialogs the editor reaches by name.
#include "editor/DialoghiLegge.h"
#include "lawdialogs/DialogoLegge.h"
#include "lawdialogs/Form7coef.h"
#include "lawdialogs/FormLeggeUtente.h"
#include "lawdialogs/FormPolinomiDueValori.h"
#include "lawdialogs/FormPolinomiale.h"
#include "lawdialogs/FormPoly7SVAJ.h"
#include "lawdialogs/FormPuntoCambio.h"
#include "lawdialogs/FormSpline.h"
#include "lawdialogs/FormTrig.h"
#include "lawdialogs/FormValoriSemplici.h"
#include "lawdialogs/FormVelocitaCostante.h"

namespace DialoghiParametri {
namespace {

template <class Dialogo>
void Registra(const char* nome) {
    // Registers, under the name, a function that shows the instance given by ui::Istanza for the
    // dialog type, modally.
    EditorLeggi::RegistraDialogoLegge(nome, [] { ui::Istanza<Dialogo>().Show(ui::vbModal); });
}

} // namespace

void RegistraDialoghi() {
    // Each name is spelled as its class, and the editor finds a dialog by that string, so a
    // renamed class still needs its string kept as the editor expects.
    Registra<Form7coef>("Form7coef");
    Registra<FormDoppiaCicloide>("FormDoppiaCicloide");
    Registra<FormCiclArm>("FormCiclArm");
    Registra<FormSpline>("FormSpline");
    Registra<FormMotoArmonico>("FormMotoArmonico");
    Registra<FormSMVcost>("FormSMVcost");
    Registra<FormPolyPntIntermedio>("FormPolyPntIntermedio");
    Registra<FormDudley>("FormDudley");
    Registra<FormP9>("FormP9");
    Registra<FormLeggeDummy>("FormLeggeDummy");
    Registra<FormVcost>("FormVcost");
    Registra<FormRaggio>("FormRaggio");
    Registra<FormTrig>("FormTrig");
    Registra<FormPolinomiale>("FormPolinomiale");
    Registra<FormLeggeUtente>("FormLeggeUtente");
    Registra<FormPoly7SVAJ>("FormPoly7SVAJ");
}

} // namespace DialoghiParametri
