// The variable-pitch feed screw: the point file column by column, the helix
// against its closed form at chosen heights, the edge cases of the pitch, the
// closing message and the error exit.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>

#include "cam/AiutoCalcolo.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

constexpr double Pi = 3.14159265358979323846;

struct Dati {
    double e5, e6, e7, e8, e9, e13;
};

// The worked example: start pitch 10, end pitch 20, a variable zone of 100, a
// helix of radius 30 + 20 / 2 = 40.
constexpr Dati Esempio{10, 20, 100, 30, 1, 20};

class Coclea : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        foglio = FoglioDiCalcolo(13);
    }
    void Scrivi(const Dati& d) {
        const std::pair<const char*, double> celle[] = {{"E5", d.e5}, {"E6", d.e6}, {"E7", d.e7},
                                                        {"E8", d.e8}, {"E9", d.e9}, {"E13", d.e13}};
        for (const auto& [cella, valore] : celle) foglio.Range(cella).Value(valore);
    }
    std::string FilePunti() const { return Lavoro() + "/Cartel1_coclea_VISI.TXT"; }
    // Rows of the sheet from 6 while O is filled: x, y, z.
    std::vector<std::array<double, 3>> Punti() {
        std::vector<std::array<double, 3>> p;
        for (long r = 6; !foglio.Cells(r, 15).Value().IsEmpty(); ++r)
            p.push_back({foglio.Cells(r, 13).Value().Numero(), foglio.Cells(r, 14).Value().Numero(),
                         foglio.Cells(r, 15).Value().Numero()});
        return p;
    }

    spreadsheet::Worksheet foglio;
};

