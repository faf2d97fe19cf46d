// A run removes only what it can prove a run of the program made and left: a
// name of exactly the program's mark, whose run's lock it can take. Never a
// user's file however its name looks, never a live run's wherever that run is
// (another pid namespace, file times moved), whatever the owner of a leftover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <ctime>
#include <iostream>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/AvanziDellaCartella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/ProvvisoriPropri.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/CartellaDiUscite.h"
#include "support/ChiamateRifiutate.h"
#include "support/CorsaViva.h"
#include "support/NelFiglio.h"
#include "support/NomiDiUnaCorsa.h"
#include "support/ProcessoUcciso.h"
#include "support/Segnale.h"
#include "support/SpazioDiProcessi.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

using prova::NomiDiUnaCorsa;
using prova::Segnale;

// Standard error through a stream whose every write leaves errno at 0, as many
// a library call on the way to a terminal or a log does: a line must have read
// its reason before it began.
class ErrnoAzzerato : public std::streambuf {
    int overflow(int c) override {
        const char carattere = static_cast<char>(c);
        if (c != traits_type::eof() && ::write(2, &carattere, 1) != 1) return traits_type::eof();
        errno = 0;
        return c;
    }
    std::streamsize xsputn(const char* testo, std::streamsize n) override {
        const ssize_t scritti = ::write(2, testo, static_cast<std::size_t>(n));
        errno = 0;
        return scritti;
    }
};

// The hidden names of a folder that bear the program's mark and end in ".tmp"
// (what a clean-up may remove), by their token.
std::map<std::string, std::set<std::string>> NomiSegnati(const fs::path& cartella) {
    std::map<std::string, std::set<std::string>> segnati;
    for (const auto& voce : fs::directory_iterator(cartella)) {
        const std::string nome = voce.path().filename().string();
        if (const auto letto = LeggiNomeNascosto(nome, FineAvanzo)) segnati[std::string(letto->segno)].insert(nome);
    }
    return segnati;
}

// The lines of a text, in any order.
std::multiset<std::string> Righe(const std::string& testo) {
    std::multiset<std::string> righe;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) righe.insert(riga);
    return righe;
}

