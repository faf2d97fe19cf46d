// Output files appear whole or not at all: a write that fails (a full disk), a
// process killed while writing, or a run that gives up leaves the earlier file at
// the name byte for byte, and nothing else in its folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

// Files larger than the limit cannot be written: a write fails as on a full disk
// (EFBIG instead of ENOSPC, the same path through the program).
class DiscoPieno {
public:
    explicit DiscoPieno(rlim_t limite) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = prima_;
        r.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }

private:
    rlimit prima_{};
    void (*segnale_)(int) = nullptr;
};

class FileUscitaTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        FileProvvisorio::ImpostaSenzaFileAnonimi(GetParam());
        cartella = fs::temp_directory_path() / ("rotavia-uscita-" + std::to_string(getpid()));
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        dxf = (cartella / "cam..dxf").string();
        std::ofstream(dxf, std::ios::binary) << "0\r\nSECTION\r\n0\r\nEOF\r\n";
    }
    void TearDown() override {
        ScartaTuttiIFile();
        FileProvvisorio::ImpostaSenzaFileAnonimi(false);
        fs::remove_all(cartella);
    }
    static std::string Leggi(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::set<std::string> Nomi() const {
        std::set<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella)) nomi.insert(voce.path().filename().string());
        return nomi;
    }
    // Writes a DXF body of some 200 KB on file 1.
    static void ScriviMolto() {
        for (int i = 0; i < 20000; ++i) StampaRiga(1, "10\r\n123.456");
    }
    fs::path cartella;
    std::string dxf;
    const std::string vecchio = "0\r\nSECTION\r\n0\r\nEOF\r\n";
};

TEST_P(FileUscitaTest, UnDiscoPienoLasciaIlFilePrecedente) {
    ApriFile(1, dxf, ModoFile::Scrittura);
    std::string descrizione;
    int numero = 0;
    {
        DiscoPieno pieno(64 * 1024);
        try {
            ScriviMolto();
            ChiudiFile(1);
        } catch (const ErroreRuntime& e) {
            numero = e.Number();
            descrizione = e.Description();
        }
    }
    EXPECT_EQ(numero, ErrAccessoPercorso);
    // The error says which file could not be written.
    EXPECT_NE(descrizione.find("'" + dxf + "'"), std::string::npos) << descrizione;
    ScartaTuttiIFile();
    EXPECT_EQ(Leggi(dxf), vecchio);
    EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
}

TEST_P(FileUscitaTest, UnaCorsaAbbandonataLasciaIFilePrecedenti) {
    // Files still being written when a run gives up are dropped; a file the run
    // closed has taken its name whole.
    const std::string ibl = (cartella / "cam..ibl").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    ApriFile(1, dxf, ModoFile::Scrittura);
    ApriFile(2, ibl, ModoFile::Aggiunta);
    StampaRiga(1, "0");
    StampaRiga(2, " nuovo");
    ScartaTuttiIFile();
    EXPECT_EQ(Leggi(dxf), vecchio);
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));

    ApriFile(2, ibl, ModoFile::Aggiunta);
    StampaRiga(2, " nuovo");
    ChiudiTuttiIFile();
    EXPECT_EQ(Leggi(ibl), "vecchio ibl nuovo\r\n");
}

TEST_P(FileUscitaTest, UnProcessoUccisoMentreScriveNonLasciaNulla) {
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        ApriFile(1, dxf, ModoFile::Scrittura);
        ScriviMolto();
        raise(SIGKILL);
        _exit(0);
    }
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL);
    EXPECT_EQ(Leggi(dxf), vecchio);
    // An unnamed file goes with the process; a named one stays until the name is
    // written again, and then goes.
    if (!GetParam()) EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
    else EXPECT_EQ(Nomi().size(), 2u);
    ApriFile(1, dxf, ModoFile::Scrittura);
    StampaRiga(1, "EOF");
    ChiudiFile(1);
    EXPECT_EQ(Leggi(dxf), "EOF\r\n");
    EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
}

TEST_P(FileUscitaTest, ITemporaneiAltruiEQuelliInUsoRestano) {
    // Only this program's own pattern, of a process that no longer runs, is removed.
    const std::set<std::string> restano = {
        ".cam..dxf.mio.tmp",                                     // not this program's pattern
        ".cam..dxf." + std::to_string(getpid()) + "-12.tmp",     // this process is writing it
        ".cam..dxf.1-12.tmp.bak",                                // another suffix
        ".altro.dxf.999999999-1.tmp",                            // another name
    };
    for (const auto& nome : restano) std::ofstream(cartella / nome) << "x";
    std::ofstream(cartella / ".cam..dxf.999999998-7.tmp") << "x";  // a killed run's
    std::ofstream(cartella / ".cam..dxf.4242.tmp") << "x";         // an earlier version's
    fs::create_directory(cartella / ".cam..dxf.999999997-7.tmp");  // not a file
    ApriFile(1, dxf, ModoFile::Scrittura);
    ChiudiFile(1);
    std::set<std::string> attesi = restano;
    attesi.insert("cam..dxf");
    attesi.insert(".cam..dxf.999999997-7.tmp");
    EXPECT_EQ(Nomi(), attesi);
}

TEST_P(FileUscitaTest, UnFileSostituitoTieneIPermessi) {
    fs::permissions(dxf, fs::perms::owner_read | fs::perms::owner_write);
    ApriFile(1, dxf, ModoFile::Scrittura);
    StampaRiga(1, "EOF");
    ChiudiFile(1);
    EXPECT_EQ(fs::status(dxf).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_P(FileUscitaTest, GliErroriDApertureNominanoIlFile) {
    const std::string manca = (cartella / "manca" / "cam..dxf").string();
    try {
        ApriFile(1, manca, ModoFile::Scrittura);
        FAIL() << "aperto";
    } catch (const ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), ErrPercorsoNonTrovato);
        EXPECT_EQ(e.Description().rfind("Path not found: '" + manca + "'", 0), 0u) << e.Description();
    }
    try {
        ApriFile(1, manca, ModoFile::Lettura);
        FAIL() << "aperto";
    } catch (const ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), ErrFileNonTrovato);
        EXPECT_EQ(e.Description().rfind("File not found: '" + manca + "'", 0), 0u) << e.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(AnonimiONominati, FileUscitaTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Nominati" : "Anonimi"; });

} // namespace
