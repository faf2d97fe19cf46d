#pragma once
// The outputs of one run take their names together. A command, a computation, or
// an export that writes several files opens a run of outputs (CorsaUscite): every
// output completed while it is open is set aside under a hidden name of its own
// beside its destination (".<name>.<process>-<random>.tmp", as FileProvvisorio
// names its files), and all of them take their names only when the outermost run
// is confirmed. This object owns the run's files from then to the end: nothing
// else renames an output while a run is open.
//
// The confirmation of the outermost run first syncs every file set aside to the
// disk, then, holding the lock of every folder that receives a file
// (BloccoCartelleUscita), gives each its name (the earlier file at that name kept
// until all are done, by a second link or, where none can be made, exchanged with
// the new file in one step and moved on to a hidden name that no clean-up removes,
// ".prev", so that a failed rename puts every earlier file back), then syncs the
// folders. An earlier file that cannot be put back is kept under a hidden name of
// its own (".kept", no leftover a later run removes), which the error names. A run
// that is not confirmed drops what it set aside; a killed run leaves hidden files,
// which the next writing of those names removes (FileProvvisorio::TogliAvanzi).
// Only a kill within the renames themselves can leave some names new and others
// old. Where the file system has neither links nor the exchange, the earlier file
// is renamed aside before the new one takes its name, and a kill between the two
// leaves the name empty until its next writing puts the ".prev" copy back.
//
// While a run is open, whoever reads an output by its name must find the run's
// new file: PercorsoDaLeggere gives the path to open. Removing a name waits for
// the end of the run too.
#include <exception>
#include <memory>
#include <string>

namespace runtime {

// A run of outputs, from its creation to Conferma. Runs nest: an inner run that is
// confirmed hands its files to the run around it; one that is not puts back what
// the names held when it began, so that a failed inner step (an export that gives
// up) leaves the outer run's names as they were; a failure of an output it
// recorded (SegnalaGuastoUscita) passes to the run around it, which then cannot
// be confirmed either.
class CorsaUscite {
public:
    CorsaUscite();
    // A run that was not confirmed drops the files it set aside.
    ~CorsaUscite();
    CorsaUscite(const CorsaUscite&) = delete;
    CorsaUscite& operator=(const CorsaUscite&) = delete;

    // Raises the first failure of an output recorded while this run was open
    // (SegnalaGuastoUscita), and then nothing is confirmed. Otherwise, the
    // outermost run: every file set aside is synced, then takes its name
    // (replacing whatever stands there, a link included) in the order the names
    // were first written, each name removed goes, and the folders are synced. A
    // failure (75, naming the file) puts every earlier file back before it is
    // raised. An inner run: its files join the run around it.
    void Conferma();

private:
    std::size_t livello_;
    bool confermata_ = false;
};

// True while a run of outputs is open.
bool CorsaUsciteAperta();

// Records that the open run set the complete new content of destinazione aside
// as the file accantonato (FileProvvisorio::Consegna calls it). A file set aside
// earlier for the same name is superseded: the newest content wins.
void RegistraAccantonato(const std::string& destinazione, const std::string& accantonato);

// The path to open to read percorso now: the file that the open run set aside for
// that name, or percorso itself. Empty when the run removed the name: there is
// nothing to read (every open of it fails as for a missing file).
std::string PercorsoDaLeggere(const std::string& percorso);

// Removes the file percorso: at once, or, while a run is open, when the run is
// confirmed (a file the run set aside for that name goes at once, and readers
// find the name missing from now on). 53 (naming the file) when there is nothing
// to remove, 75 when its folder does not allow it.
void RimuoviFile(const std::string& percorso);

// A failure to begin, write or complete an output while a run is open (a writer
// that shows its own box and lets the run go on tells it here too). The
// innermost run keeps the first one and cannot be confirmed: a failure that its
// caller chose to ignore still ends the run with the error, and no earlier file
// is replaced. Nothing while no run is open.
void SegnalaGuastoUscita(std::exception_ptr guasto);

// Keeps oggetto alive until the outermost run ends, confirmed or dropped: a lock
// that guards the names the run still holds under hidden names. Nothing is kept
// while no run is open.
void TieniFinoAllaFine(std::shared_ptr<void> oggetto);

} // namespace runtime
