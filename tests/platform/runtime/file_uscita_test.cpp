// Output files appear whole or not at all: a write that fails (a full disk), a
// process killed while writing, or a run that gives up leaves the earlier file at
// the name byte for byte, and nothing else in its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>

#include "platform/runtime/BloccoCartelleUscita.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/ProvvisoriPropri.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "support/CartellaDiUscite.h"
#include "support/DiscoPieno.h"
#include "support/NelFiglio.h"
#include "support/ProcessoUcciso.h"
#include "support/Segnale.h"
#include "support/UccisaNellaConferma.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

using prova::DiscoPieno;
using prova::Segnale;

class FileUscitaTest : public prova::CartellaDiUscite {
protected:
    FileUscitaTest() : CartellaDiUscite("rotavia-uscita") {}
    void SetUp() override {
        CartellaDiUscite::SetUp();
        dxf = (cartella / "cam..dxf").string();
        std::ofstream(dxf, std::ios::binary) << "0\r\nSECTION\r\n0\r\nEOF\r\n";
    }
    // A run that writes the drawing anew and removes tolto, and commits.
    void ScriviETogli(const std::string& tolto) const {
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo dxf");
        RimuoviFile(tolto);
        corsa.Conferma();
    }
    // Writes a DXF body of some 200 KB on file 1.
    static void ScriviMolto() {
        for (int i = 0; i < 20000; ++i) StampaRiga(1, "10\r\n123.456");
    }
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
    // An unnamed file goes with the process; a named one stays, with the lock
    // file of the process's names, until the next commit into its folder, and
    // then goes.
    if (!GetParam()) EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
    else EXPECT_EQ(Nomi().size(), 3u);
    CorsaUscite corsa;
    ApriFile(1, dxf, ModoFile::Scrittura);
    StampaRiga(1, "EOF");
    ChiudiFile(1);
    corsa.Conferma();
    EXPECT_EQ(Leggi(dxf), "EOF\r\n");
    EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
}

TEST_P(FileUscitaTest, UnFileSostituitoTieneIPermessi) {
    fs::permissions(dxf, fs::perms::owner_read | fs::perms::owner_write);
    ApriFile(1, dxf, ModoFile::Scrittura);
    StampaRiga(1, "EOF");
    ChiudiFile(1);
    EXPECT_EQ(fs::status(dxf).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_P(FileUscitaTest, UnFileSostituitoTieneProprietarioEGruppo) {
    // A colleague's file (its owner and group not the runner's, set-id bits on)
    // in a folder that anyone may write. Root's new file takes its owner, group
    // and permissions; a member of its group's takes the group and the
    // permissions but is the member's own, so without the set-id bits, which
    // would be the member's. So without a run, in a run's commit, across file
    // systems (a copy beside the name), and for the copy of the earlier file that
    // a failed commit puts back.
    if (geteuid() != 0) GTEST_SKIP() << "another user's file is made by root";
    constexpr uid_t collega = 4242;
    constexpr gid_t gruppo = 4243;
    const std::string ibl = (cartella / "cam..ibl").string();
    fs::permissions(cartella, fs::perms::all, fs::perm_options::replace);
    enum class Via { Subito, Corsa, AltroFileSystem, CopiaRimessa };
    struct Caso {
        const char* nome;
        Via via;
    };
    const Caso casi[] = {
        {"without a run", Via::Subito},
        {"committed", Via::Corsa},
        {"across file systems", Via::AltroFileSystem},
        {"the copy of a failed commit put back", Via::CopiaRimessa},
    };
    for (const bool membro : {false, true}) {
        for (const Caso& c : casi) {
            // An unnamed file is made in its name's own folder: it never meets another file system.
            if (c.via == Via::AltroFileSystem && !GetParam()) continue;
            SCOPED_TRACE(std::string(membro ? "a member of the group, " : "root, ") + c.nome);
            fs::remove(dxf);
            std::ofstream(dxf, std::ios::binary) << vecchio;
            ASSERT_EQ(chown(dxf.c_str(), collega, gruppo), 0);
            ASSERT_EQ(chmod(dxf.c_str(), 06754), 0);
            const prova::EsitoDelFiglio figlio = prova::NelFiglio(false, [&] {
                if (membro && !prova::DiventaAltroUtente({gruppo})) _exit(2);
                int rinomine = 0;
                FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                    if (c.via == Via::CopiaRimessa) {
                        // No second link, no exchange: the earlier file's bytes are
                        // copied; the curves then fail, and the copy goes back.
                        if (o == OperazioneUscita::Riserva) return EPERM;
                        if (o == OperazioneUscita::Scambio) return EINVAL;
                        return o == OperazioneUscita::Nome && d == ibl ? EIO : 0;
                    }
                    const bool altrove = c.via == Via::AltroFileSystem && o == OperazioneUscita::Nome && d == dxf;
                    return altrove && rinomine++ == 0 ? EXDEV : 0;
                });
                try {
                    if (c.via == Via::Subito || c.via == Via::AltroFileSystem) {
                        ScriviFileIntero(dxf, "nuovo dxf");
                    } else {
                        CorsaUscite corsa;
                        Scrivi(dxf, "nuovo dxf");
                        if (c.via == Via::CopiaRimessa) Scrivi(ibl, "nuovo ibl");
                        corsa.Conferma();
                    }
                } catch (const ErroreRuntime& e) {
                    std::cerr << e.Description();
                }
            });
            if (WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 2) GTEST_SKIP() << "no second user here";
            ASSERT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato;
            EXPECT_EQ(figlio.errore.empty(), c.via != Via::CopiaRimessa) << figlio.errore;
            EXPECT_EQ(Leggi(dxf), c.via == Via::CopiaRimessa ? vecchio : "nuovo dxf");
            struct stat s{};
            ASSERT_EQ(lstat(dxf.c_str(), &s), 0);
            EXPECT_EQ(s.st_uid, membro ? 65534u : collega);
            EXPECT_EQ(s.st_gid, gruppo);
            EXPECT_EQ(s.st_mode & 07777, membro ? 0754u : 06754u);
            EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
        }
    }
    // A link of the colleague's at the name is replaced by a file of the runner's
    // own, of the usual permissions: what a link shows is none of a file's.
    const fs::path nuovo = cartella / "nuovo";
    std::ofstream(nuovo) << "";
    struct stat solito{};
    ASSERT_EQ(stat(nuovo.c_str(), &solito), 0);
    fs::remove(nuovo);
    fs::remove(dxf);
    fs::create_symlink("altrove", dxf);
    ASSERT_EQ(lchown(dxf.c_str(), collega, gruppo), 0);
    ScriviFileIntero(dxf, "nuovo dxf");
    struct stat s{};
    ASSERT_EQ(lstat(dxf.c_str(), &s), 0);
    EXPECT_TRUE(S_ISREG(s.st_mode));
    EXPECT_EQ(s.st_uid, geteuid());
    EXPECT_EQ(s.st_gid, getegid());
    EXPECT_EQ(s.st_mode & 07777, solito.st_mode & 07777);
}