TEST(NomiSegnati, SoloLaFormaEsattaHaUnSegno) {
    const std::string t = "0123456789abcdef";
    struct Caso {
        std::string nome;
        bool letto;
    };
    const Caso nascosti[] = {
        {".cam..dxf.rotavia-" + t + "-1.tmp", true},
        {".a.rotavia-" + t + "-9999999999.tmp", true},
        {".x.y.rotavia-" + t + "-12.tmp", true},
        // The user's own, and the forms of earlier versions of the program.
        {".notes.2024.tmp", false},
        {".backup.9.tmp", false},
        {".thesis.odt.1.tmp", false},
        {".report.txt.31337-1.tmp", false},
        {".NAME.1.tmp", false},
        {".NAME.1-2.tmp", false},
        {".NAME." + std::to_string(getpid()) + "-1.tmp", false},
        // Near the mark, and not it.
        {".cam..dxf.rotavia-0123456789ABCDEF-1.tmp", false},
        {".cam..dxf.rotavia-0123456789abcde-1.tmp", false},
        {".cam..dxf.rotavia-0123456789abcdef0-1.tmp", false},
        {".cam..dxf.rotavia-" + t + "-1.tmp.bak", false},
        {".cam..dxf.rotavia-" + t + "-1.tmpx", false},
        {".cam..dxf.rotavia-" + t + "-1.bak", false},
        {".cam..dxf.rotavia-" + t + "-.tmp", false},
        {".cam..dxf.rotavia-" + t + "-01.tmp", false},
        {".cam..dxf.rotavia-" + t + "-0.tmp", false},
        {".cam..dxf.rotavia-" + t + "-12345678901.tmp", false},
        {".cam..dxf.rotavia-" + t + "1.tmp", false},
        {".cam..dxf.rotavia-" + t + "_1.tmp", false},
        {".cam..dxf.Rotavia-" + t + "-1.tmp", false},
        {".cam..dxf.rotavia_" + t + "-1.tmp", false},
        {".cam..dxf.rotavia-" + t + "-1-2.tmp", false},
        {"cam..dxf.rotavia-" + t + "-1.tmp", false},
        {"..rotavia-" + t + "-1.tmp", false},
        {".rotavia-" + t + "-1.tmp", false},
        {".cam..dxfrotavia-" + t + "-1.tmp", false},
    };
    for (const Caso& c : nascosti) {
        SCOPED_TRACE(c.nome);
        const auto letto = LeggiNomeNascosto(c.nome, FineAvanzo);
        ASSERT_EQ(letto.has_value(), c.letto);
        if (c.letto) EXPECT_EQ(letto->segno, t);
    }
    // A copy kept, a working file, a lock file: each its own ending, exactly.
    EXPECT_EQ(LeggiNomeNascosto(".k.xlsx.rotavia-" + t + "-7.kept", FineCustodito)->prima, ".k.xlsx.");
    EXPECT_FALSE(LeggiNomeNascosto(".k.xlsx.rotavia-" + t + "-7.kept", FineAvanzo));
    EXPECT_FALSE(LeggiNomeNascosto(".k.xlsx.4242-7.prev", FineCustodito));
    const std::string diLavoro = "drotavia-" + t + "-3.txt";
    const auto lavoro = LeggiNomeSegnato(diLavoro, ".txt");
    ASSERT_TRUE(lavoro);
    EXPECT_EQ(lavoro->prima, "d");
    EXPECT_EQ(lavoro->segno, t);
    for (const std::string& nome : std::vector<std::string>{"d4242.txt", "d1-2.txt", "drotavia-" + t + "-3.txt.bak"})
        EXPECT_FALSE(LeggiNomeSegnato(nome, ".txt")) << nome;
    EXPECT_EQ(SegnoDelBlocco(".rotavia-" + t + ".lock"), t);
    for (const std::string& nome : std::vector<std::string>{".rotavia-0123456789abcde.lock", ".rotavia-" + t + ".lock.1", "rotavia-" + t + ".lock",
                                   ".rotavia-" + t + "-1.lock", ".rotavia-lock", ".Rotavia-" + t + ".lock"})
        EXPECT_FALSE(SegnoDelBlocco(nome)) << nome;
    // What the program writes, it reads back; two tokens are never one.
    const std::string segno = NuovoSegno();
    EXPECT_EQ(segno.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(segno.size(), 16u);
    EXPECT_NE(NuovoSegno(), segno);
    const std::string nome = NomeSegnato(PrefissoAvanzo("/x/" + std::string(255, 'n')), segno, "9999999999", FineCustodito);
    EXPECT_LE(nome.size(), 255u);
    EXPECT_EQ(LeggiNomeNascosto(nome, FineCustodito)->segno, segno);
}

class AvanziTest : public prova::CartellaDiUscite {
protected:
    AvanziTest() : CartellaDiUscite("rotavia-avanzi") {}
    void SetUp() override {
        CartellaDiUscite::SetUp();
        dxf = (cartella / "cam..dxf").string();
        ibl = (cartella / "cam..ibl").string();
        std::ofstream(dxf, std::ios::binary) << "vecchio dxf";
        std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    }
    std::map<std::string, std::string> Contenuto() const { return prova::ContenutoCartella(cartella); }
    std::set<std::string> Nascosti() const {
        std::set<std::string> nomi;
        for (const auto& [nome, cosa] : Contenuto())
            if (nome.starts_with('.')) nomi.insert(nome);
        return nomi;
    }
    // The hook of a commit whose curves fail to take their name, and whose
    // drawing's earlier file can then take neither its name back nor its ".kept"
    // name: it stays under its hidden name. alGuasto runs as the curves fail.
    void CopiaNonRimessa(std::function<void()> alGuasto = {}) const {
        FileProvvisorio::ImpostaGuasti([this, alGuasto, fallita = false](OperazioneUscita o,
                                                                        const std::string& d) mutable {
            if (o != OperazioneUscita::Nome) return 0;
            if (d == ibl && !fallita && alGuasto) alGuasto();
            if (d == ibl) fallita = true;
            return fallita && (d == ibl || d == dxf || d.ends_with(".kept")) ? EIO : 0;
        });
    }
    // A run that writes both outputs and commits.
    void Corsa(const std::string& testo) const {
        CorsaUscite corsa;
        Scrivi(dxf, testo);
        Scrivi(ibl, testo);
        corsa.Conferma();
    }

    std::string dxf, ibl;
};

TEST_P(AvanziTest, SoloGliAvanziDiUnaCorsaFinitaVanno) {
    // Beside the outputs: the user's hidden files of every form, a run that
    // ended (its lock file there, unlocked), one that still runs (its lock file
    // locked), one whose lock file is missing, and one whose "lock file" is a
    // folder. A run that is not confirmed touches nothing; a commit removes the
    // ended run's files, whoever owns them (a link goes, the file it leads to
    // stays), then its lock file, and nothing else.
    NomiDiUnaCorsa finita(cartella), viva(cartella), senzaBlocco(cartella), bloccoCartella(cartella);
    std::ofstream(cartella / "bersaglio.txt") << "del collega";
    const std::string f = finita.Segno();
    const std::vector<std::string> dellUtente = {
        ".notes.2024.tmp", ".backup.9.tmp", ".thesis.odt.1.tmp", ".report.txt.31337-1.tmp", ".cam..dxf.1.tmp",
        ".cam..dxf.1-2.tmp", ".cam..dxf." + std::to_string(getpid()) + "-1.tmp", ".cam..dxf.999999998-7.tmp",
        ".cam..dxf.4242.tmp", ".cam..dxf.1-12.tmp.bak", ".cam..dxf.4242-7.prev", ".cam..dxf.4242-7.kept",
        ".cam..dxf.rotavia-" + f + "-1.tmp.bak", ".cam..dxf.rotavia-" + f + "-01.tmp",
        ".cam..dxf.Rotavia-" + f + "-1.tmp", "cam..dxf.rotavia-" + f + "-1.tmp", viva.Nome("cam..dxf", 1),
        senzaBlocco.Nome("cam..dxf", 1), bloccoCartella.Nome("cam..dxf", 1)};
    for (const std::string& nome : dellUtente) std::ofstream(cartella / nome) << "dell'utente " << nome;
    fs::create_symlink("bersaglio.txt", cartella / ".link.2024.tmp");
    ASSERT_EQ(mkfifo((cartella / ".fifo.1-2.tmp").c_str(), 0600), 0);
    // The ended run's: what a run never makes stays even under its mark.
    ASSERT_EQ(mkfifo((cartella / finita.Nome("cam..dxf", 4)).c_str(), 0600), 0);
    fs::create_directory(cartella / finita.Nome("cam..dxf", 5));
    viva.Blocca(true);
    fs::create_directory(bloccoCartella.Blocco());
    const std::map<std::string, std::string> restano = Contenuto();
    finita.Blocca(false);
    const std::set<std::string> vanno = {finita.Nome("cam..dxf", 1), finita.Nome("altro.dxf", 2),
                                         finita.Nome("cam..ibl", 3), finita.Blocco().filename().string()};
    std::ofstream(cartella / finita.Nome("cam..dxf", 1)) << "nuovo della uccisa";
    std::ofstream(cartella / finita.Nome("altro.dxf", 2)) << "copia di un file del collega";
    fs::create_symlink("bersaglio.txt", cartella / finita.Nome("cam..ibl", 3));
    if (geteuid() == 0) ASSERT_EQ(lchown((cartella / finita.Nome("altro.dxf", 2)).c_str(), 65534, 65534), 0);
    const auto prima = Contenuto();
    testing::internal::CaptureStderr();
    {
        CorsaUscite nonConfermata;
        Scrivi(dxf, "mai");
    }
    EXPECT_EQ(Contenuto(), prima);
    Corsa("nuovo");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The ended run's lock file stays while a name of the folder bears its token
    // (a file of a form that this clean-up does not know may be its run's), and
    // goes with the last.
    std::map<std::string, std::string> attesi = restano;
    attesi["cam..dxf"] = attesi["cam..ibl"] = "nuovo";
    attesi[finita.Blocco().filename().string()] = "";
    EXPECT_EQ(Contenuto(), attesi);
    for (const std::string& nome : vanno) EXPECT_TRUE(prima.contains(nome)) << nome;
    for (const std::string& nome : dellUtente) {
        if (nome.find(f) == std::string::npos) continue;
        fs::remove(cartella / nome);
        attesi.erase(nome);
    }
    attesi.erase(finita.Blocco().filename().string());
    Corsa("nuovo");
    EXPECT_EQ(Contenuto(), attesi);
}

TEST_P(AvanziTest, UnAvanzoCheNonSiPuoTogliereEDettoETieneIlSuoBlocco) {
    // A run of this user ended in a folder with the sticky bit (as /tmp is) and
    // left there a second link to another user's file, which this user may not
    // remove: the commit names it in one line, with who may remove it, and leaves
    // it with its lock file (which this user could remove), so that a user who
    // may remove it (its owner, root) later does.
    if (geteuid() != 0) GTEST_SKIP() << "another user's file is made by root";
    fs::permissions(cartella, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    for (const std::string& nome : {dxf, ibl}) ASSERT_EQ(chown(nome.c_str(), 65534, 65534), 0);
    NomiDiUnaCorsa finita(cartella);
    const fs::path avanzo = cartella / finita.Nome("cam..dxf", 1);
    std::ofstream(avanzo) << "della uccisa";
    finita.Blocca(false);
    ASSERT_EQ(chown(finita.Blocco().c_str(), 65534, 65534), 0);
    const prova::EsitoDelFiglio figlio = prova::NelFiglio(true, [&] {
        ErrnoAzzerato azzerato;
        std::cerr.rdbuf(&azzerato);
        try {
            Corsa("di un altro utente");
        } catch (const ErroreRuntime& e) {
            std::cerr << "error " << e.Description() << "\n";
        }
    });
    ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
    const std::string& testo = figlio.errore;
    // The unlink's own reason, whatever the stream did to errno on the way.
    EXPECT_EQ(testo, "rotavia: " + avanzo.string() + ", left by a run that has ended, cannot be removed (" +
                         std::strerror(EPERM) + "): it stays there, for root, or a privileged user, to remove\n");
    EXPECT_EQ(Leggi(dxf), "di un altro utente");
    EXPECT_EQ(Nascosti(), (std::set<std::string>{avanzo.filename().string(), finita.Blocco().filename().string()}));
    Corsa("di root");
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
}

TEST_P(AvanziTest, UnNomeCheLaCorsaNonPuoTogliereRestaColSuoBloccoEDetto) {
    // A shared folder with the sticky bit, and root's outputs that the group may
    // write. Another user's run could not replace or remove them, nor remove a
    // second link to them: writing one, or removing one, is refused before
    // anything is made, naming the file, its owner and the sticky bit, and leaves
    // the folder as it was.
    if (geteuid() != 0) GTEST_SKIP() << "a second user is made by root";
    constexpr uid_t collega = 4242;
    ASSERT_EQ(getpwuid(collega), nullptr) << "a user the system has no name for";
    fs::permissions(cartella, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    for (const std::string& nome : {dxf, ibl}) {
        ASSERT_EQ(chown(nome.c_str(), 0, 65534), 0);
        ASSERT_EQ(chmod(nome.c_str(), 0664), 0);
    }
    const auto prima = Contenuto();
    prova::EsitoDelFiglio figlio;
    for (const bool togli : {false, true}) {
        SCOPED_TRACE(togli ? "removed" : "written");
        figlio = prova::NelFiglio(true, [&] {
            try {
                if (!togli) return Corsa("del secondo utente");
                CorsaUscite corsa;
                RimuoviFile(dxf);
                std::cerr << "removed, then ";  // refused at the commit, not where it is asked
                corsa.Conferma();
            } catch (const ErroreRuntime& e) {
                std::cerr << "error " << e.Description() << "\n";
            }
        });
        if (WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 2) GTEST_SKIP() << "no second user here";
        ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
        EXPECT_EQ(figlio.errore, "error Path/File access error: '" + dxf +
                                     "' (the file and its folder belong to root, and the folder has the sticky bit: "
                                     "only root, or a privileged user, can replace or remove it)\n");
        EXPECT_EQ(Contenuto(), prima);
        EXPECT_EQ(fs::hard_link_count(dxf), 1u);
    }

    // The drawing is the second user's own when its output begins, and a
    // colleague takes it back (a privileged helper, at that instant): before the
    // commit, which is then refused before anything is made; or as the commit
    // links the earlier file aside, when the rename is refused and the link, now
    // the colleague's, cannot be removed. That link stays with its token's lock
    // file, named in one line that says who can remove it; the commit fails
    // naming the file; and a later commit of root removes the link and the lock.
    for (const bool allaRiserva : {false, true}) {
        SCOPED_TRACE(allaRiserva ? "taken back as the commit links it aside" : "taken back before the commit");
        for (const std::string& nome : {dxf, ibl}) ASSERT_EQ(chown(nome.c_str(), 65534, 65534), 0);
        auto riprendi = [&] { return seteuid(0) == 0 && chown(dxf.c_str(), collega, 65534) == 0 && seteuid(65534) == 0; };
        figlio = prova::NelFiglio(false, [&] {
            if (!prova::DiventaAltroUtente({}, true)) _exit(2);
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                if (allaRiserva && o == OperazioneUscita::Riserva && d == dxf && !riprendi()) _exit(3);
                return 0;
            });
            try {
                CorsaUscite corsa;
                Scrivi(dxf, "del secondo utente");
                Scrivi(ibl, "del secondo utente");
                if (!allaRiserva && !riprendi()) _exit(3);
                corsa.Conferma();
            } catch (const ErroreRuntime& e) {
                std::cerr << "error " << e.Description() << "\n";
            }
        });
        if (WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 2) GTEST_SKIP() << "no second user here";
        ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
        EXPECT_EQ(Leggi(dxf), "vecchio dxf");
        EXPECT_EQ(Leggi(ibl), "vecchio ibl");
        if (!allaRiserva) {
            EXPECT_EQ(figlio.errore, "error Path/File access error: '" + dxf +
                                         "' (the file belongs to 4242, its folder to root, and the folder has the "
                                         "sticky bit: only 4242 or root, or a privileged user, can replace or remove "
                                         "it)\n");
            EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));
            continue;
        }
        const auto segnati = NomiSegnati(cartella);
        ASSERT_EQ(segnati.size(), 1u) << figlio.errore;
        const auto& [segno, nomi] = *segnati.begin();
        ASSERT_EQ(nomi.size(), 1u) << figlio.errore;
        const fs::path collegamento = cartella / *nomi.begin();
        EXPECT_EQ(fs::hard_link_count(collegamento), 2u);
        EXPECT_TRUE(fs::exists(cartella / NomeDelBlocco(segno)));
        EXPECT_EQ(figlio.errore, "rotavia: " + collegamento.string() +
                                     ", a hidden file of this run, cannot be removed (" + std::strerror(EPERM) +
                                     "): it stays there, for a later run of 4242 or root, or a privileged user, to "
                                     "remove once this one has ended\n"
                                     "error Path/File access error: '" +
                                     dxf + "' (" + std::strerror(EPERM) + ")\n");
        Corsa("di root");
        EXPECT_EQ(Nascosti(), std::set<std::string>{});
        EXPECT_EQ(Leggi(dxf), "di root");
    }
}

