// The base that every service walks: the controls of a form in order, which of
// them carry a caption or a tooltip, control array indices, the Close item.
#include <gtest/gtest.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Form.h"

namespace {

using ui::Controllo;
using ui::TipoControllo;

// The controls are members, so they are built in declaration order. Text1a and Text1b share the
// name Text1 with indices 0 and 1, which makes a two-element control array. Their container is
// Frame1, while their parent is still the form.
struct FormBase : ui::Form {
    FormBase() : Form("FormBase") {}
    Controllo Label1{TipoControllo::Label, *this, "Label1"};
    Controllo Frame1{TipoControllo::Frame, *this, "Frame1"};
    Controllo Text1a{TipoControllo::TextBox, Frame1, "Text1", 0};
    Controllo Text1b{TipoControllo::TextBox, Frame1, "Text1", 1};
    Controllo Shape1{TipoControllo::Shape, *this, "Shape1"};
};

TEST(FormBase, ControlsInOrderWithContainerAndIndex) {
    FormBase f;
    std::vector<std::string> nomi;
    // Controls() yields the controls in declaration order. NomeCompleto appends "(index)" only for
    // array elements, so the two Text1 controls come out as Text1(0) and Text1(1).
    for (Controllo* c : f.Controls()) nomi.push_back(c->NomeCompleto());
    EXPECT_EQ(nomi, (std::vector<std::string>{"Label1", "Frame1", "Text1(0)", "Text1(1)", "Shape1"}));
    EXPECT_EQ(f.Text1b.Container(), &f.Frame1);
    EXPECT_EQ(&f.Text1b.Parent(), &f);
    EXPECT_EQ(f.Text1b.Index(), 1);
    EXPECT_EQ(f.TrovaControllo("Text1", 1), &f.Text1b);
    // A name that belongs to a control array is not found without its index.
    EXPECT_EQ(f.TrovaControllo("Text1"), nullptr);
    try {
        (void)f.Label1.Index();
        ADD_FAILURE() << "Index of a control outside an array";
    } catch (const runtime::ErroreRuntime& e) {
        // Asking a control that is not in an array for its Index raises a runtime error numbered
        // 343.
        EXPECT_EQ(e.Number(), 343);
    }
}

// Which kinds carry Caption and ToolTipText: a service that translates a form
// passes over what a kind does not have.
TEST(FormBase, CaptionAndToolTipByKind) {
    struct Caso { TipoControllo tipo; bool caption; bool tooltip; };
    const Caso casi[] = {
        {TipoControllo::Label, true, true},          {TipoControllo::TextBox, false, true},
        {TipoControllo::ComboBox, false, true},      {TipoControllo::CommandButton, true, true},
        {TipoControllo::OptionButton, true, true},   {TipoControllo::CheckBox, true, true},
        {TipoControllo::Slider, false, true},        {TipoControllo::TabStrip, false, false},
        {TipoControllo::Frame, true, true},          {TipoControllo::PictureBox, false, true},
        {TipoControllo::Shape, false, false},        {TipoControllo::Line, false, false},
        {TipoControllo::VScrollBar, false, false},
    };
    ui::Form f("F");
    for (const Caso& k : casi) {
        // Each control lives only for one loop pass, on the same form; the check after the loop
        // expects the form's list to be empty again once they are gone.
        Controllo c(k.tipo, f, "C");
        SCOPED_TRACE(ui::NomeTipo(k.tipo));
        EXPECT_EQ(c.HaCaption(), k.caption);
        EXPECT_EQ(c.HaToolTipText(), k.tooltip);
        if (k.caption) {
            c.SetCaption("uno");
            EXPECT_EQ(c.Caption(), "uno");
        } else {
            // A kind without a caption throws on SetCaption instead of ignoring the value; for
            // kinds without a tooltip, the getter throws.
            EXPECT_THROW(c.SetCaption("uno"), runtime::ErroreRuntime);
        }
        if (!k.tooltip) {
            EXPECT_THROW((void)c.ToolTipText(), runtime::ErroreRuntime);
        }
    }
    EXPECT_TRUE(f.Controls().empty());
}

TEST(FormBase, CloseItemRemoved) {
    FormBase f;
    // A new form has the Close item until RimuoviVoceChiudi takes it away.
    EXPECT_TRUE(f.VoceChiudi());
    f.RimuoviVoceChiudi();
    EXPECT_FALSE(f.VoceChiudi());
}

} // namespace
