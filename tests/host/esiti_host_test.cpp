// The host as a tool a designer scripts: runs at once that never mix their files,
// one exit-status rule taken from the add-in's own outcome, boxes shown with
// their line breaks, the language of the locale, a guard that leaves command-line
// runs alone, and commands that tell a newcomer what they did.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/CartelleCamma.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"
#include "support/SpazioDiProcessi.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// A command started in the background in a process group of its own, ended
// (the whole group) when the object goes.
class InSottofondo {
public:
    explicit InSottofondo(const std::string& comando) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(pid_, pid_);
    }
    ~InSottofondo() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGKILL);
        if (!finito_) waitpid(pid_, nullptr, 0);
    }
    InSottofondo(const InSottofondo&) = delete;
    InSottofondo& operator=(const InSottofondo&) = delete;
    pid_t Pid() const { return pid_; }
    // True once the process has ended (waited for, up to attesa).
    bool Finito(std::chrono::milliseconds attesa = 0ms) {
        const auto fine = std::chrono::steady_clock::now() + attesa;
        while (!finito_) {
            if (waitpid(pid_, &stato_, WNOHANG) == pid_) {
                finito_ = true;
                break;
            }
            if (std::chrono::steady_clock::now() >= fine) break;
            std::this_thread::sleep_for(50ms);
        }
        return finito_;
    }
    // How it ended (waitpid's status), once Finito.
    int Stato() const { return stato_; }

private:
    pid_t pid_ = -1;
    bool finito_ = false;
    int stato_ = 0;
};

