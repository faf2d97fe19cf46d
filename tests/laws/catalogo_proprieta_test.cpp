// Properties every law of the catalogue must have, checked over the whole
// catalogue: rows whose law is not provided yet are skipped, so a law joins as
// soon as its row names its evaluator.
//
//  - Inside each interval of a law, V is the derivative of S and A that of V:
//    compared with central differences of step D, the difference may be at most
//    TOLLERANZA times the largest |V| (resp. |A|) of the law on the segment, or
//    TOLLERANZA when that is below 1. Points closer than MARGINE to an interval
//    limit are not used; the limits are the starts and ends of the formula
//    pieces the law writes, plus those listed below for laws whose intervals do
//    not show in their pieces.
//  - S at X = 0 is SIniziale; S at X = 1 is SIniziale + Alzata for every law
//    that completes its rise (the exceptions are listed with their reason).
//  - Every alias of a row gives the same outputs and pieces as its first name;
//    where a row's names are laws of their own, each name is checked as a law.
//  - No message box: with the parameters below every law takes its data.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ProvaLeggi.h"
#include "laws/Famiglie.h"

using namespace prova;

namespace {

constexpr double D = 1e-5;
constexpr double TOLLERANZA = 1e-6;
constexpr double MARGINE = 1e-4;
constexpr double SIniziale = 0.5;
constexpr double Alzata = 1.5;

// How a law is called in these checks, by its first catalogue name. Laws not
// listed are called with an empty parameter text and the default arguments.
struct Impostazione {
    std::vector<std::string> parametri = {""};
    const char* nonCompleta = nullptr;  // why S(1) is not SIniziale + Alzata
    const char* nomiDistinti = nullptr; // why the row's other names are laws of their own
    const char* nonDerivate = nullptr;  // why V and A are not the derivatives of S
    const char* aNonDerivata = nullptr; // why A is not the derivative of V
    double tolleranza = TOLLERANZA;     // a law whose tabulated constants are rounded
    const char* perTolleranza = nullptr;
    std::vector<double> limiti;         // interval limits not shown by the pieces
    Cornice cornice;

