// Inserting a dwell before a row and deleting a row: every per-segment value of
// the rows moves with them, row 31 is lost or emptied, and the motion is
// recomputed from the rows in their new places.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "editor/RigheTabella.h"
#include "platform/os/Avvio.h"
#include "services/ModCalcolatrice.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

bool operator==(const PolinomioLegge& a, const PolinomioLegge& b) {
    return TestoPolinomio(a) == TestoPolinomio(b);
}

bool Uguali(const DatiRiga& a, const DatiRiga& b) {
    return a.larghezza == b.larghezza && a.alzata == b.alzata && a.legge == b.legge && a.parametri == b.parametri &&
           a.polinomio == b.polinomio && a.parLegge == b.parLegge && a.raccordo == b.raccordo;
}

std::string Descrivi(const DatiRiga& d) {
    return d.larghezza + "|" + d.alzata + "|" + d.legge + "|" + d.parametri + "|" + TestoPolinomio(d.polinomio) +
           "|" + std::to_string(d.parLegge[0]) + "|" + (d.raccordo ? "raccordo" : "");
}

class Righe : public prova::AmbienteEditor {
protected:
    // Five segments whose per-segment values all differ: a seven-interval law
    // with its fractions, a polynomial from boundary conditions, a cycloid that
    // starts from the velocity before it, a dwell, a harmonic law.
    const std::vector<RigaLegge> tabella = {
        {60, 20, "7 coef.", ".1-.2-.2-0-.2-.2-.1"},
        {50, 10, "polinomiale per coefficienti o condizioni al contorno", ""},
        {70, 15, "cicloide", "'+0.2-1"},
        {40, 0, "sosta", ""},
        {80, -45, "armonica", "0-0.9"},
    };
    static std::vector<DatiRiga> Tutte(const FormLeggi& e) {
        std::vector<DatiRiga> righe;
        for (int r = 0; r <= NumeroRighe; ++r) righe.push_back(CopiaRiga(e, r));
        return righe;
    }
    // Where the displacement plot's curve in a colour begins.
    static double InizioCurva(const ui::PictureBox& p, long colore) {
        double inizio = 1e300;
        for (const auto& t : p.TrattiPersistenti())
            if (t.colore == colore) inizio = std::min(inizio, std::min(t.x1, t.x2));
        return inizio;
    }
    static void Confronta(const DatiRiga& atteso, const DatiRiga& trovato, int riga) {
        EXPECT_TRUE(Uguali(atteso, trovato)) << "row " << riga << "\n expected " << Descrivi(atteso) << "\n found    "
                                             << Descrivi(trovato);
    }
};

TEST_F(Righe, InserimentoPoiEliminazioneRipristinaOgniRiga) {
    ConEditor(tabella, [&](FormLeggi& e) {
        const std::vector<DatiRiga> prima = Tutte(e);
        ASSERT_TRUE(prima[3].raccordo);
        ASSERT_TRUE(prima[2].polinomio.Condizioni);
        ASSERT_NE(prima[1].parLegge, prima[2].parLegge);
        // Row 4 (its own colour) is the dwell from 180.
        EXPECT_NEAR(InizioCurva(e.Picture1, ColoreTratto(4)), 180, 1);
        e.Command4(2).UtentePreme();
        const std::vector<DatiRiga> dopo = Tutte(e);
        // Row 2 is a new dwell; the rows from 2 down are one place lower.
        EXPECT_EQ(dopo[2].larghezza, "1");
        EXPECT_EQ(dopo[2].alzata, "0");
        EXPECT_EQ(dopo[2].legge, "sosta");
        EXPECT_FALSE(dopo[2].raccordo);
        EXPECT_FALSE(e.Text2(2).Enabled());
        EXPECT_FALSE(e.Command1(2).Enabled());
        Confronta(prima[1], dopo[1], 1);
        for (int r = 3; r <= 6; ++r) Confronta(prima[static_cast<std::size_t>(r - 1)], dopo[static_cast<std::size_t>(r)], r);
        // The motion is recomputed: one more segment, starts shifted by its width.
        EXPECT_EQ(NumPunti, 7);
        EXPECT_EQ(e.Label13(3).Caption(), "61.");
        EXPECT_DOUBLE_EQ(Punti[6].x, 301);
        // The plots are redrawn: row 4 now holds the cycloid from 111.
        EXPECT_NEAR(InizioCurva(e.Picture1, ColoreTratto(4)), 111, 1);
        e.Command5(2).UtentePreme();
        const std::vector<DatiRiga> ripristinate = Tutte(e);
        for (int r = 1; r <= NumeroRighe; ++r)
            Confronta(prima[static_cast<std::size_t>(r)], ripristinate[static_cast<std::size_t>(r)], r);
        EXPECT_EQ(NumPunti, 6);
        EXPECT_DOUBLE_EQ(Punti[5].x, 300);
        EXPECT_TRUE(Messaggi().empty());
    });
}

