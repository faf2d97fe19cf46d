// Bad data through every law of the catalogue: malformed parameter texts,
// positions far outside the segment and a segment of no width. Whatever a law
// does with them (its refusal, the error report, or a value), the call returns
// and never hands back an infinity or a NaN. Rows not provided yet are skipped.
#include <cmath>
#include <string>

#include "ProvaLeggi.h"
#include "laws/Famiglie.h"

using namespace prova;

namespace {

class CatalogoDatiErratiTest : public LeggiTest {};

bool Accettabile(double v) { return v == Sentinella || std::isfinite(v); }

TEST_F(CatalogoDatiErratiTest, NoLawReturnsInfinityOrNaN) {
    const std::string lungo(5000, '9');
    const std::string parametri[] = {
        "", "0", "-", "+", "--", "+-", "-+", "abc", "1e999", "-1e999", "1e308-1e308", "||", ";;", ",,,,,,,,,,,,,,,",
        "A,A,A,A,A,A", "0.5", "0.5-0.5", "1-1", "0;0", "0|0", "x/0", lungo, "\xff\xfe-\x01", "'", "'+-",
    };
    const double posizioni[] = {0.0, 0.5, 1.0, -3.0, 7.5, 1e6};
    // The segment has no width: start and end abscissa are the same.
    const ModLeggi::Applicazione app = nullptr;
    const std::string precedente = "cicloide";
    const double xInizio = 30.0, xFine = 30.0, diametro = 0.0;
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        const std::string legge(voce.Nomi[0]);
        for (int16_t codice : {int16_t(2), int16_t(5)}) {
            for (const std::string& testo : parametri) {
                for (double posizione : posizioni) {
                    SCOPED_TRACE(::testing::Message() << legge << " [" << testo.substr(0, 20) << "] X=" << posizione
                                                      << " code " << codice);
                    ModLeggi::TabellaTratti tratti;
                    std::string p = testo;
                    double x = posizione, s = Sentinella, v = Sentinella, a = Sentinella;
                    ModLeggi::CalcolaLegge(app, legge, 1.0, x, 2.0, p, precedente, codice, xFine, xInizio, diametro,
                                           true, s, v, a, tratti);
                    EXPECT_TRUE(Accettabile(s)) << s;
                    EXPECT_TRUE(Accettabile(v)) << v;
                    EXPECT_TRUE(Accettabile(a)) << a;
                    for (const ModLeggi::TrattoFormula& t : tratti.Righe) {
                        EXPECT_TRUE(std::isfinite(t.Inizio));
                        EXPECT_TRUE(std::isfinite(t.Fine));
                    }
                }
            }
        }
    }
}

} // namespace
