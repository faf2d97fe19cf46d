// The frame of the computation run: dispatch, step checks, status cell, NC
// assembly, timing, the end and the error exit.
#include <sys/stat.h>

#include "cam/AiutoCalcolo.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/FileTesto.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

// Adds nothing to ProvaCalcolo: every test below builds its workbook with Cartella, runs with
// Calcola and reads back the status markers in stato and the boxes in utente->messaggi.
class Calcolo : public ProvaCalcolo {};

// The status cell of a normal run of the plate cam of the test workbooks: the
// clearing, the abscissa of each result row as it starts (a row every five steps
// of 1 over the motion from 0 to 360), the closing row at the last step, the
// macro, the markers of the file phase given, the end.
std::vector<std::string> StatoDiUnaPiana(const std::vector<std::string>& faseFile) {
    // The clearing comes first, with three markers that each add one dot.
    std::vector<std::string> stato = {"pulizia celle.", "pulizia celle..", "pulizia celle..."};
    // With a calculation step of 1 and a row every five steps, the abscissae are 0, 5, …, 360: 73
    // markers.
    for (int alfa = 0; alfa <= 360; alfa += 5) stato.push_back(std::to_string(alfa));
    // "360" is written again by the closing row at the last step, and "-" by the macro stage.
    stato.insert(stato.end(), {"360", "-"});
    stato.insert(stato.end(), faseFile.begin(), faseFile.end());
    // The end's two markers close every sequence, including one where the file phase adds none, as
    // with SaltaFileUscita.
    stato.insert(stato.end(), {"", "-"});
    return stato;
}

TEST_F(Calcolo, CodiciNonDefinitiNonApronoNeCancellanoNulla) {
    // An empty cell, zero, codes that name no cam, a negative code and a fractional one. Every one
    // of them must be refused before anything is opened or cleared.
    const std::vector<spreadsheet::Valore> codici = {spreadsheet::Valore(), 0, 1, 3, 4, 12, 14, -2, 12.4};
    for (const auto& codice : codici) {
        SCOPED_TRACE(Descrivi(codice));
        utente->messaggi.clear();
        stato.clear();
        // Reset so that the later check shows that the refusal leaves no error behind.
        ModWin32::UltimoErrore = 0;
        Cartella(2);
        Cella("A2").Value(codice);
        // A value in the result area. If it is still there afterwards, the clearing never ran.
        Cella("K9").Value(7.0);
        // Not a cam: the run stops after its one message, with no error report
        // and no error remembered.
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, "Tipo camma non definito");
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        EXPECT_EQ(ModWin32::UltimoErrore, 0);
        EXPECT_EQ(Cella("K9").Value(), spreadsheet::Valore(7.0));
        EXPECT_TRUE(stato.empty());
        EXPECT_TRUE(FileNelLavoro().empty());
        // The calculation mode is still automatic, so the refusal comes before the run switches
        // it.
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_TRUE(ModPrincipale::ChiamateRegistrate().empty());
    }
}

