// A computed tube workbook saved and read back by another program: the results
// are numbers, the words are texts, the cleared cells are gone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "CartellaTubi.h"

namespace {

using namespace prova_tubi;

// What openpyxl finds in the file: "sheet|cell" -> "kind|value".
std::map<std::string, std::string> CelleOpenpyxl(const std::string& file) {
    // The reader runs under the system python3, and its output, stderr included, is gathered whole
    // before parsing, so any error text simply fails to match "CELL|".
    const std::string lettore = std::string(ROTAVIA_FIXTURES) + "/spreadsheet/leggi_con_openpyxl.py";
    std::string out;
    // If the pipe cannot be opened, out stays empty, the map comes back empty, and the test stops
    // at its ASSERT_FALSE check.
    if (FILE* p = popen(("/usr/bin/python3 '" + lettore + "' '" + file + "' 2>&1").c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    std::map<std::string, std::string> celle;
    std::istringstream in(out);
    for (std::string riga; std::getline(in, riga);) {
        if (riga.rfind("CELL|", 0) != 0) continue;
        // A line "CELL|Calcolo Flex|K9|s|[HP]" gives the key "Calcolo Flex|K9" and the value
        // "s|[HP]", so sheet names must hold no bar.
        const auto a = riga.find('|', 5), b = riga.find('|', a + 1);
        celle[riga.substr(5, b - 5)] = riga.substr(b + 1);
    }
    return celle;
}

TEST(FileTubi, NumbersStayNumbersAndWordsTexts) {
    CartellaTubi t;
    MettiBlocco(t.calcoloFlex, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
    MettiBlocco(t.calcoloHard, {{"HP", "LP", "MP"}, {5.0, 6.0, 7.0}, {3.5, 3.0, 2.5}});
    RigaFlex(t, 9, "Tubo SCARSO", "HP");
    RigaHard(t, 9, "Tubo esuberante", "HP");
    // Row 10 gets a diameter and nothing else; row 11 gets only a stale H.
    Metti(t.calcoloHard, "B", 10, 20.0);  // incomplete
    Metti(t.calcoloHard, "H", 11, 1.0);   // to be cleared
    ModTubiFlex::CalcolaTubiFlex();
    ModTubiHard::CalcolaTubiHard();

    // The process id keeps parallel runs apart, and the folder is removed before any assertion can
    // stop the test.
    const auto dir = std::filesystem::temp_directory_path() / ("rotavia-tubi-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "tubi.xlsx").string();
    t.wb.SaveAs(file);
    const auto celle = CelleOpenpyxl(file);
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(celle.empty());

    struct Cella {
        const Worksheet* foglio;
        const char* nome;
        const char* colonne;
    };
    const Cella numeri[] = {{&t.calcoloFlex, "Calcolo Flex", "GHIJLMOP"}, {&t.calcoloHard, "Calcolo Hard", "HIJMOPQRSTUVXY"}};
    for (const auto& c : numeri) {
        for (const char* k = c.colonne; *k; ++k) {
            const std::string colonna(1, *k);
            const auto it = celle.find(std::string(c.nome) + "|" + colonna + "9");
            ASSERT_NE(it, celle.end()) << c.nome << " " << colonna;
            ASSERT_EQ(it->second.substr(0, 2), "n|") << c.nome << " " << colonna << " " << it->second;
            // Each number read back from the file must equal the value in memory exactly, not just
            // nearly.
            EXPECT_EQ(Valore(std::strtod(it->second.c_str() + 2, nullptr)), Leggi(*c.foglio, colonna, 9))
                << c.nome << " " << colonna;
        }
    }
    EXPECT_EQ(celle.at("Calcolo Flex|K9"), "s|[HP]");
    EXPECT_EQ(celle.at("Calcolo Hard|W9"), "s|[Spess. OK]");
    // Every output column of incomplete row 10 is saved as the text "Errore", and row 11's stale H
    // leaves no cell in the file.
    for (const char* colonna : {"H", "I", "J", "M", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y"}) {
        EXPECT_EQ(celle.at("Calcolo Hard|" + std::string(colonna) + "10"), "s|[Errore]") << colonna;
        EXPECT_EQ(celle.count("Calcolo Hard|" + std::string(colonna) + "11"), 0u) << colonna;
    }
}

} // namespace
