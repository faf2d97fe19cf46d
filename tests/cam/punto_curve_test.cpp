// The drum cam's curve point writer, and the curve files of a whole run.
#include <algorithm>
#include <set>

#include "cam/AiutoCalcolo.h"
#include "cam/AiutoUscite.h"
#include "cam/CampionamentoFinto.h"
#include "platform/runtime/ErroreRuntime.h"
#include "services/ImpostazioniUtente.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::EsitoCalcolo;
using ModPrincipale::ValoreCella;
using ImpostazioniUtente::Variante;
using Elenco = std::vector<std::string>;

// The point of the examples: drum radius 50, height 20 at 30 degrees, roller 10,
// pressure angle 20; the second roller's track of diameter 80 (C11), width 5, its
// roller 6, 30 above the first; a rise of 40 over a law row of 90 degrees.
struct Punto {
    // The expected lines in the tests below follow from these defaults. For example, the mid line
    // "43.301 25.000 20.000" starts with 50·cos 30 and 50·sin 30, the drum radius turned by alfa.
    // With a depth, the second point's line "25.000 25.000 -43.301" holds 50·cos 60, the height 25
    // and -50·sin 60.
    double alfa = 30, altezza = 20, raggio = 50, profondita = 0, rullo = 10, pressione = 20;
    // The cell name travels with the value so that a zero here can be reported by its cell. With
    // two rollers and a depth, a 0 in C11 ends the call with "Division by zero (cell C11)".
    ValoreCella interno{40.0, "C11"};
    double larghezza = 5, rullo2 = 6, distanza = 30, v = 40, fine = 90, inizio = 0;
    // With a depth, the cross-section rectangle spans altezza ± rullo, from 10 to 30. In the
    // tests, offset1 0.5 lifts its top to 30.5 and offset2 0.25 lowers its bottom to 9.75.
    double offset1 = 0, offset2 = 0;
};

// Fixture over ProvaUscite, whose Apri, Nomi and Linee open the context's curve files and read
// them back under short names such as "int", "p1" or "2ris".
class PuntoCurve : public ProvaUscite {
protected:
    // Wraps the point's plain numbers in ValoreCella with the cell names H9, H18, C10, C13, H77
    // and H78, so a failure on any of them names its cell. It hands over every file handle of the
    // context, the second roller's included, so one call writes all the files at once.
    void Scrivi(ContestoCalcolo& c, const Punto& p) {
        // The Quenby case passes 120 and expects the lines of 30. Any folding of the angle must
        // therefore happen inside the call, and the point's own alfa is checked unchanged
        // afterwards.
        const double alfaPrima = p.alfa;
        ModPrincipale::ScriviPuntoCurve(
            p.alfa, p.altezza, ValoreCella(p.raggio, "H9"), p.profondita, p.rullo, p.pressione, c.PrimoPuntoScritto,
            c.FileCurvaInt, c.FileCurvaMid, c.FileCurvaEst, c.FileCurvaAsse, c.FileProfilo1, c.FileProfilo2,
            c.FileProfilo3, c.FileProfilo4, c.FileRealeIntSup, c.FileRealeIntInf, c.FileRealeEstSup,
            c.FileRealeEstInf, p.interno, ValoreCella(p.larghezza, "H18"), ValoreCella(p.rullo2, "C10"),
            ValoreCella(p.distanza, "C13"), p.v, p.fine, p.inizio, c.FileRullo2Profilo1, c.FileRullo2Profilo2,
            c.FileRullo2Profilo3, c.FileRullo2Profilo4, c.FileRullo2RealeIntSup, c.FileRullo2RealeIntInf,
            c.FileRullo2RealeEstSup, c.FileRullo2RealeEstInf, ValoreCella(p.offset1, "H77"),
            ValoreCella(p.offset2, "H78"));
        EXPECT_EQ(p.alfa, alfaPrima);
    }
    // Writes the points and gives the lines of every file opened.
    std::map<std::string, Elenco> Curve(const std::vector<Punto>& punti, bool dueRulli) {
        // A fresh context for each call, so PrimoPuntoScritto starts false and the once-only lines
        // of the first point are written again.
        ContestoCalcolo c;
        // With dueRulli the second roller's files are opened too; only then can the "2…" names be
        // looked up in the result.
        Apri(c, dueRulli);
        for (const Punto& p : punti) Scrivi(c, p);
        // The flag turns true after any written point and stays false when no point is written.
        EXPECT_EQ(c.PrimoPuntoScritto, !punti.empty());
        std::map<std::string, Elenco> linee;
        const Elenco nomi = Nomi();
        // Every file named by Nomi gets an entry, the empty ones included. Looking up a name that
        // was never opened makes linee.at throw.
        for (const std::string& nome : nomi) linee[nome] = Linee(nome);
        return linee;
    }
};

