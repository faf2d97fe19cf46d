// "SolidWorks: camma piana": the plate cam as a solid in a new part.
#include <string>

#include "cam/CelleOpzione.h"
#include "export/CelleRisultati.h"
#include "export/ModSolidWorks.h"
#include "export/SolidWorksComune.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModSolidWorks {

namespace {

namespace sw = cad::solidworks;
using namespace Comune;

// One degree in radians: the draft angle every feature call passes.
constexpr double UnGrado = 0.01745329251994;

// What the part is made from, read from "Calcolo " (millimetres).
struct DatiCamma {
    double spessore = 0, raggioRullo = 0, profonditaCanale = 0, diametroDisco = 0;
    double lunghezza1 = 0, diametro1 = 0, lunghezza2 = 0, diametro2 = 0, foro = 0;
    bool unaSuperficie = false;
    std::string punteria;
    double interasse = 0, primaAscissa = 0;
    // The cells as they stand, for the warning about the bore.
    spreadsheet::Valore cellaForo, cellaDiametro1, cellaDiametro2;
};

double ConPredefinito(double valore, double predefinito) { return valore == 0 ? predefinito : valore; }

// A cell joined to a text: nothing when empty, a number in its ordinary form.
std::string Testo(const spreadsheet::Valore& v) {
    return v.IsNumero() ? runtime::FormaLocale(v.Numero()) : v.ComeTesto();
}

DatiCamma LeggiDati(const spreadsheet::Worksheet& foglio) {
    auto cella = [&](const char* indirizzo) { return foglio.Range(indirizzo).Value(); };
    auto numero = [&](const char* indirizzo) { return cella(indirizzo).ComeNumero(); };
    DatiCamma d;
    d.spessore = ConPredefinito(numero("H23"), 10);
    d.raggioRullo = ConPredefinito(numero("H13"), 2);
    // The first hub's length as a text read up to the first character that does
    // not belong to a number.
    d.lunghezza1 = runtime::NumeroIniziale(Testo(cella("H75")));
    d.cellaDiametro1 = cella("H76");
    d.diametro1 = d.cellaDiametro1.ComeNumero();
    d.lunghezza2 = numero("H77");
    d.cellaDiametro2 = cella("H78");
    d.diametro2 = d.cellaDiametro2.ComeNumero();
    d.cellaForo = cella("H79");
    d.foro = d.cellaForo.ComeNumero();
    d.profonditaCanale = ConPredefinito(numero("H25"), 1);
    d.diametroDisco = ConPredefinito(numero("H24"), 1000);
    d.unaSuperficie = numero("H19") == 1;
    d.punteria = ModPrincipale::ParolaOpzione(cella("H9"), ModPrincipale::OpzioniPunteria());
    d.interasse = numero("H16");
    d.primaAscissa = numero("K9");
    return d;
}

// The objects of the new part the steps work with.
struct Parte {
    sw::Documento documento;
    sw::GestoreSchizzi schizzi;

