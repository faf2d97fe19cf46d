// The motion written out as x-y points for other programs: the settings dialog
// first, then the motion sampled through the law library, either at evenly
// spaced abscissae over the displacement plot's range or at a number of points
// in each segment, one line "X separator Y" per point.
#include <exception>
#include <string>

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "editor/CatalogoLeggi.h"
#include "editor/FormExportPnt.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;
using runtime::Prodotto;
using runtime::Somma;

namespace {

double Val(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// One point of the file: the motion's abscissa and displacement with the
// factors and offsets of the settings.
void ScriviPunto(int file, double x, double y) {
    runtime::StampaRiga(file, runtime::FormatoNumero(Somma(Prodotto(ExportFattoreX, x), ExportX0), ExportFormato) +
                                  ExportSeparatore +
                                  runtime::FormatoNumero(Somma(Prodotto(ExportFattoreY, y), ExportY0), ExportFormato));
}

// A law that the library refuses stops the export where it is met, as it stops a
// computation: a motion written without one of its segments is wrong wherever it
// is used. Nothing is written; the box names the row and its law.
struct TrattoRifiutato {
    int riga;
    std::string legge;
};

void MostraTrattoRifiutato(const TrattoRifiutato& t) {
    ModPrincipale::MostraRifiuto(ModLeggi::LeggeNelCatalogo(t.legge)
                                     ? "Esportazione interrotta: la legge di moto non accetta i suoi dati"
                                     : "Esportazione interrotta: legge di moto non definita",
                                 ModLingua::Traduci("Tratto n. ") + std::to_string(t.riga) + " - " + t.legge);
}

} // namespace

void FormLeggi::Command7_Click() {
    int file = 0;
    try {
        ExportOK = false;
        ui::Istanza<FormExportPnt>().Show(ui::vbModal);
        if (!ExportOK) return;
        file = ModPrincipale::ApriUscita(ModPrincipale::UscitaScelta(ExportNomeFile));
        if (ExportNumPunti > 0) {
            // Evenly over the displacement plot's range, which reaches a little
            // beyond the motion's end: abscissae outside the motion give no line.
            // A boundary between two segments is evaluated in both and written
            // once, from the earlier one.
            const double passo = (XMax - XMin) / ExportNumPunti;
            Campione c;
            bool scritta = false;
            double ultima = 0;
            for (double x = XMin; x <= XMax;) {
                for (int j = 1; j < NumPunti; ++j) {
                    const std::size_t k = static_cast<std::size_t>(j);
                    if (!(Punti[k - 1].x <= x && x <= Punti[k].x)) continue;
                    if (!ValutaNelTratto(j, x, c)) continue;
                    if (!c.riuscito) throw TrattoRifiutato{j, Combo1(j).Text()};
                    if (!scritta || x != ultima) ScriviPunto(file, x, c.S);
                    scritta = true;
                    ultima = x;
                }
                // A range with no width, or a step lost beside x, ends the sampling.
                const double prossima = x + passo;
                if (!(prossima > x)) break;
                x = prossima;
            }
        } else {
            // A number of points in each segment, from just after its start to its
            // end; the start of the motion is the offsets themselves.
            const int m = -ExportNumPunti;
            runtime::StampaRiga(file, runtime::FormatoNumero(ExportX0, ExportFormato) + ExportSeparatore +
                                          runtime::FormatoNumero(ExportY0, ExportFormato));
            static ModLeggi::TabellaTratti tratti;
            const ModLeggi::Applicazione app = &AppExcel;
            const double diametro = DiametroRiferimento.ComeNumero();
            double s = 0, v = 0, a = 0;
            for (int e = 1; e <= NumeroRighe; ++e) {
                if (Combo1(e).Text().empty()) break;
                ControllaLegge(static_cast<int16_t>(e), false, false);
                const std::string legge = Combo1(e).Text();
                if (legge.starts_with("---")) continue;
                // The start of a row as its labels show it; the end of the last row,
                // which has no row after it, from the boundary points.
                const double xInizio = Val(Label13(e).Caption()), yInizio = Val(Label15(e).Caption());
                const double xFine = e < NumeroRighe ? Val(Label13(e + 1).Caption()) : Punti[NumeroRighe].x;
                const double yFine = e < NumeroRighe ? Val(Label15(e + 1).Caption()) : Punti[NumeroRighe].y;
                const double larghezza = Val(Text1(e).Text());
                const double alzata = runtime::Differenza(yFine, yInizio);
                const std::string precedente = e == 1 ? std::string() : Combo1(e - 1).Text();
                for (int i = 1; i <= m; ++i) {
                    double t = static_cast<double>(i) / m;
                    const double x = Somma(xInizio, Prodotto(larghezza, t));
                    tratti.Predisponi();
                    if (!ModLeggi::CalcolaLegge(app, legge, yInizio, t, alzata,
                                                ParStringa[static_cast<std::size_t>(e)], precedente, TipoCamma, xFine,
                                                xInizio, diametro, AscissaInMm, s, v, a, tratti))
                        throw TrattoRifiutato{e, legge};
                    ScriviPunto(file, x, s);
                }
            }
        }
        runtime::ChiudiFile(file);
    } catch (const TrattoRifiutato& t) {
        ModPrincipale::ScartaSeAperti({file});
        MostraTrattoRifiutato(t);
    } catch (const std::exception& e) {
        ModPrincipale::ScartaSeAperti({file});
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}
