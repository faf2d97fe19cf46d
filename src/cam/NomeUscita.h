#pragma once
// An output's path and the rule that named it. Its writer hands both to the run of
// outputs (runtime::RegistraAccantonato), which refuses two outputs that land on
// one file by two rules, and lets one rule write its file again. The rules of the
// computation and its exports: the cell that names the file ("B12", also where the
// cell's empty text gives the default name), the suffix that the output path rule
// adds to the workbook's name ("_UG.dat"), a fixed name ("parametri.txt"), or one
// of these with a suffix added to its path ("B12 + _curva_int.sldcrv"); a name
// the user gave in a dialog is its own rule.
#include <string>

namespace ModPrincipale {

struct NomeUscita {
    std::string percorso;
    std::string regola;

    // The name with suffisso added to its path, under a rule of its own.
    NomeUscita Piu(const std::string& suffisso) const { return {percorso + suffisso, regola + " + " + suffisso}; }
};

// A name the user gave in a dialog, under its own rule.
inline NomeUscita UscitaScelta(const std::string& percorso) { return {percorso, percorso}; }

} // namespace ModPrincipale