// The text of a number in the point file: an optional minus, digits, the point
// always, at most four decimals and no trailing zero among them.
bool FormaNumero(const std::string& t) {
    const std::size_t inizio = t.starts_with("-") ? 1 : 0, punto = t.find('.');
    if (punto == std::string::npos || punto == inizio || t.size() - punto - 1 > 4) return false;
    if (t.size() - punto - 1 > 0 && t.back() == '0') return false;
    for (std::size_t i = inizio; i < t.size(); ++i)
        if (i != punto && !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

TEST_F(Coclea, IlFileDeiPuntiColonnaPerColonna) {
    Scrivi(Esempio);
    EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
    const auto righe = DividiRighe(LeggiFile(FilePunti()));
    const auto punti = Punti();
    ASSERT_EQ(righe.size(), 132u);  // the count line and z from -10 to 120
    ASSERT_EQ(punti.size(), 131u);
    EXPECT_EQ(righe[0], " 130 \r");
    for (std::size_t i = 1; i < righe.size(); ++i) {
        SCOPED_TRACE(righe[i]);
        const std::string& riga = righe[i];
        ASSERT_TRUE(riga.ends_with("\r"));
        // Print zones of 14 columns: y starts in column 15, z in column 29.
        ASSERT_GT(riga.size(), 29u);
        const std::string x = riga.substr(0, 14), y = riga.substr(14, 14), z = riga.substr(28, riga.size() - 29);
        for (const std::string& campo : {x, y}) {
            const std::string testo = campo.substr(0, campo.find(' '));
            EXPECT_TRUE(FormaNumero(testo)) << testo;
            EXPECT_EQ(campo.find_first_not_of(' ', testo.size()), std::string::npos) << "blanks to the next zone";
        }
        EXPECT_TRUE(FormaNumero(z)) << z;
        const auto& p = punti[i - 1];
        EXPECT_NEAR(std::stod(x), p[0], 5e-5);
        EXPECT_NEAR(std::stod(y), p[1], 5e-5);
        EXPECT_EQ(std::stod(z), p[2]);
        EXPECT_EQ(p[2], -10.0 + double(i - 1));
    }
    // z = 0: "40." in columns 1 to 3, "0." in 15 and 16, "0." in 29 and 30.
    EXPECT_EQ(righe[11], "40." + std::string(11, ' ') + "0." + std::string(12, ' ') + "0.\r");
}

TEST_F(Coclea, LElicaAQuoteScelte) {
    Scrivi(Esempio);
    EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
    const auto punti = Punti();
    // z, and the angle in degrees: 360 for every turn made from z = 0, the turns of
    // the variable zone being 100 / (20 - 10) * ln(p(z) / 10).
    const double zona = 10 * std::log(2.0);  // the turns of the whole variable zone
    const std::pair<double, double> casi[] = {
        {-10, -360},  // start turn, pitch 10
        {-5, -180},
        {0, 0},
        {50, 360 * 10 * std::log(1.5)},  // pitch 10 + 50 * 10 / 100 = 15
        {100, 360 * zona},
        {110, 360 * (zona + 0.5)},       // end turn, pitch 20
        {120, 360 * (zona + 1)},
    };
    for (const auto& [z, gradi] : casi) {
        SCOPED_TRACE(z);
        const auto& p = punti[std::size_t(z + 10)];
        EXPECT_EQ(p[2], z);
        EXPECT_NEAR(p[0], 40 * std::cos(gradi * Pi / 180), 1e-9);
        EXPECT_NEAR(p[1], 40 * std::sin(gradi * Pi / 180), 1e-9);
    }
}

// The pitch the groove really has, measured from consecutive points (the angle
// they turn through over 1 mm), is the pitch asked for at the middle of the step,
// within the sampling's own error; across the start and the end of the variable
// zone too, so the helix turns on without a kink. In the variable zone the mean
// pitch over [z, z + 1] and the pitch at z + 0.5 differ by about slope^2 / (12 p),
// below 4e-4 here; the pitch at z itself would be off by 0.05 at z = 0 already.
TEST_F(Coclea, IlPassoTraPuntiConsecutiviEQuelloChiesto) {
    for (const Dati& d : {Esempio, Dati{20, 10, 50, 30, -1, 20}}) {
        SCOPED_TRACE(std::to_string(d.e5) + " -> " + std::to_string(d.e6));
        foglio.Range("H6:O200").ClearContents();
        Scrivi(d);
        ASSERT_EQ(Calcola(), EsitoCalcolo::Consegna);
        const auto punti = Punti();
        ASSERT_EQ(punti.size(), std::size_t(d.e5 + d.e6 + d.e7 + 1));
        const auto passo = [&](double z) {
            return z <= 0 ? d.e5 : (z <= d.e7 ? d.e5 + z * (d.e6 - d.e5) / d.e7 : d.e6);
        };
        for (std::size_t i = 0; i + 1 < punti.size(); ++i) {
            const auto &a = punti[i], &b = punti[i + 1];
            // The turn from a to b, less than half a turn since every pitch is 10 or more.
            double gradi = (std::atan2(b[1], b[0]) - std::atan2(a[1], a[0])) * 180 / Pi;
            gradi = std::remainder(gradi, 360.0) * d.e9;
            ASSERT_GT(gradi, 0) << a[2];
            const double misurato = 360 * (b[2] - a[2]) / gradi;
            EXPECT_NEAR(misurato, passo(a[2] + 0.5), 1e-3) << "from z = " << a[2];
        }
    }
}

struct CasoPasso {
    const char* nome;
    Dati dati;
    std::string primaRiga;
    double primaZ, ultimaZ;
    // The helix angle in degrees at z.
    std::function<double(double)> angolo;
};

TEST_F(Coclea, CasiDelPasso) {
    const std::vector<CasoPasso> casi = {
        {"senza verso: tutti i punti in x = R", {10, 20, 100, 30, 0, 20}, " 130 ", -10, 120,
         [](double) { return 0.0; }},
        {"passo costante", {8, 8, 40, 5, -1, 10}, " 56 ", -8, 48, [](double z) { return -360 * z / 8; }},
        // No variable zone: nothing is divided by its length.
        {"nessuna zona variabile", {10, 20, 0, 30, 1, 20}, " 30 ", -10, 20,
         [](double z) { return 360 * z / (z <= 0 ? 10 : 20); }},
        // z runs -2.5, -1.5, ... : 0 is not among them, the last is 13.5.
        {"passo iniziale non intero", {2.5, 4, 10, 30, 1, 0}, " 16 ", -2.5, 13.5,
         [](double z) {
             if (z <= 0) return 360 * z / 2.5;
             const double zona = 10 / 1.5 * std::log((2.5 + std::min(z, 10.0) * 1.5 / 10) / 2.5);
             return 360 * (z <= 10 ? zona : zona + (z - 10) / 4);
         }},
        // A pitch that falls: the turns still add up, more of them where it is short.
        {"passo decrescente", {20, 10, 50, 30, 1, 0}, " 80 ", -20, 60,
         [](double z) {
             if (z <= 0) return 360 * z / 20;
             const double zona = 50 / -10.0 * std::log((20 - std::min(z, 50.0) * 10 / 50) / 20);
             return 360 * (z <= 50 ? zona : zona + (z - 50) / 10);
         }},
    };
    for (const CasoPasso& c : casi) {
        SCOPED_TRACE(c.nome);
        foglio.Range("H6:O200").ClearContents();
        Scrivi(c.dati);
        EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
        const auto righe = DividiRighe(LeggiFile(FilePunti()));
        const auto punti = Punti();
        ASSERT_FALSE(punti.empty());
        EXPECT_EQ(righe[0], c.primaRiga + "\r");
        EXPECT_EQ(righe.size(), punti.size() + 1);
        EXPECT_EQ(std::stod(c.primaRiga), double(punti.size() - 1));
        EXPECT_EQ(punti.front()[2], c.primaZ);
        EXPECT_EQ(punti.back()[2], c.ultimaZ);
        const double raggio = c.dati.e8 + c.dati.e13 / 2;
        for (const auto& p : punti) {
            EXPECT_NEAR(p[0], raggio * std::cos(c.angolo(p[2]) * Pi / 180), 1e-9) << p[2];
            EXPECT_NEAR(p[1], raggio * std::sin(c.angolo(p[2]) * Pi / 180), 1e-9) << p[2];
        }
    }
}

TEST_F(Coclea, IlMessaggioFinaleSempreInItaliano) {
    for (int lingua : {1, 2, 3}) {
        SCOPED_TRACE(lingua);
        ModLingua::LinguaCorrente = lingua;
        utente->messaggi.clear();
        Scrivi(Esempio);
        EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        const ui::Messaggio& m = utente->messaggi[0];
        EXPECT_EQ(m.testo,
                  "Estrudere il cilindro da z=100\r\nDisegnare la sezione della bottiglia col centro su z= -10");
        EXPECT_EQ(m.stile, ui::vbOKOnly);
        EXPECT_EQ(m.titolo, ui::TitoloApplicazione);
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        const spreadsheet::Rettangolo selezione{2, 13, 2, 13};
        EXPECT_EQ(app.Selection().Aree(), std::vector{selezione});
        EXPECT_FALSE(runtime::FileAperto(1));
    }
}

TEST_F(Coclea, LeRigheDiUnaCocleaPiuLungaVanno) {
    foglio.Range("M10005").Value(1.0);
    foglio.Range("H20000").Value(1.0);
    Scrivi(Esempio);
    EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
    EXPECT_TRUE(foglio.Range("M10005").Value().IsEmpty());
    EXPECT_TRUE(foglio.Range("H20000").Value().IsEmpty());
    EXPECT_TRUE(foglio.Range("M137").Value().IsEmpty());
}

struct CasoErrore {
    const char* nome;
    Dati dati;
    std::string cella;  // a text goes here when given
    int numero;
    std::string descrizione;
    long righeScritte;
};

TEST_F(Coclea, DatiSbagliatiFinisconoNellUscitaDErrore) {
    const std::vector<CasoErrore> casi = {
        // The first point divides 0 by 0.
        {"passo iniziale 0", {0, 20, 100, 30, 1, 20}, "", 6, "Overflow", 0},
        // The pitch reaches 0 at the end of the variable zone.
        {"passo che arriva a 0", {10, 0, 20, 30, 1, 20}, "", 11, "Division by zero", 30},
        {"un testo nel passo finale", Esempio, "E6", 13, "Type mismatch (cell E6: \"venti\")", 0},
    };
    for (const CasoErrore& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;  // the report shows an error again only after another one
        foglio.Range("H6:O200").ClearContents();
        Scrivi(c.dati);
        if (!c.cella.empty()) foglio.Range(c.cella).Value("venti");
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        // The report only: no closing message.
        EXPECT_EQ(Testi(), std::vector<std::string>{Rapporto(c.numero, c.descrizione)});
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_FALSE(runtime::FileAperto(1));
        EXPECT_EQ(long(Punti().size()), c.righeScritte);
        // The points file cut short never takes its name.
        EXPECT_FALSE(fs::exists(FilePunti()));
    }
}

TEST_F(Coclea, UnCollegamentoAlPostoDelFileNonESeguito) {
    // The link is replaced by the points file; what it pointed to stays as it was.
    const std::string bersaglio = Percorso("bersaglio.txt");
    ScriviFile(bersaglio, "intatto");
    ASSERT_EQ(symlink(bersaglio.c_str(), FilePunti().c_str()), 0);
    Scrivi(Esempio);
    EXPECT_NE(Calcola(), EsitoCalcolo::UscitaErrore);
    EXPECT_EQ(LeggiFile(bersaglio), "intatto");
    EXPECT_FALSE(fs::is_symlink(FilePunti()));
    EXPECT_FALSE(DividiRighe(LeggiFile(FilePunti())).empty());
}

} // namespace
