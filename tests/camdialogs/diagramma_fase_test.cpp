// The phase diagram as the designer opens it with "Diagramma di fase": the
// strips filled from the cam workbooks open in the host, each strip against a
// computation of the test's own (the laws' closed forms sampled at every
// degree, the phase shift and its wrap-around round the turn); the cursors and
// value labels; the strips written as SVG and PNG; the EDIT buttons with the
// editor closed by OK and by Annulla; and the failures of the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormDiaFase.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/AiutiProva.h"
#include "services/ModForm.h"
#include "services/ValoriShell.h"
#include "shell/AddInDesigner1.h"
#include "shell/EntrateComandi.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace {

namespace fs = std::filesystem;
using spreadsheet::Valore;

constexpr double Pi = 3.14159265358979;

// One law row: width, rise, law; cycloids and dwells only, whose displacement
// the test knows in closed form.
struct Tratto {
    double larghezza, alzata;
    const char* legge;
};

double Legge(const std::string& legge, double X, double h) {
    if (legge == "cicloide") return h * (X - std::sin(2 * Pi * X) / (2 * Pi));
    return 0;  // "sosta"
}

// The motion of a law level at a whole degree as the editor samples it from 0:
// the last segment that holds the degree (both ends closed); 0 where none does,
// as the diagram clears the samples before each run. Degree 361 is never sampled.
double Moto(const std::vector<Tratto>& tratti, int x) {
    double valore = 0, inizio = 0, s0 = 0;
    if (x > 360) return 0;
    for (const Tratto& t : tratti) {
        if (inizio <= x && x <= inizio + t.larghezza) valore = s0 + Legge(t.legge, (x - inizio) / t.larghezza, t.alzata);
        inizio += t.larghezza;
        s0 += t.alzata;
    }
    return valore;
}

// A cam workbook as the diagram reads it: its type, its start phase in A27
// (A28 the start of the second row, A27 plus the first width) and the law
// rows of both levels.
struct Camma {
    Valore tipo = 5;
    Valore a27 = 0;
    std::vector<Tratto> base, aggiunte;
};

// The strip of a cam: both levels moved by their shift, wrapped round the turn.
std::vector<double> StrisciaAttesa(const Camma& c, bool applicaFasi) {
    const double a27 = c.a27.ComeNumero();
    const double primo = c.base.empty() ? 0 : c.base.front().larghezza;
    const double verso = primo > 0 ? 1 : primo < 0 ? -1 : 0;
    const double fase = std::floor(a27) * verso;
    auto indice = [](int x, double s) {
        if (s >= 0 && x <= s) return static_cast<int>(x + 360 - s);
        if (s < 0 && x >= 360 + s) return static_cast<int>(x - 360 - s);
        return static_cast<int>(x - s);
    };
    std::vector<double> striscia;
    for (int x = 0; x <= 360; ++x)
        striscia.push_back(Moto(c.base, indice(x, applicaFasi ? fase : 0)) + Moto(c.aggiunte, indice(x, fase)));
    return striscia;
}

spreadsheet::Workbook Cartella(const spreadsheet::Application& app, const Camma& c) {
    spreadsheet::Workbook wb = app.Workbooks().Add();
    spreadsheet::Worksheet calcolo = wb.Worksheets().Add(prova::Calcolo);
    calcolo.Range("A2").Value(c.tipo);
    calcolo.Range("A27").Value(c.a27);
    calcolo.Range("A28").Formula("=A27+C27");
    for (int livello = 0; livello <= 1; ++livello) {
        const std::vector<Tratto>& righe = livello == 0 ? c.base : c.aggiunte;
        for (std::size_t k = 0; k < righe.size(); ++k) {
            const long r = 27 + static_cast<long>(k) + 100L * livello;
            calcolo.Cells(r, 3).Value(righe[k].larghezza);
            calcolo.Cells(r, 4).Value(righe[k].alzata);
            calcolo.Cells(r, 5).Value(righe[k].legge);
        }
    }
    wb.Sheets("Foglio1").Select();
    return wb;
}

// Rise, dwell, return at the base level; a small swing at the added level.
Camma Sollevamento(double alzata, Valore a27) {
    return {5, std::move(a27), {{120, alzata, "cicloide"}, {60, 0, "sosta"}, {180, -alzata, "cicloide"}},
            {{180, 2, "cicloide"}, {180, -2, "cicloide"}}};
}

