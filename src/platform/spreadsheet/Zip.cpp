#include "platform/spreadsheet/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Comune.h"

namespace spreadsheet::dettaglio {

namespace {

std::string TestoErroreZip(int codice) {
    zip_error_t e;
    zip_error_init_with_code(&e, codice);
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

} // namespace

ArchivioLetto::ArchivioLetto(const std::string& percorso) : percorso_(percorso) {
    std::error_code ec;
    // A workbook the running command has saved is read as it saved it.
    const std::string file = runtime::PercorsoDaLeggere(percorso);
    if (file.empty() || !std::filesystem::exists(file, ec))
        ErroreHost("Cannot find the workbook file \"" + percorso + "\"");
    if (std::filesystem::is_directory(file, ec))
        ErroreHost("\"" + percorso + "\" is a folder, not a workbook file");
    int errore = 0;
    z_ = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z_) {
        if (errore == ZIP_ER_NOZIP)
            ErroreHost("\"" + percorso + "\" is not a workbook file (it is not an Office Open XML archive)");
        ErroreHost("Cannot read the workbook file \"" + percorso + "\": " + TestoErroreZip(errore));
    }
}

ArchivioLetto::~ArchivioLetto() {
    if (z_) zip_discard(z_);
}

bool ArchivioLetto::Contiene(const std::string& nome) const { return zip_name_locate(z_, nome.c_str(), 0) >= 0; }

std::uint64_t ArchivioLetto::Dimensione(const std::string& nome) const {
    zip_int64_t indice = zip_name_locate(z_, nome.c_str(), 0);
    if (indice < 0) ErroreHost("The workbook file \"" + percorso_ + "\" is damaged: \"" + nome + "\" is missing");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z_, zip_uint64_t(indice), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        ErroreHost("The workbook file \"" + percorso_ + "\" is damaged: cannot read \"" + nome + "\"");
    return st.size;
}

std::string ArchivioLetto::Leggi(const std::string& nome) const {
    std::string dati;
    dati.reserve(Dimensione(nome));
    LeggiAPezzi(nome, std::size_t(1) << 20, [&](std::string_view pezzo) { dati.append(pezzo); });
    return dati;
}

void ArchivioLetto::LeggiAPezzi(const std::string& nome, std::size_t pezzo,
                                const std::function<void(std::string_view)>& ricevi) const {
    const std::uint64_t dimensione = Dimensione(nome);
    zip_file_t* f = zip_fopen_index(z_, zip_uint64_t(zip_name_locate(z_, nome.c_str(), 0)), 0);
    if (!f) ErroreHost("The workbook file \"" + percorso_ + "\" is damaged: cannot open \"" + nome + "\"");
    struct Chiusura {
        zip_file_t* f;
        ~Chiusura() { zip_fclose(f); }
    } chiusura{f};
    auto guasto = [&] {
        ErroreHost("The workbook file \"" + percorso_ + "\" is damaged: \"" + nome + "\" cannot be read whole");
    };
    std::string buffer(std::size_t(std::min<std::uint64_t>(std::max<std::size_t>(pezzo, 1), dimensione)), '\0');
    zip_uint64_t letti = 0;
    while (letti < dimensione) {
        const zip_uint64_t chiesti = std::min<zip_uint64_t>(buffer.size(), dimensione - letti);
        zip_int64_t n = zip_fread(f, buffer.data(), chiesti);
        if (n <= 0) guasto();
        letti += zip_uint64_t(n);
        ricevi(std::string_view(buffer.data(), std::size_t(n)));
    }
    // A read past the declared size, or a failing checksum, shows at the end.
    char extra;
    if (zip_fread(f, &extra, 1) != 0) guasto();
}

std::string ComponiArchivio(const std::vector<std::pair<std::string, std::string>>& voci) {
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &errore);
    if (!memoria) ErroreHost(std::string("Cannot build the workbook archive: ") + zip_error_strerror(&errore));
    zip_source_keep(memoria);
    zip_t* z = zip_open_from_source(memoria, ZIP_TRUNCATE, &errore);
    auto fallito = [&](const std::string& perche) {
        if (z) zip_discard(z);
        zip_source_free(memoria);
        zip_error_fini(&errore);
        ErroreHost("Cannot build the workbook archive: " + perche);
    };
    if (!z) fallito(zip_error_strerror(&errore));
    for (const auto& [nome, dati] : voci) {
        zip_source_t* s = zip_source_buffer(z, dati.data(), dati.size(), 0);
        zip_int64_t indice = s ? zip_file_add(z, nome.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (indice < 0) {
            if (s) zip_source_free(s);
            fallito(zip_strerror(z));
        }
        // The library's default deflate is its slowest; the fastest level saves a
        // table of 200,000 cells about ten times sooner for a file some 10% larger.
        if (zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_DEFLATE, 1) != 0) fallito(zip_strerror(z));
    }
    if (zip_close(z) != 0) fallito(zip_strerror(z));
    z = nullptr;
    std::string out;
    if (zip_source_open(memoria) != 0) fallito("cannot read the archive back");
    zip_source_seek(memoria, 0, SEEK_END);
    zip_int64_t dimensione = zip_source_tell(memoria);
    zip_source_seek(memoria, 0, SEEK_SET);
    if (dimensione > 0) {
        out.resize(std::size_t(dimensione));
        zip_int64_t letti = zip_source_read(memoria, out.data(), zip_uint64_t(dimensione));
        if (letti != dimensione) {
            zip_source_close(memoria);
            fallito("cannot read the archive back");
        }
    }
    zip_source_close(memoria);
    zip_source_free(memoria);
    zip_error_fini(&errore);
    return out;
}

