// The SolidWorks stand-in's surfaces through sketches and the bodies made about
// a surface, with the size their definition changes.
#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

// Adds a loft surface only when at least two selected items resolve to features that have a sketch
// (`f->schizzo`), taking them in selection order. With fewer than two, `Chiama` has still logged
// the call but the document is left unchanged. For example, one sketch plus one plane gives a
// single profile, so nothing is added.
void Documento::InsertLoftRefSurface2(bool p1, bool p2, bool p3, double p4, int16_t p5, int16_t p6) const {
    auto blocco = Chiama("InsertLoftRefSurface2", Accesso::Metodo, {p1, p2, p3, p4, p5, p6});
    DocumentoRegistrato& d = *documento_;
    std::vector<std::string> profili;
    for (const Selezionato& s : d.selezione)
        if (auto f = d.Feature(s.nome); f && f->schizzo) profili.push_back(f->nome);
    if (profili.size() < 2) return;
    auto f = std::make_shared<FeatureRegistrata>();
    f->nome = RegistrazioneSolidWorks::NomeLibero(d, "Superficie-Loft", false);
    f->tipo = "RefSurface";
    f->profili = std::move(profili);
    f->argomenti = {p1, p2, p3, p4, p5, p6};
    d.feature.push_back(f);
    // Clearing the sketch under edit and making the new surface the only selection lets a
    // following `FeatureBossThicken` find it as the first selected `RefSurface`.
    d.schizzoInModifica.reset();
    d.selezione = {{f->nome, 0}};
}

// Thickens the first selected feature of type `RefSurface`. If none is selected, an empty
// `Feature` comes back after the call has been logged. The new `Thicken` keeps the surface's name
// as its single profile, and keeps `spessore`, which `Thickness` can later change.
Feature GestoreFeature::FeatureBossThicken(double spessore, long direzione, double faccia, long riempi, bool p5,
                                           bool p6, bool p7) const {
    auto blocco =
        Chiama("FeatureBossThicken", Accesso::Metodo, {spessore, direzione, faccia, riempi, p5, p6, p7});
    DocumentoRegistrato& d = *documento_;
    std::shared_ptr<FeatureRegistrata> superficie;
    for (const Selezionato& s : d.selezione)
        if (auto f = d.Feature(s.nome); f && f->tipo == "RefSurface") {
            superficie = f;
            break;
        }
    if (!superficie) return Feature();
    auto f = std::make_shared<FeatureRegistrata>();
    f->nome = RegistrazioneSolidWorks::NomeLibero(d, "Ispessimento", false);
    f->tipo = "Thicken";
    f->profili = {superficie->nome};
    f->spessore = spessore;
    f->argomenti = {spessore, direzione, faccia, riempi, p5, p6, p7};
    d.feature.push_back(f);
    d.selezione = {{f->nome, 0}};
    return Feature(r_, documento_, f);
}

bool DefinizioneFeature::AccessSelections(const Documento& documento, const Argomento& componente) const {
    // An unset document is logged as an empty argument rather than its name; the method records
    // the call and returns true whatever it is given.
    const Argomento nomeDocumento = documento ? Argomento(documento.Registrato()->nome) : Argomento();
    auto blocco = Chiama("AccessSelections", Accesso::Metodo, {nomeDocumento, componente});
    return true;
}

void DefinizioneFeature::Thickness(double spessore) const {
    auto blocco = Chiama("Thickness", Accesso::Scrittura, {spessore});
    // Only `Thicken` features accept a thickness. The value goes into `copia_`, not `f_`, so it
    // changes the copy under definition.
    if (f_->tipo != "Thicken") runtime::Solleva(runtime::ErrMembroNonSupportato);
    copia_->spessore = spessore;
}

} // namespace cad::solidworks
