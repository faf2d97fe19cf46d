// Every workbook the computation saves is opened again and computed again: a
// plate cam and a drum cam at the finest steps the run allows (360,001 steps,
// a result row at every step for the plate cam) are computed, saved, reopened by
// a new host and computed once more, with the same result table.
#include <string>

#include "cam/AiutoCalcolo.h"
#include "support/Sanitizzatori.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

class Riapertura : public ProvaCalcolo {
protected:
    // The rows of the result table in use (K filled from row 9 on).
    static long Righe(const spreadsheet::Worksheet& foglio) {
        long n = 0;
        while (!foglio.Cells(9 + n, 11).Value().IsEmpty()) ++n;
        return n;
    }
    // Computes the cam type at the step, saves, reopens in a new host and
    // computes again: both runs end normally with the same table.
    void CalcolaSalvaRiapri(int tipo, double passo) {
        SCOPED_TRACE(tipo);
        Cartella(tipo);
        for (const char* cella : {"C19", "C20", "C21"}) Cella(cella).Value(passo);
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (Testi().empty() ? "" : Testi()[0]);
        const std::string file = Percorso("camma" + std::to_string(tipo) + ".xlsx");
        cartella.SaveAs(file);
        const spreadsheet::Worksheet prima = cartella.Worksheets("Calcolo ");
        const long righe = Righe(prima);
        const spreadsheet::Valore ultima = prima.Cells(8 + righe, 11).Value();
        const spreadsheet::Valore mezzo = prima.Cells(8 + righe / 2, 12).Value();

        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        cartella = app.Workbooks().Open(file);
        const spreadsheet::Worksheet letto = cartella.Worksheets("Calcolo ");
        EXPECT_EQ(Righe(letto), righe);
        EXPECT_EQ(letto.Cells(8 + righe / 2, 12).Value(), mezzo);
        utente->messaggi.clear();
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale) << (Testi().empty() ? "" : Testi()[0]);
        EXPECT_EQ(Righe(letto), righe);
        EXPECT_EQ(letto.Cells(8 + righe, 11).Value(), ultima);
        EXPECT_EQ(letto.Cells(8 + righe / 2, 12).Value(), mezzo);
        cartella.Save();
    }
};

// The finest step: a plate cam's table of 360,001 rows and a drum cam's of one
// row in five. Under the sanitizers a run of 360,001 steps takes minutes, so
// there the same test runs at fifty times the step (7,201 rows, still several
// slices of the reader); a build without them runs it at the finest step.
#if ROTAVIA_CON_ASAN
constexpr double PassoPiuFine = 0.05;
#else
constexpr double PassoPiuFine = 0.001;
#endif

TEST_F(Riapertura, PassiPiuFiniPianaETamburo) {
    SenzaFasiFinali();
    CalcolaSalvaRiapri(5, PassoPiuFine);
    CalcolaSalvaRiapri(2, PassoPiuFine);
}

} // namespace
