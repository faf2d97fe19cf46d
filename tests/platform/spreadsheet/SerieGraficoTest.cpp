// The series of a chart sheet's XY chart: made by the program, read from a file
// written by another program, changed and written back.
#include <string>
#include <vector>

#include "Aiuto.h"

using spreadsheet::Application;
using spreadsheet::Chart;

namespace {

struct Serie {
    std::string nome, x, y;
    friend bool operator==(const Serie&, const Serie&) = default;
};

std::vector<Serie> SerieDi(const Chart& ch) {
    std::vector<Serie> v;
    auto sc = ch.SeriesCollection();
    for (long i = 1; i <= sc.Count(); ++i) v.push_back({sc(i).Name(), sc(i).XValues(), sc(i).Values()});
    return v;
}

void PrintTo(const Serie& s, std::ostream* os) { *os << "{" << s.nome << ", " << s.x << ", " << s.y << "}"; }

Chart Riapri(const Application& app, const std::string& file, const std::string& grafico) {
    return app.Workbooks().Open(file).Charts(grafico);
}

} // namespace

TEST(SerieGrafico, SeriesMadeByTheProgramSurviveTheFile) {
    CartellaTemporanea dir;
    Ospite o;
    o.wb.Charts().Add("Profili camma");
    auto ch = o.wb.Charts("Profili camma");
    auto primitiva = ch.SeriesCollection().NewSeries();
    primitiva.Name("primitiva");
    primitiva.XValues("='Calcolo '!$R$9:$R$1000");
    primitiva.Values("'Calcolo '!$S$9:$S$1000");
    auto senzaNome = ch.SeriesCollection().NewSeries();
    senzaNome.XValues("=Foglio1!A1:A3");
    ch.Axes(1).MinimumScale(-90);
    const std::vector<Serie> attese = {{"primitiva", "='Calcolo '!$R$9:$R$1000", "='Calcolo '!$S$9:$S$1000"},
                                       {"", "=Foglio1!A1:A3", ""}};
    EXPECT_EQ(SerieDi(ch), attese);

    o.wb.SaveAs(dir / "grafico.xlsx");
    auto letto = Riapri(Application::Nuova(), dir / "grafico.xlsx", "Profili camma");
    EXPECT_EQ(SerieDi(letto), attese);
    EXPECT_EQ(letto.Axes(1).MinimumScale(), -90.0);
}

TEST(SerieGrafico, ValuesMustBeOneAreaOfASheetAndIndexesExist) {
    Ospite o;
    o.wb.Charts().Add("Profili camma");
    auto sc = o.wb.Charts("Profili camma").SeriesCollection();
    auto s = sc.NewSeries();
    for (const char* cattivo : {"A1:A3", "=R9:R100", "'Calcolo '!A1,B1", "", "=1+2", "'Calcolo '!"})
        EXPECT_EQ(NUMERO_ERRORE(s.Values(cattivo)), 1004) << cattivo;
    EXPECT_EQ(s.Values(), "");
    EXPECT_EQ(NUMERO_ERRORE(sc(0)), 9);
    EXPECT_EQ(NUMERO_ERRORE(sc(2)), 9);
    EXPECT_EQ(sc.Count(), 1);
}

TEST(SerieGrafico, AChartFromAnotherProgramKeepsItsSeriesUntilTheyChange) {
    CartellaTemporanea dir;
    auto app = Application::Nuova();
    auto wb = app.Workbooks().Open(Fixture("openpyxl_piccolo.xlsx"));
    auto ch = wb.Charts("Profili camma");
    const std::vector<Serie> originali = {{"", "='Calcolo '!$A$2:$A$3", "='Calcolo '!$B$2:$B$3"}};
    EXPECT_EQ(SerieDi(ch), originali);

    wb.SaveAs(dir / "invariato.xlsx");
    EXPECT_EQ(SerieDi(Riapri(Application::Nuova(), dir / "invariato.xlsx", "Profili camma")), originali);

    ch.SeriesCollection()(1).Values("='Calcolo '!$B$2:$B$4");
    auto aggiunta = ch.SeriesCollection().NewSeries();
    aggiunta.Name("seconda");
    aggiunta.XValues("='Serie Tubi Flex'!$L$5:$L$6");
    aggiunta.Values("='Serie Tubi Flex'!$M$5:$M$6");
    wb.SaveAs(dir / "cambiato.xlsx");
    auto letto = Riapri(Application::Nuova(), dir / "cambiato.xlsx", "Profili camma");
    EXPECT_EQ(SerieDi(letto), (std::vector<Serie>{{"", "='Calcolo '!$A$2:$A$3", "='Calcolo '!$B$2:$B$4"},
                                                  {"seconda", "='Serie Tubi Flex'!$L$5:$L$6", "='Serie Tubi Flex'!$M$5:$M$6"}}));
    // The scales read from the other program's chart are still there.
    EXPECT_EQ(letto.Axes(1).MinimumScale(), -200.0);
    EXPECT_EQ(letto.Axes(2).MajorUnit(), 25.0);
}

TEST(SerieGrafico, EverySeriesWrittenCarriesAVisibleLineOfItsOwn) {
    // A series that leaves its line to the reader is drawn by some programs and
    // not by others: each one the program writes says its line in full, a solid
    // line of its own colour, whether the chart is new or read from a file. A new
    // chart leaves a gap for empty cells, where a reader told nothing joins the
    // curve to points at 0; a chart read from a file keeps its own word (gap, as
    // the other program wrote it).
    CartellaTemporanea dir;
    Ospite o;
    o.wb.Charts().Add("Profili camma");
    auto sc = o.wb.Charts("Profili camma").SeriesCollection();
    for (const char* nome : {"curva primitiva", "profilo interno", "profilo esterno"}) {
        auto s = sc.NewSeries();
        s.Name(nome);
        s.XValues("='Calcolo '!$R$9:$R$1000");
        s.Values("='Calcolo '!$S$9:$S$1000");
    }
    o.wb.SaveAs(dir / "nuovo.xlsx");

    auto app = Application::Nuova();
    auto altrui = app.Workbooks().Open(Fixture("openpyxl_piccolo.xlsx"));
    altrui.Charts("Profili camma").SeriesCollection()(1).Values("='Calcolo '!$B$2:$B$4");
    altrui.Charts("Profili camma").SeriesCollection().NewSeries().Values("='Calcolo '!$B$2:$B$3");
    altrui.SaveAs(dir / "cambiato.xlsx");

    struct Caso {
        const char* file;
        std::size_t serie;
        const char* vuote;
    };
    for (const Caso& c : {Caso{"nuovo.xlsx", 3, "gap"}, Caso{"cambiato.xlsx", 2, "gap"}}) {
        SCOPED_TRACE(c.file);
        std::set<std::string> righe = RigheScript("linee_serie.py", dir / c.file);
        EXPECT_EQ(righe.erase(std::string("BLANKS|xl/charts/chart1.xml|") + c.vuote), 1u)
            << ::testing::PrintToString(righe);
        ASSERT_EQ(righe.size(), c.serie) << ::testing::PrintToString(righe);
        std::set<std::string> colori;
        for (const std::string& r : righe) {
            EXPECT_NE(r.find("|LINE|19050|"), std::string::npos) << r;
            colori.insert(r.substr(r.rfind('|') + 1));
        }
        EXPECT_EQ(colori.size(), c.serie);
    }
}
