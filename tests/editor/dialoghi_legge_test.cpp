// The law dialogs as the editor reaches them: the dialog chosen by a row's law
// text, the openers registered by name, the stand-in dialog's protocol, and the
// chains of dialogs that "Avanti >", "< Indietro" and "Applica" make, driven
// by the user's script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "editor/CatalogoLeggi.h"
#include "platform/runtime/ErroreRuntime.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class DialoghiLegge : public prova::AmbienteEditor {};

// The editor as a law dialog finds it when it opens: its row, the row
// highlighted, the colours drawn 3 pixels wide, the end of the motion.
struct Vista {
    int16_t tratto, evidenziato;
    std::vector<long> larghi;
    double fine;
    friend bool operator==(const Vista&, const Vista&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Vista& v) {
        return os << "row " << v.tratto << " highlighted " << v.evidenziato << " end " << v.fine;
    }
};

TEST_F(DialoghiLegge, DialogoSceltoDalTestoDellaLegge) {
    const struct {
        int16_t lingua;
        const char* testo;
        const char* dialogo;
    } casi[] = {
        {1, "7 coef.", "Form7coef"},
        {1, "Universale Melchiorri trig.", "Form7coef"},
        {1, "Universale Melchiorri poly.", "Form7coef"},
        {1, "doppia cicloide", "FormDoppiaCicloide"},
        {1, "cicloide + armonica", "FormCiclArm"},
        {1, "polinomiale per coefficienti o condizioni al contorno", "FormPolinomiale"},
        {1, "vel. costante con raccordi", "FormRaggio"},
        {1, "armonica", "FormTrig"},
        {1, "cicloide", "FormTrig"},
        {1, "trapezoidale modificata", "FormTrig"},
        {1, "parabola in salita", "FormTrig"},
        {1, "parabola in discesa", "FormTrig"},
        {1, "mcv70", "FormTrig"},
        {1, "sinusoidale modificata", "FormTrig"},
        {1, "vel. costante", "FormVcost"},
        {1, "spline", "FormSpline"},
        {1, "moto armonico semplice", "FormMotoArmonico"},
        {1, "polin. con condizioni su V,A,J", "FormPoly7SVAJ"},
        {1, "utente", "FormLeggeUtente"},
        {1, "sinusoidale mod. con vel costante", "FormSMVcost"},
        {1, "polin. per punto intermedio", "FormPolyPntIntermedio"},
        {1, "Dudley", "FormDudley"},
        {1, "polin. P9 (BB, BM)", "FormP9"},
        // Everything else: the generic dialog. The text is not trimmed.
        {1, "Dudley 2-10-12-14", "FormLeggeDummy"},
        {1, "cicloide ", "FormLeggeDummy"},
        {1, " cicloide", "FormLeggeDummy"},
        {1, "Cicloide", "FormLeggeDummy"},
        {1, "cicl+arm", "FormLeggeDummy"},
        {1, "sosta", "FormLeggeDummy"},
        {1, "mcv50", "FormLeggeDummy"},
        {1, "--- CURVE POLINOMIALI ---", "FormLeggeDummy"},
        {1, "", "FormLeggeDummy"},
        {2, "cycloidal", "FormTrig"},
        {2, "cycloidal + harmonic", "FormCiclArm"},
        {2, "trapezoidal by 7 factor", "Form7coef"},
        {2, "polynomial with factors or boundary conditions", "FormPolinomiale"},
        {2, "cicloide", "FormLeggeDummy"},
        {3, "cicloide", "FormTrig"},
    };
    for (const auto& c : casi) {
        Lingua(c.lingua);
        EXPECT_STREQ(DialogoPerLegge(c.testo), c.dialogo) << "language " << c.lingua << " \"" << c.testo << "\"";
    }
}

// The laws with a dialog of their own are exactly those whose rows get an
// enabled "..." button, in every language.
TEST_F(DialoghiLegge, PulsanteAbilitatoSoloPerLeLeggiConDialogo) {
    for (int16_t lingua : {int16_t{1}, int16_t{2}, int16_t{3}}) {
        Lingua(lingua);
        FormLeggi& e = Carica({});
        for (const char* voce : CatalogoLeggi) {
            const std::string testo = ModLingua::Traduci(voce, true);
            e.Combo1(1).SetText(testo);
            e.ControllaLegge(1, true, false);
            EXPECT_EQ(e.Command1(1).Enabled(), std::string(DialogoPerLegge(testo)) != "FormLeggeDummy")
                << "language " << lingua << " " << testo;
        }
    }
}

