#include "tubes/ModTubiHard.h"

#include <string_view>

#include "platform/runtime/Aritmetica.h"
#include "tubes/CelleTubi.h"

namespace ModTubiHard {

namespace {

constexpr long UltimaRiga = 508;
constexpr double MaxChangeDelCalcolo = 0.001;
constexpr double SpessoreMaggiorato = 1.11;  // the required wall is taken 11 % thicker

// The fifteen cells a row without a tube, or an incomplete one, receives.
constexpr std::string_view ColonneRisultato[] = {"H", "I", "J", "M", "O", "P", "Q", "R",
                                                 "S", "T", "U", "V", "W", "X", "Y"};

const tubi::Valore SpessoreOk{"Spess. OK"};
const tubi::Valore SpessoreScarso{"Spess. SCARSO"};

} // namespace

void CalcolaTubiHard() {
    using namespace runtime;
    using namespace tubi;

    ErroriIgnorati ignora;
    const CartellaTubi cartella(ignora, "Calcolo Hard", "Serie Tubi Hard");
    const FoglioTubi& calcolo = cartella.calcolo;
    const FoglioTubi& serie = cartella.serie;

    ignora([&] { cartella.app.ActiveWorkbook().PrecisionAsDisplayed(false); });
    ignora([&] { cartella.app.MaxChange(MaxChangeDelCalcolo); });
    ignora([&] { cartella.app.Calculation(spreadsheet::xlCalculationManual); });

    // The quantities of the run. Each step of a row sets its quantity, or gives it
    // "Errore" when it fails, so no row shows what an earlier row (or an earlier
    // run, in the row's own cells) left.
    Valore B, C, D, E, G, H, I, J, K, M, N, O, P, Q, R, S, T, U, V, W, X, Y, r;
    Valore sL, sN, sO, sP, sQ, sS, sT, sU, sW, sX;
    Categorie cat;

    for (long i = PrimaRiga; i <= UltimaRiga; ++i) {
        // A row that cannot be read (no such sheet) counts as a row without a tube.
        B = C = Valore{};
        ignora([&] { B = calcolo.Leggi("B", i); });
        ignora([&] { C = calcolo.Leggi("C", i); });
        // Both sides are tested, so an error value in either counts as a tube.
        const bool conTubo = ignora.Se([&] {
            const bool conB = !UgualeTesto(B, "");
            const bool conC = !UgualeTesto(C, "");
            return conB && conC;
        });
        if (conTubo) {
            const long s = i - RigheSopraLaSerie;
            LeggiCelle(ignora, serie, s,
                       {{"W", sW}, {"X", sX}, {"S", sS}, {"T", sT}, {"U", sU},
                        {"N", sN}, {"O", sO}, {"P", sP}, {"Q", sQ}, {"L", sL}});
            LeggiCelle(ignora, calcolo, i, {{"D", D}, {"G", G}, {"E", E}});

            // A measure the tube cannot have (Misura, Luce) fails its steps as a text does.
            Calcola(ignora, H, [&] { return Quoziente(Prodotto(Potenza(Luce(G), 2), PiGreco), 4); });
            Calcola(ignora, I, [&] { return Quoziente(Prodotto(Misura(D), Num(H)), 1000); });
            Calcola(ignora, J, [&] { return Quoziente(Prodotto(Num(E), Num(I)), 1000); });
            Calcola(ignora, M, [&] {
                return Quoziente(Prodotto(400, Misura(sL)), Prodotto(Prodotto(6, PiGreco), Potenza(Luce(G), 2)));
            });
            Q = sP;
            // The pressure-wave speed in the elastic tube full of fluid.
            Calcola(ignora, R, [&] {
                const double cedevolezza =
                    Somma(Quoziente(1, Num(sX)), Quoziente(Misura(B), Prodotto(Misura(C), Num(sS))));
                return Quoziente(1, Potenza(Quoziente(Prodotto(Num(sW), cedevolezza), Potenza(10, 6)), 0.5));
            });
            // The wave's return time over the time of the series row.
            Calcola(ignora, S,
                    [&] { return Quoziente(Prodotto(2, Misura(D)), Prodotto(Prodotto(Misura(Q), Num(R)), 1000)); });
            // The surge pressure, scaled by S as computed (also above 1).
            Calcola(ignora, T, [&] {
                return Quoziente(Prodotto(Prodotto(Prodotto(Num(M), Num(R)), Num(sW)), Num(S)), Potenza(10, 6));
            });
            Calcola(ignora, U, [&] { return Quoziente(Num(sT), Num(sU)); });
            Calcola(ignora, X, [&] { return Somma(Num(sN), Num(T)); });
            Y = sO;
            // The wall that holds the surge pressure at the allowed stress, plus the allowance.
            const bool conV = Calcola(ignora, V, [&] {
                const double parete = Quoziente(Misura(B), Differenza(Quoziente(Prodotto(2, Num(U)), Num(T)), 1));
                return Prodotto(Somma(parete, Num(sQ)), SpessoreMaggiorato);
            });
            // A wall is judged only against a required wall of this row's own.
            if (!conV) W = Errore;
            else if (ignora.Se([&] { return spreadsheet::ConfrontaValori(C, V) >= 0; })) W = SpessoreOk;
            else W = SpessoreScarso;

            ScriviCelle(ignora, calcolo, i,
                        {{"H", H}, {"I", I}, {"J", J}, {"M", M}, {"Q", Q}, {"R", R}, {"S", S},
                         {"T", T}, {"U", U}, {"V", V}, {"W", W}, {"X", X}, {"Y", Y}});

            // With manual calculation N and K are as the workbook last calculated them.
            ValutaVelocita(ignora, calcolo, i, M, N, K, cat, r, O, P);
        } else if (ignora.Se([&] { return UgualeTesto(B, "") && UgualeTesto(C, ""); })) {
            // A row without a tube: cleared when it still holds results, else left alone.
            H = Valore{};
            ignora([&] { H = calcolo.Leggi("H", i); });
            if (ignora.Se([&] { return UgualeTesto(H, ""); })) continue;
            for (std::string_view colonna : ColonneRisultato) ignora([&] { calcolo.Scrivi(colonna, i, TestoVuoto); });
        } else {
            for (std::string_view colonna : ColonneRisultato) ignora([&] { calcolo.Scrivi(colonna, i, Errore); });
        }
    }

    ignora([&] { cartella.app.Calculation(spreadsheet::xlCalculationAutomatic); });
}

} // namespace ModTubiHard
