// "Inventor: schizzo": the rows used, the curves and marks of each target, the
// refusals in both languages, the errors, and the end of a very long table.
#include <cmath>

#include "cam/AiutoCalcolo.h"
#include "export/ModInventor.h"
#include "platform/cad/Inventor.h"

namespace {

using namespace prova;
namespace inv = cad::inventor;
using spreadsheet::Valore;

// Fixture for ModInventor::EsportaInventor: a calculation sheet, a registered running Inventor
// whose sketches and calls are recorded, and helpers that fill the result and law tables and read
// back the curves drawn.
class Inventor : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        // The default sheet is that of cam type 5, the plate cam in these tests; the drum tests
        // set A2 to 2 on it, and the refusal cases rebuild it with their own type.
        foglio = FoglioDiCalcolo(5);
        r = std::make_shared<inv::RegistrazioneInventor>();
        r->RegistraInEsecuzione();
    }
    void TearDown() override {
        inv::RegistrazioneInventor::Revoca();
        ProvaCalcolo::TearDown();
    }
    // K filled on rows 9 to ultima; the point columns hold values told by the row:
    // Q = 100 + row, R = 10 * row, S = -row, T = 2 * row, L = row / 2 (millimetres).
    void Tabella(long ultima) {
        // Values derived from the row number let a test tell which rows the export took: row 13
        // gives K=13, Q=113, R=130, S=-13, T=26, L=6.5.
        for (long riga = 9; riga <= ultima; ++riga) {
            foglio.Cells(riga, 11).Value(double(riga));
            foglio.Cells(riga, 17).Value(100.0 + double(riga));
            foglio.Cells(riga, 18).Value(10.0 * double(riga));
            foglio.Cells(riga, 19).Value(-double(riga));
            foglio.Cells(riga, 20).Value(2.0 * double(riga));
            foglio.Cells(riga, 12).Value(double(riga) / 2);
        }
    }
    // The law table from row 27: start abscissae and names (the last "fine"), in
    // column E with the name "legge" defined, else in column C.
    void Leggi(const std::vector<std::pair<Valore, std::string>>& righe, bool conNomeLegge = true) {
        // The name points at E27, so with it defined the names go to column E and without it to
        // column C; the plate-cam test checks that both give the same marks.
        if (conNomeLegge) cartella.Names().Add("legge", "='Calcolo '!$E$27");
        long riga = 27;
        for (const auto& [inizio, nome] : righe) {
            foglio.Cells(riga, 1).Value(inizio);
            // riga advances only after the name is written, so start and name share a row and the
            // next pair goes on the row below.
            foglio.Cells(riga++, conNomeLegge ? 5 : 3).Value(nome);
        }
    }
    // Puts a 2D sketch named "Schizzo1" in edit and returns the object in which the export's
    // curves are recorded.
    std::shared_ptr<inv::SchizzoRegistrato> Schizzo2D() { return r->ModificaSchizzo2D("Schizzo1"); }
    // The curves of a kind drawn in the sketch.
    static std::vector<std::shared_ptr<inv::CurvaRegistrata>> Curve(const inv::SchizzoRegistrato& s,
                                                                    inv::CurvaRegistrata::Tipo tipo) {
        // Drawing order is kept, so index 0 is the first curve of that kind the export added.
        std::vector<std::shared_ptr<inv::CurvaRegistrata>> c;
        for (const auto& curva : s.curve)
            if (curva->tipo == tipo) c.push_back(curva);
        return c;
    }
    // The 1e-4 tolerance covers rounded expectations such as 15.708 and -0.4698.
    static void Vicino(const inv::Punto3& p, double x, double y, double z = 0) {
        EXPECT_NEAR(p.x, x, 1e-4);
        EXPECT_NEAR(p.y, y, 1e-4);
        EXPECT_NEAR(p.z, z, 1e-4);
    }

    spreadsheet::Worksheet foglio;
    std::shared_ptr<inv::RegistrazioneInventor> r;
};

using Tipo = inv::CurvaRegistrata::Tipo;

