// Setting a segment row up for its law: which of its controls are live, and the
// law's default parameters when the law has just been chosen or the row has none.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/CatalogoLeggi.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;

namespace {

// Groups the laws that ControllaLegge sets up alike. Altra is what RegolaDi returns for text that
// matches no entry; Altra and Sosta are the two rules that leave the dialog button disabled.
enum class Regola {
    SetteCoef, Melchiorri, Polinomiale, DoppiaCicloide, CiclArm, Dudley, Sosta, VelCostanteRaccordi,
    InizioFine, VelCostante, Spline, MotoArmonico, Poly7SVAJ, Utente, SinusoidaleVelCostante, PuntoIntermedio,
    PolinomioP9, Altra
};

// Pairs an Italian law name with its rule. Several names share one rule: the two Melchiorri forms,
// and seven laws under InizioFine.
struct LeggeConRegola {
    const char* nome;
    Regola regola;
};

// In the order of comparison: the first law whose display form equals the row's
// text decides.
constexpr std::array<LeggeConRegola, 24> LeggiConRegola = {{
    {"7 coef.", Regola::SetteCoef},
    {"Universale Melchiorri trig.", Regola::Melchiorri},
    {"Universale Melchiorri poly.", Regola::Melchiorri},
    {"polinomiale per coefficienti o condizioni al contorno", Regola::Polinomiale},
    {"doppia cicloide", Regola::DoppiaCicloide},
    {"cicloide + armonica", Regola::CiclArm},
    {"Dudley", Regola::Dudley},
    {"sosta", Regola::Sosta},
    {"vel. costante con raccordi", Regola::VelCostanteRaccordi},
    {"armonica", Regola::InizioFine},
    {"cicloide", Regola::InizioFine},
    {"trapezoidale modificata", Regola::InizioFine},
    {"sinusoidale modificata", Regola::InizioFine},
    {"mcv70", Regola::InizioFine},
    {"parabola in salita", Regola::InizioFine},
    {"parabola in discesa", Regola::InizioFine},
    {"vel. costante", Regola::VelCostante},
    {"spline", Regola::Spline},
    {"moto armonico semplice", Regola::MotoArmonico},
    {"polin. con condizioni su V,A,J", Regola::Poly7SVAJ},
    {"utente", Regola::Utente},
    {"sinusoidale mod. con vel costante", Regola::SinusoidaleVelCostante},
    {"polin. per punto intermedio", Regola::PuntoIntermedio},
    {"polin. P9 (BB, BM)", Regola::PolinomioP9},
}};

// Looks up the combo text, already trimmed by the caller, among the translated names. A negative
// index from Trova gives Altra.
Regola RegolaDi(const std::string& testoLegge) {
    // The display forms of the names above, translated again only when the
    // language or the text table changes: the samplers set every row up before
    // each sample.
    static NomiVisualizzati nomi = [] {
        // The names are taken in array order, so the index Trova returns is also a position in
        // LeggiConRegola.
        std::vector<const char*> italiani;
        for (const auto& l : LeggiConRegola) italiani.push_back(l.nome);
        return NomiVisualizzati(std::move(italiani));
    }();
    const int k = nomi.Trova(testoLegge);
    return k < 0 ? Regola::Altra : LeggiConRegola[static_cast<std::size_t>(k)].regola;
}

// The default fractions d1 to d7 sum to 1 (0.125 + 0.25 + 0.125 + 0 + 0.125 + 0.25 + 0.125), and
// the middle interval is empty.
constexpr std::array<double, 7> FrazioniSetteIntervalli = {0.125, 0.25, 0.125, 0, 0.125, 0.25, 0.125};

// Keeps ParLegge row i in step with the default text that the caller writes to ParStringa at the
// same time. Slots 7 and 8 hold the start and end velocities.
void FrazioniPredefinite(std::size_t i, double velocitaIniziale, double velocitaFinale) {
    for (std::size_t k = 0; k < FrazioniSetteIntervalli.size(); ++k) ParLegge[i][k] = FrazioniSetteIntervalli[k];
    ParLegge[i][7] = velocitaIniziale;
    ParLegge[i][8] = velocitaFinale;
}

// A leading "+", optionally after the apostrophe, marks a start-end law that meets the velocity of
// the segment before; CondizioniAlContorno writes such strings as "'+", the start fraction, then
// "-1".
bool VelocitaDalPrecedente(const std::string& parametri) {
    return parametri.starts_with("+") || parametri.starts_with("'+");
}

// The constant-velocity dialog stores "h" (the rise follows from the width) or
// "b" (the width follows from the rise) only when the segment carries the
// velocity of the one before; the writer may have put an apostrophe in front.
bool VelocitaCostanteRaccordata(const std::string& parametri) {
    // Only one leading apostrophe is skipped: "'b" matches, "''b" and "hb" do not.
    const std::string_view s = std::string_view(parametri).substr(parametri.starts_with("'") ? 1 : 0);
    return s == "h" || s == "b";
}

} // namespace

