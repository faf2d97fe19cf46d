// "SolidWorks: sketch camma piana": the pitch curve of a plate cam as a sketch.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cam/CelleOpzione.h"
#include "export/CelleRisultati.h"
#include "export/ModSolidWorks.h"
#include "export/SolidWorksComune.h"
#include "export/TabellaLeggi.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/ui/Utente.h"

namespace ModSolidWorks {

namespace {

namespace sw = cad::solidworks;
using namespace Comune;

constexpr double PiGreco = 3.14159265358979;
constexpr long SegmentiMassimi = 500;
using CelleRisultati::A;
using CelleRisultati::B;
using CelleRisultati::K;
using CelleRisultati::Numero;
using CelleRisultati::Pieno;
using CelleRisultati::PrimaRiga;
using CelleRisultati::R;
using CelleRisultati::S;

// For each motion segment (from 1), the index from row 9 of its first and of its
// last result row; -1 for none.
struct Intervalli {
    Intervalli() {
        primo.fill(-1);
        ultimo.fill(-1);
    }
    std::array<long, SegmentiMassimi + 1> primo, ultimo;
};

// Runs the statements of the drawing: each one on its own with every error
// ignored, or, when nothing is ignored, letting the first error end the command.
class Istruzioni {
public:
    explicit Istruzioni(bool ignora) : ignora_(ignora) {}
    void operator()(const std::function<void()>& istruzione) {
        if (ignora_) errori_(istruzione);
        else istruzione();
    }
    runtime::ErroriIgnorati& Errori() { return errori_; }

private:
    bool ignora_;
    runtime::ErroriIgnorati errori_;
};

// Walks the law rows until "fine" or an empty name, calling riga(row, name). A
// name that cannot be read as a text keeps the one before.
void PercorriLeggi(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                   runtime::ErroriIgnorati& errori, const std::function<void(long, const std::string&)>& riga) {
    std::string nome;
    TabellaLeggi::Percorso percorso;
    percorso.fine = [&](const spreadsheet::Valore& legge) {
        errori([&] { nome = legge.ComeTesto(); });
        return nome == "fine" || nome.empty();
    };
    TabellaLeggi::Percorri(excel, foglio, percorso, &errori,
                           [&](long r, const spreadsheet::Valore&) { riga(r, nome); });
}

// The dwells as fixed arcs about the cam centre, radius |H12 + B|.
void ArchiDelleSoste(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                     const sw::Documento& parte, const sw::GestoreSchizzi& schizzi, double posizioneIniziale,
                     const std::string& rotazione, runtime::ErroriIgnorati& errori) {
    double a = 0, b = 0, e = 0;
    PercorriLeggi(excel, foglio, errori, [&](long r, const std::string& nome) {
        if (nome != "sosta") return;
        errori([&] { a = Numero(foglio, r, A); });
        errori([&] { b = Numero(foglio, r, B); });
        errori([&] { e = Numero(foglio, r + 1, A); });
        const double raggio = std::fabs(posizioneIniziale + b) / 1000;
        const double xa = raggio * std::cos(-a * PiGreco / 180), ya = raggio * std::sin(-a * PiGreco / 180);
        const double xe = raggio * std::cos(-e * PiGreco / 180), ye = raggio * std::sin(-e * PiGreco / 180);
        const double ampiezza = std::fabs(e - a);
        const bool dallInizio = ampiezza < 180 || (ampiezza == 180 && rotazione == "orario");
        errori([&] { parte.StartBox(0, 0, 0, -0.0001, -0.0001, 0); });
        errori([&] {
            if (dallInizio) schizzi.CreateArc(0, 0, 0, xa, ya, 0, xe, ye, 0, 0);
            else schizzi.CreateArc(0, 0, 0, xe, ye, 0, xa, ya, 0, 1);
        });
        errori([&] { parte.SketchAddConstraints("sgFIXED"); });
        errori([&] { parte.ClearSelection2(true); });
        errori([&] { parte.StartCall(); });
    });
}

// The result rows of each motion segment. A row lies inside a segment from A
// (included) towards E (excluded); the first row at or past E ends it, so two
// segments in a row share that row. Decreasing abscissae take the mirrored tests.
void RigheDeiMoti(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                  Intervalli& intervalli, runtime::ErroriIgnorati& errori) {
    long s = 0;
    double a = 0, e = 0, k = 0;
    PercorriLeggi(excel, foglio, errori, [&](long r, const std::string& nome) {
        if (nome == "sosta") return;
        errori([&] { a = Numero(foglio, r, A); });
        errori([&] { e = Numero(foglio, r + 1, A); });
        if (++s > SegmentiMassimi) return;
        bool continua = true;
        errori([&] { continua = Pieno(foglio, PrimaRiga - 1, K); });
        for (long i = 0; continua; ++i) {
            errori([&] { continua = Pieno(foglio, PrimaRiga + i, K); });
            if (!continua) break;
            errori([&] { k = Numero(foglio, PrimaRiga + i, K); });
            if ((a < e && a <= k && k < e) || (a > e && e < k && k <= a)) {
                if (intervalli.primo[s] == -1) intervalli.primo[s] = i;
                else intervalli.ultimo[s] = i;
            } else if ((a < e && k >= e) || (a > e && k <= e)) {
                intervalli.ultimo[s] = i;
                break;
            }
        }
    });
}

// The number of filled rows of column K from row 9 (none when K8 is empty).
long RigheRisultati(const spreadsheet::Worksheet& foglio) {
    if (!Pieno(foglio, PrimaRiga - 1, K)) return 0;
    long n = 0;
    while (Pieno(foglio, PrimaRiga + n, K)) ++n;
    return n;
}

// The splines of the segments that have a first and a last row, in segment order,
// then the sketch named and closed.
void SplineEChiusura(const sw::Applicazione& solidWorks, const sw::Documento& parte, const sw::GestoreSchizzi& schizzi,
                     const spreadsheet::Worksheet& foglio, const Intervalli& intervalli, const std::string& nomeSchizzo,
                     Istruzioni& esegui) {
    sw::Schizzo schizzo;
    for (long s = 1; s <= SegmentiMassimi; ++s) {
        const long primo = intervalli.primo[s], ultimo = intervalli.ultimo[s];
        if (primo == -1 || ultimo == -1) continue;
        esegui([&] { schizzo = parte.GetActiveSketch2(); });
        std::vector<double> punti(3 * static_cast<std::size_t>(ultimo - primo + 1), 0.0);
        for (long i = primo; i <= ultimo; ++i) {
            const std::size_t j = 3 * static_cast<std::size_t>(i - primo);
            esegui([&] { punti[j] = Numero(foglio, PrimaRiga + i, R) / 1000; });
            esegui([&] { punti[j + 1] = Numero(foglio, PrimaRiga + i, S) / 1000; });
        }
        esegui([&] { schizzi.CreateSpline(punti); });
    }
    // Only dwells: no sketch was taken, and the new one keeps its own name.
    esegui([&] { schizzo.ComeFeature().Name(nomeSchizzo); });
    esegui([&] { schizzi.InsertSketch(true); });
    esegui([&] { parte.ClearSelection2(true); });
    esegui([&] { parte.EndCall(); });
    esegui([&] { parte.SelectionManager().EnableContourSelection(false); });
    esegui([&] { solidWorks.CommandInProgress(false); });
}

} // namespace

void SchizzoProfiloSW() {
    spreadsheet::Application excel;
    spreadsheet::Worksheet foglio;
    std::string nomeSchizzo, rotazione;
    try {
        foglio = FoglioCalcolo(excel);
        nomeSchizzo = foglio.Range("B18").Value().ComeTesto();
        rotazione = ModPrincipale::LeggiOpzione(foglio.Range("H10").Value(), "H10", ModPrincipale::OpzioniVerso,
                                                ModPrincipale::VersoPredefinito);
    } catch (const runtime::ErroreRuntime&) {
        // No workbook, or no computation sheet in it.
        ui::MsgBox(NonEsportato, ui::vbCritical);
        return;
    }
    if (nomeSchizzo.empty()) nomeSchizzo = "Camma1";

    const sw::Applicazione solidWorks = SolidWorksInEsecuzione(false);
    if (!solidWorks) return;
    try {
        const sw::Documento parte = ParteAttiva(solidWorks, false);
        if (!parte) return;
        // The part's first reference plane carries a new sketch.
        for (sw::Feature f = parte.FirstFeature(); f; f = f.GetNextFeature()) {
            if (f.GetTypeName2() == "RefPlane") {
                f.Select2(false, 0);
                break;
            }
        }
        const sw::Estensione selezione = parte.Extension();
        const cad::Argomento trovato =
            selezione.SelectByID2(nomeSchizzo, "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0);
        // Only the 16-bit 1 means found: a Boolean True is -1 to this test.
        if (trovato == cad::Argomento(int16_t(1))) {
            parte.EditSketch();
            parte.EndCall();
            selezione.SketchBoxSelect(-100, -100, 0, 100, 100, 0);
            parte.EditDelete();
        } else {
            parte.InsertSketch2(true);
        }
        const sw::GestoreSchizzi schizzi = parte.SketchManager();
        Intervalli intervalli;
        const std::string punteria =
            ModPrincipale::ParolaOpzione(foglio.Range("H9").Value(), ModPrincipale::OpzioniPunteria());

        if (punteria == "punteria a coltello" || punteria == "punteria a rotella centrata") {
            const double posizioneIniziale = foglio.Range("H12").Value().ComeNumero();
            // From the first law row on, every error is ignored.
            Istruzioni esegui(true);
            ArchiDelleSoste(excel, foglio, parte, schizzi, posizioneIniziale, rotazione, esegui.Errori());
            RigheDeiMoti(excel, foglio, intervalli, esegui.Errori());
            SplineEChiusura(solidWorks, parte, schizzi, foglio, intervalli, nomeSchizzo, esegui);
            return;
        }
        // One spline through every result row.
        const long righe = RigheRisultati(foglio);
        if (righe < 2) {
            ui::MsgBox(NonEsportato, ui::vbCritical);
            return;
        }
        intervalli.primo[1] = 0;
        intervalli.ultimo[1] = righe - 1;
        Istruzioni esegui(false);
        SplineEChiusura(solidWorks, parte, schizzi, foglio, intervalli, nomeSchizzo, esegui);
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(NonEsportato, ui::vbCritical);
    }
}

} // namespace ModSolidWorks
