// The editor's window and life: layout by screen size, scrolling rows, row
// numbers in the segment colours, caption and version line, the protocol flags
// after OK, Annulla, a silent run and a refused workbook, the reopening of a
// law dialog, and the side bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "platform/ui/Script.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

// The text is the prefix followed by major.minor.revision.
bool VersioneCompleta(const std::string& testo, const std::string& prefisso) {
    if (!testo.starts_with(prefisso)) return false;
    int numeri = 0;
    bool cifra = false;
    for (char c : testo.substr(prefisso.size())) {
        if (c >= '0' && c <= '9') {
            cifra = true;
        } else if (c == '.' && cifra) {
            ++numeri;
            cifra = false;
        } else {
            return false;
        }
    }
    return cifra && numeri == 2;
}

class FinestraEditor : public prova::AmbienteEditor {
protected:
    // A small modal dialog of the test: shown from the editor and closed at once,
    // as a law dialog is, so that the editor becomes active again.
    struct DialogoDiProva : ui::Form {
        DialogoDiProva() : ui::Form("DialogoDiProva") {}
    };
    void ApriEChiudiDialogo() {
        auto interazione = utente->interazione;
        utente->interazione = [](ui::Form& f) { f.Hide(); };
        ui::Istanza<DialogoDiProva>().Show(ui::vbModal);
        utente->interazione = interazione;
    }
    // Shows the editor for editing; the test's code plays the user, then Annulla.
    void Mostra(int16_t livello, const std::function<void(FormLeggi&)>& azione) {
        utente->interazione = [&](ui::Form& f) {
            auto& editor = dynamic_cast<FormLeggi&>(f);
            azione(editor);
            if (editor.Visible()) editor.Command2.UtentePreme();
        };
        MostraEditor(livello);
        utente->interazione = nullptr;
    }
    // No user may be asked: the editor must hide by itself.
    void NessunUtente() {
        utente->interazione = [](ui::Form& f) { ADD_FAILURE() << f.Name() << " waits for the user"; f.Hide(); };
    }
};

TEST_F(FinestraEditor, AltezzaERigheVisibiliPerSchermo) {
    const struct {
        int altezza;
        int16_t righe;
        double finestra, barra, scorrimento;
    } casi[] = {
        {600, 4, 9870, 8640, 1695},      {899, 4, 9870, 8640, 1695},      {900, 10, 12870, 11640, 4695},
        {1050, 10, 12870, 11640, 4695},  {1079, 10, 12870, 11640, 4695},  {1080, 8, 11870, 10640, 3695},
        {1081, 10, 12870, 11640, 4695},  {1199, 10, 12870, 11640, 4695},  {1200, 18, 16700, 15470, 8525},
        {1600, 18, 16700, 15470, 8525},
    };
    prova::CartellaCamma(app, 5, {});
    for (const auto& c : casi) {
        SCOPED_TRACE("screen height " + std::to_string(c.altezza));
        ui::DistruggiIstanze();
        ValoriShell::AltezzaSchermoPx = c.altezza;
        Mostra(0, [&](FormLeggi& e) {
            EXPECT_EQ(e.RigheVisibili, c.righe);
            EXPECT_EQ(e.Height(), c.finestra);
            EXPECT_EQ(e.Picture6.Top(), c.barra);
            EXPECT_EQ(e.VScroll1.Height(), c.scorrimento);
            EXPECT_EQ(e.VScroll1.Min(), 1);
            EXPECT_EQ(e.VScroll1.Max(), 32 - c.righe);
            EXPECT_EQ(e.VScroll1.Value(), 1);
            // At every scroll position the row area between the rows' top and the
            // toolbar shows whole rows, from the scroll value on, as many as
            // RigheVisibili: the last position ends with row 31.
            for (int valore : {e.VScroll1.Min(), e.VScroll1.Max()}) {
                e.VScroll1.UtenteTrascina(valore);
                std::vector<int> visibili;
                for (int i = 1; i <= NumeroRighe; ++i) {
                    const double top = e.Picture4.Top() + e.Text1(i).Top();
                    if (top >= 6840 && top + e.Text1(i).Height() <= e.Picture6.Top()) visibili.push_back(i);
                }
                ASSERT_FALSE(visibili.empty());
                EXPECT_EQ(visibili.front(), valore);
                EXPECT_EQ(static_cast<int>(visibili.size()), e.RigheVisibili);
            }
        });
    }
}