// One case checks only the files listed in attese; the lines of any other file are not compared.
struct CasoLinee {
    const char* nome;
    Punto punto;
    bool dueRulli;
    Variante variante;
    std::map<std::string, Elenco> attese;  // the whole content of each file named
};

TEST_F(PuntoCurve, LineeDiUnPunto) {
    Punto senzaProfondita;
    Punto profondita;
    profondita.profondita = 10;
    Punto conOffset = profondita;
    conOffset.offset1 = 0.5, conOffset.offset2 = 0.25;
    // Alfa 120 under the Quenby variant is expected to give exactly the lines of the 30-degree
    // depth case.
    Punto quenby = profondita;
    quenby.alfa = 120;
    // At angle 0 the sine terms vanish, so the inner corners fall on the drum radius 50 with a
    // third coordinate of 0.
    Punto zero = profondita;
    zero.alfa = 0;
    const std::vector<CasoLinee> casi = {
        {"senza profondita': linee di centro e raggio", senzaProfondita, false, Variante::Nessuna,
         {{"int", {"34.641 20.000 20.000"}},
          {"mid", {"43.301 25.000 20.000"}},
          {"est", {"86.603 50.000 20.000"}},
          {"asse", {"34.641 20.000 20.000", "86.603 50.000 20.000"}},
          {"p1", {}},
          {"ris", {}}}},
        {"senza profondita' e due rulli: nulla per il secondo", senzaProfondita, true, Variante::Nessuna,
         {{"int", {"34.641 20.000 20.000"}}, {"2p1", {}}, {"2ris", {}}, {"2rei", {}}}},
        {"profondita' 10", profondita, false, Variante::Nessuna,
         {{"int", {"43.301 20.000 -25.000"}},
          {"mid", {}},
          {"est", {"52.828 20.000 -30.500"}},
          {"ris", {"44.909 29.397 -21.982"}},
          {"asse", {"43.301 20.000 -24.950", "52.828 20.000 -30.500"}},
          {"p1", {"43.301 30.000 -24.950", "52.828 30.000 -30.500"}}}},
        {"profondita' 10 con gli offset e due rulli: il rettangolo del secondo con rho s e rho i", conOffset, true,
         Variante::Nessuna,
         {{"asse", {"43.301 20.000 -24.950", "52.828 20.000 -30.500"}},
          {"p1", {"43.301 30.500 -24.950", "52.828 30.500 -30.500"}},
          {"p2", {"52.828 30.500 -30.500", "52.828 9.750 -30.500"}},
          {"p3", {"52.828 9.750 -30.500", "43.301 9.750 -24.950"}},
          {"p4", {"43.301 9.750 -24.950", "43.301 30.500 -24.950"}},
          {"int", {"43.301 20.000 -25.000"}},
          {"est", {"52.828 20.000 -30.500"}},
          {"ris", {"44.984 29.867 -21.828"}},
          {"rii", {"41.443 10.368 -27.972"}},
          {"res", {"54.732 29.690 -26.932"}},
          {"rei", {"50.744 10.541 -33.853"}},
          {"2p1", {"34.641 60.500 -19.950", "39.404 60.500 -22.750"}},
          {"2p2", {"39.404 60.500 -22.750", "39.404 39.750 -22.750"}},
          {"2p3", {"39.404 39.750 -22.750", "34.641 39.750 -19.950"}},
          {"2p4", {"34.641 39.750 -19.950", "34.641 60.500 -19.950"}},
          {"2ris", {"36.138 55.061 -17.148"}},
          {"2rii", {"32.919 44.939 -22.723"}},
          {"2res", {"40.787 55.236 -20.167"}},
          {"2rei", {"37.858 44.764 -25.239"}}}},
        {"Mabrunte: prima la coordinata assiale, la terza senza segno", profondita, false, Variante::Mabrunte,
         {{"int", {"20.000 43.301 25.000"}}, {"asse", {"20.000 43.301 24.950", "20.000 52.828 30.500"}}}},
        {"Mabrunte senza profondita': nulla cambia", senzaProfondita, false, Variante::Mabrunte,
         {{"int", {"34.641 20.000 20.000"}}}},
        {"Quenby: 120 gradi danno le linee di 30", quenby, false, Variante::Quenby,
         {{"int", {"43.301 20.000 -25.000"}},
          {"ris", {"44.909 29.397 -21.982"}},
          {"p1", {"43.301 30.000 -24.950", "52.828 30.000 -30.500"}}}},
        {"angolo 0: gli spigoli interni sul raggio del tamburo", zero, false, Variante::Nessuna,
         {{"p1", {"50.000 30.000 0.000", "61.000 30.000 0.000"}},
          {"p4", {"50.000 10.000 0.000", "50.000 30.000 0.000"}}}},
    };
    // With two rollers and no depth, the second roller's files stay empty. With the offsets, p1 to
    // p4 chain corner to corner into a closed rectangle.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The variant is a global setting, so every case sets its own rather than only those that
        // differ from Nessuna. The list ends on Nessuna.
        ImpostazioniUtente::VarianteCliente = caso.variante;
        const auto linee = Curve({caso.punto}, caso.dueRulli);
        for (const auto& [file, attese] : caso.attese) EXPECT_EQ(linee.at(file), attese) << file;
    }
}

