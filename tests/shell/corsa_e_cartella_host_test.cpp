// A computation and the workbook the host saves after it are one unit: the files
// the run writes take their names only with the saved workbook. A failed save, a
// file that cannot be written, closed, synced or renamed, an error the run reports
// while it still ends normally, or a kill before the names are taken leaves every
// earlier file and the workbook as they were, and the command ends with status 1.
#include "AmbienteShell.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>

#include "host/Esecuzione.h"
#include "host/Esiti.h"
#include "host/Interruzioni.h"
#include "platform/runtime/FileProvvisorio.h"
#include "support/CartelleCamma.h"
#include "support/Openpyxl.h"
#include "support/ProcessoUcciso.h"
#include "support/UccisaNellaConferma.h"

namespace fs = std::filesystem;

namespace {

using runtime::FileProvvisorio;
using runtime::OperazioneUscita;

class CorsaECartella : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        fs::create_directories(radice / "camme");
        file = radice / "camme" / "camma.xlsx";
        prova::CartellaCamma(app, 5).SaveAs(file.string());
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        cartella = app.Workbooks().Open(file.string());
        addIn.OnConnection(&app, 1);
        comandi = host::ComandiDelRibbon(addIn.GetRibbonXML(), &addIn);
    }
    void TearDown() override {
        FileProvvisorio::ImpostaGuasti({});
        AmbienteShell::TearDown();
    }
    // "Ricalcola Excel", then the workbook saved in place.
    int Ricalcola(std::ostream& uscita) {
        errore.str({});
        const host::EsitoAlUtente esito{&uscita, "run"};
        return host::EseguiComandi(app, comandi, {"Button203"}, cartella, {}, errore, &esito);
    }
    int Ricalcola() {
        std::ostringstream uscita;
        return Ricalcola(uscita);
    }
    // Every file of the test's folders but the settings, with its content.
    std::map<std::string, std::string> Istantanea() const {
        std::map<std::string, std::string> file;
        for (const auto& voce : fs::recursive_directory_iterator(radice)) {
            const std::string nome = fs::relative(voce.path(), radice).string();
            if (voce.is_regular_file() && nome.rfind("config", 0) != 0 &&
                voce.path().filename() != ".rotavia-lock")
                file[nome] = prova::ContenutoFile(voce.path());
        }
        return file;
    }
    static std::map<std::string, std::string> SenzaNascosti(std::map<std::string, std::string> file) {
        std::erase_if(file, [](const auto& voce) { return fs::path(voce.first).filename().string()[0] == '.'; });
        return file;
    }
    // A first run that ends well, then another cam in the workbook: the next run
    // would change every file. What the first run left.
    std::map<std::string, std::string> PrimaCorsa() {
        EXPECT_EQ(Ricalcola(), host::EsitoRiuscito) << errore.str();
        cartella.Worksheets("Calcolo ").Range("H12").Value(45.0);
        return Istantanea();
    }

    fs::path file;
    spreadsheet::Workbook cartella;
    std::vector<host::ComandoHost> comandi;
    std::ostringstream errore;
};

bool FileDiPassataNC(const std::string& percorso) {
    const std::string nome = fs::path(percorso).filename().string();
    return nome.size() > 5 && nome[0] == 'd' && nome.ends_with(".txt");
}