    void Seleziona(const std::string& nome, const char* tipo, bool aggiungi) const {
        documento.Extension().SelectByID2(nome, tipo, 0, 0, 0, aggiungi, 0, cad::Argomento(), 0);
    }
    void SelezionaSchizzo(int n) const { Seleziona("Schizzo" + std::to_string(n), "SKETCH", false); }
    // A circle about the centre; drawn with no sketch open, it opens the next one.
    void Cerchio(double diametro) const { schizzi.CreateCircle(0, 0, 0, 0, diametro / 2 / 1000, 0); }
    sw::GestoreFeature Feature() const { return documento.FeatureManager(); }
};

void Costruisci(const Parte& p, const DatiCamma& d,
                const spreadsheet::Worksheet& foglio) {
    int n = 0;
    if (d.lunghezza1 != 0 && d.diametro1 != 0) {
        p.Cerchio(d.diametro1);
        n = 1;
        p.SelezionaSchizzo(n);
        p.Feature().FeatureExtrusion(true, false, true, 0, 0, (d.lunghezza1 + d.spessore) / 1000, 0.1, false, false,
                                     false, false, UnGrado, UnGrado, false, false, false, false, true, true, true);
    }
    if (d.lunghezza2 != 0 && d.diametro2 != 0) {
        p.Cerchio(d.diametro2);
        ++n;
        p.SelezionaSchizzo(n);
        p.Feature().FeatureExtrusion(true, false, false, 0, 0, d.lunghezza2 / 1000, 0.1, false, false, false, false,
                                     UnGrado, UnGrado, false, false, false, false, true, true, true);
    }
    if (!d.unaSuperficie) {
        p.Cerchio(d.diametroDisco);
        ++n;
        p.SelezionaSchizzo(n);
        p.Feature().FeatureExtrusion2(true, false, true, 0, 0, d.spessore / 1000, 0.01, false, false, false, false,
                                      UnGrado, UnGrado, false, false, false, false, true, true, true, 0, 0, false);
        p.documento.AfterDiscCall();
        p.SelezionaSchizzo(n);
        p.documento.ShowNamedView2("*Trimetrico", 8);
        p.documento.ClearSelection2(true);
    }

    // The reference curve through the pitch points, as the result table holds them.
    p.documento.InsertCurveFileBegin();
    using namespace CelleRisultati;
    for (long r = PrimaRiga; RigaInUso(foglio, r); ++r)
        p.documento.InsertCurveFilePoint(Numero(foglio, r, R) / 1000, Numero(foglio, r, S) / 1000, 0);
    p.documento.InsertCurveFileEnd();

    // The profile: the curve moved by the roller radius, on both sides for the
    // two flanks of a channel.
    p.Seleziona("Piano frontale", "PLANE", false);
    p.documento.InsertSketch2(true);
    p.documento.ClearSelection2(true);
    p.Seleziona("Curva1", "REFERENCECURVES", true);
    p.documento.SketchOffsetEntities2(-d.raggioRullo / 1000, !d.unaSuperficie, 0);
    p.SelezionaSchizzo(n + 1);
    if (d.unaSuperficie)
        p.Feature().FeatureExtrusion2(true, false, true, 0, 0, d.spessore / 1000, 0.01, false, false, false, false,
                                      UnGrado, UnGrado, false, false, false, false, true, true, true, 0, 0, false);
    else
        p.Feature().FeatureCut(true, false, false, 0, 0, d.profonditaCanale / 1000, 0.01, false, false, false, false,
                               UnGrado, UnGrado, false, false, false, false, false, true, true);

    if (d.foro != 0) {
        if ((d.diametro1 != 0 && d.foro > d.diametro1) || (d.diametro2 > 0 && d.foro > d.diametro2))
            ui::MsgBox("Il diametro del foro passante " + Testo(d.cellaForo) + " è maggiore di quello dei mozzi " +
                           Testo(d.cellaDiametro1) + " " + Testo(d.cellaDiametro2),
                       ui::vbExclamation);
        p.Cerchio(d.foro);
        p.SelezionaSchizzo(n + 2);
        p.Feature().FeatureCut(false, false, true, 1, 1, 0.12, 0.12, false, false, false, false, UnGrado, UnGrado,
                               false, false, false, false, false, true, true);
    }

    if (d.punteria == "bilanciere con rotella" && d.primaAscissa == 0) {
        p.Seleziona("Piano frontale", "PLANE", false);
        p.documento.InsertSketch2(true);
        p.documento.ClearSelection2(true);
        p.schizzi.CreateLine(foglio.Range("R9").Value().ComeNumero() / 1000,
                             foglio.Range("S9").Value().ComeNumero() / 1000, 0, 0, d.interasse / 1000, 0);
    }
}

} // namespace

void EsportaCammaPianaSW() {
    const sw::Applicazione solidWorks = SolidWorksInEsecuzione(true);
    if (!solidWorks) return;
    try {
        const std::string modello = solidWorks.GetUserPreferenceStringValue(8);
        Parte p;
        p.documento = solidWorks.NewDocument(modello, 0, 0.0, 0.0);
        if (!p.documento) {
            ui::MsgBox(ModLingua::Traduci("errore: nessuna parte"));
            return;
        }
        solidWorks.UserControl(true);
        const sw::GestoreSelezione gestoreSelezione = p.documento.SelectionManager();
        solidWorks.ActiveDoc().ActiveView().FrameState(1);

        spreadsheet::Application excel;
        const spreadsheet::Worksheet foglio = FoglioCalcolo(excel);
        p.schizzi = p.documento.SketchManager();
        const DatiCamma dati = LeggiDati(foglio);
        Costruisci(p, dati, foglio);

        gestoreSelezione.EnableContourSelection(false);
        solidWorks.CommandInProgress(false);
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(NonEsportato, ui::vbCritical);
    }
}

} // namespace ModSolidWorks
