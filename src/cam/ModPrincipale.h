#pragma once
// The cam computation: the run that turns a cam workbook into results, and the
// file writers that belong to it.
//
// The run (CalcolaCamma, Calcolo.cpp) is a sequence of stages over one
// ContestoCalcolo (ContestoCalcolo.h):
//   start, control cells, dispatch          Calcolo.cpp
//   per-type reads and their files          LettureTipo.cpp, FileTipo.cpp
//   step checks, preparation of the outputs Calcolo.cpp
//   step 9  sampling loop                   Campionamento.cpp
//           each processed step: ElaboraPasso (Passo.cpp) calls the geometry of the
//           cam type (GeometriaTamburo.cpp, GeometriaPiana.cpp, GeometriaAltre.cpp),
//           the per-step outputs (UscitePasso.cpp, with the drum cam's curve points
//           in PuntoCurve.cpp) and the result row (RigaRisultati.cpp, its columns
//           per cam type in ColonneRisultati.cpp)
//           then the closing row of the result table (RigaRisultati.cpp)
//   step 10 closing of the loop's files     Calcolo.cpp
//   step 12 macro additions, chart scale    AggiunteMacro.cpp
//   step 14 file phase                      FaseFile.cpp
//   step 15 NC program assembly             Calcolo.cpp (ProgrammaNC.cpp for the passes)
//   step 16 CAD sheets, end, error exit     Calcolo.cpp
// The writers of other subsystems that the run calls at its end are reached through
// the table of ScrittoriEsterni.h.
#include <functional>
#include <string>

#include "cam/ContestoCalcolo.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"
#include "platform/spreadsheet/Worksheet.h"

