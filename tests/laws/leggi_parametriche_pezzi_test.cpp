// The formula pieces that the parametric laws hand back: each piece, read by
// the expression evaluator as the equation export reads it, gives the law's own
// normalised displacement over its stretch.
#include <gtest/gtest.h>

#include "ChiamataLegge.h"

namespace provaleggi {
namespace {

struct CasoPezzi {
    const char* legge;
    const char* parametri;
    const char* precedente;
    double tolleranza;
    double scala = 3.0;  // the rise
};

class PezziParametrici : public ProvaLegge, public ::testing::WithParamInterface<CasoPezzi> {};

TEST_P(PezziParametrici, OgniPezzoDaLoSpostamentoDellaLegge) {
    const CasoPezzi& k = GetParam();
    ChiamataLegge c{k.legge, k.parametri, 2.0, 0.5, 3.0};
    c.Precedente = k.precedente;
    ASSERT_TRUE(c.Esegui());
    const ModLeggi::TabellaTratti pezzi = c.Tratti;
    int letti = 0;
    for (int riga = 0; riga < ModLeggi::TabellaTratti::NumeroRighe; ++riga) {
        const ModLeggi::TrattoFormula& p = pezzi[riga];
        if (p.Formula.empty() || p.Inizio == p.Fine) continue;
        ++letti;
        for (double f : {0.0, 0.13, 0.5, 0.77, 1.0}) {
            c.X = p.Inizio + f * (p.Fine - p.Inizio);
            SCOPED_TRACE(::testing::Message() << "row " << riga << " x=" << c.X << " " << p.Formula);
            ASSERT_TRUE(c.Esegui());
            EXPECT_NEAR(ModLeggi::ValorePezzo(p.Formula, c.X), (c.S - 2.0) / k.scala, k.tolleranza);
        }
    }
    EXPECT_GT(letti, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PezziParametrici,
    ::testing::Values(CasoPezzi{"polin. P9 (BB, BM)", "0;0", "", 1e-12},
                      CasoPezzi{"polin. P9 (BB, BM)", "120;-30", "", 1e-12},
                      CasoPezzi{"Dudley 2-10-12-14", "", "", 1e-12},
                      CasoPezzi{"Dudley 2-10-12-14", "", "Dudley 2-10-12-14", 1e-12},
                      CasoPezzi{"Dudley", "10|1", "", 1e-12},
                      CasoPezzi{"Dudley", "7.5|0", "", 1e-12},
                      CasoPezzi{"Peisekah 5-6-7-8-9-10-11", "", "", 1e-11},
                      // the zones meet up to the rounding of their constants
                      CasoPezzi{"Norvelt 3-5", "", "", 1e-6},
                      CasoPezzi{"polin. 7° grado con condizioni su V,A,J", "0,0,0,0,0,0", "", 1e-12},
                      CasoPezzi{"polin. 7° grado con condizioni su V,A,J", "A,A,1,0.5,A,A", "", 1e-12},
                      CasoPezzi{"polin. per punto intermedio", "0.1;0.75", "", 1e-10},
                      // the stored polynomial in its own abscissa, written per unit of rise
                      CasoPezzi{"polinomiale per coefficienti o condizioni al contorno",
                                "0,0.5,2,3,1.5,0,0,0,0,0,0,0,0,0,0,0", "", 1e-12}));

} // namespace
} // namespace provaleggi
