// A file for the user to look at while a command runs (a form's picture) is no
// output of the command: it takes its name at once, even while a run of outputs
// is open, it is not among the files written, and a failure of it is its caller's
// alone, never the run's.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/UsciteInSospeso.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FileDaMostrare, PrendeIlSuoNomeSubitoENonEDellaCorsa) {
    const fs::path cartella = fs::temp_directory_path() / ("rotavia-da-mostrare-" + std::to_string(getpid()));
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    const std::string svg = (cartella / "FormLeggi_Picture1.svg").string();
    const std::string dxf = (cartella / "cam..dxf").string();
    AzzeraFileScritti();
    {
        CorsaUscite corsa;
        ScriviFileIntero(dxf, "nuovo dxf");
        ScriviFileDaMostrare(svg, "<svg>1</svg>");
        // The picture is there while the run's output still waits for the run's end.
        EXPECT_EQ(Leggi(svg), "<svg>1</svg>");
        EXPECT_FALSE(fs::exists(dxf));
        // A picture that cannot be written is its caller's failure; the earlier one stays.
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            return o == OperazioneUscita::Scrittura && d == svg ? ENOSPC : 0;
        });
        EXPECT_THROW(ScriviFileDaMostrare(svg, "<svg>2</svg>"), ErroreRuntime);
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(Leggi(svg), "<svg>1</svg>");
        // The run is confirmed all the same.
        EXPECT_NO_THROW(corsa.Conferma());
    }
    EXPECT_EQ(Leggi(dxf), "nuovo dxf");
    EXPECT_EQ(FileScritti(), std::vector<std::string>{dxf});
    std::set<std::string> nomi;
    for (const auto& voce : fs::directory_iterator(cartella)) nomi.insert(voce.path().filename().string());
    EXPECT_EQ(nomi, (std::set<std::string>{"cam..dxf", "FormLeggi_Picture1.svg"}));
    fs::remove_all(cartella);
}

} // namespace
