#include "host/SessioneHost.h"

#include "host/FileRisposte.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>

#include "host/BarreHost.h"
#include "host/Resoconto.h"
#include "platform/cad/SistemiCad.h"
#include "platform/os/AddIn.h"
#include "platform/os/Sistema.h"
#include "platform/os/PercorsoDaCella.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utente.h"

namespace host {
namespace {

// A scripted user whose boxes are also shown on standard error, so that whoever
// runs the host sees what the add-in said and what the script answered; the
// texts' own line ends (CR, CR LF) are shown as line ends, and nothing of a
// cell's text acts on the terminal.
class UtenteScriptatoVisibile : public ui::UtenteScriptato {
public:
    int MostraMessaggio(const ui::Messaggio& m) override {
        AnnotaScatola(m);
        const int risposta = UtenteScriptato::MostraMessaggio(m);
        std::cerr << "\n== " << runtime::TestoStampabile(m.titolo) << " ==\n"
                  << runtime::TestoStampabile(m.testo, runtime::Righe::Mantenute) << "\n(answered " << risposta
                  << ")\n";
        return risposta;
    }
    std::string ChiediTesto(const ui::RichiestaInput& r) override {
        std::string risposta = UtenteScriptato::ChiediTesto(r);
        std::cerr << "\n== " << runtime::TestoStampabile(r.titolo) << " ==\n"
                  << runtime::TestoStampabile(r.testo, runtime::Righe::Mantenute) << "\n(answered \""
                  << runtime::TestoStampabile(risposta) << "\")\n";
        return risposta;
    }
};

// The user at the terminal, whose error and warning boxes the host keeps for the
// command's status.
class UtenteTerminaleHost : public ui::UtenteTerminale {
public:
    int MostraMessaggio(const ui::Messaggio& m) override {
        AnnotaScatola(m);
        return UtenteTerminale::MostraMessaggio(m);
    }
};

struct Lingua {
    const char* nome;
    long id;
};
constexpr Lingua Lingue[] = {{"it", 1040}, {"en", 1033}, {"de", 1031}};

} // namespace

void AggiungiOpzioniSessione(CLI::App& sotto, OpzioniSessione& opzioni) {
    AggiungiOpzioneRisposte(sotto, opzioni);
    // Checked when the session opens it, as compute checks its own (ProblemaFileCartella).
    sotto.add_option("--workbook", opzioni.cartella, "A workbook (.xlsx) to open and make active");
    AggiungiOpzioneLingua(sotto, opzioni);
    std::string sistemi;
    for (const std::string& nome : cad::NomiSistemiCad()) sistemi += (sistemi.empty() ? "" : ", ") + nome;
    CLI::Option* sistema =
        sotto.add_option("--cad", opzioni.cad,
                         "Stand a recording in for an installed CAD system (" + sistemi +
                             "), which the add-in's exports then find; needs --cad-record")
            ->check(CLI::IsMember(cad::NomiSistemiCad(), CLI::ignore_case));
    CLI::Option* cartella = sotto.add_option(
        "--cad-record", opzioni.cartellaCad,
        "The folder (made when missing) where the recording of --cad writes, at the end, its record "
        "<system>.json and a drawing <system>-<sheet>.svg of each sheet drawn on")
        ->check(NomeDaScrivere());
    sistema->needs(cartella);
    cartella->needs(sistema);
}

void AggiungiOpzioneRisposte(CLI::App& sotto, OpzioniSessione& opzioni) {
    sotto.add_option("--answers", opzioni.risposte, "A script of the user's answers and actions (else the terminal)")
        ->check(CLI::ExistingFile);
}

void AggiungiOpzioneLingua(CLI::App& sotto, OpzioniSessione& opzioni) {
    sotto.add_option("--lang", opzioni.lingua,
                     "The host's interface language (it 1040, en 1033, de 1031); by default the locale's "
                     "(LC_ALL, LC_MESSAGES, LANG: it, de, else en). While its setting \"Lingua\" is 0 the "
                     "add-in runs in Italian for it and in English otherwise (German: settings Lingua 3)")
        ->check(CLI::IsMember({"it", "en", "de"}));
}

const CLI::Validator& NomeDaScrivere() {
    static const CLI::Validator controllo(
        [](std::string& nome) {
            const int codice = os::PrimoCarattereDiControllo(nome);
            if (codice < 0) return std::string();
            return "names a path holding a control character (code " + std::to_string(codice) +
                   "): " + runtime::TestoStampabile(nome);
        },
        "");
    return controllo;
}

long IdLinguaHost(const std::string& lingua) {
    for (const Lingua& l : Lingue)
        if (lingua == l.nome) return l.id;
    if (!lingua.empty()) throw ErroreUso("unknown language \"" + lingua + "\" (it, en or de)");
    return 0;
}

std::string LinguaDelLocale() {
    // The first of the three that is set names the messages' locale, as for any
    // program of the system: "it_IT.UTF-8", "de", "C", ...
    for (const char* variabile : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valore = std::getenv(variabile);
        if (!valore || !*valore) continue;
        const std::string locale(valore);
        for (const char* nome : {"it", "de"})
            if (locale.rfind(nome, 0) == 0 && (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2]))))
                return nome;
        return "en";
    }
    return "en";
}