TEST_F(FinestraEditor, ScorrimentoSpostaIlPannelloDelleRighe) {
    prova::CartellaCamma(app, 5, {});
    Mostra(0, [&](FormLeggi& e) {
        for (int valore : {e.VScroll1.Max(), 2, e.VScroll1.Max() / 2, 1}) {
            e.VScroll1.UtenteTrascina(valore);
            EXPECT_EQ(e.Picture4.Top(), 6840 - (valore - 1) * 480.0) << valore;
            e.VScroll1.SetValue(valore == 1 ? 3 : 1);
            EXPECT_EQ(e.Picture4.Top(), 6840 - (e.VScroll1.Value() - 1) * 480.0) << "value set by code";
        }
        // A dialog opened and closed over the editor: the panel goes back to row 1,
        // the scroll bar keeps its value.
        e.VScroll1.UtenteTrascina(10);
        ApriEChiudiDialogo();
        EXPECT_EQ(e.Picture4.Top(), 6840);
        EXPECT_EQ(e.VScroll1.Value(), 10);
    });
}

TEST_F(FinestraEditor, AngoloInAltoASinistraSuSchermiLarghi) {
    prova::CartellaCamma(app, 5, {});
    for (const auto& caso : {std::pair{1279, false}, {1280, true}, {2560, true}}) {
        const int larghezza = caso.first;
        const bool inAngolo = caso.second;
        ui::DistruggiIstanze();
        ValoriShell::LarghezzaSchermoPx = larghezza;
        Editor().Move(777, 555);
        Mostra(0, [&](FormLeggi& e) {
            EXPECT_EQ(e.Left(), inAngolo ? 0 : 777) << larghezza;
            EXPECT_EQ(e.Top(), inAngolo ? 0 : 555) << larghezza;
        });
    }
}

TEST_F(FinestraEditor, NumeriDelleRigheNeiColoriDeiTratti) {
    prova::CartellaCamma(app, 5, {});
    FormLeggi& e = Editor();
    const long colori[] = {ui::RGB(0, 0, 0), ui::RGB(255, 0, 0), ui::RGB(0, 192, 0), ui::RGB(0, 0, 255),
                           ui::RGB(255, 0, 255)};
    for (int i = 1; i <= NumeroRighe; ++i) {
        EXPECT_EQ(e.Label7(i).ForeColor, colori[i % 5]) << "row " << i;
        EXPECT_EQ(e.Label7(i).Caption(), std::to_string(i));
        EXPECT_EQ(ColoreTratto(i), colori[i % 5]);
    }
    EXPECT_FALSE(e.Label7.Esiste(0));
}

TEST_F(FinestraEditor, TitoloConLivelloERigaDellaVersione) {
    const struct {
        int16_t lingua, livello;
        const char* attivazione;
        const char* disegno;
    } casi[] = {
        {1, 0, "Rotavia  [Editor Leggi di Moto] - Livello 0 - ", "Rotavia  [Editor Leggi di Moto] - "},
        {1, 1, "Rotavia  [Editor Leggi di Moto] - Livello 1 - ", "Rotavia  [Editor Leggi di Moto] - "},
        {2, 1, "Rotavia  [Motion Law Editor] - Level 1 - ", "Rotavia  [Motion Law Editor] - "},
    };
    const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {});
    for (const auto& c : casi) {
        ui::DistruggiIstanze();
        Lingua(c.lingua);
        EXPECT_EQ(Editor().Caption(), "Rotavia  [Editor Leggi di Moto]");
        EXPECT_FALSE(Editor().Command3.Enabled());
        Mostra(c.livello, [&](FormLeggi& e) {
            // Painted last: the caption without the level.
            EXPECT_EQ(e.Caption(), c.disegno + wb.Name());
            ApriEChiudiDialogo();
            EXPECT_EQ(e.Caption(), c.attivazione + wb.Name());
            EXPECT_TRUE(VersioneCompleta(e.Label20.Caption(), "Rotavia 2016 ML build ")) << e.Label20.Caption();
            EXPECT_EQ(e.Label20.Caption(), TestoVersione());
            EXPECT_TRUE(e.Command3.Enabled());
            EXPECT_FALSE(e.VoceChiudi());
        });
    }
}