TEST_P(AvanziTest, UnaCopiaLasciataAllUtenteNonHaPiuProva) {
    // A commit fails at the curves, the drawing's earlier file cannot be put
    // back, and its copy cannot take its ".kept" name either: it stays under its
    // hidden name, which the error names; every removal of a lock file is refused
    // (a failing stick). The same process then commits into the folder again and
    // is killed there. The next commit removes what that second run left, never
    // the copy: its token's lock file lists it from the moment it was left, and so
    // proves nothing, however its removal went; the commit names it, as a copy
    // kept; and the token is never locked there again.
    Segnale detto;
    ASSERT_TRUE(prova::UccisoDopo([&] {
        prova::RifiutaUnlink([](const std::string& p) { return SegnoDelBlocco(fs::path(p).filename().string()) ? EBUSY : 0; });
        CopiaNonRimessa();
        std::string errore;
        try {
            Corsa("fallita");
        } catch (const ErroreRuntime& e) {
            errore = e.Description();
        }
        errore += "\n";
        if (::write(detto.fd[1], errore.data(), errore.size()) != static_cast<ssize_t>(errore.size())) return;
        CorsaUscite seconda;
        Scrivi(dxf, "della seconda");
        Scrivi(ibl, "della seconda");
        raise(SIGKILL);
    }));
    std::string errore(4096, '\0');
    errore.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(detto.fd[0], errore.data(), errore.size()))));
    const auto prima = NomiSegnati(cartella);
    ASSERT_EQ(prima.size(), 2u) << errore;
    std::string copia;
    for (const auto& [segno, nomi] : prima)
        for (const std::string& nome : nomi)
            if (Leggi(cartella / nome) == "vecchio dxf") copia = nome;
    ASSERT_FALSE(copia.empty()) << errore;
    EXPECT_NE(errore.find("its earlier file is kept as '" + (cartella / copia).string() + "'"), std::string::npos)
        << errore;
    const std::string blocco = NomeDelBlocco(LeggiNomeNascosto(copia, FineAvanzo)->segno);
    EXPECT_EQ(Leggi(cartella / blocco), copia + "\n");
    testing::internal::CaptureStderr();
    Corsa("dopo");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rotavia: an earlier file of " + dxf + " is kept as " + (cartella / copia).string() +
                  " by a run that did not end its commit: it stays there, for you to remove or put back\n");
    EXPECT_EQ(Nascosti(), (std::set<std::string>{copia, blocco}));
    EXPECT_EQ(Leggi(cartella / copia), "vecchio dxf");
    EXPECT_EQ(Leggi(dxf), "dopo");
}

TEST_P(AvanziTest, DopoUnaCopiaLasciataINomiCheNonSiTolgonoRestanoAllUtente) {
    // A commit fails at the curves; the drawing's earlier file can take neither
    // its name nor its ".kept" name, and stays under its hidden name, listed in
    // its token's lock file; then the curves' copy and new file cannot be
    // removed (a stick that refuses the unlink). Their lines leave them to the
    // user, since no later run removes a name of a listed token; the next commit
    // names every name of that token, and removes none.
    const prova::EsitoDelFiglio figlio = prova::NelFiglio(false, [&] {
        prova::RifiutaUnlink([](const std::string& p) {
            const std::string nome = fs::path(p).filename().string();
            return nome.starts_with(".cam..ibl.") && nome.ends_with(".tmp") ? EBUSY : 0;
        });
        CopiaNonRimessa();
        try {
            Corsa("fallita");
        } catch (const ErroreRuntime&) {
        }
    });
    ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
    const auto lasciati = NomiSegnati(cartella);
    ASSERT_EQ(lasciati.size(), 1u) << figlio.errore;
    const auto& [segno, nomi] = *lasciati.begin();
    std::string copia, detti, nominati;
    for (const std::string& nome : nomi) {
        const std::string p = (cartella / nome).string();
        if (nome.starts_with(".cam..dxf.")) {
            copia = p;
            continue;
        }
        detti += "rotavia: " + p + ", a hidden file of this run, cannot be removed (" + std::strerror(EBUSY) +
                 "): it stays there, for you to remove\n";
        nominati += "rotavia: " + p + " was left by a run that did not end its commit, and may hold an earlier file of " +
                    ibl + ": it stays there, for you to remove or put back\n";
    }
    ASSERT_EQ(nomi.size(), 3u) << figlio.errore;
    ASSERT_EQ(Leggi(copia), "vecchio dxf");
    EXPECT_EQ(Righe(figlio.errore), Righe(detti));
    testing::internal::CaptureStderr();
    Corsa("dopo");
    EXPECT_EQ(Righe(testing::internal::GetCapturedStderr()),
              Righe(nominati + "rotavia: an earlier file of " + dxf + " is kept as " + copia +
                    " by a run that did not end its commit: it stays there, for you to remove or put back\n"));
    EXPECT_EQ(NomiSegnati(cartella), lasciati);
}

TEST_P(AvanziTest, LeCopieLasciateSonoElencateTutteAncheADiscoPieno) {
    // A commit fails at the macro, and neither the drawing's nor the curves'
    // earlier file can take its name back or its ".kept" name: both stay under
    // their hidden names, and the lock file lists the two. On a full disk, where
    // not a byte can be written into the lock file, it grows by a hole instead,
    // and proves nothing all the same: the next commit names both copies (as what
    // may hold an earlier file, since nothing lists them), and removes neither.
    // Where it cannot even grow, it goes at once: nothing proves the copies, nor
    // names them, and they stay, even where the run is killed right after, with
    // the rest of its names still there.
    const std::string m = (cartella / "cam..m").string();
    enum class Disco { Libero, Pieno, Fermo };
    for (const Disco disco : {Disco::Libero, Disco::Pieno, Disco::Fermo}) {
        SCOPED_TRACE(static_cast<int>(disco));
        const bool pieno = disco != Disco::Libero;
        std::ofstream(dxf, std::ios::binary) << "vecchio dxf";
        std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
        std::ofstream(m, std::ios::binary) << "vecchia macro";
        const prova::EsitoDelFiglio figlio = prova::NelFiglio(false, [&] {
            auto qui = [&](const std::string& p) { return p.starts_with(cartella.string() + "/") ? ENOSPC : 0; };
            if (pieno) prova::RifiutaPwrite(qui);
            if (disco == Disco::Fermo) {
                prova::RifiutaFtruncate(qui);
                prova::RifiutaUnlink([&](const std::string& p) {
                    if (LeggiNomeNascosto(fs::path(p).filename().string(), FineAvanzo)) raise(SIGKILL);
                    return 0;
                });
            }
            bool fallita = false;
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                if (o != OperazioneUscita::Nome) return 0;
                if (d == m) fallita = true;
                return fallita && (d == m || d == ibl || d == dxf || d.ends_with(".kept")) ? EIO : 0;
            });
            try {
                CorsaUscite corsa;
                Scrivi(dxf, "fallita");
                Scrivi(ibl, "fallita");
                Scrivi(m, "fallita");
                corsa.Conferma();
            } catch (const ErroreRuntime&) {
            }
        });
        if (disco == Disco::Fermo) ASSERT_TRUE(WIFSIGNALED(figlio.stato) && WTERMSIG(figlio.stato) == SIGKILL);
        else ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
        const auto lasciati = NomiSegnati(cartella);
        ASSERT_EQ(lasciati.size(), 1u) << figlio.errore;
        const auto& [segno, nomi] = *lasciati.begin();
        std::vector<std::string> copie;
        for (const std::string& nome : nomi)
            if (!nome.starts_with(".cam..m.")) copie.push_back(nome);
        ASSERT_EQ(copie.size(), 2u);
        ASSERT_EQ(nomi.size(), disco == Disco::Fermo ? 4u : 2u) << "the macro's copy and new file, where killed";
        std::string attese;
        for (const std::string& copia : copie) {
            const bool diDxf = copia.starts_with(".cam..dxf.");
            EXPECT_EQ(Leggi(cartella / copia), diDxf ? "vecchio dxf" : "vecchio ibl");
            const std::string p = (cartella / copia).string(), di = diDxf ? dxf : ibl;
            attese += pieno ? "rotavia: " + p + " was left by a run that did not end its commit, and may hold an "
                                                "earlier file of " + di + ": it stays there, for you to remove or put back\n"
                            : "rotavia: an earlier file of " + di + " is kept as " + p +
                                  " by a run that did not end its commit: it stays there, for you to remove or put back\n";
        }
        const std::string blocco = Leggi(cartella / NomeDelBlocco(segno));
        // A byte of hole for each name the list could not take.
        if (disco == Disco::Pieno) EXPECT_EQ(blocco, std::string(2, '\0'));
        else if (disco == Disco::Libero) EXPECT_EQ(Righe(blocco), Righe(copie.front() + "\n" + copie.back() + "\n"));
        else EXPECT_FALSE(fs::exists(cartella / NomeDelBlocco(segno)));
        testing::internal::CaptureStderr();
        Corsa("dopo");
        EXPECT_EQ(Righe(testing::internal::GetCapturedStderr()), Righe(disco == Disco::Fermo ? "" : attese));
        EXPECT_EQ(NomiSegnati(cartella), lasciati);
        for (const auto& voce : fs::directory_iterator(cartella))
            if (voce.path().filename().string().find(segno) != std::string::npos) fs::remove(voce.path());
    }
}