TEST_P(FileUscitaTest, UnNuovoFileTienePermessiOvunqueSiaAperto) {
    // The permissions of the file replaced go to the new one however it is open:
    // an unnamed file on descriptor 0 (standard input closed), or a file closed to
    // be read back by its hidden name and opened again for the purpose, which
    // leaves no descriptor behind.
    auto descrittori = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    const prova::EsitoDelFiglio figlio = prova::NelFiglio(false, [&] {
        std::ofstream(dxf) << "vecchio";
        if (::chmod(dxf.c_str(), 0640) != 0) _exit(3);
        ::close(0);
        ScriviFileIntero(dxf, "nuovo");
        struct stat s{};
        _exit(::stat(dxf.c_str(), &s) == 0 && (s.st_mode & 07777) == 0640 ? 0 : 4);
    });
    EXPECT_TRUE(WIFEXITED(figlio.stato) && WEXITSTATUS(figlio.stato) == 0) << figlio.stato << figlio.errore;
    EXPECT_EQ(Leggi(dxf), "nuovo");
    ASSERT_EQ(chmod(dxf.c_str(), 0604), 0);
    const auto prima = descrittori();
    FileProvvisorio file = FileProvvisorio::Accanto(dxf);
    file.Scrivi("riletto");
    file.Chiudi();
    file.Sostituisci(dxf);
    EXPECT_EQ(descrittori(), prima);
    struct stat s{};
    ASSERT_EQ(stat(dxf.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0604u);
    EXPECT_EQ(Leggi(dxf), "riletto");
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
    // A read that fails after the open (a folder opens, and cannot be read) is no
    // empty file.
    try {
        ApriFile(1, cartella.string(), ModoFile::Lettura);
        FAIL() << "letto";
    } catch (const ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), ErrAccessoPercorso);
        EXPECT_EQ(e.Description().rfind("Path/File access error: '" + cartella.string() + "'", 0), 0u)
            << e.Description();
    }
    EXPECT_FALSE(FileAperto(1));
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
    // The completed files wait under hidden names of their own, beside the lock
    // file of the run's names, until the next commit into their folder, of any
    // name.
    EXPECT_EQ(Nomi().size(), 5u);
    CorsaUscite corsa;
    Scrivi((cartella / "altro.txt").string(), "altro");
    corsa.Conferma();
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl", "altro.txt"}));
}

TEST_P(FileUscitaTest, ITemporaneiDiUnaPassataUccisaSpariscono) {
    // The working files of a pass ("d" names, written and then renamed over the
    // file they rewrite) that a killed run left are removed by the next pass, with
    // the lock file of their run; a running process's, and names of another form,
    // stay.
    Segnale fatto, fine;
    const pid_t viva = fork();
    ASSERT_GE(viva, 0);
    if (viva == 0) {
        FileProvvisorio passata(cartella.string(), "d", ".txt");
        fatto.Dai();
        fine.Attendi();
        _exit(0);
    }
    ASSERT_TRUE(fatto.Attendi());
    // The running pass's file, "drotavia-<token>-<n>.txt", and its lock file.
    std::set<std::string> restano = Nomi();
    ASSERT_EQ(restano.size(), 3u);
    ASSERT_TRUE(prova::UccisoDopo([&] {
        FileProvvisorio passata(cartella.string(), "d", ".txt");
        passata.Scrivi("X1\r\n");
        raise(SIGKILL);
    }));
    ASSERT_EQ(Nomi().size(), restano.size() + 2);
    // A killed pass of another letter: its file and lock file stay through the
    // "d" pass, which does not know its form, and go with the next pass of its own.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        FileProvvisorio passata(cartella.string(), "a", ".txt");
        raise(SIGKILL);
    }));
    std::set<std::string> diA;
    for (const std::string& nome : Nomi()) {
        const auto letto = LeggiNomeSegnato(nome, ".txt");
        if (letto && letto->prima == "a") diA = {nome, NomeDelBlocco(letto->segno)};
    }
    ASSERT_EQ(diA.size(), 2u);
    restano.insert(diA.begin(), diA.end());
    for (const std::string& nome : std::vector<std::string>{"d" + std::to_string(getpid()) + "-5.txt", "d4242.txt",
                                                            "dati.txt", "d1-2.txt.bak"}) {
        std::ofstream(cartella / nome) << "x";
        restano.insert(nome);
    }
    FileProvvisorio passata(cartella.string(), "d", ".txt");
    std::set<std::string> attesi = restano;
    attesi.insert(fs::path(passata.Percorso()).filename().string());
    attesi.insert(NomeDelBlocco(SegnoDelProcesso()));
    EXPECT_EQ(Nomi(), attesi);
    passata.Scarta();
    FileProvvisorio dellA(cartella.string(), "a", ".txt");
    dellA.Scarta();
    for (const std::string& nome : diA) EXPECT_FALSE(fs::exists(cartella / nome)) << nome;
    fine.Dai();
    waitpid(viva, nullptr, 0);
}

std::string LeggiPerNome(const std::string& nome) {
    ApriFile(8, nome, ModoFile::Lettura);
    std::string testo = FineFile(8) ? std::string() : LeggiRiga(8);
    ChiudiFile(8);
    return testo;
}

TEST_P(FileUscitaTest, UnaCorsaInternaNonConfermataRimetteCioCheCera) {
    // An export inside a command gives up: what it wrote goes, and the names it
    // wrote over hold again what the command had written there before it.
    const std::string ibl = (cartella / "cam..ibl").string(), m = (cartella / "cam..m").string();
    {
        CorsaUscite comando;
        Scrivi(dxf, "del comando");
        Scrivi(m, "macro del comando");
        {
            CorsaUscite esportazione;
            Scrivi(dxf, "dell'esportazione");
            Scrivi(ibl, "curva dell'esportazione");
            RimuoviFile(m);
            EXPECT_EQ(LeggiPerNome(dxf), "dell'esportazione");
        }
        EXPECT_EQ(LeggiPerNome(dxf), "del comando");
        EXPECT_EQ(LeggiPerNome(m), "macro del comando");
        EXPECT_THROW(LeggiPerNome(ibl), ErroreRuntime);
        {
            // One that ends well: its files join the command's.
            CorsaUscite esportazione;
            Scrivi(dxf, "confermato");
            esportazione.Conferma();
        }
        EXPECT_EQ(Leggi(dxf), vecchio);
        comando.Conferma();
    }
    EXPECT_EQ(Leggi(dxf), "confermato");
    EXPECT_EQ(Leggi(m), "macro del comando");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..m"}));
}

TEST_P(FileUscitaTest, UnaConfermaFallitaRimetteOgniFilePrecedente) {
    // The confirmation fails at one of its steps: every name holds again what it
    // held before the run, the names done before the failure among them, and no
    // file of the run is left.
    const std::string ibl = (cartella / "cam..ibl").string(), m = (cartella / "cam..m").string();
    const std::string lsp = (cartella / "cam..lsp").string(), sotto = (cartella / "cam..sub").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    std::ofstream(lsp, std::ios::binary) << "vecchio lsp";
    struct Caso {
        const char* nome;
        OperazioneUscita operazione;
        std::string dove;  // the destination (or the folder) that fails; empty: a real failure
    };
    const Caso casi[] = {
        {"the third name", OperazioneUscita::Nome, m},
        {"the removal", OperazioneUscita::Nome, lsp},
        {"a file's sync", OperazioneUscita::Sincronizzazione, ibl},
        {"the folder's sync", OperazioneUscita::Sincronizzazione, cartella.string()},
        // A name that the system itself refuses to remove: a folder stands there.
        {"a folder at a removed name", OperazioneUscita::Nome, ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const bool vero = caso.dove.empty();
        if (vero) fs::create_directory(sotto);
        const std::set<std::string> prima = Nomi();
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            return o == caso.operazione && d == caso.dove ? ENOSPC : 0;
        });
        AzzeraFileScritti();
        int numero = 0;
        std::string descrizione;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            Scrivi(ibl, "nuovo ibl");
            Scrivi(m, "nuova macro");
            RimuoviFile(lsp);
            if (vero) RimuoviFile(sotto);
            corsa.Conferma();
        } catch (const ErroreRuntime& e) {
            numero = e.Number();
            descrizione = e.Description();
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(numero, ErrAccessoPercorso);
        EXPECT_NE(descrizione.find("'" + (vero ? sotto : caso.dove) + "'"), std::string::npos) << descrizione;
        EXPECT_EQ(Leggi(dxf), vecchio);
        EXPECT_EQ(Leggi(ibl), "vecchio ibl");
        EXPECT_EQ(Leggi(lsp), "vecchio lsp");
        EXPECT_EQ(Nomi(), prima);
        EXPECT_TRUE(FileScritti().empty());
        if (vero) fs::remove(sotto);
    }
}

