// The formula pieces give the law itself. For every law of the catalogue that
// writes pieces, under every name, with its usual parameter texts and on several
// segments, whatever X the call is made at:
//  - the rows a reader uses (a text, and a start below the end) cover 0..1 from
//    0 without a gap;
//  - each of them, read by the expression evaluator as the equation export reads
//    it, gives the law's own displacement per unit of rise, within 1E-09, at
//    every point of its stretch (at a bound shared with the next piece, where
//    the law follows one side, by the piece of that side).
// The laws without an equation form write no piece at any X.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProvaLeggi.h"
#include "UsiLeggi.h"
#include "laws/Famiglie.h"

using namespace prova;

namespace {

constexpr double Tolleranza = 1e-9;

// A segment as the law is asked about it.
struct Segmento {
    const char* nome;
    double sIniziale, alzata;
    Cornice cornice;
};
// A drum cam with translating follower, the one cam whose segments every law takes.
const Segmento Normalizzato{"normalised", 0.0, 1.0, {2, 0.0, 1.0, 1.0, false}};
const Segmento Tipico{"typical", 10.0, 25.0, {2, 30.0, 120.0, 80.0, false}};
const Segmento Ritorno{"return", -3.0, -7.5, {2, 200.0, 150.0, 80.0, true}};

// The rows a reader uses, in the order of their start.
std::vector<ModLeggi::TrattoFormula> PezziUsati(const ModLeggi::TabellaTratti& t) {
    std::vector<ModLeggi::TrattoFormula> pezzi;
    for (const ModLeggi::TrattoFormula& r : t.Righe)
        if (!r.Formula.empty() && r.Inizio < r.Fine) pezzi.push_back(r);
    std::stable_sort(pezzi.begin(), pezzi.end(), [](const auto& a, const auto& b) { return a.Inizio < b.Inizio; });
    return pezzi;
}

class PezziFormulaTest : public LeggiTest {
protected:
    // The law's displacement per unit of rise at x.
    double PerUnitaDiAlzata(const std::string& legge, const std::string& parametri, const Segmento& s, double x) {
        const Risultato r = Valuta(legge, parametri, s.sIniziale, s.alzata, x, s.cornice);
        EXPECT_TRUE(r.esito);
        EXPECT_NE(r.S, Sentinella) << "S not written at X=" << x;
        return (r.S - s.sIniziale) / s.alzata;
    }

