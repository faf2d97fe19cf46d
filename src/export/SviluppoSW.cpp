// The development of a drum cam as a sketch of the active SolidWorks document:
// the last step of "SolidWorks: curve per equazione".
#include <array>
#include <cmath>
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

// The sketch's lengths (metres) and the abscissa along the development.
struct Misure {
    double d = 0, r = 0, h = 0, z0 = 0;
    // Arc length at diameter d for an angle in degrees. For example, d = 0.2 m and 90° give 90 /
    // 180 × π × 0.1 ≈ 0.157 m.
    double U(double gradi) const { return gradi / 180 * PiGreco * d / 2; }
};

class Disegno {
public:
    Disegno(const sw::Applicazione& app, const sw::Documento& doc, const spreadsheet::Application& excel,
            const spreadsheet::Worksheet& foglio)
        : app_(app), doc_(doc), excel_(excel), foglio_(foglio) {}

    void Disegna(const std::string& nome, Impostazioni& impostazioni) {
        const sw::GestoreSelezione gestore = doc_.SelectionManager();
        dati_ = gestore.CreateSelectData();
        sw::Feature f = doc_.FirstFeature();
        schizzi_ = doc_.SketchManager();
        // The first reference plane found is selected, and the new sketch opened below lies on it.
        for (; f; f = f.GetNextFeature())
            if (f.GetTypeName2() == "RefPlane") {
                f.Select2(false, 0);
                break;
            }
        // A sketch already named nome (the name given at the end of a previous run) is opened and
        // emptied of every segment and point, one select-and-delete at a time, so it is redrawn in
        // place. Otherwise a new sketch is opened.
        if (TrovatoNonZero(doc_.Extension().SelectByID2(nome, "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0))) {
            const sw::Schizzo schizzo = gestore.GetSelectedObject6(1, 0).GetSpecificFeature2();
            doc_.EditSketch();
            for (const sw::EntitaSchizzo& s : schizzo.GetSketchSegments()) {
                s.Select4(false, dati_);
                doc_.EditDelete();
            }
            for (const sw::EntitaSchizzo& p : schizzo.GetSketchPoints2()) {
                p.Select2(false, dati_);
                doc_.EditDelete();
            }
        } else {
            doc_.InsertSketch2(true);
        }
        app_.UserControl(true);
        doc_.ClearSelection2(true);
        doc_.StartCall();
        doc_.StartBox(0, 0, 0, -0.0001, -0.0001, 0);
        impostazioni.SpegniPreferenza();

        // Sheet values are in mm and the sketch is in metres. d comes from H23, r (the radius of
        // the fixed circles) from H12, h from H24, and z0 is the first law row's displacement.
        m_.d = Numero(foglio_, 23, ColonnaH) / 1000;
        m_.r = Numero(foglio_, 12, ColonnaH) / 1000;
        m_.h = Numero(foglio_, 24, ColonnaH) / 1000;
        m_.z0 = Numero(foglio_, PrimaRigaLeggi, CelleRisultati::B) / 1000;

        PassoLeggi();
        // Only the vertical dimension of the last drawn segment gets this finish.
        ignora_([&] { ultimaVerticale_.Finitura(2, 2, 2, 2); });

        // The row count from column K serves all three splines: the chained one from T and L, and
        // the others from X and W and from Z and Y.
        const long n = RigheInUso(foglio_, CelleRisultati::K);
        Spline(n, CelleRisultati::T, CelleRisultati::L, true);
        Spline(n, ColonnaX, CelleRisultati::W, false);
        Spline(n, ColonnaZ, ColonnaY, false);

        // The loop covers all 34 slots of punti_, including those no row filled. Each call ignores
        // its own error.
        for (const sw::EntitaSchizzo& p : punti_) {
            ignora_([&] { p.Select2(false, dati_); });
            ignora_([&] { doc_.SketchConstraintsDel(0, "sgCOINCIDENT"); });
            ignora_([&] { doc_.ClearSelection2(true); });
        }
        // Naming the sketch lets the next run find it by name and redraw it instead of adding
        // another.
        doc_.GetActiveSketch2().ComeFeature().Name(nome);
        schizzi_.InsertSketch(true);
        doc_.ClearSelection2(true);
        doc_.EndCall();
        doc_.Extension().SelectByID2(nome, "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0);
        doc_.FinishCall();
    }

private:
    // A law point with its fixed circle of the roller radius.
    sw::EntitaSchizzo PuntoFisso(double x, double y) {
        // Only the circle is selected and fixed. The point is returned without constraints, for
        // the dimensions.
        const sw::EntitaSchizzo punto = schizzi_.CreatePoint(x, y, 0);
        const sw::EntitaSchizzo cerchio = schizzi_.CreateCircleByRadius(x, y, 0, m_.r);
        doc_.ClearSelection2(true);
        cerchio.Select4(true, dati_);
        doc_.SketchAddConstraints("sgFIXED");
        return punto;
    }

    void PassoLeggi() {
        PercorriRighe(excel_, foglio_, [&](long i, long r, const std::string& nome) {
            // A row after the first whose cells hold no numbers (a text in A or B)
            // has nothing to draw; the rows after it are drawn all the same.
            LeggeRiga l;
            // The first row is read with errors passed on, which sends them to the caller's catch.
            // A later row whose read fails is skipped by the return.
            if (i == 0) l = LeggiRiga(foglio_, r, nome);
            else if (!ignora_([&] { l = LeggiRiga(foglio_, r, nome); })) return;
            // For example, a0 = 0 and a1 = 90 with d = 0.2 m give x0 = 0 and x1 ≈ 0.157 m, and
            // both dimensions sit at x ≈ 0.079 m.
            const double x0 = m_.U(l.a0), x1 = m_.U(l.a1);
            const double y0 = l.b0 / 1000, y1 = l.b1 / 1000;
            // Every step of a row after the first ignores its own error.
            auto passo = [&](const std::function<void()>& istruzione) {
                if (i == 0) istruzione();
                else ignora_(istruzione);
            };
            const QuoteLeggi quote(doc_, dati_, ignora_);
            if (i == 0) {
                // Slot 0 is filled by the first row only. Every row then fills slot i + 1, so
                // segment i joins slots i and i + 1.
                punti_[0] = PuntoFisso(x0, y0);
                quote.FaseIniziale(punti_[0], [&] { return schizzi_.CreatePoint(0, y0, 0); }, x0 / 2, m_.z0 + m_.h, l.a0);
            }
            passo([&] { punti_.at(static_cast<std::size_t>(i) + 1) = PuntoFisso(x1, y1); });
            passo([&] { doc_.ClearSelection2(true); });
            // Each row's vertical dimension replaces the one held before, so ultimaVerticale_ ends
            // as the last drawn row's.
            ultimaVerticale_ = quote.Segmento(punti_[i], punti_[i + 1], (x0 + x1) / 2, m_.z0 + m_.h,
                                              EtichettaSegmento(l.a1 - l.a0, l.nome), false, (x0 + x1) / 2,
                                              (y0 + y1) / 2);
        });
    }

    // A fixed spline through n result rows, (x, y) from the two columns.
    void Spline(long n, long colonnaX, long colonnaY, bool catena) {
        // Three coordinates per point with z left at 0. For example, n = 2 gives six values.
        std::vector<double> punti(3 * static_cast<std::size_t>(n), 0.0);
        for (long j = 0; j < n; ++j) {
            punti[3 * j] = CelleRisultati::Numero(foglio_, CelleRisultati::PrimaRiga + j, colonnaX) / 1000;
            punti[3 * j + 1] = CelleRisultati::Numero(foglio_, CelleRisultati::PrimaRiga + j, colonnaY) / 1000;
        }
        const sw::EntitaSchizzo spline = schizzi_.CreateSpline(punti);
        spline.Select4(true, dati_);
        // The line style is applied while the spline is selected, before it is fixed.
        if (catena) doc_.SetLineStyle("CHAIN");
        doc_.SketchAddConstraints("sgFIXED");
        doc_.ClearSelection2(true);
    }

    const sw::Applicazione& app_;
    const sw::Documento& doc_;
    const spreadsheet::Application& excel_;
    const spreadsheet::Worksheet& foglio_;
    sw::DatiSelezione dati_;
    sw::GestoreSchizzi schizzi_;
    Misure m_;
    std::array<sw::EntitaSchizzo, PuntiLegge> punti_;
    sw::QuotaVisualizzata ultimaVerticale_;
    runtime::ErroriIgnorati ignora_;
};

} // namespace

void DisegnaSviluppoSW() {
    const sw::Applicazione app = SolidWorksInEsecuzione(true);
    if (!app) return;
    // Made before the try, so its destructor puts the settings back on every return and on an
    // error caught below.
    Impostazioni impostazioni(app);
    try {
        const sw::Documento doc = app.ActiveDoc();
        // The settings are suspended before the document is checked. The early return relies on
        // the destructor to put them back.
        impostazioni.Sospendi(true);
        if (!doc) {
            ui::MsgBox(DueRighe("Impossibile trovare la parte attiva di solidworks.",
                                "Caricare o creare un file di parte e ripetere l'operazione.", false),
                       ui::vbCritical);
            return;
        }
        spreadsheet::Application excel;
        const spreadsheet::Worksheet foglio = FoglioCalcolo(excel);
        ModPrincipale::ScriviCellaStato(excel, "SW tavola");
        const std::string nome = "TavolaCamma" + NomeBase(excel, foglio);
        Disegno(app, doc, excel, foglio).Disegna(nome, impostazioni);
        // The settings are put back before the closing message, so the destructor then finds
        // nothing to undo.
        impostazioni.Ripristina();
        ModPrincipale::ScriviCellaStato(excel, "-");
        ui::MsgBox("Esportazione solidworks terminata");
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(ModLingua::Traduci(NonEsportato), ui::vbCritical);
    }
}

} // namespace ModSolidWorks
