#include "platform/runtime/UsciteInSospeso.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "platform/runtime/AvanziDellaCartella.h"
#include "platform/runtime/BloccoCartelleUscita.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/NomiCondivisi.h"
#include "platform/runtime/ProvvisoriPropri.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

// Where a name lands: its folder (links followed) by device and inode, or by its
// spelling made absolute where it cannot be looked at, then the name in it, which
// the commit's rename replaces whatever it is (a link there included).
struct Luogo {
    bool cartellaVista = false;
    dev_t dispositivo{};
    ino_t inode{};
    std::string cartella, nome;
};

// A name that the open runs have written or removed.
struct NomeInSospeso {
    std::string destinazione;
    std::string chiave;       // Chiave(destinazione), as the index holds it
    std::string accantonato;  // the new content; empty: the name is to be removed
    std::string regola;       // the rule that named the new content; empty with none
    Luogo luogo;              // where it lands, once it has content
};

// What an inner run changed of a name older than itself: the content the name
// had when the run began, put back when the run is not confirmed.
struct Ripristino {
    std::size_t voce;
    std::string accantonato, regola;
};

// One run of the nest, the outermost first.
struct Livello {
    std::size_t vociAllInizio = 0;  // the names written before the run began
    std::vector<Ripristino> ripristini;  // at most one a name
    std::exception_ptr guasto;  // the first output that failed while it was the innermost
    std::size_t riserveAllInizio = 0;  // the files taken before the run began
};

// A file taken before anything is written there: for the saved workbook
// (RiservaPerLaCartella, RegolaCartella), or for an output read back under a
// hidden name of its own (AnnunciaUscita).
struct Riserva {
    Luogo luogo;
    std::string regola;
    std::string etichetta;  // the workbook's: how the command named it
    std::string destinazione;  // an output's, as its writer gave it
};

struct Corsa {
    std::vector<Livello> livelli;
    std::vector<NomeInSospeso> nomi;
    std::unordered_map<std::string, std::size_t> indice;  // by Chiave of the destination
    std::vector<std::shared_ptr<void>> tenuti;
    std::vector<Riserva> riserve;
};

Corsa& Aperta() {
    static Corsa corsa;
    return corsa;
}

// One name for one place: a relative path and its absolute spelling, or a path
// through "..", name the same output.
std::string Chiave(const std::string& percorso) {
    std::error_code errore;
    const std::filesystem::path assoluto = std::filesystem::absolute(percorso, errore);
    return (errore ? std::filesystem::path(percorso) : assoluto).lexically_normal().string();
}

NomeInSospeso* Trova(const std::string& percorso) {
    Corsa& corsa = Aperta();
    const auto it = corsa.indice.find(Chiave(percorso));
    return it == corsa.indice.end() ? nullptr : &corsa.nomi[it->second];
}

std::size_t IndiceVoce(const std::string& destinazione) {
    Corsa& corsa = Aperta();
    std::string chiave = Chiave(destinazione);
    const auto it = corsa.indice.find(chiave);
    if (it != corsa.indice.end()) return it->second;
    corsa.indice.emplace(chiave, corsa.nomi.size());
    corsa.nomi.push_back({destinazione, std::move(chiave), {}, {}, {}});
    return corsa.nomi.size() - 1;
}

bool HaRipristino(const Livello& livello, std::size_t voce) {
    return std::any_of(livello.ripristini.begin(), livello.ripristini.end(),
                       [voce](const Ripristino& r) { return r.voce == voce; });
}

void Togli(const std::string& file) {
    if (!file.empty()) TogliNomeProprio(file);
}

// The innermost run gives name i the content nuovo named by regola (both empty:
// removed). What an inner run replaces of a name older than itself is kept for
// its rollback; anything else that is replaced is no one's any more.
void Cambia(std::size_t i, std::string nuovo, std::string regola) {
    Corsa& corsa = Aperta();
    Livello& livello = corsa.livelli.back();
    NomeInSospeso& voce = corsa.nomi[i];
    if (voce.accantonato == nuovo) return;
    const bool piuVecchio = corsa.livelli.size() > 1 && i < livello.vociAllInizio;
    if (piuVecchio && !HaRipristino(livello, i)) livello.ripristini.push_back({i, voce.accantonato, voce.regola});
    else Togli(voce.accantonato);
    voce.accantonato = std::move(nuovo);
    voce.regola = std::move(regola);
}