// The stand-in dialog: each button sets LeggeCorrente as the law dialogs do and
// hides; the window has no Close item; each opening is recorded with its row.
TEST_F(DialoghiLegge, DialogoFinto) {
    const struct {
        const char* pulsante;
        int16_t corrente;
    } casi[] = {{"Command2", -1}, {"Command1", -1}, {"bntApplica", 5}, {"bntAvanti", 6}, {"bntIndietro", 4}};
    std::vector<AperturaDialogoFinto> attese;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        TrattoCorrente = 5;
        LeggeCorrente = 99;
        ui::LeggiScript(*utente, std::string("form FormSpline\nclick ") + c.pulsante + "\n");
        MostraDialogoLegge("FormSpline");
        attese.push_back({"FormSpline", 5});
        EXPECT_EQ(LeggeCorrente, c.corrente);
        EXPECT_TRUE(utente->azioni.empty());
        EXPECT_EQ(AperturaDialoghiFinti(), attese);
        EXPECT_EQ(TrattoCorrente, 5);
    }
    ui::LeggiScript(*utente, "form FormP9\nclose\n");
    TrattoCorrente = 2;
    EXPECT_THROW(MostraDialogoLegge("FormP9"), ui::ErroreScript);
}

// Openers registered by dialog name replace the stand-in for that name only;
// a name that is no law dialog's is refused.
TEST_F(DialoghiLegge, AperturaRegistrate) {
    FormLeggi& e = Carica({{90, 10, "cicloide", ""}, {90, 10, "spline", ""}});
    std::vector<std::pair<int16_t, int16_t>> trig;
    RegistraDialogoLegge("FormTrig", [&] { trig.push_back({TrattoCorrente, TrattoEvidenziato}); });
    for (const char* nome : {"FormNessuna", "", "FormLeggi"}) {
        try {
            RegistraDialogoLegge(nome, [] {});
            ADD_FAILURE() << nome;
        } catch (const runtime::ErroreRuntime& errore) {
            EXPECT_EQ(errore.Number(), 5) << nome;
        }
        EXPECT_THROW(MostraDialogoLegge(nome), runtime::ErroreRuntime) << nome;
    }
    utente->interazione = [&](ui::Form& f) {
        auto& editor = dynamic_cast<FormLeggi&>(f);
        editor.Command1(1).UtentePreme();
        editor.Command1(2).UtentePreme();
        editor.Command2.UtentePreme();
    };
    MostraEditor(0);
    EXPECT_EQ(trig, (std::vector<std::pair<int16_t, int16_t>>{{1, 1}}));
    EXPECT_EQ(AperturaDialoghiFinti(), (std::vector<AperturaDialogoFinto>{{"FormSpline", 2}}));
    EXPECT_EQ(TrattoEvidenziato, 0);

    DialoghiLeggeFinti();
    TrattoCorrente = 1;
    ui::LeggiScript(*utente, "form FormTrig\nclick Command2\n");
    utente->interazione = nullptr;
    MostraDialogoLegge(DialogoPerLegge(e.Combo1(1).Text()));
    EXPECT_EQ(trig.size(), 1u);
    EXPECT_EQ(AperturaDialoghiFinti(), (std::vector<AperturaDialogoFinto>{{"FormTrig", 1}}));
}