std::string Leggi(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits until the file holds the text; false after the time given.
bool AspettaTesto(const fs::path& file, const std::string& testo, std::chrono::seconds attesa = 120s) {
    const auto fine = std::chrono::steady_clock::now() + attesa;
    while (std::chrono::steady_clock::now() < fine) {
        if (Leggi(file).find(testo) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::size_t Volte(const std::string& testo, const std::string& cercato) {
    std::size_t n = 0;
    for (std::size_t i = testo.find(cercato); i != std::string::npos; i = testo.find(cercato, i + 1)) ++n;
    return n;
}

class EsitiHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sotto : {"config", "tmp"}) fs::create_directories(cartella / sotto);
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    }
    // The host with the test's settings and working folder, in the Italian locale
    // unless the environment given says otherwise.
    std::string Comando(const std::string& argomenti, const std::string& ambiente = "LC_ALL=it_IT.UTF-8") const {
        return "env -u LC_ALL -u LC_MESSAGES -u LANG " + ambiente +
               " ROTAVIA_CONFIG_DIR=" + prova::Argomento((cartella / "config").string()) +
               " TMPDIR=" + prova::Argomento((cartella / "tmp").string()) + " " + prova::Argomento(ROTAVIA_HOST_EXE) +
               " " + argomenti;
    }
    prova::Esito Esegui(const std::string& argomenti, const std::string& ambiente = "LC_ALL=it_IT.UTF-8") const {
        return prova::EseguiComando(Comando(argomenti, ambiente) + " </dev/null");
    }
    // A plate cam workbook saved at nome, with the cells given.
    fs::path Piana(const std::string& nome, const prova::Celle& celle = {}) const {
        const fs::path file = cartella / nome;
        prova::SalvaPiana(file.string(), celle);
        return file;
    }
    fs::path Script(const std::string& nome, const std::string& testo) const {
        const fs::path file = cartella / nome;
        std::ofstream(file, std::ios::binary) << testo;
        return file;
    }
    // The working folder the host chose ($TMPDIR/rotavia-USER); empty before a run.
    fs::path CartellaLavoro() const {
        for (const auto& voce : fs::directory_iterator(cartella / "tmp"))
            if (voce.path().filename().string().rfind("rotavia-", 0) == 0) return voce.path();
        return {};
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-esiti"};
    const fs::path& cartella = *provvisoria;
};

// ---- runs at once ---------------------------------------------------------------

// The files a run leaves: those beside the workbook named after it, and those of
// the working folder (the lock aside).
using Files = std::map<std::string, std::string>;

Files Uscite(const fs::path& cartellaCamma, const std::string& radice, const fs::path& lavoro) {
    Files uscite;
    for (const auto& voce : fs::directory_iterator(cartellaCamma)) {
        const std::string nome = voce.path().filename().string();
        if (voce.is_regular_file() && nome.rfind(radice + ".", 0) == 0 && nome != radice + ".xlsx")
            uscite["beside/" + nome] = Leggi(voce.path());
    }
    for (const auto& voce : fs::directory_iterator(lavoro)) {
        const std::string nome = voce.path().filename().string();
        if (voce.is_regular_file() && nome != ".rotavia-lock") uscite["work/" + nome] = Leggi(voce.path());
    }
    return uscite;
}

void Rimuovi(const Files& uscite, const fs::path& cartellaCamma, const fs::path& lavoro) {
    for (const auto& [nome, contenuto] : uscite)
        fs::remove(nome.rfind("beside/", 0) == 0 ? cartellaCamma / nome.substr(7) : lavoro / nome.substr(5));
}

Files Parte(const Files& uscite, const std::string& prefisso) {
    Files parte;
    for (const auto& [nome, contenuto] : uscite)
        if (nome.rfind(prefisso, 0) == 0) parte[nome] = contenuto;
    return parte;
}

TEST_F(EsitiHost, DueCalcoliInsiemeDannoGliStessiFileDiCiascunoDaSolo) {
    fs::create_directories(cartella / "a");
    fs::create_directories(cartella / "b");
    // Two different cams: another base radius and another follower.
    const fs::path a = Piana("a/camma.xlsx");
    const fs::path b = Piana("b/camma.xlsx", {{"H12", 55.0}, {"H9", "punteria a coltello"}});
    std::map<std::string, Files> soli;
    for (const fs::path& file : {a, b}) {
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
        ASSERT_EQ(r.codice, 0) << r.uscita;
        soli[file.string()] = Uscite(file.parent_path(), "camma", CartellaLavoro());
        Rimuovi(soli[file.string()], file.parent_path(), CartellaLavoro());
    }
    ASSERT_NE(Parte(soli[a.string()], "work/"), Parte(soli[b.string()], "work/"));
    ASSERT_NE(Parte(soli[a.string()], "beside/"), Parte(soli[b.string()], "beside/"));
    ASSERT_GE(Parte(soli[a.string()], "work/").size(), 2u);

    for (int prova = 0; prova < 3; ++prova) {
        SCOPED_TRACE(prova);
        const std::string doppio =
            "(" + Comando("compute " + prova::Argomento(a.string())) + " </dev/null >" +
            prova::Argomento((cartella / "a.out").string()) + " 2>&1; echo $? >" +
            prova::Argomento((cartella / "a.rc").string()) + ") & (" + Comando("compute " + prova::Argomento(b.string())) +
            " </dev/null >" + prova::Argomento((cartella / "b.out").string()) + " 2>&1; echo $? >" +
            prova::Argomento((cartella / "b.rc").string()) + ") & wait";
        ASSERT_EQ(prova::EseguiComando(doppio).codice, 0);
        ASSERT_EQ(Leggi(cartella / "a.rc"), "0\n") << Leggi(cartella / "a.out");
        ASSERT_EQ(Leggi(cartella / "b.rc"), "0\n") << Leggi(cartella / "b.out");
        const Files ua = Uscite(a.parent_path(), "camma", CartellaLavoro());
        const Files ub = Uscite(b.parent_path(), "camma", CartellaLavoro());
        // Beside each workbook, its own files as it wrote them alone.
        EXPECT_EQ(Parte(ua, "beside/"), Parte(soli[a.string()], "beside/"));
        EXPECT_EQ(Parte(ub, "beside/"), Parte(soli[b.string()], "beside/"));
        // The shared working folder holds one run's files whole, never a mixture.
        const Files lavoro = Parte(ua, "work/");
        EXPECT_TRUE(lavoro == Parte(soli[a.string()], "work/") || lavoro == Parte(soli[b.string()], "work/"));
        Rimuovi(ua, a.parent_path(), CartellaLavoro());
        Rimuovi(ub, b.parent_path(), CartellaLavoro());
    }
}

TEST_F(EsitiHost, UnaSecondaEsecuzioneAspettaEDiceUnaVoltaChi) {
    const fs::path file = Piana("camma.xlsx");
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    const fs::path blocco = CartellaLavoro() / ".rotavia-lock";
    // Another run holds the folder.
    const int fd = open(blocco.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    // The holder names itself, as a run does (this test's process stands in).
    const std::string chi = "pid " + std::to_string(getpid()) + ": rotavia compute altra.xlsx\n";
    ASSERT_EQ(ftruncate(fd, 0), 0);
    ASSERT_EQ(pwrite(fd, chi.data(), chi.size(), 0), ssize_t(chi.size()));

    const fs::path uscita = cartella / "attesa.out", codice = cartella / "attesa.rc";
    InSottofondo secondo(Comando("compute " + prova::Argomento(file.string())) + " </dev/null >" +
                         prova::Argomento(uscita.string()) + " 2>&1; echo $? >" + prova::Argomento(codice.string()));
    ASSERT_TRUE(AspettaTesto(uscita, "waiting for another run")) << Leggi(uscita);
    // It waits, and says so once, naming the run it waits for and the folder.
    EXPECT_FALSE(secondo.Finito(1500ms));
    EXPECT_FALSE(fs::exists(codice));
    const std::string detto = Leggi(uscita);
    EXPECT_EQ(Volte(detto, "waiting for another run"), 1u) << detto;
    EXPECT_NE(detto.find("(" + chi.substr(0, chi.size() - 1) + ")"), std::string::npos) << detto;
    EXPECT_NE(detto.find(CartellaLavoro().string()), std::string::npos) << detto;

    close(fd);  // the other run ends
    ASSERT_TRUE(secondo.Finito(120s));
    EXPECT_EQ(Leggi(codice), "0\n") << Leggi(uscita);
    EXPECT_EQ(Volte(Leggi(uscita), "waiting for another run"), 1u);
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "K6"), "-");
}

TEST_F(EsitiHost, UnBloccoMortoNonFermaUnBloccoImpossibileESegnalato) {
    const fs::path file = Piana("camma.xlsx");
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    const fs::path lavoro = CartellaLavoro();
    {
        // The lock file of a run that died: its lock died with it.
        std::ofstream(lavoro / ".rotavia-lock") << "pid 999999: rotavia compute morta.xlsx\n";
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_EQ(r.uscita.find("waiting"), std::string::npos) << r.uscita;
    }
    {
        // Held by a program that names no one, over what a killed run of this pid
        // namespace left there (its line, then its namespace): the wait is told,
        // the dead run is not named.
        const std::string spazio = prova::QuestoSpazio();
        ASSERT_FALSE(spazio.empty());
        std::ofstream(lavoro / ".rotavia-lock") << "pid 999999: rotavia compute morta.xlsx\n" << spazio << "\n";
        const int fd = open((lavoro / ".rotavia-lock").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        const fs::path uscita = cartella / "anonimo.out";
        InSottofondo secondo(Comando("compute " + prova::Argomento(file.string())) + " </dev/null >" +
                             prova::Argomento(uscita.string()) + " 2>&1");
        ASSERT_TRUE(AspettaTesto(uscita, "waiting for another run")) << Leggi(uscita);
        close(fd);
        ASSERT_TRUE(secondo.Finito(120s));
        EXPECT_EQ(Leggi(uscita).find("morta.xlsx"), std::string::npos) << Leggi(uscita);
        EXPECT_NE(Leggi(uscita).find("working folder " + lavoro.string() + "\n"), std::string::npos)
            << Leggi(uscita);
    }
    const std::string prima = prova::ContenutoFile(file);
    {
        // A link in the place of the lock file is never followed.
        fs::remove(lavoro / ".rotavia-lock");
        fs::create_symlink(cartella / "altrove", lavoro / ".rotavia-lock");
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("Cannot lock the working folder " + lavoro.string()), std::string::npos) << r.uscita;
        EXPECT_FALSE(fs::exists(cartella / "altrove"));
        fs::remove(lavoro / ".rotavia-lock");
    }
    if (geteuid() != 0) {
        // A temporary folder in which the working folder cannot be made.
        fs::remove_all(lavoro);
        fs::permissions(cartella / "tmp", fs::perms::owner_read | fs::perms::owner_exec);
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
        fs::permissions(cartella / "tmp", fs::perms::owner_all);
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("Cannot lock the working folder " + lavoro.string()), std::string::npos) << r.uscita;
    }
    EXPECT_TRUE(prova::ContenutoFile(file) == prima);
}