Luogo LuogoDi(const std::string& percorso) {
    namespace fs = std::filesystem;
    const fs::path p(percorso);
    Luogo l;
    l.nome = p.filename().string();
    fs::path cartella = p.parent_path();
    if (cartella.empty()) cartella = ".";
    struct stat s{};
    if (::stat(cartella.c_str(), &s) == 0 && S_ISDIR(s.st_mode)) {
        l.cartellaVista = true;
        l.dispositivo = s.st_dev;
        l.inode = s.st_ino;
    }
    std::error_code errore;
    const fs::path reale = fs::weakly_canonical(cartella, errore);
    l.cartella = errore ? fs::absolute(cartella, errore).lexically_normal().string() : reale.string();
    return l;
}

bool StessoFile(const Luogo& a, const Luogo& b) {
    // "." and ".." name no file: the writer refuses them where it opens the output.
    if (a.nome.empty() || a.nome == "." || a.nome == ".." || a.nome != b.nome) return false;
    if (a.cartellaVista && b.cartellaVista) return a.dispositivo == b.dispositivo && a.inode == b.inode;
    return a.cartella == b.cartella;
}

// How the command named the workbook's file at luogo: what its reservation says,
// else nothing (the workbook's own file).
std::string EtichettaCartella(const Luogo& luogo) {
    for (const Riserva& riserva : Aperta().riserve)
        if (riserva.regola == RegolaCartella && !riserva.etichetta.empty() && StessoFile(riserva.luogo, luogo))
            return riserva.etichetta;
    return {};
}

// The file at luogo taken by the rule prima, and now by regola: refused, the
// output's rule before the workbook's.
[[noreturn]] void Scontro(const std::string& prima, const Luogo& luogo, const std::string& regola,
                          const std::string& destinazione, const std::string& etichetta) {
    if (prima == RegolaCartella) throw UsciteConUnNome(regola, EtichettaCartella(luogo), destinazione, true);
    if (regola == RegolaCartella) throw UsciteConUnNome(prima, etichetta, destinazione, true);
    throw UsciteConUnNome(prima, regola, destinazione, false);
}

// Refuses what lands at luogo by regola (destinazione as its writer gave it) when
// another rule set new content aside for that file in the open runs. etichetta:
// how the command named the workbook, for its own rule.
void ControllaAccantonati(const Luogo& luogo, const std::string& regola, const std::string& destinazione,
                          const std::string& etichetta = {}) {
    for (const NomeInSospeso& voce : Aperta().nomi)
        if (!voce.regola.empty() && voce.regola != regola && StessoFile(voce.luogo, luogo))
            Scontro(voce.regola, luogo, regola, destinazione, etichetta);
}

// The same, and the files taken for the workbook or for another rule's output;
// avanti: regola takes its file ahead of its content (AnnunciaUscita).
void ControllaRegola(const Luogo& luogo, const std::string& regola, const std::string& destinazione,
                     const std::string& etichetta = {}, bool avanti = false) {
    ControllaAccantonati(luogo, regola, destinazione, etichetta);
    for (const Riserva& riserva : Aperta().riserve) {
        if (riserva.regola == regola || !StessoFile(riserva.luogo, luogo)) continue;
        // An output taken ahead is named among the run's files where its content
        // is set aside, at its writer's end: a file set aside meanwhile came first,
        // and the output taken is the later one.
        if (!avanti && riserva.regola != RegolaCartella && regola != RegolaCartella)
            throw UsciteConUnNome(regola, riserva.regola, riserva.destinazione, false);
        Scontro(riserva.regola, luogo, regola, destinazione, etichetta);
    }
}

std::string Unite(const std::string& prima, const std::string& seconda) {
    return seconda.empty() ? prima : prima + ", " + seconda;
}

