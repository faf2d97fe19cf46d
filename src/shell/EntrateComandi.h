#pragma once
// The entries through which the add-in's commands reach the other subsystems:
// the computation, the motion-law editor, the cam data dialogs, the phase
// diagram, the exporters, the tube computations and the opening of templates.
//
// Every entry starts as a placeholder that says on standard error that its
// subsystem is not built yet. CollegaSottosistemi, called when the add-in
// connects, puts in the subsystems that are built; tests put recorders in after
// the connection.
#include <functional>
#include <string>

namespace EntrateComandi {

using Entrata = std::function<void()>;

struct Tabella {
    Tabella();

    // The cam computation of the active workbook (it reports its own errors).
    Entrata CalcolaCamma;
    // The motion-law editor, shown modally; the caller has set the level and
    // whether the run is silent.
    Entrata MostraFormLeggi;
    // The cam data dialogs, shown modally, and the phase diagram.
    Entrata MostraFormCammaCilindricaPunt;
    Entrata MostraFormCammaPiana;
    Entrata MostraFormCammaCilGlobBilanciere;
    Entrata MostraFormLobi;
    Entrata MostraFormDiaFase;
    // The exporters: each works on the active workbook and shows its own messages.
    Entrata EsportaAutocad;
    Entrata EsportaInventor;
    Entrata EsportaSolidEdge;
    Entrata EsportaCammaPianaSW;
    Entrata SchizzoProfiloSW;
    Entrata EsportaSviluppoTavolaSW;
    Entrata CaricaCurveSW;
    Entrata EsportaEquazioniSW;
    Entrata EsportaThinkDesign;
    Entrata EsportaDxfSviluppo;
    Entrata EsportaSelezioneDXF;
    // The tube computations of the active workbook.
    Entrata CalcolaTubiFlex;
    Entrata CalcolaTubiHard;
    // A new workbook from a template file of the installation folder; false,
    // after its message, when none was made.
    std::function<bool(const std::string& modello)> ComandoModello;
};

// The table the commands use.
Tabella& Entrate();

// Every entry back to its placeholder, then the subsystems that are built.
void CollegaSottosistemi();

// Says on standard error that what is named is not built yet.
void NonAncoraCostruito(const std::string& cosa);

} // namespace EntrateComandi
