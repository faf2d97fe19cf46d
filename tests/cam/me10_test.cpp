// The ME10 macro and the SolidDesigner lisp file of small result tables, against
// the texts that a script of the test data writes from the file formats alone.
#include <charconv>
#include <cmath>

#include <sys/stat.h>

#include "cam/AiutoCalcolo.h"
#include "cam/ModME10.h"
#include "support/NumeroErrore.h"

namespace {

using namespace prova;

struct Riga {
    long riga;
    double x, y;
};

// Every digit of the double, so that the script sees the very values of the cells.
std::string Json(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

class ME10 : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        ModME10::FileMacroME10.clear();
        ModME10::FileLspSolidDesigner.clear();
        foglio = FoglioDiCalcolo(0);
    }

    // The rows into the x column and the one to its right.
    void Scrivi(const std::vector<Riga>& righe, long colonnaX) {
        for (const Riga& r : righe) {
            foglio.Cells(r.riga, colonnaX).Value(r.x);
            foglio.Cells(r.riga, colonnaX + 1).Value(r.y);
        }
    }

    // What the script writes for a table described as JSON.
    std::string Atteso(const std::string& modo, const std::string& json) {
        const std::string file = Percorso("tabella.json");
        ScriviFile(file, json);
        return Esegui("/usr/bin/python3 " + FixtureCamma("me10/atteso.py") + " " + modo + " " + file);
    }

    std::string JsonMacro(const std::vector<Riga>& righe, long prima, long ultima, double scala, double distanza) {
        std::string j = "{\"righe\": {";
        for (std::size_t i = 0; i < righe.size(); ++i)
            j += (i ? ", " : "") + ("\"" + std::to_string(righe[i].riga) + "\": [" + Json(righe[i].x) + ", " +
                                    Json(righe[i].y) + "]");
        return j + "}, \"prima\": " + std::to_string(prima) + ", \"ultima\": " + std::to_string(ultima) +
               ", \"scala\": " + Json(scala) + ", \"distanza\": " + Json(distanza) + "}";
    }

    spreadsheet::Worksheet foglio;
};

// A plate cam's pitch curve: n points of a circle of radius 40 off the centre.
std::vector<Riga> CurvaPiana(long n) {
    std::vector<Riga> righe;
    for (long i = 0; i < n; ++i) {
        const double t = 2 * 3.14159265358979 * double(i) / double(n);
        righe.push_back({9 + i, 10 + 40 * std::cos(t), 40 * std::sin(t)});
    }
    return righe;
}

struct CasoMacro {
    const char* nome;
    long colonnaX;  // K 11 or R 18
    std::vector<Riga> righe;
    std::string prima, ultima;
    double scala, distanza;
};

TEST_F(ME10, MacroDiTabelleRisultato) {
    const std::vector<CasoMacro> casi = {
        // 50 as the radius: 360 degrees become 314.159; the repeated 90 gives one
        // point; the last row repeats 360 and is left out, yet its point closes the macro.
        {"tamburo", 11,
         {{9, 0, 0}, {10, 90, 5}, {11, 90, 6}, {12, 180, 10.25}, {13, 270, 5}, {14, 360, 0}, {15, 360, -1.5}},
         "K9", "K15", 50, 10},
        {"sviluppata: ogni riga tranne l'ultima", 11,
         {{9, 0, 1}, {10, 45, 2}, {11, 90, 3}, {12, 135, 2}, {13, 180, 1}, {14, 225, 0}}, "K9", "K13", 25, 5},
        {"piana chiusa, la riga scelta nella tabella", 18, CurvaPiana(27), "R9", "R33", -1, 10},
        {"piana corta: la riga di mezzo", 18, CurvaPiana(6), "R9", "R14", -1, 2.5},
        {"scala 0: aperta, x come sono", 11,
         {{9, 0.0005, -0.0004}, {10, 2.0005, -2.0005}, {11, -7.25, 1e-7}, {12, 123456.789, 0}}, "K9", "K12", 0, 0.5},
        {"una riga", 11, {{9, 30, 4}}, "K9", "K9", 50, 1},
        {"celle vuote nel mezzo", 11, {{9, 10, 1}, {12, 20, 2}}, "K9", "K12", 1, 1},
    };
    for (const CasoMacro& c : casi) {
        SCOPED_TRACE(c.nome);
        foglio.Range("K9:S100").ClearContents();
        Scrivi(c.righe, c.colonnaX);
        const std::string percorso = Lavoro() + "/macro.m";
        ModME10::ScriviMacroME10({percorso, ".m"}, c.prima, c.ultima, c.scala, c.distanza);
        const long prima = std::stol(c.prima.substr(1)), ultima = std::stol(c.ultima.substr(1));
        const std::string atteso = Atteso("macro", JsonMacro(c.righe, prima, ultima, c.scala, c.distanza));
        ASSERT_FALSE(atteso.empty());
        EXPECT_EQ(LeggiFile(percorso), atteso);
        EXPECT_FALSE(runtime::FileAperto(1));
    }
}

