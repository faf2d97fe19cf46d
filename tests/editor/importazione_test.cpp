// Import of Camlinks/Motion files into the editor's rows: tag files (".shp") and
// ".mec" files of numbered blocks; the rows, texts and parameter strings they
// give, and files that cannot be imported, which leave the table as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "editor/RigheTabella.h"
#include "laws/ModLeggi.h"
#include "support/Ambiente.h"

namespace {

namespace fs = std::filesystem;
using namespace EditorLeggi;
using prova::RigaLegge;

// Drives the editor's import button against tag files and ".mec" files, then compares the
// resulting rows, messages and motion state. Each case opens an editor on the two-row `tabella`
// through `ConEditor`. It queues the answers for the file dialog and the block prompt on the fake
// user before pressing `Command10`, then reads the rows back through `Righe`. `File` writes the
// case's own input into a temporary folder that lives as long as the fixture. Failing imports are
// checked against a snapshot taken before the press, so the table, the points and two reset flags
// must come out unchanged.
std::string Fixture(const std::string& nome) { return std::string(ROTAVIA_FIXTURES) + "/editor/" + nome; }

// Width, rise, law and parameter string of a row.
struct Riga {
    // Each field holds the box text exactly as shown, so a number the import writes keeps its
    // trailing dot, such as "90.".
    std::string larghezza, alzata, legge, parametri;
    // The defaulted equality compares all four strings, which lets whole vectors of rows be
    // compared with `EXPECT_EQ`.
    bool operator==(const Riga&) const = default;
};
// Without this printer, gtest would show failing rows as raw bytes.
std::ostream& operator<<(std::ostream& o, const Riga& r) {
    return o << "[" << r.larghezza << "|" << r.alzata << "|" << r.legge << "|" << r.parametri << "]";
}

class Importazione : public prova::AmbienteEditor {
protected:
    // Two rows give `NumPunti` 3: the start plus one end point per row. Failed imports must leave
    // that count as it is.
    const std::vector<RigaLegge> tabella = {{90, 10, "cicloide", "0.1-1"}, {270, -10, "armonica", ""}};

    // Returns the rows in order and skips any row whose width, law and parameter string are all
    // empty. The rise is not looked at, so a row holding only a rise is skipped.
    static std::vector<Riga> Righe(const FormLeggi& e) {
        std::vector<Riga> righe;
        for (int r = 1; r <= NumeroRighe; ++r) {
            // `ParStringa` is indexed by the row number itself, not by `r - 1`.
            if (e.Text1(r).Text().empty() && e.Combo1(r).Text().empty() && ParStringa[static_cast<std::size_t>(r)].empty())
                continue;
            righe.push_back({e.Text1(r).Text(), e.Text2(r).Text(), e.Combo1(r).Text(),
                             ParStringa[static_cast<std::size_t>(r)]});
        }
        return righe;
    }
    // A file of the test's own, with lines ending in CR LF.
    std::string File(const std::string& nome, const std::vector<std::string>& righe) {
        // Every call with the same name overwrites the previous file in the folder.
        const fs::path p = *cartella_ / nome;
        // Binary mode writes "\r\n" byte for byte, with no newline translation.
        std::ofstream f(p, std::ios::binary);
        for (const auto& r : righe) f << r << "\r\n";
        return p.string();
    }
    // The import of a file, answering the block prompt when given an answer.
    void Importa(FormLeggi& e, const std::string& file, const char* blocco = nullptr) {
        // The answers must be queued before the press, because the dialogs read them during it. An
        // empty file answer stands for a cancelled dialog.
        utente->risposteFile.push_back(file);
        if (blocco) utente->risposteInput.push_back(blocco);
        e.Command10.UtentePreme();
    }