double Numero(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// Script lines carried out on the diagram as the user's actions, at once.
void Azioni(ui::Form& f, const std::string& script) {
    ui::UtenteScriptato lettore;
    ui::LeggiScript(lettore, script);
    for (const ui::AzioneForm& a : lettore.azioni) ui::EseguiAzione(f, a);
}

class DiagrammaDiFase : public prova::AmbienteDatiCamma {
protected:
    void SetUp() override {
        prova::AmbienteDatiCamma::SetUp();
        formato_ = ModForm::FormatoNumeri;
        ModForm::ImpostaDecimali(3);
        ValoriShell::LarghezzaSchermoPx = 1920;
        ValoriShell::AltezzaSchermoPx = 1080;
        EditorLeggi::AzzeraModello();
        EditorLeggi::RileggiLeggi = true;
        EditorLeggi::LeggeCorrente = -1;
        ModWin32::UltimoErrore = 0;
        EntrateComandi::CollegaSottosistemi();
    }
    void TearDown() override {
        EntrateComandi::Entrate() = EntrateComandi::Tabella{};
        ValoriShell::AzzeraValoriShell();
        EditorLeggi::AzzeraModello();
        ModForm::FormatoNumeri = formato_;
        ModWin32::UltimoErrore = 0;
        prova::AmbienteDatiCamma::TearDown();
    }

    // "Diagramma di fase" from the menu: the test's code looks at the diagram
    // as it opens, then the user (code or script) goes on.
    void Diagramma(const std::function<void(FormDiaFase&)>& azioni) {
        utente->interazione = [&](ui::Form& f) {
            ASSERT_EQ(f.Name(), "FormDiaFase");
            azioni(static_cast<FormDiaFase&>(f));
        };
        bool annulla = false;
        comandi.NuovoComandoDiaFase_Click(nullptr, annulla);
    }
    // Opens the diagram, checks the strips against the test's computation and
    // closes it with OK.
    void VerificaStrisce(const std::vector<Camma>& camme, bool applicaFasi, int strisceAttese) {
        Diagramma([&](FormDiaFase& d) {
            for (int i = 0; i < DiagrammaFase::NumeroStrisce; ++i) {
                SCOPED_TRACE("strip " + std::to_string(i));
                const std::size_t s = static_cast<std::size_t>(i);
                const std::vector<double> attesa =
                    i < strisceAttese ? StrisciaAttesa(camme[s], applicaFasi) : std::vector<double>(361, 0.0);
                for (int x = 0; x <= 360; ++x)
                    ASSERT_NEAR(d.DiagFase[s][static_cast<std::size_t>(x)], attesa[static_cast<std::size_t>(x)], 1e-9)
                        << "x = " << x;
                EXPECT_EQ(d.Command1(i).Enabled(), i < strisceAttese);
                EXPECT_EQ(d.Command1(i + 4).Enabled(), i < strisceAttese);
                EXPECT_EQ(d.Label2(i).Enabled(), i < strisceAttese);
            }
            d.Command3.UtentePreme();
        });
    }

    std::vector<std::string> Messaggi() const { return prova::AmbienteDatiCamma::Messaggi(); }

    // A host with no workbook open, and fresh dialogs.
    void NuovoHost() {
        ui::DistruggiIstanze();
        utente->messaggi.clear();
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
    }

    AddInDesigner1 comandi;

private:
    std::string formato_;
};

// No cam workbook: four empty strips with "." titles, every EDIT disabled, the
// slider at 45 and every value 0. The diagram stands at the screen's top right.
TEST_F(DiagrammaDiFase, NessunaCartella) {
    for (bool conCartellaNonCamma : {false, true}) {
        SCOPED_TRACE(conCartellaNonCamma ? "a plain workbook open" : "nothing open");
        if (conCartellaNonCamma) app.Workbooks().Add();
        utente->messaggi.clear();
        Diagramma([&](FormDiaFase& d) {
            EXPECT_EQ(d.Caption(), "Rotavia  [Diagramma di fase]");
            EXPECT_EQ(d.Left(), 1920 * 15 - d.Width());
            EXPECT_EQ(d.Top(), 0);
            EXPECT_FALSE(d.VoceChiudi());
            EXPECT_EQ(d.Slider1.Value(), 45);
            EXPECT_EQ(d.Label1.Caption(), "x = 45");
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(d.Label23(i).Caption(), ".");
                EXPECT_EQ(d.Label4(i).Caption(), ".");
                EXPECT_EQ(d.Label5(i).Caption(), ".");
                EXPECT_FALSE(d.Command1(i).Enabled());
                EXPECT_FALSE(d.Command1(i + 4).Enabled());
                EXPECT_EQ(Numero(d.Label2(i).Caption()), 0);
                EXPECT_FALSE(d.Label2(i).Caption().empty());
                if (i < 3) {
                    EXPECT_EQ(Numero(d.Label3(i).Caption()), 0);
                }
                EXPECT_TRUE(d.Picture1(i).TrattiVisibili().empty());
            }
            d.Command3.UtentePreme();
        });
        EXPECT_TRUE(Messaggi().empty());
    }
}

