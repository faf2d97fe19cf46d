// The drum-cam dialogs' cells: what each shows in its control and what OK
// writes back, one cell at a time over a complete sheet of its cam type; the
// contact-kind and shape states; the cells OK writes besides the controls'.
#include <gtest/gtest.h>

#include <set>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormCammaCilGlobBilanciere.h"
#include "camdialogs/FormCammaCilindricaPunt.h"

namespace {

using spreadsheet::ErroreCella;
using spreadsheet::Valore;

// A complete type-2 sheet: a channel cam.
const prova::Celle BasePunteria = {
    {"E6", "Tamburo1"}, {"H9", 40}, {"H10", 60}, {"H11", "orario"}, {"H12", 10}, {"H13", 2.5}, {"H14", 120},
    {"H15", 12}, {"H16", 2}, {"H17", 5}, {"H18", 8}, {"H22", "°"}, {"H23", 85}, {"H24", 30}, {"H77", 1},
    {"H78", 2}, {"C10", 6}, {"C11", 50}, {"C13", 40}, {"B9", "polari"}, {"G35", "B"}, {"G36", "X"}, {"G37", "Z"},
    {"G38", "Y"}, {"I35", "+"}, {"I36", "-"}, {"I37", "+"}, {"I38", "-"}, {"G41", "X"}, {"G42", "Y"},
    {"G43", "Z"}, {"B14", "/cnc/testa.txt"}, {"B15", "/cnc/coda.txt"}, {"C19", 2}, {"C20", 0.5}, {"C21", 1},
    {"D21", "costante"}, {"A27", 15}, {"B27", 3}, {"K6", "-"}};

// A complete type-6 sheet: a globoidal cam.
const prova::Celle BaseBilanciere = {
    {"H9", 80}, {"H10", 60}, {"H11", "orario"}, {"H12", 10}, {"H13", 150}, {"H14", 200}, {"H15", "globoidale"},
    {"H16", 90}, {"H17", 6}, {"H18", 14}, {"H19", 0.5}, {"H22", "mm"}, {"G35", "B"}, {"G36", "X"}, {"G37", "Z"},
    {"G38", "Y"}, {"I35", "+"}, {"I36", "-"}, {"I37", "+"}, {"I38", "-"}, {"B14", "/cnc/testa.txt"},
    {"B15", "/cnc/coda.txt"}, {"C20", 0.5}, {"C21", 1}, {"D21", "costante"}, {"A27", 15}, {"B27", 3},
    {"K6", "-"}};

// How a dialog shows its cells: boxes, sign lists, option groups, the check box.
struct Vista {
    std::map<std::string, ui::TextBox*> caselle;
    std::map<std::string, ui::ComboBox*> liste;
    std::map<std::string, std::vector<ui::OptionButton*>> gruppi;
    ui::CheckBox* spaziatura;

