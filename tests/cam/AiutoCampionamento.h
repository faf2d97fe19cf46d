#pragma once
// Tests of the sampling and the geometry: a law table written row by row, and the
// steps of a run recorded as the sampling hands them over. The step stage of the
// run is replaced by the test's: the geometry under test (if any), a record of the
// step, and the point count that the per-step outputs keep.
#include <functional>
#include <string>
#include <vector>

#include "cam/AiutoCalcolo.h"

namespace prova {

// One row of the law table: A, B, the law name (E) and its parameters (F).
struct RigaLegge {
    spreadsheet::Valore a, b;
    std::string legge;
    std::string parametri = {};
};

// What the run record held when a step was handed over (after the geometry).
struct PassoVisto {
    int riga;  // law rows begun so far
    double alfa, alfaInizio, alfaFine, spostamentoInizio, spostamentoFine;
    double corsaInizio, alzata, posizioneX;
    double s, v, a;
    double contatorePassi, contatorePunti;
    double alfa1, alfa2, alfa3, alfa4;
    double spostamentoRiga, puntoCurvaX, puntoCurvaY;
    double angoloPressione, angoloPressione1;
    double velocita, velocita1, accelerazione, strappo, raggioCurvatura;
};

inline PassoVisto Vedi(const ModPrincipale::ContestoCalcolo& c) {
    return {c.RigaLegge,       c.AlfaPasso,        c.AlfaInizio,       c.AlfaFine,      c.SpostamentoInizio,
            c.SpostamentoFine, c.CorsaInizio,      c.Alzata,           c.PosizioneX,    c.ValoreS,
            c.ValoreV,         c.ValoreA,          c.ContatorePassi,   c.ContatorePunti, c.Alfa1,
            c.Alfa2,           c.Alfa3,            c.Alfa4,            c.SpostamentoRiga, c.PuntoCurvaX,
            c.PuntoCurvaY,     c.AngoloPressione,  c.AngoloPressione1, c.Velocita,      c.Velocita1,
            c.Accelerazione,   c.Strappo,          c.RaggioCurvatura};
}

using Geometria = std::function<void(ModPrincipale::ContestoCalcolo&)>;

// The geometry stage of a cam type.
inline Geometria GeometriaDi(int tipo) {
    switch (tipo) {
    case 2: return ModPrincipale::GeometriaTamburo;
    case 5: return ModPrincipale::GeometriaPiana;
    case 6: return ModPrincipale::GeometriaBilanciere;
    case 7: return ModPrincipale::GeometriaSviluppata;
    case 8: return ModPrincipale::GeometriaLineare;
    case 9: return ModPrincipale::GeometriaLobata;
    default: return {};
    }
}

class ProvaCampionamento : public ProvaCalcolo {
protected:
    // The steps of these runs are the test's own: the macro and the file phase,
    // which read back what real steps write, are left out.
    void SetUp() override {
        ProvaCalcolo::SetUp();
        SenzaFasiFinali();
    }

    // A run on the table with the step and spacing given; the display step is kept
    // large so that the step checks say nothing.
    ModPrincipale::EsitoCalcolo Campiona(double passo,
                                         const spreadsheet::Valore& spaziatura = "evidenzia punti notevoli") {
        Cella("C20").Value(passo);
        Cella("C21").Value(1000.0);
        Cella("D21").Value(spaziatura);
        return Calcola();
    }

    // A workbook of the cam type whose law table holds exactly these rows: the base
    // rows from 27, the superposed rows from 127. A table lists its end row too (the
    // law "fine" with the end abscissa and displacement of the row above).
    void Tabella(int tipo, const std::vector<RigaLegge>& base, const std::vector<RigaLegge>& sovrapposte = {},
                 const OpzioniCamma& o = {}) {
        Cartella(tipo, o);
        Cella("A26:F501").ClearContents();
        ScriviRighe(27, base);
        ScriviRighe(127, sovrapposte);
    }
    void ScriviRighe(long prima, const std::vector<RigaLegge>& righe) {
        long r = prima;
        for (const auto& riga : righe) {
            const std::string n = std::to_string(r++);
            Cella("A" + n).Value(riga.a);
            Cella("B" + n).Value(riga.b);
            Cella("E" + n).Value(riga.legge);
            Cella("F" + n).Value(riga.parametri);
        }
    }

    // Every step is recorded after the geometry given, and counted as a point.
    void Registra(Geometria geometria = {}) {
        passi.clear();
        ModPrincipale::Fasi().Passo = [this, geometria](ModPrincipale::ContestoCalcolo& c) {
            if (geometria) geometria(c);
            passi.push_back(Vedi(c));
            c.ContatorePunti += 1;
        };
    }

    std::vector<PassoVisto> passi;
};

} // namespace prova
