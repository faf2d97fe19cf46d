// The file phase of whole runs: the status cell's sequence, which files each cam
// type gets, the dwell radii, the NC post passes, the variants, the writers
// reached through the table, and the customers' deletions.
#include <algorithm>
#include <limits>
#include <string>

#include "cam/AiutoCalcolo.h"
#include "cam/ModME10.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::EsitoCalcolo;

class FaseFile : public ProvaCalcolo {
protected:
    // The markers of K6 after the rows of the result table: every value that is
    // not a row's abscissa, from the first one past the clearing.
    std::vector<std::string> MarcatoriFinali() const {
        std::vector<std::string> finali;
        for (std::size_t i = 3; i < stato.size(); ++i) {
            double numero = 0;
            if (!runtime::LeggeComeNumero(stato[i], &numero) || stato[i].empty()) finali.push_back(stato[i]);
        }
        return finali;
    }
    std::vector<std::string> Ordinati(std::vector<std::string> v) const {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Replaces the sampling with NC programs whose second line lies on a straight
    // move of the B axis alone (the thinning pass drops it).
    void ProgrammiDiTreRighe() {
        ModPrincipale::Fasi().Campionamento = [](ContestoCalcolo& c) {
            for (int file : {c.NumFileNC, c.NumFileNCSup, c.NumFileNCInf})
                if (file > 0) runtime::StampaTesto(file, Corpo());
            if (c.NumFileCentraleDxfSvil > 0) runtime::StampaTesto(c.NumFileCentraleDxfSvil, "0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n");
        };
    }
    static std::string Corpo() { return Righe({"X1 Y1 B0", "X1 Y1 B5", "X1 Y1 B9", "X2 Y2 B9", "X3 Y3 B9"}); }
    static std::string Sfoltito() { return Righe({"X1 Y1 B0", "X1 Y1 B9", "X2 Y2 B9", "X3 Y3 B9"}); }
};

TEST_F(FaseFile, MarcatoriDiUnaPianaEDiUnTamburo) {
    // The side writers' own markers ("+" of the thinkdesign files) are theirs: the
    // recorders standing in for them write none.
    struct Caso {
        int tipo;
        std::vector<std::string> marcatori;
    };
    for (const Caso& caso : {Caso{5, {"-", "SCRIVO FILES", "FILE NC", "x", "|", "", "/", "", "-"}},
                             Caso{2, {"-", "FILE NC", "x", "|", "", "/", "", "-"}},
                             Caso{9, {"FILE NC", "|", "", "", "-"}}}) {
        SCOPED_TRACE(caso.tipo);
        stato.clear();
        Cartella(caso.tipo);
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(MarcatoriFinali(), caso.marcatori);
        EXPECT_EQ(Cella("AB6").Value(), spreadsheet::Valore("min"));
        EXPECT_EQ(Cella("AB7").Formula(), "=MIN(AB9:AB10000)");
        EXPECT_TRUE(utente->messaggi.empty()) << utente->messaggi[0].testo;
    }
}

TEST_F(FaseFile, FileDiOgniTipo) {
    // The lobed cam has no NC program.
    const std::vector<std::string> comuni = {"centrale-dxf.txt"};
    struct Caso {
        const char* nome;
        int tipo;
        OpzioniCamma opzioni;
        std::vector<std::string> file;
    };
    const std::vector<Caso> casi = {
        {"piana", 5, {}, {"Cartel1.nc", "Cartel1.dxf", "Cartel1.ibl", "Cartel1_4.ibl", "parametri.txt", "Cartel1.lsp", "Cartel1.m",
                          "Cartel1_UG.dat", "Cartel1_SW.sldcrv"}},
        {"globoidale", 6, OpzioniCamma{.globoidale = true},
         {"Cartel1.nc", "Cartel1_1.ibl", "Cartel1_3.ibl", "parametri.txt", "Cartel1_sup.nc", "Cartel1_inf.nc"}},
        {"cilindrica", 6, {}, {"Cartel1.nc", "Cartel1_sup.nc", "Cartel1_inf.nc"}},
        {"lineare", 8, {}, {"Cartel1.nc", "Cartel1.dxf", "Cartel1.ibl", "parametri.txt", "Cartel1.txt"}},
        {"lobata", 9, {}, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        Cartella(caso.tipo, caso.opzioni);
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        std::vector<std::string> attesi = comuni;
        attesi.insert(attesi.end(), caso.file.begin(), caso.file.end());
        EXPECT_EQ(Ordinati(FileNelLavoro()), Ordinati(attesi));
    }
}

TEST_F(FaseFile, PassateNCPerTipo) {
    // Which programs the phase post-processes: all three of a rocker drum cam and of
    // a drum cam in polar coordinates, only the body of a cartesian drum cam.
    struct Caso {
        const char* nome;
        int tipo;
        const char* coordinate;
        bool fianchi;
    };
    for (const Caso& caso : {Caso{"cilindrica", 6, "polari", true}, Caso{"tamburo polare", 2, "polari", true},
                             Caso{"tamburo cartesiano", 2, "cartesiane", false}}) {
        SCOPED_TRACE(caso.nome);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        Cartella(caso.tipo);
        Cella("B9").Value(caso.coordinate);
        ProgrammiDiTreRighe();
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1.nc"), Sfoltito());
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1_sup.nc"), caso.fianchi ? Sfoltito() : Corpo());
        EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1_inf.nc"), caso.fianchi ? Sfoltito() : Corpo());
    }
}

TEST_F(FaseFile, LaLobataNonFaProgrammaNC) {
    // No step of a lobed cam writes a point into an NC program: the run makes none,
    // even with a header and a footer to join, and a program already at its name
    // (of an earlier cam type of the workbook) is neither emptied nor joined.
    const std::string testa = Percorso("testa.txt"), coda = Percorso("coda.txt");
    ScriviFile(testa, "%\r\n");
    ScriviFile(coda, "M30\r\n");
    for (const bool precedente : {false, true}) {
        SCOPED_TRACE(precedente ? "un programma precedente" : "nessun programma");
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        if (precedente) ScriviFile(Lavoro() + "/Cartel1.nc", "X1 Y1\r\n");
        Cartella(9);
        Cella("B14").Value(testa);
        Cella("B15").Value(coda);
        utente->messaggi.clear();
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(fs::exists(Lavoro() + "/Cartel1.nc"), precedente);
        if (precedente) { EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1.nc"), "X1 Y1\r\n"); }
        EXPECT_EQ(Ordinati(FileNelLavoro()), Ordinati(precedente ? std::vector<std::string>{"Cartel1.nc", "centrale-dxf.txt"}
                                                                   : std::vector<std::string>{"centrale-dxf.txt"}));
        EXPECT_TRUE(utente->messaggi.empty());
        EXPECT_EQ(std::count(stato.begin(), stato.end(), "POST CN"), 0);
    }
}

TEST_F(FaseFile, ProgrammiDellaGloboidaleSoloAvviso) {
    // Its programs hold the notice only: no pass, no header and footer, one message.
    const std::string testa = Percorso("testa.txt"), coda = Percorso("coda.txt");
    ScriviFile(testa, "%\r\n");
    ScriviFile(coda, "M30\r\n");
    Cartella(6, OpzioniCamma{.globoidale = true});
    Cella("B14").Value(testa);
    Cella("B15").Value(coda);
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    for (const char* nome : {"/Cartel1.nc", "/Cartel1_sup.nc", "/Cartel1_inf.nc"}) {
        const std::vector<std::string> righe = DividiRighe(LeggiFile(Lavoro() + nome));
        ASSERT_FALSE(righe.empty()) << nome;
        for (const auto& r : righe) EXPECT_EQ(r, "camme globoidali: post non ancora attivo\r") << nome;
    }
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "camme globoidali: post non ancora attivo");
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbInformation);
    EXPECT_EQ(std::count(stato.begin(), stato.end(), "POST CN"), 0);
}

TEST_F(FaseFile, RaggiDelleSoste) {
    struct Caso {
        const char* nome;
        spreadsheet::Valore ab6, ab7;
        bool riscritte;
        std::string bassa;
    };
    const std::vector<Caso> casi = {
        // "min" already: the cells stay, AB7's number is the low dwell.
        {"AB6 gia' min", "min", 33.5, false, "33.5"},
        {"AB6 vuota", spreadsheet::Valore(), 33.5, true, ""},
        {"AB6 Min", "Min", spreadsheet::Valore(), true, ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Cartella(5);
        Cella("AB6").Value(caso.ab6);
        Cella("AB7").Value(caso.ab7);
        Cella("AB4").Value(70.0);
        double minimo = 0;
        ModPrincipale::Fasi().AggiunteMacro = [&](ContestoCalcolo& c) {
            ModPrincipale::AggiunteMacro(c);
            minimo = 1e300;
            for (long r = 9; !Cella("K" + std::to_string(r)).Value().IsEmpty(); ++r)
                minimo = std::min(minimo, Cella("AB" + std::to_string(r)).Value().Numero());
        };
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        const std::vector<std::string> parametri = DividiRighe(LeggiFile(Lavoro() + "/parametri.txt"));
        ASSERT_EQ(parametri.size(), 7u);
        const std::string bassa = caso.riscritte ? runtime::FormaMinima(minimo) : caso.bassa;
        EXPECT_EQ(parametri[5], "RAGGIO_SOSTA_BASSA|" + bassa + "\r");
        EXPECT_EQ(parametri[6], "RAGGIO_SOSTA_ALTA|70\r");
        EXPECT_EQ(Cella("AB6").Value(), spreadsheet::Valore("min"));
        if (caso.riscritte) {
            EXPECT_EQ(Cella("AB7").Formula(), "=MIN(AB9:AB10000)");
        } else {
            EXPECT_EQ(Cella("AB7").Value(), caso.ab7);
        }
    }
}

TEST_F(FaseFile, TestoNeiRaggiFinisceNellUscitaDErrore) {
    for (const char* cella : {"AB4", "AB7"}) {
        SCOPED_TRACE(cella);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        ModPrincipale::ChiamateRegistrate().clear();
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        Cartella(5);
        Cella(cella).Value("settanta");
        if (std::string(cella) == "AB7") Cella("AB6").Value("min");
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo,
                  Rapporto(13, std::string("Type mismatch (cell ") + cella + ": \"settanta\")"));
        // The later files are not written; K6 keeps the phase's last marker.
        EXPECT_FALSE(fs::exists(Lavoro() + "/parametri.txt"));
        EXPECT_FALSE(fs::exists(Lavoro() + "/Cartel1.ibl"));
        EXPECT_EQ(ModPrincipale::ChiamateRegistrate(), std::vector<std::string>{"ModEsprit.ScriviFileEsprit"});
        EXPECT_EQ(Cella("K6").Value(), spreadsheet::Valore("FILE NC"));
    }
}

TEST_F(FaseFile, SaltaFileUscitaNonScriveNulla) {
    ImpostazioniUtente::SaltaFileUscita = true;
    Cartella(5);
    Cella("AB6").Value(spreadsheet::Valore());
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_EQ(MarcatoriFinali(), (std::vector<std::string>{"-", "", "-"}));
    EXPECT_EQ(Ordinati(FileNelLavoro()), Ordinati({"Cartel1.nc", "centrale-dxf.txt", "Cartel1.m", "Cartel1_UG.dat",
                                                   "Cartel1_SW.sldcrv"}));
    EXPECT_TRUE(Cella("AB6").Value().IsEmpty());
}

TEST_F(FaseFile, PelvaroSenzaVISISolidDesignerEThinkdesign) {
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Pelvaro;
    Cartella(2);
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_EQ(MarcatoriFinali(), (std::vector<std::string>{"-", "FILE NC", "x", "", "-"}));
    EXPECT_EQ(ModPrincipale::ChiamateRegistrate(),
              (std::vector<std::string>{"ModEsprit.ScriviFileEspritSviluppo", "ModSolidEdge.ScriviFoglioSolidEdge 2"}));
    EXPECT_FALSE(fs::exists(Lavoro() + "/Cartel1.lsp"));
}

TEST_F(FaseFile, ScrittoriMancantiNonFermanoLaCorsa) {
    // A build without the export writers: their entries are empty and the run ends
    // normally with every file of its own.
    for (int tipo : {2, 5, 7}) {
        SCOPED_TRACE(tipo);
        ModPrincipale::Scrittori() = ModPrincipale::ScrittoriEsterni{};
        Cartella(tipo);
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Cella("K6").Value(), spreadsheet::Valore("-"));
    }
}

