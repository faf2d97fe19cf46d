// The lobed cam's dialog: two radii, read once per opening, written on OK
// without the language and status cells; Italian in every language.
#include <gtest/gtest.h>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormLobi.h"

namespace {

using spreadsheet::Valore;

class Lobi : public prova::AmbienteDatiCamma {
protected:
    // The two boxes as shown at an opening.
    std::pair<std::string, std::string> Apri(const std::function<void(FormLobi&)>& azioni = {}) {
        std::pair<std::string, std::string> mostrati;
        Mostra<FormLobi>([&](FormLobi& f) {
            mostrati = {f.Text3.Text(), f.Text5.Text()};
            if (azioni) azioni(f);
            if (f.Visible()) f.CancelButton.UtentePreme();
        });
        return mostrati;
    }
    using Coppia = std::pair<std::string, std::string>;
};

TEST_F(Lobi, LetturaUnaVoltaPerApertura) {
    auto wb = prova::CartellaCamma(app, 9, {{"AH3", 200}, {"AH4", 50}});
    auto calcolo = wb.Sheets(prova::Calcolo);
    EXPECT_EQ(Apri([&](FormLobi& f) {
                  f.Text3.UtenteScrive("210");
                  calcolo.Range("AH4").Value(55);
                  f.Refresh();
                  EXPECT_EQ(f.Text3.Text(), "210");
                  EXPECT_EQ(f.Text5.Text(), "50");
              }),
              Coppia("200", "50"));
    EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
    EXPECT_EQ(calcolo.Range("AH3").Value(), Valore(200)) << "Annulla writes nothing";
    EXPECT_EQ(Apri(), Coppia("200", "55"));
}

// OK writes the two boxes as they stand, an empty one as an empty cell, and
// nothing else: neither the language nor the status.
TEST_F(Lobi, OkScriveSoloIDueRaggi) {
    struct Caso { std::string giostra, crociera; Valore ah3, ah4; };
    const Caso casi[] = {
        {"180.5", "", 180.5, Valore()},
        {"", "40", Valore(), 40},
        {"r=200", "45", "r=200", 45},
    };
    for (const Caso& c : casi) {
        auto wb = prova::CartellaCamma(app, 9, {{"AH3", 200}, {"AH4", 50}, {"K6", "-"}, {"I69", 3}});
        Lingua(2);
        Apri([&](FormLobi& f) {
            f.Text3.UtenteScrive(c.giostra);
            f.Text5.UtenteScrive(c.crociera);
            f.OKButton.UtentePreme();
            EXPECT_FALSE(f.Visible());
        });
        EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
        auto calcolo = wb.Sheets(prova::Calcolo);
        EXPECT_EQ(calcolo.Range("AH3").Value(), c.ah3);
        EXPECT_EQ(calcolo.Range("AH4").Value(), c.ah4);
        EXPECT_EQ(calcolo.Range("K6").Value(), Valore("-"));
        EXPECT_EQ(calcolo.Range("I69").Value(), Valore(3));
        EXPECT_EQ(app.ActiveSheet().Name(), prova::Calcolo) << "the command selects the sheet before again";
    }
}

// Cells that cannot be read leave their boxes; without "Calcolo " nothing is
// read or written.
TEST_F(Lobi, CelleIllegibiliEFoglioMancante) {
    prova::CartellaCamma(app, 9, {{"AH3", spreadsheet::ErroreCella::NonDisp}, {"AH4", Valore()}});
    EXPECT_EQ(Apri(), Coppia("Text3", ""));
    auto altra = app.Workbooks().Add();
    altra.Sheets("Foglio1").Range("AH3").Value(1);
    Apri([](FormLobi& f) {
        f.Text5.UtenteScrive("60");
        f.OKButton.UtentePreme();
    });
    EXPECT_EQ(altra.Sheets("Foglio1").Range("AH3").Value(), Valore(1));
    EXPECT_TRUE(altra.Sheets("Foglio1").Range("AH4").Value().IsEmpty());
}

// Italian whatever the language; help by "?" only; no Close in its menu.
TEST_F(Lobi, ItalianoGuidaEChiusura) {
    Lingua(2);
    prova::CartellaCamma(app, 9, {{"AH3", 200}, {"AH4", 50}});
    InstallaGuida({"file per chm/camma_lobi.htm"});
    Apri([&](FormLobi& f) {
        EXPECT_EQ(f.Caption(), "Rotavia [Camma dentata o a lobi per etichettatrici]");
        EXPECT_EQ(f.Label3.Caption(), "Raggio giostra");
        EXPECT_EQ(f.Label5.Caption(), "Raggio crociera");
        EXPECT_EQ(f.CancelButton.Caption(), "Annulla");
        EXPECT_FALSE(f.VoceChiudi());
        f.Text3.SetFocus();
        f.PremiTasto(112, 0);
        EXPECT_TRUE(avviati.empty()) << "F1 does nothing here";
        f.Command5.UtentePreme();
        const std::vector<std::string> apri = {"xdg-open", PaginaGuida("file per chm/camma_lobi.htm")};
        ASSERT_EQ(avviati.size(), 1u);
        EXPECT_EQ(avviati[0], apri);
    });
}

// Ended by the system, the dialog goes; the next opening, on whatever
// workbook, reads its cells instead of showing the ones before.
TEST_F(Lobi, ChiusuraDalSistemaFaRileggere) {
    prova::CartellaCamma(app, 9, {{"AH3", 200}, {"AH4", 50}});
    Mostra<FormLobi>([&](FormLobi& f) {
        f.Text3.UtenteScrive("999");
        ui::AzioneForm chiudi;
        chiudi.tipo = ui::AzioneForm::Tipo::ChiudiSistema;
        ui::EseguiAzione(f, chiudi);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
    prova::CartellaCamma(app, 9, {{"AH3", 300}, {"AH4", 60}});
    EXPECT_EQ(Apri(), Coppia("300", "60"));
}

} // namespace
