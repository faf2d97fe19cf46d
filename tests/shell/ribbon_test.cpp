// The ribbon description as a reader of the format sees it, and the members the
// host reaches by name.
#include "AmbienteShell.h"

#include <pugixml.hpp>
#include <set>

#include "editor/FormLeggi.h"
#include "support/NumeroErrore.h"

namespace {

// One expected element of the tab. Each string field is compared with pugixml's value(), which
// gives "" for a missing attribute, so an empty field here means the element must not carry that
// attribute with any text.
struct Elemento {
    std::string tipo, id, italiano, inglese, size, immagine, onAction, getPressed;
    // Depth as Raccogli counts it from the tab: the tab's own children are 0, their children 1, a
    // menu's buttons 2.
    int profondita;  // 0 group, 1 in a group, 2 in a menu
};

// The tab's elements in document order, labels in Italian and as the English
// text table gives them.
const std::vector<Elemento> Attesi = {
    {"group", "idPrincipale", "Principale", "Principale", "", "", "", "", 0},
    {"menu", "splitMenu", "Nuova camma", "New", "large", "FileNew", "", "", 1},
    {"button", "Button101", "Piana, a disco", "Plate cam", "", "", "Ribbon101", "", 2},
    {"button", "Button102", "Lineare, traslante", "Linear, translating", "", "", "Ribbon102", "", 2},
    {"button", "Button103", "Cilindrica o globoidale + bilanciere",
     "Cylindrical or Globoidal cam with oscillating (index) movement", "", "", "Ribbon103", "", 2},
    {"button", "Button104", "Cilindrica + punteria", "Cylindrical cam with linear movement", "", "", "Ribbon104", "", 2},
    {"button", "Button105", "A lobi", "Lobed", "", "", "Ribbon105", "", 2},
    {"button", "Button106", "Per cinematica inversa", "For inverse kinematics", "", "", "Ribbon106", "", 2},
    {"button", "Button107", "Biella-manovella", "Slider-crank", "", "", "Ribbon107", "", 2},
    {"button", "Button108", "Coclea", "Feed screw", "", "", "Ribbon108", "", 2},
    {"button", "Button109", "Reverse piattello", "Reverse flat-faced follower", "", "", "Ribbon109", "", 2},
    {"button", "Button110", "Reverse rullino", "Reverse roller follower", "", "", "Ribbon110", "", 2},
    {"button", "Button111", "Pressione Hertz", "Hertz pressure", "", "", "Ribbon111", "", 2},
    {"button", "Button112", "Cilindrica oscillante", "Oscillating cylindrical", "", "", "Ribbon112", "", 2},
    {"button", "Button201", "Leggi di moto", "Motion", "large", "ChartTypeLineInsertGallery", "Ribbon201", "", 1},
    {"button", "Button201bis", "Leggi di moto +", "Motion +", "large", "ChartTypeLineInsertGallery", "Ribbon201bis", "", 1},
    {"button", "Button202", "Dati camma", "Cam data", "large", "FilePrepareMenu", "Ribbon202", "", 1},
    {"button", "Button203", "Ricalcola Excel", "Calculate", "large", "CircularReferences", "Ribbon203", "", 1},
    {"menu", "splitMenu2", "CAD", "CAD", "", "", "", "", 1},
    {"button", "Button301", "Autocad: camma piana", "Autocad: plate cam", "", "", "Ribbon301", "", 2},
    {"button", "Button309", "Inventor: schizzo", "Inventor: sketch", "", "", "Ribbon309", "", 2},
    {"button", "Button302", "ME10", "ME10", "", "", "Ribbon302", "", 2},
    {"button", "Button303", "SolidDesigner", "SolidDesigner", "", "", "Ribbon303", "", 2},
    {"button", "Button304", "SolidEdge: Diagramma delle alzate", "Solidedge: y(x) plot", "", "", "Ribbon304", "", 2},
    {"button", "Button305", "Solidworks: camma piana", "Solidworks: plate cam", "", "", "Ribbon305", "", 2},
    {"button", "Button310", "Solidworks: sketch camma piana", "Solidworks: sketch camma piana", "", "", "Ribbon310", "", 2},
    {"button", "Button306", "Solidworks: sviluppo camma cilindrica", "Solidworks: cylindrical cam development", "", "",
     "Ribbon306", "", 2},
    {"button", "Button307", "Solidworks: curve", "Solidworks: curves", "", "", "Ribbon307", "", 2},
    {"button", "Button312", "Solidworks: curve per equazione", "Solidworks: curve per equazione", "", "", "Ribbon312", "",
     2},
    {"button", "Button308", "thinkdesign", "thinkdesign", "", "", "Ribbon308", "", 2},
    {"button", "Button311", "DXF: sviluppo camma cilindrica", "DXF: sviluppo camma cilindrica", "", "", "Ribbon311", "",
     2},
    {"button", "Button40", "Diagramma di fase", "Phase diagram", "", "", "Ribbon40", "", 1},
    {"checkBox", "CheckBox1", "Applica fasi", "Applica fasi", "", "", "CheckBox1_onAction", "Checkbox1_getPressed", 1},
    {"group", "idUtente", "Utente", "Utente", "", "", "", "", 0},
    {"button", "Button500", "Cartella di lavoro", "Working folder", "large", "FileOpen", "Ribbon500", "", 1},
    {"menu", "splitMenu5", "Lingua", "Language", "large", "OutlookGlobe", "", "", 1},
    {"button", "Button601", "Italiano", "Italiano", "", "", "Ribbon601", "", 2},
    {"button", "Button602", "English", "English", "", "", "Ribbon602", "", 2},
    {"button", "Button603", "Deutsch", "Deutsch", "", "", "Ribbon603", "", 2},
    {"button", "Button507", "Chiudi altri Excel", "Chiudi altri Excel", "large", "FilePermissionView", "Ribbon507", "", 1},
    {"button", "Button501", "Configurazione", "Configuration", "", "", "Ribbon501", "", 1},
    {"button", "Button503", "Web", "Web", "", "", "Ribbon503", "", 1},
    {"button", "Button506", "@Support", "@Support", "large", "ReplyAll", "Ribbon506", "", 1},
    {"button", "Button505", "About", "About", "large", "RefreshStatus", "Ribbon505", "", 1},
    {"button", "Button502", "Help", "Help", "large", "Help", "Ribbon502", "", 1},
};

// The connection object's interface, in its order.
const std::vector<std::string> MembriAttesi = {
    "appHostApp", "IRibbonExtensibility_GetCustomUI", "GetRibbonXML", "InsertCompanyName",
    "Ribbon101", "Ribbon102", "Ribbon103", "Ribbon104", "Ribbon105", "Ribbon106", "Ribbon107", "Ribbon108",
    "Ribbon109", "Ribbon110", "Ribbon111", "Ribbon112", "Ribbon201", "Ribbon201bis", "Ribbon202", "Ribbon203",
    "Ribbon301", "Ribbon302", "Ribbon303", "Ribbon304", "Ribbon305", "Ribbon310", "Ribbon311", "Ribbon306",
    "Ribbon307", "Ribbon308", "Ribbon309", "Ribbon40", "Ribbon500", "Ribbon501", "Ribbon502", "Ribbon503",
    "Ribbon507", "Ribbon504", "Ribbon505", "Ribbon506", "buttonITAPressed", "Ribbon601", "Ribbon602", "Ribbon603",
    "CheckBox1_onAction", "Checkbox1_getPressed", "Ribbon312",
};

// Fixture that adds to AmbienteShell the two steps every test here needs: getting the description
// as parsed XML, and finding its tab.
class Ribbon : public prova::AmbienteShell {
protected:
    // Asks the add-in for the custom UI of idRibbon and parses it. A parse failure is only a
    // non-fatal expectation, so the test goes on with an empty document whose lookups yield null
    // nodes, and those fail their own checks.
    pugi::xml_document Descrizione(const std::string& idRibbon = "Rotavia.Prova") {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_string(addIn.GetCustomUI(idRibbon).c_str());
        EXPECT_TRUE(r) << r.description();
        return doc;
    }
    // Takes the first child of each name along customUI/ribbon/tabs/tab. If any step is missing,
    // the result is a null node whose attributes all read as "", so label and id checks fail
    // rather than crash.
    static pugi::xml_node Scheda(const pugi::xml_document& doc) {
        return doc.child("customUI").child("ribbon").child("tabs").child("tab");
    }
};

// Depth-first, parent before children, so the flat list follows document order. Under the tab:
// idPrincipale at 0, splitMenu at 1, then Button101 to Button112 at 2 before Button201 at 1,
// matching the order of Attesi.
void Raccogli(const pugi::xml_node& nodo, int profondita, std::vector<pugi::xml_node>& elementi,
              std::vector<int>& profondite) {
    for (const pugi::xml_node& f : nodo.children()) {
        elementi.push_back(f);
        profondite.push_back(profondita);
        Raccogli(f, profondita + 1, elementi, profondite);
    }
}

// Runs the whole comparison once per language: 1 expects the Italian labels, 2 the English ones.
// Each pass connects afresh and disconnects at the end, so the second pass sees the newly saved
// language.
TEST_F(Ribbon, AlberoIdEtichetteDimensioniImmaginiCallback) {
    for (const int16_t lingua : {int16_t{1}, int16_t{2}}) {
        // Written before OnConnection, so the connection that follows picks up this language.
        Salva("Lingua", std::to_string(lingua));
        addIn.OnConnection(&app, 1);
        const pugi::xml_document doc = Descrizione();
        const pugi::xml_node radice = doc.document_element();
        EXPECT_STREQ(radice.name(), "customUI");
        EXPECT_STREQ(radice.attribute("xmlns").value(), "http://schemas.microsoft.com/office/2006/01/customui");
        const pugi::xml_node scheda = Scheda(doc);
        EXPECT_STREQ(scheda.attribute("id").value(), "CustomTabRotavia");
        // The root holds exactly one child, the ribbon, and nothing beside it.
        EXPECT_EQ(std::distance(radice.children().begin(), radice.children().end()), 1);

        std::vector<pugi::xml_node> elementi;
        std::vector<int> profondite;
        Raccogli(scheda, 0, elementi, profondite);
        // A fatal assertion, because the loop below indexes elementi by the positions of Attesi.
        ASSERT_EQ(elementi.size(), Attesi.size());
        for (std::size_t i = 0; i < Attesi.size(); ++i) {
            const Elemento& a = Attesi[i];
            const pugi::xml_node& e = elementi[i];
            // Tags every failure inside the loop with the element's id and the language, since the
            // same id is checked twice.
            SCOPED_TRACE(a.id + " language " + std::to_string(lingua));
            EXPECT_EQ(e.name(), a.tipo);
            EXPECT_EQ(profondite[i], a.profondita);
            EXPECT_STREQ(e.attribute("id").value(), a.id.c_str());
            // Only language 1 expects the Italian text; any other value checked here (2) expects
            // the English one.
            EXPECT_STREQ(e.attribute("label").value(), (lingua == 1 ? a.italiano : a.inglese).c_str());
            EXPECT_STREQ(e.attribute("size").value(), a.size.c_str());
            EXPECT_STREQ(e.attribute("imageMso").value(), a.immagine.c_str());
            EXPECT_STREQ(e.attribute("onAction").value(), a.onAction.c_str());
            EXPECT_STREQ(e.attribute("getPressed").value(), a.getPressed.c_str());
            // Any attribute outside these six fails the test. A new attribute in the description
            // therefore needs both a field in Elemento and an entry in this set.
            const std::set<std::string> conosciuti = {"id", "label", "size", "imageMso", "onAction", "getPressed"};
            for (const pugi::xml_attribute& at : e.attributes()) EXPECT_TRUE(conosciuti.count(at.name())) << at.name();
        }
        addIn.OnDisconnection(0);
    }
}

// Tab label by host version. Among these cases only "15.0" and "16.0" give the uppercase label;
// "14.9", an empty string and non-numeric texts all give "Rotavia".
TEST_F(Ribbon, EtichettaDellaSchedaSecondoLaVersione) {
    struct Caso { std::string versione, etichetta; };
    const Caso casi[] = {
        {"12.0", "Rotavia"}, {"14.0", "Rotavia"}, {"15.0", "ROTAVIA"}, {"16.0", "ROTAVIA"},
        {"14.9", "Rotavia"}, {"", "Rotavia"}, {"sedici", "Rotavia"}, {"v16", "Rotavia"},
    };
    // Connects once and changes the version between calls. The test therefore needs the label to
    // be worked out at each GetCustomUI call, not fixed at connection.
    addIn.OnConnection(&app, 1);
    for (const Caso& c : casi) {
        app.ImpostaVersione(c.versione);
        EXPECT_STREQ(Scheda(Descrizione()).attribute("label").value(), c.etichetta.c_str()) << c.versione;
    }
}

TEST_F(Ribbon, OgniCallbackNominataEUnMembroNellOrdineDellInterfaccia) {
    addIn.OnConnection(&app, 1);
    // Compares whole vectors, so both the set of members and their order must match MembriAttesi.
    EXPECT_EQ(addIn.Membri(), MembriAttesi);
    const std::set<std::string> membri(MembriAttesi.begin(), MembriAttesi.end());
    std::set<std::string> nominati;
    const pugi::xml_document doc = Descrizione();
    // The XPath union gathers every onAction and getPressed attribute at any depth. The set merges
    // repeated names.
    for (const pugi::xpath_node& n : doc.select_nodes("//@onAction | //@getPressed"))
        nominati.insert(n.attribute().value());
    // Every callback the description names must exist as a member, or the host would find nothing
    // to call.
    for (const std::string& n : nominati) EXPECT_TRUE(membri.count(n)) << n;
    // Members the description never names, so the host never calls them.
    for (const char* n : {"appHostApp", "IRibbonExtensibility_GetCustomUI", "GetRibbonXML", "InsertCompanyName",
                          "Ribbon504", "buttonITAPressed"})
        EXPECT_FALSE(nominati.count(n)) << n;
    // Worked count: MembriAttesi has 47 names, the description names 41 of them (40 onAction plus
    // one getPressed), and 41 + 6 = 47. Adding a member without naming it in the XML, or adding to
    // the six, breaks this.
    EXPECT_EQ(nominati.size() + 6, membri.size());

    bool premuto = false;
    // An unknown name raises error 438.
    EXPECT_EQ(prova::NumeroErrore([&] { addIn.Invoca("Ribbon999", nullptr, premuto); }), 438);
    // Lookup is case-sensitive: "checkbox1_getPressed" differs from the member
    // "Checkbox1_getPressed" only by its first letter and still fails.
    EXPECT_EQ(prova::NumeroErrore([&] { addIn.Invoca("checkbox1_getPressed", nullptr, premuto); }), 438);
    // Although buttonITAPressed exists, there is no counterpart for English.
    EXPECT_EQ(prova::NumeroErrore([&] { addIn.Invoca("buttonENGPressed", nullptr, premuto); }), 438);
}

// Both member routes must return the same XML as the direct GetRibbonXML call. The GetCustomUI
// route gets a control that carries the ribbon id.
TEST_F(Ribbon, LaDescrizioneSiChiedeAncheAttraversoIMembri) {
    addIn.OnConnection(&app, 1);
    bool premuto = false;
    // Holds the same ribbon id that Descrizione uses by default.
    const os::ControlloRibbon controllo{"Rotavia.Prova", {}};
    EXPECT_EQ(addIn.Invoca("GetRibbonXML", nullptr, premuto), addIn.GetRibbonXML());
    EXPECT_EQ(addIn.Invoca("IRibbonExtensibility_GetCustomUI", &controllo, premuto), addIn.GetRibbonXML());
}

// Round trip of the "Applica fasi" checkbox: the setter stores the value, and the getter reports
// it back.
TEST_F(Ribbon, CasellaApplicaFasiAvantiEIndietro) {
    addIn.OnConnection(&app, 1);
    const os::ControlloRibbon casella{"CheckBox1", {}};
    auto Stato = [&] {
        // Starts at true, so a false reading at load proves the getter wrote the value rather than
        // left it unchanged.
        bool premuto = true;
        addIn.Invoca("Checkbox1_getPressed", &casella, premuto);
        return premuto;
    };
    EXPECT_FALSE(Stato()) << "unticked at load";
    // Repeats true twice, so the test catches an onAction that toggles instead of storing the
    // value it is given.
    for (const bool nuovo : {true, true, false, true, false}) {
        bool premuto = nuovo;
        addIn.Invoca("CheckBox1_onAction", &casella, premuto);
        // The handler stores the value in ValoriShell::ApplicaFasi, which the getter then reads
        // back.
        EXPECT_EQ(ValoriShell::ApplicaFasi, nuovo);
        EXPECT_EQ(Stato(), nuovo);
    }
}

// buttonITAPressed must write true for language 1 and false for 2 and 3.
TEST_F(Ribbon, PredicatoDellaLinguaItaliana) {
    addIn.OnConnection(&app, 1);
    for (const int16_t lingua : {int16_t{1}, int16_t{2}, int16_t{3}}) {
        ModLingua::LinguaCorrente = lingua;
        // Starts each case at the opposite of the expected answer, so the call must overwrite
        // premuto for the check to pass.
        bool premuto = lingua != 1;
        addIn.Invoca("buttonITAPressed", nullptr, premuto);
        EXPECT_EQ(premuto, lingua == 1) << lingua;
    }
}

// Each callback runs the handler of its menu twin; what the handler reached
// shows which one ran.
TEST_F(Ribbon, OgniCallbackEsegueIlSuoGestore) {
    // fatto lists the calls a handler makes into other subsystems. primoVisto is the first thing
    // shown to the user, and it defaults to "" when nothing is shown.
    struct Caso { std::string callback; std::vector<std::string> fatto; std::string primoVisto = {}; };
    // Connects in the mode where each handler's calls into other subsystems are recorded and
    // returned by Esegui.
    ConnettiConRegistratori();
    // A2 holds the cam type, as CartellaCamma writes it. Setting 5 (plate cam) lets the commands
    // that read the type go on to their handlers.
    CartellaCamma().Sheets("Calcolo ").Range("A2").Value(5);
    const Caso casi[] = {
        {"Ribbon101", {"ComandoModello 2D-polare.xlt"}},
        {"Ribbon102", {"ComandoModello 2D-cartesiana.xlt"}},
        {"Ribbon103", {"ComandoModello 3D-bilanciere.xlt"}},
        {"Ribbon104", {"ComandoModello 3D-punteria.xlt"}},
        {"Ribbon105", {"ComandoModello camma_dentata.xlt"}},
        {"Ribbon106", {"ComandoModello cinema-inv.xlt", "FormLeggi"}},
        {"Ribbon107", {"ComandoModello manovellismo_spinta.xlt"}},
        {"Ribbon108", {"ComandoModello cocleaPV.xlt"}},
        {"Ribbon109", {"ComandoModello piattello-revENG.xlt"}},
        {"Ribbon110", {"ComandoModello rullino-revENG.xlt"}},
        {"Ribbon111", {"ComandoModello Hertz_2cilindri.xlt"}},
        {"Ribbon112", {"ComandoModello cilindrica_oscillante.xlt"}},
        {"Ribbon201", {"FormLeggi"}},
        {"Ribbon201bis", {"FormLeggi"}},
        {"Ribbon202", {"FormCammaPiana"}},
        {"Ribbon203", {"CalcolaCamma"}},
        {"Ribbon301", {"EsportaAutocad"}},
        {"Ribbon309", {"EsportaInventor"}},
        {"Ribbon304", {"EsportaSolidEdge"}},
        {"Ribbon305", {"EsportaCammaPianaSW"}},
        {"Ribbon310", {"SchizzoProfiloSW"}},
        {"Ribbon306", {"EsportaSviluppoTavolaSW"}},
        {"Ribbon307", {"CaricaCurveSW"}},
        {"Ribbon312", {"EsportaEquazioniSW"}},
        {"Ribbon308", {"EsportaThinkDesign"}},
        {"Ribbon311", {"CalcolaCamma", "EsportaDxfSviluppo"}},
        {"Ribbon40", {"FormDiaFase"}},
        {"Ribbon504", {}},
        // Commands that reach no other subsystem: what the user saw shows which ran
        // (no help is installed, so the help shows nothing).
        {"Ribbon302", {}, "box: Impossibile esportare su ME10"},
        {"Ribbon303", {}, "box: Impossibile esportare su SolidDesigner"},
        {"Ribbon500", {}, "start: xdg-open " + ModWin32::CartellaLavoro},
        {"Ribbon602", {}, "box: Please, re-start Excel."},
        {"Ribbon603", {}, "box: Bitte starten Sie Excel."},
        {"Ribbon601", {}, "box: Hai scelto l'italiano. Riavviare excel per rendere effettive le impostazioni."},
        {"Ribbon501", {}, "input: Inserire il percorso della cartella in cui è installato Rotavia"},
        {"Ribbon503", {}, std::string("start: xdg-open ") + IndirizziRotavia::PaginaWeb},
        {"Ribbon506", {}, std::string("start: xdg-open mailto:") + IndirizziRotavia::PostaSupporto +
                              "?subject=Richiesta%20supporto%20Rotavia"},
        {"Ribbon505", {}, "box: " + EditorLeggi::TestoVersione()},
        {"Ribbon502", {}, ""},
    };
    for (const Caso& c : casi) {
        const os::ControlloRibbon controllo{"Button", {}};
        bool premuto = false;
        // Called once and discarded, so that the later Visto() holds only what this callback
        // showed.
        Visto();
        EXPECT_EQ(Esegui([&] { addIn.Invoca(c.callback, &controllo, premuto); }), c.fatto) << c.callback;
        // No callback writes premuto; it stays false.
        EXPECT_FALSE(premuto) << c.callback;
        const std::vector<std::string> visto = Visto();
        // A case with nothing shown compares "" against the default primoVisto.
        EXPECT_EQ(visto.empty() ? "" : visto.front(), c.primoVisto) << c.callback;
    }
    // Checked after the whole loop: of the two laws commands that reach FormLeggi, only
    // Ribbon201bis leaves LivelloLeggi at 1.
    EXPECT_EQ(EditorLeggi::LivelloLeggi, 1) << "Ribbon201bis opened the added laws";
}

} // namespace
