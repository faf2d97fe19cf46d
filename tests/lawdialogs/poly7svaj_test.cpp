// The dialog of the polynomial by end conditions: how a stored string loads
// into the six conditions, the user's ticks, what OK stores, and the "eq."
// file: golden files for three condition sets, the equation against the law
// library on a segment of its own width and rise, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/FormPoly7SVAJ.h"
#include "platform/runtime/Numeri.h"
#include "services/ModWin32.h"
#include "support/Ambiente.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

constexpr const char* Legge = "polin. con condizioni su V,A,J";

struct Stato {
    std::vector<std::string> testi;
    std::vector<int> spunte;
    std::vector<bool> aperte;
    std::string grado;
    bool operator==(const Stato&) const = default;
};

Stato StatoDi(FormPoly7SVAJ& d) {
    Stato s;
    ui::TextBox* testi[] = {&d.Text1, &d.Text2, &d.Text3, &d.Text4, &d.Text5, &d.Text6};
    ui::CheckBox* spunte[] = {&d.Check1, &d.Check2, &d.Check3, &d.Check4, &d.Check5, &d.Check6};
    for (int k = 0; k < 6; ++k) {
        s.testi.push_back(testi[k]->Text());
        s.spunte.push_back(spunte[k]->Value());
        s.aperte.push_back(testi[k]->Enabled());
    }
    s.grado = d.Label8.Caption();
    return s;
}

void PrintTo(const Stato& s, std::ostream* os) {
    *os << testing::PrintToString(s.testi) << " " << testing::PrintToString(s.spunte) << " grade " << s.grado;
}

class Poly7SVAJ : public prova::AmbienteDialoghi {
protected:
    void SetUp() override {
        prova::AmbienteDialoghi::SetUp();
        lavoro_ = ModWin32::CartellaLavoro;
        ModWin32::CartellaLavoro = (*cartella_).string();
    }
    void TearDown() override {
        ModWin32::CartellaLavoro = lavoro_;
        prova::AmbienteDialoghi::TearDown();
    }
    // Segment 2 of the law, starting at abscissa 30 and displacement 5.
    FormLeggi& Segmento2(const std::string& parametri, double b = 60, double h = 10) {
        return Carica({{30, 5, "armonica", "0-1"}, {b, h, Legge, parametri}});
    }
    // "eq." on segment 2 with the stored conditions; the file's bytes ("" when
    // none was written). The messages it showed are left in `mostrati`.
    std::string Equazione(const std::string& parametri, double b = 60, double h = 10) {
        Segmento2(parametri, b, h);
        std::filesystem::remove(FormPoly7SVAJ::FileEquazione(2));
        Apri(2, {Su<FormPoly7SVAJ>([this](FormPoly7SVAJ& d) {
                 utente->messaggi.clear();
                 d.Command3.UtentePreme();
                 mostrati.assign(utente->messaggi.begin(), utente->messaggi.end());
                 d.Command2.UtentePreme();
             })});
        return prova::ContenutoFile(FormPoly7SVAJ::FileEquazione(2));
    }
    std::vector<ui::Messaggio> mostrati;
    // The golden file's bytes; with ROTAVIA_RIGENERA set it is first written
    // from what the test produced (to be reviewed as a diff).
    static std::string Atteso(const std::string& nome, const std::string& prodotto) {
        const std::filesystem::path percorso = std::filesystem::path(ROTAVIA_FIXTURES) / "lawdialogs" / nome;
        if (std::getenv("ROTAVIA_RIGENERA")) {
            std::ofstream(percorso, std::ios::binary) << prodotto;
        }
        return prova::ContenutoFile(percorso);
    }
    prova::CartellaProvvisoria cartella_;
    std::string lavoro_;
};