TEST_P(AvanziTest, UnaCopiaLasciataAllUtenteResisteAUnaCorsaUccisaSubitoDopo) {
    // A commit fails at its third name; as it puts the names back, the curves'
    // earlier file can take neither its name nor its ".kept" name, and stays
    // under its hidden name; the run is killed at the very next step, while
    // other names of its token (the drawing's copy, the new files) are still on
    // disk. The token's lock file listed the copy the moment it was left to the
    // user: the next commit proves nothing of it, removes none of its names, and
    // names each: the copy as an earlier file of the curves, the others as what
    // may hold an earlier file (the drawing's holds the only one left).
    const std::string m = (cartella / "cam..m").string();
    std::ofstream(m, std::ios::binary) << "vecchia macro";
    ASSERT_TRUE(prova::UccisoDopo([&] {
        bool fallita = false;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o != OperazioneUscita::Nome) return 0;
            if (d == m) fallita = true;
            if (fallita && d == dxf) raise(SIGKILL);
            return fallita && (d == m || d == ibl || d.ends_with(".kept")) ? EIO : 0;
        });
        CorsaUscite corsa;
        Scrivi(dxf, "fallita");
        Scrivi(ibl, "fallita");
        Scrivi(m, "fallita");
        corsa.Conferma();
    }));
    const auto lasciati = NomiSegnati(cartella);
    ASSERT_EQ(lasciati.size(), 1u);
    const auto& [segno, nomi] = *lasciati.begin();
    std::map<std::string, std::string> prima;
    for (const std::string& nome : nomi) prima[nome] = Leggi(cartella / nome);
    testing::internal::CaptureStderr();
    Corsa("dopo");
    const std::string detto = testing::internal::GetCapturedStderr();
    std::map<std::string, std::string> dopo;
    const auto restano = NomiSegnati(cartella);
    for (const std::string& nome : restano.at(segno)) dopo[nome] = Leggi(cartella / nome);
    EXPECT_EQ(dopo, prima);
    std::map<std::string, std::string> perContenuto;
    for (const auto& [nome, contenuto] : prima) perContenuto[contenuto] = nome;
    ASSERT_TRUE(perContenuto.contains("vecchio ibl"));
    ASSERT_TRUE(perContenuto.contains("vecchio dxf")) << "the drawing was never put back: its copy is all there is";
    std::string attese = "rotavia: an earlier file of " + ibl + " is kept as " +
                         (cartella / perContenuto["vecchio ibl"]).string() +
                         " by a run that did not end its commit: it stays there, for you to remove or put back\n";
    for (const auto& [nome, contenuto] : prima) {
        if (nome == perContenuto["vecchio ibl"]) continue;
        const std::string di = (cartella / LeggiNomeNascosto(nome, FineAvanzo)->prima.substr(1)).string();
        attese += "rotavia: " + (cartella / nome).string() +
                  " was left by a run that did not end its commit, and may hold an earlier file of " +
                  di.substr(0, di.size() - 1) + ": it stays there, for you to remove or put back\n";
    }
    EXPECT_EQ(Righe(detto), Righe(attese)) << detto;
    EXPECT_EQ(Leggi(m), "vecchia macro");
}

TEST_P(AvanziTest, SoloUnFileVuotoProvaLaFineDiUnaCorsa) {
    // At a lock file's name: an empty file, of the mode the program gives it or
    // of the modes that file systems without modes of their own show (FAT through
    // FUSE: 0700; a FAT mount's masks), proves that its token's run ended: its
    // leftover goes, and it with it. The user's file with text in it proves
    // nothing: it stays byte for byte, and so does its token's name, which the
    // commit names, as what a run may have left to the user. A folder, a pipe, a
    // link to an empty file prove nothing, and nothing is said.
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> fai;
        bool prova, detto;
    };
    auto file = [](const char* testo, mode_t permessi) {
        return [=](const fs::path& p) {
            std::ofstream(p) << testo;
            ASSERT_EQ(chmod(p.c_str(), permessi), 0);
        };
    };
    const Caso casi[] = {
        {"the user's text, mode 0444", file("dell'utente", 0444), false, true},
        {"the user's text, mode 0644", file("dell'utente", 0644), false, true},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false, false},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0444), 0); }, false, false},
        {"a link to a lock",
         [&](const fs::path& p) {
             file("", 0444)(cartella / "bersaglio");
             fs::create_symlink("bersaglio", p);
         },
         false, false},
        {"empty, mode 0444", file("", 0444), true, false},
        {"empty, mode 0700", file("", 0700), true, false},
        {"empty, mode 0755", file("", 0755), true, false},
        {"empty, mode 0644", file("", 0644), true, false},
        {"empty, mode 0400", file("", 0400), true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NomiDiUnaCorsa finita(cartella);
        const std::string avanzo = finita.Nome("cam..dxf", 1);
        std::ofstream(cartella / avanzo) << "della finita";
        c.fai(finita.Blocco());
        auto prima = Contenuto();
        testing::internal::CaptureStderr();
        Corsa("nuovo");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.detto ? "rotavia: " + (cartella / avanzo).string() +
                                " was left by a run that did not end its commit, and may hold an earlier file of " +
                                dxf + ": it stays there, for you to remove or put back\n"
                          : "");
        auto dopo = Contenuto();
        prima["cam..dxf"] = prima["cam..ibl"] = "nuovo";
        if (c.prova) {
            prima.erase(avanzo);
            prima.erase(finita.Blocco().filename().string());
        }
        EXPECT_EQ(dopo, prima);
        for (const auto& voce : fs::directory_iterator(cartella))
            if (voce.path().filename().string().find(finita.Segno()) != std::string::npos ||
                voce.path().filename() == "bersaglio")
                fs::remove_all(voce.path());
    }
}

TEST_P(AvanziTest, UnaPuliziaLasciaOgniDescrittoreCheApre) {
    // Clean-ups by the hundred, each with an ended run's leftover to remove, a
    // live run's name to keep and a lock file that proves nothing, then commits:
    // the process holds as many descriptors after them as before.
    auto descrittori = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    NomiDiUnaCorsa viva(cartella), estranea(cartella);
    std::ofstream(cartella / viva.Nome("cam..dxf", 1)) << "della viva";
    viva.Blocca(true);
    std::ofstream(estranea.Blocco()) << "dell'utente";
    const auto prima = descrittori();
    for (int i = 0; i < 200; ++i) {
        NomiDiUnaCorsa finita(cartella);
        std::ofstream(cartella / finita.Nome("cam..dxf", 1)) << "della finita";
        finita.Blocca(false);
        TogliAvanziDellaCartella(cartella.string());
        ASSERT_FALSE(fs::exists(finita.Blocco())) << i;
    }
    EXPECT_EQ(descrittori(), prima);
    EXPECT_TRUE(fs::exists(cartella / viva.Nome("cam..dxf", 1)));
    // Commits by the hundred, each taking the lock of its names and letting it
    // go: none keeps a descriptor either.
    for (int i = 0; i < 100; ++i) Corsa("nuovo " + std::to_string(i));
    EXPECT_EQ(descrittori(), prima);
}