// The innermost run ends without its confirmation: the names it wrote first go
// with their files, and those older than it get their earlier content back.
void Annulla(Corsa& corsa) {
    Livello livello = std::move(corsa.livelli.back());
    corsa.livelli.pop_back();
    // An output that this run lost is lost to the run around it too: the step that
    // gave up leaves its own names as they were, but the command it belongs to
    // did not write all it set out to write.
    if (livello.guasto && !corsa.livelli.empty() && !corsa.livelli.back().guasto)
        corsa.livelli.back().guasto = livello.guasto;
    for (std::size_t i = livello.vociAllInizio; i < corsa.nomi.size(); ++i) {
        Togli(corsa.nomi[i].accantonato);
        corsa.indice.erase(corsa.nomi[i].chiave);
    }
    corsa.nomi.resize(livello.vociAllInizio);
    for (auto r = livello.ripristini.rbegin(); r != livello.ripristini.rend(); ++r) {
        NomeInSospeso& voce = corsa.nomi[r->voce];
        Togli(voce.accantonato);
        voce.accantonato = std::move(r->accantonato);
        voce.regola = std::move(r->regola);
    }
    corsa.riserve.resize(livello.riserveAllInizio);
}

// An inner run confirmed: what it kept for its rollback passes to the run around
// it where that run began before the name was written, else it is superseded.
void Unisci(Corsa& corsa) {
    Livello livello = std::move(corsa.livelli.back());
    corsa.livelli.pop_back();
    Livello& esterno = corsa.livelli.back();
    const bool esternoInterno = corsa.livelli.size() > 1;
    for (Ripristino& r : livello.ripristini) {
        if (esternoInterno && r.voce < esterno.vociAllInizio && !HaRipristino(esterno, r.voce))
            esterno.ripristini.push_back(std::move(r));
        else if (r.accantonato != corsa.nomi[r.voce].accantonato)
            Togli(r.accantonato);
    }
}

[[noreturn]] void Solleva(const std::string& percorso, int errore) {
    SollevaPerFile(ErrAccessoPercorso, percorso, errore);
}

// One name of the confirmation: what stood there before, kept under a hidden
// name until every name is done, so that the name holds a file at every instant:
// a second link to it; where no link can be made (links refused to this user, a
// file system without them), the file itself exchanged with the new one in one
// step, or, where the file system has no exchange either, a copy of its bytes.
// A name that the commit removes is moved aside.
struct Passo {
    NomeInSospeso* voce = nullptr;
    bool cera = false;    // something stood at the name
    bool cartella = false;  // a folder: a name removed fails, as for a removal in place
    std::string copia;    // what stood there, under its hidden name
    bool fatto = false;   // the name has changed
    std::string perche;   // why its copy failed, where errno cannot say it
};

// An earlier file that could not be put back, out of the leftovers' name pattern
// where a rename allows it: the name under which it is kept now. It is left to
// the user either way, so that no clean-up is ever given the proof to remove
// it: kept at its hidden name, its token's lock file lists it, and proves nothing.
std::string Custodisci(const std::string& copia) {
    const std::string custodita = copia.substr(0, copia.rfind('.')) + std::string(FineCustodito);
    const bool rinominata =
        GuastoDiProva(OperazioneUscita::Nome, custodita) == 0 && ::rename(copia.c_str(), custodita.c_str()) == 0;
    LasciatoAllUtente(copia, rinominata);
    return rinominata ? custodita : copia;
}

// Puts back what stood at the names done so far, the last first. A copy that
// cannot be put back is kept where it is, never removed: what is said of each
// such name, naming it and its copy; empty when all went back.
std::string Ripristina(std::vector<Passo>& passi) {
    std::string nonRimessi;
    for (auto p = passi.rbegin(); p != passi.rend(); ++p) {
        if (!p->fatto) continue;
        const char* destinazione = p->voce->destinazione.c_str();
        if (!p->copia.empty()) {
            int errore = GuastoDiProva(OperazioneUscita::Nome, p->voce->destinazione);
            if (errore == 0 && ::rename(p->copia.c_str(), destinazione) != 0) errore = errno;
            if (errore != 0) {
                const std::string custodita = Custodisci(p->copia);
                nonRimessi += "; '" + p->voce->destinazione + "' could not be put back (" + std::strerror(errore) +
                              "): its earlier file is kept as '" + custodita + "'";
                // No longer the clean-up's to remove, even where it still bears the
                // name of the new file that the exchange put in its place.
                if (custodita == p->voce->accantonato) p->voce->accantonato.clear();
            } else {
                NomeAndato(p->copia);
            }
            // Either way the copy is no name of the run's any more: the clean-up
            // that follows finds it in no record, and leaves it.
        } else if (!p->cera) {
            ::unlink(destinazione);
        }
        p->fatto = false;
    }
    return nonRimessi;
}

