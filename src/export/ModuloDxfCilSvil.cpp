#include "export/ModuloDxfCilSvil.h"

#include <algorithm>

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "export/ListaPuntiDxf.h"
#include "export/SolidWorksComune.h"
#include "platform/cad/SolidWorksConfigurazione.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Utente.h"
#include "services/ModSaveFile.h"
#include "services/ModWin32.h"

namespace ModuloDxfCilSvil {

namespace {

namespace sw = cad::solidworks;
using CelleRisultati::K;
using CelleRisultati::L;
using CelleRisultati::Numero;
using CelleRisultati::PrimaRiga;

constexpr int TipoTamburo = 2;
constexpr const char* NomePredefinito = "CammaCilindrica";
// The part's property comes from outside and goes into a path: it becomes one
// plain component of a file name, so that the proposal stays in the working
// folder ("/", "\" and ":" become "_", leading dots go).
std::string ComponenteNomeFile(std::string testo) {
    for (char& c : testo)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return testo.substr(std::min(testo.find_first_not_of('.'), testo.size()));
}

bool Contiene(const std::string& testo, const char* parte) { return testo.find(parte) != std::string::npos; }

// The base name of the part open in a running SolidWorks, with the track's letter;
// "" when SolidWorks cannot give one. Its boxes are shown as written and never
// stop the export; a failure ends the look-up with what it had found so far.
std::string NomeDaSolidWorks(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio) {
    std::string base;
    try {
        const sw::Applicazione solidWorks = sw::ApplicazioneInEsecuzione();
        if (!solidWorks) {
            ui::MsgBox(ModSolidWorks::Comune::DueRighe("Impossibile trovare una sessione solidworks.",
                                                       "Lanciare solidworks e ripetere l'operazione.", false),
                       ui::vbCritical);
            return base;
        }
        const sw::Documento parte = ModSolidWorks::Comune::ParteAttiva(solidWorks, false);
        if (!parte) return base;
        std::string valore, valutato;
        parte.ConfigurationManager().ActiveConfiguration().CustomPropertyManager().Get2("CompNProg", valore,
                                                                                          valutato);
        base = ComponenteNomeFile(valutato);
        // The track is told by its name, written in lower case: other spellings
        // do not count.
        const std::string cella = foglio.Range("E6").Value().ComeTesto();
        const std::string cartella = excel.ActiveWorkbook().Name();
        if (Contiene(cella, "pista_inf") || Contiene(cartella, "pista_inf")) base += "I";
        else if (Contiene(cella, "pista_sup") || Contiene(cartella, "pista_sup")) base += "S";
        else base += "E";
    } catch (const runtime::ErroreRuntime&) {
        // SolidWorks is not running, or did not answer: no name from it.
    }
    return base;
}

void ScriviPunto(int file, double x, double y) {
    runtime::StampaRiga(file, ListaPuntiDxf::Riga(x));
    runtime::StampaRiga(file, ListaPuntiDxf::Riga(y));
    runtime::StampaRiga(file, "0");
}

// The points of the development: a row whose displacement equals both its
// neighbours' lies inside a dwell and is left out (the row after the table counts
// as 0); when the last row is left out, its own point ends the chain, so that the
// dwell reaches the end of the table.
void ScriviLista(const spreadsheet::Worksheet& foglio, const ModPrincipale::NomeUscita& lista) {
    const double origine = Numero(foglio, PrimaRiga, K);
    const double alzataIniziale = Numero(foglio, PrimaRiga, L);
    const int file = ModPrincipale::ApriUscita(lista);
    bool primo = true, ultimaLasciata = false;
    double ultima = 0, ascissaUltima = 0;
    for (long r = PrimaRiga; CelleRisultati::RigaInUso(foglio, r); ++r) {
        const double alzata = Numero(foglio, r, L);
        const bool cambia = r == PrimaRiga || alzata != Numero(foglio, r - 1, L) || alzata != Numero(foglio, r + 1, L);
        ultima = alzata;
        ultimaLasciata = !cambia;
        if (!cambia) {
            ascissaUltima = Numero(foglio, r, K);
            continue;
        }
        ScriviPunto(file, primo ? 0.0 : origine - Numero(foglio, r, K), alzataIniziale - alzata);
        primo = false;
    }
    // The last row's own abscissa: a fixed 360 fits only a table that runs from 360
    // down to 0, and would draw a line across the whole development of a table
    // that runs up. The ordinate is measured from L9 as every other point's is
    // (the negated displacement whenever the table starts at 0).
    if (ultimaLasciata) ScriviPunto(file, origine - ascissaUltima, alzataIniziale - ultima);
    runtime::ChiudiFile(file);
}

} // namespace

void EsportaDxfSviluppo() {
    try {
        spreadsheet::Application excel;
        const spreadsheet::Worksheet foglio = ModSolidWorks::Comune::FoglioCalcolo(excel);
        if (foglio.Range("A2").Value().ComeNumero() != TipoTamburo) return;
        const ModPrincipale::NomeUscita lista = ModPrincipale::UscitaDiLavoro("centrale1-dxf2.txt");

        std::string base = NomeDaSolidWorks(excel, foglio);
        if (base.empty()) base = NomePredefinito;
        const std::string predefinito = ModWin32::CartellaLavoro + "/" + base + ".dxf";
        const std::string disegno =
            ModSaveFile::ChiediFileSalva(predefinito, "File dxf dello sviluppo", std::string("*.dxf") + '\0');

        // The point list and the drawing take their names together, once the
        // drawing is made.
        runtime::CorsaUscite uscite;
        ScriviLista(foglio, lista);
        if (ModPrincipale::PuntiSuDXF(lista.percorso, disegno, 0, disegno)) uscite.Conferma();
    } catch (const runtime::ErroreRuntime& e) {
        ListaPuntiDxf::Fallimento(runtime::StatoErrore::Da(e), false);
    }
}

} // namespace ModuloDxfCilSvil
