// The recording base of the CAD stand-ins: call log, failures on demand, the
// record as JSON (read back by python3's json module) and the geometry as SVG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/cad/Json.h"
#include "platform/cad/Registrazione.h"
#include "platform/os/ClassiCreabili.h"
#include "platform/os/RegistroOggetti.h"
#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/NumeroErrore.h"

namespace {

namespace fs = std::filesystem;
using cad::Accesso;
using cad::Argomento;
using cad::Figura;

// Reads the whole file as raw bytes, with no newline translation, so the tests can search the
// exact text that was written to disk.
std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What python3 prints for an expression over the JSON file loaded as d.
std::string DaPython(const fs::path& json, const std::string& espressione) {
    // Builds one shell command that passes the script and the file path as two separately quoted
    // arguments. The script loads the file as d and prints the expression. A nonzero exit fails
    // the check and shows python3's output. The printed text is returned whole, including its
    // trailing newline, which is why every expected string below ends in \n.
    const prova::Esito e = prova::EseguiComando(
        "/usr/bin/python3 -c " +
        prova::Argomento("import json,sys; d=json.load(open(sys.argv[1])); print(" + espressione + ")") + " " +
        prova::Argomento(json.string()));
    EXPECT_EQ(e.codice, 0) << e.uscita;
    return e.uscita;
}

// Each access kind has its own log form. Lettura gives object.member, and gains parentheses only
// when it has arguments, as in the last call. Metodo always lists its arguments in parentheses.
// Scrittura writes " = value". Strings are quoted, false prints as False, an empty Argomento as
// Nothing, and a double vector as [1, 2].
TEST(Registrazione, TheLogKeepsCallsInOrderAsLines) {
    cad::Registrazione r("Prova");
    r.Registra({"app", "Documenti", Accesso::Lettura, {}});
    r.Registra(
        {"doc", "Seleziona", Accesso::Metodo, {"Schizzo", 0, 1.5, false, Argomento(), std::vector<double>{1, 2}}});
    r.Registra({"vista", "Stato", Accesso::Scrittura, {int16_t(1)}});
    r.Registra({"doc", "Parametro", Accesso::Lettura, {"a@b"}});
    EXPECT_EQ(r.Registro(), (std::vector<std::string>{"app.Documenti",
                                                      "doc.Seleziona(\"Schizzo\", 0, 1.5, False, Nothing, [1, 2])",
                                                      "vista.Stato = 1", "doc.Parametro(\"a@b\")"}));
    // Chiamate keeps the typed arguments behind the text lines. The test expects the int16_t
    // written above to compare equal to an Argomento built from the plain literal 1.
    EXPECT_EQ(r.Chiamate()[2].argomenti, std::vector<Argomento>{Argomento(1)});
    // Only the call log is cleared here; nothing else about the recording is checked afterwards.
    r.SvuotaRegistro();
    EXPECT_TRUE(r.Registro().empty());
}

// One row of the failure table. An empty oggetto matches calls on any object.
struct CasoGuasto {
    const char* nome;
    std::string operazione, oggetto;
    // The table shows that 0 fails every matching call. A number larger than the count of matching
    // calls never fires: the four calls hold only three Ricostruisci, so 4 fails none.
    int occorrenza;
    std::vector<bool> fallite;  // the outcome of four calls: a.Ricostruisci, b.Ricostruisci, a.Ricostruisci, a.Altro
};

TEST(Registrazione, AChosenCallFailsOnDemand) {
    // Worked case "solo di un oggetto": only a.Ricostruisci calls are counted, and they are calls
    // 1 and 3. Their second is call 3, so only index 2 fails, and b's call in between is skipped.
    const std::vector<CasoGuasto> casi = {
        {"la prima", "Ricostruisci", "", 1, {true, false, false, false}},
        {"la seconda", "Ricostruisci", "", 2, {false, true, false, false}},
        {"ogni volta", "Ricostruisci", "", 0, {true, true, true, false}},
        {"solo di un oggetto", "Ricostruisci", "a", 2, {false, false, true, false}},
        {"oltre le chiamate", "Ricostruisci", "", 4, {false, false, false, false}},
        {"un'altra operazione", "Altro", "", 1, {false, false, false, true}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        cad::Registrazione r("Prova");
        // Arguments in order: operation, occurrence, error number, description, and the object
        // filter, which comes last.
        r.FallisciChiamata(c.operazione, c.occorrenza, 440, "Rotto", c.oggetto);
        const std::pair<const char*, const char*> chiamate[] = {
            {"a", "Ricostruisci"}, {"b", "Ricostruisci"}, {"a", "Ricostruisci"}, {"a", "Altro"}};
        std::vector<bool> fallite;
        for (const auto& [oggetto, operazione] : chiamate) {
            try {
                r.Registra({oggetto, operazione, Accesso::Metodo, {}});
                fallite.push_back(false);
            } catch (const runtime::ErroreRuntime& e) {
                EXPECT_EQ(e.Number(), 440);
                EXPECT_EQ(e.Description(), "Rotto");
                EXPECT_EQ(e.Source(), "Prova");
                fallite.push_back(true);
            }
        }
        EXPECT_EQ(fallite, c.fallite);
        // Failed calls stay in the log, marked.
        const auto registro = r.Registro();
        ASSERT_EQ(registro.size(), 4u);
        // A failed call is still logged, with " !" appended, so the log has four lines whether or
        // not calls failed.
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(registro[i].ends_with(" !"), bool(c.fallite[i])) << registro[i];
    }
    cad::Registrazione r("Prova");
    r.FallisciChiamata("X", 0);
    // AnnullaFallimenti drops the planned "every time" failure, so the next X call passes.
    r.AnnullaFallimenti();
    EXPECT_EQ(prova::NumeroErrore([&] { r.Registra({"o", "X", Accesso::Metodo, {}}); }), 0);
    // With only the operation given, the very next X call fails with cad::ErroreAutomazione as its
    // number.
    r.FallisciChiamata("X");
    EXPECT_EQ(prova::NumeroErrore([&] { r.Registra({"o", "X", Accesso::Metodo, {}}); }), cad::ErroreAutomazione);
}

// A model of the test's own, with state in the record.
class Modello : public cad::Registrazione {
public:
    Modello() : Registrazione("Prova \"quote\"/1") {}

protected:
    void ScriviStato(cad::ScrittoreJson& j) const override {
        j.InizioOggetto();
        j.Chiave("pezzi");
        j.Intero(3);
        j.Chiave("vuota");
        j.InizioLista();
        j.FineLista();
        j.FineOggetto();
    }
};

TEST(Registrazione, TheRecordIsReadableJsonAndTheGeometrySvgInMillimetres) {
    prova::CartellaProvvisoria cartella("rotavia-cad");
    Modello m;
    // The string mixes a tab, a backslash, a quote and non-ASCII UTF-8 bytes. It must come back
    // unchanged through json.load. The empty Argomento becomes null, which python prints as None.
    m.Registra({"doc", "Disegna", Accesso::Metodo, {"a\tb\\c\"d\xC3\xA8", 2.5, true, Argomento()}});
    // A Scrittura is recorded as "scrittura". An extreme value such as -1e300 is kept finite, and
    // python prints it as -1e+300.
    m.Registra({"doc", "Valore", Accesso::Scrittura, {std::vector<double>{0.25, -1e300}}});
    // By the JSON check below, a Figura field left false, zero or empty is omitted from the
    // record. So the spline has no radius and the arc has neither "chiusa" nor a name.
    Figura spline{Figura::Tipo::Spline, {{0, 0}, {10, 5}, {20, 0}}, true, 0, 0, 0, "curva"};
    Figura arco{Figura::Tipo::Arco, {{0, 0}}, false, 40, 0, 90, ""};
    m.AggiungiFigura("Schizzo 1", spline);
    m.AggiungiFigura("Schizzo 1", arco);
    Figura punto;
    punto.tipo = Figura::Tipo::Punto;
    punto.punti = {{3, 4}};
    m.AggiungiFigura("vuoto", punto);
    // SvuotaGruppo removes the point but keeps the group. Gruppi still lists it in order of first
    // use, and the record writes it with an empty "figure" list.
    m.SvuotaGruppo("vuoto");
    EXPECT_EQ(m.Gruppi(), (std::vector<std::string>{"Schizzo 1", "vuoto"}));
    // Writes <system>.json and one <system>-<group>.svg per group, with the space in "Schizzo 1"
    // turned into an underscore.
    m.ScriviInCartella((*cartella).string());

    const fs::path json = cartella / "Prova__quote__1.json";
    ASSERT_TRUE(fs::exists(json));
    EXPECT_EQ(DaPython(json, "d['sistema'], len(d['chiamate']), d['stato']['pezzi'], d['stato']['vuota']"),
              "Prova \"quote\"/1 2 3 []\n");
    EXPECT_EQ(DaPython(json, "repr(d['chiamate'][0]['argomenti'])"), "['a\\tb\\\\c\"dè', 2.5, True, None]\n");
    EXPECT_EQ(DaPython(json, "d['chiamate'][1]['accesso'], d['chiamate'][1]['argomenti']"),
              "scrittura [[0.25, -1e+300]]\n");
    EXPECT_EQ(DaPython(json, "[(f['tipo'], f.get('nome'), f['punti'], f.get('chiusa'), f.get('raggio')) "
                             "for f in d['geometria'][0]['figure']], d['geometria'][1]"),
              "[('spline', 'curva', [[0, 0], [10, 5], [20, 0]], True, None), ('arco', None, [[0, 0]], None, 40)] "
              "{'gruppo': 'vuoto', 'figure': []}\n");

    // The spline and the quarter circle span 0..40 in x and y; with the margin of
    // 5% of the larger side on each edge the drawing is 44 mm square.
    const std::string svg = Leggi(cartella / "Prova__quote__1-Schizzo_1.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"44mm\""), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("height=\"44mm\""), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    // A group with no figures still gets its SVG file.
    EXPECT_TRUE(fs::exists(cartella / "Prova__quote__1-vuoto.svg"));
}

// A symbolic link already sitting at the record's file name must be replaced by a regular file.
// Writing through the link would overwrite the target's "intatto".
TEST(Registrazione, AnExistingLinkAtARecordNameIsReplacedNotFollowed) {
    prova::CartellaProvvisoria cartella("rotavia-cad");
    const fs::path bersaglio = cartella / "bersaglio.txt";
    std::ofstream(bersaglio) << "intatto";
    fs::create_symlink(bersaglio, cartella / "Prova.json");
    cad::Registrazione r("Prova");
    r.ScriviInCartella((*cartella).string());
    EXPECT_EQ(Leggi(bersaglio), "intatto");
    EXPECT_FALSE(fs::is_symlink(cartella / "Prova.json"));
    // The record puts one space after each key's colon, which this search relies on.
    EXPECT_NE(Leggi(cartella / "Prova.json").find("\"sistema\": \"Prova\""), std::string::npos);
}

// Before registration, both creating and finding the class raise 429. After RegistraApplicazione
// both succeed, and the class name matches whatever its case. App copies share stato through the
// shared_ptr, so setting 4 through the created object shows in the local app.
TEST(Registrazione, ARegisteredApplicationIsFoundAndCreatedAsOneRunningInstance) {
    struct App {
        std::shared_ptr<int> stato = std::make_shared<int>(0);
    };
    cad::RevocaApplicazione("Prova.Cad");
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<App>("Prova.Cad"); }), 429);
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<App>("Prova.Cad"); }), 429);
    App app;
    cad::RegistraApplicazione("Prova.Cad", app);
    *os::CreaOggetto<App>("prova.cad").stato = 4;
    EXPECT_EQ(*os::OggettoAttivo<App>("PROVA.CAD").stato, 4);
    EXPECT_EQ(*app.stato, 4);
    cad::RevocaApplicazione("Prova.Cad");
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<App>("Prova.Cad"); }), 429);
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<App>("Prova.Cad"); }), 429);
}