    std::string Mostrato(const std::string& cella) const {
        if (auto it = caselle.find(cella); it != caselle.end()) return it->second->Text();
        if (auto it = liste.find(cella); it != liste.end()) return "[" + it->second->Text() + "]";
        if (cella == "D21") return spaziatura->Value() == ui::vbChecked ? "ticked" : "cleared";
        std::string scelte;
        for (ui::OptionButton* o : gruppi.at(cella))
            if (o->Value()) scelte += o->Name();
        return scelte;
    }
};

Vista VistaDi(FormCammaCilindricaPunt& f) {
    return {{{"E6", &f.TextNomeCAD}, {"H9", &f.Text1(0)},   {"H12", &f.Text1(3)}, {"H10", &f.Text1(1)},
             {"H13", &f.Text1(4)},   {"H77", &f.Text1(2)},  {"H78", &f.Text1(5)}, {"H23", &f.Text4},
             {"H17", &f.Text2},      {"G35", &f.TextFucsia}, {"G36", &f.TextVerde}, {"G37", &f.TextRosso},
             {"G38", &f.TextBlu},    {"G41", &f.TextBlu2},  {"G42", &f.TextGrigio2}, {"G43", &f.TextVerde2},
             {"B14", &f.Text6},      {"B15", &f.Text10},    {"C20", &f.Text3},    {"C21", &f.Text5},
             {"C19", &f.Text9},      {"A27", &f.Text8},     {"B27", &f.Text7},    {"H14", &f.Text28},
             {"H15", &f.Text29},     {"C10", &f.Text11},    {"C11", &f.Text14},   {"H18", &f.Text12},
             {"C13", &f.Text13},     {"H24", &f.Text15}},
            {{"I35", &f.ComboFucsia}, {"I36", &f.Comboverde}, {"I37", &f.ComboRosso}, {"I38", &f.ComboBlu}},
            {{"H22", {&f.Option3, &f.Option4}},
             {"H11", {&f.Option1, &f.Option2}},
             {"B9", {&f.Option5, &f.Option6}},
             {"H16", {&f.Option11, &f.Option12, &f.Option7}}},
            &f.Check1};
}

Vista VistaDi(FormCammaCilGlobBilanciere& f) {
    return {{{"H9", &f.Text1(0)},  {"H12", &f.Text1(3)}, {"H10", &f.Text1(1)}, {"H14", &f.Text1(2)},
             {"H13", &f.Text1(4)}, {"H18", &f.Text1(5)}, {"H16", &f.Text1(6)}, {"H17", &f.Text2},
             {"G35", &f.TextFucsia}, {"G36", &f.TextVerde}, {"G37", &f.TextRosso}, {"G38", &f.TextBlu},
             {"B14", &f.Text6},    {"B15", &f.Text10},   {"C20", &f.Text3},    {"C21", &f.Text5},
             {"A27", &f.Text8},    {"B27", &f.Text7}},
            {{"I35", &f.ComboFucsia}, {"I36", &f.Comboverde}, {"I37", &f.ComboRosso}, {"I38", &f.ComboBlu}},
            {{"H15", {&f.Option3, &f.Option4}},
             {"H11", {&f.Option1, &f.Option2}},
             {"H22", {&f.Option5, &f.Option6}},
             {"H19", {&f.Option7, &f.Option8}}},
            &f.Check1};
}

struct Caso {
    int16_t lingua;
    std::string cella;
    Valore valore;
    std::string mostrato;
    Valore scritto;
};

class CammeTamburo : public prova::AmbienteDatiCamma {
protected:
    // "Dati camma" on a new workbook of the type, each case meeting the dialog
    // as first created: the cell's control as shown, then OK; the cell as written.
    template <class F>
    void AndataERitorno(int tipo, const prova::Celle& base, const std::vector<Caso>& casi) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.cella + " = " + spreadsheet::Descrivi(c.valore) + " in language " +
                         std::to_string(c.lingua));
            Lingua(c.lingua);
            ui::DistruggiIstanze();
            EditorLeggi::LeggiDaExcelAllaAttivazione = true;
            prova::Celle celle = base;
            celle[c.cella] = c.valore;
            auto wb = prova::CartellaCamma(app, tipo, celle);
            std::string mostrato;
            Mostra<F>([&](F& f) {
                mostrato = VistaDi(f).Mostrato(c.cella);
                f.Command3.UtentePreme();
            });
            EXPECT_EQ(mostrato, c.mostrato);
            EXPECT_EQ(wb.Sheets(prova::Calcolo).Range(c.cella).Value(), c.scritto);
        }
    }
};

TEST_F(CammeTamburo, PunteriaAndataERitorno) {
    const Valore vuota;
    AndataERitorno<FormCammaCilindricaPunt>(2, BasePunteria, {
        // Radii shown as diameters, stored back as the number read up to the first stray character.
        {1, "H9", 40, "80", 40},
        {1, "H9", 40.25, "80.5", 40.25},
        {1, "H9", "40", "80", 40},
        {1, "H9", vuota, "0", 0},
        {1, "H9", "quaranta", "", 0},           // no number: the box stays empty
        {1, "H9", ErroreCella::NonDisp, "", 0},
        {1, "H12", -3, "-6", -3},
        {1, "H17", 1e-7, "2E-07", 1e-7},
        {1, "C10", 6, "12", 6},
        {1, "C10", vuota, "0", 0},
        {1, "C10", ErroreCella::Rif, "0", 0},    // the designed "0"
        // The inner track diameter is a diameter in the sheet too.
        {1, "C11", 50, "50", 50},
        // Texts as they stand.
        {1, "E6", ErroreCella::Rif, "piana", "piana"},
        {1, "H77", vuota, "", vuota},
        {1, "H77", ErroreCella::Div0, "0", 0},
        {1, "H23", vuota, "", vuota},
        {1, "C19", 0.25, "0.25", 0.25},
        {1, "B27", 3, "3", 3},
        {1, "H24", ErroreCella::Valore, "0", 0},
        // Unit: only "°" is degrees, "[mm]" and anything else millimetres.
        {1, "H22", "°", "Option4", "°"},
        {1, "H22", "mm", "Option3", "mm"},
        {1, "H22", "[mm]", "Option3", "mm"},
        {1, "H22", vuota, "Option3", "mm"},
        {1, "H22", ErroreCella::NonDisp, "Option4", "°"},
        // Direction, coordinates, spacing: Italian words after mapping back.
        {1, "H11", "orario", "Option1", "orario"},
        {1, "H11", "Orario", "Option2", "antiorario"},
        {1, "H11", vuota, "Option2", "antiorario"},
        {2, "H11", "orario", "Option1", "orario"},
        {1, "H11", ErroreCella::Nome, "Option1", "orario"},
        {1, "B9", vuota, "Option6", "cartesiane"},
        {1, "B9", ErroreCella::Nullo, "Option5", "polari"},
        {1, "D21", "costante", "cleared", "costante"},
        {1, "D21", vuota, "ticked", "evidenzia punti notevoli"},
        {1, "D21", ErroreCella::NonDisp, "cleared", "costante"},
        // Signs: list-only, anything but "+" or "-" leaves the list unselected and writes "".
        {1, "I37", "-", "[-]", "-"},
        {1, "I37", "+", "[+]", "+"},
        {1, "I37", "meno", "[]", vuota},
        {1, "I35", vuota, "[]", vuota},
        {1, "I38", -1, "[]", vuota},
        {1, "G37", "-Z", "-Z", "-Z"},
        // The contact kind, a number; a test that cannot be evaluated takes the cup cam.
        {1, "H16", 1, "Option11", 1},
        {1, "H16", 2, "Option12", 2},
        {1, "H16", 3, "Option7", 3},
        {1, "H16", "2", "Option12", 2},
        {1, "H16", vuota, "Option7", 3},
        {1, "H16", 7, "Option7", 3},
        {1, "H16", "canale", "Option11", 1},
        {1, "H16", ErroreCella::Div0, "Option11", 1},
        // A cup cam has no cylinder height of its own.
        {1, "H14", 120, "120", 120},
    });
}

