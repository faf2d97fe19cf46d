// The NC program passes: signs, thinning, block numbering, the assembly with
// header and footer, and what a failure in the middle leaves behind.
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cam/AiutoCamma.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;

class ProgrammaNC : public ProvaCamma {
protected:
    // Writes the content to camma.nc under the test folder and returns that path, so each call
    // overwrites the body left by the previous case instead of adding files.
    std::string Corpo(const std::string& contenuto) {
        const std::string corpo = Percorso("camma.nc");
        ScriviFile(corpo, contenuto);
        return corpo;
    }
    // The working folder holds nothing: every temporary file went.
    void NessunProvvisorio() { EXPECT_TRUE(FileNelLavoro().empty()) << FileNelLavoro().front(); }
};

// One row of the OttimizzaCasiLimite table: the body written, the exact bytes expected back, and
// the variant set before the pass, which defaults to Nessuna so only the numbering rows need to
// name one.
struct CasoOttimizza {
    const char* nome;
    std::string corpo;
    std::string atteso;
    ImpostazioniUtente::Variante variante = ImpostazioniUtente::Variante::Nessuna;
};

// Each row is compared byte for byte, so the line ends produced by Righe are part of what is
// checked, not only the kept lines.
TEST_F(ProgrammaNC, OttimizzaCasiLimite) {
    const std::vector<CasoOttimizza> casi = {
        // Signs, each replacement over the whole line in turn (one-line bodies
        // are left whole by the thinning pass).
        {"meno piu'", Righe({"X-+10.000"}), Righe({"X-10.000"})},
        {"meno meno", Righe({"Y--5.000"}), Righe({"Y+5.000"})},
        {"piu' meno", Righe({"B+-2.000"}), Righe({"B-2.000"})},
        {"piu' piu'", Righe({"Z++1"}), Righe({"Z+1"})},
        {"meno meno piu'", Righe({"X--+1.000 Y+-2.000"}), Righe({"X+1.000 Y-2.000"})},
        {"meno piu' meno", Righe({"A-+-3"}), Righe({"A+3"})},
        // Thinning.
        {"solo X cambia su cinque righe",
         Righe({"X1.000 Y0.000", "X2.000 Y0.000", "X3.000 Y0.000", "X4.000 Y0.000", "X5.000 Y0.000"}),
         Righe({"X1.000 Y0.000", "X4.000 Y0.000", "X5.000 Y0.000"})},
        {"righe G e M restano",
         Righe({"X1 Y0", "G01 X2 Y0", "X3 Y0", "M30 X4 Y0", "X5 Y0", "X6 Y0", "X7 Y0"}),
         Righe({"X1 Y0", "G01 X2 Y0", "M30 X4 Y0", "X6 Y0", "X7 Y0"})},
        {"due assi cambiano", Righe({"X1 Y1", "X2 Y2", "X3 Y3", "X4 Y4", "X5 Y5"}),
         Righe({"X1 Y1", "X2 Y2", "X3 Y3", "X4 Y4", "X5 Y5"})},
        {"un asse cambia avanti e indietro", Righe({"X1 Y0", "X2 Y0", "X1 Y0", "X2 Y0", "X1 Y0"}),
         Righe({"X1 Y0", "X2 Y0", "X1 Y0"})},
        {"assi mancanti: zero sulle prime tre righe, poi il valore della riga prima",
         Righe({"X0 Y5", "X1", "X2 Y5", "X3", "X4 Y5", "X5"}),
         Righe({"X0 Y5", "X1", "X2 Y5", "X4 Y5", "X5"})},
        {"lettere minuscole non sono assi", Righe({"x1 y2", "x3 y4", "x5 y6", "x7 y8"}),
         Righe({"x1 y2", "x5 y6", "x7 y8"})},
        {"tre righe", Righe({"X1 Y0", "X2 Y0", "X3 Y0"}), Righe({"X1 Y0", "X2 Y0", "X3 Y0"})},
        {"due righe", Righe({"X1 Y0", "X2 Y0"}), Righe({"X1 Y0", "X2 Y0"})},
        {"corpo vuoto", "", ""},
        {"ultima riga senza fine", "X1 Y0\r\nX2 Y0\r\nX3 Y0\r\nX4 Y1", Righe({"X1 Y0", "X3 Y0", "X4 Y1"})},
        // A line with a comma stays one line (it used to be cut at the comma:
        // "X1,500 Y2,000" came out as "X1", "500 Y2" and "000").
        {"virgola decimale", Righe({"X1,500 Y2,000"}), Righe({"X1,500 Y2,000"})},
        {"righe lunghissime", Righe({std::string(100000, 'X'), "Y1", std::string(70000, 'Z') + "1"}),
         Righe({std::string(100000, 'X'), "Y1", std::string(70000, 'Z') + "1"})},
        {"numerazione dei blocchi",
         Righe({"X-+1 Y0", "X2 Y0", "X3 Y0", "X4 Y0"}), Righe({"N50 X-1 Y0", "N51 X3 Y0", "N52 X4 Y0"}),
         ImpostazioniUtente::Variante::Brisca},
        {"nessuna numerazione per le altre varianti", Righe({"X1 Y0"}), Righe({"X1 Y0"}),
         ImpostazioniUtente::Variante::Mabrunte},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // VarianteCliente is a static setting, so it is assigned on every row, defaults included;
        // otherwise the Brisca row would carry block numbering into the Mabrunte row after it.
        ImpostazioniUtente::VarianteCliente = caso.variante;
        const std::string corpo = Corpo(caso.corpo);
        ModPrincipale::OttimizzaFileNC(corpo);
        EXPECT_EQ(LeggiFile(corpo), caso.atteso);
        // Every body in the table is valid, so any report to the user is a failure here.
        EXPECT_TRUE(utente->messaggi.empty());
        // Checked after each row, so a temporary file left behind is blamed on the row that left
        // it.
        NessunProvvisorio();
    }
}

