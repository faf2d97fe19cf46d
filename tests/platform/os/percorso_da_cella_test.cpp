// Paths named by a workbook's cells: relative texts under the workbook's folder;
// no output, nor file read into one, may name a hidden file or folder, in the
// cell's own text or through a link on the way; no path may hold a control
// character. Names that a cell adds to the working folder stay plain, visible
// names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/PercorsoDaCella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "support/Ambiente.h"

namespace fs = std::filesystem;

namespace {

// The description of the 75 that the call raises; "" when it raises nothing.
template <typename Chiamata>
std::string Rifiuto(Chiamata chiamata) {
    try {
        chiamata();
    } catch (const runtime::ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), runtime::ErrAccessoPercorso);
        return e.Description();
    }
    return {};
}

TEST(PercorsoDaCella, RelativiSottoLaCartellaDelFoglio) {
    struct Caso {
        const char* testo;
        const char* base;
        const char* atteso;
    };
    const Caso casi[] = {
        {"", "/lavoro", ""},
        {"bare.nc", "/lavoro", "/lavoro/bare.nc"},
        {"../../outside.dxf", "/a/b/lavoro", "/a/b/lavoro/../../outside.dxf"},
        {"nc/p.nc", "/", "/nc/p.nc"},
        {"/assoluto/p.nc", "/lavoro", "/assoluto/p.nc"},
        {"./p.nc", "/lavoro", "/lavoro/./p.nc"},
        {"..", "/lavoro", "/lavoro/.."},
        // The folders the text goes under are not the cell's: they are not judged.
        {"p.nc", "/home/u/.cache/rotavia", "/home/u/.cache/rotavia/p.nc"},
        {"a..nc", "/lavoro", "/lavoro/a..nc"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(os::PercorsoDaCella(c.testo, c.base, "B12", true), c.atteso);
    }
}

TEST(PercorsoDaCella, NienteFileOCartelleNascosti) {
    for (const char* testo : {"/home/u/.bashrc", ".profile", "../.ssh/authorized_keys", "/home/u/.config/x.dxf",
                              "sotto/.nascosta/p.nc", "./.bashrc", "...", "../x/.p"}) {
        SCOPED_TRACE(testo);
        // Outputs and the files read into them (the NC header) alike.
        for (const bool perScrivere : {true, false}) {
            EXPECT_EQ(Rifiuto([&] { os::PercorsoDaCella(testo, "/lavoro", "B10", perScrivere); }),
                      std::string("Path/File access error: cell B10 names a hidden file or folder: '") + testo + "'");
        }
    }
}

// A home folder with its hidden folders, a workbook folder beside it, and links.
class CartelleConCollegamenti : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home / ".ssh");
        fs::create_directories(home / ".config" / "app");
        fs::create_directories(home / "progetti");
        fs::create_directories(lavoro);
        std::ofstream(home / ".ssh" / "authorized_keys") << "chiave";
    }
    std::string B12(const std::string& testo, const fs::path& base) const {
        return os::PercorsoDaCella(testo, base.string(), "B12", true);
    }
    prova::CartellaProvvisoria provvisoria{"rotavia-percorsi"};
    const fs::path home = *provvisoria / "home";
    const fs::path lavoro = *provvisoria / "lavoro";
};

TEST_F(CartelleConCollegamenti, UnCollegamentoVersoUnaCartellaNascostaERifiutato) {
    fs::create_directory_symlink(home / ".ssh", lavoro / "sshlink");
    fs::create_directory_symlink(home / ".config" / "app", lavoro / "dentro");
    fs::create_directory_symlink(home, lavoro / "casa");
    fs::create_directory_symlink(lavoro / "sshlink", lavoro / "catena");
    struct Caso {
        std::string testo, cartellaNascosta;
    };
    const std::string ssh = fs::weakly_canonical(home / ".ssh").string();
    const std::string config = fs::weakly_canonical(home / ".config").string();
    const std::vector<Caso> casi = {
        {"sshlink/authorized_keys", ssh},
        {(lavoro / "sshlink" / "authorized_keys").string(), ssh},  // absolute, through the same link
        {"dentro/x.dxf", config},                                  // a folder below a hidden one
        {"catena/nuovo.nc", ssh},                                  // a link to a link
        {"casa/../home/.././lavoro/sshlink/p.nc", ssh},
        {"sshlink/manca/p.nc", ssh},                               // the folder's missing part is the text's
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(Rifiuto([&] { B12(c.testo, lavoro); }),
                  "Path/File access error: cell B12 names a path that leads into the hidden folder '" +
                      c.cartellaNascosta + "': '" + c.testo + "'");
    }
    // Links to visible folders, and the file at the link's target, are as before.
    EXPECT_EQ(B12("casa/progetti/p.nc", lavoro), (lavoro / "casa/progetti/p.nc").string());
    EXPECT_EQ(prova::ContenutoFile(home / ".ssh" / "authorized_keys"), "chiave");
}