// As the cases show, rows are taken every four from 9, and a row is used only while the row after
// it has K: with K up to 20 row 21 has no K, with K up to 21 row 22 is empty, and only with K up
// to 22 does row 21 join.
TEST_F(Inventor, RigheUsateFinCheLaRigaDopoHaK) {
    struct Caso {
        long ultima;
        std::vector<long> righe;
    };
    const Caso casi[] = {{20, {9, 13, 17}}, {21, {9, 13, 17}}, {22, {9, 13, 17, 21}}, {10, {9}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ultima);
        foglio.Range("K9:T40").ClearContents();
        Tabella(c.ultima);
        r->SvuotaRegistro();
        const auto schizzo = Schizzo2D();
        ModInventor::EsportaInventor();
        EXPECT_TRUE(utente->messaggi.empty());
        const auto spline = Curve(*schizzo, Tipo::Spline);
        // With K on rows 9 and 10 only row 9 qualifies, leaving a single point.
        if (c.righe.size() < 2) {
            // Inventor refuses a spline through one point; nothing is said.
            EXPECT_TRUE(spline.empty());
            std::vector<bool> fallite;
            for (const cad::Chiamata& chiamata : r->Chiamate())
                if (chiamata.operazione == "SketchSplines.Add") fallite.push_back(chiamata.fallita);
            // The add is tried once and recorded as failed, and no message reaches the user.
            EXPECT_EQ(fallite, std::vector<bool>{true});
            continue;
        }
        ASSERT_EQ(spline.size(), 1u);
        EXPECT_TRUE(spline[0]->chiusa);
        // Points are R and S divided by ten: row 13 has R=130 and S=-13, so its point is (13,
        // -1.3); the plate-cam spline is closed.
        ASSERT_EQ(spline[0]->punti.size(), c.righe.size());
        for (std::size_t i = 0; i < c.righe.size(); ++i)
            Vicino(spline[0]->punti[i], double(c.righe[i]), -0.1 * double(c.righe[i]));
    }
}

// K up to 30 makes rows 9, 13, 17, 21, 25 and 29 candidates.
TEST_F(Inventor, CelleVuoteOTestoNeiPunti) {
    Tabella(30);
    foglio.Range("S13").Value(Valore());  // no point
    foglio.Range("S17").Value("testo");   // y = 0
    foglio.Range("R21").Value("12.5");     // a text that reads as a number
    const auto schizzo = Schizzo2D();
    ModInventor::EsportaInventor();
    const auto spline = Curve(*schizzo, Tipo::Spline);
    ASSERT_EQ(spline.size(), 1u);
    // Six candidates give five points: row 13, whose S is empty, is dropped rather than taken as y
    // = 0, while row 17's text in S gives 0.
    ASSERT_EQ(spline[0]->punti.size(), 5u);
    Vicino(spline[0]->punti[0], 9, -0.9);
    Vicino(spline[0]->punti[1], 17, 0);
    // Row 21: the text "12.5" in R reads as 12.5, giving x = 1.25, and S = -21 gives -2.1.
    Vicino(spline[0]->punti[2], 1.25, -2.1);
    Vicino(spline[0]->punti[3], 25, -2.5);
    Vicino(spline[0]->punti[4], 29, -2.9);
}

