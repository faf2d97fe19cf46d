#include "export/ModThink3.h"
#include "export/Think3Interno.h"

#include <vector>

#include "export/ModVBHelper.h"
#include "platform/spreadsheet/Valore.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModThink3 {

using namespace cad::thinkdesign;
using namespace interno;

namespace {

// pi as the drum's development is laid out with it.
constexpr double Pi = 3.14159265358979;

template <class T>
const T& Primo(const std::vector<T>& v) {
    if (v.empty()) runtime::Solleva(9);
    return v.front();
}

// The identifier tree of a solid walked as the seam searches walk it: its
// sub-identifiers in order, and each one's own in order; for each edge its end
// points P and Q, handed to visita, which says whether the scan goes on, ends
// for that sub-identifier, or ends altogether. The edge and the two points keep what the last successful
// statement left in them, as every statement here ignores its errors.
enum class Scansione { Avanti, FineSotto, Fine };

template <class Visita>
void PercorriSpigoli(runtime::ErroriIgnorati& ignora, const GestoreIdentificatori& gestore, const Solido& solido,
                     Visita&& visita) {
    Identificatore id;
    std::vector<Identificatore> sotto;
    ignora([&] { id = gestore.IdDi(solido); });
    ignora([&] { sotto = id.SottoIdentificatori(); });
    Spigolo spigolo;
    Punto p, q;
    for (const Identificatore& s : sotto) {
        std::vector<Identificatore> spigoli;
        ignora([&] { spigoli = s.SottoIdentificatori(); });
        for (const Identificatore& e : spigoli) {
            ignora([&] { spigolo = Come<Spigolo>(gestore.EntitaDi(e)); });
            ignora([&] { spigolo.Estremi(p, q); });
            const Scansione dopo = visita(spigolo, p, q);
            if (dopo == Scansione::Fine) return;
            if (dopo == Scansione::FineSotto) break;
        }
    }
}

} // namespace

