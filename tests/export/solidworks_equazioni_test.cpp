// "SolidWorks: curve per equazione": the curve texts and the equation file of the
// three cam types, the names and the reuse of what an earlier export made, the
// formula pieces gathered over the whole segment, and the refusals and failures.
#include <cmath>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/FileTesto.h"
#include "platform/ui/Utente.h"
#include "services/ModWin32.h"

namespace {

using namespace prova;

constexpr double Pi = 3.14159265358979;

struct Riga {
    double b, c, d;
    const char* legge;
    const char* parametri = "";
};

// An equation curve as the export gave it.
struct Curva {
    std::string x, y, z, ts, te;
    bool piana;
    friend bool operator==(const Curva&, const Curva&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Curva& c) {
        return o << "{" << c.x << " | " << c.y << " | " << c.z << " | " << c.ts << " | " << c.te << " | " << c.piana
                 << "}";
    }
};

class EquazioniSW : public ProvaSolidWorks {
protected:
    void SetUp() override {
        ProvaSolidWorks::SetUp();
        sw::ImpostaValutatoreEquazioni(ModSolidWorks::ValoreEquazioneSW);
        ModWin32::UltimoErrore = 0;
    }
    void TearDown() override {
        sw::ImpostaValutatoreEquazioni({});
        ProvaSolidWorks::TearDown();
    }
    // A computation sheet of the cam type with the law rows from row 27.
    spreadsheet::Worksheet Foglio(int tipo, double a27, const std::vector<Riga>& righe) {
        const spreadsheet::Worksheet f = FoglioDiCalcolo(tipo);
        f.Range("A27").Value(a27);
        long r = 27;
        for (const Riga& l : righe) {
            f.Cells(r, 2).Value(l.b);
            f.Cells(r, 3).Value(l.c);
            f.Cells(r, 4).Value(l.d);
            f.Cells(r, 5).Value(l.legge);
            f.Cells(r, 6).Value(l.parametri);
            ++r;
        }
        return f;
    }
    spreadsheet::Worksheet PiastraCentrata(const std::vector<Riga>& righe, double a27 = 0) {
        const spreadsheet::Worksheet f = Foglio(5, a27, righe);
        f.Range("H9").Value("punteria a rotella centrata");
        f.Range("H10").Value("orario");
        f.Range("H12").Value(40.0);
        return f;
    }
    // A drum cam: radius, groove depth (a text), pitch diameter, a short result
    // table so that the development can be drawn.
    spreadsheet::Worksheet Tamburo(const std::vector<Riga>& righe, double r = 50, const std::string& profondita = "10",
                                   double a27 = 0) {
        const spreadsheet::Worksheet f = Foglio(2, a27, righe);
        f.Range("H9").Value(r);
        f.Range("H11").Value("antiorario");
        f.Range("H12").Value(5.0);
        f.Range("H15").Value(profondita);
        f.Range("H23").Value(80.0);
        for (long i = 0; i < 3; ++i)
            for (long c : {11L, 12L, 20L, 23L, 24L, 25L, 26L}) f.Cells(9 + i, c).Value(double(i + (c == 11 ? 0 : 3)));
        return f;
    }
    std::string FileEquazioni() const { return ModPrincipale::NomeFileUscita(cartella.FullName(), "_SW_eq.txt"); }
    // The equation curves of a sketch, in order.
    std::vector<Curva> Curve(const std::string& schizzo) const {
        std::vector<Curva> curve;
        const auto f = Feature(schizzo);
        if (!f || !f->schizzo) {
            ADD_FAILURE() << "no sketch " << schizzo;
            return curve;
        }
        for (const auto& e : f->schizzo->entita)
            if (e->equazione) {
                const auto& q = *e->equazione;
                curve.push_back({q.x, q.y, q.z, q.inizio, q.fine, q.piana});
                EXPECT_EQ(e->relazioni, std::vector<std::string>{"sgFIXED"});
                EXPECT_TRUE(q.b1 && q.b2 && q.n1 == 0 && q.n2 == 0 && q.n3 == 0);
            }
        return curve;
    }
};

std::string Avviso(const std::string& legge) {
    return "La legge " + legge + " non è ancora disponibile come equazione parametrica per solidworks";
}

TEST_F(EquazioniSW, PlateCamPitchCurveInPolarFormAndItsFile) {
    // Constant velocity, then a rise of 1E-05 mm: its exponent form becomes a
    // power of ten in the texts.
    PiastraCentrata({{0, 90, 10, "vel. costante"}, {10, 90, 0.00001, "vel. costante"}});
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    EXPECT_TRUE(utente->messaggi.empty()) << Testi()[0];
    const std::string e1 = "40+0+(10)*(((t-(0)*pi/180)/((90)*pi/180)))";
    const std::string e2 = "40+10+(1/10^05)*(((t-(90)*pi/180)/((90)*pi/180)))";
    EXPECT_EQ(Curve("Cartel1"), (std::vector<Curva>{
                                    {"(" + e1 + ")*COS(t)", " 1*(" + e1 + ")*SIN(t)", "", " 0*pi/180", " 90*pi/180", false},
                                    {"(" + e2 + ")*COS(t)", " 1*(" + e2 + ")*SIN(t)", "", " 90*pi/180", " 180*pi/180", false},
                                }));
    EXPECT_EQ(LeggiFile(FileEquazioni()), e1 + "\r\n" + e2 + "\r\n");
    EXPECT_EQ(Feature("Cartel1")->schizzo->piano, "Piano frontale");
    EXPECT_EQ(Feature("Cartel1")->tipo, "ProfileFeature");
    EXPECT_FALSE(Documento()->schizzoInModifica);
}

TEST_F(EquazioniSW, CounterClockwisePlateCamMirrorsAndE6NamesTheSketch) {
    const spreadsheet::Worksheet f = PiastraCentrata({{0, 90, 10, "vel. costante"}});
    f.Range("H10").Value("antiorario");
    f.Range("E6").Value("Camma A");
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    const std::vector<Curva> curve = Curve("Camma A");
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].y, "-1*(40+0+(10)*(((t-(0)*pi/180)/((90)*pi/180))))*SIN(t)");
    // Another name in E6 gives a second sketch beside the first.
    f.Range("E6").Value("Camma B");
    ModSolidWorks::EsportaEquazioniSW();
    EXPECT_EQ(FeatureDiTipo("ProfileFeature"), (std::vector<std::string>{"Camma A", "Camma B"}));
}

