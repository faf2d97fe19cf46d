// A cam computed from what a whole recalculation of its workbook gives, whatever
// the workbook's saved results say: a file saved in manual calculation holds the
// results of its formulas as they were before the last edits. And the formulas
// that close a circle are named on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

class RicalcoloHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sotto : {"config", "tmp"}) fs::create_directories(cartella / sotto);
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
        ASSERT_EQ(Esegui("new 2D-polare --output " + prova::Argomento(modello.string())).codice, 0);
    }
    prova::Esito Esegui(const std::string& argomenti) const {
        return prova::EseguiComando("LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" +
                                    prova::Argomento((cartella / "config").string()) +
                                    " TMPDIR=" + prova::Argomento((cartella / "tmp").string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    // The template's workbook, edited by modifica in the calculation mode given
    // and saved at file (in that mode: in manual, its formulas keep the results
    // they had before the edits).
    void Modifica(const fs::path& file, long modo, const std::function<void(spreadsheet::Workbook&)>& modifica) const {
        fs::create_directories(file.parent_path());
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Open(modello.string());
        app.Calculation(modo);
        modifica(wb);
        wb.SaveAs(file.string());
    }
    // What a saved cell holds, read in manual calculation: the result it was saved with.
    static spreadsheet::Valore Salvato(const fs::path& file, const char* cella) {
        auto app = spreadsheet::Application::Nuova();
        app.Calculation(spreadsheet::xlCalculationManual);
        return app.Workbooks().Open(file.string()).Worksheets("Calcolo ").Range(cella).Value();
    }
    // The result table of a computed workbook: alpha, rise, velocity, acceleration
    // and the profiles (K to AF), row after row.
    static std::vector<spreadsheet::Valore> Risultati(const fs::path& file) {
        auto app = spreadsheet::Application::Nuova();
        auto ws = app.Workbooks().Open(file.string()).Worksheets("Calcolo ");
        std::vector<spreadsheet::Valore> valori;
        for (long riga = 9; riga <= 369; ++riga)
            for (long colonna = 11; colonna <= 32; ++colonna) valori.push_back(ws.Cells(riga, colonna).Value());
        return valori;
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-ricalcolo"};
    const fs::path& cartella = *provvisoria;
    const fs::path modello = cartella / "modello.xlsx";
};

// The first rise made 25 mm, the return -25 mm, saved in manual calculation:
// B28:B30 and every total below still say 20. Computed by `compute`, by the
// add-in's macro and by the ribbon's recalculation, each in its own folder, the
// cam is the one for 25 mm: the same result table as a workbook edited in
// automatic calculation, and the same NC program byte for byte. So is a law
// table whose every formula holds a stale result (the widths changed as well),
// and one whose formulas were saved holding error values.
TEST_F(RicalcoloHost, UnaCammaSiCalcolaDaCioCheIlRicalcoloDa) {
    const std::vector<std::pair<const char*, spreadsheet::Valore>> alzate = {{"D27", 25.0}, {"D29", -25.0}};
    const std::vector<std::pair<const char*, spreadsheet::Valore>> ampiezze = {
        {"C27", 100.0}, {"C28", 80.0}, {"C29", 100.0}, {"C30", 80.0}};
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, spreadsheet::Valore>> celle;
        std::function<void(spreadsheet::Worksheet&)> primaInManuale;  // in automatic, before the switch
        const char* cellaVecchia;
        spreadsheet::Valore vecchio;  // what that cell was saved with
    };
    const Caso casi[] = {
        {"alzate", alzate, {}, "B28", 20.0},
        {"tutta la tabella", [&] { auto c = alzate; c.insert(c.end(), ampiezze.begin(), ampiezze.end()); return c; }(),
         {}, "A30", 300.0},
        {"errori salvati", alzate, [](spreadsheet::Worksheet& ws) { ws.Range("B27").Value("x"); }, "B30",
         spreadsheet::ErroreCella::Valore},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const fs::path dir = cartella / caso.nome;
        auto scrivi = [&](spreadsheet::Workbook& wb) {
            for (const auto& [cella, valore] : caso.celle) wb.Worksheets("Calcolo ").Range(cella).Value(valore);
        };
        Modifica(dir / "automatica" / "k.xlsx", spreadsheet::xlCalculationAutomatic, scrivi);
        const fs::path vecchia = dir / "vecchia.xlsx";
        {
            fs::create_directories(dir);
            auto app = spreadsheet::Application::Nuova();
            auto wb = app.Workbooks().Open(modello.string());
            auto ws = wb.Worksheets("Calcolo ");
            if (caso.primaInManuale) {
                caso.primaInManuale(ws);
                (void)ws.Range(caso.cellaVecchia).Value();
            }
            app.Calculation(spreadsheet::xlCalculationManual);
            if (caso.primaInManuale) ws.Range("B27").Value(0.0);
            scrivi(wb);
            wb.SaveAs(vecchia.string());
        }
        ASSERT_EQ(Salvato(vecchia, caso.cellaVecchia), caso.vecchio);
        const fs::path riferimento = dir / "automatica";
        ASSERT_EQ(Esegui("compute " + prova::Argomento((riferimento / "k.xlsx").string())).codice, 0);
        const auto attesi = Risultati(riferimento / "k.xlsx");
        ASSERT_EQ(attesi[(120 * 22) + 1], spreadsheet::Valore(25.0)) << "rise at 120 degrees";
        const std::string nc = prova::ContenutoFile(riferimento / "k..nc");
        for (const char* comando : {"compute %", "macro RotaviaRiCalcola --workbook %", "run --workbook % Button203"}) {
            SCOPED_TRACE(comando);
            const fs::path qui = dir / std::string(comando).substr(0, 3);
            fs::create_directories(qui);
            fs::copy_file(vecchia, qui / "k.xlsx");
            std::string argomenti = comando;
            argomenti.replace(argomenti.find('%'), 1, prova::Argomento((qui / "k.xlsx").string()));
            const prova::Esito r = Esegui(argomenti);
            EXPECT_EQ(r.codice, 0) << r.uscita;
            EXPECT_EQ(Risultati(qui / "k.xlsx"), attesi);
            EXPECT_EQ(prova::ContenutoFile(qui / "k..nc"), nc);
        }
    }
}

// Formulas that all give error values, in the law table the computation reads:
// the run stops at the first, naming its cell and value, and nothing is saved.
TEST_F(RicalcoloHost, FormuleTutteInErroreSonoDette) {
    const fs::path file = cartella / "errori" / "k.xlsx";
    Modifica(file, spreadsheet::xlCalculationAutomatic, [](spreadsheet::Workbook& wb) {
        auto ws = wb.Worksheets("Calcolo ");
        ws.Range("A28:A126").Formula("=A27+C27/0");
        ws.Range("B28:B126").Formula("=B27+D27/0");
    });
    const std::string prima = prova::ContenutoFile(file);
    const fs::path risposte = cartella / "risposte.txt";
    std::ofstream(risposte) << "msgbox ok\n";
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte.string()));
    EXPECT_EQ(r.codice, 1) << r.uscita;
    EXPECT_NE(r.uscita.find("(cell A28: #DIV/0!)"), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("nothing saved"), std::string::npos) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(file), prima);
}

// A circle through a search on a sheet beside the cam: the computation ends as
// it would without it, and one line names how many formulas closed a circle and
// the first, however many recalculations met it.
TEST_F(RicalcoloHost, UnCircoloEDetto) {
    const fs::path file = cartella / "circolo" / "k.xlsx";
    Modifica(file, spreadsheet::xlCalculationAutomatic, [](spreadsheet::Workbook& wb) {
        auto bad = wb.Worksheets().Add("Bad");
        bad.Range("A1").Formula("=MATCH(5,B1:B10,1)");
        for (long r = 1; r <= 6; ++r) bad.Cells(r, 2).Value(double(r));
        bad.Range("B3").Formula("=A1+1");
    });
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    const std::string riga =
        "rotavia: 1 formula closes a circular reference and shows #REF!, and the formulas that read it are computed "
        "from that: Bad!B3\n";
    const std::size_t dove = r.uscita.find(riga);
    EXPECT_NE(dove, std::string::npos) << r.uscita;
    EXPECT_EQ(r.uscita.find("circular", dove + riga.size()), std::string::npos) << r.uscita;
}

}  // namespace
