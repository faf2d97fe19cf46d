// The macro of the computed curve, the drawing aids appended to a plate cam's
// macro and the scale of the profile chart.
#include "cam/AiutoCalcolo.h"
#include "cam/CalcoloInterno.h"
#include "cam/ModME10.h"
#include "support/NumeroErrore.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::ValoreCella;

class AggiunteMacro : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        ModME10::FileMacroME10.clear();
    }
    // A plate cam's sheet with the four-row law table (rise 20 from 0 to 90, dwell
    // to 180, return to 270, dwell to 360), four result rows whose first pitch point
    // lies on the y axis at 40, and its run record.
    ContestoCalcolo& Piana(const std::string& punteria, const std::string& verso = "orario", bool nomeLegge = true,
                           bool grafico = true) {
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        c = ContestoCalcolo{};
        cartella = app.Workbooks().Add();
        foglio = cartella.Worksheets().Add("Calcolo ");
        foglio.Select();
        ScriviTabellaLeggi(foglio, nomeLegge);
        if (nomeLegge) cartella.Names().Add("legge", "='Calcolo '!$E$27");
        for (long r = 9; r <= 12; ++r) {
            foglio.Range("K" + std::to_string(r)).Value(double(r));
            foglio.Range("R" + std::to_string(r)).Value(r == 9 ? 0.0 : double(r));
            foglio.Range("S" + std::to_string(r)).Value(40.0 - r);
        }
        foglio.Range("S9").Value(40.0);
        foglio.Range("R4").Value(100.0);
        if (grafico) cartella.Charts().Add("Profili camma");
        foglio.Select();
        c.App = app;
        c.CodiceTipo = 5;
        c.ContatoreRighe = 4;
        c.RaggioRullo = 10;
        c.TipoPunteria = ValoreCella(punteria);
        c.Verso = ValoreCella(verso);
        c.PosizioneIniziale = 40.0;
        c.Interasse = 100.0;
        ModME10::FileMacroME10 = Lavoro() + "/Cartel1.m";
        return c;
    }
    // What the curve's macro alone holds for these arguments.
    std::string SoloCurva(const std::string& prima, const std::string& ultima, double scala, double distanza) {
        foglio.Select();
        const std::string percorso = Percorso("riferimento.m");
        ModME10::ScriviMacroME10({percorso, ".m"}, prima, ultima, scala, distanza);
        return LeggiFile(percorso);
    }
    spreadsheet::Axis Asse(int quale) const { return cartella.Charts("Profili camma").Axes(quale); }

    spreadsheet::Worksheet foglio;
    ContestoCalcolo c;
};

std::vector<std::string> Croce() {
    return {"YELLOW", "DOT_CENTER", "LINE (PNT_XY 0 80) (PNT_XY 0 -80) END", "LINE (PNT_XY 80 0) (PNT_XY -80 0) END"};
}

