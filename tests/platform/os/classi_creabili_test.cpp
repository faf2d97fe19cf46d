/*
 * Tests a registry that maps class names to factory functions and creates objects by name through
 * it, with case ignored in the name. The tests check that a registration can be replaced and
 * revoked, that errors pass out of the factory, and that a factory may create other objects. Each
 * test revokes the names it registered, so the shared registry carries nothing into the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/os/ClassiCreabili.h"
#include "support/NumeroErrore.h"

namespace {

TEST(ClassiCreabili, EachCreationAsksTheFactoryForANewObject) {
    int fatti = 0;
    // The factory counts its calls, so the creations below must give 1 and then 2: each creation
    // runs the factory anew.
    os::RegistraClasseCreabile("Prova.Foglio", [&fatti] { return std::any(++fatti); });
    EXPECT_EQ(os::CreaOggetto<int>("prova.FOGLIO"), 1);
    EXPECT_EQ(os::CreaOggetto<int>("Prova.Foglio"), 2);
    EXPECT_EQ(fatti, 2);
    // A new registration replaces the factory.
    os::RegistraClasseCreabile("PROVA.foglio", [] { return std::any(std::string("altra")); });
    EXPECT_EQ(os::CreaOggetto<std::string>("Prova.Foglio"), "altra");
    // The factory now yields a std::string, so asking for an int raises 13.
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<int>("Prova.Foglio"); }), 13) << "another type";
    os::RevocaClasseCreabile("Prova.FOGLIO");
    // The counter is unchanged, so the first factory was not called again after it was replaced.
    EXPECT_EQ(fatti, 2);
}

TEST(ClassiCreabili, AClassNobodyServesRaises429) {
    os::RegistraClasseCreabile("Prova.Revocata", [] { return std::any(1); });
    os::RevocaClasseCreabile("Prova.Revocata");
    // An empty factory counts the same as a name that was never registered or was revoked.
    os::RegistraClasseCreabile("Prova.Vuota", {});
    for (const char* classe : {"Prova.MaiRegistrata", "Prova.Revocata", "Prova.Vuota"})
        EXPECT_EQ(prova::NumeroErrore([classe] { os::CreaOggettoQualsiasi(classe); }), 429) << classe;
    os::RevocaClasseCreabile("Prova.Vuota");
}

// What the factory raises reaches the creator; a factory may create other objects.
TEST(ClassiCreabili, TheFactorysErrorsPassAndItMayCreateInTurn) {
    os::RegistraClasseCreabile("Prova.Rotta", [] () -> std::any { runtime::Solleva(1004); });
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggettoQualsiasi("Prova.Rotta"); }), 1004);
    os::RegistraClasseCreabile("Prova.Interna", [] { return std::any(7); });
    // The outer factory creates through the registry itself, so nested creation must work: 7 * 6
    // gives 42.
    os::RegistraClasseCreabile("Prova.Esterna", [] { return std::any(os::CreaOggetto<int>("Prova.Interna") * 6); });
    EXPECT_EQ(os::CreaOggetto<int>("Prova.Esterna"), 42);
    for (const char* c : {"Prova.Rotta", "Prova.Interna", "Prova.Esterna"}) os::RevocaClasseCreabile(c);
}

} // namespace
