// The frame of the tabbed cam data dialogs, seen through the plate-cam dialog:
// the reload protocol, the tabs, help, the calculator, the NC file pickers, the
// refusal of other closes, the captions.
#include <gtest/gtest.h>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormCammaPiana.h"
#include "services/ModCalcolatrice.h"

namespace {

using spreadsheet::Valore;

const prova::Celle Base = {{"H9", "punteria a rotella centrata"}, {"H11", 60}, {"H12", 50}, {"H13", 10},
                           {"B14", "/cnc/teste/testa.nc"}, {"B15", "/cnc/coda.txt"}};

class Cornice : public prova::AmbienteDatiCamma {
protected:
    // The speed box of an opening, and what happens in it.
    std::string Apri(const std::function<void(FormCammaPiana&)>& azioni = {}) {
        std::string velocita;
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            velocita = f.Text1(1).Text();
            if (azioni) azioni(f);
            if (f.Visible()) f.Command2.UtentePreme();
        });
        return velocita;
    }
};

// Annulla writes nothing and the next opening reads the cells again; OK
// writes, and the next opening shows what was written; the flag is set after
// either and cleared while the dialog is open.
TEST_F(Cornice, RiletturaAdOgniApertura) {
    auto wb = prova::CartellaCamma(app, 5, Base);
    auto calcolo = wb.Sheets(prova::Calcolo);
    bool flagDurante = true;
    EXPECT_EQ(Apri([&](FormCammaPiana& f) {
                  flagDurante = EditorLeggi::LeggiDaExcelAllaAttivazione;
                  f.Text1(1).UtenteScrive("33");
              }),
              "60");
    EXPECT_FALSE(flagDurante);
    EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
    EXPECT_EQ(calcolo.Range("H11").Value(), Valore(60)) << "Annulla writes nothing";
    EXPECT_TRUE(calcolo.Range("K6").Value().IsEmpty());
    EXPECT_TRUE(calcolo.Range("I69").Value().IsEmpty());

    EXPECT_EQ(Apri([](FormCammaPiana& f) {
                  f.Text1(1).UtenteScrive("45");
                  f.Command3.UtentePreme();
              }),
              "60") << "the edit Annulla dropped is gone";
    EXPECT_TRUE(EditorLeggi::LeggiDaExcelAllaAttivazione);
    EXPECT_EQ(calcolo.Range("H11").Value(), Valore(45));
    EXPECT_EQ(Apri(), "45");

    // Another workbook of the same type: its own cells.
    prova::CartellaCamma(app, 5, {{"H11", 90}});
    EXPECT_EQ(Apri(), "90");
}

// A repaint while the dialog is open reads nothing; a dialog shown while the
// flag is clear shows what it held.
TEST_F(Cornice, RidipintaSenzaRilettura) {
    auto wb = prova::CartellaCamma(app, 5, Base);
    Apri([&](FormCammaPiana& f) {
        f.Text1(1).UtenteScrive("33");
        wb.Sheets(prova::Calcolo).Range("H11").Value(70);
        f.Refresh();
        EXPECT_EQ(f.Text1(1).Text(), "33");
    });
    EditorLeggi::LeggiDaExcelAllaAttivazione = false;
    EXPECT_EQ(Apri(), "33");
    EXPECT_EQ(Apri(), "70");
}

// One page at a time, at one place without border; the tab survives the
// closing of the dialog.
TEST_F(Cornice, Schede) {
    prova::CartellaCamma(app, 5, Base);
    auto visibili = [](FormCammaPiana& f) {
        std::string v;
        for (int i = 1; i <= 4; ++i)
            if (f.Frame1(i).Visible()) v += std::to_string(i);
        return v;
    };
    Apri([&](FormCammaPiana& f) {
        EXPECT_EQ(f.SchedaCorrente, 1);
        EXPECT_EQ(visibili(f), "1");
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(f.Frame1(i).Left(), 240);
            EXPECT_EQ(f.Frame1(i).Top(), 480);
            EXPECT_EQ(f.Frame1(i).BorderStyle, 0);
        }
        for (int scheda : {3, 3, 2, 4}) {
            f.TabStrip1.UtenteSceglie(scheda);
            EXPECT_EQ(visibili(f), std::to_string(scheda));
            EXPECT_EQ(f.SchedaCorrente, scheda);
        }
    });
    Apri([&](FormCammaPiana& f) {
        EXPECT_EQ(visibili(f), "4");
        EXPECT_EQ(f.TabStrip1.SelectedItem().Index, 4);
    });
}