TEST_F(ProgrammaNC, SfoltimentoProprieta) {
    // Bodies whose first axis grows at every line, as a cam program's abscissa
    // does: the kept lines are a subsequence of the body, and every dropped point
    // lies on the polyline through the kept ones.
    std::mt19937 caso(20240611);
    const char assi[] = "XYZABC";
    for (int prova = 0; prova < 100; ++prova) {
        SCOPED_TRACE("prova " + std::to_string(prova));
        // Zero lines is a possible draw, so the empty body goes through the subsequence check and
        // then skips the endpoint checks.
        const int righe = std::uniform_int_distribution<int>(0, 40)(caso);
        std::vector<std::array<double, 6>> punti;
        std::vector<std::string> testo;
        std::array<double, 6> p{};
        for (int i = 0; i < righe; ++i) {
            // X grows by 0.5, 1.0 or 1.5 on each line, so it is strictly increasing and can
            // parametrise the interpolation below without a zero division.
            p[0] += std::uniform_int_distribution<int>(1, 3)(caso) * 0.5;
            // Each other axis changes with chance 1/4 to a multiple of 0.25 in [-0.75, 0.75],
            // leaving runs of unchanged axes for the thinning to remove.
            for (int a = 1; a < 6; ++a)
                if (std::uniform_int_distribution<int>(0, 3)(caso) == 0)
                    p[a] = std::uniform_int_distribution<int>(-3, 3)(caso) * 0.25;
            // About one line in ten starts with G01, so lines carrying a G word are mixed into the
            // input.
            std::string riga = std::uniform_int_distribution<int>(0, 9)(caso) == 0 ? "G01 " : "";
            for (int a = 0; a < 6; ++a) {
                // Halves and quarters are exact in binary and need at most two decimals, so the
                // text written and the doubles kept in punti hold the same values.
                riga += assi[a] + runtime::FormatoNumero(p[a], "#######0.000");
                if (a < 5) riga += " ";
            }
            punti.push_back(p);
            testo.push_back(riga);
        }
        const std::string corpo = Corpo(Righe(testo));
        ModPrincipale::OttimizzaFileNC(corpo);
        // Trailing CRs are dropped, so the output lines compare equal to the entries of testo,
        // which have no line end.
        std::vector<std::string> uscita = DividiRighe(LeggiFile(corpo));
        for (auto& r : uscita)
            if (!r.empty() && r.back() == '\r') r.pop_back();

        // Greedy matching: j moves forward to the next body line equal to each output line.
        // Running past the end means the output reordered, invented or repeated a line.
        std::vector<std::size_t> tenute;
        std::size_t j = 0;
        for (const auto& r : uscita) {
            while (j < testo.size() && testo[j] != r) ++j;
            ASSERT_LT(j, testo.size()) << "not a subsequence: " << r;
            tenute.push_back(j++);
        }
        if (righe == 0) continue;
        ASSERT_FALSE(tenute.empty());
        // The first and last lines of a non-empty body must always survive the thinning.
        EXPECT_EQ(tenute.front(), 0u);
        EXPECT_EQ(tenute.back(), testo.size() - 1);
        for (std::size_t k = 0; k + 1 < tenute.size(); ++k) {
            const auto& a = punti[tenute[k]];
            const auto& b = punti[tenute[k + 1]];
            for (std::size_t d = tenute[k] + 1; d < tenute[k + 1]; ++d) {
                // t is how far the dropped line lies along X between kept points a and b. For
                // example, a.X=1, b.X=3 and a dropped X=2 give t=0.5, so every other axis there
                // must lie midway between its values at a and b.
                const double t = (punti[d][0] - a[0]) / (b[0] - a[0]);
                ASSERT_GT(t, 0.0);
                ASSERT_LT(t, 1.0);
                for (int asse = 1; asse < 6; ++asse)
                    EXPECT_NEAR(punti[d][asse], a[asse] + t * (b[asse] - a[asse]), 1e-9) << "line " << d;
            }
        }
    }
}

