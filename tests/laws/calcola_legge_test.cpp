// The evaluation entry: name mapping, the catalogue, the undefined-law refusal,
// the error rule, the normalised evaluation and the parameter readers.
#include <set>

#include "ProvaLeggi.h"
#include "laws/Famiglie.h"
#include "platform/runtime/ErroreRuntime.h"

using namespace prova;
using ModLeggi::TabellaTratti;

namespace {

class CalcolaLeggeTest : public LeggiTest {};

TEST_F(CalcolaLeggeTest, CatalogueHoldsSixtyFourRowsInOrderWithEveryNameOnce) {
    const auto catalogo = ModLeggi::Catalogo();
    ASSERT_EQ(catalogo.size(), 64u);
    std::set<std::string_view> nomi;
    int riga = 0;
    for (const ModLeggi::VoceCatalogo& voce : catalogo) {
        EXPECT_EQ(voce.Riga, ++riga);
        ASSERT_FALSE(voce.Nomi[0].empty()) << "row " << voce.Riga;
        for (std::string_view nome : voce.Nomi) {
            if (nome.empty()) continue;
            EXPECT_TRUE(nomi.insert(nome).second) << "name twice: " << nome;
            EXPECT_EQ(ModLeggi::CercaLegge(nome), &voce) << nome;
        }
    }
    // A few rows checked against the names the laws are known by.
    EXPECT_EQ(ModLeggi::CercaLegge("cicloidale")->Riga, 3);
    EXPECT_EQ(ModLeggi::CercaLegge("polin. 8°")->Riga, 19);
    EXPECT_EQ(ModLeggi::CercaLegge("SMCV-3")->Riga, 52);
    EXPECT_EQ(ModLeggi::CercaLegge("polin. con condizioni su V,A,J")->Riga, 57);
    EXPECT_EQ(ModLeggi::CercaLegge("polin. 5° grado inversa")->Riga, 64);
    EXPECT_EQ(ModLeggi::CercaLegge("Cicloide"), nullptr);
    EXPECT_EQ(ModLeggi::CercaLegge("polin. 8"), nullptr);
}

TEST_F(CalcolaLeggeTest, UndefinedNamesAreRefusedWithTheCriticalBoxAndWriteNothing) {
    for (const char* nome : {"--- Leggi base ---", "Cicloide", "", "sosta "}) {
        SCOPED_TRACE(nome);
        utente->messaggi.clear();
        const Risultato r = Valuta(nome, "", 1.0, 2.0, 0.5);
        EXPECT_FALSE(r.esito);
        VerificaNienteScritto(r);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, std::string("La legge di moto '") + nome + "' non è definita");
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        EXPECT_EQ(utente->messaggi[0].Pulsanti(), ui::vbOKOnly);
        EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
    }
}

TEST_F(CalcolaLeggeTest, EnglishNamesMapBackToItalianIgnoringCaseOnlyOutsideItalian) {
    ModLingua::LinguaCorrente = 2;
    for (const char* nome : {"cycloidal", "CYCLOIDAL", "cicloide", "Cicloide"}) {
        SCOPED_TRACE(nome);
        const Risultato r = Valuta(nome, "", 1.0, 2.0, 0.25);
        EXPECT_TRUE(r.esito);
        EXPECT_TRUE(Vicino(1.0 + 2.0 * (0.25 - 1.0 / (2.0 * 3.14159265358979)), r.S));
        EXPECT_EQ(r.tratti[0].Formula, "1/pi*(pi*x-0.5*sin(2*pi*x))");
    }
    EXPECT_TRUE(utente->messaggi.empty());

    // The refusal in English shows the name as given between translated pieces.
    const Risultato r = Valuta("Zigzag", "", 1.0, 2.0, 0.25);
    EXPECT_FALSE(r.esito);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "The motion curve 'Zigzag' is not defined");

    // In Italian the catalogue comparison is exact: the English name is unknown,
    // also right after it was evaluated in English.
    EXPECT_TRUE(Valuta("cycloidal", "", 1.0, 2.0, 0.25).esito);
    ModLingua::LinguaCorrente = 1;
    EXPECT_FALSE(Valuta("cycloidal", "", 1.0, 2.0, 0.25).esito);
}

// Run-time errors inside a law: reported once through the common error report
// (never for overflow), the call returns True, and nothing not yet written changes.
TEST_F(CalcolaLeggeTest, RunTimeErrorsAreReportedAndLeaveTheOutputsAsTheCallerSetThem) {
    struct CasoErrore {
        const char* legge;
        const char* parametri;
        double x;
        int numero;  // 0: not shown (overflow)
    } const casi[] = {
        {"armonica", "0.5", 0.5, 5},              // no "-": negative length
        {"cicloide", "+0.5", 0.5, 5},             // "+" without "-"
        {"armonica", "0.2-0.8+0.9", 0.5, 5},      // "-" before "+": negative length
        {"cicloide", "0.5-0.5", 0.3, 11},         // x1 = x2: division by zero
        {"har", "0,2-0,8", 0.3, 11},              // decimal commas read 0 and 0
        {"doppia cicloide", "2/3", 0.3, 13},      // not a number as a whole
        {"doppia cicloide", "1", 1.0, 0},         // 0/0 at the end of a p = 1 split
        {"moto armonico semplice", "24", 0.3, 5}, // no "-"
        {"polin. 3-4-5", "", 1e100, 0},           // overflow
        {"polin. 11° grado", "", -1e40, 0},
        {"ellittica", "", std::numeric_limits<double>::infinity(), 0},
        {"vel. costante", "", NW, 0},
    };
    for (const CasoErrore& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "] X=" << c.x);
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        const Risultato r = Valuta(c.legge, c.parametri, 1.0, 2.0, c.x);
        EXPECT_TRUE(r.esito);
        VerificaNienteScritto(r);
        if (c.numero == 0) {
            EXPECT_TRUE(utente->messaggi.empty());
        } else {
            VerificaErroreRiportato(c.numero);
        }
    }
}

