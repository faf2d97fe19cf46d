#pragma once
// The workbook templates written as readable source (templates/*.modello, the
// format is described in templates/README.md) and turned into .xltx files with
// the spreadsheet stand-in.
//
// A source is read whole (with the files it includes), then checked: every
// address, sheet, defined name and function it uses must exist. Whatever is
// wrong is reported as "file:line: what", one line each, and no file is written.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/spreadsheet/Indirizzi.h"

namespace modelli {

// Every fault of a source, one "file:line: what" per line.
class ErroreModello : public std::runtime_error {
public:
    explicit ErroreModello(const std::vector<std::string>& errori) : std::runtime_error(Unisci(errori)) {}

private:
    static std::string Unisci(const std::vector<std::string>& errori) {
        std::string testo;
        for (const std::string& e : errori) testo += (testo.empty() ? "" : "\n") + e;
        return testo;
    }
};

struct Posizione {
    std::string file;
    int riga = 0;
    std::string Testo() const { return file + ":" + std::to_string(riga); }
};

// What a cell line gives its cells.
struct Contenuto {
    enum class Tipo { Numero, Testo, Formula, Didascalia };
    Tipo tipo = Tipo::Numero;
    double numero = 0;
    std::string testo;                // a text, or a formula with its "="
    std::vector<std::string> lingue;  // a caption: Italian, English and, when given, German
};

struct CellaSorgente {
    Posizione pos;
    spreadsheet::Rettangolo area;
    Contenuto contenuto;
};

struct GrassettoSorgente {
    Posizione pos;
    spreadsheet::Rettangolo area;
};

struct SerieSorgente {
    Posizione pos;
    std::string nome, x, y;  // x and y: references with their sheet
};

struct AsseSorgente {
    Posizione pos;
    int quale = 1;  // 1 x (categories), 2 y (values)
    double minimo = 0, massimo = 0, unita = 0;
};

struct FoglioSorgente {
    Posizione pos;
    std::string nome;
    bool grafico = false;
    std::vector<CellaSorgente> celle;
    std::vector<GrassettoSorgente> grassetti;
    std::vector<SerieSorgente> serie;
    std::vector<AsseSorgente> assi;
};

struct NomeSorgente {
    Posizione pos;
    std::string nome, riferimento;
};

struct SorgenteModello {
    std::vector<FoglioSorgente> fogli;
    std::vector<NomeSorgente> nomi;
};

// The sheet whose language cell the captions follow.
inline constexpr const char* FoglioLingua = "Calcolo ";
inline constexpr const char* CellaLingua = "$I$69";

// Reads a source and the files it includes (paths relative to the including
// file). Raises ErroreModello with every line that cannot be read.
SorgenteModello LeggiSorgente(const std::string& percorso);

// Reads, checks and builds the template, and writes it as an .xltx file.
// Raises ErroreModello; nothing is written then.
void ComponiModello(const std::string& sorgente, const std::string& destinazione);

// The faults of a source read whole: unknown sheets, names and functions,
// cells given twice, captions without their language cell. Empty when none.
std::vector<std::string> Controlla(const SorgenteModello& m);

} // namespace modelli
