#pragma once
// How the tabbed cam data dialogs lay out their fields: a label with its box
// on one row, and a group of options in a frame of its own. Sizes in twips.
#include <initializer_list>
#include <utility>

#include "platform/ui/Controlli.h"

namespace Disposizione {

inline void Campo(ui::Label& etichetta, const char* testo, ui::TextBox& box, double top, double sinistraBox = 4080,
                  double larghezzaBox = 1935) {
    etichetta.SetCaption(testo);
    etichetta.Move(120, top + 30, sinistraBox - 240, 255);
    box.Move(sinistraBox, top, larghezzaBox, 315);
}

// A group of two or three options, one under the other, in its frame.
inline void Gruppo(ui::Frame& cornice, const char* titolo, double left, double top, double width,
                   std::initializer_list<std::pair<ui::OptionButton*, const char*>> opzioni) {
    cornice.SetCaption(titolo);
    double y = 300;
    for (auto [opzione, testo] : opzioni) {
        opzione->SetCaption(testo);
        opzione->Move(180, y, width - 360, 255);
        y += 330;
    }
    cornice.Move(left, top, width, y + 120);
}

// The sign lists of the NC words: "+" then "-", nothing selected.
inline void ListeSegni(std::initializer_list<ui::ComboBox*> liste) {
    for (ui::ComboBox* segno : liste) {
        segno->Clear();
        segno->AddItem("+");
        segno->AddItem("-");
    }
}

} // namespace Disposizione