TEST_F(ProgrammaNC, ComponiConIntestazioneEChiusura) {
    const std::string intestazione = Percorso("testa.txt");
    const std::string chiusura = Percorso("coda.txt");
    // The header mixes a CRLF end with an LF end and the footer has no final end, yet the expected
    // file is built by Righe, so the assembly must give every line the same end.
    ScriviFile(intestazione, "%\r\nO1000 (CAMMA, PROVA)\n");
    ScriviFile(chiusura, "M30\r\n%");
    struct Caso {
        const char* nome;
        bool filtro;
        std::vector<std::string> corpo, atteso;
    };
    // Four lines turn only B at fixed X and Y, then X moves. With the filter the inner turns B10
    // and B20 go, while the start and end of the turn stay.
    const std::vector<std::string> giroB = {"X10 Y5 B0", "X10 Y5 B10", "X10 Y5 B20", "X10 Y5 B30", "X12 Y5 B30"};
    const std::vector<Caso> casi = {
        {"senza filtro", false, giroB, giroB},
        {"giro di B", true, giroB, {"X10 Y5 B0", "X10 Y5 B30", "X12 Y5 B30"}},
        {"due giri di B", true,
         {"X1 Y1 B0", "X1 Y1 B5", "X1 Y1 B9", "X2 Y1 B9", "X2 Y1 B4", "X2 Y1 B0", "X2 Y1 B0"},
         {"X1 Y1 B0", "X1 Y1 B9", "X2 Y1 B9", "X2 Y1 B0", "X2 Y1 B0"}},
        {"righe senza Y non formano giri", true, {"X1 B0", "X1 B1", "X1 B2"}, {"X1 B0", "X1 B1", "X1 B2"}},
        {"prima e ultima restano", true, {"X1 Y1 B0", "X1 Y1 B1"}, {"X1 Y1 B0", "X1 Y1 B1"}},
        {"virgola nella riga", false, {"X1,5 Y2,0"}, {"X1,5 Y2,0"}},
        {"corpo vuoto", true, {}, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::string corpo = Corpo(Righe(caso.corpo));
        ModPrincipale::ComponiProgrammaNC(corpo, intestazione, chiusura, caso.filtro);
        // Every expected file is the two header lines, then the body lines, then the two footer
        // lines, in that order.
        std::vector<std::string> atteso{"%", "O1000 (CAMMA, PROVA)"};
        atteso.insert(atteso.end(), caso.atteso.begin(), caso.atteso.end());
        atteso.insert(atteso.end(), {"M30", "%"});
        EXPECT_EQ(LeggiFile(corpo), Righe(atteso));
        EXPECT_TRUE(utente->messaggi.empty());
        NessunProvvisorio();
    }
    // The header and footer are read only.
    EXPECT_EQ(LeggiFile(intestazione), "%\r\nO1000 (CAMMA, PROVA)\n");
    EXPECT_EQ(LeggiFile(chiusura), "M30\r\n%");
}

TEST_F(ProgrammaNC, IntestazioneEChiusuraCopiateAPezzi) {
    // The header and footer are copied in pieces of 64 KiB: their lines come out as
    // whole lines read would give them, also when a line end is cut by a piece.
    const std::string pezzo(65535, 'P');
    struct Caso {
        const char* nome;
        std::string testa, atteso;
    };
    // A lone CR, a lone LF and a CR LF each become CR LF; a last line without an end gets one; an
    // empty header adds nothing.
    const std::vector<Caso> casi = {
        {"vuota", "", ""},
        {"fini miste", "a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"righe vuote", "\r\r\n\n\r\n", "\r\n\r\n\r\n\r\n"},
        {"CR finale", "x\r", "x\r\n"},
        {"CR LF tagliato tra due pezzi", pezzo + "\r\nz", pezzo + "\r\nz\r\n"},
        {"LF all'inizio di un pezzo", pezzo + "\n\nz", pezzo + "\r\n\r\nz\r\n"},
    };
    const std::string chiusura = Percorso("coda.txt");
    // An empty footer leaves the output as exactly the header followed by the body.
    ScriviFile(chiusura, "");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::string intestazione = Percorso("testa.txt");
        ScriviFile(intestazione, caso.testa);
        // The body is written again for each case because the previous assembly rewrote it.
        const std::string corpo = Corpo("X1\r\n");
        ModPrincipale::ComponiProgrammaNC(corpo, intestazione, chiusura, false);
        EXPECT_EQ(LeggiFile(corpo), caso.atteso + "X1\r\n");
        EXPECT_TRUE(utente->messaggi.empty());
    }
}

TEST_F(ProgrammaNC, UnaGrandeIntestazioneNonStaInMemoria) {
    // 64 MiB of header on one line: copied, never held whole.
    constexpr off_t Grandezza = off_t{64} << 20;
    const std::string intestazione = Percorso("grande.txt");
    ScriviFile(intestazione, "");
    // truncate grows the empty file to 64 MiB of zero bytes with no line end, one huge line,
    // without the test holding it in memory.
    ASSERT_EQ(truncate(intestazione.c_str(), Grandezza), 0);
    const std::string chiusura = Percorso("coda.txt");
    ScriviFile(chiusura, "M30\r\n");
    const std::string corpo = Corpo("X1\r\n");
    rusage prima{}, dopo{};
    getrusage(RUSAGE_SELF, &prima);
    ModPrincipale::ComponiProgrammaNC(corpo, intestazione, chiusura, false);
    getrusage(RUSAGE_SELF, &dopo);
    EXPECT_TRUE(utente->messaggi.empty());
    // Expected size: the header bytes, plus 2 for the CR LF added after its unterminated line,
    // plus 4 for "X1\r\n", plus 5 for "M30\r\n".
    EXPECT_EQ(fs::file_size(corpo), static_cast<std::uintmax_t>(Grandezza) + 2 + 4 + 5);
    // The peak of the process grew by far less than the header.
    EXPECT_LT((dopo.ru_maxrss - prima.ru_maxrss) * 1024L, Grandezza / 4);
    // The 64 MiB files are removed here rather than left for the fixture.
    fs::remove(corpo);
    fs::remove(intestazione);
}

// A failure in the middle of a pass: the body keeps what it held before the pass
// (or stays away when it was removed), no temporary file is left, the failure is
// reported.
struct Guasto {
    const char* nome;
    int alPasso;    // 0: before the first pass; k: when the k-th pass puts its file in place
    bool togliCorpo; // the body removed (else the working folder removed)
    // The error number the report must carry for this failure; for example 53 comes with "File not
    // found" in the missing-body report.
    int numero;
};

// Both failure tests share this table; the function-local static builds it once.
const std::vector<Guasto>& Guasti() {
    static const std::vector<Guasto> guasti = {
        {"cartella di lavoro rimossa prima", 0, false, 76},
        {"cartella di lavoro rimossa al primo passo", 1, false, 75},
        {"cartella di lavoro rimossa al secondo passo", 2, false, 75},
        {"cartella di lavoro rimossa al terzo passo", 3, false, 75},
        {"corpo rimosso al primo passo", 1, true, 53},
        {"corpo rimosso al secondo passo", 2, true, 53},
        {"corpo rimosso al terzo passo", 3, true, 53},
    };
    return guasti;
}

class GuastiProgrammaNC : public ProgrammaNC {
protected:
    // Arms the failure; returns the body's content expected afterwards.
    void Arma(const Guasto& g, const std::string& corpo) {
        const std::string lavoro = Lavoro();
        // With alPasso 0 the working folder is gone before the call, so the first pass already
        // fails and no hook is needed.
        if (g.alPasso == 0) {
            fs::remove_all(lavoro);
            return;
        }
        // The lambda is copied by value, but all copies share this counter, so replacements are
        // counted across the passes of one run. Each Arma call starts a new count at zero.
        auto chiamate = std::make_shared<int>(0);
        runtime::FileProvvisorio::ImpostaAllaSostituzione([=](const std::string&) {
            // Only the alPasso-th replacement strikes; earlier passes complete normally and later
            // calls do nothing.
            if (++*chiamate != g.alPasso) return;
            if (g.togliCorpo) fs::remove(corpo);
            else fs::remove_all(lavoro);
        });
    }
};

TEST_F(GuastiProgrammaNC, OttimizzaLasciaIlCorpoComEra) {
    // Brisca is set so the run goes through three passes: signs, thinning and block numbering.
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Brisca;
    const std::vector<std::string> righe = {"X1 Y--1", "X2 Y-+1", "X3 Y-1", "X4 Y-1", "X5 Y2"};
    // What the body holds after each pass.
    const std::vector<std::string> dopo = {
        Righe(righe), Righe({"X1 Y+1", "X2 Y-1", "X3 Y-1", "X4 Y-1", "X5 Y2"}),
        Righe({"X1 Y+1", "X2 Y-1", "X4 Y-1", "X5 Y2"})};
    for (const auto& g : Guasti()) {
        SCOPED_TRACE(g.nome);
        // A previous case may have removed the working folder, so it is made again before each
        // case.
        fs::create_directories(Lavoro());
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        const std::string corpo = Corpo(Righe(righe));
        Arma(g, corpo);
        ModPrincipale::OttimizzaFileNC(corpo);
        // The hook is cleared right after the run so it cannot fire in a later case or test.
        runtime::FileProvvisorio::ImpostaAllaSostituzione({});
        if (g.togliCorpo) {
            EXPECT_FALSE(fs::exists(corpo));
        } else {
            EXPECT_EQ(LeggiFile(corpo), dopo[std::max(g.alPasso - 1, 0)]);
        }
        NessunProvvisorio();
        // A failure yields exactly one report, not one per pass.
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
        EXPECT_NE(utente->messaggi[0].testo.find("Error #:" + std::to_string(g.numero) + "\r\n"), std::string::npos)
            << utente->messaggi[0].testo;
    }
}

TEST_F(GuastiProgrammaNC, ComponiLasciaIlCorpoComEra) {
    const std::string intestazione = Percorso("testa.txt");
    const std::string chiusura = Percorso("coda.txt");
    ScriviFile(intestazione, "%\r\n");
    ScriviFile(chiusura, "M30\r\n");
    for (const auto& g : Guasti()) {
        // The assembly runs a single pass, so only the rows failing before it or at its first
        // replacement apply.
        if (g.alPasso > 1) continue;  // the assembly is one pass
        SCOPED_TRACE(g.nome);
        fs::create_directories(Lavoro());
        utente->messaggi.clear();
        // The body has no final line end; after a failure it must be unchanged byte for byte,
        // unnormalised.
        const std::string corpo = Corpo("X1 Y1\r\nX2 Y2");
        Arma(g, corpo);
        ModPrincipale::ComponiProgrammaNC(corpo, intestazione, chiusura, true);
        runtime::FileProvvisorio::ImpostaAllaSostituzione({});
        if (g.togliCorpo) {
            EXPECT_FALSE(fs::exists(corpo));
        } else {
            EXPECT_EQ(LeggiFile(corpo), "X1 Y1\r\nX2 Y2");
        }
        NessunProvvisorio();
        ASSERT_EQ(utente->messaggi.size(), 1u);
        const auto& m = utente->messaggi[0];
        EXPECT_EQ(m.Icona(), ui::vbCritical);
        EXPECT_EQ(m.titolo, "Errore");
        // The description names the file the failure concerns.
        const std::string inizio =
            "Errore n. " + std::to_string(g.numero) + "\r'" + runtime::DescrizioneErrore(g.numero) + ": '/";
        EXPECT_EQ(m.testo.substr(0, inizio.size()), inizio) << m.testo;
    }
}

TEST_F(ProgrammaNC, IngressiMancantiOErrati) {
    // A missing body, header or footer: the report, nothing written anywhere.
    const std::string intestazione = Percorso("testa.txt");
    const std::string chiusura = Percorso("coda.txt");
    ScriviFile(intestazione, "%\r\n");
    ScriviFile(chiusura, "M30\r\n");
    // A missing body on the thinning path gives one report ending with number 53 and the quoted
    // path, and creates no file there.
    ModPrincipale::OttimizzaFileNC(Percorso("manca.nc"));
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo.substr(utente->messaggi[0].testo.find("Error #:")),
              "Error #:53\r\nFile not found: '" + Percorso("manca.nc") + "'");
    EXPECT_FALSE(fs::exists(Percorso("manca.nc")));

    struct Caso {
        const char* nome;
        std::string corpo, testa, coda;
        int numero;
    };
    // An empty corpo means a fresh valid body is written. Percorso("") is passed as the header,
    // which per its row name is the folder itself, and gives 75 where a missing file gives 53.
    const std::vector<Caso> casi = {
        {"corpo mancante", Percorso("manca.nc"), intestazione, chiusura, 53},
        {"intestazione mancante", "", Percorso("manca-testa.txt"), chiusura, 53},
        {"chiusura mancante", "", intestazione, Percorso("manca-coda.txt"), 53},
        {"intestazione che e' una cartella", "", Percorso(""), chiusura, 75},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        const std::string corpo = caso.corpo.empty() ? Corpo("X1\r\n") : caso.corpo;
        ModPrincipale::ComponiProgrammaNC(corpo, caso.testa, caso.coda, false);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        // "Errore n. " has 10 characters, so 12 covers it plus the two-digit number.
        EXPECT_EQ(utente->messaggi[0].testo.substr(0, 12), "Errore n. " + std::to_string(caso.numero));
        // An existing body must be left as written; a missing one must not be created.
        if (caso.corpo.empty()) {
            EXPECT_EQ(LeggiFile(corpo), "X1\r\n");
        } else {
            EXPECT_FALSE(fs::exists(corpo));
        }
        NessunProvvisorio();
    }
}

