// "Autocad: camma piana": the fit points taken from every third result row, the
// tangents, the offsets, and a new session at every run; every failure gives the
// one box and leaves in AutoCAD what it had received.
#include <cmath>

#include "cam/AiutoCalcolo.h"
#include "export/ModAutocad.h"
#include "platform/cad/AutoCad.h"

namespace {

using namespace prova;
namespace acad = cad::autocad;

// Fixture for the AutoCAD export: a computation workbook and an AutoCAD recording registered as
// installed, so each run of the export can open a session in it.
class Autocad : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        foglio = FoglioDiCalcolo(5);
        r = std::make_shared<acad::RegistrazioneAutoCad>();
        r->RegistraInstallata();
    }
    void TearDown() override {
        // The installed registration is revoked before the base teardown, so no later test finds
        // an AutoCAD left registered.
        acad::RegistrazioneAutoCad::Revoca();
        ProvaCalcolo::TearDown();
    }
    // n result rows from row 9: K the abscissa, R and S a circle of radius 40
    // about (3, -2) run through a degree a row.
    void Tabella(long n) {
        for (long i = 0; i < n; ++i) {
            foglio.Cells(9 + i, 11).Value(double(i));
            foglio.Cells(9 + i, 18).Value(X(9 + i));
            foglio.Cells(9 + i, 19).Value(Y(9 + i));
        }
    }
    // Row 9 is angle 0, so X(9) = 43 and Y(9) = -2; row 99 is 90 degrees, giving (3, 38).
    static double X(long riga) { return 3 + 40 * std::cos(double(riga - 9) * 3.14159265358979 / 180); }
    static double Y(long riga) { return -2 + 40 * std::sin(double(riga - 9) * 3.14159265358979 / 180); }
    // The drawings of every session, in order.
    std::vector<std::shared_ptr<acad::DisegnoRegistrato>> Disegni() const {
        std::vector<std::shared_ptr<acad::DisegnoRegistrato>> d;
        for (const auto& s : r->Sessioni()) d.insert(d.end(), s->disegni.begin(), s->disegni.end());
        return d;
    }
    // The text goes through ModLingua::Traduci, so the check follows whatever LinguaCorrente the
    // case set.
    void Scatola() {
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, ModLingua::Traduci("Impossibile esportare su Autocad"));
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
    }

    spreadsheet::Worksheet foglio;
    std::shared_ptr<acad::RegistrazioneAutoCad> r;
};

