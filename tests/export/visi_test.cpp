// The VISI files: a point file cut into sections at the boundaries handed over,
// each headed by its count, each after the first starting again with the last
// point of the one before.
#include "export/AiutoEsportazione.h"

#include <random>

#include "export/ModVISI.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/UsciteInSospeso.h"

namespace {

namespace fs = std::filesystem;
using Confini = std::array<double, 101>;

// Point lines as the computation writes them: "x y z", distinct on every line.
std::vector<std::string> Punti(long n) {
    std::vector<std::string> righe;
    for (long i = 1; i <= n; ++i) righe.push_back(std::to_string(i) + ".000 " + std::to_string(2 * i) + ".500 0.000");
    return righe;
}

Confini TabellaConfini(const std::vector<double>& valori) {
    Confini c{};
    for (std::size_t k = 0; k < valori.size(); ++k) c[k + 1] = valori[k];
    return c;
}

class Visi : public prova::ProvaEsportazione {
protected:
    // Writes the point file, runs the writer and gives the VISI file's lines.
    std::vector<std::string> Scrivi(const std::vector<std::string>& punti, Confini confini) {
        prova::ScriviFile(ingresso, prova::Righe(punti));
        EXPECT_TRUE(ModVISI::ScriviFileVISI(ingresso, {uscita, "_VISI.TXT"}, confini));
        return Linee(prova::LeggiFile(uscita));
    }
    // The lines of a text whose every line ends with CR LF (checked).
    static std::vector<std::string> Linee(const std::string& testo) {
        std::vector<std::string> linee;
        std::size_t inizio = 0;
        for (std::size_t fine; (fine = testo.find("\r\n", inizio)) != std::string::npos; inizio = fine + 2)
            linee.push_back(testo.substr(inizio, fine - inizio));
        EXPECT_EQ(inizio, testo.size()) << "a line without CR LF at the end";
        return linee;
    }
    void SetUp() override {
        ProvaEsportazione::SetUp();
        // The working folder is this test's own only from SetUp on.
        ingresso = Lavoro() + "/Cartel1_UG.dat";
        uscita = Lavoro() + "/Cartel1_VISI.TXT";
    }
    std::string ingresso, uscita;
};

TEST_F(Visi, SectionsOfTheExampleAreGolden) {
    const std::vector<std::string> punti = Punti(130);
    const std::vector<std::string> linee = Scrivi(punti, TabellaConfini({40, 95, 130}));
    // 40, lines 1 to 40, 56, line 40, lines 41 to 95, 36, line 95, lines 96 to 130.
    std::vector<std::string> attese{"40"};
    attese.insert(attese.end(), punti.begin(), punti.begin() + 40);
    attese.push_back("56");
    attese.insert(attese.end(), punti.begin() + 39, punti.begin() + 95);
    attese.push_back("36");
    attese.insert(attese.end(), punti.begin() + 94, punti.end());
    EXPECT_EQ(linee, attese);
    const std::string scritto = prova::LeggiFile(uscita);
    EXPECT_EQ(scritto, Atteso("esempio_VISI.TXT", scritto));
}

TEST_F(Visi, EdgeCasesOfTheBoundaryTable) {
    struct Caso {
        const char* nome;
        long punti;
        std::vector<double> confini;
        std::vector<std::string> attese;  // "pN" stands for input line N
    };
    std::vector<double> cento;
    for (int k = 1; k <= 100; ++k) cento.push_back(k);
    std::vector<std::string> centoAttese{"1", "p1"};
    for (int k = 2; k <= 100; ++k) {
        centoAttese.push_back("2");
        centoAttese.push_back("p" + std::to_string(k - 1));
        centoAttese.push_back("p" + std::to_string(k));
    }
    const Caso casi[] = {
        {"one segment: the count and the whole list", 3, {3}, {"3", "p1", "p2", "p3"}},
        {"no segment: the single line 0", 3, {}, {"0"}},
        {"lines after the last boundary are not copied", 5, {2, 3}, {"2", "p1", "p2", "2", "p2", "p3"}},
        {"a boundary on the first line", 2, {1, 2}, {"1", "p1", "2", "p1", "p2"}},
        {"slots after an empty one are not read", 4, {2, 0, 4}, {"2", "p1", "p2"}},
        {"every slot filled", 100, cento, centoAttese},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> punti = Punti(c.punti);
        std::vector<std::string> attese;
        for (const std::string& a : c.attese) attese.push_back(a[0] == 'p' ? punti[std::stoi(a.substr(1)) - 1] : a);
        EXPECT_EQ(Scrivi(punti, TabellaConfini(c.confini)), attese);
    }
}

// Any table of rising boundaries: n count lines, all slot(n) input lines and n - 1
// repeated lines; without the counts and the repeats, the input's first slot(n) lines.
TEST_F(Visi, RandomTablesKeepEveryLineOnceAndEachBoundaryTwice) {
    std::mt19937 caso(20240531);
    for (int prova = 0; prova < 60; ++prova) {
        const int n = std::uniform_int_distribution<int>(0, prova % 10 == 0 ? 100 : 12)(caso);
        std::vector<double> confini;
        double totale = 0;
        for (int k = 0; k < n; ++k) confini.push_back(totale += std::uniform_int_distribution<int>(1, 25)(caso));
        const long extra = std::uniform_int_distribution<long>(0, 3)(caso);
        const std::vector<std::string> punti = Punti(static_cast<long>(totale) + extra);
        SCOPED_TRACE("n " + std::to_string(n) + " points " + std::to_string(punti.size()));

        const std::vector<std::string> linee = Scrivi(punti, TabellaConfini(confini));
        ASSERT_EQ(linee.size(), static_cast<std::size_t>(n + totale + std::max(n - 1, 0) + (n == 0 ? 1 : 0)));
        // Walk the sections: a count c, then c point lines; a section after the
        // first starts with the line that ended the one before.
        std::vector<std::string> ricostruite;
        std::size_t i = 0;
        for (int k = 0; k < std::max(n, 1); ++k) {
            const double atteso = n == 0 ? 0 : (k == 0 ? confini[0] : confini[k] - confini[k - 1] + 1);
            ASSERT_LT(i, linee.size());
            EXPECT_EQ(linee[i], runtime::FormaGenerale(atteso));
            ++i;
            for (int p = 0; p < atteso; ++p, ++i) {
                if (k > 0 && p == 0) {
                    EXPECT_EQ(linee[i], ricostruite.back());
                    continue;
                }
                ricostruite.push_back(linee[i]);
            }
        }
        EXPECT_EQ(i, linee.size());
        EXPECT_EQ(ricostruite, std::vector<std::string>(punti.begin(), punti.begin() + static_cast<long>(totale)));
    }
}

TEST_F(Visi, FailuresEndSilentlyWithBothFilesClosed) {
    // A file the caller holds open stays open.
    const int delChiamante = runtime::NumeroFileLibero();
    runtime::ApriFile(delChiamante, Percorso("chiamante.txt"), runtime::ModoFile::Scrittura);

    // The input missing: no output appears.
    Confini confini = TabellaConfini({2, 4});
    std::string mancante = Percorso("nessuno.dat");
    EXPECT_FALSE(ModVISI::ScriviFileVISI(mancante, {uscita, "_VISI.TXT"}, confini));
    EXPECT_FALSE(fs::exists(uscita));

    // Fewer input lines than the last boundary: the output cut short never takes
    // its name, and an earlier output stays as it was.
    prova::ScriviFile(uscita, "di prima");
    prova::ScriviFile(ingresso, prova::Righe(Punti(3)));
    EXPECT_FALSE(ModVISI::ScriviFileVISI(ingresso, {uscita, "_VISI.TXT"}, confini));
    EXPECT_EQ(prova::LeggiFile(uscita), "di prima");

    // An output that cannot be made.
    const std::string senzaCartella = Percorso("manca/Cartel1_VISI.TXT");
    EXPECT_FALSE(ModVISI::ScriviFileVISI(ingresso, {senzaCartella, "_VISI.TXT"}, confini));
    EXPECT_FALSE(fs::exists(senzaCartella));

    EXPECT_TRUE(utente->messaggi.empty());
    for (int n = 1; n < 20; ++n) EXPECT_EQ(runtime::FileAperto(n), n == delChiamante) << n;
}

TEST_F(Visi, UnFileNonCompletatoFermaLaCorsaIntorno) {
    // Whatever stops the file (its points missing or cut short, no folder for it),
    // a run that set out to write it cannot end well: nothing of it is replaced.
    prova::ScriviFile(uscita, "di prima");
    prova::ScriviFile(ingresso, prova::Righe(Punti(3)));
    struct Caso {
        const char* nome;
        std::string punti, file;
    };
    const Caso casi[] = {
        {"the points missing", Percorso("nessuno.dat"), uscita},
        {"the points cut short", ingresso, uscita},
        {"no folder for the file", ingresso, Percorso("manca/Cartel1_VISI.TXT")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        runtime::CorsaUscite corsa;
        std::string punti = caso.punti;
        Confini confini = TabellaConfini({2, 4});
        EXPECT_FALSE(ModVISI::ScriviFileVISI(punti, {caso.file, "_VISI.TXT"}, confini));
        EXPECT_THROW(corsa.Conferma(), runtime::ErroreRuntime);
    }
    EXPECT_EQ(prova::LeggiFile(uscita), "di prima");
}

} // namespace