TEST_P(FileUscitaTest, SenzaCollegamentiIlFilePrecedenteSiCopiaERitorna) {
    // No second link can be made to the earlier files (links refused to this user,
    // or a file system without them): each is exchanged with its new file when its
    // name's turn comes, or, where the file system has no exchange either, its
    // bytes are copied first; a name removed is moved aside. A later name that
    // fails puts every earlier file back. A copy that cannot be put back stays,
    // and the error names it with its name; a copy that cannot be made (a full
    // disk) fails the commit with every earlier file in place and no copy left.
    const std::string ibl = (cartella / "cam..ibl").string(), m = (cartella / "cam..m").string();
    const std::string lsp = (cartella / "cam..lsp").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    std::ofstream(lsp, std::ios::binary) << "vecchio lsp";
    std::ofstream(m, std::ios::binary) << "vecchia macro";
    fs::permissions(ibl, fs::perms::owner_read | fs::perms::group_read);
    const std::set<std::string> prima = Nomi();
    struct Caso {
        const char* nome;
        int scambio;     // the errno of an exchange
        bool dxfResta;   // the drawing's earlier file cannot be put back
        int copiaDiM;    // the errno of the copy of the macro's earlier file
    };
    const Caso casi[] = {
        {"exchanged", 0, false, 0},
        {"exchanged, the drawing stays aside", 0, true, 0},
        {"copied", EINVAL, false, 0},
        {"copied, the drawing stays aside", EINVAL, true, 0},
        {"copied, the disk full at the macro's copy", EINVAL, false, ENOSPC},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int rinominePerDxf = 0, rinominePerM = 0;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return c.scambio;
            if (o == OperazioneUscita::Copia) return d == m ? c.copiaDiM : 0;
            if (o != OperazioneUscita::Nome) return 0;
            // The macro's own name fails; the rollback then puts it back.
            if (d == m) return ++rinominePerM == 1 ? EIO : 0;
            // The second time: the rollback puts the drawing back.
            return c.dxfResta && d == dxf && ++rinominePerDxf == 2 ? EIO : 0;
        });
        std::string descrizione;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            RimuoviFile(lsp);
            Scrivi(ibl, "nuovo ibl");
            Scrivi(m, "nuova macro");
            corsa.Conferma();
        } catch (const ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), ErrAccessoPercorso);
            descrizione = e.Description();
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_NE(descrizione.find("'" + m + "'"), std::string::npos) << descrizione;
        if (c.copiaDiM) EXPECT_NE(descrizione.find(std::strerror(ENOSPC)), std::string::npos) << descrizione;
        EXPECT_EQ(Leggi(ibl), "vecchio ibl");
        EXPECT_EQ(fs::status(ibl).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(Leggi(lsp), "vecchio lsp");
        EXPECT_EQ(Leggi(m), "vecchia macro");
        if (!c.dxfResta) {
            EXPECT_EQ(Leggi(dxf), vecchio);
            EXPECT_EQ(Nomi(), prima);
            continue;
        }
        // The drawing's earlier file is kept under a hidden name, named in the error.
        std::set<std::string> altri = Nomi();
        for (const auto& nome : prima) altri.erase(nome);
        ASSERT_EQ(altri.size(), 1u);
        const std::string copia = (cartella / *altri.begin()).string();
        EXPECT_EQ(Leggi(copia), vecchio);
        EXPECT_NE(descrizione.find("'" + dxf + "' could not be put back"), std::string::npos) << descrizione;
        EXPECT_NE(descrizione.find("kept as '" + copia + "'"), std::string::npos) << descrizione;
        fs::remove(copia);
        Scrivi(dxf, vecchio);
    }
    // Nor is the copy a leftover that a later commit into the folder removes once
    // the process that kept it has ended.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        int rinominePerDxf = 0, rinominePerM = 0;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return EINVAL;
            if (o != OperazioneUscita::Nome) return 0;
            return (d == m && ++rinominePerM == 1) || (d == dxf && ++rinominePerDxf == 2) ? EIO : 0;
        });
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo dxf");
        Scrivi(m, "nuova macro");
        EXPECT_THROW(corsa.Conferma(), ErroreRuntime);
    }));
    {
        CorsaUscite corsa;
        Scrivi(dxf, "ancora dopo");
        corsa.Conferma();
    }
    std::set<std::string> altri = Nomi();
    for (const auto& nome : prima) altri.erase(nome);
    ASSERT_EQ(altri.size(), 1u);
    EXPECT_EQ(Leggi(cartella / *altri.begin()), vecchio);
}

TEST_P(FileUscitaTest, UnaCopiaCortaONonSalvataFermaLaConferma) {
    // On a file system with neither links nor exchanges, the copy of an earlier
    // file comes out shorter than the file (cut after its size was read, as a
    // read that stops early would leave the copy), cannot be written whole (a
    // full disk), or cannot be synced: the commit fails naming the file and the
    // reason, every name holds the file it held, and no copy is left.
    const std::string ibl = (cartella / "cam..ibl").string(), m = (cartella / "cam..m").string();
    struct Caso {
        const char* nome;
        OperazioneUscita operazione;
        int errore;
        bool discoPieno;
        const std::string& fallito;  // the name the error gives
        const char* resta;           // what the macro's name holds after
        std::string perche;          // the reason the error gives
    };
    const Caso casi[] = {
        {"a copy cut short", OperazioneUscita::Misura, EIO, false, m, "vecchia",
         "the copy of the file for the rollback came out short: 7 bytes copied of its 20"},
        {"a copy not synced", OperazioneUscita::Sincronizzazione, ENOSPC, false, m, "vecchia macro, lunga",
         std::strerror(ENOSPC)},
        {"a disk full during the drawing's copy", OperazioneUscita::Copia, EFBIG, true, dxf, "vecchia macro, lunga",
         std::strerror(EFBIG)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
        std::ofstream(m, std::ios::binary) << "vecchia macro, lunga";
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return EINVAL;
            if (o != c.operazione) return 0;
            if (o == OperazioneUscita::Misura && d == m) EXPECT_EQ(truncate(m.c_str(), 7), 0);
            return o == OperazioneUscita::Sincronizzazione && fs::path(d).filename().string().starts_with(".cam..m.")
                       ? c.errore
                       : 0;
        });
        std::string descrizione;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            Scrivi(ibl, "nuovo ibl");
            Scrivi(m, "nuova macro");
            // Room for the new files, not for the drawing's earlier one.
            std::optional<DiscoPieno> pieno;
            if (c.discoPieno) pieno.emplace(vecchio.size() - 4);
            corsa.Conferma();
        } catch (const ErroreRuntime& e) {
            descrizione = e.Description();
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(descrizione, "Path/File access error: '" + c.fallito + "' (" + c.perche + ")");
        EXPECT_EQ(Leggi(dxf), vecchio);
        EXPECT_EQ(Leggi(ibl), "vecchio ibl");
        EXPECT_EQ(Leggi(m), c.resta);
        EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl", "cam..m"}));
    }
}

TEST_P(FileUscitaTest, UnaSincronizzazioneInterrottaSiRiprende) {
    // Every sync of a commit is interrupted once by a signal (EINTR), the new
    // files', the folder's, and those of the earlier files' copies on a file
    // system with neither links nor exchanges: each is tried again, and the
    // commit goes through with no copy left.
    const std::string ibl = (cartella / "cam..ibl").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    std::set<std::string> interrotte;
    FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
        if (o == OperazioneUscita::Riserva) return EPERM;
        if (o == OperazioneUscita::Scambio) return EINVAL;
        return o == OperazioneUscita::Sincronizzazione && interrotte.insert(d).second ? EINTR : 0;
    });
    {
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo dxf");
        Scrivi(ibl, "nuovo ibl");
        EXPECT_NO_THROW(corsa.Conferma());
    }
    FileProvvisorio::ImpostaGuasti({});
    EXPECT_EQ(Leggi(dxf), "nuovo dxf");
    EXPECT_EQ(Leggi(ibl), "nuovo ibl");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));
    const auto copie = std::count_if(interrotte.begin(), interrotte.end(), [](const std::string& d) {
        return fs::path(d).filename().string().starts_with(".cam..");
    });
    EXPECT_EQ(copie, 2) << "the copies of both earlier files";
}

