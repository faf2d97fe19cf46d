// The cells of each cam type, read into the run record, and the files that each
// type opens while its cells are read.
#include "cam/CalcoloInterno.h"
#include "cam/CelleOpzione.h"
#include "cam/FileCalcolo.h"
#include "cam/ModME10.h"
#include "cam/ModPrincipale.h"
#include "platform/os/PercorsoDaCella.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace ModPrincipale {
namespace {

using ImpostazioniUtente::Variante;

bool ConVariante(Variante v) { return ImpostazioniUtente::VarianteCliente == v; }

// "-" gives -1, anything else (empty included) 1.
int16_t Segno(const spreadsheet::Application& app, const std::string& cella) {
    return LeggiTenuto(app, cella).E("-") ? -1 : 1;
}

// A value read from a cell and halved (the cell holds a diameter).
ValoreCella Meta(const spreadsheet::Application& app, const std::string& cella) {
    return ValoreCella(LeggiNumero(app, cella) / 2, cella);
}

// The macro that the run writes (the shell hands its path to ME10), under its rule.
void ImpostaMacro(const NomeUscita& macro) {
    ModME10::FileMacroME10 = macro.percorso;
    ModME10::RegolaMacroME10 = macro.regola;
}

// The NC address words of the polar and cartesian forms (drum, developed and
// linear cams).
void LeggiParoleNC(ContestoCalcolo& c) {
    c.LetteraNC35 = LeggiTenuto(c.App, "G35");
    c.LetteraNC36 = LeggiTenuto(c.App, "G36");
    c.LetteraNC41 = LeggiTesto(c.App, "G41");
    c.LetteraNC42 = LeggiTenuto(c.App, "G42");
    c.LetteraNC43 = LeggiTenuto(c.App, "G43");
}

// The extreme-value heading of the pressure angle.
void ScriviMaxMin(const spreadsheet::Application& app) {
    app.Range("P5").Value("MAX/MIN");
    app.Range("P5").Font().Bold(true);
    app.Range("P6").Formula("=MAX(P9:P1000)");
    app.Range("P7").Formula("=MIN(P9:P1000)");
}

// NomeBaseNC: the NC program's base (BaseProgrammaNC), or this variant's from E6.
// The extension is the rest of the program's name.
void DividiNomeNC(ContestoCalcolo& c, std::string* estensione) {
    // The extension always comes from the NC program's own name. For the Quenby variant a
    // non-empty E6 replaces only the base, which becomes the working folder plus E6. Example:
    // "/w/camma.nc" gives base "/w/camma" and extension ".nc".
    c.NomeBaseNC = BaseProgrammaNC(c.NomeFileNC, estensione);
    if (ConVariante(Variante::Quenby)) {
        const std::string e6 = LeggiNome(c.App, "E6");
        if (!e6.empty()) {
            os::ControllaNomeDaCella(e6, "E6");
            c.NomeBaseNC = BaseCurveDaE6(e6);
        }
    }
}

// A plate cam whose follower kind is none of the six is refused before any file
// is opened or any result cleared: a run with it would write no geometry.
[[noreturn]] void RifiutaPunteria(const ContestoCalcolo& c, const spreadsheet::Valore& h9) {
    std::string testo = ModLingua::Traduci("Tipo di punteria sconosciuto nella cella ") + "H9: \"" +
                        (h9.IsError() ? spreadsheet::TestoErrore(h9.Errore()) : h9.ComeTesto()) + "\"\r" +
                        ModLingua::Traduci("I tipi di punteria sono:");
    for (const std::string& parola : ParolePunteria()) testo += "\r" + ModLingua::Traduci(parola);
    ui::MsgBox(testo, ui::vbExclamation | ui::vbOKOnly);
    // FermaCalcolo does not return (the function is [[noreturn]]), so automatic calculation has to
    // be restored before it.
    c.App.Calculation(spreadsheet::xlCalculationAutomatic);
    FermaCalcolo();
}

// The exported profile of a plate cam: the cell named "profilo_su_dxf", else
// B16, where the plate-cam data keep it; *cella receives the cell's address.
spreadsheet::Valore ValoreProfilo(const spreadsheet::Application& app, std::string* cella) {
    // A cell named "profilo_su_dxf" wins whenever it is found. Only when it is not found is B16
    // read, and *cella is then set to "B16" so messages name the cell actually used.
    bool trovato = false;
    const spreadsheet::Valore nominato = ValoreNome(app, "profilo_su_dxf", &trovato, cella);
    if (trovato) return nominato;
    *cella = "B16";
    return LeggiTenuto(app, "B16").Valore();
}

// NomeBaseNC must already be set by DividiNomeNC. With base "/w/camma" and extension ".nc" the two
// flank programs are "/w/camma_sup.nc" and "/w/camma_inf.nc".
void ApriFlanchiNC(ContestoCalcolo& c, const std::string& estensione) {
    c.NomeFileNCSup = ProgrammaDelFianco(c.NomeBaseNC, "_sup", estensione);
    c.NomeFileNCInf = ProgrammaDelFianco(c.NomeBaseNC, "_inf", estensione);
    c.NumFileNCSup = ApriProgrammaNC(c, c.NomeFileNCSup);
    c.NumFileNCInf = ApriProgrammaNC(c, c.NomeFileNCInf);
}

} // namespace