// ---- the host-process guard ------------------------------------------------------

TEST_F(EsitiHost, LaGuardiaIgnoraLeEsecuzioniDaRigaDiComando) {
    const fs::path altra = Piana("altra.xlsx");
    const fs::path file = Piana("camma.xlsx");
    // Another host, run from the command line, waits in its editor for a user at
    // the terminal.
    const fs::path schermo = cartella / "altro.err";
    InSottofondo altroHost("sleep 120 | " + Comando("run --workbook " + prova::Argomento(altra.string()) +
                                                    " \"Leggi di moto\"") +
                           " >/dev/null 2>" + prova::Argomento(schermo.string()));
    ASSERT_TRUE(AspettaTesto(schermo, "FormLeggi")) << Leggi(schermo);
    // And a host process started as an embedded automation server (a stand-in
    // with the host's executable name).
    fs::create_directories(cartella / "bin");
    fs::copy_file("/bin/sh", cartella / "bin" / "rotavia");
    InSottofondo incorporato("exec " + prova::Argomento((cartella / "bin" / "rotavia").string()) +
                             " -c 'sleep 120; :' -Embedding");
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(incorporato.Finito());

    // The editor opened and confirmed by a script.
    const fs::path risposte = Script("editor.txt", "form FormLeggi\nclick Command3\n");
    const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte.string()) + " \"Leggi di moto\"");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(r.uscita.find("Chiudere manualmente"), std::string::npos) << r.uscita;
    EXPECT_EQ(r.uscita.find("Impossibile eseguire Rotavia"), std::string::npos) << r.uscita;
    EXPECT_EQ(r.uscita.find("\n== "), std::string::npos) << "no box at all\n" << r.uscita;
    // The embedded one is ended; the run from the command line goes on.
    EXPECT_TRUE(incorporato.Finito(10s));
    EXPECT_FALSE(altroHost.Finito());
}

// ---- exit statuses ---------------------------------------------------------------

