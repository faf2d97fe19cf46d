#pragma once
// How a command of the host ends, as the add-in itself tells it: the errors that
// end a command (which the add-in reports through os::SegnalaErroreTerminale),
// the error and warning boxes it showed on the way, and the host's own failures
// after the work was saved. One rule for every command (Esiti.h):
//   1  an error that ends the command: nothing saved;
//   3  the command ended and was saved, but an error or warning box was shown,
//      or the host failed at something after the save: each named in one line;
//   0  otherwise.
#include <ostream>
#include <string>

#include "platform/ui/Utente.h"

namespace host {

// Clears what the add-in reported, the boxes and the files written: a command starts.
void AzzeraResoconto();

// A box the user was shown: one with an error or a warning icon is kept.
void AnnotaScatola(const ui::Messaggio& m);
// A failure of the host's own once the work was saved.
void AnnotaProblema(const std::string& problema);
// What the command has done for good ("the setting Lingua is stored"), told with
// a failure that comes after it, or by a signal that ends the host after it
// (Interruzioni.h); the last one given is told.
void AnnotaFatto(const std::string& fatto);

// The errors the add-in reported that end the command, each in one line on err
// ("rotavia: ...; nothing saved"), then forgotten. True when there was one.
bool RiferisciErroriTerminali(std::ostream& err);

// The status of a command that ended with esito: a command that succeeded
// becomes EsitoErrore after an error that ends it, else EsitoSegnalato after an
// error or warning box or a failure of the host, each named in one line on err.
// Before them, whatever the status, one line on err tells how many formulas the
// command's recalculations could not compute (they keep their saved results)
// and names the first; the status stays as it is.
int EsitoFinale(int esito, std::ostream& err);

// Standard output (std::cout) watched from now on, so that the first write that
// fails is known with its reason: called before a command writes anything.
void OsservaUscitaStandard();
// The end of every command, its help included: standard output is flushed. When
// it could not take all the command wrote there (a full device), which scripts
// read, one line on err names the command (comando; empty for the host itself)
// and what it has done (AnnotaFatto), and the status esito becomes EsitoErrore
// (a usage error stays EsitoUso: nothing ran).
int ChiudiUscitaStandard(int esito, const std::string& comando, std::ostream& err);

} // namespace host