TEST_F(Autocad, OgniTerzaRigaTangentiEScostamenti) {
    struct Caso {
        long righe;
        int tipo;
        spreadsheet::Valore h13;
        long ultimaRiga;
        double distanza;
    };
    // Fit points run from row 9 in steps of 3: 361 rows end exactly at row 369, while 362 rows
    // also stop at 369 because 370 is off the step. The expected offset is H13 as given, 2 when
    // H13 is empty or zero, and a negative value is kept.
    const Caso casi[] = {
        {361, 5, 7.5, 369, 7.5},
        {362, 5, spreadsheet::Valore(), 369, 2},
        {4, 2, 0.0, 12, 2},  // a drum cam's workbook: R and S all the same
        {10, 5, -3.0, 18, -3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        // The earlier cases wrote up to row 369, so the table is cleared or a shorter case would
        // sample stale rows.
        foglio.Range("K9:S400").ClearContents();
        foglio.Range("A2").Value(c.tipo);
        foglio.Range("H13").Value(c.h13);
        Tabella(c.righe);
        // Each run must add exactly one session, counted from what the earlier cases left.
        const std::size_t sessioniPrima = r->Sessioni().size();

        ModAutocad::EsportaAutocad();

        EXPECT_TRUE(utente->messaggi.empty());
        ASSERT_EQ(r->Sessioni().size(), sessioniPrima + 1);
        const auto sessione = r->Sessioni().back();
        EXPECT_TRUE(sessione->visibile);
        EXPECT_EQ(sessione->chiusure, 1);
        ASSERT_EQ(sessione->disegni.size(), 1u);
        const auto& entita = sessione->disegni[0]->entita;
        ASSERT_EQ(entita.size(), 3u);
        std::vector<double> attesi;
        for (long riga = 9; riga <= c.ultimaRiga; riga += 3) attesi.insert(attesi.end(), {X(riga), Y(riga), 0});
        EXPECT_EQ(entita[0]->puntiAdattamento, attesi);
        // The expected start and end tangent are both (Y(9), -X(9), 0) = (-2, -43, 0).
        const std::vector<double> tangente{Y(9), -X(9), 0};
        EXPECT_EQ(entita[0]->tangenteIniziale, tangente);
        EXPECT_EQ(entita[0]->tangenteFinale, tangente);
        // Entities 1 and 2 are the spline's two offsets, at plus and minus the distance.
        EXPECT_EQ(entita[1]->origine, entita[0]->nome);
        EXPECT_EQ(entita[1]->distanza, c.distanza);
        EXPECT_EQ(entita[2]->origine, entita[0]->nome);
        EXPECT_EQ(entita[2]->distanza, -c.distanza);
    }
}

TEST_F(Autocad, FallimentiLascianoInAutocadCioCheHaRicevuto) {
    struct Caso {
        const char* nome;
        int lingua;
        std::function<void()> prepara;
        std::size_t sessioni;  // made by the run
        std::size_t entita;    // in its drawing
    };
    // The entity counts show what was drawn before the failure: a rejected second offset leaves
    // the spline and the first offset, and a text radius leaves only the spline.
    const std::vector<Caso> casi = {
        {"K9 vuota", 1, [] {}, 1, 0},
        {"K9 vuota, in inglese", 2, [] {}, 1, 0},
        {"una sola riga campionata", 1, [this] { Tabella(2); }, 1, 0},
        {"AutoCAD non installato", 1, [this] { Tabella(10); acad::RegistrazioneAutoCad::Revoca(); }, 0, 0},
        {"spline rifiutata", 1, [this] { Tabella(10); r->FallisciChiamata("AddSpline"); }, 1, 0},
        {"secondo scostamento rifiutato", 1, [this] { Tabella(10); r->FallisciChiamata("Offset", 2); }, 1, 2},
        {"raggio in testo", 1, [this] { Tabella(10); foglio.Range("H13").Value("r"); }, 1, 1},
        {"ascissa in testo", 1, [this] { Tabella(10); foglio.Range("R12").Value("x"); }, 1, 0},
        // Last: a new workbook without the sheet becomes the active one.
        {"nessun foglio Calcolo", 1, [this] { Tabella(10); app.Workbooks().Add(); }, 1, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        ModLingua::LinguaCorrente = c.lingua;
        // A new recording per case makes Sessioni()[0] this run's session and the counts start
        // from zero.
        acad::RegistrazioneAutoCad::Revoca();
        r = std::make_shared<acad::RegistrazioneAutoCad>();
        r->RegistraInstallata();
        foglio.Range("K9:S400").ClearContents();
        // The "raggio in testo" case writes text into H13, so H13 is reset for the cases after it.
        foglio.Range("H13").Value(spreadsheet::Valore());
        c.prepara();

        ModAutocad::EsportaAutocad();

        Scatola();
        ASSERT_EQ(r->Sessioni().size(), c.sessioni);
        // Without AutoCAD installed no session exists, so there is no drawing to inspect.
        if (c.sessioni == 0) continue;
        ASSERT_EQ(r->Sessioni()[0]->disegni.size(), 1u);
        EXPECT_EQ(r->Sessioni()[0]->disegni[0]->entita.size(), c.entita);
        // A failed run never closes its session, unlike a successful one, which closes it once, so
        // AutoCAD keeps what it had received.
        EXPECT_EQ(r->Sessioni()[0]->chiusure, 0);
    }
}

} // namespace
