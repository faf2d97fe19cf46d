// Step 12 of the run: the ME10 macro of the computed curve, its drawing aids and the
// scale of the chart.
#include <cmath>

#include "cam/CalcoloInterno.h"
#include "cam/FileCalcolo.h"
#include "cam/ModME10.h"
#include "cam/ModPrincipale.h"
#include "numeric/ModuloFunz.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModPrincipale {
namespace {

constexpr long PrimaRigaLeggi = 27;
constexpr long UltimaRigaLeggi = 500;
constexpr long ColonnaA = 1, ColonnaB = 2, ColonnaC = 3, ColonnaE = 5;
constexpr double MargineGrafico = 1.2;
constexpr double DivisioniGrafico = 5;
// Half the arms of the cross at a rocker's pivot [mm].
constexpr double BraccioCroce = 5;

std::string N(double v) { return runtime::FormaGenerale(v); }

// The plate-cam follower kinds whose macro gets the drawing aids.
bool ConAiutiDisegno(const ContestoCalcolo& c) {
    return c.TipoPunteria.E("punteria a coltello") || c.TipoPunteria.E("punteria a rotella centrata") ||
           c.TipoPunteria.E("bilanciere con rotella");
}


// Step 1: the macro of the curve, for the cam developed on a cylinder, the drum cam
// and the plate cam. False for the other types (nothing written, no marker).
bool ScriviMacroCurva(ContestoCalcolo& c) {
    const int32_t n = c.ContatoreRighe;
    switch (c.CodiceTipo) {
    case 7:
    case 2: {
        ScriviCellaStato(c.App, "-");
        // A developed cam's macro is named only by B13: without a name there is no
        // macro to write, and the run goes on with its files.
        if (ModME10::FileMacroME10.empty()) return true;
        // The developed cam ends before its closing row, the drum cam on it.
        const int32_t ultima = c.CodiceTipo == 7 ? n + 7 : n + 8;
        ModME10::ScriviMacroME10(ModME10::MacroDellaCorsa(), "K9", "K" + std::to_string(ultima),
                                 c.RaggioCilindro.Numero(), c.RaggioRullo);
        return true;
    }
    case 5:
        ScriviCellaStato(c.App, "-");
        ModME10::ScriviMacroME10(ModME10::MacroDellaCorsa(), "R9", "R" + std::to_string(n + 6), -1, c.RaggioRullo);
        return true;
    default: return false;
    }
}

// Step 2.3: a radial line at the start of each law row and, for the translating
// followers, the arc of each dwell. Every statement ignores its own error.
void LineeDeiTratti(ContestoCalcolo& c, int file, runtime::ErroriIgnorati& ignora) {
    const spreadsheet::Worksheet foglio = c.App.ActiveSheet();
    const std::string punteria = c.TipoPunteria.Testo();
    const bool traslante = punteria.find("punteria") != std::string::npos;
    const bool orario = c.Verso.E("orario");
    double a = 0, b = 0, raggio = 0, aSuccessiva = 0;
    for (long riga = PrimaRigaLeggi; riga <= UltimaRigaLeggi; ++riga) {
        ignora([&] {
            const long colonna = HaNome(c.App, "legge") ? ColonnaE : ColonnaC;
            c.NomeLegge = foglio.Cells(riga, colonna).Value().ComeTesto();
        });
        if (c.NomeLegge == "fine" || c.NomeLegge.empty()) break;
        ignora([&] { a = NumeroDellaCella(foglio, riga, ColonnaA); });
        ignora([&] { b = NumeroDellaCella(foglio, riga, ColonnaB); });
        ignora([&] { raggio = std::fabs(b + c.PosizioneIniziale.Numero()); });
        if (traslante) {
            c.RotazioneMacro = 0;
            if (c.NomeLegge == "sosta") {
                ignora([&] { aSuccessiva = NumeroDellaCella(foglio, riga + 1, ColonnaA); });
                const double primo = orario ? -a : -aSuccessiva;
                const double secondo = orario ? -aSuccessiva : -a;
                ignora([&] {
                    runtime::StampaRiga(file, "ARC CEN_BEG_END 0,0 (PNT_RA " + N(raggio) + " " + N(primo) + " ) " +
                                                  "(PNT_RA " + N(raggio) + " " + N(secondo) + " ) END");
                });
            }
        }
        ignora([&] {
            runtime::StampaRiga(file,
                                "LINE 0,0 (PNT_RA " + N(raggio) + " " + N(-a - c.RotazioneMacro) + " ) END");
        });
    }
}

// Step 2: the drawing aids appended to a plate cam's macro. Up to the law rows a
// failure ends the run; from them on, each statement ignores its own error.
void AiutiDisegno(ContestoCalcolo& c, runtime::ErroriIgnorati& ignora) {
    const int file = runtime::NumeroFileLibero();
    runtime::ApriFile(file, ModME10::FileMacroME10, runtime::ModoFile::Aggiunta, ModME10::RegolaMacroME10);
    runtime::StampaRiga(file, "");
    runtime::StampaRiga(file, "YELLOW");
    const double a27 = LeggiNumero(c.App, "A27");
    const double r9 = LeggiNumero(c.App, "R9"), s9 = LeggiNumero(c.App, "S9");
    c.RotazioneMacro = -(a27 + ModuloFunz::AngoloPolare(s9, r9) * 180 / ModLeggi::PiGreco);

    LineeDeiTratti(c, file, ignora);
    double h = 0;
    ignora([&] { h = c.PosizioneIniziale.Numero(); });
    for (const std::string& riga :
         {std::string("YELLOW"), std::string("DOT_CENTER"),
          "LINE (PNT_XY 0 " + N(std::fabs(2 * h)) + ") (PNT_XY 0 " + N(-2 * std::fabs(h)) + ") END",
          "LINE (PNT_XY " + N(std::fabs(2 * h)) + " 0) (PNT_XY " + N(-2 * std::fabs(h)) + " 0) END"})
        ignora([&] { runtime::StampaRiga(file, riga); });
    if (c.TipoPunteria.E("bilanciere con rotella")) {
        double d = 0;
        ignora([&] { d = c.Interasse.Numero(); });
        for (const std::string& riga :
             {std::string("YELLOW"), std::string("DOT_CENTER"),
              "LINE (PNT_XY 0 " + N(d - BraccioCroce) + ") (PNT_XY 0 " + N(d + BraccioCroce) + ") END",
              "LINE (PNT_XY " + N(-BraccioCroce) + " " + N(d) + ") (PNT_XY " + N(BraccioCroce) + " " + N(d) + ") END"})
            ignora([&] { runtime::StampaRiga(file, riga); });
    }
    for (const char* riga : {"WHITE", "SOLID", "WINDOW FIT"}) ignora([&] { runtime::StampaRiga(file, riga); });
    ignora([&] { runtime::ChiudiFile(file); });
}

// Step 4: both axes of the profile chart run over the cam's size, rounded up to one
// significant digit. A chart size (R4) that is not a positive number raises (13 for
// a text, 5 for zero or less) before any axis is touched: the chart stays as it was.
void ScalaGraficoProfili(ContestoCalcolo& c) {
    c.ScalaGrafico = LeggiNumero(c.App, "R4") * MargineGrafico;
    c.EsponenteScala = runtime::Int(ModuloFunz::Log10(c.ScalaGrafico));
    const double potenza = std::pow(10.0, c.EsponenteScala);
    c.ScalaGrafico = (runtime::Int(c.ScalaGrafico / potenza) + 1) * potenza;
}

void ImpostaAssi(const ContestoCalcolo& c) {
    c.App.Sheets("Profili camma").Select();
    const spreadsheet::Chart grafico = c.App.ActiveChart();
    for (int asse : {1, 2}) {
        grafico.Axes(asse).MinimumScale(-c.ScalaGrafico);
        grafico.Axes(asse).MaximumScale(c.ScalaGrafico);
        grafico.Axes(asse).MajorUnit(c.ScalaGrafico / DivisioniGrafico);
    }
}

} // namespace

void AggiunteMacro(ContestoCalcolo& c) {
    const bool macro = ScriviMacroCurva(c);
    if (!macro || c.CodiceTipo != 5) return;
    if (ConAiutiDisegno(c)) {
        // From the law rows to the end of the chart every failure is skipped.
        runtime::ErroriIgnorati ignora;
        AiutiDisegno(c, ignora);
        if (ignora([&] { ScalaGraficoProfili(c); })) {
            // Without the chart sheet no chart is active: the worksheet's charts
            // are not the profile chart.
            const bool scelto = ignora([&] { c.App.Sheets("Profili camma").Select(); });
            spreadsheet::Chart grafico;
            if (scelto) ignora([&] { grafico = c.App.ActiveChart(); });
            for (int asse = 1; grafico && asse <= 2; ++asse) {
                ignora([&] { grafico.Axes(asse).MinimumScale(-c.ScalaGrafico); });
                ignora([&] { grafico.Axes(asse).MaximumScale(c.ScalaGrafico); });
                ignora([&] { grafico.Axes(asse).MajorUnit(c.ScalaGrafico / DivisioniGrafico); });
            }
        }
        return;
    }
    ScalaGraficoProfili(c);
    ImpostaAssi(c);
}

} // namespace ModPrincipale
