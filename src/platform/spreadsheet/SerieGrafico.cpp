// The series of a chart sheet's XY chart.
#include <string>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Worksheet.h"

namespace spreadsheet {

using namespace dettaglio;

namespace {

// The reference as the chart keeps it: without "=", one area on a named sheet.
std::string RiferimentoSerie(const std::string& testo) {
    // Only a leading "=" is dropped. The rest must read as a reference that names its sheet and
    // holds exactly one area; otherwise a host error is raised, quoting the text as it was given.
    std::string_view r = testo;
    if (!r.empty() && r.front() == '=') r.remove_prefix(1);
    Riferimento rif;
    if (!LeggiRiferimento(r, &rif) || !rif.conFoglio || rif.aree.size() != 1)
        ErroreHost("The values of a series must be cells of a sheet: \"" + testo + "\"");
    return std::string(r);
}

} // namespace

// The series is looked up by its 1-based index each time it is used, so an index beyond the
// sheet's series raises an out-of-range error; with no sheet it goes to OggettoNonImpostato.
SerieGrafico& Series::Dati() const {
    if (!foglio_) OggettoNonImpostato();
    if (indice_ < 1 || indice_ > long(foglio_->serie.size())) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return foglio_->serie[indice_ - 1];
}

std::string Series::Name() const { return Dati().nome; }
void Series::Name(const std::string& nome) const { Dati().nome = nome; }
// The references are stored without "=" and given back with it; a series with none set gives an
// empty text.
std::string Series::XValues() const { return Dati().x.empty() ? std::string() : "=" + Dati().x; }
void Series::XValues(const std::string& riferimento) const { Dati().x = RiferimentoSerie(riferimento); }
std::string Series::Values() const { return Dati().y.empty() ? std::string() : "=" + Dati().y; }
void Series::Values(const std::string& riferimento) const { Dati().y = RiferimentoSerie(riferimento); }

long SeriesCollection::Count() const {
    if (!foglio_) OggettoNonImpostato();
    return long(foglio_->serie.size());
}

Series SeriesCollection::operator()(long indice) const {
    // Count checks that the sheet is set before the index is compared with it.
    if (indice < 1 || indice > Count()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return Series(cartella_, foglio_, indice);
}

Series SeriesCollection::NewSeries() const {
    if (!foglio_) OggettoNonImpostato();
    // The new series starts with an empty name and empty references, and sits last, at index
    // Count().
    foglio_->serie.push_back({});
    return Series(cartella_, foglio_, long(foglio_->serie.size()));
}

SeriesCollection Chart::SeriesCollection() const {
    if (!foglio_) OggettoNonImpostato();
    return spreadsheet::SeriesCollection(cartella_, foglio_);
}

} // namespace spreadsheet