TEST_P(FileUscitaTest, UnFileFuoriDaUnaCorsaPrendeIlSuoNomeOFallisceSenzaResti) {
    // A file written with no run open takes its name at once: on the same file
    // system by a rename; across file systems (the rename refused with EXDEV) by a
    // copy beside the name, renamed in its place; a rename that fails raises the
    // error, naming the file, and leaves the earlier file. No hidden name and no
    // lock file stays either way. (An unnamed file is made in its name's own
    // folder: it never meets another file system.)
    struct Caso {
        const char* nome;
        std::vector<int> rinomine;  // what the renames to the name give, in turn
        bool riesce;
    };
    const Caso casi[] = {
        {"renamed", {0}, true},
        {"across file systems", {EXDEV, 0}, true},
        {"a rename refused", {EIO}, false},
        {"the copy's rename refused", {EXDEV, EIO}, false},
    };
    for (const Caso& c : casi) {
        if (c.rinomine.front() == EXDEV && !GetParam()) continue;
        SCOPED_TRACE(c.nome);
        std::ofstream(dxf, std::ios::binary) << vecchio;
        std::size_t rinomina = 0;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o != OperazioneUscita::Nome || d != dxf) return 0;
            return rinomina < c.rinomine.size() ? c.rinomine[rinomina++] : 0;
        });
        std::string descrizione;
        try {
            ScriviFileIntero(dxf, "nuovo dxf");
        } catch (const ErroreRuntime& e) {
            descrizione = e.Description();
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(rinomina, c.rinomine.size());
        EXPECT_EQ(descrizione, c.riesce ? "" : "Path/File access error: '" + dxf + "' (" + std::strerror(EIO) + ")");
        EXPECT_EQ(Leggi(dxf), c.riesce ? "nuovo dxf" : vecchio);
        EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
    }
}

TEST_P(FileUscitaTest, UnaCartellaCheNonSiSincronizzaTieneINomiComePuo) {
    // A file system that cannot sync a folder (EINVAL), or one mounted read-only
    // for that (EROFS), keeps its names as it can: the commit goes through. Any
    // other failure of the folder's sync fails it.
    for (const int errore : {EINVAL, EROFS, EIO}) {
        SCOPED_TRACE(errore);
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            return o == OperazioneUscita::Sincronizzazione && d == cartella.string() ? errore : 0;
        });
        bool fallita = false;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            corsa.Conferma();
        } catch (const ErroreRuntime&) {
            fallita = true;
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(fallita, errore == EIO);
        EXPECT_EQ(Leggi(dxf), errore == EIO ? vecchio : "nuovo dxf");
        std::ofstream(dxf, std::ios::binary) << vecchio;
    }
}

TEST_P(FileUscitaTest, UnFileSystemSenzaPermessiPropriCopiaIlFileComeLoMostra) {
    // On a file system with neither links nor exchanges that keeps no permissions
    // of its own (FAT through FUSE refuses every change of them), the copy of an
    // earlier file that already shows the file's permissions is its copy: the
    // commit goes through. One that shows others is not: the commit fails naming
    // the file and the reason, every name holding the file it held.
    // A new copy is made with 0600, which no usual umask changes.
    struct Caso {
        mode_t permessi;
        bool riesce;
    };
    for (const Caso c : {Caso{0600, true}, Caso{0644, false}}) {
        SCOPED_TRACE(c.permessi);
        std::ofstream(dxf, std::ios::binary) << vecchio;
        ASSERT_EQ(::chmod(dxf.c_str(), c.permessi), 0);
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string&) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return EINVAL;
            return o == OperazioneUscita::Permessi ? ENOSYS : 0;
        });
        std::string descrizione;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            corsa.Conferma();
        } catch (const ErroreRuntime& e) {
            descrizione = e.Description();
        }
        FileProvvisorio::ImpostaGuasti({});
        if (c.riesce) {
            EXPECT_EQ(descrizione, "");
            EXPECT_EQ(Leggi(dxf), "nuovo dxf");
        } else {
            EXPECT_EQ(descrizione, "Path/File access error: '" + dxf + "' (" + std::strerror(ENOSYS) + ")");
            EXPECT_EQ(Leggi(dxf), vecchio);
        }
        EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
    }
}

TEST_P(FileUscitaTest, DoveICollegamentiSiFannoTornaIlFileStesso) {
    // Links allowed, the exchange not: a commit that fails puts back each earlier
    // file itself (its inode, and so its owner and its other links), kept by a
    // second link, never a copy of its bytes.
    const std::string m = (cartella / "cam..m").string();
    const IdentitaFile prima = IdentitaDi(dxf);
    FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
        if (o == OperazioneUscita::Scambio) return EINVAL;
        return o == OperazioneUscita::Nome && d == m ? EIO : 0;
    });
    {
        CorsaUscite corsa;
        Scrivi(dxf, "nuovo dxf");
        Scrivi(m, "nuova macro");
        EXPECT_THROW(corsa.Conferma(), ErroreRuntime);
    }
    FileProvvisorio::ImpostaGuasti({});
    EXPECT_EQ(Leggi(dxf), vecchio);
    EXPECT_TRUE(IdentitaDi(dxf) == prima);
    EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
}

TEST_P(FileUscitaTest, UnCollegamentoAlNomeSiCopiaComeCollegamento) {
    // On a file system with neither links nor exchanges, a symbolic link at an
    // output's name is kept for the rollback as a link: the commit goes through,
    // the name then holding the new file and the file the link led to as it was;
    // one that fails puts the link back as it was.
    const std::string ibl = (cartella / "cam..ibl").string();
    std::ofstream(cartella / "bersaglio.txt") << "del collega";
    for (const bool fallisce : {true, false}) {
        SCOPED_TRACE(fallisce);
        std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
        fs::remove(dxf);
        fs::create_symlink("bersaglio.txt", dxf);
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return EINVAL;
            return o == OperazioneUscita::Nome && d == ibl && fallisce ? EIO : 0;
        });
        bool riuscita = false;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            Scrivi(ibl, "nuovo ibl");
            corsa.Conferma();
            riuscita = true;
        } catch (const ErroreRuntime& e) {
            EXPECT_NE(e.Description().find("'" + ibl + "'"), std::string::npos) << e.Description();
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(riuscita, !fallisce);
        if (fallisce) {
            ASSERT_TRUE(fs::is_symlink(dxf));
            EXPECT_EQ(fs::read_symlink(dxf), "bersaglio.txt");
        } else {
            EXPECT_FALSE(fs::is_symlink(dxf));
            EXPECT_EQ(Leggi(dxf), "nuovo dxf");
        }
        EXPECT_EQ(Leggi(cartella / "bersaglio.txt"), "del collega");
        EXPECT_EQ(Nomi(), (std::set<std::string>{"bersaglio.txt", "cam..dxf", "cam..ibl"}));
    }
}

TEST_P(FileUscitaTest, UnNomeNascostoPresoNonSiSovrascrive) {
    // A name the commit removes is moved aside to a hidden name of its own; one
    // that something already holds (the numbers of the names drawn to meet it) is
    // never taken over: another is drawn, and what held it stays as it was.
    const std::string lsp = (cartella / "cam..lsp").string();
    std::ofstream(lsp, std::ios::binary) << "vecchio lsp";
    const std::string preso = NomeSegnato(PrefissoAvanzo(lsp), SegnoDelProcesso(), "7", FineAvanzo);
    std::ofstream(cartella / preso, std::ios::binary) << "occupato";
    // The drawing's new file, the second link to its earlier one, then the
    // removed name's place aside: the one taken, and another.
    auto numeri = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1", "2", "7", "8", "9", "10"});
    FileProvvisorio::ImpostaNumeri([numeri] {
        std::string n = numeri->front();
        if (numeri->size() > 1) numeri->erase(numeri->begin());
        return n;
    });
    ScriviETogli(lsp);
    FileProvvisorio::ImpostaNumeri({});
    EXPECT_EQ(Leggi(dxf), "nuovo dxf");
    EXPECT_FALSE(fs::exists(lsp));
    EXPECT_EQ(Leggi(cartella / preso), "occupato");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", preso}));
}

