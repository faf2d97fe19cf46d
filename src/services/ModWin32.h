#pragma once
// System services most of the system leans on: the common error report, the
// working folder and folder creation, the embedded illustrations, and two tiny
// queries.
#include "platform/runtime/ErroreRuntime.h"

#include <cstdint>
#include <string>

namespace ModWin32 {

// The number of the last error the report showed; 0 at load. The editor, cam-data
// and computation commands set it to 0 when they start, so that their first error
// is always shown. Kept at 32 bits so that any error number can be remembered.
extern int32_t UltimoErrore;

// The working folder for temporary and derived files, without a trailing "/".
// Set by ImpostaCartellaLavoro.
extern std::string CartellaLavoro;
// A folder of its own for each computer and user ($HOME/temp/Dolvane_RV_<computer>_<user>_I)
// instead of the private temporary folder; off unless turned on.
extern bool CartellaPerUtente;

// The common error report: a box titled "Errore!" with the application's title,
// the error number and its description, untranslated. Shown once for a run of the
// same number and never for error 6 (overflow).
void MostraErrore(const runtime::StatoErrore& Errore);
// The text of that box.
std::string TestoErrore(const runtime::StatoErrore& Errore);

// Chooses CartellaLavoro and makes sure the folder exists and is the user's own:
// the temporary folder "rotavia-<user>" ($TMPDIR or /tmp), or with CartellaPerUtente
// the per-user folder. The user's own folder is made private (0700). A folder that
// cannot be created is notified and kept. When a link, a file or another user's
// folder holds the name (also when it appears while the folder is being created),
// the user's own fallback is used instead, the same at every start: "rotavia" in
// the user's cache folder (os::CartellaCache), or the home folder when that cannot
// be used either; the message says which folder is used and why.
void ImpostaCartellaLavoro();

// The private temporary folder of the user ($TMPDIR or /tmp, then "rotavia-<user>"),
// where the files that belong to "c:\tmp" go whatever CartellaPerUtente says. Its
// name only: ImpostaCartellaLavoro makes it when it is the working folder.
std::string CartellaTemporaneaPrivata();

// The user's own fallback for a private folder whose name someone else holds:
// "rotavia" in the user's cache folder, made private, else the home folder.
std::string CartellaDiRiserva();

// Creates the folder and any missing parents (mode 0700). True only when the folder
// itself was created now; false when it exists already, has no parent in its path
// or cannot be created. Never raises.
bool CreaCartella(const std::string& Percorso);

// Writes the bytes of the library's resource IdRisorsa (101 to 116) into the file
// Percorso, which takes them whole once they are all written (a link in its place
// is replaced, never followed; a failure leaves the earlier file as it was),
// readable and writable by the user alone (mode 0600). Raises 326 for an unknown resource and 75 or 76 (naming the file) when the file
// cannot be written.
void EstraiRisorsa(int16_t IdRisorsa, const std::string& Percorso);

// No error state is ever pending in this code: always False.
bool ErroreInCorso();
bool SempreFalso();

} // namespace ModWin32