    // Where the pieces of one call fail the reader; empty when they give the law.
    std::string Difetti(const std::string& legge, const std::string& parametri, const Segmento& s,
                        const std::vector<ModLeggi::TrattoFormula>& pezzi) {
        std::ostringstream difetti;
        difetti.precision(17);
        if (pezzi.empty()) return "no piece";
        // Coverage: from 0, each piece starting where the pieces so far end, up to 1.
        double coperto = 0.0;
        for (const auto& p : pezzi) {
            if (p.Inizio > coperto) difetti << "gap from " << coperto << " to " << p.Inizio << "; ";
            coperto = std::max(coperto, p.Fine);
        }
        if (pezzi.front().Inizio != 0.0) difetti << "starts at " << pezzi.front().Inizio << "; ";
        if (coperto != 1.0) difetti << "ends at " << coperto << "; ";

        auto scarto = [&](const ModLeggi::TrattoFormula& p, double x) {
            return std::fabs(ModLeggi::ValorePezzo(p.Formula, x) - PerUnitaDiAlzata(legge, parametri, s, x));
        };
        for (std::size_t k = 0; k < pezzi.size(); ++k) {
            const auto& p = pezzi[k];
            for (int i = 1; i < 16; ++i) {
                const double x = p.Inizio + (p.Fine - p.Inizio) * i / 16.0;
                if (const double d = scarto(p, x); !(d <= Tolleranza))
                    difetti << "[" << p.Formula << "] off by " << d << " at " << x << "; ";
            }
            // The ends: the segment's own, and a bound the law takes from this
            // piece or from the neighbour that shares it.
            for (double x : {p.Inizio, p.Fine}) {
                bool dato = scarto(p, x) <= Tolleranza;
                for (const auto& altro : pezzi)
                    if (!dato && &altro != &p && altro.Inizio <= x && x <= altro.Fine && x != 0.0 && x != 1.0)
                        dato = scarto(altro, x) <= Tolleranza;
                if (!dato) difetti << "[" << p.Formula << "] off at its bound " << x << "; ";
            }
        }
        return difetti.str();
    }
};

TEST_F(PezziFormulaTest, EveryLawWithPiecesGivesItselfAtAnyX) {
    const std::vector<double> chiamate = {0.0, 1e-7, 0.1, 0.25, 0.5, 0.6, 0.75, 0.9, 1.0, -0.25, 1.25};
    int leggiConPezzi = 0;
    std::set<std::string> senza;
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        for (std::string_view n : voce.Nomi) {
            if (n.empty()) continue;
            const std::string nome(n);
            const Uso& uso = UsoDi(NomeProprio(n) ? nome : std::string(voce.Nomi[0]));
            bool conPezzi = false;
            for (const Segmento* s : {&Normalizzato, &Tipico, &Ritorno}) {
                if (uso.soloSegmenti && s == &Normalizzato) continue;
                for (const std::string& parametri : uso.parametri) {
                    for (double x : chiamate) {
                        SCOPED_TRACE(::testing::Message() << nome << " [" << parametri << "] on the " << s->nome
                                                          << " segment, called at X=" << x);
                        const Risultato r = Valuta(nome, parametri, s->sIniziale, s->alzata, x, s->cornice);
                        ASSERT_TRUE(r.esito);
                        if (!utente->messaggi.empty()) {
                            // Outside the segment a law may end by the error report
                            // ("cicl+arm" without a split divides by it); it then
                            // writes nothing, pieces included.
                            EXPECT_TRUE(x < 0 || x > 1) << utente->messaggi.front().testo;
                            VerificaRigheIntatte(r.tratti, 0);
                            utente->messaggi.clear();
                            ModWin32::UltimoErrore = 0;
                            continue;
                        }
                        if (SenzaPezzi.count(nome) > 0) {
                            EXPECT_EQ(r.tratti[0].Formula, "");
                            continue;
                        }
                        conPezzi = true;
                        EXPECT_EQ(Difetti(nome, parametri, *s, PezziUsati(r.tratti)), "");
                    }
                }
            }
            if (conPezzi) ++leggiConPezzi;
            else senza.insert(nome);
        }
    }
    EXPECT_EQ(senza, SenzaPezzi) << "every other catalogue name has pieces";
    EXPECT_GT(leggiConPezzi, 0);
    EXPECT_TRUE(utente->messaggi.empty()) << utente->messaggi.front().testo;
}

// The stretch of a curve: the piece follows the stretch, and the stretch over
// the whole curve keeps the curve's own text.
TEST_F(PezziFormulaTest, AStretchOfTheCurveIsWrittenAsSuchAndTheWholeCurveAsItself) {
    struct Caso {
        const char* legge;
        const char* parametri;
        const char* formula;
    } const casi[] = {
        {"armonica", "0-1", "1/2*(1-cos(pi*x))"},
        {"cicloide", "+0-1", "1/pi*(pi*x-0.5*sin(2*pi*x))"},
        {"parabola in salita", "0-1", "x^2"},
        {"parabola in discesa", "0-1.5", "1-(1-x)^2"},
        // x1 + (x2 - x1) x for the base law's x, scaled to a unit rise over the stretch.
        {"parabola in salita", "0-0.5", "( 4)*((( .5)*x)^2)"},
        {"parabola in salita", "0.5-1", "( 1.33333333333333)*((( .5)+( .5)*x)^2)-( .333333333333333)"},
        {"armonica", "0-0.5", "( 2)*(1/2*(1-cos(pi*(( .5)*x))))"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "]");
        const Risultato r = Valuta(c.legge, c.parametri, 1.0, 5.0, 0.3);
        ASSERT_TRUE(r.esito);
        VerificaTratto(r.tratti, 0, c.formula, 0.0, 1.0);
        VerificaRigheIntatte(r.tratti, 1);
    }
}