TEST_P(FileUscitaTest, SenzaCollegamentiUnaCorsaUccisaNonLasciaNomiVuoti) {
    // No second link can be made to the earlier files, the exchange is refused or
    // not, and the run is killed before each step of its commit in turn (each
    // rename, then the folder's sync). Every name that held a file holds a whole
    // one, its earlier or its new, at every step. Then the names are written
    // again: by a run that ends, which leaves them all new and no hidden file
    // beside them; by one that fails, which changes none of them; by two runs at
    // once, which take their turns: every name holds the one's or the other's.
    const std::string ibl = (cartella / "cam..ibl").string(), m = (cartella / "cam..m").string();
    const std::string lsp = (cartella / "cam..lsp").string();
    const std::map<std::string, std::pair<std::string, std::string>> prima_dopo = {
        {dxf, {vecchio, "nuovo dxf"}}, {ibl, {"vecchio ibl", "nuovo ibl"}}, {m, {"vecchia macro", "nuova macro"}}};
    const fs::path finita = cartella.string() + ".finita";
    auto comeprima = [&] {
        for (const auto& voce : fs::directory_iterator(cartella)) fs::remove(voce.path());
        for (const auto& [nome, testi] : prima_dopo) std::ofstream(nome, std::ios::binary) << testi.first;
        std::ofstream(lsp, std::ios::binary) << "vecchio lsp";
        fs::remove(finita);
    };
    auto riscrivi = [&](const std::string& testo) {
        for (const auto& voce : prima_dopo) Scrivi(voce.first, testo);
    };
    auto nascosti = [&] {
        std::set<std::string> n;
        for (const auto& nome : Nomi())
            if (nome.starts_with('.')) n.insert(nome);
        return n;
    };
    enum class Poi { Riesce, Fallisce, DueInsieme };
    for (const int scambio : {0, EINVAL}) {
        for (const Poi poi : {Poi::Riesce, Poi::Fallisce, Poi::DueInsieme}) {
            bool finito = false;
            for (int passo = 1; !finito && passo < 100; ++passo) {
                SCOPED_TRACE(testing::Message() << "exchange refused: " << scambio << ", killed at step " << passo
                                                << ", then " << static_cast<int>(poi));
                comeprima();
                ASSERT_TRUE(prova::UccisoDopo([&] {
                    prova::UccisaAlPassoDellaConferma(passo, scambio);
                    CorsaUscite corsa;
                    Scrivi(dxf, "nuovo dxf");
                    RimuoviFile(lsp);
                    Scrivi(ibl, "nuovo ibl");
                    Scrivi(m, "nuova macro");
                    corsa.Conferma();
                    std::ofstream(finita) << "";
                }));
                finito = fs::exists(finita);
                fs::remove(finita);
                std::map<std::string, std::string> uccisa;
                for (const auto& [nome, testi] : prima_dopo) {
                    ASSERT_TRUE(fs::exists(nome)) << nome;
                    uccisa[nome] = Leggi(nome);
                    EXPECT_TRUE(uccisa[nome] == testi.first || uccisa[nome] == testi.second) << nome;
                }
                if (finito) {
                    // A commit that ended: every name new, no copy left.
                    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl", "cam..m"}));
                    for (const auto& [nome, testi] : prima_dopo) EXPECT_EQ(Leggi(nome), testi.second);
                }
                testing::internal::CaptureStderr();
                if (poi == Poi::Riesce) {
                    CorsaUscite corsa;
                    riscrivi("di nuovo");
                    corsa.Conferma();
                } else if (poi == Poi::Fallisce) {
                    CorsaUscite fallita;
                    riscrivi("fallita");
                } else {
                    pid_t corse[2];
                    for (int i = 0; i < 2; ++i) {
                        corse[i] = fork();
                        if (corse[i] == 0) {
                            int esito = 1;
                            try {
                                CorsaUscite corsa;
                                riscrivi("corsa " + std::to_string(i));
                                corsa.Conferma();
                                esito = 0;
                            } catch (...) {
                            }
                            _exit(esito);
                        }
                    }
                    for (const pid_t corsa : corse) {
                        int stato = 0;
                        waitpid(corsa, &stato, 0);
                        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
                    }
                }
                const std::string detto = testing::internal::GetCapturedStderr();
                // Nothing was ever put back: no name was ever empty.
                EXPECT_EQ(detto.find("put back"), std::string::npos) << detto;
                if (poi == Poi::Fallisce) {
                    for (const auto& [nome, testo] : uccisa) EXPECT_EQ(Leggi(nome), testo) << nome;
                    continue;
                }
                EXPECT_EQ(nascosti(), std::set<std::string>{});
                const std::string primo = Leggi(dxf);
                if (poi == Poi::Riesce) EXPECT_EQ(primo, "di nuovo");
                else EXPECT_TRUE(primo == "corsa 0" || primo == "corsa 1") << primo;
                for (const auto& voce : prima_dopo) EXPECT_EQ(Leggi(voce.first), primo) << voce.first;
            }
            EXPECT_TRUE(finito);
        }
    }
    comeprima();
}

TEST_P(FileUscitaTest, UnaCartellaCheNonSiBloccaLoDice) {
    // A folder whose file system has no locks: its files take their names as
    // before, and one line on standard error names the folder.
    const std::string ibl = (cartella / "cam..ibl").string();
    for (const int errore : {EOPNOTSUPP, ENOLCK}) {
        SCOPED_TRACE(errore);
        FileProvvisorio::ImpostaGuasti(
            [&](OperazioneUscita o, const std::string&) { return o == OperazioneUscita::Blocco ? errore : 0; });
        testing::internal::CaptureStderr();
        {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            Scrivi(ibl, "nuovo ibl");
            corsa.Conferma();
        }
        const std::string detto = testing::internal::GetCapturedStderr();
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(detto, "rotavia: the folder " + cartella.string() + " cannot be locked (" + std::strerror(errore) +
                             "): its files take their names without waiting for other runs\n");
        EXPECT_EQ(Leggi(dxf), "nuovo dxf");
        EXPECT_EQ(Leggi(ibl), "nuovo ibl");
    }
}

TEST_P(FileUscitaTest, UnaChiusuraFallitaTogliSubitoIlSuoFile) {
    // The close of an output fails: its new file goes at once, in a run or not,
    // and the name keeps its earlier file.
    for (const bool corsa : {false, true}) {
        SCOPED_TRACE(corsa);
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            return o == OperazioneUscita::Chiusura && d == dxf ? EIO : 0;
        });
        std::optional<CorsaUscite> uscite;
        if (corsa) uscite.emplace();
        EXPECT_THROW(Scrivi(dxf, "nuovo dxf"), ErroreRuntime);
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
        EXPECT_EQ(Leggi(dxf), vecchio);
    }
}