TEST_F(EsitiHost, UnaRegolaPerOgniComando) {
    Piana("buona.xlsx");
    Piana("testo in AB4.xlsx", {{"AB4", "settanta"}});
    Piana("legge ignota.xlsx", {{"E28", "legge che non esiste"}});
    Piana("solo chiusura.xlsx", {{"B15", "coda.txt"}});
    // A flat face undercut from 40 to 53 degrees (its radius of curvature below 0).
    Piana("sottotagliata.xlsx", {{"H9", "punteria a piattello"}, {"H12", 60.0},   {"C27", 60.0}, {"D27", 20.0},
                                 {"E27", "3-4-5"},              {"C28", 60.0},   {"D28", 0.0},  {"E28", "sosta"},
                                 {"C29", 80.0},                 {"D29", 10.0},   {"E29", "cicloidale"},
                                 {"C30", 100.0},                {"D30", -30.0},  {"E30", "4-5-6-7"},
                                 {"C31", 60.0},                 {"D31", 0.0},    {"E31", "sosta"},
                                 {"A32", 360.0},                {"E32", "fine"}});
    {
        auto app = spreadsheet::Application::Nuova();
        app.Workbooks().Add().SaveAs((cartella / "senza calcolo.xlsx").string());
    }
    fs::create_directories(cartella / "un file");
    std::ofstream(cartella / "un file" / "file") << "x";
    const std::string ok = " --answers " + prova::Argomento(Script("ok.txt", "msgbox ok\nmsgbox ok\n").string());
    struct Caso {
        std::string argomenti;
        int codice;
        bool salvato;
        std::vector<std::string> messaggi;
    };
    const auto w = [&](const char* nome) { return " --workbook " + prova::Argomento((cartella / nome).string()); };
    const auto f = [&](const char* nome) { return " " + prova::Argomento((cartella / nome).string()); };
    const std::vector<Caso> casi = {
        {"run" + w("buona.xlsx") + " \"Ricalcola Excel\"", 0, true, {}},
        {"macro RotaviaRiCalcola" + w("buona.xlsx"), 0, true, {}},
        {"compute" + f("buona.xlsx"), 0, true, {}},
        // The computation's error exit: nothing saved, whichever command ran it.
        {"run" + w("testo in AB4.xlsx") + ok + " \"Ricalcola Excel\"", 1, false,
         {"the computation ended through its error exit", "nothing saved"}},
        {"macro RotaviaRiCalcola" + w("testo in AB4.xlsx") + ok, 1, false, {"error exit", "nothing saved"}},
        {"compute" + f("testo in AB4.xlsx") + ok, 1, false,
         {"error exit", "rotavia compute: the computation did not end normally (UscitaErrore); nothing saved\n"}},
        // Its early stop: a workbook without the computation sheet.
        {"run" + w("senza calcolo.xlsx") + ok + " \"Ricalcola Excel\"", 1, false,
         {"the computation stopped early", "nothing saved"}},
        {"macro RotaviaRiCalcola" + w("senza calcolo.xlsx") + ok, 1, false, {"stopped early"}},
        // A law it cannot evaluate: the error exit, after a box that names the cell.
        {"compute" + f("legge ignota.xlsx") + ok, 1, false,
         {"error exit", "rotavia compute: the computation did not end normally (UscitaErrore); nothing saved\n"}},
        {"run" + w("legge ignota.xlsx") + ok + " \"Ricalcola Excel\"", 1, false,
         {"the computation ended through its error exit", "nothing saved"}},
        // A warning box on the way: saved, status 3, the box named in one line.
        {"compute" + f("solo chiusura.xlsx") + ok, 3, true,
         {"rotavia: the add-in showed a warning box \"Rotavia\": Intestazione e chiusura non aggiunte al programma "
          "NC: vanno date entrambe. Data solo la cella B15\n"}},
        {"run" + w("solo chiusura.xlsx") + ok + " \"Ricalcola Excel\"", 3, true, {"Data solo la cella B15"}},
        {"compute" + f("sottotagliata.xlsx") + ok, 3, true,
         {"rotavia: the add-in showed a warning box \"Rotavia\": Alfa= 40 / Raggio di curvatura=-5.2544"}},
        // The host's own failure after the save.
        {"run" + w("buona.xlsx") + " --cad SolidEdge --cad-record " +
             prova::Argomento((cartella / "un file" / "file" / "rec").string()) + " \"Ricalcola Excel\"",
         3, true, {"cannot write the CAD recording into"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti);
        std::map<fs::path, std::pair<std::string, fs::file_time_type>> prima;
        for (const char* nome :
             {"buona.xlsx", "testo in AB4.xlsx", "legge ignota.xlsx", "solo chiusura.xlsx", "senza calcolo.xlsx",
              "sottotagliata.xlsx"})
            prima[cartella / nome] = {prova::ContenutoFile(cartella / nome), fs::last_write_time(cartella / nome)};
        const prova::Esito r = Esegui(c.argomenti);
        EXPECT_EQ(r.codice, c.codice) << r.uscita;
        for (const std::string& m : c.messaggi) {
            EXPECT_NE(r.uscita.find(m), std::string::npos) << m << "\n" << r.uscita;
        }
        if (c.codice == 0) {
            EXPECT_EQ(r.uscita.find("rotavia: the add-in showed"), std::string::npos) << r.uscita;
        }
        std::size_t cambiati = 0;
        for (const auto& [file, com_era] : prima)
            cambiati += prova::ContenutoFile(file) != com_era.first || fs::last_write_time(file) != com_era.second;
        EXPECT_EQ(cambiati, c.salvato ? 1u : 0u);
    }
}

// A path the command line names as the workbook that cannot be one is a usage
// error of every command that opens a workbook, found before anything runs: the
// message says what the path is, and nothing is made or opened there (a pipe is
// never read). A workbook that is no cam is opened, and its computation stops.
TEST_F(EsitiHost, UnaCartellaDiLavoroCheNonPuoEssereLo) {
    fs::create_directories(cartella / "cartella.xlsx");
    ASSERT_EQ(mkfifo((cartella / "tubo.xlsx").c_str(), 0600), 0);
    std::ofstream(cartella / "testo.xlsx") << "non sono una cartella di lavoro";
    {
        auto app = spreadsheet::Application::Nuova();
        app.Workbooks().Add().SaveAs((cartella / "senza calcolo.xlsx").string());
    }
    const std::string ok = " --answers " + prova::Argomento(Script("ok.txt", "msgbox ok\n").string());
    struct Caso {
        const char* file;
        int codice;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"manca.xlsx", 2, ": no such workbook file"},
        {"cartella.xlsx", 2, ": is a folder"},
        {"tubo.xlsx", 2, ": is not a regular file (a named pipe)"},
        {"testo.xlsx", 2, "is not a workbook file"},
        {"senza calcolo.xlsx", 1, nullptr},  // each says it in its words: the sheet is missing, the cam type
    };
    for (const Caso& c : casi) {
        const std::string file = prova::Argomento((cartella / c.file).string());
        for (const std::string& comando : {"compute " + file, "run --workbook " + file + " \"Ricalcola Excel\"",
                                           "macro RotaviaRiCalcola --workbook " + file}) {
            SCOPED_TRACE(comando);
            const bool regolare = fs::is_regular_file(cartella / c.file);  // a pipe is not read here either
            const std::string prima = regolare ? prova::ContenutoFile(cartella / c.file) : "";
            const prova::Esito r = prova::EseguiComando("timeout 60 " + Comando(comando + ok) + " </dev/null");
            EXPECT_EQ(r.codice, c.codice) << r.uscita;
            if (c.messaggio) { EXPECT_NE(r.uscita.find(c.messaggio), std::string::npos) << r.uscita; }
            if (c.codice == 2) { EXPECT_EQ(r.uscita.find("== Rotavia =="), std::string::npos) << r.uscita; }
            if (regolare) { EXPECT_EQ(prova::ContenutoFile(cartella / c.file), prima); }
        }
    }
    EXPECT_FALSE(fs::exists(cartella / "manca.xlsx"));
    EXPECT_TRUE(fs::is_directory(cartella / "cartella.xlsx"));
    EXPECT_TRUE(fs::is_fifo(cartella / "tubo.xlsx"));
}

