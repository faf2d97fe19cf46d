#pragma once
// The pieces of the run's frame that live in files of their own (used inside the
// module only).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cam/ContestoCalcolo.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Valore.h"
#include "platform/spreadsheet/Worksheet.h"

namespace ModPrincipale {

// The per-type reads, with the files each type opens.
void LeggiTamburo(ContestoCalcolo& c);    // 2
void LeggiPiana(ContestoCalcolo& c);      // 5
void LeggiBilanciere(ContestoCalcolo& c); // 6
void LeggiSviluppata(ContestoCalcolo& c); // 7
void LeggiLineare(ContestoCalcolo& c);    // 8
void LeggiLobata(ContestoCalcolo& c);     // 9

// The curvature check of the drum cams (types 2 and 6): a radius of curvature
// below the roller radius is told once per run, with O6 turned red.
void ControllaCurvaturaTamburi(ContestoCalcolo& c);
// The warning of a curvature check: the box with its text, the warning counted
// as given for the rest of the run, and cell O6 of the computation sheet red.
void MostraAvvisoCurvatura(ContestoCalcolo& c, const std::string& testo);

// A run refused before it touches anything: the box of MostraRifiuto
// (ModPrincipale.h), then the run stops early. A run stopped by a law it cannot
// evaluate shows the same box, then ends through its error exit.
[[noreturn]] void RifiutaCalcolo(const std::string& italiano, const std::string& dettaglio);
// "N <translated Italian> (max M)"; a count beyond any bound is written as 1E+300.
std::string Conteggio(double quanti, const std::string& italiano, double massimo);

// The files that the cells name (CelleFile.cpp), each under its cell's rule. The
// NC program (B12, else its default name), the DXF (B11, else its default), the
// linear cam's point file (B10, else its default), each judged by the rule of
// cell paths as it is read.
NomeUscita NomeProgrammaNC(const spreadsheet::Application& app);
NomeUscita NomeDxf(const spreadsheet::Application& app);
NomeUscita NomePuntiLineare(const spreadsheet::Application& app);
// Their default names, under the same rules, whatever the cells hold.
NomeUscita ProgrammaNCPredefinito(const spreadsheet::Application& app);
NomeUscita DxfPredefinito(const spreadsheet::Application& app);
NomeUscita PuntiLinearePredefiniti(const spreadsheet::Application& app);
// The NC program's path up to the last "." of its file name (the whole path when
// the file name has none), under the program's rule; *estensione the rest.
NomeUscita BaseProgrammaNC(const NomeUscita& programma, std::string* estensione);
// The program of one flank ("_sup", "_inf") after the base of the NC program.
NomeUscita ProgrammaDelFianco(const NomeUscita& base, const std::string& fianco, const std::string& estensione);
// The bases that one customer variant takes from E6 for the drum cam's curve files
// (and from E6 with E7 for the second roller's), in the working folder.
NomeUscita BaseCurveDaE6(const std::string& e6);
NomeUscita BaseRullo2DaE6(const std::string& e6, const std::string& e7);
// The box of a run refused because two of its outputs, or an output and the
// workbook, land on one file (found where the later one is set aside, before any
// name is touched): "Calcolo non eseguito: due file della corsa con lo stesso
// nome" or "... un file della corsa con il nome della cartella", and the rules
// that name the file, then the file ("B11, B12: /cartella/camma.nc"); a cell of
// foglio that is empty gave its default name, and the box says so ("B11 (cella
// vuota: nome predefinito), B12: /cartella/camma..dxf").
void MostraUsciteConUnNome(const spreadsheet::Worksheet& foglio, const runtime::UsciteConUnNome& errore);
// Before the run deletes, clears or writes anything: the cells that every cam type
// reads as file names (B11, B12 and the header and footer B14, B15) judged by the
// rule of cell paths (75 naming the cell).
void ControllaCelleFile(const spreadsheet::Application& app);

// Before the run deletes, clears or writes anything: a plate cam whose follower
// kind (H9) has no outer flank, with the outer profile chosen for the DXF and
// the NC program (B16, or the cell named "profilo_su_dxf"), is refused as
// RifiutaCalcolo does, naming both cells: its outputs would hold nothing but the
// point (0, 0).
void ControllaProfiloEsterno(const spreadsheet::Application& app, int tipo);

// Opens an NC program of the run under a temporary name beside its final one
// (see ContestoCalcolo::ProgrammiNC); returns its file number.
int ApriProgrammaNC(ContestoCalcolo& c, const NomeUscita& finale);

// A number as the exchange files of the computation write it: "#######0.000"
// (at least one digit before the point, three decimals, "-" for a negative value).
inline std::string NumeroFile(double v) { return runtime::FormatoNumero(v, "#######0.000"); }

// Trigonometry of angles in degrees (turned into radians with the computation's pi).
inline double SenoGradi(double gradi) { return runtime::Seno(gradi * ModLeggi::PiGreco / 180); }
inline double CosenoGradi(double gradi) { return runtime::Coseno(gradi * ModLeggi::PiGreco / 180); }
inline double TangenteGradi(double gradi) { return runtime::Tangente(gradi * ModLeggi::PiGreco / 180); }

// Every chain of the step history one step back (Campionamento.cpp); the newest
// values are written after.
void SpostaStoria(ContestoCalcolo& c);

// Drum cams: sets RigheCurvaInizioTratto for the law rows begun since it was last
// called, with the curve lines written so far (UscitePasso.cpp).
void SegnaInizioTratti(ContestoCalcolo& c);

// Clears the columns from PrimaColonna to UltimaColonna of the sheet, from
// PrimaRiga down to RigaFinale or, when the sheet uses rows further down, to the
// last of them: rows that a longer earlier run left below never mix with new ones.
void PulisciColonne(const spreadsheet::Worksheet& foglio, long PrimaRiga, long PrimaColonna, long UltimaColonna,
                    long RigaFinale);

// The plate cam's radius of curvature of the step is one that the result table
// marks and the curvature check tells: for the flat-faced follower a radius not
// positive (the profile folds back on itself), for the other kinds a radius
// below the roller radius.
bool CurvaturaSegnalata(const ContestoCalcolo& c);

// The six follower kinds of a plate cam, by their exact words, in the order of
// the plate-cam data dialog.
const std::array<std::string, 6>& ParolePunteria();
// False for the kinds whose geometry has a single flank (the knife-edge, the
// flat-faced follower and the flat-faced rocker): their outer profile is never
// computed.
bool ConFiancoEsterno(std::string_view parola);
// Chooses PunteriaPiana and PunteriaTraslante from TipoPunteria: the kind whose
// word the text is exactly (case and blanks count), Nessuna for any other text;
// translating when its first eight characters are "punteria".
void ScegliPunteria(ContestoCalcolo& c);
// The side-keeping of one point of a rocker plate cam, from its raw coordinates
// (X, Y), its factor Segno and the raw coordinates of the previous step: the
// factor changes sign when the point jumps through the cam centre (to the
// diagonally opposite quadrant, or across an axis within 2 mm of the other one),
// never at the first point of the run (factor 1). Keeps the raw coordinates as
// the previous ones, then applies the factor to X and Y.
void ContinuitaSegno(double ContatorePunti, double& X, double& Y, double& Segno, double& XPrec, double& YPrec);

// The line that the NC programs of a globoidal cam get instead of points: no post
// exists for it yet.
inline constexpr const char* AvvisoGloboidale = "camme globoidali: post non ancora attivo";
// True when the run's NC programs hold only that notice: they are neither
// post-processed nor joined with a header and footer.
bool ProgrammiSoloAvviso(const ContestoCalcolo& c);
// False for a lobed cam: no step of its run writes into an NC program, so the run
// makes none, and has none to post-process or to join with a header and footer.
bool ConProgrammaNC(const ContestoCalcolo& c);
// Told, with the file's path after it, when a VISI file stopped short: the run
// goes on, but the file must not pass for a finished one.
inline constexpr const char* AvvisoVisiIncompleto = "File VISI non completato: ";

// The file phase's curve files and parameter file (CurveProE.cpp): nothing for the
// types that have none, else "x" in K6 and the files from the result table.
void ScriviCurveEParametri(ContestoCalcolo& c);
// The curve files that ScriviCurveEParametri writes for this run.
std::vector<NomeUscita> FileCurveProE(const ContestoCalcolo& c);

// The deletions that customer variants ask for (EliminazioniVarianti.cpp): before
// the run, and after its normal end. Only exact names, each under the rule that
// names it, errors ignored; a file that the run set aside there by another rule
// is not deleted and refuses the run (runtime::UsciteConUnNome, raised).
void EliminaFilePrimaDelCalcolo(const spreadsheet::Application& app, const spreadsheet::Worksheet& foglio);
void EliminaFileDopoIlCalcolo(const ContestoCalcolo& c);

} // namespace ModPrincipale