TEST_F(CammeTamburo, BilanciereAndataERitorno) {
    const Valore vuota;
    AndataERitorno<FormCammaCilGlobBilanciere>(6, BaseBilanciere, {
        // Nothing converted: radii as radii, texts as they stand.
        {1, "H9", 80, "80", 80},
        {1, "H9", "80,5", "80,5", "80,5"},
        {1, "H12", vuota, "", vuota},
        {1, "H17", ErroreCella::NonDisp, "Text2", "Text2"},
        {1, "H18", 14, "14", 14},
        {1, "B27", 3, "3", 3},
        // Shape: the Italian word after mapping back.
        {1, "H15", "globoidale", "Option4", "globoidale"},
        {1, "H15", "cilindrica", "Option3", "cilindrica"},
        {1, "H15", vuota, "Option3", "cilindrica"},
        {1, "H15", "globoidal", "Option3", "cilindrica"},
        {2, "H15", "globoidal", "Option4", "globoidale"},
        {2, "H15", "globoidale", "Option4", "globoidale"},
        {1, "H15", ErroreCella::Nome, "Option4", "globoidale"},
        {1, "H11", "orario", "Option1", "orario"},
        {1, "H11", vuota, "Option2", "antiorario"},
        // Unit: "mm" and "[mm]" are millimetres, as the computation reads them.
        {1, "H22", "mm", "Option6", "mm"},
        {1, "H22", "[mm]", "Option6", "mm"},
        {1, "H22", "°", "Option5", "°"},
        {1, "H22", vuota, "Option5", "°"},
        {1, "H22", ErroreCella::NonDisp, "Option6", "mm"},
        {1, "D21", vuota, "ticked", "evidenzia punti notevoli"},
        // Signs.
        {1, "I37", "-", "[-]", "-"},
        {1, "I38", "x", "[]", vuota},
        // The step chosen: equal as text to the calculation step (C20 = 0.5) or the display step (C21 = 1).
        {1, "H19", 0.5, "Option7", 0.5},
        {1, "H19", "0.5", "Option7", 0.5},
        {1, "H19", 1, "Option8", 1},
        {1, "H19", vuota, "Option8", 1},
        {1, "H19", ErroreCella::NonDisp, "Option8", 1},
    });
}

// C20 and H19 both empty are equal as text: the calculation step, stored back as empty.
TEST_F(CammeTamburo, BilancierePassoVuoto) {
    prova::Celle celle = BaseBilanciere;
    celle["C20"] = Valore();
    celle["H19"] = Valore();
    auto wb = prova::CartellaCamma(app, 6, celle);
    Mostra<FormCammaCilGlobBilanciere>([&](FormCammaCilGlobBilanciere& f) {
        EXPECT_TRUE(f.Option7.Value());
        f.Command3.UtentePreme();
    });
    EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("H19").Value(), Valore());
}

