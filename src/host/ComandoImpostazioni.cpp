// settings: the add-in's per-user settings, shown or set. A value is checked
// before it is stored, so that the add-in never meets one it cannot use.
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/Resoconto.h"
#include "platform/os/Impostazioni.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/Stringhe.h"
#include "services/ImpostazioniUtente.h"

namespace host {
namespace {

// One supported setting. nome is matched without regard to case; senzaValore is only shown to the
// user; controlla either returns the normalised text to store or throws.
struct Chiave {
    const char* nome;
    const char* senzaValore;  // what the add-in uses when the setting is missing
    // The value to store, or an ErroreUso naming what is wrong.
    std::string (*controlla)(const std::string& valore);
};

// Takes the whole string as a number in [minimo, massimo] and returns it re-formatted. For
// example, "07" gives "7". "+3", " 3" and "12x" fail because from_chars accepts no sign or space
// and must reach the end, and a value out of range for long fails through ec.
std::string Intero(const std::string& valore, long minimo, long massimo) {
    long n = 0;
    const char* fine = valore.data() + valore.size();
    const auto [p, ec] = std::from_chars(valore.data(), fine, n);
    if (valore.empty() || ec != std::errc() || p != fine || n < minimo || n > massimo)
        throw ErroreUso("\"" + valore + "\" is not a whole number from " + std::to_string(minimo) + " to " +
                        std::to_string(massimo));
    return std::to_string(n);
}

// Control characters, tab and newline included, are refused before the file system is touched. An
// empty name or a folder that does not exist is refused; otherwise the value stored is what
// os::PercorsoAssoluto returns for it.
std::string Cartella(const std::string& valore) {
    for (unsigned char c : valore)
        if (c < 0x20 || c == 0x7f) throw ErroreUso("a folder name with a control character is not accepted");
    if (valore.empty() || !os::CartellaEsiste(valore)) throw ErroreUso("no folder " + valore);
    return os::PercorsoAssoluto(valore);
}

// The order of this table is the order settings are listed in, and the order of the names in the
// "no setting" message.
const Chiave Chiavi[] = {
    {"DirXLT", "the installation folder", Cartella},
    {"Lingua", "0: the host's language", [](const std::string& v) { return Intero(v, 0, 3); }},
    {"ndecimali", "3", [](const std::string& v) { return Intero(v, 0, 16); }},
    {"dirArch", "the folder of DirXLT", Cartella},
    {"ModoArchivioME10", "0: off", [](const std::string& v) { return Intero(v, 0, 1); }},
};

// Finds a setting ignoring case, so "lingua" finds Lingua. An unknown name throws ErroreUso that
// lists every name in the table.
const Chiave& TrovaChiave(const std::string& nome) {
    for (const Chiave& c : Chiavi)
        if (runtime::Minuscolo(nome) == runtime::Minuscolo(c.nome)) return c;
    std::string elenco;
    for (const Chiave& c : Chiavi) elenco += std::string(elenco.empty() ? "" : ", ") + c.nome;
    throw ErroreUso("no setting " + nome + " (" + elenco + ")");
}

void Mostra(const Chiave& c) {
    // "\x01" is the default passed in, so a missing setting can be told apart from one stored as
    // an empty string. A stored value of exactly "\x01" would also print as not set.
    const std::string valore = os::LeggiImpostazione(ImpostazioniUtente::Applicazione, ImpostazioniUtente::Sezione,
                                                     c.nome, "\x01");
    if (valore == "\x01") std::cout << c.nome << "\t(not set: " << c.senzaValore << ")\n";
    else std::cout << c.nome << "\t" << runtime::TestoStampabile(valore) << "\n";  // as the settings file holds it
}

} // namespace

Comando AggiungiComandoImpostazioni(CLI::App& app) {
    struct Opzioni {
        std::string chiave;
        std::string valore;
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "settings", "Show the add-in's per-user settings, or one of them, or set one: DirXLT and dirArch (folders that\n"
                    "exist), Lingua (0 to 3: 0 the host's language, 1 Italian, 2 English, 3 German), ndecimali (0 to 16),\n"
                    "ModoArchivioME10 (1: the ME10 archive variant, with \"Salva su ME10\"; 0: off)");
    sotto->add_option("KEY", opzioni->chiave, "The setting");
    sotto->add_option("VALUE", opzioni->valore, "Its new value");
    // sotto is captured so count("VALUE") can tell a VALUE given as "" from none at all. An empty
    // value goes to controlla, and both checks reject it.
    return {sotto, [opzioni, sotto] {
                if (opzioni->chiave.empty()) {
                    for (const Chiave& c : Chiavi) Mostra(c);
                    return EsitoRiuscito;
                }
                const Chiave& c = TrovaChiave(opzioni->chiave);
                if (sotto->count("VALUE") == 0) {
                    Mostra(c);
                    return EsitoRiuscito;
                }
                // controlla throws before anything is written, so a rejected value leaves the
                // stored setting as it was. What is stored is the normalised form, not the text
                // typed.
                const std::string valore = c.controlla(opzioni->valore);
                // A failed store returns EsitoErrore with no message of its own here.
                if (!os::SalvaImpostazione(ImpostazioniUtente::Applicazione, ImpostazioniUtente::Sezione, c.nome,
                                           valore))
                    return EsitoErrore;
                AnnotaFatto(std::string("the setting ") + c.nome + " is stored");
                // Reads the value back from the store, so the line shown is what was actually
                // saved.
                Mostra(c);
                return EsitoRiuscito;
            }};
}

} // namespace host
