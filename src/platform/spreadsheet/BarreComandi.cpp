/*
 * Backs the command-bar handles with shared state: an application's StatoBarre holds Barra
 * objects, each owning a ListaControlli of ControlloBarra, and each popup owns a nested list of
 * its own. A handle holds a shared_ptr to its target, and every member goes through Controlla,
 * which raises 91 when the handle is Nothing or its target is flagged deleted. Deleting sets those
 * flags and empties lists instead of freeing objects, so old handles keep a live object and fail
 * cleanly. Back-links from bar to registry and from control to list are weak_ptrs, so ownership
 * runs only downward. Barre creates the registry when it is first needed and seeds it with the
 * built-in menu bar.
 */
#include "platform/spreadsheet/BarreComandi.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Modello.h"

namespace spreadsheet {
namespace dettaglio {

// The order of voci is the 1-based order used by Index, Add and operator(); eliminata makes every
// handle to the list raise 91 once its bar or popup is gone.
struct ListaControlli {
    std::vector<std::shared_ptr<ControlloBarra>> voci;
    bool eliminata = false;
};

struct ControlloBarra {
    long tipo = msoControlButton;
    std::string caption;
    std::string tag;
    long faceId = 0;
    bool gruppo = false;
    bool abilitato = true;
    long stato = msoButtonUp;
    bool incorporato = false;
    bool eliminato = false;
    // Weak because the list owns the control, and a strong link back would form a cycle; once the
    // list is freed, Index raises 91 and Delete skips the removal.
    std::weak_ptr<ListaControlli> contenitore;
    std::shared_ptr<ListaControlli> controlli;  // a popup's
    CommandBarButton::GestoreClick click;
};

struct StatoBarre;

struct Barra {
    std::weak_ptr<StatoBarre> registro;
    std::string nome;
    long posizione = msoBarFloating;
    bool abilitata = true;
    bool visibile = false;
    bool incorporata = false;
    bool eliminata = false;
    std::shared_ptr<ListaControlli> controlli = std::make_shared<ListaControlli>();
};

struct StatoBarre {
    std::vector<std::shared_ptr<Barra>> barre;
};

} // namespace dettaglio

using namespace dettaglio;

namespace {

// Same number as Nothing (91) but with its own description, so a stale handle can be told apart
// from an unset one.
[[noreturn]] void Eliminato() { runtime::Solleva(91, "The command bar or control was deleted"); }

// Recurses through popups so every nested control and list is flagged; dropping click releases
// what the handler captured even while stale handles keep the control alive; voci is cleared only
// after the loop that walks it.
void EliminaControlli(ListaControlli& lista) {
    lista.eliminata = true;
    for (const auto& c : lista.voci) {
        c->eliminato = true;
        c->click = nullptr;
        if (c->controlli) EliminaControlli(*c->controlli);
    }
    lista.voci.clear();
}

std::shared_ptr<ControlloBarra> NuovoControllo(const std::shared_ptr<ListaControlli>& lista, long tipo) {
    auto c = std::make_shared<ControlloBarra>();
    c->tipo = tipo;
    c->contenitore = lista;
    // Only a popup gets a child list; a button's controlli stays null, which is why
    // EliminaControlli and Delete test it first.
    if (tipo == msoControlPopup) c->controlli = std::make_shared<ListaControlli>();
    return c;
}

// The host's menu bar of the worksheets, with its menus in the host's language.
std::shared_ptr<Barra> BarraMenu(const std::shared_ptr<StatoBarre>& registro, long lingua) {
    static const char* const italiano[] = {"File", "Modifica", "Visualizza", "Inserisci", "Formato",
                                           "Strumenti", "Dati", "Finestra", "?"};
    static const char* const inglese[] = {"File", "Edit", "View", "Insert", "Format", "Tools", "Data", "Window", "Help"};
    auto b = std::make_shared<Barra>();
    b->registro = registro;
    b->nome = BarraMenuFogli;
    b->posizione = msoBarMenuBar;
    b->visibile = true;
    b->incorporata = true;
    // lingua 1040 picks the first caption table and any other value the second; either way the bar
    // gets nine built-in popups.
    for (const char* menu : lingua == 1040 ? italiano : inglese) {
        auto c = NuovoControllo(b->controlli, msoControlPopup);
        c->caption = menu;
        c->incorporato = true;
        b->controlli->voci.push_back(c);
    }
    return b;
}

// The bars are made when first asked for, in the host's language of that moment.
StatoBarre& Barre(StatoApplicazione& app) {
    // Built once per application, so a later change of linguaInterfaccia shows only after
    // Ripristina drops and rebuilds the registry.
    if (!app.barre) {
        app.barre = std::make_shared<StatoBarre>();
        // Pushed first, so the menu bar is always CommandBars(1).
        app.barre->barre.push_back(BarraMenu(app.barre, app.linguaInterfaccia));
    }
    return *app.barre;
}

std::shared_ptr<Barra> BarraDiNome(const StatoBarre& s, const std::string& nome) {
    // Both sides go through Minuscolo, so "custom 1" finds "Custom 1"; the first match wins.
    const std::string cercato = runtime::Minuscolo(nome);
    for (const auto& b : s.barre)
        if (runtime::Minuscolo(b->nome) == cercato) return b;
    return nullptr;
}

} // namespace

// ---- CommandBarControl ----

ControlloBarra& CommandBarControl::Controlla() const {
    if (!c_) OggettoNonImpostato();
    if (c_->eliminato) Eliminato();
    return *c_;
}

long CommandBarControl::Type() const { return Controlla().tipo; }
std::string CommandBarControl::Caption() const { return Controlla().caption; }
void CommandBarControl::Caption(const std::string& testo) const { Controlla().caption = testo; }
std::string CommandBarControl::Tag() const { return Controlla().tag; }
void CommandBarControl::Tag(const std::string& testo) const { Controlla().tag = testo; }
bool CommandBarControl::BeginGroup() const { return Controlla().gruppo; }
void CommandBarControl::BeginGroup(bool v) const { Controlla().gruppo = v; }
bool CommandBarControl::Enabled() const { return Controlla().abilitato; }
void CommandBarControl::Enabled(bool v) const { Controlla().abilitato = v; }
bool CommandBarControl::BuiltIn() const { return Controlla().incorporato; }

long CommandBarControl::Index() const {
    ControlloBarra& c = Controlla();
    // A control that is not flagged deleted is still in its list, so find succeeds; e.g. the third
    // of four controls gives (2) + 1 = 3.
    const auto lista = c.contenitore.lock();
    if (!lista) Eliminato();
    const auto it = std::find(lista->voci.begin(), lista->voci.end(), c_);
    return static_cast<long>(it - lista->voci.begin()) + 1;
}

void CommandBarControl::Delete() const {
    ControlloBarra& c = Controlla();
    // Removing it from the list first shifts the Index of every later control down by one; then
    // the control and its whole subtree are flagged deleted.
    if (const auto lista = c.contenitore.lock())
        lista->voci.erase(std::remove(lista->voci.begin(), lista->voci.end(), c_), lista->voci.end());
    c.eliminato = true;
    c.click = nullptr;
    if (c.controlli) EliminaControlli(*c.controlli);
}

void CommandBarControl::Execute() const {
    ControlloBarra& c = Controlla();
    if (!c.abilitato) ErroreHost("The control \"" + c.caption + "\" is disabled");
    // The enabled check comes first, so a disabled popup still raises 1004; an enabled popup, or a
    // button with no handler, returns silently.
    if (c.tipo != msoControlButton || !c.click) return;
    // The handler may delete or resubscribe the button: it runs from a copy.
    const CommandBarButton::GestoreClick gestore = c.click;
    bool annulla = false;
    gestore(CommandBarButton(*this), annulla);
}

// ---- CommandBarButton and CommandBarPopup ----

CommandBarButton::CommandBarButton(const CommandBarControl& c) : CommandBarControl(c) {
    // A Nothing control converts to a Nothing button; only a set control of another type raises
    // 13.
    if (c_ && Controlla().tipo != msoControlButton) runtime::Solleva(runtime::ErrTipoNonCorrispondente);
}

long CommandBarButton::FaceId() const { return Controlla().faceId; }
void CommandBarButton::FaceId(long id) const { Controlla().faceId = id; }
long CommandBarButton::State() const { return Controlla().stato; }

void CommandBarButton::State(long stato) const {
    ControlloBarra& c = Controlla();
    // Controlla runs before the range check, so a deleted button raises 91 even for a bad state.
    if (stato != msoButtonUp && stato != msoButtonDown) runtime::Solleva(runtime::ErrChiamataNonValida);
    c.stato = stato;
}

void CommandBarButton::SottoscriviClick(GestoreClick gestore) const { Controlla().click = std::move(gestore); }
bool CommandBarButton::HaSottoscrizione() const { return static_cast<bool>(Controlla().click); }

CommandBarPopup::CommandBarPopup(const CommandBarControl& c) : CommandBarControl(c) {
    if (c_ && Controlla().tipo != msoControlPopup) runtime::Solleva(runtime::ErrTipoNonCorrispondente);
}

CommandBarControls CommandBarPopup::Controls() const { return CommandBarControls(Controlla().controlli); }

// ---- CommandBarControls ----

ListaControlli& CommandBarControls::Controlla() const {
    if (!l_) OggettoNonImpostato();
    if (l_->eliminata) Eliminato();
    return *l_;
}

CommandBarControl CommandBarControls::Add(long tipo, long prima) const {
    ListaControlli& lista = Controlla();
    const long n = static_cast<long>(lista.voci.size());
    // prima may run from 0 to n + 1; with n = 2, prima 1 inserts first, and both prima 3 and prima
    // 0 append, because begin() + 2 is end().
    if ((tipo != msoControlButton && tipo != msoControlPopup) || prima < 0 || prima > n + 1)
        runtime::Solleva(runtime::ErrChiamataNonValida);
    // The new control's weak back-link points at this very list, which Index and Delete rely on.
    auto c = NuovoControllo(l_, tipo);
    lista.voci.insert(prima == 0 ? lista.voci.end() : lista.voci.begin() + (prima - 1), c);
    return CommandBarControl(c);
}

long CommandBarControls::Count() const { return static_cast<long>(Controlla().voci.size()); }

CommandBarControl CommandBarControls::operator()(long indice) const {
    ListaControlli& lista = Controlla();
    if (indice < 1 || indice > static_cast<long>(lista.voci.size())) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return CommandBarControl(lista.voci[static_cast<std::size_t>(indice - 1)]);
}

CommandBarControl CommandBarControls::operator()(const std::string& caption) const {
    const std::string cercata = runtime::Minuscolo(caption);
    // Controls are scanned in order, so when captions repeat, the first match is returned.
    for (const auto& c : Controlla().voci)
        if (runtime::Minuscolo(c->caption) == cercata) return CommandBarControl(c);
    runtime::Solleva(runtime::ErrChiamataNonValida);
}

// ---- CommandBar ----

Barra& CommandBar::Controlla() const {
    if (!b_) OggettoNonImpostato();
    if (b_->eliminata) Eliminato();
    return *b_;
}

std::string CommandBar::Name() const { return Controlla().nome; }

void CommandBar::Name(const std::string& nome) const {
    Barra& b = Controlla();
    // When the registry has expired, no duplicate check is made.
    const auto registro = b.registro.lock();
    const auto omonima = registro ? BarraDiNome(*registro, nome) : nullptr;
    // The match may be the bar itself, so renaming it to the same name in other case is allowed.
    if (nome.empty() || (omonima && omonima != b_)) ErroreHost("Method 'Name' of object 'CommandBar' failed");
    b.nome = nome;
}

long CommandBar::Position() const { return Controlla().posizione; }

void CommandBar::Position(long posizione) const {
    Barra& b = Controlla();
    // Accepts 0 to 4 and 6; 5 and anything else raise 5.
    if ((posizione < msoBarLeft || posizione > msoBarFloating) && posizione != msoBarMenuBar)
        runtime::Solleva(runtime::ErrChiamataNonValida);
    b.posizione = posizione;
}

bool CommandBar::Enabled() const { return Controlla().abilitata; }
void CommandBar::Enabled(bool v) const { Controlla().abilitata = v; }
bool CommandBar::Visible() const { return Controlla().visibile; }
void CommandBar::Visible(bool v) const { Controlla().visibile = v; }
bool CommandBar::BuiltIn() const { return Controlla().incorporata; }

void CommandBar::Delete() const {
    Barra& b = Controlla();
    // The built-in check raises before anything changes, so the menu bar can never leave the
    // registry.
    if (b.incorporata) ErroreHost("Method 'Delete' of object 'CommandBar' failed");
    if (const auto registro = b.registro.lock())
        registro->barre.erase(std::remove(registro->barre.begin(), registro->barre.end(), b_), registro->barre.end());
    b.eliminata = true;
    EliminaControlli(*b.controlli);
}
CommandBarControls CommandBar::Controls() const { return CommandBarControls(Controlla().controlli); }

CommandBarControl CommandBar::FindControl(const std::string& tag) const {
    // Searches only the bar's top-level controls, not the ones inside popups, and compares tags
    // case-sensitively.
    for (const auto& c : Controlla().controlli->voci)
        if (c->tag == tag) return CommandBarControl(c);
    return {};
}

// ---- CommandBars ----

CommandBar CommandBars::Add(const std::string& nome, long posizione) const {
    if (!app_) OggettoNonImpostato();
    // Barre runs before the position check, so even a failing Add creates the registry.
    StatoBarre& s = Barre(*app_);
    // Unlike the Position setter, Add rejects msoBarMenuBar.
    if ((posizione < msoBarLeft || posizione > msoBarFloating)) runtime::Solleva(runtime::ErrChiamataNonValida);
    std::string scelto = nome;
    // Runs only for an empty name and takes the smallest free n: with "Custom 1" and "Custom 2"
    // present, it picks "Custom 3".
    for (long n = 1; scelto.empty(); ++n)
        if (!BarraDiNome(s, "Custom " + std::to_string(n))) scelto = "Custom " + std::to_string(n);
    // A generated name always passes this test; only a name the caller gives can clash.
    if (BarraDiNome(s, scelto)) ErroreHost("Method 'Add' of object 'CommandBars' failed");
    auto b = std::make_shared<Barra>();
    // app_->barre is the registry that Barre has just made sure exists.
    b->registro = app_->barre;
    b->nome = scelto;
    b->posizione = posizione;
    s.barre.push_back(b);
    return CommandBar(b);
}

long CommandBars::Count() const {
    if (!app_) OggettoNonImpostato();
    return static_cast<long>(Barre(*app_).barre.size());
}

CommandBar CommandBars::operator()(long indice) const {
    if (!app_) OggettoNonImpostato();
    const StatoBarre& s = Barre(*app_);
    if (indice < 1 || indice > static_cast<long>(s.barre.size())) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return CommandBar(s.barre[static_cast<std::size_t>(indice - 1)]);
}

CommandBar CommandBars::operator()(const std::string& nome) const {
    if (!app_) OggettoNonImpostato();
    if (auto b = BarraDiNome(Barre(*app_), nome)) return CommandBar(b);
    runtime::Solleva(runtime::ErrChiamataNonValida);
}

void CommandBars::Ripristina() const {
    if (!app_) OggettoNonImpostato();
    // Every old bar, the menu bar included, is flagged deleted, so all earlier handles raise 91
    // afterwards.
    if (app_->barre)
        for (const auto& b : app_->barre->barre) {
            b->eliminata = true;
            EliminaControlli(*b->controlli);
        }
    app_->barre.reset();
    // Rebuilds a fresh menu bar as a new object, in the interface language current at this moment.
    Barre(*app_);
}

} // namespace spreadsheet