// The contact kinds chosen one after the other: the illustration shown, which
// fields apply, the texts kept (the cup cam alone writes 0 as the height).
TEST_F(CammeTamburo, StatiDelContatto) {
    auto wb = prova::CartellaCamma(app, 2, BasePunteria);
    Mostra<FormCammaCilindricaPunt>([&](FormCammaCilindricaPunt& f) {
        struct Passo { ui::OptionButton* opzione; const char* figura; bool altezza; bool secondoRullo; const char* h14; };
        const Passo passi[] = {
            {&f.Option12, "Picture4", true, false, "120"},  // as read
            {&f.Option11, "Picture3", false, false, "0"},
            {&f.Option7, "Picture6", true, true, "0"},
            {&f.Option12, "Picture4", true, false, "0"},
        };
        f.TabStrip1.UtenteSceglie(4);
        bool primo = true;
        for (const Passo& p : passi) {
            if (!primo) p.opzione->UtenteClicca();
            primo = false;
            SCOPED_TRACE(p.opzione->Name());
            EXPECT_TRUE(p.opzione->Value());
            for (ui::PictureBox* figura : {&f.Picture3, &f.Picture4, &f.Picture6})
                EXPECT_EQ(figura->Visible(), figura->Name() == p.figura) << figura->Name();
            EXPECT_EQ(f.Text28.Enabled(), p.altezza);
            EXPECT_EQ(f.Label15.Enabled(), p.altezza);
            EXPECT_EQ(f.Text28.Text(), p.h14);
            for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&f.Text11, &f.Text14, &f.Text12, &f.Text13,
                                                                          &f.Label11, &f.Label16, &f.Label12,
                                                                          &f.Label13})
                EXPECT_EQ(c->Enabled(), p.secondoRullo) << c->Name();
            EXPECT_EQ(f.Text11.Text(), "12");  // disabled boxes keep their texts
        }
        f.TabStrip1.UtenteSceglie(1);
        f.Option1.UtenteClicca();  // the direction changes nothing else
        EXPECT_TRUE(f.Option12.Value());
        EXPECT_EQ(f.Text28.Text(), "0");
        f.Command3.UtentePreme();
    });
    auto calcolo = wb.Sheets(prova::Calcolo);
    EXPECT_EQ(calcolo.Range("H16").Value(), Valore(2));
    EXPECT_EQ(calcolo.Range("H14").Value(), Valore(0));
    EXPECT_EQ(calcolo.Range("C10").Value(), Valore(6));
}

// A cup cam read after its height shows and writes 0.
TEST_F(CammeTamburo, TazzaScriveAltezzaZero) {
    prova::Celle celle = BasePunteria;
    celle["H16"] = 1;
    auto wb = prova::CartellaCamma(app, 2, celle);
    Mostra<FormCammaCilindricaPunt>([&](FormCammaCilindricaPunt& f) {
        EXPECT_EQ(f.Text28.Text(), "0");
        EXPECT_FALSE(f.Text28.Enabled());
        EXPECT_TRUE(f.Picture3.Visible());
        f.Command3.UtentePreme();
    });
    EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("H14").Value(), Valore(0));
}

// The shape rule, as read and as chosen: the label of the track field and the
// illustrations of both pages; the field's value goes to H18 either way.
TEST_F(CammeTamburo, FormaDelBilanciere) {
    for (int16_t lingua : {1, 2}) {
        Lingua(lingua);
        ui::DistruggiIstanze();
        EditorLeggi::LeggiDaExcelAllaAttivazione = true;
        auto wb = prova::CartellaCamma(app, 6, BaseBilanciere);
        Mostra<FormCammaCilGlobBilanciere>([&](FormCammaCilGlobBilanciere& f) {
            for (bool globoidale : {true, false, true}) {
                if (globoidale != f.Option4.Value()) (globoidale ? f.Option4 : f.Option3).UtenteClicca();
                SCOPED_TRACE(globoidale);
                EXPECT_EQ(f.Label1(5).Caption(),
                          ModLingua::Traduci(globoidale ? "spessore rullino" : "larghezza pista", true));
                EXPECT_EQ(f.Picture3.Visible(), globoidale);
                EXPECT_EQ(f.Picture1.Visible(), !globoidale);
                EXPECT_EQ(f.Picture5.Visible(), globoidale);
                EXPECT_EQ(f.Picture4.Visible(), !globoidale);
            }
            f.Option3.UtenteClicca();
            f.Text1(5).UtenteScrive("16");
            // The contact options are shown and cannot be changed.
            EXPECT_FALSE(f.Option11.Enabled());
            EXPECT_TRUE(f.Option12.Value());
            f.Command3.UtentePreme();
        });
        auto calcolo = wb.Sheets(prova::Calcolo);
        EXPECT_EQ(calcolo.Range("H18").Value(), Valore(16));
        EXPECT_EQ(calcolo.Range("H15").Value(), Valore("cilindrica"));
    }
    EXPECT_NE(ModLingua::Traduci("larghezza pista", true), "larghezza pista");  // English labels were checked
}

