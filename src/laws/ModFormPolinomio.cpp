// ModForm.LeggiPolinomio: the text form of a segment's polynomial-law record.
#include "laws/ModFormPolinomio.h"

#include <string>
#include <vector>

#include "laws/Famiglie.h"

namespace ModForm {

PolinomioLegge LeggiPolinomio(const std::string& Testo) {
    // Fields 1 to 15 end at a ","; field 16 is all the rest.
    const std::vector<std::string> testi = ModLeggi::DividiCampi(Testo, ",", 16);
    double campi[16];
    for (int i = 0; i < 16; ++i) campi[i] = ModLeggi::LeggiNumero(testi[static_cast<std::size_t>(i)]);

    PolinomioLegge p;
    p.Condizioni = campi[0] != 0.0;
    double* doppi[] = {&p.Coefficiente1, &p.Esponente1, &p.Coefficiente2, &p.Esponente2,
                       &p.Coefficiente3, &p.Esponente3, &p.Coefficiente4, &p.Esponente4,
                       &p.Coefficiente5, &p.Esponente5, &p.V0, &p.A0, &p.V1, &p.A1};
    for (int i = 0; i < 14; ++i) *doppi[i] = campi[i + 1];
    p.Raccordo = campi[15] != 0.0;
    return p;
}

} // namespace ModForm
