// The lines of a processed step: NC programs, DXF point lists, the plate cam's UG
// file and the linear cam's point file, the NC and display step rules and the
// point counter.
#include <functional>

#include "cam/AiutoUscite.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "services/ImpostazioniUtente.h"
#include "support/NumeroErrore.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::ValoreCella;

// A step at 30 degrees with the law value 12.5 on a drum of radius 50, the NC step
// and the display step equal to the calculation step.
ContestoCalcolo Passo(int tipo) {
    // The base step every test starts from; each test changes only the fields it needs. Both
    // Spostamento and SpostamentoRiga take the law value 12.5, which the drum, linear and
    // development lines write as their second or third value.
    ContestoCalcolo c;
    c.CodiceTipo = static_cast<int16_t>(tipo);
    c.PassoCalcolo = 1.0;
    c.PassoNC = 1.0;
    c.PassoVisualizzazione = 5.0;
    c.AlfaPasso = 30;
    c.Spostamento = c.SpostamentoRiga = 12.5;
    c.RaggioCilindro = 50.0;
    c.RaggioRullo = 10;
    c.RaggioFresa = 8.0;
    c.OffsetPista1 = 0.5;
    c.OffsetPista2 = 0.25;
    c.ProfonditaSolco = 10;
    c.AngoloPressione = 20;
    c.Verso = 1.0;
    c.AlfaInizio = 0;
    c.AlfaFine = 90;
    c.NomeLegge = "cicloidale";
    c.LeggeSuccessiva = ValoreCella("sosta");
    c.LetteraNC35 = ValoreCella("B");
    c.LetteraNC36 = ValoreCella("Y");
    c.LetteraNC38 = ValoreCella("Z");
    c.LetteraNC41 = ValoreCella("Z");
    c.LetteraNC42 = ValoreCella("X");
    c.LetteraNC43 = ValoreCella("Y");
    // The plate cam's points: pitch, profiles and cutter paths.
    c.ProfiloDxf = ValoreCella("primitivo");
    // Each X,Y pair gets its own numbers (1 to 10), so an expected DXF or UG line shows which pair
    // was written. The cutter Phi values are read as radians and written in degrees; PhiPrimitivo
    // is written as it stands.
    c.PuntoCurvaX = 1, c.PuntoCurvaY = 2;
    c.XInterno = 3, c.YInterno = 4, c.XEsterno = 5, c.YEsterno = 6;
    c.XFresaInterno = 7, c.YFresaInterno = 8, c.XFresaEsterno = 9, c.YFresaEsterno = 10;
    c.PhiFresaInterno = 1, c.RhoFresaInterno = 11, c.PhiFresaEsterno = -0.5, c.RhoFresaEsterno = 12;
    c.PhiPrimitivo = 37.5, c.RhoPrimitivo = 52.25;
    return c;
}

using Elenco = std::vector<std::string>;

// One case of a single step: tipo is the cam type code, b9 the text put into CoordinateNC, prepara
// an optional change to the base step, and attese the expected lines keyed by output name.
struct CasoLinee {
    const char* nome;
    int tipo;
    const char* b9;
    std::function<void(ContestoCalcolo&)> prepara;
    std::map<std::string, Elenco> attese;  // every other list and program stays empty
};

class UscitePasso : public ProvaUscite {};

