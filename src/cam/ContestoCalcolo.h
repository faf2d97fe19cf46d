#pragma once
// The state of one computation run: created at its start, dropped at its end.
// Every stage of the run reads and writes it; the fields carry the names that the
// computation uses everywhere. A number field starts at 0, a text at "", a cell
// value empty, as the run expects of a field it has not set yet.
//
// History: for a quantity Q that the run differentiates or shows late in the result
// rows, Q1 to Q4 hold its values one to four processed steps back; the sampling
// shifts them once per processed step.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cam/NomeUscita.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace ModPrincipale {

// A value read from a cell and kept as it stands (empty, number or text), with the
// cell it came from, so that a text where a number is needed names its cell.
class ValoreCella {
public:
    ValoreCella() = default;
    ValoreCella(spreadsheet::Valore valore, std::string cella = {})
        : valore_(std::move(valore)), cella_(std::move(cella)) {}
    ValoreCella(double numero) : valore_(numero) {}
    ValoreCella(double numero, std::string cella) : valore_(numero), cella_(std::move(cella)) {}
    ValoreCella(const char* testo) : valore_(testo) {}
    ValoreCella(std::string testo) : valore_(std::move(testo)) {}

    const spreadsheet::Valore& Valore() const { return valore_; }
    const std::string& Cella() const { return cella_; }
    bool Vuoto() const { return valore_.IsEmpty(); }

    // As a number: empty 0, a number itself, a text that reads whole as a number
    // that number; any other text raises 13 naming the cell.
    double Numero() const;
    // As a text: empty "", a number in the general form, a text itself.
    std::string Testo() const;
    // Raises numero with the runtime's description, the cell and what it holds:
    // "Overflow (cell H12: "0")".
    [[noreturn]] void Solleva(int numero) const;
    // Exact comparison with a word: the whole text, case-sensitive; empty is "".
    bool E(const std::string& parola) const { return valore_.IsTesto() ? valore_.Testo() == parola : Testo() == parola; }

private:
    spreadsheet::Valore valore_;
    std::string cella_;
};

// An NC program written under a temporary name beside its final one, until the
// run ends normally.
struct ProgrammaNCProvvisorio {
    std::string finale;
    std::unique_ptr<runtime::FileProvvisorio> file;
};

// The follower kind of a plate cam: one of the six kinds of its data dialog,
// chosen once per run from the Italian word of H9 (the run reads H9's text in any
// language as that word; Nessuna: a text that is none of them).
enum class Punteria : int8_t {
    DaScegliere,
    Coltello,            // "punteria a coltello"
    RotellaCentrata,     // "punteria a rotella centrata"
    RotellaDeviata,      // "punteria a rotella deviata"
    Piattello,           // "punteria a piattello"
    BilanciereRotella,   // "bilanciere con rotella"
    BilancierePiattello, // "bilanciere con piattello"
    Nessuna
};

struct ContestoCalcolo {
    spreadsheet::Application App;

    // --- frame: start, control cells, dispatch, step checks ------------------
    int16_t CodiceTipo = 0;
    ValoreCella PassoCalcolo;            // C20
    ValoreCella PassoVisualizzazione;    // C21
    ValoreCella PassoNC;                 // C19, empty: a copy of C20
    bool PassoNCDelCalcolo = false;      // C19 was empty: the NC step follows C20's correction
    ValoreCella SpaziaturaPunti;         // D21, empty or 0: "evidenzia punti notevoli"
    double RapportoVisualizzazione = 0;  // plate cams: the display ratio n (rows counted apart)
    ValoreCella GiriMinuto;
    double VelocitaAngolare = 0;
    std::string CoordinateNC;            // B9
    NomeUscita NomeFileNC;               // B12, else the output path of ".nc"
    NomeUscita NomeFileDxf;              // B11, else the output path of ".dxf"
    ValoreCella NomeFileIntestazione;    // B14
    ValoreCella NomeFileChiusura;        // B15
    NomeUscita NomeCentraleDxf;          // working folder "/centrale-dxf.txt"
    NomeUscita NomeCentraleDxfSvil;      // working folder "/centrale-dxf-svil.txt"
    int NumFileNC = 0;
    int NumFileCentraleDxf = 0;
    float OraInizio = 0;                 // seconds since midnight
    int32_t ContatoreRighe = 0;          // result rows started, the closing row included
    double ContatorePunti = 0;
    double AlfaPrecedente = 9898.989898;
    double AlfaUltimaUscita = 787878.78;
    bool AvvisoCurvaturaDato = false;

