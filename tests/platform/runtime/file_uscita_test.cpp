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
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/DiscoPieno.h"
#include "support/ProcessoUcciso.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

using prova::DiscoPieno;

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
    ASSERT_TRUE(prova::UccisoDopo([&] {
        ApriFile(1, dxf, ModoFile::Scrittura);
        ScriviMolto();
        raise(SIGKILL);
    }));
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

// A run of outputs (a computation, an export of several files) is one unit: the
// files it completed take their names only when it is confirmed.
TEST_P(FileUscitaTest, UnaCorsaFallitaLasciaOgniFilePrecedente) {
    // The run writes the point list and reads it back, writes the drawing, then the
    // disk fills up while it appends to a third file.
    const std::string lista = (cartella / "centrale-dxf.txt").string(), ibl = (cartella / "cam..ibl").string();
    std::ofstream(lista, std::ios::binary) << "lista vecchia\r\n";
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    int numero = 0;
    std::string descrizione;
    try {
        CorsaUscite corsa;
        ApriFile(1, lista, ModoFile::Scrittura);
        StampaRiga(1, "10");
        ChiudiFile(1);
        ApriFile(2, lista, ModoFile::Lettura);
        EXPECT_EQ(LeggiRiga(2), "10");  // the run's own list, not the earlier one
        ChiudiFile(2);
        ApriFile(1, dxf, ModoFile::Scrittura);
        StampaRiga(1, "EOF");
        ChiudiFile(1);
        ApriFile(1, ibl, ModoFile::Aggiunta);
        DiscoPieno pieno(64 * 1024);
        ScriviMolto();
        ChiudiFile(1);
        corsa.Conferma();
    } catch (const ErroreRuntime& e) {
        numero = e.Number();
        descrizione = e.Description();
    }
    ScartaTuttiIFile();
    EXPECT_EQ(numero, ErrAccessoPercorso);
    EXPECT_NE(descrizione.find("'" + ibl + "'"), std::string::npos) << descrizione;
    EXPECT_EQ(Leggi(lista), "lista vecchia\r\n");
    EXPECT_EQ(Leggi(dxf), vecchio);
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl", "centrale-dxf.txt"}));
}

TEST_P(FileUscitaTest, UnaCorsaConfermataDaIlNomeAOgniFile) {
    const std::string macro = (cartella / "cam..m").string(), vecchia = (cartella / "cam._mid.sldcrv").string();
    const std::string tolta = (cartella / "cam..lsp").string();
    std::ofstream(vecchia, std::ios::binary) << "curva di prima";
    std::ofstream(tolta, std::ios::binary) << "lisp di prima";
    AzzeraFileScritti();
    {
        CorsaUscite corsa;
        ApriFile(1, macro, ModoFile::Scrittura);
        StampaRiga(1, "BSPLINE");
        ChiudiFile(1);
        // An append during the run goes on from the run's own file.
        ApriFile(1, macro, ModoFile::Aggiunta);
        StampaRiga(1, "YELLOW");
        ChiudiFile(1);
        {
            // An export called by the run joins it: its confirmation is the run's.
            CorsaUscite esportazione;
            ApriFile(1, dxf, ModoFile::Scrittura);
            StampaRiga(1, "EOF");
            ChiudiFile(1);
            esportazione.Conferma();
        }
        // Written and then removed by the run: at its end the name holds nothing.
        ApriFile(1, vecchia, ModoFile::Scrittura);
        StampaRiga(1, "curva nuova");
        ChiudiFile(1);
        RimuoviFile(vecchia);
        RimuoviFile(tolta);
        EXPECT_EQ(Leggi(dxf), vecchio);
        EXPECT_EQ(Leggi(vecchia), "curva di prima");
        EXPECT_EQ(Leggi(tolta), "lisp di prima");
        for (const std::string& manca : {vecchia, tolta}) {
            SCOPED_TRACE(manca);
            try {
                ApriFile(2, manca, ModoFile::Lettura);
                ADD_FAILURE() << "aperto";
            } catch (const ErroreRuntime& e) {
                EXPECT_EQ(e.Number(), ErrFileNonTrovato);
                EXPECT_EQ(e.Description(), "File not found: '" + manca + "'");
            }
        }
        corsa.Conferma();
    }
    EXPECT_EQ(Leggi(macro), "BSPLINE\r\nYELLOW\r\n");
    EXPECT_EQ(Leggi(dxf), "EOF\r\n");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..m"}));
    EXPECT_EQ(FileScritti(), (std::vector<std::string>{macro, dxf}));
}

TEST_P(FileUscitaTest, UnaCorsaUccisaLasciaIFilePrecedenti) {
    const std::string ibl = (cartella / "cam..ibl").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    ASSERT_TRUE(prova::UccisoDopo([&] {
        CorsaUscite corsa;
        for (const std::string& nome : {dxf, ibl}) {
            ApriFile(1, nome, ModoFile::Scrittura);
            StampaRiga(1, "nuovo");
            ChiudiFile(1);
        }
        raise(SIGKILL);
    }));
    EXPECT_EQ(Leggi(dxf), vecchio);
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    // The completed files wait under hidden names of their own until those names
    // are written again.
    EXPECT_EQ(Nomi().size(), 4u);
    for (const std::string& nome : {dxf, ibl}) {
        ApriFile(1, nome, ModoFile::Scrittura);
        ChiudiFile(1);
    }
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));
}

TEST_P(FileUscitaTest, ITemporaneiDiUnaPassataUccisaSpariscono) {
    // The working files of a pass ("d" names, written and then renamed over the
    // file they rewrite) that a killed run left are removed by the next pass; a
    // running process's, and names of another form, stay.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        FileProvvisorio passata(cartella.string(), "d", ".txt");
        passata.Scrivi("X1\r\n");
        raise(SIGKILL);
    }));
    // The killed pass's file, "d<process>-<number>.txt", stands beside the drawing.
    ASSERT_EQ(Nomi().size(), 2u);
    const std::set<std::string> restano = {"d" + std::to_string(getpid()) + "-5.txt", "d4242.txt", "dati.txt",
                                           "d1-2.txt.bak"};
    for (const auto& nome : restano) std::ofstream(cartella / nome) << "x";
    FileProvvisorio passata(cartella.string(), "d", ".txt");
    std::set<std::string> attesi = restano;
    attesi.insert("cam..dxf");
    attesi.insert(fs::path(passata.Percorso()).filename().string());
    EXPECT_EQ(Nomi(), attesi);
}

INSTANTIATE_TEST_SUITE_P(AnonimiONominati, FileUscitaTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Nominati" : "Anonimi"; });

} // namespace
