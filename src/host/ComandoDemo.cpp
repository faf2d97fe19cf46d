// demo: the main job on a cam of its own, for a first look: a plate cam made
// from its template in a folder of the demo's own, computed, its files written,
// and a one-line summary of the result.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "host/CalcoloCartella.h"
#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/NuovaCartella.h"
#include "host/Resoconto.h"
#include "host/SessioneHost.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Application.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* ModelloDemo = "2D-polare";
constexpr const char* CartellaDemo = "camma-piana.xlsx";
// The mark that tells the demo's own folder from one of the user's.
constexpr const char* SegnoDemo = ".rotavia-demo";

int Demo(const fs::path& cartella, const OpzioniSessione& opzioni, std::ostream& out, std::ostream& err) {
    const std::string mostrata = runtime::TestoStampabile(cartella.string());
    std::error_code ec;
    const fs::file_status stato = fs::symlink_status(cartella, ec);
    if (fs::exists(stato) && (!fs::is_directory(stato) || !fs::is_regular_file(cartella / SegnoDemo, ec))) {
        err << "rotavia demo: " << mostrata
            << " exists and is not the demo's own folder; it is left alone (name another folder)\n";
        return EsitoErrore;
    }
    fs::create_directories(cartella, ec);
    // Written as every file of the host is: a link standing at its name is replaced.
    try {
        runtime::ScriviFileIntero((cartella / SegnoDemo).string(), "Made and replaced by rotavia demo.\n");
    } catch (const runtime::ErroreRuntime&) {
        // Told below: the folder has no mark.
    }
    if (!fs::is_regular_file(cartella / SegnoDemo, ec)) {
        err << "rotavia demo: cannot make the folder " << mostrata << "\n";
        return EsitoErrore;
    }
    const fs::path file = fs::absolute(cartella / CartellaDemo).lexically_normal();
    const std::string fileMostrato = runtime::TestoStampabile(file.string());

    SessioneHost sessione(opzioni);
    sessione.CaricaAddIn(err);
    const std::vector<ModelloHost> modelli = ModelliDegliAddIn(sessione.AddInConnessi());
    if (modelli.empty()) {
        err << "rotavia demo: no connected add-in offers templates: register one with rotavia register [LIBRARY]\n";
        return EsitoErrore;
    }
    const ModelloHost& modello = TrovaModello(modelli, ModelloDemo);
    const spreadsheet::Workbook prima = sessione.Applicazione().ActiveWorkbook();
    modello.estensione->EseguiComandoModello(modello.voce.file);
    spreadsheet::Workbook nuova = sessione.Applicazione().ActiveWorkbook();
    if (!nuova || nuova == prima) {
        err << "rotavia demo: no workbook was made from the template " << ModelloDemo << "\n";
        return EsitoErrore;
    }
    // The demo's own folder: its workbook is replaced at every run.
    nuova.SaveAs(file.string());
    AnnotaFatto("the demo's workbook " + file.string() + " is made from its template, not yet computed");
    out << "Made " << fileMostrato << " from the template " << ModelloDemo << " ("
        << runtime::TestoStampabile(modello.voce.didascaliaMostrata) << ")\n";

    std::vector<std::string> scritti;
    const int esito = CalcolaCartellaAttiva(sessione, "demo", &scritti, out, err);
    // The profile drawn beside the workbook.
    std::string profilo;
    for (const std::string& s : scritti)
        if (profilo.empty() && fs::path(s).parent_path() == file.parent_path() && fs::path(s).extension() == ".dxf")
            profilo = s;
    if (esito == EsitoRiuscito)
        out << "Demo: a plate cam (" << ModelloDemo << ") computed into " << fileMostrato << ": " << scritti.size()
            << " files written"
            << (profilo.empty() ? std::string() : ", the profile in " + runtime::TestoStampabile(profilo)) << ".\n";
    else
        out << "Demo: the plate cam " << fileMostrato << " was not computed (see above).\n";
    return esito;
}

} // namespace

Comando AggiungiComandoDemo(CLI::App& app) {
    struct Opzioni {
        OpzioniSessione sessione;
        std::string cartella = "rotavia-demo";
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "demo", "The main job on a cam of the demo's own: a plate cam made from its template (2D-polare) in FOLDER\n"
                "(kept between runs, replaced only when the demo made it), computed, the files it wrote listed and\n"
                "a one-line summary; what scripts/run does without arguments");
    sotto->add_option("FOLDER", opzioni->cartella, "The demo's folder")->capture_default_str()->check(NomeDaScrivere());
    AggiungiOpzioneRisposte(*sotto, opzioni->sessione);
    AggiungiOpzioneLingua(*sotto, opzioni->sessione);
    return {sotto, [opzioni] { return Demo(opzioni->cartella, opzioni->sessione, std::cout, std::cerr); }};
}

} // namespace host
