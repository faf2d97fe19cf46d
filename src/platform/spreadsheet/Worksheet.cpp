/*
 * Implements sheet handles, the Fogli collection, and the chart and axis handles of a chart sheet.
 * A Worksheet pairs the shared workbook with a raw Foglio pointer: Controlla checks that pointer,
 * and Celle also refuses chart sheets before any cell member runs. Fogli filters the workbook's
 * sheets by its Tipo through Appartiene, so counting, indexing by position and iteration see the
 * same subset in workbook order. Ranges are built from rectangles of 1-based rows and columns.
 */
#include "platform/spreadsheet/Worksheet.h"

#include <algorithm>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Modello.h"

namespace spreadsheet {

using namespace dettaglio;

// ---- Worksheet ----

Range dettaglio::UnaCella(const std::shared_ptr<Cartella>& c, Foglio& f, long riga, long colonna) {
    if (f.grafico) NonSupportato();
    // Cells(0, 1), or a column past MaxColonne, raises instead of making a range.
    if (riga < 1 || riga > MaxRighe || colonna < 1 || colonna > MaxColonne)
        ErroreHost("Application-defined or object-defined error");
    return spreadsheet::Range(c, &f, Rettangolo{riga, colonna, riga, colonna});
}

Foglio& Worksheet::Controlla() const {
    if (!foglio_) OggettoNonImpostato();
    return *foglio_;
}

Foglio& Worksheet::Celle() const {
    Foglio& f = Controlla();
    if (f.grafico) NonSupportato();
    return f;
}

std::string Worksheet::Name() const { return Controlla().nome; }

bool Worksheet::IsChartSheet() const { return Controlla().grafico; }

void Worksheet::Select() const {
    Foglio& f = Controlla();
    auto app = f.cartella->applicazione.lock();
    // The application is held weakly. Select fails when it is gone or when this sheet's workbook
    // is not the active one.
    if (!app || app->attiva.get() != f.cartella) ErroreHost("Select method of Worksheet class failed");
    dettaglio::Cartella& c = *f.cartella;
    // The sheet is found by pointer, so foglioAttivo becomes its 0-based position among all
    // sheets, chart sheets included.
    for (std::size_t i = 0; i < c.fogli.size(); ++i)
        if (c.fogli[i].get() == &f) c.foglioAttivo = i;
}

Range Worksheet::Range(const std::string& indirizzo) const {
    Foglio& f = Celle();
    Riferimento rif;
    if (!LeggiRiferimento(indirizzo, &rif)) ErroreHost("Method 'Range' of object '_Worksheet' failed: \"" + indirizzo + "\"");
    // A sheet prefix is accepted only when it names this sheet, ignoring case. Without a prefix,
    // the address applies here.
    if (rif.conFoglio && !runtime::UgualeSenzaMaiuscole(rif.foglio, f.nome))
        ErroreHost("Method 'Range' of object '_Worksheet' failed: \"" + indirizzo + "\" is on another sheet");
    return spreadsheet::Range(cartella_, &f, std::move(rif.aree));
}

Range Worksheet::Range(const spreadsheet::Range& primo, const spreadsheet::Range& ultimo) const {
    Foglio& f = Celle();
    if (!primo || !ultimo) OggettoNonImpostato();
    if (primo.Worksheet().Dati() != &f || ultimo.Worksheet().Dati() != &f)
        ErroreHost("Method 'Range' of object '_Worksheet' failed: the cells are on another sheet");
    // Only the first area of each range counts. Range(A1:B2, D5) spans rows 1 to 5 and columns 1
    // to 4, giving A1:D5.
    const Rettangolo a = primo.Aree().front();
    const Rettangolo b = ultimo.Aree().front();
    Rettangolo r{std::min(a.riga1, b.riga1), std::min(a.colonna1, b.colonna1), std::max(a.riga2, b.riga2),
                 std::max(a.colonna2, b.colonna2)};
    return spreadsheet::Range(cartella_, &f, r);
}

// Controlla rather than Celle: UnaCella refuses a chart sheet itself.
Range Worksheet::Cells(long riga, long colonna) const { return UnaCella(cartella_, Controlla(), riga, colonna); }

Range Worksheet::Columns(const std::string& colonne) const {
    Foglio& f = Celle();
    Rettangolo r;
    // Any digit is rejected first, so only column letters such as "A:C" or "E" reach
    // LeggiRettangolo, which reads them as whole columns.
    bool soloLettere = colonne.find_first_of("0123456789") == std::string::npos;
    if (!soloLettere || !LeggiRettangolo(colonne, &r, true)) ErroreHost("Method 'Columns' of object '_Worksheet' failed");
    return spreadsheet::Range(cartella_, &f, r);
}

Range Worksheet::UsedRange() const {
    Foglio& f = Celle();
    return spreadsheet::Range(cartella_, &f, f.AreaUsata());
}

// ---- Chart and Axis ----

namespace {

Asse& AsseDi(Foglio* f, int quale) {
    if (!f) OggettoNonImpostato();
    // quale is 1 or 2, as Chart::Axes checks, and selects assi[0] or assi[1].
    return f->assi[quale - 1];
}

} // namespace

double Axis::MinimumScale() const { return AsseDi(foglio_, quale_).minimo.value_or(0); }
void Axis::MinimumScale(double v) const { AsseDi(foglio_, quale_).minimo = v; }
double Axis::MaximumScale() const { return AsseDi(foglio_, quale_).massimo.value_or(0); }
void Axis::MaximumScale(double v) const { AsseDi(foglio_, quale_).massimo = v; }
double Axis::MajorUnit() const { return AsseDi(foglio_, quale_).unitaPrincipale.value_or(0); }
void Axis::MajorUnit(double v) const {
    // The negated test also rejects NaN, because every comparison with NaN is false.
    if (!(v > 0)) ErroreHost("Unable to set the MajorUnit property of the Axis class");
    AsseDi(foglio_, quale_).unitaPrincipale = v;
}

std::string Chart::Name() const {
    if (!foglio_) OggettoNonImpostato();
    return foglio_->nome;
}

Axis Chart::Axes(int tipo) const {
    if (!foglio_) OggettoNonImpostato();
    if (tipo != xlCategory && tipo != xlValue) ErroreHost("Method 'Axes' of object '_Chart' failed");
    return Axis(cartella_, foglio_, tipo);
}

// ---- Fogli ----

bool Fogli::Appartiene(const Foglio& f) const {
    switch (tipo_) {
    case Tipo::Tutti: return true;
    case Tipo::FogliDiLavoro: return !f.grafico;
    case Tipo::Grafici: return f.grafico;
    }
    return false;
}

long Fogli::Count() const {
    if (!cartella_) OggettoNonImpostato();
    long n = 0;
    for (const auto& f : cartella_->fogli)
        if (Appartiene(*f)) ++n;
    return n;
}

Worksheet Fogli::operator()(long indice) const {
    if (!cartella_) OggettoNonImpostato();
    long n = 0;
    for (const auto& f : cartella_->fogli)
        if (Appartiene(*f) && ++n == indice) return Worksheet(cartella_, f.get());
    runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
}

Worksheet Fogli::operator()(const std::string& nome) const {
    if (!cartella_) OggettoNonImpostato();
    Foglio* f = cartella_->TrovaFoglio(nome);
    // A sheet that exists but is of the other kind raises the same error as a missing one.
    if (!f || !Appartiene(*f)) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return Worksheet(cartella_, f);
}

Worksheet Fogli::Add(const std::string& nomeDato) const {
    if (!cartella_) OggettoNonImpostato();
    const std::string nome = runtime::Utf8Sano(nomeDato);
    if (!NomeFoglioValido(nome)) ErroreHost("Not a valid sheet name: \"" + nome + "\"");
    // Names are checked against every sheet of the workbook, whatever kind the collection holds.
    if (cartella_->TrovaFoglio(nome)) ErroreHost("That sheet name is already taken: \"" + nome + "\"");
    // The kind comes from the collection: Add on Charts makes a chart sheet, and Add on Sheets or
    // Worksheets makes a worksheet.
    Foglio& f = cartella_->AggiungiFoglio(nome, tipo_ == Tipo::Grafici);
    // Formulas that named a sheet of this name read it from now on.
    cartella_->Modificata();
    return Worksheet(cartella_, &f);
}

} // namespace spreadsheet