// The failure guasto after the names were put back: raised as it is, or, where a
// name could not be put back, as 75 saying that too.
[[noreturn]] void SollevaDopoIlRipristino(std::vector<Passo>& passi, std::exception_ptr guasto) {
    const std::string nonRimessi = Ripristina(passi);
    if (nonRimessi.empty()) std::rethrow_exception(guasto);
    std::string descrizione;
    try {
        std::rethrow_exception(guasto);
    } catch (const ErroreRuntime& e) {
        descrizione = e.Description();
    } catch (const std::exception& e) {
        descrizione = e.what();
    }
    Solleva(ErrAccessoPercorso, descrizione + nonRimessi);
}

// Where no link to the earlier file could be made: the new file and the earlier
// one exchanged in one step. The errno of a failure, else 0; *assente where the
// file system has no exchange (and nothing changed).
int ScambiaColPrecedente(Passo& passo, bool* assente) {
    const NomeInSospeso& voce = *passo.voce;
    const int errore = Scambia(voce.accantonato, voce.destinazione);
    *assente = ScambioAssente(errore);
    if (errore != 0) return errore;
    // The new file has the name, the earlier one the new one's hidden name: from
    // here on a failure puts it back from there, and no signal's clean-up takes it.
    // A kill leaves it a leftover, which a later commit into the folder removes.
    DiventaRiserva(voce.accantonato);
    passo.fatto = true;
    passo.copia = voce.accantonato;
    return 0;
}

// The name of one step: the earlier file kept and the new file put there, or the
// name removed. The errno of a failure, else 0.
int DaiIlNome(Passo& passo) {
    const NomeInSospeso& voce = *passo.voce;
    if (passo.cera && !passo.cartella && passo.copia.empty() && !voce.accantonato.empty()) {
        // No second link: the exchange, else a copy of the bytes.
        bool assente = false;
        const int errore = ScambiaColPrecedente(passo, &assente);
        if (!assente) return errore;
        int copiato = 0;
        passo.copia = CopiaDeiByte(voce.destinazione, &copiato, &passo.perche);
        if (passo.copia.empty()) return copiato;
    }
    if (const int errore = GuastoDiProva(OperazioneUscita::Nome, voce.destinazione)) return errore;
    if (voce.accantonato.empty()) {
        // Removed: moved aside, to come back if a later name fails.
        if (!passo.cera) return 0;
        if (passo.cartella) return EISDIR;
        int errore = 0;
        passo.copia = SpostaDiRiserva(voce.destinazione, voce.destinazione, &errore);
        if (passo.copia.empty()) return errore == ENOENT ? 0 : errore;
    } else if (::rename(voce.accantonato.c_str(), voce.destinazione.c_str()) != 0) {
        return errno;
    } else {
        NomeAndato(voce.accantonato);
    }
    passo.fatto = true;
    return 0;
}

// The copies that runs could not put back, found in the folders of a commit, and
// named when it ends: a name that was empty and that the commit gave a file is
// said to hold it now.
struct Custodite {
    std::vector<CopiaCustodita> copie;
    const std::vector<NomeInSospeso>& nomi;
    bool dati = false;  // the names have their files
    ~Custodite() {
        for (CopiaCustodita& copia : copie) {
            if (!dati || !copia.vuoto) continue;
            for (const NomeInSospeso& voce : nomi) {
                if (voce.accantonato.empty() || CartellaDi(voce.destinazione) != copia.cartella ||
                    PrefissoAvanzo(voce.destinazione) != copia.prefisso)
                    continue;
                copia.nome = TestoStampabile(voce.destinazione);
                copia.riempito = voce.regola == RegolaCartella ? "the new workbook" : "the command's new file";
            }
        }
        DiLeCopieCustodite(copie);
    }
};

