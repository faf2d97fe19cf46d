// The polynomial law dialog: the quintic from boundary conditions, the lift of a
// free polynomial, the start velocity from the previous segment, what OK
// stores and Annulla leaves; and, over random segments and conditions, that
// the boxes meet the six conditions and the stored string reaches the rise.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModFormPolinomio.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/FormPolinomiale.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

// This law name is used both as the row's law in `Carica` and as the law passed to
// `ModLeggi::CalcolaLegge`.
constexpr const char* Polinomiale = "polinomiale per coefficienti o condizioni al contorno";

// Reads the leading number of a box's text, so the coefficients and exponents shown can be
// compared as numbers.
double Num(const std::string& t) { return runtime::NumeroIniziale(t); }

// Returns the five pairs in the order c1, e1, c2, e2, …, c5, e5, which is the layout the `coppie`
// vectors in the cases use.
std::vector<std::string> Coppie(FormPolinomiale& d) {
    std::vector<std::string> v;
    for (int i = 1; i <= 5; ++i) {
        v.push_back(d.Text1(i).Text());
        v.push_back(d.Text2(i).Text());
    }
    return v;
}

class Polinomio : public prova::AmbienteDialoghi {
protected:
    // Segment 2 of the polynomial law after a constant-velocity segment of
    // velocity 0.5 (10 wide, rising 5), its record as given.
    FormLeggi& Segmento2(double b, double h, const PolinomioLegge& p, bool raccordo = false) {
        // Segment 1 is 10 wide and rises 5, a velocity of 0.5 per unit of abscissa, which the
        // fitting tests expect as the start velocity.
        FormLeggi& e = Carica({{10, 5, "vel. costante", ""}, {b, h, Polinomiale, ""}});
        // The record, flag and string are written after `Carica`, so the dialog opens on these
        // values rather than on what loading the row left.
        Polinomi[2] = p;
        RaccordoPrecedente[2] = raccordo;
        // The string is built from the same record, so the record and the string agree when the
        // dialog opens.
        ParStringa[2] = TestoPolinomio(p);
        return e;
    }
    // Gives a record in boundary-condition mode with the given end velocities and accelerations;
    // every other field keeps its default.
    static PolinomioLegge AlContorno(double v0 = 0, double a0 = 0, double v1 = 0, double a1 = 0) {
        PolinomioLegge p;
        p.Condizioni = true;
        p.V0 = v0;
        p.A0 = a0;
        p.V1 = v1;
        p.A1 = a1;
        return p;
    }
};