// Resets record i to exponents 1 to 5 and zero boundary values, with coefficients from the row's
// width and rise. It rewrites ParStringa from the record, so the stored text and the record agree.
void FormLeggi::PredefinitiPolinomio(int16_t Index) {
    const std::size_t i = static_cast<std::size_t>(Index);
    PolinomioLegge& p = Polinomi[i];
    p.Esponente1 = 1;
    p.Esponente2 = 2;
    p.Esponente3 = 3;
    p.Esponente4 = 4;
    p.Esponente5 = 5;
    // The fifth-degree polynomial from 0 to the rise over the width, with zero
    // velocity and acceleration at both ends. A row without a width yet keeps
    // all coefficients 0.
    const double b = runtime::NumeroIniziale(Text1(Index).Text());
    const double h = runtime::NumeroIniziale(Text2(Index).Text());
    p.Coefficiente1 = 0;
    p.Coefficiente2 = 0;
    if (b != 0) {
        // With b = 2 and h = 1 the coefficients are 1.25, -0.9375 and 0.1875. At s = 2 this gives
        // 10 - 15 + 6 = 1, the rise.
        p.Coefficiente3 = runtime::Quoziente(runtime::Prodotto(10, h), runtime::Potenza(b, 3));
        p.Coefficiente4 = runtime::Quoziente(runtime::Prodotto(-15, h), runtime::Potenza(b, 4));
        p.Coefficiente5 = runtime::Quoziente(runtime::Prodotto(6, h), runtime::Potenza(b, 5));
    } else {
        p.Coefficiente3 = 0;
        p.Coefficiente4 = 0;
        p.Coefficiente5 = 0;
    }
    p.V0 = 0;
    p.A0 = 0;
    p.V1 = 0;
    p.A1 = 0;
    // With Condizioni set, CondizioniAlContorno recomputes these coefficients from the boundary
    // values on every update.
    p.Condizioni = true;
    p.Raccordo = false;
    RaccordoPrecedente[i] = false;
    ParStringa[i] = TestoPolinomio(p);
}

// FlagAzzera means the law was just chosen: continuity is cleared and defaults always overwrite
// the parameters. Otherwise defaults only fill an empty string. Errors are shown with MostraErrore
// and not passed on.
void FormLeggi::ControllaLegge(int16_t Index, bool FlagAzzera, bool FlagGrafico) {
    try {
        const std::size_t i = static_cast<std::size_t>(Index);
        ui::TextBox& alzata = Text2(Index);
        ui::CommandButton& dialogo = Command1(Index);
        Text1(Index).SetEnabled(true);
        alzata.SetEnabled(true);
        dialogo.SetEnabled(false);
        // Without FlagAzzera the flag is kept, and the InizioFine and VelCostante branches can
        // only set it, never clear it.
        if (FlagAzzera) RaccordoPrecedente[i] = false;

        const Regola regola = RegolaDi(runtime::TogliSpazi(Combo1(Index).Text()));
        const bool predefiniti = FlagAzzera || ParStringa[i].empty();
        auto predefinito = [&](std::string testo) {
            if (predefiniti) ParStringa[i] = std::move(testo);
        };
        // Every other rule has a law dialog.
        if (regola != Regola::Sosta && regola != Regola::Altra) dialogo.SetEnabled(true);
        switch (regola) {
        case Regola::SetteCoef:
            if (predefiniti) {
                ParStringa[i] = ".125-.25-.125-0-.125-.25-.125";
                FrazioniPredefinite(i, 1, 1);
            }
            break;
        case Regola::Melchiorri:
            if (predefiniti) {
                ParStringa[i] = ".125|.25|.125|0|.125|.25|.125|0.1|-0.1";
                FrazioniPredefinite(i, 0.1, -0.1);
            }
            break;
        case Regola::Polinomiale:
            // A rise of 0, or text read as 0, becomes 1 before PredefinitiPolinomio reads the
            // rise, so the defaults are not all zero.
            if (runtime::NumeroIniziale(alzata.Text()) == 0) alzata.SetText("1");
            if (predefiniti) PredefinitiPolinomio(Index);
            break;
        case Regola::DoppiaCicloide: predefinito(runtime::FormaGenerale(2.0 / 3.0)); break;
        case Regola::CiclArm: predefinito(runtime::FormaGenerale(0.5)); break;
        case Regola::Dudley: predefinito("10|1"); break;
        case Regola::Sosta:
            // A dwell gets rise 0 and a locked rise box; its parameters are left untouched.
            alzata.SetText("0");
            alzata.SetEnabled(false);
            break;
        case Regola::VelCostanteRaccordi: predefinito("10-20"); break;
        case Regola::InizioFine:
            predefinito("0-1");
            // The test runs after any default is set, so a freshly chosen law ("0-1") starts
            // without continuity. A kept string such as "'+0.3-1" restores it.
            if (VelocitaDalPrecedente(ParStringa[i])) RaccordoPrecedente[i] = true;
            break;
        case Regola::VelCostante:
            // This law has no default text. A fresh choice empties the string, and an existing "h"
            // or "b" restores continuity.
            if (FlagAzzera)
                ParStringa[i].clear();
            else if (VelocitaCostanteRaccordata(ParStringa[i]))
                RaccordoPrecedente[i] = true;
            break;
        case Regola::Spline: predefinito("CSpline-0-0-1-1000-DEMO"); break;
        case Regola::MotoArmonico:
            // The rise is locked at 0 as for a dwell, but this law keeps its dialog and gets the
            // default "2-4".
            alzata.SetText("0");
            alzata.SetEnabled(false);
            predefinito("2-4");
            break;
        case Regola::Poly7SVAJ: predefinito("0,0,0,0,0,0"); break;
        case Regola::Utente: predefinito("10*x^3-15*x^4+6*x^5"); break;
        case Regola::SinusoidaleVelCostante: predefinito("50"); break;
        case Regola::PuntoIntermedio: predefinito("9;10"); break;
        case Regola::PolinomioP9: predefinito("120;-30"); break;
        case Regola::Altra:
            // An unrecognised law loses its parameters only when it has just been chosen.
            if (FlagAzzera) ParStringa[i].clear();
            break;
        }
        // Runs last so that the recomputation sees the parameters and rise set above.
        if (FlagGrafico) AggiornaGrafico();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}
