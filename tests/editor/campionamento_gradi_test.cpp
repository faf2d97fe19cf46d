// The motion sampled at every whole degree: each entry of Vettore360 against the
// laws' closed forms, the later segment on a boundary, the abscissae that no
// law covers left as they were, and a segment without width.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/ErroreRuntime.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

constexpr double Pi = 3.14159265358979;
// What the test puts into the vector before a sampling: an entry that keeps it
// was not written.
constexpr double NonScritto = -777;

using Legge = std::function<double(double X, double h)>;
const Legge Cicloide = [](double X, double h) { return h * (X - std::sin(2 * Pi * X) / (2 * Pi)); };
const Legge Armonica = [](double X, double h) { return h * (1 - std::cos(Pi * X)) / 2; };
const Legge Sosta = [](double, double) { return 0.0; };

struct Tratto {
    double larghezza, alzata;
    const char* legge;   // as the law table holds it
    Legge formula;       // empty: a row without a law
};

// The displacement at a whole degree as the sampling defines it: the last
// segment that holds x (both ends closed) and has a law; none outside them.
std::optional<double> Atteso(const std::vector<Tratto>& tratti, int x) {
    std::optional<double> valore;
    double inizio = 0, s0 = 0;
    for (const Tratto& t : tratti) {
        if (t.formula && inizio <= x && x <= inizio + t.larghezza)
            valore = s0 + t.formula((x - inizio) / t.larghezza, t.alzata);
        inizio += t.larghezza;
        s0 += t.alzata;
    }
    return valore;
}

class CampionamentoGradi : public prova::AmbienteEditor {
protected:
    FormLeggi& CaricaTratti(const std::vector<Tratto>& tratti) {
        std::vector<RigaLegge> righe;
        for (const Tratto& t : tratti) righe.push_back({t.larghezza, t.alzata, t.legge, ""});
        return Carica(righe);
    }
};

TEST_F(CampionamentoGradi, OgniGradoDalleFormuleDelleLeggi) {
    const struct Caso {
        const char* nome;
        std::vector<Tratto> tratti;
    } casi[] = {
        {"one cycloid over the turn", {{360, 10, "cicloide", Cicloide}}},
        {"rise, dwell, return",
         {{90, 12, "cicloide", Cicloide}, {90, 0, "sosta", Sosta}, {180, -12, "armonica", Armonica}}},
        {"a motion shorter than the turn", {{200, 5, "cicloide", Cicloide}}},
        {"a heading row in the middle",
         {{100, 4, "cicloide", Cicloide},
          {100, 3, "--- CURVE TRIGONOMETRICHE DI BASE ---", {}},
          {160, -7, "cicloide", Cicloide}}},
        {"segments ending between whole degrees",
         {{90.5, 2, "armonica", Armonica}, {89.25, 3, "cicloide", Cicloide}, {100, -5, "armonica", Armonica}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FormLeggi& e = CaricaTratti(c.tratti);
        Vettore360.fill(NonScritto);
        e.SalvaVettore360();
        for (int x = 0; x <= 360; ++x) {
            const std::optional<double> atteso = Atteso(c.tratti, x);
            ASSERT_NEAR(Vettore360[static_cast<std::size_t>(x)], atteso.value_or(NonScritto), 1e-9) << "x = " << x;
        }
        EXPECT_EQ(Vettore360[361], NonScritto) << "the entry past 360 is never written";
        // Nothing in the rows changed, so a second sampling gives the same vector.
        const auto prima = Vettore360;
        Vettore360.fill(NonScritto);
        e.SalvaVettore360();
        for (int x = 0; x <= 360; ++x)
            EXPECT_EQ(Vettore360[static_cast<std::size_t>(x)], prima[static_cast<std::size_t>(x)]) << x;
    }
}

// The parametric laws through the editor's OK: the table goes to the sheet with
// its text marks, and the motion sampled at every degree is the one the laws give
// with the parameter strings as the sheet keeps them, the computation's reading.
struct CasoParametrico {
    const char* legge;
    const char* parametri;
};

const CasoParametrico LeggiParametriche[] = {
    {"doppia cicloide", "0.4"},
    {"cicloide + armonica", "0.3"},
    {"Dudley", "10|0"},
    {"moto armonico semplice", "2-4"},
    {"polin. per punto intermedio", "45;0.75"},
    {"doppia cicloide", "'0.25"},  // a mark typed by the designer is the sheet's too
};

// The law alone over 0 to 360 with a rise of 10, at whole degrees.
std::vector<double> MotoDellaLegge(const std::string& legge, const std::string& parametri, double diametro) {
    ModLeggi::TabellaTratti tratti;
    std::vector<double> moto;
    for (int x = 0; x <= 360; ++x) {
        double X = x / 360.0, S = 0, V = 0, A = 0;
        std::string p = parametri;
        tratti.Predisponi();
        EXPECT_TRUE(ModLeggi::CalcolaLegge(nullptr, legge, 0.0, X, 10.0, p, "", 5, 360.0, 0.0, diametro, false, S, V,
                                           A, tratti));
        moto.push_back(S);
    }
    return moto;
}

TEST_F(CampionamentoGradi, DopoOkLeLeggiParametricheComeLeLeggeIlCalcolo) {
    for (const CasoParametrico& c : LeggiParametriche) {
        SCOPED_TRACE(std::string(c.legge) + " " + c.parametri);
        utente->messaggi.clear();
        spreadsheet::Workbook wb;
        ConEditor({{360.0, 10.0, c.legge, c.parametri}}, [&](FormLeggi& e) {
            wb = app.ActiveWorkbook();
            Vettore360.fill(NonScritto);
            e.Command3.UtentePreme();
        });
        EXPECT_EQ(Messaggi(), std::vector<std::string>{});
        // What the computation reads from column F.
        const std::string foglio = Calcolo(wb).Range("F27").Value().ComeTesto();
        EXPECT_EQ(foglio, std::string(c.parametri).substr(c.parametri[0] == '\'' ? 1 : 0));
        const std::vector<double> atteso = MotoDellaLegge(c.legge, foglio, DiametroRiferimento.ComeNumero());
        for (int x = 0; x <= 360; ++x)
            ASSERT_NEAR(Vettore360[static_cast<std::size_t>(x)], atteso[static_cast<std::size_t>(x)], 1e-12)
                << "x = " << x;
    }
}

// A segment of no width on a sampled degree has no position inside it: the
// sampling raises, for its caller to report.
TEST_F(CampionamentoGradi, TrattoSenzaLarghezzaSolleva) {
    FormLeggi& e = CaricaTratti({{90, 3, "cicloide", Cicloide}, {0, 1, "cicloide", Cicloide}, {270, -4, "armonica", Armonica}});
    EXPECT_THROW(e.SalvaVettore360(), runtime::ErroreRuntime);
}

} // namespace
