// The output path rule, the extension rule, the clearing of the result area,
// the curvature by three points, and the fixture workbooks saved as files.
#include <cmath>
#include <map>
#include <random>

#include "cam/AiutoCalcolo.h"
#include "platform/runtime/Numeri.h"
#include "support/NumeroErrore.h"

namespace {

using namespace prova;

class FileUscita : public ProvaCalcolo {};

TEST_F(FileUscita, RegolaDelPercorsoDiUscita) {
    struct Caso {
        const char* nome;
        std::string cartella, suffisso;
        bool perUtente;
        std::string atteso;  // "LAVORO" stands for the working folder
    };
    const std::vector<Caso> casi = {
        {"mai salvata", "Cartel1", ".nc", false, "LAVORO/Cartel1.nc"},
        {"mai salvata, per utente", "Cartel1", ".nc", true, "LAVORO/Cartel1.nc"},
        {"salvata .xls", "/p/camma7.xls", "_UG.dat", false, "/p/camma7_UG.dat"},
        {"salvata .xls, per utente", "/p/camma7.xls", "_UG.dat", true, "LAVORO/camma7_UG.dat"},
        {"cinque caratteri di estensione", "/p/camma7.xlsm", ".dxf", false, "/p/camma7..dxf"},
        {"cinque caratteri, per utente", "/p/camma7.xlsx", ".nc", true, "LAVORO/camma7..nc"},
        {"carattere jolly", "/p/camma7.xls", "*.*", false, "/p/camma7*.*"},
        {"senza separatore", "/p/camma7.xls", "mm", false, "/p/camma7mm"},
        {"lettere accentate contate come caratteri", "/p/cammà.xls", ".nc", false, "/p/cammà.nc"},
        {"quattro caratteri esatti", "/abc", ".nc", false, ".nc"},
        {"quattro caratteri, per utente", "/abc", ".nc", true, "LAVORO/.nc"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ModWin32::CartellaPerUtente = caso.perUtente;
        std::string atteso = caso.atteso;
        if (atteso.rfind("LAVORO", 0) == 0) atteso = Lavoro() + atteso.substr(6);
        EXPECT_EQ(ModPrincipale::NomeFileUscita(caso.cartella, caso.suffisso), atteso);
    }
    ModWin32::CartellaPerUtente = false;
    EXPECT_EQ(NumeroErrore([] { ModPrincipale::NomeFileUscita("/ab", ".nc"); }), 5);
}

TEST_F(FileUscita, TogliEstensione) {
    const std::vector<std::pair<spreadsheet::Valore, std::string>> casi = {
        {"camma7.xlsx", "camma7"}, {"camma.rev.xls", "camma.rev"}, {"senza", "senza"},
        {".nascosto", ""},         {"", ""},                       {12.5, "12"},
    };
    for (const auto& [nome, atteso] : casi) EXPECT_EQ(ModPrincipale::TogliEstensione(nome), atteso) << Descrivi(nome);
}

TEST_F(FileUscita, PulisciCelle) {
    struct Caso {
        const char* nome;
        std::string ultimaCella;        // the cell that ends the used range
        std::vector<std::string> ingressi;  // cells above row 9 or left of K
        bool pulisce;
    };
    const std::vector<Caso> casi = {
        {"fino a Z400", "Z400", {"A2", "H9", "J9", "J400", "K8", "P5", "Z8"}, true},
        {"fino a K9", "K9", {"A2", "H9", "J9", "K8"}, true},
        {"sopra la riga 9", "Z8", {"A2", "K8", "P5"}, false},
        {"a sinistra di K", "J400", {"A2", "H9", "J9"}, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        stato.clear();
        cartella = app.Workbooks().Add();
        spreadsheet::Worksheet foglio = cartella.Worksheets("Foglio1");
        for (const auto& c : caso.ingressi) foglio.Range(c).Value(1.0);
        foglio.Range(caso.ultimaCella).Value(2.0);
        if (caso.ultimaCella == "Z400") {
            foglio.Range("K9").Value(3.0);
            foglio.Range("M20").Value("x");
            foglio.Range("M20").Font().ColorIndex(3);
            foglio.Range("L30").Interior().ColorIndex(8);
        }
        ModPrincipale::PulisciCelle(app);
        EXPECT_EQ(stato, (std::vector<std::string>{"pulizia celle.", "pulizia celle..", "pulizia celle..."}));
        EXPECT_EQ(foglio.Range("K6").Value(), spreadsheet::Valore("pulizia celle..."));
        for (const auto& c : caso.ingressi) EXPECT_EQ(foglio.Range(c).Value(), spreadsheet::Valore(1.0)) << c;
        EXPECT_EQ(foglio.Range(caso.ultimaCella).Value().IsEmpty(), caso.pulisce);
        if (caso.ultimaCella == "Z400") {
            EXPECT_TRUE(foglio.Range("K9").Value().IsEmpty());
            EXPECT_TRUE(foglio.Range("M20").Value().IsEmpty());
            EXPECT_EQ(foglio.Range("M20").Font().ColorIndex(), spreadsheet::xlColorIndexAutomatic);
            EXPECT_EQ(foglio.Range("L30").Interior().ColorIndex(), spreadsheet::xlColorIndexNone);
        }
    }
}

TEST(CerchioPer3Punti, CasiNoti) {
    struct Caso {
        const char* nome;
        double x1, y1, x2, y2, x3, y3, raggio;
    };
    const std::vector<Caso> casi = {
        {"centro (3, 1)", 2, 1, 3, 2, 4, 1, 1},
        {"centro nell'origine", 1, 0, 0, 1, -1, 0, 1},
        {"su una retta", 0, 0, 1, 1, 2, 2, 1e9},
        {"due punti uguali", 1, 1, 1, 1, 3, 0, 1e9},
        {"centro sull'asse x: by nullo", 0, 0, 2, 2, 4, 0, 2},
        {"quasi su una retta, oltre 1e9", 0, 0, 1e5, 1e-6, 2e5, 0, 1e9},
        {"raggio grande ma sotto il limite", -1000, 0, 0, 1000, 1000, 0, 1000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ModPrincipale::CerchioPer3Punti(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.raggio);
    }
}

TEST(CerchioPer3Punti, PuntiSuCerchiNoti) {
    // Points on circles of millimetre size (radius 5 to 500, centre 1 to 500 away
    // from each axis, arcs of 5 to 60 degrees between the points): the radius
    // comes back to 1e-6 of itself. There the determinants of the centre stay far
    // above the threshold (the next test lists where they do not).
    std::mt19937 caso(42);
    const double grado = 3.141592653589793 / 180;
    std::uniform_real_distribution<double> raggio(5, 500), distanza(1, 500), angolo(0, 360 * grado), arco(5 * grado, 60 * grado);
    std::bernoulli_distribution segno(0.5);
    for (int i = 0; i < 2000; ++i) {
        const double r = raggio(caso), cx = (segno(caso) ? 1 : -1) * distanza(caso),
                     cy = (segno(caso) ? 1 : -1) * distanza(caso), a = angolo(caso), d1 = arco(caso), d2 = arco(caso);
        const double x1 = cx + r * std::cos(a), y1 = cy + r * std::sin(a);
        const double x2 = cx + r * std::cos(a + d1), y2 = cy + r * std::sin(a + d1);
        const double x3 = cx + r * std::cos(a + d1 + d2), y3 = cy + r * std::sin(a + d1 + d2);
        EXPECT_NEAR(ModPrincipale::CerchioPer3Punti(x1, y1, x2, y2, x3, y3), r, 1e-6 * r) << i;
    }
}

TEST(CerchioPer3Punti, DoveLaSogliaCambiaIlRisultato) {
    // The threshold is on the determinants, not on the centre: a small circle whose
    // true centre is off the axis by less than the threshold's share gets that
    // coordinate set to 0, and the radius is measured from there.
    struct Caso {
        const char* nome;
        double cx, cy, r;
        bool cambia;
    };
    const std::vector<Caso> casi = {
        // Radius 0.1 mm, points 90 degrees apart: a is 0.02, so a centre x of
        // 0.001 gives bx = 2 a cx = 4e-5, below the threshold: the centre moves.
        {"cerchio piccolo vicino all'asse", 0.001, 0.5, 0.1, true},
        {"stesso cerchio lontano dall'asse", 0.01, 0.5, 0.1, false},
        {"cerchio di millimetri vicino all'asse", 0.001, 5, 1, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const double pi = 3.141592653589793;
        double x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = c.cx + c.r * std::cos(k * pi / 2);
            y[k] = c.cy + c.r * std::sin(k * pi / 2);
        }
        const double calcolato = ModPrincipale::CerchioPer3Punti(x[0], y[0], x[1], y[1], x[2], y[2]);
        if (c.cambia) {
            EXPECT_NEAR(calcolato, std::hypot(x[1], y[1] - c.cy), 1e-15);
            EXPECT_GT(std::fabs(calcolato - c.r), 1e-7);
        } else {
            EXPECT_NEAR(calcolato, c.r, 1e-9);
        }
    }
}

TEST(CerchioPer3Punti, OverflowSuCoordinateEnormi) {
    EXPECT_EQ(NumeroErrore([] { ModPrincipale::CerchioPer3Punti(1e200, 0, 0, 1e200, -1e200, 0); }), 6);
}

TEST_F(FileUscita, CartelleDiProvaSalvateERilette) {
    // Every fixture workbook survives its file: the cells, the names and the chart
    // sheet come back as they were written. With ROTAVIA_RIGENERA set, the files
    // are written into tests/fixtures/cam/cartelle for the end-to-end runs.
    struct Variante {
        std::string nome;
        int tipo;
        OpzioniCamma opzioni;
        Celle altre = {};  // cells that differ from the type's data
    };
    std::vector<Variante> varianti = {
        {"tamburo", 2, {}},
        {"tamburo-due-rulli", 2, OpzioniCamma{.dueRulli = true}},
        {"bilanciere-cilindrico", 6, {}},
        {"bilanciere-globoidale", 6, OpzioniCamma{.globoidale = true}},
        {"sviluppata", 7, {}},
        {"lineare", 8, {}},
        {"lobata", 9, {}},
        {"piana-legge-vecchia", 5, OpzioniCamma{.nomeLegge = false, .nomeProfilo = false}},
    };
    for (std::size_t i = 0; i < TipiPunteria().size(); ++i)
        varianti.push_back({"piana-" + std::to_string(i + 1), 5, OpzioniCamma{TipiPunteria()[i]}});
    varianti.push_back({"tamburo-cartesiano", 2, {}, {{"B9", "cartesiane"}}});
    varianti.push_back({"piana-2-costante", 5, OpzioniCamma{TipiPunteria()[1]}, {{"D21", "costante"}}});
    varianti.push_back({"piana-5-mm", 5, OpzioniCamma{TipiPunteria()[4]}, {{"H22", "mm"}}});
    const char* rigenera = std::getenv("ROTAVIA_RIGENERA");
    for (const auto& v : varianti) {
        SCOPED_TRACE(v.nome);
        spreadsheet::Workbook wb = CartellaCamma(app, v.tipo, v.opzioni);
        for (const auto& [cella, valore] : v.altre) wb.Worksheets("Calcolo ").Range(cella).Value(valore);
        const std::string percorso = rigenera ? std::string(ROTAVIA_FIXTURES) + "/cam/cartelle/" + v.nome + ".xlsx"
                                              : Percorso(v.nome + ".xlsx");
        if (rigenera) fs::create_directories(std::string(ROTAVIA_FIXTURES) + "/cam/cartelle");
        wb.SaveAs(percorso);
        spreadsheet::Application altra = spreadsheet::Application::Nuova();
        spreadsheet::Workbook letta = altra.Workbooks().Open(percorso);
        spreadsheet::Worksheet calcolo = letta.Worksheets("Calcolo ");
        Celle tutte = CelleDiControllo(v.tipo);
        for (const auto& c : CelleDelTipo(v.tipo, v.opzioni)) tutte.push_back(c);
        // The cells that differ take the place of the type's own.
        std::map<std::string, spreadsheet::Valore> attese;
        for (const auto& c : tutte) attese.insert(c);
        for (const auto& [cella, valore] : v.altre) attese[cella] = valore;
        for (const auto& [cella, valore] : attese) {
            spreadsheet::Valore atteso = valore.IsTesto() && valore.Testo().empty() ? spreadsheet::Valore() : valore;
            EXPECT_EQ(calcolo.Range(cella).Value(), atteso) << cella;
        }
        EXPECT_EQ(calcolo.Range(v.opzioni.nomeLegge ? "E31" : "C31").Value(), spreadsheet::Valore("fine"));
        EXPECT_EQ(calcolo.Range("A31").Value(), spreadsheet::Valore(360.0));
        bool trovato = false;
        for (long n = 1; n <= letta.Names().Count(); ++n)
            if (letta.Names().Item(n).Name() == "legge") trovato = true;
        EXPECT_EQ(trovato, v.opzioni.nomeLegge);
        if (v.tipo == 5) {
            EXPECT_EQ(letta.Charts().Count(), 1);
            EXPECT_EQ(calcolo.Range("H9").Value(), spreadsheet::Valore(v.opzioni.punteria));
        }
    }
}

} // namespace
