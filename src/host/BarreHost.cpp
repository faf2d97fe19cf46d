/*
 * Keeps the host's command bars in an XML file in the settings folder, restores them at start, and
 * lists the controls that were added to them. TestoBarre writes each user bar with all its
 * controls and each built-in bar with only its added controls and their indices. LeggiBarre reads
 * the file back strictly, throwing on any unexpected element or bad number. CaricaBarre answers
 * any such failure by restoring the host's own bars. ControlliAggiunti walks the same added
 * controls, giving each one the path of captions that leads to it.
 */
#include "host/BarreHost.h"

#include <charconv>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/FileProvvisorio.h"
#include "platform/os/Impostazioni.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/Stringhe.h"

namespace host {

using namespace spreadsheet;

namespace {

// The file, one element per bar:
//   <barreComandi>
//     <barra nome="..." posizione="4" abilitata="1" visibile="1">       a toolbar added
//       <controllo tipo="1" didascalia="..." tag="..." faceId="422" gruppo="0" abilitato="1" stato="0"/>
//       <controllo tipo="10" ...> controls of the popup </controllo>
//     </barra>
//     <barra nome="Worksheet Menu Bar" incorporata="1">                  a built-in bar
//       <controllo indice="9" ...> a control added to it, at its place </controllo>
//     </barra>
//   </barreComandi>

void ScriviControllo(pugi::xml_node padre, const CommandBarControl& c, long indice) {
    pugi::xml_node n = padre.append_child("controllo");
    // Only controls placed directly on a built-in bar get a non-zero index; nested controls and
    // those on user bars are written with 0.
    if (indice) n.append_attribute("indice") = indice;
    n.append_attribute("tipo") = c.Type();
    n.append_attribute("didascalia") = c.Caption().c_str();
    n.append_attribute("tag") = c.Tag().c_str();
    n.append_attribute("gruppo") = c.BeginGroup() ? 1 : 0;
    n.append_attribute("abilitato") = c.Enabled() ? 1 : 0;
    // Only buttons carry faceId and stato; every other type is written as a popup, and its
    // children are written recursively at any depth.
    if (c.Type() == msoControlButton) {
        const CommandBarButton b(c);
        n.append_attribute("faceId") = b.FaceId();
        n.append_attribute("stato") = b.State();
        return;
    }
    const CommandBarControls figli = CommandBarPopup(c).Controls();
    for (long i = 1; i <= figli.Count(); ++i) ScriviControllo(n, figli(i), 0);
}

std::string TestoBarre(const Application& app) {
    pugi::xml_document doc;
    pugi::xml_node radice = doc.append_child("barreComandi");
    const CommandBars barre = app.CommandBars();
    for (long i = 1; i <= barre.Count(); ++i) {
        const CommandBar b = barre(i);
        pugi::xml_node n = radice.append_child("barra");
        n.append_attribute("nome") = b.Name().c_str();
        const CommandBarControls controlli = b.Controls();
        // For a built-in bar only its name and added controls are kept; its position, enabled
        // state and visibility are not written.
        if (b.BuiltIn()) {
            n.append_attribute("incorporata") = 1;
            for (long j = 1; j <= controlli.Count(); ++j)
                if (!controlli(j).BuiltIn()) ScriviControllo(n, controlli(j), j);
            continue;
        }
        n.append_attribute("posizione") = b.Position();
        n.append_attribute("abilitata") = b.Enabled() ? 1 : 0;
        n.append_attribute("visibile") = b.Visible() ? 1 : 0;
        for (long j = 1; j <= controlli.Count(); ++j) ScriviControllo(n, controlli(j), 0);
    }
    std::ostringstream testo;
    doc.save(testo, "  ");
    return testo.str();
}

// An attribute that must be there and read whole as a number, or as 0 / 1.
long Numero(const pugi::xml_node& n, const char* nome) {
    // A missing attribute reads as an empty string, which from_chars rejects. The end check also
    // rejects trailing text such as "12x"; a leading minus sign is accepted.
    const pugi::xml_attribute a = n.attribute(nome);
    const std::string testo = a.value();
    long v = 0;
    const auto [fine, ec] = std::from_chars(testo.data(), testo.data() + testo.size(), v);
    if (!a || ec != std::errc() || fine != testo.data() + testo.size())
        throw std::runtime_error(std::string("<") + n.name() + "> without a whole number in \"" + nome + "\"");
    return v;
}

bool Vero(const pugi::xml_node& n, const char* nome) {
    const long v = Numero(n, nome);
    // Any value other than 0 or 1, such as 2, throws.
    if (v != 0 && v != 1) throw std::runtime_error(std::string("\"") + nome + "\" is neither 0 nor 1");
    return v == 1;
}

void LeggiControllo(const pugi::xml_node& n, const CommandBarControls& controlli, long prima) {
    if (std::string(n.name()) != "controllo") throw std::runtime_error(std::string("unexpected <") + n.name() + ">");
    const long tipo = Numero(n, "tipo");
    // Only button and popup types are accepted; any other number in tipo throws.
    if (tipo != msoControlButton && tipo != msoControlPopup) throw std::runtime_error("a control of an unknown type");
    // prima is the position handed to Add; 0 is what ScriviControllo writes for controls that were
    // appended.
    const CommandBarControl c = controlli.Add(tipo, prima);
    c.Caption(n.attribute("didascalia").value());
    c.Tag(n.attribute("tag").value());
    c.BeginGroup(Vero(n, "gruppo"));
    c.Enabled(Vero(n, "abilitato"));
    if (tipo == msoControlButton) {
        const CommandBarButton b(c);
        b.FaceId(Numero(n, "faceId"));
        b.State(Numero(n, "stato"));
        // The check comes after the button has already been added; the throw leaves it there until
        // CaricaBarre restores the host's bars.
        if (n.first_child()) throw std::runtime_error("a button that holds controls");
        return;
    }
    // A popup's children are read recursively, each appended with position 0.
    for (const pugi::xml_node& figlio : n.children()) LeggiControllo(figlio, CommandBarPopup(c).Controls(), 0);
}

void LeggiBarre(const Application& app, const pugi::xml_document& doc) {
    const pugi::xml_node radice = doc.document_element();
    if (std::string(radice.name()) != "barreComandi") throw std::runtime_error("not a file of command bars");
    const CommandBars barre = app.CommandBars();
    for (const pugi::xml_node& n : radice.children()) {
        if (std::string(n.name()) != "barra") throw std::runtime_error(std::string("unexpected <") + n.name() + ">");
        const std::string nome = n.attribute("nome").value();
        if (n.attribute("incorporata")) {
            CommandBar b;
            try {
                // An unknown bar name throws, and that error is raised again naming the bar.
                b = barre(nome);
            } catch (const std::exception&) {
                throw std::runtime_error("no built-in bar \"" + nome + "\"");
            }
            for (const pugi::xml_node& c : n.children()) {
                // indice must be present on controls of a built-in bar. An index outside 1 to
                // Count() becomes 0, so the control is appended. Count() grows as controls are
                // added, so each later index is checked against the larger count.
                const long indice = Numero(c, "indice");
                LeggiControllo(c, b.Controls(), indice >= 1 && indice <= b.Controls().Count() ? indice : 0);
            }
            continue;
        }
        // A new bar is added floating; its position is then set from the file.
        const CommandBar b = barre.Add(nome, msoBarFloating);
        b.Position(Numero(n, "posizione"));
        b.Enabled(Vero(n, "abilitata"));
        b.Visible(Vero(n, "visibile"));
        for (const pugi::xml_node& c : n.children()) LeggiControllo(c, b.Controls(), 0);
    }
}

// percorso is taken by value, so each branch extends its own copy. For example, a toolbar "Camme"
// holding popup "Esporta" with button "Piana" gives the paths Camme/Esporta and
// Camme/Esporta/Piana.
void Aggiungi(const CommandBarControl& c, std::vector<std::string> percorso, bool barraStrumenti,
              std::vector<ControlloAggiunto>& controlli) {
    percorso.push_back(c.Caption());
    controlli.push_back({c, percorso, barraStrumenti});
    if (c.Type() != msoControlPopup) return;
    const CommandBarControls figli = CommandBarPopup(c).Controls();
    for (long i = 1; i <= figli.Count(); ++i) Aggiungi(figli(i), percorso, barraStrumenti, controlli);
}

} // namespace

std::string ControlloAggiunto::Percorso() const {
    std::string s;
    // Joins the parts with "/"; an empty path gives an empty string.
    for (const std::string& p : percorso) s += (s.empty() ? "" : "/") + p;
    return s;
}

std::vector<ControlloAggiunto> ControlliAggiunti(const Application& app) {
    std::vector<ControlloAggiunto> controlli;
    const CommandBars barre = app.CommandBars();
    for (long i = 1; i <= barre.Count(); ++i) {
        const CommandBar b = barre(i);
        const CommandBarControls propri = b.Controls();
        for (long j = 1; j <= propri.Count(); ++j) {
            // Only built-in controls on built-in bars are skipped; every control of a user bar is
            // listed, built-in ones included.
            if (b.BuiltIn() && propri(j).BuiltIn()) continue;
            // The bar's name starts the path only for user bars, and only those are marked as
            // toolbars.
            Aggiungi(propri(j), b.BuiltIn() ? std::vector<std::string>{} : std::vector<std::string>{b.Name()},
                     !b.BuiltIn(), controlli);
        }
    }
    return controlli;
}

void ElencaControlliAggiunti(const Application& app, std::ostream& out) {
    for (const ControlloAggiunto& c : ControlliAggiunti(app)) {
        const bool pulsante = c.controllo.Type() == msoControlButton;
        // One tab-separated line per control, with its path made printable.
        out << (c.barraStrumenti ? "toolbar" : "menu") << "\t" << (pulsante ? "button" : "popup") << "\t"
            << runtime::TestoStampabile(c.Percorso()) << "\t" << (c.controllo.Enabled() ? "enabled" : "disabled");
        // "ticked" is added only for buttons whose state is msoButtonDown.
        if (pulsante && CommandBarButton(c.controllo).State() == msoButtonDown) out << "\tticked";
        out << "\n";
    }
}

std::string FileBarre() { return os::CartellaImpostazioni() + "/BarreComandi.xml"; }

void CaricaBarre(const Application& app, const std::string& file, std::ostream& log) {
    const std::string cartella = std::filesystem::path(file).parent_path().string();
    // The folder check runs only when the file name has a folder part; with an empty folder it is
    // skipped.
    if (const std::string problema = os::ProblemaCartellaPrivata(os::EsaminaCartellaPrivata(cartella));
        !cartella.empty() && !problema.empty()) {
        log << "rotavia: the settings folder " << runtime::TestoStampabile(cartella) << " " << problema
            << ": the command bars kept there are not read, the host starts with its own\n";
        return;
    }
    // A missing file is the normal first run: it is logged and nothing is read.
    if (!os::VoceEsiste(file)) {
        log << "rotavia: no command bars kept yet (" << runtime::TestoStampabile(file)
            << "): the host starts with its own\n";
        return;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result letto = doc.load_file(file.c_str());
    try {
        // The parse result is checked inside the try, so a parse failure takes the same restore
        // path as a bad element.
        if (!letto) throw std::runtime_error(letto.description());
        LeggiBarre(app, doc);
    } catch (const std::exception& e) {
        // Nothing half read stays: the host's own bars, as on a first run.
        app.CommandBars().Ripristina();
        log << "rotavia: the command-bar file " << runtime::TestoStampabile(file) << " cannot be read ("
            << runtime::TestoStampabile(e.what()) << "): the host starts with its own bars\n";
    }
}

void SalvaBarre(const Application& app, const std::string& file, std::ostream& log) {
    try {
        // Failures here and below are caught at the end and only logged, so saving never raises to
        // the caller.
        if (!os::CreaCartellaImpostazioni())
            throw std::runtime_error("the settings folder cannot be made, or is not the user's own folder");
        std::string cartella = std::filesystem::path(file).parent_path().string();
        // A bare file name has no folder part, so the temporary file goes in the current folder,
        // beside the target.
        if (cartella.empty()) cartella = ".";
        // The text is written to a FileProvvisorio in the target's folder and then put in place of
        // file with Sostituisci.
        runtime::FileProvvisorio nuovo(cartella, ".BarreComandi", ".xml");
        nuovo.Scrivi(TestoBarre(app));
        nuovo.Sostituisci(file);
    } catch (const std::exception& e) {
        log << "rotavia: the command bars could not be kept in " << runtime::TestoStampabile(file) << ": "
            << runtime::TestoStampabile(e.what()) << "\n";
    }
}

} // namespace host