TEST_P(FileUscitaTest, UnProvvisorioDelProcessoRiscrittoCambiaSubito) {
    // A program body under its hidden name, rewritten by the run's passes before
    // it takes its name: no output of the run, its new content is there at once,
    // and its own new files bear the program's name, as a later run knows them.
    const std::string nc = (cartella / "cam..nc").string();
    {
        CorsaUscite corsa;
        FileProvvisorio corpo = FileProvvisorio::Accanto(nc);
        corpo.Chiudi();
        ScriviFileIntero(corpo.Percorso(), "G01 X1");
        EXPECT_EQ(Leggi(corpo.Percorso()), "G01 X1");
        const std::string nome = fs::path(corpo.Percorso()).filename().string();
        const auto letto = LeggiNomeNascosto(nome, FineAvanzo);
        ASSERT_TRUE(letto && SegnoProprio(letto->segno)) << nome;
        EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", nome, NomeDelBlocco(letto->segno)}));
        corsa.Conferma();
    }
    // Killed while a new body takes the body's name: what is left are leftovers of
    // the program's name, which the next commit into the folder removes.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        CorsaUscite corsa;
        FileProvvisorio corpo = FileProvvisorio::Accanto(nc);
        corpo.Chiudi();
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Nome && d == corpo.Percorso()) raise(SIGKILL);
            return 0;
        });
        ScriviFileIntero(corpo.Percorso(), "G01 X2");
    }));
    // The body, its new version and the lock file of their names.
    const std::set<std::string> lasciati = Nomi();
    EXPECT_EQ(lasciati.size(), 4u);
    for (const std::string& nome : lasciati)
        EXPECT_TRUE(nome == "cam..dxf" || nome.starts_with(".cam..nc.rotavia-") || SegnoDelBlocco(nome)) << nome;
    CorsaUscite corsa;
    ScriviFileIntero(nc, "G01 X3");
    corsa.Conferma();
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..nc"}));
}

TEST_P(FileUscitaTest, UnaConfermaRiuscitaNonBadaAErroriVecchi) {
    // Every step succeeds while errno still holds what an earlier call left
    // there, or a name the run removes is gone already when the commit moves it
    // aside (another program removed it meanwhile): the names are taken and
    // removed, and nothing is told.
    const std::string lsp = (cartella / "cam..lsp").string();
    const std::function<int(OperazioneUscita, const std::string&)> casi[] = {
        [](OperazioneUscita, const std::string&) {
            errno = EIO;
            return 0;
        },
        [&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Nome && d == lsp) fs::remove(lsp);
            return 0;
        },
    };
    for (const auto& caso : casi) {
        std::ofstream(lsp, std::ios::binary) << "vecchio lsp";
        FileProvvisorio::ImpostaGuasti(caso);
        ScriviETogli(lsp);
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(Leggi(dxf), "nuovo dxf");
        EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
    }
}

TEST_P(FileUscitaTest, UnGuastoTaciutoFermaLaCorsa) {
    // A write or a close that fails where the caller goes on (an error it ignores)
    // still ends the run with that error, and no earlier file is replaced.
    const std::string ibl = (cartella / "cam..ibl").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    for (OperazioneUscita operazione : {OperazioneUscita::Scrittura, OperazioneUscita::Completamento}) {
        FileProvvisorio::ImpostaGuasti(
            [&](OperazioneUscita o, const std::string& d) { return o == operazione && d == ibl ? EIO : 0; });
        int numero = 0;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            try {
                Scrivi(ibl, "nuovo ibl");
            } catch (const ErroreRuntime&) {
                ScartaTuttiIFile();
            }
            corsa.Conferma();
        } catch (const ErroreRuntime& e) {
            numero = e.Number();
        }
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(numero, ErrAccessoPercorso);
        EXPECT_EQ(Leggi(dxf), vecchio);
        EXPECT_EQ(Leggi(ibl), "vecchio ibl");
        EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));
    }
    // An output that cannot even be begun is lost to the run as well: its folder
    // is a file (a failure for root too), or what it appends to is a folder.
    const fs::path bloccata = cartella / "bloccata", sotto = cartella / "sotto";
    std::ofstream(bloccata) << "un file";
    fs::create_directory(sotto);
    for (const fs::path& uscita : {bloccata / "cam..ibl", sotto}) {
        SCOPED_TRACE(uscita);
        int numero = 0;
        try {
            CorsaUscite corsa;
            Scrivi(dxf, "nuovo dxf");
            try {
                ApriFile(1, uscita.string(), ModoFile::Aggiunta);
            } catch (const ErroreRuntime&) {
            }
            ScartaTuttiIFile();
            corsa.Conferma();
        } catch (const ErroreRuntime& e) {
            numero = e.Number();
        }
        EXPECT_NE(numero, 0);
        EXPECT_EQ(Leggi(dxf), vecchio);
        EXPECT_EQ(Nomi(), (std::set<std::string>{"bloccata", "cam..dxf", "cam..ibl", "sotto"}));
    }
    fs::remove(bloccata);
    fs::remove(sotto);
    // An inner run that gave up on a file (an export whose drawing failed) leaves
    // its own names as they were, and its failure ends the run around it too: the
    // command did not write all it set out to write.
    int numero = 0;
    try {
        CorsaUscite corsa;
        Scrivi(ibl, "nuovo ibl");
        {
            CorsaUscite esportazione;
            FileProvvisorio::ImpostaGuasti([](OperazioneUscita, const std::string&) { return EIO; });
            EXPECT_THROW(Scrivi(dxf, "mai"), ErroreRuntime);
            FileProvvisorio::ImpostaGuasti({});
            ScartaTuttiIFile();
        }
        corsa.Conferma();
    } catch (const ErroreRuntime& e) {
        numero = e.Number();
    }
    EXPECT_EQ(numero, ErrAccessoPercorso);
    EXPECT_EQ(Leggi(ibl), "vecchio ibl");
    EXPECT_EQ(Leggi(dxf), vecchio);
}

TEST_P(FileUscitaTest, OgniNomeAccettatoHaIlSuoNomeNascosto) {
    // The hidden names add some 26 characters to the name: a long name is cut in
    // them, so that every name the file system takes can be written, in a run or not.
    for (std::size_t lunghezza : {200u, 230u, 250u, 255u}) {
        SCOPED_TRACE(lunghezza);
        const std::string nome = (cartella / std::string(lunghezza, 'c')).string();
        ScriviFileIntero(nome, "primo");
        EXPECT_EQ(Leggi(nome), "primo");
        {
            CorsaUscite corsa;
            Scrivi(nome, "secondo");
            EXPECT_EQ(LeggiPerNome(nome), "secondo");
            corsa.Conferma();
        }
        EXPECT_EQ(Leggi(nome), "secondo");
        fs::remove(nome);
    }
    EXPECT_EQ(Nomi(), std::set<std::string>{"cam..dxf"});
}

TEST_P(FileUscitaTest, UnOggettoTenutoFinoAllaFineDellaCorsa) {
    // Given by an inner run, kept until the outermost one ends, confirmed or not.
    for (bool conferma : {true, false}) {
        SCOPED_TRACE(conferma);
        std::weak_ptr<int> debole;
        {
            CorsaUscite corsa;
            {
                CorsaUscite interna;
                auto tenuto = std::make_shared<int>(1);
                debole = tenuto;
                TieniFinoAllaFine(tenuto);
                interna.Conferma();
            }
            EXPECT_FALSE(debole.expired());
            if (conferma) {
                corsa.Conferma();
                EXPECT_TRUE(debole.expired());
            }
        }
        EXPECT_TRUE(debole.expired());
    }
    // Without a run nothing is kept.
    auto tenuto = std::make_shared<int>(2);
    const std::weak_ptr<int> debole = tenuto;
    TieniFinoAllaFine(tenuto);
    tenuto.reset();
    EXPECT_TRUE(debole.expired());
}

