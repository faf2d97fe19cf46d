#pragma once
// What the two thinkdesign builders share (used inside the module only): reaching
// thinkdesign and its document, and reading the computation sheet, every
// statement with its errors ignored.
#include <string>

#include "platform/cad/ThinkDesign.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Application.h"

namespace ModThink3::interno {

// The running thinkdesign, or a new one made visible and interactive and given
// AttesaAvvio seconds (the host's messages processed meanwhile); Nothing when
// neither can be had.
cad::thinkdesign::Applicazione ApplicazioneThinkDesign(runtime::ErroriIgnorati& ignora);

// The document that receives the geometry, with its Boolean setting True, and
// the document taken as its interfaces (each Nothing when the step failed).
struct DocumentoThink {
    cad::thinkdesign::Documento documento;
    cad::thinkdesign::FabbricaCurve curve;
    cad::thinkdesign::CostruttoreProfili profili;
    cad::thinkdesign::Modellatore modellatore;
};
DocumentoThink NuovoDocumento(runtime::ErroriIgnorati& ignora, const cad::thinkdesign::Applicazione& app);

// The running spreadsheet with "Calcolo " of its active workbook selected.
spreadsheet::Application FoglioCalcolo(runtime::ErroriIgnorati& ignora);
// The cell of the active sheet read into valore as a number; a failed read
// leaves valore as it was.
void Leggi(runtime::ErroriIgnorati& ignora, const spreadsheet::Application& xl, const std::string& cella,
           double& valore);
// The result rows: from row 9 while column K holds something. A row that cannot
// be read ends them.
long ContaRighe(const spreadsheet::Application& xl);
// The cell (riga, colonna) of the active sheet as a number; raises as the read does.
double Cella(const spreadsheet::Application& xl, long riga, long colonna);

// A new point set with the factor 0.001, a new direction set with 0.1.
cad::thinkdesign::Punto NuovoPuntoIn(runtime::ErroriIgnorati& ignora, double x, double y, double z);
cad::thinkdesign::Direzione NuovaDirezioneIn(runtime::ErroriIgnorati& ignora, double x, double y, double z);
// A new parameter object set to valore; a new length set through "LengthSize";
// a new length set through its value setter.
cad::thinkdesign::Parametro NuovoParametroIn(runtime::ErroriIgnorati& ignora, double valore);
cad::thinkdesign::Lunghezza NuovaLunghezzaIn(runtime::ErroriIgnorati& ignora, double valore);
cad::thinkdesign::Lunghezza NuovoSpessoreIn(runtime::ErroriIgnorati& ignora, double valore);

// A message of the builders: the Italian text translated, the add-in's title.
void Avviso(const std::string& italiano, int stile);

} // namespace ModThink3::interno
