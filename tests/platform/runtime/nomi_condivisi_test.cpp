// The sticky bit's rule for a name, which a run asks before it makes anything
// in a folder: it refuses exactly where the kernel refuses the runner the
// removal of what stands at the name, and says whose it is and who can do it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <linux/capability.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiCondivisi.h"
#include "support/Ambiente.h"
#include "support/NelFiglio.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

// Takes CAP_FOWNER out of the process's effective capabilities, the rest kept:
// root still, but bound by the sticky bit.
bool SenzaFowner() {
    __user_cap_header_struct intestazione{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dati[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &intestazione, dati) != 0) return false;
    dati[CAP_FOWNER / 32].effective &= ~(1u << (CAP_FOWNER % 32));
    return syscall(SYS_capset, &intestazione, dati) == 0;
}

TEST(NomiCondivisi, LaRegolaRifiutaDoveIlKernelRifiuta) {
    // Each case: a folder, what stands at its name, and a child of one identity
    // that asks the rule, then removes the name as the kernel lets it. A user the
    // system has no name for is given by number.
    if (geteuid() != 0) GTEST_SKIP() << "the owners are given by root";
    constexpr uid_t collega = 4242;
    ASSERT_EQ(getpwuid(collega), nullptr) << "a user the system has no name for";
    const passwd* altro = getpwuid(65534);
    if (!altro || std::string(altro->pw_name) != "nobody") GTEST_SKIP() << "uid 65534 is not nobody here";
    enum class Chi { AltroUtente, Radice, RadiceSenzaFowner };
    enum class Cosa { File, Collegamento, Niente };
    struct Caso {
        const char* nome;
        Cosa cosa;
        uid_t proprietario;  // of what stands at the name
        uid_t padrone;       // of the folder
        bool sticky;
        Chi chi;
        std::string rifiuto;  // the reason the refusal gives; empty: none
        std::string togliere;  // who can remove it, as the lines say it
    };
    const std::string delCollega = "the file belongs to 4242, its folder to root, and the folder has the sticky bit: "
                                   "only 4242 or root, or a privileged user, can replace or remove it";
    const Caso casi[] = {
        {"a colleague's file", Cosa::File, collega, 0, true, Chi::AltroUtente, delCollega,
         "4242 or root, or a privileged user"},
        {"a colleague's link", Cosa::Collegamento, collega, 0, true, Chi::AltroUtente, delCollega,
         "4242 or root, or a privileged user"},
        {"a file of the folder's owner", Cosa::File, 0, 0, true, Chi::AltroUtente,
         "the file and its folder belong to root, and the folder has the sticky bit: only root, or a privileged "
         "user, can replace or remove it",
         "root, or a privileged user"},
        {"root without CAP_FOWNER", Cosa::File, collega, 65534, true, Chi::RadiceSenzaFowner,
         "the file belongs to 4242, its folder to nobody, and the folder has the sticky bit: only 4242 or nobody, "
         "or a privileged user, can replace or remove it",
         "4242 or nobody, or a privileged user"},
        {"the runner's own file", Cosa::File, 65534, 0, true, Chi::AltroUtente, "", ""},
        {"the runner's own folder", Cosa::File, collega, 65534, true, Chi::AltroUtente, "", ""},
        {"a free name", Cosa::Niente, 0, 0, true, Chi::AltroUtente, "", ""},
        {"no sticky bit", Cosa::File, collega, 0, false, Chi::AltroUtente, "", ""},
        {"root", Cosa::File, collega, 65534, true, Chi::Radice, "", ""},
    };
    prova::CartellaProvvisoria provvisoria("rotavia-condivisi");
    fs::permissions(*provvisoria, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const fs::path cartella = provvisoria / "condivisa", nome = cartella / "cam..dxf";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(cartella);
        fs::create_directory(cartella);
        ASSERT_EQ(chown(cartella.c_str(), c.padrone, 0), 0);
        fs::permissions(cartella, fs::perms::all | (c.sticky ? fs::perms::sticky_bit : fs::perms::none),
                        fs::perm_options::replace);
        if (c.cosa == Cosa::File) std::ofstream(nome) << "del collega";
        if (c.cosa == Cosa::Collegamento) fs::create_symlink("altrove", nome);
        if (c.cosa != Cosa::Niente) ASSERT_EQ(lchown(nome.c_str(), c.proprietario, 0), 0);
        const prova::EsitoDelFiglio figlio = prova::NelFiglio(false, [&] {
            if (c.chi == Chi::AltroUtente && !prova::DiventaAltroUtente({})) _exit(2);
            if (c.chi == Chi::RadiceSenzaFowner && !SenzaFowner()) _exit(2);
            std::string detto;
            try {
                ControllaNomeCondiviso(nome.string());
            } catch (const ErroreRuntime& e) {
                detto = std::to_string(e.Number()) + " " + e.Description();
            }
            const std::string chi = ChiPuoTogliere(nome.string());
            const int tolto = unlink(nome.c_str()) == 0 ? 0 : errno;
            std::cerr << detto << "\n" << chi << "\n" << tolto;
        });
        if (WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 2) GTEST_SKIP() << "no second user here";
        ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
        const int rimozione = !c.rifiuto.empty() ? EPERM : c.cosa == Cosa::Niente ? ENOENT : 0;
        const std::string detto =
            c.rifiuto.empty() ? "" : "75 Path/File access error: '" + nome.string() + "' (" + c.rifiuto + ")";
        EXPECT_EQ(figlio.errore, detto + "\n" + c.togliere + "\n" + std::to_string(rimozione));
    }
}

