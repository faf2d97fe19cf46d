#pragma once
// The cam computation of the active workbook as the compute command runs it,
// shared with the demo.
#include <ostream>
#include <string>
#include <vector>

namespace host {

class SessioneHost;

// Calls RotaviaRiCalcola of the add-in's macro class (the add-ins connected) on
// the session's active workbook, in the host's one sequence of run, save, commit
// and list (EseguiESalva, told as the command comando): when the run ends normally, or hands the
// cam to its own computation, and the add-in reported no error that ends the
// command, the workbook is saved, the files the run wrote are printed on out, one
// path a line (also into scritti when given), then how it ended: EsitoRiuscito.
// Otherwise a line on err, nothing saved, EsitoErrore.
int CalcolaCartellaAttiva(SessioneHost& sessione, const std::string& comando, std::vector<std::string>* scritti,
                          std::ostream& out, std::ostream& err);

} // namespace host