// Row 31: "+" on it replaces its segment with a dwell; "+" higher up pushes
// row 31 out; "X" on it only empties it.
TEST_F(Righe, UltimaRiga) {
    std::vector<RigaLegge> piena(31, RigaLegge{10, 1, "cicloide", "0.1-1"});
    piena[30] = {5, 2, "armonica", "0.3-0.7"};
    const struct {
        const char* caso;
        bool inserisci;
        int riga;
        const char* legge31;
        const char* larghezza31;
        const char* parametri31;
        int32_t numPunti;
        double fine;
    } casi[] = {
        {"insert on row 31", true, 31, "sosta", "1", "0.3-0.7", 32, 301},
        {"insert above pushes row 31 out", true, 10, "cicloide", "10", "0.1-1", 32, 301},
        {"delete row 31", false, 31, "", "", "", 31, 300},
        {"delete row 1", false, 1, "", "", "", 31, 295},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ConEditor(piena, [&](FormLeggi& e) {
            (c.inserisci ? e.Command4 : e.Command5)(c.riga).UtentePreme();
            EXPECT_EQ(e.Combo1(31).Text(), c.legge31);
            EXPECT_EQ(e.Text1(31).Text(), c.larghezza31);
            EXPECT_EQ(ParStringa[31], c.parametri31);
            EXPECT_FALSE(RaccordoPrecedente[31]);
            EXPECT_EQ(NumPunti, c.numPunti);
            EXPECT_DOUBLE_EQ(Punti[static_cast<std::size_t>(c.numPunti - 1)].x, c.fine);
            if (!c.inserisci) {
                // An emptied row may be typed into again.
                EXPECT_TRUE(e.Text1(31).Enabled());
                EXPECT_TRUE(e.Text2(31).Enabled());
                EXPECT_FALSE(e.Command1(31).Enabled());
            }
        });
    }
    EXPECT_TRUE(Messaggi().empty());
}

// A dwell inserted below the end of the motion is not reached by it.
TEST_F(Righe, InserimentoOltreLaFine) {
    ConEditor(tabella, [&](FormLeggi& e) {
        e.Command4(7).UtentePreme();
        EXPECT_EQ(e.Combo1(7).Text(), "sosta");
        EXPECT_EQ(NumPunti, 6);
        EXPECT_DOUBLE_EQ(Punti[5].x, 300);
    });
}

// The dwell is named in the interface language.
TEST_F(Righe, SostaInLingua) {
    Lingua(2);
    ConEditor(tabella, [&](FormLeggi& e) {
        e.Command4(1).UtentePreme();
        EXPECT_EQ(e.Combo1(1).Text(), ModLingua::Traduci("sosta", true));
        EXPECT_NE(e.Combo1(1).Text(), "sosta");
        EXPECT_FALSE(e.Text2(1).Enabled());
    });
}

// The calculator of the toolbar and of the side bar: the desktop's first one
// that starts; nothing is said when none does.
TEST_F(Righe, Calcolatrice) {
    std::vector<std::vector<std::string>> avviati;
    bool parte = true;
    os::ImpostaAvviatore([&](const std::vector<std::string>& argomenti) {
        avviati.push_back(argomenti);
        return parte;
    });
    const auto& programmi = ModCalcolatrice::ProgrammiCalcolatrice();
    ConEditor(tabella, [&](FormLeggi& e) {
        e.Command6.UtentePreme();
        e.Command15.UtentePreme();
        EXPECT_EQ(avviati, (std::vector<std::vector<std::string>>{{programmi[0]}, {programmi[0]}}));
        avviati.clear();
        parte = false;
        e.Command6.UtentePreme();
        EXPECT_EQ(avviati.size(), programmi.size());
        EXPECT_TRUE(e.Visible());
    });
    os::ImpostaAvviatore({});
    EXPECT_TRUE(Messaggi().empty());
}

} // namespace
