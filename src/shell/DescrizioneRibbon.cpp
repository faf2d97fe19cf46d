// The add-in's ribbon: one tab with the groups "Principale" and "Utente", in the
// host's ribbon description format (customUI of 2006/01). Labels pass through the
// translator in the language of the moment, which the start-up fixed.
#include "shell/AddInDesigner1.h"

#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"
#include "services/ModLingua.h"

namespace {

// Gruppo and Menu open an element that stays open until a later Fine row, so the rows after them
// become its children; Pulsante and Casella are written as single self-closed elements.
enum class Tipo { Gruppo, Menu, Pulsante, Casella, Fine };

// One row of the ribbon table. The defaults let short rows such as Fine or a group leave out the
// later fields, and each null pointer means its attribute is not written at all.
struct Voce {
    Tipo tipo;
    const char* id = nullptr;
    const char* etichetta = nullptr;
    // False keeps the label exactly as written, as for "CAD" and "Utente", instead of passing it
    // through the translator.
    bool traduci = true;
    // True adds size="large" to the element.
    bool grande = false;
    const char* immagine = nullptr;
    const char* azione = nullptr;  // onAction
    const char* stato = nullptr;   // getPressed
};

// The tab's content in document order; Fine closes the innermost open group or menu.
const Voce Voci[] = {
    {Tipo::Gruppo, "idPrincipale", "Principale"},
    {Tipo::Menu, "splitMenu", "Nuova camma", true, true, "FileNew"},
    {Tipo::Pulsante, "Button101", "Piana, a disco", true, false, nullptr, "Ribbon101"},
    {Tipo::Pulsante, "Button102", "Lineare, traslante", true, false, nullptr, "Ribbon102"},
    {Tipo::Pulsante, "Button103", "Cilindrica o globoidale + bilanciere", true, false, nullptr, "Ribbon103"},
    {Tipo::Pulsante, "Button104", "Cilindrica + punteria", true, false, nullptr, "Ribbon104"},
    {Tipo::Pulsante, "Button105", "A lobi", true, false, nullptr, "Ribbon105"},
    {Tipo::Pulsante, "Button106", "Per cinematica inversa", true, false, nullptr, "Ribbon106"},
    {Tipo::Pulsante, "Button107", "Biella-manovella", true, false, nullptr, "Ribbon107"},
    {Tipo::Pulsante, "Button108", "Coclea", true, false, nullptr, "Ribbon108"},
    {Tipo::Pulsante, "Button109", "Reverse piattello", true, false, nullptr, "Ribbon109"},
    {Tipo::Pulsante, "Button110", "Reverse rullino", true, false, nullptr, "Ribbon110"},
    {Tipo::Pulsante, "Button111", "Pressione Hertz", true, false, nullptr, "Ribbon111"},
    {Tipo::Pulsante, "Button112", "Cilindrica oscillante", true, false, nullptr, "Ribbon112"},
    {Tipo::Fine},
    {Tipo::Pulsante, "Button201", "Leggi di moto", true, true, "ChartTypeLineInsertGallery", "Ribbon201"},
    {Tipo::Pulsante, "Button201bis", "Leggi di moto +", true, true, "ChartTypeLineInsertGallery", "Ribbon201bis"},
    {Tipo::Pulsante, "Button202", "Dati camma", true, true, "FilePrepareMenu", "Ribbon202"},
    {Tipo::Pulsante, "Button203", "Ricalcola Excel", true, true, "CircularReferences", "Ribbon203"},
    {Tipo::Menu, "splitMenu2", "CAD", false},
    {Tipo::Pulsante, "Button301", "Autocad: camma piana", true, false, nullptr, "Ribbon301"},
    {Tipo::Pulsante, "Button309", "Inventor: schizzo", true, false, nullptr, "Ribbon309"},
    {Tipo::Pulsante, "Button302", "ME10", true, false, nullptr, "Ribbon302"},
    {Tipo::Pulsante, "Button303", "SolidDesigner", true, false, nullptr, "Ribbon303"},
    {Tipo::Pulsante, "Button304", "SolidEdge: Diagramma delle alzate", true, false, nullptr, "Ribbon304"},
    {Tipo::Pulsante, "Button305", "Solidworks: camma piana", true, false, nullptr, "Ribbon305"},
    {Tipo::Pulsante, "Button310", "Solidworks: sketch camma piana", true, false, nullptr, "Ribbon310"},
    {Tipo::Pulsante, "Button306", "Solidworks: sviluppo camma cilindrica", true, false, nullptr, "Ribbon306"},
    {Tipo::Pulsante, "Button307", "Solidworks: curve", true, false, nullptr, "Ribbon307"},
    {Tipo::Pulsante, "Button312", "Solidworks: curve per equazione", true, false, nullptr, "Ribbon312"},
    {Tipo::Pulsante, "Button308", "thinkdesign", true, false, nullptr, "Ribbon308"},
    {Tipo::Pulsante, "Button311", "DXF: sviluppo camma cilindrica", true, false, nullptr, "Ribbon311"},
    {Tipo::Fine},
    {Tipo::Pulsante, "Button40", "Diagramma di fase", true, false, nullptr, "Ribbon40"},
    {Tipo::Casella, "CheckBox1", "Applica fasi", true, false, nullptr, "CheckBox1_onAction", "Checkbox1_getPressed"},
    {Tipo::Fine},
    {Tipo::Gruppo, "idUtente", "Utente", false},
    {Tipo::Pulsante, "Button500", "Cartella di lavoro", true, true, "FileOpen", "Ribbon500"},
    {Tipo::Menu, "splitMenu5", "Lingua", true, true, "OutlookGlobe"},
    {Tipo::Pulsante, "Button601", "Italiano", true, false, nullptr, "Ribbon601"},
    {Tipo::Pulsante, "Button602", "English", true, false, nullptr, "Ribbon602"},
    {Tipo::Pulsante, "Button603", "Deutsch", true, false, nullptr, "Ribbon603"},
    {Tipo::Fine},
    {Tipo::Pulsante, "Button507", "Chiudi altri Excel", true, true, "FilePermissionView", "Ribbon507"},
    {Tipo::Pulsante, "Button501", "Configurazione", true, false, nullptr, "Ribbon501"},
    {Tipo::Pulsante, "Button503", "Web", true, false, nullptr, "Ribbon503"},
    {Tipo::Pulsante, "Button506", "@Support", true, true, "ReplyAll", "Ribbon506"},
    {Tipo::Pulsante, "Button505", "About", true, true, "RefreshStatus", "Ribbon505"},
    {Tipo::Pulsante, "Button502", "Help", true, true, "Help", "Ribbon502"},
    {Tipo::Fine},
};

// Fine has no element of its own and gives "". GetRibbonXML handles Fine rows before it calls
// this, so it never asks for that name.
const char* Elemento(Tipo t) {
    switch (t) {
    case Tipo::Gruppo: return "group";
    case Tipo::Menu: return "menu";
    case Tipo::Pulsante: return "button";
    case Tipo::Casella: return "checkBox";
    case Tipo::Fine: break;
    }
    return "";
}

// A text as the value of an attribute between double quotes.
std::string Attributo(const std::string& testo) {
    // Each of the five characters that could end or break a quoted attribute becomes its entity,
    // one character at a time, so an entity is never escaped twice. For example, a label "l'albero
    // & camma" becomes "l&apos;albero &amp; camma".
    std::string s;
    for (char c : testo) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        case '\'': s += "&apos;"; break;
        default: s += c;
        }
    }
    return s;
}

