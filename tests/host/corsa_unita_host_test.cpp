// The host's commands as a designer runs them: what a run writes and the workbook
// it saves take their names together, a failed save replaces nothing, two files
// of a run under one name are refused, a workbook that a killed run left aside
// is never put back, and a workbook name as long as the file system takes
// computes as any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

#include "platform/runtime/NomiNascosti.h"
#include "support/Ambiente.h"
#include "support/CartelleCamma.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

class CorsaUnitaHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sotto : {"config", "tmp", "camme"}) fs::create_directories(cartella / sotto);
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    }
    prova::Esito Esegui(const std::string& argomenti) const {
        return prova::EseguiComando("env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 ROTAVIA_CONFIG_DIR=" +
                                    prova::Argomento((cartella / "config").string()) +
                                    " TMPDIR=" + prova::Argomento((cartella / "tmp").string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    // Every file the runs can touch: the cams' folder and the working folder.
    std::map<std::string, std::string> Istantanea() const {
        std::map<std::string, std::string> file;
        for (const char* sotto : {"camme", "tmp"})
            for (const auto& voce : fs::recursive_directory_iterator(cartella / sotto))
                if (voce.is_regular_file() && voce.path().filename() != ".rotavia-lock")
                    file[fs::relative(voce.path(), cartella).string()] = prova::ContenutoFile(voce.path());
        return file;
    }

    // A refused command: status 1, the refusal's title and detail, nothing saved.
    static void Rifiutato(const prova::Esito& r, const std::string& titolo, const std::string& dettaglio) {
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("Calculation not performed: " + titolo), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find(dettaglio), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find("nothing saved"), std::string::npos) << r.uscita;
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-unita"};
    const fs::path& cartella = *provvisoria;
};

TEST_F(CorsaUnitaHost, UnSalvataggioFallitoNonSostituisceNulla) {
    const fs::path file = cartella / "camme" / "buona.xlsx";
    prova::SalvaPiana(file.string());
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    // Another cam in the workbook: a run now would change every file.
    prova::SalvaPiana(file.string(), {{"H12", 45.0}});
    const auto prima = Istantanea();
    ASSERT_GT(prima.size(), 10u);

    const fs::path altrove = cartella / "manca" / "o.xlsx";
    prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --save-as " +
                            prova::Argomento(altrove.string()) + " Button203");
    EXPECT_EQ(r.codice, 1) << r.uscita;
    EXPECT_NE(r.uscita.find("the workbook could not be saved"), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find(altrove.string()), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("nothing saved"), std::string::npos) << r.uscita;
    EXPECT_EQ(Istantanea(), prima);

    // Saved where it can be, the run's files and the new workbook all take their
    // names, and the run says which.
    const fs::path nuova = cartella / "camme" / "nuova.xlsx";
    r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --save-as " +
               prova::Argomento(nuova.string()) + " Button203");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    const auto dopo = Istantanea();
    EXPECT_NE(dopo.at("camme/buona..dxf"), prima.at("camme/buona..dxf"));
    EXPECT_EQ(dopo.at("camme/buona.xlsx"), prima.at("camme/buona.xlsx"));
    EXPECT_EQ(dopo.count("camme/nuova.xlsx"), 1u);
    EXPECT_NE(r.uscita.find((cartella / "camme" / "buona..dxf").string() + "\n"), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("rotavia run: " + nuova.string() + ": saved\n"), std::string::npos) << r.uscita;
}

