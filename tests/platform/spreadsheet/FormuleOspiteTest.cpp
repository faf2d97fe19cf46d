// The formula engine against a table of formulas with the results the host
// gives them: formule_ospite.txt, made by the script beside it (results
// computed by another spreadsheet program where it and the host agree, the
// host's own rules where they differ). Numbers are compared to the fifteen
// significant digits the host shows.
#include <fstream>
#include <sstream>
#include <vector>

#include "Aiuto.h"
#include "platform/runtime/Numeri.h"

using spreadsheet::Valore;

namespace {

std::vector<std::string> Campi(const std::string& riga) {
    std::vector<std::string> campi;
    std::istringstream in(riga);
    for (std::string campo; std::getline(in, campo, '\t');) campi.push_back(campo);
    if (!riga.empty() && riga.back() == '\t') campi.emplace_back();
    return campi;
}

// A value as the table writes it: its kind and its text.
std::pair<std::string, std::string> ComeNellaTabella(const Valore& v) {
    switch (v.TipoValore()) {
    case Valore::Tipo::Numero: return {"n", runtime::FormaGenerale(v.Numero())};
    case Valore::Tipo::Testo: return {"s", v.Testo()};
    case Valore::Tipo::Booleano: return {"b", v.Booleano() ? "TRUE" : "FALSE"};
    case Valore::Tipo::Errore: return {"e", spreadsheet::TestoErrore(v.Errore())};
    case Valore::Tipo::Vuoto: break;
    }
    return {"?", "<Empty>"};
}

TEST(FormuleOspite, TheEngineGivesTheHostsResults) {
    std::ifstream in(Fixture("formule_ospite.txt"));
    ASSERT_TRUE(in) << Fixture("formule_ospite.txt");
    Ospite o("Dati");
    auto cella = o.ws.Range("Z1");
    int numero = 0, formule = 0;
    for (std::string riga; std::getline(in, riga);) {
        ++numero;
        if (riga.empty() || riga[0] == '#') continue;
        std::vector<std::string> c = Campi(riga);
        ASSERT_EQ(c.size(), 4u) << "line " << numero << ": " << riga;
        if (c[0] == "in") {
            // An input cell: texts with an apostrophe, so that "4" stays a text.
            if (c[2] == "n") o.ws.Range(c[1]).Value(std::stod(c[3]));
            else if (c[2] == "b") o.ws.Range(c[1]).Value(c[3] == "TRUE");
            else o.ws.Range(c[1]).Value("'" + c[3]);
            continue;
        }
        ++formule;
        cella.Formula(c[0]);
        EXPECT_EQ(ComeNellaTabella(cella.Value()), std::make_pair(c[1], c[2]))
            << "line " << numero << ": " << c[0] << "  (" << c[3] << ")";
    }
    EXPECT_GT(formule, 0);
}

} // namespace