TEST_F(ME10, MacroDelleNoteDiEsempio) {
    // The worked cases of the file format, in their own words.
    Scrivi({{9, 0, 2.5}, {10, 360, 0}}, 11);
    ModME10::ScriviMacroME10({Lavoro() + "/t.m", ".m"}, "K9", "K10", 50, 10);
    const auto righe = DividiRighe(LeggiFile(Lavoro() + "/t.m"));
    ASSERT_GE(righe.size(), 3u);
    EXPECT_EQ(righe[1], "0.000,2.500\r");
    EXPECT_EQ(righe[2], "314.159,0.000\r");

    foglio.Range("K9:S100").ClearContents();
    Scrivi(CurvaPiana(30), 18);
    ModME10::ScriviMacroME10({Lavoro() + "/p.m", ".m"}, "R9", "R36", -1, 10);
    const auto piana = DividiRighe(LeggiFile(Lavoro() + "/p.m"));
    ASSERT_GE(piana.size(), 6u);
    EXPECT_EQ(piana[piana.size() - 6], "CLOSED\r");
    EXPECT_EQ(piana[piana.size() - 5], "END\r");
    EXPECT_TRUE(piana[piana.size() - 4].ends_with(" 0.000,0.000 END\r")) << piana[piana.size() - 4];
}

TEST_F(ME10, MacroSenzaRigheNonLeggeLeIntestazioni) {
    // A run whose law table is empty has no result row: its last cell lies above
    // the first, and the headings above the table are no points.
    for (const auto& [cella, testo] : {std::pair{"K8", "alfa"}, {"L8", "spostamento"}, {"R8", "x primitiva"},
                                       {"S8", "y primitiva"}, {"R7", "mm"}})
        foglio.Range(cella).Value(testo);
    struct Caso {
        const char* nome;
        std::string prima, ultima;
        double scala;
    };
    const Caso casi[] = {{"piana", "R9", "R7", -1}, {"sviluppata", "K9", "K8", 50}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string percorso = Lavoro() + "/vuota.m";
        EXPECT_EQ(NumeroErrore([&] { ModME10::ScriviMacroME10({percorso, ".m"}, c.prima, c.ultima, c.scala, 10); }), 0);
        const std::string atteso =
            Atteso("macro", JsonMacro({}, std::stol(c.prima.substr(1)), std::stol(c.ultima.substr(1)), c.scala, 10));
        ASSERT_FALSE(atteso.empty());
        EXPECT_EQ(LeggiFile(percorso), atteso);
        EXPECT_EQ(LeggiFile(percorso).find("primitiva"), std::string::npos);
    }
}

TEST_F(ME10, MacroConUnTestoFallisceEUnCollegamentoNonESeguito) {
    Scrivi({{9, 0, 1}, {10, 10, 2}}, 11);
    foglio.Range("L10").Value("alto");
    EXPECT_EQ(NumeroErrore([&] { ModME10::ScriviMacroME10({Lavoro() + "/t.m", ".m"}, "K9", "K10", 1, 1); }), 13);
    runtime::ChiudiTuttiIFile();

    foglio.Range("L10").Value(2.0);
    const std::string bersaglio = Percorso("bersaglio.m");
    ScriviFile(bersaglio, "intatto");
    ASSERT_EQ(symlink(bersaglio.c_str(), (Lavoro() + "/legato.m").c_str()), 0);
    // The macro replaces the link; the file it pointed to stays as it was.
    EXPECT_EQ(NumeroErrore([&] { ModME10::ScriviMacroME10({Lavoro() + "/legato.m", ".m"}, "K9", "K10", 1, 1); }), 0);
    EXPECT_EQ(LeggiFile(bersaglio), "intatto");
    EXPECT_FALSE(fs::is_symlink(Lavoro() + "/legato.m"));
}

struct RigaLisp {
    long riga;
    spreadsheet::Valore k, l, r, s;
};

