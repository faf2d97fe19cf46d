// compute: the cam computation of a workbook, as a workbook macro starts it, then
// the workbook saved when the computation ended normally or handed the cam over.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <sys/stat.h>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/SessioneHost.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"

namespace host {
namespace {

constexpr const char* ClasseMacro = "Rotavia.CondivisuSuXLS";
constexpr const char* MetodoCalcolo = "RotaviaRiCalcola";

// How the computation tells its end through the macro class.
constexpr const char* FineNormale = "FineNormale";
constexpr const char* Consegna = "Consegna";

bool FileRegolare(const std::string& percorso) {
    struct stat s{};
    return ::stat(percorso.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool HaFoglioDiCalcolo(const spreadsheet::Workbook& cartella) {
    for (const spreadsheet::Worksheet& foglio : cartella.Worksheets())
        for (const char* nome : {"Calcolo ", "Calcolo"})
            if (runtime::UgualeSenzaMaiuscole(foglio.Name(), nome)) return true;
    return false;
}

int Calcola(const OpzioniSessione& opzioni, std::ostream& err) {
    const std::string& file = opzioni.cartella;
    if (!FileRegolare(file)) {
        err << "rotavia compute: " << file << ": no such workbook file\n";
        return EsitoErrore;
    }
    std::unique_ptr<SessioneHost> sessione;
    try {
        sessione = std::make_unique<SessioneHost>(opzioni);
    } catch (const ErroreUso& e) {
        err << "rotavia compute: " << e.what() << "; the file is left as it was\n";
        return EsitoErrore;
    }
    if (!HaFoglioDiCalcolo(sessione->Cartella())) {
        err << "rotavia compute: " << file << " has no sheet \"Calcolo \": it is not a cam workbook; "
            << "the file is left as it was\n";
        return EsitoErrore;
    }
    // The workbook just opened is the active one: the computation works on it.
    sessione->CaricaAddIn(err);
    os::OggettoAutomazione& classe = sessione->CreaOggetto(ClasseMacro);
    std::string esito;
    try {
        bool premuto = false;
        esito = classe.Invoca(MetodoCalcolo, nullptr, premuto);
    } catch (const ui::ErroreScript& e) {
        err << "rotavia compute: the user's script failed: " << e.what() << "; the file is left as it was\n";
        return EsitoErrore;
    } catch (const runtime::ErroreRuntime& e) {
        err << "rotavia compute: error " << e.Number() << ": " << e.Description() << "; the file is left as it was\n";
        return EsitoErrore;
    }
    if (esito != FineNormale && esito != Consegna) {
        err << "rotavia compute: the computation did not end normally (" << (esito.empty() ? "no run" : esito)
            << "); the file is left as it was\n";
        return EsitoErrore;
    }
    try {
        sessione->Cartella().Save();
    } catch (const runtime::ErroreRuntime& e) {
        err << "rotavia compute: the workbook could not be saved: error " << e.Number() << ": " << e.Description()
            << "\n";
        return EsitoErrore;
    }
    return EsitoRiuscito;
}

} // namespace

Comando AggiungiComandoCalcola(CLI::App& app) {
    auto opzioni = std::make_shared<OpzioniSessione>();
    CLI::App* sotto = app.add_subcommand(
        "compute", "Compute a cam workbook as its macro does (RotaviaRiCalcola) and save it when the computation\n"
                   "ends normally; otherwise the file is left as it was and the status is 1");
    sotto->add_option("FILE", opzioni->cartella, "The cam workbook (.xlsx)")->required();
    sotto->add_option("--answers", opzioni->risposte, "A script of the user's answers and actions (else the terminal)")
        ->check(CLI::ExistingFile);
    AggiungiOpzioneLingua(*sotto, *opzioni);
    return {sotto, [opzioni] { return Calcola(*opzioni, std::cerr); }};
}

} // namespace host
