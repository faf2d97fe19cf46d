#include "platform/os/Impostazioni.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace os {
namespace {

struct Voce {
    std::string chiave;
    std::string valore;
};
struct Sezione {
    std::string nome;
    std::vector<Voce> voci;
};
using Contenuto = std::vector<Sezione>;

std::string PercorsoFile(const std::string& applicazione) {
    return CartellaImpostazioni() + "/" + applicazione + ".ini";
}

// Each damaged file is reported once per process.
void Segnala(const std::string& percorso, const std::string& problema) {
    static std::set<std::string> segnalati;
    if (!segnalati.insert(percorso).second) return;
    std::cerr << "Rotavia: settings file " << percorso << " " << problema
              << "; the defaults are used where it cannot be read.\n";
}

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
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out.push_back(c == 'n' ? '\n' : c == 'r' ? '\r' : c);
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

Contenuto Leggi(const std::string& percorso) {
    Contenuto c;
    std::ifstream in(percorso, std::ios::binary);
    if (!in) {
        if (access(percorso.c_str(), F_OK) == 0) Segnala(percorso, "cannot be read");
        return c;
    }
    std::string riga;
    int numero = 0;
    while (std::getline(in, riga)) {
        ++numero;
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.find('\0') != std::string::npos) {
            Segnala(percorso, "is damaged (binary content at line " + std::to_string(numero) + ")");
            return {};
        }
        std::string pulita = runtime::TogliSpazi(riga);
        if (pulita.empty() || pulita[0] == ';' || pulita[0] == '#') continue;
        if (pulita.front() == '[' && pulita.back() == ']') {
            c.push_back({pulita.substr(1, pulita.size() - 2), {}});
            continue;
        }
        std::size_t uguale = riga.find('=');
        if (uguale == std::string::npos || c.empty()) {
            Segnala(percorso, "is damaged at line " + std::to_string(numero));
            continue;
        }
        c.back().voci.push_back({runtime::TogliSpazi(riga.substr(0, uguale)), Ripristina(riga.substr(uguale + 1))});
    }
    return c;
}

bool CreaCartelle(const std::string& cartella) {
    std::string parziale;
    std::stringstream ss(cartella);
    std::string pezzo;
    if (!cartella.empty() && cartella[0] == '/') parziale = "";
    while (std::getline(ss, pezzo, '/')) {
        if (pezzo.empty()) continue;
        parziale += "/" + pezzo;
        if (mkdir(parziale.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool Scrivi(const std::string& applicazione, const Contenuto& c) {
    std::string cartella = CartellaImpostazioni();
    std::string percorso = PercorsoFile(applicazione);
    if (!CreaCartellaImpostazioni()) {
        std::cerr << "Rotavia: cannot create the settings folder " << cartella << "\n";
        return false;
    }
    std::string temporaneo = percorso + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
        for (const auto& s : c) {
            out << "[" << s.nome << "]\n";
            for (const auto& v : s.voci) out << v.chiave << "=" << Scappa(v.valore) << "\n";
            out << "\n";
        }
        if (!out.good()) {
            std::remove(temporaneo.c_str());
            std::cerr << "Rotavia: cannot write the settings file " << percorso << "\n";
            return false;
        }
    }
    if (std::rename(temporaneo.c_str(), percorso.c_str()) != 0) {
        std::remove(temporaneo.c_str());
        std::cerr << "Rotavia: cannot write the settings file " << percorso << "\n";
        return false;
    }
    return true;
}

Sezione* TrovaSezione(Contenuto& c, const std::string& nome) {
    for (auto& s : c)
        if (runtime::UgualeSenzaMaiuscole(s.nome, nome)) return &s;
    return nullptr;
}

Voce* TrovaVoce(Sezione& s, const std::string& chiave) {
    for (auto& v : s.voci)
        if (runtime::UgualeSenzaMaiuscole(v.chiave, chiave)) return &v;
    return nullptr;
}

} // namespace

bool CreaCartellaImpostazioni() { return CreaCartelle(CartellaImpostazioni()); }

std::string CartellaImpostazioni() {
    if (const char* forzata = std::getenv("ROTAVIA_CONFIG_DIR"); forzata && *forzata) return forzata;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/Rotavia";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/Rotavia";
}

std::string LeggiImpostazione(const std::string& applicazione, const std::string& sezione,
                              const std::string& chiave, const std::string& predefinito) {
    Contenuto c = Leggi(PercorsoFile(applicazione));
    Sezione* s = TrovaSezione(c, sezione);
    if (!s) return predefinito;
    Voce* v = TrovaVoce(*s, chiave);
    return v ? v->valore : predefinito;
}

long LeggiImpostazioneNumero(const std::string& applicazione, const std::string& sezione,
                             const std::string& chiave, long predefinito) {
    std::string testo = LeggiImpostazione(applicazione, sezione, chiave, {});
    double v = 0;
    if (testo.empty() || !runtime::LeggeComeNumero(testo, &v)) return predefinito;
    if (v < -2147483648.0 || v > 2147483647.0) return predefinito;
    return runtime::InteroLungo(v);
}

bool SalvaImpostazione(const std::string& applicazione, const std::string& sezione,
                       const std::string& chiave, const std::string& valore) {
    Contenuto c = Leggi(PercorsoFile(applicazione));
    Sezione* s = TrovaSezione(c, sezione);
    if (!s) {
        c.push_back({sezione, {}});
        s = &c.back();
    }
    if (Voce* v = TrovaVoce(*s, chiave)) v->valore = valore;
    else s->voci.push_back({chiave, valore});
    return Scrivi(applicazione, c);
}

bool CancellaImpostazione(const std::string& applicazione, const std::string& sezione,
                          const std::string& chiave) {
    Contenuto c = Leggi(PercorsoFile(applicazione));
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (!runtime::UgualeSenzaMaiuscole(it->nome, sezione)) continue;
        if (chiave.empty()) {
            c.erase(it);
        } else {
            auto& voci = it->voci;
            std::erase_if(voci, [&](const Voce& v) { return runtime::UgualeSenzaMaiuscole(v.chiave, chiave); });
        }
        return Scrivi(applicazione, c);
    }
    return true;
}

std::vector<std::string> ChiaviImpostazioni(const std::string& applicazione, const std::string& sezione) {
    Contenuto c = Leggi(PercorsoFile(applicazione));
    std::vector<std::string> chiavi;
    if (Sezione* s = TrovaSezione(c, sezione))
        for (const auto& v : s->voci) chiavi.push_back(v.chiave);
    return chiavi;
}

} // namespace os

namespace os {

std::vector<std::string> SezioniImpostazioni(const std::string& applicazione) {
    Contenuto c = Leggi(PercorsoFile(applicazione));
    std::vector<std::string> nomi;
    for (const auto& s : c) nomi.push_back(s.nome);
    return nomi;
}

} // namespace os