    // --- cam data read per type ------------------------------------------------
    ValoreCella RaggioCilindro;          // 2, 6: H9; 7: H9 / 2
    double RaggioRullo = 0;              // 2, 6, 8: H12; 7: H12 / 2; 5: H13
    ValoreCella Massa;                   // 2: H13
    double ProfonditaSolco = 0;          // 2: leading number of H15
    bool DueRulli = false;               // 2: H16 holds the number 3
    ValoreCella RaggioFresa;             // 2, 5, 6: H17
    ValoreCella LarghezzaPista2;         // 2: H18
    ValoreCella DiametroSviluppo;        // 2: H23 (empty: 2 * H9); 6: H23
    ValoreCella OffsetPista1, OffsetPista2; // 2: H77, H78
    ValoreCella RaggioRullo2;            // 2: C10
    ValoreCella RaggioInterno;           // 2: C11 / 2; 7: H13 / 2
    ValoreCella DistanzaRulli;           // 2: C13
    ValoreCella LetteraNC35, LetteraNC36, LetteraNC38, LetteraNC41, LetteraNC42, LetteraNC43;
    int16_t SegnoNC35 = 1, SegnoNC36 = 1, SegnoNC38 = 1;
    ValoreCella Verso;                   // 2: the number 1; 5: H10; 6, 7, 8: H11; 9: "antiorario"
    ValoreCella TipoPunteria;            // 5: H9
    ValoreCella PosizioneIniziale;       // 5: H12; 9: 45
    ValoreCella Eccentricita;            // 5: H14
    ValoreCella LunghezzaBilanciere;     // 5: H15; 6: H13
    ValoreCella Interasse;               // 5: H16; 6: H14
    std::string UnitaSpostamento;        // 5 (rocker with roller), 6: H22
    ValoreCella ProfiloDxf;              // 5: the cell named "profilo_su_dxf", else B16
    bool Globoidale = false;             // 6: H15 is "globoidale"
    ValoreCella SpessoreRullo;           // 6: H18
    ValoreCella VelocitaLineare;         // 8: H10
    NomeUscita PercorsoPuntiLineare;     // 8: B10, else the output path of ".txt"
    NomeUscita FileDxfSviluppo;          // 2: output path of "_svil.dxf"; 7: B10
    ValoreCella RaggioGiostra, RaggioStella; // 9: AH3, AH4

    // --- files opened by the per-type reads ------------------------------------
    NomeUscita NomeFileUG, NomeFileSW;   // 5
    int NumFileUG = 0;
    int NumFileCentraleDxfSvil = 0;      // 2, 7
    int NumFilePuntiLineare = 0;         // 8
    NomeUscita NomeBaseNC;               // NomeFileNC up to its last "."
    NomeUscita NomeBaseRullo2;
    NomeUscita NomeFileNCSup, NomeFileNCInf; // 2, 6
    int NumFileNCSup = 0, NumFileNCInf = 0;
    int FileCurvaInt = 0, FileCurvaMid = 0, FileCurvaEst = 0, FileCurvaAsse = 0;
    int FileProfilo1 = 0, FileProfilo2 = 0, FileProfilo3 = 0, FileProfilo4 = 0;
    int FileRealeIntSup = 0, FileRealeIntInf = 0, FileRealeEstSup = 0, FileRealeEstInf = 0;
    int FileRullo2Profilo1 = 0, FileRullo2Profilo2 = 0, FileRullo2Profilo3 = 0, FileRullo2Profilo4 = 0;
    int FileRullo2RealeIntSup = 0, FileRullo2RealeIntInf = 0, FileRullo2RealeEstSup = 0, FileRullo2RealeEstInf = 0;
    bool PrimoPuntoScritto = false;

    // --- sampling ----------------------------------------------------------------
    double Alfa = 0;
    double AlfaInizioRiga = 0;
    int16_t RigaLegge = 0;
    std::array<double, 101> PuntiInizioTratto{};
    double ContatorePassi = 0;
    std::string NomeLegge;
    ValoreCella ParametriTratto;
    ValoreCella LeggePrecedente, LeggeSuccessiva;
    double AlfaInizio = 0, AlfaFine = 0;
    double SpostamentoInizio = 0, SpostamentoFine = 0;
    double CorsaInizio = 0, CorsaFine = 0;
    double Alzata = 0;
    double PosizioneX = 0;
    ModLeggi::TabellaTratti Tratti{};
    double ValoreS = 0, ValoreV = 0, ValoreA = 0;
    double SovrappostaS = 0, SovrappostaV = 0, SovrappostaA = 0;
    double AlfaPasso = 0;
    double Spostamento = 0;

    // History (newest value first, then one to four steps back).
    double Alfa1 = 0, Alfa2 = 0, Alfa3 = 0, Alfa4 = 0;
    double Spostamento1 = 0, Spostamento2 = 0, Spostamento3 = 0, Spostamento4 = 0;
    double SpostamentoRiga = 0, SpostamentoRiga1 = 0, SpostamentoRiga2 = 0, SpostamentoRiga3 = 0, SpostamentoRiga4 = 0;
    double PuntoCurvaX = 0, PuntoCurvaX1 = 0, PuntoCurvaX2 = 0, PuntoCurvaX3 = 0, PuntoCurvaX4 = 0;
    double PuntoCurvaY = 0, PuntoCurvaY1 = 0, PuntoCurvaY2 = 0, PuntoCurvaY3 = 0, PuntoCurvaY4 = 0;
    double Velocita = 0, Velocita1 = 0, Velocita2 = 0, Velocita3 = 0;
    double Accelerazione = 0, Accelerazione1 = 0, Accelerazione2 = 0;
    double Strappo = 0, Strappo1 = 0;
    double RaggioCurvatura = 0, RaggioCurvatura1 = 0, RaggioCurvatura2 = 0, RaggioCurvatura3 = 0;
    double AngoloPressione = 0, AngoloPressione1 = 0, AngoloPressione2 = 0, AngoloPressione3 = 0, AngoloPressione4 = 0;

