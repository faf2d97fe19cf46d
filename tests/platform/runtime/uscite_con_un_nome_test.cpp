// Two outputs of one run that land on one file: a rule that writes its file again
// supersedes what it set aside, two rules are refused where the later one is set
// aside, before any name is touched, and the run can then not be confirmed; a
// removal under another rule is refused the same way. The names the saved
// workbook takes are reserved for it alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/UsciteInSospeso.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

class UsciteConUnNomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = fs::temp_directory_path() / ("rotavia-un-nome-" + std::to_string(getpid()));
        fs::remove_all(cartella);
        fs::create_directories(cartella / "uscite");
        fs::create_directory_symlink(cartella / "uscite", cartella / "collegamento");
        std::ofstream(Percorso("uscite/a.nc"), std::ios::binary) << "di prima";
    }
    void TearDown() override { fs::remove_all(cartella); }
    std::string Percorso(const std::string& relativo) const { return (cartella / relativo).string(); }
    static std::string Leggi(const fs::path& percorso) {
        std::ifstream in(percorso, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Every regular file under the folder with its content.
    std::map<std::string, std::string> Contenuti() const {
        std::map<std::string, std::string> file;
        for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
            if (voce.is_symlink() || !voce.is_regular_file()) continue;
            file[fs::relative(voce.path(), cartella).string()] = Leggi(voce.path());
        }
        return file;
    }
    // What the run refused, or nothing when it accepted every step.
    static std::optional<UsciteConUnNome> Rifiuto(const std::function<void()>& passi) {
        try {
            passi();
        } catch (const UsciteConUnNome& e) {
            return e;
        }
        return std::nullopt;
    }

    fs::path cartella;
};

