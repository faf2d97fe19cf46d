/*
 * Exercise the registry of active objects: lookup ignores case, a second registration under a name
 * replaces the first, revoking makes lookup raise 429, and asking for a type other than the stored
 * one raises 13 while leaving the stored value readable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/os/RegistroOggetti.h"
#include "support/NumeroErrore.h"

namespace {

// Copies share one counter through the shared_ptr, so writing through the object found shows
// whether it is the registered one.
struct Automazione {
    std::shared_ptr<int> stato = std::make_shared<int>(0);
};

TEST(RegistroOggetti, NothingRegisteredRaises429) {
    // Revoking first keeps a name left by another test from changing the outcome.
    os::RevocaOggettoAttivo("Prova.Assente");
    EXPECT_FALSE(os::OggettoAttivoPresente("Prova.Assente"));
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<Automazione>("Prova.Assente"); }), 429);
}

TEST(RegistroOggetti, LookUpFindsTheSameObjectIgnoringCase) {
    Automazione a;
    os::RegistraOggettoAttivo("Prova.Application", a);
    Automazione trovato = os::OggettoAttivo<Automazione>("prova.APPLICATION");
    *trovato.stato = 7;  // the registered object and the one found share their state
    EXPECT_EQ(*a.stato, 7);
    os::RevocaOggettoAttivo("PROVA.application");
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<Automazione>("Prova.Application"); }), 429);
}

TEST(RegistroOggetti, ARegistrationReplacesThePreviousOne) {
    os::RegistraOggettoAttivo("Prova.Doppia", std::string("prima"));
    os::RegistraOggettoAttivo("Prova.Doppia", std::string("seconda"));
    EXPECT_EQ(os::OggettoAttivo<std::string>("Prova.Doppia"), "seconda");
    os::RevocaOggettoAttivo("Prova.Doppia");
}

TEST(RegistroOggetti, AnObjectOfAnotherTypeIsATypeMismatch) {
    os::RegistraOggettoAttivo("Prova.Tipo", 42);
    EXPECT_EQ(prova::NumeroErrore([] { os::OggettoAttivo<std::string>("Prova.Tipo"); }), 13);
    EXPECT_EQ(os::OggettoAttivo<int>("Prova.Tipo"), 42);
    os::RevocaOggettoAttivo("Prova.Tipo");
}

} // namespace
