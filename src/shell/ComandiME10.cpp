// The hand-over of the last ME10 macro and SolidDesigner lisp file, and the
// filing of a cam workbook in the ME10 archive.
#include "shell/AddInDesigner1.h"

#include "shell/EntrateComandi.h"

using EntrateComandi::NonAncoraCostruito;

void AddInDesigner1::MenuME_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("MenuME_Click"); }
void AddInDesigner1::MenuSD_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("MenuSD_Click"); }
void AddInDesigner1::NuovoComandoME10_Click(const PulsanteComando*, bool&) { NonAncoraCostruito("NuovoComandoME10_Click"); }