// "?" and F1 alone open the dialog's topic, from whichever control has the
// focus; F1 with Shift, Ctrl or Alt and other keys do nothing; a missing help
// shows nothing.
TEST_F(Cornice, Guida) {
    prova::CartellaCamma(app, 5, Base);
    const std::string argomento = "file per chm/Camma piana.htm";
    const std::vector<std::string> apri = {"xdg-open", PaginaGuida(argomento)};
    Apri([&](FormCammaPiana& f) {
        f.Command5.UtentePreme();
        EXPECT_TRUE(avviati.empty()) << "no help installed";
        InstallaGuida({argomento.c_str()});
        struct Caso { int codice, maiusc; bool apre; };
        const Caso casi[] = {{112, 0, true}, {112, ui::vbShiftMask, false}, {112, ui::vbCtrlMask, false},
                             {112, ui::vbAltMask, false}, {113, 0, false}, {13, 0, false}};
        f.Text1(1).SetFocus();
        for (const Caso& c : casi) {
            avviati.clear();
            f.PremiTasto(c.codice, c.maiusc);
            EXPECT_EQ(avviati, c.apre ? std::vector<std::vector<std::string>>{apri}
                                      : std::vector<std::vector<std::string>>{})
                << c.codice << " " << c.maiusc;
        }
        avviati.clear();
        f.Command5.UtentePreme();
        EXPECT_EQ(avviati, std::vector<std::vector<std::string>>{apri});
        EXPECT_TRUE(f.Visible());
    });
    EXPECT_TRUE(utente->messaggi.empty());
}

// The calculator: the desktop's, each program tried in turn until one starts,
// with no argument; the dialog stays open and says nothing when none starts.
TEST_F(Cornice, Calcolatrice) {
    prova::CartellaCamma(app, 5, Base);
    const auto& programmi = ModCalcolatrice::ProgrammiCalcolatrice();
    ASSERT_FALSE(programmi.empty());
    for (const bool parte : {true, false}) {
        esitoAvvio = parte;
        avviati.clear();
        Apri([&](FormCammaPiana& f) {
            EXPECT_EQ(f.Command6.ToolTipText(), "Calcolatrice");
            f.Command6.UtentePreme();
            EXPECT_TRUE(f.Visible());
        });
        std::vector<std::vector<std::string>> attesi;
        for (const std::string& p : programmi) {
            attesi.push_back({p});
            if (parte) break;
        }
        EXPECT_EQ(avviati, attesi);
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

// The "..." buttons: the open dialog in the folder of the box's path, for
// files of its extension; the chosen path into the box, a cancel keeps it;
// the cell changes only on OK.
TEST_F(Cornice, SceltaFileNC) {
    struct Caso { int16_t lingua; bool piede; std::string risposta; std::string titolo, cartella, filtro; std::string testo; };
    const Caso casi[] = {
        {1, false, "/cnc/nuova testa.nc", "Seleziona il nome del intestazione file MU/CN", "/cnc/teste/",
         "intestazione file MU/CN (*NC)|*.NC", "/cnc/nuova testa.nc"},
        {1, false, "", "Seleziona il nome del intestazione file MU/CN", "/cnc/teste/",
         "intestazione file MU/CN (*NC)|*.NC", "/cnc/teste/testa.nc"},
        {2, true, "  /cnc/fine.txt  ", "Seleziona il nome del NC file footer", "/cnc/", "NC file footer (*TXT)|*.TXT",
         "/cnc/fine.txt"},
        {2, true, "", "Seleziona il nome del NC file footer", "/cnc/", "NC file footer (*TXT)|*.TXT", "/cnc/coda.txt"},
    };
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        utente->dialoghi.clear();
        if (!c.risposta.empty()) utente->risposteFile.push_back(c.risposta);
        auto wb = prova::CartellaCamma(app, 5, Base);
        const char* cella = c.piede ? "B15" : "B14";
        const Valore prima = wb.Sheets(prova::Calcolo).Range(cella).Value();
        Apri([&](FormCammaPiana& f) {
            f.TabStrip1.UtenteSceglie(2);
            (c.piede ? f.Command4 : f.Command1).UtentePreme();
            EXPECT_EQ((c.piede ? f.Text10 : f.Text6).Text(), c.testo);
            EXPECT_EQ(wb.Sheets(prova::Calcolo).Range(cella).Value(), prima);
            f.Command3.UtentePreme();
        });
        ASSERT_EQ(utente->dialoghi.size(), 1u);
        const ui::DialogoFile& d = utente->dialoghi[0];
        EXPECT_FALSE(d.salva);
        EXPECT_EQ(d.titolo, c.titolo);
        EXPECT_EQ(d.cartellaIniziale, c.cartella);
        EXPECT_EQ(d.filtro, c.filtro);
        EXPECT_TRUE(d.nomeFile.empty());
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range(cella).Value(), Valore(c.testo));
    }
}

