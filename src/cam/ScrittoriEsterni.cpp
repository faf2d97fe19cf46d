/*
 * Builds the default writer table, where each entry only appends one text line, its writer's name
 * and arguments, to a shared static list. Scrittori hands out that table, created on first use, by
 * reference, so assigning to its entries replaces the writers for every caller.
 */
#include "cam/ScrittoriEsterni.h"

#include "platform/runtime/Numeri.h"

namespace ModPrincipale {

// A function-local static exists on first use whatever the order of static initialisation; the
// list only grows here.
std::vector<std::string>& ChiamateRegistrate() {
    static std::vector<std::string> chiamate;
    return chiamate;
}

ScrittoriEsterni ScrittoriRegistratori() {
    auto registra = [](std::string chiamata) { ChiamateRegistrate().push_back(std::move(chiamata)); };
    ScrittoriEsterni s;
    s.ScriviFileEsprit = [=](const spreadsheet::Application&) { registra("ModEsprit.ScriviFileEsprit"); };
    s.ScriviFileEspritSviluppo = [=](spreadsheet::Application&) { registra("ModEsprit.ScriviFileEspritSviluppo"); };
    s.ScriviFilePT = [=](int16_t& tipo, const spreadsheet::Valore& raggio, const spreadsheet::Valore& profondita,
                         spreadsheet::Application&) {
        registra("ModThink3.ScriviFilePT " + std::to_string(tipo) + " " + raggio.ComeTesto() + " " +
                 profondita.ComeTesto());
    };
    // Always reports the file as completed and leaves the line counts unchanged.
    s.ScriviFileVISI = [=](std::string& punti, const NomeUscita& visi, std::array<double, 101>&) {
        registra("ModVISI.ScriviFileVISI " + punti + " " + visi.percorso);
        return true;
    };
    s.ScriviFoglioSolidEdge = [=](int16_t tipo, const spreadsheet::Application&) {
        registra("ModSolidEdge.ScriviFoglioSolidEdge " + std::to_string(tipo));
    };
    s.ScriviFoglioSpline360 = [=](int16_t tipo, const spreadsheet::Application&) {
        registra("ModInventor.ScriviFoglioSpline360 " + std::to_string(tipo));
    };
    return s;
}

ScrittoriEsterni& Scrittori() {
    // Built once on the first call; later changes through the returned reference persist.
    static ScrittoriEsterni scrittori = ScrittoriRegistratori();
    return scrittori;
}

} // namespace ModPrincipale