// A dispatch identifier set on a call is shown after the member as #21. Rifiuta logs the call as
// failed and raises the number it is given.
TEST(Registrazione, DispatchIdentifiersRefusedCallsAndLongArrays) {
    prova::CartellaProvvisoria cartella("rotavia-cad");
    cad::Registrazione r("Prova");
    cad::Chiamata per{"app", "Documenti", Accesso::Lettura, {}};
    per.dispatch = 21;
    r.Registra(per);
    std::vector<double> buffer(20, 0.0);
    buffer[1] = 0.5;
    r.Registra({"curve", "Aggiungi", Accesso::Metodo, {3, buffer}});
    EXPECT_EQ(prova::NumeroErrore([&] { r.Rifiuta({"doc", "Foglio", Accesso::Lettura, {}}, 438); }), 438);
    // A long array shows its first values and its size; the record keeps it whole.
    EXPECT_EQ(r.Registro(), (std::vector<std::string>{"app.Documenti#21",
                                                      "curve.Aggiungi(3, [0, 0.5, 0, 0, 0, 0, 0, 0, ..., 20 values])",
                                                      "doc.Foglio !"}));
    const fs::path json = cartella / "prova.json";
    r.ScriviJson(json.string());
    // The JSON writes "dispatch" only where one was set, giving None for the other two calls. It
    // keeps all 20 values and marks the refused call with "fallita": true.
    EXPECT_EQ(DaPython(json, "[c.get('dispatch') for c in d['chiamate']], d['chiamate'][1]['argomenti'][1][:3], "
                             "len(d['chiamate'][1]['argomenti'][1]), d['chiamate'][2]['fallita']"),
              "[21, None, None] [0, 0.5, 0] 20 True\n");
    // The numbers of an array stand on one line.
    EXPECT_NE(Leggi(json).find("[0, 0.5, 0, 0,"), std::string::npos);
}

