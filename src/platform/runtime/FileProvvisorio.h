#pragma once
// A file written under no name, or a new name of its own, and put in the place of
// another file only once it is complete, so that a failure half-way (a full disk,
// a killed process) never leaves a partial file under the name that readers trust.
// Every output file of the program is written this way.
//
// For an output (Per), the new file is an unnamed file in the destination's folder
// where the system offers one (Linux O_TMPFILE): a process killed while writing
// leaves nothing behind. Elsewhere, and where the file must be read back by name
// before it takes its place (Accanto), it is a hidden file beside the destination,
// ".<name>.rotavia-<token>-<n>.tmp", marked as this process's (NomiNascosti.h)
// and guarded by the lock of this process's names in its folder
// (ProvvisoriPropri.h); a process ended by a signal removes its own, and those
// that a killed run left are removed by a later commit into their folder once
// their lock proves that run ended (TogliAvanziDellaCartella).
//
// A named file is created exclusively: whatever already stands at a name (a
// file, a link planted there) is never opened, another name is tried.
// Putting the file in place is a rename, which replaces a link standing at the
// destination instead of writing through it. A regular file that the new one
// replaces gives it its permissions, and its owner and group as far as the user
// may give them (root both, a member of its group the group; the set-id bits
// stay only with the owner), so that a colleague's file stays the colleague's.
// Across file systems the content is first copied to a new file beside
// the destination, which is then renamed. A file that was not put in place is
// removed when the object goes. A name that this user could not replace (another
// user's file in a folder with the sticky bit: NomiCondivisi.h) is refused, 75
// naming it, before anything is made beside it.
//
// While a run of outputs is open (UsciteInSospeso.h), Consegna sets the complete
// file aside under a hidden name beside its destination instead, and the run puts
// it in place when it ends well. A failure to begin, write or complete an output
// while a run is open is also told to the run, which then cannot be confirmed,
// even where the caller goes on. A close that fails removes the new file at once.
#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "platform/runtime/NomiNascosti.h"

namespace runtime {

// Which file a path names (device and inode), to tell later whether the path still
// names the same file.
struct IdentitaFile {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    friend bool operator==(const IdentitaFile&, const IdentitaFile&) = default;
};
// The identity of the file at percorso (links followed); 53 when there is none.
IdentitaFile IdentitaDi(const std::string& percorso);

// The operations of an output that can fail (FileProvvisorio::ImpostaGuasti).
enum class OperazioneUscita {
    Scrittura,         // bytes written into the new file
    Completamento,     // the complete file set aside, or put in place, by Consegna
    Sincronizzazione,  // a file or a folder synced to the disk
    Nome,              // a file taking its name (a rename, or a removal)
    Riserva,           // an earlier file kept for a rollback by a second link to it
    Chiusura,          // the descriptor of a new file closed
    Scambio,           // a new file and the earlier one exchanged in one step (EINVAL: a file
                       // system without it, the earlier file is copied)
    Copia,             // the bytes of an earlier file copied for a rollback
    Blocco,            // a folder that receives a commit locked (BloccoCartelleUscita)
    BloccoNomi,        // the lock of a process's names in a folder, taken by its run or tried by
                       // a clean-up (BloccoNomi.h; the destination is the lock file's path)
    Misura,            // the size of an earlier file read before its bytes are copied
    Permessi,          // the permissions of an earlier file given to its copy (the errno that
                       // chmod gives: ENOSYS on a file system that keeps none of its own)
};

class FileProvvisorio {
public:
    // Creates cartella/prefisso + "rotavia-<token>-<n>" + suffisso, after removing
    // from cartella the leftovers of ended runs, such files among them
    // (TogliAvanziDellaCartella). Raises 76 when the folder is missing and 75 when
    // nothing can be created in it (each naming the folder).
    FileProvvisorio(const std::string& cartella, const std::string& prefisso, const std::string& suffisso);
    // The new content of the output destinazione, named by regola (the rule of
    // UsciteInSospeso.h; empty: by its path): unnamed where possible.
    static FileProvvisorio Per(const std::string& destinazione, std::string regola = {});
    // The new content of destinazione under a hidden name beside it, to be read
    // back by that name before it takes its place. While a run of outputs is
    // open, the file is taken for regola first (AnnunciaUscita): an output of
    // another rule there raises 58 (UsciteConUnNome) before any name is made.
    static FileProvvisorio Accanto(const std::string& destinazione, std::string regola = {});
    ~FileProvvisorio();
    FileProvvisorio(FileProvvisorio&& altro) noexcept;
    FileProvvisorio& operator=(FileProvvisorio&&) = delete;
    FileProvvisorio(const FileProvvisorio&) = delete;
    FileProvvisorio& operator=(const FileProvvisorio&) = delete;

