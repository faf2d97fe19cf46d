#pragma once
// The user's script: a plain-text file of answers and actions (`rotavia
// --answers FILE`), read into a scripted user. One line per answer or action;
// blank lines and lines starting with "#" are skipped; keywords are not case
// sensitive. CONTROL is a control's name, "Text1" or "Text1(3)" for an element
// of a control array. VALUE is the rest of the line after "=", without the
// blanks around it, or a text in double quotes ("" for a quote inside) when
// blanks matter.
//
//   Answers to boxes, taken in order by the boxes as they are shown:
//     msgbox ANSWER        ok, cancel, abort, retry, ignore, yes, no, or the number
//     input [VALUE]        the text typed in the next input box (nothing: cancel)
//     file [VALUE]         the path chosen in the next file dialog (nothing: cancel)
//
//   Actions on the form shown modally, taken in order while it waits for the user:
//     form NAME            checks that the form now waiting is NAME
//     set CONTROL = VALUE  what the user does to put VALUE in the control: types it
//                          in a text box or an editable combo, picks it from a
//                          list-only combo, drags a slider or scroll bar to it,
//                          ticks (1) or clears (0) a check box, selects (1) an
//                          option, chooses a tab by its number or caption
//     choose CONTROL = VALUE  picks the item VALUE from a combo box's list
//     click [CONTROL]      presses a button, clicks a check box or an option;
//                          without a control, clicks the form's background
//     dblclick CONTROL     double-clicks a text box
//     key CONTROL CODE     types one key (character code) in a text box
//     enter CONTROL        presses Enter in a text box (key 13)
//     keydown CODE [SHIFT] a key pressed on the form (KeyDown)
//     mousedown|mousemove|mouseup CONTROL X Y [BUTTON [SHIFT]]
//                          the mouse over a picture box, X and Y in its user units
//                          (BUTTON 1 left, 2 right, 4 middle; mousemove default 0)
//     close                the window's close box (needs the Close item)
//     close system         a close request from the system (session end)
//
// A fault of the script (an unknown line, an action on a control that does not
// exist, is disabled or hidden, a value the control cannot take from a user)
// raises ErroreScript naming the control and the line.
#include <string>

#include "platform/ui/Utente.h"

namespace ui {

// Adds the lines of testo to the user's queues; nomeFile names them in messages.
void LeggiScript(UtenteScriptato& utente, const std::string& testo, const std::string& nomeFile = "script");
// Reads a script file into the user's queues (ErroreScript when it cannot be read).
void CaricaScript(UtenteScriptato& utente, const std::string& percorso);

// Carries out one action on the form f, as the user.
void EseguiAzione(Form& f, const AzioneForm& azione);
// The action as a script line.
std::string DescriviAzione(const AzioneForm& azione);

} // namespace ui
