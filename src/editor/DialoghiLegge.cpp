#include "editor/DialoghiLegge.h"

#include <map>
#include <memory>

#include "editor/CatalogoLeggi.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/ErroreRuntime.h"

namespace EditorLeggi {
namespace {

struct LeggeConDialogo {
    const char* legge;
    const char* dialogo;
};

// The laws that have a dialog of their own, in the order they are compared.
constexpr std::array<LeggeConDialogo, 23> LeggiConDialogo = {{
    {"7 coef.", "Form7coef"},
    {"Universale Melchiorri trig.", "Form7coef"},
    {"Universale Melchiorri poly.", "Form7coef"},
    {"doppia cicloide", "FormDoppiaCicloide"},
    {"cicloide + armonica", "FormCiclArm"},
    {"polinomiale per coefficienti o condizioni al contorno", "FormPolinomiale"},
    {"vel. costante con raccordi", "FormRaggio"},
    {"armonica", "FormTrig"},
    {"cicloide", "FormTrig"},
    {"trapezoidale modificata", "FormTrig"},
    {"parabola in salita", "FormTrig"},
    {"parabola in discesa", "FormTrig"},
    {"mcv70", "FormTrig"},
    {"sinusoidale modificata", "FormTrig"},
    {"vel. costante", "FormVcost"},
    {"spline", "FormSpline"},
    {"moto armonico semplice", "FormMotoArmonico"},
    {"polin. con condizioni su V,A,J", "FormPoly7SVAJ"},
    {"utente", "FormLeggeUtente"},
    {"sinusoidale mod. con vel costante", "FormSMVcost"},
    {"polin. per punto intermedio", "FormPolyPntIntermedio"},
    {"Dudley", "FormDudley"},
    {"polin. P9 (BB, BM)", "FormP9"},
}};

struct Registro {
    std::map<std::string, ApriDialogoLegge, std::less<>> aperture;
    std::map<std::string, std::unique_ptr<FormLeggeFinta>, std::less<>> finti;
    std::vector<AperturaDialogoFinto> registro;
};
// Built on the first call and shared by every function here.
Registro& R() {
    static Registro r;
    return r;
}

bool DialogoNoto(std::string_view nome) {
    for (const char* d : NomiDialoghiLegge)
        if (nome == d) return true;
    return false;
}

// The stand-in of a dialog, made at its first opening, as a dialog is.
void ApriFinto(const std::string& nome) {
    auto& finto = R().finti[nome];
    if (!finto) finto = std::make_unique<FormLeggeFinta>(nome);
    // Logged before Show, because a modal Show returns only after the form is hidden.
    R().registro.push_back({nome, TrattoCorrente});
    finto->Show(ui::vbModal);
}

void ApriFintiSeServe() {
    // Filled only while empty, so it runs once and does not undo openers registered later.
    if (!R().aperture.empty()) return;
    // Each lambda holds its own copy of the name, not the loop's pointer.
    for (const char* nome : NomiDialoghiLegge) R().aperture[nome] = [n = std::string(nome)] { ApriFinto(n); };
}

} // namespace

const char* DialogoPerLegge(std::string_view testoLegge) {
    static NomiVisualizzati leggi = [] {
        std::vector<const char*> italiani;
        for (const auto& l : LeggiConDialogo) italiani.push_back(l.legge);
        return NomiVisualizzati(std::move(italiani));
    }();
    // Trova's index matches LeggiConDialogo's order: "cicloide" shown in Italian gives 8, and so
    // "FormTrig"; "cicloide + armonica" matches only its own entry.
    const int k = leggi.Trova(testoLegge);
    return k < 0 ? "FormLeggeDummy" : LeggiConDialogo[static_cast<std::size_t>(k)].dialogo;
}

void RegistraDialogoLegge(const std::string& nomeDialogo, ApriDialogoLegge apri) {
    // Only names in NomiDialoghiLegge can be registered; any other name raises
    // ErrChiamataNonValida.
    if (!DialogoNoto(nomeDialogo)) runtime::Solleva(runtime::ErrChiamataNonValida);
    ApriFintiSeServe();
    R().aperture[nomeDialogo] = std::move(apri);
}

void MostraDialogoLegge(const std::string& nomeDialogo) {
    if (!DialogoNoto(nomeDialogo)) runtime::Solleva(runtime::ErrChiamataNonValida);
    ApriFintiSeServe();
    // A copy: the dialog may register openers while it is shown.
    const ApriDialogoLegge apri = R().aperture.find(nomeDialogo)->second;
    // An empty opener registered for a name makes opening that name do nothing.
    if (apri) apri();
}

void DialoghiLeggeFinti() {
    R().aperture.clear();
    R().finti.clear();
    R().registro.clear();
    ApriFintiSeServe();
}

const std::vector<AperturaDialogoFinto>& AperturaDialoghiFinti() { return R().registro; }

FormLeggeFinta::FormLeggeFinta(const std::string& nome)
    : ui::Form(nome), Command2(*this, "Command2"), Command1(*this, "Command1"), bntApplica(*this, "bntApplica"),
      bntAvanti(*this, "bntAvanti"), bntIndietro(*this, "bntIndietro") {
    SetCaption("Rotavia");
    // Left to right along the bottom edge: OK, "< Indietro", "Applica", "Avanti >", "Annulla".
    const struct {
        ui::CommandButton* pulsante;
        const char* testo;
        int16_t scarto; // the row opened next, from TrattoCorrente; 0 none
        bool riapre;
    } pulsanti[] = {{&Command2, "OK", 0, false},
                    {&bntIndietro, "< Indietro", -1, true},
                    {&bntApplica, "Applica", 0, true},
                    {&bntAvanti, "Avanti >", 1, true},
                    {&Command1, "Annulla", 0, false}};
    double left = 120;
    for (const auto& p : pulsanti) {
        p.pulsante->SetCaption(p.testo);
        // Buttons 1215 wide at a step of 1335 give lefts of 120, 1455, 2790, 4125 and 5460, so the
        // last one ends at 6675, inside the width of 6900.
        p.pulsante->Move(left, 8640, 1215, 375);
        left += 1335;
        const int16_t scarto = p.scarto;
        const bool riapre = p.riapre;
        // scarto and riapre are copied in because pulsanti lives only until the constructor
        // returns.
        p.pulsante->Click = [this, scarto, riapre] {
            // With TrattoCorrente 3, "Avanti >" sets 4, "< Indietro" 2 and "Applica" 3, while OK
            // and "Annulla" set -1 and open no row.
            Chiudi(riapre ? static_cast<int16_t>(TrattoCorrente + scarto) : int16_t{-1});
        };
    }
    SetWidth(6900);
    SetHeight(9400);
}

void FormLeggeFinta::Form_Load() { RimuoviVoceChiudi(); }

void FormLeggeFinta::Chiudi(int16_t prossima) {
    LeggeCorrente = prossima;
    Hide();
}

} // namespace EditorLeggi