// For zero conditions the quintic is 10x^3 - 15x^4 + 6x^5 on unit width and rise. On width 2 each
// coefficient is divided by 2^e: 10/8 = 1.25, 15/16 = 0.9375, 6/32 = 0.1875.
TEST_F(Polinomio, QuinticaDalleCondizioni) {
    const struct {
        const char* caso;
        double b, h;
        PolinomioLegge p;
        std::vector<std::string> coppie;
    } casi[] = {
        {"unit", 1, 1, AlContorno(), {"0", "1", "0", "2", "10", "3", "-15", "4", "6", "5"}},
        {"width 2", 2, 1, AlContorno(), {"0", "1", "0", "2", "1.25", "3", "-0.9375", "4", "0.1875", "5"}},
        // The start pair comes from v0 and a0 alone.
        {"start conditions", 7, 3, AlContorno(0.5, 3), {}},
        {"width 0 shown as 1", 0, 1, AlContorno(), {"0", "1", "0", "2", "10", "3", "-15", "4", "6", "5"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Segmento2(c.b, c.h, c.p);
        // Condition mode shows Option2, lets the rise be typed, locks the coefficient boxes and
        // shows v0. Check1 is enabled because segment 2 has a previous segment.
        Apri(2, {Su<FormPolinomiale>([&](FormPolinomiale& d) {
                 EXPECT_TRUE(d.Option2.Value());
                 EXPECT_TRUE(d.h.Enabled());
                 EXPECT_FALSE(d.Text1(3).Enabled());
                 EXPECT_TRUE(d.v0.Visible());
                 EXPECT_TRUE(d.Check1.Enabled());
                 if (!c.coppie.empty()) {
                     EXPECT_EQ(Coppie(d), c.coppie);
                 }
                 // With exponents starting at 1, y'(0) = c1 and y''(0) = 2·c2. For v0 = 0.5 and a0
                 // = 3 the first coefficients read "0.5" and "1.5".
                 EXPECT_EQ(d.Text1(1).Text(), runtime::FormaGenerale(c.p.V0));
                 EXPECT_EQ(d.Text1(2).Text(), runtime::FormaGenerale(c.p.A0 / 2));
                 d.Command1.UtentePreme();
                 // A leading "'-1," marks condition mode in the stored string; free mode starts
                 // with "'0,".
                 EXPECT_EQ(ParStringa[2].substr(0, 4), "'-1,");
                 EXPECT_TRUE(Polinomi[2].Condizioni);
             })});
    }
}

// In free mode the rise is recomputed as the sum of c·b^e. For b = 3 that is 1·3 + 2·9 = 21; for b
// = 5 it is 4·1 + 1·5 = 9.
TEST_F(Polinomio, AlzataDelPolinomioLibero) {
    const struct {
        const char* caso;
        const char* b;
        std::vector<std::string> coppie; // c1, e1, c2, e2, ...; the rest empty
        const char* h;
    } casi[] = {
        {"two pairs, empty pairs add nothing", "3", {"1", "1", "2", "2"}, "21"},
        {"zero exponent", "5", {"4", "0", "1", "1"}, "9"},
        // Powers that cannot be taken leave the lift as it was.
        {"negative width, fractional exponent", "-2", {"1", "0.5"}, "9"},
        {"zero width, negative exponent", "0", {"1", "-1"}, "9"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        PolinomioLegge p;
        p.Coefficiente1 = 1;
        p.Esponente1 = 2;
        // The record opens as x^2 on width 3, so the rise box starts at 9, which the last two
        // cases keep.
        Segmento2(3, 9, p);
        Apri(2, {Su<FormPolinomiale>([&](FormPolinomiale& d) {
                 EXPECT_TRUE(d.Option1.Value());
                 EXPECT_FALSE(d.h.Enabled());
                 EXPECT_FALSE(d.v0.Visible());
                 EXPECT_FALSE(d.Check1.Enabled());
                 EXPECT_EQ(d.Text1(1).Text(), "1");
                 EXPECT_EQ(d.Text2(1).Text(), "2");
                 EXPECT_EQ(d.h.Text(), "9");
                 for (int i = 1; i <= 5; ++i) {
                     // Pair i takes entries 2(i-1) and 2(i-1)+1 of `coppie`; entries past its end
                     // blank the box.
                     const std::size_t k = 2 * static_cast<std::size_t>(i - 1);
                     d.Text1(i).SetText(k < c.coppie.size() ? c.coppie[k] : "");
                     d.Text2(i).SetText(k + 1 < c.coppie.size() ? c.coppie[k + 1] : "");
                 }
                 d.b.SetText(c.b);
                 // Enter in the width box is what triggers the rise recompute checked next.
                 Azioni(d, "enter b");
                 EXPECT_EQ(d.h.Text(), c.h);
                 d.Command1.UtentePreme();
                 EXPECT_EQ(ParStringa[2].substr(0, 3), "'0,");
                 EXPECT_FALSE(Polinomi[2].Condizioni);
             })});
    }
}

TEST_F(Polinomio, VelocitaInizialeDalTrattoPrecedente) {
    const struct {
        const char* caso;
        RigaLegge precedente;
        const char* v0;
    } casi[] = {
        {"constant velocity", {10, 5, "vel. costante", ""}, "0.5"},
        {"catalogue heading", {10, 0, "--- CURVE POLINOMIALI ---", ""}, "0"},
        // Without a velocity per unit of abscissa v0 keeps what it held.
        {"previous width 0", {0, 5, "vel. costante", ""}, "0.25"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Carica({c.precedente, {4, 1, Polinomiale, ""}});
        // The record's own v0 of 0.25 is what remains when the previous segment gives no velocity,
        // as in the width-0 case.
        Polinomi[2] = AlContorno(0.25);
        Apri(2, {Su<FormPolinomiale>([&](FormPolinomiale& d) {
                 // The click sets `RaccordoPrecedente` at once, before OK, and copies the previous
                 // segment's velocity into v0 and the first coefficient.
                 d.Check1.UtenteClicca();
                 EXPECT_TRUE(RaccordoPrecedente[2]);
                 EXPECT_EQ(d.v0.Text(), c.v0);
                 EXPECT_EQ(d.Text1(1).Text(), c.v0);
                 d.Command1.UtentePreme();
                 EXPECT_TRUE(Polinomi[2].Raccordo);
                 // With the fitting flag on, the stored string ends in ",-1".
                 EXPECT_EQ(ParStringa[2].substr(ParStringa[2].size() - 3), ",-1");
             })});
        // The flag set by the click survives the dialog's close after OK.
        EXPECT_TRUE(RaccordoPrecedente[2]);
    }
}

// Annulla puts the flag back as it was before the opening; the record and the
// string stay.
TEST_F(Polinomio, AnnullaRipristinaIlRaccordo) {
    // Both starting states are tried: the click flips the flag, and Annulla must put it back
    // either way.
    for (bool prima : {false, true}) {
        SCOPED_TRACE(prima);
        Segmento2(4, 1, AlContorno(0.25), prima);
        const std::string stringa = ParStringa[2];
        Apri(2, {Su<FormPolinomiale>([&](FormPolinomiale& d) {
                 d.Check1.UtenteClicca();
                 EXPECT_NE(RaccordoPrecedente[2], prima);
                 d.Command2.UtentePreme();
                 EXPECT_EQ(RaccordoPrecedente[2], prima);
                 EXPECT_EQ(ParStringa[2], stringa);
             })});
        EXPECT_EQ(RaccordoPrecedente[2], prima);
        // Annulla leaves the record's v0 unchanged.
        EXPECT_DOUBLE_EQ(Polinomi[2].V0, 0.25);
    }
}

TEST_F(Polinomio, PrimoTrattoSenzaRaccordo) {
    // A single row has no previous segment, so fitting is refused even when the record and flag
    // ask for it.
    Carica({{4, 1, Polinomiale, ""}});
    Polinomi[1] = AlContorno();
    Polinomi[1].Raccordo = true;
    RaccordoPrecedente[1] = true;
    Apri(1, {Su<FormPolinomiale>([](FormPolinomiale& d) {
             EXPECT_FALSE(d.Check1.Enabled());
             EXPECT_EQ(d.Check1.Value(), ui::vbUnchecked);
             d.Command1.UtentePreme();
             EXPECT_FALSE(RaccordoPrecedente[1]);
             EXPECT_FALSE(Polinomi[1].Raccordo);
         })});
}

// OK writes the row's rise and width from the boxes, then recomputes with them.
TEST_F(Polinomio, OKScriveLaRigaPrimaDelCalcolo) {
    FormLeggi& e = Segmento2(4, 1, AlContorno());
    Apri(2, {Su<FormPolinomiale>([](FormPolinomiale& d) {
             d.b.SetText("1");
             d.h.SetText("2");
             d.Command1.UtentePreme();
             // With b = 1 and h = 2 the zero-condition quintic doubles to 20, -30 and 12. The
             // string holds five coefficient/exponent pairs, then five more fields, the last of
             // which is the fitting flag.
             EXPECT_EQ(ParStringa[2], "'-1,0,1,0,2,20,3,-30,4,12,5,0,0,0,0,0");
         })});
    // The editor's row now holds the width and rise typed in the boxes.
    EXPECT_EQ(e.Text1(2).Text(), "1");
    EXPECT_EQ(e.Text2(2).Text(), "2");
}

// Over random segments and conditions: the polynomial in the boxes meets its
// six conditions, and the stored string, read back and evaluated by the law
// library, reaches the rise at the segment's end.
TEST_F(Polinomio, ProprietaSuSegmentiCasuali) {
    // A fixed seed makes the same 25 segments run each time.
    std::mt19937 gen(20261213);
    std::uniform_real_distribution<double> larghezza(0.5, 200), alzata(-50, 50), condizione(-2, 2);
    for (int prova = 0; prova < 25; ++prova) {
        const double B = larghezza(gen), H = alzata(gen);
        // The accelerations are divided by B so that A·B², their share of the rise, stays in the
        // same range as V·B.
        const double V0 = condizione(gen), A0 = condizione(gen) / B, V1 = condizione(gen), A1 = condizione(gen) / B;
        SCOPED_TRACE(runtime::FormaGenerale(B) + " " + runtime::FormaGenerale(H));
        // The dialog opens on a 10-by-1 segment; the width, rise and conditions all come from the
        // typed values.
        Segmento2(10, 1, AlContorno());
        std::string stringa;
        double scala = 0, c5 = 0;
        Apri(2, {Su<FormPolinomiale>([&](FormPolinomiale& d) {
                 Azioni(d, "set b = " + runtime::FormaGenerale(B) + "\nset h = " + runtime::FormaGenerale(H) +
                               "\nset v0 = " + runtime::FormaGenerale(V0) + "\nset a0 = " +
                               runtime::FormaGenerale(A0) + "\nset v1 = " + runtime::FormaGenerale(V1) +
                               "\nset a1 = " + runtime::FormaGenerale(A1) + "\nenter a1");
                 double y = 0, y1b = 0, y2b = 0;
                 double y10 = 0, y20 = 0;
                 for (int i = 1; i <= 5; ++i) {
                     const double c = Num(d.Text1(i).Text()), e = Num(d.Text2(i).Text());
                     // In condition mode the exponents are 1 to 5 in order, so y10 and y20 below
                     // read the start conditions directly.
                     ASSERT_EQ(e, i);
                     y += c * std::pow(B, e);
                     y1b += c * e * std::pow(B, e - 1);
                     y2b += c * e * (e - 1) * std::pow(B, e - 2);
                     // The sum of term magnitudes scales the tolerance, since large terms can
                     // cancel to a small rise.
                     scala += std::abs(c * std::pow(B, e));
                     if (i == 1) y10 = c;
                     if (i == 2) y20 = 2 * c;
                 }
                 const double tolleranza = 1e-10 * (1 + scala);
                 EXPECT_NEAR(y, H, tolleranza);
                 // The derivatives are multiplied by B and B², so their errors are measured in
                 // displacement units like the tolerance.
                 EXPECT_NEAR(y1b * B, V1 * B, tolleranza);
                 EXPECT_NEAR(y2b * B * B, A1 * B * B, tolleranza);
                 EXPECT_NEAR(y10, V0, 1e-13 * (1 + std::abs(V0)));
                 EXPECT_NEAR(y20, A0, 1e-13 * (1 + std::abs(A0)));
                 c5 = Num(d.Text1(5).Text());
                 d.Command1.UtentePreme();
                 stringa = ParStringa[2];
             })});
        // The fifth coefficient read back must equal the box exactly, so the stored text must
        // carry the box's full value.
        const PolinomioLegge letto = ModForm::LeggiPolinomio(stringa);
        EXPECT_EQ(letto.Coefficiente5, c5);
        EXPECT_EQ(letto.Esponente5, 5);
        std::string parametri = stringa;
        double x = 1, s = 0, v = 0, a = 0;
        ModLeggi::TabellaTratti tratti;
        // No application is passed; this law reads nothing from a workbook.
        const ModLeggi::Applicazione nessuna = nullptr;
        // An abscissa of 1 is the segment's end, where the displacement must equal the rise H.
        ModLeggi::CalcolaLegge(nessuna, Polinomiale, 0.0, x, H, parametri, "", int16_t{5}, B, 0.0, 0.0, true, s, v,
                               a, tratti);
        EXPECT_NEAR(s, H, 1e-10 * (1 + scala));
    }
}

} // namespace
