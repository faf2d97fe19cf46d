#include "host/SessioneHost.h"

#include "host/FileRisposte.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>

#include "platform/os/AddIn.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utente.h"

namespace host {
namespace {

// A scripted user whose boxes are also shown on standard error, so that whoever
// runs the host sees what the add-in said and what the script answered.
class UtenteScriptatoVisibile : public ui::UtenteScriptato {
public:
    int MostraMessaggio(const ui::Messaggio& m) override {
        const int risposta = UtenteScriptato::MostraMessaggio(m);
        std::cerr << "\n== " << m.titolo << " ==\n" << m.testo << "\n(answered " << risposta << ")\n";
        return risposta;
    }
    std::string ChiediTesto(const ui::RichiestaInput& r) override {
        std::string risposta = UtenteScriptato::ChiediTesto(r);
        std::cerr << "\n== " << r.titolo << " ==\n" << r.testo << "\n(answered \"" << risposta << "\")\n";
        return risposta;
    }
};

struct Lingua {
    const char* nome;
    long id;
};
constexpr Lingua Lingue[] = {{"it", 1040}, {"en", 1033}, {"de", 1031}};

} // namespace

void AggiungiOpzioniSessione(CLI::App& sotto, OpzioniSessione& opzioni) {
    sotto.add_option("--answers", opzioni.risposte, "A script of the user's answers and actions (else the terminal)")
        ->check(CLI::ExistingFile);
    sotto.add_option("--workbook", opzioni.cartella, "A workbook (.xlsx) to open and make active")
        ->check(CLI::ExistingFile);
    AggiungiOpzioneLingua(sotto, opzioni);
}

void AggiungiOpzioneLingua(CLI::App& sotto, OpzioniSessione& opzioni) {
    sotto.add_option("--lang", opzioni.lingua,
                     "The host's interface language (it 1040, en 1033, de 1031), which the add-in follows "
                     "while its setting \"Lingua\" is 0")
        ->check(CLI::IsMember({"it", "en", "de"}));
}

long IdLinguaHost(const std::string& lingua) {
    for (const Lingua& l : Lingue)
        if (lingua == l.nome) return l.id;
    if (!lingua.empty()) throw ErroreUso("unknown language \"" + lingua + "\" (it, en or de)");
    return 0;
}

SessioneHost::SessioneHost(const OpzioniSessione& opzioni) {
    // The installation folder (templates, help) the add-in falls back on when the
    // user's settings name none.
    setenv("ROTAVIA_SHARE_DIR", ROTAVIA_SHARE_DIR, 0);
    if (opzioni.risposte.empty()) {
        ui::ImpostaUtente(std::make_shared<ui::UtenteTerminale>());
    } else {
        auto utente = std::make_shared<UtenteScriptatoVisibile>();
        try {
            CaricaRisposte(*utente, opzioni.risposte);
        } catch (const ui::ErroreScript& e) {
            throw ErroreUso(e.what());
        }
        ui::ImpostaUtente(utente);
    }
    // Registered as the running application, so that the add-in finds it as it
    // would find a running host.
    applicazione_ = spreadsheet::Application::Nuova();
    if (const long id = IdLinguaHost(opzioni.lingua)) applicazione_.ImpostaLinguaInterfaccia(id);
    spreadsheet::RegistraApplicazione(applicazione_);
    if (!opzioni.cartella.empty()) {
        try {
            cartella_ = applicazione_.Workbooks().Open(opzioni.cartella);
        } catch (const runtime::ErroreRuntime& e) {
            spreadsheet::RevocaApplicazione();
            throw ErroreUso("cannot open the workbook " + opzioni.cartella + ": " + e.Description());
        }
    }
}

SessioneHost::~SessioneHost() {
    if (caricatore_) caricatore_->ScaricaTutti();
    spreadsheet::RevocaApplicazione();
}

void SessioneHost::CaricaAddIn(std::ostream& log) {
    caricatore_ = std::make_unique<CaricatoreAddIn>(log);
    caricatore_->CaricaTutti(&applicazione_);
}

std::vector<os::OggettoAutomazione*> SessioneHost::AddInConnessi() const {
    std::vector<os::OggettoAutomazione*> oggetti;
    if (caricatore_)
        for (const AddInCaricato& a : caricatore_->Caricati()) oggetti.push_back(a.automazione);
    return oggetti;
}

os::OggettoAutomazione& SessioneHost::CreaOggetto(const std::string& progId) {
    const std::string libreria = os::LibreriaDellaClasse(progId);
    if (libreria.empty()) throw ErroreUso("the class " + progId + " is not registered (rotavia register LIBRARY)");
    // Loading the add-in's own library again gives the copy already loaded, with
    // its state; the library stays loaded, as objects it served may be in use.
    void* maniglia = dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!maniglia) {
        const char* e = dlerror();
        throw ErroreUso("cannot load " + libreria + " for the class " + progId + ": " + (e ? e : "unknown error"));
    }
    auto crea = reinterpret_cast<os::FunzioneOggetto>(dlsym(maniglia, "DllGetClassObject"));
    os::OggettoAutomazione* oggetto = crea ? crea(progId.c_str()) : nullptr;
    if (!oggetto) throw ErroreUso(libreria + " does not serve the class " + progId);
    return *oggetto;
}

} // namespace host
