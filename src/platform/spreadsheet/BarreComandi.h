#pragma once
// The host's command bars: its built-in "Worksheet Menu Bar" and the toolbars
// an add-in adds, with their controls: buttons, and popups that hold controls
// of their own. A button raises a click event, delivered to the one handler
// subscribed to it (a new subscription replaces the old) with the button and a
// Boolean cancel flag by reference; Execute is the user's click.
//
// Handles are references: copies name the same bar or control. A handle to a
// deleted bar or control raises 91 when used.
//
// The bars live as long as their application; keeping them from one run of the
// host to the next is the host program's work.
#include <functional>
#include <memory>
#include <string>

namespace spreadsheet {

namespace dettaglio {
struct StatoApplicazione;
struct Barra;
struct ControlloBarra;
struct ListaControlli;
} // namespace dettaglio

// Control types.
inline constexpr long msoControlButton = 1;
inline constexpr long msoControlPopup = 10;
// Where a bar stands.
inline constexpr long msoBarLeft = 0;
inline constexpr long msoBarTop = 1;
inline constexpr long msoBarRight = 2;
inline constexpr long msoBarBottom = 3;
inline constexpr long msoBarFloating = 4;
inline constexpr long msoBarMenuBar = 6;
// A button's state: ticked (down) or not.
inline constexpr long msoButtonUp = 0;
inline constexpr long msoButtonDown = -1;

// The name of the host's menu bar of the worksheets.
inline constexpr const char* BarraMenuFogli = "Worksheet Menu Bar";

class CommandBarControls;
class CommandBarButton;

class CommandBarControl {
public:
    CommandBarControl() = default;  // Nothing
    explicit CommandBarControl(std::shared_ptr<dettaglio::ControlloBarra> c) : c_(std::move(c)) {}
    explicit operator bool() const { return c_ != nullptr; }
    friend bool operator==(const CommandBarControl& a, const CommandBarControl& b) { return a.c_ == b.c_; }

    long Type() const;
    std::string Caption() const;
    void Caption(const std::string& testo) const;
    std::string Tag() const;
    void Tag(const std::string& testo) const;
    bool BeginGroup() const;
    void BeginGroup(bool v) const;
    bool Enabled() const;
    void Enabled(bool v) const;
    // The host's own control, not one added by code.
    bool BuiltIn() const;
    // Its position among the controls of its bar or popup, from 1.
    long Index() const;
    // Removes it, with the controls it holds.
    void Delete() const;
    // The user's click: a button raises its click event (nothing when no handler
    // is subscribed); a popup does nothing. 1004 for a disabled control.
    void Execute() const;

protected:
    dettaglio::ControlloBarra& Controlla() const;
    std::shared_ptr<dettaglio::ControlloBarra> c_;
};

class CommandBarButton : public CommandBarControl {
public:
    using GestoreClick = std::function<void(const CommandBarButton& Ctrl, bool& CancelDefault)>;

    CommandBarButton() = default;
    // The button a control is; 13 (type mismatch) for a control of another type.
    explicit CommandBarButton(const CommandBarControl& c);

    long FaceId() const;
    void FaceId(long id) const;
    long State() const;  // msoButtonUp or msoButtonDown
    void State(long stato) const;

    // Subscribes the handler to the click event, in place of any other; an
    // empty one ends the subscription.
    void SottoscriviClick(GestoreClick gestore) const;
    bool HaSottoscrizione() const;
};

class CommandBarPopup : public CommandBarControl {
public:
    CommandBarPopup() = default;
    // The popup a control is; 13 (type mismatch) for a control of another type.
    explicit CommandBarPopup(const CommandBarControl& c);

    CommandBarControls Controls() const;
};

// The controls of a bar or a popup, in order.
class CommandBarControls {
public:
    explicit CommandBarControls(std::shared_ptr<dettaglio::ListaControlli> l) : l_(std::move(l)) {}

    // A new control of the type (msoControlButton or msoControlPopup; 5 for any
    // other) before the control at position prima, or at the end when prima is 0
    // (5 when prima is beyond the end).
    CommandBarControl Add(long tipo = msoControlButton, long prima = 0) const;
    long Count() const;
    CommandBarControl operator()(long indice) const;             // from 1; 9 out of range
    CommandBarControl operator()(const std::string& caption) const;  // ignoring case; 5 when none

private:
    dettaglio::ListaControlli& Controlla() const;
    std::shared_ptr<dettaglio::ListaControlli> l_;
};

class CommandBar {
public:
    CommandBar() = default;  // Nothing
    explicit CommandBar(std::shared_ptr<dettaglio::Barra> b) : b_(std::move(b)) {}
    explicit operator bool() const { return b_ != nullptr; }
    friend bool operator==(const CommandBar& a, const CommandBar& b) { return a.b_ == b.b_; }

    std::string Name() const;
    // 1004 when another bar has the name (ignoring case), or for an empty name.
    void Name(const std::string& nome) const;
    long Position() const;
    // msoBarLeft to msoBarFloating for a toolbar, msoBarMenuBar for the menu bar; 5 otherwise.
    void Position(long posizione) const;
    bool Enabled() const;
    void Enabled(bool v) const;
    bool Visible() const;
    void Visible(bool v) const;
    bool BuiltIn() const;
    // Removes the bar with its controls; 1004 for a built-in bar.
    void Delete() const;
    CommandBarControls Controls() const;
    // The first of the bar's own controls with that tag; Nothing when none has it.
    CommandBarControl FindControl(const std::string& tag) const;

private:
    dettaglio::Barra& Controlla() const;
    std::shared_ptr<dettaglio::Barra> b_;
};

// The bars of an application: its built-in menu bar first, then the bars added,
// in the order they were added.
class CommandBars {
public:
    explicit CommandBars(std::shared_ptr<dettaglio::StatoApplicazione> a) : app_(std::move(a)) {}

    // A new toolbar, floating, enabled and hidden, named "Custom <n>" unless a
    // name is given (1004 when a bar has that name).
    CommandBar Add(const std::string& nome = {}, long posizione = msoBarFloating) const;
    long Count() const;
    CommandBar operator()(long indice) const;             // from 1; 9 out of range
    CommandBar operator()(const std::string& nome) const;  // ignoring case; 5 when none

    // Back to the host's own bars, as a fresh installation has them: the toolbars
    // added go, and so do the controls added to the built-in bars (the built-in
    // ones deleted come back).
    void Ripristina() const;

private:
    std::shared_ptr<dettaglio::StatoApplicazione> app_;
};

} // namespace spreadsheet