TEST_F(UsciteConUnNomeTest, UnaRegolaRiscriveIlSuoFileDueRegoleSiRifiutano) {
    struct Caso {
        const char* nome;
        std::string primo, secondo;  // the later path, named by "B11" where the first is "B12"
        bool rifiutato;
    };
    const Caso casi[] = {
        {"the same spelling", Percorso("uscite/a.nc"), Percorso("uscite/a.nc"), true},
        {"the folder through a link", Percorso("uscite/a.nc"), Percorso("collegamento/a.nc"), true},
        {"the folder spelt another way", Percorso("uscite/a.nc"), Percorso("uscite/../collegamento/./a.nc"), true},
        {"another name in the folder", Percorso("uscite/a.nc"), Percorso("uscite/b.nc"), false},
        {"the name in another folder", Percorso("uscite/a.nc"), Percorso("a.nc"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto prima = Contenuti();
        std::optional<UsciteConUnNome> rifiuto;
        {
            CorsaUscite corsa;
            rifiuto = Rifiuto([&] {
                ScriviFileIntero(c.primo, "uno", "B12");
                // The same rule again supersedes what it set aside.
                ScriviFileIntero(c.primo, "due", "B12");
                ScriviFileIntero(c.secondo, "tre", "B11");
            });
            if (rifiuto) {
                EXPECT_EQ(rifiuto->Number(), ErrFileGiaEsistente);
                EXPECT_EQ(rifiuto->Etichette(), "B12, B11");
                EXPECT_EQ(rifiuto->Percorso(), c.secondo);
                EXPECT_FALSE(rifiuto->Cartella());
                EXPECT_EQ(rifiuto->Description(), "File already exists: two files of the run with the same name "
                                                  "(B12, B11): '" + c.secondo + "'");
                // The run cannot be confirmed.
                EXPECT_THROW(corsa.Conferma(), UsciteConUnNome);
            } else {
                corsa.Conferma();
            }
        }
        EXPECT_EQ(rifiuto.has_value(), c.rifiutato);
        // Nothing took a name.
        if (c.rifiutato) { EXPECT_EQ(Contenuti(), prima); }
        if (!c.rifiutato) {
            EXPECT_EQ(Contenuti().at(fs::relative(c.primo, cartella).string()), "due");
            EXPECT_EQ(Contenuti().at(fs::relative(c.secondo, cartella).string()), "tre");
        }
        std::ofstream(Percorso("uscite/a.nc"), std::ios::binary) << "di prima";
        fs::remove(Percorso("uscite/b.nc"));
        fs::remove(Percorso("a.nc"));
    }
}

TEST_F(UsciteConUnNomeTest, UnaRimozioneSiScontraConUnAltraRegola) {
    // A removal under the rule that names the file: what the same rule set aside
    // goes, what another rule set aside there would be lost and is refused, even
    // where the step that removes ignores the refusal.
    const std::string a = Percorso("uscite/a.nc");
    struct Caso {
        const char* nome;
        bool scritto;  // "B12" set a file aside at a first
        std::string rimosso, regola;
        bool rifiutato;
    };
    const Caso casi[] = {
        {"the same rule", true, a, "B12", false},
        {"another rule", true, a, "_est.pt", true},
        {"another rule, the folder through a link", true, Percorso("collegamento/a.nc"), "camma.log", true},
        {"no rule", true, a, "", false},
        {"nothing set aside", false, a, "_est.pt", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::ofstream(a, std::ios::binary) << "di prima";
        const auto prima = Contenuti();
        std::optional<UsciteConUnNome> rifiuto;
        {
            CorsaUscite corsa;
            if (c.scritto) ScriviFileIntero(a, "programma", "B12");
            rifiuto = Rifiuto([&] { RimuoviFile(c.rimosso, c.regola); });
            if (rifiuto) {
                EXPECT_EQ(rifiuto->Etichette(), "B12, " + c.regola);
                EXPECT_EQ(rifiuto->Percorso(), c.rimosso);
                EXPECT_EQ(rifiuto->Number(), ErrFileGiaEsistente);
                // Nothing was removed: the run still reads its new file there.
                EXPECT_EQ(Leggi(PercorsoDaLeggere(a)), "programma");
                EXPECT_THROW(corsa.Conferma(), UsciteConUnNome);
            } else {
                corsa.Conferma();
            }
        }
        EXPECT_EQ(rifiuto.has_value(), c.rifiutato);
        if (c.rifiutato) EXPECT_EQ(Contenuti(), prima);
        else EXPECT_FALSE(fs::exists(a));
    }
}

TEST_F(UsciteConUnNomeTest, UnaRegolaCheNonTieneIlFileNonSiScontra) {
    // A name the run removed, or one that an inner step set aside and then gave up,
    // holds nothing of its rule any more: another rule may write it.
    const std::string a = Percorso("uscite/a.nc"), b = Percorso("uscite/b.dxf");
    {
        CorsaUscite corsa;
        ScriviFileIntero(a, "uno", "B12");
        RimuoviFile(a, "B12");
        {
            CorsaUscite esportazione;
            ScriviFileIntero(Percorso("collegamento/a.nc"), "due", "B11");
            ScriviFileIntero(b, "disegno", "_poligonale.dxf");
        }
        EXPECT_FALSE(Rifiuto([&] { ScriviFileIntero(a, "tre", "B10"); }));
        EXPECT_FALSE(Rifiuto([&] { ScriviFileIntero(b, "altro disegno", "B11"); }));
        corsa.Conferma();
    }
    EXPECT_EQ(Contenuti(), (std::map<std::string, std::string>{{"uscite/a.nc", "tre"},
                                                              {"uscite/b.dxf", "altro disegno"}}));
}

TEST_F(UsciteConUnNomeTest, UnUscitaRilettaPerNomeSiConfrontaPrimaDelSuoNomeNascosto) {
    // An output read back by a hidden name of its own until it takes its place (an
    // NC program that the passes rewrite) takes its file before that name is
    // made: another rule's output there, however the path is spelt, is refused at
    // once, and no hidden name of the two is ever shared.
    const std::string a = Percorso("uscite/a.nc");
    const std::string relativo = fs::relative(a, fs::current_path()).string();
    const std::string assoluto = fs::absolute(a).lexically_normal().string();
    const std::string barre = cartella.string() + "//uscite//a.nc";
    const std::string punti = cartella.string() + "/./uscite/./a.nc";
    const std::string collegato = Percorso("collegamento/a.nc");
    const std::set<std::string> grafie = {assoluto, relativo, barre, punti, collegato};
    auto Nascosti = [&] {
        std::set<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella / "uscite"))
            if (voce.path().filename().string().starts_with(".")) nomi.insert(voce.path().filename().string());
        return nomi;
    };
    const auto prima = Contenuti();
    for (const std::string& primo : grafie) {
        for (const std::string& secondo : grafie) {
            SCOPED_TRACE(primo + " then " + secondo);
            std::optional<UsciteConUnNome> rifiuto;
            {
                CorsaUscite corsa;
                FileProvvisorio fianco = FileProvvisorio::Accanto(primo, "E6 + _inf");
                const auto nascosti = Nascosti();
                // The same rule by another spelling: the same output, a command that
                // computes twice.
                EXPECT_FALSE(Rifiuto([&] { FileProvvisorio::Accanto(secondo, "E6 + _inf"); }));
                rifiuto = Rifiuto([&] { FileProvvisorio::Accanto(secondo, "B12"); });
                ASSERT_TRUE(rifiuto);
                EXPECT_EQ(rifiuto->Etichette(), "E6 + _inf, B12");
                EXPECT_EQ(rifiuto->Percorso(), secondo);
                EXPECT_FALSE(rifiuto->Cartella());
                EXPECT_EQ(Nascosti(), nascosti);
                // A file that another rule sets aside there later is refused where it
                // is set aside, named first: the program counts where it is set aside.
                rifiuto = Rifiuto([&] { ScriviFileIntero(secondo, "punti", "centrale-dxf.txt"); });
                ASSERT_TRUE(rifiuto);
                EXPECT_EQ(rifiuto->Etichette(), "centrale-dxf.txt, E6 + _inf");
                EXPECT_EQ(rifiuto->Percorso(), primo);
                EXPECT_THROW(corsa.Conferma(), UsciteConUnNome);
            }
            EXPECT_EQ(Contenuti(), prima);
            EXPECT_TRUE(Nascosti().empty());
        }
    }
    // The workbook's names are its own here too, whichever comes first.
    CorsaUscite corsa;
    RiservaPerLaCartella(collegato, "--save-as");
    std::optional<UsciteConUnNome> rifiuto = Rifiuto([&] { FileProvvisorio::Accanto(barre, "B12"); });
    ASSERT_TRUE(rifiuto);
    EXPECT_TRUE(rifiuto->Cartella());
    EXPECT_EQ(rifiuto->Etichette(), "B12, --save-as");
    const std::string b = Percorso("uscite/b.nc");
    FileProvvisorio programma = FileProvvisorio::Accanto(b, "B12");
    rifiuto = Rifiuto([&] { RiservaPerLaCartella(Percorso("collegamento/b.nc"), "--save-as"); });
    ASSERT_TRUE(rifiuto);
    EXPECT_EQ(rifiuto->Etichette(), "B12, --save-as");
}

TEST_F(UsciteConUnNomeTest, INomiDellaCartellaSalvataSonoSoloSuoi) {
    const std::string salvata = Percorso("uscite/salvata.xlsx"), propria = Percorso("propria.xlsx");
    std::optional<UsciteConUnNome> rifiuto;
    {
        CorsaUscite corsa;
        RiservaPerLaCartella(propria, {});
        RiservaPerLaCartella(salvata, "--save-as");
        // Reservations of one file never clash; the workbook saved there takes it.
        RiservaPerLaCartella(Percorso("collegamento/salvata.xlsx"), {});
        ScriviFileIntero(salvata, "cartella", RegolaCartella);
        rifiuto = Rifiuto([&] { ScriviFileIntero(Percorso("collegamento/salvata.xlsx"), "programma", "B12"); });
        ASSERT_TRUE(rifiuto);
        EXPECT_TRUE(rifiuto->Cartella());
        EXPECT_EQ(rifiuto->Etichette(), "B12, --save-as");
        EXPECT_EQ(rifiuto->Description(), "File already exists: a file of the run with the name of the workbook "
                                          "(B12, --save-as): '" + Percorso("collegamento/salvata.xlsx") + "'");
        rifiuto = Rifiuto([&] { ScriviFileIntero(propria, "punti", "B10"); });
        ASSERT_TRUE(rifiuto);
        EXPECT_EQ(rifiuto->Etichette(), "B10");
        // An output set aside before the workbook's name is reserved: refused there.
        ScriviFileIntero(Percorso("uscite/c.nc"), "programma", "B12");
        rifiuto = Rifiuto([&] { RiservaPerLaCartella(Percorso("collegamento/c.nc"), "--save-as"); });
        ASSERT_TRUE(rifiuto);
        EXPECT_EQ(rifiuto->Etichette(), "B12, --save-as");
    }
    EXPECT_FALSE(fs::exists(salvata));
    EXPECT_FALSE(fs::exists(propria));
    // Nothing is reserved once the run is over.
    CorsaUscite corsa;
    ScriviFileIntero(propria, "punti", "B10");
    corsa.Conferma();
    EXPECT_TRUE(fs::exists(propria));
}

} // namespace