// "trapezoidale modificata" on a stretch keeps the base law's seven rows, each
// following the stretch; a piece the stretch does not reach keeps no width.
TEST_F(PezziFormulaTest, AStretchOfTheModifiedTrapezoidMovesItsSevenPieces) {
    const Risultato intera = Valuta("mt01", "", 0.0, 1.0, 0.4);
    const Risultato r = Valuta("trapezoidale modificata", "0.2-0.8", 0.0, 1.0, 0.4);
    const double inizi[] = {0.0, 0.0, 0.29166666666666663, 0.5, 0.5, 0.70833333333333337, 1.0};
    const double fini[] = {0.0, 0.29166666666666663, 0.5, 0.5, 0.70833333333333337, 1.0, 1.0};
    for (int riga = 0; riga < 7; ++riga) {
        SCOPED_TRACE(riga);
        EXPECT_DOUBLE_EQ(r.tratti[riga].Inizio, inizi[riga]);
        EXPECT_DOUBLE_EQ(r.tratti[riga].Fine, fini[riga]);
        EXPECT_NE(r.tratti[riga].Formula.find(intera.tratti[riga].Formula.substr(0, 5)), std::string::npos)
            << r.tratti[riga].Formula;
    }
    VerificaRigheIntatte(r.tratti, 7);
    // The whole curve keeps the base law's pieces, text for text.
    for (const char* parametri : {"", "0-1", "+0-1"}) {
        const Risultato tutta = Valuta("trapezoidale modificata", parametri, 0.0, 1.0, 0.4);
        for (int riga = 0; riga < 8; ++riga) {
            EXPECT_EQ(tutta.tratti[riga].Formula, intera.tratti[riga].Formula) << parametri;
            EXPECT_EQ(tutta.tratti[riga].Inizio, intera.tratti[riga].Inizio) << parametri;
            EXPECT_EQ(tutta.tratti[riga].Fine, intera.tratti[riga].Fine) << parametri;
        }
    }
}

// A law whose displacement does not scale with the rise can be written per unit
// of rise only when there is a rise: without one it gives no piece (the reader
// would draw the start displacement alone).
TEST_F(PezziFormulaTest, LawsThatIgnoreTheRiseGiveNoPieceWithoutARise) {
    struct Caso {
        const char* legge;
        const char* parametri;
    } const casi[] = {
        {"moto armonico semplice", "2-4"},
        {"polinomiale per coefficienti o condizioni al contorno", "0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.legge);
        const Risultato piatto = Valuta(c.legge, c.parametri, 3.0, 0.0, 0.3, Tipico.cornice);
        ASSERT_TRUE(piatto.esito);
        EXPECT_NE(piatto.S, 3.0) << "the law moves without a rise";
        VerificaRigheIntatte(piatto.tratti, 0);
        const Risultato conAlzata = Valuta(c.legge, c.parametri, 3.0, 2.0, 0.3, Tipico.cornice);
        EXPECT_NEAR(ModLeggi::ValorePezzo(conAlzata.tratti[0].Formula, 0.3), (conAlzata.S - 3.0) / 2.0, Tolleranza);
    }
}

// The reader's evaluation of a piece: blanks, numbers written ".5" and in
// exponent form, and pi as a name or already as the evaluator's call.
TEST_F(PezziFormulaTest, APieceIsReadAsTheExportReadsIt) {
    const double pi = 3.141592653589793;
    struct Caso {
        const char* formula;
        double x, valore;
    } const casi[] = {
        {"( .5)*x^( 2)", 0.5, 0.125},
        {"( 1E-05)*x+( 2.5E+01)", 2.0, 25.00002},
        {"-( -.25)*(1-x)", 0.0, 0.25},
        {"1/2*(1-cos(pi*x))", 0.5, 0.5},
        {"SIN(PI*x)", 0.5, 1.0},
        {"(1-cos(pi(0)*x))/2", 1.0, 1.0},
        {"x-sin(2*pi*x)/(2*pi)", 0.25, 0.25 - 1 / (2 * pi)},
    };
    for (const Caso& c : casi) EXPECT_NEAR(ModLeggi::ValorePezzo(c.formula, c.x), c.valore, 1e-14) << c.formula;
}

} // namespace