// One cam with a start phase of 30 degrees: the base level moves with it only
// when "Applica fasi" is ticked, the added level always. A first segment that
// runs backwards turns the shift round; a start phase below zero that is no
// whole number is rounded down.
TEST_F(DiagrammaDiFase, UnaCammaSfasata) {
    const struct Caso {
        const char* nome;
        Camma camma;
    } casi[] = {
        {"start phase 30", Sollevamento(10, 30)},
        {"start phase -30.5", Sollevamento(10, -30.5)},
        {"first segment backwards", {5, 30, {{-30, 0, "sosta"}, {390, 8, "cicloide"}}, {{360, 3, "cicloide"}}}},
        {"start phase 360", Sollevamento(6, 360)},
        {"no start phase", Sollevamento(4, Valore())},
        {"an open rise: degree 0 from 360", {8, 0, {{360, 5, "cicloide"}}, {}}},
    };
    for (const Caso& c : casi)
        for (bool applica : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (applica ? ", phases applied" : ""));
            NuovoHost();
            Cartella(app, c.camma);
            ValoriShell::ApplicaFasi = applica;
            VerificaStrisce({c.camma}, applica, 1);
            EXPECT_TRUE(Messaggi().empty());
            EXPECT_FALSE(EditorLeggi::ChiudiEditorLeggi);
            EXPECT_FALSE(DiagrammaFase::xlAppDiaFase);
            EXPECT_EQ(app.ActiveSheet().Name(), prova::Calcolo) << "the walk leaves the sheet selected";
        }
}

// Three cams among a workbook of cam type 7 and a workbook without "Calcolo ":
// the strips in the order of the windows, titled with their captions, the
// slider's values and differences, and the cursors.
TEST_F(DiagrammaDiFase, TreCammeESlider) {
    const std::vector<Camma> camme = {Sollevamento(10, 30), {6, 0, {{360, 5, "cicloide"}}, {}},
                                      {9, 90, {{180, -4, "cicloide"}, {180, 4, "cicloide"}}, {{360, 1, "cicloide"}}}};
    std::vector<std::string> titoli;
    titoli.push_back(Cartella(app, camme[0]).Name());
    Cartella(app, {7, 0, {{360, 9, "cicloide"}}, {}});
    titoli.push_back(Cartella(app, camme[1]).Name());
    app.Workbooks().Add();
    titoli.push_back(Cartella(app, camme[2]).Name());
    ValoriShell::ApplicaFasi = true;
    VerificaStrisce(camme, true, 3);

    Diagramma([&](FormDiaFase& d) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Label23(i).Caption(), titoli[static_cast<std::size_t>(i)]);
        EXPECT_EQ(d.Label23(3).Caption(), ".");
        for (int x : {0, 45, 360, 179}) {
            SCOPED_TRACE("slider at " + std::to_string(x));
            Azioni(d, "set Slider1 = " + std::to_string(x));
            EXPECT_EQ(d.Label1.Caption(), "x = " + std::to_string(x));
            EXPECT_EQ(d.Slider1.ToolTipText(), std::to_string(x));
            std::vector<double> valori;
            for (int i = 0; i < 4; ++i) {
                valori.push_back(i < 3 ? StrisciaAttesa(camme[static_cast<std::size_t>(i)], true)[static_cast<std::size_t>(x)] : 0);
                EXPECT_NEAR(Numero(d.Label2(i).Caption()), valori.back(), 0.0005) << i;
                EXPECT_DOUBLE_EQ(d.Cursore1(i).Left(), x / 360.0 * 10690 + 210);
            }
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(Numero(d.Label3(i).Caption()), valori[static_cast<std::size_t>(i) + 1] - valori[static_cast<std::size_t>(i)], 0.0005) << i;
        }
        // At the ends of the turn the cursors stand at 210 and 10900 twips.
        Azioni(d, "set Slider1 = 0");
        EXPECT_DOUBLE_EQ(d.Cursore1(0).Left(), 210);
        Azioni(d, "set Slider1 = 360");
        EXPECT_DOUBLE_EQ(d.Cursore1(3).Left(), 10900);
        d.Command3.UtentePreme();
    });
    EXPECT_TRUE(Messaggi().empty());
    EXPECT_EQ(app.ActiveWindow().Caption(), titoli[2]) << "the last window stays active";
}

