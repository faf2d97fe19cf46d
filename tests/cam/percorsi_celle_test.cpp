// The paths and names that a workbook's cells give a run, as a hostile workbook
// would set them: a link beside it into a hidden folder, control characters, and
// the working-folder names of a customer variant. Every refusal is error 75
// naming the cell, before any file is deleted or written.
#include <map>

#include "cam/AiutoCalcolo.h"
#include "cam/CalcoloInterno.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/Ambiente.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

class PercorsiCelle : public ProvaCalcolo {
protected:
    // Every file under the test's folder with its content: a run refused must leave it as it was.
    std::map<std::string, std::string> Contenuti() const {
        std::map<std::string, std::string> contenuti;
        for (const auto& voce : fs::recursive_directory_iterator(Percorso(""))) {
            if (!voce.is_symlink() && voce.is_regular_file())
                contenuti[voce.path().string()] = ContenutoFile(voce.path());
        }
        return contenuti;
    }
    // The run ends in error 75 with this description in its report.
    void Rifiutata(const std::string& descrizione) {
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;  // an error already reported is not shown again
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        ASSERT_FALSE(utente->messaggi.empty());
        EXPECT_NE(utente->messaggi.back().testo.find("Error #:75\r\nPath/File access error: " + descrizione),
                  std::string::npos)
            << utente->messaggi.back().testo;
    }
};

TEST_F(PercorsiCelle, UnCollegamentoVersoUnaCartellaNascostaNonSiAttraversa) {
    fs::create_directories(Percorso("home/.ssh"));
    std::ofstream(Percorso("home/.ssh/authorized_keys")) << "ssh-ed25519 chiave";
    fs::create_directory_symlink(Percorso("home/.ssh"), Percorso("sshlink"));
    const std::string ssh = fs::weakly_canonical(Percorso("home/.ssh")).string();
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso("lineare.xlsx"));
    const auto prima = Contenuti();
    for (const char* cella : {"B10", "B11", "B12", "B13"}) {
        SCOPED_TRACE(cella);
        for (const char* altra : {"B10", "B11", "B12", "B13"}) Cella(altra).Value("");
        Cella(cella).Value("sshlink/authorized_keys");
        Rifiutata(std::string("cell ") + cella + " names a path that leads into the hidden folder '" + ssh +
                  "': 'sshlink/authorized_keys'");
        EXPECT_EQ(Contenuti(), prima);
    }
}

TEST_F(PercorsiCelle, UnFoglioInUnaCartellaNascostaScriveAccantoASe) {
    fs::create_directories(Percorso(".cache/camme"));
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso(".cache/camme/lineare.xlsx"));
    Cella("B10").Value("punti.txt");
    Cella("B12").Value("programma.nc");
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (utente->messaggi.empty() ? "" : utente->messaggi.back().testo);
    for (const char* nome : {"punti.txt", "programma.nc"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(fs::is_regular_file(Percorso(std::string(".cache/camme/") + nome)));
    }
}

TEST_F(PercorsiCelle, UnPercorsoConUnCarattereDiControlloERifiutato) {
    struct Caso {
        const char* cella;
        std::string testo;
        int codice;
    };
    // The header and footer are only read, but their names are judged before the
    // run clears or writes anything, as the outputs' are.
    const std::vector<Caso> casi = {
        {"B12", "riga\nnuova.nc", 10},
        {"B11", "colore\x1b[31m.dxf", 27},
        {"B10", std::string("nul\0.txt", 8), 0},
        {"B14", "testa\r.txt", 13},
        {"B15", "coda\t.txt", 9},
    };
    cartella = CartellaCamma(app, 8);
    std::ofstream(Percorso("testa.txt")) << "%\r\n";
    std::ofstream(Percorso("coda.txt")) << "M30\r\n";
    const auto prima = Contenuti();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cella);
        Cella("B10").Value("");
        Cella("B11").Value("");
        Cella("B12").Value("");
        Cella("B14").Value(Percorso("testa.txt"));
        Cella("B15").Value(Percorso("coda.txt"));
        Cella(c.cella).Value(c.testo);
        stato.clear();
        Rifiutata(std::string("cell ") + c.cella + " names a path holding a control character (code " +
                  std::to_string(c.codice) + ")");
        EXPECT_EQ(Contenuti(), prima);
        EXPECT_TRUE(stato.empty()) << stato.front();  // the result area was never cleared
    }
}