TEST_F(FaseFile, ConfiniDeiTrattiPerIFileVISI) {
    // The plate cam hands its point counts, the drum cam the line counts of its
    // curve files (a line per point shown).
    std::vector<std::pair<std::string, std::vector<double>>> visti;
    ModPrincipale::Scrittori().ScriviFileVISI = [&](std::string& punti, const ModPrincipale::NomeUscita&,
                                                    std::array<double, 101>& a) {
        visti.emplace_back(fs::path(punti).filename().string(), std::vector<double>(a.begin(), a.begin() + 5));
        return true;
    };
    std::array<double, 101> puntiPiana{}, righeTamburo{};
    ModPrincipale::Fasi().AggiunteMacro = [&](ContestoCalcolo& c) {
        puntiPiana = c.PuntiInizioTratto;
        righeTamburo = c.RigheCurvaInizioTratto;
        ModPrincipale::AggiunteMacro(c);
    };
    Cartella(5);
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    Cartella(2);
    Cella("D21").Value("costante");
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    const std::vector<double> tamburo = {0, 19, 37, 55, 73};
    ASSERT_EQ(visti.size(), 3u);
    EXPECT_EQ(visti[0].first, "Cartel1_UG.dat");
    EXPECT_EQ(visti[0].second, std::vector<double>(puntiPiana.begin(), puntiPiana.begin() + 5));
    EXPECT_EQ(visti[1], (std::pair<std::string, std::vector<double>>{"Cartel1_curva_int.sldcrv", tamburo}));
    EXPECT_EQ(visti[2], (std::pair<std::string, std::vector<double>>{"Cartel1_curva_est.sldcrv", tamburo}));
    EXPECT_EQ(std::vector<double>(righeTamburo.begin(), righeTamburo.begin() + 5), tamburo);
}