NomeUscita BaseProgrammaNC(const NomeUscita& programma, std::string* estensione) {
    const std::string& nc = programma.percorso;
    const auto barra = nc.rfind('/');
    const auto punto = nc.rfind('.');
    // Only '/' counts as a separator. A dot before the last slash belongs to a folder, so
    // "/a.b/camma" keeps its whole name and gets an empty extension, the same as a name with no
    // dot.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) {
        estensione->clear();
        return programma;
    }
    *estensione = nc.substr(punto);
    return {nc.substr(0, punto), programma.regola};
}

NomeUscita ProgrammaDelFianco(const NomeUscita& base, const std::string& fianco, const std::string& estensione) {
    // The flank suffix goes before the extension, so the extension stays at the end of the name.
    NomeUscita programma = base.Piu(fianco);
    programma.percorso += estensione;
    return programma;
}

NomeUscita BaseCurveDaE6(const std::string& e6) { return {ModWin32::CartellaLavoro + "/" + e6, "E6"}; }

NomeUscita BaseRullo2DaE6(const std::string& e6, const std::string& e7) {
    // E6 and E7 are joined with no separator: E6 "camma" and E7 "_b" give "<working
    // folder>/camma_b".
    return {ModWin32::CartellaLavoro + "/" + e6 + e7, "E6 + E7"};
}

// The six follower kinds of a plate cam as options of H9.
std::span<const Opzione> OpzioniPunteria() {
    // The array is built once, on the first call. Each parola points into a string returned by
    // ParolePunteria, so those strings must outlive it, and that list must hold at least six
    // words.
    static const auto opzioni = [] {
        std::array<Opzione, 6> o{};
        for (std::size_t i = 0; i < o.size(); ++i) o[i].parola = ParolePunteria()[i].c_str();
        return o;
    }();
    return opzioni;
}

