// Paths named by a workbook's cells: relative texts under the workbook's folder,
// and no output may name a hidden file or folder in the cell's own text.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/PercorsoDaCella.h"
#include "platform/runtime/ErroreRuntime.h"

namespace {

TEST(PercorsoDaCella, RelativiSottoLaCartellaDelFoglio) {
    struct Caso {
        const char* testo;
        const char* base;
        const char* atteso;
    };
    const Caso casi[] = {
        {"", "/lavoro", ""},
        {"bare.nc", "/lavoro", "/lavoro/bare.nc"},
        {"../../outside.dxf", "/a/b/lavoro", "/a/b/lavoro/../../outside.dxf"},
        {"nc/p.nc", "/", "/nc/p.nc"},
        {"/assoluto/p.nc", "/lavoro", "/assoluto/p.nc"},
        {"./p.nc", "/lavoro", "/lavoro/./p.nc"},
        {"..", "/lavoro", "/lavoro/.."},
        // The folders the text goes under are not the cell's: they are not judged.
        {"p.nc", "/home/u/.cache/rotavia", "/home/u/.cache/rotavia/p.nc"},
        {"a..nc", "/lavoro", "/lavoro/a..nc"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(os::PercorsoDaCella(c.testo, c.base, "B12", true), c.atteso);
    }
}

TEST(PercorsoDaCella, NienteFileOCartelleNascosti) {
    for (const char* testo : {"/home/u/.bashrc", ".profile", "../.ssh/authorized_keys", "/home/u/.config/x.dxf",
                              "sotto/.nascosta/p.nc", "./.bashrc", "...", "../x/.p"}) {
        SCOPED_TRACE(testo);
        try {
            os::PercorsoDaCella(testo, "/lavoro", "B10", true);
            ADD_FAILURE() << "accettato";
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), runtime::ErrAccessoPercorso);
            EXPECT_EQ(e.Description(),
                      std::string("Path/File access error: cell B10 names a hidden file or folder: '") + testo + "'");
        }
    }
    // A file only read (the NC header) may be hidden.
    EXPECT_EQ(os::PercorsoDaCella(".testa.txt", "/lavoro", "B14", false), "/lavoro/.testa.txt");
}

} // namespace
