/*
 * Keeps a fixed table of CAD systems. Each entry pairs a factory with a function that withdraws
 * its registration; the factory makes a fresh recording, registers its application and sets up the
 * state an export expects. The table is built once, on first use, and is the only source for the
 * name list, the look-up and the register and revoke entry points. Solid Edge and AutoCAD are
 * registered as installed, SolidWorks and Inventor as already running.
 */
#include "platform/cad/SistemiCad.h"

#include <functional>

#include "platform/cad/AutoCad.h"
#include "platform/cad/Inventor.h"
#include "platform/cad/SolidEdge.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/Stringhe.h"

namespace cad {

namespace {

// revoca takes no recording: each one calls a static member that withdraws the registration by
// class name.
struct SistemaCad {
    const char* nome;
    std::function<std::shared_ptr<Registrazione>()> registra;
    std::function<void()> revoca;
};

const std::vector<SistemaCad>& Sistemi() {
    // A function-local static is built once, even under concurrent first calls, and lives to the
    // end of the program, so the pointers Trova hands out stay valid.
    static const std::vector<SistemaCad> sistemi = {
        {"SolidEdge",
         [] {
             // Made through make_shared before registering, since RegistraInstallata takes
             // weak_from_this and App takes shared_from_this, and both need an owning shared_ptr.
             auto r = std::make_shared<solidedge::RegistrazioneSolidEdge>();
             r->RegistraInstallata();
             return std::shared_ptr<Registrazione>(r);
         },
         [] { solidedge::RegistrazioneSolidEdge::Revoca(); }},
        // A running session with one part open, as the plate-cam exports expect.
        {"SolidWorks",
         [] {
             auto r = std::make_shared<solidworks::RegistrazioneSolidWorks>();
             r->RegistraInEsecuzione();
             r->ApriDocumento("Parte1");
             return std::shared_ptr<Registrazione>(r);
         },
         [] { solidworks::RegistrazioneSolidWorks::RevocaInEsecuzione(); }},
        // Installed: every creation starts a new session.
        {"AutoCAD",
         [] {
             auto r = std::make_shared<autocad::RegistrazioneAutoCad>();
             r->RegistraInstallata();
             return std::shared_ptr<Registrazione>(r);
         },
         [] { autocad::RegistrazioneAutoCad::Revoca(); }},
        // A running session editing a 2-D sketch of a part, as the plate-cam export expects.
        {"Inventor",
         [] {
             auto r = std::make_shared<inventor::RegistrazioneInventor>();
             r->RegistraInEsecuzione();
             r->ModificaSchizzo2D("Schizzo1");
             return std::shared_ptr<Registrazione>(r);
         },
         [] { inventor::RegistrazioneInventor::Revoca(); }},
    };
    return sistemi;
}

// The first match in table order wins; nullptr lets both entry points treat an unknown name as
// nothing.
const SistemaCad* Trova(const std::string& nome) {
    for (const SistemaCad& s : Sistemi())
        if (runtime::UgualeSenzaMaiuscole(s.nome, nome)) return &s;
    return nullptr;
}

} // namespace

std::vector<std::string> NomiSistemiCad() {
    std::vector<std::string> nomi;
    for (const SistemaCad& s : Sistemi()) nomi.push_back(s.nome);
    return nomi;
}

std::shared_ptr<Registrazione> RegistraSistemaCad(const std::string& nome) {
    const SistemaCad* s = Trova(nome);
    return s ? s->registra() : nullptr;
}

void RevocaSistemaCad(const std::string& nome) {
    if (const SistemaCad* s = Trova(nome)) s->revoca();
}

} // namespace cad