TEST_F(UscitePasso, LineePerTipoEFormaDelleCoordinate) {
    // The expected list for every output a case does not name in attese.
    const Elenco nessuna;
    // Worked drum point: 50·cos30° = 43.301 and 50·sin30° = 25.000, then the law value 12.500. The
    // development list has the arc 50·30·π/180 = 26.180, the law value, and the zero.
    const Elenco dxfTamburo = {"43.301", "25.000", "12.500"}, svilTamburo = {"26.180", "12.500", " 0 "};
    // With words 36 and 38 negated, the polar drum's Y word of 12.5 reads Y-12.500.
    auto segni = [](ContestoCalcolo& c) { c.SegnoNC36 = -1, c.SegnoNC38 = -1; };
    // The polar plate line uses letters 35 and 36 (C and X by default). The cartesian plate line
    // uses 41 and 42, both set here to X and Y.
    auto piana = [](const char* profilo, const char* w35 = "C", const char* w36 = "X") {
        return [=](ContestoCalcolo& c) {
            c.ProfiloDxf = ValoreCella(profilo);
            c.LetteraNC35 = ValoreCella(w35), c.LetteraNC36 = ValoreCella(w36);
            c.LetteraNC41 = ValoreCella("X"), c.LetteraNC42 = ValoreCella("Y");
        };
    };
    // The rocker's centre point (-20, 110), with SegnoNC38 at -1, is written as X-20.000
    // Y-110.000. The step angle goes in word 35.
    auto bilanciere = [](bool globoidale) {
        return [=](ContestoCalcolo& c) {
            c.Globoidale = globoidale;
            c.PuntoCurvaX = -20, c.PuntoCurvaY = 110, c.AngoloPressione = 5;
            c.LetteraNC35 = ValoreCella("B"), c.LetteraNC36 = ValoreCella("X"), c.LetteraNC38 = ValoreCella("Y");
            c.SegnoNC38 = -1;
        };
    };
    // The text a globoidal rocker writes in place of each of its three programs.
    const std::string avviso = "camme globoidali: post non ancora attivo";
    // Further worked cases follow. For type 7 the roles swap: the law value 12.5 is the angle,
    // giving 50·cos12.5° = 48.815, 50·sin12.5° = 10.822 and arc 10.908, with the step's 30 as
    // third value. For the plate, interior cutter Phi 1 rad gives C57.296 and exterior -0.5 rad
    // gives C-28.648. The rocker's expected flank points lie 2 on either side of the centre, which
    // is RaggioRullo minus RaggioFresa. A drum at 360° writes sin as 0.000 without a minus sign.
    const std::vector<CasoLinee> casi = {
        {"tamburo polari, con i segni e i fianchi", 2, "polari", segni,
         {{"nc", {"B30.000 Y-12.500"}},
          {"sup", {"B30.000 Y-14.849 Y0.855"}},
          {"inf", {"B30.000 Y-10.386 Y-0.770"}},
          {"dxf", dxfTamburo},
          {"svil", svilTamburo}}},
        {"tamburo cartesiane: nessun fianco", 2, "cartesiane", segni,
         {{"nc", {"X25.000 Y43.301 Z 12.500"}}, {"dxf", dxfTamburo}, {"svil", svilTamburo}}},
        {"tamburo con B9 vuota: B e Y qualunque parola", 2, "",
         [](ContestoCalcolo& c) { c.LetteraNC35 = ValoreCella("A"), c.LetteraNC36 = ValoreCella("Q"); },
         {{"nc", {"B30.000 Y12.500"}}, {"dxf", dxfTamburo}, {"svil", svilTamburo}}},
        {"tamburo a 360 gradi: nessun meno sullo zero", 2, "", [](ContestoCalcolo& c) { c.AlfaPasso = 360; },
         {{"nc", {"B360.000 Y12.500"}}, {"dxf", {"50.000", "0.000", "12.500"}}, {"svil", {"314.159", "12.500", " 0 "}}}},
        {"tamburo con un'altra forma: nessuna riga NC", 2, "Polari", segni,
         {{"dxf", dxfTamburo}, {"svil", svilTamburo}}},
        {"piana polari, primitivo", 5, "polari", piana("primitivo"),
         {{"nc", {"C37.500 X52.250"}}, {"dxf", {"1.000", "2.000", " 0 "}}, {"ug", {"1.000 2.000 0"}}}},
        {"piana polari, reale interno: l'angolo della fresa in gradi", 5, "polari", piana("reale interno"),
         {{"nc", {"C57.296 X11.000"}}, {"dxf", {"3.000", "4.000", " 0 "}}, {"ug", {"7.000 8.000 0"}}}},
        {"piana polari, reale esterno: la lista il profilo, NC e UG la fresa", 5, "polari", piana("reale esterno"),
         {{"nc", {"C-28.648 X12.000"}}, {"dxf", {"5.000", "6.000", " 0 "}}, {"ug", {"9.000 10.000 0"}}}},
        {"piana cartesiane, reale interno", 5, "cartesiane", piana("reale interno"),
         {{"nc", {"X7.000 Y8.000"}}, {"dxf", {"3.000", "4.000", " 0 "}}, {"ug", {"7.000 8.000 0"}}}},
        {"piana con B9 vuota: sempre il primitivo polare", 5, "", piana("reale esterno"),
         {{"nc", {"Phic= 37.5                 Rhoc= 52.25"}},
          {"dxf", {"5.000", "6.000", " 0 "}},
          {"ug", {"9.000 10.000 0"}}}},
        {"sviluppata polari: le parole al rovescio del tamburo", 7, "polari", {},
         {{"nc", {"B12.500 Y30.000"}}, {"dxf", {"48.815", "10.822", "30.000"}}, {"svil", {"10.908", "30.000", " 0 "}}}},
        {"sviluppata cartesiane", 7, "cartesiane", {},
         {{"nc", {"X10.822 Y48.815 Z 30.000"}},
          {"dxf", {"48.815", "10.822", "30.000"}},
          {"svil", {"10.908", "30.000", " 0 "}}}},
        {"sviluppata con B9 vuota: nessuna riga NC", 7, "", {},
         {{"dxf", {"48.815", "10.822", "30.000"}}, {"svil", {"10.908", "30.000", " 0 "}}}},
        {"lineare: B9 non conta", 8, "cartesiane", {},
         {{"nc", {"X30.000 Y12.500"}}, {"lineare", {"30.000 12.500 0.000"}}, {"dxf", {"30.000", "12.500", "0.000"}}}},
        {"bilanciere cilindrico", 6, "polari", bilanciere(false),
         {{"nc", {"X-20.000 Y-110.000 B30.000"}},
          {"sup", {"X-21.907 Y-109.399 B30.000"}},
          {"inf", {"X-18.093 Y-110.601 B30.000"}}}},
        {"globoidale: l'avviso nei tre programmi", 6, "polari", bilanciere(true),
         {{"nc", {avviso}}, {"sup", {avviso}}, {"inf", {avviso}}}},
        {"lobata: nulla", 9, "polari", {}, {}},
    };
    // Each case builds a fresh step, opens its files, writes one step and checks all seven
    // outputs.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ContestoCalcolo c = Passo(caso.tipo);
        // Only the exact texts "polari" and "cartesiane" pick a form. "Polari" gives the drum no
        // NC line; an empty text gives the plate its Phic/Rhoc line and the development no NC
        // line.
        c.CoordinateNC = caso.b9;
        if (caso.prepara) caso.prepara(c);
        Apri(c);
        ModPrincipale::ScriviUscitePasso(c);
        // Every step counts one point, except a lobed cam (type 9), which writes and counts
        // nothing.
        EXPECT_EQ(c.ContatorePunti, caso.tipo == 9 ? 0 : 1);
        for (const std::string nome : {"nc", "sup", "inf", "dxf", "svil", "ug", "lineare"}) {
            const auto atteso = caso.attese.find(nome);
            const Elenco linee = Linee(nome);
            EXPECT_EQ(linee, atteso == caso.attese.end() ? nessuna : atteso->second) << nome;
            // Only the point lists carry one value per line, so only they are checked for blanks.
            if (nome != "dxf" && nome != "svil") continue;
            // A value of the point lists has no blank, but the zero written as a number.
            for (const std::string& l : linee) {
                // " 0 " is the third value written by the plate and development lists.
                if (l != " 0 ") {
                    EXPECT_EQ(l.find(' '), std::string::npos) << l;
                }
            }
        }
    }
}