// ---- boxes with their line breaks -------------------------------------------------

TEST_F(EsitiHost, LeScatoleMostranoIFineRiga) {
    const fs::path file = Piana("testo in AB4.xlsx", {{"AB4", "settanta"}});
    const std::string script = Script("ok.txt", "msgbox ok\n").string();
    // The common error report separates its lines with CR LF; the same box in the
    // transcript of a script and at the terminal.
    for (const std::string& risposte : {" --answers " + prova::Argomento(script), std::string()}) {
        SCOPED_TRACE(risposte);
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()) + risposte);
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_EQ(r.uscita.find('\r'), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find("Errore durante l'elaborazione di 'Rotavia'.\nError #:13\n"), std::string::npos)
            << r.uscita;
    }
}

// ---- the language of the locale ---------------------------------------------------

TEST_F(EsitiHost, LaLinguaDalLocale) {
    struct Caso {
        std::string ambiente, opzioni, etichetta;
    };
    const Caso casi[] = {
        {"LANG=it_IT.UTF-8", "", "/Leggi di moto\t"},
        // A German host: the add-in shows English, as for any language but Italian.
        {"LANG=de_DE.UTF-8", "", "/Motion\t"},
        {"LANG=en_GB.UTF-8", "", "/Motion\t"},
        {"LANG=C.UTF-8", "", "/Motion\t"},
        {"LANG=", "", "/Motion\t"},
        {"LANG=iu_CA.UTF-8", "", "/Motion\t"},  // "iu" is not "it"
        {"LC_MESSAGES=it_IT LANG=de_DE", "", "/Leggi di moto\t"},
        {"LC_ALL=de_DE LC_MESSAGES=it_IT LANG=it_IT", "", "/Motion\t"},
        {"LC_ALL=it_IT LC_MESSAGES=en_US LANG=en_US", "", "/Leggi di moto\t"},
        {"LANG=it_IT.UTF-8", "--lang en", "/Motion\t"},
        {"LANG=en_US.UTF-8", "--lang it", "/Leggi di moto\t"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ambiente + " " + c.opzioni);
        const prova::Esito r = Esegui("commands " + c.opzioni, c.ambiente);
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_NE(r.uscita.find(c.etichetta), std::string::npos) << r.uscita;
    }
}

// ---- a newcomer's commands ---------------------------------------------------------

