#pragma once
// The control kinds the dialogs are written with. Properties that carry a rule
// (an event, a check, an effect on other controls) are methods; plain
// properties that only hold what the dialog sets are public fields.
//
// Event rules, the same for the program's changes as for the user's:
// - a change event (TextBox and editable ComboBox Change, Slider and VScrollBar
//   Change, CheckBox Click, OptionButton Click, ComboBox and TabStrip Click)
//   runs only when the value really changes; setting the value a control
//   already holds runs nothing;
// - it runs at once, inside the setter, so a handler that changes another
//   control runs that control's handler nested, in order;
// - an out-of-range value for a Slider, VScrollBar, CheckBox or a list index
//   raises error 380 (Invalid property value) and changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Controllo.h"

namespace ui {

// Colours as the toolkit holds them: 0x00BBGGRR, or a system colour (0x800000nn).
enum ColoreSistema : long {
    vbButtonFace = static_cast<long>(0x8000000F), vbButtonText = static_cast<long>(0x80000012),
    vbWindowBackground = static_cast<long>(0x80000005), vbWindowText = static_cast<long>(0x80000008),
    vbHighlight = static_cast<long>(0x8000000D), vbHighlightText = static_cast<long>(0x8000000E)
};
// A toolkit colour as 0xRRGGBB (system colours as the usual light theme shows them).
unsigned long ColoreRgb(long colore);
long RGB(int rosso, int verde, int blu);

enum Allineamento : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum Pulsanti : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum Maiusc : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum StatoCasella : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum StileCombo : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
enum StilePulsante : int { vbButtonStandard = 0, vbButtonGraphical = 1 };
enum Orientamento : int { ccOrientationHorizontal = 0, ccOrientationVertical = 1 };
enum StileTacche : int { sldBottomRight = 0, sldTopLeft = 1, sldBoth = 2, sldNoTicks = 3 };
enum FormaShape : int {
    vbShapeRectangle = 0, vbShapeSquare = 1, vbShapeOval = 2, vbShapeCircle = 3,
    vbShapeRoundedRectangle = 4, vbShapeRoundedSquare = 5
};
enum StileTratto : int {
    vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4, vbInvisible = 5, vbInsideSolid = 6
};
enum StileSfondo : int { vbTransparent = 0, vbOpaque = 1 };

struct Carattere {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
};

class Label : public Controllo {
public:
    Label(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::Label, f, std::move(nome), indice) {}
    Label(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::Label, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;

    long ForeColor = vbButtonText;
    long BackColor = vbButtonFace;
    int BackStyle = vbOpaque;
    int Alignment = vbLeftJustify;
    Carattere Font;
    std::function<void()> Click;
};

class TextBox : public Controllo {
public:
    TextBox(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::TextBox, f, std::move(nome), indice) {}
    TextBox(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::TextBox, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;

    const std::string& Text() const { return testo_; }
    // Change runs when the text really changes.
    void SetText(const std::string& testo);

    // The user's actions: each first gives the box the focus.
    // Types over the whole text (one Change).
    void UtenteScrive(const std::string& testo);
    // One key: KeyPress may change or cancel it (KeyAscii 0); then a printable
    // character is added at the end, backspace (8) takes the last one away and
    // Enter (13) leaves the text as it is.
    void UtentePremeTasto(int keyAscii);
    void UtenteDoppioClic();

    long ForeColor = vbWindowText;
    long BackColor = vbWindowBackground;
    int Alignment = vbLeftJustify;
    Carattere Font;
    std::function<void()> Change;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void()> DblClick;

private:
    std::string testo_;
};

class ComboBox : public Controllo {
public:
    ComboBox(Form& f, std::string nome, int indice = -1, int stile = vbComboDropdown)
        : Controllo(TipoControllo::ComboBox, f, std::move(nome), indice), stile_(stile) {}
    ComboBox(Controllo& c, std::string nome, int indice = -1, int stile = vbComboDropdown)
        : Controllo(TipoControllo::ComboBox, c, std::move(nome), indice), stile_(stile) {}
    void CopiaDa(const Controllo& modello) override;