// Chains of dialogs driven by the user's script on the editor and the dialogs.
TEST_F(DialoghiLegge, CateneDiDialoghi) {
    const std::vector<RigaLegge> misti = {{90, 10, "cicloide", ""},
                                          {90, 10, "spline", ""},
                                          {90, 10, "7 coef.", ""},
                                          {90, 10, "armonica", ""},
                                          {90, 0, "sosta", ""}};
    const struct {
        const char* caso;
        int16_t lingua;
        std::vector<RigaLegge> righe;
        std::string script;
        std::vector<AperturaDialogoFinto> aperture;
    } casi[] = {
        {"\"Avanti >\" three times, then OK", 1, misti,
         "click Command1(1)\n"
         "form FormTrig\nclick bntAvanti\n"
         "form FormSpline\nclick bntAvanti\n"
         "form Form7coef\nclick bntAvanti\n"
         "form FormTrig\nclick Command2\n",
         {{"FormTrig", 1}, {"FormSpline", 2}, {"Form7coef", 3}, {"FormTrig", 4}}},
        {"\"< Indietro\" back to row 1 and on row 1", 1, misti,
         "click Command1(3)\n"
         "form Form7coef\nclick bntIndietro\n"
         "form FormSpline\nclick bntIndietro\n"
         "form FormTrig\nclick bntIndietro\n"
         "form FormTrig\nclick Command1\n",
         {{"Form7coef", 3}, {"FormSpline", 2}, {"FormTrig", 1}, {"FormTrig", 1}}},
        {"\"Applica\" reopens the same row", 1, misti,
         "click Command1(2)\n"
         "form FormSpline\nclick bntApplica\n"
         "form FormSpline\nclick Command2\n",
         {{"FormSpline", 2}, {"FormSpline", 2}}},
        {"\"Avanti >\" on the last row of the motion", 1, misti,
         "click Command1(4)\n"
         "form FormTrig\nclick bntAvanti\n"
         "form FormLeggeDummy\nclick bntAvanti\n"
         "form FormLeggeDummy\nclick Command2\n",
         {{"FormTrig", 4}, {"FormLeggeDummy", 5}, {"FormLeggeDummy", 5}}},
        {"\"Avanti >\" on row 31", 1, std::vector<RigaLegge>(31, RigaLegge{10, 1, "armonica", ""}),
         "click Command1(31)\n"
         "form FormTrig\nclick bntAvanti\n"
         "form FormTrig\nclick Command2\n",
         {{"FormTrig", 31}, {"FormTrig", 31}}},
        {"a row without a law: the first-row button on an empty table", 1, {},
         "click Command9\n"
         "form FormLeggeDummy\nclick bntAvanti\n",
         {{"FormLeggeDummy", 1}}},
        {"into a header row", 1, {{90, 10, "cicloide", ""}, {90, 0, "--- ALTRE CURVE ---", ""}},
         "click Command1(1)\n"
         "form FormTrig\nclick bntAvanti\n"
         "form FormLeggeDummy\nclick Command1\n",
         {{"FormTrig", 1}, {"FormLeggeDummy", 2}}},
        {"in English", 2, {{90, 10, "cicloide + armonica", ""}, {90, 10, "cicloide", ""}},
         "click Command1(1)\n"
         "form FormCiclArm\nclick bntAvanti\n"
         "form FormTrig\nclick Command2\n",
         {{"FormCiclArm", 1}, {"FormTrig", 2}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Lingua(c.lingua);
        DialoghiLeggeFinti();
        Carica(c.righe);
        LeggeCorrente = -1;
        ui::LeggiScript(*utente, "form FormLeggi\n" + c.script + "form FormLeggi\nclick Command2\n");
        MostraEditor(0);
        EXPECT_TRUE(utente->azioni.empty());
        EXPECT_EQ(AperturaDialoghiFinti(), c.aperture);
        EXPECT_EQ(TrattoEvidenziato, 0);
        utente->azioni.clear();
    }
    EXPECT_TRUE(Messaggi().empty());
}

// Between two dialogs of a chain the editor recomputes and redraws: the next
// dialog opens over plots that show what the last one stored, with its own
// row highlighted.
TEST_F(DialoghiLegge, EditorRidisegnatoTraIDialoghi) {
    Carica(std::vector<RigaLegge>(4, RigaLegge{90, 10, "cicloide", ""}));
    std::vector<Vista> viste;
    utente->dialogoLegge = [&](FormLeggeFinta& d) {
        FormLeggi& e = Editor();
        viste.push_back({TrattoCorrente, TrattoEvidenziato, ColoriLarghi(e.Picture1), FineX});
        // What a law dialog stores into its row: here a new width.
        e.Text1(TrattoCorrente).SetText("45");
        (TrattoCorrente < 3 ? d.bntAvanti : d.Command2).UtentePreme();
    };
    utente->interazione = [&](ui::Form& f) {
        auto& e = dynamic_cast<FormLeggi&>(f);
        e.Command1(1).UtentePreme();
        // After the chain: no row highlighted, the plots from the stored widths.
        for (const auto& t : e.Picture1.TrattiPersistenti()) EXPECT_EQ(t.larghezza, 1);
        EXPECT_EQ(FineX, 45 * 3 + 90);
        e.Command2.UtentePreme();
    };
    MostraEditor(0);
    EXPECT_EQ(viste, (std::vector<Vista>{{1, 1, {255}, 360}, {2, 2, {0x00C000}, 315}, {3, 3, {0xFF0000}, 270}}));
}

} // namespace
