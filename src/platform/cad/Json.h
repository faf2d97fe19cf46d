#pragma once
// A small writer of readable JSON (two blanks of indent a level) for the records
// of the CAD stand-ins. Values are written in order; the writer puts the commas,
// the line breaks and the indents, and escapes texts (quotes, backslashes, control
// characters; bytes of 0x80 and above pass as they are, so UTF-8 stays UTF-8).
// A number that is not finite is written as null.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class ScrittoreJson {
public:
    void InizioOggetto();
    void FineOggetto();
    // inRiga: the list's values stand on one line ("[1, 0.5, null]"), as the
    // points and buffers of a record are best read.
    void InizioLista(bool inRiga = false);
    void FineLista();
    // The key of the next member of an object.
    void Chiave(std::string_view chiave);

    void Testo(std::string_view testo);
    void Numero(double v);
    void Intero(int64_t v);
    void Booleano(bool v);
    void Nullo();

    // What was written; complete once every object and list is closed.
    const std::string& Risultato() const { return testo_; }

private:
    void PrimaDelValore();
    void Chiudi(char c);

    struct Livello {
        bool oggetto;
        bool vuoto = true;
        bool inRiga = false;
    };
    std::string testo_;
    std::vector<Livello> livelli_;
    bool dopoChiave_ = false;
};

} // namespace cad
