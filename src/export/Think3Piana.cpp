/*
 * Builds a plane cam in thinkdesign from the computation sheet. It reads the follower option from
 * H9 and lays interpolating curves through each result row's inner points (columns T, U) and outer
 * points (V, W). It then draws construction curves, extrudes the disc with its bore and, for a
 * channel cam, cuts the channel out of it, and finally applies a named item. Every step runs
 * through one ErroriIgnorati, so a failed step leaves its object unset and the build goes on.
 */
#include "cam/CelleOpzione.h"
#include "export/ModThink3.h"
#include "export/Think3Interno.h"

#include <vector>

namespace ModThink3 {

using namespace cad::thinkdesign;
using namespace interno;

void T3CammaPiana() {
    runtime::ErroriIgnorati ignora;
    const Applicazione app = ApplicazioneThinkDesign(ignora);
    const DocumentoThink d = NuovoDocumento(ignora, app);

    const spreadsheet::Application xl = FoglioCalcolo(ignora);
    std::string k;
    // If this read fails, k stays empty and all three follower flags below are false.
    ignora([&] { k = ModPrincipale::ParolaOpzione(xl.ActiveSheet().Range("H9").Value(), ModPrincipale::OpzioniPunteria()); });
    // A substring test, so any option containing "piattello" counts; with it the outer curve is
    // not drawn.
    const bool piattello = k.find("piattello") != std::string::npos;
    const bool rotella = k.find("rotella") != std::string::npos;
    // An exact match, unlike the two substring tests above.
    const bool bilancereRotella = k == "bilanciere con rotella";

    // Profile points.
    const long n = ContaRighe(xl);
    // Both vectors are sized n before the loop; with n = 0 the interpolation gets empty point
    // lists.
    std::vector<Punto> interni(static_cast<std::size_t>(n)), esterni(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const long riga = 9 + i;
        auto& pi = interni[static_cast<std::size_t>(i)];
        auto& pe = esterni[static_cast<std::size_t>(i)];
        ignora([&] { pi = NuovoPunto(); });
        // Both cells are read inside the same statement, so a failed read of either leaves the
        // point created but not set.
        ignora([&] { pi.Set(Cella(xl, riga, 20), Cella(xl, riga, 21), 0, 0.001); });
        ignora([&] { pe = NuovoPunto(); });
        ignora([&] { pe.Set(Cella(xl, riga, 22), Cella(xl, riga, 23), 0, 0.001); });
    }
    // The same two fresh directions serve as end conditions for both curves.
    Direzione libera1, libera2;
    ignora([&] { libera1 = NuovaDirezione(); });
    ignora([&] { libera2 = NuovaDirezione(); });
    Curva ci, co;
    ignora([&] { ci = d.curve.CurvaInterpolante(interni, 0, libera1, libera2); });
    if (!piattello) ignora([&] { co = d.curve.CurvaInterpolante(esterni, 0, libera1, libera2); });

    double t = 0, r = 0;
    Leggi(ignora, xl, "H23", t);
    Leggi(ignora, xl, "H13", r);
    // An empty or zero cell gives the defaults: a thickness of 10 and a radius of 2.
    if (t == 0) t = 10;
    if (r == 0) r = 2;

    // Construction curves: the centre cross, the roller at its start, the rocker.
    const Punto o = NuovoPuntoIn(ignora, 0, 0, 0);
    // The centre cross: two 20-long lines through the origin, along x and along y.
    const Punto a1 = NuovoPuntoIn(ignora, 10, 0, 0), a2 = NuovoPuntoIn(ignora, -10, 0, 0);
    const Punto b1 = NuovoPuntoIn(ignora, 0, 10, 0), b2 = NuovoPuntoIn(ignora, 0, -10, 0);
    Curva asse1, asse2;
    ignora([&] { asse1 = d.curve.Linea(a1, a2); });
    ignora([&] { asse2 = d.curve.Linea(b1, b2); });
    ignora([&] { asse1.ImpostazioneIntera(4); });
    ignora([&] { asse2.ImpostazioneIntera(4); });
    double sx = 0, sy = 0;
    Leggi(ignora, xl, "R9", sx);
    Leggi(ignora, xl, "S9", sy);
    // Built from R9 and S9, the first result row; the roller circle and the rocker arm both start
    // from it.
    const Punto s = NuovoPuntoIn(ignora, sx, sy, 0);
    const Direzione x = NuovaDirezioneIn(ignora, 1, 0, 0), y = NuovaDirezioneIn(ignora, 0, 1, 0);
    if (rotella) {
        Curva rullo;
        ignora([&] { rullo = d.curve.Arco(s, x, y, r, 0, 360); });
        ignora([&] { rullo.ImpostazioneIntera(4); });
    }
    if (bilancereRotella) {
        double e = 0;
        Leggi(ignora, xl, "H16", e);
        // The pivot sits at (0, e, 0), with e from H16; one arm runs from the origin and one from
        // s, both to the pivot.
        const Punto perno = NuovoPuntoIn(ignora, 0, e, 0);
        Curva braccio1, braccio2;
        ignora([&] { braccio1 = d.curve.Linea(o, perno); });
        ignora([&] { braccio2 = d.curve.Linea(s, perno); });
        ignora([&] { braccio1.ImpostazioneIntera(4); });
        ignora([&] { braccio2.ImpostazioneIntera(4); });
    }

    // The disc: bounded by the inner curve (single contact surface) or by the disc
    // diameter, with its bore.
    double foro = 0, c = 0;
    Leggi(ignora, xl, "H79", foro);
    // With H79 empty the bore diameter is 1, so the arc below has radius 0.5.
    if (foro == 0) foro = 1;
    Curva arcoForo;
    ignora([&] { arcoForo = d.curve.Arco(o, x, y, foro / 2, 0, 360); });
    Leggi(ignora, xl, "H19", c);
    if (c == 0) c = 1;
    // Slot 0 is the outer boundary and slot 1 the bore. With c == 1 the inner curve bounds the
    // disc; otherwise a circle of diameter H24 does (default 1000, radius 500).
    std::vector<Curva> contorno(2);
    contorno[1] = arcoForo;
    if (c == 1) {
        contorno[0] = ci;
    } else {
        double diametro = 0;
        Leggi(ignora, xl, "H24", diametro);
        if (diametro == 0) diametro = 1000;
        ignora([&] { contorno[0] = d.curve.Arco(o, x, y, diametro / 2, 0, 360); });
    }
    Curva profiloDisco;
    ignora([&] { profiloDisco = d.profili.Profilo(contorno, 0); });
    const Direzione z = NuovaDirezioneIn(ignora, 0, 0, 1);
    const Parametro parametro = NuovoParametroIn(ignora, 0);
    // The extrusion length is -t, for example -10 with the default thickness; the second length is
    // 0.
    const Lunghezza lunghezza = NuovaLunghezzaIn(ignora, -t), seconda = NuovoSpessoreIn(ignora, 0);
    Solido disco;
    ignora([&] { disco = d.modellatore.Estrusione(profiloDisco, parametro, lunghezza, false, false, false, seconda, z); });

    // The channel, cut from the disc to its depth.
    Solido finita;
    if (c == 2) {
        Curva profiloCanale;
        ignora([&] { profiloCanale = d.profili.Profilo({ci, co}, 0); });
        double h = 0;
        Leggi(ignora, xl, "H25", h);
        if (h == 0) h = 1;
        // The same Lunghezza object is set again, to -h (default h = 1, giving -1), before the
        // channel extrusion.
        ignora([&] { lunghezza.LengthSize(-h); });
        Solido canale;
        ignora([&] {
            canale = d.modellatore.Estrusione(profiloCanale, parametro, lunghezza, false, false, false, seconda, z);
        });
        // finita is assigned only here, so whenever c is not 2 it stays unset when it reaches
        // Applica.
        ignora([&] { finita = d.modellatore.Booleana(1, {disco, canale}); });
    }

    // The named item on the finished cam; a cam without a channel has none here,
    // so the call is refused and its refusal ignored.
    ElementiNominati nominati;
    ElementoNominato elemento;
    ignora([&] { nominati = Come<ElementiNominati>(d.documento); });
    ignora([&] { elemento = nominati.Elemento("Rrul"); });
    ignora([&] { nominati.Applica(elemento, "11", finita); });
}

} // namespace ModThink3