    // The file's name; empty for an unnamed file.
    const std::string& Percorso() const { return percorso_; }

    // Appends the bytes; 75 on a write error (a full disk among them).
    void Scrivi(std::string_view testo);
    // Appends the text and CR LF.
    void ScriviRiga(std::string_view riga);

    // Closes the file and puts it in the place of destinazione. With attesa, the
    // destination must still be that file: 53 when it is gone, 75 when another file
    // stands there now; the destination is then left alone. 75 when the rename or
    // the copy fails. After a failure the new file is still there, to be removed.
    void Sostituisci(const std::string& destinazione, const IdentitaFile* attesa = nullptr);
    // An output complete: Sostituisci, or, while a run of outputs is open, the file
    // set aside under a hidden name beside destinazione (it takes what the file
    // there gives, as in Sostituisci) until the run ends, under the rule given to Per or
    // Accanto. 75 when that fails; 58 (UsciteConUnNome) when the run holds that
    // file for another rule. A destination that is one of this process's own
    // hidden temporary files is no output: it is replaced at once.
    void Consegna(const std::string& destinazione);
    // Closes the descriptor; the file stays (to be written again by name). Not for
    // an unnamed file, which has no name to be found by.
    void Chiudi();
    // Closes the file and removes it (nothing happens once it was put in place).
    void Scarta();

    // The permissions that the new file takes where it replaces no regular file
    // (one that it replaces gives it its own).
    void Permessi(mode_t permessi);

    // Tests: called with the destination when Sostituisci begins, to change the
    // file system at that moment. An empty function: nothing.
    static void ImpostaAllaSostituzione(std::function<void(const std::string&)> azione);
    // Tests: before each operation on an output, guasti(operazione, destinazione)
    // gives the errno the operation fails with as the system would make it fail
    // (a full disk, a failed rename), or 0. The function may also end the process
    // there, as a kill would. An empty function: nothing fails.
    static void ImpostaGuasti(std::function<int(OperazioneUscita, const std::string&)> guasti);
    // Tests: the numbers <n> of the names come from this function instead (digits,
    // as a name's mark holds them). An empty function: the process's count again.
    static void ImpostaNumeri(std::function<std::string()> numeri);
    // Tests: no unnamed files, as on a system without them.
    static void ImpostaSenzaFileAnonimi(bool senza);

private:
    FileProvvisorio() = default;
    static FileProvvisorio PerOra(const std::string& destinazione);
    static FileProvvisorio AccantoOra(const std::string& destinazione);
    void SostituisciOra(const std::string& destinazione, const IdentitaFile* attesa = nullptr);
    void SincronizzaContenuto();
    static int Rinomina(const std::string& da, const std::string& a);
    void Collega(const std::string& destinazione);
    std::string CollegaEChiudi(const std::string& destinazione);
    std::string CollegaAccanto(const std::string& destinazione);
    std::string Accantona(const std::string& destinazione);
    void DaiComeEra(const struct stat& era);
    FileProvvisorio CopiaAccanto(const std::string& destinazione, const struct stat* era) const;

