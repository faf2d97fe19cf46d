#pragma once
// One row of the result table and the columns each cam type fills (used inside the
// module only).
#include <optional>

#include "cam/ContestoCalcolo.h"

namespace ModPrincipale {

// Row i of the result table is sheet row 8 + i; its columns are counted from K.
// Each filled cell is one write; a mark is two more (colour index, then pattern).
class RigaTabella {
public:
    enum Colonna : long {
        K = 0, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, AA, AB, AC, AD, AE,
        AI = 24, AJ, AK, AL, AM, AN, AO, AP
    };

    RigaTabella(const spreadsheet::Application& app, long numero) : app_(app), numero_(numero) {}

    void Scrivi(Colonna colonna, double valore) const;
    // The empty text, which leaves the cell blank.
    void Svuota(Colonna colonna) const;
    // An abscissa, with the abscissa mark when it is a notable one.
    void Ascissa(Colonna colonna, double valore, bool notevole) const;
    // A radius of curvature, with the curvature mark when it is smaller than the roller.
    void Curvatura(Colonna colonna, double raggio, double raggioRullo) const {
        CurvaturaSegnata(colonna, raggio, raggio < raggioRullo);
    }
    // A radius of curvature, with the curvature mark when segnata.
    void CurvaturaSegnata(Colonna colonna, double raggio, bool segnata) const;

private:
    void Segna(Colonna colonna, int colore) const;

    spreadsheet::Application app_;
    long numero_;
};

// The point a row shows: the point four processed steps back in a per-step row of
// the cam types that form their quantities from both sides of a point, the current
// one elsewhere and in the closing row.
struct PuntoRiga {
    double alfa, spostamento, pressione, x, y;
};

// The velocity and acceleration that a row shows, in the row's units.
struct Cinematica {
    double velocita, accelerazione;
};

// True when the abscissa is one the table marks: the start or the end of the law row
// being sampled, 0 or 360, compared exactly.
bool AscissaNotevole(const ContestoCalcolo& c, double alfa);

// The columns of each cam type (ColonneRisultati.cpp). A per-step row of the
// delayed types fills "from the sixth step" cells only when sesta holds; the closing
// rows fill what the last point has (no cinematica: velocity and acceleration
// unknown, the cells left blank).
void RigaTamburo(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool sesta);
void ChiusuraTamburo(const RigaTabella& riga, const ContestoCalcolo& c,
                        const std::optional<Cinematica>& cinematica);
void RigaBilanciere(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool sesta);
void ChiusuraBilanciere(const RigaTabella& riga, const ContestoCalcolo& c,
                        const std::optional<Cinematica>& cinematica);
void RigaSviluppata(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool marcata);
void RigaLineare(const RigaTabella& riga, const ContestoCalcolo& c, const PuntoRiga& p, bool sesta);
void ChiusuraLineare(const RigaTabella& riga, const ContestoCalcolo& c,
                        const std::optional<Cinematica>& cinematica);
void RigaLobata(const RigaTabella& riga, const ContestoCalcolo& c);
void RigaPiana(const RigaTabella& riga, const ContestoCalcolo& c);

} // namespace ModPrincipale
