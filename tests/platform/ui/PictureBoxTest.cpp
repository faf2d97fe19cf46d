// Picture boxes: the user coordinate system, the persistent and the passing
// drawing, the image copy, GIF pictures, and the SVG and PNG written out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "AiutiProva.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"

namespace {

using namespace ui;

using prova::NumeroErrore;

struct FormGrafico : Form {
    PictureBox Picture1{*this, "Picture1"};
    PictureBox Picture2{*this, "Picture2"};
    int paint = 0;
    FormGrafico() : Form("FormGrafico") {
        Picture1.Move(0, 0, 3000, 1500); // 200 x 100 pixels at 15 twips per pixel
        Picture2.Move(0, 1500, 3000, 1500);
        Picture1.Paint = [this] { ++paint; };
    }
};

class Grafico : public ::testing::Test {
protected:
    void SetUp() override { Schermo::Imposta(1920, 1080, 15); }
    FormGrafico f;
};

// 100 units across 200 pixels: 2 pixels a unit, x = -10 at the left edge;
// 10 units over 100 pixels upwards: y = 5 at the top, -10 pixels a unit.
TEST_F(Grafico, UserScaleWithYUpwards) {
    PictureBox& p = f.Picture1;
    EXPECT_EQ(p.LarghezzaPx(), 200);
    EXPECT_EQ(p.AltezzaPx(), 100);
    EXPECT_EQ(p.ScaleWidth(), 3000); // twips until a scale is set
    p.Scale(-10, 5, 90, -5);
    EXPECT_EQ(p.ScaleMode(), vbUser);
    EXPECT_EQ(p.ScaleHeight(), -10);
    p.Line(0, 0, 40, 2.5, 255);
    ASSERT_EQ(p.TrattiVolatili().size(), 1u);
    const TrattoDisegnato& t = p.TrattiVolatili()[0];
    EXPECT_DOUBLE_EQ(t.px1, 20);
    EXPECT_DOUBLE_EQ(t.py1, 50);
    EXPECT_DOUBLE_EQ(t.px2, 100);
    EXPECT_DOUBLE_EQ(t.py2, 25);
    EXPECT_EQ(p.CurrentX, 40);
    EXPECT_EQ(p.CurrentY, 2.5);
    // Sizes between units: 30 twips a unit across, -150 twips a unit upwards.
    EXPECT_DOUBLE_EQ(p.ScaleX(6, vbPixels, vbUser), 3);
    EXPECT_DOUBLE_EQ(p.ScaleY(2, vbPixels, vbUser), -0.2);
    EXPECT_DOUBLE_EQ(p.ScaleY(1, vbUser, vbPixels), -10);
    EXPECT_DOUBLE_EQ(p.ScaleX(1, vbUser, vbTwips), 30);
    // A horizontal scale width restored after a new scale keeps the new left edge.
    double larghezza = p.ScaleWidth();
    p.Scale(-7.2, 10, 367.2, -10);
    p.SetScaleWidth(larghezza);
    EXPECT_EQ(p.ScaleLeft(), -7.2);
    EXPECT_EQ(p.ScaleWidth(), 100);
    // A coordinate system without extent, and impossible pens, are refused.
    EXPECT_EQ(NumeroErrore([&] { p.Scale(0, 1, 0, 2); }), 380);
    EXPECT_EQ(NumeroErrore([&] { p.Scale(0, 1, 1, 1); }), 380);
    EXPECT_EQ(NumeroErrore([&] { p.SetScaleHeight(0); }), 380);
    EXPECT_EQ(NumeroErrore([&] { p.SetDrawWidth(0); }), 380);
    EXPECT_EQ(NumeroErrore([&] { p.SetDrawStyle(7); }), 380);
    EXPECT_EQ(p.ScaleLeft(), -7.2);
    p.Scale();
    EXPECT_EQ(p.ScaleWidth(), 3000);
    EXPECT_EQ(p.ScaleHeight(), 1500);
}

TEST_F(Grafico, PersistentAndPassingDrawing) {
    PictureBox& p = f.Picture1;
    p.Scale(0, 1, 1, 0);
    p.SetAutoRedraw(true);
    p.SetDrawWidth(3);
    p.SetDrawStyle(vbDot);
    p.Line(0, 0, 1, 1, 49152);
    p.SetAutoRedraw(false);
    p.SetDrawWidth(1);
    p.Line(0, 1, 1, 0);
    ASSERT_EQ(p.TrattiPersistenti().size(), 1u);
    ASSERT_EQ(p.TrattiVolatili().size(), 1u);
    EXPECT_EQ(p.TrattiPersistenti()[0].larghezza, 3);
    EXPECT_EQ(p.TrattiPersistenti()[0].stile, vbSolid); // a wide pen draws solid
    EXPECT_EQ(p.TrattiVolatili()[0].stile, vbDot);
    EXPECT_EQ(p.TrattiVolatili()[0].colore, p.ForeColor);
    // Cls without AutoRedraw clears what was drawn on the surface only.
    p.Cls();
    EXPECT_EQ(p.TrattiVisibili().size(), 1u);
    // A repaint loses the passing drawing and asks the program to draw (Paint).
    p.Line(0, 1, 1, 0);
    p.Refresh();
    EXPECT_EQ(f.paint, 1);
    EXPECT_TRUE(p.TrattiVolatili().empty());
    EXPECT_EQ(p.TrattiPersistenti().size(), 1u);
    // With AutoRedraw on, Cls clears the persistent image, and a repaint needs no Paint.
    p.SetAutoRedraw(true);
    p.Refresh();
    EXPECT_EQ(f.paint, 1);
    p.Cls();
    EXPECT_TRUE(p.TrattiVisibili().empty());
    EXPECT_EQ(p.CurrentX, 0);
    EXPECT_EQ(p.CurrentY, 1);
}

TEST_F(Grafico, ImageCopyCarriesThePersistentDrawing) {
    PictureBox& p = f.Picture1;
    p.Scale(0, 1, 2, 0);
    p.SetAutoRedraw(true);
    p.Line(0, 0, 2, 1, 255);
    p.SetAutoRedraw(false);
    p.Line(0, 1, 2, 0, 0); // on the surface only: not in the image
    f.Picture2.SetAutoRedraw(true);
    f.Picture2.Line(0, 0, 100, 100);
    f.Picture2.SetPicture(p.Image());
    EXPECT_TRUE(f.Picture2.TrattiVisibili().empty()); // a new picture replaces the drawing
    ASSERT_TRUE(f.Picture2.Picture());
    ASSERT_EQ(f.Picture2.Picture()->tratti.size(), 1u);
    const TrattoDisegnato& t = f.Picture2.Picture()->tratti[0];
    EXPECT_DOUBLE_EQ(t.px1, 0);
    EXPECT_DOUBLE_EQ(t.py1, 100);
    EXPECT_DOUBLE_EQ(t.px2, 200);
    EXPECT_DOUBLE_EQ(t.py2, 0);
    f.Picture2.SetPicture(LoadPicture(""));
    EXPECT_FALSE(f.Picture2.Picture());
}

// The fixtures are written by tests/fixtures/ui/crea_gif.py with its own coder.
TEST(LoadPictureGif, DecodesTheFirstImage) {
    const std::uint32_t colori[] = {0xFF000000, 0xFFFF0000, 0xFF00C000, 0xFF0000FF};
    auto quadri = LoadPicture(std::string(ROTAVIA_FIXTURES) + "/ui/quadri.gif");
    ASSERT_EQ(quadri->larghezzaPx, 6);
    ASSERT_EQ(quadri->altezzaPx, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            int indice = y == 0 ? 0 : (x / 2 + y) % 4;
            EXPECT_EQ(quadri->pixel[static_cast<std::size_t>(y * 6 + x)], colori[indice]) << x << "," << y;
        }
    // Interlaced rows, and index 3 transparent.
    auto righe = LoadPicture(std::string(ROTAVIA_FIXTURES) + "/ui/righe_interlacciate.gif");
    ASSERT_EQ(righe->larghezzaPx, 3);
    ASSERT_EQ(righe->altezzaPx, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 3; ++x) {
            int indice = (x + 2 * y) % 4;
            EXPECT_EQ(righe->pixel[static_cast<std::size_t>(y * 3 + x)], indice == 3 ? 0u : colori[indice])
                << x << "," << y;
        }
}

TEST(LoadPictureGif, MissingAndInvalidFiles) {
    EXPECT_EQ(NumeroErrore([] { LoadPicture("/nonexistent/mytmp.gif"); }), 53);
    EXPECT_EQ(NumeroErrore([] { LoadPicture(std::string(ROTAVIA_FIXTURES) + "/ui/crea_gif.py"); }), 481);
}

std::string CartellaProva() {
    std::string modello = testing::TempDir() + "uiXXXXXX";
    char* c = mkdtemp(modello.data());
    return c ? std::string(c) : std::string();
}

TEST_F(Grafico, SvgAndPngShowTheLinesDrawn) {
    PictureBox& p = f.Picture1;
    p.BackColor = RGB(255, 255, 255);
    p.Scale(0, 10, 100, 0);
    p.SetAutoRedraw(true);
    p.Line(0, 5, 100, 5, 255);          // red, across the middle: pixel row 50
    p.SetDrawWidth(3);
    p.Line(50, 0, 50, 10, 16711680);    // blue, 3 pixels wide, down the middle: column 100
    std::string svg = p.Svg();
    std::vector<std::string> trovati = prova::TrattiSvg(svg);
    // Lines of an odd width run through pixel centres (+0.5): the 3-pixel line
    // covers columns 99 to 101. y = 0 is pixel row 100, y = 10 row 0.
    EXPECT_EQ(trovati, (std::vector<std::string>{"1 100%,0%,0% M 0.5 50.5 L 200.5 50.5 ",
                                                 "3 0%,0%,100% M 100.5 100.5 L 100.5 0.5 "}));

    std::string cartella = CartellaProva();
    ASSERT_FALSE(cartella.empty());
    std::string png = cartella + "/grafico.png";
    p.ScriviPng(png);
    {
        prova::Png letto(png);
        ASSERT_TRUE(letto.Aperto());
        EXPECT_EQ(letto.Larghezza(), 200);
        EXPECT_EQ(letto.Altezza(), 100);
        EXPECT_EQ(letto.Pixel(20, 50), 0xFF0000u);  // on the red line
        EXPECT_EQ(letto.Pixel(100, 80), 0x0000FFu); // on the blue one
        EXPECT_EQ(letto.Pixel(99, 80), 0x0000FFu);  // it is 3 pixels wide
        EXPECT_EQ(letto.Pixel(20, 20), 0xFFFFFFu);  // background
    }
    std::ifstream intestazione(png, std::ios::binary);
    char firma[8] = {};
    intestazione.read(firma, 8);
    EXPECT_EQ(std::string(firma, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::remove(png.c_str());
    ::rmdir(cartella.c_str());
}

} // namespace