TEST_F(PercorsiCelle, IntestazioneEChiusuraNonVengonoDaCartelleNascoste) {
    // The header and footer go into the program that goes to the machine: a path
    // that reaches a hidden folder or file, through a link on the way or at the
    // name itself, is refused before anything is touched, as an output's would be.
    fs::create_directories(Percorso("home/.ssh"));
    std::ofstream(Percorso("home/.ssh/id_key")) << "-----BEGIN PRIVATE KEY-----";
    std::ofstream(Percorso("home/.netrc")) << "password segreta";
    fs::create_directories(Percorso("V"));
    fs::create_directory_symlink(Percorso("home/.ssh"), Percorso("V/sshlink"));
    fs::create_symlink(Percorso("home/.ssh/id_key"), Percorso("V/chiave.txt"));
    fs::create_symlink(Percorso("home/.netrc"), Percorso("V/netrc.txt"));
    std::ofstream(Percorso("V/coda.txt")) << "M30\r\n";
    const std::string ssh = fs::weakly_canonical(Percorso("home/.ssh")).string();
    const std::string netrc = fs::weakly_canonical(Percorso("home/.netrc")).string();
    const std::string cartellaSsh = "names a path that leads into the hidden folder '" + ssh + "': '";
    struct Caso {
        const char* cella;
        std::string testo, motivo;
    };
    const std::vector<Caso> casi = {
        {"B14", "sshlink/id_key", cartellaSsh + "sshlink/id_key'"},
        {"B14", "chiave.txt", cartellaSsh + "chiave.txt'"},
        {"B15", "netrc.txt", "names a path that leads to the hidden file '" + netrc + "': 'netrc.txt'"},
        {"B15", Percorso("home/.netrc"), "names a hidden file or folder: '" + Percorso("home/.netrc") + "'"},
    };
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso("V/lineare.xlsx"));
    const auto prima = Contenuti();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        Cella("B14").Value("coda.txt");
        Cella("B15").Value("coda.txt");
        Cella(c.cella).Value(c.testo);
        stato.clear();
        Rifiutata(std::string("cell ") + c.cella + " " + c.motivo);
        EXPECT_EQ(Contenuti(), prima);
        EXPECT_TRUE(stato.empty()) << stato.front();
    }
}

TEST_F(PercorsiCelle, IntestazioneVuotaONonNominaNessunFile) {
    // A formula giving "" or a text of blanks names no file: no header, and no box
    // of a file not found; a footer named without it is left out too, and told.
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso("lineare.xlsx"));
    std::ofstream(Percorso("coda.txt")) << "M30\r\n";
    struct Caso {
        const char* b14;  // a formula
        const char* b15;  // a text
    };
    for (const Caso& c : {Caso{"=\"\"", "coda.txt"}, Caso{"=\" \"", "coda.txt"}, Caso{"=\"   \"", " "}}) {
        SCOPED_TRACE(c.b14);
        utente->messaggi.clear();
        Cella("B14").Formula(c.b14);
        Cella("B15").Value(c.b15);
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        const bool soloChiusura = std::string(c.b15) == "coda.txt";
        EXPECT_EQ(Testi(), soloChiusura ? std::vector<std::string>{"Intestazione e chiusura non aggiunte al programma "
                                                                   "NC: vanno date entrambe. Data solo la cella B15"}
                                        : std::vector<std::string>{});
        EXPECT_EQ(ContenutoFile(Percorso("lineare..nc")).find("M30"), std::string::npos);
    }
}