TEST_F(FaseFile, UnFileVISIIncompletoVieneDetto) {
    // The writer fails on the drum cam's outer curve only: one warning naming that
    // file, and the run goes on to its normal end.
    ModPrincipale::Scrittori().ScriviFileVISI = [](std::string& punti, const ModPrincipale::NomeUscita&,
                                                   std::array<double, 101>&) {
        return punti.find("_est") == std::string::npos;
    };
    Cartella(2);
    Cella("D21").Value("costante");
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "File VISI non completato: " + Lavoro() + "/Cartel1_EST_VISI.TXT");
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
    EXPECT_EQ(Cella("K6").Value(), spreadsheet::Valore("-"));
}

TEST_F(FaseFile, NessunRicalcoloDuranteIlCampionamento) {
    // A whole plate-cam run: the workbook is not recalculated from the clearing to
    // the closing row, and once the calculation is automatic again the formulas
    // that read the rows written follow them (AB7, the lowest of column AB).
    Cartella(5);
    const spreadsheet::Valore prima = Cella("AB7").Value();
    std::vector<uint64_t> visti;
    ModPrincipale::OsservaCellaStato([&](const spreadsheet::Valore& v) {
        stato.push_back(v.ComeTesto());
        visti.push_back(cartella.Dati()->ricalcoli);
    });
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    const auto macro = std::find(stato.begin() + 3, stato.end(), "-");
    ASSERT_NE(macro, stato.end());
    const std::size_t ultimaRiga = static_cast<std::size_t>(macro - stato.begin()) - 1;
    EXPECT_GT(ultimaRiga, 70u);
    for (std::size_t i = 1; i <= ultimaRiga; ++i) EXPECT_EQ(visti[i], visti[0]) << stato[i];
    double minimo = std::numeric_limits<double>::infinity();
    for (long riga = 9; riga <= 10000; ++riga)
        if (const spreadsheet::Valore v = Cella("AB" + std::to_string(riga)).Value(); v.IsNumero())
            minimo = std::min(minimo, v.Numero());
    ASSERT_NE(spreadsheet::Valore(minimo), prima);
    EXPECT_EQ(Cella("AB7").Value(), spreadsheet::Valore(minimo));
}

