// The user at the terminal acting on a modal form: the form printed, its plots
// written as SVG, action lines carried out, mistakes reported, boxes answered
// from the same input, the end of the input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Utente.h"

namespace {

using namespace ui;

// Command3's handler stores the MsgBox result here, so the test can check the answer read from
// input. SetUp resets it.
int RispostaAvuta = 0;

// A second form opened modally from inside FormTerminale. Its button hides it, which hands the
// input back to the outer form.
class FormInterno : public Form {
public:
    CommandButton Command1{*this, "Command1"};
    FormInterno() : Form("FormInterno") {
        Command1.SetCaption("Chiudi");
        Command1.Click = [this] { Hide(); };
    }
};

// Command3 starts disabled. Check1's Click enables it only when the box is checked, so clicking
// Command3 fails until Check1 is set to 1.
class FormTerminale : public Form {
public:
    TextBox Text1{*this, "Text1"};
    ComboBox Combo1{*this, "Combo1", -1, vbComboDropdownList};
    CheckBox Check1{*this, "Check1"};
    Label Label1{*this, "Label1"};
    // Label2 and Text9 are kept out of the printed listing: Label2 has an empty caption, and Text9
    // sits below the form.
    Label Label2{*this, "Label2"};  // empty: not printed
    PictureBox Picture1{*this, "Picture1"};
    CommandButton Command1{*this, "Command1"};
    CommandButton Command2{*this, "Command2"};
    CommandButton Command3{*this, "Command3"};
    // Its top of 5000 lies below the 4000-twip form height set in the constructor.
    TextBox Text9{*this, "Text9"};  // outside the form: not printed

    FormTerminale() : Form("FormTerminale") {
        SetCaption("Prova");
        Move(0, 0, 6000, 4000);
        Text1.Move(100, 100, 1000, 300);
        Combo1.Move(1200, 100, 1500, 300);
        for (const char* voce : {"uno", "due"}) Combo1.AddItem(voce);
        Check1.SetCaption("Spunta");
        Check1.Move(100, 500, 1000, 300);
        Label1.Move(100, 900, 2000, 300);
        Label2.Move(100, 1300, 2000, 300);
        Picture1.Move(100, 1700, 3000, 1500);
        Command1.SetCaption("Disegna");
        Command1.Move(3200, 100, 1000, 300);
        Command2.SetCaption("Fine");
        Command2.Move(3200, 500, 1000, 300);
        Command3.SetToolTipText("Domanda");
        Command3.Move(3200, 900, 300, 300);
        Command3.SetEnabled(false);
        Text9.Move(100, 5000, 1000, 300);
        Text1.Change = [this] { Label1.SetCaption("scritto " + Text1.Text()); };
        Check1.Click = [this] { Command3.SetEnabled(Check1.Value() == vbChecked); };
        Command1.Click = [this] {
            Picture1.Scale(0, 1, 1, 0);
            Picture1.Line(0, 0, 1, 1, RGB(255, 0, 0));
        };
        Command2.Click = [this] { Hide(); };
        // The yes/no answer is read from the same input as the actions. The modal FormInterno then
        // nests a second wait for input.
        Command3.Click = [] {
            RispostaAvuta = MsgBox("Sicuro?", vbYesNo);
            Istanza<FormInterno>().Show(vbModal);
        };
    }
};

class Terminale : public ::testing::Test {
protected:
    void SetUp() override {
        DistruggiIstanze();
        // The process id in the folder name keeps concurrent test processes apart. remove_all
        // first clears anything left by an earlier run with the same id.
        cartella_ = std::filesystem::temp_directory_path() / ("rotavia-terminale-" + std::to_string(::getpid()));
        std::filesystem::remove_all(cartella_);
        std::filesystem::create_directories(cartella_);
        // Picture boxes write their SVG into this folder. An empty path, as in TearDown and
        // FineDellIngresso, turns the writing off.
        ImpostaCartellaImmagini(cartella_.string());
        RispostaAvuta = 0;
    }
    void TearDown() override {
        DistruggiIstanze();
        ImpostaCartellaImmagini({});
        // Clearing the user here keeps a terminal user made in one test from serving a later one.
        ImpostaUtente(nullptr);
        std::filesystem::remove_all(cartella_);
    }
    // Shows the form modally with a terminal user reading ingresso; what it printed.
    std::string Mostra(const std::string& ingresso) {
        std::istringstream in(ingresso);
        std::ostringstream out;
        // Both streams are locals of this call, and Show must return before they go; out.str() is
        // everything that was printed.
        ImpostaUtente(std::make_shared<UtenteTerminale>(in, out));
        Istanza<FormTerminale>().Show(vbModal);
        return out.str();
    }
    // The SVG is named after the form and control, as FormName_ControlName.svg, inside the
    // fixture's folder.
    std::string Immagine() const { return (cartella_ / "FormTerminale_Picture1.svg").string(); }

