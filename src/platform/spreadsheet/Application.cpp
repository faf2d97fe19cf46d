/*
 * Handles over one shared StatoApplicazione: Window, Finestre, CartelleDiLavoro and Application
 * each hold a shared_ptr to it (a Window also holds its workbook), so every copy reads and changes
 * the same list of open workbooks, the same active workbook and the same calculation settings.
 * Adding or opening a workbook builds a Cartella bound to the shared calculation state, fills it
 * from a file when asked, and then activates it. Range, Cells, Selection, ActiveSheet and
 * ActiveChart all resolve the active sheet of the active workbook through FoglioAttivoDi. Each
 * method first checks its handle with Controlla, which raises for an empty handle.
 */
#include "platform/spreadsheet/Application.h"

#include <algorithm>
#include <filesystem>

#include "platform/os/ClassiCreabili.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Xlsx.h"

namespace spreadsheet {

using namespace dettaglio;

namespace {

// Every new workbook shares the application's calculation state (mode and MaxChange) and keeps a
// pointer back to the application.
std::shared_ptr<Cartella> NuovaCartella(const std::shared_ptr<StatoApplicazione>& app) {
    auto c = std::make_shared<Cartella>(app->calcolo);
    c->applicazione = app;
    return c;
}

// Pointers are compared, so a workbook that is already open is not added a second time. Activating
// it again keeps its place in the list and the index of its window.
void Attiva(StatoApplicazione& app, const std::shared_ptr<Cartella>& c) {
    bool presente = false;
    for (const auto& x : app.cartelle)
        if (x == c) presente = true;
    if (!presente) app.cartelle.push_back(c);
    app.attiva = c;
}

// The stored active-sheet index is clamped to the last sheet. With 3 sheets and foglioAttivo 5,
// sheet 2 is used. The result is null when no workbook is active or the active workbook has no
// sheets.
Foglio* FoglioAttivoDi(const StatoApplicazione& app) {
    if (!app.attiva || app.attiva->fogli.empty()) return nullptr;
    return app.attiva->fogli[std::min(app.attiva->foglioAttivo, app.attiva->fogli.size() - 1)].get();
}

} // namespace

// Templates are named "x.xlt" by their callers; ours are "x.xltx".
std::string FileDelModello(const std::string& modello) {
    // The fallback applies only when the given name is missing and ends in ".xlt". Example:
    // "a.xlt" is absent and "a.xltx" exists, so "a.xltx" is returned. A filesystem error is held
    // in ec and counts as a missing file.
    std::error_code ec;
    std::filesystem::path p(modello);
    if (!std::filesystem::exists(p, ec) && p.extension() == ".xlt") {
        std::filesystem::path x = p;
        x += "x";
        if (std::filesystem::exists(x, ec)) return x.string();
    }
    return modello;
}

// ---- Window ----

Cartella& Window::Controlla() const {
    // Raises for a window made with the default constructor, before any member is read.
    if (!cartella_) OggettoNonImpostato();
    return *cartella_;
}

std::string Window::Caption() const { return Controlla().nome; }

void Window::Activate() const {
    // The window must be set before its workbook can become the active one.
    Controlla();
    Attiva(*app_, cartella_);
}

long Window::WindowState() const { return Controlla().statoFinestra; }

void Window::WindowState(long stato) const {
    Cartella& c = Controlla();
    // Any value other than the three states raises before statoFinestra changes.
    if (stato != xlMaximized && stato != xlMinimized && stato != xlNormal)
        ErroreHost("Unable to set the WindowState property of the Window class");
    c.statoFinestra = stato;
}

long Finestre::Count() const { return long(app_->cartelle.size()); }

Window Finestre::operator()(long indice) const {
    // The index starts at 1. Both 0 and Count()+1 raise error 9.
    if (indice < 1 || indice > Count()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return Window(app_, app_->cartelle[indice - 1]);
}

Window Finestre::operator()(const std::string& caption) const {
    // The caption must match exactly, case included. The first match wins.
    for (const auto& c : app_->cartelle)
        if (c->nome == caption) return Window(app_, c);
    runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
}

// ---- Workbooks ----

Workbook CartelleDiLavoro::Add(const std::string& modello) const {
    auto c = NuovaCartella(app_);
    if (modello.empty()) {
        c->AggiungiFoglio("Foglio1", false);
    } else {
        // A failed read raises before the counter advances and before the workbook joins the list.
        LeggiXlsx(FileDelModello(modello), *c);
    }
    // The name is set after reading, so a template never gives its own name or path. The cleared
    // path marks the workbook as never saved.
    c->nome = "Cartel" + std::to_string(++app_->nuoveCartelle);
    c->percorso.clear();
    Attiva(*app_, c);
    return Workbook(c);
}

Workbook CartelleDiLavoro::Open(const std::string& percorso) const {
    std::error_code ec;
    // The path is made absolute and normalized, so "./a.xlsx" and "a.xlsx" find the same open
    // workbook. Paths are compared as strings only.
    std::filesystem::path assoluto = std::filesystem::absolute(percorso, ec).lexically_normal();
    if (ec) ErroreHost("Cannot open \"" + percorso + "\": " + ec.message());
    for (const auto& c : app_->cartelle) {
        if (c->percorso == assoluto.string()) {
            Attiva(*app_, c);
            return Workbook(c);
        }
    }
    // Only a successful read sets the path and the name and adds the workbook to the list.
    auto c = NuovaCartella(app_);
    LeggiXlsx(assoluto.string(), *c);
    c->percorso = assoluto.string();
    c->nome = assoluto.filename().string();
    Attiva(*app_, c);
    return Workbook(c);
}

long CartelleDiLavoro::Count() const { return long(app_->cartelle.size()); }

Workbook CartelleDiLavoro::operator()(long indice) const {
    if (indice < 1 || indice > Count()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return Workbook(app_->cartelle[indice - 1]);
}

Workbook CartelleDiLavoro::operator()(const std::string& nome) const {
    for (const auto& c : app_->cartelle)
        if (runtime::UgualeSenzaMaiuscole(c->nome, nome)) return Workbook(c);
    runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
}

// ---- Application ----

Application Application::Nuova() { return Application(std::make_shared<StatoApplicazione>()); }

StatoApplicazione& Application::Controlla() const {
    if (!app_) OggettoNonImpostato();
    return *app_;
}

CartelleDiLavoro Application::Workbooks() const {
    Controlla();
    return CartelleDiLavoro(app_);
}

Finestre Application::Windows() const {
    Controlla();
    return Finestre(app_);
}

Window Application::Windows(const std::string& caption) const { return Windows()(caption); }
Window Application::Windows(long indice) const { return Windows()(indice); }

// With no active workbook, the handle is empty (Nothing).
Workbook Application::ActiveWorkbook() const { return Workbook(Controlla().attiva); }

Worksheet Application::ActiveSheet() const {
    StatoApplicazione& app = Controlla();
    Foglio* f = FoglioAttivoDi(app);
    if (!f) return Worksheet();
    return Worksheet(app.attiva, f);
}

Window Application::ActiveWindow() const {
    StatoApplicazione& app = Controlla();
    if (!app.attiva) return Window();
    return Window(app_, app.attiva);
}

Chart Application::ActiveChart() const {
    StatoApplicazione& app = Controlla();
    Foglio* f = FoglioAttivoDi(app);
    if (!f || !f->grafico) return Chart();
    return Chart(app.attiva, f);
}

Range Application::Range(const std::string& indirizzo) const {
    StatoApplicazione& app = Controlla();
    Riferimento rif;
    // The address is parsed before the active workbook is checked, so a malformed address raises
    // the host error even when no workbook is open.
    if (!LeggiRiferimento(indirizzo, &rif)) ErroreHost("Method 'Range' of object '_Global' failed: \"" + indirizzo + "\"");
    if (!app.attiva) OggettoNonImpostato();
    Foglio* f = nullptr;
    if (rif.conFoglio) {
        // A sheet named in the address is looked up only in the active workbook. A missing sheet
        // raises 9.
        f = app.attiva->TrovaFoglio(rif.foglio);
        if (!f) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    } else {
        f = FoglioAttivoDi(app);
        if (!f) OggettoNonImpostato();
    }
    // Chart sheets have no cells, so a range on one is refused.
    if (f->grafico) NonSupportato();
    return spreadsheet::Range(app.attiva, f, std::move(rif.aree));
}

Range Application::Cells(long riga, long colonna) const {
    // Every cell a computation reads or writes comes this way: no Worksheet between.
    StatoApplicazione& app = Controlla();
    Foglio* f = FoglioAttivoDi(app);
    if (!f) OggettoNonImpostato();
    return UnaCella(app.attiva, *f, riga, colonna);
}

Worksheet Application::Sheets(const std::string& nome) const {
    // The lookup and its errors come from Workbook::Sheets of the active workbook.
    Workbook c = ActiveWorkbook();
    if (!c) OggettoNonImpostato();
    return c.Sheets(nome);
}

Range Application::Selection() const {
    StatoApplicazione& app = Controlla();
    Foglio* f = FoglioAttivoDi(app);
    if (!f) OggettoNonImpostato();
    if (f->grafico) NonSupportato();
    // The range is built from the selection areas stored on the sheet, which Goto replaces.
    return spreadsheet::Range(app.attiva, f, f->selezione);
}

void Application::Goto(const std::string& riferimento) const {
    StatoApplicazione& app = Controlla();
    if (!app.attiva) ErroreHost("Reference isn't valid.");
    Cartella& c = *app.attiva;
    // Unlike FoglioAttivoDi, this index is not clamped. An index that is out of range passes null
    // as the sheet for the name lookup.
    const Foglio* attivo = c.foglioAttivo < c.fogli.size() ? c.fogli[c.foglioAttivo].get() : nullptr;
    const VoceNome* nome = c.TrovaNome(riferimento, attivo);
    if (!nome) ErroreHost("Reference isn't valid.");
    std::string_view testo = nome->riferimento;
    // A leading '=' is dropped, so "=Foglio1!$A$1" is read as "Foglio1!$A$1". Only references that
    // name a sheet are accepted.
    if (!testo.empty() && testo.front() == '=') testo.remove_prefix(1);
    Riferimento rif;
    Foglio* f = nullptr;
    if (LeggiRiferimento(testo, &rif) && rif.conFoglio) f = c.TrovaFoglio(rif.foglio);
    if (!f || f->grafico) ErroreHost("Reference isn't valid.");
    // The found sheet becomes the active one by its position, and its selection becomes the name's
    // areas.
    for (std::size_t i = 0; i < c.fogli.size(); ++i)
        if (c.fogli[i].get() == f) c.foglioAttivo = i;
    f->selezione = rif.aree;
}

long Application::Calculation() const { return Controlla().calcolo->modo; }

void Application::Calculation(long modo) const {
    // An invalid mode raises before any workbook is updated.
    StatoApplicazione& app = Controlla();
    if (modo != xlCalculationManual && modo != xlCalculationAutomatic)
        ErroreHost("Unable to set the Calculation property of the Application class");
    // Leaving automatic: the formulas stay as automatic calculation showed them,
    // so what was written just before the switch is followed first (and a
    // workbook still as it was read recalculates whole).
    if (modo == xlCalculationManual)
        for (const auto& c : app.cartelle) c->Aggiorna();
    // Automatic again: every formula follows what was written meanwhile, as the
    // next read brings up to date the formulas those writes made stale (and the
    // whole workbook after a formula was written, or when it has not been
    // calculated since it was read from a file).
    app.calcolo->modo = modo;
}

double Application::MaxChange() const { return Controlla().calcolo->maxChange; }

// The value is stored on the calculation state that every workbook of this application shares.
void Application::MaxChange(double v) const { Controlla().calcolo->maxChange = v; }

spreadsheet::CommandBars Application::CommandBars() const {
    Controlla();
    return spreadsheet::CommandBars(app_);
}

std::string Application::Version() const { return Controlla().versione; }

void Application::ImpostaVersione(const std::string& versione) const { Controlla().versione = versione; }

long Application::LanguageID(int) const { return Controlla().linguaInterfaccia; }

void Application::ImpostaLinguaInterfaccia(long id) const { Controlla().linguaInterfaccia = id; }

// ---- the running-object registry ----

// The running host also serves new sheet objects, whose application is itself.
void RegistraApplicazione(const Application& app) {
    // The factory's lambda holds its own copy of the handle, which keeps the application state
    // alive for as long as the class stays registered.
    os::RegistraOggettoAttivo(ClasseApplicazione, app);
    os::RegistraClasseCreabile(ClasseFoglio, [app] { return std::any(FoglioAutomazione(app)); });
}

void RevocaApplicazione() {
    // Revocation runs in the reverse order of registration.
    os::RevocaClasseCreabile(ClasseFoglio);
    os::RevocaOggettoAttivo(ClasseApplicazione);
}

Application ApplicazioneInEsecuzione() { return os::OggettoAttivo<Application>(ClasseApplicazione); }

} // namespace spreadsheet
