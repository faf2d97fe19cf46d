// The plate-cam dialog's reader and writer: every control to and from its
// cell of "Calcolo ", one transfer at a time (TrasferimentoCelle.h).
#include "camdialogs/FormCammaPiana.h"

#include "camdialogs/CelleCalcolo.h"
#include "camdialogs/TrasferimentoCelle.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

using TrasferimentoCelle::Confronto;
using TrasferimentoCelle::FoglioDati;
namespace C = CelleCalcolo;
namespace Piana = CelleCalcolo::Piana;
namespace P = CelleCalcolo::Parole;

// Loading sets the controls in this order, and each setting runs its handler:
// the rules run while the kind, the geometry boxes and the rotation and unit
// options load; the contact type comes after the last rules pass, and the
// thickness, disc and channel boxes after the contact type, so they show the
// stored values whatever its handler did.
void FormCammaPiana::LeggiDatiDaExcel() {
    {
        // The sheet object lives only in this block. When it is not available no control changes,
        // but aggiornaDatiCAD below still runs.
        FoglioDati foglio;
        if (foglio.Disponibile()) {
            foglio.LeggiVoce(Piana::TipoPunteria, Combo1);
            foglio.LeggiTesto(C::NomeFunzioneCAD, TextNomeCAD);

            // Each Text1 box has a Change handler that reruns AggiornaRegole, so these six reads
            // rerun the rules six times on partly loaded values.
            foglio.LeggiTesto(Piana::GiriMinuto, Text1(1));
            foglio.LeggiTesto(Piana::PosizioneIniziale, Text1(4));
            foglio.LeggiTesto(Piana::RaggioRullo, Text1(3));
            foglio.LeggiTesto(Piana::Eccentricita, Text1(2));
            foglio.LeggiTesto(Piana::LunghezzaBilanciere, Text1(5));
            foglio.LeggiTesto(Piana::Interasse, Text1(6));

            const std::pair<const char*, ui::TextBox*> mozzi[] = {{Piana::SpessoreMozzo1, &TextS1},
                                                                  {Piana::DiametroMozzo1, &Textd1},
                                                                  {Piana::SpessoreMozzo2, &TextS2},
                                                                  {Piana::DiametroMozzo2, &Textd2},
                                                                  {Piana::DiametroForo, &Textdf}};
            // An empty hub cell leaves the box showing "0", so after a load the five hub boxes are
            // never empty; a filled cell is kept as read.
            for (auto [cella, box] : mozzi) {
                foglio.LeggiTesto(cella, *box);
                if (box->Text().empty()) box->SetText("0");
            }

            // Both spellings of millimetres select Option3; Option4 (degrees) is the option passed
            // for any other text.
            foglio.ScegliOpzione(Piana::UnitaSpostamento,
                                 {{P::Millimetri, &Option3}, {P::MillimetriTraParentesi, &Option3}}, Option4,
                                 Confronto::ComeSta);
            // Only the clockwise word is matched; any other text falls to anticlockwise, which is
            // also the word written when Option1 is off.
            foglio.ScegliOpzione(Piana::Verso, {{P::Orario, &Option1}}, Option2);
            foglio.ScegliOpzione(C::CoordinateNC, {{P::Polari, &Option5}}, Option6);

            foglio.LeggiTesto(Piana::RaggioFresa, Text2);
            foglio.LeggiTesto(Piana::LetteraAngolo, TextRosso);
            foglio.LeggiTesto(Piana::LetteraRaggio, TextFucsia);
            foglio.LeggiTesto(Piana::LetteraX, TextBlu);
            foglio.LeggiTesto(Piana::LetteraY, TextVerde);
            foglio.LeggiTesto(C::FileIntestazioneNC, Text6);
            foglio.LeggiTesto(C::FileChiusuraNC, Text10);
            foglio.LeggiTesto(C::PassoCalcolo, Text3);
            foglio.LeggiTesto(C::PassoVisualizzazione, Text5);

            foglio.LeggiSpunta(C::SpaziaturaPunti, P::Costante, Check1);
            foglio.LeggiTesto(C::FaseIniziale, Text8);
            // The initial lift is not read: the box always shows 0.
            Text7.SetText("0");

            // With no match, the primitive profile is chosen, while the freshly laid-out dialog
            // starts on the real outer profile.
            foglio.ScegliOpzione(Piana::ProfiloEsportato,
                                 {{P::Primitivo, &Option9}, {P::RealeEsterno, &Option11}, {P::RealeInterno, &Option10}},
                                 Option9);
            // The contact type is stored as a number: 2 selects the channel cam and any other
            // value the single surface, matching the 2 and 1 written on OK. Choosing Option15 runs
            // aggiornaDatiCAD, and choosing Option14 runs Option14_Click.
            foglio.ScegliOpzione(Piana::TipoContatto, {TrasferimentoCelle::SceltaNumero{2, &Option15}}, Option14);

            foglio.LeggiTesto(Piana::SpessoreCamma, TextH);
            foglio.LeggiTesto(Piana::DiametroDisco, TextD);
            foglio.LeggiTesto(Piana::ProfonditaCanale, Texth1);
        }
        // Runs even without the sheet, so the section shown and the channel fields follow the
        // contact option.
        aggiornaDatiCAD();
    }  // the sheet active before is selected again
    // The flag is cleared after every load attempt, whether or not the sheet was available.
    EditorLeggi::LeggiDaExcelAllaAttivazione = false;
}