TEST_F(PercorsiCelle, UnaCellaDiSoliSpaziNonNominaNessunFile) {
    // A text of blanks, or a formula giving one, names no file, as an empty cell:
    // the output keeps its default name, or is not written where the cam type has
    // none (the developed cam's DXF and macro); never a file named by blanks. So
    // for E6 and E7, after which one customer variant names the drum cam's files
    // in the working folder.
    struct Caso {
        int tipo;
        const char* cella;
        const char* predefinito;  // beside camma.xlsx, or in the working folder (LAVORO/); none: nothing written
        bool variante = false;
    };
    const Caso casi[] = {
        {8, "B10", "camma..txt"},
        {8, "B11", "camma..dxf"},
        {8, "B12", "camma..nc"},
        {7, "B10", nullptr},
        {7, "B13", nullptr},
        {2, "E6", "camma._sup.nc", true},
        {2, "E7", "LAVORO/base_rullo2_1.sldcrv", true},  // after E6 = "base"
    };
    for (const Caso& c : casi) {
        for (const bool formula : {false, true}) {
            SCOPED_TRACE(std::string(c.cella) + (formula ? " =\"  \"" : " \"   \"") + " tipo " +
                         std::to_string(c.tipo));
            ImpostazioniUtente::VarianteCliente =
                c.variante ? ImpostazioniUtente::Variante::Quenby : ImpostazioniUtente::Variante::Nessuna;
            const fs::path cartellaCaso =
                Percorso(std::string(c.cella) + "-" + std::to_string(c.tipo) + (formula ? "f" : "t"));
            fs::create_directories(cartellaCaso);
            Cartella(c.tipo, OpzioniCamma{.dueRulli = c.variante}).SaveAs((cartellaCaso / "camma.xlsx").string());
            if (c.variante) Cella("E6").Value("base");
            if (formula) Cella(c.cella).Formula("=\"  \"");
            else Cella(c.cella).Value("   ");
            utente->messaggi.clear();
            EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (Testi().empty() ? "" : Testi().back());
            if (c.predefinito) {
                const std::string_view nome = c.predefinito;
                EXPECT_TRUE(fs::is_regular_file(nome.starts_with("LAVORO/") ? Lavoro() + std::string(nome.substr(6))
                                                                           : (cartellaCaso / nome).string()));
            }
            for (const std::string& cartellaScritta : {cartellaCaso.string(), Lavoro()})
                for (const auto& voce : fs::directory_iterator(cartellaScritta))
                    EXPECT_EQ(voce.path().filename().string().find(' '), std::string::npos) << voce.path();
        }
    }
}

// Two outputs of one run under one name, or an output under the workbook's name:
// the later rename would leave one file where the run wrote two. The run of
// outputs refuses the later one where it is set aside, after the computation:
// the sheet shows what was computed, but no file takes a name and nothing is left
// under a hidden one.
class UsciteConUnNome : public PercorsiCelle {
protected:
    void SetUp() override {
        PercorsiCelle::SetUp();
        cartella = CartellaCamma(app, 8);
        cartella.SaveAs(Percorso("lineare.xlsx"));
        prima = Contenuti();
    }
    void AttesoRifiuto(const std::string& testo) {
        utente->messaggi.clear();
        stato.clear();
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        ASSERT_EQ(Testi().size(), 1u);
        EXPECT_EQ(Testi()[0], testo);
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        EXPECT_EQ(Contenuti(), prima);
        EXPECT_TRUE(FileNelLavoro().empty());
    }
    void Nomi(const std::string& b10, const std::string& b11, const std::string& b12) {
        Cella("B10").Value(b10);
        Cella("B11").Value(b11);
        Cella("B12").Value(b12);
    }
    std::map<std::string, std::string> prima;
};

