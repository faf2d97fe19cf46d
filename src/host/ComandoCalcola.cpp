// compute: the cam computation of a workbook, as a workbook macro starts it, then
// the workbook saved when the computation ended normally or handed the cam over.
#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "host/Comandi.h"
#include "host/Esecuzione.h"
#include "host/Esiti.h"
#include "host/CalcoloCartella.h"
#include "host/SessioneHost.h"
#include "platform/os/ResocontoComando.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Stringhe.h"

namespace host {
namespace {

constexpr const char* ClasseMacro = "Rotavia.CondivisuSuXLS";
constexpr const char* MetodoCalcolo = "RotaviaRiCalcola";

// How the computation tells its end through the macro class.
constexpr const char* FineNormale = "FineNormale";
constexpr const char* Consegna = "Consegna";

// The progress of a run that lasts, on a terminal only: the status the
// computation writes in its status cell, on one line written over, from the
// first second on; the line is cleared at the end.
class Avanzamento {
public:
    explicit Avanzamento(std::ostream& err) : err_(err), inizio_(std::chrono::steady_clock::now()) {
        if (!isatty(STDERR_FILENO)) return;
        os::OsservaStato([this](const std::string& stato) { Mostra(stato); });
    }
    ~Avanzamento() {
        os::OsservaStato(nullptr);
        if (mostrato_) err_ << "\r\033[K" << std::flush;
    }
    Avanzamento(const Avanzamento&) = delete;
    Avanzamento& operator=(const Avanzamento&) = delete;

private:
    void Mostra(const std::string& stato) {
        if (std::chrono::steady_clock::now() - inizio_ < std::chrono::seconds(1)) return;
        err_ << "\r\033[K" << runtime::TestoStampabile(runtime::Sinistra(stato, 70)) << std::flush;
        mostrato_ = true;
    }
    std::ostream& err_;
    std::chrono::steady_clock::time_point inizio_;
    bool mostrato_ = false;
};

bool HaFoglioDiCalcolo(const spreadsheet::Workbook& cartella) {
    for (const spreadsheet::Worksheet& foglio : cartella.Worksheets())
        for (const char* nome : {"Calcolo ", "Calcolo"})
            if (runtime::UgualeSenzaMaiuscole(foglio.Name(), nome)) return true;
    return false;
}

int Calcola(const OpzioniSessione& opzioni, std::ostream& out, std::ostream& err) {
    const std::string& file = opzioni.cartella;
    // A file that is missing, not a regular file or not a workbook, or a script
    // that cannot be read, is what the command line named: nothing is run.
    std::unique_ptr<SessioneHost> sessione;
    try {
        sessione = std::make_unique<SessioneHost>(opzioni);
    } catch (const ErroreUso& e) {
        err << "rotavia compute: " << runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute)
            << "; nothing was run\n";
        return EsitoUso;
    }
    // A workbook that is no cam ends as a computation that finds no cam type does.
    if (!HaFoglioDiCalcolo(sessione->Cartella())) {
        err << "rotavia compute: " << runtime::TestoStampabile(file) << " has no sheet \"Calcolo \": it is not a cam "
            << "workbook; the file is left as it was\n";
        return EsitoErrore;
    }
    // The workbook just opened is the active one: the computation works on it.
    sessione->CaricaAddIn(err);
    sessione->RichiediAddIn();
    return CalcolaCartellaAttiva(*sessione, "compute", nullptr, out, err);
}

} // namespace

int CalcolaCartellaAttiva(SessioneHost& sessione, const std::string& comando, std::vector<std::string>* scritti,
                          std::ostream& out, std::ostream& err) {
    os::OggettoAutomazione& classe = sessione.CreaOggetto(ClasseMacro);
    const spreadsheet::Workbook cartella =
        sessione.Cartella() ? sessione.Cartella() : sessione.Applicazione().ActiveWorkbook();
    const EsitoAlUtente esito{&out, comando, scritti};
    return EseguiESalva(sessione.Applicazione(), cartella, {}, [&] {
        const Avanzamento avanzamento(err);
        bool premuto = false;
        const std::string fine = classe.Invoca(MetodoCalcolo, nullptr, premuto);
        if (fine == FineNormale) return std::string("computed");
        if (fine == Consegna) return std::string("handed to its own computation");
        throw FineSenzaSuccesso("the computation did not end normally (" + (fine.empty() ? "no run" : fine) + ")");
    }, err, &esito);
}

Comando AggiungiComandoCalcola(CLI::App& app) {
    auto opzioni = std::make_shared<OpzioniSessione>();
    CLI::App* sotto = app.add_subcommand(
        "compute", "Compute a cam workbook as its macro does (RotaviaRiCalcola) and save it when the computation\n"
                   "ends normally; then print the files it wrote, one path a line, and how it ended (status 0, or 3\n"
                   "when the add-in showed an error or warning box on the way). Otherwise the file is left as it\n"
                   "was and the status is 1 (2, with nothing run, when FILE is missing, is not a regular file or is\n"
                   "not a workbook). A run longer than a second shows its progress on a terminal");
    sotto->add_option("FILE", opzioni->cartella, "The cam workbook (.xlsx)")->required();
    sotto->add_option("--answers", opzioni->risposte, "A script of the user's answers and actions (else the terminal)")
        ->check(CLI::ExistingFile);
    AggiungiOpzioneLingua(*sotto, *opzioni);
    return {sotto, [opzioni] { return Calcola(*opzioni, std::cout, std::cerr); }};
}

} // namespace host
