// The drum-cam dialog's reader and writer: every control to and from its cell
// of "Calcolo ", one transfer at a time (TrasferimentoCelle.h). Diameters are
// shown where the sheet keeps radii.
#include "camdialogs/FormCammaCilindricaPunt.h"

#include "camdialogs/CelleCalcolo.h"
#include "camdialogs/TrasferimentoCelle.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/Numeri.h"
#include "services/ModLingua.h"

using TrasferimentoCelle::Confronto;
using TrasferimentoCelle::FoglioDati;
using TrasferimentoCelle::SceltaNumero;
namespace C = CelleCalcolo;
namespace T = CelleCalcolo::Tamburo;
namespace P = CelleCalcolo::Parole;

namespace {

// A radius cell shown as its diameter: an empty cell shows "0".
void LeggiDiametro(FoglioDati& foglio, const char* cella, ui::TextBox& box) {
    // The cell's number is doubled and formatted, so a radius of 40 shows as "80".
    foglio.Trasferisci(
        [&](const spreadsheet::Worksheet&) { box.SetText(runtime::FormaGenerale(foglio.Numero(cella) * 2)); });
}

// The diameter typed, read up to the first character that cannot belong to a
// number ("80,5" is 80), stored as the radius.
void ScriviRaggio(FoglioDati& foglio, const char* cella, const ui::TextBox& box) {
    // The diameter is halved before it is stored: "80,5" reads as 80 and stores 40.
    foglio.Scrivi(cella, runtime::NumeroIniziale(box.Text()) / 2);
}

} // namespace

// The contact kind comes after the cylinder height, so a cup cam always shows
// (and writes back) a height of 0.
void FormCammaCilindricaPunt::LeggiDatiDaExcel() {
    {
        // The inner block ends the sheet's use, and reselects the previous sheet, before the flag
        // below is cleared.
        FoglioDati foglio;
        if (foglio.Disponibile()) {
            foglio.LeggiTesto(C::NomeFunzioneCAD, TextNomeCAD);

            // The Text1 indices follow the array, not the screen: 0 and 3 are the diameters.
            LeggiDiametro(foglio, T::RaggioCilindro, Text1(0));
            LeggiDiametro(foglio, T::RaggioRullo, Text1(3));
            foglio.LeggiTesto(T::GiriMinuto, Text1(1));
            foglio.LeggiTesto(T::Massa, Text1(4));
            foglio.LeggiTesto(T::OffsetPista1, Text1(2));
            foglio.LeggiTesto(T::OffsetPista2, Text1(5));

            // Only the degrees word selects Option4. Any other value leaves the
            // millimetre-on-development option.
            foglio.ScegliOpzione(T::UnitaAscissa, {{P::Gradi, &Option4}}, Option3, Confronto::ComeSta);
            foglio.ScegliOpzione(T::Verso, {{P::Orario, &Option1}}, Option2);
            foglio.LeggiTesto(T::DiametroSviluppo, Text4);
            foglio.ScegliOpzione(C::CoordinateNC, {{P::Polari, &Option5}}, Option6);

            // The cutter is shown as a diameter, and the writer halves it back.
            LeggiDiametro(foglio, T::RaggioFresa, Text2);
            foglio.LeggiTesto(T::Lettera38, TextBlu);
            foglio.LeggiTesto(T::Lettera36, TextVerde);
            foglio.LeggiTesto(T::Lettera37, TextRosso);
            foglio.LeggiTesto(T::Lettera35, TextFucsia);
            // The sign lists are compared as the cell stands, the same way the rocker dialog does.
            foglio.LeggiVoce(T::Segno38, ComboBlu, Confronto::ComeSta);
            foglio.LeggiVoce(T::Segno36, Comboverde, Confronto::ComeSta);
            foglio.LeggiVoce(T::Segno37, ComboRosso, Confronto::ComeSta);
            foglio.LeggiVoce(T::Segno35, ComboFucsia, Confronto::ComeSta);
            foglio.LeggiTesto(T::Lettera41, TextBlu2);
            foglio.LeggiTesto(T::Lettera42, TextGrigio2);
            foglio.LeggiTesto(T::Lettera43, TextVerde2);

            foglio.LeggiTesto(C::FileIntestazioneNC, Text6);
            foglio.LeggiTesto(C::FileChiusuraNC, Text10);
            foglio.LeggiTesto(C::PassoCalcolo, Text3);
            foglio.LeggiTesto(C::PassoVisualizzazione, Text5);
            foglio.LeggiTesto(C::PassoNC, Text9);
            // The writer maps an unchecked box to Costante, so this word must match it.
            foglio.LeggiSpunta(C::SpaziaturaPunti, P::Costante, Check1);
            foglio.LeggiTesto(C::FaseIniziale, Text8);
            foglio.LeggiTesto(C::AlzataIniziale, Text7);

            foglio.LeggiTesto(T::AltezzaCilindro, Text28);
            foglio.LeggiTesto(T::LarghezzaPista, Text29);
            LeggiDiametro(foglio, T::RaggioRullo2, Text11);
            foglio.LeggiTesto(T::DiametroInterno, Text14);
            foglio.LeggiTesto(T::LarghezzaPista2, Text12);
            foglio.LeggiTesto(T::DistanzaRulli, Text13);
            foglio.LeggiTesto(T::DistanzaQuote, Text15);

            // The cell is compared as a number: 1 selects cup cam, 2 channel, and anything else
            // selects two rollers.
            foglio.ScegliOpzione(T::TipoContatto, {SceltaNumero{1, &Option11}, SceltaNumero{2, &Option12}}, Option7);
            // The state follows the kind read even when its option was already selected.
            if (Option11.Value()) ApplicaContatto(1);
            else if (Option12.Value()) ApplicaContatto(2);
            else if (Option7.Value()) ApplicaContatto(3);
        }
    }  // the sheet active before is selected again
    // The flag is cleared whether or not a sheet was available, so repaints keep what is typed.
    EditorLeggi::LeggiDaExcelAllaAttivazione = false;
}

