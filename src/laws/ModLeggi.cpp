// The evaluation frame shared by every law: name mapping, dispatch through the
// catalogue, the undefined-law refusal and the trap of unexpected errors.
#include "laws/ModLeggi.h"

#include <exception>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace ModLeggi {

void TabellaTratti::Predisponi() {
    for (TrattoFormula& riga : Righe) {
        riga.Formula.clear();
        riga.Inizio = 0.0;
        riga.Fine = 1.0;
    }
}

void Rifiuta(ContestoLegge& c, const std::string& testo, int stile, const std::string& titolo) {
    ui::MsgBox(testo, stile, titolo);
    c.Esito = false;
}

namespace {

// The computation and the editor evaluate the same law at many points in a row:
// the last name's Italian form and catalogue row are kept, valid for as long as
// the interface language and the text table stay the same.
struct UltimaLegge {
    std::string nome;
    int16_t lingua = -1;
    uint32_t versioneTesti = 0;
    std::string italiano;
    const VoceCatalogo* voce = nullptr;
};

const VoceCatalogo* RigaDellaLegge(const std::string& nome, std::string& italiano) {
    static UltimaLegge ultima;
    const uint32_t versione = ModLingua::VersioneTesti();
    if (ultima.lingua == ModLingua::LinguaCorrente && ultima.versioneTesti == versione && ultima.nome == nome) {
        italiano = ultima.italiano;
        return ultima.voce;
    }
    italiano = ModLingua::TraduciInItaliano(nome);
    const VoceCatalogo* voce = CercaLegge(italiano);
    ultima = {nome, ModLingua::LinguaCorrente, versione, italiano, voce};
    return voce;
}

} // namespace

bool CalcolaLegge(const Applicazione& Applicazione, const std::string& NomeLegge,
                  const double& SIniziale, double& X, const double& Alzata,
                  std::string& Parametri, const std::string& LeggePrecedente,
                  const int16_t& CodiceCamma, const double& XFine, const double& XInizio,
                  const double& DiametroRif, const bool& AscissaMm,
                  double& S, double& V, double& A, TabellaTratti& Tratti) {
    std::string nomeItaliano;
    ContestoLegge c{Applicazione, NomeLegge, nomeItaliano, SIniziale, X, Alzata, Parametri,
                    LeggePrecedente, CodiceCamma, XFine, XInizio, DiametroRif, AscissaMm,
                    S, V, A, Tratti};
    try {
        const VoceCatalogo* voce = RigaDellaLegge(NomeLegge, nomeItaliano);
        if (voce == nullptr || voce->Valuta == nullptr) {
            // The name as the caller gave it, between the two translated pieces.
            Rifiuta(c,
                    ModLingua::Traduci("La legge di moto '") + NomeLegge +
                        ModLingua::Traduci("' non è definita"),
                    ui::vbCritical);
        } else {
            voce->Valuta(c, voce->Variante);
        }
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
    return c.Esito;
}

double CalcolaLeggeNormalizzata(double& X, const std::string& NomeLegge, std::string& Parametri,
                                double& V, double& A, TabellaTratti* Tratti) {
    static const Applicazione nessuna = nullptr;
    static const std::string nessunaPrecedente;
    static const int16_t codice = 2;
    static const double sIniziale = 0.0, alzata = 1.0, xFine = 1.0, xInizio = 0.0, diametro = 1.0;
    static const bool ascissaMm = false;

    double s = 0.0, v = 0.0, a = 0.0;
    TabellaTratti locale;
    TabellaTratti& tratti = Tratti ? *Tratti : locale;
    if (CalcolaLegge(nessuna, NomeLegge, sIniziale, X, alzata, Parametri, nessunaPrecedente,
                     codice, xFine, xInizio, diametro, ascissaMm, s, v, a, tratti)) {
        V = v;
        A = a;
        return s;
    }
    V = 0.0;
    A = 0.0;
    return 0.0;
}

} // namespace ModLeggi
