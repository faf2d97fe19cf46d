// The curve files and the parameter file of the file phase, from small result
// tables written by the test: layouts byte for byte, the order of the rows, the
// dwell corrections at their borders and each line of the parameter file.
#include "cam/AiutoCalcolo.h"
#include "cam/CalcoloInterno.h"
#include "support/NumeroErrore.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;

// One row of the result table; a column left out stays empty.
struct Riga {
    long riga;
    Celle celle;
};

const std::string TestaAperta = Righe({"open", "arclength", "begin section ! Profilo primitivo", "begin curve", ""});
const std::string TestaChiusa = Righe({"Closed  Id  Arclength", "", "Begin section ! 1", "    Begin curve ! 0"});

std::string Chiusa(int n, const char* x, const char* y) {
    return std::string("      ") + std::to_string(n) + "   " + x + "     " + y + "    0";
}

class CurveProE : public ProvaCalcolo {
protected:
    // The computation sheet of a cam type with the rows and cells given, and the
    // run record that the file phase holds when it comes to the curve files.
    ContestoCalcolo& Contesto(int tipo, const std::vector<Riga>& righe, const Celle& celle = {}) {
        // A host of its own, so that the workbook is always "Cartel1".
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        c = ContestoCalcolo{};
        foglio = FoglioDiCalcolo(tipo);
        for (const auto& r : righe)
            for (const auto& [colonna, valore] : r.celle) foglio.Range(colonna + std::to_string(r.riga)).Value(valore);
        for (const auto& [cella, valore] : celle) foglio.Range(cella).Value(valore);
        c.App = app;
        c.CodiceTipo = static_cast<int16_t>(tipo);
        return c;
    }
    std::string File(const std::string& nome) const { return LeggiFile(Lavoro() + "/" + nome); }

    spreadsheet::Worksheet foglio;
    ContestoCalcolo c;
};

// Rows of a plate cam around the two dwell radii 40 and 60.
const std::vector<Riga> RighePiana = {
    {9, {{"K", 0.0}, {"R", 1.0}, {"S", 2.0}, {"T", 10.0}, {"U", 20.0}, {"AB", 40.0005}}},   // low dwell border
    {10, {{"K", 5.0}, {"R", 3.0}, {"S", 4.0}, {"T", -10.0}, {"U", 20.0}, {"AB", 45.0}}},    // between
    {11, {{"K", 10.0}, {"R", 5.0}, {"S", 6.0}, {"T", 10.0}, {"U", -20.0}, {"AB", 60.0}}},   // high dwell
    {12, {{"K", 15.0}, {"R", 7.0}, {"S", 8.0}, {"T", 10.0}, {"U", 20.0}, {"AB", 40.0011}}}, // just off the border
    {13, {{"R", 9.0}, {"S", 9.0}, {"T", 9.0}, {"U", 9.0}, {"AB", 9.0}}},                    // K empty: not a row
};

TEST_F(CurveProE, PianaNeiDueVersiEPerOgniFamigliaDiPunteria) {
    const std::string aperta0 = "9.999\t19.998", aperta1 = "-10.000\t20.000", aperta2 = "10.001\t-20.002",
                      aperta3 = "10.000\t20.000";
    struct Caso {
        const char* verso;
        const char* punteria;
        std::vector<std::string> aperta, chiusa;
    };
    const std::vector<Caso> casi = {
        {"antiorario", "punteria a rotella centrata", {aperta0, aperta1, aperta2, aperta3},
         {Chiusa(1, "1.000", "2.000"), Chiusa(2, "3.000", "4.000"), Chiusa(3, "5.000", "6.000"),
          Chiusa(4, "7.000", "8.000")}},
        {"orario", "bilanciere con rotella", {aperta3, aperta2, aperta1, aperta0},
         {Chiusa(1, "7.000", "8.000"), Chiusa(2, "5.000", "6.000"), Chiusa(3, "3.000", "4.000"),
          Chiusa(4, "1.000", "2.000")}},
        // Flat faces: the closed curve is the profile itself, without corrections.
        {"antiorario", "punteria a piattello", {aperta0, aperta1, aperta2, aperta3},
         {Chiusa(1, "10.000", "20.000"), Chiusa(2, "-10.000", "20.000"), Chiusa(3, "10.000", "-20.000"),
          Chiusa(4, "10.000", "20.000")}},
        {"orario", "bilanciere con piattello", {aperta3, aperta2, aperta1, aperta0},
         {Chiusa(1, "10.000", "20.000"), Chiusa(2, "10.000", "-20.000"), Chiusa(3, "-10.000", "20.000"),
          Chiusa(4, "10.000", "20.000")}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.verso) + ", " + caso.punteria);
        stato.clear();
        auto& c = Contesto(5, RighePiana, {{"H19", 2.0}, {"H13", 10.0}});
        c.Verso = ModPrincipale::ValoreCella(caso.verso);
        c.TipoPunteria = ModPrincipale::ValoreCella(caso.punteria);
        c.RaggioSostaBassa = 40;
        c.RaggioSostaAlta = 60;
        ModPrincipale::ScriviCurveEParametri(c);
        EXPECT_EQ(File("Cartel1.ibl"), TestaAperta + Righe(caso.aperta));
        EXPECT_EQ(File("Cartel1_4.ibl"), TestaChiusa + Righe(caso.chiusa));
        EXPECT_EQ(stato, std::vector<std::string>{"x"});
    }
}