TEST_F(UscitePasso, RigaPhicRhocDellaPiana) {
    struct Caso {
        double phi, rho;
        std::string riga;
    };
    // Numbers are in the general form: a blank takes the place of a plus sign, .5 has no leading
    // zero, 1E-06 uses the exponent, and -123.456789012345 keeps all its digits. Phic's field is
    // padded so that "Rhoc=" starts at index 27 in every case.
    const std::vector<Caso> casi = {
        {37.5, 52.25, "Phic= 37.5                 Rhoc= 52.25"},
        {-37.5, 52.25, "Phic=-37.5                 Rhoc= 52.25"},
        {0.5, -3, "Phic= .5                   Rhoc=-3"},
        {-123.456789012345, 1E-06, "Phic=-123.456789012345     Rhoc= 1E-06"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.riga);
        // CoordinateNC is left empty, so the plate cam writes the Phic/Rhoc line from PhiPrimitivo
        // and RhoPrimitivo.
        ContestoCalcolo c = Passo(5);
        c.PhiPrimitivo = caso.phi;
        c.RhoPrimitivo = caso.rho;
        Apri(c);
        ModPrincipale::ScriviUscitePasso(c);
        const Elenco linee = Linee("nc");
        ASSERT_EQ(linee.size(), 1u);
        EXPECT_EQ(linee[0], caso.riga);
        EXPECT_EQ(linee[0].find("Rhoc="), 27u);  // column 28
    }
}

