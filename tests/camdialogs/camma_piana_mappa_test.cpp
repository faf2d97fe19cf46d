// The plate-cam dialog's cells: what each shows in its control and what OK
// writes back, one cell at a time over a complete plate-cam sheet.
#include <gtest/gtest.h>

#include <set>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormCammaPiana.h"

namespace {

using spreadsheet::ErroreCella;
using spreadsheet::Valore;

// A complete plate-cam sheet: an offset roller follower, channel cam.
const prova::Celle Base = {
    {"H9", "punteria a rotella deviata"}, {"E6", "Camma7"}, {"H10", "orario"}, {"H11", 60}, {"H12", 50},
    {"H13", 10}, {"H14", 5}, {"H15", 100}, {"H16", 120}, {"H17", 4}, {"H19", 2}, {"H22", "°"}, {"H23", 20},
    {"H24", 150}, {"H25", 8}, {"H75", 10}, {"H76", 60}, {"H77", 12}, {"H78", 50}, {"H79", 20}, {"G35", "A"},
    {"G36", "U"}, {"G41", "X"}, {"G42", "Y"}, {"B9", "polari"}, {"B14", "/cnc/testa.txt"},
    {"B15", "/cnc/coda.txt"}, {"B16", "reale interno"}, {"C20", 0.5}, {"C21", 1}, {"D21", "costante"},
    {"A27", 15}, {"B27", 0}};

// What the dialog shows for a cell: a box's text, the selected option of a
// group, the check box's state.
std::string Mostrato(FormCammaPiana& f, const std::string& cella) {
    const std::map<std::string, ui::TextBox*> caselle = {
        {"E6", &f.TextNomeCAD}, {"H11", &f.Text1(1)}, {"H12", &f.Text1(4)}, {"H13", &f.Text1(3)},
        {"H14", &f.Text1(2)},   {"H15", &f.Text1(5)}, {"H16", &f.Text1(6)}, {"H75", &f.TextS1},
        {"H76", &f.Textd1},     {"H77", &f.TextS2},   {"H78", &f.Textd2},   {"H79", &f.Textdf},
        {"H17", &f.Text2},      {"G35", &f.TextRosso}, {"G36", &f.TextFucsia}, {"G41", &f.TextBlu},
        {"G42", &f.TextVerde},  {"B14", &f.Text6},    {"B15", &f.Text10},   {"C20", &f.Text3},
        {"C21", &f.Text5},      {"A27", &f.Text8},    {"B27", &f.Text7},    {"H23", &f.TextH},
        {"H24", &f.TextD},      {"H25", &f.Texth1}};
    if (auto it = caselle.find(cella); it != caselle.end()) return it->second->Text();
    if (cella == "H9") return f.Combo1.Text();
    if (cella == "D21") return f.Check1.Value() == ui::vbChecked ? "ticked" : "cleared";
    const std::map<std::string, std::vector<ui::OptionButton*>> gruppi = {
        {"H22", {&f.Option3, &f.Option4}}, {"H10", {&f.Option1, &f.Option2}}, {"B9", {&f.Option5, &f.Option6}},
        {"B16", {&f.Option9, &f.Option10, &f.Option11}}, {"H19", {&f.Option14, &f.Option15}}};
    std::string scelte;
    for (ui::OptionButton* o : gruppi.at(cella))
        if (o->Value()) scelte += o->Name();
    return scelte;
}

class MappaPiana : public prova::AmbienteDatiCamma {
protected:
    // "Dati camma" on a new plate-cam workbook: the control of the cell as
    // shown, then OK; the cell as written.
    std::pair<std::string, Valore> AndataERitorno(const prova::Celle& celle, const std::string& cella) {
        auto wb = prova::CartellaCamma(app, 5, celle);
        std::string mostrato;
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            mostrato = Mostrato(f, cella);
            f.Command3.UtentePreme();
        });
        return {mostrato, wb.Sheets(prova::Calcolo).Range(cella).Value()};
    }
};

