/*
 * Per-application INI settings, read and rewritten whole on each call. Leggi checks the folder and
 * file, loads the bytes and splits them into a prologue and sections of lines that keep their
 * original text. The public functions look up or edit that structure, and Scrivi serialises it
 * again and replaces the file through a temporary name. Apart from the once-per-path report set,
 * nothing survives between calls, so every read sees the file as it is now. A FileImpostazioni
 * with a problem gives only defaults and makes every write refuse. Section and key names compare
 * without regard to case, the first match winning.
 */
#include "platform/os/Impostazioni.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/Sistema.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace os {
namespace {

// One line of a settings file. Lines that are not entries (comments, blank
// lines, lines of other tools) are kept as they were read; so is an entry that
// nothing changed.
struct Riga {
    std::string testo;   // as read, without its line end; empty for an entry made here
    // True only for key=value lines inside a section; chiave and valore mean something only then.
    bool voce = false;
    std::string chiave;
    std::string valore;
};

struct Sezione {
    std::string nome;
    std::string intestazione;  // "[nome]" as read; empty for a section made here
    std::vector<Riga> righe;
};

struct FileImpostazioni {
    std::vector<Riga> prologo;  // lines before the first section
    std::vector<Sezione> sezioni;
    // Why the file may not be rewritten; none when it was read whole or is absent.
    std::optional<std::string> problema;
    std::string percorsoProblema;  // the folder or file the problem is about
};

// Each folder or file with a problem is reported once per process.
void Segnala(const std::string& percorso, const std::string& messaggio) {
    // Keyed by path, so after the first message about a file, later ones about it, such as a
    // second damaged line, are silent.
    static std::set<std::string> segnalati;
    if (!segnalati.insert(percorso).second) return;
    std::cerr << "Rotavia: " << messaggio << "\n";
}

// Escapes only backslash, LF and CR, so a value always fits on one line and Ripristina gives it
// back exactly.
std::string Scappa(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out.push_back(c);
    }
    return out;
}

std::string Ripristina(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash before any other character gives that character, so a hand-written "C:\temp"
        // reads as "C:temp"; a final lone backslash stays.
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out.push_back(c == 'n' ? '\n' : c == 'r' ? '\r' : c);
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Why the settings folder must not be used; none when it is the user's own
// folder or does not exist yet.
std::optional<std::string> ProblemaCartella(const std::string& cartella) {
    std::string problema = ProblemaCartellaPrivata(EsaminaCartellaPrivata(cartella));
    if (problema.empty()) return std::nullopt;
    return problema;
}

// The whole content of the file, opened without following a link and only when
// it is a regular file of the user's; the reason when it cannot be read whole.
std::optional<std::string> LeggiByte(const std::string& percorso, std::string& byte) {
    // O_NONBLOCK keeps the open of a FIFO from waiting before the regular-file check rejects it;
    // ELOOP under O_NOFOLLOW means the name is a symbolic link. A missing file is no problem:
    // empty content, the defaults.
    int fd = open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP) return "is a symbolic link";
        return std::string("cannot be read (") + std::strerror(errno) + ")";
    }
    struct stat st {};
    std::optional<std::string> problema;
    if (fstat(fd, &st) != 0) problema = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(st.st_mode)) problema = "is not a regular file";
    else if (st.st_uid != geteuid()) problema = "belongs to another user";
    char buffer[8192];
    // Skipped when a problem is already known; the descriptor is closed after the loop in every
    // case.
    while (!problema) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            problema = std::string("cannot be read whole (") + std::strerror(errno) + ")";
        } else {
            byte.append(buffer, std::size_t(n));
        }
    }
    close(fd);
    return problema;
}

std::string PercorsoFile(const std::string& cartella, const std::string& applicazione) {
    return cartella + "/" + applicazione + ".ini";
}

