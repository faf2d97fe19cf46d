// The cells each cam type reads, their defaults and conversions, and the files
// each type creates; the customer variants of the frame.
#include <algorithm>

#include "cam/AiutoCalcolo.h"
#include "cam/ModME10.h"
#include "platform/os/Impostazioni.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::EsitoCalcolo;

// The fixture reads back what a cam type took from its cells at the moment sampling began. It also
// checks runs that must stop before writing anything.
class LettureTipo : public ProvaCalcolo {
protected:
    // Runs the type with some cells changed and gives what the run record held
    // when the sampling began, as the texts of the fields asked for.
    std::vector<std::string> Leggi(int tipo, const Celle& celle,
                                   std::function<std::vector<std::string>(const ContestoCalcolo&)> campi,
                                   const OpzioniCamma& o = {}) {
        // The workbook is rebuilt for each call, so cells changed by an earlier case never leak
        // into the next one.
        Cartella(tipo, o);
        for (const auto& [cella, valore] : celle) Cella(cella).Value(valore);
        std::vector<std::string> visti;
        // The callback fires during sampling, after every cell has been read. It captures the run
        // record's fields as text at that moment.
        DuranteCampionamento([&](ContestoCalcolo& c) { visti = campi(c); });
        // If the run does not end normally, visti may stay empty, and the caller's comparison then
        // fails as well.
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        return visti;
    }
    // These overloads let each case compare a cell value's own text, or a number in general
    // format, as plain strings.
    static std::string T(const ModPrincipale::ValoreCella& v) { return v.Testo(); }
    static std::string T(double v) { return runtime::FormaGenerale(v); }
    // Runs the cam of the workbook set up and checks that it stopped before it
    // sampled, opened a file, cleared a cell or called a writer, with one box and
    // the host's calculation given back; gives that box.
    ui::Messaggio RifiutataPrimaDiScrivere() {
        utente->messaggi.clear();
        // The messages, state and recorded writer calls are all cleared, so anything left after
        // the run must come from it.
        stato.clear();
        ModPrincipale::ChiamateRegistrate().clear();
        // K9 is a sentinel: if it still holds 7 afterwards, no cell was cleared.
        Cella("K9").Value(7.0);
        bool campionato = false;
        DuranteCampionamento([&](ContestoCalcolo&) { campionato = true; });
        EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
        EXPECT_FALSE(campionato);
        EXPECT_EQ(Cella("K9").Value(), spreadsheet::Valore(7.0));
        EXPECT_TRUE(stato.empty());
        EXPECT_TRUE(FileNelLavoro().empty());
        EXPECT_TRUE(ModPrincipale::ChiamateRegistrate().empty());
        // Even a run that stops early must hand automatic calculation back to the host.
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_EQ(utente->messaggi.size(), 1u);
        // An empty Messaggio is returned when no box was shown, so the caller's own checks fail
        // instead of reading past the list.
        return utente->messaggi.empty() ? ui::Messaggio{} : utente->messaggi[0];
    }
};

struct CasoLettura {
    const char* nome;
    int tipo;
    Celle celle;
    std::function<std::vector<std::string>(const ContestoCalcolo&)> campi;
    std::vector<std::string> attesi;
    // Most cases keep the default options, so opzioni comes last with a default.
    OpzioniCamma opzioni{};
};

