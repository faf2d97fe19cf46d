// The size of a run, measured before it starts: a law table and steps that ask
// for more steps than a run may take or more result rows than the sheet holds,
// and a table without a first law, are refused before any cell is cleared or
// written and any file is made, naming the cell at fault in the interface's
// language; the measure of the table's own rows is never smaller than what a
// real run then does.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
    // Any cam type that walks the table: a width of 1e7 or 1e308 is refused at
    // once, naming the width cell with its value and the steps and rows it would
    // need. At a step of 1 the width is at fault, not the step.
    for (int tipo : {2, 5, 6, 7, 8, 9}) {
        for (const auto& [ampiezza, testo] : {std::pair{1e7, "10000000"}, std::pair{1e308, "1E+308"}}) {
            SCOPED_TRACE(std::to_string(tipo) + " " + testo);
            utente->messaggi.clear();
            stato.clear();
            Cartella(tipo);
            Ampiezza(28, ampiezza);
            AttesoRifiuto({"Calcolo non eseguito: ampiezza troppo grande nella tabella delle leggi\r",
                           std::string("C28 = ") + testo + ": ", "passi di calcolo (max 4000000)",
                           "righe di risultati (max 1048568)"});
            EXPECT_EQ(utente->messaggi[0].testo.find("passo"), std::string::npos) << utente->messaggi[0].testo;
        }
    }
}

