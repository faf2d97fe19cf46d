// The files that some customers want gone before or after a run. Only files that
// the run names for this workbook go, one exact name at a time: never the workbook
// itself, never by pattern, never a folder or anything else that is not a file.
#include <sys/stat.h>

#include "cam/CalcoloInterno.h"
#include "cam/FileCalcolo.h"
#include "cam/ModME10.h"
#include "cam/ModPrincipale.h"
#include "platform/os/PercorsoDaCella.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModWin32.h"

namespace ModPrincipale {
namespace {

using ImpostazioniUtente::Variante;

// The drum cam's curve files, after the NC program's name without its extension
// (or, for this variant, after E6 in the working folder).
const std::vector<std::string>& SuffissiCurve() {
    static const std::vector<std::string> suffissi = {
        "_curva_int.sldcrv", "_curva_mid.sldcrv", "_curva_est.sldcrv", "_curva_asse.sldcrv",
        "_reale_int_sup.sldcrv", "_reale_int_inf.sldcrv", "_reale_est_sup.sldcrv", "_reale_est_inf.sldcrv",
        "1.sldcrv", "2.sldcrv", "3.sldcrv", "4.sldcrv"};
    return suffissi;
}

// The second roller's curve files, after the second roller's own base name.
const std::vector<std::string>& SuffissiCurveRullo2() {
    static const std::vector<std::string> suffissi = {
        "_reale_int_sup.sldcrv", "_reale_int_inf.sldcrv", "_reale_est_sup.sldcrv", "_reale_est_inf.sldcrv",
        "_1.sldcrv", "_2.sldcrv", "_3.sldcrv", "_4.sldcrv"};
    return suffissi;
}

void Aggiungi(std::vector<std::string>& nomi, const std::string& base, const std::vector<std::string>& suffissi) {
    for (const std::string& suffisso : suffissi) nomi.push_back(base + suffisso);
}

// The suffixes of every other file that a run names by the output path rule.
const std::vector<std::string>& SuffissiUscita() {
    static const std::vector<std::string> suffissi = {
        ".nc", "_sup.nc", "_inf.nc", ".dxf", "_svil.dxf", "_UG.dat", "_SW.sldcrv", ".txt", ".m", "_svil.m",
        ".ibl", "_4.ibl", "_1.ibl", "_3.ibl", "_VISI.TXT", "_INT_VISI.TXT", "_EST_VISI.TXT", ".lsp",
        "_est.pt", "_int.pt", "_svil.pt", "_diag.pt", "_1.pt", "_2.pt"};
    return suffissi;
}

// A cell of the computation sheet as the run reads a name from it; an error value
// names nothing.
std::string TestoNome(const spreadsheet::Worksheet& foglio, const char* cella) {
    const spreadsheet::Valore v = foglio.Range(cella).Value();
    return v.IsError() ? std::string() : v.ComeTesto();
}

// The files that a run writes in the working folder under fixed names.
const std::vector<std::string>& FileDiLavoro() {
    static const std::vector<std::string> nomi = {"centrale-dxf.txt", "centrale-dxf-svil.txt", "parametri.txt",
                                                  "curve.ibl", "curve_4.ibl", "curve1.ibl", "curve3.ibl"};
    return nomi;
}

// Deletes each file named, errors ignored; a name that is the workbook's own, a
// folder or anything but a file (a link is removed, never followed) stays. A name
// the run has written is judged by the run's new file.
void Elimina(const std::string& cartella, const std::vector<std::string>& nomi) {
    runtime::ErroriIgnorati ignora;
    for (const std::string& nome : nomi) {
        struct stat s{};
        if (nome.empty() || nome == cartella || ::lstat(runtime::PercorsoDaLeggere(nome).c_str(), &s) != 0) continue;
        if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode)) continue;
        ignora([&] { EliminaFile(nome); });
    }
}

std::string Completo(const spreadsheet::Application& app) { return app.ActiveWorkbook().FullName(); }

} // namespace

void EliminaFilePrimaDelCalcolo(const spreadsheet::Application& app, const spreadsheet::Worksheet& foglio) {
    if (ImpostazioniUtente::VarianteCliente != Variante::Quenby) return;
    const std::string completo = Completo(app);
    std::vector<std::string> nomi;
    for (const std::string& suffisso : SuffissiUscita()) nomi.push_back(NomeFileUscita(completo, suffisso));
    const std::string base = NomeFileUscita(completo, "");
    Aggiungi(nomi, base, SuffissiCurve());
    Aggiungi(nomi, base + "_rullo2", SuffissiCurveRullo2());
    for (const std::string& nome : FileDiLavoro()) nomi.push_back(ModWin32::CartellaLavoro + "/" + nome);
    // The drum cam of this variant names its curve files after E6 (the second
    // roller's after E6 and E7 together) in the working folder: an earlier run's
    // curves there would be taken for this run's by the curve import.
    const std::string e6 = TestoNome(foglio, "E6"), e7 = TestoNome(foglio, "E7");
    if (!e6.empty()) {
        // Refused before anything goes: a name from these cells must stay a plain,
        // visible name in the working folder.
        os::ControllaNomeDaCella(e6, "E6");
        if (!e7.empty()) os::ControllaNomeDaCella(e7, "E7", true);
        const std::string lavoro = ModWin32::CartellaLavoro + "/" + e6;
        Aggiungi(nomi, lavoro, SuffissiCurve());
        Aggiungi(nomi, lavoro + "_rullo2", SuffissiCurveRullo2());
        if (!e7.empty()) Aggiungi(nomi, lavoro + e7, SuffissiCurveRullo2());
    }
    Elimina(completo, nomi);
}

void EliminaFileDopoIlCalcolo(const ContestoCalcolo& c) {
    const std::string completo = Completo(c.App);
    switch (ImpostazioniUtente::VarianteCliente) {
    case Variante::Quenby: Elimina(completo, {NomeFileUscita(completo, "mm")}); break;
    case Variante::Lundra: Elimina(completo, {c.NomeFileDxf.percorso, c.FileDxfSviluppo.percorso}); break;
    case Variante::Pelvaro: {
        std::vector<std::string> nomi = {c.NomeFileDxf.percorso,   c.FileDxfSviluppo.percorso,
                                         c.NomeCentraleDxfSvil.percorso,
                                         ModWin32::CartellaLavoro + "/camma.log", ModME10::FileMacroME10,
                                         c.NomeFileNCSup.percorso, c.NomeFileNCInf.percorso,
                                         c.NomeFileUG.percorso};
        for (const std::string& curva : FileCurveProE(c)) nomi.push_back(curva);
        for (const char* suffisso : {"_est.pt", "_int.pt", "_svil.pt", "_diag.pt", "_1.pt", "_2.pt", "_VISI.TXT",
                                     "_INT_VISI.TXT", "_EST_VISI.TXT", ".lsp", ".ibl", "_svil.m"})
            nomi.push_back(NomeFileUscita(completo, suffisso));
        Elimina(completo, nomi);
        break;
    }
    default: break;
    }
}

} // namespace ModPrincipale