TEST(NomiCondivisi, UnFileDiUnAltroERifiutatoPrimaDiFareAlcunNome) {
    // Another user's file in a folder with the sticky bit: a file written alone
    // (an unnamed file where there are such, a hidden one beside it elsewhere),
    // and one to be read back by its hidden name, are each refused as they
    // begin, naming the file, its owner and the sticky bit; nothing is made in
    // the folder, not even a lock file.
    if (geteuid() != 0) GTEST_SKIP() << "the owners are given by root";
    prova::CartellaProvvisoria provvisoria("rotavia-condivisi-presto");
    fs::permissions(*provvisoria, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path cartella = provvisoria / "condivisa", nome = cartella / "cam..dxf";
    fs::create_directory(cartella);
    fs::permissions(cartella, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    std::ofstream(nome) << "del collega";
    ASSERT_EQ(chown(nome.c_str(), 4242, 0), 0);
    ASSERT_EQ(chmod(nome.c_str(), 0666), 0);
    const std::string attesa = "Path/File access error: '" + nome.string() +
                               "' (the file belongs to 4242, its folder to root, and the folder has the sticky bit: "
                               "only 4242 or root, or a privileged user, can replace or remove it)";
    for (const bool anonimi : {true, false}) {
        SCOPED_TRACE(anonimi);
        const prova::EsitoDelFiglio figlio = prova::NelFiglio(false, [&] {
            if (!prova::DiventaAltroUtente({})) _exit(2);
            FileProvvisorio::ImpostaSenzaFileAnonimi(!anonimi);
            for (const bool accanto : {false, true}) {
                try {
                    if (accanto) FileProvvisorio::Accanto(nome.string());
                    else ScriviFileIntero(nome.string(), "del secondo utente");
                    std::cerr << "made\n";
                } catch (const ErroreRuntime& e) {
                    std::cerr << e.Description() << "\n";
                }
            }
        });
        if (WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 2) GTEST_SKIP() << "no second user here";
        ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
        EXPECT_EQ(figlio.errore, attesa + "\n" + attesa + "\n");
        std::vector<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella)) nomi.push_back(voce.path().filename().string());
        EXPECT_EQ(nomi, std::vector<std::string>{"cam..dxf"});
    }
}

} // namespace
