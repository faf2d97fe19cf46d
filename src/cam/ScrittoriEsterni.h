#pragma once
// The writers of the CAD and CAM export that the computation run calls at its end.
// That subsystem builds on this one, so the run reaches them through this table:
// the add-in fills it with the real writers when it connects, tests fill it with
// recorders. Until then each entry records its call and does nothing else (the run
// relies on nothing that they do).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cam/NomeUscita.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace ModPrincipale {

struct ScrittoriEsterni {
    // ModEsprit.ScriviFileEsprit: the three CAM point files of a plate cam.
    std::function<void(const spreadsheet::Application&)> ScriviFileEsprit;
    // ModEsprit.ScriviFileEspritSviluppo: the development point file of a drum cam.
    std::function<void(spreadsheet::Application&)> ScriviFileEspritSviluppo;
    // ModThink3.ScriviFilePT (cam type, radius, depth, application).
    std::function<void(int16_t&, const spreadsheet::Valore&, const spreadsheet::Valore&, spreadsheet::Application&)>
        ScriviFilePT;
    // ModVISI.ScriviFileVISI (point file, VISI file under its rule, cumulative line
    // counts from index 1); true when the file was completed.
    std::function<bool(std::string&, const NomeUscita&, std::array<double, 101>&)> ScriviFileVISI;
    // ModSolidEdge.ScriviFoglioSolidEdge (cam type, application).
    std::function<void(int16_t, const spreadsheet::Application&)> ScriviFoglioSolidEdge;
    // ModInventor.ScriviFoglioSpline360 (cam type, application).
    std::function<void(int16_t, const spreadsheet::Application&)> ScriviFoglioSpline360;
};

// Calls an entry of the table; an entry left empty (a writer that this build does
// not have) is skipped, and the run goes on without its files.
template <class Voce, class... Argomenti>
void ChiamaSePresente(const Voce& voce, Argomenti&&... argomenti) {
    if (voce) voce(std::forward<Argomenti>(argomenti)...);
}

// The table the run uses.
ScrittoriEsterni& Scrittori();
// Entries that only record their call (the table a library holds until the add-in
// connects).
ScrittoriEsterni ScrittoriRegistratori();

// The calls recorded by the entries above: one line per call, its name and
// arguments ("ModThink3.ScriviFilePT 7 0 0").
std::vector<std::string>& ChiamateRegistrate();

} // namespace ModPrincipale
