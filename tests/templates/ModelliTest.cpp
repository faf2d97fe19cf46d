// The fourteen built templates: each is a template file that another program
// reads with its sheets, codes, names and stored formula results, and each
// becomes a new unsaved workbook in the host.
#include <filesystem>
#include <sstream>

#include "templates/Aiuto.h"

using prova::Modelli;
using prova::Modello;
using spreadsheet::Valore;

namespace {

std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> v;
    std::istringstream in(testo);
    for (std::string r; std::getline(in, r);) v.push_back(r);
    return v;
}

std::vector<std::string> Con(const std::vector<std::string>& righe, const std::string& inizio) {
    std::vector<std::string> v;
    for (const auto& r : righe)
        if (r.rfind(inizio, 0) == 0) v.push_back(r);
    return v;
}

class OgniModello : public ::testing::TestWithParam<Modello> {};

std::string NomeCaso(const ::testing::TestParamInfo<Modello>& info) {
    std::string n = info.param.nome;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

} // namespace

TEST_P(OgniModello, AnotherProgramReadsItAsATemplate) {
    const Modello& m = GetParam();
    auto esito = prova::Esegui("/usr/bin/python3 " + prova::Virgolette(std::string(ROTAVIA_FIXTURES) + "/templates/leggi_modello.py") +
                               " " + prova::Virgolette(prova::FileModello(m.nome)));
    ASSERT_EQ(esito.codice, 0) << esito.uscita;
    auto righe = Righe(esito.uscita);
    EXPECT_EQ(Con(righe, "TEMPLATE|"), std::vector<std::string>{"TEMPLATE|True"});

    std::vector<std::string> fogli;
    for (std::size_t i = 0; i < m.fogli.size(); ++i) {
        std::string nome = m.fogli[i];
        bool grafico = nome.back() == '*';
        if (grafico) nome.pop_back();
        fogli.push_back("SHEET|" + std::to_string(i + 1) + "|" + nome + (grafico ? "|chartsheet" : "|worksheet"));
    }
    EXPECT_EQ(Con(righe, "SHEET|"), fogli);

    for (const std::string& nome : m.nomi)
        EXPECT_EQ(Con(righe, "NAME|" + nome + "|'Calcolo '!$").size(), 1u) << nome;
    auto codice = Con(righe, "CELL|Calcolo |A2|");
    if (m.codice) {
        EXPECT_EQ(codice, std::vector<std::string>{"CELL|Calcolo |A2|" + std::to_string(*m.codice)});
    } else {
        EXPECT_TRUE(codice.empty());
    }

    // Every formula carries its result, so that a program that does not
    // calculate shows the same as one that does.
    auto formule = Con(righe, "FORMULAS|");
    ASSERT_EQ(formule.size(), 1u);
    long n = 0, senza = -1;
    ASSERT_EQ(std::sscanf(formule[0].c_str(), "FORMULAS|%ld|%ld", &n, &senza), 2);
    EXPECT_GT(n, 0);
    EXPECT_EQ(senza, 0);
}

INSTANTIATE_TEST_SUITE_P(Modelli, OgniModello, ::testing::ValuesIn(Modelli()), NomeCaso);

TEST(Modelli, EachGivesTheHostsNextNewUnsavedWorkbook) {
    auto app = spreadsheet::Application::Nuova();
    long numero = 0;
    for (const Modello& m : Modelli()) {
        SCOPED_TRACE(m.nome);
        auto prima = std::filesystem::last_write_time(prova::FileModello(m.nome));
        auto wb = app.Workbooks().Add(prova::PercorsoModello(m.nome));
        std::string atteso = "Cartel" + std::to_string(++numero);
        EXPECT_EQ(wb.Name(), atteso);
        EXPECT_EQ(wb.FullName(), atteso);
        EXPECT_TRUE(app.ActiveWorkbook() == wb);
        std::vector<std::string> fogli;
        for (auto f : wb.Sheets()) fogli.push_back(f.Name() + (f.IsChartSheet() ? "*" : ""));
        EXPECT_EQ(fogli, m.fogli);
        EXPECT_EQ(app.ActiveSheet().Name(), m.fogli.front());
        if (m.codice) {
            EXPECT_EQ(wb.Worksheets("Calcolo ").Range("A2").Value(), Valore(*m.codice));
        }
        for (const std::string& nome : m.nomi) EXPECT_EQ(NUMERO_ERRORE(wb.Names(nome)), 0) << nome;
        // It has no file until the user saves it, and the template stays as it was.
        EXPECT_EQ(NUMERO_ERRORE(wb.Save()), 1004);
        EXPECT_EQ(std::filesystem::last_write_time(prova::FileModello(m.nome)), prima);
    }
    EXPECT_EQ(app.Workbooks().Count(), long(Modelli().size()));
}

TEST(Modelli, TheInstallationFolderHoldsExactlyTheFourteen) {
    std::vector<std::string> trovati, attesi;
    for (const auto& voce : std::filesystem::directory_iterator(ROTAVIA_MODELLI_XLTX))
        if (voce.path().extension() == ".xltx") trovati.push_back(voce.path().stem().string());
    for (const Modello& m : Modelli()) attesi.push_back(m.nome);
    std::sort(trovati.begin(), trovati.end());
    std::sort(attesi.begin(), attesi.end());
    EXPECT_EQ(trovati, attesi);
}

TEST(Modelli, NothingOfTheirOwnLiesWhereTheComputationClearsItsResults) {
    // Before it writes, the computation clears everything right of column J
    // from row 9 down; the templates of the cam types it samples keep their
    // cells elsewhere.
    for (const Modello& m : Modelli()) {
        if (m.nomi.empty() || m.nomi.front() != "legge") continue;
        SCOPED_TRACE(m.nome);
        prova::Nuova n(m.nome);
        auto ws = n.Foglio();
        auto usata = ws.UsedRange();
        long ultimaRiga = usata.Row() + usata.Rows().Count() - 1, ultimaColonna = usata.Column() + usata.Columns().Count() - 1;
        ASSERT_GE(ultimaColonna, 11);
        for (auto c : ws.Range(ws.Cells(9, 11), ws.Cells(std::max(ultimaRiga, 9L), ultimaColonna)))
            EXPECT_EQ(c.Formula(), "") << spreadsheet::IndirizzoCella(c.Row(), c.Column());
    }
}

TEST(Modelli, EveryChartSeriesDrawsItsLineInAnyReader) {
    // The plate cam's "Profili camma": each profile says its line in full, so
    // that a reader that does not supply one of its own still draws the curves,
    // and nothing joins their ends to the origin.
    std::size_t serie = 0;
    for (const Modello& m : Modelli()) {
        SCOPED_TRACE(m.nome);
        auto esito = prova::Esegui("/usr/bin/python3 " +
                                   prova::Virgolette(std::string(ROTAVIA_FIXTURES) + "/spreadsheet/linee_serie.py") + " " +
                                   prova::Virgolette(prova::FileModello(m.nome)));
        ASSERT_EQ(esito.codice, 0) << esito.uscita;
        for (const std::string& r : Righe(esito.uscita)) {
            if (r.rfind("BLANKS|", 0) == 0) {
                // Past the result table the cells are empty: no line to 0.
                EXPECT_EQ(r.substr(r.rfind('|') + 1), "gap") << r;
                continue;
            }
            ++serie;
            EXPECT_NE(r.find("|LINE|"), std::string::npos) << r;
        }
    }
    EXPECT_GE(serie, 3u);
}