TEST_F(CorsaECartella, UnGuastoLasciaOgniFileELaCartellaComErano) {
    struct Caso {
        const char* nome;
        OperazioneUscita operazione;
        std::function<bool(const std::string&)> dove;
        const char* messaggio;  // what the error line says
    };
    auto fine = [](std::string f) { return [f](const std::string& d) { return d.ends_with(f); }; };
    const Caso casi[] = {
        {"the workbook's save on a full disk", OperazioneUscita::Scrittura, fine("camma.xlsx"),
         "the workbook could not be saved"},
        {"a close on the normal path", OperazioneUscita::Completamento, fine("camma..nc"), "camma..nc"},
        {"a file's sync before the names", OperazioneUscita::Sincronizzazione, fine("camma._UG.dat"),
         "the files could not take their names"},
        {"a file's rename", OperazioneUscita::Nome, fine("camma..dxf"), "camma..dxf"},
        {"the workbook's rename, the last of all", OperazioneUscita::Nome, fine("camma.xlsx"), "camma.xlsx"},
        // The NC passes tell their error and the run still ends normally.
        {"an error of the NC passes", OperazioneUscita::Scrittura, FileDiPassataNC,
         "the add-in reported an error that ends the command"},
    };
    const auto prima = PrimaCorsa();
    ASSERT_GT(prima.size(), 10u);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ModWin32::UltimoErrore = 0;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
            return o == caso.operazione && caso.dove(d) ? ENOSPC : 0;
        });
        std::ostringstream uscita;
        EXPECT_EQ(Ricalcola(uscita), host::EsitoErrore);
        FileProvvisorio::ImpostaGuasti({});
        EXPECT_NE(errore.str().find(caso.messaggio), std::string::npos) << errore.str();
        EXPECT_NE(errore.str().find("nothing saved"), std::string::npos) << errore.str();
        EXPECT_EQ(uscita.str(), "");
        EXPECT_EQ(Istantanea(), prima);
    }
    // The same run without a failure replaces them all, and says so.
    std::ostringstream uscita;
    ASSERT_EQ(Ricalcola(uscita), host::EsitoRiuscito) << errore.str();
    const auto dopo = Istantanea();
    EXPECT_EQ(SenzaNascosti(dopo), dopo);
    ASSERT_EQ(dopo.size(), prima.size());
    for (const char* nome : {"camme/camma.xlsx", "camme/camma..dxf", "camme/camma..nc"})
        EXPECT_NE(dopo.at(nome), prima.at(nome)) << nome;
    EXPECT_NE(uscita.str().find((radice / "camme" / "camma..dxf").string() + "\n"), std::string::npos)
        << uscita.str();
    EXPECT_TRUE(uscita.str().ends_with("rotavia run: " + file.string() + ": saved\n")) << uscita.str();
}

TEST_F(CorsaECartella, UnaCorsaUccisaPrimaDeiNomiLasciaTuttoComEra) {
    // Killed when the workbook's save begins (every other file complete), or when
    // the first file is about to take its name (the workbook saved too): no name
    // holds anything new. The next run clears what the killed one left.
    struct Caso {
        const char* nome;
        OperazioneUscita operazione;
        const char* fine;
        bool propria;  // a hidden file of the run's own: the NC passes rewrite them before any name
    };
    const Caso casi[] = {
        {"at the workbook's save", OperazioneUscita::Scrittura, "camma.xlsx", false},
        {"before the first name", OperazioneUscita::Nome, "", false},
        {"at the NC program's first rename", OperazioneUscita::Nome, ".tmp", true},
    };
    const auto prima = PrimaCorsa();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(prova::UccisoDopo([&] {
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                const std::string nome = fs::path(d).filename().string();
                const bool propria = nome.starts_with(".camma..nc.");
                if (o == caso.operazione && d.ends_with(caso.fine) && propria == caso.propria) raise(SIGKILL);
                return 0;
            });
            Ricalcola();
        }));
        const auto uccisa = Istantanea();
        EXPECT_NE(SenzaNascosti(uccisa), uccisa) << "the completed files wait under hidden names";
        EXPECT_EQ(SenzaNascosti(uccisa), prima);
    }
    ASSERT_EQ(Ricalcola(), host::EsitoRiuscito) << errore.str();
    const auto dopo = Istantanea();
    EXPECT_EQ(SenzaNascosti(dopo), dopo);
}

