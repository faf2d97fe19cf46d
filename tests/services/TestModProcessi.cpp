/*
 * Tests the startup guard that looks for other running copies of the host, and the process
 * counter, against a fake process list and a fake user. Each case fills the fake list (current pid
 * 100, user 1000), calls ControllaProcessiExcel, then compares the message boxes shown and the
 * pids ended. The calls take neither fake as an argument; the fakes are declared before the call
 * and read after it.
 */
#include "services/ModProcessi.h"

#include "platform/os/Processi.h"
#include "platform/ui/Utente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Corrente = 100;
constexpr unsigned Io = 1000;
const char* const Avviso = "Impossibile eseguire Rotavia con più processi di Excel attivi contemporaneamente.";

// A host process named "rotavia" owned by the test user by default. The first argument is the
// program name itself.
os::Processo Host(int pid, std::vector<std::string> argomenti = {"rotavia"}, unsigned uid = Io) {
    return {pid, "rotavia", std::move(argomenti), uid, 1};
}
// Other programs get an empty argument list, not a missing one. Only a missing list (nullopt)
// triggers the box asking to close a process by hand.
os::Processo Altro(int pid, std::string nome) { return {pid, std::move(nome), std::vector<std::string>{}, Io, 1}; }
std::string Chiudere(int pid) { return "Chiudere manualmente (o dal task manager) il processo di Excel " + std::to_string(pid); }

struct Scatola { std::string testo; int stile; };

struct CasoGuardia {
    const char* nome;
    std::vector<os::Processo> processi;
    std::vector<Scatola> scatole;
    std::vector<int> terminati;
};

TEST(Guardia, ProcessiHost) {
    const std::string avvisoDoppio = std::string(Avviso) + "\r\nChiudere le altre sessioni di Excel.";
    // Counted are the current process and those same-user hosts whose arguments after the first
    // include an embedding flag, written with -, / or -- and in any case. With three counted, the
    // warning box appears; with two, none does. The other counted hosts are ended unless the other
    // program listed in two cases (pids 400 and 7) runs. Trace of "tre host": 100, 200 and 400
    // count, 300 does not, so one box appears and 200 and 400 are ended.
    const std::vector<CasoGuardia> casi = {
        {"un solo host", {Host(Corrente), Altro(5, "bash")}, {}, {}},
        {"l'altro incorporato", {Host(Corrente), Host(200, {"rotavia", "-Embedding"})}, {}, {200}},
        // A run from the command line is reached by no automation: it neither
        // counts nor gets a box, whatever the current process is.
        {"il corrente incorporato, l'altro no", {Host(Corrente, {"rotavia", "-Embedding"}), Host(200)}, {}, {}},
        {"nessuno incorporato", {Host(Corrente), Host(200, {"rotavia", "lavoro.xlsx"})}, {}, {}},
        {"molte esecuzioni da riga di comando",
         {Host(Corrente), Host(200, {"rotavia", "compute", "a.xlsx"}), Host(300, {"rotavia", "run", "x"}),
          Host(400, {"rotavia"})},
         {}, {}},
        {"tre host e solidworks",
         {Host(Corrente), Host(200, {"rotavia", "-Embedding"}), Host(300, {"rotavia", "-Embedding"}),
          Altro(400, "SLDWORKS.exe")},
         {{avvisoDoppio, ui::vbExclamation}}, {}},
        {"tre host",
         {Host(Corrente), Host(200, {"rotavia", "/Embedding"}), Host(300), Host(400, {"rotavia", "--embedding"})},
         {{avvisoDoppio, ui::vbExclamation}}, {200, 400}},
        {"un incorporato tra le esecuzioni da riga di comando",
         {Host(Corrente), Host(200, {"rotavia", "compute", "a.xlsx"}), Host(300, {"rotavia", "-Embedding"})},
         {}, {300}},
        {"due host e solidworks", {Host(Corrente), Host(200, {"rotavia", "-Embedding"}), Altro(7, "sldworks")}, {}, {}},
        {"host di un altro utente", {Host(Corrente), Host(200, {"rotavia", "-Embedding"}, 2000)}, {}, {}},
        {"nomi solo simili",
         {Host(Corrente), Altro(200, "notrotavia"), Altro(300, "rotavia-vecchio"), Altro(400, "Rotavia")}, {}, {}},
        {"senza riga di comando",
         {Host(Corrente), os::Processo{200, "rotavia", std::nullopt, Io, 1}}, {{Chiudere(200), ui::vbOKOnly}}, {}},
        {"parole che contengono il segno senza esserlo",
         {Host(Corrente), Host(200, {"rotavia", "Embedding.xlsx"}), Host(300, {"-Embedding"})}, {}, {}},
    };
    for (const auto& c : casi) {
        os::ProcessiDiProva elenco;
        elenco->corrente = Corrente;
        elenco->utente = Io;
        elenco->processi = c.processi;
        ui::UtenteDiProva utente;
        ModProcessi::ControllaProcessiExcel();
        ASSERT_EQ(utente->messaggi.size(), c.scatole.size()) << c.nome;
        for (std::size_t i = 0; i < c.scatole.size(); ++i) {
            EXPECT_EQ(utente->messaggi[i].testo, c.scatole[i].testo) << c.nome;
            EXPECT_EQ(utente->messaggi[i].stile, c.scatole[i].stile) << c.nome;
            EXPECT_EQ(utente->messaggi[i].titolo, "Rotavia") << c.nome;
        }
        EXPECT_EQ(elenco->terminati, c.terminati) << c.nome;
    }
}

