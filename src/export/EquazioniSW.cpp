// "SolidWorks: curve per equazione": every formula piece of the motion as an
// equation curve of the part open in SolidWorks, and the displacement equations
// in the file "_SW_eq.txt".
#include <cmath>
#include <string>

#include "cam/CelleOpzione.h"
#include "cam/ModPrincipale.h"
#include "export/ModSolidWorks.h"
#include "export/SolidWorksComune.h"
#include "export/SviluppoComune.h"
#include "export/TabellaLeggi.h"
#include "laws/ModLeggi.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace ModSolidWorks {

namespace {

namespace sw = cad::solidworks;
using namespace Comune;

using Sviluppo::PiGreco, Sviluppo::UltimaRigaLeggi;
constexpr long ColonnaB = 2, ColonnaC = 3, ColonnaD = 4, ColonnaF = 6;

// Every number of a curve text and of the equation file.
std::string N(double v) { return runtime::FormaConSegno(v); }

// The equation file: emptied when opened, closed on every way out.
class FileEquazioni {
public:
    explicit FileEquazioni(const ModPrincipale::NomeUscita& file) : n_(runtime::NumeroFileLibero()) {
        runtime::ApriFile(n_, file.percorso, runtime::ModoFile::Scrittura, file.regola);
    }
    ~FileEquazioni() {
        if (aperto_ && runtime::FileAperto(n_)) runtime::ChiudiFile(n_);
    }
    FileEquazioni(const FileEquazioni&) = delete;
    FileEquazioni& operator=(const FileEquazioni&) = delete;
    void Riga(const std::string& riga) { runtime::StampaRiga(n_, riga); }
    void Chiudi() {
        aperto_ = false;
        runtime::ChiudiFile(n_);
    }

private:
    int n_;
    bool aperto_ = true;
};

// One law row as the law library is asked about it.
struct RigaLegge {
    std::string nome;
    double b = 0, d = 0;
    std::string parametri;
    int16_t tipo = 0;
    double x0 = 0, x1 = 0;
};

// The displacement of the law at X, normalised to the rise; false when the
// library refuses.
bool Spostamento(spreadsheet::Application& excel, RigaLegge& riga, double x, ModLeggi::TabellaTratti& tratti,
                 double& s) {
    const ModLeggi::Applicazione app = &excel;
    const std::string nessuna;
    const double zero = 0.0;
    const bool mm = false;
    double v = 0, a = 0;
    tratti.Predisponi();
    return ModLeggi::CalcolaLegge(app, riga.nome, riga.b, x, riga.d, riga.parametri, nessuna, riga.tipo, riga.x1,
                                  riga.x0, zero, mm, s, v, a, tratti);
}

// How far from 0 the pieces reach without a gap.
double Copertura(const ModLeggi::TabellaTratti& tratti) {
    double fine = 0;
    for (bool avanza = true; avanza;) {
        avanza = false;
        for (const ModLeggi::TrattoFormula& t : tratti.Righe)
            if (!t.Formula.empty() && t.Inizio < t.Fine && t.Inizio <= fine && t.Fine > fine) {
                fine = t.Fine;
                avanza = true;
            }
    }
    return fine;
}

// The formula pieces of a law row. The library writes, at one X, only the
// pieces that hold there; so after the first call the law is asked again at the
// end of what the pieces cover until they reach 1, each row kept as first
// given. Then every piece is checked against the law itself at a few X of its
// stretch. False (the law has no usable equation) when the library refuses,
// when the pieces leave a gap or when one of them gives another displacement
// than the law.
bool PezziVerificati(spreadsheet::Application& excel, RigaLegge& riga, ModLeggi::TabellaTratti& pezzi) {
    constexpr double Tolleranza = 1e-9;
    ModLeggi::TabellaTratti chiamata;
    double s = 0;
    if (!Spostamento(excel, riga, 0.0, pezzi, s)) return false;
    for (int volte = 0; volte < ModLeggi::TabellaTratti::NumeroRighe; ++volte) {
        const double fine = Copertura(pezzi);
        if (fine >= 1) break;
        if (!Spostamento(excel, riga, fine, chiamata, s)) return false;
        bool nuovo = false;
        for (int k = 0; k < ModLeggi::TabellaTratti::NumeroRighe; ++k)
            if (pezzi[k].Formula.empty() && !chiamata[k].Formula.empty()) {
                pezzi[k] = chiamata[k];
                nuovo = true;
            }
        if (!nuovo) break;
    }
    if (pezzi[0].Formula.empty() || Copertura(pezzi) < 1) return false;
    if (riga.d == 0) return true;  // every piece gives the start displacement
    for (const ModLeggi::TrattoFormula& t : pezzi.Righe) {
        if (t.Formula.empty() || t.Inizio == t.Fine) continue;
        for (double q : {0.125, 0.375, 0.625, 0.875}) {
            const double x = t.Inizio + (t.Fine - t.Inizio) * q;
            if (!Spostamento(excel, riga, x, chiamata, s)) return false;
            const double atteso = (s - riga.b) / riga.d;
            const double valore = ModLeggi::ValorePezzo(t.Formula, x);
            if (!(std::fabs(valore - atteso) <= Tolleranza * std::max(1.0, std::fabs(atteso)))) return false;
        }
    }
    return true;
}

// The displacement text of a piece: offset, start displacement and rise times the
// piece's formula with x running from 0 to 1 while t runs over the segment, in
// radians. Numbers in exponent form become powers of ten.
std::string TestoSpostamento(const std::string& formula, double scostamento, const RigaLegge& riga) {
    const double w = riga.x1 - riga.x0;
    const std::string xt = "((t-(" + N(riga.x0) + ")*pi/180)/((" + N(w) + ")*pi/180))";
    const std::string g = runtime::Sostituisci(formula, "x", xt);
    std::string e = N(scostamento) + "+" + N(riga.b) + "+(" + N(riga.d) + ")*(" + g + ")";
    e = runtime::Sostituisci(e, " ", "");
    e = runtime::Sostituisci(e, "E-", "/10^");
    e = runtime::Sostituisci(e, "E+", "*10^");
    return runtime::Sostituisci(e, "E", "*10^");
}

// What a pass draws with: the cam type's values.
struct Camma {
    int16_t tipo = 0;
    double scostamento = 0, segno = 1;
    double r1 = 0, r2 = 0;  // cam developed on a cylinder
    double raggio = 0;      // drum cam: the pass's radius
};

// The curves of one piece, each fixed.
void Curve(const sw::Documento& parte, const sw::GestoreSchizzi& schizzi, sw::DatiSelezione& dati,
           const Camma& c, const std::string& e, const std::string& ts, const std::string& te) {
    auto curva = [&](const std::string& x, const std::string& y, const std::string& z, bool flag) {
        const sw::EntitaSchizzo nuova = schizzi.CreateEquationSpline2(x, y, z, ts, te, flag, 0, 0, 0, true, true);
        parte.ClearSelection2(true);
        nuova.Select4(true, dati);
        parte.SketchAddConstraints("sgFIXED");
    };
    switch (c.tipo) {
    case 7:
        for (double r : {c.r1, c.r2})
            curva(N(r) + "*SIN(pi/180*(" + e + "))", N(r) + "*COS(pi/180*(" + e + "))", "t*180/pi", true);
        break;
    case 5:
        curva("(" + e + ")*COS(t)", N(c.segno) + "*(" + e + ")*SIN(t)", "", false);
        break;
    default:
        curva(N(c.raggio) + "*COS(t)", e, N(c.segno) + "*" + N(c.raggio) + "*SIN(t)", true);
        break;
    }
}

// Finds the sketch by name and empties it, kept open; else opens a new one.
void PreparaSchizzo(const sw::Documento& parte, const std::string& nome, bool piano) {
    const sw::Estensione selezione = parte.Extension();
    if (TrovatoUno(selezione.SelectByID2(nome, "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0))) {
        parte.EditSketch();
        parte.EndCall();
        selezione.SketchBoxSelect(-100, -100, 0, 100, 100, 0);
        parte.EditDelete();
    } else if (piano) {
        parte.InsertSketch2(true);
    } else {
        parte.SketchManager().Insert3DSketch(true);
    }
}

// The leading number of a text cell ("." as the point, empty 0); a number cell
// is its number.
double NumeroIniziale(const spreadsheet::Valore& v) {
    return v.IsNumero() ? v.Numero() : runtime::NumeroIniziale(v.ComeTesto());
}

double Segno(const std::string& verso) { return verso == "antiorario" ? -1 : 1; }

void Esporta() {
    spreadsheet::Application excel;
    const spreadsheet::Worksheet foglio = FoglioCalcolo(excel);
    auto cella = [&](const char* indirizzo) { return foglio.Range(indirizzo).Value(); };

    Camma c;
    c.tipo = cella("A2").ComeIntero();
    const bool accettato = c.tipo == 2 || c.tipo == 7 || (c.tipo == 5 && ModPrincipale::ParolaOpzione(cella("H9"), ModPrincipale::OpzioniPunteria()) ==
                                                                          "punteria a rotella centrata");
    if (!accettato) {
        ui::MsgBox(ModLingua::Traduci("Impossibile esportare"), ui::vbExclamation);
        return;
    }
    if (cella("K6").ComeTesto() == "!") {
        ui::MsgBox(DueRighe("I risultati su excel non corrispondono ai dati.", "E' necessario ricalcolare.", true),
                   ui::vbExclamation, "Rotavia -> Solidworks");
        return;
    }

    const sw::Applicazione solidWorks = sw::ApplicazioneInEsecuzione();
    const sw::Documento parte = solidWorks.ActiveDoc();
    if (!parte) {
        ui::MsgBox(DueRighe("Impossibile trovare la parte attiva di solidworks.",
                            "Caricare o creare un file di parte e ripetere l'operazione.", false),
                   ui::vbCritical);
        return;
    }
    if (parte.GetActiveSketch2()) {
        ui::MsgBox("Errore: impossibile esportare mentre c'è uno schizzo attivo.", ui::vbCritical);
        return;
    }

    const spreadsheet::Workbook cartella = excel.ActiveWorkbook();
    std::string base = cella("E6").ComeTesto();
    if (base.empty()) base = ModPrincipale::TogliEstensione(spreadsheet::Valore(cartella.Name()));
    const ModPrincipale::NomeUscita percorso = ModPrincipale::UscitaDelFoglio(excel, "_SW_eq.txt");
    const std::string interno = "Profilo interno " + base, esterno = "Profilo esterno " + base;
    const std::string nomiTamburo[] = {interno, esterno, "Profilo Diametro Primitivo " + base};

    const int passi = c.tipo == 2 ? 3 : 1;
    int piani = 0;  // counted once per export: only pass 1 finds the first plane
    double ri = 0, ro = 0;
    sw::GestoreSelezione gestore;
    sw::DatiSelezione dati;
    for (int p = 1; p <= passi; ++p) {
        const std::string nomeSchizzo =
            c.tipo == 2 ? nomiTamburo[p - 1] : c.tipo == 5 ? base : "CammaEq" + N(p);
        for (sw::Feature f = parte.FirstFeature(); f; f = f.GetNextFeature()) {
            if (f.GetTypeName2() != "RefPlane") continue;
            if (++piani == 1) {
                f.Select2(false, 0);
                break;
            }
        }
        PreparaSchizzo(parte, nomeSchizzo, c.tipo == 5);
        gestore = parte.SelectionManager();
        dati = gestore.CreateSelectData();
        const sw::GestoreSchizzi schizzi = parte.SketchManager();

        if (c.tipo == 7) {
            c.r1 = cella("H9").ComeNumero() / 2;
            c.r2 = cella("H13").ComeNumero() / 2;
        } else if (c.tipo == 5) {
            c.scostamento = cella("H12").ComeNumero();
            // As the computation reads it: empty or unknown is counterclockwise.
            c.segno = Segno(ModPrincipale::LeggiOpzione(cella("H10"), "H10", ModPrincipale::OpzioniVerso,
                                                        ModPrincipale::VersoPredefinito));
        } else {
            const double r = cella("H9").ComeNumero();
            const double profondita = NumeroIniziale(cella("H15"));
            c.segno = Segno(ModPrincipale::ParolaOpzione(cella("H11"), ModPrincipale::OpzioniVerso));
            const double s = r + profondita;
            if (p == 1) c.raggio = r <= 50 ? 0.99 * r : r - 0.5;
            else if (p == 2) c.raggio = s <= 50 ? 1.01 * s : s + 0.5;
            else c.raggio = cella("H23").ComeNumero() / 2;
        }

        FileEquazioni file(percorso);
        RigaLegge riga;
        riga.tipo = c.tipo;
        riga.x1 = cella("A27").ComeNumero();
        const TabellaLeggi::Percorso leggi{UltimaRigaLeggi, TabellaLeggi::ColonnaNome::E, TabellaLeggi::NomeVuoto};
        TabellaLeggi::Percorri(excel, foglio, leggi, nullptr, [&](long r, const spreadsheet::Valore& legge) {
            riga.nome = legge.ComeTesto();
            riga.x0 = riga.x1;
            riga.x1 = riga.x0 + foglio.Cells(r, ColonnaC).Value().ComeNumero();
            riga.b = foglio.Cells(r, ColonnaB).Value().ComeNumero();
            riga.d = foglio.Cells(r, ColonnaD).Value().ComeNumero();
            riga.parametri = foglio.Cells(r, ColonnaF).Value().ComeTesto();
            ModLeggi::TabellaTratti pezzi;
            if (!PezziVerificati(excel, riga, pezzi)) {
                ui::MsgBox("La legge " + riga.nome + " non è ancora disponibile come equazione parametrica per solidworks",
                           ui::vbExclamation);
                return;
            }
            const double w = riga.x1 - riga.x0;
            for (const ModLeggi::TrattoFormula& t : pezzi.Righe) {
                if (t.Formula.empty() || t.Inizio == t.Fine) continue;
                const std::string e = TestoSpostamento(t.Formula, c.scostamento, riga);
                file.Riga(e);
                Curve(parte, schizzi, dati, c, e, N(riga.x0 + w * t.Inizio) + "*pi/180",
                      N(riga.x0 + w * t.Fine) + "*pi/180");
                // The roller axis runs between the radii the profiles were drawn
                // on: 0 for a profile with no curve.
                if (c.tipo == 2 && p == 1) ri = c.raggio;
                if (c.tipo == 2 && p == 2) ro = c.raggio;
            }
        });
        file.Chiudi();
        parte.GetActiveSketch2().ComeFeature().Name(nomeSchizzo);
        schizzi.InsertSketch(true);
        parte.ClearSelection2(true);
        parte.EndCall();
    }
    if (c.tipo != 2) return;

    // The drum cam: the roller axis between the two profiles at the first result
    // row, the surface it sweeps and the channel about it.
    const std::string segmento = "Segmento " + base, superficie = "SuperficieAsseRullo " + base,
                      canale = "Canale " + base;
    PreparaSchizzo(parte, segmento, false);
    const double theta = cella("K9").ComeNumero() * PiGreco / 180;
    const double y = cella("L9").ComeNumero() / 1000;
    const double rEst = ro / 1000, rInt = ri / 1000;
    const sw::EntitaSchizzo linea =
        parte.CreateLine2(rEst * std::cos(theta), y, c.segno * rEst * std::sin(theta), rInt * std::cos(theta), y,
                          c.segno * rInt * std::sin(theta));
    linea.Select4(true, dati);
    parte.SketchAddConstraints("sgFIXED");
    const sw::Schizzo schizzoSegmento = parte.GetActiveSketch2();
    schizzoSegmento.ComeFeature().Name(segmento);
    const sw::GestoreSchizzi schizzi = parte.SketchManager();
    schizzi.InsertSketch(true);
    parte.ClearSelection2(true);
    schizzoSegmento.Select4(true, dati);
    parte.EditSketch();
    for (const sw::EntitaSchizzo& punto : schizzoSegmento.GetSketchPoints()) {
        punto.Select2(true, dati);
        parte.SketchAddConstraints("sgFIXED");
    }
    schizzi.InsertSketch(true);
    parte.ClearSelection2(true);

    const sw::Estensione selezione = parte.Extension();
    const cad::Argomento nessuno;
    if (!TrovatoNonZero(selezione.SelectByID2(superficie, "REFSURFACE", 0, 0, 0, false, 1, nessuno, 0))) {
        selezione.SelectByID2(segmento, "SKETCH", 0, 0, 0, false, 2, nessuno, 0);
        selezione.SelectByID2(esterno, "SKETCH", 0, 0, 0, true, 1, nessuno, 0);
        selezione.SelectByID2(interno, "SKETCH", 0, 0, 0, true, 1, nessuno, 0);
        parte.InsertLoftRefSurface2(false, true, false, 1.0, 0, 0);
        const sw::Feature nuova = gestore.GetSelectedObject6(1, -1);
        parte.ClearSelection2(true);
        nuova.Name(superficie);
    }

    const double spessore = cella("H12").ComeNumero() / 1000;
    parte.ClearSelection2(true);
    if (TrovatoNonZero(selezione.SelectByID2(canale, "BODYFEATURE", 0, 0, 0, false, 0, nessuno, 0))) {
        const sw::Feature corpo = gestore.GetSelectedObject6(1, -1);
        const sw::DefinizioneFeature definizione = corpo.GetDefinition();
        definizione.AccessSelections(parte, nessuno);
        definizione.Thickness(spessore);
        corpo.ModifyDefinition(definizione, parte, nessuno);
    } else {
        selezione.SelectByID2(superficie, "REFSURFACE", 0, 0, 0, false, 1, nessuno, 0);
        const sw::Feature corpo = parte.FeatureManager().FeatureBossThicken(spessore, 2, 0, 0, true, true, true);
        corpo.Name(canale);
        parte.ClearSelection2(true);
    }
    DisegnaSviluppoSW();
}

} // namespace

bool ValoreEquazioneSW(const std::string& testo, double t, double& valore) {
    const std::string numero = "(" + ModLeggi::PotenzeDiDieci(runtime::FormaGenerale(t)) + ")";
    const std::string pronto =
        ModLeggi::SostituisciNomi(ModLeggi::FormulaPerValutatore(testo), [&](const std::string& parola, char) {
            return parola == "t" || parola == "T" ? numero : parola;
        });
    Evaluator valutatore;
    valutatore.Expression(pronto);
    valore = valutatore.Result();
    return valutatore.Error() == 0 && std::isfinite(valore);
}

void EsportaEquazioniSW() {
    try {
        Esporta();
    } catch (const runtime::ErroreRuntime& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

} // namespace ModSolidWorks