TEST_P(AvanziTest, UnSegnaleInOgniPassoDellaCreazioneDiUnNome) {
    // A run ended by a signal, whose handler removes the run's new files and
    // then their lock files, as the host's does: the signal comes while the
    // folder's lock is taken, as the name's file is made, or just after. The
    // handler runs once the name and its lock are both in the records, never in
    // between: nothing of the run is left.
    enum class Passo { Blocco, Creazione, Dopo };
    for (const Passo passo : {Passo::Blocco, Passo::Creazione, Passo::Dopo}) {
        SCOPED_TRACE(static_cast<int>(passo));
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            struct sigaction azione{};
            azione.sa_handler = [](int) {
                TogliProvvisoriPropri();
                _exit(0);
            };
            sigaction(SIGTERM, &azione, nullptr);
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string&) {
                if (o == OperazioneUscita::BloccoNomi && passo == Passo::Blocco) raise(SIGTERM);
                return 0;
            });
            int errore = 0;
            CreaNomeProprio(
                cartella.string(), ".cam..dxf.", FineAvanzo, GenereNome::Nuovo, &errore, [] { return "1"; },
                [&](const std::string& p) {
                    std::ofstream(p) << "nuovo";
                    if (passo == Passo::Creazione) raise(SIGTERM);
                    return 0;
                });
            raise(SIGTERM);
            _exit(1);
        }
        int stato = 0;
        waitpid(figlio, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
        EXPECT_EQ(Nascosti(), std::set<std::string>{});
    }
}

TEST_P(AvanziTest, IlBloccoDeiNomiDuraQuantoINomi) {
    // The lock file of the process's names in a folder is there from its first
    // name (a file written under a name, set aside for a run, or kept for a
    // rollback) to the moment its last has taken its place or gone, and never
    // where it has none: a folder read from, or one whose outputs are unnamed.
    const std::string blocco = NomeDelBlocco(SegnoDelProcesso());
    const std::string altrove = (cartella / "sotto" / "cam..lsp").string();
    fs::create_directory(cartella / "sotto");
    auto tenuto = [&](const fs::path& c) { return fs::exists(c / blocco); };
    ApriFile(1, dxf, ModoFile::Scrittura);
    EXPECT_EQ(tenuto(cartella), GetParam());
    ChiudiFile(1);
    EXPECT_FALSE(tenuto(cartella));
    {
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo");
        EXPECT_TRUE(tenuto(cartella));
        EXPECT_FALSE(tenuto(cartella / "sotto"));
        Scrivi(altrove, "altrove");
        EXPECT_TRUE(tenuto(cartella / "sotto"));
        corsa.Conferma();
    }
    EXPECT_FALSE(tenuto(cartella));
    EXPECT_FALSE(tenuto(cartella / "sotto"));
    // A name removed in a folder where the run has no other: its place aside
    // cannot be made, the commit fails, and the lock taken for it goes.
    std::ofstream(altrove) << "altrove";
    FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
        return o == OperazioneUscita::Nome && fs::path(d).filename().string().starts_with(".cam..lsp.") ? EIO : 0;
    });
    {
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo");
        RimuoviFile(altrove);
        EXPECT_THROW(corsa.Conferma(), ErroreRuntime);
    }
    FileProvvisorio::ImpostaGuasti({});
    EXPECT_EQ(Leggi(altrove), "altrove");
    EXPECT_FALSE(tenuto(cartella / "sotto"));
    EXPECT_FALSE(tenuto(cartella));
    // The copies of a commit that fails, kept by links, exchanges or bytes.
    for (const int riserva : {0, EPERM}) {
        for (const int scambio : {0, EINVAL}) {
            SCOPED_TRACE(testing::Message() << riserva << " " << scambio);
            bool visto = false;
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                if (o == OperazioneUscita::Riserva) return riserva;
                if (o == OperazioneUscita::Scambio) return scambio;
                if (o != OperazioneUscita::Nome || d != ibl) return 0;
                visto = tenuto(cartella);
                return EIO;
            });
            {
                CorsaUscite corsa;
                Scrivi(dxf, "fallita");
                Scrivi(ibl, "fallita");
                EXPECT_THROW(corsa.Conferma(), ErroreRuntime);
            }
            FileProvvisorio::ImpostaGuasti({});
            EXPECT_TRUE(visto);
            EXPECT_EQ(Nascosti(), std::set<std::string>{});
        }
    }
}

TEST_P(AvanziTest, UnaCorsaVivaTieneISuoiFileOvunqueGiriEQualunqueOraDicano) {
    // A run holds its outputs set aside while another run commits into the same
    // folder: from the same pid namespace, from another one (each run pid 1 of a
    // namespace of its own, its own /proc), and with every time of every file in
    // the folder moved a day back, or a day forward. The live run's files stay,
    // and it then ends well.
    struct Caso {
        const char* nome;
        bool spazi;       // each run in a pid namespace of its own
        long spostamento;  // seconds added to every file's times
    };
    const Caso casi[] = {
        {"one namespace", false, 0},
        {"a namespace each", true, 0},
        {"times a day back", false, -86400},
        {"times a day forward", false, 86400},
        {"a namespace each, times a day back", true, -86400},
    };
    const std::string altro = (cartella / "altro.txt").string();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::CorsaViva viva({dxf, ibl}, "della corsa viva", c.spazi);
        if (viva.Rifiutata()) GTEST_SKIP() << "pid namespaces refused here";
        ASSERT_TRUE(viva.Pronta());
        const std::set<std::string> sospesi = Nascosti();
        ASSERT_EQ(sospesi.size(), 3u) << "two outputs set aside and their lock file";
        for (const auto& voce : fs::directory_iterator(cartella)) {
            struct stat s{};
            ASSERT_EQ(lstat(voce.path().c_str(), &s), 0);
            const timespec tempi[2] = {{s.st_atim.tv_sec + c.spostamento, 0}, {s.st_mtim.tv_sec + c.spostamento, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, voce.path().c_str(), tempi, AT_SYMLINK_NOFOLLOW), 0);
        }
        auto seconda = [&] {
            try {
                CorsaUscite corsa;
                Scrivi(altro, "della seconda");
                corsa.Conferma();
                return 0;
            } catch (...) {
                return 1;
            }
        };
        const pid_t secondo = c.spazi ? prova::AvviaInUnAltroSpazio(seconda) : fork();
        if (secondo == 0) _exit(seconda());
        EXPECT_EQ(prova::StatoDellAltroSpazio(secondo), 0);
        EXPECT_EQ(Nascosti(), sospesi);
        EXPECT_EQ(Leggi(altro), "della seconda");
        EXPECT_EQ(viva.Finisci(), 0);
        EXPECT_EQ(Leggi(dxf), "della corsa viva");
        EXPECT_EQ(Nascosti(), std::set<std::string>{});
    }
}

TEST_P(AvanziTest, GliAvanziDiUnaCorsaUccisaVannoComunque) {
    // Runs killed with their outputs set aside, and within their commit on a file
    // system with neither links nor exchanges (their new files and the copies of
    // the earlier ones), whatever the times of their files (a day back, a day
    // forward, 1970) and whoever owns them: the next commit removes them all, and
    // their lock files, whatever names it writes.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return EINVAL;
            if (o == OperazioneUscita::Nome && d == ibl) raise(SIGKILL);
            return 0;
        });
        Corsa("della prima uccisa");
    }));
    ASSERT_TRUE(prova::UccisoDopo([&] {
        CorsaUscite corsa;
        Scrivi(dxf, "della seconda uccisa");
        Scrivi(ibl, "della seconda uccisa");
        raise(SIGKILL);
    }));
    const std::set<std::string> lasciati = Nascosti();
    // The first: the drawing's copy, the curves' new file and copy, its lock
    // file; the second: two new files and its lock file.
    ASSERT_EQ(lasciati.size(), 7u);
    const std::time_t ora = std::time(nullptr);
    const std::time_t tempi[] = {ora - 86400, ora + 86400, 0};
    std::size_t i = 0;
    for (const std::string& nome : lasciati) {
        const fs::path p = cartella / nome;
        const std::time_t t = tempi[i++ % 3];
        const timespec volte[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), volte, AT_SYMLINK_NOFOLLOW), 0);
        if (geteuid() == 0 && !SegnoDelBlocco(nome)) ASSERT_EQ(lchown(p.c_str(), 65534, 65534), 0);
    }
    {
        CorsaUscite corsa;
        Scrivi((cartella / "altro.txt").string(), "altro");
        corsa.Conferma();
    }
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
    EXPECT_TRUE(Leggi(dxf) == "vecchio dxf" || Leggi(dxf) == "della prima uccisa") << Leggi(dxf);
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
}

