#pragma once
// The outputs of one run take their names together. A computation, or an export
// that writes several files, opens a run of outputs (CorsaUscite): every output
// completed while it is open is set aside under a hidden name of its own beside
// its destination (".<name>.<process>-<random>.tmp", as FileProvvisorio names its
// files), and all of them take their names only when the run is confirmed. A run
// that fails drops them, so that every earlier output stays byte for byte; a
// killed run leaves its hidden files, which the next writing of those names
// removes (FileProvvisorio::TogliAvanzi).
//
// While a run is open, whoever reads an output by its name must find the run's
// new file: PercorsoDaLeggere gives the path to open. Removing a name waits for
// the end of the run too.
#include <string>

namespace runtime {

// A run of outputs, from its creation to Conferma. Runs nest: an inner run joins
// the outermost one, which alone puts the files in place or drops them.
class CorsaUscite {
public:
    CorsaUscite();
    // A run that was not confirmed drops the files set aside.
    ~CorsaUscite();
    CorsaUscite(const CorsaUscite&) = delete;
    CorsaUscite& operator=(const CorsaUscite&) = delete;

    // The outermost run: each file set aside takes its name (replacing whatever
    // stands there, a link included), in the order the names were first written,
    // and each name removed goes. A failure (75, naming the file) is raised once
    // every other name is done. An inner run: nothing yet.
    void Conferma();

private:
    bool esterna_;
    bool confermata_ = false;
};

// True while a run of outputs is open.
bool CorsaUsciteAperta();

// Records that the open run set the complete new content of destinazione aside
// as the file accantonato (FileProvvisorio::Consegna calls it). A file set aside
// earlier for the same name is removed: the newest content wins.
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

} // namespace runtime