TEST_F(Inventor, TaccheDeiSegmentiDellaCammaPiana) {
    struct Caso {
        const char* nome;
        bool conNomeLegge;
        Valore secondo;
        std::vector<std::pair<double, double>> fini;
    };
    // Each mark runs from the origin at length 0.5 and angle minus the start: for 200 degrees,
    // 0.5·cos(-200°) = -0.4698 and 0.5·sin(-200°) = 0.1710; a start in text leaves its mark out.
    const std::vector<Caso> casi = {
        {"nomi in E", true, 90.0, {{0.5, 0}, {0, -0.5}, {-0.4698, 0.1710}}},
        {"nomi in C, senza il nome legge", false, 90.0, {{0.5, 0}, {0, -0.5}, {-0.4698, 0.1710}}},
        {"un inizio in testo manca", true, Valore("novanta"), {{0.5, 0}, {-0.4698, 0.1710}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        foglio = FoglioDiCalcolo(5);
        Tabella(20);
        // The row after "fine" (400, "x") draws no mark, so reading stops at "fine".
        Leggi({{0.0, "cicloidale"}, {c.secondo, "sosta"}, {200.0, "cicloidale"}, {360.0, "fine"}, {400.0, "x"}},
              c.conNomeLegge);
        const auto schizzo = Schizzo2D();
        ModInventor::EsportaInventor();
        EXPECT_TRUE(utente->messaggi.empty());
        const auto tacche = Curve(*schizzo, Tipo::Linea);
        ASSERT_EQ(tacche.size(), c.fini.size());
        for (std::size_t i = 0; i < tacche.size(); ++i) {
            Vicino(tacche[i]->punti[0], 0, 0);
            Vicino(tacche[i]->punti[1], c.fini[i].first, c.fini[i].second);
        }
    }
}

TEST_F(Inventor, SviluppoDellaCammaATamburo) {
    // A2 = 2 selects the drum cam: its spline is open and takes T and L.
    foglio.Range("A2").Value(2);
    Tabella(20);
    foglio.Range("H14").Value(80);
    foglio.Range("H23").Value(100);
    Leggi({{0.0, "cicloidale"}, {180.0, "cicloidale"}, {360.0, "fine"}});
    auto schizzo = Schizzo2D();
    ModInventor::EsportaInventor();
    EXPECT_TRUE(utente->messaggi.empty());
    auto spline = Curve(*schizzo, Tipo::Spline);
    ASSERT_EQ(spline.size(), 1u);
    EXPECT_FALSE(spline[0]->chiusa);
    ASSERT_EQ(spline[0]->punti.size(), 3u);
    // Row 9's T=18 and L=4.5, divided by ten, give (1.8, 0.45); row 17's give (3.4, 0.85).
    Vicino(spline[0]->punti[0], 1.8, 0.45);
    Vicino(spline[0]->punti[2], 3.4, 0.85);
    const auto linee = Curve(*schizzo, Tipo::Linea);
    ASSERT_EQ(linee.size(), 2u);
    // The lines lie at H14/10 = 8 and span the unrolled circumference of the H23 diameter,
    // π·100/10 = 31.416; the law starting at 180 degrees splits it at half, 15.708.
    Vicino(linee[0]->punti[0], 0, 8);
    Vicino(linee[0]->punti[1], 15.708, 8);
    Vicino(linee[1]->punti[0], 15.708, 8);
    Vicino(linee[1]->punti[1], 31.416, 8);

    // A text in H14 leaves out every line; the spline is drawn all the same.
    foglio.Range("H14").Value("alto");
    // A second sketch, so only the second run's curves are counted.
    schizzo = r->ModificaSchizzo2D("Schizzo2");
    ModInventor::EsportaInventor();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(Curve(*schizzo, Tipo::Spline).size(), 1u);
    EXPECT_TRUE(Curve(*schizzo, Tipo::Linea).empty());
}

TEST_F(Inventor, Schizzo3DPrendeLaTracciaChiusa) {
    foglio.Range("A2").Value(2);
    Tabella(20);
    Leggi({{0.0, "cicloidale"}, {360.0, "fine"}});
    const auto schizzo = r->ModificaSchizzo3D("Schizzo3D1");
    ModInventor::EsportaInventor();
    EXPECT_TRUE(utente->messaggi.empty());
    // One curve only: the 3D sketch gets no law lines, though the laws are filled.
    ASSERT_EQ(schizzo->curve.size(), 1u);
    const auto& spline = *schizzo->curve[0];
    EXPECT_EQ(spline.tipo, Tipo::Spline);
    EXPECT_TRUE(spline.chiusa);
    ASSERT_EQ(spline.punti.size(), 3u);
    // The 3D points are Q, R and S divided by ten: row 13 gives (11.3, 13, -1.3).
    Vicino(spline.punti[1], 11.3, 13, -1.3);
}

TEST_F(Inventor, SoloK9InsiemeVuotoETaccheDisegnate) {
    // K9 alone with no K on row 10: no row qualifies for a point.
    Tabella(9);
    Leggi({{0.0, "cicloidale"}, {180.0, "cicloidale"}, {360.0, "fine"}});
    const auto schizzo = Schizzo2D();
    ModInventor::EsportaInventor();
    EXPECT_TRUE(utente->messaggi.empty());
    bool chiesta = false;
    for (const cad::Chiamata& c : r->Chiamate())
        if (c.operazione == "SketchSplines.Add") {
            chiesta = true;
            // The spline add is still called, with an empty collection, and produces no curve; the
            // law marks for 0 and 180 are drawn all the same.
            EXPECT_EQ(c.argomenti, std::vector<cad::Argomento>{cad::Argomento::Riferimenti{}});
        }
    EXPECT_TRUE(chiesta);
    EXPECT_TRUE(Curve(*schizzo, Tipo::Spline).empty());
    EXPECT_EQ(Curve(*schizzo, Tipo::Linea).size(), 2u);
}

TEST_F(Inventor, RifiutiInItalianoEInInglese) {
    struct Caso {
        const char* nome;
        int tipo;
        std::function<void()> prepara;
        const char* italiano;
        const char* inglese;
        bool inventorChiamato;
    };
    // Each case must end in one warning box in the current language and leave every sketch empty;
    // inventorChiamato tells whether any call to Inventor was recorded before the refusal.
    const std::vector<Caso> casi = {
        {"tipo di camma 6", 6, [this] { Schizzo2D(); },
         "Tipo Camma non definto o non valido per l'eportazione su Inventor", "Cam type not defined ", false},
        {"Inventor non in esecuzione", 5, [] { inv::RegistrazioneInventor::Revoca(); },
         "Inventor deve essere già in esecuzione.", "Please start Inventor and try again.", false},
        {"nessun documento", 5, [] {}, "Devi avere già una parte attiva su Inventor.",
         "no part in the Inventor active window", true},
        {"camma piana e schizzo 3D", 5, [this] { r->ModificaSchizzo3D("Schizzo3D1"); },
         "Devi avere uno schizzo 2D attivo su Inventor.", "Devi avere uno schizzo 2D attivo su Inventor.", true},
        {"camma a tamburo e la parte in modifica", 2, [this] { r->ApriParte("Parte2"); },
         "Devi avere uno schizzo attivo su Inventor.", "no sketch in the Inventor active window", true},
        {"nessun foglio Calcolo", 5, [this] { Schizzo2D(); app.Workbooks().Add(); },
         "Impossibile esportare su Inventor", "Impossibile esportare su Inventor", false},
    };
    for (int lingua : {1, 2}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(lingua));
            ModLingua::LinguaCorrente = lingua;
            utente->messaggi.clear();
            foglio = FoglioDiCalcolo(c.tipo);
            Tabella(20);
            // A fresh registration per case, so the calls and sketches of the case before are not
            // counted.
            inv::RegistrazioneInventor::Revoca();
            r = std::make_shared<inv::RegistrazioneInventor>();
            r->RegistraInEsecuzione();
            c.prepara();

            ModInventor::EsportaInventor();

            ASSERT_EQ(utente->messaggi.size(), 1u);
            EXPECT_EQ(utente->messaggi[0].testo, lingua == 1 ? c.italiano : c.inglese);
            EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
            EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
            EXPECT_EQ(!r->Chiamate().empty(), c.inventorChiamato);
            for (const auto& s : r->Schizzi()) EXPECT_TRUE(s->curve.empty());
        }
    }
}