// SIGINT, SIGTERM or SIGHUP ends the host by the signal, after one line on
// standard error. One that comes while the files take their names waits until they
// all have them: no name is left with its earlier file among new ones, and the
// line says what is saved. One that comes before leaves everything as it was, no
// hidden file of the run's among them, and the line says that.
TEST_F(CorsaECartella, UnSegnaleDuranteINomiAspettaCheSianoDatiTutti) {
    struct Caso {
        const char* nome;
        int segnale;
        OperazioneUscita operazione;
        const char* fine;
        bool salvato;
    };
    const Caso casi[] = {
        {"SIGINT at the workbook's save", SIGINT, OperazioneUscita::Scrittura, "camma.xlsx", false},
        {"SIGHUP at the workbook's save", SIGHUP, OperazioneUscita::Scrittura, "camma.xlsx", false},
        {"SIGINT at the first name", SIGINT, OperazioneUscita::Nome, "", true},
        {"SIGHUP at the first name", SIGHUP, OperazioneUscita::Nome, "", true},
        {"SIGTERM at the workbook's name, the last", SIGTERM, OperazioneUscita::Nome, "camme/camma.xlsx", true},
    };
    const auto prima = PrimaCorsa();
    // The files as the run gives them, the workbook aside (its packing bears the
    // time of the save), and the cell changed as the saved workbook holds it.
    auto senzaCartella = [&] {
        auto file = SenzaNascosti(Istantanea());
        file.erase("camme/camma.xlsx");
        file["H12"] = prova::CellaDaOpenpyxl(this->file.string(), "Calcolo ", "H12");
        return file;
    };
    const auto primaSenzaCartella = senzaCartella();
    const fs::path detto = radice / "config" / "detto.err";  // not among the files compared
    std::vector<std::map<std::string, std::string>> salvati;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each from the first run's files.
        for (const auto& [nome, contenuto] : Istantanea())
            if (!prima.contains(nome)) fs::remove(radice / nome);
        for (const auto& [nome, contenuto] : prima) std::ofstream(radice / nome, std::ios::binary) << contenuto;
        ASSERT_TRUE(prova::FinitoDalSegnale(caso.segnale, [&] {
            const int fd = ::open(detto.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDERR_FILENO);
            host::GestisciInterruzioni();
            bool dato = false;
            FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string& d) {
                // The names the user sees, not the run's own hidden ones.
                if (!dato && o == caso.operazione && d.ends_with(caso.fine) &&
                    fs::path(d).filename().string()[0] != '.') {
                    dato = true;
                    raise(caso.segnale);
                }
                return 0;
            });
            Ricalcola();
        }));
        const std::string riga = prova::ContenutoFile(detto);
        if (caso.salvato) {
            EXPECT_EQ(riga, "rotavia: interrupted: the workbook " + file.string() + " and the command's files are saved\n");
            salvati.push_back(senzaCartella());
            EXPECT_NE(prova::ContenutoFile(file), prima.at("camme/camma.xlsx"));
        } else {
            EXPECT_EQ(riga, "rotavia: interrupted: nothing saved, every file as it was\n");
            EXPECT_EQ(Istantanea(), prima);
        }
    }
    // What a run that no signal stops leaves.
    ASSERT_EQ(Ricalcola(), host::EsitoRiuscito) << errore.str();
    const auto interi = senzaCartella();
    ASSERT_NE(interi, primaSenzaCartella);
    for (const auto& salvato : salvati) EXPECT_EQ(salvato, interi);
}

TEST_F(CorsaECartella, SenzaCollegamentiNeScambiNessunNomeRestaVuoto) {
    // A file system with neither links nor exchanges (an exFAT stick, some network
    // file systems): the commit copies each earlier file before the new one takes
    // its name. Killed before each step of the commit in turn (each rename, each
    // folder's sync), the run leaves every name that held a file with a whole one,
    // its earlier or its new. The next run that ends leaves every name new, and no
    // hidden file beside them.
    const auto prima = PrimaCorsa();
    auto comeprima = [&] {
        for (const auto& [nome, contenuto] : Istantanea())
            if (!prima.contains(nome)) fs::remove(radice / nome);
        for (const auto& [nome, contenuto] : prima) std::ofstream(radice / nome, std::ios::binary) << contenuto;
    };
    ASSERT_TRUE(prova::UccisoDopo([&] { Ricalcola(); }));
    const auto nuovi = SenzaNascosti(Istantanea());
    const fs::path finita = radice / "config" / "finita";
    bool finito = false;
    int passo = 1;
    for (; !finito && passo < 200; ++passo) {
        SCOPED_TRACE(testing::Message() << "killed at step " << passo);
        comeprima();
        ASSERT_TRUE(prova::UccisoDopo([&] {
            prova::UccisaAlPassoDellaConferma(passo);
            if (Ricalcola() == host::EsitoRiuscito) std::ofstream(finita) << "";
        }));
        finito = fs::exists(finita);
        fs::remove(finita);
        const auto uccisa = Istantanea();
        for (const auto& [nome, contenuto] : prima) {
            ASSERT_TRUE(uccisa.contains(nome)) << nome;
            const std::string& ora = uccisa.at(nome);
            // The workbook's packing bears the time of its save.
            const bool nuovo = nome.ends_with(".xlsx") ? ora.starts_with("PK") : ora == nuovi.at(nome);
            EXPECT_TRUE(ora == contenuto || nuovo) << nome;
        }
    }
    EXPECT_TRUE(finito);
    EXPECT_GT(passo, 10);
    comeprima();
    ASSERT_TRUE(prova::UccisoDopo([&] {
        int passi = 0;
        FileProvvisorio::ImpostaGuasti([&](OperazioneUscita o, const std::string&) {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return EINVAL;
            if (o == OperazioneUscita::Nome && ++passi == 3) raise(SIGKILL);
            return 0;
        });
        Ricalcola();
    }));
    ASSERT_EQ(Ricalcola(), host::EsitoRiuscito) << errore.str();
    const auto dopo = Istantanea();
    EXPECT_EQ(SenzaNascosti(dopo), dopo);
}