void LeggiTamburo(ContestoCalcolo& c) {
    const auto& app = c.App;
    c.RaggioCilindro = LeggiTenuto(app, "H9");
    c.GiriMinuto = LeggiTenuto(app, "H10");
    c.RaggioRullo = LeggiNumero(app, "H12");
    c.Massa = LeggiTenuto(app, "H13");
    c.ProfonditaSolco = LeggiNumeroIniziale(app, "H15");
    // There are two rollers only when H16 holds the number 3; any other value, empty included,
    // means one roller.
    c.DueRulli = LeggiTenuto(app, "H16").Numero() == 3;
    c.RaggioFresa = LeggiTenuto(app, "H17");
    c.LarghezzaPista2 = LeggiTenuto(app, "H18");
    c.DiametroSviluppo = LeggiTenuto(app, "H23");
    // An empty H23 falls back to twice the cylinder radius, tagged with H9. For example, H9 = 40
    // gives 80.
    if (c.DiametroSviluppo.Vuoto()) c.DiametroSviluppo = ValoreCella(2 * c.RaggioCilindro.Numero(), "H9");
    c.OffsetPista1 = LeggiTenuto(app, "H77");
    c.OffsetPista2 = LeggiTenuto(app, "H78");
    c.RaggioRullo2 = LeggiTenuto(app, "C10");
    c.RaggioInterno = Meta(app, "C11");
    c.DistanzaRulli = LeggiTenuto(app, "C13");
    LeggiParoleNC(c);
    c.LetteraNC38 = LeggiTenuto(app, "G38");
    c.SegnoNC35 = Segno(app, "I35");
    c.SegnoNC36 = Segno(app, "I36");
    c.SegnoNC38 = Segno(app, "I38");
    // The drum sheet has no direction cell, so the direction is fixed at 1.
    c.Verso = 1.0;

    ScriviMaxMin(app);
    c.FileDxfSviluppo = UscitaDelFoglio(app, "_svil.dxf");
    ImpostaMacro(UscitaDelFoglio(app, "_svil.m"));

    std::string estensione;
    DividiNomeNC(c, &estensione);
    const NomeUscita& b = c.NomeBaseNC;
    c.NumFileCentraleDxfSvil = ApriUscita(c.NomeCentraleDxfSvil);
    c.FileCurvaInt = ApriUscita(b.Piu("_curva_int.sldcrv"));
    c.FileCurvaMid = ApriUscita(b.Piu("_curva_mid.sldcrv"));
    c.FileCurvaEst = ApriUscita(b.Piu("_curva_est.sldcrv"));
    c.FileCurvaAsse = ApriUscita(b.Piu("_curva_asse.sldcrv"));
    c.PrimoPuntoScritto = false;
    c.FileRealeIntSup = ApriUscita(b.Piu("_reale_int_sup.sldcrv"));
    c.FileRealeIntInf = ApriUscita(b.Piu("_reale_int_inf.sldcrv"));
    c.FileRealeEstSup = ApriUscita(b.Piu("_reale_est_sup.sldcrv"));
    c.FileRealeEstInf = ApriUscita(b.Piu("_reale_est_inf.sldcrv"));
    c.FileProfilo1 = ApriUscita(b.Piu("1.sldcrv"));
    c.FileProfilo2 = ApriUscita(b.Piu("2.sldcrv"));
    c.FileProfilo3 = ApriUscita(b.Piu("3.sldcrv"));
    c.FileProfilo4 = ApriUscita(b.Piu("4.sldcrv"));
    // By default the second roller's files share the NC base plus "_rullo2". For the Quenby
    // variant, E6 and E7 together replace that base, but only when both are non-empty.
    c.NomeBaseRullo2 = b.Piu("_rullo2");
    if (ConVariante(Variante::Quenby)) {
        const std::string e6 = LeggiNome(app, "E6");
        const std::string e7 = LeggiNome(app, "E7");
        if (!e6.empty() && !e7.empty()) {
            os::ControllaNomeDaCella(e7, "E7", true);
            c.NomeBaseRullo2 = BaseRullo2DaE6(e6, e7);
        }
    }
    if (c.DueRulli) {
        const NomeUscita& b2 = c.NomeBaseRullo2;
        c.FileRullo2RealeIntSup = ApriUscita(b2.Piu("_reale_int_sup.sldcrv"));
        c.FileRullo2RealeIntInf = ApriUscita(b2.Piu("_reale_int_inf.sldcrv"));
        c.FileRullo2RealeEstSup = ApriUscita(b2.Piu("_reale_est_sup.sldcrv"));
        c.FileRullo2RealeEstInf = ApriUscita(b2.Piu("_reale_est_inf.sldcrv"));
        c.FileRullo2Profilo1 = ApriUscita(b2.Piu("_1.sldcrv"));
        c.FileRullo2Profilo2 = ApriUscita(b2.Piu("_2.sldcrv"));
        c.FileRullo2Profilo3 = ApriUscita(b2.Piu("_3.sldcrv"));
        c.FileRullo2Profilo4 = ApriUscita(b2.Piu("_4.sldcrv"));
    } else {
        // With a single roller only this handle of the second roller is set to 0; the other
        // second-roller handles are left as they were.
        c.FileRullo2Profilo1 = 0;
    }
    ApriFlanchiNC(c, estensione);
}

