#pragma once
// The zip archive of a workbook file, through libzip (internal). Errors raise
// 1004 with a description that names the file.
#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

struct zip;

namespace spreadsheet::dettaglio {

class ArchivioLetto {
public:
    explicit ArchivioLetto(const std::string& percorso);
    ~ArchivioLetto();
    ArchivioLetto(const ArchivioLetto&) = delete;
    ArchivioLetto& operator=(const ArchivioLetto&) = delete;

    bool Contiene(const std::string& nome) const;
    // The unpacked size the archive declares for the entry; 1004 when it is missing.
    std::uint64_t Dimensione(const std::string& nome) const;
    // The whole entry; 1004 when it is missing, damaged, or unpacks to more or
    // less than its declared size.
    std::string Leggi(const std::string& nome) const;
    // The entry in pieces of at most `pezzo` bytes, each handed to ricevi as it
    // is unpacked, so that a large part never needs to be held whole; the same
    // checks as Leggi (the last at the end, after the last piece).
    void LeggiAPezzi(const std::string& nome, std::size_t pezzo,
                     const std::function<void(std::string_view)>& ricevi) const;

private:
    std::string percorso_;
    zip* z_ = nullptr;
};

// The archive of the given entries, in order, built in memory.
std::string ComponiArchivio(const std::vector<std::pair<std::string, std::string>>& voci);

// Writes the bytes as a new file that takes the name percorso once it is whole
// and synced (runtime::FileProvvisorio; during a run of outputs, when the run
// ends); the old file stays untouched when anything fails (1004). A link at
// percorso is replaced, never written through; with seguiCollegamenti (a workbook
// saved in place, into the file it was read from) it is followed to the file it
// leads to, which is written in its own folder, and the link stays. A file the
// user cannot write, or one without any write permission (read-only), is not
// replaced: 1004 naming it.
void ScriviFileSicuro(const std::string& percorso, const std::string& byte, bool seguiCollegamenti = false);

} // namespace spreadsheet::dettaglio
