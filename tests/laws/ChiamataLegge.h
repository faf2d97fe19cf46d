#pragma once
// One call of the law entry with every argument at hand (cam type, abscissas,
// previous law), the outputs preset to the sentinel so that a test can tell a
// written output from one left alone.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "ProvaLeggi.h"

namespace provaleggi {

using prova::Sentinella;

struct ChiamataLegge {
    ChiamataLegge(std::string nome, std::string parametri = {}, double sIniziale = 0.0, double x = 0.0,
                  double alzata = 1.0)
        : Nome(std::move(nome)), Parametri(std::move(parametri)), SIniziale(sIniziale), X(x), Alzata(alzata) {}

    std::string Nome;
    std::string Parametri;
    double SIniziale = 0.0;
    double X = 0.0;
    double Alzata = 1.0;
    std::string Precedente;
    int16_t Codice = 2;
    double XFine = 1.0;
    double XInizio = 0.0;
    double Diametro = 1.0;
    bool Mm = false;

    double S = Sentinella, V = Sentinella, A = Sentinella;
    ModLeggi::TabellaTratti Tratti;
    bool Esito = false;

    bool Esegui() {
        S = V = A = Sentinella;
        Tratti.Predisponi();
        const ModLeggi::Applicazione app = nullptr;
        Esito = ModLeggi::CalcolaLegge(app, Nome, SIniziale, X, Alzata, Parametri, Precedente, Codice, XFine,
                                       XInizio, Diametro, Mm, S, V, A, Tratti);
        return Esito;
    }
};

// A law with parameters on the segment xInizio..xFine, and its normalised value
// expected at X: S = SIniziale + h f, V = h f', A = h f''.
struct CasoSulTratto {
    const char* parametri;
    double alzata, xInizio, xFine, X;
    double f, f1, f2;
};

// The call of such a case for the law `nome`, starting from sIniziale.
inline ChiamataLegge ChiamataSulTratto(std::string nome, const CasoSulTratto& k, double sIniziale) {
    ChiamataLegge c{std::move(nome), k.parametri, sIniziale, k.X, k.alzata};
    c.XInizio = k.xInizio;
    c.XFine = k.xFine;
    return c;
}

// The law tests' fixture, and the number of the error the common report
// showed last (0: none; an overflow is never shown).
class ProvaLegge : public prova::LeggiTest {
protected:
    int ErroreRiportato() const { return ModWin32::UltimoErrore; }

    // The call ends by the frame's error rule: True, the error in the common
    // report, and no output written.
    void ErroreSenzaUscite(ChiamataLegge& c, int errore) {
        ModWin32::UltimoErrore = 0;
        EXPECT_TRUE(c.Esegui());
        EXPECT_EQ(ErroreRiportato(), errore);
        EXPECT_EQ(c.S, Sentinella);
        EXPECT_EQ(c.V, Sentinella);
        EXPECT_EQ(c.A, Sentinella);
        EXPECT_EQ(c.Tratti[0].Formula, "");
    }
};

} // namespace provaleggi
