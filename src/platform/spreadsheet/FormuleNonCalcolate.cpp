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

// Counts the cell the first time the current record meets it as come; true
// when it is the first of its list, whose place then goes into foglio and cella.
bool Conta(const Foglio& f, Chiave chiave, CellaFormula& c, uint8_t come, std::size_t& quante, std::string& foglio,
           std::string& cella) {
    Registro& r = Il();
    if (c.annotata != r.numero) {
        c.annotata = r.numero;
        c.annotataCome = 0;
    }
    if (c.annotataCome & come) return false;
    c.annotataCome |= come;
    if (quante++ > 0) return false;
    foglio = f.nome;
    cella = IndirizzoCella(RigaDi(chiave), ColonnaDi(chiave));
    return true;
}

} // namespace

void AnnotaNonCalcolata(const Foglio& f, Chiave chiave, CellaFormula& c) {
    FormuleNonCalcolate& n = Il().incontrate;
    if (Conta(f, chiave, c, NonCalcolata, n.quante, n.foglio, n.cella)) n.ostacolo = formule::Ostacolo(*c.formula);
}

void AnnotaCircolare(const Foglio& f, Chiave chiave, CellaFormula& c) {
    FormuleNonCalcolate& n = Il().incontrate;
    Conta(f, chiave, c, Circolare, n.circolari, n.foglioCircolare, n.cellaCircolare);
}

} // namespace dettaglio
} // namespace spreadsheet