TEST_F(EsitiHost, ComandiCheSiSpiegano) {
    {
        const prova::Esito r = Esegui("new --list");
        ASSERT_EQ(r.codice, 0) << r.uscita;
        EXPECT_EQ(Volte(r.uscita, "\n  "), 14u) << r.uscita;  // after the host's own lines on stderr
        EXPECT_NE(r.uscita.find("  2D-polare  "), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find("Piana, a disco\n"), std::string::npos) << r.uscita;
        EXPECT_EQ(r.uscita.find(".xlt"), std::string::npos) << r.uscita;
        EXPECT_NE(Esegui("new --help").uscita.find("--list"), std::string::npos);
    }
    {
        const prova::Esito r = Esegui("new");
        EXPECT_EQ(r.codice, 2) << r.uscita;
        EXPECT_NE(r.uscita.find("new --list"), std::string::npos) << r.uscita;
    }
    {
        // Registering says what it registered; without a registration the
        // commands say what to do, with status 1.
        prova::Esito r = Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE));
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_NE(r.uscita.find("Registered Rotavia.AddInDesigner1 from "), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find("as the add-in"), std::string::npos) << r.uscita;
        ASSERT_EQ(Esegui("unregister " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
        // An empty list is no failure, but it says so.
        r = Esegui("addins");
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_NE(r.uscita.find("no add-in is registered: rotavia register"), std::string::npos) << r.uscita;
        r = Esegui("commands");
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("rotavia register"), std::string::npos) << r.uscita;
        r = Esegui("new --list");
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("rotavia register"), std::string::npos) << r.uscita;
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    }
    {
        // The first steps start where a newcomer must: registering the add-in.
        const prova::Esito r = Esegui("--help");
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_NE(r.uscita.find("First steps: rotavia register; rotavia new --list;"), std::string::npos) << r.uscita;
    }
    {
        // new writes an Office Open XML workbook (a template for .xltx), and so do
        // run's and macro's --save-as, through the one check: a name whose
        // extension says otherwise is refused before anything runs.
        const fs::path camma = Piana("da salvare.xlsx");
        const auto tipo = [](const fs::path& file) {
            return prova::EseguiComando("/usr/bin/python3 -c \"import sys, zipfile; "
                                        "print(zipfile.ZipFile(sys.argv[1]).read('[Content_Types].xml').decode())\" " +
                                        prova::Argomento(file.string()))
                .uscita;
        };
        struct Caso {
            const char* nome;
            const char* tipo;  // of the workbook part; none: refused
        };
        const Caso casi[] = {
            {"x.xls", nullptr},          {"x.xlsm", nullptr},         {"x.XLS", nullptr},
            {"x.xlt", nullptr},          {"x", nullptr},              {"x.xlsx.bak", nullptr},
            {"x.xlsx", "sheet.main+xml"}, {"y.XLSX", "sheet.main+xml"}, {"z.xltx", "template.main+xml"},
        };
        const std::string w = " --workbook " + prova::Argomento(camma.string());
        const std::string prima = prova::ContenutoFile(camma);
        for (const Caso& c : casi) {
            const fs::path sua = cartella / "nuove" / c.nome;  // alone in its folder
            for (const std::string& comando :
                 {"new 2D-polare --output " + prova::Argomento(sua.string()),
                  "run" + w + " --save-as " + prova::Argomento(sua.string()) + " Button203",
                  "macro RotaviaRiCalcola" + w + " --save-as " + prova::Argomento(sua.string())}) {
                SCOPED_TRACE(comando);
                fs::create_directories(sua.parent_path());
                const prova::Esito r = Esegui(comando);
                if (!c.tipo) {
                    EXPECT_EQ(r.codice, 2) << r.uscita;
                    EXPECT_NE(r.uscita.find(".xlsx (.xltx for a template)"), std::string::npos) << r.uscita;
                    EXPECT_TRUE(fs::is_empty(sua.parent_path()));
                } else {
                    EXPECT_EQ(r.codice, 0) << r.uscita;
                    EXPECT_NE(tipo(sua).find(c.tipo), std::string::npos);
                }
                fs::remove_all(sua.parent_path());
            }
        }
        // --save-as leaves the workbook of --workbook as it was.
        EXPECT_EQ(prova::ContenutoFile(camma), prima);
    }
    {
        // compute says what it wrote, one path a line, and how it ended; no
        // progress when its output is not a terminal.
        const fs::path file = Piana("camma.xlsx");
        const prova::Esito r = prova::EseguiComando("(" + Comando("compute " + prova::Argomento(file.string())) +
                                                    " </dev/null 2>/dev/null)");
        ASSERT_EQ(r.codice, 0) << r.uscita;
        std::vector<std::string> righe;
        for (std::size_t i = 0, fine; i < r.uscita.size(); i = fine + 1) {
            fine = r.uscita.find('\n', i);
            righe.push_back(r.uscita.substr(i, fine - i));
        }
        ASSERT_GE(righe.size(), 3u);
        EXPECT_EQ(righe.back(), "rotavia compute: " + file.string() + ": computed and saved");
        righe.pop_back();
        std::vector<std::string> attesi;
        for (const auto& voce : fs::directory_iterator(cartella))
            if (voce.path().filename().string().rfind("camma.", 0) == 0 && voce.path() != file)
                attesi.push_back(voce.path().string());
        for (const auto& voce : fs::directory_iterator(CartellaLavoro()))
            if (voce.path().filename() != ".rotavia-lock") attesi.push_back(voce.path().string());
        std::sort(attesi.begin(), attesi.end());
        std::vector<std::string> elencati = righe;
        std::sort(elencati.begin(), elencati.end());
        EXPECT_EQ(elencati, attesi);
        EXPECT_NE(std::find(righe.begin(), righe.end(), (cartella / "camma..dxf").string()), righe.end());
        EXPECT_NE(std::find(righe.begin(), righe.end(), (CartellaLavoro() / "centrale-dxf.txt").string()),
                  righe.end());
        const prova::Esito e = Esegui("compute " + prova::Argomento(file.string()));
        EXPECT_EQ(e.uscita.find('\r'), std::string::npos) << e.uscita;
    }
    {
        // A script that starts with a UTF-8 byte order mark is read.
        const fs::path file = Piana("testo in AB4.xlsx", {{"AB4", "settanta"}});
        const fs::path script = Script("bom.txt", "\xEF\xBB\xBFmsgbox cancel\n");
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()) + " --answers " +
                                      prova::Argomento(script.string()));
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_EQ(r.uscita.find("unknown"), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find("(answered 2)"), std::string::npos) << r.uscita;
    }
}

