#include "export/ModXLS2DXF.h"

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "export/ListaPuntiDxf.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace ModXLS2DXF {

void EsportaSelezioneDXF() {
    try {
        const spreadsheet::Application excel = spreadsheet::ApplicazioneInEsecuzione();
        const spreadsheet::Range selezione = excel.Selection();
        if (selezione.Rows().Count() < 3 || selezione.Columns().Count() != 2) {
            ui::MsgBox(ModLingua::Traduci("Selezionare 2 colonne x almeno 3 righe"), ui::vbCritical, "Errore");
            return;
        }
        // The point list and the drawing take their names together, once the
        // drawing is made.
        runtime::CorsaUscite uscite;
        const ModPrincipale::NomeUscita lista = ModPrincipale::UscitaDiLavoro("centrale1-dxf.txt");
        const ModPrincipale::NomeUscita disegno = ModPrincipale::UscitaDelFoglio(excel, "_poligonale.dxf");

        // The cells come area after area, each row by row: every second value
        // closes a vertex; an odd last value has no partner and is left out.
        const int file = ModPrincipale::ApriUscita(lista);
        long contatore = 0;
        spreadsheet::Valore x;
        for (const spreadsheet::Range cella : selezione) {
            const spreadsheet::Valore valore = cella.Value();
            if (++contatore % 2 == 1) {
                x = valore;
                continue;
            }
            runtime::StampaRiga(file, ListaPuntiDxf::Riga(x));
            runtime::StampaRiga(file, ListaPuntiDxf::Riga(valore));
            runtime::StampaRiga(file, "0");
        }
        runtime::ChiudiFile(file);

        if (!ModPrincipale::PuntiSuDXF(lista.percorso, disegno.percorso, 1, disegno.regola)) return;
        uscite.Conferma();
        ui::MsgBox(ModLingua::Traduci("Ho scritto il file: ") + "\r\r" + disegno.percorso);
    } catch (const runtime::ErroreRuntime& e) {
        ListaPuntiDxf::Fallimento(runtime::StatoErrore::Da(e), true);
    }
}

} // namespace ModXLS2DXF
