// macro: a method of the add-in's macro class, as a workbook macro calls it.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esecuzione.h"
#include "host/SessioneHost.h"

namespace host {

Comando AggiungiComandoMacro(CLI::App& app) {
    struct Opzioni {
        OpzioniSessione sessione;
        OpzioniSalvataggio salvataggio;
        std::string metodo;
        // The default class, which --class can replace; capture_default_str shows it in the help.
        std::string classe = "Rotavia.CondivisuSuXLS";
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "macro", "Call a method of the add-in's macro class (RotaviaLeggiMoto, RotaviaRiCalcola) as a workbook macro does;\n"
                 "then save as run does");
    // The same session and save options as run, so the macro's work is saved the same way.
    AggiungiOpzioniEsecuzione(*sotto, opzioni->sessione, opzioni->salvataggio);
    sotto->add_option("NAME", opzioni->metodo, "The method")->required();
    sotto->add_option("--class", opzioni->classe, "The macro class's programmatic identifier")->capture_default_str();
    // The save target is checked before the session starts. The class object is created only after
    // the add-in is required. EseguiMacro tries an exact method name first, then a
    // case-insensitive one only if it is unique; otherwise it lists the class's members and runs
    // nothing.
    return {sotto, [opzioni] {
                ControllaOpzioniEsecuzione("macro", opzioni->salvataggio);
                SessioneHost sessione(opzioni->sessione);
                sessione.CaricaAddIn(std::cerr);
                sessione.RichiediAddIn();
                os::OggettoAutomazione& classe = sessione.CreaOggetto(opzioni->classe);
                const EsitoAlUtente esito{&std::cout, "macro"};
                return EseguiMacro(sessione.Applicazione(), classe, opzioni->metodo, sessione.Cartella(),
                                   opzioni->salvataggio, std::cerr, &esito);
            }};
}

} // namespace host