FileImpostazioni Leggi(const std::string& applicazione) {
    FileImpostazioni f;
    const std::string cartella = CartellaImpostazioni();
    if (cartella.empty()) {
        f.problema = "has no folder: neither $HOME nor the password database gives a home folder";
        f.percorsoProblema = applicazione + ".ini";
        Segnala(f.percorsoProblema, "the settings file " + f.percorsoProblema + " " + *f.problema +
                                        "; the defaults are used and nothing is saved.");
        return f;
    }
    if (auto p = ProblemaCartella(cartella)) {
        f.problema = *p;
        f.percorsoProblema = cartella;
        Segnala(cartella, "the settings folder " + cartella + " " + *p +
                              "; it is not used: the defaults stand in for its settings and nothing is saved there.");
        return f;
    }
    const std::string percorso = PercorsoFile(cartella, applicazione);
    std::string byte;
    if (auto p = LeggiByte(percorso, byte)) {
        f.problema = *p;
        f.percorsoProblema = percorso;
        Segnala(percorso, "the settings file " + percorso + " " + *p +
                              "; it is not used and is kept as it is: the defaults stand in for its settings.");
        return f;
    }
    if (byte.find('\0') != std::string::npos) {
        std::size_t riga = 1;
        for (std::size_t i = 0; i < byte.find('\0'); ++i) riga += byte[i] == '\n';
        f.problema = "is damaged (binary content at line " + std::to_string(riga) + ")";
        f.percorsoProblema = percorso;
        Segnala(percorso, "the settings file " + percorso + " " + *f.problema +
                              "; it is not used and is kept as it is: the defaults stand in for its settings.");
        return f;
    }
    std::size_t inizio = 0;
    int numero = 0;
    while (inizio < byte.size()) {
        std::size_t fine = byte.find('\n', inizio);
        if (fine == std::string::npos) fine = byte.size();
        Riga r;
        r.testo = byte.substr(inizio, fine - inizio);
        inizio = fine + 1;
        ++numero;
        // The CR is dropped so CRLF files parse the same; a rewrite ends every line with LF only.
        if (!r.testo.empty() && r.testo.back() == '\r') r.testo.pop_back();
        const std::string pulita = runtime::TogliSpazi(r.testo);
        // The name is what lies between the brackets, untrimmed: "[ Rete ]" gives " Rete ". The
        // header text is kept apart, not among the lines.
        if (!pulita.empty() && pulita.front() == '[' && pulita.back() == ']') {
            f.sezioni.push_back({pulita.substr(1, pulita.size() - 2), r.testo, {}});
            continue;
        }
        std::vector<Riga>& righe = f.sezioni.empty() ? f.prologo : f.sezioni.back().righe;
        const std::size_t uguale = r.testo.find('=');
        if (!pulita.empty() && pulita[0] != ';' && pulita[0] != '#') {
            // A line with no '=' or before any section is kept verbatim with voce false: written
            // back unchanged, never read as an entry.
            if (uguale == std::string::npos || f.sezioni.empty()) {
                Segnala(percorso, "the settings file " + percorso + " is damaged at line " + std::to_string(numero) +
                                      "; the line is kept, and the defaults stand in for what it meant.");
            } else {
                r.voce = true;
                // Only the key is trimmed; the value keeps its spaces, so "k = v" gives the value
                // " v".
                r.chiave = runtime::TogliSpazi(r.testo.substr(0, uguale));
                r.valore = Ripristina(r.testo.substr(uguale + 1));
            }
        }
        righe.push_back(std::move(r));
    }
    return f;
}

void AggiungiRiga(std::string& out, const Riga& r) {
    // Entries made or changed here have no text and are written as key=value; every other line
    // goes back as read.
    if (r.testo.empty() && r.voce) out += r.chiave + "=" + Scappa(r.valore);
    else out += r.testo;
    out += '\n';
}

bool ScriviByte(const std::string& percorso, const std::string& byte) {
    // Beside the file, so the rename stays on one file system.
    const std::string temporaneo = percorso + ".tmp" + std::to_string(getpid());
    int fd = open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t scritti = 0;
    bool ok = true;
    while (ok && scritti < byte.size()) {
        ssize_t n = write(fd, byte.data() + scritti, byte.size() - scritti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else scritti += std::size_t(n);
    }
    // fsync comes before the rename so the name never points at content not yet on disk; any
    // failure removes the temporary and leaves the old file.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporaneo.c_str(), percorso.c_str()) != 0) {
        unlink(temporaneo.c_str());
        return false;
    }
    return true;
}