TEST_F(MappaPiana, AndataERitornoDiOgniCella) {
    struct Caso { int16_t lingua; std::string cella; Valore valore; std::string mostrato; Valore scritto; };
    const Valore vuota;
    const Caso casi[] = {
        // The follower kind: the list's own item, in the interface's language.
        {1, "H9", "bilanciere con rotella", "bilanciere con rotella", "bilanciere con rotella"},
        {2, "H9", "bilanciere con rotella", "rocker with roller", "bilanciere con rotella"},
        {2, "H9", "rocker with roller", "rocker with roller", "bilanciere con rotella"},
        {1, "H9", " bilanciere con rotella ", "bilanciere con rotella", "bilanciere con rotella"},
        {1, "H9", "Bilanciere con rotella", "", vuota},  // no item: nothing chosen, nothing to store
        {1, "H9", vuota, "", vuota},
        {1, "H9", ErroreCella::NonDisp, "", vuota},
        // Texts as they stand; numbers in the general form, stored back as numbers.
        {1, "E6", "piastra", "piastra", "piastra"},
        {1, "E6", vuota, "", vuota},
        {1, "E6", ErroreCella::Rif, "piana", "piana"},  // the designed text stays
        {1, "H11", 0.016667, "0.016667", 0.016667},
        {1, "H11", 1e-6, "1E-06", 1e-6},
        {1, "H11", "1/60", "1/60", "1/60"},
        {1, "H11", ErroreCella::Div0, "Text1", "Text1"},
        {1, "H12", -30, "-30", -30},
        {1, "H14", -2.5, "-2.5", -2.5},
        {1, "H15", vuota, "", vuota},
        {1, "H17", 2.25, "2.25", 2.25},
        {1, "G35", "-U", "-U", "-U"},
        {1, "B14", "/cnc/altra testa.txt", "/cnc/altra testa.txt", "/cnc/altra testa.txt"},
        {1, "C21", 0.703125, "0.703125", 0.703125},
        {1, "A27", -45, "-45", -45},
        // Hubs: an empty cell shows and stores 0.
        {1, "H75", vuota, "0", 0},
        {1, "H79", 25.4, "25.4", 25.4},
        {1, "H77", ErroreCella::Valore, "TextS2", "TextS2"},
        // The initial lift is never read: 0, and OK stores 0.
        {1, "B27", 7, "0", 0},
        // Unit: "mm" and "[mm]" are millimetres, anything else degrees.
        {1, "H22", "mm", "Option3", "mm"},
        {1, "H22", "[mm]", "Option3", "mm"},
        {1, "H22", "°", "Option4", "°"},
        {1, "H22", "MM", "Option4", "°"},
        {1, "H22", vuota, "Option4", "°"},
        {2, "H22", "mm", "Option3", "mm"},
        {1, "H22", ErroreCella::NonDisp, "Option3", "mm"},  // not comparable: the first choice
        // Direction, coordinates: Italian words, compared after mapping back.
        {1, "H10", "orario", "Option1", "orario"},
        {1, "H10", "antiorario", "Option2", "antiorario"},
        {1, "H10", "Orario", "Option2", "antiorario"},
        {1, "H10", " orario ", "Option1", "orario"},  // blanks at either end are no part of the word
        {1, "H10", vuota, "Option2", "antiorario"},
        {2, "H10", "orario", "Option1", "orario"},
        {1, "H10", ErroreCella::Nome, "Option1", "orario"},
        {1, "B9", "cartesiane", "Option6", "cartesiane"},
        {1, "B9", "polari", "Option5", "polari"},
        {1, "B9", vuota, "Option6", "cartesiane"},
        {1, "B9", " polari", "Option5", "polari"},
        {1, "B9", ErroreCella::Nullo, "Option5", "polari"},
        // Point spacing: only "costante" clears the box.
        {1, "D21", "costante", "cleared", "costante"},
        {1, "D21", "evidenzia punti notevoli", "ticked", "evidenzia punti notevoli"},
        {1, "D21", vuota, "ticked", "evidenzia punti notevoli"},
        {1, "D21", 0, "ticked", "evidenzia punti notevoli"},
        {1, "D21", "Costante", "ticked", "evidenzia punti notevoli"},
        {2, "D21", "costante", "cleared", "costante"},
        {1, "D21", ErroreCella::NonDisp, "cleared", "costante"},
        // Exported profile.
        {1, "B16", "primitivo", "Option9", "primitivo"},
        {1, "B16", "reale esterno", "Option11", "reale esterno"},
        {1, "B16", "reale interno", "Option10", "reale interno"},
        {1, "B16", vuota, "Option9", "primitivo"},
        {1, "B16", "esterno", "Option9", "primitivo"},
        {2, "B16", "actual outer", "Option11", "reale esterno"},
        {2, "B16", "pitch", "Option9", "primitivo"},
        {2, "B16", "actual outer ", "Option11", "reale esterno"},
        {1, "B16", ErroreCella::Div0, "Option9", "primitivo"},
        // Contact type: the number 2 is the channel cam.
        {1, "H19", 2, "Option15", 2},
        {1, "H19", 1, "Option14", 1},
        {1, "H19", vuota, "Option14", 1},
        {1, "H19", 3, "Option14", 1},
        {1, "H19", "2", "Option15", 2},
        {1, "H19", "canale", "Option15", 2},  // not comparable: the first choice
        {1, "H19", ErroreCella::NonDisp, "Option15", 2},
        // Thickness, disc and channel show the stored values whatever the
        // contact type loaded before them did.
        {1, "H23", 18, "18", 18},
        {1, "H24", 140, "140", 140},
        {1, "H25", 6, "6", 6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cella + " = " + spreadsheet::Descrivi(c.valore) + " in language " + std::to_string(c.lingua));
        Lingua(c.lingua);
        // Every case meets the dialog as first created.
        ui::DistruggiIstanze();
        prova::Celle celle = Base;
        celle[c.cella] = c.valore;
        auto [mostrato, scritto] = AndataERitorno(celle, c.cella);
        EXPECT_EQ(mostrato, c.mostrato);
        EXPECT_EQ(scritto, c.scritto);
    }
}

