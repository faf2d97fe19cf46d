// The size of a run, measured before it starts: a law table and steps that ask
// for more steps than a run may take or more result rows than the sheet holds
// are refused before any cell is cleared or written and any file is made; the
// measure is never smaller than what a real run then does.
#include <string>

#include "cam/AiutoCalcolo.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

class DimensioneCorsa : public ProvaCalcolo {
protected:
    // Gives the base row r (27 to 30 in the test workbooks) a new width.
    void Ampiezza(long r, double ampiezza) {
        Cella("C" + std::to_string(r)).Value(ampiezza);
    }
    // Runs and checks that nothing of the workbook or the working folder moved.
    void AttesoRifiuto(const std::vector<std::string>& nelMessaggio) {
        const spreadsheet::Valore c20 = Cella("C20").Value(), c21 = Cella("C21").Value();
        Cella("K9").Value(7.0);
        Cella("K6").Value("!");
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        const std::string& testo = utente->messaggi[0].testo;
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        for (const std::string& parte : nelMessaggio) EXPECT_NE(testo.find(parte), std::string::npos) << testo;
        EXPECT_EQ(Cella("K9").Value(), spreadsheet::Valore(7.0));
        EXPECT_EQ(Cella("K6").Value(), spreadsheet::Valore("!"));
        EXPECT_EQ(Cella("C20").Value(), c20);
        EXPECT_EQ(Cella("C21").Value(), c21);
        EXPECT_TRUE(stato.empty());
        EXPECT_TRUE(FileNelLavoro().empty());
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_TRUE(ModPrincipale::ChiamateRegistrate().empty());
    }
};

TEST_F(DimensioneCorsa, LarghezzeEnormiRifiutatePerOgniTipo) {
    // Any cam type that walks the table: a width of 1e6 or 1e308 is refused at
    // once, naming the width cell and the rows (or steps) it would need.
    for (int tipo : {2, 5, 6, 7, 8, 9}) {
        for (double ampiezza : {1e7, 1e308}) {
            SCOPED_TRACE(std::to_string(tipo) + " " + std::to_string(ampiezza));
            utente->messaggi.clear();
            stato.clear();
            Cartella(tipo);
            Ampiezza(28, ampiezza);
            AttesoRifiuto({"C28", "C20 = "});
        }
    }
}

TEST_F(DimensioneCorsa, NellaDisposizioneVecchiaLaCellaELAscissaFinale) {
    OpzioniCamma o;
    o.nomeLegge = false;
    Cartella(2, o);
    Cella("A29").Value(1e9);
    AttesoRifiuto({"A29"});
}