TEST_F(UsciteConUnNome, DueUsciteNelloStessoFileRifiutate) {
    const std::string stesso = "Calcolo non eseguito: due file della corsa con lo stesso nome\r";
    fs::create_directory(Percorso("uscite"));
    fs::create_directory_symlink(Percorso("uscite"), Percorso("collegamento"));
    struct Caso {
        std::string b10, b11, b12, atteso;
    };
    const std::vector<Caso> casi = {
        {"", "uno.nc", "uno.nc", "B11, B12: " + Percorso("uno.nc")},
        // The DXF's default name, B11 empty or of blanks: the box says it is no text of B11.
        {"", "", "lineare..dxf", "B11 (cella vuota: nome predefinito), B12: " + Percorso("lineare..dxf")},
        {"", "  ", "lineare..dxf", "B11 (cella vuota: nome predefinito), B12: " + Percorso("lineare..dxf")},
        {"", "lineare..dxf", "lineare..dxf", "B11, B12: " + Percorso("lineare..dxf")},
        {"punti.txt", "", "punti.txt", "B10, B12: " + Percorso("punti.txt")},
        // The point file's default.
        {"", "lineare..txt", "", "B10 (cella vuota: nome predefinito), B11: " + Percorso("lineare..txt")},
        // One folder through a link, or by two spellings.
        {"", "collegamento/p.nc", "uscite/p.nc", "B11, B12: " + Percorso("uscite/p.nc")},
        {"", Percorso("uscite/../uscite/p.nc"), "./uscite/p.nc", "B11, B12: " + Percorso("./uscite/p.nc")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        Nomi(c.b10, c.b11, c.b12);
        AttesoRifiuto(stesso + c.atteso);
    }
}

TEST_F(UsciteConUnNome, UnUscitaSullaCartellaRifiutata) {
    fs::create_directory_symlink(Percorso(""), Percorso("qui"));
    const std::string titolo = "Calcolo non eseguito: un file della corsa con il nome della cartella\r";
    Nomi("", "", "lineare.xlsx");
    AttesoRifiuto(titolo + "B12: " + Percorso("lineare.xlsx"));
    Nomi("qui/lineare.xlsx", "", "");
    AttesoRifiuto(titolo + "B10: " + Percorso("qui/lineare.xlsx"));
    // In the interface language.
    ModLingua::LinguaCorrente = 2;
    Nomi("", "lineare.xlsx", "");
    AttesoRifiuto("Calculation not performed: a file of the run with the name of the workbook\rB11: " +
                  Percorso("lineare.xlsx"));
    Nomi("", "a.nc", "a.nc");
    AttesoRifiuto("Calculation not performed: two files of the run with the same name\rB11, B12: " +
                  Percorso("a.nc"));
    Nomi("", "", "lineare..dxf");
    AttesoRifiuto("Calculation not performed: two files of the run with the same name\rB11 (empty cell: default "
                  "name), B12: " + Percorso("lineare..dxf"));
}

TEST_F(UsciteConUnNome, LaScatolaDiceQualeCellaVuotaDaIlNomePredefinito) {
    // The rule of a cell also names its default name, continued by a suffix too (a
    // flank's program after the NC program's); the box tells the empty cell's from
    // the cell's text, and leaves alone what only begins as a cell's name.
    struct Caso {
        std::string prima, seconda, atteso;
    };
    const std::vector<Caso> casi = {
        {"B12 + _sup", "B11", "B12 (cella vuota: nome predefinito) + _sup, B11"},
        {"B10", "", "B10 (cella vuota: nome predefinito)"},
        {"B11.dxf", "B13", "B11.dxf, B13"},
    };
    Nomi("", "pieno.dxf", "");
    Cella("B13").Value("");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        utente->messaggi.clear();
        ModPrincipale::MostraUsciteConUnNome(cartella.Worksheets("Calcolo "),
                                             runtime::UsciteConUnNome(c.prima, c.seconda, "/a/b", false));
        ASSERT_EQ(Testi().size(), 1u);
        EXPECT_EQ(Testi()[0], "Calcolo non eseguito: due file della corsa con lo stesso nome\r" + c.atteso + ": /a/b");
    }
}

TEST_F(UsciteConUnNome, NellaCartellaPerUtenteIPredefinitiContano) {
    // With the per-user folder the default names lie in the working folder.
    ModWin32::CartellaPerUtente = true;
    const std::string dxf = Lavoro() + "/lineare..dxf";
    Nomi("", "", dxf);
    AttesoRifiuto("Calcolo non eseguito: due file della corsa con lo stesso nome\rB11 (cella vuota: nome "
                  "predefinito), B12: " + dxf);
}

TEST_F(UsciteConUnNome, NomiDiversiOCollegamentiAlNomeNonSonoLoStessoFile) {
    // A link at an output's name is replaced by the output, never written through:
    // it names a file of its own. A cell that the cam type does not write (B13 of a
    // linear cam) shares nothing.
    std::ofstream(Percorso("vecchio.nc")) << "vecchio";
    fs::create_symlink(Percorso("vecchio.nc"), Percorso("link.dxf"));
    Nomi("punti.txt", "link.dxf", "vecchio.nc");
    Cella("B13").Value("punti.txt");
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (Testi().empty() ? "" : Testi().back());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Percorso("link.dxf"))));
    EXPECT_NE(ContenutoFile(Percorso("vecchio.nc")), "vecchio");
    EXPECT_NE(ContenutoFile(Percorso("link.dxf")), ContenutoFile(Percorso("vecchio.nc")));
}