TEST_F(CorsaUnitaHost, UnaCartellaLasciataDaParteNonTornaMai) {
    // A run whose rollback could not put a workbook back left its name empty and
    // its file aside (".kept"). No command ever puts such a copy back: computing
    // the name finds no workbook, and a new workbook made there leaves the copy as
    // it is, named in one line that says the name now holds the new workbook. A
    // copy that an earlier version of the program moved aside (".prev", with a
    // process number) is none of this program's names: it stays, and no line
    // names it.
    const fs::path file = cartella / "camme" / "buona.xlsx";
    prova::SalvaPiana(file.string());
    const fs::path copia = cartella / "camme" / (".buona.xlsx.rotavia-" + runtime::NuovoSegno() + "-7.kept");
    const fs::path antica = cartella / "camme" / ".buona.xlsx.4242-7.prev";
    fs::copy_file(file, antica);
    fs::rename(file, copia);
    const std::string progetto = prova::ContenutoFile(copia);
    const prova::Esito calcolo = Esegui("compute " + prova::Argomento(file.string()));
    EXPECT_EQ(calcolo.codice, 2) << calcolo.uscita;
    EXPECT_NE(calcolo.uscita.find(file.string() + ": no such workbook file"), std::string::npos) << calcolo.uscita;
    EXPECT_FALSE(fs::exists(file));
    const prova::Esito nuova = Esegui("new 2D-polare --output " + prova::Argomento(file.string()));
    EXPECT_EQ(nuova.codice, 0) << nuova.uscita;
    EXPECT_NE(nuova.uscita.find("rotavia: " + file.string() + " was empty, and the file that stood there is kept as " +
                                copia.string() + " by a run that did not end its commit: it stays there, for you to "
                                                 "remove or put back, and the name now holds the new workbook\n"),
              std::string::npos)
        << nuova.uscita;
    EXPECT_EQ(nuova.uscita.find(antica.string()), std::string::npos) << nuova.uscita;
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(prova::ContenutoFile(copia), progetto);
    EXPECT_EQ(prova::ContenutoFile(antica), progetto);
}

TEST_F(CorsaUnitaHost, LeCopieDiUnaCorsaUccisaRestanoEDette) {
    // Runs whose rollbacks could not put the earlier workbook and drawing back
    // left them aside (".kept"), beside names that then took their new files; an
    // earlier version of the program left copies under names of its own forms.
    // The next run that ends leaves them all: it names each of its own copies in
    // one line, none of the others, and puts none back. Once the workbook is moved
    // away, its old name is no workbook, and no output changes.
    const fs::path camme = cartella / "camme", file = camme / "k.xlsx";
    prova::SalvaPiana(file.string(), {{"H12", 45.0}});
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    const std::string segno = runtime::NuovoSegno();
    std::vector<fs::path> copie, antiche;
    for (const char* nome : {"k.xlsx", "k..dxf", "k..nc"}) {
        copie.push_back(camme / ("." + std::string(nome) + ".rotavia-" + segno + "-7.kept"));
        antiche.push_back(camme / ("." + std::string(nome) + ".4242-7.prev"));
        fs::copy_file(camme / nome, copie.back());
        fs::copy_file(camme / nome, antiche.back());
    }
    prova::SalvaPiana(file.string());
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(r.uscita.find("is put back"), std::string::npos) << r.uscita;
    for (const fs::path& copia : copie) {
        EXPECT_TRUE(fs::exists(copia)) << copia;
        EXPECT_NE(r.uscita.find(" is kept as " + copia.string() + " by a run that did not end its commit"),
                  std::string::npos)
            << r.uscita;
    }
    for (const fs::path& antica : antiche) {
        EXPECT_TRUE(fs::exists(antica)) << antica;
        EXPECT_EQ(r.uscita.find(antica.string()), std::string::npos) << r.uscita;
    }

    fs::rename(file, cartella / "spostata.xlsx");
    const auto prima = Istantanea();
    const prova::Esito spostata = Esegui("compute " + prova::Argomento(file.string()));
    EXPECT_EQ(spostata.codice, 2) << spostata.uscita;
    EXPECT_NE(spostata.uscita.find(file.string() + ": no such workbook file"), std::string::npos) << spostata.uscita;
    EXPECT_EQ(Istantanea(), prima);
}

