// The lines of one processed step in the NC programs, the DXF point lists and the
// point files, the drum cam's curve points, and the run's point counter.
#include <algorithm>
#include <string>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "services/ImpostazioniUtente.h"

namespace ModPrincipale {
namespace {

constexpr double Pi = ModLeggi::PiGreco;
// The plate cam's third NC form puts "Rhoc=" at this column.
constexpr std::size_t ColonnaRhoc = 28;

// F(v): a number of the exchange files, "#######0.000".
std::string F(double v) { return NumeroFile(v); }

void Riga(int file, const std::string& testo) { runtime::StampaRiga(file, testo); }

// A point of a DXF point list: three lines, x, y and z.
void PuntoDxf(int file, const std::string& x, const std::string& y, const std::string& z) {
    Riga(file, x);
    Riga(file, y);
    Riga(file, z);
}
// The constant third coordinate 0 of the flat lists, written as a number.
std::string Zero() { return runtime::NumeroStampato(0); }

// A step reaches the NC program when the NC step is the calculation step, at the
// sixth point of the run (the counter not yet advanced for this one), or when the
// step counter is a multiple of the NC ratio away from the last result row. Every
// part is evaluated, so a ratio that rounds to 0 always fails as a division by zero.
bool PassoNC(const ContestoCalcolo& c) {
    const double calcolo = c.PassoCalcolo.Numero();
    const double nc = c.PassoNC.Numero();
    const bool multiplo = runtime::Mod(c.ContatorePassi, runtime::Quoziente(nc, calcolo)) == 0;
    return nc == calcolo || c.ContatorePunti == 5 || (c.AlfaUltimaUscita != c.Alfa4 && multiplo);
}

// A step whose counter is a multiple of the display ratio.
bool PassoVisualizzato(const ContestoCalcolo& c) {
    const double rapporto = runtime::Quoziente(c.PassoVisualizzazione.Numero(), c.PassoCalcolo.Numero());
    return runtime::Mod(c.ContatorePassi, rapporto) == 0;
}

void ScriviPuntoCurveDelPasso(ContestoCalcolo& c) {
    ScriviPuntoCurve(c.AlfaPasso, c.SpostamentoRiga, c.RaggioCilindro, c.ProfonditaSolco, c.RaggioRullo,
                     c.AngoloPressione, c.PrimoPuntoScritto, c.FileCurvaInt, c.FileCurvaMid, c.FileCurvaEst,
                     c.FileCurvaAsse, c.FileProfilo1, c.FileProfilo2, c.FileProfilo3, c.FileProfilo4,
                     c.FileRealeIntSup, c.FileRealeIntInf, c.FileRealeEstSup, c.FileRealeEstInf, c.RaggioInterno,
                     c.LarghezzaPista2, c.RaggioRullo2, c.DistanzaRulli, c.ValoreV, c.AlfaFine, c.AlfaInizio,
                     c.FileRullo2Profilo1, c.FileRullo2Profilo2, c.FileRullo2Profilo3, c.FileRullo2Profilo4,
                     c.FileRullo2RealeIntSup, c.FileRullo2RealeIntInf, c.FileRullo2RealeEstSup,
                     c.FileRullo2RealeEstInf, c.OffsetPista1, c.OffsetPista2);
    c.RigheCurva += 1;
}

// Drum cam with translating follower.
void UsciteTamburo(ContestoCalcolo& c) {
    const double theta = c.AlfaPasso, s = c.Spostamento, r = c.RaggioCilindro.Numero();
    const bool polari = c.CoordinateNC == "polari";
    if (PassoNC(c)) {
        if (polari)
            Riga(c.NumFileNC, c.LetteraNC35.Testo() + F(c.SegnoNC35 * theta) + " " + c.LetteraNC36.Testo() +
                                  F(c.SegnoNC36 * s));
        else if (c.CoordinateNC == "cartesiane")
            Riga(c.NumFileNC, c.LetteraNC42.Testo() + F(r * SenoGradi(theta)) + " " + c.LetteraNC43.Testo() +
                                  F(r * CosenoGradi(theta)) + " " + c.LetteraNC41.Testo() + " " + F(s));
        else if (c.CoordinateNC.empty())
            Riga(c.NumFileNC, "B" + F(theta) + " " + "Y" + F(s));
    }
    if (PassoVisualizzato(c)) {
        SegnaInizioTratti(c);
        ScriviPuntoCurveDelPasso(c);
        if (polari) {
            // The flanks of the track, the roller's radius plus the offset of each
            // flank less the cutter's radius away from the centre line.
            const double alfa = c.AngoloPressione;
            const double rullo = c.RaggioRullo - c.RaggioFresa.Numero();
            const double sup = rullo + c.OffsetPista1.Numero(), inf = rullo + c.OffsetPista2.Numero();
            const std::string angolo = c.LetteraNC35.Testo() + F(c.SegnoNC35 * theta) + " " + c.LetteraNC36.Testo();
            Riga(c.NumFileNCSup, angolo + F(c.SegnoNC36 * (s + sup * CosenoGradi(alfa))) + " Y" +
                                     F(c.SegnoNC38 * -(sup * SenoGradi(alfa))));
            Riga(c.NumFileNCInf, angolo + F(c.SegnoNC36 * (s - inf * CosenoGradi(alfa))) + " Y" +
                                     F(c.SegnoNC38 * (inf * SenoGradi(alfa))));
        }
    }
    c.ContatorePunti += 1;
    PuntoDxf(c.NumFileCentraleDxf, F(r * CosenoGradi(theta)), F(r * SenoGradi(theta)), F(s));
    PuntoDxf(c.NumFileCentraleDxfSvil, F(c.Verso.Numero() * r * theta * Pi / 180), F(s), Zero());
}

// Plate cam: the profile chosen for the DXF list, and the centre path of the cutter
// that mills it for the NC program and the UG file (the cutter's angle in degrees).
// Any other text keeps the values of the step before.
void ScegliProfiloPiana(ContestoCalcolo& c) {
    auto scegli = [&c](double xDxf, double yDxf, double xNC, double yNC, double phiNC, double rhoNC) {
        c.XPuntoDxf = xDxf, c.YPuntoDxf = yDxf;
        c.XPuntoNC = xNC, c.YPuntoNC = yNC;
        c.PhiPuntoNC = phiNC, c.RhoPuntoNC = rhoNC;
    };
    if (c.ProfiloDxf.E("primitivo"))
        scegli(c.PuntoCurvaX, c.PuntoCurvaY, c.PuntoCurvaX, c.PuntoCurvaY, c.PhiPrimitivo, c.RhoPrimitivo);
    else if (c.ProfiloDxf.E("reale interno"))
        scegli(c.XInterno, c.YInterno, c.XFresaInterno, c.YFresaInterno, c.PhiFresaInterno * 180 / Pi,
               c.RhoFresaInterno);
    else if (c.ProfiloDxf.E("reale esterno"))
        scegli(c.XEsterno, c.YEsterno, c.XFresaEsterno, c.YFresaEsterno, c.PhiFresaEsterno * 180 / Pi,
               c.RhoFresaEsterno);
}

// "Phic=" and the pitch angle, blanks up to the column before "Rhoc=", then "Rhoc="
// and the pitch radius.
std::string RigaPhicRhoc(double phi, double rho) {
    std::string riga = "Phic=" + runtime::FormaConSegno(phi);
    if (riga.size() < ColonnaRhoc - 1) riga.append(ColonnaRhoc - 1 - riga.size(), ' ');
    return riga + "Rhoc=" + runtime::FormaConSegno(rho);
}

void UscitePiana(ContestoCalcolo& c) {
    ScegliProfiloPiana(c);
    c.ContatorePunti += 1;
    PuntoDxf(c.NumFileCentraleDxf, F(c.XPuntoDxf), F(c.YPuntoDxf), Zero());
    // The NC point goes to the NC program and to the point file: its texts are made once.
    const std::string xNC = F(c.XPuntoNC), yNC = F(c.YPuntoNC);
    if (c.CoordinateNC == "polari")
        Riga(c.NumFileNC, c.LetteraNC35.Testo() + F(c.PhiPuntoNC) + " " + c.LetteraNC36.Testo() + F(c.RhoPuntoNC));
    else if (c.CoordinateNC == "cartesiane")
        Riga(c.NumFileNC, c.LetteraNC41.Testo() + xNC + " " + c.LetteraNC42.Testo() + yNC);
    else
        Riga(c.NumFileNC, RigaPhicRhoc(c.PhiPrimitivo, c.RhoPrimitivo));
    if (ImpostazioniUtente::VarianteCliente == ImpostazioniUtente::Variante::Pelvaro)
        Riga(c.NumFileUG, yNC + " 0.0 " + xNC);
    else
        Riga(c.NumFileUG, xNC + " " + yNC + " 0");
}

// Rocker drum or globoidal cam.
void UsciteBilanciere(ContestoCalcolo& c) {
    if (c.Globoidale) {
        for (int file : {c.NumFileNC, c.NumFileNCSup, c.NumFileNCInf}) Riga(file, AvvisoGloboidale);
    } else if (PassoNC(c)) {
        const double x = c.PuntoCurvaX, y = c.PuntoCurvaY, theta = c.AlfaPasso;
        const std::string w35 = c.LetteraNC35.Testo(), w36 = c.LetteraNC36.Testo(), w38 = c.LetteraNC38.Testo();
        auto linea = [&](double px, double py) {
            return w36 + F(c.SegnoNC36 * px) + " " + w38 + F(c.SegnoNC38 * py) + " " + w35 + F(c.SegnoNC35 * theta);
        };
        // A dwell that is not the last law row gives the centre line once in the run:
        // the machine stays there. The signs apply to it as to every other line.
        const bool sosta = c.NomeLegge == "sosta" && !c.LeggeSuccessiva.E("fine") && !c.LeggeSuccessiva.E("");
        if (!sosta || !c.SostaScritta) {
            Riga(c.NumFileNC, linea(x, y));
            if (sosta) c.SostaScritta = true;
        }
        // The flanks, the roller's radius less the cutter's away along the direction beta.
        const double beta = c.AngoloPressione + c.Spostamento;
        const double distanza = c.RaggioRullo - c.RaggioFresa.Numero();
        Riga(c.NumFileNCSup, linea(x - distanza * CosenoGradi(beta), y - distanza * SenoGradi(beta)));
        Riga(c.NumFileNCInf, linea(x + distanza * CosenoGradi(beta), y + distanza * SenoGradi(beta)));
    }
    c.ContatorePunti += 1;
}

// Cam developed on a cylinder: the law value is the angle around the cylinder, the
// abscissa the position along it.
void UsciteSviluppata(ContestoCalcolo& c) {
    const double theta = c.AlfaPasso, s = c.Spostamento, r = c.RaggioCilindro.Numero();
    if (c.CoordinateNC == "polari")
        Riga(c.NumFileNC, c.LetteraNC35.Testo() + F(s) + " " + c.LetteraNC36.Testo() + F(theta));
    else if (c.CoordinateNC == "cartesiane")
        Riga(c.NumFileNC, c.LetteraNC42.Testo() + F(r * SenoGradi(s)) + " " + c.LetteraNC43.Testo() +
                              F(r * CosenoGradi(s)) + " " + c.LetteraNC41.Testo() + " " + F(theta));
    c.ContatorePunti += 1;
    PuntoDxf(c.NumFileCentraleDxf, F(r * CosenoGradi(s)), F(r * SenoGradi(s)), F(theta));
    PuntoDxf(c.NumFileCentraleDxfSvil, F(r * s * Pi / 180), F(theta), Zero());
}

void UsciteLineare(ContestoCalcolo& c) {
    const double theta = c.AlfaPasso, s = c.Spostamento;
    if (PassoNC(c)) {
        Riga(c.NumFileNC, "X" + F(theta) + " Y" + F(s));
        Riga(c.NumFilePuntiLineare, F(theta) + " " + F(s) + " " + F(0));
    }
    c.ContatorePunti += 1;
    PuntoDxf(c.NumFileCentraleDxf, F(theta), F(s), F(0));
}

} // namespace

// A law row that has begun since the last call begins with the curve lines written
// up to now: no curve line is written between a row's beginning and its first step.
void SegnaInizioTratti(ContestoCalcolo& c) {
    const int tratti = std::min<int>(c.RigaLegge, static_cast<int>(c.RigheCurvaInizioTratto.size()));
    for (; c.TrattiCurvaSegnati < tratti; ++c.TrattiCurvaSegnati)
        c.RigheCurvaInizioTratto[c.TrattiCurvaSegnati] = c.RigheCurva;
}

void ScriviUscitePasso(ContestoCalcolo& c) {
    switch (c.CodiceTipo) {
    case 2: UsciteTamburo(c); break;
    case 5: UscitePiana(c); break;
    case 6: UsciteBilanciere(c); break;
    case 7: UsciteSviluppata(c); break;
    case 8: UsciteLineare(c); break;
    default: break;  // the lobed cam writes no line and counts no point
    }
}

} // namespace ModPrincipale
