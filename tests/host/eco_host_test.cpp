// What the host echoes from a file or a cell (a line of the user's script, a box
// with a cell's text, the names of workbooks and the paths it prints, the names
// in the settings files) reaches the terminal with its control characters
// escaped: nothing in it retitles or recolours the terminal, a NUL cuts nothing,
// and a name stays on its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostInCartella.h"
#include "support/Ambiente.h"
#include "support/CartelleCamma.h"

namespace fs = std::filesystem;

namespace {

// The sequences a hostile text would hold: a new window title, then red.
const std::string Ostile = "\x1b]0;TITLE\x07\x1b[31mRED";
const std::string OstileMostrato = "\\x1B]0;TITLE\\x07\\x1B[31mRED";

class EcoDellHost : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0); }
    prova::Esito Esegui(const std::string& argomenti) const { return prova::EseguiHost(cartella, argomenti); }
    fs::path Script(const std::string& nome, const std::string& testo) const {
        const fs::path file = cartella / nome;
        std::ofstream(file, std::ios::binary) << testo;
        return file;
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-eco"};
    const fs::path& cartella = *provvisoria;
};

// Only line ends, the host's own tabs between columns and printable text reach the terminal.
void NienteDiGrezzo(const std::string& uscita) {
    for (unsigned char b : uscita)
        ASSERT_TRUE(b == '\n' || b == '\t' || (b >= 0x20 && b != 0x7F)) << "raw byte " << int(b) << " in:\n" << uscita;
}

TEST_F(EcoDellHost, UnaRigaDelloScriptRifiutataEMostrataTutta) {
    const fs::path cam = cartella / "camma.xlsx";
    prova::SalvaPiana(cam.string());
    struct Caso {
        std::string riga, mostrata;
    };
    const Caso righe[] = {
        {"msgbox " + Ostile, "\"msgbox " + OstileMostrato + "\""},
        {std::string("msgbox ok\0RED", 13), "\"msgbox ok\\x00RED\""},
    };
    const std::string w = " --workbook " + prova::Argomento(cam.string());
    for (const Caso& c : righe) {
        const fs::path script = Script("script.txt", "msgbox ok\n" + c.riga + "\n");
        const std::string risposte = " --answers " + prova::Argomento(script.string());
        for (const std::string& comando : {"compute " + prova::Argomento(cam.string()), "run" + w + " Button203",
                                           "macro RotaviaRiCalcola" + w, std::string("start")}) {
            SCOPED_TRACE(comando + " / " + c.mostrata);
            const prova::Esito r = Esegui(comando + risposte);
            EXPECT_EQ(r.codice, 2) << r.uscita;  // the script named cannot be read: nothing run
            EXPECT_NE(r.uscita.find(script.string() + ":2: not a line of text: " + c.mostrata), std::string::npos)
                << r.uscita;
            NienteDiGrezzo(r.uscita);
        }
    }
}

// A follower kind the run does not know is named in a warning box, quoted from
// its cell: shown with the box's line breaks, in the transcript of a script and
// at the terminal alike.
TEST_F(EcoDellHost, UnaScatolaConIlTestoDiUnaCella) {
    const fs::path cam = cartella / "punteria.xlsx";
    prova::SalvaPiana(cam.string(), {{"H9", Ostile}});
    const fs::path script = Script("ok.txt", "msgbox ok\n");
    for (const std::string& risposte : {" --answers " + prova::Argomento(script.string()), std::string()}) {
        SCOPED_TRACE(risposte);
        const prova::Esito r = Esegui("compute " + prova::Argomento(cam.string()) + risposte);
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("\"" + OstileMostrato + "\"\n"), std::string::npos) << r.uscita;
        NienteDiGrezzo(r.uscita);
    }
}

// A workbook's name is the user's: the host names it, and the files named after
// it, each on one line of its own.
TEST_F(EcoDellHost, NomiDiCartelleEPercorsiStampati) {
    const std::string nome = "rosso\x1b[31m\nbis";
    const std::string mostrato = "rosso\\x1B[31m\\x0Abis";
    const fs::path cam = cartella / (nome + ".xlsx");
    const std::string argomento = prova::Argomento(cam.string());

    // The host gives no new file such a name, and says which it refused...
    prova::Esito r = Esegui("new 2D-polare --output " + argomento);
    EXPECT_EQ(r.codice, 2) << r.uscita;
    EXPECT_NE(r.uscita.find("--output: names a path holding a control character (code 27): " +
                            (cartella / mostrato).string() + ".xlsx\n"),
              std::string::npos)
        << r.uscita;
    NienteDiGrezzo(r.uscita);
    EXPECT_FALSE(fs::exists(cam));
    // ...but a workbook can come so named from elsewhere.
    ASSERT_EQ(Esegui("new 2D-polare --output " + prova::Argomento((cartella / "semplice.xlsx").string())).codice, 0);
    fs::rename(cartella / "semplice.xlsx", cam);

    r = Esegui("start --workbook " + argomento);
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(r.uscita.find("Opened workbook " + (cartella / mostrato).string() + ".xlsx\n"), std::string::npos)
        << r.uscita;
    NienteDiGrezzo(r.uscita);

    r = Esegui("compute " + argomento);
    EXPECT_EQ(r.codice, 0) << r.uscita;
    NienteDiGrezzo(r.uscita);
    EXPECT_NE(r.uscita.find("\n" + (cartella / mostrato).string() + "..dxf\n"), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("rotavia compute: " + (cartella / mostrato).string() + ".xlsx: computed and saved\n"),
              std::string::npos)
        << r.uscita;
}

// The settings files are text a user (or anyone who wrote them) may put anything in.
TEST_F(EcoDellHost, NomiDaiFileDelleImpostazioni) {
    std::ofstream(cartella / "Host.ini", std::ios::app)
        << "[Addins\\Strano.Uno]\nFriendlyName=" << Ostile << "\nDescription=d\x1b[2J\nLoadBehavior=3\n";
    prova::Esito r = Esegui("addins");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(r.uscita.find("Strano.Uno\t" + OstileMostrato + "\td\\x1B[2J\t"), std::string::npos) << r.uscita;
    NienteDiGrezzo(r.uscita);
    r = Esegui("start");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(r.uscita.find("Add-in Strano.Uno (" + OstileMostrato + "): no library is registered for it; skipped"),
              std::string::npos)
        << r.uscita;
    NienteDiGrezzo(r.uscita);
}

} // namespace