// A single surface stores the thickness as the channel depth and the disc as
// it stands; the channel cam stores both as shown.
TEST_F(MappaPiana, CanaleESuperficieSingola) {
    struct Caso { Valore h19; Valore h23, h24, h25; Valore scrittoH24, scrittoH25; };
    const Caso casi[] = {
        {2, 20, 150, 8, 150, 8},
        {1, 20, 150, 8, 150, 20},
        {1, 20, "", "", Valore(), 20},
    };
    for (const Caso& c : casi) {
        prova::Celle celle = Base;
        celle["H19"] = c.h19;
        celle["H23"] = c.h23;
        celle["H24"] = c.h24;
        celle["H25"] = c.h25;
        auto wb = prova::CartellaCamma(app, 5, celle);
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) { f.Command3.UtentePreme(); });
        auto calcolo = wb.Sheets(prova::Calcolo);
        EXPECT_EQ(calcolo.Range("H24").Value(), c.scrittoH24) << c.h19;
        EXPECT_EQ(calcolo.Range("H25").Value(), c.scrittoH25) << c.h19;
        EXPECT_EQ(calcolo.Range("H23").Value(), c.h23) << c.h19;
    }
}

// OK writes the mapped cells, "!" into K6 and the language into I69, and no
// other cell; the sheet active before is active again.
TEST_F(MappaPiana, OkScriveSoloLeSueCelle) {
    const std::set<std::string> mappate = {"H9",  "E6",  "H11", "H12", "H13", "H14", "H15", "H16", "H75", "H76",
                                           "H77", "H78", "H79", "H22", "H10", "B9",  "H17", "G35", "G36", "G41",
                                           "G42", "B14", "B15", "C20", "C21", "D21", "A27", "B27", "B16", "H19",
                                           "H23", "H24", "H25", "K6",  "I69"};
    prova::Celle celle;
    // Every cell of rows 1 to 80 and columns A to J filled with its own address,
    // a few beyond, and the cells the dialog reads with their values.
    for (char colonna = 'A'; colonna <= 'J'; ++colonna)
        for (int riga = 1; riga <= 80; ++riga) {
            const std::string cella = colonna + std::to_string(riga);
            celle[cella] = "x" + cella;
        }
    for (const char* cella : {"AH3", "AH4", "K9", "C19"}) celle[cella] = 99;
    for (const auto& [cella, valore] : Base) celle[cella] = valore;
    celle["A2"] = 5;
    auto wb = prova::CartellaCamma(app, 5, celle);
    Lingua(2);
    Mostra<FormCammaPiana>([&](FormCammaPiana& f) { f.Command3.UtentePreme(); });
    EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
    auto calcolo = wb.Sheets(prova::Calcolo);
    for (const auto& [cella, valore] : celle) {
        if (mappate.count(cella)) continue;
        EXPECT_EQ(calcolo.Range(cella).Value(), valore) << cella;
    }
    EXPECT_EQ(calcolo.Range("K6").Value(), Valore("!"));
    EXPECT_EQ(calcolo.Range("I69").Value(), Valore(2));
    EXPECT_TRUE(wb.Sheets("Foglio1").UsedRange().Value().IsEmpty());
}

} // namespace