// Under this variant the UG line for the exterior cutter point (12.3, -4.05) is written as Y, a
// literal 0.0, then X.
TEST_F(UscitePasso, FileUGConLaVariantePelvaro) {
    ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Pelvaro;
    ContestoCalcolo c = Passo(5);
    c.ProfiloDxf = ValoreCella("reale esterno");
    c.XFresaEsterno = 12.3, c.YFresaEsterno = -4.05;
    Apri(c);
    ModPrincipale::ScriviUscitePasso(c);
    EXPECT_EQ(Linee("ug"), Elenco{"-4.050 0.0 12.300"});
}

// The second step's "Reale esterno" (capital R) matches no profile. UG and DXF therefore repeat
// the first step's values 9,10 and 5,6, not the changed 99 and 98.
TEST_F(UscitePasso, IValoriDellaPianaRestanoConUnProfiloSconosciuto) {
    ContestoCalcolo c = Passo(5);
    c.CoordinateNC = "cartesiane";
    c.ProfiloDxf = ValoreCella("reale esterno");
    Apri(c);
    ModPrincipale::ScriviUscitePasso(c);
    c.ProfiloDxf = ValoreCella("Reale esterno");
    c.XFresaEsterno = 99, c.XEsterno = 98;
    ModPrincipale::ScriviUscitePasso(c);
    EXPECT_EQ(Linee("ug"), (Elenco{"9.000 10.000 0", "9.000 10.000 0"}));
    EXPECT_EQ(Linee("dxf"), (Elenco{"5.000", "6.000", " 0 ", "5.000", "6.000", " 0 "}));
}

// The steps of a sequence: the step counter and whether the delayed abscissa is
// the one of the last result row.
struct PassoDiSequenza {
    // contatore goes into ContatorePassi. When giaInTabella is set, Alfa4 is made equal to
    // AlfaUltimaUscita.
    double contatore;
    bool giaInTabella = false;
};

// With PassoCalcolo 1, passoNC and passoVisualizzazione are the NC and display ratios before
// rounding.
struct CasoRegolaNC {
    const char* nome;
    int tipo;
    double passoNC, passoVisualizzazione;
    std::vector<PassoDiSequenza> passi;
    std::vector<int> nc;           // the steps (from 0) that write an NC line
    std::vector<int> visualizzati; // type 2: the steps that write the curve point and the flanks
};

