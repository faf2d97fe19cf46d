// "Inventor: schizzo": the cam into the sketch being edited in Inventor.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "export/ModInventor.h"
#include "export/SolidWorksComune.h"
#include "export/TabellaLeggi.h"
#include "platform/cad/Inventor.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace ModInventor {

namespace {

namespace inv = cad::inventor;
using spreadsheet::Valore;
using namespace CelleRisultati;

constexpr double PiGreco = 3.14159265358979;
// Inventor takes centimetres.
constexpr double Centimetri = 0.1;
constexpr double LunghezzaTacca = 0.5;
constexpr int16_t PassoRighe = 4;
constexpr int TipoTamburo = 2, TipoPiana = 5;
constexpr long ColonnaH = 8;

enum class Bersaglio { Piana, Traccia3D, Sviluppo };

void Avviso(const std::string& testo) { ui::MsgBox(testo, ui::vbExclamation); }

// The columns of a row's point, by target.
std::vector<long> Colonne(Bersaglio b) {
    switch (b) {
    case Bersaglio::Piana: return {R, S};
    case Bersaglio::Traccia3D: return {Q, R, S};
    case Bersaglio::Sviluppo: return {T, L};
    }
    return {};
}

// Rows 9, 13, 17, ... while K of the next row is filled; a row adds a point when
// none of its cells is empty. The row counter is 16-bit: the scan ends at the
// last row it can reach rather than go round again on the same row.
void RaccogliPunti(const spreadsheet::Worksheet& foglio, Bersaglio bersaglio, const inv::GeometriaTransitoria& geometria,
                   const inv::CollezioneOggetti& punti, runtime::ErroriIgnorati& ignora) {
    const std::vector<long> colonne = Colonne(bersaglio);
    for (int16_t r = PrimaRiga;; r += PassoRighe) {
        if (!ignora.Se([&] { return RigaInUso(foglio, r + 1); })) return;
        const bool piena = ignora.Se([&] {
            for (long c : colonne)
                if (ModPrincipale::CellaVuota(foglio.Cells(r, c).Value())) return false;
            return true;
        });
        if (piena) {
            ignora([&] {
                std::vector<double> v;
                for (long c : colonne) v.push_back(Centimetri * ValoreNumerico(foglio.Cells(r, c).Value()));
                punti.Add(v.size() == 3 ? geometria.CreatePoint(v[0], v[1], v[2]) : geometria.CreatePoint2d(v[0], v[1]));
            });
        }
        if (r > std::numeric_limits<int16_t>::max() - PassoRighe) return;
    }
}

// The law table from row 27 until the first name "fine" or empty, down to the
// sheet's last row: the name in E while the workbook goes to the name "legge", in
// C when it has no such name.
void PercorriLeggi(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                   runtime::ErroriIgnorati& ignora, const std::function<void(long)>& riga) {
    TabellaLeggi::Percorso percorso;
    percorso.ultimaRiga = spreadsheet::MaxRighe - 1;
    TabellaLeggi::Percorri(excel, foglio, percorso, &ignora, [&](long r, const Valore&) { riga(r); });
}

void Linea(const inv::OggettoInModifica& schizzo, const inv::GeometriaTransitoria& geometria, double x1, double y1,
           double x2, double y2) {
    schizzo.AddLineByTwoPoints(geometria.CreatePoint2d(x1, y1), geometria.CreatePoint2d(x2, y2));
}

// A tick from the origin towards each segment's start angle, clockwise from x.
void Tacche(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
            const inv::OggettoInModifica& schizzo, const inv::GeometriaTransitoria& geometria,
            runtime::ErroriIgnorati& ignora) {
    PercorriLeggi(excel, foglio, ignora, [&](long r) {
        ignora([&] {
            const double a = -foglio.Cells(r, A).Value().ComeNumero() * PiGreco / 180;
            Linea(schizzo, geometria, 0, 0, LunghezzaTacca * std::cos(a), LunghezzaTacca * std::sin(a));
        });
    });
}

// Along the development's top edge, one line a segment, from its start to the
// next start, as arc lengths on the development diameter.
void LineeSviluppo(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
                   const inv::OggettoInModifica& schizzo, const inv::GeometriaTransitoria& geometria,
                   runtime::ErroriIgnorati& ignora) {
    Valore altezza, diametro;
    ignora([&] { altezza = foglio.Cells(14, ColonnaH).Value(); });
    ignora([&] { diametro = foglio.Cells(23, ColonnaH).Value(); });
    PercorriLeggi(excel, foglio, ignora, [&](long r) {
        ignora([&] {
            const double h = Centimetri * altezza.ComeNumero(), d = diametro.ComeNumero();
            const double a = foglio.Cells(r, A).Value().ComeNumero(), b = foglio.Cells(r + 1, A).Value().ComeNumero();
            auto x = [d](double angolo) { return Centimetri * d * PiGreco * angolo / 360; };
            Linea(schizzo, geometria, x(a), h, x(b), h);
        });
    });
}

void Disegna(const spreadsheet::Application& excel, const spreadsheet::Worksheet& foglio,
             const inv::Applicazione& inventor, const inv::OggettoInModifica& schizzo, Bersaglio bersaglio,
             runtime::ErroriIgnorati& ignora) {
    inv::GeometriaTransitoria geometria;
    inv::CollezioneOggetti punti;
    ignora([&] { geometria = inventor.TransientGeometry(); });
    ignora([&] { punti = inventor.TransientObjects().CreateObjectCollection(); });
    RaccogliPunti(foglio, bersaglio, geometria, punti, ignora);

    inv::SplineSchizzo spline;
    switch (bersaglio) {
    case Bersaglio::Piana:
        ignora([&] { spline = schizzo.AddSpline(punti); });
        ignora([&] { spline.Closed(true); });
        Tacche(excel, foglio, schizzo, geometria, ignora);
        break;
    case Bersaglio::Traccia3D:
        ignora([&] { spline = schizzo.AddSpline3D(punti); });
        ignora([&] { spline.Closed(true); });
        break;
    case Bersaglio::Sviluppo:
        ignora([&] { spline = schizzo.AddSpline(punti); });
        LineeSviluppo(excel, foglio, schizzo, geometria, ignora);
        break;
    }
}

} // namespace

