// Configuration, languages, working folder, help, web page, support mail, About,
// and the clearing of other host processes.
#include "shell/AddInDesigner1.h"

#include "services/ModProcessi.h"
#include "shell/EntrateComandi.h"

using EntrateComandi::NonAncoraCostruito;

void AddInDesigner1::NuovoComando6_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("NuovoComando6_Click"); }
void AddInDesigner1::MenuLinguaITA_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("MenuLinguaITA_Click"); }
void AddInDesigner1::MenuLinguaENG_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("MenuLinguaENG_Click"); }
void AddInDesigner1::MenuLinguaGER_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("MenuLinguaGER_Click"); }
void AddInDesigner1::NuovoComandodirtmp_Click(const PulsanteComando*, bool&) {
    NonAncoraCostruito("NuovoComandodirtmp_Click");
}
void AddInDesigner1::NuovoComando5_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("NuovoComando5_Click"); }
void AddInDesigner1::NuovoComando8_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("NuovoComando8_Click"); }
void AddInDesigner1::NuovoComando7_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("NuovoComando7_Click"); }
void AddInDesigner1::NuovoComando4_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("NuovoComando4_Click"); }

void AddInDesigner1::ChiudiAltriExcel(const PulsanteComando*, bool&) { ModProcessi::ControllaProcessiExcel(); }