TEST_F(UscitePasso, RegolaDelPassoNC) {
    const std::vector<PassoDiSequenza> costante = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}};
    // "evidenzia punti notevoli": the counter starts again with each law row.
    const std::vector<PassoDiSequenza> perTratto = {{0}, {1}, {2}, {0}, {1}, {2}, {3}, {0}, {1}};
    // The NC steps are those whose counter is a multiple of the NC ratio or the display ratio:
    // ratios 2 and 5 over counters 0 to 11 give 0,2,4,5,6,8,10. Ratios round to even, so 2.5 gives
    // 2 and 5.5 gives 6. A step with Alfa4 equal to AlfaUltimaUscita writes no NC line, so in that
    // case only 0 and 4 remain.
    const std::vector<CasoRegolaNC> casi = {
        {"C19 uguale a C20: ogni passo", 8, 1, 5, {{0}, {1}, {2}, {3}}, {0, 1, 2, 3}, {}},
        {"C19 doppio di C20, costante: contatori pari e il sesto punto", 8, 2, 5, costante, {0, 2, 4, 5, 6, 8, 10}, {}},
        {"C19 doppio di C20, per tratto: il primo punto di ogni tratto", 8, 2, 5, perTratto, {0, 2, 3, 5, 7}, {}},
        {"C19 2.5 volte C20: rapporto 2", 8, 2.5, 5, costante, {0, 2, 4, 5, 6, 8, 10}, {}},
        {"l'ultima riga mostra gia' il punto ritardato", 8, 2, 5, {{0}, {1}, {2, true}, {3}, {4}}, {0, 4}, {}},
        {"bilanciere cilindrico, costante", 6, 2, 5, costante, {0, 2, 4, 5, 6, 8, 10}, {}},
        {"tamburo: fianchi e curve ai passi visualizzati", 2, 2, 5, costante, {0, 2, 4, 5, 6, 8, 10}, {0, 5, 10}},
        {"tamburo, visualizzazione 5.5: rapporto 6", 2, 1, 5.5, costante, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {0, 6}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ContestoCalcolo c = Passo(caso.tipo);
        c.CoordinateNC = "polari";
        c.PassoNC = caso.passoNC;
        c.PassoVisualizzazione = caso.passoVisualizzazione;
        // Starting at -1, AlfaUltimaUscita matches no Alfa4. The -2 set at each plain step never
        // matches either.
        c.AlfaUltimaUscita = -1;
        // Every NC line begins with a word and the step's abscissa (the rocker's
        // point is put there).
        c.LetteraNC36 = ValoreCella("X");
        const std::string parola = caso.tipo == 2 ? "B" : "X";
        Apri(c);
        for (std::size_t i = 0; i < caso.passi.size(); ++i) {
            // Each step's alpha and rocker X are ten times its index, so a line's first word (B
            // for the drum, X otherwise) names the step that wrote it.
            c.AlfaPasso = c.PuntoCurvaX = 10.0 * i;
            c.ContatorePassi = caso.passi[i].contatore;
            c.Alfa4 = caso.passi[i].giaInTabella ? c.AlfaUltimaUscita : -2;
            ModPrincipale::ScriviUscitePasso(c);
        }
        // Points are counted at every step, whether or not an NC line was written.
        EXPECT_EQ(c.ContatorePunti, static_cast<double>(caso.passi.size()));
        auto inizi = [](const Elenco& linee) {
            Elenco l;
            for (const auto& linea : linee) l.push_back(linea.substr(0, linea.find(' ')));
            return l;
        };
        auto attesi = [&](const std::vector<int>& passi) {
            Elenco l;
            for (int i : passi) l.push_back(parola + std::to_string(10 * i) + ".000");
            return l;
        };
        EXPECT_EQ(inizi(Linee("nc")), attesi(caso.nc));
        // The linear point file and the rocker's flank program follow the same step rule as the NC
        // program.
        if (caso.tipo == 8) {
            EXPECT_EQ(Linee("lineare").size(), caso.nc.size());
        }
        if (caso.tipo == 6) {
            EXPECT_EQ(Linee("sup").size(), caso.nc.size());
        }
        // The drum writes flanks and curve rows only at display steps. Its DXF point, three
        // values, is written at every step.
        if (caso.tipo != 2) continue;
        EXPECT_EQ(inizi(Linee("sup")), attesi(caso.visualizzati));
        EXPECT_EQ(Linee("inf").size(), caso.visualizzati.size());
        EXPECT_EQ(Linee("int").size(), caso.visualizzati.size());
        EXPECT_EQ(Linee("dxf").size(), 3 * caso.passi.size());
    }
}