namespace {

// Where a save in place goes: through links, to the file they lead to (a link's
// relative target counts from the link's folder), as spreadsheet programs save.
std::string DestinazioneReale(const std::string& percorso) {
    namespace fs = std::filesystem;
    fs::path p(percorso);
    for (int livelli = 0; livelli < 40; ++livelli) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p.string();
        std::error_code ec;
        fs::path destinazione = fs::read_symlink(p, ec);
        if (ec) ErroreHost("Cannot save \"" + percorso + "\": " + ec.message());
        p = destinazione.is_absolute() ? destinazione : p.parent_path() / destinazione;
    }
    ErroreHost("Cannot save \"" + percorso + "\": " + std::strerror(ELOOP));
}

} // namespace

void ScriviFileSicuro(const std::string& percorsoDato, const std::string& byte, bool seguiCollegamenti) {
    const std::string percorso = seguiCollegamenti ? DestinazioneReale(percorsoDato) : percorsoDato;
    // A file the user may not write is not replaced behind their back, even where
    // the folder would let a new file take its place (a read-only file).
    struct stat vecchio;
    const bool esiste = lstat(percorso.c_str(), &vecchio) == 0;
    if (esiste && S_ISREG(vecchio.st_mode) &&
        ((vecchio.st_mode & 0222) == 0 || faccessat(AT_FDCWD, percorso.c_str(), W_OK, AT_EACCESS) != 0))
        ErroreHost("Cannot save \"" + percorsoDato + "\": the file is read-only" +
                   (percorso != percorsoDato ? " (\"" + percorso + "\")" : std::string()));
    // The new file is written whole and synced before it takes the name; during a
    // run of outputs it waits for the run's end with the files the run wrote.
    try {
        runtime::FileProvvisorio file = runtime::FileProvvisorio::Per(percorso, runtime::RegolaCartella);
        file.Scrivi(byte);
        // The new file takes the permissions, owner and group of the one it
        // replaces as every output does (FileProvvisorio).
        file.Consegna(percorso);
    } catch (const runtime::ErroreRuntime& e) {
        ErroreHost("Cannot save \"" + percorsoDato + "\": " + e.Description());
    }
}

} // namespace spreadsheet::dettaglio
