#pragma once
// The table of numbers at and beside a tie at the fifteenth significant digit,
// with the texts worked out from their exact decimal expansion
// (tests/fixtures/runtime/arrotondamenti.txt, made by the script beside it).
#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prova {

struct Arrotondamento {
    double valore;
    std::string generale, conSegno, pattern, formattato, esatto;
};

inline std::vector<Arrotondamento> TabellaArrotondamenti() {
    std::vector<Arrotondamento> righe;
    std::ifstream in(std::string(ROTAVIA_FIXTURES) + "/runtime/arrotondamenti.txt");
    for (std::string riga; std::getline(in, riga);) {
        if (riga.empty() || riga[0] == '#') continue;
        std::istringstream campi(riga);
        std::string bit;
        Arrotondamento a;
        std::getline(campi, bit, '\t');
        std::getline(campi, a.generale, '\t');
        std::getline(campi, a.conSegno, '\t');
        std::getline(campi, a.pattern, '\t');
        std::getline(campi, a.formattato, '\t');
        std::getline(campi, a.esatto, '\t');
        a.valore = std::bit_cast<double>(uint64_t(std::stoull(bit, nullptr, 16)));
        righe.push_back(a);
    }
    return righe;
}

} // namespace prova
