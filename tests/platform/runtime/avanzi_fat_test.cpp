// Runs killed on a FAT stick, as FUSE mounts one: no links, no exchange of two
// names, no unnamed files, and every file shown with mode 0700 whatever it was
// made with (its lock files among them). What each killed run left goes with the
// next commit there, as on any other file system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/statfs.h>
#include <vector>

#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/CartellaDiUscite.h"
#include "support/ProcessoUcciso.h"
#include "support/UccisaNellaConferma.h"

namespace {

using namespace runtime;
namespace fs = std::filesystem;

constexpr long SuperFuse = 0x65735546;

class AvanziSuFAT : public prova::CartellaDiUscite {
protected:
    AvanziSuFAT() : CartellaDiUscite("rotavia-fat") {}
    void SetUp() override {
        CartellaDiUscite::SetUp();
        const fs::path immagine = cartella / "chiavetta.img";
        fat = cartella / "chiavetta";
        fs::create_directory(fat);
        const std::string comando = "command -v fusefat >/dev/null && command -v mkfs.fat >/dev/null && truncate -s 16M " +
                                    immagine.string() + " && mkfs.fat -F 16 " + immagine.string() +
                                    " >/dev/null && fusefat -o rw+ " + immagine.string() + " " + fat.string() +
                                    " >/dev/null 2>&1";
        struct statfs s{};
        montata = std::system(comando.c_str()) == 0 && ::statfs(fat.c_str(), &s) == 0 && s.f_type == SuperFuse;
    }
    void TearDown() override {
        if (montata) EXPECT_EQ(std::system(("fusermount -u " + fat.string()).c_str()), 0);
        CartellaDiUscite::TearDown();
    }
    // The program's marked names on the stick: hidden new files and copies, lock files.
    std::vector<std::string> Segnati() const {
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(fat)) {
            const std::string nome = voce.path().filename().string();
            if (SegnoDelBlocco(nome) || LeggiNomeNascosto(nome, FineAvanzo)) nomi.push_back(nome);
        }
        return nomi;
    }

    fs::path fat;
    bool montata = false;
};

TEST_P(AvanziSuFAT, OgniCorsaUccisaLasciaIlPostoAlComandoDopo) {
    // A run killed at each step of its commit (each rename, and the folder's
    // sync), each time followed by a commit of another run: every name holds a
    // whole file, the earlier or the new, and after that commit nothing marked
    // is left.
    if (!montata) GTEST_SKIP() << "no FAT through FUSE here (fusefat, mkfs.fat, /dev/fuse)";
    const std::vector<std::string> uscite = {(fat / "cam..dxf").string(), (fat / "cam..ibl").string(),
                                             (fat / "cam..m").string()};
    for (const std::string& uscita : uscite) Scrivi(uscita, "vecchio");
    std::string prima = "vecchio";
    for (int passo = 1; passo <= 4; ++passo) {
        SCOPED_TRACE(passo);
        ASSERT_TRUE(prova::UccisoDopo([&] {
            prova::UccisaAlPassoDellaConferma(passo);
            CorsaUscite corsa;
            for (const std::string& uscita : uscite) Scrivi(uscita, "uccisa");
            corsa.Conferma();
        }));
        for (const std::string& uscita : uscite) {
            const std::string letto = Leggi(uscita);
            EXPECT_TRUE(letto == prima || letto == "uccisa") << uscita << ": " << letto;
        }
        EXPECT_FALSE(Segnati().empty()) << "the killed run's names and lock file";
        prima = "dopo " + std::to_string(passo);
        CorsaUscite dopo;
        for (const std::string& uscita : uscite) Scrivi(uscita, prima);
        dopo.Conferma();
        EXPECT_EQ(Segnati(), std::vector<std::string>{});
        for (const std::string& uscita : uscite) EXPECT_EQ(Leggi(uscita), prima);
    }
}

INSTANTIATE_TEST_SUITE_P(SenzaAnonimi, AvanziSuFAT, ::testing::Values(true));

} // namespace
