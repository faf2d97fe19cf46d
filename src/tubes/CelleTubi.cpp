/*
 * Reaches the cells of a tube workbook by building a fresh sheet-qualified reference for each
 * access. It checks measures read from cells and evaluates a row's velocity against the limit of
 * its category. Every read, write and comparison runs through ErroriIgnorati, so a failing cell
 * either keeps its value or receives "Errore", and the caller's row loop goes on. ValutaVelocita
 * reads N, K and the category block, then picks the B or C limits from N's marker. It derives the
 * ratio r from them and always writes O and P back.
 */
#include "tubes/CelleTubi.h"

#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"

namespace tubi {

using namespace runtime;

FoglioTubi::FoglioTubi(const spreadsheet::Application& app, std::string_view nome)
    : app_(app), prefisso_("'" + std::string(nome) + "'!") {}

spreadsheet::Range FoglioTubi::Cella(std::string_view colonna, long riga) const {
    // Example: prefix "'Calcolo Flex'!", column "B" and row 9 give "'Calcolo Flex'!B9"; the
    // application resolves it on every access, so no sheet object is held between calls.
    std::string riferimento = prefisso_;
    riferimento += colonna;
    riferimento += std::to_string(riga);
    return app_.Range(riferimento);
}

Valore FoglioTubi::Leggi(std::string_view colonna, long riga) const { return Cella(colonna, riga).Value(); }

void FoglioTubi::Scrivi(std::string_view colonna, long riga, const Valore& v) const { Cella(colonna, riga).Value(v); }

double Misura(const Valore& v) {
    const double n = Num(v);
    if (n < 0) Solleva(ErrChiamataNonValida);
    return n;
}

double Luce(const Valore& v) {
    const double n = Num(v);
    // The negated test also refuses a NaN, which Misura's n < 0 lets through.
    if (!(n > 0)) Solleva(ErrChiamataNonValida);
    return n;
}

namespace {

spreadsheet::Application ApplicazioneInEsecuzione(ErroriIgnorati& ignora) {
    spreadsheet::Application app;
    // A failure to reach the running application is swallowed, leaving app as default-constructed.
    ignora([&] { app = spreadsheet::ApplicazioneInEsecuzione(); });
    return app;
}

} // namespace

CartellaTubi::CartellaTubi(ErroriIgnorati& ignora, std::string_view nomeCalcolo, std::string_view nomeSerie)
    : app(ApplicazioneInEsecuzione(ignora)), calcolo(app, nomeCalcolo), serie(app, nomeSerie) {}

void LeggiCategorie(ErroriIgnorati& ignora, const FoglioTubi& calcolo, Categorie& cat) {
    const struct {
        std::string_view lettera;
        Valore* celle;
    } colonne[] = {{"A", cat.A}, {"B", cat.B}, {"C", cat.C}};
    for (const auto& c : colonne)
        for (int k = 0; k < 3; ++k) ignora([&] { c.celle[k] = calcolo.Leggi(c.lettera, 3 + k); });
}

namespace {

// The ratio of the velocity to the limit of the row's category: every A cell
// equal to K (or that cannot be compared) sets it, so the last one decides.
// False when no A cell matched.
bool RapportoAlLimite(ErroriIgnorati& ignora, const Valore& K, const Categorie& cat, const Valore (&limiti)[3],
                      const Valore& M, Valore& r) {
    bool trovata = false;
    for (int k = 0; k < 3; ++k) {
        if (ignora.Se([&] { return spreadsheet::ConfrontaValori(K, cat.A[k]) == 0; })) {
            trovata = true;
            // Example: M = 2 and a matching limit of 4 give r = 0.5; a later matching A cell
            // overwrites it.
            Calcola(ignora, r, [&] { return Quoziente(Num(M), Num(limiti[k])); });
        }
    }
    return trovata;
}

} // namespace

void LeggiCelle(ErroriIgnorati& ignora, const FoglioTubi& foglio, long riga,
                std::initializer_list<CellaDaLeggere> celle) {
    for (const auto& c : celle) Calcola(ignora, c.valore, [&] { return foglio.Leggi(c.colonna, riga); });
}

void ScriviCelle(ErroriIgnorati& ignora, const FoglioTubi& calcolo, long riga,
                 std::initializer_list<CellaDaScrivere> celle) {
    for (const auto& c : celle) ignora([&] { calcolo.Scrivi(c.colonna, riga, c.valore); });
}

void ValutaVelocita(ErroriIgnorati& ignora, const FoglioTubi& calcolo, long riga, const Valore& M,
                    Valore& N, Valore& K, Categorie& cat, Valore& r, Valore& O, Valore& P) {
    LeggiCelle(ignora, calcolo, riga, {{"N", N}, {"K", K}});
    LeggiCategorie(ignora, calcolo, cat);

    const bool scarso = ignora.Se([&] { return UgualeTesto(N, TuboScarso); });
    if (!scarso && !ignora.Se([&] { return UgualeTesto(N, TuboEsuberante); })) {
        O = TestoVuoto;
        P = TestoVuoto;
    } else if (!RapportoAlLimite(ignora, K, cat, scarso ? cat.C : cat.B, M, r)) {
        // A marked row of no known category has no limit to be measured against:
        // its O and P stay empty rather than show the ratio of an earlier row.
        O = TestoVuoto;
        P = TestoVuoto;
    } else {
        // Example: r = 1.44 gives O = |1 − 1.44| = 0.44 for "Tubo SCARSO" but −0.44 for "Tubo
        // esuberante", and P = 1.2 − 1 = 0.2 for both.
        if (scarso) Calcola(ignora, O, [&] { return ValoreAssoluto(Differenza(1, Num(r))); });
        else Calcola(ignora, O, [&] { return Differenza(1, Num(r)); });
        Calcola(ignora, P, [&] { return Differenza(RadiceQuadrata(Num(r)), 1); });
    }
    // O and P are written in every branch, so a row that has lost its marker has its old results
    // replaced by the empty text.
    ScriviCelle(ignora, calcolo, riga, {{"O", O}, {"P", P}});
}

} // namespace tubi
