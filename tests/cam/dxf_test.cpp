// The DXF writer: the exact drawing for the edge cases of a point list, an
// independent reader (ezdxf) on every drawing written, and the failure box.
#include <cmath>

#include "cam/AiutoCamma.h"
#include "cam/AiutoDxf.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"

namespace {

using namespace prova;

// Builds the drawing the writer is expected to produce, one line of text per entry: the ENTITIES
// section header, then one LINE entity per segment with handles counting up from 22, then ENDSEC
// and EOF. The header already ends with the "0" code, so each entity starts with "LINE" and ends
// with the "  0" that opens the next entity or ENDSEC. For example, two segments get handles 22
// and 23.
std::string Disegno(const std::vector<Linea>& linee) {
    std::vector<std::string> r{"0", "SECTION", "2", "ENTITIES", "0"};
    int maniglia = 22;
    for (const auto& l : linee) {
        // The padded group codes must match byte for byte: 5 is the handle, 8 the layer "0",
        // 10/20/30 the start point and 11/21/31 the end point. The coordinate texts are copied as
        // given.
        std::vector<std::string> e{"LINE",  "  5",  " " + std::to_string(maniglia++), "  100", "AcDbEntity",
                                   "  8",   "0",    "  100", "AcDbLine", "  10", l.sx, "  20", l.sy, "  30", l.sz,
                                   "  11",  l.ex,   "  21", l.ey, "  31", l.ez, "  0"};
        r.insert(r.end(), e.begin(), e.end());
    }
    for (const char* t : {"ENDSEC", "0", "EOF", ""}) r.push_back(t);
    return Righe(r);
}

// Gives each test a spreadsheet host with one workbook, registered so the writer can reach it.
// Calculation starts as manual, so a failure test can check that the writer switched it back to
// automatic.
class Dxf : public ProvaCamma {
protected:
    void SetUp() override {
        ProvaCamma::SetUp();
        app = spreadsheet::Application::Nuova();
        app.Workbooks().Add();
        spreadsheet::RegistraApplicazione(app);
        app.Calculation(spreadsheet::xlCalculationManual);
    }
    // Revokes the host before the base teardown, in the reverse order of SetUp.
    void TearDown() override {
        spreadsheet::RevocaApplicazione();
        ProvaCamma::TearDown();
    }
    spreadsheet::Application app;
};

// A point list file's content, the mode (1 adds a closing line back to the first point, 0 leaves
// the path open) and the segments expected.
struct CasoDisegno {
    const char* nome;
    std::string lista;
    int modo;
    std::vector<Linea> linee;
};

// The run writes one value a line: x and y as "#######0.000", z as a number line
// (" 0 ") or "#######0.000"; the export commands write "x,y,z" records.
const std::vector<CasoDisegno>& CasiDisegno() {
    // The cases show that consecutive points equal by value ("1" and "1.000") draw no segment. A
    // single point, or points that are all equal, draw nothing even when closed. A closed path
    // whose last point equals the first gets no extra closing line. In every segment x and y are
    // rewritten as numbers (" .5 ", "-4 "). z is rewritten only at the first point and otherwise
    // keeps the text read, with quotes removed.
    static const std::vector<CasoDisegno> casi = {
        {"un punto", Righe({"1", "2", "0"}), 1, {}},
        {"tutti uguali", Righe({"1", "2", "0", "1", "2", "0", "1.000", "2.000", "0.000"}), 1, {}},
        {"A B B C aperto", Righe({"1", "2", "0", "3", "-4", "0", "3", "-4", "0", "0.5", "6", "0"}), 0,
         {{" 1 ", " 2 ", " 0 ", " 3 ", "-4 ", "0"}, {" 3 ", "-4 ", "0", " .5 ", " 6 ", "0"}}},
        {"A B B C chiuso", Righe({"1", "2", "0", "3", "-4", "0", "3", "-4", "0", "0.5", "6", "0"}), 1,
         {{" 1 ", " 2 ", " 0 ", " 3 ", "-4 ", "0"},
          {" 3 ", "-4 ", "0", " .5 ", " 6 ", "0"},
          {" .5 ", " 6 ", "0", " 1 ", " 2 ", " 0 "}}},
        {"ultimo uguale al primo", Righe({"1", "2", "0", "3", "-4", "0", "5", "5", "0", "1.000", "2.000", "0.000"}), 1,
         {{" 1 ", " 2 ", " 0 ", " 3 ", "-4 ", "0"},
          {" 3 ", "-4 ", "0", " 5 ", " 5 ", "0"},
          {" 5 ", " 5 ", "0", " 1 ", " 2 ", "0.000"}}},
        {"solo z diversa", Righe({"1", "2", "0", "1", "2", "5"}), 0, {{" 1 ", " 2 ", " 0 ", " 1 ", " 2 ", "5"}}},
        {"z uguale per valore", Righe({"1", "2", "0", "1", "2", "0.000", "1", "3", "0.000"}), 0,
         {{" 1 ", " 2 ", " 0 ", " 1 ", " 3 ", "0.000"}}},
        {"forme del calcolo, profilo", Righe({"12.300", "-4.000", " 0 ", "0.500", "1.000", " 0 ", "-0.250", "0.000", " 0 "}), 1,
         {{" 12.3 ", "-4 ", " 0 ", " .5 ", " 1 ", "0"},
          {" .5 ", " 1 ", "0", "-.25 ", " 0 ", "0"},
          {"-.25 ", " 0 ", "0", " 12.3 ", "-4 ", " 0 "}}},
        {"forme del calcolo, sviluppo", Righe({"1.000", "2.000", "3.500", "4.000", "5.000", "6.250"}), 0,
         {{" 1 ", " 2 ", " 3.5 ", " 4 ", " 5 ", "6.250"}}},
        {"forme dei comandi di esportazione", Righe({"12.5,-3,0", "1,2,0", "1,2,0", " 7 , 8 , 0 "}), 1,
         {{" 12.5 ", "-3 ", " 0 ", " 1 ", " 2 ", "0"},
          {" 1 ", " 2 ", "0", " 7 ", " 8 ", "0"},
          {" 7 ", " 8 ", "0", " 12.5 ", "-3 ", " 0 "}}},
        {"ultima riga senza fine", "1\r\n2\r\n0\r\n3\r\n4\r\n0", 0, {{" 1 ", " 2 ", " 0 ", " 3 ", " 4 ", "0"}}},
        {"z in testo tra virgolette", Righe({"1,2,0", "3,4,\"0\""}), 0, {{" 1 ", " 2 ", " 0 ", " 3 ", " 4 ", "0"}}},
    };
    return casi;
}

// Each case has its own numbered drawing name taken from scritti.size(). After the exact
// comparison, every drawing is read again by ezdxf in a single check.
TEST_F(Dxf, DisegnoEsattoLettoDaEzdxf) {
    std::vector<std::pair<std::string, std::vector<Linea>>> scritti;
    for (const auto& caso : CasiDisegno()) {
        SCOPED_TRACE(caso.nome);
        const std::string lista = Lavoro() + "/centrale-dxf.txt";
        const std::string dxf = Percorso("profilo-" + std::to_string(scritti.size()) + ".dxf");
        ScriviFile(lista, caso.lista);
        // The old content is longer than any expected drawing, so an exact match proves the new
        // file replaced it entirely rather than overwriting its start.
        ScriviFile(dxf, "an earlier drawing, longer than any of the new ones ..................................."
                        "..........................................................................................."
                        "...........................................................................................");
        EXPECT_TRUE(ModPrincipale::PuntiSuDXF(lista, dxf, caso.modo, "B11"));
        EXPECT_TRUE(utente->messaggi.empty());
        EXPECT_EQ(LeggiFile(dxf), Disegno(caso.linee));
        scritti.emplace_back(dxf, caso.linee);
    }
    ControllaConEzdxf(scritti);
}

TEST_F(Dxf, ArgomentiNumericiEModoComeTesto) {
    // The arguments may hold numbers or texts: a mode "1" closes, a mode 2 does not.
    const std::string lista = Lavoro() + "/centrale1-dxf.txt";
    ScriviFile(lista, Righe({"0,0,0", "1,0,0", "1,1,0"}));
    EXPECT_TRUE(ModPrincipale::PuntiSuDXF(lista, Percorso("a.dxf"), spreadsheet::Valore("1"), "B11"));
    // The closing segment runs from (1,1) back to the first point and ends with that point's
    // rewritten z " 0 ".
    const std::vector<Linea> chiuso = {{" 0 ", " 0 ", " 0 ", " 1 ", " 0 ", "0"}, {" 1 ", " 0 ", "0", " 1 ", " 1 ", "0"},
                                       {" 1 ", " 1 ", "0", " 0 ", " 0 ", " 0 "}};
    EXPECT_EQ(LeggiFile(Percorso("a.dxf")), Disegno(chiuso));
    EXPECT_TRUE(ModPrincipale::PuntiSuDXF(lista, Percorso("b.dxf"), 2, "B11"));
    const std::vector<Linea> aperto = {{" 0 ", " 0 ", " 0 ", " 1 ", " 0 ", "0"}, {" 1 ", " 0 ", "0", " 1 ", " 1 ", "0"}};
    EXPECT_EQ(LeggiFile(Percorso("b.dxf")), Disegno(aperto));
    ControllaConEzdxf({{Percorso("a.dxf"), chiuso}, {Percorso("b.dxf"), aperto}});
}

TEST_F(Dxf, ProfiloChiusoDiCentinaiaDiPunti) {
    // A cam profile as the run writes it: 720 points of a circle of radius 50,
    // x and y with three decimals, z the number line " 0 ".
    const int punti = 720;
    std::vector<std::string> valori;
    std::vector<std::pair<std::string, std::string>> xy;
    for (int i = 0; i < punti; ++i) {
        // Half a degree a point: 720 points make the whole turn.
        double a = i * 3.14159265358979 * 2 / punti;
        xy.emplace_back(runtime::FormatoNumero(50 * std::cos(a), "#######0.000"),
                        runtime::FormatoNumero(50 * std::sin(a), "#######0.000"));
        valori.insert(valori.end(), {xy.back().first, xy.back().second, " 0 "});
    }
    const std::string lista = Lavoro() + "/centrale-dxf.txt";
    ScriviFile(lista, Righe(valori));
    ASSERT_TRUE(ModPrincipale::PuntiSuDXF(lista, Percorso("cerchio.dxf"), 1, "B11"));
    std::vector<Linea> attese;
    // The modulo makes the last segment end at the first point, giving 720 segments for 720
    // points. These lines go only to ezdxf, not to a byte-for-byte comparison, so z is given as
    // plain "0".
    for (int i = 0; i < punti; ++i) {
        const auto& a = xy[i];
        const auto& b = xy[(i + 1) % punti];
        attese.push_back({a.first, a.second, "0", b.first, b.second, "0"});
    }
    ControllaConEzdxf({{Percorso("cerchio.dxf"), attese}});
}

// disegno chooses a normal drawing path, an empty one or one that is a directory. numero is the
// runtime error number expected in the box. An empty descrizione stands for the path/file access
// text built from the drawing's path.
struct CasoFallimento {
    const char* nome;
    const char* lista;  // nullptr: no list at all
    enum { Normale, Vuoto, Cartella } disegno;
    int numero;
    std::string descrizione;
    const char* disegnoDopo;  // nullptr: no drawing created
};

// Each case resets calculation to manual and uses its own list and drawing names. A file is held
// open by the caller as a witness. The writer must fail with a single critical OK box carrying the
// runtime error text. It must restore automatic calculation, leave the caller's file open and
// close its own files.
TEST_F(Dxf, FallimentoScatolaCalcoloAutomaticoEFileDelChiamanteAperti) {
    const std::string testa = Righe({"0", "SECTION", "2", "ENTITIES", "0"});
    const std::vector<CasoFallimento> casi = {
        {"lista vuota", "", CasoFallimento::Normale, 62, "Input past end of file", "testa"},
        {"valori non multipli di tre", "1\r\n2\r\n0\r\n4\r\n", CasoFallimento::Normale, 62, "Input past end of file", "testa"},
        {"testo al posto di x", "\"a\"\r\n2\r\n0\r\n", CasoFallimento::Normale, 13, "Type mismatch", "testa"},
        {"testo al posto di y", "1\r\nabc\r\n0\r\n", CasoFallimento::Normale, 13, "Type mismatch", "testa"},
        {"lista mancante", nullptr, CasoFallimento::Normale, 53, "File not found", nullptr},
        {"percorso del disegno vuoto", "1\r\n2\r\n0\r\n", CasoFallimento::Vuoto, 52, "Bad file name or number", nullptr},
        {"disegno che e' una cartella", "1\r\n2\r\n0\r\n", CasoFallimento::Cartella, 75, "", nullptr},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        app.Calculation(spreadsheet::xlCalculationManual);
        // The index of the case in the vector keeps the files of different cases apart.
        const std::string lista = Lavoro() + "/lista-" + std::to_string(&caso - casi.data()) + ".txt";
        if (caso.lista) ScriviFile(lista, caso.lista);
        std::string dxf = Percorso(std::string("f-") + std::to_string(&caso - casi.data()) + ".dxf");
        // An empty path yields error 52. A directory created at the drawing's name yields 75.
        if (caso.disegno == CasoFallimento::Vuoto) dxf.clear();
        if (caso.disegno == CasoFallimento::Cartella) fs::create_directory(dxf);
        // A file that the caller holds open stays open.
        const int delChiamante = runtime::NumeroFileLibero();
        runtime::ApriFile(delChiamante, Percorso("del-chiamante.txt"), runtime::ModoFile::Scrittura);

        EXPECT_FALSE(ModPrincipale::PuntiSuDXF(lista, dxf, 1, "B11"));

        ASSERT_EQ(utente->messaggi.size(), 1u);
        const auto& m = utente->messaggi[0];
        std::string descrizione = caso.descrizione.empty() ? "Path/File access error: '" + dxf + "' is not a file"
                                                           : caso.descrizione;
        // A missing list is named.
        if (caso.numero == 53) descrizione += ": '" + lista + "'";
        EXPECT_EQ(m.testo, "Impossibile calcolare.\r\rcamme ha generato l'errore di runtime n. " +
                               std::to_string(caso.numero) + "\r'" + descrizione + "'");
        EXPECT_EQ(m.Icona(), ui::vbCritical);
        EXPECT_EQ(m.Pulsanti(), ui::vbOKOnly);
        EXPECT_EQ(m.titolo, "Errore");
        EXPECT_EQ(m.fileGuida, "");
        EXPECT_EQ(m.contestoGuida, 0);
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_TRUE(runtime::FileAperto(delChiamante));
        // A drawing cut short never takes its name.
        if (caso.disegno == CasoFallimento::Normale) {
            EXPECT_FALSE(fs::exists(dxf));
        }
        // The writer's own files are closed: the next free number is the caller's plus one.
        EXPECT_EQ(runtime::NumeroFileLibero(), delChiamante + 1);
        // Closes the witness so the next case starts again from the same free number.
        runtime::ChiudiFile(delChiamante);
    }
}

TEST_F(Dxf, ScatolaTradotta) {
    // Language 2 switches the box to English. An empty list here gives error 62.
    ModLingua::LinguaCorrente = 2;
    const std::string lista = Lavoro() + "/centrale-dxf.txt";
    ScriviFile(lista, "");
    EXPECT_FALSE(ModPrincipale::PuntiSuDXF(lista, Percorso("x.dxf"), 0, "B11"));
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo,
              "I can't calculate.\r\rcamme generated runtime error # 62\r'Input past end of file'");
}

