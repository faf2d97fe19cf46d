// The polynomial law of at most seventh degree whose velocity, acceleration and
// jerk at both ends are each given or left free ("A"). The eight coefficients
// come from the module-wide linear system, solved again at every call.
#include <cmath>
#include <string>
#include <vector>

#include "laws/Famiglie.h"
#include "numeric/ModLinearSystem.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModLeggi {
namespace {

// The row of each condition on c0..c7, in the order v0, a0, j0, v1, a1, j1:
// the first, second and third derivative at x = 0 and at x = 1.
constexpr double RigheCondizioni[6][8] = {
    {0, 1, 0, 0, 0, 0, 0, 0},     {0, 0, 2, 0, 0, 0, 0, 0},      {0, 0, 0, 6, 0, 0, 0, 0},
    {0, 1, 2, 3, 4, 5, 6, 7},     {0, 0, 2, 6, 12, 20, 30, 42},  {0, 0, 0, 6, 24, 60, 120, 210},
};

bool Libera(const std::string& condizione) { return condizione == "A"; }

} // namespace

void CoefficientiPoly7SVAJ(const std::string& V0, const std::string& A0, const std::string& J0,
                           const std::string& V1, const std::string& A1, const std::string& J1) {
    using namespace ModLinearSystem;
    const std::string* condizioni[6] = {&V0, &A0, &J0, &V1, &A1, &J1};

    SystemSize = 8;
    int riga = 1;
    auto ImpostaRiga = [&riga](const double (&coefficienti)[8], double destra) {
        for (int k = 0; k < 8; ++k) SystemMatrix(riga, k + 1) = coefficienti[k];
        RightHandSide(riga) = destra;
        ++riga;
    };
    ImpostaRiga({1, 0, 0, 0, 0, 0, 0, 0}, 0.0);  // f(0) = 0
    ImpostaRiga({1, 1, 1, 1, 1, 1, 1, 1}, 1.0);  // f(1) = 1
    for (int i = 0; i < 6; ++i)
        if (!Libera(*condizioni[i])) ImpostaRiga(RigheCondizioni[i], LeggiNumero(*condizioni[i]));
    // Each free condition fixes the highest coefficient not yet fixed to 0.
    int colonna = 8;
    while (riga <= 8) {  // ImpostaRiga moves riga on
        double unitaria[8] = {};
        unitaria[colonna-- - 1] = 1.0;
        ImpostaRiga(unitaria, 0.0);
    }

    ForwardElimination();
    BackSubstitution();
}

void ValutaPoly7SVAJ(ContestoLegge& c, int) {
    // The coefficients and the piece's text, solved once per parameter text,
    // width and rise. A refusal is not kept: its message shows at every call.
    struct Coefficienti {
        double k[8];
        std::string testo;
    };
    static UltimiRisultati<2, Coefficienti> risolti;
    const double larghezza = std::fabs(c.XFine - c.XInizio);
    const UltimiRisultati<2, Coefficienti>::Chiave chiave{larghezza, c.Alzata};
    const Coefficienti* risolto = risolti.Trova(c.Parametri, chiave);
    if (risolto == nullptr) {
        std::vector<std::string> campi = DividiCampi(c.Parametri, ",", 6);

        // To the unit law: velocities times the width over the rise, accelerations
        // times its square, jerks times its cube.
        if (c.Alzata != 0.0) {
            for (int i = 0; i < 6; ++i) {
                std::string& campo = campi[static_cast<std::size_t>(i)];
                if (campo == "A") continue;
                const double scala = std::pow(larghezza, i % 3 + 1);
                campo = runtime::FormaGenerale(LeggiNumero(campo) / c.Alzata * scala);
            }
        } else {
            for (std::string& campo : campi) campo = "0";
        }

        try {
            CoefficientiPoly7SVAJ(campi[0], campi[1], campi[2], campi[3], campi[4], campi[5]);
        } catch (const runtime::ErroreRuntime&) {
            // A jerk without any velocity or acceleration condition: the system has
            // no solution, which is bad data, not a fault of the program.
            if (ModLinearSystem::SystemError != 0) {
                Rifiuta(c, ModLingua::Traduci("Hai inserito male i dati della legge ") + c.NomeLegge, ui::vbOKOnly);
                return;
            }
            throw;
        }

        Coefficienti nuovi;
        for (int i = 0; i < 8; ++i) nuovi.k[i] = ModLinearSystem::Solution(i + 1);
        nuovi.testo = TestoNumero(nuovi.k[0]) + "+(" + TestoNumero(nuovi.k[1]) + ")*x";
        for (int i = 2; i < 8; ++i) nuovi.testo += "+(" + TestoNumero(nuovi.k[i]) + ")*x^" + std::to_string(i);
        risolto = &risolti.Tieni(c.Parametri, chiave, std::move(nuovi));
    }
    const double(&k)[8] = risolto->k;

    const double x = c.X, h = c.Alzata;
    double f = 0.0, f1 = 0.0, f2 = 0.0;
    for (int i = 7; i >= 0; --i) f = f * x + k[i];
    for (int i = 7; i >= 1; --i) f1 = f1 * x + i * k[i];
    for (int i = 7; i >= 2; --i) f2 = f2 * x + i * (i - 1) * k[i];
    Scrivi(c.S, c.SIniziale + h * f);
    Scrivi(c.V, h * f1);
    Scrivi(c.A, h * f2);

    c.Tratti[0].Formula = risolto->testo;
}

} // namespace ModLeggi