TEST_F(EquazioniSW, CylinderCamTwoCurvesAPieceOnTheTwoRadii) {
    const spreadsheet::Worksheet f = Foglio(7, 10, {{0, 90, 20, "vel. costante"}, {20, 120, 0, "sosta"}});
    f.Range("H9").Value(100.0);
    f.Range("H13").Value(60.0);
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    EXPECT_TRUE(utente->messaggi.empty());
    const std::string e1 = "0+0+(20)*(((t-(10)*pi/180)/((90)*pi/180)))";
    // The dwell's piece is "0"; the walk adds the widths: 100 to 220 degrees.
    const std::string e2 = "0+20+(0)*(0)";
    auto due = [](const std::string& e, const std::string& ts, const std::string& te) {
        return std::vector<Curva>{
            {" 50*SIN(pi/180*(" + e + "))", " 50*COS(pi/180*(" + e + "))", "t*180/pi", ts, te, true},
            {" 30*SIN(pi/180*(" + e + "))", " 30*COS(pi/180*(" + e + "))", "t*180/pi", ts, te, true}};
    };
    std::vector<Curva> attese = due(e1, " 10*pi/180", " 100*pi/180");
    for (const Curva& c : due(e2, " 100*pi/180", " 220*pi/180")) attese.push_back(c);
    EXPECT_EQ(Curve("CammaEq 1"), attese);
    EXPECT_EQ(Feature("CammaEq 1")->tipo, "3DProfileFeature");
    EXPECT_EQ(LeggiFile(FileEquazioni()), e1 + "\r\n" + e2 + "\r\n");
}

} // namespace
