// Import of a motion from a Camlinks/Motion file: a tag file (".shp", one motion)
// or a ".mec" file of numbered MOTSHAPE blocks, one of which the user picks. The
// motion replaces the editor's segment table, not the workbook's: it reaches the
// sheet only with the editor's OK. A file that fails part-way leaves the table
// as it was before the import.
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "cam/FileCalcolo.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "editor/RigheTabella.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModSaveFile.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;

namespace {

// The law of each code of a "$F" line, with the parameter string it starts from
// (empty: the row's default). Names beginning with "** " stand for laws the
// law library does not know.
struct LeggeCamlinks {
    const char* legge;
    const char* parametri;
};
constexpr std::array<LeggeCamlinks, 18> LeggiCamlinks = {{
    {"sosta", ""},
    {"vel. costante", ""},
    {"acc. costante", ""},
    {"** sine-squared velocity", ""},
    {"cicloide", "0-1"},
    {"trapezoidale modificata", ""},
    {"sinusoidale modificata", ""},
    {"** triple harmonic", ""},
    {"moto armonico semplice", ""},
    {"polin. con condizioni su V,A,J", ""},
    {"mcv90", ""},
    {"biarmonica", ""},
    {"** position list", ""},
    {"** quadratic spline", ""},
    {"** cubic spline", ""},
    {"** sine constant cosine", ""},
    {"armonica", "0-1"},
    {"** acceleration list", ""},
}};

constexpr const char* PolinomioVAJ = "polin. con condizioni su V,A,J";

bool InizioBlocco(const std::string& riga) { return runtime::TogliSpazi(riga).starts_with("MOTSHAPE"); }
// Tested on the line as read: an indented END closes nothing.
bool FineBlocco(const std::string& riga) { return riga.starts_with("END MOTSHAPE"); }

// Everything the import changes, kept aside so that a failed import can put it back.
struct StatoTabella {
    struct Riga {
        DatiRiga dati;
        bool larghezzaAttiva, alzataAttiva, dialogoAttivo;
    };
    std::vector<Riga> righe;
    std::string inizioX, inizioY;
    bool leggiAllaAttivazione;
    std::string cacheSpline;

    explicit StatoTabella(const FormLeggi& f)
        : inizioX(f.Text13.Text()), inizioY(f.Text14.Text()), leggiAllaAttivazione(LeggiDaExcelAllaAttivazione),
          cacheSpline(ModLeggi::ParametriSplineCache) {
        for (int r = 1; r <= NumeroRighe; ++r)
            righe.push_back({CopiaRiga(f, r), f.Text1(r).Enabled(), f.Text2(r).Enabled(), f.Command1(r).Enabled()});
    }
    void Ripristina(FormLeggi& f) const {
        for (int r = 1; r <= NumeroRighe; ++r) {
            const Riga& riga = righe[static_cast<std::size_t>(r - 1)];
            PosaRiga(f, r, riga.dati);
            f.Text1(r).SetEnabled(riga.larghezzaAttiva);
            f.Text2(r).SetEnabled(riga.alzataAttiva);
            f.Command1(r).SetEnabled(riga.dialogoAttivo);
        }
        f.Text13.SetText(inizioX);
        f.Text14.SetText(inizioY);
        LeggiDaExcelAllaAttivazione = leggiAllaAttivazione;
        ModLeggi::ParametriSplineCache = cacheSpline;
    }
};

// Reads the lines of a tag file into the editor's rows.
class LettoreTag {
public:
    explicit LettoreTag(FormLeggi& f) : f_(f) {}

    // Lines that wrote into a segment row.
    int RigheScritte() const { return righeScritte_; }