    std::filesystem::path cartella_;
};

std::string Testo(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST_F(Terminale, ModuloStampatoAzioniEseguite) {
    // Setting Check1 to 1 enables Command3. Clicking it asks "Sicuro?", which the "y" line
    // answers. FormInterno then waits, so the next "click Command1" goes to its button and closes
    // it, and the last lines go back to FormTerminale.
    const std::string uscita = Mostra("set Text1 = ciao\nclick Command1\nset Combo1 = due\nset Check1 = 1\n"
                                      "click Command3\ny\nclick Command1\n?\nclick Command2\n");
    // The expected listing follows position, top first and then left, not declaration order.
    // Command3 has no caption, so its tooltip is shown in brackets.
    const std::string elenco = "\n== FormTerminale: Prova ==\n"
                               "  Text1         TextBox \"\"\n"
                               "  Combo1        ComboBox \"\" (2 items)\n"
                               "  Command1      CommandButton \"Disegna\"\n"
                               "  Check1        CheckBox \"Spunta\" = 0\n"
                               "  Command2      CommandButton \"Fine\"\n"
                               "  Command3      CommandButton [Domanda]  (disabled)\n"
                               "  Picture1      PictureBox 0 lines, " + Immagine() + "\n";
    EXPECT_TRUE(uscita.starts_with(elenco)) << uscita;
    // After each action, what changed.
    for (const char* riga : {"FormTerminale>   Text1         TextBox \"ciao\"\n  Label1        Label \"scritto ciao\"\n",
                             "FormTerminale>   Picture1      PictureBox 1 lines, ",
                             "FormTerminale>   Combo1        ComboBox \"due\" (2 items)\n",
                             "  Check1        CheckBox \"Spunta\" = 1\n  Command3      CommandButton [Domanda]\n",
                             "== Rotavia ==\nSicuro?\n(y/n) ", "\n== FormInterno: FormInterno ==\n",
                             "FormInterno> ", "FormInterno closed\n", "FormTerminale closed\n"})
        EXPECT_NE(uscita.find(riga), std::string::npos) << riga << "\n---\n" << uscita;
    // The "y" line became vbYes.
    EXPECT_EQ(RispostaAvuta, vbYes);
    EXPECT_EQ(uscita.find("Label2"), std::string::npos);
    EXPECT_EQ(uscita.find("Text9"), std::string::npos);
    EXPECT_NE(Testo(Immagine()).find("<svg"), std::string::npos);
    EXPECT_FALSE(Istanza<FormTerminale>().Visible());
}

TEST_F(Terminale, ErroriRiferitiELetturaContinua) {
    // Each report says "input:1:" and reading goes on after a mistake. A msgbox line is refused
    // when no box is asking. Blank and "#" lines are skipped, and "? Combo1" lists the items.
    const std::string uscita = Mostra("click Command3\nset Text7 = 1\nmsgbox yes\nsenso\n\n# nota\n"
                                      "? Combo1\n? Text1\n? Nulla\nclick Command2\n");
    for (const char* riga : {"input:1: the control Command3 of FormTerminale is disabled\n",
                             "input:1: the form FormTerminale has no control Text7\n",
                             "answers are typed when a box asks for them\n", "input:1: unknown action \"senso\"\n",
                             "FormTerminale>   uno\n  due\n", "Text1 has no items\n",
                             "the form FormTerminale has no control Nulla\n", "FormTerminale closed\n"})
        EXPECT_NE(uscita.find(riga), std::string::npos) << riga << "\n---\n" << uscita;
}

// What the terminal prints of a cell's or a user's text never acts on it: a box
// keeps its line breaks, a control of the form stays on its line, and control
// characters are shown escaped (an escape sequence would retitle or recolour the
// terminal, a lone CR would write over the line).
TEST_F(Terminale, TestiConCaratteriDiControlloStampatiInChiaro) {
    // The empty first line answers the message box, and "soglia" answers the input box.
    std::istringstream in("\nsoglia\n");
    std::ostringstream out;
    ImpostaUtente(std::make_shared<UtenteTerminale>(in, out));
    MsgBox("Valore \"\x1b]0;TITOLO\x07\x1b[31mROSSO\"\r\nseconda riga\rterza\xc2\x9b", vbOKCancel | vbCritical,
           "Titolo\x1b[2J");
    InputBox("Quanto?\r\x1b[1A", "Chiedi\n", "dieci\x1b[K");
    // ESC, BEL and the C2 9B pair are printed as \xNN. In box text, CR LF and a lone CR become
    // line breaks. A title must stay on one line, so its newline is escaped, while the prompt's CR
    // becomes a new line. The default answer appears in brackets.
    EXPECT_EQ(out.str(), "\n== Titolo\\x1B[2J ==\n[X] Valore \"\\x1B]0;TITOLO\\x07\\x1B[31mROSSO\"\nseconda riga\nterza"
                         "\\xC2\\x9B\n(o/c) \n== Chiedi\\x0A ==\nQuanto?\n\\x1B[1A [dieci\\x1B[K] ");

    const std::string uscita = Mostra("set Text1 = a\x1b[31mb\rc\n? Combo1\nclick Command2\n");
    // Inside the form listing a CR is escaped as \x0D, keeping each control on a single line.
    EXPECT_NE(uscita.find("  Text1         TextBox \"a\\x1B[31mb\\x0Dc\"\n"
                          "  Label1        Label \"scritto a\\x1B[31mb\\x0Dc\"\n"),
              std::string::npos)
        << uscita;
    // Every printed byte must be a newline or at least 0x20. Bytes from 0x80 up pass this check,
    // which is why the C2 9B pair is checked in the box output above.
    for (unsigned char b : uscita) EXPECT_TRUE(b == '\n' || b >= 0x20) << "raw byte " << int(b) << " in " << uscita;
}

TEST_F(Terminale, FineDellIngresso) {
    // Without a working folder nothing is written, and the listing says only what is drawn.
    ImpostaCartellaImmagini({});
    std::istringstream in("set Text1 = a\n");
    std::ostringstream out;
    ImpostaUtente(std::make_shared<UtenteTerminale>(in, out));
    try {
        Istanza<FormTerminale>().Show(vbModal);
        ADD_FAILURE() << "the form returned without being closed";
    } catch (const ErroreScript& e) {
        // Input that runs out while a modal form waits throws ErroreScript rather than returning.
        EXPECT_EQ(std::string(e.what()), "the input ended while the form FormTerminale was waiting for the user");
    }
    // Without a folder, the listing line ends after the line count, with no path.
    EXPECT_NE(out.str().find("  Picture1      PictureBox 0 lines\n"), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(Immagine()));
}

} // namespace