// No add-in to do the work (none registered, or a library registered that cannot
// be loaded) is no fault of the command line: every command that needs one ends
// with status 1 and says how to register one, having run nothing.
TEST_F(EsitiHost, SenzaAddInOgniComandoFinisceConUno) {
    const fs::path file = Piana("camma.xlsx");
    const std::string prima = prova::ContenutoFile(file);
    const std::string w = " --workbook " + prova::Argomento(file.string());
    const std::vector<std::string> comandi = {"compute " + prova::Argomento(file.string()), "run" + w + " Button203",
                                              "macro RotaviaRiCalcola" + w, "commands"};
    const auto ciascuno = [&](const char* come) {
        for (const std::string& comando : comandi) {
            SCOPED_TRACE(std::string(come) + ": " + comando);
            const prova::Esito r = Esegui(comando);
            EXPECT_EQ(r.codice, 1) << r.uscita;
            EXPECT_NE(r.uscita.find("rotavia register"), std::string::npos) << r.uscita;
            EXPECT_EQ(prova::ContenutoFile(file), prima);
        }
    };
    ASSERT_EQ(Esegui("unregister " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    ciascuno("none registered");
    // A copy of the library registered, then spoilt: it can no longer be loaded.
    const fs::path copia = cartella / "lib" / "libcamme.so";
    fs::create_directories(copia.parent_path());
    fs::copy_file(ROTAVIA_ADDIN_FILE, copia);
    ASSERT_EQ(Esegui("register " + prova::Argomento(copia.string())).codice, 0);
    std::ofstream(copia, std::ios::trunc) << "not a library";
    ciascuno("a library that cannot be loaded");
}

// What a command prints on standard output is what scripts read (for compute, run,
// macro and demo the files of the command, then how it ended): when it cannot be
// written, every command ends with status 1 and says so in one line on standard
// error, naming itself and what it left done.
TEST_F(EsitiHost, UnaUscitaStandardPienaFallisceIlComando) {
    const fs::path file = Piana("camma.xlsx");
    const std::string w = " --workbook " + prova::Argomento(file.string());
    const std::string salvati = "; the workbook " + file.string() + " and the command's files are saved";
    struct Caso {
        std::string argomenti;
        std::string chi;       // how the line starts
        std::string lasciato;  // what the line says the command left done; empty: nothing
    };
    const std::vector<Caso> casi = {
        {"compute " + prova::Argomento(file.string()), "rotavia compute: ", salvati},
        {"run" + w + " Button203", "rotavia run: ", salvati},
        {"run" + w + " --no-save Button203", "rotavia run: ",
         "; the command's files are saved, the workbook is not (--no-save)"},
        {"macro RotaviaRiCalcola" + w, "rotavia macro: ", salvati},
        {"demo " + prova::Argomento((cartella / "demo").string()), "rotavia demo: ",
         "; the workbook " + (cartella / "demo" / "camma-piana.xlsx").string() + " and the command's files are saved"},
        {"new 2D-polare --output " + prova::Argomento((cartella / "nuova.xlsx").string()), "rotavia new: ",
         "; the workbook " + (cartella / "nuova.xlsx").string() + " and the command's files are saved"},
        {"new --list", "rotavia new: ", ""},
        {"commands", "rotavia commands: ", ""},
        {"addins", "rotavia addins: ", ""},
        {"settings", "rotavia settings: ", ""},
        {"settings ndecimali 4", "rotavia settings: ", "; the setting ndecimali is stored"},
        {"register " + prova::Argomento(ROTAVIA_ADDIN_FILE), "rotavia register: ", "; the add-in library is registered"},
        {"start", "rotavia start: ", ""},
        {"--help", "rotavia: ", ""},
        {"run --help", "rotavia run: ", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti);
        // Standard error alone comes back.
        const prova::Esito r = prova::EseguiComando("(" + Comando(c.argomenti) + " </dev/null >/dev/full)");
        EXPECT_EQ(r.codice, 1) << r.uscita;
        std::vector<std::string> perse;
        for (std::size_t i = 0, fine; i < r.uscita.size(); i = fine + 1) {
            fine = r.uscita.find('\n', i);
            const std::string riga = r.uscita.substr(i, fine - i);
            if (riga.find("standard output") != std::string::npos) perse.push_back(riga);
            if (fine == std::string::npos) break;
        }
        EXPECT_EQ(perse.size(), 1u) << r.uscita;
        if (perse.empty()) continue;
        EXPECT_EQ(perse[0], c.chi + "what the command wrote could not be written to standard output (No space left on "
                                    "device)" + c.lasciato);
    }
    EXPECT_TRUE(fs::is_regular_file(cartella / "nuova.xlsx"));
}

// --no-save leaves the workbook as it was but writes the files of the commands, and
// says so: the help, and the outcome line under the files listed.
TEST_F(EsitiHost, SenzaSalvareIFileSonoScrittiEDettiTali) {
    const fs::path file = Piana("camma.xlsx");
    const std::string prima = prova::ContenutoFile(file);
    const prova::Esito r = prova::EseguiComando(
        "(" + Comando("run --workbook " + prova::Argomento(file.string()) + " --no-save Button203") +
        " </dev/null 2>/dev/null)");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(file), prima);
    std::vector<std::string> righe;
    for (std::size_t i = 0, fine; i < r.uscita.size(); i = fine + 1) {
        fine = r.uscita.find('\n', i);
        righe.push_back(r.uscita.substr(i, fine - i));
    }
    ASSERT_GE(righe.size(), 2u);
    const std::string ultima = righe.back();
    righe.pop_back();
    EXPECT_EQ(ultima, "rotavia run: done; the workbook is not saved (--no-save), but the command's files are (" +
                          std::to_string(righe.size()) + ", listed above)");
    for (const std::string& scritto : righe) EXPECT_TRUE(fs::is_regular_file(scritto)) << scritto;
    EXPECT_NE(std::find(righe.begin(), righe.end(), (cartella / "camma..dxf").string()), righe.end());
    for (const char* comando : {"run --help", "macro --help"}) {
        const std::string aiuto = Esegui(comando).uscita;
        EXPECT_EQ(aiuto.find("Save nothing"), std::string::npos) << aiuto;
        EXPECT_NE(aiuto.find("the files the commands write are still written"), std::string::npos) << aiuto;
    }
}

// ---- interrupted ------------------------------------------------------------------

// SIGINT (a Ctrl-C at the terminal, to the whole process group), SIGTERM or SIGHUP
// (the terminal closed) while a command waits for its user after a computation:
// the host ends by the signal, a shell sees 128 + its number, one line says so,
// every file is as it was, and none of the hidden files that held the run's new
// files is left.
TEST_F(EsitiHost, UnSegnaleLasciaTuttoComEraEDiceCosi) {
    const fs::path file = Piana("camma.xlsx");
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    // The files the user sees beside the workbook and in the working folder; the
    // pictures a form draws while it waits are no files of the command.
    auto visibili = [&] {
        Files f;
        for (const fs::path& dove : {cartella, CartellaLavoro()})
            for (const auto& voce : fs::directory_iterator(dove)) {
                const std::string nome = voce.path().filename().string();
                if (voce.is_regular_file() && nome[0] != '.' && voce.path().extension() != ".svg" &&
                    voce.path().extension() != ".png")
                    f[voce.path().string()] = Leggi(voce.path());
            }
        return f;
    };
    auto nascosti = [&] {
        std::set<std::string> n;
        for (const fs::path& dove : {cartella, CartellaLavoro()})
            for (const auto& voce : fs::directory_iterator(dove))
                if (voce.path().filename().string()[0] == '.') n.insert(voce.path().string());
        return n;
    };
    // Another cam in the workbook: the computation changes every file.
    {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Open(file.string());
        wb.Worksheets("Calcolo ").Range("H12").Value(45.0);
        wb.Save();
    }
    const Files prima = visibili();
    const std::set<std::string> nascostiPrima = nascosti();
    const fs::path ingresso = cartella / "terminale";
    ASSERT_EQ(mkfifo(ingresso.c_str(), 0600), 0);
    // A writer held open: the host's reads of the terminal wait.
    const int scrittore = open(ingresso.c_str(), O_RDWR);
    ASSERT_GE(scrittore, 0);
    for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(segnale);
        // A file of its own per round: the last round's prompt must not be taken
        // for this one's before the shell has opened the file anew.
        const fs::path schermo = cartella / "config" / ("schermo-" + std::to_string(segnale) + ".err");
        InSottofondo host("exec " + Comando("run --workbook " + prova::Argomento(file.string()) +
                                            " \"Ricalcola Excel\" \"Leggi di moto\"") +
                          " <" + prova::Argomento(ingresso.string()) + " >/dev/null 2>" +
                          prova::Argomento(schermo.string()));
        ASSERT_TRUE(AspettaTesto(schermo, "FormLeggi>")) << Leggi(schermo);
        // The computation's files wait under hidden names.
        ASSERT_NE(nascosti(), nascostiPrima);
        ASSERT_EQ(kill(-host.Pid(), segnale), 0);
        ASSERT_TRUE(host.Finito(60s));
        EXPECT_TRUE(WIFSIGNALED(host.Stato()) && WTERMSIG(host.Stato()) == segnale) << host.Stato();
        const std::string detto = Leggi(schermo);
        EXPECT_EQ(Volte(detto, "rotavia: interrupted: nothing saved, every file as it was\n"), 1u) << detto;
        EXPECT_TRUE(detto.ends_with("rotavia: interrupted: nothing saved, every file as it was\n")) << detto;
        EXPECT_EQ(visibili(), prima);
        EXPECT_EQ(nascosti(), nascostiPrima);
    }
    close(scrittore);
}

