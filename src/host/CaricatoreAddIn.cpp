#include "host/CaricatoreAddIn.h"

#include <dlfcn.h>
#include <exception>

namespace host {
namespace {

std::string UltimoErroreDl() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}

} // namespace

bool RegistraLibreria(const std::string& libreria, bool registra, std::ostream& log) {
    void* h = dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        log << "Cannot load the add-in library " << libreria << ": " << UltimoErroreDl() << "\n";
        return false;
    }
    const char* nome = registra ? "DllRegisterServer" : "DllUnregisterServer";
    auto f = reinterpret_cast<os::FunzioneRegistrazione>(dlsym(h, nome));
    bool ok = false;
    if (!f) log << "The library " << libreria << " has no entry " << nome << "\n";
    else if (f() != 0) log << nome << " of " << libreria << " failed\n";
    else ok = true;
    dlclose(h);
    return ok;
}

void CaricatoreAddIn::CaricaTutti(spreadsheet::Application* applicazione) {
    for (const os::VoceAddIn& voce : os::AddInRegistrati()) {
        if (!(voce.comportamentoCaricamento & 1)) continue;
        AddInCaricato a{voce, os::LibreriaDellaClasse(voce.progId)};
        if (a.libreria.empty()) {
            log_ << "Add-in " << voce.progId << " (" << voce.nomeAmichevole
                 << "): no library is registered for it; skipped\n";
            continue;
        }
        a.maniglia = dlopen(a.libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!a.maniglia) {
            log_ << "Add-in " << voce.progId << ": cannot load " << a.libreria << ": " << UltimoErroreDl()
                 << "; skipped\n";
            continue;
        }
        auto crea = reinterpret_cast<os::FunzioneOggetto>(dlsym(a.maniglia, "DllGetClassObject"));
        a.automazione = crea ? crea(voce.progId.c_str()) : nullptr;
        a.oggetto = a.automazione ? a.automazione->ComeEstensioneHost() : nullptr;
        if (!a.oggetto) {
            log_ << "Add-in " << voce.progId << ": " << a.libreria << " does not serve it; skipped\n";
            dlclose(a.maniglia);
            continue;
        }
        try {
            a.oggetto->OnConnection(applicazione, 1);
        } catch (const std::exception& e) {
            log_ << "Add-in " << voce.progId << ": the connection failed: " << e.what() << "; skipped\n";
            dlclose(a.maniglia);
            continue;
        }
        log_ << "Loaded add-in " << voce.progId << " \"" << voce.nomeAmichevole << "\" (" << voce.descrizione
             << ") from " << a.libreria << ": connected\n";
        caricati_.push_back(a);
    }
}

void CaricatoreAddIn::ScaricaTutti() {
    for (auto it = caricati_.rbegin(); it != caricati_.rend(); ++it) {
        try {
            it->oggetto->OnDisconnection(0);
        } catch (const std::exception& e) {
            log_ << "Add-in " << it->voce.progId << ": the disconnection failed: " << e.what() << "\n";
        }
        // The library stays mapped: objects it handed out may still be referenced.
    }
    caricati_.clear();
}

CaricatoreAddIn::~CaricatoreAddIn() { ScaricaTutti(); }

} // namespace host