// The cam types with a strip, the code compared as a number.
TEST_F(DiagrammaDiFase, TipiDiCamma) {
    const struct Caso {
        Valore tipo;
        bool striscia;
    } casi[] = {{2, true}, {5, true}, {6, true}, {8, true}, {9, true}, {Valore("6"), true}, {7, false},
                {1, false}, {Valore(), false}, {5.5, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(spreadsheet::Descrivi(c.tipo));
        NuovoHost();
        Camma camma = Sollevamento(10, 30);
        camma.tipo = c.tipo;
        Cartella(app, camma);
        VerificaStrisce({camma}, false, c.striscia ? 1 : 0);
        EXPECT_TRUE(Messaggi().empty());
    }
}

// Five cams: the fifth is run through the editor and then ends the walk, with
// the common report; the four strips stay.
TEST_F(DiagrammaDiFase, QuintaCammaSenzaStriscia) {
    std::vector<Camma> camme;
    for (int k = 0; k < 5; ++k) {
        camme.push_back(Sollevamento(2 + k, 10 * k));
        Cartella(app, camme.back());
    }
    VerificaStrisce(camme, false, 4);
    const std::vector<std::string> messaggi = Messaggi();
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_NE(messaggi[0].find("Error #:340"), std::string::npos) << messaggi[0];
    EXPECT_FALSE(EditorLeggi::ChiudiEditorLeggi);
    EXPECT_FALSE(DiagrammaFase::xlAppDiaFase);
    EXPECT_EQ(EditorLeggi::LivelloLeggi, 0) << "the fifth cam was run at the base level only";
}

// A failure of the walk (an error value or a text where a number is read, a
// shift of more than a turn, laws the editor cannot sample) goes to the common
// report with its number; the strips before it stay, nothing after it is drawn.
TEST_F(DiagrammaDiFase, ErroriDelGiro) {
    const Camma buona = Sollevamento(10, 30);
    const struct Caso {
        const char* nome;
        Camma cattiva;
        int numero;
    } casi[] = {
        {"A2 an error value", {Valore(spreadsheet::ErroreCella::NonDisp), 0, {{360, 1, "cicloide"}}, {}}, 13},
        {"A2 a word", {Valore("piana"), 0, {{360, 1, "cicloide"}}, {}}, 13},
        {"A27 an error value", {5, Valore(spreadsheet::ErroreCella::Valore), {{360, 1, "cicloide"}}, {}}, 13},
        {"A27 a word", {5, Valore("trenta"), {{360, 1, "cicloide"}}, {}}, 13},
        {"a shift beyond the turn", {5, 400, {{360, 1, "cicloide"}}, {}}, 9},
        {"a shift of -362", {5, -362, {{360, 1, "cicloide"}}, {}}, 9},
        {"a segment without width", {5, 0, {{90, 1, "cicloide"}, {0, 1, "cicloide"}, {270, -2, "cicloide"}}, {}}, 6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoHost();
        ValoriShell::ApplicaFasi = true;
        Cartella(app, buona);
        Cartella(app, c.cattiva);
        Cartella(app, buona);
        Diagramma([&](FormDiaFase& d) {
            const std::vector<double> attesa = StrisciaAttesa(buona, true);
            for (int x = 0; x <= 360; ++x) ASSERT_NEAR(d.DiagFase[0][static_cast<std::size_t>(x)], attesa[static_cast<std::size_t>(x)], 1e-9);
            EXPECT_FALSE(d.Picture1(0).TrattiPersistenti().empty());
            EXPECT_TRUE(d.Picture1(1).TrattiPersistenti().empty());
            EXPECT_FALSE(d.Label2(1).Enabled());
            for (int x = 0; x <= 360; ++x) ASSERT_EQ(d.DiagFase[2][static_cast<std::size_t>(x)], 0) << x;
            EXPECT_EQ(d.Label23(2).Caption(), ".");
            d.Command3.UtentePreme();
        });
        // The common report never shows an overflow (6), which a position
        // inside a segment of no width gives (0 / 0).
        const std::vector<std::string> messaggi = Messaggi();
        if (c.numero == 6) {
            EXPECT_TRUE(messaggi.empty());
            EXPECT_EQ(ModWin32::UltimoErrore, 0);
        } else {
            ASSERT_EQ(messaggi.size(), 1u);
            EXPECT_NE(messaggi[0].find("Error #:" + std::to_string(c.numero)), std::string::npos) << messaggi[0];
        }
        EXPECT_FALSE(EditorLeggi::ChiudiEditorLeggi);
        EXPECT_FALSE(DiagrammaFase::xlAppDiaFase);
        // The editor is not left shown: it opens again.
        EXPECT_FALSE(ui::Istanza<FormLeggi>().Visible());
    }
}

// A workbook without "Calcolo ": the cam type is read from its active sheet,
// where a word ends the walk like any other failure.
TEST_F(DiagrammaDiFase, CartellaSenzaCalcolo) {
    Cartella(app, Sollevamento(10, 0));
    app.Workbooks().Add().Sheets("Foglio1").Range("A2").Value("piana");
    Cartella(app, Sollevamento(5, 0));
    Diagramma([&](FormDiaFase& d) {
        EXPECT_NE(d.Label23(0).Caption(), ".");
        EXPECT_EQ(d.Label23(1).Caption(), ".");
        d.Command3.UtentePreme();
    });
    const std::vector<std::string> messaggi = Messaggi();
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_NE(messaggi[0].find("Error #:13"), std::string::npos) << messaggi[0];
}

// A workbook whose laws sample nothing after one that does: its strip is
// zero, never the motion of the workbook before.
TEST_F(DiagrammaDiFase, CampioniAzzeratiPrimaDiOgniCorsa) {
    Cartella(app, Sollevamento(10, 0));
    Cartella(app, {5, 0, {{360, 0, "--- CURVE TRIGONOMETRICHE DI BASE ---"}}, {}});
    Diagramma([&](FormDiaFase& d) {
        EXPECT_EQ(d.Command1(1).Enabled(), true);
        for (int x = 0; x <= 360; ++x) ASSERT_EQ(d.DiagFase[1][static_cast<std::size_t>(x)], 0) << x;
        d.Command3.UtentePreme();
    });
}

// A strip as drawn: its scale from the motion's range, 360 blue segments from
// x + 1 to x, the black zero line, and the horizontal units given back; the
// same strip written as SVG (the segments at the scale's pixels) and as PNG
// (blue on the curve, black on the zero line, white elsewhere).
TEST_F(DiagrammaDiFase, StrisceInSvgEPng) {
    const struct Caso {
        const char* nome;
        Camma camma;
    } casi[] = {
        {"rise and return", Sollevamento(10, 0)},
        {"a fall below zero", {5, 0, {{180, -7, "cicloide"}, {180, 7, "cicloide"}}, {}}},
        {"a constant motion", {5, 0, {{360, 0, "sosta"}}, {}}},
    };
    const fs::path cartella = fs::current_path() / "diagramma_fase";
    fs::create_directories(cartella);
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Cartella(app, c.camma);
        const std::vector<double> y = StrisciaAttesa(c.camma, false);
        Diagramma([&](FormDiaFase& d) {
            const int i = n;  // each workbook adds a strip
            const ui::PictureBox& p = d.Picture1(i);
            double ymin = 1e6, ymax = -1e6;
            for (double v : y) ymin = std::min(ymin, v), ymax = std::max(ymax, v);
            EXPECT_NEAR(Numero(d.Label4(i).Caption()), ymax, 0.0005);
            EXPECT_NEAR(Numero(d.Label5(i).Caption()), ymin, 0.0005);
            // The scale's edges, written anew.
            const double sinistra = -7.2, destra = 367.2;
            const double alto = ymax + (ymax - ymin) / 5 + 1, basso = ymin - (ymax - ymin) / 5 - 1;
            const double wpx = p.Width() / 15, hpx = p.Height() / 15;
            auto px = [&](double x) { return (x - sinistra) / (destra - sinistra) * wpx; };
            auto py = [&](double v) { return (v - alto) / (basso - alto) * hpx; };
            EXPECT_DOUBLE_EQ(p.ScaleLeft(), sinistra);
            EXPECT_DOUBLE_EQ(p.ScaleWidth(), p.Width()) << "the horizontal units are twips again";
            EXPECT_NEAR(p.ScaleTop(), alto, 1e-9);
            const std::vector<ui::TrattoDisegnato>& tratti = p.TrattiPersistenti();
            ASSERT_EQ(tratti.size(), 361u);
            for (std::size_t x = 0; x < 360; ++x) {
                const ui::TrattoDisegnato& t = tratti[x];
                ASSERT_EQ(t.colore, 0xFF0000) << x;
                ASSERT_NEAR(t.px1, px(x + 1.0), 1e-6) << x;
                ASSERT_NEAR(t.py1, py(y[x + 1]), 1e-6) << x;
                ASSERT_NEAR(t.px2, px(static_cast<double>(x)), 1e-6) << x;
                ASSERT_NEAR(t.py2, py(y[x]), 1e-6) << x;
            }
            EXPECT_EQ(tratti[360].colore, 0);
            EXPECT_NEAR(tratti[360].px1, px(0), 1e-6);
            EXPECT_NEAR(tratti[360].px2, px(360), 1e-6);
            EXPECT_NEAR(tratti[360].py1, py(0), 1e-6);

            const std::string base = (cartella / ("striscia_" + std::to_string(i))).string();
            d.Cursore1(i).SetVisible(false);  // the cursor crosses the curve
            p.ScriviSvg(base + ".svg");
            p.ScriviPng(base + ".png");
            d.Cursore1(i).SetVisible(true);
            std::ifstream file(base + ".svg");
            const std::string svg((std::istreambuf_iterator<char>(file)), {});
            const std::vector<std::string> linee = prova::TrattiSvg(svg);
            ASSERT_EQ(linee.size(), 361u);
            int blu = 0;
            for (std::size_t k = 0; k < linee.size(); ++k) {
                std::istringstream in(linee[k]);
                std::string larghezza, colore, m, l;
                double x1, y1, x2, y2;
                in >> larghezza >> colore >> m >> x1 >> y1 >> l >> x2 >> y2;
                const bool zero = k == 360;
                EXPECT_EQ(colore, zero ? "0%,0%,0%" : "0%,0%,100%") << k;
                blu += !zero;
                // The SVG runs through the middle of the pixels.
                const double xa = zero ? 0 : k + 1.0, xb = zero ? 360 : static_cast<double>(k);
                const double ya = zero ? 0 : y[k + 1], yb = zero ? 0 : y[k];
                EXPECT_NEAR(x1, px(xa) + 0.5, 0.01) << k;
                EXPECT_NEAR(y1, py(ya) + 0.5, 0.01) << k;
                EXPECT_NEAR(x2, px(xb) + 0.5, 0.01) << k;
                EXPECT_NEAR(y2, py(yb) + 0.5, 0.01) << k;
            }
            EXPECT_EQ(blu, 360);

            prova::Png png(base + ".png");
            ASSERT_TRUE(png.Aperto());
            ASSERT_EQ(png.Larghezza(), static_cast<int>(std::lround(wpx)));
            // The pixel that holds the middle of a one-pixel line is more than
            // half covered: its colour leans to the line's.
            auto pixel = [&](double x, double v) {
                return png.Pixel(static_cast<int>(std::floor(px(x) + 0.5)), static_cast<int>(std::floor(py(v) + 0.5)));
            };
            auto canale = [](std::uint32_t rgb, int k) { return (rgb >> (8 * k)) & 0xFF; };
            // On the curve where it lies farthest from zero (flat there), and on
            // the zero line below or above it.
            std::size_t lontano = 0;
            for (std::size_t x = 0; x <= 360; ++x)
                if (std::abs(y[x]) > std::abs(y[lontano])) lontano = x;
            if (std::abs(y[lontano]) > 0.5) {
                const std::uint32_t curva = pixel(static_cast<double>(lontano), y[lontano]);
                EXPECT_EQ(canale(curva, 0), 0xFFu) << std::hex << curva;
                EXPECT_LT(canale(curva, 1), 0x80u) << std::hex << curva;
                EXPECT_LT(canale(curva, 2), 0x80u) << std::hex << curva;
            }
            const std::uint32_t zero = pixel(std::abs(y[lontano]) > 0.5 ? static_cast<double>(lontano) : 200, 0);
            for (int k = 0; k < 3; ++k) EXPECT_LE(canale(zero, k), 0x80u) << std::hex << zero;
            EXPECT_EQ(png.Pixel(static_cast<int>(px(200)), 1), 0xFFFFFFu);
            d.Command3.UtentePreme();
        });
        ++n;
    }
}

// "EDIT+" on the second strip opens the editor at the added level on that
// workbook, driven by the script: Annulla leaves the strip as it was, OK puts
// the editor's plot and its motion, unshifted, in its place.
TEST_F(DiagrammaDiFase, EditDalloScript) {
    const Camma prima = Sollevamento(10, 0), seconda = Sollevamento(6, 30);
    Cartella(app, prima);
    spreadsheet::Workbook wb = Cartella(app, seconda);
    ValoriShell::ApplicaFasi = false;
    for (const char* chiusura : {"Command2", "Command3"}) {
        SCOPED_TRACE(chiusura);
        const bool ok = std::string(chiusura) == "Command3";
        // Annulla drops an edit; OK keeps the level as it was, so that the strip
        // shows it unshifted and without the base level.
        ui::LeggiScript(*utente, std::string("form FormLeggi\n") + (ok ? "" : "set Text2(1) = 5\n") + "click " +
                                     chiusura + "\n");
        Diagramma([&](FormDiaFase& d) {
            const auto striscia = d.DiagFase[1];
            const std::size_t linee = d.Picture1(1).TrattiPersistenti().size();
            const std::string alto = d.Label4(1).Caption();
            Azioni(d, "click Command1(5)");
            EXPECT_TRUE(utente->azioni.empty()) << "the script ran in the editor";
            EXPECT_EQ(EditorLeggi::LivelloLeggi, 1);
            EXPECT_EQ(app.ActiveWorkbook(), wb);
            if (!ok) {
                EXPECT_EQ(d.DiagFase[1], striscia);
                EXPECT_EQ(d.Picture1(1).TrattiPersistenti().size(), linee);
                EXPECT_EQ(d.Picture1(1).Picture(), nullptr);
                EXPECT_EQ(d.Label4(1).Caption(), alto);
            } else {
                const Camma& modificata = seconda;
                for (int x = 0; x <= 360; ++x)
                    ASSERT_NEAR(d.DiagFase[1][static_cast<std::size_t>(x)], Moto(modificata.aggiunte, x), 1e-9) << x;
                FormLeggi& editor = ui::Istanza<FormLeggi>();
                ASSERT_NE(d.Picture1(1).Picture(), nullptr);
                EXPECT_EQ(d.Picture1(1).Picture()->tratti.size(), editor.Picture1.TrattiPersistenti().size());
                EXPECT_TRUE(d.Picture1(1).TrattiPersistenti().empty());
                EXPECT_EQ(d.Label4(1).Caption(), editor.Label4.Caption());
                EXPECT_EQ(d.Label5(1).Caption(), editor.Label5.Caption());
                EXPECT_EQ(d.xmaxL.Caption(), editor.xmaxL.Caption());
                EXPECT_NEAR(Numero(d.Label2(1).Caption()), Moto(modificata.aggiunte, 45), 0.0005);
                // The first strip is untouched.
                const std::vector<double> attesa = StrisciaAttesa(prima, false);
                for (int x = 0; x <= 360; ++x)
                    ASSERT_NEAR(d.DiagFase[0][static_cast<std::size_t>(x)], attesa[static_cast<std::size_t>(x)], 1e-9);
            }
            d.Command3.UtentePreme();
        });
        EXPECT_TRUE(Messaggi().empty());
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("D127").Value(), Valore(2));
    }
}