    void Leggi(const std::string& letta) {
        // Blanks around the line go; tabs stay, so a tag after a tab is no row tag.
        const std::string riga = runtime::TogliSpazi(letta);
        if (Contiene(riga, "$SCperOU=")) {
            divisoreY_ = Valore(riga);
        } else if (Contiene(riga, "$SCperSVU=")) {
            Valore(riga);
        } else if (Contiene(riga, "$MCperOU=")) {
            divisoreX_ = Valore(riga);
        } else if (Contiene(riga, "$MCperCyc=")) {
            Valore(riga);
        } else if (TagDiRiga(riga, "$M") && riga != "$M00=0") {
            Posizione(riga, f_.Text1, divisoreX_, precedenteX_);
        } else if (TagDiRiga(riga, "$S")) {
            Posizione(riga, f_.Text2, divisoreY_, precedenteY_);
        } else if (TagDiRiga(riga, "$F")) {
            Legge(riga);
        } else if (TagDiRiga(riga, "$X")) {
            Condizione(riga, true);
        } else if (TagDiRiga(riga, "$Y")) {
            Condizione(riga, false);
        }
    }

private:
    static bool Contiene(const std::string& riga, const char* tag) { return riga.find(tag) != std::string::npos; }
    // A row tag stands at the line's start, with its "=" (if any) no later than
    // the fifth character.
    static bool TagDiRiga(const std::string& riga, const char* tag) {
        const std::size_t uguale = riga.find('=');
        return riga.starts_with(tag) && (uguale == std::string::npos || uguale < 5);
    }
    // The number after the line's first "=" (the whole line without one).
    static double Valore(const std::string& riga) {
        const std::size_t uguale = riga.find('=');
        return runtime::NumeroIniziale(uguale == std::string::npos ? riga : riga.substr(uguale + 1));
    }
    // The row a row tag addresses: the two characters after its letter; 0 is the
    // hidden row, beyond 31 there is no row.
    static int RigaDelTag(const std::string& riga) {
        const double numero = runtime::ArrotondaPari(runtime::NumeroIniziale(riga.substr(2, 2)));
        if (numero < 0 || numero > NumeroRighe)
            runtime::Solleva(9, "Subscript out of range: the file names row " + runtime::FormaGenerale(numero) +
                                    " of a table of " + std::to_string(NumeroRighe) + " rows");
        return static_cast<int>(numero);
    }

    // "$M" and "$S": the row's width or rise, from the position reached since the
    // last line of the same kind. Row 00 only sets that position.
    void Posizione(const std::string& riga, ui::Matrice<ui::TextBox>& caselle, double divisore, double& precedente) {
        const int r = RigaDelTag(riga);
        const double valore = Valore(riga);
        if (r > 0) {
            caselle(r).SetText(Visualizzato(runtime::Quoziente(runtime::Differenza(valore, precedente), divisore)));
            ++righeScritte_;
        }
        precedente = valore;
    }

    void Legge(const std::string& riga) {
        const int r = RigaDelTag(riga);
        const double codice = runtime::ArrotondaPari(Valore(riga));
        if (r == 0) return;
        ++righeScritte_;
        const std::size_t s = static_cast<std::size_t>(r);
        ParStringa[s].clear();
        if (codice >= 0 && codice < static_cast<double>(LeggiCamlinks.size())) {
            const LeggeCamlinks& l = LeggiCamlinks[static_cast<std::size_t>(codice)];
            f_.Combo1(r).SetText(l.legge);
            ParStringa[s] = l.parametri;
        }
        f_.ControllaLegge(static_cast<int16_t>(r), false, false);
    }

    // "$X" (start) and "$Y" (end) conditions of the row's law as it stands now.
    void Condizione(const std::string& riga, bool inizio) {
        const int r = RigaDelTag(riga);
        if (r == 0) return;
        std::string& parametri = ParStringa[static_cast<std::size_t>(r)];
        const std::string valore = runtime::FormaLocale(Valore(riga));
        const std::string& legge = f_.Combo1(r).Text();
        if (legge == PolinomioVAJ) {
            if (inizio)
                parametri = std::string(r == 1 ? "0,0,A," : "0,0,0,") + valore + ",0,A";
            else
                parametri = runtime::Sinistra(parametri, static_cast<long>(parametri.size()) - 3) + valore + ",A";
        } else if (legge == "cicloide" || legge == "armonica") {
            // The string is the start fraction, "-", the end fraction.
            const std::size_t meno = parametri.find('-');
            if (inizio) {
                if (meno == std::string::npos)
                    runtime::Solleva(5, "Invalid procedure call or argument: no \"-\" in \"" + parametri + "\"");
                parametri = valore + parametri.substr(meno);
            } else {
                parametri = (meno == std::string::npos ? std::string() : parametri.substr(0, meno + 1)) + valore;
            }
        }
    }