    // A fresh folder for each test also lets `copy_file` in `FileMec` succeed, since that call
    // fails if the target already exists.
    prova::CartellaProvvisoria cartella_{"rotavia-prova-importazione"};
};

TEST_F(Importazione, FileDiTag) {
    ConEditor(tabella, [&](FormLeggi& e) {
        // A non-zero start, together with the two flags below, shows that a successful import
        // resets all three.
        e.Text13.SetText("5");
        LeggiDaExcelAllaAttivazione = true;
        ModLeggi::ParametriSplineCache = "CSpline-0-0-1-1000-DEMO";
        Importa(e, Fixture("moto.shp"));
        EXPECT_TRUE(Messaggi().empty());
        const std::vector<Riga> attese = {
            {"90.", "30.", "cicloide", "0.3-0.8"},
            {"90.", "0", "sosta", ""},
            {"90.", "-30.", "armonica", "0.25-1"},
            {"90.", "0.", "polin. con condizioni su V,A,J", "0,0,0,0.5,0.2,A"},
        };
        // Four rows of width 90 end at x 360, which gives five points. The dwell row's rise box is
        // disabled.
        EXPECT_EQ(Righe(e), attese);
        EXPECT_FALSE(e.Text2(2).Enabled());
        EXPECT_TRUE(e.Command1(1).Enabled());
        EXPECT_EQ(NumPunti, 5);
        EXPECT_DOUBLE_EQ(Punti[4].x, 360);
        EXPECT_DOUBLE_EQ(Punti[3].y, 0);
        EXPECT_EQ(e.Text13.Text(), "0");
        EXPECT_EQ(e.Text14.Text(), "0");
        EXPECT_FALSE(LeggiDaExcelAllaAttivazione);
        EXPECT_EQ(ModLeggi::ParametriSplineCache, "");
        // The read-out one eighth into the plot's range.
        EXPECT_EQ(e.Slider1.Value(), static_cast<int>(std::floor(100 * (XMin + (XMax - XMin) / 8))));
        // Exactly one file dialog, opened for reading rather than saving.
        ASSERT_EQ(utente->dialoghi.size(), 1u);
        EXPECT_FALSE(utente->dialoghi[0].salva);
    });
}

// Tags on their own, each in a small file: where a tag may stand, how the row
// number and the value are read, and what "$F", "$X" and "$Y" do by law.
TEST_F(Importazione, CasiDeiTag) {
    // With an X divisor of 2, "$M01=90" gives a width of 45. With "$M00=40" and "$M01=100", row 1
    // spans (100 - 40) / 2 = 30.
    const std::vector<std::string> divisori = {"$MCperOU=2", "$SCperOU=1"};
    const struct {
        const char* caso;
        std::vector<std::string> righe;
        std::vector<Riga> attese;
        // A case without `avviso` expects no message at all.
        const char* avviso = nullptr; // every message shown holds it
    } casi[] = {
        {"widths from the X divisor", {"$M01=90", "$M02=180", "$F01=1", "$F02=1"},
         {{"45.", "", "vel. costante", ""}, {"45.", "", "vel. costante", ""}}},
        {"one digit before the =", {"$M1=90", "$F1=0"}, {{"45.", "0", "sosta", ""}}},
        {"= after the fifth character ignored", {"$M001=90", "$M01=50", "$F01=1"}, {{"25.", "", "vel. costante", ""}}},
        {"row 00 only sets the position", {"$M00=40", "$M01=100", "$F01=1"}, {{"30.", "", "vel. costante", ""}}},
        {"$M00=0 skipped", {"$M00=0", "$M01=10", "$F01=1"}, {{"5.", "", "vel. costante", ""}}},
        {"row tag after a tab ignored", {"\t$M01=90", "$M01=30", "$F01=1"}, {{"15.", "", "vel. costante", ""}}},
        {"positions in file order", {"$M02=100", "$M01=160", "$F01=1", "$F02=1"},
         {{"30.", "", "vel. costante", ""}, {"50.", "", "vel. costante", ""}}},
        {"unknown code leaves no law", {"$M01=90", "$F01=99"}, {{"45.", "", "", ""}}},
        {"unknown code keeps the law text", {"$M01=90", "$F01=4", "$X01=0.4", "$F01=99"}, {{"45.", "", "cicloide", "0-1"}}},
        // The law library says it does not know the law when the plots evaluate it.
        {"law outside the catalogue", {"$M01=90", "$F01=7"}, {{"45.", "", "** triple harmonic", ""}},
         "'** triple harmonic'"},
        {"code rounded", {"$M01=90", "$F01=15.6"}, {{"45.", "", "armonica", "0-1"}}},
        {"cycloid start and end", {"$M01=90", "$F01=4", "$X01=0.3", "$Y01=0.8"}, {{"45.", "", "cicloide", "0.3-0.8"}}},
        {"harmonic end only", {"$M01=90", "$F01=16", "$Y01=0.75"}, {{"45.", "", "armonica", "0-0.75"}}},
        {"polynomial on row 1", {"$M01=90", "$F01=9", "$X01=1.5"}, {{"45.", "", "polin. con condizioni su V,A,J", "0,0,A,1.5,0,A"}}},
        {"polynomial on row 2 with end", {"$M01=90", "$M02=100", "$F01=0", "$F02=9", "$X02=2", "$Y02=-3"},
         {{"45.", "0", "sosta", ""}, {"5.", "", "polin. con condizioni su V,A,J", "0,0,0,2,-3,A"}}},
        {"$X on another law does nothing", {"$M01=90", "$F01=8", "$X01=5"}, {{"45.", "0", "moto armonico semplice", "2-4"}}},
        {"$X before $F does nothing", {"$M01=90", "$X01=5", "$F01=4"}, {{"45.", "", "cicloide", "0-1"}}},
        {"divisor anywhere in the line", {"\tx $MCperOU=3", "$M01=90", "$F01=1"}, {{"30.", "", "vel. costante", ""}}},
        {"rises from the Y divisor", {"$SCperOU=4", "$S01=10", "$S02=2", "$F01=1", "$F02=1"},
         {{"", "2.5", "vel. costante", ""}, {"", "-2.", "vel. costante", ""}}},
        {"tags are case-sensitive", {"$m01=90", "$M01=10", "$F01=1"}, {{"5.", "", "vel. costante", ""}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        // The divisor lines come first, so each case's tags are read after both divisors are set.
        std::vector<std::string> righe = divisori;
        righe.insert(righe.end(), c.righe.begin(), c.righe.end());
        const std::string file = File("caso.shp", righe);
        ConEditor(tabella, [&](FormLeggi& e) {
            Importa(e, file);
            EXPECT_EQ(Righe(e), c.attese);
        });
        // Messages are checked after `ConEditor` returns, so everything shown during the whole
        // editor session counts.
        if (c.avviso) {
            ASSERT_FALSE(Messaggi().empty());
            for (const std::string& m : Messaggi()) EXPECT_NE(m.find(c.avviso), std::string::npos) << m;
        } else {
            EXPECT_EQ(Messaggi(), std::vector<std::string>{});
        }
    }
}

// A ".mec" file of three blocks: the user picks one; the prompt and its title as
// the file kind has always shown them.
TEST_F(Importazione, FileMec) {
    const struct {
        const char* caso;
        const char* risposta;
        std::vector<Riga> attese;
        const char* avviso = nullptr; // every message shown holds it
    } casi[] = {
        {"first block", "1", {{"100.", "10.", "cicloide", "0-1"}}},
        {"second block only", "2",
         {{"120.", "20.", "armonica", "0-1"}, {"240.", "-20.", "sinusoidale modificata", "0-1"}}},
        {"indented END closes nothing", " 3", {{"200.", "5.", "vel. costante", ""}, {"100.", "0", "sosta", ""}}},
        {"answer rounded", "1.6", {{"120.", "20.", "armonica", "0-1"}, {"240.", "-20.", "sinusoidale modificata", "0-1"}}},
    };
    // An upper-case copy of the fixture runs every case a second time, under the extension "MEC".
    const std::string maiuscolo = (*cartella_ / "MOTI.MEC").string();
    fs::copy_file(Fixture("moti.mec"), maiuscolo);
    for (const std::string& file : {Fixture("moti.mec"), maiuscolo})
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.caso) + " in " + file);
            // Clearing the prompts lets each import be held to exactly one prompt.
            utente->richieste.clear();
            ConEditor(tabella, [&](FormLeggi& e) {
                Importa(e, file, c.risposta);
                EXPECT_EQ(Righe(e), c.attese);
            });
            ASSERT_EQ(utente->richieste.size(), 1u);
            // The prompt states the block count (3) and offers "1" as the default.
            EXPECT_EQ(utente->richieste[0].testo, "Trovati 3 moti nel file shp.\r\nInserire il moto da importare");
            EXPECT_EQ(utente->richieste[0].titolo, "Rotavia - Importazionee files .mec di Camlinks");
            EXPECT_EQ(utente->richieste[0].predefinito, "1");
            EXPECT_TRUE(Messaggi().empty());
        }
}