// Parametric laws edited from the diagram and kept with OK: the strip is the
// motion the laws give with the parameters as the sheet holds them, row by row
// from the displacement the rows before reached (the later row on a boundary).
TEST_F(DiagrammaDiFase, EditConLeggiParametriche) {
    struct Riga {
        double larghezza, alzata;
        const char* legge;
        const char* parametri;
    };
    const std::vector<Riga> righe = {{120, 10, "doppia cicloide", "0.4"},
                                     {120, -4, "cicloide + armonica", "0.3"},
                                     {120, -6, "Dudley", "10|0"}};
    spreadsheet::Workbook wb = Cartella(app, Camma{5, 0, {}, {}});
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const long r = 27 + static_cast<long>(k);
        spreadsheet::Worksheet calcolo = wb.Sheets(prova::Calcolo);
        calcolo.Cells(r, 3).Value(righe[k].larghezza);
        calcolo.Cells(r, 4).Value(righe[k].alzata);
        calcolo.Cells(r, 5).Value(righe[k].legge);
        calcolo.Cells(r, 6).Value(righe[k].parametri);
    }
    ValoriShell::ApplicaFasi = false;
    ui::LeggiScript(*utente, "form FormLeggi\nclick Command3\n");
    Diagramma([&](FormDiaFase& d) {
        Azioni(d, "click Command1(0)");
        EXPECT_TRUE(utente->azioni.empty()) << "the script ran in the editor";
        const double diametro = EditorLeggi::DiametroRiferimento.ComeNumero();
        ModLeggi::TabellaTratti tratti;
        for (int x = 0; x <= 360; ++x) {
            double atteso = 0, inizio = 0, s0 = 0;
            std::string precedente;
            for (const Riga& riga : righe) {
                const double fine = inizio + riga.larghezza;
                if (inizio <= x && x <= fine) {
                    double X = (x - inizio) / riga.larghezza, V = 0, A = 0;
                    std::string parametri = riga.parametri;
                    tratti.Predisponi();
                    ASSERT_TRUE(ModLeggi::CalcolaLegge(nullptr, riga.legge, s0, X, riga.alzata, parametri, precedente,
                                                       5, fine, inizio, diametro, false, atteso, V, A, tratti));
                }
                precedente = riga.legge;
                inizio = fine;
                s0 += riga.alzata;
            }
            ASSERT_NEAR(d.DiagFase[0][static_cast<std::size_t>(x)], atteso, 1e-12) << "x = " << x;
        }
        d.Command3.UtentePreme();
    });
    EXPECT_EQ(Messaggi(), std::vector<std::string>{});
    EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("F28").Value(), Valore("0.3"));
}