TEST_F(DimensioneCorsa, RigheOltreIlFoglioOPassiOltreIlLimite) {
    struct Caso {
        const char* nome;
        int tipo;
        double c20, c21, ampiezza;
        std::vector<std::string> nelMessaggio;
    };
    // Four rows of the same width. Plate cam at 0.1 and 30000: 300001 steps a
    // row, the fourth row takes the table past the sheet's 1048568 rows (1200006).
    // At 0.01 and a display step of 1, rows are few but 4 * 1500001 steps are too
    // many: the third row passes 4000000. The other cam types show a row at most
    // every fifth step, so their steps pass the bound before their rows do.
    const std::vector<Caso> casi = {
        {"righe della piana", 5, 0.1, 0.1, 30000, {"C30", "1200006", "1048568"}},
        {"passi della piana", 5, 0.01, 1, 15000, {"C29", "6000004", "4000000"}},
        {"passi del tamburo", 2, 0.01, 0.05, 15000, {"C29", "6000004", "4000000"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        stato.clear();
        Cartella(caso.tipo);
        Cella("C20").Value(caso.c20);
        Cella("C21").Value(caso.c21);
        for (long r = 27; r <= 30; ++r) Ampiezza(r, caso.ampiezza);
        AttesoRifiuto(caso.nelMessaggio);
    }
}

TEST_F(DimensioneCorsa, IPassiPiuFiniDelFoglioSonoAmmessi) {
    // A whole turn at the least step, a row at every step: 360001 steps and as
    // many rows fit, so the measure lets the run go.
    for (int tipo : {2, 5, 6, 7, 8}) {
        SCOPED_TRACE(tipo);
        Cartella(tipo);
        Cella("C20").Value(0.001);
        Cella("C21").Value(0.001);
        const ModPrincipale::DimensioneCorsa d = ModPrincipale::MisuraCorsa(app);
        EXPECT_GE(d.passi, 360001);
        EXPECT_LE(d.passi, 360004);
        EXPECT_TRUE(d.cellaAmpiezza.empty());
    }
}

TEST_F(DimensioneCorsa, LaMisuraNonEMaiMinoreDellaCorsa) {
    // Real runs of every cam type at several steps: the steps processed and the
    // rows written never exceed the measure taken before the run.
    struct Caso {
        int tipo;
        double c20, c21;
        const char* spaziatura;
    };
    const std::vector<Caso> casi = {
        {5, 1, 1, "evidenzia punti notevoli"}, {5, 0.5, 1.5, "costante"}, {5, 0.7, 2.1, "evidenzia punti notevoli"},
        {2, 1, 5, "evidenzia punti notevoli"}, {2, 0.5, 2.5, "costante"}, {6, 1, 5, "evidenzia punti notevoli"},
        {7, 1, 5, "costante"},                 {8, 0.9, 4.5, "evidenzia punti notevoli"},
        {9, 1, 1, "evidenzia punti notevoli"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::to_string(caso.tipo) + " " + std::to_string(caso.c20) + " " + caso.spaziatura);
        Cartella(caso.tipo);
        Cella("C20").Value(caso.c20);
        Cella("C21").Value(caso.c21);
        Cella("D21").Value(caso.spaziatura);
        const ModPrincipale::DimensioneCorsa d = ModPrincipale::MisuraCorsa(app);
        double passi = 0, righe = 0;
        ModPrincipale::Fasi().Passo = [&](ModPrincipale::ContestoCalcolo& c) {
            ++passi;
            ModPrincipale::ElaboraPasso(c);
        };
        ModPrincipale::Fasi().RigaChiusura = [&](ModPrincipale::ContestoCalcolo& c) {
            ModPrincipale::ScriviRigaChiusura(c);
            righe = c.ContatoreRighe;
        };
        utente->messaggi.clear();
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (Testi().empty() ? "" : Testi()[0]);
        EXPECT_GT(passi, 0);
        EXPECT_GT(righe, 0);
        EXPECT_LE(passi, d.passi);
        EXPECT_LE(righe, d.righe);
        // An upper bound, but a close one: a few rows of slack at most.
        EXPECT_LE(d.righe - righe, 6);
        ModPrincipale::Fasi() = ModPrincipale::FasiCalcolo{};
    }
}

TEST_F(DimensioneCorsa, CocleaTroppoLunga) {
    // A feed screw is sampled at every millimetre into rows from 6: one longer
    // than the sheet is refused before its columns are cleared or its file made.
    for (double e7 : {1048571.0 - 30, 1e308}) {
        SCOPED_TRACE(e7);
        utente->messaggi.clear();
        spreadsheet::Worksheet foglio = FoglioDiCalcolo(13);
        const std::pair<const char*, double> celle[] = {{"E5", 10}, {"E6", 20}, {"E7", e7},
                                                        {"E8", 30}, {"E9", 1},  {"E13", 20}};
        for (const auto& [cella, valore] : celle) foglio.Range(cella).Value(valore);
        foglio.Range("M6").Value(7.0);
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_NE(utente->messaggi[0].testo.find("E5 + E6 + E7"), std::string::npos);
        EXPECT_NE(utente->messaggi[0].testo.find("1048571"), std::string::npos) << utente->messaggi[0].testo;
        EXPECT_EQ(foglio.Range("M6").Value(), spreadsheet::Valore(7.0));
        EXPECT_TRUE(FileNelLavoro().empty());
    }
}

} // namespace