std::vector<std::string> Con(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AggiunteMacro, CodaDellaPianaPerLeTrePunterie) {
    const std::vector<std::string> fine = {"WHITE", "SOLID", "WINDOW FIT"};
    // Radii |B + 40|: 40 at 0, 60 over the rise's top, 40 again after the return.
    const std::vector<std::string> orario = {
        "", "YELLOW", "LINE 0,0 (PNT_RA 40 0 ) END",
        "ARC CEN_BEG_END 0,0 (PNT_RA 60 -90 ) (PNT_RA 60 -180 ) END", "LINE 0,0 (PNT_RA 60 -90 ) END",
        "LINE 0,0 (PNT_RA 60 -180 ) END",
        "ARC CEN_BEG_END 0,0 (PNT_RA 40 -270 ) (PNT_RA 40 -360 ) END", "LINE 0,0 (PNT_RA 40 -270 ) END"};
    const std::vector<std::string> antiorario = {
        "", "YELLOW", "LINE 0,0 (PNT_RA 40 0 ) END",
        "ARC CEN_BEG_END 0,0 (PNT_RA 60 -180 ) (PNT_RA 60 -90 ) END", "LINE 0,0 (PNT_RA 60 -90 ) END",
        "LINE 0,0 (PNT_RA 60 -180 ) END",
        "ARC CEN_BEG_END 0,0 (PNT_RA 40 -360 ) (PNT_RA 40 -270 ) END", "LINE 0,0 (PNT_RA 40 -270 ) END"};
    // The rocker: no arcs, its lines turned by the polar angle of the first pitch
    // point (90 degrees), and the cross at its pivot 100 from the centre.
    const std::vector<std::string> bilanciere = {
        "", "YELLOW", "LINE 0,0 (PNT_RA 40 90 ) END", "LINE 0,0 (PNT_RA 60 0 ) END",
        "LINE 0,0 (PNT_RA 60 -90 ) END", "LINE 0,0 (PNT_RA 40 -180 ) END"};
    const std::vector<std::string> perno = {"YELLOW", "DOT_CENTER", "LINE (PNT_XY 0 95) (PNT_XY 0 105) END",
                                            "LINE (PNT_XY -5 100) (PNT_XY 5 100) END"};
    struct Caso {
        const char* punteria;
        const char* verso;
        bool nomeLegge;
        std::vector<std::string> coda;
    };
    const std::vector<Caso> casi = {
        {"punteria a rotella centrata", "orario", true, Con(Con(orario, Croce()), fine)},
        {"punteria a coltello", "antiorario", true, Con(Con(antiorario, Croce()), fine)},
        {"punteria a coltello", "orario", false, Con(Con(orario, Croce()), fine)},
        {"bilanciere con rotella", "orario", true, Con(Con(Con(bilanciere, Croce()), perno), fine)},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.punteria) + ", " + caso.verso + (caso.nomeLegge ? "" : ", leggi in C"));
        stato.clear();
        auto& c = Piana(caso.punteria, caso.verso, caso.nomeLegge);
        ModPrincipale::AggiunteMacro(c);
        EXPECT_EQ(LeggiFile(ModME10::FileMacroME10), SoloCurva("R9", "R10", -1, 10) + Righe(caso.coda));
        EXPECT_EQ(stato, std::vector<std::string>{"-"});
        EXPECT_EQ(Asse(1).MaximumScale(), 200);
    }
}

TEST_F(AggiunteMacro, PosizioneNegativaEAltrePunterieSenzaAiuti) {
    auto& c = Piana("punteria a coltello");
    c.PosizioneIniziale = -12.5;
    ModPrincipale::AggiunteMacro(c);
    const std::string macro = LeggiFile(ModME10::FileMacroME10);
    EXPECT_NE(macro.find("LINE (PNT_XY 0 25) (PNT_XY 0 -25) END\r\nLINE (PNT_XY 25 0) (PNT_XY -25 0) END\r\n"),
              std::string::npos);
    // |20 - 12.5| after the rise.
    EXPECT_NE(macro.find("LINE 0,0 (PNT_RA 7.5 -90 ) END\r\n"), std::string::npos);
    // The other follower kinds (and a text that is none of the kinds) get the curve only.
    for (const char* punteria : {"punteria a rotella deviata", "punteria a piattello", "bilanciere con piattello",
                                 "Punteria a coltello"}) {
        SCOPED_TRACE(punteria);
        auto& altra = Piana(punteria);
        ModPrincipale::AggiunteMacro(altra);
        EXPECT_EQ(LeggiFile(ModME10::FileMacroME10), SoloCurva("R9", "R10", -1, 10));
        EXPECT_EQ(Asse(2).MajorUnit(), 40);
    }
}

TEST_F(AggiunteMacro, ScalaDelGrafico) {
    struct Caso {
        double r4, scala;
    };
    // 1.2 times R4 rounded up to one significant digit. 833.3333333333334 gives 1000
    // exactly, whose logarithm taken as the ratio of two logarithms is just below 3:
    // the exponent is 2 and the scale 1100.
    for (const Caso& caso : {Caso{100, 200}, Caso{50, 70}, Caso{8.333333333333334, 20}, Caso{833.3333333333334, 1100},
                             Caso{0.05, 0.07}}) {
        SCOPED_TRACE(caso.r4);
        auto& c = Piana("punteria a rotella deviata");
        foglio.Range("R4").Value(caso.r4);
        ModPrincipale::AggiunteMacro(c);
        for (int asse : {1, 2}) {
            EXPECT_DOUBLE_EQ(Asse(asse).MinimumScale(), -caso.scala);
            EXPECT_DOUBLE_EQ(Asse(asse).MaximumScale(), caso.scala);
            EXPECT_DOUBLE_EQ(Asse(asse).MajorUnit(), caso.scala / 5);
        }
    }
}

