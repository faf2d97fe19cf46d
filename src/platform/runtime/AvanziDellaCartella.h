#pragma once
// What ended runs left in a folder. A run's names carry its token
// (NomiNascosti.h), and its lock file there is locked while it runs
// (BloccoNomi.h): the names of a token whose empty lock file another process can
// lock are leftovers, whoever owns the files they hold, whatever their times,
// and whichever pid namespace or machine their run was in. Nothing else is ever
// removed: a name of any other form, a token without a lock file, one whose run
// still holds its lock, one whose lock file has anything in it, a folder where
// locks are refused, this process's own. A lock file with something in it lists
// the names that its run left to the user: once no run holds it, every name of
// its token is named, as a copy kept, and stays.
#include <string>
#include <vector>

namespace runtime {

// The form of a working file's name, prefisso + "rotavia-<token>-<n>" +
// suffisso (FileProvvisorio's first constructor).
struct FormaDiLavoro {
    std::string prefisso, suffisso;
};

// A copy of an earlier file that a run could not put back, found beside its
// name: a ".kept" one, or one its run left under its hidden name and listed in
// its lock file. Or another name of such a run's token (incerta), which may hold
// an earlier file that the run had not yet put back when it ended, or a new one.
struct CopiaCustodita {
    std::string percorso;   // the copy
    std::string cartella;   // its folder, as the clean-up was given it
    std::string prefisso;   // ".<name>." of the name it belongs to; empty for a working file
    std::string nome;       // that name, as the line says it
    bool vuoto = false;     // nothing stood at the name when the clean-up looked
    std::string riempito;   // what the command has put at that empty name since ("the new workbook")
    bool incerta = false;   // not listed by its run
};

// Removes from cartella the leftovers of runs that have ended: the hidden names
// ending ".tmp" (new files, and copies kept for a rollback) and, with forma, the
// working files of that form; regular files and links only (a folder, a pipe, a
// socket or a device of such a name is none of a run's), then the token's lock
// file, once no file of the token is left. A leftover that cannot be removed (a
// folder that does not allow it) is named in one line on standard error, and
// keeps its token's lock file. The copies that runs could not put back, and the
// other names of their tokens where their lock files list them, are never
// removed: they are given back, for the caller to name (DiLeCopieCustodite).
std::vector<CopiaCustodita> TogliAvanziDellaCartella(const std::string& cartella, const FormaDiLavoro* forma = nullptr);

// One line on standard error for each copy: the name it belongs to, and what
// stands there (an earlier file, nothing, or what the command has put there).
void DiLeCopieCustodite(const std::vector<CopiaCustodita>& copie);

} // namespace runtime
