/*
 * Holds the fixed Italian list of law names and group headers shown in the law boxes, and tells
 * which row texts stand for no law. NomiVisualizzati keeps the interface-language forms of a list
 * of Italian names. It builds them again only when the text table's version or the current
 * language has changed since the last build, so repeated lookups during plotting do not translate
 * anything.
 */
#include "editor/CatalogoLeggi.h"

#include "services/ModLingua.h"

namespace EditorLeggi {

// The entries stay in list order. Their number is fixed by NumeroVociCatalogo, so adding or
// removing a name means changing that constant too.
const std::array<const char*, NumeroVociCatalogo> CatalogoLeggi = {
    "sosta",
    "--- SEMPLICI CURVE POLINOMIALI ---",
    "vel. costante",
    "acc. costante",
    "parabola in salita",
    "parabola in discesa",
    "--- CURVE TRIGONOMETRICHE DI BASE ---",
    "armonica",
    "cicloide",
    "ellittica",
    "--- CURVE TRIGONOMETRICHE ---",
    "biarmonica",
    "biarm. Inv.",
    "cicloide + armonica",
    "doppia cicloide",
    "--- CURVE TRIGONOMETRICHE MODIFICATE ---",
    "sinusoidale modificata",
    "sinusoidale mod. con vel costante",
    "trapezoidale modificata",
    "mezza trapezoidale",
    "mcv50",
    "mcv70",
    "mcv90",
    "7 coef.",
    "Universale Melchiorri trig.",
    "--- CURVE POLINOMIALI ---",
    "polinomiale per coefficienti o condizioni al contorno",
    "polin. con condizioni su V,A,J",
    "polin. per punto intermedio",
    "polin. 2-3",
    "polin. 4° grado",
    "polin. 3-4-5",
    "polin. 3-4-5-6",
    "polin. 3-4-5-6 inversa",
    "polin. 3-5",
    "polin. 5° grado",
    "polin. 5° grado inversa",
    "polin. 4-5-6-7",
    "polin. 8° grado",
    "polin. 8° grado inversa",
    "polin. 5-6-7-8-9",
    "polin. 6-7-8-9-10-11",
    "polin. 5-6-7-8-9-10-11",
    "polin. 3-4-5-6-7-8-9-10-11",
    "polin. P9 (BB, BM)",
    "polin. D (Berzak-Freudenstein)",
    "polin. E (Berzak-Freudenstein)",
    "--- CURVE DA SERIE DI FOURIER ---",
    "armonica 1-3 di Freudenstein",
    "armonica 1-3-5 di Freudenstein",
    "armonica 1-3 di Gutman",
    "armonica 1-3 di Weber",
    "--- CURVE DA FUNZIONI ALGEBRICHE ---",
    "--- POLINOMIALI DI 3°GRADO (7 TRATTI) ---",
    "SMS-3",
    "SMT-3",
    "SMCV-3",
    "Universale Melchiorri poly.",
    "--- CURVE POLYDYNE ---",
    "Dudley",
    "Dudley 2-10-12-14",
    "Peisekah 5-6-7-8-9",
    "Peisekah 5-6-7-8-9-10-11",
    "--- ALTRE CURVE ---",
    "SHP-5",
    "vel. costante con raccordi",
    "spline",
    "moto armonico semplice",
    "utente",
};

bool RigaSenzaLegge(std::string_view testoLegge) {
    // For example, "" and "--- CURVE POLYDYNE ---" give true, while "sosta" gives false.
    return testoLegge.empty() || testoLegge.starts_with("---");
}

} // namespace EditorLeggi

namespace EditorLeggi {

NomiVisualizzati::NomiVisualizzati(std::vector<const char*> italiani) : italiani_(std::move(italiani)) {}

void NomiVisualizzati::Aggiorna() {
    // pronti_ forces the first build even if the starting versione_ and lingua_ happened to equal
    // the current ones.
    if (pronti_ && versione_ == ModLingua::VersioneTesti() && lingua_ == ModLingua::LinguaCorrente) return;
    nomi_.clear();
    // Each display form keeps the index of its Italian name, so an index from Trova also indexes
    // italiani_.
    for (const char* nome : italiani_) nomi_.push_back(ModLingua::Traduci(nome, true));
    versione_ = ModLingua::VersioneTesti();
    lingua_ = ModLingua::LinguaCorrente;
    pronti_ = true;
}

const std::string& NomiVisualizzati::operator[](std::size_t k) {
    Aggiorna();
    // at throws std::out_of_range for an index past the list.
    return nomi_.at(k);
}

int NomiVisualizzati::Trova(std::string_view testo) {
    Aggiorna();
    for (std::size_t k = 0; k < nomi_.size(); ++k)
        if (nomi_[k] == testo) return static_cast<int>(k);
    return -1;
}

} // namespace EditorLeggi