void LeggiPiana(ContestoCalcolo& c) {
    const auto& app = c.App;
    // The option cells hold from here on the Italian words that the run compares.
    const spreadsheet::Valore h9 = LeggiTenuto(app, "H9").Valore();
    const Opzione* punteria = OpzioneDelTesto(h9, OpzioniPunteria());
    // The follower kind is checked first, so an unknown H9 stops the run before any output file is
    // opened.
    if (punteria == nullptr) RifiutaPunteria(c, h9);
    // The canonical option word is stored, not the raw cell text. ScegliPunteria and later
    // comparisons therefore see the exact Italian word.
    c.TipoPunteria = ValoreCella(punteria->parola, "H9");
    ScegliPunteria(c);
    c.Verso = ValoreCella(LeggiOpzione(LeggiTenuto(app, "H10").Valore(), "H10", OpzioniVerso, VersoPredefinito), "H10");
    c.GiriMinuto = LeggiTenuto(app, "H11");
    c.RaggioRullo = LeggiNumero(app, "H13");
    c.Eccentricita = LeggiTenuto(app, "H14");
    c.RaggioFresa = LeggiTenuto(app, "H17");
    c.LetteraNC35 = LeggiTenuto(app, "G35");
    c.LetteraNC36 = LeggiTenuto(app, "G36");
    c.LetteraNC41 = LeggiTenuto(app, "G41");
    c.LetteraNC42 = LeggiTenuto(app, "G42");

    std::string cellaProfilo;
    const spreadsheet::Valore profilo = ValoreProfilo(app, &cellaProfilo);
    c.ProfiloDxf = ValoreCella(LeggiOpzione(profilo, cellaProfilo, OpzioniProfilo, ProfiloPredefinito), cellaProfilo);
    c.PosizioneIniziale = LeggiTenuto(app, "H12");
    c.LunghezzaBilanciere = LeggiTenuto(app, "H15");
    c.Interasse = LeggiTenuto(app, "H16");
    // H22 is read only for the roller rocker; every other follower leaves UnitaSpostamento
    // untouched.
    if (c.TipoPunteria.E("bilanciere con rotella")) c.UnitaSpostamento = LeggiTesto(app, "H22");

    c.NomeFileUG = UscitaDelFoglio(app, "_UG.dat");
    // The Tessaro variant always writes to a fixed "Curva1.sldcrv" in the working folder, whatever
    // the sheet is called.
    c.NomeFileSW =
        ConVariante(Variante::Tessaro) ? UscitaDiLavoro("Curva1.sldcrv") : UscitaDelFoglio(app, "_SW.sldcrv");
    c.NumFileUG = ApriUscita(c.NomeFileUG);
    // These three reset the per-run state of GeometriaBilanciereRotella. A sign of 0 lets the
    // first nonzero normal angle set the reference sign. The normal sign starts at 1, and an empty
    // previous angle means the first step gets no π correction.
    c.SegnoNormaleIniziale = 0;
    c.SegnoNormale = 1;
    c.AngoloPrecedenteQuadrante = ValoreCella();
    ImpostaMacro(UscitaDelFoglio(app, ".m"));
}

void ControllaProfiloEsterno(const spreadsheet::Application& app, int tipo) {
    // Only type 5 is checked. An unknown follower or profile returns silently here, and the run
    // goes on unless the profile asks for "reale esterno" on a follower without an outer flank.
    if (tipo != 5) return;
    // An unknown kind is refused where the kind is read.
    const Opzione* punteria = OpzioneDelTesto(LeggiTenuto(app, "H9").Valore(), OpzioniPunteria());
    if (punteria == nullptr || ConFiancoEsterno(punteria->parola)) return;
    std::string cella;
    const Opzione* profilo = OpzioneDelTesto(ValoreProfilo(app, &cella), OpzioniProfilo);
    if (profilo == nullptr || std::string_view(profilo->parola) != "reale esterno") return;
    RifiutaCalcolo("Calcolo non eseguito: questa punteria non ha un profilo reale esterno",
                   cella + " = " + ModLingua::Traduci(profilo->parola) + ", H9 = " +
                       ModLingua::Traduci(punteria->parola));
}

