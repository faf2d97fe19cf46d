/*
 * Registers and unregisters add-in libraries, and loads, connects and disconnects the add-ins
 * registered to load at start-up. RegistraLibreria maps a library only for the call to its
 * registration entry and then unmaps it. CancellaRegistrazione works from the settings alone,
 * matching a library by the path as written or by the file it resolves to, so the library itself
 * need not load. CaricaTutti keeps each add-in that connected in caricati_, in load order.
 * ScaricaTutti disconnects them in reverse order, and the destructor calls it, so each kept add-in
 * gets OnDisconnection.
 */
#include "host/CaricatoreAddIn.h"

#include <dlfcn.h>
#include <exception>
#include <filesystem>
#include <set>

#include "platform/os/Impostazioni.h"
#include "platform/runtime/Stringhe.h"

namespace host {
namespace {

// What the host names of a library and its registration comes from the user's
// settings files: shown escaped, one line each.
std::string UltimoErroreDl() {
    // dlerror gives null when no error has been recorded since its last call; a fixed text stands
    // in then.
    const char* e = dlerror();
    return runtime::TestoStampabile(e ? e : "unknown error");
}

// The path as written and the file it leads to now, if any.
std::set<std::string> FormeDelPercorso(const std::string& percorso) {
    // The written form is kept even when canonical fails, as it does for a missing file, so a
    // library removed since it was registered still matches by the name it was registered under.
    std::set<std::string> forme{percorso};
    std::error_code ec;
    std::filesystem::path reale = std::filesystem::canonical(percorso, ec);
    if (!ec) forme.insert(reale.string());
    return forme;
}

} // namespace

std::string PercorsoLibreria(const std::string& libreria) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty name stays empty.
    if (libreria.empty()) return libreria;
    // A bare name with no such file in the current folder is left as it is, for dlopen to search
    // the library path. If the file is there, it is made absolute, so that file is the one loaded:
    // "libcamme.so" in the current folder becomes "/cwd/libcamme.so", and "x/../libcamme.so"
    // becomes the normalized absolute path.
    if (libreria.find('/') == std::string::npos && !fs::exists(libreria, ec)) return libreria;
    return fs::absolute(libreria, ec).lexically_normal().string();
}

bool RegistraLibreria(const std::string& indicata, bool registra, std::ostream& log) {
    const std::string libreria = PercorsoLibreria(indicata);
    const std::string mostrata = runtime::TestoStampabile(libreria);
    // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here and
    // not at its first call.
    void* h = dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        log << "Cannot load the add-in library " << mostrata << ": " << UltimoErroreDl() << "\n";
        return false;
    }
    const char* nome = registra ? "DllRegisterServer" : "DllUnregisterServer";
    auto f = reinterpret_cast<os::FunzioneRegistrazione>(dlsym(h, nome));
    bool ok = false;
    if (!f) log << "The library " << mostrata << " has no entry " << nome << "\n";
    else if (f() != 0) log << nome << " of " << mostrata << " failed\n";
    else ok = true;
    // Unmapped whatever the entry returned.
    dlclose(h);
    return ok;
}

bool CancellaRegistrazione(const std::string& libreriaONome, std::ostream& log) {
    // When the argument is an identifier rather than a path, these forms normally match no
    // registered library, and the case-insensitive name test below does the matching.
    const std::set<std::string> percorsi = FormeDelPercorso(PercorsoLibreria(libreriaONome));
    const std::vector<std::string> classi = os::SezioniImpostazioni(os::ImpostazioniClassi);
    // The library: the one named, or the one that serves the identifier named.
    std::set<std::string> librerie;
    // First pass: collect the libraries meant. The second pass removes every class served by any
    // of them, so naming one identifier also removes the others served by the same library.
    for (const std::string& progId : classi) {
        const std::string registrata = os::LibreriaDellaClasse(progId);
        if (registrata.empty()) continue;
        bool nominata = runtime::UgualeSenzaMaiuscole(progId, libreriaONome);
        // A path matches when any form of the registered path equals any form of the named one,
        // for example a library registered through a symbolic link.
        for (const std::string& forma : FormeDelPercorso(registrata)) nominata = nominata || percorsi.count(forma);
        if (nominata) librerie.insert(registrata);
    }
    if (librerie.empty()) {
        log << "Nothing is registered as " << runtime::TestoStampabile(libreriaONome) << "\n";
        return false;
    }
    bool ok = true;
    for (const std::string& progId : classi) {
        // Compared by the exact registered string, the same string inserted in the first pass.
        if (!librerie.count(os::LibreriaDellaClasse(progId))) continue;
        // With ok placed after &&, both deletions are attempted even after an earlier failure, and
        // ok ends false if any of them failed.
        ok = os::CancellaAddInHost(progId) && ok;
        ok = os::CancellaClasse(progId) && ok;
        log << "Unregistered " << runtime::TestoStampabile(progId) << "\n";
    }
    return ok;
}