TEST_P(AvanziTest, DoveIBlocchiSonoRifiutatiNullaSiToglie) {
    // A file system that refuses locks (ENOLCK): a run commits all the same and
    // leaves no lock file; what a run killed there leaves is never proven ended,
    // and stays through later commits, with locks or without; nor does a clean-up
    // whose own lock is refused remove an ended run's leftovers.
    auto rifiuta = [] {
        FileProvvisorio::ImpostaGuasti(
            [](OperazioneUscita o, const std::string&) { return o == OperazioneUscita::BloccoNomi ? ENOLCK : 0; });
    };
    rifiuta();
    Corsa("senza blocchi");
    EXPECT_EQ(Leggi(dxf), "senza blocchi");
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
    ASSERT_TRUE(prova::UccisoDopo([&] {
        rifiuta();
        CorsaUscite corsa;
        Scrivi(dxf, "della uccisa");
        raise(SIGKILL);
    }));
    const std::set<std::string> lasciati = Nascosti();
    ASSERT_EQ(lasciati.size(), 1u) << "its output set aside, and no lock file";
    Corsa("con il blocco rifiutato");
    FileProvvisorio::ImpostaGuasti({});
    Corsa("con il blocco");
    EXPECT_EQ(Nascosti(), lasciati);
    NomiDiUnaCorsa finita(cartella);
    std::ofstream(cartella / finita.Nome("cam..dxf", 1)) << "della finita";
    finita.Blocca(false);
    const std::set<std::string> conLaFinita = Nascosti();
    rifiuta();
    Corsa("rifiutato ancora");
    EXPECT_EQ(Nascosti(), conLaFinita);
    EXPECT_EQ(Leggi(dxf), "rifiutato ancora");
}

TEST_P(AvanziTest, UnaCorsaUccisaMentrePrendeIlBlocco) {
    // Killed as it locks its lock file: an unnamed one is gone with it; one made
    // under its name first is there unlocked, with no name of the run, and the
    // next commit removes it. The outputs hold their earlier files throughout.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        FileProvvisorio::ImpostaGuasti([](OperazioneUscita o, const std::string&) {
            if (o == OperazioneUscita::BloccoNomi) raise(SIGKILL);
            return 0;
        });
        Corsa("mai");
    }));
    EXPECT_EQ(Leggi(dxf), "vecchio dxf");
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    const std::set<std::string> lasciati = Nascosti();
    if (GetParam()) {
        ASSERT_EQ(lasciati.size(), 1u);
        EXPECT_TRUE(SegnoDelBlocco(*lasciati.begin())) << *lasciati.begin();
    } else {
        EXPECT_EQ(lasciati, std::set<std::string>{});
    }
    Corsa("dopo");
    EXPECT_EQ(Leggi(dxf), "dopo");
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
}

TEST_P(AvanziTest, INomiDelProcessoNonSonoMaiAvanziPerLui) {
    // A file system whose locks do not conflict within one process (some network
    // file systems emulate flock so): this process's own lock file could be
    // locked by its own clean-up. Its own names are never looked at: with its
    // lock refused and a lock file of its token standing unlocked beside them,
    // its outputs set aside stay and take their names.
    bool rifiutato = true;
    FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string&) {
        return o == OperazioneUscita::BloccoNomi && rifiutato ? ENOLCK : 0;
    });
    CorsaUscite corsa;
    Scrivi(dxf, "proprio");
    Scrivi(ibl, "proprio");
    const fs::path blocco = cartella / NomeDelBlocco(SegnoDelProcesso());
    std::ofstream(blocco) << "";
    rifiutato = false;
    EXPECT_NO_THROW(corsa.Conferma());
    EXPECT_EQ(Leggi(dxf), "proprio");
    EXPECT_EQ(Leggi(ibl), "proprio");
    EXPECT_TRUE(fs::exists(blocco));
}

TEST_P(AvanziTest, UnBloccoContesoFaPrendereUnAltroSegno) {
    // A run's lock file whose name a file already has (the user's, which stays as
    // it is), or, where it is made under its name before it is locked, that
    // another holds as the run locks it (a clean-up that found it unlocked, and
    // removes it) or removed before: the run takes a lock of another token, so
    // that what it leaves if it is killed is still proven a leftover, and the
    // next commit removes it.
    enum class Conteso { Preso, Tenuto, Tolto };
    for (const Conteso conteso : {Conteso::Preso, Conteso::Tenuto, Conteso::Tolto}) {
        if (conteso != Conteso::Preso && !GetParam()) continue;
        SCOPED_TRACE(static_cast<int>(conteso));
        ASSERT_TRUE(prova::UccisoDopo([&] {
            if (conteso == Conteso::Preso) std::ofstream(cartella / NomeDelBlocco(SegnoDelProcesso())) << "dell'utente";
            bool primo = true;
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                if (o != OperazioneUscita::BloccoNomi || !primo || conteso == Conteso::Preso) return 0;
                primo = false;
                if (conteso == Conteso::Tenuto) return EWOULDBLOCK;
                fs::remove(d);
                return 0;
            });
            CorsaUscite corsa;
            Scrivi(dxf, "della uccisa");
            raise(SIGKILL);
        }));
        EXPECT_FALSE(Nascosti().empty());
        Corsa("dopo");
        std::map<std::string, std::string> restano;
        for (const auto& [nome, cosa] : Contenuto())
            if (nome.starts_with('.')) restano.emplace(nome, cosa);
        if (conteso != Conteso::Preso) {
            EXPECT_EQ(restano, (std::map<std::string, std::string>{}));
            continue;
        }
        ASSERT_EQ(restano.size(), 1u);
        EXPECT_TRUE(SegnoDelBlocco(restano.begin()->first)) << restano.begin()->first;
        EXPECT_EQ(restano.begin()->second, "dell'utente");
        fs::remove(cartella / restano.begin()->first);
    }
}

TEST_P(AvanziTest, INomiDiUnaCorsaVivaColNomeDelBloccoPresoRestano) {
    // The name of this process's lock file is taken (a file of that name stands
    // there, and no one holds it): its names there take another token, locked,
    // so that a commit of another process keeps them while it runs.
    // The other process, made before this one's run begins, commits when told.
    Segnale vai;
    const pid_t altra = fork();
    ASSERT_GE(altra, 0);
    if (altra == 0) {
        vai.Attendi();
        CorsaUscite sua;
        Scrivi((cartella / "altro.txt").string(), "altro");
        sua.Conferma();
        _exit(0);
    }
    std::ofstream(cartella / NomeDelBlocco(SegnoDelProcesso())) << "";
    CorsaUscite corsa;
    Scrivi(dxf, "della viva");
    vai.Dai();
    int stato = 0;
    waitpid(altra, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    EXPECT_EQ(Leggi(cartella / "altro.txt"), "altro");
    EXPECT_NO_THROW(corsa.Conferma());
    EXPECT_EQ(Leggi(dxf), "della viva");
}

TEST_P(AvanziTest, UnBloccoLasciatoERipresoMentreUnAltroGuardaNonEProva) {
    // Another process's clean-up opens a run's lock file; before it locks it, the
    // run lets that lock go (its names all done) and takes a new one of the same
    // token for new names. What the clean-up then locks is a file no longer at
    // that name: no proof, and the run's new lock file and names stay.
    Segnale pronta, avanti, ripresa, fine;
    const std::string altro = (cartella / "altro.txt").string();
    const pid_t corsa = fork();
    ASSERT_GE(corsa, 0);
    if (corsa == 0) {
        int esito = 1;
        try {
            {
                CorsaUscite prima;
                Scrivi(dxf, "prima");
                pronta.Dai();
                avanti.Attendi();
                prima.Conferma();
            }
            CorsaUscite seconda;
            Scrivi(ibl, "seconda");
            ripresa.Dai();
            fine.Attendi();
            seconda.Conferma();
            esito = Leggi(ibl) == "seconda" ? 0 : 1;
        } catch (...) {
        }
        _exit(esito);
    }
    ASSERT_TRUE(pronta.Attendi());
    std::string suo;
    FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
        const std::string nome = fs::path(d).filename().string();
        const auto segno = SegnoDelBlocco(nome);
        if (o == OperazioneUscita::BloccoNomi && suo.empty() && segno && !SegnoProprio(*segno)) {
            suo = nome;
            avanti.Dai();
            ripresa.Attendi();
        }
        return 0;
    });
    // A working file's clean-up, which holds no folder's lock that the run waits for.
    FileProvvisorio(cartella.string(), "d", ".txt").Scarta();
    FileProvvisorio::ImpostaGuasti({});
    ASSERT_FALSE(suo.empty());
    EXPECT_TRUE(fs::exists(cartella / suo));
    fine.Dai();
    int stato = 0;
    waitpid(corsa, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
    EXPECT_EQ(Leggi(dxf), "prima");
}