TEST_F(CurveProE, UnPuntoAlleDueSosteRestaDovE) {
    // Both tests hold (the two radii within 0.001 of each other): the factor and its
    // inverse cancel.
    auto& c = Contesto(5, {{9, {{"K", 0.0}, {"T", 10.0}, {"U", 20.0}, {"AB", 50.0}}}});
    c.TipoPunteria = ModPrincipale::ValoreCella("punteria a coltello");
    c.RaggioSostaBassa = 50;
    c.RaggioSostaAlta = 50;
    ModPrincipale::ScriviCurveEParametri(c);
    EXPECT_EQ(File("Cartel1.ibl"), TestaAperta + Righe({"10.000\t20.000"}));
}

TEST_F(CurveProE, TabellaVuota) {
    // K9 empty: heads only, except the drum cam's file, which repeats row 9.
    struct Caso {
        int tipo;
        bool globoidale;
        std::vector<std::pair<std::string, std::string>> file;
    };
    const std::vector<Caso> casi = {
        {5, false, {{"Cartel1.ibl", TestaAperta}, {"Cartel1_4.ibl", TestaChiusa}}},
        {2, false, {{"Cartel1.ibl", TestaAperta + Righe({"0.000\t0.000\t0.000"})}}},
        {6, true, {{"Cartel1_1.ibl", TestaAperta}, {"Cartel1_3.ibl", TestaAperta}}},
        {8, false, {{"Cartel1.ibl", TestaAperta}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        auto& c = Contesto(caso.tipo, {{10, {{"K", 5.0}, {"Q", 1.0}}}});
        c.Globoidale = caso.globoidale;
        ModPrincipale::ScriviCurveEParametri(c);
        for (const auto& [nome, contenuto] : caso.file) EXPECT_EQ(File(nome), contenuto) << nome;
        EXPECT_EQ(FileNelLavoro().size(), caso.file.size() + 1);
    }
}

TEST_F(CurveProE, TamburoRipeteLaPrimaRiga) {
    auto& c = Contesto(2, {{9, {{"K", 0.0}, {"Q", 1.5}, {"R", -2.25}, {"S", 3.0}}},
                           {10, {{"K", 5.0}, {"Q", 4.0}, {"R", 5.0}, {"S", -6.0005}}}});
    ModPrincipale::ScriviCurveEParametri(c);
    EXPECT_EQ(File("Cartel1.ibl"),
              TestaAperta + Righe({"1.500\t-2.250\t3.000", "4.000\t5.000\t-6.001", "1.500\t-2.250\t3.000"}));
}

TEST_F(CurveProE, GloboidaleSuDueBracci) {
    // Rocker 100, roller thickness 12, centre distance 120: arms 112 and 97.6.
    auto& c = Contesto(6, {{9, {{"K", 90.0}, {"L", 0.0}}}, {10, {{"K", 0.0}, {"L", 30.0}}}});
    c.Globoidale = true;
    c.LunghezzaBilanciere = 100.0;
    c.SpessoreRullo = 12.0;
    c.Interasse = 120.0;
    ModPrincipale::ScriviCurveEParametri(c);
    EXPECT_EQ(File("Cartel1_1.ibl"), TestaAperta + Righe({"0.000\t8.000\t0.000", "23.005\t0.000\t56.000"}));
    EXPECT_EQ(File("Cartel1_3.ibl"), TestaAperta + Righe({"0.000\t22.400\t0.000", "35.476\t0.000\t48.800"}));
}

TEST_F(CurveProE, LineareECilindricaESenzaFile) {
    auto& c = Contesto(8, {{9, {{"K", 0.0}, {"L", 1.25}}}, {10, {{"K", 12.5}, {"L", -0.0004}}}});
    ModPrincipale::ScriviCurveEParametri(c);
    EXPECT_EQ(File("Cartel1.ibl"), TestaAperta + Righe({"0.000\t1.250", "12.500\t0.000"}));
    // Developed and lobed cams and the cylindrical rocker cam write nothing, not even "x".
    for (const auto& [tipo, globoidale] : {std::pair{7, false}, std::pair{9, false}, std::pair{6, false}}) {
        SCOPED_TRACE(tipo);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        stato.clear();
        auto& altro = Contesto(tipo, {{9, {{"K", 0.0}, {"L", 1.0}}}});
        altro.Globoidale = globoidale;
        ModPrincipale::ScriviCurveEParametri(altro);
        EXPECT_TRUE(FileNelLavoro().empty());
        EXPECT_TRUE(stato.empty());
    }
}

TEST_F(CurveProE, RigheDelFileDeiParametri) {
    struct Caso {
        const char* nome;
        int tipo;
        bool globoidale;
        Celle celle;
        double bassa, alta;
        std::vector<std::string> righe;
    };
    const std::vector<Caso> casi = {
        {"piana a superficie singola", 5, false,
         {{"H19", 1.0}, {"H23", 12.5}, {"AB4", 50.0}, {"H24", 999.0}, {"H13", 7.5}}, 40.25, 60,
         {"TIPO_CONTATTO|1", "SPESSORE_CAMMA|12.5", "DIAMETRO_DISCO|110", "PROFONDITA_SOLCO|", "DIAMETRO_ROTELLINA|15",
          "RAGGIO_SOSTA_BASSA|40.25", "RAGGIO_SOSTA_ALTA|60"}},
        {"piana, 2.2 per AB4 non intero", 5, false, {{"H19", 1.0}, {"AB4", 50.3}}, 0, 0,
         {"TIPO_CONTATTO|1", "SPESSORE_CAMMA|", "DIAMETRO_DISCO|110", "PROFONDITA_SOLCO|", "DIAMETRO_ROTELLINA|0",
          "RAGGIO_SOSTA_BASSA|0", "RAGGIO_SOSTA_ALTA|0"}},
        {"piana a canale", 5, false, {{"H19", 2.0}, {"H24", "200 circa"}, {"H25", 4.0}, {"H13", 5.0}}, 0, 0,
         {"TIPO_CONTATTO|2", "SPESSORE_CAMMA|", "DIAMETRO_DISCO|200 circa", "PROFONDITA_SOLCO|4",
          "DIAMETRO_ROTELLINA|10", "RAGGIO_SOSTA_BASSA|0", "RAGGIO_SOSTA_ALTA|0"}},
        {"tamburo a tazza", 2, false, {{"H16", 1.0}, {"L9", 40.5}, {"H12", 10.0}, {"H14", 77.0}, {"H15", 8.0}, {"H9", 50.0}},
         0, 0,
         {"TIPO_CONTATTO|1", "ALTEZZA_CILINDRO|80", "PROFONDITA_SOLCO|8", "DIAMETRO_ROTELLINA|20",
          "DIAMETRO_CILINDRO|100"}},
        {"tamburo a canale", 2, false, {{"H16", 2.0}, {"L9", 40.5}, {"H12", 10.0}, {"H14", "h 77"}}, 0, 0,
         {"TIPO_CONTATTO|2", "ALTEZZA_CILINDRO|h 77", "PROFONDITA_SOLCO|", "DIAMETRO_ROTELLINA|20",
          "DIAMETRO_CILINDRO|0"}},
        {"globoidale", 6, true, {{"H13", 100.0}, {"H16", 45.5}, {"H14", 120.0}, {"H12", 6.25}}, 0, 0,
         {"RAGGIO_GLOBO|100", "ALTEZZA_GLOBO|45.5", "INTERASSE|120", "DIAMETRO_ROTELLINA|12.5"}},
        {"lineare", 8, false, {{"H13", 15.0}, {"L6", -12.3}, {"H12", 8.0}}, 0, 0,
         {"SPESSORE_CAMMA|15", "DIAMETRO_ROTELLINA|16", "ALTEZZA_ZOCCOLO|40"}},
        {"lineare, celle vuote", 8, false, {}, 0, 0, {"SPESSORE_CAMMA|", "DIAMETRO_ROTELLINA|0", "ALTEZZA_ZOCCOLO|0"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto& c = Contesto(caso.tipo, {}, caso.celle);
        c.Globoidale = caso.globoidale;
        c.RaggioSostaBassa = caso.bassa;
        c.RaggioSostaAlta = caso.alta;
        ModPrincipale::ScriviCurveEParametri(c);
        EXPECT_EQ(File("parametri.txt"), Righe(caso.righe));
    }
}

TEST_F(CurveProE, TestoInUnaCellaCalcolata) {
    // A text in a cell that enters a computation stops the writer (the run's error
    // exit); a text that is only copied does not.
    struct Caso {
        int tipo;
        const char* cella;
        int numero;
    };
    for (const Caso& caso : {Caso{5, "AB4", 13}, Caso{5, "H13", 13}, Caso{2, "L9", 13}, Caso{8, "L6", 13},
                             Caso{5, "H23", 0}, Caso{2, "H15", 0}}) {
        SCOPED_TRACE(caso.cella);
        auto& c = Contesto(caso.tipo, {}, {{"H19", 1.0}, {"H16", 1.0}, {caso.cella, "dieci"}});
        EXPECT_EQ(NumeroErrore([&] { ModPrincipale::ScriviCurveEParametri(c); }), caso.numero);
    }
}

TEST_F(CurveProE, NomiFissiConCartellaPerUtente) {
    ModWin32::CartellaPerUtente = true;
    struct Caso {
        int tipo;
        bool globoidale;
        std::vector<std::string> nomi;
    };
    for (const Caso& caso : {Caso{5, false, {"curve.ibl", "curve_4.ibl", "parametri.txt"}},
                             Caso{2, false, {"curve.ibl", "parametri.txt"}},
                             Caso{6, true, {"curve1.ibl", "curve3.ibl", "parametri.txt"}},
                             Caso{8, false, {"curve.ibl", "parametri.txt"}}}) {
        SCOPED_TRACE(caso.tipo);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        auto& c = Contesto(caso.tipo, {});
        // A saved workbook: its name plays no part.
        cartella.SaveAs(Percorso("camma7.xlsx"));
        c.Globoidale = caso.globoidale;
        ModPrincipale::ScriviCurveEParametri(c);
        std::vector<std::string> nomi = FileNelLavoro();
        std::sort(nomi.begin(), nomi.end());
        EXPECT_EQ(nomi, caso.nomi);
        EXPECT_EQ(ModPrincipale::FileCurveProE(c).size(), caso.nomi.size() - 1);
    }
}

TEST_F(CurveProE, NessunCollegamentoSeguitoNellaCartellaDiLavoro) {
    // A link in the working folder where a file of the phase goes is replaced by
    // the file, and what it pointed to stays as it was.
    const std::string altrui = Percorso("altrui.txt");
    ScriviFile(altrui, "non toccare");
    for (const char* nome : {"parametri.txt", "Cartel1.ibl"}) {
        SCOPED_TRACE(nome);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        fs::create_symlink(altrui, Lavoro() + "/" + nome);
        auto& c = Contesto(8, {{9, {{"K", 0.0}, {"L", 1.0}}}});
        EXPECT_EQ(NumeroErrore([&] { ModPrincipale::ScriviCurveEParametri(c); }), 0);
        runtime::ChiudiTuttiIFile();
        EXPECT_EQ(LeggiFile(altrui), "non toccare");
        EXPECT_FALSE(fs::is_symlink(Lavoro() + "/" + nome));
    }
}

} // namespace