TEST_F(CorsaUnitaHost, UnUscitaColNomeDelSalvataggioERifiutata) {
    const fs::path file = cartella / "camme" / "k.xlsx", salvata = cartella / "camme" / "out.xlsx";
    for (const char* cella : {"B12", "B11"}) {
        SCOPED_TRACE(cella);
        prova::SalvaPiana(file.string(), {{cella, "out.xlsx"}});
        const auto prima = Istantanea();
        const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --save-as " +
                                      prova::Argomento(salvata.string()) + " Rotavia/Calculate");
        Rifiutato(r, "a file of the run with the name of the workbook",
                  std::string(cella) + ", --save-as: " + salvata.string());
        EXPECT_EQ(Istantanea(), prima);
    }
}

TEST_F(CorsaUnitaHost, UnaCellaColNomeDiUnUscitaFissaERifiutata) {
    // The workbooks lie in the working folder, so that a cell's relative name can
    // meet the fixed names there too.
    const passwd* utente = getpwuid(geteuid());
    const fs::path lavoro =
        cartella / "tmp" / ("rotavia-" + std::string(utente && utente->pw_name ? utente->pw_name : "Anonimo"));
    fs::create_directories(lavoro);
    fs::permissions(lavoro, fs::perms::owner_all, fs::perm_options::replace);
    struct Caso {
        int tipo;
        const char* cella;
        std::string nome;
        std::string regole;  // as the refusal names them, the file set aside first before
    };
    const Caso casi[] = {
        {5, "B12", "k._VISI.TXT", "_VISI.TXT, B12"},
        {5, "B11", "k..m", ".m, B11"},
        {5, "B12", "k._UG.dat", "_UG.dat, B12"},
        {5, "B11", "k._SW.sldcrv", "_SW.sldcrv, B11"},
        {5, "B12", "k..lsp", ".lsp, B12"},
        {5, "B11", "k..ibl", "B11, .ibl"},
        {5, "B12", "k._4.ibl", "_4.ibl, B12"},
        {5, "B12", "centrale-dxf.txt", "centrale-dxf.txt, B12"},
        {5, "B11", "parametri.txt", "B11, parametri.txt"},
        {2, "B12", "t._INT_VISI.TXT", "_INT_VISI.TXT, B12"},
        {2, "B12", "t._svil.dxf", "_svil.dxf, B12"},
    };
    int tipoCalcolato = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const fs::path file = lavoro / (c.tipo == 5 ? "k.xlsx" : "t.xlsx");
        if (c.tipo != tipoCalcolato) {
            // Every file of the cam written once, to stay byte for byte.
            prova::SalvaCamma(file.string(), c.tipo);
            const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
            ASSERT_EQ(r.codice, 0) << r.uscita;
            tipoCalcolato = c.tipo;
        }
        prova::SalvaCamma(file.string(), c.tipo, {{c.cella, c.nome}});
        const auto prima = Istantanea();
        Rifiutato(Esegui("compute " + prova::Argomento(file.string())), "two files of the run with the same name",
                  c.regole + ": " + (lavoro / c.nome).string());
        EXPECT_EQ(Istantanea(), prima);
    }
}