struct StatoProtocollo {
    bool esito, rileggi, attivazione, chiudi, visibile;
    friend bool operator==(const StatoProtocollo&, const StatoProtocollo&) = default;
    friend std::ostream& operator<<(std::ostream& os, const StatoProtocollo& s) {
        return os << "esito " << s.esito << " rileggi " << s.rileggi << " attivazione " << s.attivazione
                  << " chiudi " << s.chiudi << " visibile " << s.visibile;
    }
};
StatoProtocollo Stato() {
    return {EsitoEditor, RileggiLeggi, LeggiDaExcelAllaAttivazione, ChiudiEditorLeggi,
            ui::Istanza<FormLeggi>().Visible()};
}

TEST_F(FinestraEditor, OkEAnnullaConLeLoroGemelle) {
    const struct {
        const char* pulsante;
        bool esitoPrima;
        StatoProtocollo dopo;
        bool scritto;
    } casi[] = {
        {"Command3", false, {true, true, true, false, false}, true},
        {"Command11", false, {true, true, true, false, false}, true},
        {"Command2", true, {false, true, true, false, false}, false},
        {"Command12", true, {false, true, true, false, false}, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {{90, 10, "cicloide", ""}});
        EsitoEditor = c.esitoPrima;
        utente->interazione = [&](ui::Form& f) {
            // The table was read and painted: both reload flags are down.
            EXPECT_FALSE(RileggiLeggi);
            EXPECT_FALSE(LeggiDaExcelAllaAttivazione);
            ui::EseguiAzione(f, [&] {
                ui::AzioneForm a;
                a.tipo = ui::AzioneForm::Tipo::Clicca;
                a.controllo = c.pulsante;
                return a;
            }());
        };
        MostraEditor(0);
        EXPECT_EQ(Stato(), c.dopo);
        EXPECT_EQ(Editor().MousePointer(), ui::vbDefault);
        const auto calcolo = Calcolo(wb);
        EXPECT_EQ(calcolo.Range("K6").Value(), c.scritto ? spreadsheet::Valore("!") : spreadsheet::Valore());
        EXPECT_EQ(calcolo.Range("I69").Value(), c.scritto ? spreadsheet::Valore(1) : spreadsheet::Valore());
        EXPECT_EQ(calcolo.Range("F27").Value(), c.scritto ? spreadsheet::Valore("0-1") : spreadsheet::Valore());
    }
    EXPECT_TRUE(Messaggi().empty());
}

TEST_F(FinestraEditor, CorsaSilenziosa) {
    const spreadsheet::Workbook wb = prova::CartellaCamma(app, 5, {{360, 20, "armonica", ""}}, 1);
    for (bool esito : {false, true}) {
        EsitoEditor = esito;
        ChiudiEditorLeggi = true;
        LivelloLeggi = 1;
        NessunUtente();
        ui::Istanza<FormLeggi>().Show(ui::vbModal);
        EXPECT_EQ(Stato(), (StatoProtocollo{esito, true, true, false, false}));
        EXPECT_EQ(Editor().Text1(1).Text(), "360");
        EXPECT_EQ(Editor().Combo1(1).Text(), "armonica");
    }
    EXPECT_TRUE(Calcolo(wb).Range("K6").Value().IsEmpty());
    EXPECT_TRUE(Messaggi().empty());
}

