// "SolidWorks: curve": the curve files of the last computation into the open part.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cam/ModPrincipale.h"
#include "export/ModSolidWorks.h"
#include "export/SolidWorksComune.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModSolidWorks {

namespace {

namespace fs = std::filesystem;
namespace sw = cad::solidworks;
using namespace Comune;

constexpr const char* Estensione = ".sldcrv";
constexpr const char* TitoloRisultatiVecchi = "Rotavia -> Solidworks";

bool IniziaSenzaMaiuscole(const std::string& testo, const std::string& inizio) {
    const std::string t = runtime::Maiuscolo(testo), i = runtime::Maiuscolo(inizio);
    return t.compare(0, i.size(), i) == 0 && t.size() >= i.size();
}

bool FinisceSenzaMaiuscole(const std::string& testo, const std::string& fine) {
    const std::string t = runtime::Maiuscolo(testo), f = runtime::Maiuscolo(fine);
    return t.size() >= f.size() && t.compare(t.size() - f.size(), f.size(), f) == 0;
}

// The curve files in the folder whose names begin with the base name, in the
// order of their names. The base name is compared as it stands: blanks, "*", "?"
// and "[" are letters of a file name here. Only ordinary files count: a hidden
// file, a folder or a link is passed over, as the listing of the folder does. A
// folder that does not exist holds none; one that cannot be read raises 75.
std::vector<std::string> FileCurva(const std::string& cartella, const std::string& nomeBase) {
    std::vector<std::string> nomi;
    std::error_code ec;
    fs::directory_iterator voce(cartella.empty() ? "/" : cartella, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return nomi;
        runtime::Solleva(runtime::ErrAccessoPercorso);
    }
    for (; voce != fs::directory_iterator(); voce.increment(ec)) {
        const std::string nome = voce->path().filename().string();
        const fs::file_status stato = voce->symlink_status(ec);
        if (ec || !fs::is_regular_file(stato) || nome.empty() || nome.front() == '.') continue;
        if (IniziaSenzaMaiuscole(nome, nomeBase) && FinisceSenzaMaiuscole(nome, Estensione)) nomi.push_back(nome);
    }
    if (ec) runtime::Solleva(runtime::ErrAccessoPercorso);
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// Brings one file into the part: a new curve named after the file, or new points
// for the curve of that name.
void CaricaFile(const sw::Documento& parte, const std::string& percorso, const std::string& nomeCurva) {
    const sw::Feature esistente = parte.FeatureByName(nomeCurva);
    if (!esistente) {
        parte.InsertCurveFile(percorso);
        // The part's last feature is the new curve, unless the insertion made
        // none: then a curve of an earlier file may take this name.
        const sw::Feature ultima = UltimaFeatureSW();
        if (ultima.GetTypeName2() == "CurveInFile") ultima.Name(nomeCurva);
        return;
    }
    const sw::DefinizioneFeature definizione = esistente.GetDefinition();
    definizione.LoadPointsFromFile(percorso);
    esistente.ModifyDefinition(definizione, parte, cad::Argomento());
}

} // namespace

sw::Feature UltimaFeatureSW() {
    const sw::Documento documento = sw::ApplicazioneInEsecuzione().ActiveDoc();
    sw::Feature feature = documento.FirstFeature();
    for (sw::Feature dopo = feature.GetNextFeature(); dopo; dopo = dopo.GetNextFeature()) feature = dopo;
    return feature;
}

void CaricaCurveSW() {
    spreadsheet::Application excel;
    spreadsheet::Valore stato;
    try {
        stato = FoglioCalcolo(excel).Range("K6").Value();
    } catch (const runtime::ErroreRuntime&) {
        // No workbook, or no computation sheet in it.
        ui::MsgBox(ModLingua::Traduci(NonEsportato), ui::vbCritical);
        return;
    }
    if (stato.IsTesto() && stato.Testo() == "!") {
        ui::MsgBox(DueRighe("I risultati su excel non corrispondono ai dati.", "E' necessario ricalcolare.", true),
                   ui::vbExclamation, TitoloRisultatiVecchi);
        return;
    }

    const sw::Applicazione solidWorks = SolidWorksInEsecuzione(true);
    if (!solidWorks) return;
    try {
        const sw::Documento parte = ParteAttiva(solidWorks, true);
        if (!parte) return;
        const std::string base = ModPrincipale::NomeFileUscita(excel.ActiveWorkbook().FullName(), "");
        const std::size_t barra = base.rfind('/');
        const std::string cartella = barra == std::string::npos ? std::string() : base.substr(0, barra);
        const std::string nomeBase = barra == std::string::npos ? base : base.substr(barra + 1);
        const std::vector<std::string> nomi = FileCurva(cartella, nomeBase);
        if (nomi.empty()) {
            ui::MsgBox(ModLingua::Traduci("Non trovo alcun file .sldcrv"), ui::vbInformation);
            return;
        }
        for (const std::string& nome : nomi)
            CaricaFile(parte, cartella + "/" + nome, nome.substr(0, nome.rfind('.')));
        parte.EditRebuild();
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(ModLingua::Traduci(NonEsportato), ui::vbCritical);
    }
}

} // namespace ModSolidWorks