// --- the customers' deletions -----------------------------------------------------

class EliminazioniVarianti : public FaseFile {
protected:
    // A saved workbook and files beside it and in the working folder, some of them
    // named by the run's rules, some only alike.
    void Semina(const std::vector<std::string>& accanto, const std::vector<std::string>& lavoro) {
        for (const auto& nome : accanto) ScriviFile(Percorso(nome), "vecchio");
        for (const auto& nome : lavoro) ScriviFile(Lavoro() + "/" + nome, "vecchio");
    }
    // A real cam whose run stops where its sampling would begin: the deletions of
    // its start are made, and nothing of the run takes a name.
    static void FermaPrimaDelCampionamento() {
        ModPrincipale::Fasi().Campionamento = [](ContestoCalcolo&) { ModPrincipale::FermaCalcolo(); };
    }
    std::vector<std::string> Accanto() const {
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(fs::path(Percorso("x")).parent_path()))
            if (voce.is_regular_file()) nomi.push_back(voce.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }
};

TEST_F(EliminazioniVarianti, SoloIFileNominati) {
    const std::vector<std::string> simili = {"camma7.xlsx.bak", "camma7.note.txt", "camma7._coclea_VISI.TXT",
                                             "camma7.mmx",      "camma7.pt",       "camma7._svil.m.bak",
                                             "camma7..dxf.old", "camma70..nc"};
    struct Caso {
        const char* nome;
        ImpostazioniUtente::Variante variante;
        int tipo;
        bool fermaSubito;                   // the run stops right after the deletions of its start
        std::vector<std::string> nominati;  // beside the workbook: these go
    };
    using V = ImpostazioniUtente::Variante;
    const std::vector<Caso> casi = {
        {"Quenby all'inizio", V::Quenby, 8, true, {"camma7..nc", "camma7._VISI.TXT", "camma7..ibl", "camma7._2.pt"}},
        {"Quenby alla fine", V::Quenby, 8, false, {"camma7.mm"}},
        {"Lundra", V::Lundra, 8, false, {"camma7..dxf"}},
        {"Pelvaro", V::Pelvaro, 5, false,
         {"camma7..dxf", "camma7..m", "camma7._UG.dat", "camma7..ibl", "camma7._4.ibl", "camma7._est.pt",
          "camma7._INT_VISI.TXT", "camma7..lsp", "camma7._svil.m"}},
        {"nessuna", V::Nessuna, 8, true, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const auto& f : Accanto()) fs::remove(Percorso(f));
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        ImpostazioniUtente::VarianteCliente = caso.variante;
        ModPrincipale::Fasi() = ModPrincipale::FasiCalcolo{};
        if (caso.fermaSubito) FermaPrimaDelCampionamento();
        Cartella(caso.tipo);
        cartella.SaveAs(Percorso("camma7.xlsx"));
        Semina(simili, {"altro.txt", "camma.log.1"});
        Semina(caso.nominati, {});
        Calcola();
        std::vector<std::string> attesi = simili;
        attesi.push_back("camma7.xlsx");
        std::sort(attesi.begin(), attesi.end());
        std::vector<std::string> accanto = Accanto();
        // What the run wrote itself after the deletions is not the point here.
        std::erase_if(accanto, [&](const std::string& f) {
            return LeggiFile(Percorso(f)) != "vecchio" && f != "camma7.xlsx";
        });
        EXPECT_EQ(accanto, attesi);
        for (const auto& nome : caso.nominati) EXPECT_FALSE(fs::exists(Percorso(nome))) << nome;
        for (const char* nome : {"altro.txt", "camma.log.1"}) EXPECT_TRUE(fs::exists(Lavoro() + "/" + nome)) << nome;
    }
}

