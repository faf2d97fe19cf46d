// The data of every new file reach the disk before the file takes its name: a
// disk that fails the sync of a file (ChiamateRifiutate.h: after the system's own
// call) stops the commit. A commit that never synced its files would take its
// names.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/CartellaDiUscite.h"
#include "support/ChiamateRifiutate.h"

namespace {

using namespace runtime;
namespace fs = std::filesystem;

class SincronizzazioneTest : public prova::CartellaDiUscite {
protected:
    SincronizzazioneTest() : CartellaDiUscite("rotavia-sincronizzazione") {}
    void TearDown() override {
        prova::RifiutaFsync({});
        CartellaDiUscite::TearDown();
    }
};

TEST_P(SincronizzazioneTest, UnDiscoCheNonSalvaIDatiFermaOgniNome) {
    // A run of two outputs, and a file written alone: the sync of the new data
    // fails, the error names the file and the disk's reason, and every earlier
    // file stays as it was, with nothing beside it.
    const std::string dxf = (cartella / "cam..dxf").string(), ibl = (cartella / "cam..ibl").string();
    Scrivi(dxf, "vecchio dxf");
    Scrivi(ibl, "vecchio ibl");
    prova::RifiutaFsync([&](const std::string& p) { return p.starts_with(cartella.string() + "/") ? EIO : 0; });
    try {
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo");
        Scrivi(ibl, "nuovo");
        corsa.Conferma();
        ADD_FAILURE() << "committed";
    } catch (const ErroreRuntime& e) {
        EXPECT_EQ(e.Description(), "Path/File access error: '" + dxf + "' (" + std::strerror(EIO) + ")");
    }
    try {
        ScriviFileIntero(ibl, "da solo");
        ADD_FAILURE() << "written";
    } catch (const ErroreRuntime& e) {
        EXPECT_EQ(e.Description(), "Path/File access error: '" + ibl + "' (" + std::strerror(EIO) + ")");
    }
    prova::RifiutaFsync({});
    EXPECT_EQ(Leggi(dxf), "vecchio dxf");
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));
}

INSTANTIATE_TEST_SUITE_P(AnonimiONominati, SincronizzazioneTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Nominati" : "Anonimi"; });

} // namespace