// ---- the demo ---------------------------------------------------------------------

TEST_F(EsitiHost, LaDemoCalcolaUnaCammaNellaSuaCartella) {
    const fs::path demo = cartella / "rotavia-demo";
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        const prova::Esito r = Esegui("demo " + prova::Argomento(demo.string()));
        EXPECT_TRUE(r.codice == 0 || r.codice == 3) << r.uscita;
        const fs::path cam = demo / "camma-piana.xlsx";
        EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", "A2"), "5");
        EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", "K6"), "-");
        EXPECT_TRUE(fs::is_regular_file(demo / "camma-piana..dxf"));
        EXPECT_NE(r.uscita.find("\n" + (demo / "camma-piana..dxf").string() + "\n"), std::string::npos) << r.uscita;
        const std::string riassunto = "Demo: a plate cam (2D-polare) computed into " + cam.string() + ": ";
        EXPECT_EQ(Volte(r.uscita, riassunto), 1u) << r.uscita;
        EXPECT_NE(r.uscita.find("the profile in " + (demo / "camma-piana..dxf").string() + ".\n"), std::string::npos)
            << r.uscita;
    }
    // A folder that is not the demo's own is left alone.
    fs::create_directories(cartella / "mia");
    std::ofstream(cartella / "mia" / "camma-piana.xlsx") << "mio";
    const prova::Esito r = Esegui("demo " + prova::Argomento((cartella / "mia").string()));
    EXPECT_EQ(r.codice, 1) << r.uscita;
    EXPECT_NE(r.uscita.find("is not the demo's own folder"), std::string::npos) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(cartella / "mia" / "camma-piana.xlsx"), "mio");
}

} // namespace
