/*
 * Tests of the numbered text files: open for reading, writing or appending, written by print
 * zones, records or lines ending in CR LF, and read back line by line. The fixture gives each test
 * a folder named after the process id. TearDown closes every file still open before removing the
 * folder, so no file number stays open into the next test. ImpostaAperturaInLettura lets a test
 * supply the stream that a read opens, and FileScritti records the files opened for output.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "support/NumeroErrore.h"
#include "platform/runtime/FileTesto.h"

using namespace runtime;
namespace fs = std::filesystem;

namespace {

class FileTestoTest : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = fs::temp_directory_path() / ("rotavia-file-" + std::to_string(getpid()));
        fs::create_directories(cartella);
    }
    void TearDown() override {
        ChiudiTuttiIFile();
        fs::remove_all(cartella);
    }
    std::string Leggi(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path cartella;
};

TEST_F(FileTestoTest, PrintZonesNumbersAndCrLf) {
    fs::path p = cartella / "punti.txt";
    int n = NumeroFileLibero();
    ApriFile(n, p, ModoFile::Scrittura);
    // A number prints with a leading space for its sign and a trailing space: " 3 ".
    StampaNumero(n, 3);
    FineRiga(n);
    StampaTesto(n, "25.");
    // Zones are 14 columns wide: "25." fills 3 columns and 11 spaces pad it to column 14, where
    // "-1.5" starts.
    ProssimaZona(n);
    StampaTesto(n, "-1.5");
    ProssimaZona(n);
    StampaTesto(n, "0.");
    FineRiga(n);
    StampaTesto(n, "12345678901234");  // a full zone: the next item goes one zone further
    ProssimaZona(n);
    StampaTesto(n, "x");
    FineRiga(n);
    StampaRiga(n, "fine");
    // A printed line ends its line, whatever stood before it on it: the next zone
    // counts from the new line's first column.
    StampaTesto(n, "ab");
    StampaRiga(n, "cd");
    ProssimaZona(n);
    StampaTesto(n, "y");
    FineRiga(n);
    ChiudiFile(n);
    EXPECT_EQ(Leggi(p),
              " 3 \r\n"
              "25.           -1.5          0.\r\n"
              "12345678901234              x\r\n"
              "fine\r\n"
              "abcd\r\n"
              "              y\r\n");
}

TEST_F(FileTestoTest, RecordsQuoteTextsAndWriteNumbersPlain) {
    fs::path p = cartella / "rec.txt";
    ApriFile(1, p, ModoFile::Scrittura);
    // Texts are quoted, 0.5 and -2.0 are written as "0.5" and "-2", and true as #TRUE#, separated
    // by commas, with CR LF at the end.
    ScriviRecord(1, {std::string("Tratto"), 0.5, -2.0, true});
    ChiudiFile(1);
    EXPECT_EQ(Leggi(p), "\"Tratto\",0.5,-2,#TRUE#\r\n");
}

TEST_F(FileTestoTest, LineInputAcceptsCrLfCrAndLf) {
    fs::path p = cartella / "righe.txt";
    // The last line has no terminator: FineFile turns true only after "quattro" is read, and one
    // more LeggiRiga raises ErrInputOltreFine.
    std::ofstream(p, std::ios::binary) << "uno\r\ndue\rtre\nquattro";
    ApriFile(3, p, ModoFile::Lettura);
    std::vector<std::string> righe;
    while (!FineFile(3)) righe.push_back(LeggiRiga(3));
    EXPECT_EQ(righe, (std::vector<std::string>{"uno", "due", "tre", "quattro"}));
    EXPECT_EQ(prova::NumeroErrore([] { LeggiRiga(3); }), ErrInputOltreFine);
}

TEST_F(FileTestoTest, TableOfOpenFilesAndItsErrors) {
    fs::path a = cartella / "a.txt", b = cartella / "b.txt";
    ApriFile(1, a, ModoFile::Scrittura);
    EXPECT_EQ(NumeroFileLibero(), 2);
    ApriFile(2, b, ModoFile::Scrittura);
    // A number already open is refused even for another path, and file 1 stays open on a.
    EXPECT_EQ(prova::NumeroErrore([&] { ApriFile(1, b, ModoFile::Scrittura); }), ErrFileGiaAperto);
    EXPECT_EQ(prova::NumeroErrore([&] { ApriFile(5, cartella / "manca.txt", ModoFile::Lettura); }), ErrFileNonTrovato);
    // Reading a missing file gives ErrFileNonTrovato; writing into a missing folder gives
    // ErrPercorsoNonTrovato.
    EXPECT_EQ(prova::NumeroErrore([&] { ApriFile(5, cartella / "no" / "x.txt", ModoFile::Scrittura); }), ErrPercorsoNonTrovato);
    // A number never opened gives ErrNomeFileNonValido for closing and printing alike.
    EXPECT_EQ(prova::NumeroErrore([] { ChiudiFile(9); }), ErrNomeFileNonValido);
    EXPECT_EQ(prova::NumeroErrore([] { StampaTesto(9, "x"); }), ErrNomeFileNonValido);
    StampaTesto(1, "a");
    ChiudiTuttiIFile();
    EXPECT_FALSE(FileAperto(1));
    EXPECT_FALSE(FileAperto(2));
    EXPECT_EQ(Leggi(a), "a");  // closing every file flushes what was written
    // Appending keeps "a", which has no line end, so "b" follows it directly: "ab\r\n".
    ApriFile(1, a, ModoFile::Aggiunta);
    StampaRiga(1, "b");
    ChiudiFile(1);
    EXPECT_EQ(Leggi(a), "ab\r\n");
}

// A stream that gives its first line, then fails with errore in errno.
std::FILE* FlussoCheSiGuasta(int errore) {
    struct Stato {
        int errore;
        bool dato = false;
    };
    cookie_io_functions_t funzioni{};
    funzioni.read = [](void* c, char* buf, std::size_t) -> ssize_t {
        auto* stato = static_cast<Stato*>(c);
        if (!stato->dato) {
            stato->dato = true;
            std::memcpy(buf, "uno\r\n", 5);
            return 5;
        }
        errno = stato->errore;
        return -1;
    };
    funzioni.close = [](void* c) {
        delete static_cast<Stato*>(c);
        return 0;
    };
    return fopencookie(new Stato{errore}, "rb", funzioni);
}

TEST_F(FileTestoTest, UnaLetturaFallitaNonEUnFilePiuCorto) {
    // The read fails after the first line: an error naming the file, with the
    // system's reason, or an input/output error where the failure gives none.
    const fs::path file = cartella / "punti.txt";
    std::ofstream(file) << "uno\r\ndue\r\n";
    // A failure with errno 0 must be reported as EIO, and ENXIO as itself. In both cases the
    // description quotes the path and strerror of that reason.
    for (const auto& [errore, ragione] : {std::pair{0, EIO}, std::pair{ENXIO, ENXIO}}) {
        SCOPED_TRACE(errore);
        ImpostaAperturaInLettura([errore = errore](const std::string&) { return FlussoCheSiGuasta(errore); });
        std::string descrizione;
        try {
            // The read failure surfaces from ApriFile itself, so the open fails and file 1 is left
            // closed.
            ApriFile(1, file.string(), ModoFile::Lettura);
        } catch (const ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), ErrAccessoPercorso);
            descrizione = e.Description();
        }
        // Cleared so that the next case and later tests read real files.
        ImpostaAperturaInLettura({});
        EXPECT_NE(descrizione.find("'" + file.string() + "' (" + std::strerror(ragione) + ")"), std::string::npos)
            << descrizione;
        EXPECT_FALSE(FileAperto(1));
    }
}

TEST_F(FileTestoTest, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
    // Writing and appending alike: the link's target stays as it was, the name
    // becomes a file of its own.
    for (ModoFile modo : {ModoFile::Scrittura, ModoFile::Aggiunta}) {
        SCOPED_TRACE(modo == ModoFile::Scrittura ? "scrittura" : "aggiunta");
        // Target and link are made anew in each mode and removed at its end, because
        // create_symlink fails where the name exists.
        fs::path bersaglio = cartella / "bersaglio.txt", link = cartella / "s..dxf";
        std::ofstream(bersaglio) << "intatto";
        fs::create_symlink(bersaglio, link);
        ApriFile(1, link, modo);
        StampaRiga(1, "nuovo");
        ChiudiFile(1);
        EXPECT_EQ(Leggi(bersaglio), "intatto");
        EXPECT_FALSE(fs::is_symlink(link));
        // An append starts from the target's content, "intatto", copied into the new file.
        EXPECT_EQ(Leggi(link), modo == ModoFile::Scrittura ? "nuovo\r\n" : "intatto" "nuovo\r\n");
        fs::remove(link);
        fs::remove(bersaglio);
    }
}

} // namespace

namespace {

// The record of the files written: each file opened for writing or appending
// once, in order; a file only read is not there.
TEST_F(FileTestoTest, IFileScrittiRestanoRegistrati) {
    // The record is shared across tests, so it is cleared first.
    AzzeraFileScritti();
    const fs::path a = cartella / "a.txt", b = cartella / "b.txt";
    // a opened twice appears once, and b read last adds nothing: the record is {a, b} in order of
    // first output open.
    for (const auto& [percorso, modo] : {std::pair{a, ModoFile::Scrittura}, std::pair{b, ModoFile::Aggiunta},
                                         std::pair{a, ModoFile::Aggiunta}, std::pair{b, ModoFile::Lettura}}) {
        const int n = NumeroFileLibero();
        ApriFile(n, percorso, modo);
        ChiudiFile(n);
    }
    EXPECT_EQ(FileScritti(), (std::vector<std::string>{a.string(), b.string()}));
    AzzeraFileScritti();
    // After clearing, a read-only open leaves the record empty.
    const int n = NumeroFileLibero();
    ApriFile(n, a, ModoFile::Lettura);
    ChiudiFile(n);
    EXPECT_TRUE(FileScritti().empty());
}

} // namespace
