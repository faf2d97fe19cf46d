#include "platform/spreadsheet/FormuleNonCalcolate.h"

#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Modello.h"

namespace spreadsheet {
namespace {

struct Registro {
    FormuleNonCalcolate incontrate;
    // Each clearing starts a new record: a formula cell remembers the record that
    // counted it, so it is counted once however many recalculations meet it.
    uint32_t numero = 1;
};

Registro& Il() {
    static Registro registro;
    return registro;
}

} // namespace

std::string FormuleNonCalcolate::Dove() const { return NomeFoglioInRiferimento(foglio) + "!" + cella; }

const FormuleNonCalcolate& NonCalcolateIncontrate() { return Il().incontrate; }

void AzzeraNonCalcolate() {
    Il().incontrate = {};
    ++Il().numero;
}

namespace dettaglio {

void AnnotaNonCalcolata(const Foglio& f, Chiave chiave, CellaFormula& c) {
    Registro& r = Il();
    if (c.annotata == r.numero) return;
    c.annotata = r.numero;
    if (r.incontrate.quante++ == 0) {
        r.incontrate.foglio = f.nome;
        r.incontrate.cella = IndirizzoCella(RigaDi(chiave), ColonnaDi(chiave));
        r.incontrate.ostacolo = formule::Ostacolo(*c.formula);
    }
}

} // namespace dettaglio
} // namespace spreadsheet