void FormCammaPiana::ScriviDatiSuExcel() {
    {
        FoglioDati foglio;
        if (foglio.Disponibile()) {
            foglio.ScriviTesto(C::NomeFunzioneCAD, TextNomeCAD.Text());
            // The follower kind is shown translated (see RiempiListe) and written back in Italian,
            // so the cell does not depend on the display language.
            foglio.ScriviTesto(Piana::TipoPunteria, ModLingua::TraduciInItaliano(Combo1.Text()));

            foglio.ScriviTesto(Piana::GiriMinuto, Text1(1).Text());
            foglio.ScriviTesto(Piana::PosizioneIniziale, Text1(4).Text());
            foglio.ScriviTesto(Piana::RaggioRullo, Text1(3).Text());
            foglio.ScriviTesto(Piana::Eccentricita, Text1(2).Text());
            foglio.ScriviTesto(Piana::LunghezzaBilanciere, Text1(5).Text());
            foglio.ScriviTesto(Piana::Interasse, Text1(6).Text());

            // Only the plain millimetre word is written; the bracketed form is only accepted on
            // reading.
            foglio.ScriviTesto(Piana::UnitaSpostamento, Option4.Value() ? P::Gradi : P::Millimetri);
            foglio.ScriviTesto(Piana::Verso, Option1.Value() ? P::Orario : P::Antiorario);
            foglio.ScriviTesto(C::CoordinateNC, Option5.Value() ? P::Polari : P::Cartesiane);

            foglio.ScriviTesto(Piana::RaggioFresa, Text2.Text());
            foglio.ScriviTesto(Piana::LetteraAngolo, TextRosso.Text());
            foglio.ScriviTesto(Piana::LetteraRaggio, TextFucsia.Text());
            foglio.ScriviTesto(Piana::LetteraX, TextBlu.Text());
            foglio.ScriviTesto(Piana::LetteraY, TextVerde.Text());
            foglio.ScriviTesto(C::FileIntestazioneNC, Text6.Text());
            foglio.ScriviTesto(C::FileChiusuraNC, Text10.Text());
            foglio.ScriviTesto(C::PassoCalcolo, Text3.Text());
            foglio.ScriviTesto(C::PassoVisualizzazione, Text5.Text());
            // An unticked box writes the constant-spacing word; a ticked one writes the
            // notable-points word.
            foglio.ScriviTesto(C::SpaziaturaPunti,
                               Check1.Value() == ui::vbUnchecked ? P::Costante : P::EvidenziaPuntiNotevoli);

            // The three options are tested one by one; if none is set, the cell keeps its old
            // value.
            if (Option9.Value()) foglio.ScriviTesto(Piana::ProfiloEsportato, P::Primitivo);
            if (Option11.Value()) foglio.ScriviTesto(Piana::ProfiloEsportato, P::RealeEsterno);
            if (Option10.Value()) foglio.ScriviTesto(Piana::ProfiloEsportato, P::RealeInterno);

            foglio.ScriviTesto(C::FaseIniziale, Text8.Text());
            // The initial lift always holds "0": loading sets it, and its box is disabled in
            // Disponi.
            foglio.ScriviTesto(C::AlzataIniziale, Text7.Text());

            // The one check of the dialog: a channel deeper than the cam is
            // thick is told, and stored as it is.
            if (Option15.Value()) {
                // Compares the leading numbers of the two texts. Thickness "10" with depth "12"
                // gives 10 < 12 and the warning; equal values pass without it.
                foglio.Scrivi(Piana::TipoContatto, 2);
                if (runtime::NumeroIniziale(TextH.Text()) < runtime::NumeroIniziale(Texth1.Text()))
                    ui::MsgBox(ModLingua::Traduci("profondità solco > spessore camma", true), ui::vbExclamation);
            } else if (Option14.Value()) {
                // With a single surface, the channel depth is made equal to the thickness before
                // it is written; for example, thickness "8" makes depth "8". If neither option is
                // set, the contact-type cell is left as it was.
                foglio.Scrivi(Piana::TipoContatto, 1);
                Texth1.SetText(TextH.Text());
            }

            foglio.ScriviTesto(Piana::SpessoreCamma, TextH.Text());
            foglio.ScriviTesto(Piana::DiametroDisco, TextD.Text());
            foglio.ScriviTesto(Piana::ProfonditaCanale, Texth1.Text());
            foglio.ScriviTesto(Piana::SpessoreMozzo1, TextS1.Text());
            foglio.ScriviTesto(Piana::DiametroMozzo1, Textd1.Text());
            foglio.ScriviTesto(Piana::SpessoreMozzo2, TextS2.Text());
            foglio.ScriviTesto(Piana::DiametroMozzo2, Textd2.Text());
            foglio.ScriviTesto(Piana::DiametroForo, Textdf.Text());

            // The stale mark is written after every data cell.
            foglio.ScriviTesto(C::CellaStato, P::Stantio);
        }
    }  // the sheet active before is selected again
    // The rules rerun after the sheet is released, whether or not the sheet was available.
    AggiornaRegole();
}
