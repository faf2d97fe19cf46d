// The curvature warning shared by the cam types that check their radius of
// curvature against the roller radius.
#include "cam/CalcoloInterno.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"

namespace ModPrincipale {

void MostraAvvisoCurvatura(ContestoCalcolo& c, const std::string& testo) {
    ui::MsgBox(testo, ui::vbExclamation | ui::vbOKOnly);
    c.AvvisoCurvaturaDato = true;
    const spreadsheet::Interior interno = c.App.Range("O6").Interior();
    interno.ColorIndex(3);
    interno.Pattern(spreadsheet::xlPatternSolid);
}

} // namespace ModPrincipale