    int Style() const { return stile_; }
    bool SoloLista() const { return stile_ == vbComboDropdownList; }

    // Empties the list and the text (Change for an editable box whose text was
    // not empty; no Click).
    void Clear();
    // Adds an item at the end or before position indice; the chosen item stays chosen.
    void AddItem(const std::string& voce, int indice = -1);
    void RemoveItem(int indice);
    int ListCount() const { return static_cast<int>(voci_.size()); }
    // Error 381 for a position outside the list.
    const std::string& List(int indice) const;

    int ListIndex() const { return scelta_; }
    // Chooses item indice (-1: none): the text becomes the item's; Click runs
    // when the choice changes. Error 380 outside -1 .. ListCount-1.
    void SetListIndex(int indice);

    const std::string& Text() const { return testo_; }
    // Editable box: the text changes (Change when it really changes) and the
    // choice follows the item equal to it, without Click. List-only box: the
    // item equal to the text is chosen (Click when the choice changes); a text
    // that matches no item leaves the choice as it was.
    void SetText(const std::string& testo);

    // The user's actions (each first gives the box the focus).
    void UtenteSceglie(int indice);
    void UtenteScrive(const std::string& testo); // editable boxes only
    int TrovaVoce(const std::string& voce) const;

    long ForeColor = vbWindowText;
    long BackColor = vbWindowBackground;
    Carattere Font;
    std::function<void()> Click;
    std::function<void()> Change;
    std::function<void(int& KeyAscii)> KeyPress;

private:
    int stile_;
    std::vector<std::string> voci_;
    int scelta_ = -1;
    std::string testo_;
};

class CommandButton : public Controllo {
public:
    CommandButton(Form& f, std::string nome, int indice = -1)
        : Controllo(TipoControllo::CommandButton, f, std::move(nome), indice) {}
    CommandButton(Controllo& c, std::string nome, int indice = -1)
        : Controllo(TipoControllo::CommandButton, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;

    // The user presses the button: it takes the focus, then Click.
    void UtentePreme();

    int Style = vbButtonStandard;
    long BackColor = vbButtonFace;
    Carattere Font;
    std::string Picture; // the icon of a graphical button (a file or resource name)
    std::function<void()> Click;
};

class OptionButton : public Controllo {
public:
    OptionButton(Form& f, std::string nome, int indice = -1)
        : Controllo(TipoControllo::OptionButton, f, std::move(nome), indice) {}
    OptionButton(Controllo& c, std::string nome, int indice = -1)
        : Controllo(TipoControllo::OptionButton, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;

    bool Value() const { return valore_; }
    // True selects this option and deselects the others of its group (the
    // options with the same container: the form, a frame or a picture box),
    // then runs Click, when it was not selected. Disabled options too. False
    // only deselects it, without Click.
    void SetValue(bool valore);
    void UtenteClicca();

    long ForeColor = vbButtonText;
    long BackColor = vbButtonFace;
    Carattere Font;
    std::function<void()> Click;

private:
    bool valore_ = false;
};

class CheckBox : public Controllo {
public:
    CheckBox(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::CheckBox, f, std::move(nome), indice) {}
    CheckBox(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::CheckBox, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;

    int Value() const { return valore_; }
    // 0, 1 or 2 (grayed), else error 380; Click when the state changes.
    void SetValue(int valore);
    // The user clicks: ticked becomes unticked, anything else ticked.
    void UtenteClicca();

    long ForeColor = vbButtonText;
    long BackColor = vbButtonFace;
    Carattere Font;
    std::function<void()> Click;

private:
    int valore_ = vbUnchecked;
};

// A value between Min and Max (Slider, VScrollBar).
class Cursore : public Controllo {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return valore_; }
    // Error 380 outside the range; Change when the value changes.
    void SetValue(int valore);
    // A new end of the range brings a value outside it to that end (with Change).
    void SetMin(int valore);
    void SetMax(int valore);
    // The user drags the thumb to valore: Scroll, then Change. Error 380 outside the range.
    void UtenteTrascina(int valore);
    void CopiaDa(const Controllo& modello) override;

