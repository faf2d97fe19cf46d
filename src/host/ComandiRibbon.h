#pragma once
// The commands a user may run: those an add-in puts on the host's ribbon, as the
// host reads them from the add-in's ribbon description, and the buttons code
// added to the host's command bars; found by name and run.
#include <string>
#include <vector>

#include "platform/os/AddIn.h"
#include "platform/spreadsheet/Application.h"

namespace host {

struct ComandoHost {
    std::string id;
    // The labels from the tab down to the command's own, as shown.
    std::vector<std::string> percorso;
    std::string azione;  // the member called when it is clicked
    std::string stato;   // a check box: the member that gives its state; empty for a button
    os::OggettoAutomazione* oggetto = nullptr;
    // A button of the command bars (its path from its toolbar or menu down, no id
    // and no member); Nothing for a ribbon command.
    spreadsheet::CommandBarControl pulsante;

    // The labels joined by "/".
    std::string Percorso() const;
    bool Casella() const { return !stato.empty(); }
    bool DiBarra() const { return static_cast<bool>(pulsante); }
};

// The commands of a ribbon description, in document order. A description that
// cannot be read raises std::runtime_error.
std::vector<ComandoHost> ComandiDelRibbon(const std::string& xml, os::OggettoAutomazione* oggetto);

// The ribbon commands of every connected add-in that offers a ribbon.
std::vector<ComandoHost> ComandiDegliAddIn(const std::vector<os::OggettoAutomazione*>& addIn);

// The buttons code added to the host's command bars, named by their whole path
// ("Rotavia/Disegna su CAD/ME10", "Rotavia (icone)/Leggi di moto").
std::vector<ComandoHost> ComandiDelleBarre(const spreadsheet::Application& app);

// The command a name stands for: a ribbon command's id, its label path, or the
// end of its label path down to the label alone; a button's whole path; an exact
// match first, then one ignoring case. None, or more than one, is a usage error
// (ErroreUso); so is a disabled button.
const ComandoHost& TrovaComando(const std::vector<ComandoHost>& comandi, const std::string& nome);

// A click: a ribbon button's member is called; a check box is toggled (its state
// is asked for, then its member is called with the other state); a button of the
// command bars raises its click event.
void EseguiComando(const ComandoHost& comando);

// The state a check box shows.
bool StatoCasella(const ComandoHost& comando);

} // namespace host
