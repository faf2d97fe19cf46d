#pragma once
// What one segment row of the editor holds, taken out of the row and put back
// whole: the texts of its width, rise and law boxes and its slots of the
// per-segment model. Rows move as these records when a row is inserted or
// deleted, and a whole table is kept aside as them while a file is imported.
#include <array>
#include <string>

#include "editor/ModelloTratti.h"

class FormLeggi;

namespace EditorLeggi {

struct DatiRiga {
    std::string larghezza, alzata, legge;
    std::string parametri;
    PolinomioLegge polinomio;
    std::array<double, 9> parLegge{};
    bool raccordo = false;
};

DatiRiga CopiaRiga(const FormLeggi& f, int riga);
// Writes the record into the row. The law box takes the text without running
// its choice handler: the row is not set up anew for its law.
void PosaRiga(FormLeggi& f, int riga, const DatiRiga& dati);

} // namespace EditorLeggi