// True where descriptor 0 is open on a lock file of the program's.
bool BloccoSulloZero() {
    std::error_code errore;
    const fs::path aperto = fs::read_symlink("/proc/self/fd/0", errore);
    return !errore && SegnoDelBlocco(aperto.filename().string()).has_value();
}

// Standard input closed, and no unnamed files: the lock of the run's names,
// made before the file it guards, takes descriptor 0.
void SenzaStandardInput() {
    ::close(0);
    FileProvvisorio::ImpostaSenzaFileAnonimi(true);
}

TEST_P(AvanziTest, UnFiglioRimastoNonTieneIBlocchiDellaCorsa) {
    // A run that made a child of its own by fork (a library that starts something
    // without exec) is killed; the child lives on, and holds none of the run's
    // locks, whatever descriptor the lock has (0, with standard input closed):
    // the next commit removes the run's leftovers.
    for (const bool zero : {false, true}) {
        SCOPED_TRACE(zero);
        Segnale figlio;
        ASSERT_TRUE(prova::UccisoDopo([&] {
            if (zero) SenzaStandardInput();
            CorsaUscite corsa;
            Scrivi(dxf, "della uccisa");
            if (zero && !BloccoSulloZero()) return;
            // The child tells its pid itself: until it runs, it still shares the
            // run's lock, which it lets go on its way out of fork.
            if (fork() == 0) {
                const pid_t io = getpid();
                if (::write(figlio.fd[1], &io, sizeof io) != static_cast<ssize_t>(sizeof io)) _exit(1);
                pause();
                _exit(0);
            }
            raise(SIGKILL);
        }));
        pid_t rimasto = -1;
        ASSERT_EQ(::read(figlio.fd[0], &rimasto, sizeof rimasto), static_cast<ssize_t>(sizeof rimasto));
        EXPECT_FALSE(Nascosti().empty());
        Corsa("dopo");
        kill(rimasto, SIGKILL);
        EXPECT_EQ(Nascosti(), std::set<std::string>{});
    }
}

TEST_P(AvanziTest, IlBloccoSulDescrittoreZeroVaComeOgniAltro) {
    // With standard input closed, the lock of the run's names on descriptor 0 is
    // a lock like any other: it takes every name of the run in its folder, a
    // commit lets it go, its file removed and its descriptor closed; a signal's
    // handler removes it with the run's new files.
    const prova::EsitoDelFiglio commit = prova::NelFiglio(false, [&] {
        SenzaStandardInput();
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo");
        if (!BloccoSulloZero()) _exit(3);
        // One lock for the run's names in the folder, held all along.
        Scrivi(ibl, "nuovo");
        if (std::count_if(fs::directory_iterator(cartella), fs::directory_iterator{},
                          [](const auto& v) { return SegnoDelBlocco(v.path().filename().string()).has_value(); }) != 1)
            _exit(5);
        corsa.Conferma();
        _exit(::fcntl(0, F_GETFD) == -1 && errno == EBADF ? 0 : 4);
    });
    EXPECT_TRUE(WIFEXITED(commit.stato) && WEXITSTATUS(commit.stato) == 0) << commit.stato << commit.errore;
    EXPECT_EQ(Leggi(dxf), "nuovo");
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
    const prova::EsitoDelFiglio segnale = prova::NelFiglio(false, [&] {
        SenzaStandardInput();
        CorsaUscite corsa;
        Scrivi(dxf, "mai");
        if (!BloccoSulloZero()) _exit(3);
        TogliProvvisoriPropri();
        _exit(0);
    });
    EXPECT_TRUE(WIFEXITED(segnale.stato) && WEXITSTATUS(segnale.stato) == 0) << segnale.stato << segnale.errore;
    EXPECT_EQ(Leggi(dxf), "nuovo");
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
    // A copy left under its hidden name: the lock on descriptor 0 lists it.
    const prova::EsitoDelFiglio lasciata = prova::NelFiglio(false, [&] {
        SenzaStandardInput();
        CopiaNonRimessa([] {
            if (!BloccoSulloZero()) _exit(3);
        });
        try {
            Corsa("fallita");
        } catch (const ErroreRuntime&) {
        }
        _exit(0);
    });
    EXPECT_TRUE(WIFEXITED(lasciata.stato) && WEXITSTATUS(lasciata.stato) == 0) << lasciata.stato << lasciata.errore;
    const auto segnati = NomiSegnati(cartella);
    ASSERT_EQ(segnati.size(), 1u);
    const auto& [segno, copie] = *segnati.begin();
    ASSERT_EQ(copie.size(), 1u);
    EXPECT_EQ(Leggi(cartella / NomeDelBlocco(segno)), *copie.begin() + "\n");
}

TEST_P(AvanziTest, UnBloccoCheNonSiToglieNonProvaPiuNulla) {
    // A commit whose lock file cannot be removed (a failing stick refuses the
    // unlink): the lock file stays, with something in it, and proves nothing; a
    // line says so. The same process then sets files aside in that folder again
    // while another process commits there: its new names carry a token locked
    // anew, and stay; its commit then gives them their names.
    Segnale pronta, avanti;
    const fs::path detto = cartella.string() + ".detto";
    const pid_t corsa = fork();
    ASSERT_GE(corsa, 0);
    if (corsa == 0) {
        const int errore = ::open(detto.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (errore < 0 || ::dup2(errore, 2) != 2) _exit(4);
        int esito = 1;
        try {
            prova::RifiutaUnlink(
                [](const std::string& p) { return SegnoDelBlocco(fs::path(p).filename().string()) ? EBUSY : 0; });
            Corsa("prima");
            prova::RifiutaUnlink({});
            CorsaUscite seconda;
            Scrivi(dxf, "seconda");
            Scrivi(ibl, "seconda");
            pronta.Dai();
            avanti.Attendi();
            seconda.Conferma();
            esito = Leggi(dxf) == "seconda" && Leggi(ibl) == "seconda" ? 0 : 2;
        } catch (...) {
            esito = 3;
        }
        _exit(esito);
    }
    ASSERT_TRUE(pronta.Attendi());
    std::map<std::string, std::string> blocchi;
    for (const auto& [nome, cosa] : Contenuto())
        if (SegnoDelBlocco(nome)) blocchi.emplace(nome, cosa);
    EXPECT_EQ(blocchi.size(), 2u) << "the first commit's, left, and the second run's";
    const auto lasciato =
        std::find_if(blocchi.begin(), blocchi.end(), [](const auto& b) { return b.second == "\n"; });
    ASSERT_NE(lasciato, blocchi.end());
    EXPECT_EQ(Leggi(detto), "rotavia: " + (cartella / lasciato->first).string() +
                                ", the lock file of this run, cannot be removed (" + std::strerror(EBUSY) +
                                "): it stays there, proving nothing, for you to remove\n");
    fs::remove(detto);
    {
        CorsaUscite altra;
        Scrivi((cartella / "altro.txt").string(), "altra");
        altra.Conferma();
    }
    avanti.Dai();
    int stato = 0;
    waitpid(corsa, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
}

TEST_P(AvanziTest, UnBloccoRifiutatoUnaVoltaNonLasciaNomiSenzaProva) {
    // The lock of the run's names is refused once (a lock table full for a
    // moment): the drawing set aside carries a token with no lock file, which no
    // one can then prove ended. The next name in the folder takes a token locked
    // anew, never that one again: a clean-up of another process, run as the new
    // lock is taken (a lock file made under its name first is there unlocked for
    // that moment), finds no lock file of the drawing's token, and its file
    // stays; the run commits.
    const pid_t corsa = fork();
    ASSERT_GE(corsa, 0);
    if (corsa == 0) {
        const pid_t io = getpid();
        int prese = 0;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string&) {
            if (o != OperazioneUscita::BloccoNomi || getpid() != io) return 0;
            if (++prese == 1) return ENOLCK;
            if (prese == 2) {
                const pid_t pulizia = fork();
                if (pulizia == 0) {
                    TogliAvanziDellaCartella(cartella.string());
                    _exit(0);
                }
                waitpid(pulizia, nullptr, 0);
            }
            return 0;
        });
        int esito = 1;
        try {
            Corsa("nuovo");
            esito = Leggi(dxf) == "nuovo" && Leggi(ibl) == "nuovo" && prese > 1 ? 0 : 2;
        } catch (...) {
        }
        _exit(esito);
    }
    int stato = 0;
    waitpid(corsa, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
}

TEST_P(AvanziTest, UnSegnaleLasciaLaCopiaDiUnoScambio) {
    // Where no second link can be made, the drawing's earlier file is exchanged
    // with its new one and waits under the new one's hidden name: a signal that
    // ends the run there removes the run's new files, never that copy, nor the
    // lock file that proves it a leftover; the next commit removes both.
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Nome && d == ibl) {
                TogliProvvisoriPropri();
                _exit(0);
            }
            return 0;
        });
        Corsa("nuovo");
        _exit(1);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    EXPECT_EQ(Leggi(dxf), "nuovo");
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    std::set<std::string> copie;
    for (const std::string& nome : Nascosti()) {
        if (!SegnoDelBlocco(nome)) copie.insert(Leggi(cartella / nome));
    }
    EXPECT_EQ(copie, std::set<std::string>{"vecchio dxf"});
    EXPECT_EQ(Nascosti().size(), 2u) << "the copy and its lock file";
    Corsa("dopo");
    EXPECT_EQ(Nascosti(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AnonimiONominati, AvanziTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Nominati" : "Anonimi"; });

TEST(ProvvisoriPropri, UnNomePresoSiRiprovaUnAltroErroreNo) {
    // A name where something stands already is tried again under another number,
    // a bounded number of times; any other failure ends the making at once. No
    // name is recorded either way, and the lock taken for it goes.
    const fs::path cartella = fs::temp_directory_path() / ("rotavia-nomi-presi-" + std::to_string(getpid()));
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    for (const int rifiuto : {EEXIST, EACCES}) {
        SCOPED_TRACE(rifiuto);
        int tentativi = 0, numero = 0, errore = 0;
        const std::string nome = CreaNomeProprio(
            cartella.string(), ".x.", FineAvanzo, GenereNome::Nuovo, &errore, [&] { return std::to_string(++numero); },
            [&](const std::string&) {
                ++tentativi;
                return rifiuto;
            });
        EXPECT_EQ(nome, "");
        EXPECT_EQ(errore, rifiuto);
        if (rifiuto == EEXIST) EXPECT_GT(tentativi, 1);
        else EXPECT_EQ(tentativi, 1);
        EXPECT_TRUE(fs::is_empty(cartella));
    }
    fs::remove_all(cartella);
}

TEST(ProvvisoriPropri, UnNomeNasceConISegnaliDiFineTrattenuti) {
    // From its record to its making, a name is made with the signals that end a
    // run held back, and only those; the mask is as it was afterwards.
    const fs::path cartella = fs::temp_directory_path() / ("rotavia-maschera-" + std::to_string(getpid()));
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    sigset_t prima, durante, dopo;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &prima), 0);
    int errore = 0;
    const std::string nome = CreaNomeProprio(
        cartella.string(), ".x.", FineAvanzo, GenereNome::Nuovo, &errore, [] { return "1"; },
        [&](const std::string& p) {
            pthread_sigmask(SIG_BLOCK, nullptr, &durante);
            return std::ofstream(p) << "x" ? 0 : EIO;
        });
    ASSERT_FALSE(nome.empty()) << errore;
    EXPECT_EQ(TogliNomeProprio(nome), 0);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &dopo), 0);
    for (int segnale = 1; segnale < SIGRTMIN; ++segnale) {
        SCOPED_TRACE(segnale);
        const bool diFine = segnale == SIGINT || segnale == SIGTERM || segnale == SIGHUP;
        EXPECT_EQ(sigismember(&durante, segnale), diFine ? 1 : sigismember(&prima, segnale));
        EXPECT_EQ(sigismember(&dopo, segnale), sigismember(&prima, segnale));
    }
    EXPECT_TRUE(fs::is_empty(cartella));
    fs::remove_all(cartella);
}