TEST_F(CorsaECartella, UnDisegnoCheNonSiScriveFermaIlComando) {
    // B11 names a drawing in a "folder" that is a file: its writer fails for root
    // too. The writer shows its box and the run goes on, but the command ends as
    // one unit: status 1, every earlier file and the workbook as they were.
    const auto prima = PrimaCorsa();
    std::ofstream(radice / "camme" / "bloccata") << "un file";
    cartella.Worksheets("Calcolo ").Range("B11").Value((radice / "camme" / "bloccata" / "camma.dxf").string());
    std::map<std::string, std::string> attesi = prima;
    attesi["camme/bloccata"] = "un file";
    std::ostringstream uscita;
    EXPECT_EQ(Ricalcola(uscita), host::EsitoErrore);
    EXPECT_NE(errore.str().find("bloccata/camma.dxf"), std::string::npos) << errore.str();
    EXPECT_NE(errore.str().find("nothing saved"), std::string::npos) << errore.str();
    EXPECT_EQ(uscita.str(), "");
    EXPECT_EQ(Istantanea(), attesi);
}

TEST_F(CorsaECartella, DueCorseDiUnaCartellaNonMescolanoIFile) {
    // Two runs of one workbook, each from a working folder of its own (two users,
    // or two TMPDIRs), another cam each, reach their commits at once; every name
    // slowed down. The one that comes second waits: the renames of the two never
    // interleave, and the folder holds all of one run's files.
    PrimaCorsa();
    const fs::path registro = radice / "rinomine.txt";
    const std::map<char, double> corse = {{'A', 40.0}, {'B', 50.0}};
    std::vector<pid_t> figli;
    for (const auto& [sigla, h12] : corse) {
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio > 0) {
            figli.push_back(figlio);
            continue;
        }
        // A TMPDIR of its own, and so a working folder of its own.
        const fs::path tmp = radice / ("tmp-" + std::string(1, sigla));
        fs::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        ModWin32::CartellaLavoro = ModWin32::CartellaTemporaneaPrivata();
        fs::create_directories(ModWin32::CartellaLavoro);
        cartella.Worksheets("Calcolo ").Range("H12").Value(h12);
        bool pronta = false;
        FileProvvisorio::ImpostaGuasti([&, sigla = sigla](OperazioneUscita o, const std::string& d) {
            if (o == OperazioneUscita::Sincronizzazione && !pronta) {
                // Both runs have computed and saved: from here they race to their names.
                pronta = true;
                std::ofstream(radice / ("pronta-" + std::string(1, sigla))) << "";
                for (int i = 0; i < 500 && !(fs::exists(radice / "pronta-A") && fs::exists(radice / "pronta-B")); ++i)
                    usleep(10000);
            }
            if (o == OperazioneUscita::Nome && fs::path(d).filename().string()[0] != '.') {
                std::ofstream(registro, std::ios::app) << sigla << " " << d << "\n";
                usleep(20000);
            }
            return 0;
        });
        _exit(Ricalcola());
    }
    for (const pid_t figlio : figli) {
        int stato = 0;
        ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == host::EsitoRiuscito) << stato;
    }
    // The renames as they came: one run's, then the other's.
    std::ifstream in(registro);
    std::string riga, sigle;
    while (std::getline(in, riga)) sigle += riga[0];
    ASSERT_GT(sigle.size(), 10u);
    const std::size_t cambio = sigle.find(sigle.back());
    EXPECT_EQ(sigle.find_first_not_of(sigle.front()), cambio) << sigle;
    EXPECT_EQ(sigle.find_last_not_of(sigle.back()), cambio - 1) << sigle;
    // What the folder holds is what the last run alone makes: its files, and its
    // workbook (whose packing bears the time of the save).
    auto camme = [&] {
        std::map<std::string, std::string> file;
        for (const auto& [nome, contenuto] : Istantanea())
            if (nome.starts_with("camme/") && nome != "camme/camma.xlsx") file[nome] = contenuto;
        file["H12"] = prova::CellaDaOpenpyxl(this->file.string(), "Calcolo ", "H12");
        return file;
    };
    const auto lasciati = camme();
    cartella.Worksheets("Calcolo ").Range("H12").Value(corse.at(sigle.back()));
    ASSERT_EQ(Ricalcola(), host::EsitoRiuscito) << errore.str();
    const auto rifatti = camme();
    ASSERT_EQ(lasciati.size(), rifatti.size());
    for (const auto& [nome, contenuto] : rifatti) EXPECT_TRUE(lasciati.at(nome) == contenuto) << nome;
}

} // namespace
