#pragma once
// The outputs of one run take their names together. A command, a computation, or
// an export that writes several files opens a run of outputs (CorsaUscite): every
// output completed while it is open is set aside under a hidden name of its own
// beside its destination (".<name>.rotavia-<token>-<n>.tmp", as FileProvvisorio
// names its files), and all of them take their names only when the outermost run
// is confirmed. This object owns the run's files from then to the end: nothing
// else renames an output while a run is open.
//
// The confirmation of the outermost run first syncs every file set aside to the
// disk, then, holding the lock of every folder that receives a file
// (BloccoCartelleUscita), removes what ended runs left there
// (TogliAvanziDellaCartella), gives each name its file (the earlier file at that
// name kept until all are done, by a second link, by an exchange with the new file
// in one step, or by a copy of its bytes, so that the name holds a file at every
// instant and a failed rename puts every earlier file back), and syncs the
// folders. An earlier file that cannot be put back is kept under a hidden name of
// its own (".kept", never removed), which the error names; the copies that runs
// could not put back are named on standard error when the commit ends. A run that
// is not confirmed drops what it set aside; a run ended by a signal removes its
// own hidden files (ProvvisoriPropri.h); a killed run leaves them, for a later
// commit into their folder to remove once the lock of its names proves that it
// ended. Only a kill within the renames themselves can leave some names new and
// others old. No hidden copy is ever put back but by its own run's rollback.
//
// While a run is open, whoever reads an output by its name must find the run's
// new file: PercorsoDaLeggere gives the path to open. Removing a name waits for
// the end of the run too.
#include <exception>
#include <memory>
#include <string>

#include "platform/runtime/ErroreRuntime.h"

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
    // raised; a name that this user could not replace or remove (NomiCondivisi.h)
    // fails it before any earlier file is linked or copied aside. An inner run: its files join the run around it.
    void Conferma();

private:
    std::size_t livello_;
    bool confermata_ = false;
};

// True while a run of outputs is open.
bool CorsaUsciteAperta();

// The rule that names an output: how its writer came to its name (a cell of the
// workbook, a suffix added to the workbook's name, a fixed name of the working
// folder...), as the writer gives it with the output (FileProvvisorio::Per). Two
// outputs of one run that land on one file (their folders compared by device and
// inode, then their names) supersede each other when one rule names both (a step
// that writes its file again, a command run twice), and are refused when two
// rules do: the run would keep only one of the two files. A writer that gives no
// rule names its file by its path as written.
//
// The rule of the saved workbook: its save, and the names the command reserves
// for it (RiservaPerLaCartella).
inline const std::string RegolaCartella = "(workbook)";

// Two outputs of one run named by two rules land on one file, or an output lands
// on the file of the saved workbook (Cartella()): error 58, raised where the later
// of the two is set aside, so that no name has been touched yet; the run cannot
// be confirmed. Etichette() names the two rules, the earlier first ("B11, B12"),
// the output's before the workbook's, which says how the command named the
// workbook ("--save-as"), or nothing for the workbook's own file ("B12").
class UsciteConUnNome : public ErroreRuntime {
public:
    UsciteConUnNome(std::string prima, std::string seconda, std::string percorso, bool cartella);
    std::string Etichette() const;
    // The two rules apart, as Etichette() joins them (the second may be empty).
    const std::string& Prima() const noexcept { return prima_; }
    const std::string& Seconda() const noexcept { return seconda_; }
    // The path of the later output, as its writer gave it.
    const std::string& Percorso() const noexcept { return percorso_; }
    bool Cartella() const noexcept { return cartella_; }

private:
    std::string prima_, seconda_, percorso_;
    bool cartella_;
};

// Records that the open run set the complete new content of destinazione aside
// as the file accantonato, named by regola (FileProvvisorio::Consegna calls it).
// A file set aside earlier for the same file by the same rule is superseded: the
// newest content wins. One set aside, or the file taken (RiservaPerLaCartella,
// AnnunciaUscita), by another rule raises UsciteConUnNome, and accantonato is
// removed.
void RegistraAccantonato(const std::string& destinazione, const std::string& accantonato,
                         const std::string& regola);

// Reserves destinazione for the workbook that the command saves, or whose file
// stands there and must stay the workbook's (RegolaCartella): an output that the
// open run set aside or took there (AnnunciaUscita), or sets aside or takes there
// later, is refused as above (at once, or where it comes), etichetta saying how
// the command named the file ("--save-as"; empty for the workbook's own file).
// Held until the outermost run ends, or dropped with the run that made it when
// that run is not confirmed. Nothing while no run is open; reservations never
// clash with one another.
void RiservaPerLaCartella(const std::string& destinazione, const std::string& etichetta);

// Takes destinazione for an output of the open run named by regola (as
// RegistraAccantonato names it) before anything is written there, so that a
// writer that reads its output back by a hidden name of its own never shares it
// with another: an output that another rule set aside for that file, or took, or
// the workbook's reservation there, raises UsciteConUnNome at once; one that
// another rule sets aside there later is refused where it is set aside, named
// first (the file taken counts among the run's files where its content is set
// aside, at its writer's end, and the refusal gives its path). Held, and dropped,
// as a reservation for the workbook is. Nothing while no run is open.
void AnnunciaUscita(const std::string& destinazione, const std::string& regola);

// The path to open to read percorso now: the file that the open run set aside for
// that name, or percorso itself. Empty when the run removed the name: there is
// nothing to read (every open of it fails as for a missing file).
std::string PercorsoDaLeggere(const std::string& percorso);

// Removes the file percorso: at once, or, while a run is open, when the run is
// confirmed (a file the run set aside for that name goes at once, and readers
// find the name missing from now on). 53 (naming the file) when there is nothing
// to remove, 75 when its folder does not allow it (another user's file in a
// folder with the sticky bit among them: NomiCondivisi.h). regola is the rule that names
// the file removed, as an output's: while a run is open, a file that the run set
// aside for the same file (folder by device and inode, then name) by another rule
// raises UsciteConUnNome (the earlier rule first, then regola), nothing is
// removed and the run cannot be confirmed (SegnalaGuastoUscita); one set aside by
// the same rule goes. Without a rule nothing is compared. A removal holds no rule
// of its own: another rule may write the name later.
void RimuoviFile(const std::string& percorso, const std::string& regola = {});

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
