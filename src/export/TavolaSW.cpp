// "SolidWorks: sviluppo camma cilindrica": the development of a drum cam drawn
// into the active view of a SolidWorks drawing.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "export/ModSolidWorks.h"
#include "export/SolidWorksComune.h"
#include "export/SviluppoComune.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModSolidWorks {

namespace {

namespace sw = cad::solidworks;
using namespace Comune;
using namespace Sviluppo;
using CelleRisultati::Numero;

// Where the active view stands on the sheet and its scale.
struct Vista {
    // These map sketch lengths to sheet positions for the dimension texts: a sheet position is x0
    // + s × length.
    double x0 = 0, y0 = 0, s = 1;
};

class Tavola {
public:
    Tavola(const sw::Documento& doc, const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
           const Vista& v, sw::DatiSelezione& dati)
        : doc_(doc), excel_(excel), foglio_(foglio), v_(v), dati_(dati) {}

    // Same arc length as the sketch export, but it uses d_, which PassoLeggi sets. PassoLeggi must
    // therefore run before LineeDiRiferimento.
    double U(double gradi) const { return d_ / 2 * gradi * PiGreco / 180; }

    void PassoLeggi() {
        d_ = Numero(foglio_, 23, ColonnaH) / 1000;
        const double h = Numero(foglio_, 24, ColonnaH) / 1000;
        hc_ = Numero(foglio_, 14, ColonnaH) / 1000;
        z0_ = Numero(foglio_, PrimaRigaLeggi, CelleRisultati::B) / 1000;
        // The sheet height of every horizontal dimension. For example, z0 = 0.01, h = 0.02, scale
        // 0.5 and a view at y0 = 0.1 give 0.115.
        const double quota = (z0_ + h) * v_.s + v_.y0;
        PercorriRighe(excel_, foglio_, [&](long i, long r, const std::string& nome) {
            // Unlike the sketch export, every row reads its cells with errors passed on. A cell
            // without a number therefore ends the whole export in the caller's catch.
            const LeggeRiga l = LeggiRiga(foglio_, r, nome);
            const double x0 = U(l.a0), x1 = U(l.a1), y0 = l.b0 / 1000, y1 = l.b1 / 1000;
            const QuoteLeggi quote(doc_, dati_, ignora_);
            if (i == 0) {
                // Plain points here, without the fixed circles of the sketch export.
                punti_[0] = doc_.CreatePoint2(x0, y0, 0);
                quote.FaseIniziale(punti_[0], [&] { return doc_.CreatePoint2(0, y0, 0); }, x0 / 2, quota, l.a0);
            }
            punti_[i + 1] = doc_.CreatePoint2(x1, y1, 0);
            doc_.ClearSelection2(true);
            // The horizontal dimension gets its first switch set. The vertical one's abscissa is
            // placed on the sheet by the view's position and scale.
            quote.Segmento(punti_[i], punti_[i + 1], (x0 + x1) / 2, quota, EtichettaSegmento(l.a1 - l.a0, l.nome), true,
                           v_.x0 + v_.s * (x0 + x1) / 2, (y0 + y1) / 2);
        });
    }

    // The axis line, the base line and the one-degree lift mark, with the
    // initial lift's dimension beside the mark.
    void LineeDiRiferimento() {
        // Drawn at abscissa 0, from the height read in H14 down to z0.
        doc_.CreateLine2(0, hc_, 0, 0, z0_, 0);
        const double a0 = Numero(foglio_, PrimaRigaLeggi, CelleRisultati::A);
        const double a1 = Numero(foglio_, PrimaRigaLeggi + 1, CelleRisultati::A);
        // The direction of the law's abscissa. For example, a0 = 10 and a1 = 40 give s = 1, a base
        // line from U(10) to U(370) and a mark ending at U(11). Equal values give s = 0, with all
        // three ends at U(a0).
        const double s = a1 > a0 ? 1 : a1 < a0 ? -1 : 0;
        const double xs = U(a0), xe = U(a0 + 360 * s), xt = U(a0 + s);
        sw::EntitaSchizzo base, tacca;
        sw::QuotaVisualizzata q;
        ignora_([&] { base = doc_.CreateLine2(xs, 0, 0, xe, 0, 0); });
        ignora_([&] { tacca = doc_.CreateLine2(xs, z0_, 0, xt, z0_, 0); });
        ignora_([&] { doc_.ClearSelection2(true); });
        ignora_([&] { base.Select4(true, dati_); });
        ignora_([&] { tacca.Select4(true, dati_); });
        // With base and mark selected together, this gives the initial lift's vertical dimension,
        // placed at half z0 beside the mark's start.
        ignora_([&] { q = doc_.AddVerticalDimension2(v_.x0 + v_.s * xs, z0_ / 2, 0); });
        ignora_([&] { q.PrimoInterruttore(true); });
        ignora_([&] { q.SecondoInterruttore(true); });
        ignora_([&] { q.SecondoInterruttore(false); });
        ignora_([&] { q.Finitura(2, 2, 2, 2); });
    }

