// The computation sheet: its cells read in the five ways of the computation, and
// the workbook's defined names.
#include "cam/CelleOpzione.h"
#include "cam/ModPrincipale.h"
#include "platform/os/PercorsoDaCella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ModWin32.h"

namespace ModPrincipale {
namespace {

// What the cell held, for the description of an error that names it.
std::string Contenuto(const spreadsheet::Valore& v) {
    // An error value is shown by its error text; any other value as its text, shortened by
    // runtime::Accorciato and put in quotes.
    if (v.IsError()) return spreadsheet::TestoErrore(v.Errore());
    return "\"" + runtime::Accorciato(v.ComeTesto()) + "\"";
}

// The description is the standard one for numero, with the cell and its content appended only when
// a cell address is given, so callers without an address raise the bare error.
[[noreturn]] void ErroreCella(int numero, const std::string& cella, const spreadsheet::Valore& v) {
    std::string descrizione = runtime::DescrizioneErrore(numero);
    if (!cella.empty()) descrizione += " (cell " + cella + ": " + Contenuto(v) + ")";
    runtime::Solleva(numero, descrizione);
}

// Empty gives 0, a number itself, a boolean -1 for true and 0 for false, and a text the number
// runtime::LeggeComeNumero reads from it; an error value or unreadable text falls through to a
// type mismatch naming the cell.
double NumeroDi(const spreadsheet::Valore& v, const std::string& cella) {
    double numero = 0;
    switch (v.TipoValore()) {
    case spreadsheet::Valore::Tipo::Vuoto: return 0.0;
    case spreadsheet::Valore::Tipo::Numero: return v.Numero();
    case spreadsheet::Valore::Tipo::Booleano: return v.Booleano() ? -1.0 : 0.0;
    case spreadsheet::Valore::Tipo::Testo:
        if (runtime::LeggeComeNumero(v.Testo(), &numero)) return numero;
        break;
    case spreadsheet::Valore::Tipo::Errore: break;
    }
    ErroreCella(runtime::ErrTipoNonCorrispondente, cella, v);
}

// Only an error value is refused; every other value, empty included, is returned as text.
std::string TestoDi(const spreadsheet::Valore& v, const std::string& cella) {
    if (v.IsError()) ErroreCella(runtime::ErrTipoNonCorrispondente, cella, v);
    return v.ComeTesto();
}

spreadsheet::Valore Cella(const spreadsheet::Application& App, const std::string& cella) {
    return App.Range(cella).Value();
}

} // namespace

// The held value is converted only when asked for, so a bad cell raises at the point of use, still
// naming its address.
double ValoreCella::Numero() const { return NumeroDi(valore_, cella_); }

std::string ValoreCella::Testo() const { return TestoDi(valore_, cella_); }

void ValoreCella::Solleva(int numero) const { ErroreCella(numero, cella_, valore_); }

// A program with an entry and a file gives that file's path; an unknown name, or one without a
// file, is returned unchanged.
std::string ContestoCalcolo::CorpoNC(const std::string& finale) const {
    auto it = ProgrammiNC.find(finale);
    return it == ProgrammiNC.end() || !it->second.file ? finale : it->second.file->Percorso();
}

double LeggiNumero(const spreadsheet::Application& App, const std::string& Cella) {
    return NumeroDi(ModPrincipale::Cella(App, Cella), Cella);
}

int16_t LeggiIntero(const spreadsheet::Application& App, const std::string& Cella) {
    const spreadsheet::Valore v = ModPrincipale::Cella(App, Cella);
    const double numero = NumeroDi(v, Cella);
    const double arrotondato = runtime::ArrotondaPari(numero);
    if (arrotondato < -32768 || arrotondato > 32767) ErroreCella(runtime::ErrOverflow, Cella, v);
    return static_cast<int16_t>(arrotondato);
}

ValoreCella LeggiTenuto(const spreadsheet::Application& App, const std::string& Cella) {
    return ValoreCella(ModPrincipale::Cella(App, Cella), Cella);
}

std::string LeggiTesto(const spreadsheet::Application& App, const std::string& Cella) {
    return TestoDi(ModPrincipale::Cella(App, Cella), Cella);
}

// Relative paths are taken from the workbook's folder: "/home/u/c.xlsx" gives "/home/u", "/c.xlsx"
// gives "/", and a name without any "/" gives the working folder.
std::string PercorsoDaCella(const spreadsheet::Application& App, const std::string& Cella, const std::string& Testo,
                            bool perScrivere) {
    const std::string nome = App.ActiveWorkbook().FullName();
    const auto barra = nome.rfind('/');
    const std::string cartella =
        barra == std::string::npos ? ModWin32::CartellaLavoro : (barra == 0 ? "/" : nome.substr(0, barra));
    return os::PercorsoDaCella(Testo, cartella, Cella, perScrivere);
}

// A cell that TestoVuoto counts as empty gives an empty name; otherwise the text is required, so
// an error value raises.
std::string LeggiNome(const spreadsheet::Application& App, const std::string& Cella) {
    const spreadsheet::Valore v = ModPrincipale::Cella(App, Cella);
    return TestoVuoto(v) ? std::string() : TestoDi(v, Cella);
}

std::string LeggiPercorso(const spreadsheet::Application& App, const std::string& Cella, bool perScrivere) {
    return PercorsoDaCella(App, Cella, LeggiNome(App, Cella), perScrivere);
}

// The output carries the cell address as its rule.
NomeUscita UscitaDaCella(const spreadsheet::Application& App, const std::string& Cella) {
    return {LeggiPercorso(App, Cella), Cella};
}

// Non-text values are handed back as read; a text naming a path is checked now, so a bad path
// raises here rather than when the value is used.
ValoreCella LeggiPercorsoTenuto(const spreadsheet::Application& App, const std::string& Cella) {
    ValoreCella tenuto = LeggiTenuto(App, Cella);
    if (!tenuto.Valore().IsTesto()) return tenuto;
    // A formula giving "" or a text of blanks names no file: the cell counts as empty.
    if (TestoVuoto(tenuto.Valore())) return ValoreCella(spreadsheet::Valore(), Cella);
    // Called for its checks alone; the resolved path is discarded.
    PercorsoDaCella(App, Cella, tenuto.Valore().Testo(), false);
    return tenuto;
}

// A number is taken as is; anything else goes through its text, from which runtime::NumeroIniziale
// reads the number, and an error value raises.
double LeggiNumeroIniziale(const spreadsheet::Application& App, const std::string& Cella) {
    const spreadsheet::Valore v = ModPrincipale::Cella(App, Cella);
    if (v.IsNumero()) return v.Numero();
    return runtime::NumeroIniziale(TestoDi(v, Cella));
}

std::string Indirizzo(long Riga, long Colonna) { return spreadsheet::IndirizzoCella(Riga, Colonna); }

// The address is built only when the value needs converting.
double NumeroDellaCella(spreadsheet::Valore Valore, long Riga, long Colonna) {
    if (Valore.IsNumero()) return Valore.Numero();
    return NumeroDi(Valore, Indirizzo(Riga, Colonna));
}

double NumeroDellaCella(const spreadsheet::Worksheet& Foglio, long Riga, long Colonna) {
    return NumeroDellaCella(Foglio.Cells(Riga, Colonna).Value(), Riga, Colonna);
}

bool HaNome(const spreadsheet::Application& App, const std::string& Nome) {
    bool trovato = false;
    ValoreNome(App, Nome, &trovato);
    return trovato;
}

// Defined names are searched from 1 to Count, ignoring case, and the first match wins; its
// reference loses a leading "=" and only the top-left cell of the area is read, its address going
// to cella when given. trovato must not be null.
spreadsheet::Valore ValoreNome(const spreadsheet::Application& App, const std::string& Nome, bool* trovato,
                               std::string* cella) {
    *trovato = false;
    const spreadsheet::Workbook cartella = App.ActiveWorkbook();
    const spreadsheet::Nomi nomi = cartella.Names();
    for (long i = 1; i <= nomi.Count(); ++i) {
        const spreadsheet::NomeDefinito nome = nomi.Item(i);
        if (!runtime::UgualeSenzaMaiuscole(nome.Name(), Nome)) continue;
        *trovato = true;
        std::string riferimento = nome.RefersTo();
        if (!riferimento.empty() && riferimento.front() == '=') riferimento.erase(0, 1);
        const spreadsheet::Range area = App.Range(riferimento);
        if (cella != nullptr) *cella = Indirizzo(area.Row(), area.Column());
        return area.Worksheet().Cells(area.Row(), area.Column()).Value();
    }
    // No name matched: trovato stays false and the value is empty.
    return {};
}

} // namespace ModPrincipale