TEST_F(ProgrammaNC, UnCollegamentoPiantatoNonVieneSeguito) {
    // Whatever stands at a temporary name is never opened: with a link planted at
    // the first name drawn, its target stays alone and another name is used.
    const std::string bersaglio = Percorso("altrui.txt");
    ScriviFile(bersaglio, "non toccare");
    // d7.txt is the temporary name this test expects the drawn number "7" to produce, so the link
    // sits exactly where the first draw lands.
    fs::create_symlink(bersaglio, Lavoro() + "/d7.txt");
    // The source hands out 7, 7, 8, 9 and then repeats 9, since the front is erased only while
    // more than one number remains.
    auto numeri = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"7", "7", "8", "9"});
    runtime::FileProvvisorio::ImpostaNumeri([numeri] {
        std::string n = numeri->front();
        if (numeri->size() > 1) numeri->erase(numeri->begin());
        return n;
    });
    const std::string corpo = Corpo(Righe({"X--1"}));
    ModPrincipale::OttimizzaFileNC(corpo);
    runtime::FileProvvisorio::ImpostaNumeri({});
    // The sign pass completed on the body, while the link's target kept its text.
    EXPECT_EQ(LeggiFile(corpo), Righe({"X+1"}));
    EXPECT_EQ(LeggiFile(bersaglio), "non toccare");
    // Only the planted link remains, so every temporary name actually used was removed afterwards.
    EXPECT_EQ(FileNelLavoro(), std::vector<std::string>{"d7.txt"});
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(ProgrammaNC, AltroFileSystem) {
    // The body on another file system than the working folder: the new body is
    // copied beside it and renamed there.
    std::string modello = "/dev/shm/rotavia-nc-XXXXXX";
    if (!fs::exists("/dev/shm") || !mkdtemp(modello.data())) GTEST_SKIP() << "no second file system";
    struct stat a{}, b{};
    stat(modello.c_str(), &a);
    stat(Lavoro().c_str(), &b);
    // Equal st_dev means one file system, so the case across devices would not be exercised and
    // the test is skipped.
    if (a.st_dev == b.st_dev) {
        fs::remove_all(modello);
        GTEST_SKIP() << "same file system";
    }
    const std::string corpo = modello + "/camma.nc";
    ScriviFile(corpo, Righe({"X1 Y0", "X2 Y0", "X3 Y0", "X4 Y0", "X5 Y0"}));
    ModPrincipale::OttimizzaFileNC(corpo);
    EXPECT_EQ(LeggiFile(corpo), Righe({"X1 Y0", "X4 Y0", "X5 Y0"}));
    std::vector<std::string> accanto;
    for (const auto& v : fs::directory_iterator(modello)) accanto.push_back(v.path().filename().string());
    // Only camma.nc remains beside the body: the copy placed there was renamed onto it and nothing
    // else was left.
    EXPECT_EQ(accanto, std::vector<std::string>{"camma.nc"});
    NessunProvvisorio();
    fs::remove_all(modello);
}

} // namespace