struct CasoLisp {
    const char* nome;
    int16_t tipo;
    spreadsheet::Valore raggio;
    std::vector<RigaLisp> righe;
};

std::string JsonValore(const spreadsheet::Valore& v) {
    if (v.IsNumero()) return Json(v.Numero());
    return "\"" + v.ComeTesto() + "\"";
}

TEST_F(ME10, LispDiTabelleRisultato) {
    const std::vector<CasoLisp> casi = {
        // The list stops two rows before the last filled K; a repeated angle stays twice.
        {"tamburo",
         2,
         50.0,
         {{9, 0.0, 1.0, {}, {}},
          {10, 90.0, 2.0, {}, {}},
          {11, 90.0, 2.5, {}, {}},
          {12, 180.0, -3.0, {}, {}},
          {13, 360.0, 0.125, {}, {}},
          {14, 361.0, 1.0, {}, {}},
          {15, 362.0, 1.0, {}, {}}}},
        // The follower kind stands in H9 of a plate cam: no number, and not needed.
        {"piana",
         5,
         "punteria a rotella centrata",
         {{9, 0.0, {}, 50.0, 0.0},
          {10, 10.0, {}, 49.0, 8.5},
          {11, 20.0, {}, 47.0, 17.1},
          {12, 30.0, {}, 43.3, 25.0},
          {13, 40.0, {}, 38.3, 32.1},
          {14, 50.0, {}, 32.1, 38.3}}},
        {"meno di tre righe", 2, 50.0, {{9, 0.0, 1.0, {}, {}}, {10, 5.0, 2.0, {}, {}}}},
        {"il testo vuoto chiude la colonna",
         2,
         10.0,
         {{9, 0.0, 1.0, {}, {}},
          {10, 5.0, 2.0, {}, {}},
          {11, 6.0, 2.0, {}, {}},
          {12, "", 9.0, {}, {}},
          {13, 8.0, 2.0, {}, {}}}},
    };
    for (const CasoLisp& c : casi) {
        SCOPED_TRACE(c.nome);
        foglio.Range("K9:S100").ClearContents();
        stato.clear();
        std::string json = "{\"tipo\": " + std::to_string(c.tipo) + ", \"raggio\": " +
                           (c.raggio.IsNumero() ? Json(c.raggio.Numero()) : "0") + ", \"righe\": {";
        for (std::size_t i = 0; i < c.righe.size(); ++i) {
            const RigaLisp& r = c.righe[i];
            foglio.Cells(r.riga, 11).Value(r.k);
            foglio.Cells(r.riga, 12).Value(r.l);
            foglio.Cells(r.riga, 18).Value(r.r);
            foglio.Cells(r.riga, 19).Value(r.s);
            json += (i ? ", " : "") + ("\"" + std::to_string(r.riga) + "\": {\"K\": " + JsonValore(r.k) +
                                       ", \"L\": " + JsonValore(r.l) + ", \"R\": " + JsonValore(r.r) +
                                       ", \"S\": " + JsonValore(r.s) + "}");
        }
        json += "}}";
        int16_t tipo = c.tipo;
        ModME10::ScriviLspSolidDesigner(tipo, c.raggio, app);
        EXPECT_EQ(ModME10::FileLspSolidDesigner, Lavoro() + "/Cartel1.lsp");
        EXPECT_EQ(stato, std::vector<std::string>{"/"});
        EXPECT_EQ(LeggiFile(ModME10::FileLspSolidDesigner), Atteso("lisp", json));
    }
}

TEST_F(ME10, LispSoloPerTamburoEPiana) {
    ModME10::FileLspSolidDesigner = "/percorso/di/prima.lsp";
    foglio.Range("K6").Value("-");
    foglio.Range("K9:K20").Value(1.0);
    for (int16_t tipo : {6, 7, 8, 9, 10, 0}) {
        SCOPED_TRACE(tipo);
        ModME10::ScriviLspSolidDesigner(tipo, 50.0, app);
        EXPECT_EQ(ModME10::FileLspSolidDesigner, "/percorso/di/prima.lsp");
        EXPECT_EQ(foglio.Range("K6").Value(), spreadsheet::Valore("-"));
        EXPECT_TRUE(stato.empty());
        EXPECT_TRUE(FileNelLavoro().empty());
    }
    // A drum cam needs its radius as a number.
    int16_t tamburo = 2;
    EXPECT_EQ(NumeroErrore([&] { ModME10::ScriviLspSolidDesigner(tamburo, spreadsheet::Valore("cinquanta"), app); }),
              13);
}

} // namespace