// PassoNC 0.4 over a calculation step of 1 rounds to a ratio of 0. For each of the three types,
// the step then raises the runtime's division by zero.
TEST_F(UscitePasso, UnRapportoCheSiArrotondaAZeroEUnaDivisionePerZero) {
    for (int tipo : {2, 6, 8}) {
        SCOPED_TRACE(tipo);
        ContestoCalcolo c = Passo(tipo);
        c.PassoNC = 0.4;
        Apri(c);
        EXPECT_EQ(NumeroErrore([&] { ModPrincipale::ScriviUscitePasso(c); }), runtime::ErrDivisionePerZero);
    }
}

TEST_F(UscitePasso, UnaScritturaFallitaFermaIlPassoETieneLeRighe) {
    // Each file a step writes goes away after the first step: the second step fails
    // there with the runtime's error, and the lines of the first step stay.
    struct Caso {
        int tipo;
        const char* b9;
        const char* nome;
        // A pointer to the member holding the file's number, so one loop can close any of the
        // files.
        int ContestoCalcolo::*file;
        // The lines one step leaves in that output; a DXF point takes three.
        std::size_t righePerPasso;
    };
    const std::vector<Caso> casi = {
        {2, "polari", "nc", &ContestoCalcolo::NumFileNC, 1},
        {2, "polari", "sup", &ContestoCalcolo::NumFileNCSup, 1},
        {2, "polari", "inf", &ContestoCalcolo::NumFileNCInf, 1},
        {2, "polari", "int", &ContestoCalcolo::FileCurvaInt, 1},
        {2, "polari", "dxf", &ContestoCalcolo::NumFileCentraleDxf, 3},
        {2, "polari", "svil", &ContestoCalcolo::NumFileCentraleDxfSvil, 3},
        {5, "", "nc", &ContestoCalcolo::NumFileNC, 1},
        {5, "", "dxf", &ContestoCalcolo::NumFileCentraleDxf, 3},
        {5, "", "ug", &ContestoCalcolo::NumFileUG, 1},
        {6, "", "inf", &ContestoCalcolo::NumFileNCInf, 1},
        {7, "polari", "svil", &ContestoCalcolo::NumFileCentraleDxfSvil, 3},
        {8, "", "lineare", &ContestoCalcolo::NumFilePuntiLineare, 1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::to_string(caso.tipo) + " " + caso.nome);
        ContestoCalcolo c = Passo(caso.tipo);
        c.CoordinateNC = caso.b9;
        Apri(c);
        ModPrincipale::ScriviUscitePasso(c);
        // Closing the file after a good step makes the next step's write to it fail.
        runtime::ChiudiFile(c.*caso.file);
        EXPECT_EQ(NumeroErrore([&] { ModPrincipale::ScriviUscitePasso(c); }), runtime::ErrNomeFileNonValido);
        EXPECT_EQ(Linee(caso.nome).size(), caso.righePerPasso);
    }
}

