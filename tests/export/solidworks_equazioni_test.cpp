// "SolidWorks: curve per equazione": the curve texts and the equation file of the
// three cam types, the names and the reuse of what an earlier export made, the
// formula pieces gathered over the whole segment, and the refusals and failures.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "laws/Famiglie.h"
#include "laws/ModLeggi.h"
#include "laws/UsiLeggi.h"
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
    // The rows, from a27 on, as a plate cam (offset 40) exported with no notice:
    // each line of the equation file, read back and worked out by the evaluator
    // at t over its curve's range (inside it: at a bound the law may follow the
    // next piece), is the offset plus the displacement of its row's law there,
    // within 1E-09 mm; the curves of each row cover the row's width.
    void DisegnateComeLeLeggi(const std::vector<Riga>& righe, double a27) {
        constexpr double Offset = 40;
        PiastraCentrata(righe, a27).Range("E6").Value("Camma");
        SolidWorks();
        utente->messaggi.clear();
        ModSolidWorks::EsportaEquazioniSW();
        ASSERT_TRUE(utente->messaggi.empty()) << Testi()[0];
        std::vector<std::string> equazioni;
        {
            std::istringstream file(LeggiFile(FileEquazioni()));
            for (std::string r; std::getline(file, r);) {
                ASSERT_EQ(r.back(), '\r');
                equazioni.push_back(r.substr(0, r.size() - 1));
            }
        }
        const std::vector<Curva> curve = Curve("Camma");
        ASSERT_EQ(curve.size(), equazioni.size());
        std::vector<double> inizi = {a27}, coperto(righe.size(), 0.0);
        for (const Riga& r : righe) inizi.push_back(inizi.back() + r.c);
        for (std::size_t k = 0; k < equazioni.size(); ++k) {
            double ts = 0, te = 0;
            ASSERT_TRUE(ModSolidWorks::ValoreEquazioneSW(curve[k].ts, 0, ts));
            ASSERT_TRUE(ModSolidWorks::ValoreEquazioneSW(curve[k].te, 0, te));
            // The row whose width holds the curve.
            const double mezzo = (ts + te) / 2 * 180 / Pi;
            const std::size_t i = static_cast<std::size_t>(
                std::upper_bound(inizi.begin(), inizi.end(), mezzo) - inizi.begin() - 1);
            ASSERT_LT(i, righe.size()) << equazioni[k];
            const Riga& l = righe[i];
            SCOPED_TRACE(std::string(l.legge) + " [" + l.parametri + "]: " + equazioni[k]);
            coperto[i] += (te - ts) * 180 / Pi;
            for (double q : {0.001, 0.1, 0.3, 0.5, 0.7, 0.9, 0.999}) {
                const double t = ts + (te - ts) * q;
                double valore = 0;
                ASSERT_TRUE(ModSolidWorks::ValoreEquazioneSW(equazioni[k], t, valore));
                double x = (t * 180 / Pi - inizi[i]) / l.c, s = 0, v = 0, a = 0;
                std::string parametri = l.parametri;
                ModLeggi::TabellaTratti tratti;
                tratti.Predisponi();
                const ModLeggi::Applicazione excel = &app;
                ASSERT_TRUE(ModLeggi::CalcolaLegge(excel, l.legge, l.b, x, l.d, parametri, "", 5, inizi[i + 1],
                                                   inizi[i], 0.0, false, s, v, a, tratti));
                EXPECT_NEAR(valore, Offset + s, 1e-9) << "at x = " << x;
            }
        }
        for (std::size_t i = 0; i < righe.size(); ++i)
            EXPECT_NEAR(coperto[i], righe[i].c, 1e-9) << righe[i].legge << " [" << righe[i].parametri << "]";
    }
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

