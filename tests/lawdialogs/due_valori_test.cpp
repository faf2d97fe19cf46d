// The two-value polynomial dialogs: the stored string split at its first
// separator, what OK stores, and the intermediate point's width and rise.
#include <gtest/gtest.h>

#include <string>

#include "AmbienteDialoghi.h"
#include "lawdialogs/FormPolinomiDueValori.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

// Adds nothing to prova::AmbienteDialoghi; the tests below use its Carica, Apri, Azioni and
// ParStringa.
class DueValori : public prova::AmbienteDialoghi {};

// Each case loads one row of width 90 and rise 10, checks how the dialog splits the stored string
// at its first ';', applies the actions and presses OK. For example, "1;2;3" shows "1" and "2;3"
// and is stored back unchanged, while "12" has no separator and comes back as "12;".
TEST_F(DueValori, PuntoIntermedioEP9) {
    // Spaces are kept on both sides of the split: " 9 ; x" shows " 9 " and " x" and is stored as
    // typed.
    const struct {
        const char* legge;
        const char* parametri;
        const char* primo;
        const char* secondo;
        const char* azioni;
        const char* memorizzata;
    } casi[] = {
        {"polin. per punto intermedio", "9;10", "9", "10", "", "9;10"},
        {"polin. per punto intermedio", "1;2;3", "1", "2;3", "", "1;2;3"},
        {"polin. per punto intermedio", " 9 ; x", " 9 ", " x", "", " 9 ; x"},
        // Without its separator: all first value, the second empty.
        {"polin. per punto intermedio", "12", "12", "", "", "12;"},
        {"polin. per punto intermedio", "9;10", "9", "10", "set Text1 = 4,5\nset Text2 = abc", "4,5;abc"},
        {"polin. P9 (BB, BM)", "120;-30", "120", "-30", "", "120;-30"},
        {"polin. P9 (BB, BM)", ";", "", "", "", ";"},
        {"polin. P9 (BB, BM)", "120;-30", "120", "-30", "set Text1 = 60\nset Text2 = \"\"", "60;"},
    };
    // Carica replaces the rows on every pass, so each case starts from its own single row.
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.legge) + " \"" + c.parametri + "\"");
        Carica({{90, 10, c.legge, c.parametri}});
        // The callback runs while row 1's dialog is open and captures the case by reference.
        Apri(1, {[&](ui::Form& f) {
                 EXPECT_EQ(TestoCasella(f, "Text1"), c.primo);
                 EXPECT_EQ(TestoCasella(f, "Text2"), c.secondo);
                 Azioni(f, c.azioni);
                 // Command2 is OK here. The boxes are joined as typed, with no number parsing, so
                 // "4,5" and "abc" become "4,5;abc" and an emptied second box leaves a trailing
                 // ';'.
                 Azioni(f, "click Command2");
             }});
        // ParStringa[1] is row 1's parameter string as left by the dialog.
        EXPECT_EQ(ParStringa[1], c.memorizzata);
    }
}

// The segment's width and rise are shown and written back to the row as typed.
TEST_F(DueValori, PuntoIntermedioLarghezzaEAlzata) {
    const struct {
        const char* azioni;
        const char* larghezza;
        const char* alzata;
    } casi[] = {
        {"", "90", "10"},
        {"set Text4 = 120\nset Text3 = 12.5", "120", "12.5"},
        {"set Text4 = abc\nset Text3 = \"\"", "abc", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azioni);
        // Carica returns the editor, so row 1's width and rise boxes can be read after the dialog
        // closes.
        FormLeggi& e = Carica({{90, 10, "polin. per punto intermedio", "9;10"}});
        Apri(1, {Su<FormPolyPntIntermedio>([&](FormPolyPntIntermedio& d) {
                 // Text4 holds the row's width (90) and Text3 its rise (10).
                 EXPECT_EQ(d.Text4.Text(), "90");
                 EXPECT_EQ(d.Text3.Text(), "10");
                 Azioni(d, c.azioni);
                 d.Command2.UtentePreme();
             })});
        // No check is made on the way back: "abc" and an empty rise reach the editor unchanged.
        EXPECT_EQ(e.Text1(1).Text(), c.larghezza);
        EXPECT_EQ(e.Text2(1).Text(), c.alzata);
    }
    // Annulla writes nothing back.
    FormLeggi& e = Carica({{90, 10, "polin. per punto intermedio", "9;10"}});
    // Command1 is Annulla, so the edits to Text4 and Text1 are dropped and both the row and its
    // string stay as loaded.
    Apri(1, {Su<FormPolyPntIntermedio>(
                [](FormPolyPntIntermedio& d) { Azioni(d, "set Text4 = 1\nset Text1 = 2\nclick Command1"); })});
    EXPECT_EQ(e.Text1(1).Text(), "90");
    EXPECT_EQ(ParStringa[1], "9;10");
}

// The exponent is stored in signed form; the form as the law library reads
// the second value: 0 inverse, any other number direct.
TEST_F(DueValori, Dudley) {
    // The string is "exponent|form". A non-negative exponent is written with a leading space, and
    // the form is written as 1 or 0. For example, "10|2" and "10|-1" are read as direct and stored
    // as " 10|1", while "10|", "10|abc" and "10" are read as inverse and stored as " 10|0".
    const struct {
        const char* parametri;
        const char* esponente;
        bool diretta;
        const char* azioni;
        const char* memorizzata;
    } casi[] = {
        {"10|1", "10", true, "", " 10|1"},
        {" 10|1", " 10", true, "", " 10|1"},
        {"10|0", "10", false, "", " 10|0"},
        {"10|2", "10", true, "", " 10|1"},
        {"10|-1", "10", true, "", " 10|1"},
        {"10|", "10", false, "", " 10|0"},
        {"10|abc", "10", false, "", " 10|0"},
        {"10", "10", false, "", " 10|0"},
        {"10|1", "10", true, "set Text1 = -3\nset Option2 = 1", "-3|0"},
        {"10|1", "10", true, "set Text1 = 0.5", " .5|1"},
        {"10|1", "10", true, "set Text1 = abc", " 0|1"},
        {"10|0", "10", false, "set Text1 = 12abc\nset Option1 = 1", " 12|1"},
        {"1|2|3", "1", true, "", " 1|1"},
    };
    // The exponent box is reduced to its leading number on OK: "0.5" is stored as " .5", "abc" as
    // " 0" and "12abc" as " 12". Only the text up to the first '|' is shown, so "1|2|3" gives "1".
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string("\"") + c.parametri + "\" " + c.azioni);
        Carica({{90, 10, "Dudley", c.parametri}});
        Apri(1, {Su<FormDudley>([&](FormDudley& d) {
                 EXPECT_EQ(d.Text1.Text(), c.esponente);
                 EXPECT_EQ(d.Option1.Value(), c.diretta);
                 EXPECT_EQ(d.Option2.Value(), !c.diretta);
                 Azioni(d, c.azioni);
                 d.Command2.UtentePreme();
             })});
        EXPECT_EQ(ParStringa[1], c.memorizzata);
    }
}

} // namespace
