#include "tubes/ModTubiFlex.h"

#include "platform/runtime/Aritmetica.h"
#include "tubes/CelleTubi.h"

namespace ModTubiFlex {

namespace {

constexpr long UltimaRiga = 103;
constexpr double MillimetriPerPollice = 25.4;

} // namespace

void CalcolaTubiFlex() {
    using namespace runtime;
    using namespace tubi;

    ErroriIgnorati ignora;
    const CartellaTubi cartella(ignora, "Calcolo Flex", "Serie Tubi Flex");
    const FoglioTubi& calcolo = cartella.calcolo;
    const FoglioTubi& serie = cartella.serie;

    // The quantities of the run: they start empty and carry over from row to
    // row, so a step that fails leaves what an earlier row put there.
    Valore B, D, E, sK, sL, G, H, I, J, K, L, M, N, r, O, P;
    Categorie cat;

    for (long i = PrimaRiga; i <= UltimaRiga; ++i) {
        ignora([&] { B = calcolo.Leggi("B", i); });
        if (ignora.Se([&] { return !UgualeTesto(B, ""); })) {
            const long s = i - RigheSopraLaSerie;
            ignora([&] { sK = serie.Leggi("K", s); });
            ignora([&] { sL = serie.Leggi("L", s); });
            ignora([&] { D = calcolo.Leggi("D", i); });
            ignora([&] { E = calcolo.Leggi("E", i); });
            ignora([&] { G = Prodotto(Num(B), MillimetriPerPollice); });
            ignora([&] { H = Quoziente(Prodotto(Potenza(Num(G), 2), PiGreco), 4); });
            ignora([&] { I = Quoziente(Prodotto(Num(H), Num(D)), 1000); });
            ignora([&] { J = Quoziente(Prodotto(Num(E), Num(I)), 1000); });
            K = sK;
            L = sL;
            ignora([&] { M = Quoziente(Prodotto(400, Num(L)), Prodotto(Prodotto(6, PiGreco), Potenza(Num(G), 2))); });
        } else {
            G = H = I = J = K = L = M = TestoVuoto;
        }
        ScriviCelle(ignora, calcolo, i, {{"G", G}, {"H", H}, {"I", I}, {"J", J}, {"K", K}, {"L", L}, {"M", M}});

        // The verdict may be a formula of the row: with automatic calculation it
        // follows what was just written. K is taken as the cell now holds it.
        ValutaVelocita(ignora, calcolo, i, M, N, K, cat, r, O, P);
    }
}

} // namespace ModTubiFlex