TEST_F(CorsaUnitaHost, UnaCellaColNomeDiUnFileCheLaVarianteEliminaERifiutata) {
    // The variant deletes some names after the run (by a suffix, a fixed name): a
    // cell that gives one of them to the NC program would have the new program
    // removed at the commit.
    std::ofstream(cartella / "config" / "Rotavia.ini") << "[Settings]\nVariante=Pelvaro\n";
    const passwd* utente = getpwuid(geteuid());
    const fs::path lavoro =
        cartella / "tmp" / ("rotavia-" + std::string(utente && utente->pw_name ? utente->pw_name : "Anonimo"));
    const fs::path file = cartella / "camme" / "k.xlsx";
    prova::SalvaPiana(file.string());
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    struct Caso {
        fs::path nome;
        std::string regole;
    };
    const Caso casi[] = {
        {cartella / "camme" / "k._est.pt", "B12, _est.pt"},
        {cartella / "camme" / "k._svil.m", "B12, _svil.m"},
        {lavoro / "camma.log", "B12, camma.log"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::ofstream(c.nome) << "di prima";
        prova::SalvaPiana(file.string(), {{"B12", c.nome.string()}});
        const auto prima = Istantanea();
        Rifiutato(Esegui("compute " + prova::Argomento(file.string())), "two files of the run with the same name",
                  c.regole + ": " + c.nome.string());
        EXPECT_EQ(Istantanea(), prima);
    }
    // The file that the variant deletes by the rule that wrote it goes: the DXF,
    // whatever name B11 gives it.
    prova::SalvaPiana(file.string(), {{"B11", "k._diag.pt"}});
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_FALSE(fs::exists(cartella / "camme" / "k._diag.pt"));
    EXPECT_TRUE(fs::is_regular_file(cartella / "camme" / "k..nc"));
}

TEST_F(CorsaUnitaHost, LaVarianteCheSvuotaPrimaDelCalcoloNonSiScontraColCalcoloPrecedente) {
    // Before each computation the variant deletes the files that a computation
    // writes, by the rules that name them: a second computation in one command
    // finds the first one's files under those same rules.
    std::ofstream(cartella / "config" / "Rotavia.ini") << "[Settings]\nVariante=Quenby\n";
    const fs::path file = cartella / "camme" / "t.xlsx";
    prova::SalvaCamma(file.string(), 2);
    const prova::Esito r =
        Esegui("run --workbook " + prova::Argomento(file.string()) + " Rotavia/Calculate Rotavia/Calculate");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    for (const char* nome : {"t..nc", "t._sup.nc", "t._curva_int.sldcrv", "t._svil.dxf"})
        EXPECT_TRUE(fs::is_regular_file(cartella / "camme" / nome)) << nome;
}

TEST_F(CorsaUnitaHost, IlProgrammaNCSulFiancoDellaVarianteERifiutatoComunqueScritto) {
    // This variant writes a drum cam's flank programs into the working folder
    // after E6. B12 naming one of them, spelt as the run builds it or otherwise,
    // is refused before either program is written: nothing replaced, no hidden
    // file left in the folder or among the files listed.
    std::ofstream(cartella / "config" / "Rotavia.ini") << "[Settings]\nVariante=Quenby\n";
    const passwd* utente = getpwuid(geteuid());
    const std::string lavoro =
        (cartella / "tmp" / ("rotavia-" + std::string(utente && utente->pw_name ? utente->pw_name : "Anonimo")))
            .string();
    const fs::path file = cartella / "camme" / "t.xlsx";
    prova::SalvaCamma(file.string(), 2, {{"E6", "piana"}});
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    ASSERT_TRUE(fs::is_regular_file(lavoro + "/piana_inf.nc"));
    for (const std::string& b12 : {lavoro + "/piana_inf.nc", lavoro + "//piana_inf.nc", lavoro + "/./piana_sup.nc"}) {
        SCOPED_TRACE(b12);
        prova::SalvaCamma(file.string(), 2, {{"E6", "piana"}, {"B12", b12}});
        const auto prima = Istantanea();
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
        const char* fianco = b12.ends_with("_inf.nc") ? "E6 + _inf" : "E6 + _sup";
        Rifiutato(r, "two files of the run with the same name", std::string(fianco) + ", B12: " + b12);
        EXPECT_EQ(r.uscita.find("/.piana"), std::string::npos) << r.uscita;
        EXPECT_EQ(Istantanea(), prima);
    }
}

TEST_F(CorsaUnitaHost, UnNomeLungoQuantoIlFileSystemAccetta) {
    // 230 characters: the run's hidden names must fit beside every output's name.
    const fs::path file = cartella / "camme" / (std::string(225, 'c') + ".xlsx");
    prova::SalvaPiana(file.string());
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_TRUE(fs::is_regular_file(cartella / "camme" / (std::string(225, 'c') + "._UG.dat")));
    EXPECT_TRUE(fs::is_regular_file(cartella / "camme" / (std::string(225, 'c') + "._VISI.TXT")));
}

} // namespace