// Without an available sheet nothing is written, including K6.
void FormCammaCilindricaPunt::ScriviDatiSuExcel() {
    FoglioDati foglio;
    if (!foglio.Disponibile()) return;
    foglio.ScriviTesto(C::NomeFunzioneCAD, TextNomeCAD.Text());
    // Each diameter box goes back through ScriviRaggio, halved, into the radius cell it was read
    // from.
    ScriviRaggio(foglio, T::RaggioCilindro, Text1(0));
    ScriviRaggio(foglio, T::RaggioRullo, Text1(3));
    foglio.ScriviTesto(T::GiriMinuto, Text1(1).Text());
    foglio.ScriviTesto(T::Massa, Text1(4).Text());
    foglio.ScriviTesto(T::OffsetPista1, Text1(2).Text());
    foglio.ScriviTesto(T::OffsetPista2, Text1(5).Text());
    foglio.ScriviTesto(T::DistanzaQuote, Text15.Text());

    // The writer always stores one of two words, so any other unit read earlier comes back as
    // millimetres.
    foglio.ScriviTesto(T::UnitaAscissa, Option4.Value() ? P::Gradi : P::Millimetri);
    foglio.ScriviTesto(T::DiametroSviluppo, Text4.Text());
    foglio.ScriviTesto(T::Verso, Option1.Value() ? P::Orario : P::Antiorario);
    foglio.ScriviTesto(C::CoordinateNC, Option5.Value() ? P::Polari : P::Cartesiane);

    ScriviRaggio(foglio, T::RaggioFresa, Text2);
    foglio.ScriviTesto(T::Lettera38, TextBlu.Text());
    foglio.ScriviTesto(T::Lettera36, TextVerde.Text());
    foglio.ScriviTesto(T::Lettera37, TextRosso.Text());
    foglio.ScriviTesto(T::Lettera35, TextFucsia.Text());
    foglio.ScriviTesto(T::Segno38, ComboBlu.Text());
    foglio.ScriviTesto(T::Segno36, Comboverde.Text());
    foglio.ScriviTesto(T::Segno37, ComboRosso.Text());
    foglio.ScriviTesto(T::Segno35, ComboFucsia.Text());
    foglio.ScriviTesto(T::Lettera41, TextBlu2.Text());
    foglio.ScriviTesto(T::Lettera42, TextGrigio2.Text());
    foglio.ScriviTesto(T::Lettera43, TextVerde2.Text());

    foglio.ScriviTesto(C::FileIntestazioneNC, Text6.Text());
    foglio.ScriviTesto(C::FileChiusuraNC, Text10.Text());
    foglio.ScriviTesto(C::PassoCalcolo, Text3.Text());
    foglio.ScriviTesto(C::PassoVisualizzazione, Text5.Text());
    foglio.ScriviTesto(C::PassoNC, Text9.Text());
    // The sheet's own labels of the two step rows, in the interface language.
    foglio.ScriviTesto(T::EtichettaPassoVisualizzazione, ModLingua::Traduci("passo su Excel e CAD", true));
    foglio.ScriviTesto(T::EtichettaPassoNC, ModLingua::Traduci("passo per NC", true));
    foglio.ScriviTesto(C::FaseIniziale, Text8.Text());
    foglio.ScriviTesto(C::AlzataIniziale, Text7.Text());
    foglio.ScriviTesto(C::SpaziaturaPunti, Check1.Value() == ui::vbUnchecked ? P::Costante : P::EvidenziaPuntiNotevoli);

    foglio.ScriviTesto(T::AltezzaCilindro, Text28.Text());
    foglio.ScriviTesto(T::LarghezzaPista, Text29.Text());
    ScriviRaggio(foglio, T::RaggioRullo2, Text11);
    foglio.ScriviTesto(T::DiametroInterno, Text14.Text());
    foglio.ScriviTesto(T::LarghezzaPista2, Text12.Text());
    foglio.ScriviTesto(T::DistanzaRulli, Text13.Text());
    // The contact kind is written as the number 1, 2 or 3 that the reader expects. If no option is
    // selected, the cell is left as it was.
    if (Option11.Value()) foglio.Scrivi(T::TipoContatto, 1);
    else if (Option12.Value()) foglio.Scrivi(T::TipoContatto, 2);
    else if (Option7.Value()) foglio.Scrivi(T::TipoContatto, 3);

    // The stale mark is written after every data cell, on each OK that finds the sheet.
    foglio.ScriviTesto(C::CellaStato, P::Stantio);
}
