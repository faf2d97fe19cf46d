// The result table: which processed steps start a row, the row writer with its two
// marks, and the closing row written after the last law row.
#include <optional>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "cam/RigaTabella.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModPrincipale {
namespace {

// Row i of the table is sheet row RigaAncora + i; column K is its first column.
constexpr long RigaAncora = 8;
constexpr long ColonnaK = 11;
constexpr int ColoreAscissa = 8;
constexpr int ColoreCurvatura = 3;
// The rows of the delayed cam types show the point this many processed steps back;
// the step whose counter reaches PuntiPrimaRiga shows the first point of the motion.
constexpr double Ritardo = 4;
constexpr double PuntiPrimaRiga = 5;
constexpr double Pi = ModLeggi::PiGreco;

// Starts the next row, showing its abscissa in the status cell.
RigaTabella IniziaRiga(ContestoCalcolo& c, double alfa) {
    ++c.ContatoreRighe;
    ScriviCellaStato(c.App, spreadsheet::Valore(alfa));
    return RigaTabella(c.App, c.ContatoreRighe);
}

// Drum, rocker, developed, linear and lobed cams: a row at the fifth processed step,
// and afterwards at every m-th step of the counting span (m the display ratio,
// rounded) as far as four more steps of the span follow. Every part is evaluated.
void RigaRitardata(ContestoCalcolo& c) {
    const double rapporto = runtime::Quoziente(c.PassoVisualizzazione.Numero(), c.PassoCalcolo.Numero());
    const bool multiplo = runtime::Mod(c.ContatorePassi - Ritardo, rapporto) == 0;
    if (!(c.ContatorePunti == PuntiPrimaRiga || (c.Alfa4 != c.AlfaUltimaUscita && multiplo))) return;
    const RigaTabella riga = IniziaRiga(c, c.Alfa4);
    const PuntoRiga ritardato{c.Alfa4, c.SpostamentoRiga4, c.AngoloPressione4, c.PuntoCurvaX4, c.PuntoCurvaY4};
    const bool sesta = c.ContatorePunti > PuntiPrimaRiga;
    switch (c.CodiceTipo) {
    case 2: RigaTamburo(riga, c, ritardato, sesta); break;
    case 6: RigaBilanciere(riga, c, ritardato, sesta); break;
    case 7: RigaSviluppata(riga, c, ritardato, AscissaNotevole(c, c.Alfa4)); break;
    case 8: RigaLineare(riga, c, ritardato, sesta); break;
    default: RigaLobata(riga, c); return;  // the lobed cam keeps no last abscissa
    }
    c.AlfaUltimaUscita = c.Alfa4;
}

// Plate cam: a row every n processed steps, n the display ratio, from the first one.
void RigaDellaPiana(ContestoCalcolo& c) {
    if (c.AlfaPasso == c.AlfaUltimaUscita) return;
    if (c.ContatoreVisualizzazione == 0) c.ContatoreVisualizzazione = c.RapportoVisualizzazione;
    if (c.ContatoreVisualizzazione < c.RapportoVisualizzazione) {
        c.ContatoreVisualizzazione += 1;
        return;
    }
    c.ContatoreVisualizzazione = 1;
    RigaPiana(IniziaRiga(c, c.AlfaPasso), c);
    c.AlfaUltimaUscita = c.AlfaPasso;
}

// The first and second derivative of the law value at the last processed point, by
// the parabola through the last three points (their steps may differ). False with
// fewer than three points.
bool DerivateUltimoPunto(const ContestoCalcolo& c, double* prima, double* seconda) {
    if (c.ContatorePunti < 3) return false;
    const double x0 = c.AlfaPasso, x1 = c.Alfa1, x2 = c.Alfa2;
    const double y0 = c.Spostamento, y1 = c.Spostamento1, y2 = c.Spostamento2;
    const double d01 = x0 - x1, d02 = x0 - x2, d12 = x1 - x2;
    const double k0 = runtime::Quoziente(y0, runtime::Prodotto(d01, d02));
    const double k1 = runtime::Quoziente(y1, runtime::Prodotto(-d01, d12));
    const double k2 = runtime::Quoziente(y2, runtime::Prodotto(d02, d12));
    *prima = runtime::Controllato(k0 * (d01 + d02) + k1 * d02 + k2 * d01);
    *seconda = runtime::Controllato(2 * (k0 + k1 + k2));
    return true;
}

} // namespace