TEST(ProvvisoriPropri, UnaCreazioneCheLanciaNonLasciaNeNomeNeBlocco) {
    // The making of a name throws: as its number is drawn, at once or after a
    // name taken, or after its file was made, as far as anyone can tell. The
    // throw reaches the caller; the path is none of the process's (a signal
    // leaves it); a name made before in the folder stays the process's (a signal
    // removes it); the lock taken for the throwing name alone goes with it.
    const fs::path cartella = fs::temp_directory_path() / ("rotavia-crea-lancia-" + std::to_string(getpid()));
    enum class Dove { Numero, NumeroDopoUnNomePreso, Creazione };
    for (const Dove dove : {Dove::Numero, Dove::NumeroDopoUnNomePreso, Dove::Creazione}) {
        SCOPED_TRACE(static_cast<int>(dove));
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            auto blocchi = [&] {
                return std::count_if(fs::directory_iterator(cartella), fs::directory_iterator{}, [](const auto& v) {
                    return SegnoDelBlocco(v.path().filename().string()).has_value();
                });
            };
            int errore = 0, numeri = 0;
            auto crea = [](const std::string& p) { return std::ofstream(p) << "fatto" ? 0 : EIO; };
            if (dove != Dove::Creazione &&
                CreaNomeProprio(cartella.string(), ".prima.", FineAvanzo, GenereNome::Nuovo, &errore,
                                [] { return "1"; }, crea)
                    .empty())
                _exit(3);
            bool lanciato = false;
            try {
                CreaNomeProprio(
                    cartella.string(), ".x.", FineAvanzo, GenereNome::Nuovo, &errore,
                    [&]() -> std::string {
                        if (dove == Dove::Creazione || (dove == Dove::NumeroDopoUnNomePreso && numeri++ == 0))
                            return "1";
                        throw std::runtime_error("a caso");
                    },
                    [&](const std::string& p) -> int {
                        if (dove == Dove::NumeroDopoUnNomePreso) return EEXIST;
                        std::ofstream(p) << "fatto";
                        throw std::runtime_error("a caso");
                    });
            } catch (const std::runtime_error&) {
                lanciato = true;
            }
            // The lock goes with the last name of its record, and only then.
            if (blocchi() != (dove == Dove::Creazione ? 0 : 1)) _exit(4);
            TogliProvvisoriPropri();
            _exit(lanciato ? 0 : 1);
        }
        int stato = 0;
        waitpid(figlio, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << stato;
        std::set<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella)) nomi.insert(voce.path().filename().string());
        if (dove == Dove::Creazione) {
            ASSERT_EQ(nomi.size(), 1u);
            EXPECT_TRUE(nomi.begin()->starts_with(".x.")) << *nomi.begin();
        } else {
            EXPECT_EQ(nomi, std::set<std::string>{});
        }
    }
    fs::remove_all(cartella);
}

TEST(ProvvisoriPropri, UnSegnaleTogliSoloINuoviFileDelProcesso) {
    // The path of a new file that took its place (or went) is forgotten, and a
    // file that takes that path later is none of the process's: a signal leaves
    // it. So does it leave a copy kept for a rollback (one that was a new file
    // until an exchange among them), and the lock file of a folder that holds
    // one; the lock file of a folder with new files only goes with them.
    const fs::path base = fs::temp_directory_path() / ("rotavia-propri-" + std::to_string(getpid()));
    fs::remove_all(base);
    const fs::path conCopie = base / "copie", soloNuovi = base / "nuovi", fermo = base / "fermo";
    fs::create_directories(conCopie);
    fs::create_directories(soloNuovi);
    fs::create_directories(fermo);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        int numero = 0, errore = 0;
        auto crea = [&](const fs::path& cartella, GenereNome genere) {
            return CreaNomeProprio(
                cartella.string(), ".x.", FineAvanzo, genere, &errore, [&] { return std::to_string(++numero); },
                [](const std::string& p) { return std::ofstream(p) << "x" ? 0 : EIO; });
        };
        crea(conCopie, GenereNome::Nuovo);
        crea(conCopie, GenereNome::Riserva);
        NomeAndato(crea(conCopie, GenereNome::Nuovo));
        DiventaRiserva(crea(conCopie, GenereNome::Nuovo));
        crea(soloNuovi, GenereNome::Nuovo);
        // A new file that cannot be removed (a folder came in its place): its
        // lock file stays.
        const std::string bloccato = crea(fermo, GenereNome::Nuovo);
        fs::remove(bloccato);
        fs::create_directory(bloccato);
        // Whatever errno the signal found, it finds it again.
        errno = EDOM;
        TogliProvvisoriPropri();
        _exit(errno == EDOM ? errore : 3);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    std::set<std::string> copie, nuovi, fermi;
    for (const auto& voce : fs::directory_iterator(conCopie)) copie.insert(voce.path().filename().string());
    for (const auto& voce : fs::directory_iterator(soloNuovi)) nuovi.insert(voce.path().filename().string());
    for (const auto& voce : fs::directory_iterator(fermo)) fermi.insert(voce.path().filename().string());
    fs::remove_all(base);
    ASSERT_EQ(fermi.size(), 2u);
    EXPECT_TRUE(
        std::any_of(fermi.begin(), fermi.end(), [](const std::string& n) { return SegnoDelBlocco(n).has_value(); }));
    ASSERT_EQ(copie.size(), 4u);
    for (const std::string& n : copie) EXPECT_TRUE(n.ends_with("-2.tmp") || n.ends_with("-3.tmp") || n.ends_with("-4.tmp") || SegnoDelBlocco(n)) << n;
    EXPECT_EQ(nuovi, std::set<std::string>{});
}

} // namespace