TEST_F(Calcolo, CodiciConsegnatiNonFannoAltro) {
    // Each code reaches its own computation, which ends the run: no status marker,
    // no timing message, no result rows and no files of the run's own.
    auto sw = std::make_shared<cad::solidworks::RegistrazioneSolidWorks>();
    // Registers a running CAD session with one open part and the sketch dimensions given here, for
    // whichever of the three computations reads them. It is revoked after the last case.
    sw->ApriDocumento("Parte1", {"Schizzo"},
                      {{"fasatura@Schizzo", 0.0}, {"thetav@Schizzo", 0.0}, {"hv@Schizzo", 0.05},
                       {"Dbase@Schizzo", 0.06}, {"RaggioRullino@Schizzo", 0.01}});
    sw->RegistraInEsecuzione();
    struct Caso {
        int codice;
        std::vector<std::pair<std::string, spreadsheet::Valore>> celle;
        spreadsheet::Valore d10;
        std::vector<std::string> file, messaggi;
    };
    // Per code: the cells that make the computation run, the value expected in D10 (empty for 13),
    // and the files and messages it leaves. Only 13 writes a file and shows a box.
    const std::vector<Caso> casi = {
        {10, {{"B10", 0.0}, {"H10", 1.0}, {"L10", 0.0}, {"M10", 5.0}}, 5.0, {}, {}},
        {11, {{"B10", 0.0}}, 10.0, {}, {}},
        {13, {{"E5", 1.0}, {"E6", 1.0}, {"E7", 0.0}, {"E8", 1.0}, {"E9", 1.0}, {"E13", 0.0}}, {},
         {"Cartel1_coclea_VISI.TXT"},
         {"Estrudere il cilindro da z=0\r\nDisegnare la sezione della bottiglia col centro su z= -1"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        utente->messaggi.clear();
        stato.clear();
        Cartella(c.codice);
        Cella("O6").Formula("=MAX(O10:O1000)");
        for (const auto& [cella, valore] : c.celle) Cella(cella).Value(valore);
        // In the result area, outside whatever the three computations write or clear.
        Cella("Q9").Value(7.0);
        // The clock readings are 1000 s apart, which is long enough for a normal run to show its
        // timing box. The expected messages hold none, so the absence of that box is what shows
        // the run was handed over.
        ore = {1000.0, 2000.0};
        EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
        // Code 13 leaves D10 empty; the others are compared within 1e-9, since their D10 comes
        // from a computation.
        if (c.d10.IsEmpty()) {
            EXPECT_TRUE(Cella("D10").Value().IsEmpty());
        } else {
            EXPECT_NEAR(Cella("D10").Value().Numero(), c.d10.Numero(), 1e-9);
        }
        EXPECT_EQ(Testi(), c.messaggi);
        EXPECT_TRUE(stato.empty());
        // The sentinel outside the area these computations use shows that no result rows were
        // cleared.
        EXPECT_EQ(Cella("Q9").Value(), spreadsheet::Valore(7.0));
        EXPECT_EQ(FileNelLavoro(), c.file);
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        // Removes this code's files, so the next case's FileNelLavoro lists only its own.
        for (const auto& f : c.file) fs::remove(Lavoro() + "/" + f);
    }
    cad::solidworks::RegistrazioneSolidWorks::RevocaInEsecuzione();
}

// One step case: the type, the C20 and C21 written before the run, their values after it, the
// boxes shown, and the calculation step, display step and their ratio seen during sampling.
struct CasoPassi {
    const char* nome;
    int tipo;
    spreadsheet::Valore c20, c21;
    spreadsheet::Valore c20Dopo, c21Dopo;
    std::vector<std::string> messaggi;
    // rapporto is display step over calculation step (2 over 1 gives 2, 0.3 over 0.1 gives 3). It
    // is checked for plate cams only.
    double calcolo, visualizzazione, rapporto;
};

TEST_F(Calcolo, ControlliDeiPassi) {
    const std::string calcolo = "Ho aumentato il passo di calcolo";
    const std::string aumentato = "Ho aumentato il passo di visualizzazione";
    const std::string arrotondato = "Ho arrotondato il passo di visualizzazione";
    // On a plate cam the display step becomes a whole multiple of the calculation step, 2.5 going
    // to 2 and 3.5 going to 4, and a step below the calculation step is raised to it. The other
    // types take at least five calculation steps: 4 becomes 5, and 0.01 over a raised 0.01 becomes
    // 0.05. An empty step, or one below 0.001, becomes 0.01. Type 9 runs at 1 and 1 with its cells
    // untouched.
    const std::vector<CasoPassi> casi = {
        {"piana 2.5 va al pari", 5, 1.0, 2.5, 1.0, 2.0, {arrotondato}, 1, 2, 2},
        {"piana 3.5 va al pari", 5, 1.0, 3.5, 1.0, 4.0, {arrotondato}, 1, 4, 4},
        {"piana 0.5 aumentato soltanto", 5, 1.0, 0.5, 1.0, 1.0, {aumentato}, 1, 1, 1},
        {"piana 0.1 e 0.3 senza scatola", 5, 0.1, 0.3, 0.1, 0.3, {}, 0.1, 0.3, 3},
        {"piana multiplo esatto", 5, 0.5, 2.0, 0.5, 2.0, {}, 0.5, 2, 4},
        {"tamburo 4 diventa 5", 2, 1.0, 4.0, 1.0, 5.0, {aumentato}, 1, 5, 0},
        {"tamburo 5 resta", 2, 1.0, 5.0, 1.0, 5.0, {}, 1, 5, 0},
        {"lineare 4.99 diventa 5", 8, 1.0, 4.99, 1.0, 5.0, {aumentato}, 1, 5, 0},
        {"passo vuoto", 6, spreadsheet::Valore(), 1.0, 0.01, 1.0, {calcolo}, 0.01, 1, 0},
        {"passo sotto il minimo", 7, 0.0009, 0.01, 0.01, 0.05, {calcolo, aumentato}, 0.01, 0.05, 0},
        {"passo al minimo", 2, 0.001, 0.005, 0.001, 0.005, {}, 0.001, 0.005, 0},
        {"lobata: passi fissi, celle intatte", 9, 3.0, 7.0, 3.0, 7.0, {}, 1, 1, 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        Cartella(caso.tipo);
        Cella("C20").Value(caso.c20);
        Cella("C21").Value(caso.c21);
        // -1 shows a sampling stage that never ran, since every real step here is positive.
        double visto[3] = {-1, -1, -1};
        // Captures the context as sampling starts, after the step checks have rewritten it.
        DuranteCampionamento([&](ModPrincipale::ContestoCalcolo& c) {
            visto[0] = c.PassoCalcolo.Numero();
            visto[1] = c.PassoVisualizzazione.Numero();
            visto[2] = c.RapportoVisualizzazione;
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Cella("C20").Value(), caso.c20Dopo);
        EXPECT_EQ(Cella("C21").Value(), caso.c21Dopo);
        EXPECT_EQ(Testi(), caso.messaggi);
        // Every step box is informational, never a warning.
        for (const auto& m : utente->messaggi) EXPECT_EQ(m.Icona(), ui::vbInformation);
        EXPECT_EQ(visto[0], caso.calcolo);
        EXPECT_EQ(visto[1], caso.visualizzazione);
        // The ratio is only meaningful for the plate cam, so only type 5 checks it.
        if (caso.tipo == 5) {
            EXPECT_EQ(visto[2], caso.rapporto);
        }
    }
}

TEST_F(Calcolo, PassoDiCalcoloCorrettoValeAncheNC) {
    // A calculation step that is empty or too small is raised to ten times the
    // minimum; with C19 empty the NC points follow the raised step, the one the run
    // really takes, for every cam type. The NC program is then the one of a run
    // given that step outright. A short dwell keeps the steps few.
    const double raised = 10 * ModPrincipale::PassoMinimoCalcolo;
    // Runs one 2-degree dwell with C19 empty, hands back the boxes shown through the pointer, and
    // returns the NC program written in the work folder.
    auto esegui = [&](int tipo, const spreadsheet::Valore& c20, std::vector<std::string>* messaggi) {
        utente->messaggi.clear();
        Cartella(tipo);
        Cella("C27").Value(2.0);
        Cella("D27").Value(0.0);
        Cella("E27").Value("sosta");
        Cella("E28").Value("fine");
        Cella("C20").Value(c20);
        Cella("C19").Value(spreadsheet::Valore());
        // On a failure, the last box shown is printed as the cause.
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (Testi().empty() ? "" : Testi().back());
        *messaggi = Testi();
        return LeggiFile(Lavoro() + "/Cartel1.nc");
    };
    for (int tipo : {2, 5, 6, 8}) {
        std::vector<std::string> messaggi;
        // Reference run with the raised step given outright, so no box is expected.
        const std::string atteso = esegui(tipo, raised, &messaggi);
        EXPECT_TRUE(messaggi.empty());
        EXPECT_FALSE(atteso.empty());
        // An empty cell and 0.0005, below the minimum, must both be raised to the same step.
        for (const spreadsheet::Valore& c20 : {spreadsheet::Valore(), spreadsheet::Valore(0.0005)}) {
            SCOPED_TRACE("tipo " + std::to_string(tipo) + ", C20 " + Descrivi(c20));
            const std::string nc = esegui(tipo, c20, &messaggi);
            EXPECT_EQ(messaggi, std::vector<std::string>{"Ho aumentato il passo di calcolo"});
            // The raised step is written back into C20, while C19 stays empty: the NC step follows
            // C20 without being stored.
            EXPECT_EQ(Cella("C20").Value(), spreadsheet::Valore(raised));
            EXPECT_TRUE(Cella("C19").Value().IsEmpty());
            EXPECT_EQ(nc, atteso);
        }
    }
}

TEST_F(Calcolo, CelleDiControlloVuote) {
    struct Visto {
        std::string nc, dxf, spaziatura;
        // -1 is a sentinel: every real NC step here is positive.
        double passoNC = -1;
    };
    struct Caso {
        const char* nome;
        spreadsheet::Valore b11, b12, c19, d21;
        Visto atteso;
    };
    const std::string lavoro = Lavoro();
    const std::vector<Caso> casi = {
        {"vuote", "", "", "", "", {lavoro + "/Cartel1.nc", lavoro + "/Cartel1.dxf", "evidenzia punti notevoli", 0.5}},
        {"piene", Percorso("p.dxf"), Percorso("p.nc"), 2.0, "costante", {Percorso("p.nc"), Percorso("p.dxf"), "costante", 2}},
        {"D21 zero", "", "", "", 0.0, {lavoro + "/Cartel1.nc", lavoro + "/Cartel1.dxf", "evidenzia punti notevoli", 0.5}},
        {"D21 altro testo", "", "", "", "Costante", {lavoro + "/Cartel1.nc", lavoro + "/Cartel1.dxf", "Costante", 0.5}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Cartella(2);
        // A calculation step of 0.5 makes the defaulted NC step recognisable.
        Cella("C20").Value(0.5);
        Cella("B11").Value(caso.b11);
        Cella("B12").Value(caso.b12);
        Cella("C19").Value(caso.c19);
        Cella("D21").Value(caso.d21);
        Visto visto;
        DuranteCampionamento([&](ModPrincipale::ContestoCalcolo& c) {
            visto = {c.NomeFileNC.percorso, c.NomeFileDxf.percorso, c.SpaziaturaPunti.Testo(), c.PassoNC.Numero()};
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(visto.nc, caso.atteso.nc);
        EXPECT_EQ(visto.dxf, caso.atteso.dxf);
        EXPECT_EQ(visto.spaziatura, caso.atteso.spaziatura);
        EXPECT_EQ(visto.passoNC, caso.atteso.passoNC);
        // The defaults hold for this run only: the cells stay as they were.
        EXPECT_EQ(Cella("B11").Value(), spreadsheet::Valore(caso.b11).ComeTesto().empty() ? spreadsheet::Valore() : caso.b11);
        EXPECT_EQ(Cella("C19").Value(), spreadsheet::Valore(caso.c19).ComeTesto().empty() ? spreadsheet::Valore() : caso.c19);
        // The NC program is created at the path the run settled on.
        EXPECT_TRUE(fs::exists(caso.atteso.nc));
    }
}

TEST_F(Calcolo, StatoDiUnaCorsaNormale) {
    Cartella(5);
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    // The file phase of a plate cam adds these six markers between the macro and the end.
    EXPECT_EQ(stato, StatoDiUnaPiana({"SCRIVO FILES", "FILE NC", "x", "|", "", "/"}));
    EXPECT_EQ(Cella("K6").Value(), spreadsheet::Valore("-"));
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
    // The writers called, in this order, with the plate cam's code and the work-folder paths.
    EXPECT_EQ(ModPrincipale::ChiamateRegistrate(),
              (std::vector<std::string>{"ModEsprit.ScriviFileEsprit",
                                        "ModVISI.ScriviFileVISI " + Lavoro() + "/Cartel1_UG.dat " + Lavoro() +
                                            "/Cartel1_VISI.TXT",
                                        "ModThink3.ScriviFilePT 5  ", "ModSolidEdge.ScriviFoglioSolidEdge 5",
                                        "ModInventor.ScriviFoglioSpline360 5"}));
    // No file number from 1 to 19 is left open after a normal run.
    for (int n = 1; n < 20; ++n) EXPECT_FALSE(runtime::FileAperto(n));
}

TEST_F(Calcolo, AssemblaggioDelProgrammaNC) {
    const std::string testa = Percorso("testa.txt");
    const std::string coda = Percorso("coda.txt");
    ScriviFile(testa, "%\r\n");
    ScriviFile(coda, "M30\r\n");
    fs::create_directory(Percorso("cartella"));
    // A named pipe to serve as a non-regular file.
    ASSERT_EQ(mkfifo(Percorso("tubo").c_str(), 0600), 0);
    // The body that sampling writes into the NC program. It is all the program holds when no
    // header and footer are joined.
    const std::string corpo = Righe({"B0.000 Y1.000", "B1.000 Y2.000"});
    const std::string soloUna =
        "Intestazione e chiusura non aggiunte al programma NC: vanno date entrambe. Data solo la cella ";
    struct Caso {
        const char* nome;
        spreadsheet::Valore b14, b15;
        bool postCN;
        std::string nc;
        std::vector<std::string> messaggi;
        int16_t lingua = 1;
    };
    // Each case gives the B14 and B15 values, whether POST CN runs, the program expected and the
    // boxes shown. A file named Vuoto.txt, in any letter case and either cell, adds nothing and
    // shows no box.
    const std::vector<Caso> casi = {
        {"nessuna intestazione", "", "", false, corpo, {}},
        // Header and footer go in together or not at all; one given alone is told.
        {"numero zero", 0.0, coda, false, corpo, {soloUna + "B15"}},
        {"intestazione senza chiusura", testa, "", false, corpo, {soloUna + "B14"}},
        {"chiusura senza intestazione, in inglese", "", coda, false, corpo,
         {"Header and footer not added to the NC program: both must be given. Given alone: cell B15"}, 2},
        {"vuoto.txt senza chiusura", Percorso("Vuoto.txt"), "", false, corpo, {}},
        {"intestazione e chiusura", testa, coda, true, "%\r\n" + corpo + "M30\r\n", {}},
        {"vuoto.txt in maiuscolo", Percorso("VUOTO.TXT"), coda, true, corpo, {}},
        {"vuoto.txt nella chiusura", testa, "c:/archivio/Vuoto.txt", true, corpo, {}},
        // A file that is missing, or is no file, leaves the program without header
        // and footer: the box names the file, and the cell that names it.
        {"intestazione mancante", Percorso("manca.txt"), coda, true, corpo,
         {"Non trovo il file " + Percorso("manca.txt") + "\rB14 = " + Percorso("manca.txt")}},
        {"chiusura mancante, in inglese", testa, Percorso("manca.txt"), true, corpo,
         {"Cannot find the file " + Percorso("manca.txt") + "\rB15 = " + Percorso("manca.txt")}, 2},
        {"intestazione che e' una cartella", Percorso("cartella"), coda, true, corpo,
         {"Non è un file regolare: " + Percorso("cartella") + "\rB14 = " + Percorso("cartella")}},
        {"chiusura che e' un tubo", testa, Percorso("tubo"), true, corpo,
         {"Non è un file regolare: " + Percorso("tubo") + "\rB15 = " + Percorso("tubo")}},
        {"intestazione che e' un dispositivo", "/dev/zero", coda, true, corpo,
         {"Non è un file regolare: /dev/zero\rB14 = /dev/zero"}},
        {"tubo, in inglese", Percorso("tubo"), coda, true, corpo,
         {"Not a regular file: " + Percorso("tubo") + "\rB14 = " + Percorso("tubo")}, 2},
        {"entrambe mancanti", Percorso("manca.txt"), Percorso("manca anche.txt"), true, corpo,
         {"Non trovo il file " + Percorso("manca.txt") + "\rB14 = " + Percorso("manca.txt"),
          "Non trovo il file " + Percorso("manca anche.txt") + "\rB15 = " + Percorso("manca anche.txt")}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        stato.clear();
        // 1 gives the Italian boxes and 2 the English ones.
        ModLingua::LinguaCorrente = caso.lingua;
        Cartella(5);
        Cella("B14").Value(caso.b14);
        Cella("B15").Value(caso.b15);
        // Writes the body through the run's open NC file number during sampling.
        DuranteCampionamento([&](ModPrincipale::ContestoCalcolo& c) {
            runtime::StampaTesto(c.NumFileNC, corpo);
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        // POST CN is shown once when both cells are given, even when one of the files cannot be
        // used.
        EXPECT_EQ(std::count(stato.begin(), stato.end(), "POST CN"), caso.postCN ? 1 : 0);
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1.nc"), caso.nc);
        EXPECT_EQ(Testi(), caso.messaggi);
        // Every box of the assembly is a warning.
        for (const auto& m : utente->messaggi) EXPECT_EQ(m.Icona(), ui::vbExclamation);
    }
}

TEST_F(Calcolo, AssemblaggioDeiFianchi) {
    // Drum cam in polar coordinates and rocker drum cam: the two flank programs are
    // joined too, with the B-run filter; cartesian drum cams leave them alone.
    const std::string testa = Percorso("testa.txt");
    const std::string coda = Percorso("coda.txt");
    ScriviFile(testa, "%\r\n");
    ScriviFile(coda, "M30\r\n");
    // Three lines with the same X and Y and B at 0, 5 and 9.
    const std::string fianco = Righe({"X1 Y1 B0", "X1 Y1 B5", "X1 Y1 B9"});
    struct Caso {
        int tipo;
        const char* coordinate;
        bool fianchi;
    };
    // Polar drum and rocker drum join the flank programs; a cartesian drum leaves them as written.
    for (const Caso& caso : {Caso{2, "polari", true}, Caso{2, "cartesiane", false}, Caso{6, "cartesiane", true}}) {
        SCOPED_TRACE(std::to_string(caso.tipo) + caso.coordinate);
        Cartella(caso.tipo);
        Cella("B9").Value(caso.coordinate);
        Cella("B14").Value(testa);
        Cella("B15").Value(coda);
        DuranteCampionamento([&](ModPrincipale::ContestoCalcolo& c) {
            runtime::StampaTesto(c.NumFileNCSup, fianco);
            runtime::StampaTesto(c.NumFileNCInf, fianco);
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        // Joined, each flank keeps B0 and B9 and loses B5, framed by the header and footer.
        const std::string atteso = caso.fianchi ? Righe({"%", "X1 Y1 B0", "X1 Y1 B9", "M30"}) : fianco;
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1_sup.nc"), atteso);
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1_inf.nc"), atteso);
        // Nothing was written to the main program, so it holds only the header and footer.
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1.nc"), "%\r\nM30\r\n");
    }
}

TEST_F(Calcolo, TempoDellaCorsa) {
    struct Caso {
        const char* nome;
        double inizio, fine;
        // Timings of 5 s or less show no box. Longer ones are shown rounded: 5.5 s shows 6 s, and
        // 3725.4 s shows 1h 2m 5s.
        std::string messaggio;  // "" for none
    };
    const std::string fatto = "Esecuzione terminata con successo \rin ";
    const std::vector<Caso> casi = {
        {"65.6 secondi", 1000.0, 1065.6, fatto + " 0h  1m  6s"},
        {"5 secondi", 1000.0, 1005.0, ""},
        {"5.5 secondi", 1000.0, 1005.5, fatto + " 0h  0m  6s"},
        {"un'ora e poco piu'", 1000.0, 4725.4, fatto + " 1h  2m  5s"},
        {"a cavallo della mezzanotte", 86395.0, 7.0, fatto + " 0h  0m  12s"},
        {"due secondi oltre la mezzanotte", 86399.0, 1.0, ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        Cartella(8);
        ore = {caso.inizio, caso.fine};
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        if (caso.messaggio.empty()) {
            EXPECT_TRUE(utente->messaggi.empty());
        } else {
            ASSERT_EQ(utente->messaggi.size(), 1u);
            EXPECT_EQ(utente->messaggi[0].testo, caso.messaggio);
            // A plain box, with no icon and only an OK button.
            EXPECT_EQ(utente->messaggi[0].Icona(), 0);
            EXPECT_EQ(utente->messaggi[0].Pulsanti(), ui::vbOKOnly);
        }
    }
}

TEST_F(Calcolo, ErroreAMetaCorsa) {
    // A program of an earlier run stands under the NC program's name.
    const std::string nc = Percorso("camma.nc");
    // The earlier program that must survive the failed run.
    ScriviFile(nc, "programma di prima\r\n");
    struct Caso {
        const char* nome;
        int numero;
        std::string scatola;  // "" for none
    };
    const std::vector<Caso> casi = {
        {"divisione per zero", 11, Rapporto(11, "Division by zero")},
        {"overflow", 6, Rapporto(6, "Overflow")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        Cartella(2);
        Cella("B12").Value(nc);
        int numeroNC = 0;
        // Records the NC file number, writes a partial line, sets the status cell to 45, then
        // raises the case's error mid-sampling.
        DuranteCampionamento([&](ModPrincipale::ContestoCalcolo& c) {
            numeroNC = c.NumFileNC;
            runtime::StampaTesto(c.NumFileNC, "X1\r\n");
            ModPrincipale::ScriviCellaStato(c.App, 45.0);
            runtime::Solleva(caso.numero);
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        // The error exit leaves the last status where the failing stage put it.
        EXPECT_EQ(Cella("K6").Value(), spreadsheet::Valore(45.0));
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        // The NC file is closed even though the run never reached its end.
        EXPECT_FALSE(runtime::FileAperto(numeroNC));
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, caso.scatola);
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
        // The truncated program never takes the name; the earlier one stays whole,
        // and nothing of the run's temporary programs is left beside it. The curve
        // files the run was writing never appear either.
        EXPECT_EQ(LeggiFile(nc), "programma di prima\r\n");
        std::vector<std::string> accanto;
        // Any name containing "camma" counts, so that temporaries beside the program are caught
        // too.
        for (const auto& v : fs::directory_iterator(Percorso("")))
            if (v.path().filename().string().find("camma") != std::string::npos)
                accanto.push_back(v.path().filename().string());
        std::sort(accanto.begin(), accanto.end());
        EXPECT_EQ(accanto, (std::vector<std::string>{"camma.nc"}));
    }
}

TEST_F(Calcolo, ArrestoAnticipatoDiUnaFase) {
    Cartella(7);
    DuranteCampionamento([&](ModPrincipale::ContestoCalcolo& c) {
        runtime::StampaTesto(c.NumFileNC, "X1\r\n");
        // Stops the run from inside the sampling stage, after part of the NC program is written.
        ModPrincipale::FermaCalcolo();
    });
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    // An early stop publishes no NC program.
    EXPECT_FALSE(fs::exists(Lavoro() + "/Cartel1.nc"));
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationManual);  // as the stage left it
    for (int n = 1; n < 20; ++n) EXPECT_FALSE(runtime::FileAperto(n));
}

// Recalculations of the workbook between the clearing and the closing row would slow every run;
// the counter shows none happens.
TEST_F(Calcolo, NessunRicalcoloTraPasso3EPasso11) {
    Cartella(2);
    // The workbook's count of recalculations so far.
    auto ricalcoli = [&] { return cartella.Dati()->ricalcoli; };
    std::vector<uint64_t> visti;
    // Records the count at every status-cell write.
    ModPrincipale::OsservaCellaStato([&](const spreadsheet::Valore&) { visti.push_back(ricalcoli()); });
    // Each stage writes a cell and reads a formula: in automatic calculation the
    // read would bring the workbook up to date first.
    auto scriviELeggi = [&](ModPrincipale::ContestoCalcolo& c) {
        c.App.Range("K9").Value(double(visti.size()));
        c.App.Range("P6").Value();
        visti.push_back(ricalcoli());
    };
    DuranteCampionamento(scriviELeggi);
    // Puts the same write-and-read into the closing row and macro stages in place of their own
    // work.
    ModPrincipale::Fasi().RigaChiusura = scriviELeggi;
    ModPrincipale::Fasi().AggiunteMacro = scriviELeggi;
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    // Three markers of the clearing, the sampling, the closing row, then the macro
    // stage after the calculation is automatic again.
    ASSERT_GE(visti.size(), 6u);
    // The first five readings are equal: no recalculation took place.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(visti[i], visti[0]) << i;
    // The macro stage runs in automatic calculation, so its read brings at least one
    // recalculation.
    EXPECT_GT(visti[5], visti[4]);
}

// A workbook with Foglio1 only: the code in its A2 is not read, and the run is refused as not a
// cam.
TEST_F(Calcolo, SenzaFoglioDiCalcolo) {
    cartella = app.Workbooks().Add();
    cartella.Worksheets("Foglio1").Range("A2").Value(5.0);
    cartella.Worksheets("Foglio1").Range("K9").Value(3.0);
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    EXPECT_EQ(Testi(), std::vector<std::string>{"Tipo camma non definito"});
    EXPECT_TRUE(stato.empty());
    EXPECT_EQ(cartella.Worksheets("Foglio1").Range("K9").Value(), spreadsheet::Valore(3.0));
    EXPECT_TRUE(cartella.Worksheets("Foglio1").Range("K6").Value().IsEmpty());
    EXPECT_TRUE(FileNelLavoro().empty());
}

TEST_F(Calcolo, SoloIlFoglioSenzaSpazio) {
    cartella = app.Workbooks().Add();
    // The calculation sheet here is named "Calcolo" with no trailing space, and another sheet is
    // selected.
    cartella.Worksheets().Add("Calcolo");
    for (const auto& [c, v] : CelleDiControllo(8)) cartella.Worksheets("Calcolo").Range(c).Value(v);
    for (const auto& [c, v] : CelleDelTipo(8)) cartella.Worksheets("Calcolo").Range(c).Value(v);
    ScriviTabellaLeggi(cartella.Worksheets("Calcolo"), false);
    cartella.Worksheets("Foglio1").Select();
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    // The run still finds "Calcolo" and writes its end marker there, not on the selected sheet.
    EXPECT_EQ(cartella.Worksheets("Calcolo").Range("K6").Value(), spreadsheet::Valore("-"));
    EXPECT_TRUE(cartella.Worksheets("Foglio1").Range("K6").Value().IsEmpty());
}

struct CasoIngressoErrato {
    const char* nome;
    int tipo;
    const char* cella;
    spreadsheet::Valore valore;
    int numero;
    std::string descrizione;
};

TEST_F(Calcolo, IngressiErratiFinisconoNellUscitaDErrore) {
    fs::create_directory(Percorso("una cartella"));
    mkfifo(Percorso("un tubo").c_str(), 0600);
    // Text or an error value in a numeric cell gives error 13, a code over 16 bits gives 6, and a
    // folder or pipe as an output gives 75. Each description names the cell, with its value as
    // text.
    const std::vector<CasoIngressoErrato> casi = {
        {"testo nel raggio del rullo", 2, "H12", "dieci", 13, "Type mismatch (cell H12: \"dieci\")"},
        {"testo nei giri", 6, "H10", "sessanta", 13, "Type mismatch (cell H10: \"sessanta\")"},
        {"testo nel passo", 5, "C20", "uno", 13, "Type mismatch (cell C20: \"uno\")"},
        {"testo nel diametro interno", 2, "C11", "ottanta", 13, "Type mismatch (cell C11: \"ottanta\")"},
        {"valore d'errore", 8, "H12", spreadsheet::ErroreCella::Div0, 13, "Type mismatch (cell H12: #DIV/0!)"},
        {"codice oltre 16 bit", 2, "A2", 40000.0, 6, "Overflow (cell A2: \"40000\")"},
        // The plate cam's geometry overflows deep inside its formulas; the cell
        // whose value makes it so is named.
        {"giri oltre i double", 5, "H11", 1e308, 6, "Overflow (cell H11: \"1E+308\")"},
        {"posizione iniziale nulla", 5, "H12", 0.0, 6, "Overflow (cell H12: \"0\")"},
        {"posizione iniziale oltre i double", 5, "H12", 1e308, 6, "Overflow (cell H12: \"1E+308\")"},
        {"raggio della fresa oltre i double", 5, "H17", -1e300, 6, "Overflow (cell H17: \"-1E+300\")"},
        {"programma NC che e' una cartella", 2, "B12", Percorso("una cartella"), 75,
         "Path/File access error: '" + Percorso("una cartella") + "' is not a file"},
        {"file dei punti che e' un tubo", 8, "B10", Percorso("un tubo"), 75,
         "Path/File access error: '" + Percorso("un tubo") + "' is not a file"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        Cartella(caso.tipo);
        Cella(caso.cella).Value(caso.valore);
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Rapporto(caso.numero, caso.descrizione));
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        // The bad value is left in its cell.
        EXPECT_EQ(Cella(caso.cella).Value(), caso.valore);
        // No NC program is published after the error exit.
        EXPECT_FALSE(fs::exists(Lavoro() + "/Cartel1.nc"));
    }
}

TEST_F(Calcolo, UnCollegamentoAlNomeDiUnUscitaESostituito) {
    // A link at an output's name is replaced by the new file, whatever it leads
    // to: a device or a pipe there is never opened, nor refused as the output.
    mkfifo(Percorso("un tubo").c_str(), 0600);
    for (const std::string& meta : {std::string("/dev/null"), Percorso("un tubo")}) {
        SCOPED_TRACE(meta);
        const std::string programma = Percorso("programma.nc");
        fs::remove(programma);
        // A link at the output's name, leading to a device or a pipe.
        fs::create_symlink(meta, programma);
        Cartella(5);
        Cella("B12").Value(programma);
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        // The link is replaced by a regular file holding the program.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(programma)));
        EXPECT_GT(fs::file_size(programma), 100u);
        // The pipe the link led to is still there and still a pipe.
        EXPECT_TRUE(fs::is_fifo(Percorso("un tubo")));
    }
}

TEST_F(Calcolo, RaggioDelRulloOltreIDoubleNominaLaCella) {
    // Every radius of curvature is below such a roller: the warning comes first,
    // then the overflow of the contact points, with its cell.
    Cartella(5);
    // A roller radius beyond any radius of curvature.
    Cella("H13").Value(1e308);
    EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
    // First the warning about the radius, then the error box.
    ASSERT_EQ(utente->messaggi.size(), 2u);
    EXPECT_EQ(utente->messaggi[1].testo, Rapporto(6, "Overflow (cell H13: \"1E+308\")"));
}

TEST_F(Calcolo, SaltaFileUscita) {
    // Skips the file phase entirely.
    ImpostazioniUtente::SaltaFileUscita = true;
    bool faseFile = false;
    // Flags whether the file phase runs at all.
    ModPrincipale::Fasi().FaseFile = [&](ModPrincipale::ContestoCalcolo&) { faseFile = true; };
    Cartella(5);
    Cella("B14").Value(Percorso("testa.txt"));
    Cella("B15").Value(Percorso("coda.txt"));
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_FALSE(faseFile);
    // The status markers come without any from the file phase, so B14 and B15 are never looked at.
    EXPECT_EQ(stato, StatoDiUnaPiana({}));
    // Only the first writer of a normal run is called.
    EXPECT_EQ(ModPrincipale::ChiamateRegistrate(), std::vector<std::string>{"ModEsprit.ScriviFileEsprit"});
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(Calcolo, ErroreNeiFogliCadChiudeNormalmente) {
    // The SolidEdge writer fails with error 1004.
    ModPrincipale::Scrittori().ScriviFoglioSolidEdge = [](int16_t, const spreadsheet::Application&) {
        runtime::Solleva(1004);
    };
    Cartella(2);
    // The run still ends normally, without a box.
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(stato.back(), "-");
    // The writer that follows SolidEdge in a normal run is not called.
    EXPECT_EQ(std::count(ModPrincipale::ChiamateRegistrate().begin(), ModPrincipale::ChiamateRegistrate().end(),
                         "ModInventor.ScriviFoglioSpline360 2"),
              0);
}

TEST_F(Calcolo, ProgrammaNCNellaCartellaDiLavoroNonSegueCollegamenti) {
    const std::string altrui = Percorso("altrui.txt");
    ScriviFile(altrui, "non toccare");
    // A link at the default NC name in the work folder, leading to someone else's file.
    fs::create_symlink(altrui, Lavoro() + "/Cartel1.nc");
    Cartella(8);
    DuranteCampionamento([](ModPrincipale::ContestoCalcolo& c) { runtime::StampaTesto(c.NumFileNC, "X1\r\n"); });
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    // The file the link led to is never written.
    EXPECT_EQ(LeggiFile(altrui), "non toccare");
    // The link is replaced by a regular file with the run's program.
    EXPECT_FALSE(fs::is_symlink(Lavoro() + "/Cartel1.nc"));
    EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1.nc"), "X1\r\n");
}

} // namespace