void T3CammaCilindrica() {
    runtime::ErroriIgnorati ignora;
    Applicazione app = ApplicazioneThinkDesign(ignora);
    const DocumentoThink d = NuovoDocumento(ignora, app);
    ImpostazioniDocumento impostazioni;
    ignora([&] { impostazioni = Come<ImpostazioniDocumento>(d.documento); });
    ignora([&] { impostazioni.Intero(1); });
    ignora([&] { impostazioni.Reale(1.0); });

    const spreadsheet::Application xl = FoglioCalcolo(ignora);
    double c = 0, r = 0, R = 0, H = 0, w = 0;
    Leggi(ignora, xl, "H16", c);
    Leggi(ignora, xl, "H12", r);
    Leggi(ignora, xl, "H9", R);
    Leggi(ignora, xl, "H14", H);
    if (c == 0) c = 1;
    if (c == 2 && H == 0) {
        Avviso("Altezza cilindro non definita.", ui::vbCritical);
        return;
    }
    if (c == 1) H = 1000;
    Leggi(ignora, xl, "H15", w);
    if (w == 0) {
        Avviso("Larghezza (profondità) della pista non definita.", ui::vbCritical);
        return;
    }
    const double ri = R - w;
    if (ri <= 0) {
        Avviso("Larghezza (profondità) della pista troppo grande rispetto al diametro della camma.", ui::vbCritical);
        return;
    }

    // The tube: a wall as thick as the track on an arc of the inner radius, open
    // by 0.01 degree at angle 0, where its seam stands.
    const Punto o = NuovoPuntoIn(ignora, 0, 0, 0);
    const Direzione ex = NuovaDirezioneIn(ignora, 1, 0, 0), ey = NuovaDirezioneIn(ignora, 0, 1, 0);
    Curva arco, profiloTubo;
    ignora([&] { arco = d.curve.Arco(o, ex, ey, ri, 0, 359.99); });
    ignora([&] { profiloTubo = d.profili.Profilo({arco}, 0); });
    const Direzione ez = NuovaDirezioneIn(ignora, 0, 0, 1);
    const Parametro parametro = NuovoParametroIn(ignora, 0);
    const Lunghezza altezza = NuovaLunghezzaIn(ignora, H), spessore = NuovoSpessoreIn(ignora, w);
    Solido tubo;
    ignora([&] { tubo = d.modellatore.Estrusione(profiloTubo, parametro, altezza, false, true, false, spessore, ez); });

    // The core of a channel cam.
    Solido nucleo;
    if (c == 2) {
        Curva cerchio, profiloNucleo;
        ignora([&] { cerchio = d.curve.Arco(o, ex, ey, ri, 0, 360); });
        ignora([&] { profiloNucleo = d.profili.Profilo({cerchio}, 0); });
        ignora([&] { ez.Imposta(0, 0, 1, 0.1); });
        ignora([&] { parametro.Valore(0); });
        ignora([&] { altezza.LengthSize(H); });
        ignora([&] {
            nucleo = d.modellatore.Estrusione(profiloNucleo, parametro, altezza, false, false, false, spessore, ez);
        });
    }

    // The seam: the edge from (ri, 0, 0) to (ri, 0, H), compared exactly.
    GestoreIdentificatori gestore;
    ignora([&] { gestore = ModVBHelper::GetSmartIdManager(app); });
    Spigolo seam;
    PercorriSpigoli(ignora, gestore, tubo, [&](const Spigolo& s, const Punto& p, const Punto& q) {
        if (!ignora.Se([&] {
                return p.X() == ri && q.X() == p.X() && p.Y() == 0 && q.Y() == p.Y() && p.Z() == 0 && q.Z() == H;
            }))
            return Scansione::Avanti;
        seam = s;
        return Scansione::Fine;
    });
    if (!seam) {
        Avviso("Impossibile sviluppare il cilindro della camma", ui::vbCritical);
        return;
    }

    // The tube developed about the seam.
    ignora([&] { gestore = Come<GestoreIdentificatori>(app.Dictionary().Item("SmartIdManager").ComeOggetto()); });
    Identificatore idTubo, proprietario;
    Solido base;
    Oggetto sviluppo;
    ignora([&] { idTubo = gestore.IdDi(tubo); });
    ignora([&] { proprietario = idTubo.Proprietario(); });
    ignora([&] { base = Come<Solido>(gestore.EntitaDi(proprietario)); });
    ignora([&] { sviluppo = Come<OperazioniSolido>(base).Sviluppa(seam, {Oggetto()}, 0, 0, true); });

    // The pitch curve laid out on the development: y the arc length on the drum
    // radius, z the displacement.
    const long n = ContaRighe(xl);
    std::vector<Punto> punti(static_cast<std::size_t>(n));
    double s0 = 0;
    if (ignora.Se([&] { return spreadsheet::ConfrontaValori(xl.ActiveSheet().Range("K9").Value(),
                                                           xl.ActiveSheet().Range("K10").Value()) > 0; }))
        ignora([&] { s0 = R * (2 * Pi - Pi * Cella(xl, 9, 11) / 180); });
    else
        ignora([&] { s0 = -R * Pi * Cella(xl, 9, 11) / 180; });
    if (ignora.Se([&] { return Cella(xl, 9, 12) < r; }))
        ui::MsgBox(ModLingua::Traduci("L'alzata iniziale è inferiore al raggio del rullino:") + "\r\n" +
                       ModLingua::Traduci("è probabile che la camma venga tagliata male."),
                   ui::vbInformation | ui::vbOKOnly);
    for (long i = 0; i < n; ++i) {
        Punto& p = punti[static_cast<std::size_t>(i)];
        ignora([&] { p = NuovoPunto(); });
        ignora([&] { p.Set(R, s0 + R * Pi * Cella(xl, 9 + i, 11) / 180, Cella(xl, 9 + i, 12), 0.001); });
    }
    Curva pista;
    ignora([&] { pista = d.curve.CurvaInterpolante(punti, 0, Direzione(), Direzione()); });
    ignora([&] { pista.ImpostazioneBooleana(true); });

    Identificatore idSviluppo;
    std::vector<Identificatore> sottoSviluppo;
    Oggetto entitaSviluppo;
    OperazioneEntita operazione;
    ignora([&] { idSviluppo = gestore.IdDi(sviluppo); });
    ignora([&] { sottoSviluppo = idSviluppo.SottoIdentificatori(); });
    ignora([&] { entitaSviluppo = gestore.EntitaDi(Primo(sottoSviluppo)); });
    ignora([&] { operazione = Come<OperazioneEntita>(d.documento); });
    ignora([&] { operazione.Esegui(entitaSviluppo, Oggetto()); });

    // The slab along the pitch curve, as thick as the roller's diameter, through
    // the whole developed wall; cut out of the tube it leaves the track.
    Curva profiloLastra;
    ignora([&] { profiloLastra = d.profili.Profilo({pista}, 0); });
    const Direzione ex2 = NuovaDirezioneIn(ignora, 1, 0, 0);
    const Parametro parametro2 = NuovoParametroIn(ignora, 0);
    const Lunghezza attraverso = NuovaLunghezzaIn(ignora, 10 * w), larghezza = NuovoSpessoreIn(ignora, 2 * r);
    Solido lastra, camma;
    ignora([&] {
        lastra = d.modellatore.Estrusione(profiloLastra, parametro2, attraverso, true, true, false, larghezza, ex2);
    });
    ignora([&] { camma = d.modellatore.Booleana(1, {tubo, lastra}); });

    // A cup cam loses everything above the track.
    if (c == 1) {
        const double giro = 2 * Pi * R;
        // The lower corners at the first row's lift: a point whose lift cannot be
        // read stays unset.
        Punto q1, q4;
        ignora([&] { q1 = NuovoPunto(); });
        ignora([&] { q1.Set(R, 0, Cella(xl, 9, 12), 0.001); });
        const Punto q2 = NuovoPuntoIn(ignora, R, 0, 1.1 * H), q3 = NuovoPuntoIn(ignora, R, giro, 1.1 * H);
        ignora([&] { q4 = NuovoPunto(); });
        ignora([&] { q4.Set(R, giro, Cella(xl, 9, 12), 0.001); });
        Curva l12, l23, l34, bordo, profiloBlocco;
        ignora([&] { l12 = d.curve.Linea(q1, q2); });
        ignora([&] { l23 = d.curve.Linea(q2, q3); });
        ignora([&] { l34 = d.curve.Linea(q3, q4); });
        ignora([&] { bordo = d.curve.CurvaInterpolante(punti, 0, Direzione(), Direzione()); });
        ignora([&] { profiloBlocco = d.profili.Profilo({bordo, l12, l23, l34}, 0); });
        const Direzione ex3 = NuovaDirezioneIn(ignora, 1, 0, 0);
        const Parametro parametro3 = NuovoParametroIn(ignora, 0);
        const Lunghezza attraverso3 = NuovaLunghezzaIn(ignora, 10 * w);
        Lunghezza senzaValore;
        ignora([&] { senzaValore = NuovaLunghezza(); });
        Solido blocco;
        ignora([&] {
            blocco = d.modellatore.Estrusione(profiloBlocco, parametro3, attraverso3, true, false, false, senzaValore,
                                              ex3);
        });
        ignora([&] { camma = d.modellatore.Booleana(1, {camma, blocco}); });
        ignora([&] { profiloBlocco.ImpostazioneBooleana(true); });
    }

    // The two pieces of the seam: a later sub-identifier's match replaces an
    // earlier one of the same kind.
    Spigolo superiore, inferiore;
    PercorriSpigoli(ignora, gestore, camma, [&](const Spigolo& s, const Punto& p, const Punto& q) {
        if (ignora.Se([&] { return p.X() == ri && q.X() == p.X() && p.Y() == 0 && q.Y() == p.Y() && q.Z() == H; })) {
            superiore = s;
            return Scansione::FineSotto;
        }
        if (ignora.Se([&] { return p.X() == ri && q.X() == p.X() && p.Y() == 0 && q.Y() == p.Y() && p.Z() == 0; })) {
            inferiore = s;
            return Scansione::FineSotto;
        }
        return Scansione::Avanti;
    });
    OperazioniSolido operazioni;
    ignora([&] { operazioni = Come<OperazioniSolido>(camma); });
    ignora([&] { operazioni.Riavvolgi(superiore, {Oggetto()}, 0); });
    ignora([&] { operazioni.Riavvolgi(inferiore, {Oggetto()}, 0); });

    if (c != 1) ignora([&] { d.modellatore.Booleana(0, {nucleo, camma}); });

    OperazioneFinale fine;
    ignora([&] { fine = Come<OperazioneFinale>(d.documento); });
    ignora([&] { fine.Esegui(); });
}

} // namespace ModThink3
