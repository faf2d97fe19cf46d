#pragma once
// The user, the computer and the folders of this process's environment, and the
// checks that keep a shared temporary area from being used against the user.
#include <string>

namespace os {

// The login name of the user that runs the process; "" when the system gives none.
std::string NomeUtente();
// The computer's host name; "" when the system gives none or it is longer than
// lunghezzaMassima characters.
std::string NomeComputer(std::size_t lunghezzaMassima = 59);
// The home folder: $HOME when set and not blank, else the user's entry in the
// password database; "" when neither gives one.
std::string CartellaHome();
// The folder for temporary files: $TMPDIR when set and not blank, else "/tmp".
std::string CartellaTemporanea();
// The user's folder for files that can be made again: $XDG_CACHE_HOME when set and
// not blank, else the home folder's ".cache"; "" when there is no home folder.
std::string CartellaCache();

// The folder the product is installed in (templates, help): $ROTAVIA_SHARE_DIR
// when set and not blank, else "/usr/share/rotavia".
std::string CartellaInstallazione();

// The absolute, lexically normal form of a path ("." and ".." resolved as text,
// relative paths taken from the current folder), without a trailing "/" unless
// it is the root; "" for an empty path.
std::string PercorsoAssoluto(const std::string& percorso);

// True when percorso names an existing folder (following links).
bool CartellaEsiste(const std::string& percorso);
// True when percorso names an existing file, not a folder (following links): what
// a look-up of a file name in its folder finds.
bool FileEsiste(const std::string& percorso);
// True when anything (file, folder, link) exists at percorso.
bool VoceEsiste(const std::string& percorso);

// The kind of an entry that is no regular file, as messages name it: "a folder",
// "a named pipe", "a device", "a socket", "a symbolic link", else "a special
// file"; empty for a regular file. modo is a stat's st_mode.
std::string GenereNonRegolare(unsigned modo);
// What keeps a writer from giving a new file the name percorso: the kind of what
// stands there itself (a folder, a pipe, a device, a socket); empty where a file
// may take the name: nothing there, a regular file, or a symbolic link, which the
// new file replaces and never writes through.
std::string OstacoloAlNuovoFile(const std::string& percorso);

// What a folder meant to be private to the user is found to be.
enum class StatoCartellaPrivata {
    Assente,            // nothing there
    Propria,            // a real folder (not a link) owned by the user
    Collegamento,       // a symbolic link: refused, whatever it points to
    NonCartella,        // a file or anything else that is not a folder
    AltroProprietario   // a folder owned by another user
};
StatoCartellaPrivata EsaminaCartellaPrivata(const std::string& percorso);
// Why a folder in that state must not be used, for messages that name it
// ("is a symbolic link"); "" for Assente and Propria.
std::string ProblemaCartellaPrivata(StatoCartellaPrivata stato);

// Creates one folder (not its parents) with the given permissions; false when it
// cannot be created, also when it exists already.
bool CreaUnaCartella(const std::string& percorso, unsigned modo = 0700);

// Creates the folder and the missing folders of its path (each with the given
// permissions); true when a folder is there at the end.
bool CreaCartellaConGenitori(const std::string& percorso, unsigned modo = 0700);

// Takes permissions away from the group and others on a folder of the user's
// (not through a link); false when it is not the user's own folder or the
// permissions cannot be changed.
bool RendiPrivata(const std::string& percorso);
// The same for a regular file of the user's.
bool RendiFilePrivato(const std::string& percorso);

// Makes sure percorso is a private folder of the user's: an own folder is made
// private, a missing one is created with its missing parents. The path is
// examined again after any failure, and the result is what it is found to be
// then: Propria when the folder can be used.
StatoCartellaPrivata PreparaCartellaPrivata(const std::string& percorso);

} // namespace os
