// What the dialogs store, read by the law library as the dialog showed it:
// Dudley's form, the switch point, the spline's data sheet.
#include <gtest/gtest.h>

#include <string>

#include "AmbienteDialoghi.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/FormPolinomiDueValori.h"
#include "lawdialogs/FormPuntoCambio.h"
#include "lawdialogs/FormSpline.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class LettureLibreria : public prova::AmbienteDialoghi {
protected:
    // The displacement of a segment of width 90 and rise 10 at X.
    double Spostamento(const std::string& legge, std::string parametri, double X) {
        spreadsheet::Application a = app;
        const ModLeggi::Applicazione applicazione = &a;
        double s = 0, v = 0, acc = 0, x = X;
        ModLeggi::TabellaTratti tratti;
        EXPECT_TRUE(ModLeggi::CalcolaLegge(applicazione, legge, 0.0, x, 10.0, parametri, "", int16_t{5}, 90.0, 0.0,
                                           0.0, true, s, v, acc, tratti))
            << legge << " " << parametri;
        return s;
    }
};

// The second value as the library reads it: an opening and an unchanged OK
// keep the law's form.
TEST_F(LettureLibreria, FormaDiDudley) {
    for (const char* parametri : {"10|1", "10|2", "10|-1", "10|0", "10|", "6|0.5"}) {
        SCOPED_TRACE(parametri);
        Carica({{90, 10, "Dudley", parametri}});
        Apri(1, {Su<FormDudley>([](FormDudley& d) { d.Command2.UtentePreme(); })});
        for (double X : {0.2, 0.5, 0.8})
            EXPECT_DOUBLE_EQ(Spostamento("Dudley", ParStringa[1], X), Spostamento("Dudley", parametri, X)) << X;
    }
}

// The switch point the slider showed is the one the library takes; an empty
// box or 0 stands for 2/3 in the double cycloid and for 0 in the other law.
TEST_F(LettureLibreria, PuntoDiCambio) {
    Carica({{90, 10, "doppia cicloide", "0.666666666666667"}});
    Apri(1, {Su<FormDoppiaCicloide>([](FormDoppiaCicloide& d) {
             EXPECT_EQ(d.Text1.Text(), "0.667");
             d.Command2.UtentePreme();
         })});
    EXPECT_EQ(ParStringa[1], "0.667");
    EXPECT_NE(Spostamento("doppia cicloide", ParStringa[1], 0.5),
              Spostamento("doppia cicloide", "0.666666666666667", 0.5));

    const struct {
        const char* legge;
        const char* memorizzata;
        const char* equivalente;
    } casi[] = {
        {"doppia cicloide", "", "0.666666666666667"},
        {"doppia cicloide", "0", "0.666666666666667"},
        {"cicloide + armonica", "", "0"},
        {"cicloide + armonica", "0.35abc", "0.35"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + " \"" + c.memorizzata + "\"");
        for (double X : {0.1, 0.5, 0.9})
            // 2/3 itself against its 15-digit text: a few units of the last place apart.
            EXPECT_NEAR(Spostamento(c.legge, c.memorizzata, X), Spostamento(c.legge, c.equivalente, X), 1e-12);
    }
}

// A sheet whose name holds "-" is stored whole and the library reads its points.
TEST_F(LettureLibreria, FoglioDellaSpline) {
    Carica({{90, 10, "spline", "CSpline-0-0-1-1000-DEMO"}});
    spreadsheet::Workbook wb = app.ActiveWorkbook();
    const double punti[][2] = {{0, 0}, {0.3, 0.1}, {0.6, 0.8}, {1, 1}};
    for (const char* nome : {"punti-a-b", "copia"}) {
        spreadsheet::Worksheet foglio = wb.Worksheets().Add(nome);
        for (long r = 0; r < 4; ++r) {
            foglio.Cells(r + 1, 1).Value(punti[r][0]);
            foglio.Cells(r + 1, 2).Value(punti[r][1]);
        }
    }
    Apri(1, {Su<FormSpline>([](FormSpline& d) { Azioni(d, "choose Combo1 = punti-a-b\nclick Command2"); })});
    ASSERT_EQ(ParStringa[1], "CSpline-0--1-1000-punti-a-b");
    for (double X : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(X);
        const double s = Spostamento("spline", ParStringa[1], X);
        EXPECT_DOUBLE_EQ(s, Spostamento("spline", "CSpline-0--1-1000-copia", X));
        EXPECT_NE(s, Spostamento("spline", "CSpline-0--1-1000-DEMO", X));
    }
}

} // namespace