// OK writes the mapped cells (and for the drum cam the two row labels in the
// interface language and "!" into K6) and no other cell.
TEST_F(CammeTamburo, OkScriveSoloLeSueCelle) {
    struct Tipo {
        int codice;
        const prova::Celle* base;
        std::set<std::string> mappate;
        Valore k6;
    };
    const Tipo tipi[] = {
        {2, &BasePunteria,
         {"E6", "H9", "H10", "H11", "H12", "H13", "H14", "H15", "H16", "H17", "H18", "H22", "H23", "H24", "H77", "H78",
          "C10", "C11", "C13", "B9", "G35", "G36", "G37", "G38", "I35", "I36", "I37", "I38", "G41", "G42", "G43",
          "B14", "B15", "C19", "C20", "C21", "D21", "A27", "B27", "A19", "A21", "K6", "I69"},
         "!"},
        {6, &BaseBilanciere,
         {"H9", "H10", "H11", "H12", "H13", "H14", "H15", "H16", "H17", "H18", "H19", "H22", "G35", "G36", "G37", "G38",
          "I35", "I36", "I37", "I38", "B14", "B15", "C20", "C21", "D21", "A27", "B27", "I69"},
         "-"},
    };
    Lingua(2);
    for (const Tipo& t : tipi) {
        SCOPED_TRACE(t.codice);
        prova::Celle celle;
        for (char colonna = 'A'; colonna <= 'J'; ++colonna)
            for (int riga = 1; riga <= 80; ++riga) celle[colonna + std::to_string(riga)] = "x";
        for (const auto& [cella, valore] : *t.base) celle[cella] = valore;
        celle["A2"] = t.codice;
        auto wb = prova::CartellaCamma(app, t.codice, celle);
        auto calcolo = wb.Sheets(prova::Calcolo);
        const auto fine = [](auto& f) { f.Command3.UtentePreme(); };
        if (t.codice == 2) {
            Mostra<FormCammaCilindricaPunt>(fine);
        } else {
            Mostra<FormCammaCilGlobBilanciere>(fine);
        }
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
        for (const auto& [cella, valore] : celle)
            if (!t.mappate.count(cella)) {
                EXPECT_EQ(calcolo.Range(cella).Value(), valore) << cella;
            }
        EXPECT_EQ(calcolo.Range("K6").Value(), t.k6);
        if (t.codice == 2) {
            EXPECT_EQ(calcolo.Range("A21").Value(), Valore("Excel and CAD step"));
            EXPECT_EQ(calcolo.Range("A19").Value(), Valore("step for NC"));
        }
    }
}

// Ended by the system: the drum cam lets it go, and the next opening, on
// another workbook, reads its cells; the rocker dialog refuses it.
TEST_F(CammeTamburo, AltreChiusure) {
    ui::AzioneForm chiudi;
    chiudi.tipo = ui::AzioneForm::Tipo::ChiudiSistema;
    auto wb = prova::CartellaCamma(app, 2, BasePunteria);
    Mostra<FormCammaCilindricaPunt>([&](FormCammaCilindricaPunt& f) {
        f.Text1(0).UtenteScrive("100");
        ui::EseguiAzione(f, chiudi);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("H9").Value(), Valore(40));
    EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("K6").Value(), Valore("-"));
    prova::Celle altra = BasePunteria;
    altra["H9"] = 25;
    prova::CartellaCamma(app, 2, altra);
    Mostra<FormCammaCilindricaPunt>([&](FormCammaCilindricaPunt& f) {
        EXPECT_EQ(f.Text1(0).Text(), "50");
        f.Command2.UtentePreme();
    });

    prova::CartellaCamma(app, 6, BaseBilanciere);
    Mostra<FormCammaCilGlobBilanciere>([&](FormCammaCilGlobBilanciere& f) {
        ui::EseguiAzione(f, chiudi);
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(EditorLeggi::LeggiDaExcelAllaAttivazione);
        f.Command2.UtentePreme();
    });
    EXPECT_EQ(Messaggi(), std::vector<std::string>{"Usare OK o Annulla per chiudere questa finestra di dialogo"});
}

} // namespace
