#pragma once
// Files as the computation opens and reads them: used inside the module, and by
// the export writers that the run calls, which open their files the same way.
// A run is one run of outputs (runtime::CorsaUscite): what it writes takes its
// names at its end, and what it reads by a name it wrote is its own new file.
#include <initializer_list>
#include <string>
#include <vector>

#include "cam/NomeUscita.h"

namespace runtime {
class FileProvvisorio;
}

namespace ModPrincipale {

// Refuses (75, naming the path) a path that names a folder, a device or a pipe:
// a pipe would block the run, a device or folder is no place for a file.
void SoloFileRegolare(const std::string& percorso);

// The same for the name of an output, where a symbolic link counts as a file: the
// output replaces the link, never writes through it.
void SoloUscitaRegolare(const std::string& percorso);

// Opens an output file of the computation as file number n, under the rule that
// named it; it replaces what is there when it is closed (a link there is
// replaced, never written through). A path that names a folder, a device or a
// pipe itself is refused.
void ApriUscita(int n, const NomeUscita& uscita);
// The same on the next free file number, which it returns.
int ApriUscita(const NomeUscita& uscita);

// Copies a file to the output a: the copy is written beside the destination and
// renamed over it, so that a link at the destination is replaced, never
// followed. 53 when the source is missing.
void CopiaFile(const std::string& da, const NomeUscita& a);
// Deletes the file that an output of that rule would write (during a run of
// outputs, when the run ends well); 53 when it is missing, 75 when it cannot be
// deleted, 58 (runtime::UsciteConUnNome) when the run set aside a file there by
// another rule.
void EliminaFile(const NomeUscita& uscita);

// The folder of a path, without its last "/" ("." for a bare name).
std::string CartellaDi(const std::string& percorso);

// True when percorso names a regular file (links followed).
bool FileRegolare(const std::string& percorso);
// True when percorso names anything at all (links followed: a dangling link names
// nothing).
bool PercorsoEsistente(const std::string& percorso);

// Every line of a text file, read whole (CR LF, CR or LF end a line; a last line
// without an end is kept). 53 when the file is missing, 75 when the path names
// something other than a file.
std::vector<std::string> LeggiRighe(const std::string& percorso);

// Raises what reading percorso would: 53 (naming it) when it is missing, 75 when
// it names something other than a file.
void SoloFileEsistente(const std::string& percorso);

// Appends the lines of the text file percorso to file, each ended with CR LF (the
// lines as LeggiRighe gives them), copying in pieces: the memory used does not
// grow with the file. Errors as LeggiRighe's.
void CopiaRighe(const std::string& percorso, runtime::FileProvvisorio& file);

// Closes the file numbers given that are open, each taking its name; the first
// failure (the file is then dropped and the earlier one stays) is raised once
// every file is closed.
void ChiudiSeAperti(std::initializer_list<int> numeri);
// After a failure: drops the files given that are open, so that the files at their
// names stay as they were before; never raises.
void ScartaSeAperti(std::initializer_list<int> numeri);

} // namespace ModPrincipale
