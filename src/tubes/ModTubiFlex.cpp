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

    // The quantities of the run. Each step of a row sets its quantity, or gives
    // it "Errore" when it fails, so no row shows what an earlier row left.
    Valore B, D, E, sK, sL, G, H, I, J, K, L, M, N, r, O, P;
    Categorie cat;

    for (long i = PrimaRiga; i <= UltimaRiga; ++i) {
        // A row that cannot be read (no such sheet) counts as a row without a hose.
        B = Valore{};
        ignora([&] { B = calcolo.Leggi("B", i); });
        if (ignora.Se([&] { return !UgualeTesto(B, ""); })) {
            const long s = i - RigheSopraLaSerie;
            LeggiCelle(ignora, serie, s, {{"K", sK}, {"L", sL}});
            LeggiCelle(ignora, calcolo, i, {{"D", D}, {"E", E}});
            // A bore of 0 or less, a negative length or flow, fail their steps as a text does.
            Calcola(ignora, G, [&] { return Prodotto(Luce(B), MillimetriPerPollice); });
            Calcola(ignora, H, [&] { return Quoziente(Prodotto(Potenza(Num(G), 2), PiGreco), 4); });
            Calcola(ignora, I, [&] { return Quoziente(Prodotto(Num(H), Misura(D)), 1000); });
            Calcola(ignora, J, [&] { return Quoziente(Prodotto(Num(E), Num(I)), 1000); });
            K = sK;
            L = sL;
            Calcola(ignora, M, [&] {
                return Quoziente(Prodotto(400, Misura(L)), Prodotto(Prodotto(6, PiGreco), Potenza(Num(G), 2)));
            });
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
