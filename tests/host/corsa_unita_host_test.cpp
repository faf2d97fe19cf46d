// The host's commands as a designer runs them: what a run writes and the workbook
// it saves take their names together, a failed save replaces nothing, a workbook
// that a killed run left aside is put back at its name, and a workbook name as
// long as the file system takes computes as any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

TEST_F(CorsaUnitaHost, UnaCartellaLasciataDaParteTornaAlSuoNome) {
    // A run killed within its commit, on a file system with neither links nor
    // exchanges of names, left the workbook's name empty, the workbook moved
    // aside. The next command on it puts it back, says so, and computes.
    const fs::path file = cartella / "camme" / "buona.xlsx";
    prova::SalvaPiana(file.string());
    const pid_t uccisa = fork();
    ASSERT_GE(uccisa, 0);
    if (uccisa == 0) _exit(0);
    ASSERT_EQ(waitpid(uccisa, nullptr, 0), uccisa);
    const fs::path copia = cartella / "camme" / (".buona.xlsx." + std::to_string(uccisa) + "-7.prev");
    fs::rename(file, copia);
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(r.uscita.find("rotavia: the earlier file of " + file.string() + ", left aside as " + copia.string() +
                            " by a run that did not end its commit, is put back\n"),
              std::string::npos)
        << r.uscita;
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(fs::is_regular_file(cartella / "camme" / "buona..dxf"));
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
