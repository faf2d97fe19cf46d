#pragma once
// What the editor's tests share: the add-in's state as the connection leaves it,
// a running host application, a user whose interaction with a form can be
// scripted or written in code, and cam workbooks built in code.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/DialoghiLegge.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utente.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "services/ValoriShell.h"
#include "support/Openpyxl.h"

namespace prova {

// A scripted user whose part on a modal form may instead be code of the test.
// With code for the forms, the stand-in law dialogs get their own code:
// dialogoLegge, by default OK.
class UtenteProva : public ui::UtenteScriptato {
public:
    std::function<void(ui::Form&)> interazione;
    std::function<void(EditorLeggi::FormLeggeFinta&)> dialogoLegge;
    void InteragisciConForm(ui::Form& f) override {
        if (!interazione) return ui::UtenteScriptato::InteragisciConForm(f);
        if (auto* d = dynamic_cast<EditorLeggi::FormLeggeFinta*>(&f)) {
            if (dialogoLegge)
                dialogoLegge(*d);
            else
                d->Command2.UtentePreme();
            return;
        }
        interazione(f);
    }
};

// One row of the law table as the cells hold it: C, D, E, F.
struct RigaLegge {
    spreadsheet::Valore ampiezza, alzata, legge, parametri;
};

inline constexpr const char* FoglioCalcolo = "Calcolo ";

inline long RigaDi(int segmento, int livello) { return 26L + segmento + 100L * livello; }

// A cam workbook of the given type: "Foglio1" (the active sheet) and "Calcolo ",
// whose law rows of both levels carry the template's start formulas in A and B,
// with the given rows from segment 1 of the given level.
inline spreadsheet::Workbook CartellaCamma(const spreadsheet::Application& app, const spreadsheet::Valore& tipo,
                                           const std::vector<RigaLegge>& righe, int livello = 0) {
    spreadsheet::Workbook wb = app.Workbooks().Add();
    spreadsheet::Worksheet calcolo = wb.Worksheets().Add(FoglioCalcolo);
    calcolo.Range("A2").Value(tipo);
    for (int l = 0; l <= 1; ++l) {
        const long prima = RigaDi(1, l);
        calcolo.Cells(prima, 1).Value(0.0);
        calcolo.Cells(prima, 2).Value(0.0);
        for (long r = prima + 1; r <= RigaDi(31, l); ++r) {
            const std::string sopra = std::to_string(r - 1);
            calcolo.Cells(r, 1).Formula("=A" + sopra + "+C" + sopra);
            calcolo.Cells(r, 2).Formula("=B" + sopra + "+D" + sopra);
        }
    }
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const long r = RigaDi(static_cast<int>(k) + 1, livello);
        calcolo.Cells(r, 3).Value(righe[k].ampiezza);
        calcolo.Cells(r, 4).Value(righe[k].alzata);
        calcolo.Cells(r, 5).Value(righe[k].legge);
        calcolo.Cells(r, 6).Value(righe[k].parametri);
    }
    wb.Sheets("Foglio1").Select();
    return wb;
}

class AmbienteEditor : public ::testing::Test {
protected:
    void SetUp() override {
        lingua_ = ModLingua::LinguaCorrente;
        formato_ = ModForm::FormatoNumeri;
        ui::DistruggiIstanze();
        EditorLeggi::AzzeraProtocollo();
        EditorLeggi::AzzeraModello();
        EditorLeggi::DialoghiLeggeFinti();
        // As the connection leaves them.
        EditorLeggi::LeggeCorrente = -1;
        EditorLeggi::RileggiLeggi = true;
        EditorLeggi::LeggiDaExcelAllaAttivazione = true;
        ModWin32::UltimoErrore = 0;
        Lingua(1);
        ModForm::ImpostaDecimali(3);
        ValoriShell::LarghezzaSchermoPx = 1920;
        ValoriShell::AltezzaSchermoPx = 1080;
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        utente = std::make_shared<UtenteProva>();
        ui::ImpostaUtente(utente);
    }
    void TearDown() override {
        ui::DistruggiIstanze();
        EditorLeggi::DialoghiLeggeFinti();
        spreadsheet::RevocaApplicazione();
        ui::ImpostaUtente(nullptr);
        ValoriShell::AzzeraValoriShell();
        EditorLeggi::AzzeraProtocollo();
        EditorLeggi::AzzeraModello();
        ModLingua::LinguaCorrente = lingua_;
        ModLingua::CaricaTesti();
        ModForm::FormatoNumeri = formato_;
        ModWin32::UltimoErrore = 0;
    }

    static void Lingua(int16_t lingua) {
        ModLingua::LinguaCorrente = lingua;
        ModLingua::CaricaTesti();
    }

    // The editor's single instance (created, and so initialised, at first use).
    static FormLeggi& Editor() { return ui::Istanza<FormLeggi>(); }

    spreadsheet::Worksheet Calcolo(const spreadsheet::Workbook& wb) const { return wb.Sheets(FoglioCalcolo); }

    // The editor created afresh on a new cam workbook (type 5) holding the rows:
    // its creation reads them and recomputes the motion.
    FormLeggi& Carica(const std::vector<RigaLegge>& righe) {
        CartellaCamma(app, 5, righe);
        ui::DistruggiIstanze();
        return Editor();
    }

    // The editor shown for editing on a new cam workbook (type 5) holding the
    // rows; the test's code plays the user, then Annulla closes the editor if
    // the code left it open. Other dialogs the editor opens follow the queued
    // script actions.
    void ConEditor(const std::vector<RigaLegge>& righe, const std::function<void(FormLeggi&)>& azione) {
        CartellaCamma(app, 5, righe);
        ui::DistruggiIstanze();
        utente->interazione = [&](ui::Form& f) {
            auto* e = dynamic_cast<FormLeggi*>(&f);
            if (!e) return utente->ui::UtenteScriptato::InteragisciConForm(f);
            azione(*e);
            if (e->Visible()) e->Command2.UtentePreme();
        };
        EditorLeggi::MostraEditor(0);
        utente->interazione = nullptr;
    }

    // Script lines carried out on a form as the user's actions, at once.
    static void Azioni(ui::Form& f, const std::string& script) {
        ui::UtenteScriptato lettore;
        ui::LeggiScript(lettore, script);
        for (const ui::AzioneForm& a : lettore.azioni) ui::EseguiAzione(f, a);
    }

    // The colours of the lines a plot holds 3 pixels wide (the highlighted
    // segment), each once per run of lines.
    static std::vector<long> ColoriLarghi(const ui::PictureBox& p) {
        std::vector<long> colori;
        for (const auto& t : p.TrattiPersistenti())
            if (t.larghezza == 3 && (colori.empty() || colori.back() != t.colore)) colori.push_back(t.colore);
        return colori;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> Messaggi() const {
        std::vector<std::string> testi;
        for (const auto& m : utente->messaggi) testi.push_back(m.testo);
        return testi;
    }

    spreadsheet::Application app;
    std::shared_ptr<UtenteProva> utente;

private:
    int16_t lingua_ = 0;
    std::string formato_;
};

} // namespace prova