// A label is translated only when its row asks for it; otherwise the table text is used as it is.
std::string Etichetta(const char* testo, bool traduci) {
    return traduci ? ModLingua::Traduci(testo) : std::string(testo);
}

// The host's version text taken as a number; a text that is none counts as 0.
double VersioneHost() {
    // The host application passed in is used when there is one, otherwise the running application.
    const spreadsheet::Application app = AddInDesigner1::appHostApp
                                             ? *AddInDesigner1::appHostApp
                                             : spreadsheet::ApplicazioneInEsecuzione();
    // For example, a version text of "16.0" gives 16.
    return runtime::NumeroIniziale(app.Version());
}

} // namespace

// The ribbon identifier is not looked at: every ribbon the host asks about gets the same
// description.
std::string AddInDesigner1::IRibbonExtensibility_GetCustomUI(const std::string& /*RibbonID*/) { return GetRibbonXML(); }

std::string AddInDesigner1::GetRibbonXML() {
    // The tab's caption is upper case from host version 15 on, so "16.0" gives "ROTAVIA" and
    // "14.0" gives "Rotavia". Either text is then translated.
    const char* tab = VersioneHost() >= 15 ? "ROTAVIA" : "Rotavia";
    std::string xml = "<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\"><ribbon><tabs>"
                      "<tab id=\"CustomTabRotavia\" label=\"" +
                      Attributo(Etichetta(tab, true)) + "\">";
    // A stack of the names of the open elements: a group or menu pushes its name, and each Fine
    // pops the innermost one. The table opens and closes these in matching pairs, so the stack is
    // empty again when the loop ends.
    std::vector<const char*> aperti;
    for (const Voce& v : Voci) {
        if (v.tipo == Tipo::Fine) {
            // For example, the Fine after Button112 writes "</menu>", and the Fine after the check
            // box writes "</group>", which closes "Principale".
            xml += std::string("</") + aperti.back() + ">";
            aperti.pop_back();
            continue;
        }
        // Only the label goes through Attributo, because a translation may hold quotes or
        // ampersands. Ids, image names and callback names are fixed texts of the table and are
        // written as they are.
        xml += std::string("<") + Elemento(v.tipo) + " id=\"" + v.id + "\" label=\"" +
               Attributo(Etichetta(v.etichetta, v.traduci)) + "\"";
        if (v.grande) xml += " size=\"large\"";
        if (v.immagine) xml += std::string(" imageMso=\"") + v.immagine + "\"";
        if (v.azione) xml += std::string(" onAction=\"") + v.azione + "\"";
        if (v.stato) xml += std::string(" getPressed=\"") + v.stato + "\"";
        // No "/>" here, so the rows that follow until the matching Fine are nested inside this
        // element.
        if (v.tipo == Tipo::Gruppo || v.tipo == Tipo::Menu) {
            xml += ">";
            aperti.push_back(Elemento(v.tipo));
        } else {
            xml += "/>";
        }
    }
    // Closes the elements opened before the loop, in reverse order.
    xml += "</tab></tabs></ribbon></customUI>";
    return xml;
}