// Rewrites the file with what f holds now. A file that was not read whole is
// never rewritten: the entries it holds beyond what could be read would be lost.
bool Scrivi(const std::string& applicazione, const FileImpostazioni& f, const std::string& cosa) {
    if (f.problema) {
        // The path names a file when it ends in ".ini", as Leggi sets it, otherwise the folder.
        std::cerr << "Rotavia: cannot save " << cosa << ": the settings "
                  << (f.percorsoProblema.ends_with(".ini") ? "file " : "folder ") << f.percorsoProblema << " "
                  << *f.problema << ", and it is kept as it is.\n";
        return false;
    }
    const std::string cartella = CartellaImpostazioni();
    if (!CreaCartellaConGenitori(cartella, 0700)) {
        std::cerr << "Rotavia: cannot save " << cosa << ": cannot create the settings folder " << cartella << " ("
                  << std::strerror(errno) << ")\n";
        return false;
    }
    // The folder as it stands after creation is judged by the same rule as for reading.
    if (auto p = ProblemaCartella(cartella)) {
        std::cerr << "Rotavia: cannot save " << cosa << ": the settings folder " << cartella << " " << *p << ".\n";
        return false;
    }
    std::string byte;
    for (const Riga& r : f.prologo) AggiungiRiga(byte, r);
    for (const Sezione& s : f.sezioni) {
        // A section made here has no header text, so "[nome]" is written.
        byte += s.intestazione.empty() ? "[" + s.nome + "]" : s.intestazione;
        byte += '\n';
        for (const Riga& r : s.righe) AggiungiRiga(byte, r);
    }
    const std::string percorso = PercorsoFile(cartella, applicazione);
    if (!ScriviByte(percorso, byte)) {
        std::cerr << "Rotavia: cannot save " << cosa << ": cannot write the settings file " << percorso << "\n";
        return false;
    }
    return true;
}

std::string Descrizione(const std::string& sezione, const std::string& chiave) {
    return chiave.empty() ? "[" + sezione + "]" : "[" + sezione + "] " + chiave;
}

Sezione* TrovaSezione(FileImpostazioni& f, const std::string& nome) {
    for (auto& s : f.sezioni)
        if (runtime::UgualeSenzaMaiuscole(s.nome, nome)) return &s;
    return nullptr;
}

Riga* TrovaVoce(Sezione& s, const std::string& chiave) {
    for (auto& r : s.righe)
        if (r.voce && runtime::UgualeSenzaMaiuscole(r.chiave, chiave)) return &r;
    return nullptr;
}

} // namespace

std::string CartellaImpostazioni() {
    // ROTAVIA_CONFIG_DIR as given comes first, then $XDG_CONFIG_HOME/Rotavia, then the home
    // folder; an empty variable counts as unset.
    if (const char* forzata = std::getenv("ROTAVIA_CONFIG_DIR"); forzata && *forzata) return forzata;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/Rotavia";
    // Without $HOME (a service, a scheduled job) the home folder still comes from
    // the password database: never a shared folder that another user could fill.
    std::string home = CartellaHome();
    if (home.empty()) return {};
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // After trailing slashes go, "/home/u//" gives "/home/u/.config/Rotavia" and a home of "/"
    // gives "/.config/Rotavia".
    return (home == "/" ? "" : home) + "/.config/Rotavia";
}

std::string LeggiImpostazione(const std::string& applicazione, const std::string& sezione,
                              const std::string& chiave, const std::string& predefinito) {
    // The file is read again on each call, so a change made by another process is seen at once.
    FileImpostazioni f = Leggi(applicazione);
    Sezione* s = TrovaSezione(f, sezione);
    if (!s) return predefinito;
    Riga* r = TrovaVoce(*s, chiave);
    return r ? r->valore : predefinito;
}