// A listing failure gives one critical box and nothing else. A refused end keeps the warning
// already shown, then adds the critical box.
TEST(Guardia, UnErroreFermaLaGuardiaConUnaSolaScatola) {
    {
        os::ProcessiDiProva elenco;
        elenco->elencoGuasto = true;
        ui::UtenteDiProva utente;
        ModProcessi::ControllaProcessiExcel();
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Avviso);
        EXPECT_EQ(utente->messaggi[0].stile, ui::vbCritical);
    }
    {
        // The first embedded process refuses to end: the ones before stay ended,
        // the ones after are not looked at.
        os::ProcessiDiProva elenco;
        elenco->corrente = Corrente;
        elenco->utente = Io;
        elenco->processi = {Host(Corrente), Host(200, {"rotavia", "-Embedding"}),
                            Host(300, {"rotavia", "-Embedding"}), Host(400)};
        elenco->rifiutaTermina = {300};
        ui::UtenteDiProva utente;
        ModProcessi::ControllaProcessiExcel();
        EXPECT_EQ(elenco->terminati, std::vector<int>{200});
        ASSERT_EQ(utente->messaggi.size(), 2u);
        EXPECT_EQ(utente->messaggi[0].stile, ui::vbExclamation);
        EXPECT_EQ(utente->messaggi[1].testo, Avviso);
        EXPECT_EQ(utente->messaggi[1].stile, ui::vbCritical);
    }
}

// Counts by case-insensitive name prefix, over every process whatever its user. The upper-case
// name matches pids 1 and 5, "tdesign" matches pid 2 but not pid 3, "" matches all five, and a
// listing failure gives 0.
TEST(ContaProcessi, PerInizioDelNomeSenzaMaiuscole) {
    os::ProcessiDiProva elenco;
    elenco->processi = {Altro(1, "sldworks.exe"), Altro(2, "TDesign.exe"), Altro(3, "mytdesign.exe"),
                        Altro(4, "bash"), os::Processo{5, "SLDWORKS", std::nullopt, 0, 1}};
    struct Caso { const char* nome; int16_t atteso; };
    for (const auto& c : {Caso{"SLDWORKS", 2}, Caso{"tdesign", 1}, Caso{"", 5}, Caso{"excel", 0}, Caso{"bash", 1}})
        EXPECT_EQ(ModProcessi::ContaProcessi(c.nome), c.atteso) << c.nome;
    elenco->elencoGuasto = true;
    EXPECT_EQ(ModProcessi::ContaProcessi(""), 0);
}

} // namespace
