// The files of a run take their names together, at its normal end: a run that
// fails or is killed once some of its files were complete leaves every earlier
// output byte for byte, and the phases that read back a file the run wrote by its
// name read the run's new file.
#include <csignal>
#include <map>

#include "cam/AiutoCalcolo.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "support/ProcessoUcciso.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

class UsciteDellaCorsa : public ProvaCalcolo {
protected:
    // Every file under the test's folder (the working folder and the private
    // temporary folder among them), by its path there, with its content.
    std::map<std::string, std::string> Istantanea() const {
        std::map<std::string, std::string> file;
        const fs::path radice = Percorso("");
        for (const auto& voce : fs::recursive_directory_iterator(radice))
            if (voce.is_regular_file())
                file[fs::relative(voce.path(), radice).string()] = LeggiFile(voce.path().string());
        return file;
    }
    static std::vector<std::string> Nascosti(const std::map<std::string, std::string>& file) {
        std::vector<std::string> nascosti;
        for (const auto& [nome, contenuto] : file)
            if (fs::path(nome).filename().string().front() == '.') nascosti.push_back(nome);
        return nascosti;
    }
    // A run that fails once its file phase has completed its files.
    static void FallisceDopoLaFaseFile() {
        ModPrincipale::Fasi().FaseFile = [](ModPrincipale::ContestoCalcolo& c) {
            ModPrincipale::FaseFile(c);
            runtime::Solleva(runtime::ErrAccessoPercorso);
        };
    }
    // The same run killed there, in a process of its own.
    static ::testing::AssertionResult UccisaDopoLaFaseFile() {
        return UccisoDopo([] {
            ModPrincipale::Fasi().FaseFile = [](ModPrincipale::ContestoCalcolo& c) {
                ModPrincipale::FaseFile(c);
                raise(SIGKILL);
            };
            ModPrincipale::CalcolaCamma();
        });
    }
    // The first run of the case, ended normally, and the cell changed for the
    // next; what the first run left.
    template <class Caso>
    std::map<std::string, std::string> PrimaCorsa(const Caso& caso) {
        Cartella(caso.tipo);
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        auto prima = Istantanea();
        Cella(caso.cella).Value(caso.valore);
        return prima;
    }
    void Svuota() {
        fs::remove_all(Percorso(""));
        fs::create_directories(Lavoro());
    }
};

struct Caso {
    const char* nome;
    int tipo;
    const char* cella;           // a cell changed between the runs, so that every output changes
    spreadsheet::Valore valore;
};

const Caso Casi[] = {
    {"camma piana", 5, "H12", 45.0},
    {"camma a tamburo", 2, "H9", 55.0},
};

TEST_F(UsciteDellaCorsa, UnaCorsaFallitaLasciaOgniUscitaDiPrima) {
    for (const Caso& caso : Casi) {
        SCOPED_TRACE(caso.nome);
        const auto prima = PrimaCorsa(caso);
        ASSERT_GT(prima.size(), 8u);
        FallisceDopoLaFaseFile();
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        EXPECT_EQ(Istantanea(), prima);

        // The same run ended normally writes them all anew.
        ModPrincipale::Fasi() = ModPrincipale::FasiCalcolo{};
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        const auto dopo = Istantanea();
        EXPECT_EQ(Nascosti(dopo), std::vector<std::string>{});
        ASSERT_EQ(dopo.size(), prima.size());
        EXPECT_NE(dopo.at("lavoro/Cartel1.lsp"), prima.at("lavoro/Cartel1.lsp"));
        Svuota();
    }
}

TEST_F(UsciteDellaCorsa, UnaCorsaUccisaLasciaOgniUscitaDiPrima) {
    for (const Caso& caso : Casi) {
        SCOPED_TRACE(caso.nome);
        const auto prima = PrimaCorsa(caso);
        ASSERT_TRUE(UccisaDopoLaFaseFile());
        // The complete files wait under hidden names of their own; the earlier ones
        // stand as they were.
        auto uccisa = Istantanea();
        EXPECT_FALSE(Nascosti(uccisa).empty());
        for (const std::string& nome : Nascosti(uccisa)) uccisa.erase(nome);
        EXPECT_EQ(uccisa, prima);
        // The next run removes them as it writes those names.
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Nascosti(Istantanea()), std::vector<std::string>{});
        Svuota();
    }
}

TEST_F(UsciteDellaCorsa, UnFileCheNonSiChiudeFermaLaCorsa) {
    // A file of the run that cannot be completed (its last write or its hidden
    // name fails) ends the run through its error exit, naming the file, also where
    // the run goes on past the failure (the macro's drawing aids ignore their own
    // errors); every earlier output stays, and no copy is made of a stale file.
    struct Chiusura {
        const char* nome;
        const char* fine;  // the end of the destination's name
        int volta;         // the completion of that name that fails, from 1
    };
    const Chiusura chiusure[] = {
        {"the UG file, closed before its SolidWorks copy", "_UG.dat", 1},
        {"the NC program, at the end", ".nc", 1},
        // The macro is written, then its drawing aids are appended.
        {"the macro, in statements that ignore their errors", ".m", 2},
    };
    const Caso& piana = Casi[0];
    for (const Chiusura& chiusura : chiusure) {
        SCOPED_TRACE(chiusura.nome);
        const auto prima = PrimaCorsa(piana);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;  // each case's error has its box
        int volte = 0;
        runtime::FileProvvisorio::ImpostaGuasti([&](runtime::OperazioneUscita o, const std::string& d) {
            const bool questa = o == runtime::OperazioneUscita::Completamento && d.ends_with(chiusura.fine);
            return questa && ++volte == chiusura.volta ? EIO : 0;
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        runtime::FileProvvisorio::ImpostaGuasti({});
        EXPECT_EQ(Istantanea(), prima);
        ASSERT_FALSE(utente->messaggi.empty());
        EXPECT_NE(utente->messaggi.back().testo.find(chiusura.fine), std::string::npos)
            << utente->messaggi.back().testo;
        Svuota();
    }
}

TEST_F(UsciteDellaCorsa, LeFasiRileggonoIFileNuoviDellaCorsa) {
    // The DXF phase reads the point list, the plate cam's SolidWorks curve copies
    // its UG file, the macro's drawing aids go on from its curve, the NC passes and
    // the assembly work on the program: over the outputs of a run with other data,
    // a run gives what it gives in an empty folder.
    for (const Caso& caso : Casi) {
        SCOPED_TRACE(caso.nome);
        ScriviFile(Percorso("testa.txt"), "%\r\nO1000\r\n");
        ScriviFile(Percorso("coda.txt"), "M30\r\n%\r\n");
        Cartella(caso.tipo);
        Cella("B14").Value(Percorso("testa.txt"));
        Cella("B15").Value(Percorso("coda.txt"));
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        Cella(caso.cella).Value(caso.valore);
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        const auto sopra = Istantanea();
        for (const auto& voce : fs::directory_iterator(Lavoro())) fs::remove_all(voce.path());
        for (const auto& voce : fs::directory_iterator(Percorso("")))
            if (voce.path().filename().string().rfind("rotavia-", 0) == 0) fs::remove_all(voce.path());
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Istantanea(), sopra);
        EXPECT_TRUE(utente->messaggi.empty());
        Svuota();
    }
}

} // namespace