void CaricatoreAddIn::CaricaTutti(spreadsheet::Application* applicazione) {
    for (const os::VoceAddIn& voce : os::AddInRegistrati()) {
        // Only entries whose lowest load-behaviour bit is set are loaded; the others are skipped
        // silently.
        if (!(voce.comportamentoCaricamento & 1)) continue;
        AddInCaricato a{voce, os::LibreriaDellaClasse(voce.progId)};
        const std::string addIn = runtime::TestoStampabile(voce.progId);
        const std::string libreria = runtime::TestoStampabile(a.libreria);
        if (a.libreria.empty()) {
            log_ << "Add-in " << addIn << " (" << runtime::TestoStampabile(voce.nomeAmichevole)
                 << "): no library is registered for it; skipped\n";
            continue;
        }
        a.maniglia = dlopen(a.libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!a.maniglia) {
            log_ << "Add-in " << addIn << ": cannot load " << libreria << ": " << UltimoErroreDl() << "; skipped\n";
            continue;
        }
        auto crea = reinterpret_cast<os::FunzioneOggetto>(dlsym(a.maniglia, "DllGetClassObject"));
        // A library with no DllGetClassObject, or one that gives null for this identifier, ends at
        // the "does not serve it" message below.
        a.automazione = crea ? crea(voce.progId.c_str()) : nullptr;
        a.oggetto = a.automazione ? a.automazione->ComeEstensioneHost() : nullptr;
        if (!a.oggetto) {
            log_ << "Add-in " << addIn << ": " << libreria << " does not serve it; skipped\n";
            dlclose(a.maniglia);
            continue;
        }
        try {
            a.oggetto->OnConnection(applicazione, 1);
        } catch (const std::exception& e) {
            log_ << "Add-in " << addIn << ": the connection failed: " << runtime::TestoStampabile(e.what())
                 << "; skipped\n";
            dlclose(a.maniglia);
            continue;
        }
        log_ << "Loaded add-in " << addIn << " \"" << runtime::TestoStampabile(voce.nomeAmichevole) << "\" ("
             << runtime::TestoStampabile(voce.descrizione) << ") from " << libreria << ": connected\n";
        // An add-in is kept only after OnConnection returned, so ScaricaTutti disconnects only
        // add-ins that connected.
        caricati_.push_back(a);
    }
}

void CaricatoreAddIn::ScaricaTutti() {
    // Reverse order: the add-in connected last is disconnected first.
    for (auto it = caricati_.rbegin(); it != caricati_.rend(); ++it) {
        try {
            it->oggetto->OnDisconnection(0);
        } catch (const std::exception& e) {
            log_ << "Add-in " << runtime::TestoStampabile(it->voce.progId) << ": the disconnection failed: "
                 << runtime::TestoStampabile(e.what()) << "\n";
        }
        // The library stays mapped: objects it handed out may still be referenced.
    }
    // Cleared so a later call, such as the destructor's after an explicit one, disconnects nothing
    // twice.
    caricati_.clear();
}

CaricatoreAddIn::~CaricatoreAddIn() { ScaricaTutti(); }

} // namespace host
