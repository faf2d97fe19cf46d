/*
 * Keeps two process-wide records made on first use: terminal errors, which accumulate until
 * cleared, and at most one status observer, replaced by each OsservaStato call.
 */
#include "platform/os/ResocontoComando.h"

namespace os {
namespace {

std::vector<std::string>& Errori() {
    static std::vector<std::string> errori;
    return errori;
}

std::function<void(const std::string&)>& Osservatore() {
    static std::function<void(const std::string&)> osservatore;
    return osservatore;
}

} // namespace

void SegnalaErroreTerminale(const std::string& descrizione) { Errori().push_back(descrizione); }

const std::vector<std::string>& ErroriTerminali() { return Errori(); }

void AzzeraErroriTerminali() { Errori().clear(); }

void SegnalaStato(const std::string& stato) {
    // An empty function means no observer, so the status is simply dropped.
    if (Osservatore()) Osservatore()(stato);
}

void OsservaStato(std::function<void(const std::string&)> osservatore) { Osservatore() = std::move(osservatore); }

bool StatoOsservato() { return static_cast<bool>(Osservatore()); }

} // namespace os
