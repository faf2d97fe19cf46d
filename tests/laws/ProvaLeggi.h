#pragma once
// Shared pieces of the law tests: an Italian interface with the texts loaded, a
// scripted user that records the boxes, and one call of the law entry with
// sentinel outputs, so that a test can tell which outputs the law wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "laws/ModLeggi.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace prova {

// Marks an output that the law must leave as the caller set it.
inline const double NW = std::numeric_limits<double>::quiet_NaN();
// What the caller puts in S, V and A before each call.
inline constexpr double Sentinella = -12345.678;

// One row of a law's table: the call and the expected S, V, A.
struct Caso {
    const char* legge;
    const char* parametri;
    double s0, h, x;
    double S, V, A;
};

struct Risultato {
    bool esito = false;
    double S = Sentinella, V = Sentinella, A = Sentinella;
    double x = 0.0;
    std::string parametri;
    ModLeggi::TabellaTratti tratti;
};

// The frame arguments that only some laws read: the cam type, the segment's
// abscissas, the reference diameter and whether the abscissa is in millimetres.
struct Cornice {
    int16_t codiceCamma = 5;
    double xInizio = 30.0, xFine = 120.0, diametroRif = 80.0;
    bool ascissaMm = false;
};

inline Risultato Valuta(const std::string& legge, const std::string& parametri, double s0, double h,
                        double x, const Cornice& cornice = {}) {
    Risultato r;
    r.tratti.Predisponi();
    r.x = x;
    r.parametri = parametri;
    const ModLeggi::Applicazione app = nullptr;
    const std::string precedente;
    r.esito = ModLeggi::CalcolaLegge(app, legge, s0, r.x, h, r.parametri, precedente, cornice.codiceCamma,
                                     cornice.xFine, cornice.xInizio, cornice.diametroRif, cornice.ascissaMm, r.S,
                                     r.V, r.A, r.tratti);
    return r;
}

// Close to the expected value, relative to its size (at least 1).
inline ::testing::AssertionResult Vicino(double atteso, double ottenuto, double tolleranza = 1e-10) {
    if (std::isnan(atteso)) {
        if (ottenuto == Sentinella) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "written " << ottenuto << ", expected untouched";
    }
    const double scala = std::max(1.0, std::fabs(atteso));
    if (std::fabs(atteso - ottenuto) <= tolleranza * scala) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << atteso << ", got " << ottenuto
                                         << " (difference " << (ottenuto - atteso) << ")";
}

template <std::size_t N>
void VerificaCasi(const Caso (&casi)[N], double tolleranza = 1e-10) {
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "] S0=" << c.s0
                                          << " h=" << c.h << " X=" << c.x);
        const Risultato r = Valuta(c.legge, c.parametri, c.s0, c.h, c.x);
        EXPECT_TRUE(r.esito);
        EXPECT_TRUE(Vicino(c.S, r.S, tolleranza)) << "S";
        EXPECT_TRUE(Vicino(c.V, r.V, tolleranza)) << "V";
        EXPECT_TRUE(Vicino(c.A, r.A, tolleranza)) << "A";
    }
}

// Italian interface, texts loaded, a fresh error memory and a scripted user.
class LeggiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModLingua::LinguaCorrente = 1;
        ModLingua::CaricaTesti();
        ModWin32::UltimoErrore = 0;
    }
    void TearDown() override { ModLingua::LinguaCorrente = 1; }
    ui::UtenteDiProva utente;

    // The one box shown is the common error report of run-time error `numero`.
    void VerificaErroreRiportato(int numero) {
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
        EXPECT_NE(utente->messaggi[0].testo.find("Error #:" + std::to_string(numero)), std::string::npos)
            << utente->messaggi[0].testo;
    }
};

// A row of the piece table as expected.
inline void VerificaTratto(const ModLeggi::TabellaTratti& t, int riga, const std::string& formula,
                           double inizio, double fine) {
    SCOPED_TRACE(::testing::Message() << "row " << riga);
    EXPECT_EQ(t[riga].Formula, formula);
    EXPECT_DOUBLE_EQ(t[riga].Inizio, inizio);
    EXPECT_DOUBLE_EQ(t[riga].Fine, fine);
}

// Rows from `da` on are as the caller preset them.
inline void VerificaRigheIntatte(const ModLeggi::TabellaTratti& t, int da) {
    for (int riga = da; riga < ModLeggi::TabellaTratti::NumeroRighe; ++riga) VerificaTratto(t, riga, "", 0.0, 1.0);
}

// The call wrote nothing: S, V and A as the caller set them, every row as preset.
inline void VerificaNienteScritto(const Risultato& r) {
    EXPECT_EQ(r.S, Sentinella);
    EXPECT_EQ(r.V, Sentinella);
    EXPECT_EQ(r.A, Sentinella);
    VerificaRigheIntatte(r.tratti, 0);
}

} // namespace prova