TEST_F(EliminazioniVarianti, QuenbySvuotaISoliFileDiLavoroDelCalcolo) {
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Quenby;
    Semina({}, {"centrale-dxf.txt", "parametri.txt", "curve_4.ibl", "altro.txt", "centrale-dxf.txt.old"});
    fs::create_directory(Lavoro() + "/parametri.txt.d");
    Cartella(8);
    FermaPrimaDelCampionamento();
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    EXPECT_EQ(Ordinati(FileNelLavoro()), Ordinati({"altro.txt", "centrale-dxf.txt.old", "parametri.txt.d"}));
}

TEST_F(EliminazioniVarianti, QuenbyEliminaLeCurveDelSecondoRulloEQuelleDaE6) {
    // An earlier two-roller run leaves the second roller's curves beside the
    // workbook, or in the working folder under the names taken from E6 (and E6
    // with E7): all of them go at the start, names only alike stay.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Quenby;
    const std::vector<std::string> accantoVanno = {"camma7._curva_int.sldcrv", "camma7.3.sldcrv",
                                                   "camma7._rullo2_reale_int_sup.sldcrv",
                                                   "camma7._rullo2_reale_est_inf.sldcrv", "camma7._rullo2_1.sldcrv",
                                                   "camma7._rullo2_4.sldcrv"};
    const std::vector<std::string> lavoroVanno = {"pezzo_curva_est.sldcrv",       "pezzo_curva_asse.sldcrv",
                                                  "pezzo_reale_int_inf.sldcrv",   "pezzo2.sldcrv",
                                                  "pezzo_rullo2_reale_est_sup.sldcrv", "pezzo_rullo2_3.sldcrv",
                                                  "pezzoB_reale_int_sup.sldcrv",  "pezzoB_2.sldcrv"};
    const std::vector<std::string> accantoRestano = {"camma7._rullo2_5.sldcrv", "camma7._rullo3_1.sldcrv"};
    const std::vector<std::string> lavoroRestano = {"altro_curva_int.sldcrv", "pezzoC_1.sldcrv", "pezzo_rullo2.sldcrv",
                                                    "pezzoB_curva_int.sldcrv"};
    Cartella(8);
    Cella("E6").Value("pezzo");
    Cella("E7").Value("B");
    cartella.SaveAs(Percorso("camma7.xlsx"));
    Semina(accantoVanno, lavoroVanno);
    Semina(accantoRestano, lavoroRestano);
    FermaPrimaDelCampionamento();
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    for (const auto& nome : accantoVanno) EXPECT_FALSE(fs::exists(Percorso(nome))) << nome;
    for (const auto& nome : lavoroVanno) EXPECT_FALSE(fs::exists(Lavoro() + "/" + nome)) << nome;
    for (const auto& nome : accantoRestano) EXPECT_TRUE(fs::exists(Percorso(nome))) << nome;
    for (const auto& nome : lavoroRestano) EXPECT_TRUE(fs::exists(Lavoro() + "/" + nome)) << nome;
}

