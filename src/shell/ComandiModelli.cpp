// The new-workbook commands, each with its template file.
#include "shell/AddInDesigner1.h"

#include "shell/EntrateComandi.h"

using EntrateComandi::Entrate;

void AddInDesigner1::bntLoadPiana_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("2D-polare.xlt"); }
void AddInDesigner1::bntLoadLineare_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("2D-cartesiana.xlt"); }
void AddInDesigner1::bntLoadTambBil_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("3D-bilanciere.xlt"); }
void AddInDesigner1::bntLoadTambPunt_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("3D-punteria.xlt"); }
void AddInDesigner1::bntLoadLobi_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("camma_dentata.xlt"); }
void AddInDesigner1::bntLoadCinemaInv_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("cinema-inv.xlt"); }
void AddInDesigner1::bntLoadBiella_Click(const PulsanteComando*, bool&) {
    Entrate().ComandoModello("manovellismo_spinta.xlt");
}
void AddInDesigner1::bntLoadCoclea_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("cocleaPV.xlt"); }
void AddInDesigner1::bntLoadRevPiattello_Click(const PulsanteComando*, bool&) {
    Entrate().ComandoModello("piattello-revENG.xlt");
}
void AddInDesigner1::bntLoadRevRullino_Click(const PulsanteComando*, bool&) {
    Entrate().ComandoModello("rullino-revENG.xlt");
}
void AddInDesigner1::bntLoadHertz_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("Hertz_2cilindri.xlt"); }
void AddInDesigner1::bntLoadCilOscil_Click(const PulsanteComando*, bool&) {
    Entrate().ComandoModello("cilindrica_oscillante.xlt");
}
void AddInDesigner1::NewTuboFlex_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("ConduraFlex.xlt"); }
void AddInDesigner1::NewTuboHard_Click(const PulsanteComando*, bool&) { Entrate().ComandoModello("ConduraHard.xlt"); }