TEST_F(DimensioneCorsa, LaCellaDellAscissaQuandoLAmpiezzaNonLaSpiega) {
    // A28 written over its formula: row 27 is as wide as A28 makes it, whatever
    // C27 says, so A28 is the cell at fault. In the older layout column C holds
    // the law names: the end abscissa is always the cell named.
    struct Caso {
        const char* nome;
        bool nomeLegge;
        const char* cella;
        double valore;
        std::string nelMessaggio, assente;
    };
    const Caso casi[] = {
        {"disposizione attuale", true, "A28", 1e9, "A28 = 1000000000: ", "C27"},
        {"disposizione attuale, indietro", true, "A28", -1e9, "A28 = -1000000000: ", "C27"},
        {"disposizione vecchia", false, "A29", 1e9, "A29 = 1000000000: ", "C28"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        OpzioniCamma o;
        o.nomeLegge = caso.nomeLegge;
        Cartella(2, o);
        Cella(caso.cella).Value(caso.valore);
        AttesoRifiuto({caso.nelMessaggio});
        EXPECT_EQ(utente->messaggi[0].testo.find(caso.assente), std::string::npos) << utente->messaggi[0].testo;
    }
}

TEST_F(DimensioneCorsa, RigheOltreIlFoglioOPassiOltreIlLimite) {
    struct Caso {
        const char* nome;
        int tipo;
        double c20, c21, ampiezza;
        std::vector<std::string> nelMessaggio;
    };
    // Four rows of the same width, which a step of 1 would walk in time: the step
    // is at fault. Plate cam at 0.1 and 30000: 300001 steps a row, the fourth row
    // takes the table past the sheet's 1048568 rows (1200006), while the steps
    // stay below their bound: the display step is the one too small. At 0.01 and
    // a display step of 1, rows are few but 4 * 1500001 steps are too many. The
    // other cam types show a row at most every fifth step, so their steps pass
    // the bound before their rows do.
    const std::string passo = "Calcolo non eseguito: passo troppo piccolo per le ampiezze della tabella\r";
    const std::string visualizzazione =
        "Calcolo non eseguito: passo di visualizzazione troppo piccolo per le ampiezze della tabella\r";
    const std::vector<Caso> casi = {
        {"righe della piana", 5, 0.1, 0.1, 30000,
         {visualizzazione, "C21 = 0.1: 1200004 passi di calcolo (max 4000000), 1200006 righe di risultati (max 1048568)"}},
        {"passi della piana", 5, 0.01, 1, 15000,
         {passo, "C20 = 0.01: 6000004 passi di calcolo (max 4000000), 60003 righe di risultati (max 1048568)"}},
        {"passi del tamburo", 2, 0.01, 0.05, 15000, {passo, "C20 = 0.01: 6000004 passi di calcolo (max 4000000)"}},
        // Below the least step the run takes ten times it: the cell keeps its value.
        {"passo sotto il minimo", 5, 0.0001, 1, 15000, {passo, "C20 = 0.0001: 6000004 passi di calcolo"}},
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
        // The longest of the three lengths is the cell at fault.
        const std::string atteso = e7 < 1e300 ? "E7 = 1048541 (E5 + E6 + E7): 1048572 righe di risultati (max 1048571)"
                                              : "E7 = 1E+308 (E5 + E6 + E7): 1E+300 righe di risultati (max 1048571)";
        EXPECT_EQ(utente->messaggi[0].testo, "Calcolo non eseguito: coclea troppo lunga per il foglio\r" + atteso);
        EXPECT_EQ(foglio.Range("M6").Value(), spreadsheet::Valore(7.0));
        EXPECT_TRUE(FileNelLavoro().empty());
    }
}

// ---- a table without a first law -------------------------------------------------

TEST_F(DimensioneCorsa, PrimaLeggeVuotaOFineRifiutataPerOgniTipo) {
    // Every cam type that samples the table: no law to sample is refused before
    // anything is cleared, deleted or written, naming the cell of the first law.
    for (int tipo : {2, 5, 6, 7, 8, 9}) {
        for (const auto& [legge, dettaglio] : {std::pair{"", "E27: cella vuota"}, std::pair{"fine", "E27 = fine"}}) {
            SCOPED_TRACE(std::to_string(tipo) + " '" + legge + "'");
            utente->messaggi.clear();
            stato.clear();
            Cartella(tipo);
            Cella("E27").Value(legge);
            AttesoRifiuto({});
            EXPECT_EQ(utente->messaggi[0].testo,
                      std::string("Calcolo non eseguito: nessuna legge di moto nella tabella\r") + dettaglio);
        }
    }
}

TEST_F(DimensioneCorsa, PrimaLeggeVuotaNellaDisposizioneVecchia) {
    // Without the name "legge" the law names stand in column C.
    OpzioniCamma o;
    o.nomeLegge = false;
    Cartella(5, o);
    Cella("C27").ClearContents();
    AttesoRifiuto({"C27: cella vuota"});
}

TEST_F(DimensioneCorsa, PrimaLeggeVuotaNonLasciaUsciteVuote) {
    // The outputs of an earlier run beside a saved workbook stay as they were.
    Cartella(5);
    cartella.SaveAs(Percorso("camma.xlsx"));
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    std::map<std::string, std::string> prima;
    for (const auto& voce : fs::directory_iterator(fs::path(Percorso("camma.xlsx")).parent_path()))
        if (voce.is_regular_file()) prima[voce.path().string()] = LeggiFile(voce.path().string());
    ASSERT_GT(prima.size(), 3u);
    utente->messaggi.clear();
    Cella("E27").ClearContents();
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    for (const auto& [file, contenuto] : prima) EXPECT_TRUE(LeggiFile(file) == contenuto) << file;
}

// ---- a full table ------------------------------------------------------------------

class TabellaPiena : public DimensioneCorsa {
protected:
    // All 100 base rows, each of the width given, as the template makes them: A
    // follows from the row above, and A127 starts the superposed laws at A27.
    void Riempi(double ampiezza) {
        for (long r = 27; r <= 126; ++r) {
            const std::string n = std::to_string(r), prima = std::to_string(r - 1);
            if (r > 27) Cella("A" + n).Formula("=A" + prima + "+C" + prima);
            Cella("C" + n).Value(ampiezza);
            Cella("D" + n).Value(0.0);
            Cella("E" + n).Value("sosta");
        }
        Cella("A127").Formula("=$A$27");
    }
};

TEST_F(TabellaPiena, LUltimaRigaMisurataFinoAdA127ComeLaCorsaLaPercorre) {
    // The last row of a full table ends at A127, the first superposed row, which
    // the templates start at A27: the run walks back over the whole motion. 100
    // rows of 30000 degrees at step 1: 99 rows of 30001 steps forward, then
    // 2970001 back from A126 = 2970000 to A127 = 0. A127 is the cell at fault.
    Cartella(5);
    Riempi(30000);
    Cella("C20").Value(1.0);
    Cella("C21").Value(5.0);
    EXPECT_EQ(ModPrincipale::MisuraCorsa(app).passi, 5940100);
    AttesoRifiuto({"A127 = 0: 5940100 passi di calcolo (max 4000000)"});
}

TEST_F(TabellaPiena, LaMisuraNonEMaiMinoreDellaCorsa) {
    // A full table the run can take: 100 dwells of 3.6 degrees at step 1. The run
    // writes a row a step, back from 360 to A127 = 0 included, which the table's
    // widths alone (C27:C126, some 400 steps) would not bound.
    Cartella(5);
    Riempi(3.6);
    Cella("C20").Value(1.0);
    Cella("C21").Value(1.0);
    const ModPrincipale::DimensioneCorsa d = ModPrincipale::MisuraCorsa(app);
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    long righe = 0;
    while (!Cella("K" + std::to_string(9 + righe)).Value().IsEmpty()) ++righe;
    EXPECT_GT(righe, 700);
    EXPECT_LE(righe, d.righe);
    EXPECT_EQ(Cella("K" + std::to_string(9 + righe - 1)).Value(), spreadsheet::Valore(0.4));
}

// ---- the refusals in the three languages --------------------------------------------

TEST_F(DimensioneCorsa, RifiutiNellaLinguaDellInterfaccia) {
    struct Caso {
        const char* nome;
        int lingua;
        std::function<void()> prepara;
        std::string atteso;
    };
    const auto ampiezza = [this] { Ampiezza(28, 1e7); };
    const auto passo = [this] {
        Cella("C20").Value(0.01);
        Cella("C21").Value(1.0);
        for (long r = 27; r <= 30; ++r) Ampiezza(r, 15000);
    };
    const auto visualizzazione = [this] {
        Cella("C20").Value(0.1);
        Cella("C21").Value(0.1);
        for (long r = 27; r <= 30; ++r) Ampiezza(r, 30000);
    };
    const auto vuota = [this] { Cella("E27").ClearContents(); };
    const auto fine = [this] { Cella("E27").Value("fine"); };
    const std::vector<Caso> casi = {
        {"ampiezza, inglese", 2, ampiezza,
         "Calculation not performed: width too large in the table of motion laws\r"
         "C28 = 10000000: 10000274 calculation steps (max 4000000), 2000057 result rows (max 1048568)"},
        {"ampiezza, tedesco", 3, ampiezza,
         "Berechnung nicht durchgeführt: Breite zu groß in der Tabelle der Bewegungsgesetze\r"
         "C28 = 10000000: 10000274 Berechnungsschritte (max 4000000), 2000057 Ergebniszeilen (max 1048568)"},
        {"passo, inglese", 2, passo,
         "Calculation not performed: step too small for the widths of the table\r"
         "C20 = 0.01: 6000004 calculation steps (max 4000000), 60003 result rows (max 1048568)"},
        {"visualizzazione, inglese", 2, visualizzazione,
         "Calculation not performed: display step too small for the widths of the table\r"
         "C21 = 0.1: 1200004 calculation steps (max 4000000), 1200006 result rows (max 1048568)"},
        {"visualizzazione, tedesco", 3, visualizzazione,
         "Berechnung nicht durchgeführt: Anzeigeschritt zu klein für die Breiten der Tabelle\r"
         "C21 = 0.1: 1200004 Berechnungsschritte (max 4000000), 1200006 Ergebniszeilen (max 1048568)"},
        {"prima legge vuota, inglese", 2, vuota, "Calculation not performed: no motion law in the table\rE27: empty cell"},
        {"prima legge vuota, tedesco", 3, vuota,
         "Berechnung nicht durchgeführt: kein Bewegungsgesetz in der Tabelle\rE27: leere Zelle"},
        {"prima legge fine, inglese", 2, fine, "Calculation not performed: no motion law in the table\rE27 = fine"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        stato.clear();
        Cartella(5);
        caso.prepara();
        ModLingua::LinguaCorrente = static_cast<int16_t>(caso.lingua);
        AttesoRifiuto({});
        EXPECT_EQ(utente->messaggi[0].testo, caso.atteso);
    }
}

TEST_F(DimensioneCorsa, CocleaTroppoLungaInInglese) {
    ModLingua::LinguaCorrente = 2;
    spreadsheet::Worksheet foglio = FoglioDiCalcolo(13);
    const std::pair<const char*, double> celle[] = {{"E5", 2e6}, {"E6", 20}, {"E7", 30}, {"E8", 30}, {"E9", 1}, {"E13", 20}};
    for (const auto& [cella, valore] : celle) foglio.Range(cella).Value(valore);
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "Calculation not performed: feed screw too long for the sheet\r"
                                         "E5 = 2000000 (E5 + E6 + E7): 2000051 result rows (max 1048571)");
    EXPECT_TRUE(FileNelLavoro().empty());
}

} // namespace