TEST_F(Dxf, SenzaOspiteIlFallimentoSiLimitaAllaScatola) {
    // With no host registered there is no calculation mode to restore. The writer still fails and
    // shows exactly one box.
    spreadsheet::RevocaApplicazione();
    const std::string lista = Lavoro() + "/centrale-dxf.txt";
    ScriviFile(lista, "");
    EXPECT_FALSE(ModPrincipale::PuntiSuDXF(lista, Percorso("x.dxf"), 0, "B11"));
    EXPECT_EQ(utente->messaggi.size(), 1u);
}

TEST_F(Dxf, NellaCartellaDiLavoroNonSegueUnCollegamento) {
    // A link planted at the drawing's name in the working folder is not followed:
    // the drawing replaces the link and the file it pointed to stays as it was.
    const std::string bersaglio = Percorso("altrui.txt");
    ScriviFile(bersaglio, "non toccare");
    const std::string dxf = Lavoro() + "/profilo.dxf";
    fs::create_symlink(bersaglio, dxf);
    const std::string lista = Lavoro() + "/centrale-dxf.txt";
    ScriviFile(lista, Righe({"1", "2", "0"}));
    EXPECT_TRUE(ModPrincipale::PuntiSuDXF(lista, dxf, 1, "B11"));
    EXPECT_EQ(LeggiFile(bersaglio), "non toccare");
    EXPECT_FALSE(fs::is_symlink(dxf));
    // The file now begins with the section header, so it holds a new drawing and not the target's
    // text.
    EXPECT_EQ(LeggiFile(dxf).rfind("0\r\nSECTION", 0), 0u);
    EXPECT_TRUE(utente->messaggi.empty());
}

} // namespace