// Without Close in its window menu, the dialog can only be ended by the
// system, which it refuses with a message; OK and Annulla remain the ways out.
TEST_F(Cornice, AltreChiusureRifiutate) {
    struct Caso { int16_t lingua; std::string messaggio; };
    const Caso casi[] = {{1, "Usare OK o Annulla per chiudere questa finestra di dialogo"},
                         {2, "Use OK or Cancel to close this dialog box"}};
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        utente->messaggi.clear();
        prova::CartellaCamma(app, 5, Base);
        Apri([&](FormCammaPiana& f) {
            EXPECT_FALSE(f.VoceChiudi());
            ui::AzioneForm chiudi;
            chiudi.tipo = ui::AzioneForm::Tipo::Chiudi;
            EXPECT_THROW(ui::EseguiAzione(f, chiudi), ui::ErroreScript) << "no Close for the user to use";
            chiudi.tipo = ui::AzioneForm::Tipo::ChiudiSistema;
            ui::EseguiAzione(f, chiudi);
            EXPECT_TRUE(f.Visible());
            EXPECT_FALSE(EditorLeggi::LeggiDaExcelAllaAttivazione);
        });
        EXPECT_EQ(Messaggi(), std::vector<std::string>{c.messaggio});
        EXPECT_EQ(utente->messaggi[0].stile, ui::vbExclamation);
    }
}

// Captions at every showing, in the interface language; the window as designed.
TEST_F(Cornice, CaptionEFinestra) {
    struct Caso { int16_t lingua; std::string caption; std::vector<std::string> schede; std::string lunghezza; };
    const Caso casi[] = {
        {1, "Rotavia [Camma piana a disco]", {"Geometria", "NC", "Opzioni", "CAD"}, "lunghezza bilanciere"},
        {2, "Rotavia [Plate cam]", {"Geometry", "NC", "Options", "CAD"}, "rocker length"},
    };
    prova::CartellaCamma(app, 5, Base);
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        ui::DistruggiIstanze();
        Apri([&](FormCammaPiana& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.TabStrip1.Tabs(i).Caption, c.schede[i - 1]);
            EXPECT_EQ(f.Label1(5).Caption(), c.lunghezza);
            EXPECT_EQ(f.Width(), 15250);
            EXPECT_EQ(f.Left(), (ui::Schermo::Width() - f.Width()) / 2) << "centred";
            EXPECT_EQ(f.Top(), (ui::Schermo::Height() - f.Height()) / 2);
        });
        // The language changes while the dialog lives: the next showing follows.
        Lingua(c.lingua == 1 ? 2 : 1);
        Apri([&](FormCammaPiana& f) { EXPECT_NE(f.Caption(), c.caption); });
    }
    Lingua(1);
    ui::DistruggiIstanze();
    Apri([](FormCammaPiana& f) {
        EXPECT_EQ(f.Check1.ToolTipText(), "Il passo costante è  indispensabile per FFT, calcolo coppia, ecc. ");
        EXPECT_EQ(f.Text7.Text(), "0");
        EXPECT_FALSE(f.Text7.Enabled());
    });
}

// Without "Calcolo " (the command opens no dialog then, but the dialog must
// not rely on it) or without a running host: nothing is read, nothing is
// written on the sheet that happens to be active, and OK still closes.
TEST_F(Cornice, SenzaFoglioCalcolo) {
    for (const bool host : {true, false}) {
        ui::DistruggiIstanze();
        EditorLeggi::LeggiDaExcelAllaAttivazione = true;
        auto wb = app.Workbooks().Add();
        if (!host) spreadsheet::RevocaApplicazione();
        bool letto = true;
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            letto = EditorLeggi::LeggiDaExcelAllaAttivazione;
            EXPECT_EQ(f.Text1(1).Text(), "Text1");
            f.Text1(1).UtenteScrive("30");
            f.Command3.UtentePreme();
            EXPECT_FALSE(f.Visible());
        });
        EXPECT_FALSE(letto) << "the flag is cleared as after any reading";
        EXPECT_EQ(wb.Worksheets().Count(), 1);
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
        EXPECT_TRUE(wb.Sheets("Foglio1").UsedRange().Value().IsEmpty()) << host;
        EXPECT_TRUE(utente->messaggi.empty());
        spreadsheet::RegistraApplicazione(app);
    }
}

} // namespace
