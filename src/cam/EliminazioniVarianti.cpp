// The files that some customers want gone before or after a run. Only files that
// the run names for this workbook go, one exact name at a time: never the workbook
// itself, never by pattern, never a folder or anything else that is not a file.
#include <sys/stat.h>

#include "cam/CalcoloInterno.h"
#include "cam/CelleOpzione.h"
#include "cam/FileCalcolo.h"
#include "cam/ModME10.h"
#include "cam/ModPrincipale.h"
#include "platform/os/PercorsoDaCella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ImpostazioniUtente.h"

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

void Aggiungi(std::vector<NomeUscita>& nomi, const NomeUscita& base, const std::vector<std::string>& suffissi) {
    for (const std::string& suffisso : suffissi) nomi.push_back(base.Piu(suffisso));
}

// The suffixes of the other files that a run names by the output path rule alone.
const std::vector<std::string>& SuffissiUscita() {
    static const std::vector<std::string> suffissi = {
        "_svil.dxf", "_UG.dat", "_SW.sldcrv", ".m", "_svil.m", ".ibl", "_4.ibl", "_1.ibl", "_3.ibl",
        "_VISI.TXT", "_INT_VISI.TXT", "_EST_VISI.TXT", ".lsp", "_est.pt", "_int.pt", "_svil.pt", "_diag.pt",
        "_1.pt", "_2.pt"};
    return suffissi;
}

// A cell of the computation sheet as the run reads a name from it; an error value
// names nothing, nor does a text of blanks (LeggiNome).
std::string TestoNome(const spreadsheet::Worksheet& foglio, const char* cella) {
    const spreadsheet::Valore v = foglio.Range(cella).Value();
    return v.IsError() || TestoVuoto(v) ? std::string() : v.ComeTesto();
}

// The files that a run writes in the working folder under fixed names.
const std::vector<std::string>& FileDiLavoro() {
    static const std::vector<std::string> nomi = {"centrale-dxf.txt", "centrale-dxf-svil.txt", "parametri.txt",
                                                  "curve.ibl", "curve_4.ibl", "curve1.ibl", "curve3.ibl"};
    return nomi;
}

// Deletes each file named, each under the rule that names it, errors ignored; a
// name that is the workbook's own, a folder or anything but a file (a link is
// removed, never followed) stays. A name the run has written is judged by the
// run's new file. A file that the run set aside there by another rule is no error
// to ignore: it would be lost, and the run is refused (UsciteConUnNome).
void Elimina(const std::string& cartella, const std::vector<NomeUscita>& nomi) {
    for (const NomeUscita& nome : nomi) {
        const std::string& percorso = nome.percorso;
        struct stat s{};
        if (percorso.empty() || percorso == cartella || ::lstat(runtime::PercorsoDaLeggere(percorso).c_str(), &s) != 0)
            continue;
        if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode)) continue;
        try {
            EliminaFile(nome);
        } catch (const runtime::UsciteConUnNome&) {
            throw;
        } catch (const runtime::ErroreRuntime&) {
        }
    }
}

std::string Completo(const spreadsheet::Application& app) { return app.ActiveWorkbook().FullName(); }

} // namespace

void EliminaFilePrimaDelCalcolo(const spreadsheet::Application& app, const spreadsheet::Worksheet& foglio) {
    if (ImpostazioniUtente::VarianteCliente != Variante::Quenby) return;
    // The default names of the cells' outputs and those the NC program's default
    // name gives, under the rules that the run names them by.
    const NomeUscita nc = ProgrammaNCPredefinito(app);
    std::vector<NomeUscita> nomi = {nc, DxfPredefinito(app), PuntiLinearePredefiniti(app)};
    std::string estensione;
    const NomeUscita base = BaseProgrammaNC(nc, &estensione);
    for (const char* fianco : {"_sup", "_inf"}) nomi.push_back(ProgrammaDelFianco(base, fianco, estensione));
    for (const std::string& suffisso : SuffissiUscita()) nomi.push_back(UscitaDelFoglio(app, suffisso));
    Aggiungi(nomi, base, SuffissiCurve());
    Aggiungi(nomi, base.Piu("_rullo2"), SuffissiCurveRullo2());
    for (const std::string& nome : FileDiLavoro()) nomi.push_back(UscitaDiLavoro(nome));
    // The drum cam of this variant names its curve files after E6 (the second
    // roller's after E6 and E7 together) in the working folder: an earlier run's
    // curves there would be taken for this run's by the curve import.
    const std::string e6 = TestoNome(foglio, "E6"), e7 = TestoNome(foglio, "E7");
    if (!e6.empty()) {
        // Refused before anything goes: a name from these cells must stay a plain,
        // visible name in the working folder.
        os::ControllaNomeDaCella(e6, "E6");
        if (!e7.empty()) os::ControllaNomeDaCella(e7, "E7", true);
        const NomeUscita lavoro = BaseCurveDaE6(e6);
        Aggiungi(nomi, lavoro, SuffissiCurve());
        Aggiungi(nomi, lavoro.Piu("_rullo2"), SuffissiCurveRullo2());
        if (!e7.empty()) Aggiungi(nomi, BaseRullo2DaE6(e6, e7), SuffissiCurveRullo2());
    }
    Elimina(Completo(app), nomi);
}

void EliminaFileDopoIlCalcolo(const ContestoCalcolo& c) {
    const std::string completo = Completo(c.App);
    switch (ImpostazioniUtente::VarianteCliente) {
    case Variante::Quenby: Elimina(completo, {UscitaDelFoglio(c.App, "mm")}); break;
    case Variante::Lundra: Elimina(completo, {c.NomeFileDxf, c.FileDxfSviluppo}); break;
    case Variante::Pelvaro: {
        std::vector<NomeUscita> nomi = {c.NomeFileDxf,   c.FileDxfSviluppo, c.NomeCentraleDxfSvil,
                                        UscitaDiLavoro("camma.log"), ModME10::MacroDellaCorsa(),
                                        c.NomeFileNCSup, c.NomeFileNCInf,   c.NomeFileUG};
        for (const NomeUscita& curva : FileCurveProE(c)) nomi.push_back(curva);
        for (const char* suffisso : {"_est.pt", "_int.pt", "_svil.pt", "_diag.pt", "_1.pt", "_2.pt", "_VISI.TXT",
                                     "_INT_VISI.TXT", "_EST_VISI.TXT", ".lsp", ".ibl", "_svil.m"})
            nomi.push_back(UscitaDelFoglio(c.App, suffisso));
        Elimina(completo, nomi);
        break;
    }
    default: break;
    }
}

} // namespace ModPrincipale