TEST_F(UscitePasso, SosteDelBilanciereCilindrico) {
    // Rise, dwell, return, dwell: the first dwell gives its centre line once, the last
    // one (followed by "fine" or by an empty row) at every NC step; the flanks always.
    struct Riga {
        const char* legge;
        ValoreCella successiva;
        int passi;
    };
    for (const ValoreCella& fine : {ValoreCella("fine"), ValoreCella()}) {
        SCOPED_TRACE(fine.Testo().empty() ? "riga vuota" : "fine");
        // Steps 0–1 rise, 2–4 first dwell, 5–6 return, 7–8 last dwell. NC lines come at 0 and 1,
        // only at 2 within the first dwell, then at 5 to 8. The flanks give nine lines, one per
        // step.
        const std::vector<Riga> righe = {{"cicloidale", ValoreCella("sosta"), 2},
                                         {"sosta", ValoreCella("cicloidale"), 3},
                                         {"cicloidale", ValoreCella("sosta"), 2},
                                         {"sosta", fine, 2}};
        ContestoCalcolo c = Passo(6);
        c.PuntoCurvaX = -20, c.PuntoCurvaY = 110, c.AngoloPressione = 5;
        c.LetteraNC35 = ValoreCella("B"), c.LetteraNC36 = ValoreCella("X"), c.LetteraNC38 = ValoreCella("Y");
        // With all three signs at -1, the centre reads X20.000 Y-110.000 and the angle words read
        // B0.000 (no minus on zero), B-1.000 and so on.
        c.SegnoNC35 = -1, c.SegnoNC36 = -1, c.SegnoNC38 = -1;
        Apri(c);
        int passo = 0;
        for (const Riga& riga : righe) {
            c.NomeLegge = riga.legge;
            c.LeggeSuccessiva = riga.successiva;
            for (int i = 0; i < riga.passi; ++i, ++passo) {
                // The running step number is the angle, so each B word tells which step wrote the
                // line.
                c.AlfaPasso = passo;
                ModPrincipale::ScriviUscitePasso(c);
            }
        }
        // SostaScritta stays set once the first dwell has given its single line.
        EXPECT_TRUE(c.SostaScritta);
        Elenco angoli;
        // The last word of each line, the B angle.
        for (const std::string& l : Linee("nc")) angoli.push_back(l.substr(l.rfind(' ') + 1));
        // The first dwell's line carries the signs, as every other line does.
        EXPECT_EQ(Linee("nc")[2], "X20.000 Y-110.000 B-2.000");
        EXPECT_EQ(angoli, (Elenco{"B0.000", "B-1.000", "B-2.000", "B-5.000", "B-6.000", "B-7.000", "B-8.000"}));
        EXPECT_EQ(Linee("sup").size(), 9u);
        EXPECT_EQ(Linee("inf").size(), 9u);
    }
}

TEST_F(UscitePasso, RigheDelleCurveAllInizioDiOgniTratto) {
    // Law rows 1 to 3 begin at the steps 0, 7 and 11 (RigaLegge counts the rows
    // begun); the curve point goes in at the display steps, counter multiple of 5.
    ContestoCalcolo c = Passo(2);
    c.CoordinateNC = "polari";
    Apri(c);
    // Rows 1, 2 and 3 take 7, 4 and 2 steps, with counters restarting at 0, and the display ratio
    // is 5. Curve rows fall at counters 0 and 5 of row 1 and at 0 of rows 2 and 3: four rows,
    // indexed 0 to 3, with tract starts at 0, 2 and 3.
    const std::vector<std::pair<int16_t, int>> tratti = {{1, 7}, {2, 4}, {3, 2}};
    for (const auto& [riga, passi] : tratti) {
        // A change of RigaLegge marks the start of a new tract.
        c.RigaLegge = riga;
        for (int i = 0; i < passi; ++i) {
            c.ContatorePassi = i;
            ModPrincipale::ScriviUscitePasso(c);
        }
    }
    EXPECT_EQ(c.TrattiCurvaSegnati, 3);
    EXPECT_EQ(c.RigheCurvaInizioTratto[0], 0);
    EXPECT_EQ(c.RigheCurvaInizioTratto[1], 2);
    EXPECT_EQ(c.RigheCurvaInizioTratto[2], 3);
    EXPECT_EQ(c.RigheCurva, 4);
    // The int and est outputs each get one line per curve row.
    EXPECT_EQ(Linee("int").size(), 4u);
    EXPECT_EQ(Linee("est").size(), 4u);
}

} // namespace