// The outermost run's files take their names. On a failure every name is put
// back and the error raised; the files set aside that were not used are left to
// the caller to drop.
void DaiINomi(std::vector<NomeInSospeso>& nomi) {
    // Every new file is on the disk before any takes a name.
    for (const NomeInSospeso& voce : nomi)
        if (!voce.accantonato.empty()) SincronizzaFile(voce.accantonato, voce.destinazione);

    // Another run committing into these folders finishes first: two runs of one
    // workbook never mix their files.
    std::vector<std::string> destinazioni;
    destinazioni.reserve(nomi.size());
    for (const NomeInSospeso& voce : nomi) destinazioni.push_back(voce.destinazione);
    const BloccoCartelleUscita blocco(destinazioni);

    // What ended runs left there goes, each folder read once. The copies that runs
    // could not put back are named once the names are all done, or all back.
    std::set<std::string> cartelle;
    for (const NomeInSospeso& voce : nomi) cartelle.insert(CartellaDi(voce.destinazione));
    Custodite custodite{{}, nomi};
    for (const std::string& cartella : cartelle) {
        std::vector<CopiaCustodita> copie = TogliAvanziDellaCartella(cartella);
        custodite.copie.insert(custodite.copie.end(), copie.begin(), copie.end());
    }

    // A name that this user could not replace or remove (another's file in a
    // folder with the sticky bit, which may have come since its output began)
    // fails the commit before any file is linked or copied aside: that second
    // name could not be removed either.
    for (const NomeInSospeso& voce : nomi) ControllaNomeCondiviso(voce.destinazione);

    std::vector<Passo> passi;
    passi.reserve(nomi.size());
    struct Pulizia {
        std::vector<Passo>& passi;
        ~Pulizia() {
            for (const Passo& p : passi) Togli(p.copia);
        }
    } pulizia{passi};
    for (NomeInSospeso& voce : nomi) {
        Passo passo;
        passo.voce = &voce;
        struct stat s{};
        passo.cera = ::lstat(voce.destinazione.c_str(), &s) == 0;
        passo.cartella = passo.cera && S_ISDIR(s.st_mode);
        if (passo.cera && !passo.cartella && !voce.accantonato.empty())
            passo.copia = CopiaDiRiserva(voce.destinazione);
        passi.push_back(std::move(passo));
    }
    for (Passo& passo : passi) {
        if (const int errore = DaiIlNome(passo)) {
            try {
                if (!passo.perche.empty()) SollevaPerFile(ErrAccessoPercorso, passo.voce->destinazione, passo.perche);
                Solleva(passo.voce->destinazione, errore);
            } catch (...) {
                SollevaDopoIlRipristino(passi, std::current_exception());
            }
        }
    }
    // The new names are on the disk too before the run says it is done.
    for (const std::string& cartella : cartelle) {
        try {
            SincronizzaCartella(cartella);
        } catch (...) {
            SollevaDopoIlRipristino(passi, std::current_exception());
        }
    }
    custodite.dati = true;
}

} // namespace

CorsaUscite::CorsaUscite() : livello_(Aperta().livelli.size()) {
    Corsa& corsa = Aperta();
    corsa.livelli.push_back({corsa.nomi.size(), {}, {}, corsa.riserve.size()});
}

CorsaUscite::~CorsaUscite() {
    if (confermata_) return;
    Corsa& corsa = Aperta();
    // Runs end in the reverse order of their beginning; one that is gone already
    // (confirmed) leaves nothing to do.
    if (corsa.livelli.size() != livello_ + 1) return;
    Annulla(corsa);
    if (corsa.livelli.empty()) {
        corsa.nomi.clear();
        corsa.indice.clear();
        corsa.tenuti.clear();
        corsa.riserve.clear();
    }
}

void CorsaUscite::Conferma() {
    Corsa& corsa = Aperta();
    if (confermata_ || corsa.livelli.size() != livello_ + 1) return;
    if (corsa.livelli.back().guasto) std::rethrow_exception(corsa.livelli.back().guasto);
    if (livello_ > 0) {
        Unisci(corsa);
        confermata_ = true;
        return;
    }
    DaiINomi(corsa.nomi);
    confermata_ = true;
    // The files the command wrote; the saved workbook is none of them.
    for (const NomeInSospeso& voce : corsa.nomi)
        if (!voce.accantonato.empty() && voce.regola != RegolaCartella) RegistraFileScritto(voce.destinazione);
    corsa.livelli.clear();
    corsa.nomi.clear();
    corsa.indice.clear();
    corsa.tenuti.clear();
    corsa.riserve.clear();
}

bool CorsaUsciteAperta() { return !Aperta().livelli.empty(); }