TEST_F(EquazioniSW, ThePlateCamTurnsAsTheComputationReadsH10) {
    // An empty H10 is counterclockwise, as the computation takes it, and so is an
    // unknown text, after the computation's warning; blanks at either end of a
    // word are no part of it.
    struct Caso {
        spreadsheet::Valore h10;
        const char* segno;
        const char* avviso;  // nullptr: none
    };
    const Caso casi[] = {
        {"orario", " 1", nullptr},
        {" orario ", " 1", nullptr},
        {"clockwise ", " 1", nullptr},
        {"antiorario", "-1", nullptr},
        {spreadsheet::Valore(), "-1", nullptr},
        {"  ", "-1", nullptr},
        {"rechts", "-1", "Testo non riconosciuto nella cella H10: \"rechts\"\rLetto come: antiorario"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(spreadsheet::Descrivi(c.h10));
        utente->messaggi.clear();
        const spreadsheet::Worksheet f = PiastraCentrata({{0, 90, 10, "vel. costante"}});
        f.Range("H10").Value(c.h10);
        f.Range("E6").Value("Camma");
        SolidWorks();
        ModSolidWorks::EsportaEquazioniSW();
        const std::vector<Curva> curve = Curve("Camma");
        ASSERT_EQ(curve.size(), 1u);
        EXPECT_EQ(curve[0].y, std::string(c.segno) + "*(40+0+(10)*(((t-(0)*pi/180)/((90)*pi/180))))*SIN(t)");
        if (c.avviso) UnMessaggio(c.avviso, ui::vbExclamation);
        else EXPECT_TRUE(utente->messaggi.empty()) << Testi()[0];
    }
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
namespace {

TEST_F(EquazioniSW, DrumCamThreePassesThenRollerAxisSurfaceChannelAndDevelopment) {
    // A start in exponent form: the range text keeps it, the equations do not.
    Tamburo({{0, 90, 10, "vel. costante"}}, 50, "10", 0.00001);
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    ASSERT_EQ(Testi(), std::vector<std::string>{"Esportazione solidworks terminata"});
    const std::string e = "0+0+(10)*(((t-(1/10^05)*pi/180)/((90)*pi/180)))";
    auto curva = [&](const std::string& r) {
        return std::vector<Curva>{{r + "*COS(t)", e, "-1*" + r + "*SIN(t)", " 1E-05*pi/180", " 90.00001*pi/180", true}};
    };
    EXPECT_EQ(Curve("Profilo interno Cartel1"), curva(" 49.5"));
    EXPECT_EQ(Curve("Profilo esterno Cartel1"), curva(" 60.5"));
    EXPECT_EQ(Curve("Profilo Diametro Primitivo Cartel1"), curva(" 40"));
    // Every pass writes the file anew: one line a piece.
    EXPECT_EQ(LeggiFile(FileEquazioni()), e + "\r\n");
    EXPECT_EQ(FeatureDiTipo("3DProfileFeature"),
              (std::vector<std::string>{"Profilo interno Cartel1", "Profilo esterno Cartel1",
                                        "Profilo Diametro Primitivo Cartel1", "Segmento Cartel1"}));
    // Only the first pass finds a plane to select: the count goes on.
    std::vector<std::string> piani;
    for (const cad::Chiamata& c : r->Chiamate())
        if (c.operazione == "Select2" && c.oggetto.rfind("feature ", 0) == 0) piani.push_back(c.oggetto);
    EXPECT_EQ(piani, (std::vector<std::string>{"feature Piano frontale", "feature Piano frontale"}))
        << "the second is the development's own plane walk";

    // The roller axis at the first result row (K9 = 0, L9 = 3), from the outer
    // to the inner radius, fixed with its two ends.
    const auto& segmento = Feature("Segmento Cartel1")->schizzo->entita;
    ASSERT_EQ(segmento.size(), 3u);
    EXPECT_EQ(segmento[0]->punti, (std::vector<sw::Punto3>{{0.0605, 0.003, -0.0}, {0.0495, 0.003, -0.0}}));
    for (const auto& e : segmento) EXPECT_EQ(e->relazioni, std::vector<std::string>{"sgFIXED"}) << e->nome;
    const auto superficie = Feature("SuperficieAsseRullo Cartel1");
    ASSERT_TRUE(superficie);
    EXPECT_EQ(superficie->tipo, "RefSurface");
    EXPECT_EQ(superficie->profili,
              (std::vector<std::string>{"Segmento Cartel1", "Profilo esterno Cartel1", "Profilo interno Cartel1"}));
    const auto canale = Feature("Canale Cartel1");
    ASSERT_TRUE(canale);
    EXPECT_EQ(canale->tipo, "Thicken");
    EXPECT_EQ(canale->profili, std::vector<std::string>{"SuperficieAsseRullo Cartel1"});
    EXPECT_DOUBLE_EQ(canale->spessore, 0.005);
    EXPECT_TRUE(Feature("TavolaCammaCartel1"));
}

TEST_F(EquazioniSW, ARerunRedrawsTheSketchesKeepsTheSurfaceAndResizesTheChannel) {
    Tamburo({{0, 90, 10, "vel. costante"}});
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    const std::vector<std::string> primaVolta = Documento()->NomiFeature();
    Cella("H12").Value(7.0);
    Cella("D27").Value(20.0);
    r->SvuotaRegistro();
    ModSolidWorks::EsportaEquazioniSW();
    EXPECT_EQ(Documento()->NomiFeature(), primaVolta);
    EXPECT_EQ(Curve("Profilo interno Cartel1").size(), 1u);
    EXPECT_NE(Curve("Profilo interno Cartel1")[0].y.find("(20)"), std::string::npos);
    EXPECT_DOUBLE_EQ(Feature("Canale Cartel1")->spessore, 0.007);
    const std::vector<std::string> o = Operazioni();
    EXPECT_EQ(std::count(o.begin(), o.end(), "InsertLoftRefSurface2"), 0);
    EXPECT_EQ(std::count(o.begin(), o.end(), "FeatureBossThicken"), 0);
    EXPECT_EQ(std::count(o.begin(), o.end(), "ModifyDefinition"), 1);
}

TEST_F(EquazioniSW, DrumCamRadiiOneHundredthOfTheRadiusAtMostHalfAMillimetre) {
    struct Caso {
        double r;
        const char* profondita;
        const char *interno, *esterno;
    };
    const Caso casi[] = {
        {50, "10", " 49.5", " 60.5"}, {60, "", " 59.5", " 60.5"}, {40, "5 mm", " 39.6", " 45.45"},
        {49, "1", " 48.51", " 50.5"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.r);
        Tamburo({{0, 90, 10, "vel. costante"}}, c.r, c.profondita);
        SolidWorks();
        ModSolidWorks::EsportaEquazioniSW();
        const std::string base = cartella.Name();
        EXPECT_EQ(Curve("Profilo interno " + base).at(0).x, std::string(c.interno) + "*COS(t)");
        EXPECT_EQ(Curve("Profilo esterno " + base).at(0).x, std::string(c.esterno) + "*COS(t)");
    }
}

TEST_F(EquazioniSW, BothHalvesOfConstantAccelerationAreDrawn) {
    PiastraCentrata({{0, 100, 10, "acc. costante"}});
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    EXPECT_TRUE(utente->messaggi.empty());
    const std::string xt = "((t-(0)*pi/180)/((100)*pi/180))";
    const std::string e1 = "40+0+(10)*(2*" + xt + "^2)", e2 = "40+0+(10)*(1-2*(1-" + xt + ")^2)";
    EXPECT_EQ(LeggiFile(FileEquazioni()), e1 + "\r\n" + e2 + "\r\n");
    const std::vector<Curva> curve = Curve("Cartel1");
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[0].ts + curve[0].te, " 0*pi/180 50*pi/180");
    EXPECT_EQ(curve[1].ts + curve[1].te, " 50*pi/180 100*pi/180");
}

TEST_F(EquazioniSW, LawsWithoutAFaithfulEquationGetTheNoticeAndAreLeftOut) {
    struct Caso {
        const char* legge;
        const char* parametri;
        const char* perche;
        const char* primaDellAvviso;  // the library's own box, when it shows one
    };
    const Caso casi[] = {
        {"ms", "", "the library gives it no piece", nullptr},
        {"trapezoidale modificata 2", "", "the library gives it no piece", nullptr},
        {"mcv70", "", "the library gives it no piece", nullptr},
        {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", "the library gives it no piece",
         nullptr},
        {"fine", "", "a name the library does not know", "Legge sconosciuta: fine"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + ": " + c.perche);
        PiastraCentrata({{0, 90, 10, "vel. costante"}, {10, 90, 10, c.legge, c.parametri}, {20, 90, 5, "ca1"}})
            .Range("E6")
            .Value("Camma");
        SolidWorks();
        utente->messaggi.clear();
        ModSolidWorks::EsportaEquazioniSW();
        std::vector<std::string> attesi;
        if (c.primaDellAvviso) attesi.push_back(Testi().empty() ? "" : Testi()[0]);
        attesi.push_back(Avviso(c.legge));
        EXPECT_EQ(Testi(), attesi);
        if (c.primaDellAvviso) {
            EXPECT_NE(Testi()[0].find("fine"), std::string::npos) << Testi()[0];
        }
        // The rows before and after are drawn; the segment left out writes no line.
        const std::vector<Curva> curve = Curve("Camma");
        ASSERT_EQ(curve.size(), 2u);
        EXPECT_EQ(curve[1].ts, " 180*pi/180");
        const std::string file = LeggiFile(FileEquazioni());
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2);
    }
}

// A law whose displacement does not scale with the rise cannot be written per
// unit of rise on a row without a rise: the notice, not a flat curve at the
// start displacement.
TEST_F(EquazioniSW, ALawThatIgnoresTheRiseOnARowWithoutRiseGetsTheNotice) {
    for (const char* legge : {"moto armonico semplice", "polinomiale per coefficienti o condizioni al contorno"}) {
        SCOPED_TRACE(legge);
        const char* parametri = std::string(legge) == "moto armonico semplice" ? "2-4" : "0,0.001,2,0,0,0,0,0,0,0,0,0,0,0,0,0";
        PiastraCentrata({{0, 90, 10, "vel. costante"}, {10, 90, 0, legge, parametri}}).Range("E6").Value("Camma");
        SolidWorks();
        utente->messaggi.clear();
        ModSolidWorks::EsportaEquazioniSW();
        EXPECT_EQ(Testi(), std::vector<std::string>{Avviso(legge)});
        EXPECT_EQ(Curve("Camma").size(), 1u);
        // With a rise the same row is drawn.
        Cella("D28").Value(4.0);
        utente->messaggi.clear();
        ModSolidWorks::EsportaEquazioniSW();
        EXPECT_TRUE(utente->messaggi.empty()) << Testi()[0];
        EXPECT_EQ(Curve("Camma").size(), 2u);
    }
}

// Every law of the catalogue that has pieces, each with its usual parameter
// texts, one row after the other: no notice, and each line of "_SW_eq.txt", read
// back and worked out by the evaluator at t over its curve's range, is the
// offset plus the law's own displacement there. The curves of each row cover
// its whole width.
TEST_F(EquazioniSW, EveryLawWithPiecesIsDrawnAsItself) {
    const double a27 = 15, w = 60;
    struct Legge {
        std::string nome, parametri;
        double b, d;
    };
    std::vector<Legge> leggi;
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        for (std::string_view n : voce.Nomi) {
            if (n.empty() || (n != voce.Nomi[0] && !NomeProprio(n)) || SenzaPezzi.count(std::string(n)) > 0) continue;
            const std::vector<std::string>& usuali = UsoDi(std::string(n)).parametri;
            // The first usual texts, and a stretch of the curve where the law takes one.
            for (std::size_t i = 0; i < usuali.size() && i < 3; ++i) {
                const double d = leggi.size() % 2 == 0 ? 10.0 : -6.0;
                leggi.push_back({std::string(n), usuali[i], 2.0 + 0.5 * static_cast<double>(leggi.size() % 7), d});
            }
        }
    }
    ASSERT_LT(leggi.size(), 474u) << "the law rows run from 27 to 500";
    std::vector<Riga> righe;
    for (const Legge& l : leggi) righe.push_back({l.b, w, l.d, l.nome.c_str(), l.parametri.c_str()});
    DisegnateComeLeLeggi(righe, a27);
}