TEST_P(FileUscitaTest, DueCorseNellaStessaCartellaFannoATurno) {
    // Two runs give the same two names their files. The first stops within its
    // commit, the drawing new and the curves not yet; the second, started then,
    // waits for the folder's lock until the first has ended, and only then gives
    // the names its own files: no name is left with the first run's file beside
    // the second's.
    const std::string ibl = (cartella / "cam..ibl").string();
    std::ofstream(ibl, std::ios::binary) << "vecchio ibl";
    Segnale inMezzo, avanti;
    const pid_t prima = fork();
    ASSERT_GE(prima, 0);
    if (prima == 0) {
        bool fermata = false;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Nome && d == ibl && !fermata) {
                fermata = true;
                inMezzo.Dai();
                avanti.Attendi();
            }
            return 0;
        });
        CorsaUscite corsa;
        Scrivi(dxf, "la prima");
        Scrivi(ibl, "la prima");
        corsa.Conferma();
        _exit(0);
    }
    ASSERT_TRUE(inMezzo.Attendi());
    ASSERT_EQ(Leggi(dxf), "la prima");
    Segnale detto;
    const pid_t seconda = fork();
    ASSERT_GE(seconda, 0);
    if (seconda == 0) {
        dup2(detto.fd[1], 2);
        CorsaUscite corsa;
        Scrivi(dxf, "la seconda");
        Scrivi(ibl, "la seconda");
        corsa.Conferma();
        _exit(0);
    }
    ::close(detto.fd[1]);
    detto.fd[1] = -1;
    // The second run waits, as it says, or has ended: the first goes on.
    std::string testo;
    char blocco[256];
    ssize_t n = 0;
    while (testo.find("waiting for another run") == std::string::npos &&
           (n = ::read(detto.fd[0], blocco, sizeof blocco)) > 0)
        testo.append(blocco, static_cast<std::size_t>(n));
    avanti.Dai();
    for (const pid_t corsa : {prima, seconda}) {
        int stato = 0;
        waitpid(corsa, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    }
    while ((n = ::read(detto.fd[0], blocco, sizeof blocco)) > 0) testo.append(blocco, static_cast<std::size_t>(n));
    EXPECT_NE(testo.find("waiting for another run that writes its files into the folder " + cartella.string()),
              std::string::npos)
        << testo;
    EXPECT_EQ(Leggi(dxf), "la seconda");
    EXPECT_EQ(Leggi(ibl), "la seconda");
    EXPECT_EQ(Nomi(), (std::set<std::string>{"cam..dxf", "cam..ibl"}));
}

TEST_P(FileUscitaTest, LaCorsaCheAttendeIlBloccoTogliGliAvanziDiQuellaUccisa) {
    // A run killed within its commit, holding the folder's lock, on a file system
    // with neither links nor exchanges, leaves its hidden files: its new file, and
    // the copy of the earlier one. The run that waited for the lock removes them
    // once it holds it (the killed process not yet collected by its parent),
    // before any of its own names changes: whether its commit ends or fails, they
    // are gone, a long name's too, and the name holds a whole file.
    struct Caso {
        const char* nome;
        std::size_t lunghezza;  // of the name; 0: the drawing
        bool finisce;           // the commit ends, or fails at that name
    };
    const Caso casi[] = {
        {"the commit fails", 0, false},
        {"the commit ends", 0, true},
        {"a name of 240 bytes, the commit fails", 240, false},
        {"a name of 255 bytes, the commit ends", 255, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string nome = c.lunghezza ? (cartella / std::string(c.lunghezza, 'p')).string() : dxf;
        std::ofstream(nome, std::ios::binary) << "di prima";
        const std::set<std::string> prima = Nomi();
        Segnale ferma;
        const pid_t uccisa = fork();
        ASSERT_GE(uccisa, 0);
        if (uccisa == 0) {
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                if (o == OperazioneUscita::Riserva) return EPERM;
                if (o == OperazioneUscita::Scambio) return EINVAL;
                if (o == OperazioneUscita::Nome && d == nome) {
                    ferma.Dai();
                    pause();
                }
                return 0;
            });
            CorsaUscite corsa;
            Scrivi(nome, "della uccisa");
            corsa.Conferma();
            _exit(0);
        }
        ASSERT_TRUE(ferma.Attendi());
        std::set<std::string> sue = Nomi();
        for (const std::string& n : prima) sue.erase(n);
        EXPECT_EQ(sue.size(), 3u) << "its new file, its copy and its lock file";
        std::optional<CorsaUscite> corsa(std::in_place);
        Scrivi(nome, "nuovo");
        std::set<std::string> visti;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            // The run that holds the lock is killed as this one asks for it.
            if (o == OperazioneUscita::Blocco) {
                // Ended, not yet collected: the kernel has let its locks go.
                kill(uccisa, SIGKILL);
                siginfo_t fine{};
                waitid(P_PID, static_cast<id_t>(uccisa), &fine, WEXITED | WNOWAIT);
            } else if (o == OperazioneUscita::Nome && d == nome) {
                visti = Nomi();
                return c.finisce ? 0 : EIO;
            }
            return 0;
        });
        testing::internal::CaptureStderr();
        if (c.finisce) EXPECT_NO_THROW(corsa->Conferma());
        else EXPECT_THROW(corsa->Conferma(), ErroreRuntime);
        corsa.reset();
        FileProvvisorio::ImpostaGuasti({});
        testing::internal::GetCapturedStderr();
        waitpid(uccisa, nullptr, 0);
        // Before its first name, none of the killed run's files is left.
        EXPECT_FALSE(visti.empty());
        for (const std::string& n : sue) EXPECT_EQ(visti.count(n), 0u) << n;
        EXPECT_EQ(Leggi(nome), c.finisce ? "nuovo" : "di prima");
        EXPECT_EQ(Nomi(), prima);
        if (nome != dxf) fs::remove(nome);
    }
}

TEST_P(FileUscitaTest, UnaCopiaCheNonTornaEDettaEResta) {
    // A later name fails, and the drawing's earlier file cannot be put back
    // either: the error names the drawing and the copy kept for it, whether the
    // copy was a second link, the file exchanged with the new one or a copy of its
    // bytes. It is the user's: no later writing removes it as a leftover, nor a
    // run that fails, nor a commit into its folder, which names it again. Where
    // its ".kept" name cannot be given either, it stays under the hidden name it
    // has, which the error names; its run's lock file there lists it, so that
    // nothing proves it a leftover, and every commit names it all the same.
    const std::string m = (cartella / "cam..m").string();
    const fs::path detta = cartella.string() + ".detta";
    struct Caso {
        const char* nome;
        int riserva, scambio;  // the errnos of a second link and of an exchange
        bool custodita;        // its ".kept" name given
    };
    const Caso casi[] = {{"a second link", 0, 0, true},
                         {"an exchange", EPERM, 0, true},
                         {"a copy", EPERM, EINVAL, true},
                         {"an exchange, the kept name refused", EPERM, 0, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::ofstream(dxf, std::ios::binary) << vecchio;
        ASSERT_TRUE(prova::UccisoDopo([&] {
            int rinominePerDxf = 0;
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                if (o == OperazioneUscita::Riserva) return c.riserva;
                if (o == OperazioneUscita::Scambio) return c.scambio;
                if (o != OperazioneUscita::Nome) return 0;
                // The macro's name fails; the second rename of the drawing is its
                // put-back, which fails too.
                return d == m || (d == dxf && ++rinominePerDxf == 2) || (!c.custodita && d.ends_with(".kept")) ? EIO : 0;
            });
            try {
                CorsaUscite corsa;
                Scrivi(dxf, "nuovo dxf");
                Scrivi(m, "nuova macro");
                corsa.Conferma();
            } catch (const ErroreRuntime& e) {
                std::ofstream(detta) << e.Description();
            }
        }));
        const std::string descrizione = Leggi(detta);
        fs::remove(detta);
        std::set<std::string> altri = Nomi(), blocchi;
        altri.erase("cam..dxf");
        std::erase_if(altri, [&](const std::string& n) { return SegnoDelBlocco(n) && blocchi.insert(n).second; });
        ASSERT_EQ(altri.size(), 1u);
        const std::string copia = (cartella / *altri.begin()).string();
        ASSERT_EQ(blocchi.size(), c.custodita ? 0u : 1u);
        for (const std::string& blocco : blocchi) EXPECT_EQ(Leggi(cartella / blocco), *altri.begin() + "\n");
        EXPECT_TRUE(copia.ends_with(c.custodita ? ".kept" : ".tmp")) << copia;
        EXPECT_EQ(Leggi(copia), vecchio);
        EXPECT_NE(descrizione.find("'" + m + "'"), std::string::npos) << descrizione;
        EXPECT_NE(descrizione.find("'" + dxf + "' could not be put back"), std::string::npos) << descrizione;
        EXPECT_NE(descrizione.find("kept as '" + copia + "'"), std::string::npos) << descrizione;
        Scrivi(dxf, "scritto fuori da una corsa");
        {
            CorsaUscite fallita;
            Scrivi(dxf, "mai");
        }
        testing::internal::CaptureStderr();
        {
            CorsaUscite corsa;
            Scrivi(dxf, "dopo");
            Scrivi(m, "dopo");
            corsa.Conferma();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "rotavia: an earlier file of " + dxf + " is kept as " + copia +
                      " by a run that did not end its commit: it stays there, for you to remove or put back\n");
        std::set<std::string> attesi = {"cam..dxf", "cam..m", fs::path(copia).filename().string()};
        attesi.insert(blocchi.begin(), blocchi.end());
        EXPECT_EQ(Nomi(), attesi);
        EXPECT_EQ(Leggi(dxf), "dopo");
        EXPECT_EQ(Leggi(copia), vecchio);
        fs::remove(copia);
        fs::remove(m);
        for (const std::string& blocco : blocchi) fs::remove(cartella / blocco);
    }
}

