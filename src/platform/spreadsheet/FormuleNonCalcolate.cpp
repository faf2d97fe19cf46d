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

std::string FormuleNonCalcolate::DoveCircolare() const {
    return NomeFoglioInRiferimento(foglioCircolare) + "!" + cellaCircolare;
}

const FormuleNonCalcolate& NonCalcolateIncontrate() { return Il().incontrate; }

void AzzeraNonCalcolate() {
    Il().incontrate = {};
    ++Il().numero;
}

namespace dettaglio {

namespace {

// What the record counted a formula cell as: one bit for each list.
constexpr uint8_t NonCalcolata = 1, Circolare = 2;

// True the first time the current record meets the cell as come.
bool PrimaVolta(CellaFormula& c, uint8_t come) {
    Registro& r = Il();
    if (c.annotata != r.numero) {
        c.annotata = r.numero;
        c.annotataCome = 0;
    }
    if (c.annotataCome & come) return false;
    c.annotataCome |= come;
    return true;
}

} // namespace

void AnnotaNonCalcolata(const Foglio& f, Chiave chiave, CellaFormula& c) {
    if (!PrimaVolta(c, NonCalcolata)) return;
    FormuleNonCalcolate& n = Il().incontrate;
    if (n.quante++ == 0) {
        n.foglio = f.nome;
        n.cella = IndirizzoCella(RigaDi(chiave), ColonnaDi(chiave));
        n.ostacolo = formule::Ostacolo(*c.formula);
    }
}

void AnnotaCircolare(const Foglio& f, Chiave chiave, CellaFormula& c) {
    if (!PrimaVolta(c, Circolare)) return;
    FormuleNonCalcolate& n = Il().incontrate;
    if (n.circolari++ == 0) {
        n.foglioCircolare = f.nome;
        n.cellaCircolare = IndirizzoCella(RigaDi(chiave), ColonnaDi(chiave));
    }
}

} // namespace dettaglio
} // namespace spreadsheet