namespace ModPrincipale {

// --- the run --------------------------------------------------------------------
// Turns the active cam workbook into results. Takes no arguments and returns
// nothing: failures are reported inside; EsitoUltimoCalcolo tells how it ended.
// The files of a run take their names only when it ends normally (or hands the
// cam over): a run that stops or fails leaves every earlier output as it was.
void CalcolaCamma();

enum class EsitoCalcolo {
    NessunCalcolo,     // no run yet
    FineNormale,       // the run reached its end
    Consegna,          // handed to the reverse engineering or the feed screw (types 10, 11, 13)
    ArrestoAnticipato, // stopped by a check of its own, after its message
    UscitaErrore       // ended through the error exit
};
extern EsitoCalcolo EsitoUltimoCalcolo;

// The least calculation step: a smaller one becomes ten times this.
inline constexpr double PassoMinimoCalcolo = 0.001;

// The most calculation steps one run walks (some eleven turns at the least
// step): a table and steps that ask for more, or for more result rows than the
// sheet holds below row 8, are refused before anything is cleared or written.
inline constexpr double MassimoPassiCorsa = 4'000'000;

// What a run's law table asks for at its steps: processed steps and result rows
// (upper bounds of what the run does, over the table's own rows: the last row of
// a full table counts its own width C126, not the way to A127, where the
// superposed laws start), and the cell that makes the row where a bound is passed
// as wide as it is, with its value (empty when no bound is passed), from the cam
// type (A2), the steps (C20, C21) and the law table of the active sheet. Cells
// that are not numbers end the measure there: the run stops at them as it always
// has.
struct DimensioneCorsa {
    double passi = 0;
    double righe = 0;
    double passo = 0;  // the calculation step after the run's own correction
    std::string cellaAmpiezza;
    double valoreAmpiezza = 0;
};
DimensioneCorsa MisuraCorsa(const spreadsheet::Application& App);
// Refuses a run beyond the bounds with a message naming the cell at fault with
// its value (a width too large even at a step of one unit, else C20, or C21 when
// only the rows pass their bound) and the steps and rows it would need; the run
// stops early (FermaCalcolo).
void ControllaDimensioneCorsa(const spreadsheet::Application& App);
// Refuses, naming the cell, a run of a cam type that samples the law table whose
// first law name (E27, or C27 in the older layout) is empty or "fine"; the run
// stops early (FermaCalcolo).
void ControllaPrimaLegge(const spreadsheet::Application& App);

// Writes the status cell K6 of the active sheet. Every marker of the run goes
// through here; tests may watch the values written.
void ScriviCellaStato(const spreadsheet::Application& App, const spreadsheet::Valore& Valore);
void OsservaCellaStato(std::function<void(const spreadsheet::Valore&)> osservatore);

// The box of a refusal: the critical icon, the translated Italian text and, on a
// line of its own, the detail naming the cell or row at fault. A run, and the
// motion editor's export, show it where they stop on a law or a cell.
void MostraRifiuto(const std::string& italiano, const std::string& dettaglio);

// A stage that stops the run early, after its own message: the run ends there
// (EsitoCalcolo::ArrestoAnticipato), dropping every file it wrote (the earlier
// files at their names stay); the calculation mode stays as the stage left it.
[[noreturn]] void FermaCalcolo();
// A stage that ends the run through its error exit after its own message, in the
// place of the common error report: the host's calculation back to automatic,
// every file the run wrote dropped (EsitoCalcolo::UscitaErrore).
[[noreturn]] void UsciPerErrore();

// --- stages of the run (each in the file named above) ------------------------------
void Campionamento(ContestoCalcolo& c);
void ElaboraPasso(ContestoCalcolo& c);
void GeometriaTamburo(ContestoCalcolo& c);     // cam type 2
void GeometriaPiana(ContestoCalcolo& c);       // cam type 5
void GeometriaBilanciere(ContestoCalcolo& c);  // cam type 6
void GeometriaSviluppata(ContestoCalcolo& c);  // cam type 7
void GeometriaLineare(ContestoCalcolo& c);     // cam type 8
void GeometriaLobata(ContestoCalcolo& c);      // cam type 9
void ScriviUscitePasso(ContestoCalcolo& c);
void ScriviRigaRisultati(ContestoCalcolo& c);
void ScriviRigaChiusura(ContestoCalcolo& c);
void AggiunteMacro(ContestoCalcolo& c);
void FaseFile(ContestoCalcolo& c);

// The stages the frame calls; tests replace some of them to drive the frame.
struct FasiCalcolo {
    std::function<void(ContestoCalcolo&)> Campionamento = ModPrincipale::Campionamento;
    std::function<void(ContestoCalcolo&)> Passo = ElaboraPasso;  // each processed step of the sampling
    std::function<void(ContestoCalcolo&)> RigaChiusura = ScriviRigaChiusura;
    std::function<void(ContestoCalcolo&)> AggiunteMacro = ModPrincipale::AggiunteMacro;
    std::function<void(ContestoCalcolo&)> FaseFile = ModPrincipale::FaseFile;
};
FasiCalcolo& Fasi();

// --- the computation sheet ------------------------------------------------------------
// Cells of the active sheet, read in the five ways of the computation. A text
// where a number is needed raises 13 naming the cell.
double LeggiNumero(const spreadsheet::Application& App, const std::string& Cella);
int16_t LeggiIntero(const spreadsheet::Application& App, const std::string& Cella);   // 6 beyond 16 bits
ValoreCella LeggiTenuto(const spreadsheet::Application& App, const std::string& Cella);
std::string LeggiTesto(const spreadsheet::Application& App, const std::string& Cella);
// A file named by a cell (an output unless perScrivere is false: a file read into
// one): its text read against the active workbook's folder when relative (the
// working folder for a workbook never saved); neither may name or lead into a
// hidden file or folder (75, naming the cell; os::PercorsoDaCella). Empty text:
// empty.
std::string PercorsoDaCella(const spreadsheet::Application& App, const std::string& Cella, const std::string& Testo,
                            bool perScrivere = true);
// The text of a cell that names a file, as LeggiTesto reads it; a text of blanks
// names none, as an empty cell: empty (the file keeps its default name).
std::string LeggiNome(const spreadsheet::Application& App, const std::string& Cella);
// The path that the cell's name (LeggiNome) gives.
std::string LeggiPercorso(const spreadsheet::Application& App, const std::string& Cella, bool perScrivere = true);
// The output that a cell names, under the cell's rule ("B10"); an empty text names none.
NomeUscita UscitaDaCella(const spreadsheet::Application& App, const std::string& Cella);
// A cell that names a file to read, kept as it stands (a number names none; an
// empty text or one of blanks none either: it comes back empty); a text is judged
// by the rule of outputs at once (a file read into an output may not come from a
// hidden folder either), so that a name that may never be read stops the run
// before it writes anything.
ValoreCella LeggiPercorsoTenuto(const spreadsheet::Application& App, const std::string& Cella);
double LeggiNumeroIniziale(const spreadsheet::Application& App, const std::string& Cella);
// The same by row and column.
std::string Indirizzo(long Riga, long Colonna);
// The value of the cell at Riga, Colonna as a number: empty 0, a text that is no
// number raises 13 naming the cell (only such a cell pays for its address).
double NumeroDellaCella(spreadsheet::Valore Valore, long Riga, long Colonna);
// The same for the cell at Riga, Colonna of Foglio.
double NumeroDellaCella(const spreadsheet::Worksheet& Foglio, long Riga, long Colonna);
// A cell that holds nothing: empty, or the empty text (a 0 is a value). A row of
// the result table is in use while its cell in column K is not empty.
bool CellaVuota(const spreadsheet::Valore& v);
// True when the active workbook defines the name (looked up among its names,
// without moving the selection).
bool HaNome(const spreadsheet::Application& App, const std::string& Nome);
// The value of the first cell a defined name refers to; *trovato false (and an
// empty value) when the workbook does not define it. cella, when given, receives
// that cell's address ("B16").
spreadsheet::Valore ValoreNome(const spreadsheet::Application& App, const std::string& Nome, bool* trovato,
                               std::string* cella = nullptr);

// --- output files and working files ----------------------------------------------------
// The output path rule: an unsaved workbook (a name without "/") gives the
// working folder, the whole name and the suffix; otherwise the name without its
// last four characters and the suffix, or, with CartellaPerUtente on, the working
// folder, the file name without its last four characters and the suffix.
// 5 for a path shorter than four characters.
std::string NomeFileUscita(const std::string& Nome, const std::string& Suffisso);
// The output of the active workbook by that rule, under the suffix's rule.
NomeUscita UscitaDelFoglio(const spreadsheet::Application& App, const std::string& Suffisso);
// A file of the working folder under a fixed name, the name its rule.
NomeUscita UscitaDiLavoro(const std::string& Nome);
// The text before its last "." (the text itself without one).
std::string TogliEstensione(const spreadsheet::Valore& Nome);
// Clears the result area of the active sheet (K9 to the end of the used range)
// with the progress markers in K6; nothing above row 9 or left of column K.
void PulisciCelle(const spreadsheet::Application& Applicazione);
// The files of the CAM exchange ("esprit_centro.txt", ...): always in the private
// temporary folder of the user, whatever the working folder is; the folder is made
// when missing. When a link, a file or another user's folder holds that name, the
// user's own fallback folder is used, the one the working folder announces.
std::string PercorsoEsprit(const std::string& NomeFile);
// The same as an output, the file name its rule.
NomeUscita UscitaEsprit(const std::string& NomeFile);

// --- drum-cam curve files ----------------------------------------------------------
// One point of the curve files of a drum cam with translating follower: one line of
// three numbers ("#######0.000", one blank between them) in each file that takes the
// point. Without a track depth the drum axis is the third coordinate: the inner,
// middle and outer centre lines, and at the first point the radial line. With a
// depth the drum axis is the second coordinate: the centre lines at the drum and the
// outer radius and the four flank lines, and at the first point the radial line and
// the track's cross-section; the second roller's flank lines and cross-section too
// when FileRullo2Profilo1 > 0. PrimoPuntoScritto tells whether the first point's
// lines are written and is set once they are; nothing else is changed. A radius of
// 0 that a flank line divides by raises 11 naming its cells.
void ScriviPuntoCurve(const double& AlfaPasso, const double& SpostamentoRiga, const ValoreCella& RaggioCilindro,
                      const double& ProfonditaSolco, const double& RaggioRullo, const double& AngoloPressione,
                      bool& PrimoPuntoScritto, const int& FileCurvaInt, const int& FileCurvaMid,
                      const int& FileCurvaEst, const int& FileCurvaAsse, const int& FileProfilo1,
                      const int& FileProfilo2, const int& FileProfilo3, const int& FileProfilo4,
                      const int& FileRealeIntSup, const int& FileRealeIntInf, const int& FileRealeEstSup,
                      const int& FileRealeEstInf, const ValoreCella& RaggioInterno,
                      const ValoreCella& LarghezzaPista2, const ValoreCella& RaggioRullo2,
                      const ValoreCella& DistanzaRulli, const double& ValoreV, const double& AlfaFine,
                      const double& AlfaInizio, const int& FileRullo2Profilo1, const int& FileRullo2Profilo2,
                      const int& FileRullo2Profilo3, const int& FileRullo2Profilo4,
                      const int& FileRullo2RealeIntSup, const int& FileRullo2RealeIntInf,
                      const int& FileRullo2RealeEstSup, const int& FileRullo2RealeEstInf,
                      const ValoreCella& OffsetPista1, const ValoreCella& OffsetPista2);

// --- curvature ------------------------------------------------------------------------
// The radius of the circle through three points, measured from the second; 1e9
// for points on a line and as the largest radius. 6 on an overflow.
double CerchioPer3Punti(double x1, double y1, double x2, double y2, double x3, double y3);

// --- DXF writer ---------------------------------------------------------------
// Turns a point list (values separated by line ends or commas, blanks around a
// value ignored, a value in double quotes a text; three values a point: x, y, z)
// into a drawing of one chain of LINE entities through the points, consecutive
// equal points skipped; ModoChiusura 1 adds a LINE back to the first point when
// the last one differs from it. The three arguments may hold texts or numbers;
// Regola is the rule that named the drawing (NomeUscita.h).
// True when the drawing was written. On any failure a box tells what went wrong,
// the calculation is set back to automatic, the list and the drawing are closed
// (the drawing keeps what was written) and the result is False; files that the
// caller holds open stay open. A drawing that lands on a file another output of
// the run takes (runtime::UsciteConUnNome) is no failure of the drawing but a
// refusal of the run: it is raised, with no box of its own.
bool PuntiSuDXF(const spreadsheet::Valore& FileCentrale, const spreadsheet::Valore& FileDxf,
                const spreadsheet::Valore& ModoChiusura, const std::string& Regola);
// The box of a drawing that could not be made: "Impossibile calcolare.", two CR,
// the error's source ("camme" when it names none), " ha generato l'errore di
// runtime n.", the number with its sign position, CR and the description between
// apostrophes; critical icon, title "Errore", the error's help file and context.
// Traduci: the two fixed pieces go through the translator (the exporters of
// point lists that show them as written pass false).
void MostraErroreDXF(const runtime::StatoErrore& Errore, bool Traduci = true);

// --- NC program ---------------------------------------------------------------
// Post-processing of an NC program body in place: the sign pass ("-+" to "-",
// "--" to "+", "+-" to "-", "++" to "+"), the thinning pass that drops the points
// lying on a straight move of one axis, and the block numbering of the customer
// variant that wants it. Each pass writes a new file in the working folder and
// puts it in the place of the body only once complete: a failure leaves the body
// as it was and goes to the common error report.
void OttimizzaFileNC(const std::string& FileNC);

// The NC program: the header file, the body (Filtro: without the lines inside a
// run that turns only the B axis) and the footer file, put in the place of the
// body once complete. A failure shows its own box and leaves the body as it was.
void ComponiProgrammaNC(const spreadsheet::Valore& FileNC, const spreadsheet::Valore& FileIntestazione,
                        const spreadsheet::Valore& FileChiusura, bool Filtro);

} // namespace ModPrincipale