TEST_F(PuntoCurve, RigheDelPrimoPuntoUnaVoltaSola) {
    Punto primo;
    primo.profondita = 10;
    Punto secondo = primo;
    secondo.alfa = 60, secondo.altezza = 25;
    const auto linee = Curve({primo, secondo}, false);
    // The cross-section and the radial line stay at the first point.
    EXPECT_EQ(linee.at("p1"), (Elenco{"43.301 30.000 -24.950", "52.828 30.000 -30.500"}));
    // The point-by-point file grows by one line per point, unlike p1 and asse, which are written
    // only for the first point.
    EXPECT_EQ(linee.at("int"), (Elenco{"43.301 20.000 -25.000", "25.000 25.000 -43.301"}));
}

// Runs three points at 0, 10 and 20 degrees and counts the lines of every opened file. Any file
// not listed in a case must stay empty.
TEST_F(PuntoCurve, QuanteRighePerConfigurazione) {
    struct Caso {
        const char* nome;
        double profondita;
        bool dueRulli;
        std::map<std::string, std::size_t> righe;  // every other file stays empty
    };
    // Three points: n is what each point adds, 2 what the first point adds once.
    const std::size_t n = 3;
    // The mid file fills only without a depth. The second roller's files stay empty without a
    // depth even with two rollers.
    const std::vector<Caso> casi = {
        {"senza profondita'", 0, false, {{"int", n}, {"mid", n}, {"est", n}, {"asse", 2}}},
        {"senza profondita', due rulli", 0, true, {{"int", n}, {"mid", n}, {"est", n}, {"asse", 2}}},
        {"profondita', un rullo", 10, false,
         {{"int", n}, {"est", n}, {"ris", n}, {"rii", n}, {"res", n}, {"rei", n}, {"asse", 2}, {"p1", 2}, {"p2", 2},
          {"p3", 2}, {"p4", 2}}},
        {"profondita', due rulli", 10, true,
         {{"int", n},  {"est", n},  {"ris", n},  {"rii", n},  {"res", n},  {"rei", n},  {"asse", 2},
          {"p1", 2},   {"p2", 2},   {"p3", 2},   {"p4", 2},   {"2ris", n}, {"2rii", n}, {"2res", n},
          {"2rei", n}, {"2p1", 2},  {"2p2", 2},  {"2p3", 2},  {"2p4", 2}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::vector<Punto> punti(n);
        for (std::size_t i = 0; i < n; ++i) punti[i].profondita = caso.profondita, punti[i].alfa = 10.0 * i;
        const auto linee = Curve(punti, caso.dueRulli);
        // The loop runs over every opened file, not over the expected map, so a stray line in an
        // unlisted file also fails.
        for (const auto& [file, l] : linee) {
            const auto atteso = caso.righe.find(file);
            EXPECT_EQ(l.size(), atteso == caso.righe.end() ? 0u : atteso->second) << file;
        }
    }
}

// A zero radius fails only where the code divides by it. C11 counts only with two rollers and a
// depth; H9 counts with a depth even with one roller.
TEST_F(PuntoCurve, UnRaggioNulloNominaLeSueCelle) {
    struct Caso {
        const char* nome;
        Punto punto;
        bool dueRulli;
        std::string descrizione;  // empty: no error
    };
    Punto c11Vuota;
    c11Vuota.profondita = 10;
    c11Vuota.interno = ValoreCella(0.0, "C11");
    Punto h9Vuota;
    h9Vuota.profondita = 10;
    h9Vuota.raggio = 0;
    Punto senzaProfondita = c11Vuota;
    senzaProfondita.profondita = 0;
    const std::vector<Caso> casi = {
        {"due rulli e C11 vuota", c11Vuota, true, "Division by zero (cell C11)"},
        {"un rullo e C11 vuota", c11Vuota, false, ""},
        {"due rulli e C11 vuota senza profondita'", senzaProfondita, true, ""},
        {"H9 vuota con profondita'", h9Vuota, false, "Division by zero (cell H9)"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ContestoCalcolo c;
        Apri(c, caso.dueRulli);
        std::string descrizione;
        // Only ErroreRuntime is caught; any other exception escapes and fails the test. Without a
        // throw, descrizione stays empty and matches the no-error cases.
        try {
            Scrivi(c, caso.punto);
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), runtime::ErrDivisionePerZero);
            descrizione = e.Description();
        }
        EXPECT_EQ(descrizione, caso.descrizione);
    }
}

// The curve files of whole runs, sampled by the test's own sampling.
class CurveDiUnaCorsa : public ProvaCalcolo {
protected:
    // The fixed values in C19, C20 and C21 give the steps that the tests' comments count with.
    // Cells passed in celle are written afterwards, so they override these values.
    EsitoCalcolo Esegui(const OpzioniCamma& o, const Celle& celle, const MotoFinto& moto,
                        const std::string& spaziatura = "evidenzia punti notevoli") {
        Cartella(2, o);
        Cella("C20").Value(5.0);
        Cella("C21").Value(25.0);
        Cella("C19").Value(5.0);
        Cella("D21").Value(spaziatura);
        for (const auto& [cella, valore] : celle) Cella(cella).Value(valore);
        // The motion is captured by value, so the sampler keeps its own copy after Esegui returns.
        DuranteCampionamento([moto](ContestoCalcolo& c) { Campiona(c, moto); });
        // The hook copies the segment rows out of the context while the run is still going. Only
        // the first TrattiCurvaSegnati and RigaLegge entries are taken, so unused tail slots never
        // reach the comparisons.
        ModPrincipale::Fasi().AggiunteMacro = [this](ContestoCalcolo& c) {
            inizioTratti.assign(c.RigheCurvaInizioTratto.begin(), c.RigheCurvaInizioTratto.begin() + c.TrattiCurvaSegnati);
            puntiInizioTratti.assign(c.PuntiInizioTratto.begin(), c.PuntiInizioTratto.begin() + c.RigaLegge);
        };
        return Calcola();
    }
    // The curve files in the working folder, by the part of the name after "Cartel1",
    // with their line counts.
    std::map<std::string, std::size_t> FileCurve() const {
        std::map<std::string, std::size_t> file;
        for (const std::string& nome : FileNelLavoro()) {
            if (nome.size() < 7 || nome.substr(nome.size() - 7) != ".sldcrv") continue;
            const std::string testo = LeggiFile(Lavoro() + "/" + nome);
            // The key drops the first 7 characters ("Cartel1") and the last 7 (".sldcrv"), so
            // "Cartel1_curva_int.sldcrv" becomes "_curva_int". Lines are counted by '\n', so a
            // last line without a newline is not counted.
            file[nome.substr(7, nome.size() - 14)] = static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\n'));
        }
        return file;
    }
    // Filled by the AggiunteMacro hook during Calcola and read after it returns.
    std::vector<double> inizioTratti, puntiInizioTratti;
};

TEST_F(CurveDiUnaCorsa, IFileDiCurvaDiUnaCorsa) {
    const MotoFinto moto{{{0, 90}, {90, 180}}};
    // Display steps of 25 from each law row's start: 0, 25, 50, 75, then 95, 120, 145, 170.
    const std::size_t n = 8;
    struct Caso {
        const char* nome;
        OpzioniCamma opzioni;
        double profondita;
        std::map<std::string, std::size_t> file;
    };
    // n for the files that get one line per display point, and 2 for those written once at the
    // first point.
    const std::map<std::string, std::size_t> unRullo = {
        {"_curva_int", n}, {"_curva_est", n}, {"_curva_asse", 2}, {"_reale_int_sup", n}, {"_reale_int_inf", n},
        {"_reale_est_sup", n}, {"_reale_est_inf", n}, {"1", 2}, {"2", 2}, {"3", 2}, {"4", 2}};
    std::map<std::string, std::size_t> dueRulli = unRullo;
    for (const char* f : {"_rullo2_reale_int_sup", "_rullo2_reale_int_inf", "_rullo2_reale_est_sup",
                          "_rullo2_reale_est_inf"})
        dueRulli[f] = n;
    for (const char* f : {"_rullo2_1", "_rullo2_2", "_rullo2_3", "_rullo2_4"}) dueRulli[f] = 2;
    // Without a depth the depth-only files still exist with 0 lines, which is different from being
    // absent from the map.
    std::map<std::string, std::size_t> senzaProfondita = {
        {"_curva_int", n}, {"_curva_est", n}, {"_curva_asse", 2}, {"_reale_int_sup", 0}, {"_reale_int_inf", 0},
        {"_reale_est_sup", 0}, {"_reale_est_inf", 0}, {"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}};
    std::map<std::string, std::size_t> senzaProfonditaDueRulli = senzaProfondita;
    // rfind(…, 0) == 0 tests for the "_rullo2" prefix.
    for (const auto& [f, righe] : dueRulli)
        if (f.rfind("_rullo2", 0) == 0) senzaProfonditaDueRulli[f] = 0;
    const std::vector<Caso> casi = {
        {"un rullo", {}, 10, unRullo},
        {"due rulli", OpzioniCamma{.dueRulli = true}, 10, dueRulli},
        {"senza profondita'", {}, 0, senzaProfondita},
        {"senza profondita', due rulli", OpzioniCamma{.dueRulli = true}, 0, senzaProfonditaDueRulli},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Emptying the working folder first keeps an earlier case's files out of FileCurve.
        for (const std::string& nome : FileNelLavoro()) fs::remove(Lavoro() + "/" + nome);
        ASSERT_EQ(Esegui(caso.opzioni, {{"H15", caso.profondita}}, moto), EsitoCalcolo::FineNormale);
        // The mid curve is gone; the three copies for the CAM equal their sources.
        EXPECT_EQ(FileCurve(), caso.file);
        const std::vector<std::pair<const char*, const char*>> copie = {
            {"esprit_centro.txt", "_curva_est"}, {"esprit_interno.txt", "_reale_est_sup"},
            {"esprit_esterno.txt", "_reale_est_inf"}};
        for (const auto& [copia, sorgente] : copie) {
            const std::string origine = Lavoro() + "/Cartel1" + sorgente + ".sldcrv";
            EXPECT_TRUE(fs::exists(ModPrincipale::PercorsoEsprit(copia))) << copia;
            EXPECT_EQ(LeggiFile(ModPrincipale::PercorsoEsprit(copia)), LeggiFile(origine)) << copia;
        }
        // The curve lines at the start of the two law rows and of the end row.
        EXPECT_EQ(inizioTratti, (std::vector<double>{0, 4, 8}));
        EXPECT_EQ(puntiInizioTratti, (std::vector<double>{0, 19, 37}));
    }
}

TEST_F(CurveDiUnaCorsa, RigheDelleCurveAllInizioDeiTrattiConSpaziaturaCostante) {
    // One row begins where the step of 5 goes on across it: the curve points of 0,
    // 25, 50, 75 lie before 90, those of 100, 125, 150, 175 after it.
    ASSERT_EQ(Esegui({}, {}, MotoFinto{{{0, 90}, {90, 180}}}, "costante"), EsitoCalcolo::FineNormale);
    EXPECT_EQ(inizioTratti, (std::vector<double>{0, 4, 8}));
    EXPECT_EQ(FileCurve().at("_curva_int"), 8u);
}

TEST_F(CurveDiUnaCorsa, DueRulliConC11NullaFinisconoNellUscitaDErrore) {
    // An empty cell and an explicit 0 are expected to end the same way.
    for (const spreadsheet::Valore& c11 : {spreadsheet::Valore(), spreadsheet::Valore(0.0)}) {
        SCOPED_TRACE(c11.ComeTesto());
        utente->messaggi.clear();
        // The error report shows an error again only after a different one, so the last error is
        // reset before each value.
        ModWin32::UltimoErrore = 0;
        ASSERT_EQ(Esegui(OpzioniCamma{.dueRulli = true}, {{"C11", c11}}, MotoFinto{{{0, 90}}}),
                  EsitoCalcolo::UscitaErrore);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Rapporto(11, "Division by zero (cell C11)"));
        // The calculation mode is back to automatic even though the run ended in error.
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        // The curve files cut short by the failure never take their names.
        const auto file = FileCurve();
        EXPECT_EQ(file.count("_curva_int"), 0u);
        EXPECT_EQ(file.count("_rullo2_1"), 0u);
    }
}

TEST_F(CurveDiUnaCorsa, UnaScritturaFallitaFinisceLaCorsaLiLasciandoLeRighe) {
    MotoFinto moto{{{0, 90}}};
    // The original geometry is kept so that the wrapper still runs it before closing the file.
    auto geometria = moto.geometria;
    // The outer curve file goes away under the run at 50 degrees.
    moto.geometria = [geometria](ContestoCalcolo& c) {
        geometria(c);
        // Closing the handle at 50 degrees makes the next write to the outer curve file fail.
        if (c.AlfaPasso == 50) runtime::ChiudiFile(c.FileCurvaEst);
    };
    ASSERT_EQ(Esegui({}, {}, moto), EsitoCalcolo::UscitaErrore);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("52"), std::string::npos) << utente->messaggi[0].testo;
    // No curve file of the failed run takes its name, not even the one it closed
    // early and whole.
    const auto file = FileCurve();
    EXPECT_EQ(file.count("_curva_int"), 0u);
    EXPECT_EQ(file.count("_curva_est"), 0u);
    // The rows written before the failure stay.
    EXPECT_EQ(Cella("K9").Value(), spreadsheet::Valore(0.0));
    // The calculation mode is back to automatic after the failed write as well.
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
}

} // namespace