    int SmallChange = 1;
    int LargeChange = 1;
    std::function<void()> Change;
    std::function<void()> Scroll;

protected:
    Cursore(TipoControllo tipo, Form& f, std::string nome, int indice, int massimo)
        : Controllo(tipo, f, std::move(nome), indice), max_(massimo) {}
    Cursore(TipoControllo tipo, Controllo& c, std::string nome, int indice, int massimo)
        : Controllo(tipo, c, std::move(nome), indice), max_(massimo) {}

private:
    void Limita();
    int min_ = 0;
    int max_;
    int valore_ = 0;
};

class Slider : public Cursore {
public:
    Slider(Form& f, std::string nome, int indice = -1) : Cursore(TipoControllo::Slider, f, std::move(nome), indice, 10) {}
    Slider(Controllo& c, std::string nome, int indice = -1) : Cursore(TipoControllo::Slider, c, std::move(nome), indice, 10) {}
    void CopiaDa(const Controllo& modello) override;
    int Orientation = ccOrientationHorizontal;
    int TickStyle = sldBottomRight;
};

class VScrollBar : public Cursore {
public:
    VScrollBar(Form& f, std::string nome, int indice = -1)
        : Cursore(TipoControllo::VScrollBar, f, std::move(nome), indice, 32767) {}
    VScrollBar(Controllo& c, std::string nome, int indice = -1)
        : Cursore(TipoControllo::VScrollBar, c, std::move(nome), indice, 32767) {}
};

// A tab strip: tabs numbered from 1.
class TabStrip : public Controllo {
public:
    struct Tab {
        int Index = 0;
        std::string Caption;
        std::string Key;
        std::string ToolTipText;
    };
    TabStrip(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::TabStrip, f, std::move(nome), indice) {}
    TabStrip(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::TabStrip, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;

    // Adds a tab at the end; the first tab added is selected.
    Tab& AggiungiTab(const std::string& caption, const std::string& key = {});
    int ContaTab() const { return static_cast<int>(tabs_.size()); }
    // Tab i (1 .. count), error 35600 ("Index out of bounds") otherwise.
    Tab& Tabs(int i);
    const Tab& Tabs(int i) const;
    // The selected tab; error 91 when the strip has no tab.
    const Tab& SelectedItem() const;
    // Selects tab i (Click when the selection changes).
    void SetSelectedItem(int i);
    void UtenteSceglie(int i);

    std::function<void()> Click;

private:
    std::vector<Tab> tabs_;
    int scelto_ = 0;
};

class Frame : public Controllo {
public:
    Frame(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::Frame, f, std::move(nome), indice) {}
    Frame(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::Frame, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;
    int BorderStyle = 1;
    long ForeColor = vbButtonText;
    long BackColor = vbButtonFace;
    Carattere Font;
};

// A shape drawn on its container, placed in the container's units.
class Shape : public Controllo {
public:
    Shape(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::Shape, f, std::move(nome), indice) {}
    Shape(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::Shape, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;
    int Forma = vbShapeRectangle; // the toolkit's Shape property
    long BorderColor = vbWindowText;
    int BorderWidth = 1;
    int BorderStyle = vbSolid;
    int BackStyle = vbTransparent;
    long BackColor = vbWindowBackground;
};

// A line drawn on its container from (X1, Y1) to (X2, Y2), in the container's units.
class Line : public Controllo {
public:
    Line(Form& f, std::string nome, int indice = -1) : Controllo(TipoControllo::Line, f, std::move(nome), indice) {}
    Line(Controllo& c, std::string nome, int indice = -1) : Controllo(TipoControllo::Line, c, std::move(nome), indice) {}
    void CopiaDa(const Controllo& modello) override;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    long BorderColor = vbWindowText;
    int BorderWidth = 1;
    int BorderStyle = vbSolid;
};

} // namespace ui
