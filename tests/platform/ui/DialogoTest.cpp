// A small dialog written the way the system's dialogs are: handlers on its
// controls, a nested modal form, a plot in a picture box; driven by the user's
// script file, and its plot written out as PNG and SVG.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AiutiProva.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Script.h"

namespace {

using namespace ui;

// Module-wide results, as the dialogs hand them back.
double LarghezzaScelta = 0;
double AlzataScelta = 0;
std::string NotaScelta;
int Attivazioni = 0;

class FormDettaglio : public Form {
public:
    Label Label1{*this, "Label1"};
    TextBox Text1{*this, "Text1"};
    CommandButton Command1{*this, "Command1"};
    FormDettaglio() : Form("FormDettaglio") {
        Command1.SetCaption("OK");
        Command1.Click = [this] { Command1_Click(); };
    }
    double Ascissa = 0;

protected:
    void Form_Activate() override { Label1.SetCaption("x = " + runtime::FormaGenerale(Ascissa)); }

private:
    void Command1_Click() {
        NotaScelta = Text1.Text();
        Hide();
    }
};

// A constant-velocity rise of width b and rise h: h is the slider in thousandths of 40.
class FormPiccola : public Form {
public:
    TextBox Text1{*this, "Text1"};   // b
    TextBox Text2{*this, "Text2"};   // h, shown only
    Slider Slider1{*this, "Slider1"};
    PictureBox Picture1{*this, "Picture1"};
    CommandButton Command2{*this, "Command2"}; // OK
    CommandButton Command1{*this, "Command1"}; // Annulla

    FormPiccola() : Form("FormPiccola") {
        Slider1.SetMax(1000);
        Picture1.Move(0, 0, 3000, 1500);
        Picture1.BackColor = RGB(255, 255, 255);
        Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
        Slider1.Change = [this] { Slider1_Change(); };
        Picture1.MouseDown = [this](int Button, int Shift, float X, float Y) { Picture1_MouseDown(Button, Shift, X, Y); };
        Command2.Click = [this] { Command2_Click(); };
        Command1.Click = [this] { Hide(); };
    }

protected:
    void Form_Load() override { RimuoviVoceChiudi(); }
    void Form_Activate() override {
        ++Attivazioni;
        Text2.SetText(runtime::FormaGenerale(Alzata()));
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        (void)UnloadMode;
        Cancel = 1;
        MsgBox("Usare OK o Annulla per chiudere questa finestra di dialogo", vbExclamation);
    }

private:
    double Larghezza() const { return runtime::NumeroIniziale(Text1.Text()); }
    double Alzata() const { return Slider1.Value() / 1000.0 * 40; }

    void Text1_KeyPress(int& KeyAscii) {
        if (KeyAscii == 13) Disegna();
    }
    void Slider1_Change() {
        Text2.SetText(runtime::FormaGenerale(Alzata()));
        Disegna();
    }
    void Picture1_MouseDown(int Button, int, float X, float) {
        if (Button != vbRightButton) return;
        Istanza<FormDettaglio>().Ascissa = X;
        Istanza<FormDettaglio>().Show(vbModal);
    }
    void Command2_Click() {
        LarghezzaScelta = Larghezza();
        AlzataScelta = Alzata();
        Hide();
    }
    void Disegna() {
        double b = Larghezza(), h = Alzata();
        if (b <= 0 || h <= 0) return;
        Picture1.SetAutoRedraw(true);
        Picture1.Cls();
        Picture1.Scale(0, 1.5 * h, b, -0.5 * h);
        for (int i = 0; i < 4; ++i)
            Picture1.Line(b * i / 4, h * i / 4, b * (i + 1) / 4, h * (i + 1) / 4, 255);
        Picture1.Line(0, 0, b, 0, 0);
        Picture1.SetAutoRedraw(false);
    }
};

std::string Leggi(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(DialogoDaScript, ADialogDrivenByTheUsersScriptDrawsItsPlot) {
    DistruggiIstanze();
    UtenteDiProva utente;
    CaricaScript(*utente, std::string(ROTAVIA_FIXTURES) + "/ui/dialogo_piccolo.txt");
    FormPiccola& f = Istanza<FormPiccola>();
    f.Show(vbModal);

    EXPECT_TRUE(utente->azioni.empty());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(LarghezzaScelta, 90);
    EXPECT_EQ(AlzataScelta, 10);
    EXPECT_EQ(f.Text2.Text(), "10");
    EXPECT_EQ(NotaScelta, "punto di flesso ");
    EXPECT_EQ(Istanza<FormDettaglio>().Label1.Caption(), "x = 45");
    EXPECT_EQ(Attivazioni, 2); // shown, and again when the detail closed
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "Usare OK o Annulla per chiudere questa finestra di dialogo");
    EXPECT_FALSE(f.VoceChiudi());

    // b = 90 across 200 pixels; the scale runs from 15 at the top to -5 at the
    // bottom, 5 pixels a unit: s = 0, 2.5, 5, 7.5, 10 at pixel rows 75, 62.5,
    // 50, 37.5, 25 and columns 0, 50, 100, 150, 200 (+0.5: pixel centres).
    char modello[] = "/tmp/rotavia-ui-XXXXXX";
    ASSERT_NE(mkdtemp(modello), nullptr);
    std::string cartella = modello;
    f.Picture1.ScriviSvg(cartella + "/grafico.svg");
    f.Picture1.ScriviPng(cartella + "/grafico.png");

    std::string svg = Leggi(cartella + "/grafico.svg");
    EXPECT_EQ(prova::TrattiSvg(svg), (std::vector<std::string>{
                                         "1 100%,0%,0% M 0.5 75.5 L 50.5 63 ", "1 100%,0%,0% M 50.5 63 L 100.5 50.5 ",
                                         "1 100%,0%,0% M 100.5 50.5 L 150.5 38 ",
                                         "1 100%,0%,0% M 150.5 38 L 200.5 25.5 ", "1 0%,0%,0% M 0.5 75.5 L 200.5 75.5 "}));

    std::string png = Leggi(cartella + "/grafico.png");
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    {
        prova::Png letto(cartella + "/grafico.png");
        ASSERT_TRUE(letto.Aperto());
        EXPECT_EQ(letto.Larghezza(), 200);
        EXPECT_EQ(letto.Altezza(), 100);
        // The slanted curve is smoothed at its edges: red, within a little.
        std::uint32_t curva = letto.Pixel(100, 50);
        EXPECT_GE(curva >> 16, 0xF0u);
        EXPECT_LE((curva >> 8) & 0xFF, 0x30u);
        EXPECT_LE(curva & 0xFF, 0x30u);
        EXPECT_EQ(letto.Pixel(20, 75), 0x000000u); // on the zero line
        EXPECT_EQ(letto.Pixel(20, 50), 0xFFFFFFu); // background above the start
    }
    std::remove((cartella + "/grafico.svg").c_str());
    std::remove((cartella + "/grafico.png").c_str());
    ::rmdir(cartella.c_str());
    DistruggiIstanze();
}

} // namespace