// Each piece's displacement text, worked out by the evaluator at t in its range,
// is the offset plus the law's own displacement at that abscissa.
TEST_F(EquazioniSW, EveryDrawnEquationGivesTheLawsDisplacement) {
    struct Caso {
        const char* legge;
        const char* parametri;
    };
    const Caso casi[] = {{"cicloide", ""},        {"armonica", ""},          {"acc. costante", ""},
                         {"polin. 3-4-5", ""},    {"doppia cicloide 2/3 - 1/3", ""}, {"Norvelt 3-5", ""},
                         {"trapezoidale modificata", ""}, {"utente", "3*x^2-2*x^3"}, {"polin. 5° grado inversa", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.legge);
        DisegnateComeLeLeggi({{5, 75, -12, c.legge, c.parametri}}, 20);
    }
}

TEST_F(EquazioniSW, RefusalsComeBeforeAnythingIsDrawn) {
    struct Caso {
        int tipo;
        const char* punteria;
        const char* k6;
        bool solidWorks;
        std::string testo;
        int icona;
        std::string titolo;
    };
    const std::string impossibile = "Impossibile esportare";
    const std::string vecchi = "I risultati su excel non corrispondono ai dati.\r\nE' necessario ricalcolare.";
    const Caso casi[] = {
        {6, "", "", true, impossibile, ui::vbExclamation, "Rotavia"},
        {0, "", "", true, impossibile, ui::vbExclamation, "Rotavia"},
        {13, "", "", true, impossibile, ui::vbExclamation, "Rotavia"},
        {5, "punteria a coltello", "", true, impossibile, ui::vbExclamation, "Rotavia"},
        // The cam type is looked at first.
        {8, "", "!", true, impossibile, ui::vbExclamation, "Rotavia"},
        // Stale results: SolidWorks is not even looked up.
        {7, "", "!", false, vecchi, ui::vbExclamation, "Rotavia -> Solidworks"},
        {5, "punteria a rotella centrata", "!", true, vecchi, ui::vbExclamation, "Rotavia -> Solidworks"},
        // No SolidWorks running: the common error report.
        {2, "", "", false, Rapporto(429, "ActiveX component can't create object"), ui::vbExclamation, "Errore!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.k6);
        const spreadsheet::Worksheet f = Foglio(c.tipo, 0, {{0, 90, 10, "vel. costante"}});
        f.Range("H9").Value(c.punteria);
        f.Range("K6").Value(c.k6);
        r.reset();
        sw::RegistrazioneSolidWorks::RevocaInEsecuzione();
        if (c.solidWorks) SolidWorks();
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        ModSolidWorks::EsportaEquazioniSW();
        UnMessaggio(c.testo, c.icona, c.titolo);
        if (r) {
            EXPECT_TRUE(r->Chiamate().empty());
        }
        EXPECT_FALSE(std::filesystem::exists(FileEquazioni()));
    }
}

TEST_F(EquazioniSW, NoPartOrASketchOpenInSolidWorks) {
    PiastraCentrata({{0, 90, 10, "vel. costante"}});
    SolidWorks();
    r->ChiudiDocumenti();
    parte.reset();
    ModSolidWorks::EsportaEquazioniSW();
    UnMessaggio("Impossibile trovare la parte attiva di solidworks.\r\nCaricare o creare un file di parte e ripetere "
                "l'operazione.",
                ui::vbCritical);

    utente->messaggi.clear();
    SolidWorks();
    sw::Applicazione app = r->App();
    app.ActiveDoc().SketchManager().Insert3DSketch(true);
    r->SvuotaRegistro();
    ModSolidWorks::EsportaEquazioniSW();
    UnMessaggio("Errore: impossibile esportare mentre c'è uno schizzo attivo.", ui::vbCritical);
    EXPECT_EQ(Operazioni(), (std::vector<std::string>{"ActiveDoc", "GetActiveSketch2"}));
    EXPECT_FALSE(std::filesystem::exists(FileEquazioni()));
}

TEST_F(EquazioniSW, BadCellsGoToTheCommonErrorReportWithTheFileClosed) {
    const int liberoPrima = runtime::NumeroFileLibero();
    // A text in a width: the pass has opened the file and drawn the row before.
    const spreadsheet::Worksheet f = PiastraCentrata({{0, 90, 10, "vel. costante"}, {10, 90, 0, "sosta"}});
    f.Range("C28").Value("novanta");
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:13"), std::string::npos) << utente->messaggi[0].testo;
    EXPECT_EQ(runtime::NumeroFileLibero(), liberoPrima);
    EXPECT_EQ(LeggiFile(FileEquazioni()), "40+0+(10)*(((t-(0)*pi/180)/((90)*pi/180)))\r\n");

    // A text in A2: nothing else happens.
    utente->messaggi.clear();
    ModWin32::UltimoErrore = 0;
    f.Range("A2").Value("cinque");
    r->SvuotaRegistro();
    ModSolidWorks::EsportaEquazioniSW();
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:13"), std::string::npos) << utente->messaggi[0].testo;
    EXPECT_TRUE(r->Chiamate().empty());
}

TEST_F(EquazioniSW, AnEmptyFirstLawGivesEmptySketchesAndAnEmptyFile) {
    Tamburo({});
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    EXPECT_EQ(LeggiFile(FileEquazioni()), "");
    for (const char* nome : {"Profilo interno Cartel1", "Profilo esterno Cartel1", "Profilo Diametro Primitivo Cartel1"})
        EXPECT_TRUE(Feature(nome)->schizzo->entita.empty()) << nome;
    // No piece on either profile: the roller axis runs at the radius 0.
    EXPECT_EQ(Feature("Segmento Cartel1")->schizzo->entita[0]->punti,
              (std::vector<sw::Punto3>{{0, 0.003, -0.0}, {0, 0.003, -0.0}}));
}

TEST_F(EquazioniSW, TheRecordDrawsEachCurveFromItsEquation) {
    PiastraCentrata({{0, 90, 10, "vel. costante"}});
    SolidWorks();
    ModSolidWorks::EsportaEquazioniSW();
    const auto figure = r->Figure(sw::RegistrazioneSolidWorks::Gruppo(*Documento(), "Cartel1"));
    ASSERT_EQ(figure.size(), 1u);
    ASSERT_GT(figure[0].punti.size(), 10u);
    // From (40, 0) at t = 0 to (0, 50) at a quarter turn, every point at
    // the pitch radius 40 + 10 t / (pi/2).
    EXPECT_NEAR(figure[0].punti.front().x, 40, 1e-9);
    EXPECT_NEAR(figure[0].punti.back().y, 50, 1e-9);
    for (const auto& p : figure[0].punti) {
        const double t = std::atan2(p.y, p.x);
        EXPECT_NEAR(std::hypot(p.x, p.y), 40 + 10 * t / (Pi / 2), 1e-9);
    }
}

} // namespace
