#pragma once
// The frame of the cam data dialogs: the dialogs that show the data cells of
// "Calcolo " of the active cam workbook, chosen by the cam type in A2, and write
// them back on OK. They compute nothing; the computation reads the cells when
// it next runs.
//
// DialogoDatiCamma is what every cam data dialog shares:
// - one instance for the life of the add-in (ui::Istanza<F>()), shown modally
//   by "Dati camma" and hidden when it closes, so its controls keep their
//   contents from one opening to the next;
// - no Close in its window menu (removed at Load);
// - the reload protocol: the first paint after a showing reads the cells while
//   EditorLeggi::LeggiDaExcelAllaAttivazione is set, and the reader clears it;
//   OK and Annulla set it again, so the next cam data dialog or editor that
//   opens, perhaps on another workbook, reads its cells anew. A close by any
//   other route that goes ahead (the system ending the dialog) sets it too;
// - its help topic, opened with the application's help file.
//
// FormDatiCamma adds the tabbed frame of the dialogs of cam types 2, 5 and 6:
// the tab strip with the four pages Frame1(1) to Frame1(4) ("Geometria",
// "NC", "Opzioni", "CAD") at one place, SchedaCorrente, OK (Command3: language
// cell, the writer, the flag, hide), Annulla (Command2), "?" (Command5) and F1
// from anywhere in the dialog (its own key handler sees keys first), the
// calculator (Command6), the NC header and footer boxes Text6 and Text10 on
// the NC page with their file pickers Command1 and Command4, and the refusal of
// other closes where the dialog has one. A dialog built on it gives its
// Aspetto, places its own controls on the four pages, fills its lists in
// RiempiListe and writes its reader and writer with TrasferimentoCelle.
#include <cstdint>
#include <string>

#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/Matrice.h"

class DialogoDatiCamma : public ui::Form {
public:
    // The dialog's topic in the application's help.
    const std::string& ArgomentoGuida() const { return argomentoGuida_; }
    // Opens that topic (failures are ignored).
    void MostraGuida() const;

protected:
    DialogoDatiCamma(std::string nome, std::string argomentoGuida);

    // Copies the cells of "Calcolo " into the controls and clears
    // EditorLeggi::LeggiDaExcelAllaAttivazione.
    virtual void LeggiDatiDaExcel() = 0;
    // OK and Annulla end here: the next opening reads the cells, the dialog hides.
    void Chiudi();

    void Form_Load() override;
    void Form_Paint() override;
    void Form_Unload(int& Cancel) override;

private:
    std::string argomentoGuida_;
};

class FormDatiCamma : public DialogoDatiCamma {
public:
    // What sets one tabbed dialog apart in the frame.
    struct Aspetto {
        const char* nome;           // the form's name
        const char* caption;        // Italian, translated at every showing
        const char* argomentoGuida;
        double larghezza, altezza;  // the window, in twips
        bool rifiutaAltreChiusure;  // refuses any close but OK and Annulla
    };

    // The tab whose page is shown: 1 "Geometria", 2 "NC", 3 "Opzioni", 4 "CAD".
    int16_t SchedaCorrente = 1;

    ui::TabStrip TabStrip1;
    ui::Matrice<ui::Frame> Frame1;
    ui::CommandButton Command3, Command2, Command5, Command6;
    // On the NC page: the header and footer files of the NC program.
    ui::Label Label6;
    ui::TextBox Text6;
    ui::CommandButton Command1;
    ui::Label Label7;
    ui::TextBox Text10;
    ui::CommandButton Command4;

protected:
    explicit FormDatiCamma(const Aspetto& aspetto);

    // The dialog's own lists, filled once when the dialog is created.
    virtual void RiempiListe() {}
    // Copies the controls into the cells of "Calcolo " (and "!" into K6 where
    // the dialog's cam type marks its results stale). OK has already written
    // the language cell; it sets the flag and hides the dialog afterwards.
    virtual void ScriviDatiSuExcel() = 0;

    void Form_Initialize() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    void TabStrip1_Click();
    void Command3_Click();
    void Command1_Click();
    void Command4_Click();

    Aspetto aspetto_;
};
