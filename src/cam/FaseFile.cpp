// Step 14 of the run: the exchange files (DXF, NC post passes, curve and parameter
// files, VISI, SolidDesigner and thinkdesign files).
#include "cam/CalcoloInterno.h"
#include "cam/FileCalcolo.h"
#include "cam/ModME10.h"
#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

bool Pelvaro() { return ImpostazioniUtente::VarianteCliente == ImpostazioniUtente::Variante::Pelvaro; }

void FileDxf(ContestoCalcolo& c) {
    c.ModoChiusuraDxf = c.CodiceTipo == 7 || c.CodiceTipo == 8 ? 0 : 1;
    if (c.CodiceTipo == 5 || c.CodiceTipo == 7 || c.CodiceTipo == 8) {
        ScriviCellaStato(c.App, "SCRIVO FILES");
        PuntiSuDXF(c.NomeCentraleDxf.percorso, c.NomeFileDxf.percorso, static_cast<double>(c.ModoChiusuraDxf),
                   c.NomeFileDxf.regola);
    }
    // A development is an open track, whatever the cam: a line from its end back to
    // its start would cross the whole drawing.
    if (c.CodiceTipo == 2 || c.CodiceTipo == 7)
        PuntiSuDXF(c.NomeCentraleDxfSvil.percorso, c.FileDxfSviluppo.percorso, 0.0, c.FileDxfSviluppo.regola);
}

void PassateNC(ContestoCalcolo& c) {
    ScriviCellaStato(c.App, "FILE NC");
    if (ProgrammiSoloAvviso(c)) {
        // Its programs hold only the notice that no post exists for this cam: the
        // passes would make them look like programs.
        ui::MsgBox(ModLingua::Traduci(AvvisoGloboidale), ui::vbInformation | ui::vbOKOnly);
        ChiudiSeAperti({c.NumFileNCSup, c.NumFileNCInf});
        return;
    }
    if (ConProgrammaNC(c)) OttimizzaFileNC(c.CorpoNC(c.NomeFileNC.percorso));
    if ((c.CodiceTipo == 2 && c.CoordinateNC == "polari") || c.CodiceTipo == 6) {
        ChiudiSeAperti({c.NumFileNCSup, c.NumFileNCInf});
        OttimizzaFileNC(c.CorpoNC(c.NomeFileNCSup.percorso));
        OttimizzaFileNC(c.CorpoNC(c.NomeFileNCInf.percorso));
    }
}

// The radii of the two dwells: the smallest of column AB, kept by a formula that the
// host computes at once, and the radius of AB4.
void RaggiSosta(ContestoCalcolo& c) {
    const spreadsheet::Valore ab6 = c.App.Range("AB6").Value();
    if (!(ab6.IsTesto() && ab6.Testo() == "min")) {
        c.App.Range("AB6").Value("min");
        c.App.Range("AB7").Formula("=MIN(AB9:AB10000)");
    }
    c.RaggioSostaBassa = LeggiNumero(c.App, "AB7");
    c.RaggioSostaAlta = LeggiNumero(c.App, "AB4");
}

void FileVISI(ContestoCalcolo& c) {
    ScriviCellaStato(c.App, "|");
    auto& visi = Scrittori().ScriviFileVISI;
    auto scrivi = [&](std::string punti, const NomeUscita& file, std::array<double, 101> inizi) {
        if (!visi(punti, file, inizi))
            ui::MsgBox(ModLingua::Traduci(AvvisoVisiIncompleto) + file.percorso, ui::vbExclamation | ui::vbOKOnly);
    };
    if (visi && c.CodiceTipo == 5) {
        scrivi(c.NomeFileUG.percorso, UscitaDelFoglio(c.App, "_VISI.TXT"), c.PuntiInizioTratto);
    } else if (visi && c.CodiceTipo == 2) {
        // The curve files hold one line per point shown, not per step: their
        // segments begin at the line counts kept while they were written.
        const std::string& b = c.NomeBaseNC.percorso;
        scrivi(b + "_curva_int.sldcrv", UscitaDelFoglio(c.App, "_INT_VISI.TXT"), c.RigheCurvaInizioTratto);
        scrivi(b + "_curva_est.sldcrv", UscitaDelFoglio(c.App, "_EST_VISI.TXT"), c.RigheCurvaInizioTratto);
    }
    ScriviCellaStato(c.App, "");
}

void FileCad(ContestoCalcolo& c) {
    ModME10::ScriviLspSolidDesigner(c.CodiceTipo, c.RaggioCilindro.Valore(), c.App);
    if (auto& pt = Scrittori().ScriviFilePT) {
        const spreadsheet::Valore profondita = c.CodiceTipo == 2 ? spreadsheet::Valore(c.ProfonditaSolco)
                                                                 : spreadsheet::Valore();
        pt(c.CodiceTipo, c.RaggioCilindro.Valore(), profondita, c.App);
    }
}

} // namespace

bool ProgrammiSoloAvviso(const ContestoCalcolo& c) { return c.CodiceTipo == 6 && c.Globoidale; }

bool ConProgrammaNC(const ContestoCalcolo& c) { return c.CodiceTipo != 9; }

void FaseFile(ContestoCalcolo& c) {
    FileDxf(c);
    PassateNC(c);
    RaggiSosta(c);
    ScriviCurveEParametri(c);
    if (Pelvaro()) return;
    FileVISI(c);
    FileCad(c);
}

} // namespace ModPrincipale
