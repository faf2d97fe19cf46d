// The frame every law dialog shares: which dialog a row's law opens, the
// caption, heading and line colour of each opening, where the dialog stands,
// the refusal of every close request, and the buttons that store, close and
// chain the dialogs of neighbouring segments through the editor.
#include <gtest/gtest.h>

#include <string>

#include "AmbienteDialoghi.h"
#include "lawdialogs/FormPolinomiDueValori.h"
#include "lawdialogs/FormValoriSemplici.h"
#include "platform/ui/Utente.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

class Cornice : public prova::AmbienteDialoghi {
protected:
    void TearDown() override {
        ui::Schermo::Imposta(1920, 1080);
        prova::AmbienteDialoghi::TearDown();
    }
    // A step that notes the dialog's name and closes it with Annulla.
    Passo Annota(std::string& nome) {
        return [&nome](ui::Form& f) {
            nome = f.Name();
            auto* d = dynamic_cast<DialogoLegge*>(&f);
            ASSERT_NE(d, nullptr) << f.Name();
            d->PulsanteAnnulla().UtentePreme();
        };
    }
};

TEST_F(Cornice, DialogoSceltoDalTestoDellaRiga) {
    const struct {
        int16_t lingua;
        const char* testo;
        const char* dialogo;
    } casi[] = {
        {1, "7 coef.", "Form7coef"},
        {1, "Universale Melchiorri trig.", "Form7coef"},
        {1, "doppia cicloide", "FormDoppiaCicloide"},
        {1, "cicloide + armonica", "FormCiclArm"},
        {1, "spline", "FormSpline"},
        {1, "moto armonico semplice", "FormMotoArmonico"},
        {1, "sinusoidale mod. con vel costante", "FormSMVcost"},
        {1, "polin. per punto intermedio", "FormPolyPntIntermedio"},
        {1, "Dudley", "FormDudley"},
        {1, "polin. P9 (BB, BM)", "FormP9"},
        {1, "sosta", "FormLeggeDummy"},
        {1, "Dudley ", "FormLeggeDummy"},
        {1, "dudley", "FormLeggeDummy"},
        {1, "Cicloide + armonica", "FormLeggeDummy"},
        {1, "cicloide", "FormTrig"},
        {1, "utente", "FormLeggeUtente"},
        {1, "polinomiale per coefficienti o condizioni al contorno", "FormPolinomiale"},
        {1, "parabola in discesa", "FormTrig"},
        {1, "polin. con condizioni su V,A,J", "FormPoly7SVAJ"},
        {2, "cycloidal + harmonic", "FormCiclArm"},
        {2, "trapezoidal by 7 factor", "Form7coef"},
        {2, "simple harmonic motion", "FormMotoArmonico"},
        {2, "simple harmonic motion ", "FormLeggeDummy"},
        {2, "Simple harmonic motion", "FormLeggeDummy"},
        {2, "cicloide + armonica", "FormLeggeDummy"},
    };
    FormLeggi& e = Carica({{90, 10, "sosta", ""}});
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string("language ") + std::to_string(c.lingua) + " \"" + c.testo + "\"");
        Lingua(c.lingua);
        e.Combo1(1).SetText(c.testo);
        std::string aperto;
        Apri(1, {Annota(aperto)});
        EXPECT_EQ(aperto, c.dialogo);
        // Every law has its real dialog: no stand-in is left.
        EXPECT_TRUE(AperturaDialoghiFinti().empty());
        EXPECT_EQ(LeggeCorrente, -1);
    }
}

TEST_F(Cornice, TitoloIntestazioneEColore) {
    const struct {
        int segmento;
        int16_t lingua;
        const char* titolo;
        const char* intestazione;
        long colore;
        const char* annulla;
    } casi[] = {
        {1, 1, "Rotavia [1 - moto armonico semplice]", "Tratto n. 1 - moto armonico semplice", 255, "Annulla"},
        {5, 1, "Rotavia [5 - moto armonico semplice]", "Tratto n. 5 - moto armonico semplice", 0, "Annulla"},
        {6, 1, "Rotavia [6 - moto armonico semplice]", "Tratto n. 6 - moto armonico semplice", 255, "Annulla"},
        {6, 2, "Rotavia [6 - simple harmonic motion]", "Segment n. 6 - simple harmonic motion", 255, "Cancel"},
        {3, 3, "Rotavia [3 - moto armonico semplice]", "Tratto n. 3 - moto armonico semplice", 16711680, "Abbrechen"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.titolo);
        Lingua(c.lingua);
        Carica(std::vector<RigaLegge>(6, {60, 0, "moto armonico semplice", "2-4"}));
        Apri(c.segmento, {Su<FormMotoArmonico>([&](FormMotoArmonico& d) {
                 EXPECT_EQ(d.Caption(), c.titolo);
                 EXPECT_EQ(d.Label13.Caption(), c.intestazione);
                 EXPECT_EQ(d.Line1.BorderColor, c.colore);
                 EXPECT_EQ(d.Line1.BorderWidth, 4);
                 // The buttons are translated from the first opening on.
                 EXPECT_EQ(d.Command1.Caption(), c.annulla);
                 EXPECT_EQ(d.Command2.Caption(), "OK");
                 d.Command1.UtentePreme();
             })});
    }
}

