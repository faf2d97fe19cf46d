#pragma once
// What the law dialogs' tests share: the editor's environment with the real
// dialogs registered as the add-in's connection registers them, a user whose
// part on each form shown is a step of the test, and the editor loaded from a
// cam workbook built in code.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/AmbienteEditor.h"
#include "lawdialogs/DialogoLegge.h"

namespace prova {

class AmbienteDialoghi : public AmbienteEditor {
protected:
    using Passo = std::function<void(ui::Form&)>;

    void SetUp() override {
        AmbienteEditor::SetUp();
        DialoghiParametri::RegistraDialoghi();
        utente->interazione = [this](ui::Form& f) {
            ASSERT_FALSE(passi.empty()) << "no step left for " << f.Name();
            Passo p = std::move(passi.front());
            passi.pop_front();
            p(f);
        };
    }

    // A step on the dialog of class D (the test fails when another form waits).
    template <class D>
    static Passo Su(std::function<void(D&)> azione) {
        return [azione = std::move(azione)](ui::Form& f) {
            auto* d = dynamic_cast<D*>(&f);
            ASSERT_NE(d, nullptr) << "the form waiting is " << f.Name();
            azione(*d);
        };
    }
    // A step given as script lines, on whatever form waits; the first line may check its name.
    static Passo Script(const std::string& righe) {
        return [righe](ui::Form& f) { Azioni(f, righe); };
    }

    // The text of the form's text box `nome`; the test fails when there is none.
    static std::string TestoCasella(const ui::Form& f, const std::string& nome) {
        const auto* t = dynamic_cast<const ui::TextBox*>(f.TrovaControllo(nome));
        EXPECT_NE(t, nullptr) << f.Name() << " has no text box " << nome;
        return t ? t->Text() : std::string();
    }

    // The row's law dialog opened as a right click on the plots opens it, the
    // editor loaded but not shown: one dialog, no chain; then the steps must all be taken.
    void Apri(int riga, std::vector<Passo> dialoghi) {
        passi.assign(dialoghi.begin(), dialoghi.end());
        Editor().ApriFormLegge(static_cast<int16_t>(riga));
        EXPECT_TRUE(passi.empty()) << passi.size() << " steps not taken";
        passi.clear();
    }

    // "Leggi di moto" on the active workbook: the editor shown, the row's "..."
    // button, the steps for its dialog and for every dialog the chain opens
    // after it ("Applica" and the arrows reopen dialogs), then the editor's OK,
    // which writes the law table.
    void LeggiDiMoto(int riga, std::vector<Passo> dialoghi) {
        passi.assign(dialoghi.begin(), dialoghi.end());
        passi.push_front(Script("form FormLeggi\nclick Command1(" + std::to_string(riga) + ")\nclick Command3"));
        EditorLeggi::MostraEditor(0);
        EXPECT_TRUE(passi.empty()) << passi.size() << " steps not taken";
        passi.clear();
    }

    std::deque<Passo> passi;
};

} // namespace prova
