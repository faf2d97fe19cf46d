#pragma once
// This process's marked names (NomiNascosti.h), and the lock files that prove
// them to a later run (BloccoNomi.h). The names of one token in one folder, and
// the lock file of that token there, belong to one record, which keeps these
// rules however a commit ends:
//
//  - A name is in its record from before it holds a file to the instant it no
//    longer does: recorded, then made, the end signals held from the one to the
//    other (a name that could not be made leaves the record at once, and nothing
//    is allocated once it is made); it leaves the record only once it has been
//    renamed away or removed (or was found gone). So a name on disk is never
//    missing from its record.
//  - A record takes names only while the process holds its lock, taken before
//    its first name. Names in a folder where no record can take them go to a new
//    record, of a token that no record of that folder bears, whose lock is taken
//    first: no name is ever made under a token whose lock the process does not
//    hold, except where the file system refuses the lock (or the lock file cannot
//    be made): such names carry their token all the same, and their run can never
//    be proven to have ended, so nothing ever removes them.
//  - While the record holds a name, the lock file stays, locked as long as the
//    process runs, and found unlocked by a later run's clean-up once it has
//    ended, which then removes the names. Once the record holds no name, its
//    lock file stops proving and goes, and the record with it; a signal's
//    handler lets it go only where it removed every name of the record.
//  - A name the process cannot remove stays in its record, with the lock file,
//    and is named in one line on standard error.
//  - A name left to the user (a copy that a rollback could not put back) leaves
//    the record, which takes no new name from then on: its token is never locked
//    in that folder again. Where the name stays one that a clean-up would
//    remove, the lock file lists it, and so proves nothing from that moment:
//    it stays on disk for good (the process holds its lock while the record
//    holds names), and every later clean-up there names each name of its token,
//    and removes none.
//  - Nothing here removes a file that this process did not make: the names of
//    other processes are removed by the clean-up of ended runs
//    (AvanziDellaCartella.h), only under a lock it took.
//
// A new file of the process (what it is writing) is removed by a signal that
// ends it (TogliProvvisoriPropri); an earlier file kept for a rollback is left,
// with its lock file, for a later run to remove. A child made by fork is a
// process of its own: it draws its own token, and holds neither its parent's
// names nor its locks.
#include <csignal>
#include <functional>
#include <string>
#include <string_view>

namespace runtime {

// The signals that end a run with its line (an interrupt, a termination, a
// closed terminal): held back while the records change, so that a handler
// never finds them half changed.
sigset_t SegnaliDiFine();

// The token of this process's names, drawn once (a folder where its lock file's
// name is taken, or where a record of it cannot take names, gives its names
// another).
std::string SegnoDelProcesso();
// True for a token of this process: its own clean-up never looks at its names.
bool SegnoProprio(std::string_view segno);

// What a name of the process holds.
enum class GenereNome {
    Nuovo,    // a new file of the process: a signal that ends it removes it
    Riserva,  // an earlier file kept for a rollback (a second link, a copy, a file
              // moved aside, or one exchanged with the new file): a signal leaves it
};

// A new name of this process in cartella, prima + "rotavia-<token>-<n>" + fine,
// <n> from numero(): recorded as holding genere, then made by crea(path) (0, or
// the errno; EEXIST where something stands there, and another name is tried),
// the lock of the token there taken first, the end signals held throughout.
// That path; or empty with the errno in *errore, and then the lock taken for it
// goes where its record holds no name.
std::string CreaNomeProprio(const std::string& cartella, std::string_view prima, std::string_view fine,
                            GenereNome genere, int* errore, const std::function<std::string()>& numero,
                            const std::function<int(const std::string&)>& crea);
// percorso, a name of the process, now holds an earlier file kept for a rollback
// (the new file that stood there exchanged with the earlier one).
void DiventaRiserva(const std::string& percorso);
// percorso, a name of the process, has just been renamed away (into its place,
// or back to the name it was kept for): it no longer holds a file.
void NomeAndato(const std::string& percorso);
// Removes percorso, a name of the process (nothing for any other path). Gone, or
// found gone: it leaves its record, and the lock file goes with the record's
// last name. Not removed: it stays in its record with the lock file, and one
// line on standard error names it and the reason. 0, or the errno of the unlink.
int TogliNomeProprio(const std::string& percorso);
// percorso, a name of the process, is left to the user: renamed (rinominato) to
// a name no clean-up removes, or kept where it is, which then must outlive every
// clean-up. It leaves its record, and its token is never locked in that folder
// again; kept where it is, the token's lock file there lists it at once (where
// not a byte can be written into it, the lock file goes instead).
void LasciatoAllUtente(const std::string& percorso, bool rinominato);
// Removes every new file recorded, then the lock file of each record that holds
// no other name; for a signal handler (it only unlinks).
void TogliProvvisoriPropri() noexcept;

} // namespace runtime