TEST_F(CartelleConCollegamenti, UnFileLettoSegueOgniCollegamentoFinoAlFile) {
    // The NC header is read into the program that goes to the machine: whatever
    // path reaches a hidden folder or file, the link at its own name included, is
    // refused; an output's own name is a link it replaces, so there it is no concern.
    fs::create_directory_symlink(home / ".ssh", lavoro / "sshlink");
    fs::create_symlink(home / ".ssh" / "authorized_keys", lavoro / "chiave.txt");
    std::ofstream(home / ".netrc") << "segreto";
    fs::create_symlink(home / ".netrc", lavoro / "netrc.txt");
    std::ofstream(home / "progetti" / "testa.txt") << "%";
    fs::create_symlink(home / "progetti" / "testa.txt", lavoro / "testa.txt");
    const std::string ssh = fs::weakly_canonical(home / ".ssh").string();
    const std::string netrc = fs::weakly_canonical(home / ".netrc").string();
    struct Caso {
        std::string testo, motivo;
    };
    const std::vector<Caso> casi = {
        {"sshlink/authorized_keys", "into the hidden folder '" + ssh + "'"},
        {"chiave.txt", "into the hidden folder '" + ssh + "'"},
        {"netrc.txt", "to the hidden file '" + netrc + "'"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(Rifiuto([&] { os::PercorsoDaCella(c.testo, lavoro.string(), "B14", false); }),
                  "Path/File access error: cell B14 names a path that leads " + c.motivo + ": '" + c.testo + "'");
    }
    EXPECT_EQ(B12("chiave.txt", lavoro), (lavoro / "chiave.txt").string());
    EXPECT_EQ(os::PercorsoDaCella("testa.txt", lavoro.string(), "B14", false), (lavoro / "testa.txt").string());
    // A workbook inside a hidden folder reads beside itself.
    const fs::path propria = home / ".config" / "app";
    std::ofstream(propria / "coda.txt") << "M30";
    EXPECT_EQ(os::PercorsoDaCella("coda.txt", propria.string(), "B15", false), (propria / "coda.txt").string());
}

TEST_F(CartelleConCollegamenti, UnFoglioInUnaCartellaNascostaScriveAccantoASe) {
    // The hidden folders that the workbook's own folder lies in are the user's
    // choice: only those that the cell adds are refused.
    const fs::path propria = home / ".config" / "app";
    fs::create_directory(propria / "sotto");
    fs::create_directory_symlink(propria, home / "progetti" / "scorciatoia");
    fs::create_directory_symlink(home / ".ssh", propria / "altrove");
    struct Caso {
        std::string testo;
        fs::path base;
    };
    for (const Caso& c : std::vector<Caso>{{"p.nc", propria},
                                           {"sotto/p.nc", propria},
                                           {"../p.nc", propria},
                                           {"./p.nc", propria},
                                           {"p.nc", home / "progetti" / "scorciatoia"}}) {
        SCOPED_TRACE(c.testo + " in " + c.base.string());
        EXPECT_EQ(B12(c.testo, c.base), (c.base / c.testo).string());
    }
    // A link there to another hidden folder is still refused.
    EXPECT_NE(Rifiuto([&] { B12("altrove/authorized_keys", propria); }), "");
}

TEST(PercorsoDaCella, NessunCarattereDiControllo) {
    struct Caso {
        std::string testo;
        int codice;
    };
    const std::vector<Caso> casi = {
        {"riga\nnuova.nc", 10}, {"a\tb.nc", 9},        {"\x1b]0;titolo\a.nc", 27}, {"fine\r", 13},
        {"canc\x7f.nc", 127},   {"nel\xc2\x85.nc", 133}, {std::string("nul\0.nc", 7), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        // Outputs and files only read alike.
        for (const bool perScrivere : {true, false}) {
            const std::string cella = perScrivere ? "B12" : "B14";
            EXPECT_EQ(Rifiuto([&] { os::PercorsoDaCella(c.testo, "/lavoro", cella, perScrivere); }),
                      "Path/File access error: cell " + cella + " names a path holding a control character (code " +
                          std::to_string(c.codice) + ")");
        }
    }
    // Letters beyond ASCII, the no-break space among them, are no control characters.
    for (const char* testo : {"camma \xc3\xa8.nc", "a\xc2\xa0" "b.nc"}) {
        SCOPED_TRACE(testo);
        EXPECT_EQ(os::PercorsoDaCella(testo, "/lavoro", "B12", true), std::string("/lavoro/") + testo);
    }
}

TEST(ControllaNomeDaCella, UnNomeSemplicePerLaCartellaDiLavoro) {
    struct Caso {
        std::string testo;
        bool seguito;
        std::string motivo;  // "" when accepted
    };
    const std::string cartella = "names a folder, where only a file name in the working folder is allowed: '";
    const std::vector<Caso> casi = {
        {"base", false, ""},
        {"a.b", false, ""},
        {"a..", false, ""},
        {".nascosto", false, "names a hidden file: '.nascosto'"},
        {"../fuori", false, cartella + "../fuori'"},
        {"sotto/nome", false, cartella + "sotto/nome'"},
        {"/tmp/x", false, cartella + "/tmp/x'"},
        {"..", false, cartella + "..'"},
        {".", false, cartella + ".'"},
        {"a\nb", false, "names a file holding a control character (code 10)"},
        // A continuation (E7 after E6) cannot make the name hidden, but must not
        // leave the folder either.
        {".due", true, ""},
        {"..", true, ""},
        {"/../../fuori", true, cartella + "/../../fuori'"},
        {"due\x1b", true, "names a file holding a control character (code 27)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const std::string atteso = c.motivo.empty() ? "" : "Path/File access error: cell E6 " + c.motivo;
        EXPECT_EQ(Rifiuto([&] { os::ControllaNomeDaCella(c.testo, "E6", c.seguito); }), atteso);
    }
}

} // namespace