std::string ProblemaFileCartella(const std::string& percorso) {
    struct stat s {};
    if (::stat(percorso.c_str(), &s) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "no such workbook file" : std::strerror(errno);
    if (S_ISREG(s.st_mode)) return {};
    if (S_ISDIR(s.st_mode)) return "is a folder, not a workbook file";
    return "is not a regular file (" + os::GenereNonRegolare(s.st_mode) + ")";
}

SessioneHost::SessioneHost(const OpzioniSessione& opzioni) {
    // A workbook named on the command line that cannot be one is refused before
    // anything is set up (a pipe is never opened: reading it could wait forever).
    if (!opzioni.cartella.empty())
        if (const std::string problema = ProblemaFileCartella(opzioni.cartella); !problema.empty())
            throw ErroreUso(opzioni.cartella + ": " + problema);
    // The installation folder (templates, help) the add-in falls back on when the
    // user's settings name none.
    setenv("ROTAVIA_SHARE_DIR", ROTAVIA_SHARE_DIR, 0);
    if (opzioni.risposte.empty()) {
        ui::ImpostaUtente(std::make_shared<UtenteTerminaleHost>());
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
    applicazione_.ImpostaLinguaInterfaccia(IdLinguaHost(opzioni.lingua.empty() ? LinguaDelLocale() : opzioni.lingua));
    spreadsheet::RegistraApplicazione(applicazione_);
    // The command bars as the host's last run left them.
    CaricaBarre(applicazione_, FileBarre(), std::cerr);
    if (!opzioni.cad.empty()) {
        registrazioneCad_ = cad::RegistraSistemaCad(opzioni.cad);
        if (!registrazioneCad_) {
            spreadsheet::RevocaApplicazione();
            throw ErroreUso("unknown CAD system \"" + opzioni.cad + "\"");
        }
        sistemaCad_ = opzioni.cad;
        cartellaCad_ = opzioni.cartellaCad;
    }
    if (!opzioni.cartella.empty()) {
        try {
            cartella_ = applicazione_.Workbooks().Open(opzioni.cartella);
        } catch (const runtime::ErroreRuntime& e) {
            spreadsheet::RevocaApplicazione();
            if (registrazioneCad_) cad::RevocaSistemaCad(sistemaCad_);
            throw ErroreUso("cannot open the workbook " + opzioni.cartella + ": " + e.Description());
        }
    }
}

SessioneHost::~SessioneHost() {
    if (caricatore_) caricatore_->ScaricaTutti();
    SalvaBarre(applicazione_, FileBarre(), std::cerr);
    spreadsheet::RevocaApplicazione();
    if (!registrazioneCad_) return;
    cad::RevocaSistemaCad(sistemaCad_);
    // Written whatever the command's outcome: the record shows how far the add-in got.
    try {
        std::filesystem::create_directories(cartellaCad_);
        registrazioneCad_->ScriviInCartella(cartellaCad_);
    } catch (const std::exception& e) {
        // The command's work is saved by now: the status tells the failure.
        AnnotaProblema("cannot write the CAD recording into " + cartellaCad_ + ": " + e.what());
    }
}

void SessioneHost::CaricaAddIn(std::ostream& log) {
    caricatore_ = std::make_unique<CaricatoreAddIn>(log);
    caricatore_->CaricaTutti(&applicazione_);
}

void SessioneHost::RichiediAddIn() const {
    if (!AddInConnessi().empty()) return;
    throw ErroreAddIn("no add-in is connected (none is registered, or its library cannot be loaded: see above): "
                      "register one with rotavia register [LIBRARY] (scripts/run builds and registers libcamme.so), "
                      "then see rotavia addins");
}

std::vector<os::OggettoAutomazione*> SessioneHost::AddInConnessi() const {
    std::vector<os::OggettoAutomazione*> oggetti;
    if (caricatore_)
        for (const AddInCaricato& a : caricatore_->Caricati()) oggetti.push_back(a.automazione);
    return oggetti;
}

os::OggettoAutomazione& SessioneHost::CreaOggetto(const std::string& progId) {
    const std::string libreria = os::LibreriaDellaClasse(progId);
    // A class that nothing registered is a name the command line got wrong.
    if (libreria.empty()) throw ErroreUso("the class " + progId + " is not registered (rotavia register LIBRARY)");
    // Loading the add-in's own library again gives the copy already loaded, with
    // its state; the library stays loaded, as objects it served may be in use.
    void* maniglia = dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!maniglia) {
        const char* e = dlerror();
        throw ErroreAddIn("cannot load " + libreria + " for the class " + progId + ": " + (e ? e : "unknown error"));
    }
    auto crea = reinterpret_cast<os::FunzioneOggetto>(dlsym(maniglia, "DllGetClassObject"));
    os::OggettoAutomazione* oggetto = crea ? crea(progId.c_str()) : nullptr;
    if (!oggetto) throw ErroreAddIn(libreria + " does not serve the class " + progId);
    return *oggetto;
}

} // namespace host
