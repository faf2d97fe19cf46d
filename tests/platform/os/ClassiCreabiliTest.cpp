/*
 * Exercise the registry of creatable classes: a maker is registered under a name matched without
 * regard to case, each creation calls it anew, a later registration replaces an earlier one, and a
 * revoked or never-registered name makes creation raise 429 while asking for the wrong type raises
 * 13. The registry outlives each test, so every test revokes the names it used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/os/ClassiCreabili.h"
#include "support/NumeroErrore.h"

namespace {

TEST(ClassiCreabili, AClassNobodyRegisteredRaises429) {
    os::RevocaClasseCreabile("Prova.Assente");
    EXPECT_FALSE(os::ClasseCreabilePresente("Prova.Assente"));
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<int>("Prova.Assente"); }), 429);
}

TEST(ClassiCreabili, EachCreationCallsTheMakerWhateverTheCase) {
    // The counter is shared with the maker, so results 1 and then 2 show nothing is kept between
    // creations.
    auto fatti = std::make_shared<int>(0);
    os::RegistraClasseCreabile("Prova.Nuova", [fatti] { return std::any(++*fatti); });
    EXPECT_TRUE(os::ClasseCreabilePresente("PROVA.nuova"));
    EXPECT_EQ(os::CreaOggetto<int>("prova.NUOVA"), 1);
    EXPECT_EQ(os::CreaOggetto<int>("Prova.Nuova"), 2);
    // A second registration replaces the first.
    os::RegistraClasseCreabile("Prova.Nuova", [] { return std::any(std::string("altra")); });
    EXPECT_EQ(os::CreaOggetto<std::string>("Prova.Nuova"), "altra");
    // The maker now returns a string, so asking for an int raises 13.
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<int>("Prova.Nuova"); }), 13);
    os::RevocaClasseCreabile("prova.nuova");
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggetto<std::string>("Prova.Nuova"); }), 429);
}

TEST(ClassiCreabili, WhatTheMakerRaisesPassesThrough) {
    // A maker may itself look at the registry (it is called outside its lock).
    os::RegistraClasseCreabile("Prova.Guasta", [] {
        if (!os::ClasseCreabilePresente("Prova.Mancante")) runtime::Solleva(5);
        return std::any(0);
    });
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggettoQualsiasi("Prova.Guasta"); }), 5);
    os::RevocaClasseCreabile("Prova.Guasta");
}

// An empty maker serves nothing; a maker may create other objects in turn.
TEST(ClassiCreabili, EmptyMakerAndNestedCreation) {
    os::RegistraClasseCreabile("Prova.Vuota", {});
    EXPECT_EQ(prova::NumeroErrore([] { os::CreaOggettoQualsiasi("Prova.Vuota"); }), 429);
    os::RegistraClasseCreabile("Prova.Interna", [] { return std::any(7); });
    // Creation from inside a maker: 7 from the inner maker times 6 gives 42.
    os::RegistraClasseCreabile("Prova.Esterna", [] { return std::any(os::CreaOggetto<int>("Prova.Interna") * 6); });
    EXPECT_EQ(os::CreaOggetto<int>("Prova.Esterna"), 42);
    for (const char* c : {"Prova.Vuota", "Prova.Interna", "Prova.Esterna"}) os::RevocaClasseCreabile(c);
}

} // namespace