// Nothing to import, or a file that fails on the way: the table stays as it
// was, with the Part's message, a clear one, or none when the user cancelled.
TEST_F(Importazione, TabellaInvariata) {
    // This ".mec" file has tags but no numbered block.
    const std::string senzaBlocchi = File("vuoto.mec", {"$MCperOU=1", "$M01=90", "$F01=4"});
    const std::string senzaMoto = File("vuoto.shp", {"commento", "$MCperOU=1", "$SCperOU=1"});
    // The "$M32" line names a row beyond 31.
    const std::string riga32 = File("riga32.shp", {"$MCperOU=1", "$SCperOU=1", "$M01=90", "$F01=4", "$M32=100"});
    // The tags come before any X divisor is read.
    const std::string senzaDivisore = File("divisore.shp", {"$SCperOU=1", "$F01=4", "$S01=5", "$M01=90"});
    // The value 1e999 does not fit in a double.
    const std::string troppoGrande = File("grande.shp", {"$MCperOU=1", "$M01=90", "$F01=4", "$M02=1e999"});
    const struct {
        const char* caso;
        std::string file;
        const char* risposta;
        // "Errore!:N" expects the common error report with code N. Any other text must be the only
        // message, exactly.
        std::string messaggio; // "" none; a text ending in ":" begins the message
    } casi[] = {
        {"cancelled file dialog", "", nullptr, ""},
        {"missing file", (*cartella_ / "manca.shp").string(), nullptr, "Errore!:53"},
        {"no block", senzaBlocchi, nullptr, "Nessun moto definito nel file"},
        {"no motion in a tag file", senzaMoto, nullptr, "Nessun moto definito nel file"},
        {"block number too large", Fixture("moti.mec"), "4", "Numero di moto troppo grande"},
        {"block number 0", Fixture("moti.mec"), "0", "Il numero del moto deve essere compreso fra 1 e 3"},
        {"block number not a number", Fixture("moti.mec"), "due", "Il numero del moto deve essere compreso fra 1 e 3"},
        {"block number beyond any", Fixture("moti.mec"), "1e400", "Numero di moto troppo grande"},
        {"cancelled block prompt", Fixture("moti.mec"), "", ""},
        {"row above 31", riga32, nullptr, "Errore!:9"},
        {"divisor never read", senzaDivisore, nullptr, "Errore!:11"},
        // The common error report shows no overflow.
        {"number too large for a double", troppoGrande, nullptr, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        // The stored error code is reset so a previous case's code cannot carry into this one.
        ModWin32::UltimoErrore = 0;
        ConEditor(tabella, [&](FormLeggi& e) {
            std::vector<DatiRiga> prima;
            for (int r = 1; r <= NumeroRighe; ++r) prima.push_back(CopiaRiga(e, r));
            const auto punti = Punti;
            // Both flags are set so that, if they survive, the import never reached its reset
            // step.
            LeggiDaExcelAllaAttivazione = true;
            ModLeggi::ParametriSplineCache = "chiave";
            Importa(e, c.file, c.risposta);
            for (int r = 1; r <= NumeroRighe; ++r) {
                const DatiRiga d = CopiaRiga(e, r);
                const DatiRiga& p = prima[static_cast<std::size_t>(r - 1)];
                EXPECT_EQ(d.larghezza, p.larghezza) << r;
                EXPECT_EQ(d.alzata, p.alzata) << r;
                EXPECT_EQ(d.legge, p.legge) << r;
                EXPECT_EQ(d.parametri, p.parametri) << r;
                EXPECT_EQ(d.raccordo, p.raccordo) << r;
            }
            EXPECT_TRUE(e.Text2(1).Enabled());
            // The count of 3 is the start plus the two rows of `tabella`.
            EXPECT_EQ(NumPunti, 3);
            EXPECT_DOUBLE_EQ(Punti[2].x, punti[2].x);
            EXPECT_TRUE(LeggiDaExcelAllaAttivazione);
            EXPECT_EQ(ModLeggi::ParametriSplineCache, "chiave");
            const std::vector<std::string> messaggi = Messaggi();
            if (c.messaggio.empty()) {
                EXPECT_TRUE(messaggi.empty());
            } else if (c.messaggio.starts_with("Errore!:")) {
                ASSERT_EQ(messaggi.size(), 1u);
                EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
                // `substr(8)` drops "Errore!:" and keeps the code. For example, "Errore!:53" looks
                // for "Error #:53\r\n".
                EXPECT_NE(messaggi[0].find("Error #:" + c.messaggio.substr(8) + "\r\n"), std::string::npos)
                    << messaggi[0];
            } else {
                EXPECT_EQ(messaggi, std::vector<std::string>{c.messaggio});
                EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
            }
        });
        // The next prompt and file answers belong to the next case.
        utente->risposteInput.clear();
        utente->risposteFile.clear();
    }
}

} // namespace