    FormLeggi& f_;
    double divisoreX_ = 0, divisoreY_ = 0;
    double precedenteX_ = 0, precedenteY_ = 0;
    int righeScritte_ = 0;
};

// The lines of block `numero` of a ".mec" file: after its MOTSHAPE line up to the
// next line that begins with "END MOTSHAPE", or the end of the file.
std::vector<std::string> Blocco(const std::vector<std::string>& righe, int numero) {
    std::vector<std::string> blocco;
    int contati = 0;
    bool dentro = false;
    for (const std::string& riga : righe) {
        if (dentro) {
            if (FineBlocco(riga)) break;
            blocco.push_back(riga);
        } else if (InizioBlocco(riga) && ++contati == numero) {
            dentro = true;
        }
    }
    return blocco;
}

// The block the user picks from a ".mec" file; false when there is none to import
// (no block, a cancelled prompt, a number that names no block), after saying why.
bool SceltaBlocco(const std::vector<std::string>& righe, std::vector<std::string>& blocco) {
    int blocchi = 0;
    for (const std::string& riga : righe)
        if (InizioBlocco(riga)) ++blocchi;
    if (blocchi == 0) {
        ui::MsgBox(ModLingua::Traduci("Nessun moto definito nel file", true), ui::vbExclamation);
        return false;
    }
    const std::string risposta =
        ui::InputBox("Trovati " + std::to_string(blocchi) + " moti nel file shp." + "\r\n" +
                         "Inserire il moto da importare",
                     "Rotavia - Importazionee files .mec di Camlinks", "1");
    if (runtime::TogliSpazi(risposta).empty()) return false;
    double numero = 0;
    try {
        numero = runtime::ArrotondaPari(runtime::NumeroIniziale(risposta));
    } catch (const std::exception&) {
        numero = blocchi + 1.0; // a number too large for a double
    }
    if (numero > blocchi) {
        ui::MsgBox(ModLingua::Traduci("Numero di moto troppo grande", true), ui::vbExclamation);
        return false;
    }
    if (numero < 1) {
        ui::MsgBox(ModLingua::Traduci("Il numero del moto deve essere compreso fra 1 e ", true) +
                       std::to_string(blocchi),
                   ui::vbExclamation);
        return false;
    }
    blocco = Blocco(righe, static_cast<int>(numero));
    return true;
}

} // namespace

void FormLeggi::Command10_Click() {
    const std::string file = runtime::TogliSpazi(ModSaveFile::ChiediFileApri(
        "*.shp", "file camlinks/motion", std::string("*.mec") + '\0' + "*.MEC" + '\0'));
    if (file == "*.shp") return;
    std::vector<std::string> righe;
    try {
        righe = ModPrincipale::LeggiRighe(file);
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }
    if (runtime::Minuscolo(ModSaveFile::EstensioneDi(file)).starts_with("mec")) {
        std::vector<std::string> blocco;
        if (!SceltaBlocco(righe, blocco)) return;
        righe = std::move(blocco);
    }

    const StatoTabella prima(*this);
    try {
        ModLeggi::ParametriSplineCache.clear();
        AzzeraAssi();
        pulisciLeggi();
        // The next activation must not read the old table back over the import.
        LeggiDaExcelAllaAttivazione = false;
        Text13.SetText("0");
        Text14.SetText("0");
        LettoreTag lettore(*this);
        for (const std::string& riga : righe) lettore.Leggi(riga);
        if (lettore.RigheScritte() == 0) {
            // A file without a single segment would only empty the table.
            prima.Ripristina(*this);
            AggiornaGrafico();
            ui::MsgBox(ModLingua::Traduci("Nessun moto definito nel file", true), ui::vbExclamation);
            return;
        }
    } catch (const std::exception& e) {
        prima.Ripristina(*this);
        AggiornaGrafico();
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }
    AggiornaGrafico();
    try {
        // The read-out one eighth into the plot's abscissa range.
        Slider1.SetValue(static_cast<int>(runtime::Int(100 * (XMin + (XMax - XMin) / 8))));
        AggiornaDatiSlider();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}