// Each case sets a few cells, and each lambda picks the fields to compare, turned into text.
TEST_F(LettureTipo, ValoriPredefinitiEConversioni) {
    auto sviluppo = [](const ContestoCalcolo& c) { return std::vector<std::string>{T(c.DiametroSviluppo)}; };
    auto g38 = [](const ContestoCalcolo& c) { return std::vector<std::string>{T(c.LetteraNC38)}; };
    auto segni = [](const ContestoCalcolo& c) {
        return std::vector<std::string>{T(c.SegnoNC35), T(c.SegnoNC36), T(c.SegnoNC38)};
    };
    // When H23 is empty, the drum's development diameter is twice H9, so 37.5 gives 75. The
    // rocker's stays empty. An empty or zero G38 follows G36: X gives Y, and Z gives X. Only the
    // exact text "-" gives the sign −1. " -", "- ", "" and "+" all give 1.
    const std::vector<CasoLettura> casi = {
        {"tamburo: H23 vuota, due volte H9", 2, {{"H9", 37.5}, {"H23", ""}}, sviluppo, {"75"}},
        {"tamburo: H23 piena", 2, {{"H23", 90.0}}, sviluppo, {"90"}},
        {"bilanciere: H23 vuota resta vuota", 6, {{"H23", ""}}, sviluppo, {""}},
        {"bilanciere: G38 vuota con G36 X", 6, {{"G36", "X"}, {"G38", ""}}, g38, {"Y"}},
        {"bilanciere: G38 zero con G36 X", 6, {{"G36", "X"}, {"G38", 0.0}}, g38, {"Y"}},
        {"bilanciere: G38 vuota con G36 Z", 6, {{"G36", "Z"}, {"G38", ""}}, g38, {"X"}},
        {"bilanciere: G38 piena", 6, {{"G36", "X"}, {"G38", "A"}}, g38, {"A"}},
        {"segni", 2, {{"I35", " -"}, {"I36", "-"}, {"I38", ""}}, segni, {"1", "-1", "1"}},
        {"segni del bilanciere", 6, {{"I35", "-"}, {"I36", "- "}, {"I38", "+"}}, segni, {"-1", "1", "1"}},
        {"tamburo: profondita' dal numero iniziale, diametro interno dimezzato", 2,
         {{"H15", "12.5 mm"}, {"C11", 81.0}, {"H16", 3.0}},
         [](const ContestoCalcolo& c) {
             // The groove depth is the leading number of H15, so "12.5 mm" gives 12.5 and "circa
             // 10" gives 0. The inner radius is C11 halved, so 81 gives 40.5.
             return std::vector<std::string>{T(c.ProfonditaSolco), T(c.RaggioInterno), c.DueRulli ? "2" : "1",
                                             T(c.Verso)};
         },
         {"12.5", "40.5", "2", "1"}},
        {"tamburo: profondita' senza numero", 2, {{"H15", "circa 10"}},
         [](const ContestoCalcolo& c) { return std::vector<std::string>{T(c.ProfonditaSolco)}; }, {"0"}},
        {"sviluppata: meta' di H9, H12 e H13", 7, {{"H9", 100.0}, {"H12", 15.0}, {"H13", 61.0}},
         [](const ContestoCalcolo& c) {
             // The developed cam halves H9, H12 and H13: 100, 15 and 61 become 50, 7.5 and 30.5.
             return std::vector<std::string>{T(c.RaggioCilindro), T(c.RaggioRullo), T(c.RaggioInterno)};
         },
         {"50", "7.5", "30.5"}},
        {"lobata: valori fissi", 9, {{"C20", 3.0}, {"C21", 9.0}, {"H11", 100.0}},
         [](const ContestoCalcolo& c) {
             // The lobed cam ignores C20, C21 and H11. It always runs at step 1, 1/6 revolution
             // per minute, counterclockwise, starting at 45, with radii 200 and 80.
             return std::vector<std::string>{T(c.PassoCalcolo), T(c.PassoVisualizzazione), T(c.GiriMinuto),
                                             T(c.VelocitaAngolare), T(c.Verso), T(c.PosizioneIniziale),
                                             T(c.RaggioGiostra), T(c.RaggioStella)};
         },
         {"1", "1", runtime::FormaGenerale(1.0 / 6), runtime::FormaGenerale(1.0 / 6 * 6.28318530717958 / 60),
          "antiorario", "45", "200", "80"}},
        {"lineare: niente giri, file dei punti e macro predefiniti", 8, {{"B10", ""}, {"B13", ""}},
         [](const ContestoCalcolo& c) {
             // The linear type has no revolutions, so its angular velocity is 0. With B10 and B13
             // empty, its points file and macro take the workbook's name.
             return std::vector<std::string>{T(c.GiriMinuto), T(c.VelocitaAngolare), c.PercorsoPuntiLineare.percorso,
                                             ModME10::FileMacroME10};
         },
         {"", "0", "LAVORO/Cartel1.txt", "LAVORO/Cartel1_svil.m"}},
        {"piana: unita' letta solo per il bilanciere con rotella", 5, {{"H22", "mm"}},
         [](const ContestoCalcolo& c) { return std::vector<std::string>{c.UnitaSpostamento}; }, {""}},
        {"piana con bilanciere con rotella", 5, {{"H22", "mm"}},
         [](const ContestoCalcolo& c) { return std::vector<std::string>{c.UnitaSpostamento, ModME10::FileMacroME10}; },
         {"mm", "LAVORO/Cartel1.m"}, OpzioniCamma{"bilanciere con rotella"}},
        {"globoidale solo con la parola esatta", 6, {{"H15", "Globoidale"}},
         [](const ContestoCalcolo& c) { return std::vector<std::string>{c.Globoidale ? "si" : "no"}; }, {"no"}},
        {"globoidale", 6, {},
         [](const ContestoCalcolo& c) { return std::vector<std::string>{c.Globoidale ? "si" : "no"}; }, {"si"},
         OpzioniCamma{.globoidale = true}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::vector<std::string> attesi = caso.attesi;
        for (auto& a : attesi)
            if (a.rfind("LAVORO", 0) == 0) a = Lavoro() + a.substr(6);
        EXPECT_EQ(Leggi(caso.tipo, caso.celle, caso.campi, caso.opzioni), attesi);
    }
}

// The plate cam's exported profile is matched to its canonical word without regard to case. Any
// text that is not a profile, and an empty cell, fall back to "primitivo".
TEST_F(LettureTipo, ProfiloEsportatoDellaPiana) {
    struct Caso {
        const char* nome;
        bool nome_;
        spreadsheet::Valore b16, b14;
        std::string atteso;
    };
    const std::vector<Caso> casi = {
        {"dal nome", true, "reale esterno", Percorso("testa.txt"), "reale esterno"},
        {"senza nome: B16, non l'intestazione in B14", false, "reale interno", "reale esterno", "reale interno"},
        {"maiuscole come nella tabella dei testi", true, "Reale interno", "", "reale interno"},
        {"testo che non e' un profilo", true, "interno", "", "primitivo"},
        {"vuoto", false, "", "", "primitivo"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        OpzioniCamma o;
        // nome_ decides whether B16 is reached through a defined name. Without one, B14 holds a
        // header and must not be taken for the profile.
        o.nomeProfilo = caso.nome_;
        std::string visto;
        // This records the active sheet's name at sampling time. It must be "Calcolo ", with its
        // trailing blank.
        const auto selezionePrima = [&] { return app.ActiveSheet().Name(); };
        auto campi = [&](const ContestoCalcolo& c) { return std::vector<std::string>{T(c.ProfiloDxf), selezionePrima()}; };
        EXPECT_EQ(Leggi(5, {{"B16", caso.b16}, {"B14", caso.b14}}, campi, o),
                  (std::vector<std::string>{caso.atteso, "Calcolo "}));
    }
}

// Both texts with blanks inside a word and a number are rejected. The number is shown as "3".
TEST_F(LettureTipo, PunteriaSconosciutaRifiutataPrimaDiScrivere) {
    // Only the kinds' texts name a follower kind: any other text would compute no
    // geometry at all, so the run stops before it opens a file or clears a cell.
    // (Blanks at either end are no part of a word, blanks inside it are.)
    const std::vector<std::pair<spreadsheet::Valore, std::string>> casi = {
        {"punteria a rotella  centrata", "punteria a rotella  centrata"},
        {"rotella centrata", "rotella centrata"},
        {"", ""},
        {3.0, "3"},
    };
    for (const auto& [h9, mostrato] : casi) {
        SCOPED_TRACE(mostrato);
        Cartella(5);
        Cella("H9").Value(h9);
        const ui::Messaggio m = RifiutataPrimaDiScrivere();
        EXPECT_EQ(m.Icona(), ui::vbExclamation);
        std::vector<std::string> righe;
        std::istringstream testo(m.testo);
        // The message splits on carriage returns into eight lines: the cell and text, a header,
        // then the six follower kinds.
        for (std::string riga; std::getline(testo, riga, '\r');) righe.push_back(riga);
        ASSERT_EQ(righe.size(), 8u);
        EXPECT_EQ(righe[0], "Tipo di punteria sconosciuto nella cella H9: \"" + mostrato + "\"");
        EXPECT_EQ(std::vector<std::string>(righe.begin() + 2, righe.end()), TipiPunteria());
    }
    // In the interface language, the kinds as the data dialog shows them.
    ModLingua::LinguaCorrente = 2;
    utente->messaggi.clear();
    Cartella(5);
    Cella("H9").Value("roller follower");
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    ASSERT_EQ(Testi().size(), 1u);
    EXPECT_EQ(Testi()[0], "Unknown follower kind in cell H9: \"roller follower\"\rThe follower kinds are:\r"
                          "knife-edge follower\rcentred roller follower\roffset roller follower\rflat-faced follower\r"
                          "rocker with roller\rrocker with flat face");
}

TEST_F(LettureTipo, ProfiloEsternoDiUnaPunteriaSenzaFiancoEsternoRifiutato) {
    // The knife-edge and the two flat faces touch the cam with one flank: their
    // outer profile is never computed, and a run that sent it to the DXF, the NC
    // program and the result table would write the point (0, 0) at every step. It
    // stops before it opens a file or clears a cell, naming both cells.
    struct Caso {
        spreadsheet::Valore h9, b16;
        bool nomeProfilo;  // B16 reached through the name "profilo_su_dxf"
        std::string dettaglio;
    };
    const std::vector<Caso> casi = {
        {"punteria a coltello", "reale esterno", true, "B16 = reale esterno, H9 = punteria a coltello"},
        {"punteria a piattello", "reale esterno", false, "B16 = reale esterno, H9 = punteria a piattello"},
        {"bilanciere con piattello", "Reale Esterno", true, "B16 = reale esterno, H9 = bilanciere con piattello"},
        {" knife-edge follower", "actual outer ", false, "B16 = reale esterno, H9 = punteria a coltello"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.dettaglio);
        OpzioniCamma o;
        o.nomeProfilo = caso.nomeProfilo;
        Cartella(5, o);
        Cella("H9").Value(caso.h9);
        Cella("B16").Value(caso.b16);
        const ui::Messaggio m = RifiutataPrimaDiScrivere();
        // A missing outer profile stops the run with a critical icon, not an exclamation.
        EXPECT_EQ(m.Icona(), ui::vbCritical);
        EXPECT_EQ(m.testo, "Calcolo non eseguito: questa punteria non ha un profilo reale esterno\r" + caso.dettaglio);
    }
    // In the interface language.
    ModLingua::LinguaCorrente = 2;
    utente->messaggi.clear();
    Cartella(5, OpzioniCamma{"bilanciere con piattello"});
    Cella("B16").Value("reale esterno");
    EXPECT_EQ(Calcola(), EsitoCalcolo::ArrestoAnticipato);
    EXPECT_EQ(Testi(), std::vector<std::string>{"Calculation not performed: this follower has no actual outer profile\r"
                                                "B16 = actual outer, H9 = rocker with flat face"});
    // The kinds with two flanks send their outer profile; the others their
    // inner profile or the pitch curve.
    ModLingua::LinguaCorrente = 1;
    // Every kind and profile pair that has a flank is read back unchanged, without a box. The
    // three outer-profile pairs rejected above are skipped.
    for (const std::string& punteria : TipiPunteria()) {
        for (const char* profilo : {"reale esterno", "reale interno", "primitivo"}) {
            const bool esterno = std::string(profilo) == "reale esterno";
            if (esterno && (punteria == "punteria a coltello" || punteria == "punteria a piattello" ||
                            punteria == "bilanciere con piattello"))
                continue;
            SCOPED_TRACE(punteria + ", " + profilo);
            utente->messaggi.clear();
            const auto visti = Leggi(5, {{"B16", profilo}}, [](const ContestoCalcolo& c) {
                return std::vector<std::string>{T(c.ProfiloDxf)};
            }, OpzioniCamma{punteria});
            EXPECT_EQ(visti, std::vector<std::string>{profilo});
            // On failure, the first unexpected message is printed next to the check.
            EXPECT_TRUE(Testi().empty()) << Testi().front();
        }
    }
}

// Ordinati sorts a copy, so two lists compare regardless of order.
std::vector<std::string> Ordinati(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(LettureTipo, CelleDiOpzioneInOgniLingua) {
    // An option cell may hold what the cam data dialog shows in any of the three
    // languages, whatever the session's: it is read as that option. Any other text is told, with the option
    // the run takes; an empty cell keeps its default without a word.
    struct Caso {
        const char* nome;
        int16_t lingua;
        Celle celle;
        // attesi holds the canonical words the run compares against, whatever language the cell
        // was written in.
        std::vector<std::string> attesi;  // H9, H10, B9, B16 as the run compares them
        std::vector<std::string> avvisi;
    };
    const std::vector<std::string> italiano = {"punteria a piattello", "orario", "polari", "reale interno"};
    const std::vector<Caso> casi = {
        {"parole italiane", 1,
         {{"H9", "punteria a piattello"}, {"H10", "orario"}, {"B9", "polari"}, {"B16", "reale interno"}}, italiano, {}},
        {"testi inglesi", 2,
         {{"H9", "flat-faced follower"}, {"H10", "clockwise"}, {"B9", "polar"}, {"B16", "actual inner"}}, italiano, {}},
        {"didascalie del dialogo e maiuscole", 2,
         {{"H9", "Flat-Faced Follower"}, {"H10", "clockwise (360 -> 0)"}, {"B9", "Polar coordinates"},
          {"B16", "ACTUAL INNER"}},
         italiano, {}},
        {"testi tedeschi", 3,
         {{"H9", "punteria a piattello"}, {"H10", "im Uhrzeigersinn"}, {"B9", "kartesisch"}, {"B16", "pitch"}},
         {"punteria a piattello", "orario", "cartesiane", "primitivo"}, {}},
        {"testi inglesi e tedeschi in italiano", 1,
         {{"H9", "flat-faced follower"}, {"H10", "clockwise"}, {"B9", "Polar coordinates"}, {"B16", "actual inner"}},
         italiano, {}},
        {"testi inglesi in tedesco", 3,
         {{"H9", "Flat-faced follower"}, {"H10", "CLOCKWISE"}, {"B9", "polar"}, {"B16", "actual inner"}}, italiano, {}},
        {"parole italiane in inglese", 2,
         {{"H9", "punteria a piattello"}, {"H10", "ORARIO"}, {"B9", "polari"}, {"B16", "reale interno"}}, italiano, {}},
        {"celle vuote", 2, {{"H9", "rocker with roller"}, {"H10", ""}, {"B9", ""}, {"B16", " "}},
         {"bilanciere con rotella", "antiorario", "", "primitivo"}, {}},
        {"testi sconosciuti", 2,
         {{"H9", "offset roller follower"}, {"H10", "clockwize"}, {"B9", "polare"}, {"B16", 2.0}},
         {"punteria a rotella deviata", "antiorario", "", "primitivo"},
         {"Unrecognised text in cell H10: \"clockwize\"\rRead as: counterclockwise",
          "Unrecognised text in cell B16: \"2\"\rRead as: pitch",
          "Unrecognised text in cell B9: \"polare\"\rRead as: empty cell"}},
        // Blanks at either end are no part of the word: a trailing blank never turns
        // the cam the other way.
        {"spazi ai due capi", 2,
         {{"H9", " flat-faced follower"}, {"H10", " orario "}, {"B9", " polari"}, {"B16", "actual inner  "}}, italiano,
         {}},
        {"spazi ai due capi in italiano", 1,
         {{"H9", "punteria a piattello "},
          {"H10", "clockwise "},
          {"B9", "Polar coordinates "},
          {"B16", " reale interno"}},
         italiano,
         {}},
        {"testi sconosciuti in italiano", 1, {{"H10", "destra"}},
         {"punteria a rotella centrata", "antiorario", "polari", "reale interno"},
         {"Testo non riconosciuto nella cella H10: \"destra\"\rLetto come: antiorario"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        ModLingua::LinguaCorrente = caso.lingua;
        const auto visti = Leggi(5, caso.celle, [](const ContestoCalcolo& c) {
            return std::vector<std::string>{T(c.TipoPunteria), T(c.Verso), c.CoordinateNC, T(c.ProfiloDxf)};
        });
        EXPECT_EQ(visti, caso.attesi);
        std::vector<std::string> avvisi;
        for (const auto& m : utente->messaggi) {
            EXPECT_EQ(m.Icona(), ui::vbExclamation);
            avvisi.push_back(m.testo);
        }
        // The warnings are compared sorted, so their order does not matter.
        EXPECT_EQ(Ordinati(avvisi), Ordinati(caso.avvisi));
    }
}

TEST_F(LettureTipo, CoordinateNCDeiTipiCheLeUsano) {
    // The drum and developed cams read B9 as the plate cam does; the types whose
    // lines do not depend on it read it and say nothing.
    ModLingua::LinguaCorrente = 2;
    // Types 2 and 7 read "Cartesian" in English as "cartesiane", with no warning.
    for (const auto& [tipo, atteso] : std::vector<std::pair<int, std::string>>{{2, "cartesiane"}, {7, "cartesiane"}}) {
        SCOPED_TRACE(tipo);
        utente->messaggi.clear();
        EXPECT_EQ(Leggi(tipo, {{"B9", "Cartesian"}}, [](const ContestoCalcolo& c) { return std::vector<std::string>{c.CoordinateNC}; }),
                  std::vector<std::string>{atteso});
        EXPECT_TRUE(Testi().empty());
    }
    // Types 6 and 8 accept any text in B9 without a word.
    for (const int tipo : {6, 8}) {
        SCOPED_TRACE(tipo);
        utente->messaggi.clear();
        Leggi(tipo, {{"B9", "qualsiasi"}}, [](const ContestoCalcolo&) { return std::vector<std::string>{}; });
        EXPECT_TRUE(Testi().empty());
    }
    utente->messaggi.clear();
    // An unrecognized B9 on the drum gives the same warning the plate cam gives.
    Leggi(2, {{"B9", "polar2"}}, [](const ContestoCalcolo& c) { return std::vector<std::string>{c.CoordinateNC}; });
    EXPECT_EQ(Testi(), std::vector<std::string>{"Unrecognised text in cell B9: \"polar2\"\rRead as: empty cell"});
}


TEST_F(LettureTipo, FileCreatiPerTipo) {
    // These are the curve files each drum run creates. rullo2 adds the set a second roller brings.
    const std::vector<std::string> curve = {"Cartel11.sldcrv", "Cartel12.sldcrv", "Cartel13.sldcrv", "Cartel14.sldcrv",
                                            "Cartel1_curva_asse.sldcrv", "Cartel1_curva_est.sldcrv",
                                            "Cartel1_curva_int.sldcrv", "Cartel1_reale_est_inf.sldcrv",
                                            "Cartel1_reale_est_sup.sldcrv", "Cartel1_reale_int_inf.sldcrv",
                                            "Cartel1_reale_int_sup.sldcrv"};
    const std::vector<std::string> rullo2 = {"Cartel1_rullo2_1.sldcrv", "Cartel1_rullo2_2.sldcrv",
                                             "Cartel1_rullo2_3.sldcrv", "Cartel1_rullo2_4.sldcrv",
                                             "Cartel1_rullo2_reale_est_inf.sldcrv", "Cartel1_rullo2_reale_est_sup.sldcrv",
                                             "Cartel1_rullo2_reale_int_inf.sldcrv", "Cartel1_rullo2_reale_int_sup.sldcrv"};
    // con appends b to a copy of a and returns it, so the shared lists stay unchanged.
    auto con = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> tamburo = con(curve, {"Cartel1.nc", "Cartel1_sup.nc", "Cartel1_inf.nc",
                                                         "centrale-dxf.txt", "centrale-dxf-svil.txt"});
    struct Caso {
        const char* nome;
        int tipo;
        OpzioniCamma opzioni;
        std::vector<std::string> file;
        std::vector<std::string> esprit;
    };
    const std::vector<std::string> esprit3 = {"esprit_centro.txt", "esprit_esterno.txt", "esprit_interno.txt"};
    const std::vector<Caso> casi = {
        {"tamburo", 2, {}, tamburo, esprit3},
        {"tamburo con due rulli", 2, OpzioniCamma{.dueRulli = true}, con(tamburo, rullo2), esprit3},
        {"piana", 5, {}, {"Cartel1.nc", "centrale-dxf.txt", "Cartel1_UG.dat", "Cartel1_SW.sldcrv"}, {}},
        {"bilanciere", 6, {}, {"Cartel1.nc", "Cartel1_sup.nc", "Cartel1_inf.nc", "centrale-dxf.txt"}, {}},
        {"sviluppata", 7, {}, {"Cartel1.nc", "centrale-dxf.txt", "centrale-dxf-svil.txt"}, {}},
        {"lineare", 8, {}, {"Cartel1.nc", "centrale-dxf.txt", "Cartel1.txt"}, {}},
        {"lobata: nessun programma NC", 9, {}, {"centrale-dxf.txt"}, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The working folder's files and the private temporary folder are removed first, so each
        // case sees only its own outputs.
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        fs::remove_all(ModWin32::CartellaTemporaneaPrivata());
        Cartella(caso.tipo, caso.opzioni);
        // During sampling, known lines are written to some output files. The copies and exports
        // made after the run can then be checked byte for byte.
        DuranteCampionamento([](ContestoCalcolo& c) {
            if (c.CodiceTipo == 2) {
                runtime::StampaTesto(c.FileCurvaEst, "1.000 2.000 3.000\r\n");
                runtime::StampaTesto(c.FileRealeEstSup, "4.000 5.000 6.000\r\n");
            }
            if (c.CodiceTipo == 5) runtime::StampaTesto(c.NumFileUG, "1.000 2.000 0\r\n");
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Ordinati(FileNelLavoro()), Ordinati(caso.file));
        std::vector<std::string> esprit;
        std::error_code ec;
        for (const auto& v : fs::directory_iterator(ModWin32::CartellaTemporaneaPrivata(), ec))
            esprit.push_back(v.path().filename().string());
        EXPECT_EQ(Ordinati(esprit), caso.esprit);
        // esprit_centro must match FileCurvaEst and esprit_interno must match FileRealeEstSup.
        // esprit_esterno comes out empty because nothing was written to its source.
        if (caso.tipo == 2) {
            // The CAM copies equal their curve files byte for byte.
            EXPECT_EQ(LeggiFile(ModPrincipale::PercorsoEsprit("esprit_centro.txt")), "1.000 2.000 3.000\r\n");
            EXPECT_EQ(LeggiFile(ModPrincipale::PercorsoEsprit("esprit_interno.txt")), "4.000 5.000 6.000\r\n");
            EXPECT_EQ(LeggiFile(ModPrincipale::PercorsoEsprit("esprit_esterno.txt")), "");
            // Only the drum gets the MAX/MIN header in P5 and the two formulas over P9:P1000.
            EXPECT_EQ(Cella("P5").Value(), spreadsheet::Valore("MAX/MIN"));
            EXPECT_TRUE(Cella("P5").Font().Bold());
            EXPECT_EQ(Cella("P6").Formula(), "=MAX(P9:P1000)");
            EXPECT_EQ(Cella("P7").Formula(), "=MIN(P9:P1000)");
        }
        if (caso.tipo == 5) {
            EXPECT_EQ(LeggiFile(Lavoro() + "/Cartel1_SW.sldcrv"), "1.000 2.000 0\r\n");
        }
        // Types other than 2 and 6 leave P5 empty.
        if (caso.tipo != 2 && caso.tipo != 6) {
            EXPECT_TRUE(Cella("P5").Value().IsEmpty());
        }
    }
}

TEST_F(LettureTipo, NomeNCSenzaPuntoEPercorsoSalvato) {
    // An NC name without "." gives the curve files the whole name as base; a
    // saved workbook names its outputs beside it, four characters cut.
    cartella = CartellaCamma(app, 2);
    // The DXF name drops the last four characters of the saved name. "camma7.xlsx" loses "xlsx"
    // and becomes "camma7." + ".dxf", giving "camma7..dxf".
    cartella.SaveAs(Percorso("camma7.xlsx"));
    Cella("B12").Value(Percorso("programma"));
    std::string dxf, base;
    DuranteCampionamento([&](ContestoCalcolo& c) {
        dxf = c.NomeFileDxf.percorso;
        base = c.NomeBaseNC.percorso;
    });
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    // With no "." in B12, the whole name is the base. The curve and upper-program files hang their
    // suffixes on it.
    EXPECT_EQ(base, Percorso("programma"));
    EXPECT_EQ(dxf, Percorso("camma7..dxf"));
    EXPECT_TRUE(fs::exists(Percorso("programma_curva_int.sldcrv")));
    EXPECT_TRUE(fs::exists(Percorso("programma_sup")));
    EXPECT_TRUE(fs::exists(Percorso("programma")));
}

TEST_F(LettureTipo, NomiDelleCelleAccantoAlFoglioEMaiNascosti) {
    // A relative name in a cell goes beside the saved workbook, not where the
    // process happens to run.
    fs::create_directories(Percorso("sotto"));
    cartella = CartellaCamma(app, 8);
    cartella.SaveAs(Percorso("lineare.xlsx"));
    Cella("B10").Value("punti.txt");
    // The path goes into "sotto" and back out, so the DXF must land beside the workbook as
    // disegno.dxf.
    Cella("B11").Value("sotto/../disegno.dxf");
    Cella("B12").Value("sotto/programma.nc");
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    for (const char* nome : {"punti.txt", "disegno.dxf", "sotto/programma.nc"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(fs::is_regular_file(Percorso(nome)));
    }
    // The points file must not appear in the process's current folder.
    EXPECT_FALSE(fs::exists(fs::current_path() / "punti.txt"));

    // A hidden file, or a file inside a hidden folder, named by the cell is never
    // created or replaced: the run stops with 75, naming the cell and the path.
    fs::create_directories(Percorso(".config"));
    // The three cases are an absolute path to a hidden file, a relative hidden file, and a file
    // inside a hidden folder.
    for (const auto& [cella, testo] : std::vector<std::pair<std::string, std::string>>{
             {"B10", Percorso(".profile")}, {"B12", ".bashrc"}, {"B11", Percorso(".config/x.dxf")}}) {
        SCOPED_TRACE(testo);
        utente->messaggi.clear();
        // UltimoErrore is reset so that the error 75 can only come from this run.
        ModWin32::UltimoErrore = 0;
        // All three name cells are reset each time, so only the cell under test names a hidden
        // path.
        Cella("B10").Value("punti.txt");
        Cella("B11").Value("");
        Cella("B12").Value("");
        Cella(cella).Value(testo);
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        ASSERT_FALSE(utente->messaggi.empty());
        EXPECT_NE(utente->messaggi.back().testo.find("Error #:75\r\nPath/File access error: cell " + cella +
                                                      " names a hidden file or folder: '" + testo + "'"),
                  std::string::npos)
            << utente->messaggi.back().testo;
    }
    EXPECT_FALSE(fs::exists(Percorso(".profile")));
    EXPECT_FALSE(fs::exists(Percorso(".bashrc")));
    // The hidden folder must still be empty: the DXF inside it was never created.
    EXPECT_TRUE(fs::is_empty(Percorso(".config")));
}

TEST_F(LettureTipo, UnValoreLunghissimoSiCitaAccorciato) {
    Cartella(5);
    // This is a million sevens followed by an x, which is not a number.
    Cella("H13").Value(std::string(1000000, '7') + "x");
    EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
    ASSERT_FALSE(utente->messaggi.empty());
    // The quote keeps 60 characters and ends with an ellipsis. On failure, only the message's size
    // is printed, not its million characters.
    EXPECT_NE(utente->messaggi.back().testo.find("Type mismatch (cell H13: \"" + std::string(60, '7') + "\u2026\")"),
              std::string::npos)
        << utente->messaggi.back().testo.size();
}

struct CasoVariante {
    const char* nome;
    ImpostazioniUtente::Variante variante;
    int tipo;
    Celle celle;
    std::vector<std::string> presenti, assenti;
    // spline360 says whether the Spline360 sheet writer must be called exactly once for the type.
    bool spline360;
};

TEST_F(LettureTipo, VariantiCliente) {
    using V = ImpostazioniUtente::Variante;
    // Each case lists the files a variant must create and those it must not. E6 and E7 give the
    // bases under one variant. When E6 is empty, that variant falls back to the workbook's name.
    const std::vector<CasoVariante> casi = {
        {"nessuna: piana", V::Nessuna, 5, {}, {"Cartel1.nc", "Cartel1_SW.sldcrv"}, {"Cartel1.nc.dat", "Curva1.sldcrv"}, true},
        {"nessuna: tamburo", V::Nessuna, 2, {{"E6", "base"}, {"E7", "due"}}, {"Cartel1_curva_int.sldcrv"},
         {"base_curva_int.sldcrv"}, true},
        {"Fenwaldo", V::Fenwaldo, 8, {}, {"Cartel1.nc.dat"}, {"Cartel1.nc"}, true},
        {"Tessaro", V::Tessaro, 5, {}, {"Curva1.sldcrv"}, {"Cartel1_SW.sldcrv"}, true},
        {"Pelvaro", V::Pelvaro, 5, {}, {"Cartel1_SW.sldcrv"}, {}, false},
        {"Quenby: basi da E6 ed E7", V::Quenby, 2, {{"E6", "base"}, {"E7", "due"}},
         {"base_curva_int.sldcrv", "base_sup.nc", "basedue_1.sldcrv"}, {"Cartel1_curva_int.sldcrv"}, true},
        {"Quenby: E6 vuota", V::Quenby, 2, {{"E6", ""}, {"E7", "due"}}, {"Cartel1_curva_int.sldcrv"}, {}, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const auto& f : FileNelLavoro()) fs::remove(Lavoro() + "/" + f);
        ModPrincipale::ChiamateRegistrate().clear();
        ImpostazioniUtente::VarianteCliente = caso.variante;
        // All cases run with two rollers, so the second roller's base from E6 and E7 is exercised.
        Cartella(caso.tipo, OpzioniCamma{.dueRulli = true});
        for (const auto& [cella, valore] : caso.celle) Cella(cella).Value(valore);
        EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        for (const auto& f : caso.presenti) EXPECT_TRUE(fs::exists(Lavoro() + "/" + f)) << f;
        for (const auto& f : caso.assenti) EXPECT_FALSE(fs::exists(Lavoro() + "/" + f)) << f;
        const auto& chiamate = ModPrincipale::ChiamateRegistrate();
        // The recorded call carries the type number, so a count of 0 or 1 shows whether the writer
        // ran for this type.
        EXPECT_EQ(std::count(chiamate.begin(), chiamate.end(), "ModInventor.ScriviFoglioSpline360 " + std::to_string(caso.tipo)),
                  caso.spline360 ? 1 : 0);
    }
}

TEST_F(LettureTipo, ImpostazioniLetteAllaConnessione) {
    const std::string config = Percorso("config");
    fs::create_directory(config);
    // The old configuration folder variable is kept, so it can be restored once the settings are
    // written into the test's own folder.
    const char* prima = std::getenv("ROTAVIA_CONFIG_DIR");
    const std::string vecchia = prima ? prima : "";
    setenv("ROTAVIA_CONFIG_DIR", config.c_str(), 1);
    struct Caso {
        std::string variante, salta;
        ImpostazioniUtente::Variante attesa;
        bool saltaAtteso;
    };
    using V = ImpostazioniUtente::Variante;
    // Only exact variant names are recognized: lowercase or a trailing blank gives Nessuna.
    // SaltaFileUscita is true only for "1". "0", "si", "2" and "" give false.
    const std::vector<Caso> casi = {
        {"", "", V::Nessuna, false},          {"Brisca", "1", V::Brisca, true},
        {"brisca", "0", V::Nessuna, false},   {"Mabrunte", "si", V::Mabrunte, false},
        {"Quenby ", "2", V::Nessuna, false},  {"Tessaro", "", V::Tessaro, false},
    };
    // The working folder is saved and restored after the loop, so later tests see the same one.
    const std::string lavoro = ModWin32::CartellaLavoro;
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.variante + "|" + caso.salta);
        os::SalvaImpostazione("Rotavia", "Settings", "Variante", caso.variante);
        os::SalvaImpostazione("Rotavia", "Settings", "SaltaFileUscita", caso.salta);
        // The settings saved just above are read back through the connection entry point.
        ImpostazioniUtente::ImpostaAllaConnessione(1040);
        EXPECT_EQ(ImpostazioniUtente::VarianteCliente, caso.attesa);
        EXPECT_EQ(ImpostazioniUtente::SaltaFileUscita, caso.saltaAtteso);
    }
    ModWin32::CartellaLavoro = lavoro;
    // The variable is restored if it existed before, and removed otherwise.
    if (prima) setenv("ROTAVIA_CONFIG_DIR", vecchia.c_str(), 1);
    else unsetenv("ROTAVIA_CONFIG_DIR");
}

} // namespace
