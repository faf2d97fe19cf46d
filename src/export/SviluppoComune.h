#pragma once
// What the two drawings of a drum cam's development share (used inside the
// module only): the law rows walked from row 27, the labels of the dimensions,
// the name base, and SolidWorks's settings held away from their normal values
// while drawing and put back on every way out.
#include <functional>
#include <string>

#include "export/TabellaLeggi.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModSolidWorks::Sviluppo {

inline constexpr double PiGreco = 3.14159265358979;
inline constexpr long PrimaRigaLeggi = TabellaLeggi::PrimaRiga, UltimaRigaLeggi = TabellaLeggi::UltimaRiga;
inline constexpr long ColonnaH = 8, ColonnaX = 24, ColonnaY = 25, ColonnaZ = 26;
// The law points: the start of the first segment and the end of each segment.
inline constexpr std::size_t PuntiLegge = 34;

// One law row: its law name, its start and end abscissa (degrees) and
// displacement (mm), the end ones read from the next row.
struct LeggeRiga {
    std::string nome;
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0;
};

// The law rows from row 27 to the first empty law name (column E; a row
// holding "fine" is read like any other): riga(i, r, name) for the i-th of them
// (from 0), row r. A row whose end point has no place in the point table raises 9.
void PercorriRighe(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                   const std::function<void(long i, long r, const std::string& nome)>& riga);
// The start and end abscissa and displacement of the law row r, the end ones
// read from the next row; 13 for a cell that holds no number.
LeggeRiga LeggiRiga(const spreadsheet::Worksheet& foglio, long r, const std::string& nome);

// "fase iniziale " and |a| rounded to 2 decimals (a half to even) in the
// ordinary form with the product's separator, then "°".
std::string EtichettaFaseIniziale(double a);
// The width |w| rounded to the decimals setting (a half to even) in the signed
// form (" 90", " .5"), "° " and the law name in upper case.
std::string EtichettaSegmento(double w, const std::string& legge);
// E6, or when empty the active workbook's name without its extension.
std::string NomeBase(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio);
// The result rows from 9 whose cell in the column is not empty.
long RigheInUso(const spreadsheet::Worksheet& foglio, long colonna);

// The dimensions of the law pass, each statement ignoring its own error.
class QuoteLeggi {
public:
    QuoteLeggi(const cad::solidworks::Documento& doc, cad::solidworks::DatiSelezione& dati,
               runtime::ErroriIgnorati& ignora)
        : doc_(doc), dati_(dati), ignora_(ignora) {}
    // The initial phase: a point made by creaZero (at x = 0), then the
    // horizontal dimension between the first law point and it, its text at (x, y).
    void FaseIniziale(const cad::solidworks::EntitaSchizzo& primo,
                      const std::function<cad::solidworks::EntitaSchizzo()>& creaZero, double x, double y,
                      double a27) const;
    // The width of a segment (a horizontal dimension labelled with its width and
    // law; its first switch set only when asked) and its rise (a vertical one,
    // given back), between its two law points.
    cad::solidworks::QuotaVisualizzata Segmento(const cad::solidworks::EntitaSchizzo& p0,
                                                const cad::solidworks::EntitaSchizzo& p1, double xh, double yh,
                                                const std::string& etichetta, bool primoInterruttore, double xv,
                                                double yv) const;

private:
    const cad::solidworks::Documento& doc_;
    cad::solidworks::DatiSelezione& dati_;
    runtime::ErroriIgnorati& ignora_;
};

// SolidWorks's application state, second switch and user preference 10 while
// drawing. Whatever was changed is put back once: by Ripristina, or when the
// object goes (every error of the putting back ignored).
class Impostazioni {
public:
    explicit Impostazioni(const cad::solidworks::Applicazione& app) : app_(app) {}
    ~Impostazioni();
    Impostazioni(const Impostazioni&) = delete;
    Impostazioni& operator=(const Impostazioni&) = delete;
    // The application state to False, and the second switch too when asked.
    void Sospendi(bool ancheSecondo);
    // Reads preference 10 and holds its value, then sets it to False.
    void SpegniPreferenza();
    // Preference 10 back to the value held (once).
    void RipristinaPreferenza();
    // Preference 10 back to the value held, then the application state (and the
    // second switch, when it was changed here) to True.
    void Ripristina();

private:
    const cad::solidworks::Applicazione& app_;
    bool sospeso_ = false, secondo_ = false, preferenzaLetta_ = false, preferenza_ = false;
};

} // namespace ModSolidWorks::Sviluppo