TEST_F(CalcolaLeggeTest, OutputsWrittenBeforeAnErrorKeepTheirNewValues) {
    // The parabola writes S from the whole curve first; the equal fractions then
    // fail on the scale.
    const Risultato r = Valuta("parabola in salita", "0.4-0.4", 1.0, 10.0, 0.5);
    EXPECT_TRUE(r.esito);
    EXPECT_DOUBLE_EQ(r.S, 3.5);
    EXPECT_EQ(r.V, Sentinella);
    EXPECT_EQ(r.A, Sentinella);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:11"), std::string::npos);
}

TEST_F(CalcolaLeggeTest, NormalisedEvaluationGivesTheUnitRiseWithOrWithoutATable) {
    std::string parametri;
    double x = 0.5, v = -1.0, a = -1.0;
    EXPECT_DOUBLE_EQ(ModLeggi::CalcolaLeggeNormalizzata(x, "ca1", parametri, v, a), 0.25);
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_DOUBLE_EQ(a, 2.0);

    TabellaTratti t;
    v = a = -1.0;
    EXPECT_DOUBLE_EQ(ModLeggi::CalcolaLeggeNormalizzata(x, "ca1", parametri, v, a, &t), 0.25);
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_DOUBLE_EQ(a, 2.0);
    VerificaTratto(t, 0, "x^2", 0.0, 1.0);

    // Outputs the law does not write come back as 0.
    x = 1.2;
    v = a = -1.0;
    EXPECT_EQ(ModLeggi::CalcolaLeggeNormalizzata(x, "har", parametri, v, a), 0.0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(a, 0.0);

    // A refused law gives zeros after its box.
    x = 0.5;
    v = a = -1.0;
    EXPECT_EQ(ModLeggi::CalcolaLeggeNormalizzata(x, "nessuna", parametri, v, a), 0.0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(utente->messaggi.size(), 1u);
}

TEST_F(CalcolaLeggeTest, NumberPrefixRuleAndNumberText) {
    struct {
        const char* testo;
        double valore;
    } letture[] = {
        {"", 0.0}, {"0.25", 0.25}, {" 1 2 ", 12.0}, {"0,5", 0.0}, {"-.5x", -0.5},
        {"'0.2", 0.0}, {"1e-3;", 0.001}, {"\t7\n", 7.0}, {"abc", 0.0}, {"+3-4", 3.0},
    };
    for (const auto& l : letture) EXPECT_DOUBLE_EQ(ModLeggi::LeggiNumero(l.testo), l.valore) << l.testo;

    EXPECT_TRUE(ModLeggi::UgualeAZero("0"));
    EXPECT_TRUE(ModLeggi::UgualeAZero(" 0.0 "));
    EXPECT_FALSE(ModLeggi::UgualeAZero(""));
    EXPECT_FALSE(ModLeggi::UgualeAZero("0-0.5"));
    EXPECT_FALSE(ModLeggi::UgualeAZero("0abc"));

    EXPECT_EQ(ModLeggi::TestoNumero(2.0 / 3.0), " .666666666666667");
    EXPECT_EQ(ModLeggi::TestoNumero(-0.5), "-.5");
    EXPECT_EQ(ModLeggi::TestoNumero(12.0), " 12");
    EXPECT_EQ(ModLeggi::TestoNumero(0.000001), " 1E-06");
    EXPECT_EQ(ModLeggi::TestoNumero(-2.5E+16), "-2.5E+16");
    EXPECT_EQ(ModLeggi::TestoNumero(-0.0), " 0");
}

TEST_F(CalcolaLeggeTest, StartAndEndFractions) {
    struct {
        const char* testo;
        double x1, x2;
        bool predefinite;
    } casi[] = {
        {"", 0.0, 1.0, true},          {"0", 0.0, 1.0, true},          {" 0.0", 0.0, 1.0, true},
        {"0-1", 0.0, 1.0, false},      {"0.2-0.8", 0.2, 0.8, false},   {"+0.2-0.8", 0.2, 0.8, false},
        {"'+0.2-0.8", 0.2, 0.8, false}, {"'0.2-0.8", 0.0, 0.8, false}, {"-0.2-0.8", 0.0, 0.2, false},
        {"+-0.3", 0.0, 0.3, false},    {"-1.5-2", 0.0, 1.0, false},    {"0.8-0.2", 0.2, 0.8, false},
        {"1.5-0.8", 0.8, 1.0, false},  {"0.3-", 0.0, 0.3, false},      {"0.2 - 0.6x", 0.2, 0.6, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const ModLeggi::FrazioniInizioFine f = ModLeggi::LeggiFrazioniInizioFine(c.testo);
        EXPECT_DOUBLE_EQ(f.Inizio, c.x1);
        EXPECT_DOUBLE_EQ(f.Fine, c.x2);
        EXPECT_EQ(f.Predefinite, c.predefinite);
    }
    for (const char* errato : {"0.5", "+0.5", "0.2-0.8+0.9", "abc"}) {
        try {
            ModLeggi::LeggiFrazioniInizioFine(errato);
            ADD_FAILURE() << "no error for " << errato;
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), 5) << errato;
        }
    }
}

} // namespace