long LeggiImpostazioneNumero(const std::string& applicazione, const std::string& sezione,
                             const std::string& chiave, long predefinito) {
    std::string testo = LeggiImpostazione(applicazione, sezione, chiave, {});
    double v = 0;
    if (testo.empty() || !runtime::LeggeComeNumero(testo, &v)) return predefinito;
    // Values outside the 32-bit signed range give the default, e.g. "3000000000".
    if (v < -2147483648.0 || v > 2147483647.0) return predefinito;
    return runtime::InteroLungo(v);
}

bool SalvaImpostazione(const std::string& applicazione, const std::string& sezione,
                       const std::string& chiave, const std::string& valore) {
    FileImpostazioni f = Leggi(applicazione);
    Sezione* s = TrovaSezione(f, sezione);
    if (!s) {
        // A new section starts after a blank line, as the file's own sections do.
        std::vector<Riga>& ultime = f.sezioni.empty() ? f.prologo : f.sezioni.back().righe;
        // The blank line is added only when the preceding line is not blank, so an existing blank
        // is not doubled.
        if (!ultime.empty() && !runtime::TogliSpazi(ultime.back().testo).empty()) ultime.push_back({});
        f.sezioni.push_back({sezione, {}, {}});
        s = &f.sezioni.back();
    }
    if (Riga* esistente = TrovaVoce(*s, chiave)) {
        esistente->valore = valore;
        // Clearing the text makes the line be written as key=value: its original spacing is lost,
        // while the key keeps the spelling read from the file.
        esistente->testo.clear();
    } else {
        // After the section's last entry: blank lines and comments that follow it
        // stay where they are.
        auto dopo = s->righe.end();
        while (dopo != s->righe.begin() && !std::prev(dopo)->voce) --dopo;
        // The walk back stops after the last entry, e.g. [a=1, ;note, blank] puts the new one
        // after a=1; reaching the start means there are no entries, and it goes at the end.
        if (dopo == s->righe.begin()) dopo = s->righe.end();
        Riga r;
        r.voce = true;
        r.chiave = chiave;
        r.valore = valore;
        s->righe.insert(dopo, std::move(r));
    }
    return Scrivi(applicazione, f, "the setting " + Descrizione(sezione, chiave));
}

bool CancellaImpostazione(const std::string& applicazione, const std::string& sezione,
                          const std::string& chiave) {
    FileImpostazioni f = Leggi(applicazione);
    const std::string cosa = "the removal of " + Descrizione(sezione, chiave);
    // With a problem, Scrivi only reports and returns false: the removal is refused, not skipped.
    if (f.problema) return Scrivi(applicazione, f, cosa);
    // Only the first section matching the name is edited, and a later duplicate keeps its lines;
    // when none matches, true is returned without writing.
    for (auto it = f.sezioni.begin(); it != f.sezioni.end(); ++it) {
        if (!runtime::UgualeSenzaMaiuscole(it->nome, sezione)) continue;
        if (chiave.empty()) {
            // An empty key removes the section with all its lines, comments included.
            f.sezioni.erase(it);
        } else {
            // Every entry with the key in that section goes, duplicates included.
            std::erase_if(it->righe,
                          [&](const Riga& r) { return r.voce && runtime::UgualeSenzaMaiuscole(r.chiave, chiave); });
        }
        return Scrivi(applicazione, f, cosa);
    }
    return true;
}

std::vector<std::string> SezioniImpostazioni(const std::string& applicazione) {
    FileImpostazioni f = Leggi(applicazione);
    std::vector<std::string> nomi;
    // Names as read, duplicates included; a file with a problem gives an empty list.
    for (const auto& s : f.sezioni) nomi.push_back(s.nome);
    return nomi;
}

std::vector<std::string> ChiaviImpostazioni(const std::string& applicazione, const std::string& sezione) {
    FileImpostazioni f = Leggi(applicazione);
    std::vector<std::string> chiavi;
    if (Sezione* s = TrovaSezione(f, sezione))
        for (const auto& r : s->righe)
            if (r.voce) chiavi.push_back(r.chiave);
    return chiavi;
}

} // namespace os
