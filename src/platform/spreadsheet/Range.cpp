/*
 * Implements the formatting objects and the operations of a range over its sheet's cell areas.
 * Font and Interior read a style from the top-left cell of the first area, and write by applying
 * one style edit to every rectangle. Range reads and writes values and formulas, asking the
 * workbook to update a cell before reading it. It also moves areas with Offset, counts cells, and
 * walks its cells with an iterator that goes area by area, row by row. Most members raise first
 * when no sheet is set.
 */
#include "platform/spreadsheet/Range.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Worksheet.h"

namespace spreadsheet {

using namespace dettaglio;

namespace {

// The style of the first area's top-left cell; reads over several cells report only this one.
Stile StilePrimaCella(const Foglio& f, const AreeRange& aree) {
    return f.StileIn(aree.front().riga1, aree.front().colonna1);
}

// Raises when the sheet is unset, before any rectangle is touched; the same edit then goes to each
// rectangle in turn.
void Modifica(Foglio* f, const AreeRange& aree, const std::function<void(Stile&)>& m) {
    if (!f) OggettoNonImpostato();
    for (const Rettangolo& r : aree) f->ModificaStile(r, m);
}

} // namespace

// ---- Font and Interior ----

bool Font::Bold() const {
    if (!foglio_) OggettoNonImpostato();
    return StilePrimaCella(*foglio_, aree_).grassetto;
}

void Font::Bold(bool grassetto) const {
    Modifica(foglio_, aree_, [grassetto](Stile& s) { s.grassetto = grassetto; });
}

int Font::ColorIndex() const {
    if (!foglio_) OggettoNonImpostato();
    return StilePrimaCella(*foglio_, aree_).coloreCarattere;
}

void Font::ColorIndex(int indice) const {
    // Setting 0 stores automatic, so reading it back gives xlColorIndexAutomatic, not 0.
    if (indice == 0) indice = xlColorIndexAutomatic;
    if (indice != xlColorIndexAutomatic && (indice < 1 || indice > 56))
        ErroreHost("Unable to set the ColorIndex property of the Font class");
    Modifica(foglio_, aree_, [indice](Stile& s) { s.coloreCarattere = indice; });
}

int Interior::ColorIndex() const {
    if (!foglio_) OggettoNonImpostato();
    const Stile s = StilePrimaCella(*foglio_, aree_);
    // Without a pattern the cell shows no fill, so xlColorIndexNone is reported whatever colour is
    // stored.
    return s.motivo == xlPatternNone ? xlColorIndexNone : s.coloreInterno;
}

void Interior::ColorIndex(int indice) const {
    // Automatic means no fill for an interior, so the edit below also clears the pattern.
    if (indice == xlColorIndexAutomatic) indice = xlColorIndexNone;
    if (indice != xlColorIndexNone && (indice < 1 || indice > 56))
        ErroreHost("Unable to set the ColorIndex property of the Interior class");
    Modifica(foglio_, aree_, [indice](Stile& s) {
        s.coloreInterno = indice;
        // A colour on a cell with no pattern brings a solid pattern so that it shows; an existing
        // solid pattern stays.
        if (indice == xlColorIndexNone) s.motivo = xlPatternNone;
        else if (s.motivo == xlPatternNone) s.motivo = xlPatternSolid;
    });
}

int Interior::Pattern() const {
    if (!foglio_) OggettoNonImpostato();
    return StilePrimaCella(*foglio_, aree_).motivo;
}

void Interior::Pattern(int motivo) const {
    if (motivo != xlPatternSolid && motivo != xlPatternNone)
        ErroreHost("Unable to set the Pattern property of the Interior class");
    Modifica(foglio_, aree_, [motivo](Stile& s) {
        s.motivo = motivo;
        // Dropping the pattern also drops the colour, so a later colour brings a solid pattern
        // back.
        if (motivo == xlPatternNone) s.coloreInterno = xlColorIndexNone;
    });
}

// ---- Range ----

Range::Range(std::shared_ptr<Cartella> c, Foglio* f, AreeRange aree)
    : cartella_(std::move(c)), foglio_(f), aree_(std::move(aree)) {}

void Range::Controlla() const {
    if (!foglio_) OggettoNonImpostato();
}

Valore Range::Value() const {
    Controlla();
    // Count spans all areas, so two one-cell areas raise type mismatch (13) too.
    if (Count() != 1) runtime::Solleva(runtime::ErrTipoNonCorrispondente);
    // Lets the workbook update the cell first, so a formula's result is current before it is read.
    cartella_->AggiornaCella(*foglio_, aree_[0].riga1, aree_[0].colonna1);
    return foglio_->ValoreIn(aree_[0].riga1, aree_[0].colonna1);
}

void Range::Value(const Valore& v) const {
    Controlla();
    // Converted once before any cell is written, so every cell stores the same value.
    Valore da = ValoreDaScrivere(v);
    for (const Rettangolo& r : aree_) {
        // An empty value clears whole rectangles instead of writing cell by cell.
        if (da.IsEmpty()) {
            foglio_->CancellaContenuto(r);
            continue;
        }
        for (long riga = r.riga1; riga <= r.riga2; ++riga)
            for (long colonna = r.colonna1; colonna <= r.colonna2; ++colonna) foglio_->ImpostaValore(riga, colonna, da);
    }
}

std::string Range::Formula() const {
    Controlla();
    if (Count() != 1) runtime::Solleva(runtime::ErrTipoNonCorrispondente);
    // A stored formula gives its own text; otherwise the value is rendered as text below.
    if (const formule::Formula* f = foglio_->FormulaIn(aree_[0].riga1, aree_[0].colonna1)) return f->testo;
    const Valore v = foglio_->ValoreIn(aree_[0].riga1, aree_[0].colonna1);
    switch (v.TipoValore()) {
    case Valore::Tipo::Vuoto: return {};
    case Valore::Tipo::Numero: return runtime::FormaGenerale(v.Numero());
    case Valore::Tipo::Testo: return v.Testo();
    case Valore::Tipo::Booleano: return v.Booleano() ? "TRUE" : "FALSE";
    case Valore::Tipo::Errore: return TestoErrore(v.Errore());
    }
    return {};
}

void Range::Formula(const std::string& formulaData) const {
    Controlla();
    // A formula is a text of the workbook: UTF-8, as the cells' texts.
    const std::string formula = runtime::Utf8Sano(formulaData);
    // Leading spaces are skipped when looking for "="; text without it, or only spaces, goes
    // through Value, e.g. " 12".
    std::size_t primo = formula.find_first_not_of(' ');
    if (primo == std::string::npos || formula[primo] != '=') {
        Value(Valore(formula));
        return;
    }
    std::shared_ptr<const formule::Formula> base;
    try {
        // Compiled once; a syntax error becomes a host error before any cell changes.
        base = formule::Compila(formula);
    } catch (const formule::ErroreSintassi& e) {
        ErroreHost(std::string("The formula contains an error: ") + e.what());
    }
    const bool manuale = cartella_->calcolo->modo == xlCalculationManual;
    // The first area's top-left cell is the origin for every area: writing to B2:B3, B3 gets the
    // text shifted by one row and zero columns.
    const Rettangolo& origine = aree_[0];
    for (const Rettangolo& r : aree_) {
        for (long riga = r.riga1; riga <= r.riga2; ++riga) {
            for (long colonna = r.colonna1; colonna <= r.colonna2; ++colonna) {
                // As filling a formula over a range does: relative references follow the cell.
                auto f = base;
                if (riga != origine.riga1 || colonna != origine.colonna1)
                    f = formule::Compila(formule::Sposta(base->testo, riga - origine.riga1, colonna - origine.colonna1));
                foglio_->ImpostaFormula(riga, colonna, f);
                // Manual calculation still calculates the cell just written.
                if (manuale) cartella_->CalcolaCella(*foglio_, riga, colonna);
            }
        }
    }
}

void Range::ClearContents() const {
    Controlla();
    for (const Rettangolo& r : aree_) foglio_->CancellaContenuto(r);
}

void Range::Select() const {
    Controlla();
    // Only a sheet that is active can take a selection.
    if (!FoglioAttivo(*foglio_)) ErroreHost("Select method of Range class failed");
    // All areas become the selection, replacing the previous one.
    foglio_->selezione = aree_.Vettore();
}

Range Range::Offset(long righe, long colonne) const {
    Controlla();
    // Works on a copy, so this range is unchanged; any moved area off the sheet raises, e.g. A1
    // moved by -1 row gives row 0.
    std::vector<Rettangolo> nuove = aree_.Vettore();
    for (Rettangolo& r : nuove) {
        r.riga1 += righe;
        r.riga2 += righe;
        r.colonna1 += colonne;
        r.colonna2 += colonne;
        if (r.riga1 < 1 || r.riga2 > MaxRighe || r.colonna1 < 1 || r.colonna2 > MaxColonne)
            ErroreHost("Application-defined or object-defined error");
    }
    return Range(cartella_, foglio_, std::move(nuove));
}

long Range::Row() const {
    Controlla();
    return aree_[0].riga1;
}

long Range::Column() const {
    Controlla();
    return aree_[0].colonna1;
}

Range::Conteggio Range::Rows() const {
    Controlla();
    // Only the first area counts here, while Count spans every area.
    return {aree_[0].Righe()};
}

Range::Conteggio Range::Columns() const {
    Controlla();
    return {aree_[0].Colonne()};
}

long Range::Count() const {
    Controlla();
    long n = 0;
    // A1:B3 plus D1 gives 3×2 + 1 = 7.
    for (const Rettangolo& r : aree_) n += r.Righe() * r.Colonne();
    return n;
}

Font Range::Font() const {
    Controlla();
    return spreadsheet::Font(cartella_, foglio_, aree_);
}

Interior Range::Interior() const {
    Controlla();
    return spreadsheet::Interior(cartella_, foglio_, aree_);
}

Worksheet Range::Worksheet() const {
    Controlla();
    return spreadsheet::Worksheet(cartella_, foglio_);
}

Range::Iteratore Range::begin() const {
    // An unset or empty range iterates nothing and does not raise.
    if (!foglio_ || aree_.empty()) return end();
    return Iteratore(this, 0, aree_[0].riga1, aree_[0].colonna1);
}

// The end position is area index equal to the area count, with row and column 0, which operator++
// reaches after the last cell.
Range::Iteratore Range::end() const { return Iteratore(this, aree_.size(), 0, 0); }

Range Range::Iteratore::operator*() const {
    // Each cell is a new one-cell range on the same workbook and sheet.
    return Range(r_->cartella_, r_->foglio_, {Rettangolo{riga_, colonna_, riga_, colonna_}});
}

Range::Iteratore& Range::Iteratore::operator++() {
    const Rettangolo& a = r_->aree_[area_];
    // Column first, then the next row at the left edge, then the next area's top-left: A1:B2 gives
    // A1, B1, A2, B2.
    if (++colonna_ <= a.colonna2) return *this;
    colonna_ = a.colonna1;
    if (++riga_ <= a.riga2) return *this;
    if (++area_ < r_->aree_.size()) {
        riga_ = r_->aree_[area_].riga1;
        colonna_ = r_->aree_[area_].colonna1;
    } else {
        // Zeroing row and column matches end(), so the equality test stops the loop.
        riga_ = colonna_ = 0;
    }
    return *this;
}

} // namespace spreadsheet