TEST_F(Inventor, ErroriAlRapportoComune) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int numero;
        std::string descrizione;
    };
    // Failures other than the refusals reach the common report with their number and description:
    // a cam type in text gives a type mismatch, a failing document Count gives its own number and
    // text.
    const std::vector<Caso> casi = {
        {"tipo di camma in testo", [this] { foglio.Range("A2").Value("piana"); }, runtime::ErrTipoNonCorrispondente,
         runtime::DescrizioneErrore(runtime::ErrTipoNonCorrispondente)},
        {"conteggio dei documenti", [this] { r->FallisciChiamata("Count", 1, 5, "no count"); }, 5, "no count"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        // The first case writes text into A2; setting it back to 5 makes the next case a plate cam
        // again.
        foglio.Range("A2").Value(5);
        Tabella(20);
        Schizzo2D();
        c.prepara();
        ModInventor::EsportaInventor();
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Rapporto(c.numero, c.descrizione));
        for (const auto& s : r->Schizzi()) EXPECT_TRUE(s->curve.empty());
    }
}

TEST_F(Inventor, TabellaOltreIlContatoreA16BitFinisce) {
    // K on every row up to 40000, so the table end alone does not stop the export.
    for (long riga = 9; riga <= 40000; ++riga) foglio.Cells(riga, 11).Value(1.0);
    // R and S only every fourth row, on the rows points are taken from.
    for (long riga = 9; riga <= 40000; riga += 4) {
        foglio.Cells(riga, 18).Value(double(riga));
        foglio.Cells(riga, 19).Value(1.0);
    }
    const auto schizzo = Schizzo2D();
    ModInventor::EsportaInventor();
    EXPECT_TRUE(utente->messaggi.empty());
    ASSERT_EQ(schizzo->curve.size(), 1u);
    const auto& punti = schizzo->curve[0]->punti;
    // Rows 9, 13, ..., 32765: the last row a 16-bit counter reaches.
    ASSERT_EQ(punti.size(), std::size_t((32765 - 9) / 4 + 1));
    // Row 32765 gives R/10 = 3276.5 and S/10 = 0.1; the next candidate, 32769, is past 32767, the
    // largest signed 16-bit value, and the export ends there without a message.
    Vicino(punti.back(), 3276.5, 0.1);
}

TEST(ValoreNumerico, SoloINumeri) {
    struct Caso {
        Valore v;
        double atteso;
    };
    // Numbers and text that reads wholly as a number give a value; text with a unit, an empty cell
    // and a cell error give 0, and true gives -1.
    const Caso casi[] = {{2.5, 2.5}, {Valore("-3.25"), -3.25}, {Valore("3 mm"), 0}, {Valore(), 0},
                         {Valore(true), -1}, {Valore(spreadsheet::ErroreCella::NonDisp), 0}};
    for (const Caso& c : casi) EXPECT_EQ(ModInventor::ValoreNumerico(c.v), c.atteso);
}

} // namespace
