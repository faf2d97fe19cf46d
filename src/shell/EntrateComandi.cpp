/*
 * Keeps one shared table of command entries and fills it with placeholders that only report on
 * standard error that their subsystem is missing. Entrate hands out that table. Each placeholder
 * keeps the name it reports. The template entry's placeholder also returns false, so its caller
 * learns that no workbook was made.
 */
#include "shell/EntrateComandi.h"

#include <iostream>

namespace EntrateComandi {
namespace {

Entrata Segnaposto(const char* nome) {
    // The name is captured as a pointer, not copied; every call in the constructor below passes a
    // string literal, which outlives the lambda.
    return [nome] { NonAncoraCostruito(nome); };
}

} // namespace

Tabella::Tabella()
    : CalcolaCamma(Segnaposto("ModPrincipale::CalcolaCamma")),
      MostraFormLeggi(Segnaposto("FormLeggi")),
      MostraFormCammaCilindricaPunt(Segnaposto("FormCammaCilindricaPunt")),
      MostraFormCammaPiana(Segnaposto("FormCammaPiana")),
      MostraFormCammaCilGlobBilanciere(Segnaposto("FormCammaCilGlobBilanciere")),
      MostraFormLobi(Segnaposto("FormLobi")),
      MostraFormDiaFase(Segnaposto("FormDiaFase")),
      EsportaAutocad(Segnaposto("ModAutocad::EsportaAutocad")),
      EsportaInventor(Segnaposto("ModInventor::EsportaInventor")),
      EsportaSolidEdge(Segnaposto("ModSolidEdge::EsportaSolidEdge")),
      EsportaCammaPianaSW(Segnaposto("ModSolidWorks::EsportaCammaPianaSW")),
      SchizzoProfiloSW(Segnaposto("ModSolidWorks::SchizzoProfiloSW")),
      EsportaSviluppoTavolaSW(Segnaposto("ModSolidWorks::EsportaSviluppoTavolaSW")),
      CaricaCurveSW(Segnaposto("ModSolidWorks::CaricaCurveSW")),
      EsportaEquazioniSW(Segnaposto("ModSolidWorks::EsportaEquazioniSW")),
      EsportaThinkDesign(Segnaposto("EsportaThinkDesign")),
      EsportaDxfSviluppo(Segnaposto("ModuloDxfCilSvil::EsportaDxfSviluppo")),
      EsportaSelezioneDXF(Segnaposto("ModXLS2DXF::EsportaSelezioneDXF")),
      CalcolaTubiFlex(Segnaposto("ModTubiFlex::CalcolaTubiFlex")),
      CalcolaTubiHard(Segnaposto("ModTubiHard::CalcolaTubiHard")),
      ComandoModello([](const std::string& modello) {
          NonAncoraCostruito("the opening of the template " + modello);
          return false;
      }) {}

Tabella& Entrate() {
    // A function-local static is built on the first call to Entrate, so the placeholders exist
    // before any command or CollegaSottosistemi first uses the table, whatever order static
    // objects start in.
    static Tabella tabella;
    return tabella;
}

void NonAncoraCostruito(const std::string& cosa) { std::cerr << "rotavia: " << cosa << ": not built yet\n"; }

} // namespace EntrateComandi