void LeggiBilanciere(ContestoCalcolo& c) {
    const auto& app = c.App;
    c.RaggioCilindro = LeggiTenuto(app, "H9");
    c.GiriMinuto = LeggiTenuto(app, "H10");
    c.Verso = LeggiTenuto(app, "H11");
    c.RaggioRullo = LeggiNumero(app, "H12");
    c.LunghezzaBilanciere = LeggiTenuto(app, "H13");
    c.Interasse = LeggiTenuto(app, "H14");
    c.Globoidale = LeggiTesto(app, "H15") == "globoidale";
    c.RaggioFresa = LeggiTenuto(app, "H17");
    c.SpessoreRullo = LeggiTenuto(app, "H18");
    c.UnitaSpostamento = LeggiTesto(app, "H22");
    c.DiametroSviluppo = LeggiTenuto(app, "H23");
    c.LetteraNC35 = LeggiTenuto(app, "G35");
    c.LetteraNC36 = LeggiTenuto(app, "G36");
    c.LetteraNC38 = LeggiTenuto(app, "G38");
    const auto& g38 = c.LetteraNC38.Valore();
    // An empty or zero G38 takes the axis letter G36 does not use: G36 "X" gives "Y", and anything
    // else gives "X".
    if (g38.IsEmpty() || (g38.IsNumero() && g38.Numero() == 0))
        c.LetteraNC38 = ValoreCella(c.LetteraNC36.E("X") ? "Y" : "X");
    c.SegnoNC35 = Segno(app, "I35");
    c.SegnoNC36 = Segno(app, "I36");
    c.SegnoNC38 = Segno(app, "I38");

    ScriviMaxMin(app);
    c.SostaScritta = false;
    std::string estensione;
    DividiNomeNC(c, &estensione);
    ApriFlanchiNC(c, estensione);
}

void LeggiSviluppata(ContestoCalcolo& c) {
    const auto& app = c.App;
    // H9, H12 and H13 hold diameters and are all halved. H12 becomes a plain number rather than a
    // cell value.
    c.RaggioCilindro = Meta(app, "H9");
    c.GiriMinuto = LeggiTenuto(app, "H10");
    c.Verso = LeggiTenuto(app, "H11");
    c.RaggioRullo = LeggiNumero(app, "H12") / 2;
    c.RaggioInterno = Meta(app, "H13");
    LeggiParoleNC(c);
    // The developed cam takes its DXF and macro paths straight from B10 and B13 rather than
    // deriving them from the sheet name.
    c.FileDxfSviluppo = UscitaDaCella(app, "B10");
    ImpostaMacro(UscitaDaCella(app, "B13"));
    c.NumFileCentraleDxfSvil = ApriUscita(c.NomeCentraleDxfSvil);
}

void LeggiLineare(ContestoCalcolo& c) {
    const auto& app = c.App;
    c.VelocitaLineare = LeggiTenuto(app, "H10");
    c.Verso = LeggiTenuto(app, "H11");
    c.RaggioRullo = LeggiNumero(app, "H12");
    LeggiParoleNC(c);
    c.PercorsoPuntiLineare = NomePuntiLineare(app);
    const NomeUscita macro = UscitaDaCella(app, "B13");
    // An empty B13 falls back to the sheet-derived "_svil.m" macro.
    ImpostaMacro(macro.percorso.empty() ? UscitaDelFoglio(app, "_svil.m") : macro);
    // A linear cam has no rotation speed, so GiriMinuto is emptied; its speed is the linear one
    // from H10.
    c.GiriMinuto = ValoreCella();
    c.NumFilePuntiLineare = ApriUscita(c.PercorsoPuntiLineare);
}

void LeggiLobata(ContestoCalcolo& c) {
    // The lobed cam reads only AH3 and AH4; everything else is fixed. At 1/6 rpm the cam turns 60°
    // per minute, which is 1° per second.
    c.PassoCalcolo = 1.0;
    c.PassoVisualizzazione = 1.0;
    c.GiriMinuto = 1.0 / 6.0;
    // The lobed cam's direction is fixed to "antiorario" and its start position to 45 rather than
    // read from the sheet.
    c.Verso = ValoreCella("antiorario");
    c.PosizioneIniziale = 45.0;
    c.RaggioGiostra = LeggiTenuto(c.App, "AH3");
    c.RaggioStella = LeggiTenuto(c.App, "AH4");
}

} // namespace ModPrincipale