    Impostazione Parametri(std::vector<std::string> p) const { Impostazione i = *this; i.parametri = std::move(p); return i; }
    Impostazione Limiti(std::vector<double> l) const { Impostazione i = *this; i.limiti = std::move(l); return i; }
    Impostazione NonCompleta(const char* perche) const { Impostazione i = *this; i.nonCompleta = perche; return i; }
    Impostazione NomiDistinti(const char* perche) const { Impostazione i = *this; i.nomiDistinti = perche; return i; }
    Impostazione NonDerivate(const char* perche) const { Impostazione i = *this; i.nonDerivate = perche; return i; }
    Impostazione ANonDerivata(const char* perche) const { Impostazione i = *this; i.aNonDerivata = perche; return i; }
    Impostazione Tolleranza(double t, const char* perche) const {
        Impostazione i = *this;
        i.tolleranza = t;
        i.perTolleranza = perche;
        return i;
    }
    Impostazione Camma(int16_t codice, double inizio, double fine, double diametro, bool mm) const {
        Impostazione i = *this;
        i.cornice = {codice, inizio, fine, diametro, mm};
        return i;
    }
};

const std::map<std::string, Impostazione>& Impostazioni() {
    const Impostazione base;
    static const std::map<std::string, Impostazione> m = {
        {"sosta", base.NonCompleta("a dwell: it stays at the start displacement")},
        {"armonica", base.Parametri({"", "0.2-0.8", "0-0.5", "+0.1-0.7"})},
        {"cicloide", base.Parametri({"", "+0.2-0.8", "0.5-1"})},
        {"acc. costante", base.Limiti({0.5})},
        {"parabola in salita", base.Parametri({"", "0.2-0.6"})},
        {"parabola in discesa", base.Parametri({"", "0.3-0.9"})},
        {"doppia cicloide 2/3 - 1/3", base.Parametri({"", "0.4", "0.75"})},
        {"cicl+arm", base.Parametri({"0.5", "0.3", ""})},
        {"polin. 4° grado", base.Limiti({0.5})},
        {"moto armonico semplice",
         base.Parametri({"2-4", "1.5-3"})
             .NonCompleta("oscillates about the start displacement and does not use the rise")},
        {"raggio", base.Parametri({"5-5", "10-5", "2-30"})
                       .Camma(2, 0.0, 90.0, 100.0, false)
                       .ANonDerivata("the fillet law gives A = 0 also along its arcs")},
        {"polin. P9 (BB, BM)", base.Parametri({"120;-30", "0;0", "40;7"})},
        {"Norvelt 3-5", base.Tolleranza(2e-5, "the last zone's V and A are expanded polynomials with rounded "
                                              "constants, off the derivatives of its S by about 1E-05")},
        {"Dudley", base.Parametri({"", "10|0", "4|1", "7.5|0"})},
        {"polinomiale per coefficienti o condizioni al contorno",
         base.Parametri({"'0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", "-1,0.01,3,-0.002,2.5,0.2,1,0,0,0,0,0,0,0,0,0"})
             .NonCompleta("the stored polynomial alone fixes where the segment ends; the rise is not applied")},
        {"polin. 7° grado con condizioni su V,A,J",
         base.Parametri({"0,0,0,0,0,0", "A,A,A,A,A,A", "0.01,A,A,0,-0.001,A", "A,A,0.0001,0.02,A,A"})},
        {"utente", base.Parametri({"10*x^3-15*x^4+6*x^5", "x^2", "(1-cos(pi(0)*x))/2"})
                       .NonDerivate("V and A are forward differences with a fixed step of 1E-06")},
        {"spline", base.Parametri({"CSpline-0-0-1-1000-DEMO", "Bezier-0-0-1-1000-", "BSpline-1-3-1-500-DEMO",
                                   "TSpline-1-2-1-1000-DEMO"})
                       .NonDerivate("S is the sample after X, not interpolated; V and A are differences of samples")},
        {"polin. per punto intermedio", base.Parametri({"45;0.75", "9;10", "30;0.3"})},
        {"trapezoidale modificata", base.Parametri({"", "0.2-0.8", "+0.1-0.7"})},
        {"mezza trapezoidale", base.Limiti({0.25, 0.75})},  // its pieces are those of the whole law
        {"ms", base.Parametri({"", "0.1-0.9"})},
        {"sinusoidale mod. con vel costante", base.Parametri({"50", "30", "", "80"})},
        {"mcv70", base.Parametri({"", "0.05-0.75"})},
        {"trapezoidale 7 coef.", base.Parametri({".125-.25-.125-0-.125-.25-.125", "0.1-0.2-0.1-0.2-0.05-0.25",
                                                 "0.2-0.2-0-0.2-0.2-0.1", "0.25-0.25-0-0-0.25-0.25"})},
        {"global curve",
         base.Parametri({".125-.25-.125-0-.125-.25-.125", "0.1-0.2-0.1-0.2-0.05-0.25"})
             .NonCompleta("its peak acceleration is fixed at 5.2: it reaches the rise only for the widths whose "
                          "exact peak is 5.2")
             .NomiDistinti("\"SMT-3\", \"SMS-3\" and \"SMCV-3\" are the cubic-ramp presets, chosen by the name")},
        {"Universale Melchiorri trig.",
         base.Parametri({".125|.25|.125|0|.125|.25|.125|0.1|-0.1", ".1|.2|.1|.2|.05|.25||0|0.02", "0|.3|.1|.2|.1|.2|.1|0|0"})
             .NomiDistinti("the polynomial variant is chosen by the name")},
        {"Universale Melchiorri poly.",
         base.Parametri({".125|.25|.125|0|.125|.25|.125|0.1|-0.1", ".1|.2|.1|.2|.05|.25||0|0.02", "0|.3|.1|.2|.1|.2|.1|0|0"})},
    };
    return m;
}

const Impostazione& ImpostazioneDi(const std::string& legge) {
    static const Impostazione predefinita;
    auto it = Impostazioni().find(legge);
    return it == Impostazioni().end() ? predefinita : it->second;
}

Risultato Chiama(const std::string& legge, const std::string& parametri, const Impostazione& imp, double x) {
    return Valuta(legge, parametri, SIniziale, Alzata, x, imp.cornice);
}

// Points of the segment, none on a simple fraction.
std::vector<double> Punti() {
    std::vector<double> punti;
    for (int i = 0; i < 100; ++i) punti.push_back((i + 0.37) / 100.0);
    return punti;
}

class CatalogoProprietaTest : public LeggiTest {};

TEST_F(CatalogoProprietaTest, DerivativesEndsAndAliasesOfEveryProvidedLaw) {
    int leggiProvate = 0;
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        ++leggiProvate;
        // A row whose names are laws of their own checks each name as a law.
        const bool nomiDistinti = ImpostazioneDi(std::string(voce.Nomi[0])).nomiDistinti != nullptr;
        for (std::string_view nome : voce.Nomi) {
        if (nome.empty() || (nome != voce.Nomi[0] && !nomiDistinti)) continue;
        const std::string legge(nome);
        const Impostazione& imp = ImpostazioneDi(legge);
        for (const std::string& parametri : imp.parametri) {
            SCOPED_TRACE(::testing::Message() << "row " << voce.Riga << " " << legge << " [" << parametri << "]");

            // The ends of the segment.
            const Risultato inizio = Chiama(legge, parametri, imp, 0.0);
            ASSERT_TRUE(inizio.esito);
            EXPECT_NEAR(inizio.S, SIniziale, 1e-9);
            const Risultato fine = Chiama(legge, parametri, imp, 1.0);
            ASSERT_TRUE(fine.esito);
            if (imp.nonCompleta == nullptr) {
                EXPECT_NEAR(fine.S, SIniziale + Alzata, 1e-9);
            }

            // Interval limits: the pieces' starts and ends at every point, and the listed ones.
            std::set<double> limiti(imp.limiti.begin(), imp.limiti.end());
            double massimoV = 0.0, massimoA = 0.0;
            for (double x : Punti()) {
                const Risultato r = Chiama(legge, parametri, imp, x);
                ASSERT_TRUE(r.esito) << "X=" << x;
                ASSERT_NE(r.S, Sentinella) << "S not written at X=" << x;
                ASSERT_NE(r.V, Sentinella) << "V not written at X=" << x;
                ASSERT_NE(r.A, Sentinella) << "A not written at X=" << x;
                massimoV = std::max(massimoV, std::fabs(r.V));
                massimoA = std::max(massimoA, std::fabs(r.A));
                for (const ModLeggi::TrattoFormula& t : r.tratti.Righe) {
                    if (t.Formula.empty()) continue;
                    limiti.insert(t.Inizio);
                    limiti.insert(t.Fine);
                }
            }

            for (double x : Punti()) {
                if (imp.nonDerivate != nullptr) break;
                bool vicino = false;
                for (double l : limiti) vicino = vicino || std::fabs(x - l) < MARGINE;
                if (vicino) continue;
                const Risultato meno = Chiama(legge, parametri, imp, x - D);
                const Risultato qui = Chiama(legge, parametri, imp, x);
                const Risultato piu = Chiama(legge, parametri, imp, x + D);
                const double dS = (piu.S - meno.S) / (2 * D);
                const double dV = (piu.V - meno.V) / (2 * D);
                EXPECT_NEAR(qui.V, dS, imp.tolleranza * std::max(1.0, massimoV)) << "V at X=" << x;
                if (imp.aNonDerivata == nullptr) {
                    EXPECT_NEAR(qui.A, dV, imp.tolleranza * std::max(1.0, massimoA)) << "A at X=" << x;
                }
            }

            // Aliases: the same law under every name.
            for (std::string_view alias : voce.Nomi) {
                if (alias.empty() || alias == voce.Nomi[0] || nomiDistinti) continue;
                for (double x : {0.0, 0.23, 0.5, 0.91}) {
                    const Risultato a = Chiama(legge, parametri, imp, x);
                    const Risultato b = Chiama(std::string(alias), parametri, imp, x);
                    EXPECT_EQ(a.esito, b.esito) << alias;
                    EXPECT_EQ(a.S, b.S) << alias << " X=" << x;
                    EXPECT_EQ(a.V, b.V) << alias << " X=" << x;
                    EXPECT_EQ(a.A, b.A) << alias << " X=" << x;
                    for (int riga = 0; riga < ModLeggi::TabellaTratti::NumeroRighe; ++riga)
                        EXPECT_EQ(a.tratti[riga].Formula, b.tratti[riga].Formula) << alias;
                }
            }
        }
        }
    }
    EXPECT_GT(leggiProvate, 0);
    EXPECT_TRUE(utente->messaggi.empty()) << utente->messaggi.front().testo;
}

} // namespace