TEST_F(UsciteConUnNome, LeUsciteNelLavoroDiOgniVarianteInOgniGrafia) {
    // Every customer variant writes files of its own into the working folder. B12
    // naming one of them by its absolute path, spelt as the run builds it or with
    // "//", "/./" or a link to the folder, lands on that file: refused naming the
    // two rules (the NC program, whose hidden name is made as it begins, counts
    // where it is set aside, at the run's end) and B12's path, before any name is
    // touched, with no hidden file left or among the files written.
    using V = ImpostazioniUtente::Variante;
    fs::create_directory_symlink(Lavoro(), Percorso("lavoro-collegato"));
    struct Caso {
        V variante;
        int tipo;
        const char* nome;
        const char* regole;
    };
    const Caso casi[] = {
        {V::Nessuna, 8, "centrale-dxf.txt", "centrale-dxf.txt, B12"},
        {V::Quenby, 2, "base_inf.nc", "E6 + _inf, B12"},
        {V::Quenby, 2, "base_sup.nc", "E6 + _sup, B12"},
        {V::Quenby, 2, "base_curva_int.sldcrv", "E6 + _curva_int.sldcrv, B12"},
        {V::Tessaro, 5, "Curva1.sldcrv", "Curva1.sldcrv, B12"},
        {V::Pelvaro, 5, "parametri.txt", "parametri.txt, B12"},
        {V::Fenwaldo, 5, "centrale-dxf.txt", "centrale-dxf.txt, B12"},
        {V::Lundra, 2, "centrale-dxf-svil.txt", "centrale-dxf-svil.txt, B12"},
        {V::Brisca, 6, "centrale-dxf.txt", "centrale-dxf.txt, B12"},
        {V::Mabrunte, 7, "centrale-dxf-svil.txt", "centrale-dxf-svil.txt, B12"},
    };
    for (const Caso& c : casi) {
        for (const std::string& b12 : {Lavoro() + "/" + c.nome, Lavoro() + "//" + c.nome, Lavoro() + "/./" + c.nome,
                                       Percorso("lavoro-collegato/") + c.nome}) {
            SCOPED_TRACE(b12);
            ImpostazioniUtente::VarianteCliente = c.variante;
            cartella = Cartella(c.tipo);
            cartella.SaveAs(Percorso("camma.xlsx"));
            Cella("E6").Value(c.variante == V::Quenby ? "base" : "");
            Cella("B12").Value(b12);
            prima = Contenuti();
            runtime::AzzeraFileScritti();
            AttesoRifiuto("Calcolo non eseguito: due file della corsa con lo stesso nome\r" + std::string(c.regole) +
                          ": " + b12);
            EXPECT_TRUE(runtime::FileScritti().empty());
        }
    }
}

TEST_F(PercorsiCelle, NomiDellaVarianteQuenbySempliciNelLavoro) {
    // This variant names the drum cam's files after E6 (the second roller's after
    // E6 and E7) in the working folder, deleting earlier ones first: the cells
    // may not reach hidden files there, nor leave the folder.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Quenby;
    fs::create_directory(Lavoro() + "/base");
    std::ofstream(Lavoro() + "/.nascosto_curva_int.sldcrv") << "vecchio";
    std::ofstream(Percorso("fuori_curva_int.sldcrv")) << "vecchio";
    std::ofstream(Percorso("fuori_reale_int_sup.sldcrv")) << "vecchio";
    struct Caso {
        const char *e6, *e7, *cella, *motivo;
    };
    const Caso casi[] = {
        {".nascosto", "", "E6", "names a hidden file: '.nascosto'"},
        {".nascosto", "due", "E6", "names a hidden file: '.nascosto'"},
        {"../fuori", "", "E6",
         "names a folder, where only a file name in the working folder is allowed: '../fuori'"},
        {"base", "../fuori", "E7",
         "names a folder, where only a file name in the working folder is allowed: '../fuori'"},
        {"base", "/../../fuori", "E7",
         "names a folder, where only a file name in the working folder is allowed: '/../../fuori'"},
        {"riga\nnuova", "", "E6", "names a file holding a control character (code 10)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.e6) + " " + c.e7);
        Cartella(2, OpzioniCamma{.dueRulli = true});
        Cella("E6").Value(c.e6);
        Cella("E7").Value(c.e7);
        const auto prima = Contenuti();
        Rifiutata(std::string("cell ") + c.cella + " " + c.motivo);
        EXPECT_EQ(Contenuti(), prima);
    }
}

} // namespace
