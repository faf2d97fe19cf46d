// The illustrations of the plate-cam dialog: the four sets of the rocker with
// roller, loaded through the working folder, and the picture the rules show.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormCammaPiana.h"
#include "services/Risorse.h"

namespace {

namespace fs = std::filesystem;

// A resource decoded on its own, from a file of its bytes.
std::shared_ptr<const ui::Immagine> Decodificata(int id, const fs::path& cartella) {
    const fs::path file = cartella / ("risorsa" + std::to_string(id) + ".gif");
    const auto byte = ModWin32::RisorsaCustom(id);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(byte.data()),
                                                 static_cast<std::streamsize>(byte.size()));
    return ui::LoadPicture(file.string());
}

// The pixels of a PNG file as 0xAARRGGBB, row by row.
std::vector<std::uint32_t> PixelPng(const std::string& file, int& larghezza, int& altezza) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    std::vector<std::uint32_t> pixel;
    const cairo_format_t formato = cairo_image_surface_get_format(s);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
        (formato == CAIRO_FORMAT_ARGB32 || formato == CAIRO_FORMAT_RGB24)) {
        // An opaque image has no alpha byte of its own.
        const std::uint32_t opaco = formato == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;
        larghezza = cairo_image_surface_get_width(s);
        altezza = cairo_image_surface_get_height(s);
        const int passo = cairo_image_surface_get_stride(s);
        const unsigned char* dati = cairo_image_surface_get_data(s);
        for (int y = 0; y < altezza; ++y)
            for (int x = 0; x < larghezza; ++x)
                pixel.push_back(reinterpret_cast<const std::uint32_t*>(dati + y * passo)[x] | opaco);
    }
    cairo_surface_destroy(s);
    return pixel;
}

class Illustrazioni : public prova::AmbienteDatiCamma {};

// After "2", a rocker with roller with a positive initial position turning
// clockwise shows resource 114: the picture box written as PNG has its pixels.
TEST_F(Illustrazioni, InsiemeDueBilanciereOrarioPositivo) {
    prova::CartellaCamma(app, 5, {{"H9", "bilanciere con rotella"}, {"H10", "orario"}, {"H12", 30}});
    const std::string png = (Radice() / "figura.png").string();
    Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
        f.Command7.UtentePreme();
        ASSERT_TRUE(f.Picture1(5).Visible());
        f.Picture1(5).ScriviPng(png);
        f.Command2.UtentePreme();
    });
    int larghezza = 0, altezza = 0;
    const std::vector<std::uint32_t> scritti = PixelPng(png, larghezza, altezza);
    const auto attesa = Decodificata(114, Radice());
    ASSERT_EQ(larghezza, attesa->larghezzaPx);
    ASSERT_EQ(altezza, attesa->altezzaPx);
    EXPECT_EQ(larghezza, 540);
    EXPECT_EQ(altezza, 505);
    EXPECT_TRUE(scritti == attesa->pixel) << "the pixels of resource 114";
    EXPECT_FALSE(scritti == Decodificata(113, Radice())->pixel) << "not those of set 1";
}

// Each button loads its set into the four pictures; set "1" is there from the start.
TEST_F(Illustrazioni, QuattroInsiemi) {
    struct Caso { int pulsante; std::array<int, 4> risorse; };  // Picture1(0), (7), (6), (5)
    const Caso casi[] = {{0, {101, 105, 109, 113}}, {4, {104, 108, 112, 116}}, {1, {101, 105, 109, 113}},
                         {3, {103, 107, 111, 115}}, {2, {102, 106, 110, 114}}};
    prova::CartellaCamma(app, 5, {{"H9", "bilanciere con rotella"}});
    Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
        ui::CommandButton* pulsanti[] = {nullptr, &f.Command8, &f.Command7, &f.Command10, &f.Command9};
        for (const Caso& c : casi) {
            if (c.pulsante) {
                EXPECT_EQ(pulsanti[c.pulsante]->Caption(), std::to_string(c.pulsante));
                pulsanti[c.pulsante]->UtentePreme();
            }
            const int figure[] = {0, 7, 6, 5};
            for (int k = 0; k < 4; ++k) {
                ASSERT_TRUE(f.Picture1(figure[k]).Picture()) << c.pulsante;
                EXPECT_TRUE(f.Picture1(figure[k]).Picture()->pixel == Decodificata(c.risorse[k], Radice())->pixel)
                    << "set " << c.pulsante << ", Picture1(" << figure[k] << ")";
            }
        }
        f.Command2.UtentePreme();
    });
    // The last file written stays in the working folder.
    std::ifstream file(ModWin32::CartellaLavoro + "/mytmp.gif", std::ios::binary);
    const std::string contenuto{std::istreambuf_iterator<char>(file), {}};
    const auto byte = ModWin32::RisorsaCustom(114);
    EXPECT_EQ(contenuto, std::string(byte.begin(), byte.end()));
}

// A working folder that cannot take the file leaves every picture as it was,
// without a message.
TEST_F(Illustrazioni, CartellaDiLavoroNonScrivibile) {
    struct Caso { const char* nome; std::function<void()> prepara; };
    const Caso casi[] = {
        {"a missing folder", [&] { ModWin32::CartellaLavoro = (Radice() / "manca").string(); }},
        {"a folder in the file's place",
         [&] { fs::create_directories(fs::path(ModWin32::CartellaLavoro) / "mytmp.gif" / "dentro"); }},
    };
    prova::CartellaCamma(app, 5, {{"H9", "bilanciere con rotella"}});
    for (const Caso& c : casi) {
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            f.Command10.UtentePreme();
            c.prepara();
            f.Command7.UtentePreme();
            for (auto [figura, risorsa] : {std::pair{0, 103}, {7, 107}, {6, 111}, {5, 115}})
                EXPECT_TRUE(f.Picture1(figura).Picture()->pixel == Decodificata(risorsa, Radice())->pixel)
                    << c.nome << ", Picture1(" << figura << ")";
            f.Command2.UtentePreme();
        });
        EXPECT_TRUE(utente->messaggi.empty()) << c.nome;
    }
}

// Every illustration the rules can show is drawn.
TEST_F(Illustrazioni, OgniFiguraHaUnDisegno) {
    prova::CartellaCamma(app, 5);
    Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
        for (int i = 0; i <= 10; ++i)
            EXPECT_TRUE(f.Picture1(i).Picture() || !f.Picture1(i).TrattiPersistenti().empty()) << i;
        EXPECT_FALSE(f.Picture2.TrattiPersistenti().empty());
        EXPECT_NE(f.Picture4(0).TrattiPersistenti().size(), f.Picture4(1).TrattiPersistenti().size())
            << "the channel cam's section draws its channel too";
        f.Command2.UtentePreme();
    });
}

} // namespace