    void LineaPrimitiva(const sw::GestoreSelezione& gestore) {
        // The row count comes from column K, and the spline runs through T and L in chain style.
        const long n = RigheInUso(foglio_, CelleRisultati::K);
        doc_.GetActiveSketch2();
        std::vector<double> punti(3 * static_cast<std::size_t>(n), 0.0);
        for (long j = 0; j < n; ++j) {
            punti[3 * j] = CelleRisultati::Numero(foglio_, CelleRisultati::PrimaRiga + j, CelleRisultati::T) / 1000;
            punti[3 * j + 1] = CelleRisultati::Numero(foglio_, CelleRisultati::PrimaRiga + j, CelleRisultati::L) / 1000;
        }
        doc_.InterruttoreSpline(true);
        // A new selection data from the manager serves this spline alone.
        const sw::DatiSelezione dati = gestore.CreateSelectData();
        const sw::EntitaSchizzo spline = doc_.CreateSpline(punti);
        spline.Select2(true, dati);
        doc_.SetLineStyle("CHAIN");
        doc_.ClearSelection2(true);
        doc_.InterruttoreSpline(true);
    }

    // A track edge point by point, as long as its ordinate column is filled.
    void Bordo(long colonnaX, long colonnaY) {
        // Counted on the ordinate column. The first argument counts down to 0 at the last point;
        // for example, m = 3 gives 2, 1, 0.
        const long m = RigheInUso(foglio_, colonnaY);
        for (long j = 0; j < m; ++j)
            doc_.SketchSpline(m - 1 - j,
                              CelleRisultati::Numero(foglio_, CelleRisultati::PrimaRiga + j, colonnaX) / 1000,
                              CelleRisultati::Numero(foglio_, CelleRisultati::PrimaRiga + j, colonnaY) / 1000, 0);
    }

private:
    const sw::Documento& doc_;
    const spreadsheet::Application& excel_;
    const spreadsheet::Worksheet& foglio_;
    const Vista& v_;
    sw::DatiSelezione& dati_;
    double d_ = 0, hc_ = 0, z0_ = 0;
    std::array<sw::EntitaSchizzo, PuntiLegge> punti_;
    runtime::ErroriIgnorati ignora_;
};

} // namespace

void EsportaSviluppoTavolaSW() {
    sw::Applicazione app;
    try {
        // A look-up that fails and one that finds no session give different boxes. Only the first
        // has translated lines and the error icon.
        app = sw::ApplicazioneInEsecuzione();
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(DueRighe("Impossibile trovare una sessione solidworks.",
                            "Lanciare solidworks e ripetere l'operazione.", true),
                   ui::vbCritical);
        return;
    }
    if (!app) {
        ui::MsgBox(ModLingua::Traduci("errore: nessun solidworks attivo"));
        return;
    }
    // Made before the try, so its destructor puts the settings back on each return below and on a
    // caught error.
    Impostazioni impostazioni(app);
    try {
        const sw::Documento doc = app.ActiveDoc();
        // Only the application state is suspended here; the second switch is left as it is.
        impostazioni.Sospendi(false);
        if (!doc) {
            ui::MsgBox(ModLingua::Traduci("Errore: nessun file solidworks attivo."), ui::vbCritical);
            return;
        }
        if (doc.GetType() != sw::TipoDisegno) {
            ui::MsgBox(DueRighe("La finestra attiva di solidworks non contiene un file di tavola.",
                                "Caricare o creare un file di tavola e ripetere l'operazione.", true),
                       ui::vbCritical);
            return;
        }
        const sw::VistaDisegno vistaAttiva = doc.ActiveDrawingView();
        if (!vistaAttiva) {
            ui::MsgBox(ModLingua::Traduci("Errore: nessuna vista attiva"), ui::vbCritical);
            return;
        }
        Vista vista;
        const std::vector<double> posizione = vistaAttiva.Position();
        vista.x0 = posizione.at(0);
        vista.y0 = posizione.at(1);
        vista.s = vistaAttiva.ScaleDecimal();
        app.UserControl(true);
        const sw::GestoreSelezione gestore = doc.SelectionManager();
        app.ActiveDoc().ActiveView().FrameState(1);
        doc.ClearSelection2(true);
        doc.StartCall();
        doc.StartBox(0, 0, 0, -0.0001, -0.0001, 0);

        spreadsheet::Application excel;
        const spreadsheet::Worksheet foglio = FoglioCalcolo(excel);
        // A "!" in K6 marks results out of step with the data, and the export stops before
        // anything is drawn.
        if (foglio.Range("K6").Value().ComeTesto() == "!") {
            ui::MsgBox(DueRighe("I risultati su excel non corrispondono ai dati.", "E' necessario ricalcolare.", true),
                       ui::vbExclamation, "Rotavia -> Solidworks");
            return;
        }
        // The status cell follows the phases: laws, then reference lines, then splines.
        ModPrincipale::ScriviCellaStato(excel, "SW curve");
        impostazioni.SpegniPreferenza();
        sw::DatiSelezione dati = gestore.CreateSelectData();
        Tavola tavola(doc, excel, foglio, vista, dati);
        tavola.PassoLeggi();
        ModPrincipale::ScriviCellaStato(excel, "SW segmenti");
        tavola.LineeDiRiferimento();
        ModPrincipale::ScriviCellaStato(excel, "SW spline");
        tavola.LineaPrimitiva(gestore);
        tavola.Bordo(ColonnaX, CelleRisultati::W);
        tavola.Bordo(ColonnaZ, ColonnaY);
        // The preference goes back before EndCall. The later Ripristina skips it, because its flag
        // has been cleared.
        impostazioni.RipristinaPreferenza();
        doc.EndCall();
        impostazioni.Ripristina();
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(ModLingua::Traduci(NonEsportato), ui::vbCritical);
    }
}

} // namespace ModSolidWorks