TEST_F(AggiunteMacro, GraficoMancanteOR4NonPositivo) {
    // With the drawing aids every failure from the law rows on is skipped and the
    // chart stays as it was; for the other kinds the same failure ends the run.
    struct Caso {
        const char* nome;
        const char* punteria;
        spreadsheet::Valore r4;
        bool grafico;
        int numero;
    };
    const std::vector<Caso> casi = {
        {"testo, rotella centrata", "punteria a rotella centrata", "cento", true, 0},
        {"zero, bilanciere", "bilanciere con rotella", 0.0, true, 0},
        {"negativo, coltello", "punteria a coltello", -100.0, true, 0},
        {"senza grafico, coltello", "punteria a coltello", 100.0, false, 0},
        {"testo, deviata", "punteria a rotella deviata", "cento", true, 13},
        {"vuoto, piattello", "punteria a piattello", spreadsheet::Valore(), true, 5},
        {"negativo, bilanciere con piattello", "bilanciere con piattello", -1.0, true, 5},
        {"senza grafico, deviata", "punteria a rotella deviata", 100.0, false, 9},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto& c = Piana(caso.punteria, "orario", true, caso.grafico);
        foglio.Range("R4").Value(caso.r4);
        if (caso.grafico)
            for (int asse : {1, 2}) {
                Asse(asse).MinimumScale(-7);
                Asse(asse).MaximumScale(7);
                Asse(asse).MajorUnit(1);
            }
        EXPECT_EQ(NumeroErrore([&] { ModPrincipale::AggiunteMacro(c); }), caso.numero);
        runtime::ChiudiTuttiIFile();
        if (caso.grafico)
            for (int asse : {1, 2}) {
                EXPECT_EQ(Asse(asse).MinimumScale(), -7);
                EXPECT_EQ(Asse(asse).MaximumScale(), 7);
                EXPECT_EQ(Asse(asse).MajorUnit(), 1);
            }
        // The drawing aids are written whole all the same.
        if (caso.numero == 0) {
            EXPECT_TRUE(LeggiFile(ModME10::FileMacroME10).ends_with("WINDOW FIT\r\n"));
        }
    }
}

TEST_F(AggiunteMacro, RigheDellaMacroPerTipo) {
    // The curve ends 7 rows past the rows counted for a developed cam, 8 for a drum
    // cam, 6 for a plate cam; codes 6, 8 and 9 write no macro and leave K6 and the
    // chart alone.
    struct Caso {
        int tipo;
        std::string prima, ultima;
        double scala;
    };
    for (const Caso& caso : {Caso{7, "K9", "K17", 25}, Caso{2, "K9", "K18", 25}, Caso{5, "R9", "R16", -1},
                             Caso{6, "", "", 0}, Caso{8, "", "", 0}, Caso{9, "", "", 0}}) {
        SCOPED_TRACE(caso.tipo);
        stato.clear();
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        auto& c = Piana("punteria a rotella deviata");
        for (long r = 9; r <= 20; ++r) {
            foglio.Range("K" + std::to_string(r)).Value(double(r));
            foglio.Range("L" + std::to_string(r)).Value(2.0 * r);
            foglio.Range("R" + std::to_string(r)).Value(double(r));
            foglio.Range("S" + std::to_string(r)).Value(3.0 * r);
        }
        c.CodiceTipo = static_cast<int16_t>(caso.tipo);
        c.ContatoreRighe = 10;
        c.RaggioCilindro = 25.0;
        c.RaggioRullo = 4;
        ModPrincipale::AggiunteMacro(c);
        if (caso.prima.empty()) {
            EXPECT_FALSE(fs::exists(ModME10::FileMacroME10));
            EXPECT_TRUE(stato.empty());
            EXPECT_EQ(Asse(1).MaximumScale(), 0);
        } else {
            EXPECT_EQ(LeggiFile(ModME10::FileMacroME10), SoloCurva(caso.prima, caso.ultima, caso.scala, 4));
            EXPECT_EQ(stato, std::vector<std::string>{"-"});
        }
    }
}

TEST_F(AggiunteMacro, SviluppataSenzaNomeDiMacro) {
    auto& c = Piana("punteria a rotella deviata");
    c.CodiceTipo = 7;
    ModME10::FileMacroME10.clear();
    ModPrincipale::AggiunteMacro(c);
    EXPECT_EQ(stato, std::vector<std::string>{"-"});
    EXPECT_TRUE(FileNelLavoro().empty());
}

} // namespace