// A workbook whose cam type the editor does not handle, or without the sheet of
// the law table: the message, then the editor hides by itself.
TEST_F(FinestraEditor, CartellaRifiutata) {
    const struct {
        const char* caso;
        spreadsheet::Valore tipo;
        bool foglio;
    } casi[] = {{"13", 13, true}, {"empty", {}, true}, {"0", 0, true}, {"4", 4, true},
                {"10", 10, true}, {"no Calcolo", 5, false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        spreadsheet::Workbook wb;
        if (c.foglio) {
            wb = prova::CartellaCamma(app, c.tipo, {{90, 10, "cicloide", ""}});
        } else {
            wb = app.Workbooks().Add();
            wb.Worksheets().Add("Calcolo");
        }
        for (int apertura = 1; apertura <= 2; ++apertura) {
            utente->messaggi.clear();
            EsitoEditor = true;
            NessunUtente();
            MostraEditor(0);
            EXPECT_EQ(Stato(), (StatoProtocollo{false, true, true, false, false}));
            // The first opening reads the table three times (two at the editor's
            // creation, one at its activation), each refused.
            ASSERT_EQ(utente->messaggi.size(), apertura == 1 ? 3u : 1u);
            for (const auto& m : utente->messaggi) {
                EXPECT_EQ(m.testo, "Non trovo alcuna legge di moto in " + wb.Name());
                EXPECT_EQ(m.stile, ui::vbOKOnly);
                EXPECT_EQ(m.titolo, ui::TitoloApplicazione);
            }
        }
        EXPECT_EQ(Editor().Combo1(1).Text(), "");
        ui::DistruggiIstanze();
    }
    // Nothing of the editor's went into any sheet.
    for (long n = 1; n <= app.Workbooks().Count(); ++n)
        for (spreadsheet::Worksheet ws : app.Workbooks()(n).Sheets()) {
            EXPECT_TRUE(ws.Range("K6").Value().IsEmpty()) << ws.Name();
            EXPECT_TRUE(ws.Range("I69").Value().IsEmpty()) << ws.Name();
        }
}

// A cam type that cannot be read as a number: the common error report, and the
// editor stays open with no rows.
TEST_F(FinestraEditor, TipoCammaIlleggibile) {
    prova::CartellaCamma(app, "abc", {{90, 10, "cicloide", ""}});
    Mostra(0, [&](FormLeggi& e) {
        EXPECT_TRUE(e.Visible());
        EXPECT_EQ(e.Combo1(1).Text(), "");
    });
    ASSERT_FALSE(utente->messaggi.empty());
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:13"), std::string::npos);
    EXPECT_FALSE(EsitoEditor);
}

// At activation the row left in LeggeCorrente by a law dialog is reopened: 0
// counts as 1, a row without a law (or 32) as the row before it. The dialog
// opens with its row highlighted; its OK ends the chain and the highlight.
TEST_F(FinestraEditor, RiaperturaDellaLeggeCorrente) {
    const struct {
        int righe;
        int16_t corrente, aperta, dopo;
    } casi[] = {{3, -1, 0, -1}, {3, 0, 1, -1},  {3, 2, 2, -1},    {3, 4, 3, -1},   {3, 5, 0, 4},
                {0, 0, 0, 0},   {0, 1, 0, 0},   {31, 32, 31, -1}, {31, 31, 31, -1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.righe) + " rows, LeggeCorrente " + std::to_string(c.corrente));
        ui::DistruggiIstanze();
        DialoghiLeggeFinti();
        std::vector<RigaLegge> righe(static_cast<std::size_t>(c.righe), RigaLegge{10, 1, "cicloide", ""});
        prova::CartellaCamma(app, 5, righe);
        Editor();
        LeggeCorrente = c.corrente;
        TrattoEvidenziato = 0;
        std::vector<int16_t> evidenziati;
        utente->dialogoLegge = [&](FormLeggeFinta& d) {
            evidenziati.push_back(TrattoEvidenziato);
            d.Command2.UtentePreme();
        };
        Mostra(0, [&](FormLeggi&) {
            EXPECT_EQ(LeggeCorrente, c.dopo);
            EXPECT_EQ(TrattoEvidenziato, 0);
        });
        if (c.aperta) {
            EXPECT_EQ(AperturaDialoghiFinti(), (std::vector<AperturaDialogoFinto>{{"FormTrig", c.aperta}}));
            EXPECT_EQ(evidenziati, std::vector<int16_t>{c.aperta});
        } else {
            EXPECT_TRUE(AperturaDialoghiFinti().empty());
        }
    }
}