TEST_F(EliminazioniVarianti, QuenbySenzaE6NonToccaLeCurveDelLavoro) {
    // An empty E6 names no curve in the working folder; an error value in E6 neither.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Quenby;
    for (const spreadsheet::Valore& e6 : {spreadsheet::Valore(), spreadsheet::Valore(spreadsheet::ErroreCella::NonDisp)}) {
        SCOPED_TRACE(Descrivi(e6));
        Semina({}, {"_curva_int.sldcrv", "_rullo2_1.sldcrv", "1.sldcrv"});
        Cartella(8);
        Cella("E6").Value(e6);
        cartella.SaveAs(Percorso("camma7.xlsx"));
        FermaPrimaDelCampionamento();
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        EXPECT_EQ(Ordinati(FileNelLavoro()), Ordinati({"1.sldcrv", "_curva_int.sldcrv", "_rullo2_1.sldcrv"}));
    }
}

TEST_F(EliminazioniVarianti, QuenbyNonEliminaNullaPerUnaCartellaCheNonECamma) {
    // A workbook that is no cam (a type without a computation, or none) is told so
    // before the variant's deletions: every file they would name stays.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Quenby;
    const std::vector<std::string> accanto = {"camma7..nc", "camma7._VISI.TXT", "camma7..ibl", "camma7._2.pt",
                                              "camma7._curva_int.sldcrv", "camma7.mm"};
    const std::vector<std::string> lavoro = {"centrale-dxf.txt", "parametri.txt", "curve_4.ibl",
                                             "pezzo_curva_est.sldcrv"};
    for (const spreadsheet::Valore& a2 : {spreadsheet::Valore(3.0), spreadsheet::Valore(20.0), spreadsheet::Valore()}) {
        SCOPED_TRACE(Descrivi(a2));
        utente->messaggi.clear();
        Cartella(8);
        Cella("A2").Value(a2);
        Cella("E6").Value("pezzo");
        cartella.SaveAs(Percorso("camma7.xlsx"));
        Semina(accanto, lavoro);
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        EXPECT_EQ(Testi(), std::vector<std::string>{"Tipo camma non definito"});
        for (const auto& nome : accanto) EXPECT_EQ(LeggiFile(Percorso(nome)), "vecchio") << nome;
        for (const auto& nome : lavoro) EXPECT_EQ(LeggiFile(Lavoro() + "/" + nome), "vecchio") << nome;
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
    }
}

