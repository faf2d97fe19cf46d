// The user's script: its lines, the answers it gives to boxes, and the clear
// errors for actions a user could not carry out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/Script.h"

namespace {

using namespace ui;

// Runs f and returns the text of the ErroreScript it throws, or "(no error)" when f returns
// normally; any other exception reaches the caller.
std::string MessaggioScript(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErroreScript& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Script, LinesBecomeActionsAndAnswers) {
    UtenteScriptato u;
    // The msgbox, input and file lines do not become actions: they are queued in their own answer
    // deques. The last argument names the source in origins: azioni[1] comes from the fourth line
    // (comment, blank, form, set), hence "risposte.txt:4".
    LeggiScript(u,
                "# a comment, then a blank line\n"
                "\n"
                "form FormTrig\r\n"
                "set Text1(2) = 0.25\n"
                "SET Combo1 =   vel. costante  \n"
                "set Text3 = \"  two blanks and a \"\"quote\"\" \"\n"
                "choose Combo2 = \n"
                "click Command2\n"
                "click\n"
                "dblclick Text2(31)\n"
                "key Text1 65\n"
                "enter Text1(0)\n"
                "keydown 112\n"
                "keydown 112 1\n"
                "mousedown Picture1 12.5 -0.25 2\n"
                "mousemove Picture1 1E-3 4\n"
                "mouseup Picture1 0 0\n"
                "close\n"
                "close System\n"
                "msgbox yes\n"
                "msgbox 2\n"
                "input 45\n"
                "input\n"
                "file /tmp/legge.txt\n",
                "risposte.txt");
    std::vector<std::string> descritte;
    for (const AzioneForm& a : u.azioni) descritte.push_back(DescriviAzione(a));
    // In the expected texts the keyword is case-free (SET gives set) and unquoted values are
    // trimmed. A quoted value keeps its blanks and "" becomes ". "enter" becomes key 13, keydown
    // gets shift 0 and 1E-3 is written 0.001. A missing mouse button is 1 for mouseup and 0 for
    // mousemove, and a missing shift is 0.
    EXPECT_EQ(descritte, (std::vector<std::string>{
                             "form FormTrig", "set Text1(2) = 0.25", "set Combo1 = vel. costante",
                             "set Text3 =   two blanks and a \"quote\" ", "choose Combo2 = ", "click Command2",
                             "click", "dblclick Text2(31)", "key Text1 65", "key Text1(0) 13", "keydown 112 0",
                             "keydown 112 1", "mousedown Picture1 12.5 -0.25 2 0", "mousemove Picture1 0.001 4 0 0",
                             "mouseup Picture1 0 0 1 0", "close", "close system"}));
    EXPECT_EQ(u.azioni[3].valore, "  two blanks and a \"quote\" ");
    EXPECT_EQ(u.azioni[1].origine, "risposte.txt:4");
    // "msgbox yes" queues vbYes and "msgbox 2" queues vbCancel. A bare "input" queues an empty
    // answer.
    EXPECT_EQ(u.risposteMessaggi, (std::deque<int>{vbYes, vbCancel}));
    EXPECT_EQ(u.risposteInput, (std::deque<std::string>{"45", ""}));
    EXPECT_EQ(u.risposteFile, (std::deque<std::string>{"/tmp/legge.txt"}));
}

TEST(Script, FaultyLinesNameTheirLine) {
    struct Caso {
        const char* riga;
        const char* messaggio;
    };
    // Each faulty line follows a comment line, so every message starts with "s:2:", the script
    // name and then the line number.
    const Caso casi[] = {
        {"press Command1", "s:2: unknown action \"press\""},
        {"set Text1 12", "s:2: missing \"=\""},
        {"set", "s:2: missing control"},
        {"key Text1 A", "s:2: not a whole number for key code: A"},
        {"mousedown Picture1 1", "s:2: missing y"},
        {"mousedown Picture1 1 x", "s:2: not a number for y: x"},
        {"msgbox maybe", "s:2: not a message box answer: maybe"},
        {"msgbox 8", "s:2: not a message box answer: 8"},
        {"click Command1 now", "s:2: unexpected text: now"},
        {"close window", "s:2: close or close system"},
        {"set Text1 = \"open", "s:2: unterminated quoted text"},
    };
    for (const Caso& c : casi) {
        // A new user for each case, so actions parsed before a failure cannot carry into the next
        // case.
        UtenteScriptato u;
        EXPECT_EQ(MessaggioScript([&] { LeggiScript(u, std::string("# first\n") + c.riga + "\n", "s"); }), c.messaggio)
            << c.riga;
    }
    UtenteScriptato u;
    // A file that cannot be read gives a message naming the path, with no line number.
    EXPECT_EQ(MessaggioScript([&] { CaricaScript(u, "/nonexistent/answers.txt"); }),
              "cannot read the answers file /nonexistent/answers.txt");
}

// Frame1 contains Text1, so disabling or hiding the frame reaches Text1. The combo is a dropdown
// list, so only its two items can be chosen, and the slider runs from 0 to 1000. Command1 hides
// the form, which ends a modal Show.
struct FormAzioni : Form {
    Frame Frame1{*this, "Frame1"};
    TextBox Text1{Frame1, "Text1"};
    TextBox Text2{*this, "Text2"};
    CommandButton Command1{*this, "Command1"};
    Slider Slider1{*this, "Slider1"};
    ComboBox Combo1{*this, "Combo1", -1, vbComboDropdownList};
    OptionButton Option1{*this, "Option1"};
    Label Label1{*this, "Label1"};
    FormAzioni() : Form("FormAzioni") {
        Slider1.SetMax(1000);
        Combo1.AddItem("+");
        Combo1.AddItem("-");
        Command1.Click = [this] { Hide(); };
    }
};

class ScriptSuForm : public ::testing::Test {
protected:
    // DistruggiIstanze drops the forms made by Istanza, so each test and each case begins with a
    // fresh FormAzioni.
    void SetUp() override { DistruggiIstanze(); }
    void TearDown() override { DistruggiIstanze(); }
    // Runs the script on the form shown modally; the error it stopped with.
    std::string Esegui(const std::string& script) {
        LeggiScript(*utente, script, "s");
        // The modal Show carries out the queued actions on the form. It returns when the form
        // hides, and it throws ErroreScript when an action is refused or the actions run out.
        return MessaggioScript([] { Istanza<FormAzioni>().Show(vbModal); });
    }
    UtenteDiProva utente;
};

TEST_F(ScriptSuForm, ActionsAUserCannotDoAreClearErrors) {
    struct Caso {
        const char* nome;
        std::function<void(FormAzioni&)> prima;
        const char* riga;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"missing control", nullptr, "set Text9 = 1", "s:1: the form FormAzioni has no control Text9"},
        {"missing element", nullptr, "click Command1(2)", "s:1: the form FormAzioni has no control Command1(2)"},
        {"disabled button", [](FormAzioni& f) { f.Command1.SetEnabled(false); }, "click Command1",
         "s:1: the control Command1 of FormAzioni is disabled"},
        {"box in a disabled frame", [](FormAzioni& f) { f.Frame1.SetEnabled(false); }, "set Text1 = 4",
         "s:1: the control Text1 of FormAzioni is disabled"},
        {"box in a hidden frame", [](FormAzioni& f) { f.Frame1.SetVisible(false); }, "set Text1 = 4",
         "s:1: the control Text1 of FormAzioni is hidden"},
        {"slider out of range", nullptr, "set Slider1 = 1001",
         "s:1: Slider1 goes from 0 to 1000, not 1001 (error 380, Invalid property value)"},
        {"unlisted item", nullptr, "set Combo1 = *", "s:1: the list of Combo1 has no item \"*\""},
        {"wrong kind", nullptr, "set Command1 = 1",
         "s:1: \"set Command1 = 1\" does not apply to Command1, a CommandButton"},
        {"option cleared", nullptr, "set Option1 = 0", "s:1: a user can only select (1) the option Option1"},
        {"wrong form", nullptr, "form FormTrig", "s:1: the script expects the form FormTrig, but FormAzioni is waiting"},
        {"close box removed", [](FormAzioni& f) { f.RimuoviVoceChiudi(); }, "close",
         "s:1: the form FormAzioni has no Close item: its close box cannot be used"},
        {"script runs out", nullptr, "set Text2 = 4",
         "the script ended while the form FormAzioni was waiting for the user"},
    };
    for (const Caso& c : casi) {
        // Destroying first makes the prima step change the same fresh instance that Show will use.
        // Clearing azioni drops what a failed case left queued.
        DistruggiIstanze();
        utente->azioni.clear();
        if (c.prima) c.prima(Istanza<FormAzioni>());
        EXPECT_EQ(Esegui(c.riga), c.messaggio) << c.nome;
        // The fault stops the form where it was: nothing was changed by the refused action.
        EXPECT_EQ(Istanza<FormAzioni>().Slider1.Value(), 0) << c.nome;
        EXPECT_EQ(Istanza<FormAzioni>().Text1.Text(), "") << c.nome;
    }
}

TEST_F(ScriptSuForm, AScriptDrivesTheFormUntilItHides) {
    EXPECT_EQ(Esegui("form FormAzioni\n"
                     "set Text2 = 4\n"
                     "set Slider1 = 1000\n"
                     "set Combo1 = -\n"
                     "set Option1 = 1\n"
                     "click Command1\n"),
              "(no error)");
    FormAzioni& f = Istanza<FormAzioni>();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Text2.Text(), "4");
    EXPECT_EQ(f.Slider1.Value(), 1000);
    EXPECT_EQ(f.Combo1.ListIndex(), 1);
    EXPECT_TRUE(f.Option1.Value());
    // The log holds one entry for each action carried out, six for six lines; the last one names
    // the form and the action.
    EXPECT_EQ(utente->registro.size(), 6u);
    EXPECT_EQ(utente->registro[5], "FormAzioni: click Command1");
}

} // namespace