    std::string percorso_;
    std::string perMessaggi_;  // the name that errors give: the destination when known
    std::string regola_;       // the rule that names the output
    int fd_ = -1;
    bool sostituito_ = false;
    bool daMostrare_ = false;  // ScriviFileDaMostrare

    friend void ScriviFileDaMostrare(const std::string& percorso, std::string_view contenuto);
};

// The folder of a path, without its last "/" ("." for a bare name, "/" for the root's files).
std::string CartellaDi(const std::string& percorso);

// Syncs the file percorso (its content) to the disk; 75 naming perMessaggi on a failure.
void SincronizzaFile(const std::string& percorso, const std::string& perMessaggi);
// Syncs the folder cartella (the names in it) to the disk; 75 naming it on a
// failure. A file system that cannot sync a folder counts as done.
void SincronizzaCartella(const std::string& cartella);
// A second link to what stands at destinazione (a link there is not followed),
// under a hidden name of this program beside it, to put back later by a rename;
// its name, or empty where none can be made (links refused to this user, or a
// file system without them).
std::string CopiaDiRiserva(const std::string& destinazione);
// A copy of the bytes of the file at destinazione (its permissions kept, and its
// owner and group as a new file takes them; synced;
// a symbolic link there made again as a link), under a hidden name of this
// program beside it, for a file system where neither a second link nor an
// exchange can keep it; its name, or empty with the errno in *errore (a full
// disk, a file that cannot be read, or neither a file nor a link; EIO for a copy
// whose size is not the size of the file it was made from, which *perche then
// says, with the bytes copied and the file's size).
std::string CopiaDeiByte(const std::string& destinazione, int* errore, std::string* perche = nullptr);
// The file at percorso (what stands at destinazione, or its copy) moved to a new
// hidden name beside destinazione (a rename needs no right to link the file);
// that name, or empty with the errno in *errore.
std::string SpostaDiRiserva(const std::string& percorso, const std::string& destinazione, int* errore);
// Exchanges the files at nuovo and destinazione in one step, so that neither name
// is ever empty; the errno of a failure (EINVAL, ENOSYS or EOPNOTSUPP where the
// file system or the system has no exchange: ScambioAssente), else 0.
int Scambia(const std::string& nuovo, const std::string& destinazione);
// True for the errno of a file system, or a system, that has no exchange of names.
bool ScambioAssente(int errore);
// The errno that the tests' hook gives for the operation (ImpostaGuasti), or 0.
int GuastoDiProva(OperazioneUscita operazione, const std::string& destinazione);
// True where a file can be made with no name and linked under one later (Linux
// O_TMPFILE, through /proc), and the tests have not turned that off.
bool AnonimiDisponibili();

// Writes the whole of contenuto as the file percorso (an output named by regola),
// in the way above: the file appears whole or not at all. 75 or 76 (naming the file) on a failure, which
// leaves the earlier file as it was.
void ScriviFileIntero(const std::string& percorso, std::string_view contenuto, const std::string& regola = {});

// Writes a file for the user to look at now (a form's picture while the form
// waits), in the same way, but as no output of the command: it takes its name at
// once even while a run of outputs is open, it is not among the files written
// (FileScritti), and a failure of it is raised to the caller alone, never kept by
// the run.
void ScriviFileDaMostrare(const std::string& percorso, std::string_view contenuto);

// Raises numero with the runtime's description followed by the path it concerns,
// ": '<percorso>'", so that every error of a file says which file; with errore
// (an errno), the system's reason after it: " (No space left on device)".
[[noreturn]] void SollevaPerFile(int numero, const std::string& percorso, int errore = 0);
// The same with the reason in words.
[[noreturn]] void SollevaPerFile(int numero, const std::string& percorso, std::string_view perche);
// The error number of a failed open or create, by errno: 76 for a missing folder,
// 53 for a missing file when reading, else 75.
int ErroreDaErrno(int errore, bool lettura);

} // namespace runtime
