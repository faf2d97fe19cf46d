// The SolidWorks stand-in: a part's configuration and its custom properties.
#include <gtest/gtest.h>

#include "platform/cad/SolidWorksConfigurazione.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::solidworks;

// Get2 finds a property whatever the case of its name. It fills the raw expression and its
// evaluated value. When nothing is found it returns false and overwrites both outputs, "prima"
// here, with empty strings.
TEST(ConfigurazioneSolidWorks, ProprietaPerNomeSenzaRiguardoAlleMaiuscole) {
    auto r = std::make_shared<RegistrazioneSolidWorks>();
    const auto parte = r->ApriDocumento("Parte1");
    parte->proprieta["CompNProg"] = {"$PRP:\"SW-File Name\"", "C100"};
    const ProprietaPersonalizzate proprieta =
        r->App().ActiveDoc().ConfigurationManager().ActiveConfiguration().CustomPropertyManager();
    struct Caso {
        const char* nome;
        bool trovata;
        const char* valore;
        const char* valutato;
    };
    const Caso casi[] = {{"CompNProg", true, "$PRP:\"SW-File Name\"", "C100"},
                         {"compnprog", true, "$PRP:\"SW-File Name\"", "C100"},
                         {"Descrizione", false, "", ""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string valore = "prima", valutato = "prima";
        EXPECT_EQ(proprieta.Get2(c.nome, valore, valutato), c.trovata);
        EXPECT_EQ(valore, c.valore);
        EXPECT_EQ(valutato, c.valutato);
    }
    const std::vector<std::string> registro = r->Registro();
    ASSERT_GE(registro.size(), 5u);
    // Entry 0 is ActiveDoc and entry 2 is ActiveConfiguration. Configuration objects are described
    // as document/configuration, with Predefinito as the part's default configuration. Get2 logs
    // only the name, exactly as given.
    EXPECT_EQ(registro[1], "documento Parte1.ConfigurationManager");
    EXPECT_EQ(registro[3], "configurazione Parte1/Predefinito.CustomPropertyManager");
    EXPECT_EQ(registro[4], "proprieta Parte1/Predefinito.Get2(\"CompNProg\")");
    std::string v, w;
    // A default-constructed property manager is Nothing and raises 91.
    EXPECT_EQ(prova::NumeroErrore([&] { ProprietaPersonalizzate().Get2("CompNProg", v, w); }), 91);
}

} // namespace