TEST_F(EliminazioniVarianti, MaiLaCartellaNeUnaCartellaNeIlBersaglioDiUnCollegamento) {
    // Lundra deletes the profile DXF of B11: a B11 that names the workbook, a
    // folder, or a link leaves the workbook, the folder and the link's target alone.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Lundra;
    fs::create_directory(Percorso("cartella.dxf"));
    ScriviFile(Percorso("bersaglio.dxf"), "vecchio");
    fs::create_symlink(Percorso("bersaglio.dxf"), Percorso("collegamento.dxf"));
    for (const std::string& b11 : {Percorso("camma7.xlsx"), Percorso("cartella.dxf"), Percorso("collegamento.dxf")}) {
        SCOPED_TRACE(b11);
        Cartella(9);
        Cella("B11").Value(b11);
        cartella.SaveAs(Percorso("camma7.xlsx"));
        Calcola();
        EXPECT_TRUE(fs::exists(Percorso("camma7.xlsx")));
        EXPECT_TRUE(fs::is_directory(Percorso("cartella.dxf")));
        EXPECT_EQ(LeggiFile(Percorso("bersaglio.dxf")), "vecchio");
    }
    EXPECT_FALSE(fs::is_symlink(Percorso("collegamento.dxf")));
}

} // namespace

namespace {

TEST_F(FaseFile, SviluppataSenzaFileDelloSviluppoSoloLaScatolaDelloScrittore) {
    // B10 names the development's DXF and has no default: emptied by the user, the
    // DXF writer shows its failure and the rest of the phase goes on.
    Cartella(7);
    Cella("B10").Value("");
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo.rfind("Impossibile calcolare.\r\r", 0), 0u) << utente->messaggi[0].testo;
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore");
    EXPECT_TRUE(fs::exists(Lavoro() + "/Cartel1.dxf"));

    // Named, it is written as an open chain.
    utente->messaggi.clear();
    Cartella(7);
    Cella("B10").Value(Percorso("sviluppo.dxf"));
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_TRUE(fs::exists(Percorso("sviluppo.dxf")));
}

} // namespace
