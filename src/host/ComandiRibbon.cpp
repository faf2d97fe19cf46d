/*
 * Turns add-ins' ribbon descriptions and the buttons on the host's command bars into one list of
 * ComandoHost, finds a command by name and runs it. Raccogli walks the XML depth-first with a
 * stack of labels, so each command carries its ancestors' labels and its own. TrovaComando matches
 * through CorrispondentiPerNome with the names Nomi gives. EseguiComando either raises a bar
 * button's click or calls the add-in's members through its automation object.
 */
#include "host/ComandiRibbon.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "host/BarreHost.h"
#include "host/Esiti.h"
#include "host/RicercaPerNome.h"

namespace host {
namespace {

// The ribbon identifier the host asks for: its workbook window.
constexpr const char* IdRibbonCartella = "Rotavia.Host.Workbook";

// A label is pushed before its children are visited and popped after, so percorso on return is
// what it was on entry. Elements without a label add nothing to the path but are still searched,
// and a command's own children are visited too.
void Raccogli(const pugi::xml_node& nodo, std::vector<std::string>& percorso, os::OggettoAutomazione* oggetto,
              std::vector<ComandoHost>& comandi) {
    for (const pugi::xml_node& figlio : nodo.children()) {
        if (figlio.type() != pugi::node_element) continue;
        const pugi::xml_attribute etichetta = figlio.attribute("label");
        if (etichetta) percorso.push_back(etichetta.value());
        if (const pugi::xml_attribute azione = figlio.attribute("onAction")) {
            ComandoHost c;
            // A missing attribute yields an empty string, so a command with no getPressed is a
            // plain button.
            c.id = figlio.attribute("id").value();
            c.percorso = percorso;
            c.azione = azione.value();
            c.stato = figlio.attribute("getPressed").value();
            c.oggetto = oggetto;
            comandi.push_back(std::move(c));
        }
        Raccogli(figlio, percorso, oggetto, comandi);
        if (etichetta) percorso.pop_back();
    }
}

// The names a command answers to: its id and each end of its label path; a
// button of the bars, its whole path.
std::vector<std::string> Nomi(const ComandoHost& c) {
    // Example: id "btn" with path {"Rotavia","Calcolo","Ricalcola"} gives "btn", "Ricalcola",
    // "Calcolo/Ricalcola" and "Rotavia/Calcolo/Ricalcola".
    if (c.DiBarra()) return {c.Percorso()};
    std::vector<std::string> nomi{c.id};
    std::string coda;
    for (auto it = c.percorso.rbegin(); it != c.percorso.rend(); ++it) {
        coda = coda.empty() ? *it : *it + "/" + coda;
        nomi.push_back(coda);
    }
    return nomi;
}

} // namespace

std::string ComandoHost::Percorso() const {
    std::string s;
    // No leading separator; an empty path gives an empty string.
    for (const std::string& p : percorso) s += (s.empty() ? "" : "/") + p;
    return s;
}

std::vector<ComandoHost> ComandiDelRibbon(const std::string& xml, os::OggettoAutomazione* oggetto) {
    pugi::xml_document doc;
    const pugi::xml_parse_result letto = doc.load_string(xml.c_str());
    if (!letto) throw std::runtime_error(std::string("the ribbon description cannot be read: ") + letto.description());
    std::vector<ComandoHost> comandi;
    std::vector<std::string> percorso;
    // The walk starts at the document node so that the root element is visited as a child.
    Raccogli(doc, percorso, oggetto, comandi);
    return comandi;
}

std::vector<ComandoHost> ComandiDegliAddIn(const std::vector<os::OggettoAutomazione*>& addIn) {
    std::vector<ComandoHost> comandi;
    for (os::OggettoAutomazione* oggetto : addIn) {
        // Null entries and add-ins without a ribbon interface add nothing. A description that
        // cannot be read throws out of the whole call.
        os::EstensioneRibbon* ribbon = oggetto ? oggetto->ComeEstensioneRibbon() : nullptr;
        if (!ribbon) continue;
        std::vector<ComandoHost> suoi = ComandiDelRibbon(ribbon->GetCustomUI(IdRibbonCartella), oggetto);
        comandi.insert(comandi.end(), suoi.begin(), suoi.end());
    }
    return comandi;
}

std::vector<ComandoHost> ComandiDelleBarre(const spreadsheet::Application& app) {
    std::vector<ComandoHost> comandi;
    for (const ControlloAggiunto& c : ControlliAggiunti(app)) {
        // Popups are dropped; the buttons they hold come as entries of their own from
        // ControlliAggiunti.
        if (c.controllo.Type() != spreadsheet::msoControlButton) continue;
        ComandoHost h;
        h.percorso = c.percorso;
        h.pulsante = c.controllo;
        comandi.push_back(std::move(h));
    }
    return comandi;
}

const ComandoHost& TrovaComando(const std::vector<ComandoHost>& comandi, const std::string& nome) {
    const std::vector<const ComandoHost*> trovati = CorrispondentiPerNome(comandi, nome, Nomi);
    if (trovati.size() == 1) {
        // The disabled test applies only once the name has a single match.
        if (trovati.front()->DiBarra() && !trovati.front()->pulsante.Enabled())
            throw ErroreUso("\"" + nome + "\" is disabled");
        return *trovati.front();
    }
    if (trovati.empty()) throw ErroreUso("no command \"" + nome + "\" (rotavia commands lists them)");
    std::string elenco;
    // Ribbon commands are listed with their id so the user can pick one by it; bar buttons have
    // only their path.
    for (const ComandoHost* c : trovati) elenco += "\n  " + (c->DiBarra() ? "" : c->id + "\t") + c->Percorso();
    throw ErroreUso("\"" + nome + "\" names more than one command; give its id or its label path:" + elenco);
}

void EseguiComando(const ComandoHost& comando) {
    if (comando.DiBarra()) {
        comando.pulsante.Execute();
        return;
    }
    const os::ControlloRibbon controllo{comando.id, {}};
    bool premuto = false;
    // For a check box, the current state is asked for and the action receives its opposite: a box
    // that is off is called with true.
    if (comando.Casella()) {
        comando.oggetto->Invoca(comando.stato, &controllo, premuto);
        premuto = !premuto;
    }
    // A plain ribbon button is called with false.
    comando.oggetto->Invoca(comando.azione, &controllo, premuto);
}

bool StatoCasella(const ComandoHost& comando) {
    const os::ControlloRibbon controllo{comando.id, {}};
    bool premuto = false;
    comando.oggetto->Invoca(comando.stato, &controllo, premuto);
    return premuto;
}

} // namespace host
