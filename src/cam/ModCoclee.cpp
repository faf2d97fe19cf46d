// The variable-pitch feed screw: one turn at the start pitch, a zone in which the
// pitch goes linearly from the start pitch to the end pitch, one turn at the end
// pitch. The helix is sampled at every millimetre of the axis into the sheet and
// into the point file for VISI; a message then tells the designer how to build
// the screw from them.
#include "cam/ModCoclee.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "cam/CalcoloInterno.h"
#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"

namespace ModCoclee {

namespace {

constexpr long PrimaRiga = 6;
constexpr long UltimaRigaPulita = 10000;
constexpr long H = 8, M = 13, N = 14, O = 15;
constexpr double RigheDisponibili = static_cast<double>(spreadsheet::MaxRighe - PrimaRiga + 1);

struct Coclea {
    double passoIniziale;  // E5
    double passoFinale;    // E6
    double zonaVariabile;  // E7
    double raggioBase;     // E8
    double verso;          // E9
    double diametro;       // E13

    // The pitch at z: the start pitch up to 0, then linear over the variable zone,
    // then the end pitch. Without a variable zone nothing is divided by its length.
    double Passo(double z) const {
        if (z <= 0) return passoIniziale;
        if (z <= zonaVariabile)
            return passoIniziale + runtime::Quoziente(z * (passoFinale - passoIniziale), zonaVariabile);
        return passoFinale;
    }
    // The turns the helix makes from z = 0 to z, the integral of dz / p(z): with
    // the pitch at z itself instead, the groove of the variable zone would reach
    // twice the end pitch and kink where the zone ends. A pitch of 0 on the way is
    // a division by zero; a pitch that changes sign gives no helix (5).
    double Giri(double z) const {
        using namespace runtime;
        if (z <= 0) return Quoziente(z, passoIniziale);
        const double inZona = std::min(z, zonaVariabile);
        double giri;
        if (passoFinale == passoIniziale)
            giri = Quoziente(inZona, passoIniziale);
        else
            giri = -Prodotto(Quoziente(zonaVariabile, Differenza(passoFinale, passoIniziale)),
                             Logaritmo(Quoziente(passoIniziale, Passo(inZona))));
        if (z <= zonaVariabile) return giri;
        return Somma(giri, Quoziente(Differenza(z, zonaVariabile), passoFinale));
    }
    // The helix angle in degrees, 360 for every turn made from z = 0.
    double Angolo(double z) const { return runtime::Prodotto(verso * 360, Giri(z)); }
};

std::string Numero(double v) { return runtime::FormatoNumero(v, "#0.####"); }

} // namespace

void CalcolaCoclea() {
    const spreadsheet::Application app = spreadsheet::ApplicazioneInEsecuzione();
    app.ActiveWorkbook().Sheets("Calcolo ").Select();
    app.Calculation(spreadsheet::xlCalculationAutomatic);

    const auto leggi = [&](const char* cella) { return ModPrincipale::LeggiNumero(app, cella); };
    Coclea c;
    c.passoIniziale = leggi("E5");
    c.passoFinale = leggi("E6");
    c.zonaVariabile = leggi("E7");
    c.raggioBase = leggi("E8");
    c.verso = leggi("E9");
    c.diametro = leggi("E13");

    // One row and one line for every millimetre of the axis, from -E5 to E7 + E6:
    // a screw longer than the sheet below row 6 is refused before the sheet is
    // cleared or the file made, not after minutes at the sheet's last row.
    const double righe = std::floor(c.zonaVariabile + c.passoFinale + c.passoIniziale) + 1;
    if (!(righe <= RigheDisponibili)) {
        // The cell at fault is the longest of the three lengths.
        const std::pair<const char*, double> lunghezze[] = {
            {"E5", c.passoIniziale}, {"E6", c.passoFinale}, {"E7", c.zonaVariabile}};
        const auto& [cella, valore] = *std::max_element(std::begin(lunghezze), std::end(lunghezze),
                                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        ModPrincipale::RifiutaCalcolo("Calcolo non eseguito: coclea troppo lunga per il foglio",
                                      std::string(cella) + " = " + runtime::FormaGenerale(valore) + " (E5 + E6 + E7): " +
                                          ModPrincipale::Conteggio(righe, "righe di risultati", RigheDisponibili));
    }

    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    ModPrincipale::PulisciColonne(foglio, PrimaRiga, H, O, UltimaRigaPulita);
    foglio.Range("M2").Select();

    const int file = ModPrincipale::ApriUscita(ModPrincipale::UscitaDelFoglio(app, "_coclea_VISI.TXT"));
    // The number of point lines after this one, less one.
    runtime::StampaNumero(file, runtime::Int(runtime::Somma(runtime::Somma(c.passoIniziale, c.passoFinale),
                                                              c.zonaVariabile)));
    runtime::FineRiga(file);

    const double raggio = runtime::Somma(c.raggioBase, c.diametro / 2);
    const double fine = runtime::Somma(c.zonaVariabile, c.passoFinale);
    long riga = PrimaRiga;
    for (double z = -c.passoIniziale; z <= fine; z += 1) {
        const double radianti = ModLeggi::PiGreco * c.Angolo(z) / 180;
        const double x = runtime::Controllato(raggio * std::cos(radianti));
        const double y = runtime::Controllato(raggio * std::sin(radianti));
        foglio.Cells(riga, M).Value(x);
        foglio.Cells(riga, N).Value(y);
        foglio.Cells(riga, O).Value(z);
        runtime::StampaTesto(file, Numero(x));
        runtime::ProssimaZona(file);
        runtime::StampaTesto(file, Numero(y));
        runtime::ProssimaZona(file);
        runtime::StampaTesto(file, Numero(z));
        runtime::FineRiga(file);
        ++riga;
    }

    foglio.Range("M2").Select();
    app.Calculation(spreadsheet::xlCalculationAutomatic);
    runtime::ChiudiFile(file);
    // Always in Italian: the designer's instructions for the CAD system.
    ui::MsgBox("Estrudere il cilindro da z=" + runtime::FormaGenerale(c.zonaVariabile) + "\r\n" +
                   "Disegnare la sezione della bottiglia col centro su z= " + runtime::FormaGenerale(-c.passoIniziale),
               ui::vbOKOnly);
}

} // namespace ModCoclee