void RigaTabella::Scrivi(Colonna colonna, double valore) const {
    app_.Cells(RigaAncora + numero_, ColonnaK + colonna).Value(spreadsheet::Valore(valore));
}

void RigaTabella::Svuota(Colonna colonna) const {
    app_.Cells(RigaAncora + numero_, ColonnaK + colonna).Value(spreadsheet::Valore(""));
}

void RigaTabella::Segna(Colonna colonna, int colore) const {
    const spreadsheet::Interior interno = app_.Cells(RigaAncora + numero_, ColonnaK + colonna).Interior();
    interno.ColorIndex(colore);
    interno.Pattern(spreadsheet::xlPatternSolid);
}

void RigaTabella::Ascissa(Colonna colonna, double valore, bool notevole) const {
    Scrivi(colonna, valore);
    if (notevole) Segna(colonna, ColoreAscissa);
}

void RigaTabella::CurvaturaSegnata(Colonna colonna, double raggio, bool segnata) const {
    Scrivi(colonna, raggio);
    if (segnata) Segna(colonna, ColoreCurvatura);
}

bool AscissaNotevole(const ContestoCalcolo& c, double alfa) {
    return alfa == c.AlfaInizio || alfa == c.AlfaFine || alfa == 0 || alfa == 360;
}

void ScriviRigaRisultati(ContestoCalcolo& c) {
    switch (c.CodiceTipo) {
    case 2: case 6: case 7: case 8: case 9: RigaRitardata(c); break;
    case 5: RigaDellaPiana(c); break;
    default: break;
    }
}

void ScriviRigaChiusura(ContestoCalcolo& c) {
    // The law rows that began after the last curve point still need their line count.
    if (c.CodiceTipo == 2) SegnaInizioTratti(c);
    const RigaTabella riga = IniziaRiga(c, c.AlfaPasso);
    const bool costante = c.SpaziaturaPunti.E("costante");
    // Velocity and acceleration of the last point: the law's derivatives there, with
    // the scale each cam type gives its central differences (a turning cam: degrees
    // of cam angle at its angular speed; the linear cam: its speed). None with fewer
    // than three points.
    auto ultimoPunto = [&c](double scala) -> std::optional<Cinematica> {
        double prima = 0, seconda = 0;
        if (!DerivateUltimoPunto(c, &prima, &seconda)) return std::nullopt;
        return Cinematica{prima * scala, seconda * scala * scala / 1000};
    };
    const double rotazione = c.VelocitaAngolare * 180 / Pi;
    switch (c.CodiceTipo) {
    case 2: {
        const auto cinematica = costante ? std::nullopt : ultimoPunto(rotazione);
        ChiusuraTamburo(riga, c, cinematica);
        break;
    }
    case 6: {
        const auto cinematica = ultimoPunto(rotazione);
        ChiusuraBilanciere(riga, c, cinematica);
        break;
    }
    case 7:
        if (!costante)
            RigaSviluppata(riga, c, PuntoRiga{c.AlfaPasso, c.SpostamentoRiga, c.AngoloPressione, c.PuntoCurvaX,
                                              c.PuntoCurvaY},
                           true);
        break;
    case 8:
        if (!costante) {
            const auto cinematica = ultimoPunto(c.VelocitaLineare.Numero());
            ChiusuraLineare(riga, c, cinematica);
        }
        break;
    default: break;  // plate and lobed cams: the counted row stays empty
    }
}

} // namespace ModPrincipale