    // --- plate-cam step ------------------------------------------------------------
    // The follower kind and its family (H9 begins with "punteria": translating),
    // chosen from TipoPunteria once per run.
    Punteria PunteriaPiana = Punteria::DaScegliere;
    bool PunteriaTraslante = false;
    double DerivataPrima = 0, DerivataSeconda = 0;
    double VelocitaCedente = 0, AccelerazioneCedente = 0, AccelerazioneCedentePrec = 0, JerkCedente = 0;
    double AngoloAsse = 0;
    double RhoPrimitivo = 0, PhiPrimitivo = 0;
    double RhoInterno = 0, PhiInterno = 0, RhoEsterno = 0, PhiEsterno = 0;
    double RhoFresaInterno = 0, PhiFresaInterno = 0, RhoFresaEsterno = 0, PhiFresaEsterno = 0;
    double RaggioCurvaturaCamma = 0;
    double XInterno = 0, YInterno = 0, XEsterno = 0, YEsterno = 0;
    double XFresaInterno = 0, YFresaInterno = 0, XFresaEsterno = 0, YFresaEsterno = 0;
    double SegnoPrimitivo = 0, SegnoInterno = 0, SegnoEsterno = 0, SegnoFresaInterno = 0, SegnoFresaEsterno = 0;
    double PuntoCurvaXPrec = 0, PuntoCurvaYPrec = 0, XInternoPrec = 0, YInternoPrec = 0, XEsternoPrec = 0,
           YEsternoPrec = 0, XFresaInternoPrec = 0, YFresaInternoPrec = 0, XFresaEsternoPrec = 0,
           YFresaEsternoPrec = 0;
    double AngoloNormale = 0;
    int16_t SegnoNormaleIniziale = 0;
    int16_t SegnoNormale = 1;
    double VariazioneNormale = 0;
    // The angle of the quadrant test; empty: no previous step yet.
    ValoreCella AngoloPrecedenteQuadrante;
    double DistanzaContatto = 0;

    // --- rocker drum and globoidal step ----------------------------------------------
    double VelocitaBilanciere = 0;
    double RaggioCentroRullo = 0;

    // --- per-step outputs -------------------------------------------------------------
    bool SostaScritta = false;
    double XPuntoDxf = 0, YPuntoDxf = 0, XPuntoNC = 0, YPuntoNC = 0, PhiPuntoNC = 0, RhoPuntoNC = 0;
    // Drum cams: the lines that the inner and the outer curve file hold so far (one
    // per point shown, the same for both), and for each law row k (from 0, as
    // PuntiInizioTratto) the lines they held when the row began; the first
    // TrattiCurvaSegnati entries are set.
    double RigheCurva = 0;
    std::array<double, 101> RigheCurvaInizioTratto{};
    int TrattiCurvaSegnati = 0;

    // --- result table ---------------------------------------------------------------------
    // Plate cams: the processed steps since the last row (1 right after a row); 0
    // until the first row step, which starts it at the display ratio n so that the
    // first processed step makes a row.
    double ContatoreVisualizzazione = 0;

    // --- macro additions and chart scale ------------------------------------------------
    double RotazioneMacro = 0;
    double ScalaGrafico = 0;
    double EsponenteScala = 0;

    // --- file phase ---------------------------------------------------------------------
    int16_t ModoChiusuraDxf = 1;
    double RaggioSostaBassa = 0, RaggioSostaAlta = 0;

    // --- NC programs under temporary names ----------------------------------------------
    // The NC programs (NomeFileNC, NomeFileNCSup, NomeFileNCInf) are written under a
    // temporary name beside their final one and take their name when the run ends
    // normally. Whoever reads or rewrites a program during the run (the post passes,
    // the assembly) works on CorpoNC(final name).
    std::map<std::string, ProgrammaNCProvvisorio> ProgrammiNC;

    // --- the run's outputs ----------------------------------------------------------------
    // Opened once the deletions that a customer variant wants before the run are
    // done: every file written from then on takes its name only when the run ends
    // normally (or hands the cam over), and is dropped when it stops or fails.
    std::unique_ptr<runtime::CorsaUscite> Uscite;
    // The path under which the NC program of that final name is written now (the
    // name itself for a program the run does not write).
    std::string CorpoNC(const std::string& finale) const;
};

} // namespace ModPrincipale