UsciteConUnNome::UsciteConUnNome(std::string prima, std::string seconda, std::string percorso, bool cartella)
    : ErroreRuntime(ErrFileGiaEsistente,
                    DescrizioneErrore(ErrFileGiaEsistente) + ": " +
                        (cartella ? "a file of the run with the name of the workbook"
                                  : "two files of the run with the same name") +
                        " (" + Unite(prima, seconda) + "): '" + percorso + "'"),
      prima_(std::move(prima)), seconda_(std::move(seconda)), percorso_(std::move(percorso)), cartella_(cartella) {}

std::string UsciteConUnNome::Etichette() const { return Unite(prima_, seconda_); }

void RegistraAccantonato(const std::string& destinazione, const std::string& accantonato,
                         const std::string& regola) {
    // A writer that gives no rule names the file by its path.
    const std::string propria = regola.empty() ? Chiave(destinazione) : regola;
    const Luogo luogo = LuogoDi(destinazione);
    try {
        ControllaRegola(luogo, propria, destinazione);
    } catch (...) {
        Togli(accantonato);
        throw;
    }
    const std::size_t i = IndiceVoce(destinazione);
    Cambia(i, accantonato, propria);
    Aperta().nomi[i].luogo = luogo;
}

void RiservaPerLaCartella(const std::string& destinazione, const std::string& etichetta) {
    Corsa& corsa = Aperta();
    if (corsa.livelli.empty()) return;
    Luogo luogo = LuogoDi(destinazione);
    ControllaRegola(luogo, RegolaCartella, destinazione, etichetta);
    corsa.riserve.push_back({std::move(luogo), RegolaCartella, etichetta, {}});
}

void AnnunciaUscita(const std::string& destinazione, const std::string& regola) {
    Corsa& corsa = Aperta();
    if (corsa.livelli.empty()) return;
    const std::string propria = regola.empty() ? Chiave(destinazione) : regola;
    Luogo luogo = LuogoDi(destinazione);
    ControllaRegola(luogo, propria, destinazione, {}, true);
    corsa.riserve.push_back({std::move(luogo), propria, {}, destinazione});
}

std::string PercorsoDaLeggere(const std::string& percorso) {
    if (!CorsaUsciteAperta()) return percorso;
    const NomeInSospeso* voce = Trova(percorso);
    return voce ? voce->accantonato : percorso;
}

void RimuoviFile(const std::string& percorso, const std::string& regola) {
    ControllaNomeCondiviso(percorso);
    if (!CorsaUsciteAperta()) {
        if (::unlink(percorso.c_str()) == 0) return;
        SollevaPerFile(errno == ENOENT ? ErrFileNonTrovato : ErrAccessoPercorso, percorso);
    }
    // What another rule set aside for that file would be lost with it: refused as
    // a second output there would be, and the run told, as a writer tells it. A
    // name reserved for the workbook loses nothing: the workbook is saved later.
    if (!regola.empty()) {
        try {
            ControllaAccantonati(LuogoDi(percorso), regola, percorso);
        } catch (...) {
            SegnalaGuastoUscita(std::current_exception());
            throw;
        }
    }
    if (const NomeInSospeso* voce = Trova(percorso)) {
        if (voce->accantonato.empty()) SollevaPerFile(ErrFileNonTrovato, percorso);
        Cambia(IndiceVoce(percorso), {}, {});
        return;
    }
    struct stat s{};
    if (::lstat(percorso.c_str(), &s) != 0) SollevaPerFile(ErrFileNonTrovato, percorso);
    // What could not be removed now could not be then: said now, while the run can
    // still tell it where it happens.
    if (::access(CartellaDi(percorso).c_str(), W_OK | X_OK) != 0) SollevaPerFile(ErrAccessoPercorso, percorso);
    IndiceVoce(percorso);
}

void SegnalaGuastoUscita(std::exception_ptr guasto) {
    Corsa& corsa = Aperta();
    if (corsa.livelli.empty() || corsa.livelli.back().guasto) return;
    corsa.livelli.back().guasto = std::move(guasto);
}

void TieniFinoAllaFine(std::shared_ptr<void> oggetto) {
    Corsa& corsa = Aperta();
    if (!corsa.livelli.empty()) corsa.tenuti.push_back(std::move(oggetto));
}

} // namespace runtime