TEST_F(Poly7SVAJ, CaricamentoDellaStringa) {
    const std::vector<int> tutte(6, 1), nessuna(6, 0);
    const struct {
        const char* parametri;
        Stato stato;
    } casi[] = {
        {"0,0,0,0,0,0", {{"0", "0", "0", "0", "0", "0"}, tutte, std::vector<bool>(6, true), "7"}},
        {"A,A,A,A,A,A", {{"", "", "", "", "", ""}, nessuna, std::vector<bool>(6, false), "1"}},
        {"0,A,A,A,A,A", {{"0", "", "", "", "", ""}, {1, 0, 0, 0, 0, 0}, {true, false, false, false, false, false}, "2"}},
        // Extra zeros and text after the number are dropped.
        {"0.50,2abc,A,-1.0,A,3",
         {{"0.5", "2", "", "-1", "", "3"}, {1, 1, 0, 1, 0, 1}, {true, true, false, true, false, true}, "5"}},
        // A short string: the missing fields are imposed at 0.
        {"1,A", {{"1", "", "0", "0", "0", "0"}, {1, 0, 1, 1, 1, 1}, {true, false, true, true, true, true}, "6"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parametri);
        Segmento2(c.parametri);
        Apri(2, {Su<FormPoly7SVAJ>([&](FormPoly7SVAJ& d) {
                 EXPECT_EQ(StatoDi(d), c.stato);
                 d.Command2.UtentePreme();
             })});
        EXPECT_EQ(ParStringa[2], c.parametri);
    }
}

// An empty string becomes the preset at the opening and stays so after Annulla.
TEST_F(Poly7SVAJ, StringaVuota) {
    Segmento2("0,0,0,0,0,0");
    ParStringa[2] = "";
    Apri(2, {Su<FormPoly7SVAJ>([](FormPoly7SVAJ& d) {
             EXPECT_EQ(d.Label8.Caption(), "7");
             d.Command2.UtentePreme();
         })});
    EXPECT_EQ(ParStringa[2], "0,0,0,0,0,0");
}

// The user's tick resets its box to "0"; loading ticks without resetting.
TEST_F(Poly7SVAJ, SpunteEOK) {
    Segmento2("0.5,1,A,0,0,0");
    Apri(2, {Su<FormPoly7SVAJ>([](FormPoly7SVAJ& d) {
             d.Check1.UtenteClicca();
             EXPECT_EQ(d.Text1.Text(), "");
             EXPECT_FALSE(d.Text1.Enabled());
             EXPECT_EQ(d.Label8.Caption(), "5");
             d.Check3.UtenteClicca();
             EXPECT_EQ(d.Text3.Text(), "0");
             EXPECT_TRUE(d.Text3.Enabled());
             EXPECT_EQ(d.Label8.Caption(), "6");
             d.Check1.UtenteClicca();
             EXPECT_EQ(d.Text1.Text(), "0");
             // Texts kept as typed; a ticked box left empty stores an empty field.
             Azioni(d, "set Text2 = 1.50\nset Text4 = 2 mm\nset Text5 = \nclick Check6\nclick Command1");
         })});
    EXPECT_EQ(ParStringa[2], "0,1.50,0,2 mm,,A");
    // A condition cleared during an opening shows its stored value again, ticked.
    ParStringa[2] = "0.5,1,A,0,0,0";
    Apri(2, {Su<FormPoly7SVAJ>([](FormPoly7SVAJ& d) {
             d.Check1.UtenteClicca();
             d.Command2.UtentePreme();
         })});
    Apri(2, {Su<FormPoly7SVAJ>([](FormPoly7SVAJ& d) {
             EXPECT_EQ(d.Check1.Value(), ui::vbChecked);
             EXPECT_EQ(d.Text1.Text(), "0.5");
             d.Command1.UtentePreme();
         })});
    EXPECT_EQ(ParStringa[2], "0.5,1,A,0,0,0");
}

TEST_F(Poly7SVAJ, FileEquazioneDorati) {
    const struct {
        const char* parametri;
        const char* file;
    } casi[] = {
        {"0,0,0,0,0,0", "eq_preimpostata.txt"},
        {"A,A,A,A,A,A", "eq_tutte_libere.txt"},
        {"0,A,A,A,A,A", "eq_velocita_iniziale.txt"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parametri);
        const std::string prodotto = Equazione(c.parametri);
        EXPECT_EQ(prodotto, Atteso(c.file, prodotto));
        // Shown with "t" for "Time", then the abscissa line, no icon.
        ASSERT_EQ(mostrati.size(), 2u);
        const std::string& mostrata = mostrati[0].testo;
        EXPECT_EQ(mostrata.find("Time"), std::string::npos);
        EXPECT_TRUE(mostrata.ends_with(")*t^7)")) << mostrata;
        EXPECT_EQ(mostrati[0].stile, ui::vbOKOnly);
        EXPECT_EQ(mostrati[1].testo, "t = (x-( 30))/(60)");
    }
}

// For a width other than 1 and conditions other than 0 the file's equation,
// evaluated at several x, gives the displacement the law library gives on the
// same segment.
TEST_F(Poly7SVAJ, EquazioneComeLaLibreria) {
    const std::string parametri = "0.1,0.002,A,0.05,-0.001,A";
    const std::string testo = Equazione(parametri, 60, 10);
    // The pieces between the fixed texts of the two records.
    std::size_t pos = 0;
    const auto tra = [&](const std::string& prima, const std::string& dopo) {
        const std::size_t i = testo.find(prima, pos);
        EXPECT_NE(i, std::string::npos) << prima;
        const std::size_t j = testo.find(dopo, i + prima.size());
        EXPECT_NE(j, std::string::npos) << dopo;
        if (i == std::string::npos || j == std::string::npos) return 0.0;
        pos = j;
        return runtime::NumeroIniziale(testo.substr(i + prima.size(), j - i - prima.size()));
    };
    const double y0 = tra("\" y = ", " +("), h = tra(" +(", ")* (");
    std::vector<double> c{tra(")* (", " + (")};
    for (int k = 1; k < 8; ++k) c.push_back(tra(" + (", ")*Time"));
    const double x0 = tra("\r\n\"t = (x-(", "))/("), b = tra("))/(", ")\"\r\n");
    ASSERT_EQ(pos + 4, testo.size()) << testo;
    for (double x : {30.0, 37.5, 52.0, 71.3, 90.0}) {
        SCOPED_TRACE(x);
        const double t = (x - x0) / b;
        double polinomio = 0;
        for (int k = 7; k >= 0; --k) polinomio = polinomio * t + c[static_cast<std::size_t>(k)];
        std::string p = parametri;
        double X = t, s = 0, v = 0, a = 0;
        ModLeggi::TabellaTratti tratti;
        const ModLeggi::Applicazione nessuna = nullptr;
        ModLeggi::CalcolaLegge(nessuna, Legge, 5.0, X, 10.0, p, "", int16_t{5}, 90.0, 30.0, 0.0, true, s, v, a, tratti);
        EXPECT_NEAR(y0 + h * polinomio, s, 1e-9);
    }
}

// No file and a message: a rise of 0 with a condition given, a set the solver
// finds singular; a missing working folder or a link in the file's place: the
// error report, and nothing written.
TEST_F(Poly7SVAJ, EquazioneRifiutata) {
    const std::string alzataNulla = "Alzata nulla: le condizioni su V, A e J non si possono normalizzare.";
    const struct {
        const char* caso;
        const char* parametri;
        double h;
        std::string messaggio;
    } casi[] = {
        {"rise 0", "0,A,A,A,A,A", 0, alzataNulla},
        {"start jerk alone", "A,A,1,A,A,A", 10, "Hai inserito male i dati della legge " + std::string(Legge)},
        {"end jerk alone", "A,A,A,A,A,-2", 10, "Hai inserito male i dati della legge " + std::string(Legge)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Equazione(c.parametri, 60, c.h), "");
        EXPECT_FALSE(std::filesystem::exists(FormPoly7SVAJ::FileEquazione(2)));
        ASSERT_EQ(mostrati.size(), 1u);
        EXPECT_EQ(mostrati[0].testo, c.messaggio);
    }
    // All free with a rise of 0: nothing to scale, the file is written.
    EXPECT_NE(Equazione("A,A,A,A,A,A", 60, 0), "");

    // A link in the file's place is not followed: the file replaces it.
    const std::filesystem::path bersaglio = *cartella_ / "bersaglio.txt";
    std::ofstream(bersaglio) << "keep";
    Segmento2("0,0,0,0,0,0");
    std::filesystem::remove(FormPoly7SVAJ::FileEquazione(2));
    std::filesystem::create_symlink(bersaglio, FormPoly7SVAJ::FileEquazione(2));
    Apri(2, {Su<FormPoly7SVAJ>([this](FormPoly7SVAJ& d) {
             utente->messaggi.clear();
             d.Command3.UtentePreme();
             for (const auto& m : utente->messaggi) EXPECT_EQ(m.testo.find("Error #:"), std::string::npos) << m.testo;
             d.Command2.UtentePreme();
         })});
    EXPECT_EQ(prova::ContenutoFile(bersaglio), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(FormPoly7SVAJ::FileEquazione(2)));

    // A missing working folder.
    ModWin32::CartellaLavoro = (*cartella_ / "manca").string();
    ModWin32::UltimoErrore = 0;
    EXPECT_EQ(Equazione("0,0,0,0,0,0"), "");
    ASSERT_EQ(mostrati.size(), 1u);
    EXPECT_NE(mostrati[0].testo.find("Error #:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(*cartella_ / "manca"));
}

} // namespace
