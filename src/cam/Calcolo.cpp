// The frame of the computation run: start, control cells, dispatch on the cam
// type, step checks, preparation and closing of the outputs, the NC program
// assembly, the CAD sheets, the end with its timing, and the error exit.
#include <cmath>

#include "cam/CalcoloInterno.h"
#include "cam/CelleOpzione.h"
#include "cam/FileCalcolo.h"
#include "cam/ModCoclee.h"
#include "cam/ModPortavy.h"
#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "laws/ModLeggi.h"
#include "platform/os/Orologio.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModSaveFile.h"
#include "services/ModWin32.h"

namespace ModPrincipale {

EsitoCalcolo EsitoUltimoCalcolo = EsitoCalcolo::NessunCalcolo;

namespace {

// Thrown by a stage that stops the run after its own message: early, or
// through the error exit.
struct ArrestoCalcolo {};
struct UscitaErroreMostrata {};

constexpr double DuePi = 6.28318530717958;
constexpr double SecondiGiorno = 86400;
constexpr double SecondiSenzaMessaggio = 5;
// The display step of a plate cam is a multiple of the calculation step up to
// the error of the division (0.3 / 0.1 is not 3 in double arithmetic).
constexpr double TolleranzaRapporto = 1e-9;

using ImpostazioniUtente::Variante;
bool ConVariante(Variante v) { return ImpostazioniUtente::VarianteCliente == v; }

void Messaggio(const std::string& italiano, int stile) { ui::MsgBox(ModLingua::Traduci(italiano), stile); }

bool QuasiUguali(double a, double b) {
    return a == b || std::fabs(a - b) <= TolleranzaRapporto * std::max(std::fabs(a), std::fabs(b));
}

// The sheet the run works on: "Calcolo " (with its blank), else "Calcolo".
spreadsheet::Worksheet FoglioDiCalcolo(const spreadsheet::Workbook& cartella) {
    for (const char* nome : {"Calcolo ", "Calcolo"}) {
        for (const spreadsheet::Worksheet& foglio : cartella.Worksheets())
            if (runtime::UgualeSenzaMaiuscole(foglio.Name(), nome)) return foglio;
    }
    return {};
}

void LeggiCelleDiControllo(ContestoCalcolo& c) {
    const auto& app = c.App;
    c.PassoCalcolo = LeggiTenuto(app, "C20");
    c.PassoVisualizzazione = LeggiTenuto(app, "C21");
    c.PassoNC = LeggiTenuto(app, "C19");
    c.PassoNCDelCalcolo = c.PassoNC.Vuoto();
    if (c.PassoNCDelCalcolo) c.PassoNC = c.PassoCalcolo;
    c.SpaziaturaPunti = LeggiTenuto(app, "D21");
    const auto& d21 = c.SpaziaturaPunti.Valore();
    if (d21.IsEmpty() || (d21.IsNumero() && d21.Numero() == 0)) c.SpaziaturaPunti = ValoreCella("evidenzia punti notevoli");
    c.CodiceTipo = LeggiIntero(app, "A2");
    c.NomeFileNC = NomeProgrammaNC(app);
    c.NomeFileIntestazione = LeggiPercorsoTenuto(app, "B14");
    c.NomeFileChiusura = LeggiPercorsoTenuto(app, "B15");
    c.NomeFileDxf = NomeDxf(app);
    // The NC coordinates choose the lines of the drum, plate and developed cams;
    // the other types read the cell and leave it.
    c.CoordinateNC = LeggiTesto(app, "B9");
    if (c.CodiceTipo == 2 || c.CodiceTipo == 5 || c.CodiceTipo == 7)
        c.CoordinateNC =
            LeggiOpzione(spreadsheet::Valore(c.CoordinateNC), "B9", OpzioniCoordinate, CoordinatePredefinite);
}

void ScriviPasso(const ContestoCalcolo& c, const char* cella, double valore, const char* messaggio) {
    c.App.Range(cella).Value(valore);
    Messaggio(messaggio, ui::vbInformation | ui::vbOKOnly);
}

void ControllaPassi(ContestoCalcolo& c) {
    c.VelocitaAngolare = c.GiriMinuto.Numero() * DuePi / 60;
    double calcolo = c.PassoCalcolo.Numero();
    if (calcolo < PassoMinimoCalcolo) {
        calcolo = 10 * PassoMinimoCalcolo;
        c.PassoCalcolo = calcolo;
        // An empty C19 means NC points at the calculation step, the step the run
        // really takes: the copy of a step too small to use would make the NC ratio
        // round to 0.
        if (c.PassoNCDelCalcolo) c.PassoNC = calcolo;
        ScriviPasso(c, "C20", calcolo, "Ho aumentato il passo di calcolo");
    }
    double visualizzazione = c.PassoVisualizzazione.Numero();
    switch (c.CodiceTipo) {
    case 5: {
        if (visualizzazione < calcolo) {
            visualizzazione = calcolo;
            ScriviPasso(c, "C21", visualizzazione, "Ho aumentato il passo di visualizzazione");
        }
        const double candidato = runtime::ArrotondaPari(visualizzazione / calcolo) * calcolo;
        if (!QuasiUguali(candidato, visualizzazione)) {
            visualizzazione = candidato;
            ScriviPasso(c, "C21", visualizzazione, "Ho arrotondato il passo di visualizzazione");
        }
        c.RapportoVisualizzazione = runtime::ArrotondaPari(visualizzazione / calcolo);
        break;
    }
    case 9: visualizzazione = calcolo; break;
    default:
        if (visualizzazione < 5 * calcolo) {
            visualizzazione = 5 * calcolo;
            ScriviPasso(c, "C21", visualizzazione, "Ho aumentato il passo di visualizzazione");
        }
    }
    c.PassoVisualizzazione = visualizzazione;
}

// The cam types that have a computation: those sampled here, the reverse runs and
// the feed screw.
bool TipoCammaDefinito(int tipo) { return tipo == 2 || (tipo >= 5 && tipo <= 11) || tipo == 13; }

// Not a cam (another kind of workbook, or a type without a computation): the run
// stops before anything is deleted, opened or cleared, and gives the host its
// calculation back.
[[noreturn]] void TipoCammaNonDefinito(const ContestoCalcolo& c) {
    Messaggio("Tipo camma non definito", ui::vbCritical | ui::vbOKOnly);
    c.App.Calculation(spreadsheet::xlCalculationAutomatic);
    FermaCalcolo();
}

// Steps 2 to 8: false when the run handed the cam over or has nothing to work on.
bool Prepara(ContestoCalcolo& c) {
    const spreadsheet::Workbook cartella = c.App.ActiveWorkbook();
    if (!cartella) runtime::Solleva(91, "Object variable or With block variable not set");
    const spreadsheet::Worksheet foglio = FoglioDiCalcolo(cartella);
    if (!foglio) {
        // Without the computation sheet there is no cam to compute: whatever sheet
        // is active is left alone.
        Messaggio("Tipo camma non definito", ui::vbCritical | ui::vbOKOnly);
        EsitoUltimoCalcolo = EsitoCalcolo::ArrestoAnticipato;
        return false;
    }
    runtime::ErroriIgnorati ignora;
    ignora([&] { foglio.Select(); });
    // A workbook that is not a cam, a table without a first law, a run too large
    // for the sheet or for the time it may take, cells that name files the run
    // may not read or write, and an outer profile that the follower kind does not
    // have, stop here, before any file is deleted or opened and any cell is
    // cleared or written.
    if (!TipoCammaDefinito(LeggiIntero(c.App, "A2"))) TipoCammaNonDefinito(c);
    ControllaPrimaLegge(c.App);
    ControllaDimensioneCorsa(c.App);
    ControllaCelleFile(c.App);
    ControllaProfiloEsterno(c.App, LeggiIntero(c.App, "A2"));
    // What the variant wants gone is removed as an output is written: while the
    // command's run of outputs is open (a host command holds one), the name goes
    // only when that run is confirmed, so a command that fails keeps the file; with
    // no run open it goes at once.
    EliminaFilePrimaDelCalcolo(c.App, foglio);
    c.Uscite = std::make_unique<runtime::CorsaUscite>();
    // No output of the run may replace the workbook's own file (the host saves the
    // workbook there, or keeps it there when it saves it elsewhere).
    if (cartella.FullName().find('/') != std::string::npos) runtime::RiservaPerLaCartella(cartella.FullName(), {});

    cartella.PrecisionAsDisplayed(false);
    c.App.MaxChange(0.001);
    c.App.Calculation(spreadsheet::xlCalculationManual);

    LeggiCelleDiControllo(c);
    switch (c.CodiceTipo) {
    case 2: LeggiTamburo(c); break;
    case 5: LeggiPiana(c); break;
    case 6: LeggiBilanciere(c); break;
    case 7: LeggiSviluppata(c); break;
    case 8: LeggiLineare(c); break;
    case 9: LeggiLobata(c); break;
    case 10: ModPortavy::RevEngPiattello(); EsitoUltimoCalcolo = EsitoCalcolo::Consegna; return false;
    case 11: ModPortavy::RevEngRullino(); EsitoUltimoCalcolo = EsitoCalcolo::Consegna; return false;
    case 13: ModCoclee::CalcolaCoclea(); EsitoUltimoCalcolo = EsitoCalcolo::Consegna; return false;
    default: TipoCammaNonDefinito(c);
    }

    ControllaPassi(c);

    c.App.Range("O6").Interior().ColorIndex(spreadsheet::xlColorIndexNone);
    c.App.Range("R6").Interior().ColorIndex(spreadsheet::xlColorIndexNone);
    PulisciCelle(c.App);
    if (ConProgrammaNC(c)) c.NumFileNC = ApriProgrammaNC(c, c.NomeFileNC);
    c.NumFileCentraleDxf = ApriUscita(c.NomeCentraleDxf);
    return true;
}

// Step 10: the files of the sampling that the later phases read back are closed.
void ChiudiFileDelCiclo(ContestoCalcolo& c) {
    ChiudiSeAperti({c.NumFileNC, c.NumFileCentraleDxf});
    if (c.CodiceTipo == 2 || c.CodiceTipo == 7) ChiudiSeAperti({c.NumFileCentraleDxfSvil});
    if (c.CodiceTipo == 2) {
        ChiudiSeAperti({c.FileCurvaInt, c.FileCurvaMid, c.FileCurvaEst, c.FileCurvaAsse, c.NumFileNCInf});
        EliminaFile(c.NomeBaseNC.Piu("_curva_mid.sldcrv"));
        const std::string& b = c.NomeBaseNC.percorso;
        runtime::ErroriIgnorati ignora;
        ignora([&] { CopiaFile(b + "_curva_est.sldcrv", UscitaEsprit("esprit_centro.txt")); });
        ChiudiSeAperti({c.FileRealeEstSup});
        ignora([&] { CopiaFile(b + "_reale_est_sup.sldcrv", UscitaEsprit("esprit_interno.txt")); });
        ChiudiSeAperti({c.FileRealeEstInf});
        ignora([&] { CopiaFile(b + "_reale_est_inf.sldcrv", UscitaEsprit("esprit_esterno.txt")); });
        ChiamaSePresente(Scrittori().ScriviFileEspritSviluppo, c.App);
    } else if (c.CodiceTipo == 5) {
        ChiudiSeAperti({c.NumFileUG});
        CopiaFile(c.NomeFileUG.percorso, c.NomeFileSW);
        ChiamaSePresente(Scrittori().ScriviFileEsprit, c.App);
    } else if (c.CodiceTipo == 8) {
        ChiudiSeAperti({c.NumFilePuntiLineare});
    }
}

bool VuotoOZero(const ValoreCella& v) { return v.Vuoto() || (v.Valore().IsNumero() && v.Valore().Numero() == 0); }

bool NomeVuoto(const std::string& nome) {
    return runtime::UgualeSenzaMaiuscole(runtime::Destra(nome, 9), "vuoto.txt");
}

// A header without a footer, or a footer without a header, is left out of the
// programs, and the box names the cell set alone; a name ending in "vuoto.txt"
// asks for neither, so it needs no word.
void AvvisaMetaPostCN(const ValoreCella& data) {
    if (NomeVuoto(data.Testo())) return;
    ui::MsgBox(ModLingua::Traduci("Intestazione e chiusura non aggiunte al programma NC: vanno date entrambe. "
                                  "Data solo la cella ") +
                   data.Cella(),
               ui::vbExclamation | ui::vbOKOnly);
}

// Step 15: the NC programs joined with the header and footer files, both or none.
void AssemblaProgrammiNC(ContestoCalcolo& c) {
    if (ProgrammiSoloAvviso(c) || !ConProgrammaNC(c)) return;
    const bool senzaIntestazione = VuotoOZero(c.NomeFileIntestazione);
    const bool senzaChiusura = VuotoOZero(c.NomeFileChiusura);
    if (senzaIntestazione != senzaChiusura)
        AvvisaMetaPostCN(senzaIntestazione ? c.NomeFileChiusura : c.NomeFileIntestazione);
    if (senzaIntestazione || senzaChiusura) return;
    ScriviCellaStato(c.App, "POST CN");
    const std::string intestazione = PercorsoDaCella(c.App, "B14", c.NomeFileIntestazione.Testo(), false);
    const std::string chiusura = PercorsoDaCella(c.App, "B15", c.NomeFileChiusura.Testo(), false);
    if (NomeVuoto(intestazione) || NomeVuoto(chiusura)) return;
    // A folder, a device or a pipe named there is no header: the program is left
    // without one, as when the file is missing, and the box says which it is and
    // the cell that names it.
    struct FileDaCella {
        const std::string& percorso;
        const ValoreCella& cella;
    };
    bool mancante = false;
    for (const FileDaCella& f : {FileDaCella{intestazione, c.NomeFileIntestazione},
                                 FileDaCella{chiusura, c.NomeFileChiusura}}) {
        if (FileRegolare(f.percorso)) continue;
        const char* testo = PercorsoEsistente(f.percorso) ? "Non è un file regolare: " : "Non trovo il file ";
        ui::MsgBox(ModLingua::Traduci(testo) + f.percorso + "\r" + f.cella.Cella() + " = " + f.cella.Testo(),
                   ui::vbExclamation | ui::vbOKOnly);
        mancante = true;
    }
    if (mancante) return;
    ComponiProgrammaNC(c.CorpoNC(c.NomeFileNC.percorso), intestazione, chiusura, false);
    if ((c.CoordinateNC == "polari" && c.CodiceTipo == 2) || c.CodiceTipo == 6) {
        // The file phase has closed them already; a program still open would lose
        // what is buffered.
        ChiudiSeAperti({c.NumFileNCSup, c.NumFileNCInf});
        ComponiProgrammaNC(c.CorpoNC(c.NomeFileNCSup.percorso), intestazione, chiusura, true);
        ComponiProgrammaNC(c.CorpoNC(c.NomeFileNCInf.percorso), intestazione, chiusura, true);
    }
}

// Step 16: the sheets for CAD export. An error there ends the step silently.
void FogliCad(ContestoCalcolo& c) {
    try {
        ChiamaSePresente(Scrittori().ScriviFoglioSolidEdge, c.CodiceTipo, c.App);
        c.App.Calculation(spreadsheet::xlCalculationAutomatic);
        if (!ConVariante(Variante::Pelvaro)) ChiamaSePresente(Scrittori().ScriviFoglioSpline360, c.CodiceTipo, c.App);
    } catch (const std::exception&) {
    }
}

float Adesso() { return static_cast<float>(os::OraLocale().secondiDallaMezzanotte); }

void MostraTempo(const ContestoCalcolo& c) {
    double trascorso = static_cast<double>(Adesso() - c.OraInizio);
    // A run that passes midnight finds the clock started again from 0.
    if (trascorso < 0) trascorso += SecondiGiorno;
    if (trascorso <= SecondiSenzaMessaggio) return;
    const double ore = runtime::Int(trascorso / 3600);
    const double resto = trascorso - ore * 3600;
    const double minuti = std::trunc(runtime::ArrotondaPari(resto) / 60);
    const double secondi = runtime::Mod(trascorso, 60);
    ui::MsgBox(ModLingua::Traduci("Esecuzione terminata con successo ") + "\r" + "in " + runtime::FormaConSegno(ore) +
                   "h " + runtime::FormaConSegno(minuti) + "m " + runtime::FormaConSegno(secondi) + "s",
               ui::vbOKOnly);
}

// The NC programs take their names: the run has written them whole.
void ConsegnaProgrammiNC(ContestoCalcolo& c) {
    ChiudiSeAperti({c.NumFileNC, c.NumFileNCSup, c.NumFileNCInf});
    for (auto& [finale, programma] : c.ProgrammiNC) programma.file->Consegna(finale);
    c.ProgrammiNC.clear();
}

void Esegui(ContestoCalcolo& c) {
    c.OraInizio = Adesso();
    c.App = spreadsheet::ApplicazioneInEsecuzione();
    ModLeggi::ParametriSplineCache.clear();
    runtime::ChiudiTuttiIFile();
    c.NomeCentraleDxf = UscitaDiLavoro("centrale-dxf.txt");
    c.NomeCentraleDxfSvil = UscitaDiLavoro("centrale-dxf-svil.txt");

    if (!Prepara(c)) return;

    Fasi().Campionamento(c);
    Fasi().RigaChiusura(c);
    ChiudiFileDelCiclo(c);

    c.App.Calculation(spreadsheet::xlCalculationAutomatic);
    if (c.CodiceTipo == 7) {
        int16_t tipo = c.CodiceTipo;
        ChiamaSePresente(Scrittori().ScriviFilePT, tipo, 0.0, 0.0, c.App);
    }
    Fasi().AggiunteMacro(c);
    if (c.CodiceTipo == 5) {
        runtime::ErroriIgnorati ignora;
        ignora([&] { c.App.Sheets("Calcolo ").Select(); });
        ignora([&] { c.App.Sheets("Calcolo").Select(); });
    }
    if (!ImpostazioniUtente::SaltaFileUscita) {
        Fasi().FaseFile(c);
        AssemblaProgrammiNC(c);
        FogliCad(c);
    }

    ConsegnaProgrammiNC(c);
    ScriviCellaStato(c.App, "");
    MostraTempo(c);
    ScriviCellaStato(c.App, "-");
    c.App.Calculation(spreadsheet::xlCalculationAutomatic);
    runtime::ChiudiTuttiIFile();
    EliminaFileDopoIlCalcolo(c);
    EsitoUltimoCalcolo = EsitoCalcolo::FineNormale;
}

void Automatico() {
    try {
        spreadsheet::ApplicazioneInEsecuzione().Calculation(spreadsheet::xlCalculationAutomatic);
    } catch (const runtime::ErroreRuntime&) {
        // No host: no calculation to give back.
    }
}

// The error exit, once its box is shown.
void UscitaErrore(ContestoCalcolo& c) {
    Automatico();
    runtime::ScartaTuttiIFile();
    // A program cut short never takes a program's name.
    c.ProgrammiNC.clear();
    EsitoUltimoCalcolo = EsitoCalcolo::UscitaErrore;
}

} // namespace

int ApriProgrammaNC(ContestoCalcolo& c, const NomeUscita& uscita) {
    const std::string& finale = uscita.percorso;
    SoloUscitaRegolare(finale);
    // A name of its own beside the program: the assembly reads the body back by it.
    auto file = std::make_unique<runtime::FileProvvisorio>(runtime::FileProvvisorio::Accanto(finale, uscita.regola));
    file->Chiudi();
    const int numero = runtime::NumeroFileLibero();
    runtime::ApriFile(numero, file->Percorso(), runtime::ModoFile::Scrittura);
    c.ProgrammiNC[finale] = ProgrammaNCProvvisorio{finale, std::move(file)};
    return numero;
}

FasiCalcolo& Fasi() {
    static FasiCalcolo fasi;
    return fasi;
}

void FermaCalcolo() { throw ArrestoCalcolo{}; }
void UsciPerErrore() { throw UscitaErroreMostrata{}; }

void CalcolaCamma() {
    ContestoCalcolo c;
    EsitoUltimoCalcolo = EsitoCalcolo::NessunCalcolo;
    try {
        Esegui(c);
        // The run's files take their names together; a run that stops or fails
        // drops them with its context, and every earlier output stays as it was.
        if (c.Uscite) c.Uscite->Conferma();
    } catch (const ArrestoCalcolo&) {
        runtime::ScartaTuttiIFile();
        c.ProgrammiNC.clear();
        EsitoUltimoCalcolo = EsitoCalcolo::ArrestoAnticipato;
    } catch (const runtime::UsciteConUnNome& e) {
        // Two outputs on one file: the run is refused, its files never take their
        // names, as a check of the cells would have refused it.
        const spreadsheet::Workbook cartella = c.App.ActiveWorkbook();
        MostraUsciteConUnNome(cartella ? FoglioDiCalcolo(cartella) : spreadsheet::Worksheet(), e);
        Automatico();
        runtime::ScartaTuttiIFile();
        c.ProgrammiNC.clear();
        EsitoUltimoCalcolo = EsitoCalcolo::ArrestoAnticipato;
    } catch (const UscitaErroreMostrata&) {
        UscitaErrore(c);
    } catch (const std::exception& e) {
        const runtime::StatoErrore errore = runtime::StatoErrore::Da(e);
        // The common report never shows an overflow; the run does, as it ends here.
        if (errore.Number == runtime::ErrOverflow)
            ui::MsgBox(ModWin32::TestoErrore(errore), ui::vbExclamation | ui::vbOKOnly, "Errore!");
        else
            ModWin32::MostraErrore(errore);
        UscitaErrore(c);
    }
}

} // namespace ModPrincipale