// An EDIT whose workbook window has gone since the walk: reported, and the
// strip stays as it was.
TEST_F(DiagrammaDiFase, EditSenzaFinestra) {
    Cartella(app, Sollevamento(10, 0));
    Diagramma([&](FormDiaFase& d) {
        const auto striscia = d.DiagFase[0];
        d.Label23(0).SetCaption("Chiusa.xlsx");
        Azioni(d, "click Command1(0)");
        EXPECT_EQ(d.DiagFase[0], striscia);
        EXPECT_FALSE(DiagrammaFase::xlAppDiaFase);
        d.Command3.UtentePreme();
    });
    const std::vector<std::string> messaggi = Messaggi();
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_NE(messaggi[0].find("Error #:9"), std::string::npos) << messaggi[0];
}

// Each command makes a new diagram; OK destroys it.
TEST_F(DiagrammaDiFase, NuovoAdOgniComando) {
    Cartella(app, Sollevamento(10, 0));
    const FormDiaFase* primo = nullptr;
    Diagramma([&](FormDiaFase& d) {
        primo = &d;
        d.Command3.UtentePreme();
        EXPECT_TRUE(d.Terminato());
    });
    Diagramma([&](FormDiaFase& d) {
        EXPECT_NE(&d, primo);
        EXPECT_NE(d.Label23(0).Caption(), ".");
        d.Command3.UtentePreme();
    });
}

} // namespace

namespace {

// The host runs "Diagramma di fase" from the command line with a script that
// opens the editor from the diagram: the editor's OK has written the laws of
// the added level, and the host saved the workbook.
TEST_F(DiagrammaDiFase, DallaRigaDiComandoDelHost) {
    const fs::path cartella = Radice() / "host";
    fs::create_directory(cartella);
    const std::string file = (cartella / "fasi.xlsx").string();
    spreadsheet::Workbook wb = Cartella(app, Sollevamento(10, 30));
    wb.Sheets(prova::Calcolo).Range("K6").Value("-");
    wb.SaveAs(file);
    const prova::Esito r = prova::ComandoNelHost(
        cartella, file, std::string(ROTAVIA_FIXTURES) + "/camdialogs/diagramma_fase.txt", "Diagramma di fase");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    const std::vector<std::string> righe = prova::RigheOpenpyxl(file);
    const std::string k6 = std::string("CELL|") + prova::Calcolo + "|K6|s|[!]";
    EXPECT_NE(std::find(righe.begin(), righe.end(), k6), righe.end()) << "the editor's OK marked the results stale";
}

} // namespace