// An installed application is not active until its first CreaOggetto. That first creation runs the
// start callback once. The second creation returns the same instance, so 7 + 1 reads back as 8 and
// avvii stays 1.
TEST(Registrazione, AnInstalledApplicationStartsAtItsFirstCreation) {
    struct App {
        std::shared_ptr<int> stato = std::make_shared<int>(0);
    };
    cad::RevocaApplicazione("Prova.Cad");
    int avvii = 0;
    App app;
    cad::RegistraApplicazioneInstallata("Prova.Cad", app, [&] { ++avvii; });
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<App>("Prova.Cad"); }), 429);
    *os::CreaOggetto<App>("Prova.Cad").stato = 7;
    *os::CreaOggetto<App>("prova.cad").stato += 1;
    EXPECT_EQ(avvii, 1);
    EXPECT_EQ(*os::OggettoAttivo<App>("Prova.Cad").stato, 8);
    cad::RevocaApplicazione("Prova.Cad");
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<App>("Prova.Cad"); }), 429);
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<App>("Prova.Cad"); }), 429);
}

TEST(ScrittoreJson, NestingCommasAndIndents) {
    cad::ScrittoreJson j;
    j.InizioOggetto();
    j.Chiave("a");
    j.InizioLista();
    j.Intero(-3);
    j.Numero(0.1);
    j.Numero(1.0 / 0.0);
    j.InizioOggetto();
    j.FineOggetto();
    j.FineLista();
    j.Chiave("b\n");
    j.Testo(std::string("\x01", 1));
    // A list on one line, nested in a list of lines; an empty one.
    j.Chiave("c");
    j.InizioLista();
    j.InizioLista(true);
    j.Numero(1.5);
    j.Numero(-2.0);
    j.FineLista();
    j.InizioLista(true);
    j.FineLista();
    j.FineLista();
    j.FineOggetto();
    EXPECT_EQ(j.Risultato(), "{\n  \"a\": [\n    -3,\n    0.1,\n    null,\n    {}\n  ],\n  \"b\\n\": \"\\u0001\",\n"
                             "  \"c\": [\n    [1.5, -2],\n    []\n  ]\n}");
}

} // namespace
