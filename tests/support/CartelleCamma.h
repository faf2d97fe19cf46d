#pragma once
// Cam workbooks built in code for the tests of the computation: the sheet
// "Calcolo " with the cells that a run reads for each cam type, a law table in the
// current layout (with the name "legge") or the older one, the name
// "profilo_su_dxf" on B16 for plate cams and the chart sheet "Profili camma".
// The cell sets are plain tables, so that other tests (templates, golden runs)
// can reuse them; a workbook can be saved as .xlsx.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"

namespace prova {

using Celle = std::vector<std::pair<std::string, spreadsheet::Valore>>;

// The follower kinds of a plate cam, in the order of its data dialog.
inline const std::vector<std::string>& TipiPunteria() {
    static const std::vector<std::string> tipi = {"punteria a coltello",     "punteria a rotella centrata",
                                                  "punteria a rotella deviata", "punteria a piattello",
                                                  "bilanciere con rotella",  "bilanciere con piattello"};
    return tipi;
}

// What a cam workbook holds besides its type.
struct OpzioniCamma {
    // The follower kind of a plate cam (5): a view of a literal or of
    // TipiPunteria(). As a string, GCC 12 takes it for uninitialized where it
    // destroys a table of cases holding these options (-Wmaybe-uninitialized), in
    // optimised builds.
    std::string_view punteria = "punteria a rotella centrata";
    bool globoidale = false;                              // rocker drum cams (6)
    bool dueRulli = false;                                // drum cams (2): H16 = 3
    bool nomeLegge = true;    // the name "legge": law names in column E (else in C, the older layout)
    bool nomeProfilo = true;  // plate cams: the name "profilo_su_dxf" on B16
    bool graficoProfili = true; // plate cams: the chart sheet "Profili camma"
};

// The control cells, read for every cam type.
inline Celle CelleDiControllo(int tipo) {
    return {{"A2", tipo},  {"C20", 1.0},         {"C21", 5.0}, {"C19", 1.0},
            {"D21", "evidenzia punti notevoli"}, {"B9", "polari"}, {"B11", ""}, {"B12", ""},
            {"B14", ""},   {"B15", ""}};
}

// The cam data of a type, as its data dialog writes them.
inline Celle CelleDelTipo(int tipo, const OpzioniCamma& o = {}) {
    switch (tipo) {
    case 2:
        return {{"H9", 50.0},  {"H10", 60.0}, {"H12", 10.0}, {"H13", 2.0},  {"H15", 10.0},
                {"H16", o.dueRulli ? 3.0 : 1.0}, {"H17", 8.0}, {"H18", 5.0}, {"H23", ""},
                {"H77", 0.5},  {"H78", 0.25}, {"C10", 6.0},  {"C11", 80.0}, {"C13", 30.0},
                {"G35", "B"},  {"G36", "Y"},  {"G38", "Z"},  {"G41", "Z"},  {"G42", "X"},
                {"G43", "Y"},  {"I35", ""},   {"I36", "-"},  {"I38", ""}};
    case 5:
        return {{"H9", std::string(o.punteria)}, {"H10", "orario"}, {"H11", 60.0}, {"H12", 40.0}, {"H13", 10.0},
                {"H14", 5.0},       {"H15", 80.0},     {"H16", 100.0}, {"H17", 8.0}, {"H22", "°"},
                {"B16", "reale interno"}, {"G35", "C"}, {"G36", "X"},  {"G41", "X"}, {"G42", "Y"}};
    case 6:
        return {{"H9", 60.0},  {"H10", 60.0}, {"H11", "orario"}, {"H12", 10.0}, {"H13", 100.0},
                {"H14", 120.0}, {"H15", o.globoidale ? "globoidale" : "cilindrica"}, {"H17", 8.0},
                {"H18", 12.0}, {"H22", "°"},  {"H23", ""},  {"G35", "B"},  {"G36", "X"},  {"G38", ""},
                {"I35", ""},   {"I36", ""},   {"I38", "-"}};
    case 7:
        return {{"H9", 100.0}, {"H10", 60.0}, {"H11", "orario"}, {"H12", 20.0}, {"H13", 90.0},
                {"G35", "Y"},  {"G36", "B"},  {"G41", "Z"},  {"G42", "X"},  {"G43", "Y"},
                {"B10", ""},   {"B13", ""}};
    case 8:
        return {{"H10", 100.0}, {"H11", "orario"}, {"H12", 10.0}, {"G35", "X"}, {"G36", "Y"},
                {"G41", "Z"},   {"G42", "X"},      {"G43", "Y"},  {"B10", ""},  {"B13", ""}};
    case 9: return {{"AH3", 200.0}, {"AH4", 80.0}};
    default: return {};
    }
}

// A law table of four rows (rise, dwell, return, dwell) over 0 to 360, then
// "fine". In the current layout the start abscissa and displacement of each row
// follow from the width and rise of the row above by formulas; the older layout
// keeps the law name in C and the parameters in E, and holds A and B as numbers.
inline void ScriviTabellaLeggi(const spreadsheet::Worksheet& foglio, bool nomeLegge) {
    struct Riga { double ampiezza, alzata; const char* legge; };
    const Riga righe[] = {{90, 20, "cicloidale"}, {90, 0, "sosta"}, {90, -20, "cicloidale"}, {90, 0, "sosta"},
                          {0, 0, "fine"}};
    double a = 0, b = 0;
    long r = 27;
    for (const auto& riga : righe) {
        const std::string n = std::to_string(r), prima = std::to_string(r - 1);
        if (r == 27 || !nomeLegge) {
            foglio.Range("A" + n).Value(a);
            foglio.Range("B" + n).Value(b);
        } else {
            foglio.Range("A" + n).Formula("=A" + prima + "+C" + prima);
            foglio.Range("B" + n).Formula("=B" + prima + "+D" + prima);
        }
        if (nomeLegge) {
            if (riga.ampiezza != 0) {
                foglio.Range("C" + n).Value(riga.ampiezza);
                foglio.Range("D" + n).Value(riga.alzata);
            }
            foglio.Range("E" + n).Value(riga.legge);
        } else {
            foglio.Range("C" + n).Value(riga.legge);
        }
        a += riga.ampiezza;
        b += riga.alzata;
        ++r;
    }
    foglio.Range("E127").Value("fine");
}

// A new workbook (made active) with the computation sheet of a cam type.
inline spreadsheet::Workbook CartellaCamma(const spreadsheet::Application& app, int tipo, const OpzioniCamma& o = {}) {
    spreadsheet::Workbook cartella = app.Workbooks().Add();
    spreadsheet::Worksheet foglio = cartella.Worksheets("Foglio1");
    // The template's sheet is named with a trailing blank.
    spreadsheet::Worksheet calcolo = cartella.Worksheets().Add("Calcolo ");
    calcolo.Select();
    for (const auto& [cella, valore] : CelleDiControllo(tipo)) calcolo.Range(cella).Value(valore);
    for (const auto& [cella, valore] : CelleDelTipo(tipo, o)) calcolo.Range(cella).Value(valore);
    calcolo.Range("I69").Value(1.0);
    ScriviTabellaLeggi(calcolo, o.nomeLegge);
    if (o.nomeLegge) cartella.Names().Add("legge", "='Calcolo '!$E$27");
    if (tipo == 5 && o.nomeProfilo) cartella.Names().Add("profilo_su_dxf", "='Calcolo '!$B$16");
    if (tipo == 5) {
        // As the plate-cam template: the chart's size and the low dwell's radius
        // follow the result table.
        calcolo.Range("R4").Formula("=MAX(AB9:AD1000)");
        calcolo.Range("AB6").Value("min");
        calcolo.Range("AB7").Formula("=MIN(AB9:AB10000)");
    }
    if (tipo == 5 && o.graficoProfili) cartella.Charts().Add("Profili camma");
    calcolo.Select();
    (void)foglio;
    return cartella;
}

// A cam workbook of the type, with the cells given written over it, saved as file.
inline void SalvaCamma(const std::string& file, int tipo, const Celle& celle = {}) {
    auto app = spreadsheet::Application::Nuova();
    auto wb = CartellaCamma(app, tipo);
    for (const auto& [cella, valore] : celle) wb.Worksheets("Calcolo ").Range(cella).Value(valore);
    wb.SaveAs(file);
}

// A plate cam workbook, with the cells given written over it, saved as file.
inline void SalvaPiana(const std::string& file, const Celle& celle = {}) { SalvaCamma(file, 5, celle); }

} // namespace prova