double ValoreNumerico(const Valore& v) {
    double numero = 0;
    if (v.IsNumero()) return v.Numero();
    if (v.IsBooleano()) return v.Booleano() ? -1 : 0;
    if (v.IsTesto() && runtime::LeggeComeNumero(v.Testo(), &numero)) return numero;
    return 0;
}

void EsportaInventor() {
    spreadsheet::Application excel;
    spreadsheet::Worksheet foglio;
    Valore tipoCamma;
    try {
        foglio = ModSolidWorks::Comune::FoglioCalcolo(excel);
        tipoCamma = foglio.Range("A2").Value();
    } catch (const runtime::ErroreRuntime&) {
        Avviso("Impossibile esportare su Inventor");
        return;
    }

    inv::Applicazione inventor;
    bool piana = false;
    try {
        const double tipo = tipoCamma.ComeNumero();
        if (tipo != TipoTamburo && tipo != TipoPiana) {
            Avviso(ModLingua::Traduci("Tipo Camma non definto o non valido per l'eportazione su Inventor"));
            return;
        }
        piana = tipo == TipoPiana;
        try {
            inventor = inv::ApplicazioneInEsecuzione();
        } catch (const runtime::ErroreRuntime&) {
            Avviso(ModLingua::Traduci("Inventor deve essere già in esecuzione."));
            return;
        }
        if (inventor.Documents().Count() == 0) {
            Avviso(ModLingua::Traduci("Devi avere già una parte attiva su Inventor."));
            return;
        }
    } catch (const runtime::ErroreRuntime& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }

    runtime::ErroriIgnorati ignora;
    inv::OggettoInModifica schizzo;
    ignora([&] { schizzo = inventor.ActiveEditObject(); });
    Bersaglio bersaglio = Bersaglio::Piana;
    if (piana) {
        if (!schizzo.Schizzo2D()) {
            // The text table has no row for it: Italian in every language.
            Avviso("Devi avere uno schizzo 2D attivo su Inventor.");
            return;
        }
    } else if (schizzo.Schizzo3D()) {
        bersaglio = Bersaglio::Traccia3D;
    } else if (schizzo.Schizzo2D()) {
        bersaglio = Bersaglio::Sviluppo;
    } else {
        Avviso(ModLingua::Traduci("Devi avere uno schizzo attivo su Inventor."));
        return;
    }
    Disegna(excel, foglio, inventor, schizzo, bersaglio, ignora);
}

} // namespace ModInventor
