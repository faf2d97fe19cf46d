// The evaluation frame shared by every law: name mapping, dispatch through the
// catalogue, the undefined-law refusal and the trap of unexpected errors.
#include "laws/ModLeggi.h"

#include <array>
#include <cstring>
#include <exception>
#include <string_view>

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

uint64_t EsitiInattesi = 0;

void Rifiuta(ContestoLegge& c, const std::string& testo, int stile, const std::string& titolo) {
    ++EsitiInattesi;
    ui::MsgBox(testo, stile, titolo);
    c.Esito = false;
}

namespace {

// The computation and the editor evaluate the same few laws at many points in a
// row, and a law may evaluate its base law at every point: the last few names
// are kept with their catalogue row and the row's own Italian name. In the
// Italian interface a name is its own Italian form; in another one the mapping
// holds for as long as the language and the text table stay the same.
class NomiRecenti {
public:
    struct Voce {
        std::string nome;
        int16_t lingua = -1;
        uint32_t versioneTesti = 0;
        const VoceCatalogo* riga = nullptr;
        std::string_view italiano;  // the catalogue's own text of the name
    };

    const Voce& Cerca(const std::string& nome) {
        const int16_t lingua = ModLingua::LinguaCorrente;
        const uint32_t versione = lingua == 1 ? 0 : ModLingua::VersioneTesti();
        for (std::size_t i = 0; i < Posti; ++i) {
            const Voce& v = voci_[(ultima_ + Posti - i) % Posti];
            if (v.lingua == lingua && v.versioneTesti == versione && Uguali(v.nome, nome)) return v;
        }
        ultima_ = (ultima_ + 1) % Posti;
        Voce& v = voci_[ultima_];
        v.lingua = -1;  // not valid until complete
        const std::string italiano = ModLingua::TraduciInItaliano(nome);
        v.riga = CercaLegge(italiano);
        v.italiano = {};
        if (v.riga != nullptr)
            for (std::string_view n : v.riga->Nomi)
                if (n == italiano) v.italiano = n;
        v.nome = nome;
        v.versioneTesti = versione;
        v.lingua = lingua;
        return v;
    }

private:
    static constexpr std::size_t Posti = 8;

    // Names are short: compared eight bytes at a time, without a library call.
    static bool Uguali(const std::string& a, const std::string& b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y) return false;
        }
        for (; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }
    std::array<Voce, Posti> voci_;
    std::size_t ultima_ = 0;
};

NomiRecenti& Nomi() {
    static NomiRecenti nomi;
    return nomi;
}

} // namespace

bool CalcolaLegge(const Applicazione& Applicazione, const std::string& NomeLegge,
                  const double& SIniziale, double& X, const double& Alzata,
                  std::string& Parametri, const std::string& LeggePrecedente,
                  const int16_t& CodiceCamma, const double& XFine, const double& XInizio,
                  const double& DiametroRif, const bool& AscissaMm,
                  double& S, double& V, double& A, TabellaTratti& Tratti) {
    ContestoLegge c(Applicazione, NomeLegge, SIniziale, X, Alzata, Parametri, LeggePrecedente, CodiceCamma, XFine,
                    XInizio, DiametroRif, AscissaMm, S, V, A, Tratti);
    try {
        const NomiRecenti::Voce& nome = Nomi().Cerca(NomeLegge);
        const VoceCatalogo* voce = nome.riga;
        if (voce == nullptr || voce->Valuta == nullptr) {
            // The name as the caller gave it, between the two translated pieces.
            Rifiuta(c,
                    ModLingua::Traduci("La legge di moto '") + NomeLegge +
                        ModLingua::Traduci("' non è definita"),
                    ui::vbCritical);
        } else {
            c.NomeItaliano = nome.italiano;
            voce->Valuta(c, voce->Variante);
        }
    } catch (const std::exception& e) {
        ++EsitiInattesi;
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
    return c.Esito;
}

bool LeggeNelCatalogo(const std::string& NomeLegge) {
    const VoceCatalogo* voce = Nomi().Cerca(NomeLegge).riga;
    return voce != nullptr && voce->Valuta != nullptr;
}

namespace {

double Normalizzata(double& X, const std::string& NomeLegge, std::string& Parametri, double& V, double& A,
                    TabellaTratti& tratti) {
    static const Applicazione nessuna = nullptr;
    static const std::string nessunaPrecedente;
    static const int16_t codice = 2;
    static const double sIniziale = 0.0, alzata = 1.0, xFine = 1.0, xInizio = 0.0, diametro = 1.0;
    static const bool ascissaMm = false;

    double s = 0.0, v = 0.0, a = 0.0;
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

} // namespace

double CalcolaLeggeNormalizzata(double& X, const std::string& NomeLegge, std::string& Parametri,
                                double& V, double& A, TabellaTratti* Tratti) {
    if (Tratti != nullptr) return Normalizzata(X, NomeLegge, Parametri, V, A, *Tratti);
    // The pieces of an evaluation without a table go to a table that nobody
    // reads: one per level of nesting, kept so that their texts keep their room.
    static std::array<TabellaTratti, 4> scartati;
    static std::size_t livello = 0;
    if (livello >= scartati.size()) {
        TabellaTratti locale;
        return Normalizzata(X, NomeLegge, Parametri, V, A, locale);
    }
    struct Livello {
        Livello() { ++livello; }
        ~Livello() { --livello; }
    } dentro;
    return Normalizzata(X, NomeLegge, Parametri, V, A, scartati[livello - 1]);
}

} // namespace ModLeggi
