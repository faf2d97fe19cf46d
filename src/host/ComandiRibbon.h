#pragma once
// The commands an add-in puts on the host's ribbon, as the host reads them from
// the add-in's ribbon description, finds them by name and runs them.
#include <string>
#include <vector>

#include "platform/os/AddIn.h"

namespace host {

struct ComandoHost {
    std::string id;
    // The labels from the tab down to the command's own, as shown.
    std::vector<std::string> percorso;
    std::string azione;  // the member called when it is clicked
    std::string stato;   // a check box: the member that gives its state; empty for a button
    os::OggettoAutomazione* oggetto = nullptr;

    // The labels joined by "/".
    std::string Percorso() const;
    bool Casella() const { return !stato.empty(); }
};

// The commands of a ribbon description, in document order. A description that
// cannot be read raises std::runtime_error.
std::vector<ComandoHost> ComandiDelRibbon(const std::string& xml, os::OggettoAutomazione* oggetto);

// The ribbon commands of every connected add-in that offers a ribbon.
std::vector<ComandoHost> ComandiDegliAddIn(const std::vector<os::OggettoAutomazione*>& addIn);

// The command a name stands for: its id, its label path, or the end of its label
// path down to the label alone; an exact match first, then one ignoring case.
// None, or more than one, is a usage error (ErroreUso).
const ComandoHost& TrovaComando(const std::vector<ComandoHost>& comandi, const std::string& nome);

// A click: a button's member is called; a check box is toggled (its state is
// asked for, then its member is called with the other state).
void EseguiComando(const ComandoHost& comando);

// The state a check box shows.
bool StatoCasella(const ComandoHost& comando);

} // namespace host