// Beside the editor only on a screen of 1280 pixels or more; on a narrower one
// where the toolkit first put it, centred on the screen.
TEST_F(Cornice, PosizioneAccantoAllEditor) {
    for (int larghezza : {1279, 1280}) {
        SCOPED_TRACE(larghezza);
        ui::Schermo::Imposta(larghezza, 1024);
        ValoriShell::LarghezzaSchermoPx = larghezza;
        FormLeggi& e = Carica({{90, 10, "Dudley", "10|1"}});
        e.Move(300, 450);
        const double attesaX = larghezza >= 1280 ? 300 + e.Width() + 20 : (larghezza * 15 - 6900) / 2.0;
        const double attesaY = larghezza >= 1280 ? 450 : (1024 * 15 - 9400) / 2.0;
        Apri(1, {Su<FormDudley>([&](FormDudley& d) {
                 EXPECT_EQ(d.Left(), attesaX);
                 EXPECT_EQ(d.Top(), attesaY);
                 EXPECT_EQ(d.Width(), 6900);
                 d.Command1.UtentePreme();
             })});
    }
}

// No close request succeeds: the window has no Close item, so its close box
// cannot be used, and a request from the system is refused with the message.
TEST_F(Cornice, ChiusuraRifiutata) {
    for (int16_t lingua : {int16_t{1}, int16_t{2}}) {
        Lingua(lingua);
        Carica({{90, 10, "Dudley", "10|1"}});
        utente->messaggi.clear();
        Apri(1, {Su<FormDudley>([&](FormDudley& d) {
                 EXPECT_FALSE(d.VoceChiudi());
                 EXPECT_THROW(Azioni(d, "close"), ui::ErroreScript);
                 Azioni(d, "close system");
                 EXPECT_TRUE(d.Visible());
                 EXPECT_FALSE(d.Terminato());
                 d.Command1.UtentePreme();
             })});
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, lingua == 1 ? "Usare OK o Annulla per chiudere questa finestra di dialogo"
                                                         : "Use OK or Cancel to close this dialog box");
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        EXPECT_EQ(utente->messaggi[0].Pulsanti(), ui::vbOKOnly);
    }
}

// "< Indietro" on segment 1 and "Avanti >" on the last one reopen the same
// segment; "Avanti >" into a segment of another family opens that family's
// dialog, headed for it; "Applica" reopens with the stored values; Annulla
// after it leaves them stored.
TEST_F(Cornice, CatenaDiDialoghi) {
    Carica({{90, 10, "Dudley", "10|1"}, {60, 0, "moto armonico semplice", "2-4"}});
    LeggiDiMoto(1, {
        Su<FormDudley>([](FormDudley& d) {
            EXPECT_EQ(TrattoCorrente, 1);
            Azioni(d, "set Text1 = 7\nclick bntIndietro");
            EXPECT_EQ(LeggeCorrente, 0) << "segment 0 is asked for: the editor reopens segment 1";
        }),
        Su<FormDudley>([](FormDudley& d) {
            EXPECT_EQ(TrattoCorrente, 1);
            EXPECT_EQ(d.Text1.Text(), " 7");
            Azioni(d, "click bntAvanti");
        }),
        Su<FormMotoArmonico>([](FormMotoArmonico& d) {
            EXPECT_EQ(TrattoCorrente, 2);
            EXPECT_EQ(d.Caption(), "Rotavia [2 - moto armonico semplice]");
            EXPECT_EQ(d.Label13.Caption(), "Tratto n. 2 - moto armonico semplice");
            EXPECT_EQ(d.Line1.BorderColor, 49152);
            Azioni(d, "set Text2 = 5\nclick bntAvanti");
        }),
        Su<FormMotoArmonico>([](FormMotoArmonico& d) {
            EXPECT_EQ(TrattoCorrente, 2);
            EXPECT_EQ(d.Text2.Text(), "5");
            Azioni(d, "set Text2 = 6\nclick bntApplica");
        }),
        Su<FormMotoArmonico>([](FormMotoArmonico& d) {
            EXPECT_EQ(d.Text2.Text(), "6");
            Azioni(d, "set Text2 = 9\nclick Command1");
        }),
    });
    EXPECT_EQ(LeggeCorrente, -1);
    EXPECT_TRUE(EsitoEditor);
    const spreadsheet::Worksheet calcolo = Calcolo(app.ActiveWorkbook());
    EXPECT_EQ(calcolo.Range("F27").Value().ComeTesto(), " 7|1");
    EXPECT_EQ(calcolo.Range("F28").Value().ComeTesto(), "2-6");
}

// An error raised inside a handler is reported and the dialog stays open
// with what it held; nothing escapes to the editor or the host.
TEST_F(Cornice, ErroreNelGestoreLasciaIlDialogoAperto) {
    Carica({{90, 10, "Dudley", "10|1"}});
    Apri(1, {Su<FormDudley>([](FormDudley& d) {
             // A number too large for a double: overflow when it is read.
             Azioni(d, "set Text1 = 1E999\nclick Command2");
             EXPECT_TRUE(d.Visible());
             EXPECT_EQ(ParStringa[1], "10|1");
             Azioni(d, "set Text1 = 8\nclick Command2");
             EXPECT_FALSE(d.Visible());
         })});
    EXPECT_EQ(ParStringa[1], " 8|1");
    EXPECT_EQ(LeggeCorrente, -1);
}

} // namespace