TEST_P(FileUscitaTest, LeCopieCheNonTornanoRestanoEDette) {
    // Copies of earlier files that ended runs could not put back (".kept"). None
    // is ever put back, nor removed, however many a name has: whatever the name
    // holds now (a later file, or one that a command made where the name was
    // empty) only the user can tell which to keep. Each commit into the folder
    // names each in one line with the name it belongs to, saying whether that name
    // is empty, or what the commit has put there. A run that fails changes nothing
    // and says nothing. Names of the forms of earlier versions of the program
    // (".prev", a process number) are none of this program's: they stay as they
    // are, and no line names them.
    const std::string lungo = (cartella / std::string(250, 'l')).string();
    std::ofstream(lungo, std::ios::binary) << "lungo";
    const std::string vuoto = (cartella / "vuoto.dxf").string();
    const std::string lungoVuoto = (cartella / std::string(250, 'v')).string();
    const std::string riempito = (cartella / "riempito.txt").string();
    const std::string segno = NuovoSegno();
    struct Detta {
        std::string nome;  // as the line says it
        const char* stato;  // what the line says of the name
    };
    std::map<std::string, Detta> copie;
    auto copia = [&](const std::string& nome, const std::string& numero, Detta detta) {
        const std::string percorso =
            (cartella / NomeSegnato(PrefissoAvanzo(nome), segno, numero, FineCustodito)).string();
        std::ofstream(percorso, std::ios::binary) << "copia " << numero;
        copie.emplace(percorso, detta);
    };
    copia(dxf, "1", {dxf, "an earlier file of"});
    copia(lungo, "2", {lungo, "an earlier file of"});
    copia(dxf, "3", {dxf, "an earlier file of"});
    copia(vuoto, "4", {vuoto, "is empty"});
    copia(vuoto, "5", {vuoto, "is empty"});
    copia(lungoVuoto, "7", {"the long name beginning " + cartella.string() + "/vvv", "is empty"});
    copia(riempito, "8", {riempito, "now holds"});
    const std::set<std::string> antiche = {".cam..dxf.4242-7.prev", ".vuoto.dxf.12.prev", ".cam..dxf.4242-7.kept",
                                           ".riempito.txt.1-2.kept"};
    for (const std::string& nome : antiche) std::ofstream(cartella / nome, std::ios::binary) << nome;
    const std::set<std::string> prima = Nomi();
    ASSERT_EQ(prima.size(), 2 + copie.size() + antiche.size());
    testing::internal::CaptureStderr();
    {
        CorsaUscite fallita;
        Scrivi(dxf, "mai");
    }
    EXPECT_EQ(Nomi(), prima);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    {
        CorsaUscite corsa;
        Scrivi(riempito, "nuovo");
        corsa.Conferma();
    }
    const std::string detto = testing::internal::GetCapturedStderr();
    std::set<std::string> attesi = prima;
    attesi.insert("riempito.txt");
    EXPECT_EQ(Nomi(), attesi);
    EXPECT_FALSE(fs::exists(vuoto));
    for (const std::string& nome : antiche) {
        EXPECT_EQ(Leggi(cartella / nome), nome);
        EXPECT_EQ(detto.find(nome), std::string::npos) << detto;
    }
    EXPECT_EQ(std::count(detto.begin(), detto.end(), '\n'), static_cast<long>(copie.size())) << detto;
    for (const auto& [percorso, d] : copie) {
        EXPECT_EQ(Leggi(percorso), "copia " + percorso.substr(percorso.size() - 6, 1)) << percorso;
        const std::size_t fine = detto.find(" kept as " + percorso + " by a run that did not end its commit");
        ASSERT_NE(fine, std::string::npos) << detto;
        const std::size_t inizio = detto.rfind("rotavia: ", fine);
        const std::string riga = detto.substr(inizio, detto.find('\n', fine) - inizio);
        const std::string stato = d.stato;
        if (stato == "an earlier file of") {
            EXPECT_TRUE(riga.starts_with("rotavia: an earlier file of " + d.nome + " is")) << riga;
            EXPECT_TRUE(riga.ends_with("for you to remove or put back")) << riga;
        } else if (stato == "is empty") {
            EXPECT_TRUE(riga.starts_with("rotavia: " + d.nome)) << riga;
            EXPECT_NE(riga.find(" is empty, and the file that stood there is"), std::string::npos) << riga;
            EXPECT_TRUE(riga.ends_with("for you to put back")) << riga;
        } else {
            EXPECT_TRUE(riga.starts_with("rotavia: " + d.nome + " was empty, and the file that stood there is"))
                << riga;
            EXPECT_TRUE(riga.ends_with("for you to remove or put back, and the name now holds the command's new file"))
                << riga;
        }
    }
}

TEST_P(FileUscitaTest, UnaCartellaCheSiAttraversaMaNonSiLeggeNonCambiaNomi) {
    // A folder that its user can enter and write but not read can be neither
    // locked nor synced: the commit fails before any name changes, naming the
    // folder, and no line says that its files take their names without the lock.
    const fs::path chiusa = cartella / "chiusa";
    fs::create_directory(chiusa);
    const std::string nome = (chiusa / "cam..dxf").string();
    std::ofstream(nome, std::ios::binary) << vecchio;
    // Root reads every folder: the run is made by another user then.
    const bool radice = geteuid() == 0;
    if (radice && (chown(chiusa.c_str(), 65534, 65534) != 0 || chown(nome.c_str(), 65534, 65534) != 0))
        GTEST_SKIP() << "no other user to give the folder to";
    fs::permissions(chiusa, fs::perms::owner_write | fs::perms::owner_exec, fs::perm_options::replace);
    const prova::EsitoDelFiglio figlio = prova::NelFiglio(radice, [&] {
        try {
            CorsaUscite corsa;
            Scrivi(nome, "nuovo");
            corsa.Conferma();
            std::cerr << "confirmed\n";
        } catch (const ErroreRuntime& e) {
            std::cerr << "error " << e.Number() << ": " << e.Description() << "\n";
        }
    });
    const int stato = figlio.stato;
    const std::string& testo = figlio.errore;
    fs::permissions(chiusa, fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_TRUE(WIFEXITED(stato));
    if (WEXITSTATUS(stato) == 2) GTEST_SKIP() << "no other user to run as";
    ASSERT_EQ(WEXITSTATUS(stato), 0);
    EXPECT_EQ(testo, "error 75: Path/File access error: '" + chiusa.string() + "' (Permission denied)\n");
    EXPECT_EQ(Leggi(nome), vecchio);
    std::set<std::string> rimasti;
    for (const auto& voce : fs::directory_iterator(chiusa)) rimasti.insert(voce.path().filename().string());
    EXPECT_EQ(rimasti, std::set<std::string>{"cam..dxf"});
}

INSTANTIATE_TEST_SUITE_P(AnonimiONominati, FileUscitaTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Nominati" : "Anonimi"; });

} // namespace
