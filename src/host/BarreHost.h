#pragma once
// The host's command bars from one run to the next: the toolbars added and the
// controls added to its built-in bars are kept in a file of the settings folder,
// written when the host ends and read when it starts. Click handlers are not
// kept: an add-in subscribes again when it connects.
#include <ostream>
#include <string>
#include <vector>

#include "platform/spreadsheet/Application.h"

namespace host {

// The file: "BarreComandi.xml" in the settings folder.
std::string FileBarre();

// Puts the bars of the file into the application. A missing file (the host's
// first run) or a damaged one leaves the host's own bars, with a message on log.
void CaricaBarre(const spreadsheet::Application& app, const std::string& file, std::ostream& log);

// Writes the application's bars into the file (a new file put in place of the
// old one); a failure is reported on log and leaves the old file.
void SalvaBarre(const spreadsheet::Application& app, const std::string& file, std::ostream& log);

// A control that code added to the host's bars: every control of a toolbar added,
// and a control added to a built-in bar with all it holds, in the order of the
// bars and controls. Its path is the captions from the toolbar's name, or from
// the control added to the built-in bar, down to its own.
struct ControlloAggiunto {
    spreadsheet::CommandBarControl controllo;
    std::vector<std::string> percorso;
    bool barraStrumenti = false;  // on a toolbar added, not on a built-in bar

    // The captions joined by "/".
    std::string Percorso() const;
};
std::vector<ControlloAggiunto> ControlliAggiunti(const spreadsheet::Application& app);

// One line per control added: "menu" or "toolbar", "button" or "popup", its path,
// "enabled" or "disabled", and "ticked" for a button that is down.
void ElencaControlliAggiunti(const spreadsheet::Application& app, std::ostream& out);

} // namespace host
