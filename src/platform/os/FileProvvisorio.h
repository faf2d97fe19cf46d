#pragma once
// A file written under a new name of its own and put in the place of another file
// only once it is complete, so that a failure half-way never leaves a partial file
// under the name that readers trust.
//
// The new file is created exclusively, with a random name: whatever already stands
// at a name (a file, a link planted there) is never opened, another name is tried.
// Putting it in place is a rename; across file systems the content is first copied
// to a new file beside the destination, which is then renamed. A file that was not
// put in place is removed when the object goes.
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace os {

// Which file a path names (device and inode), to tell later whether the path still
// names the same file.
struct IdentitaFile {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    friend bool operator==(const IdentitaFile&, const IdentitaFile&) = default;
};
// The identity of the file at percorso (links followed); 53 when there is none.
IdentitaFile IdentitaDi(const std::string& percorso);

class FileProvvisorio {
public:
    // Creates cartella/prefisso<random number>suffisso. Raises 76 when the folder is
    // missing and 75 when nothing can be created in it.
    FileProvvisorio(const std::string& cartella, const std::string& prefisso, const std::string& suffisso);
    ~FileProvvisorio();
    FileProvvisorio(const FileProvvisorio&) = delete;
    FileProvvisorio& operator=(const FileProvvisorio&) = delete;

    const std::string& Percorso() const { return percorso_; }

    // Appends the bytes; 75 on a write error.
    void Scrivi(std::string_view testo);
    // Appends the text and CR LF.
    void ScriviRiga(std::string_view riga);

    // Closes the file and puts it in the place of destinazione. With attesa, the
    // destination must still be that file: 53 when it is gone, 75 when another file
    // stands there now; the destination is then left alone. 75 when the rename or
    // the copy fails. After a failure the new file is still there, to be removed.
    void Sostituisci(const std::string& destinazione, const IdentitaFile* attesa = nullptr);
    // Closes the descriptor; the file stays (to be written again by name).
    void Chiudi();
    // Closes the file and removes it (nothing happens once it was put in place).
    void Scarta();

    // Tests: called with the destination when Sostituisci begins, to change the
    // file system at that moment. An empty function: nothing.
    static void ImpostaAllaSostituzione(std::function<void(const std::string&)> azione);
    // Tests: the random numbers of the names come from this function instead. An
    // empty function: random numbers again.
    static void ImpostaNumeri(std::function<std::string()> numeri);

private:
    std::string percorso_;
    int fd_ = -1;
    bool sostituito_ = false;
};

} // namespace os