// The editor holds the focus itself only while none of its controls can take it:
// then, active again when a law dialog over it closes, it gains the focus and
// shows the caption of a repaint (Activate had put the level in); when the next
// dialog takes the focus it redraws its plots and sets that caption again.
TEST_F(FinestraEditor, FuocoDellEditorStesso) {
    prova::CartellaCamma(app, 5, {{90, 10, "cicloide", ""}, {270, -10, "cicloide", ""}});
    Mostra(0, [&](FormLeggi& e) {
        const std::string senzaLivello = ModLingua::Traduci("Rotavia  [Editor Leggi di Moto] - ", true) + e.NomeFile;
        EXPECT_FALSE(e.HaFuoco()) << "a control has the focus";
        std::vector<ui::Controllo*> spenti;
        for (ui::Controllo* c : e.Controls()) {
            if (!c->Enabled()) continue;
            c->SetEnabled(false);
            spenti.push_back(c);
        }
        e.ApriFormLegge(1);
        EXPECT_TRUE(e.HaFuoco());
        EXPECT_EQ(e.Caption(), senzaLivello);

        e.SetCaption("prima");
        e.Picture1.Cls();
        bool aperto = false;
        utente->dialogoLegge = [&](FormLeggeFinta& d) {
            aperto = true;
            EXPECT_FALSE(e.HaFuoco());
            EXPECT_EQ(e.Caption(), senzaLivello);
            EXPECT_FALSE(e.Picture1.TrattiPersistenti().empty());
            d.Command2.UtentePreme();
        };
        e.ApriFormLegge(2);
        EXPECT_TRUE(aperto);
        EXPECT_TRUE(e.HaFuoco());
        utente->dialogoLegge = nullptr;
        for (ui::Controllo* c : spenti) c->SetEnabled(true);
    });
}

// Each side-bar button runs the handler its toolbar twin has; the toolbar's
// first-row button runs the "..." of row 1 even while that button is disabled.
TEST_F(FinestraEditor, BarraLateraleEseguePulsantiGemelli) {
    prova::CartellaCamma(app, 5, {});
    Mostra(0, [&](FormLeggi& e) {
        std::vector<std::string> eseguiti;
        auto registra = [&eseguiti](ui::CommandButton& b) {
            b.Click = [&eseguiti, &b] { eseguiti.push_back(b.NomeCompleto()); };
        };
        registra(e.Command1(1));
        e.Command1(1).SetEnabled(false);
        e.Command9.UtentePreme();
        EXPECT_EQ(eseguiti, std::vector<std::string>{"Command1(1)"});

        const std::pair<ui::CommandButton*, ui::CommandButton*> gemelli[] = {
            {&e.Command11, &e.Command3}, {&e.Command12, &e.Command2}, {&e.Command13, &e.Command8},
            {&e.Command14, &e.Command7}, {&e.Command15, &e.Command6}, {&e.Command16, &e.Command9},
            {&e.Command17, &e.Command10}};
        for (auto [laterale, barra] : gemelli) registra(*barra);
        for (auto [laterale, barra] : gemelli) {
            eseguiti.clear();
            laterale->UtentePreme();
            EXPECT_EQ(eseguiti, std::vector<std::string>{barra->NomeCompleto()}) << laterale->Name();
            EXPECT_EQ(laterale->ToolTipText(), laterale->Caption().empty() ? barra->ToolTipText() : "");
        }
        e.Hide();
    });
}

} // namespace
