/*
 * Implements the workbook handle and its defined names over a shared Cartella. Every call first
 * checks that the handle is bound, then reads or changes the shared model directly. Sheet
 * collections are built on each call as Fogli views filtered by kind. Saving brings the model up
 * to date with Aggiorna before ScriviXlsx writes it, and SaveAs records the new path and name only
 * after the write returns.
 */
#include "platform/spreadsheet/Workbook.h"

#include <filesystem>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Xlsx.h"

namespace spreadsheet {

using namespace dettaglio;

// ---- Names ----

long Nomi::Count() const {
    if (!cartella_) OggettoNonImpostato();
    return long(cartella_->nomi.size());
}

NomeDefinito Nomi::operator()(const std::string& nome) const {
    if (!cartella_) OggettoNonImpostato();
    const VoceNome* v = cartella_->TrovaNome(nome);
    if (!v) ErroreHost("Application-defined or object-defined error");
    return NomeDefinito(v->NomeMostrato(), v->riferimento);
}

NomeDefinito Nomi::Item(long indice) const {
    if (!cartella_) OggettoNonImpostato();
    // Positions count from 1 over all entries of nomi, sheet-scoped names included. Index 0 or
    // Count()+1 raises the out-of-range error.
    if (indice < 1 || indice > Count()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    const VoceNome& v = cartella_->nomi[indice - 1];
    return NomeDefinito(v.NomeMostrato(), v.riferimento);
}

NomeDefinito Nomi::Add(const std::string& nomeDato, const std::string& riferimento) const {
    if (!cartella_) OggettoNonImpostato();
    const std::string nome = runtime::Utf8Sano(nomeDato);
    Rettangolo r;
    // A name is refused when it is empty, holds a space or a formula punctuation mark, starts with
    // a digit, or reads as a cell rectangle such as "A1" or "B2:C3".
    bool valido = !nome.empty() && nome.find_first_of(" !'\"=,;:()") == std::string::npos && TestoPerAttributo(nome) &&
                  !(nome[0] >= '0' && nome[0] <= '9') && !LeggiRettangolo(nome, &r);
    if (!valido) ErroreHost("The name that you entered is not valid: \"" + nome + "\"");
    std::string testo = riferimento;
    // The "=" is added only when it is missing, so "Foglio1!$A$1" and "=Foglio1!$A$1" store the
    // same text; the parse below reads what follows it.
    if (testo.empty() || testo.front() != '=') testo.insert(testo.begin(), '=');
    Riferimento rif;
    if (!LeggiRiferimento(std::string_view(testo).substr(1), &rif) || !rif.conFoglio)
        ErroreHost("The reference of a name must be a sheet and cells: \"" + riferimento + "\"");
    // Only workbook-level names (no foglio) are matched, ignoring case. A match keeps its stored
    // spelling and takes the new reference, so adding "LEGGE" over "legge" returns "legge".
    for (VoceNome& v : cartella_->nomi) {
        if (!v.foglio && runtime::UgualeSenzaMaiuscole(v.nome, nome)) {
            v.riferimento = testo;
            cartella_->Modificata();
            return NomeDefinito(v.nome, v.riferimento);
        }
    }
    cartella_->nomi.push_back({nome, testo});
    cartella_->Modificata();
    return NomeDefinito(nome, testo);
}

// ---- Workbook ----

Cartella& Workbook::Controlla() const {
    if (!cartella_) OggettoNonImpostato();
    return *cartella_;
}

std::string Workbook::Name() const { return Controlla().nome; }

std::string Workbook::FullName() const {
    const Cartella& c = Controlla();
    // A workbook never saved has an empty path, so FullName falls back to its name.
    return c.percorso.empty() ? c.nome : c.percorso;
}

Fogli Workbook::Sheets() const {
    Controlla();
    return Fogli(cartella_, Fogli::Tipo::Tutti);
}
Worksheet Workbook::Sheets(const std::string& nome) const { return Sheets()(nome); }
Worksheet Workbook::Sheets(long indice) const { return Sheets()(indice); }

Fogli Workbook::Worksheets() const {
    Controlla();
    return Fogli(cartella_, Fogli::Tipo::FogliDiLavoro);
}
Worksheet Workbook::Worksheets(const std::string& nome) const { return Worksheets()(nome); }
Worksheet Workbook::Worksheets(long indice) const { return Worksheets()(indice); }

Fogli Workbook::Charts() const {
    Controlla();
    return Fogli(cartella_, Fogli::Tipo::Grafici);
}

Chart Workbook::Charts(const std::string& nome) const {
    // Charts()(nome) raises for a missing name or a worksheet, so the Chart always wraps a chart
    // sheet.
    Worksheet f = Charts()(nome);
    return Chart(cartella_, f.Dati());
}

Nomi Workbook::Names() const {
    Controlla();
    return Nomi(cartella_);
}

NomeDefinito Workbook::Names(const std::string& nome) const { return Names()(nome); }

void Workbook::Save() const {
    Cartella& c = Controlla();
    if (c.percorso.empty())
        ErroreHost("The workbook \"" + c.nome + "\" has never been saved: it needs a file name (SaveAs)");
    c.Aggiorna();
    // Passing true makes the write follow a link at the path instead of replacing it.
    ScriviXlsx(c, c.percorso, true);
}

void Workbook::SaveAs(const std::string& percorso) const {
    Cartella& c = Controlla();
    if (percorso.empty()) ErroreHost("SaveAs needs a file name");
    std::error_code ec;
    // absolute plus lexically_normal turns a relative path with "." or ".." into one absolute
    // path, so that filename() below yields just the file's name.
    std::filesystem::path assoluto = std::filesystem::absolute(percorso, ec);
    if (ec) ErroreHost("Cannot save the workbook as \"" + percorso + "\": " + ec.message());
    assoluto = assoluto.lexically_normal();
    c.Aggiorna();
    ScriviXlsx(c, assoluto.string());
    // Path and name change only after ScriviXlsx returns; a failed write raises first and leaves
    // both as they were.
    c.percorso = assoluto.string();
    c.nome = assoluto.filename().string();
}

bool Workbook::PrecisionAsDisplayed() const { return Controlla().precisioneVisualizzata; }

void Workbook::PrecisionAsDisplayed(bool v) const { Controlla().precisioneVisualizzata = v; }

} // namespace spreadsheet
