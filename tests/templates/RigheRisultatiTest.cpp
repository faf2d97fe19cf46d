// The templates' ranges over what a run writes into "Calcolo " (the chart size,
// the low dwell, the chart's series, the spline sheet's names, the reductions of
// the reverse engineering): a run at a fine step writes down to the sheet's last
// row, so each such range reaches it.
#include <map>
#include <set>

#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"
#include "templates/Aiuto.h"

using prova::Modelli;
using prova::Modello;
using spreadsheet::Rettangolo;

namespace {

// Where a run of each cam type writes in "Calcolo ": from a first row down,
// in a span of columns (or a few spans).
struct TabellaScritta {
    long primaRiga;
    std::vector<std::pair<long, long>> colonne;
};

const std::map<int, TabellaScritta>& TabelleScritte() {
    static const TabellaScritta campionate{9, {{11, spreadsheet::MaxColonne}}};  // K onwards
    static const std::map<int, TabellaScritta> t = {
        {2, campionate}, {5, campionate}, {6, campionate}, {7, campionate}, {8, campionate}, {9, campionate},
        {10, {10, {{4, 4}, {15, 15}}}},  // face distances in D, projections in O
        {11, {10, {{4, 4}, {15, 15}}}},  // lifts in D, the angle under way in O10
        {13, {6, {{13, 15}}}},           // the screw's points in M, N, O
    };
    return t;
}

bool Legge(const TabellaScritta& t, const Rettangolo& a) {
    if (a.riga2 < t.primaRiga) return false;
    for (const auto& [prima, ultima] : t.colonne)
        if (a.colonna1 <= ultima && a.colonna2 >= prima) return true;
    return false;
}

struct AreaLetta {
    std::string chi;  // what reads it, for the message
    std::string foglio;
    Rettangolo area;
};

// A reference with its sheet ("='Calcolo '!$K$9:$K$1048576"), as names and series hold it.
void Riferimento(const std::string& testo, const std::string& chi, std::vector<AreaLetta>& aree) {
    spreadsheet::Riferimento rif;
    std::string_view t = testo;
    if (!t.empty() && t.front() == '=') t.remove_prefix(1);
    ASSERT_TRUE(spreadsheet::LeggiRiferimento(t, &rif)) << chi << ": " << testo;
    for (const Rettangolo& a : rif.aree) aree.push_back({chi, rif.foglio, a});
}

void Nodo(const spreadsheet::formule::Nodo& n, const std::string& foglio, const std::string& chi,
          std::vector<AreaLetta>& aree) {
    if (n.tipo == spreadsheet::formule::TipoNodo::Riferimento) aree.push_back({chi, n.conFoglio ? n.nome : foglio, n.area});
    for (const auto& figlio : n.figli) Nodo(figlio, foglio, chi, aree);
}

// Every area of cells that the template's formulas, names and chart series read.
std::vector<AreaLetta> AreeLette(const prova::Nuova& n) {
    std::vector<AreaLetta> aree;
    for (long i = 1; i <= n.wb.Names().Count(); ++i) {
        const spreadsheet::NomeDefinito nome = n.wb.Names().Item(i);
        Riferimento(nome.RefersTo(), "the name " + nome.Name(), aree);
    }
    for (auto foglio : n.wb.Sheets()) {
        if (foglio.IsChartSheet()) {
            const auto serie = n.wb.Charts(foglio.Name()).SeriesCollection();
            for (long i = 1; i <= serie.Count(); ++i) {
                const std::string chi = "the series \"" + serie(i).Name() + "\" of \"" + foglio.Name() + "\"";
                Riferimento(serie(i).XValues(), chi, aree);
                Riferimento(serie(i).Values(), chi, aree);
            }
            continue;
        }
        for (auto c : foglio.UsedRange()) {
            const std::string formula = c.Formula();
            if (formula.empty() || formula.front() != '=') continue;
            const std::string chi = foglio.Name() + "!" + spreadsheet::IndirizzoCella(c.Row(), c.Column()) + " " + formula;
            Nodo(spreadsheet::formule::Compila(formula)->radice, foglio.Name(), chi, aree);
        }
    }
    return aree;
}

} // namespace

TEST(RigheRisultati, EveryRangeOverWhatARunWritesReachesTheSheetsLastRow) {
    std::set<std::string> conIntervalli;
    for (const Modello& m : Modelli()) {
        if (!m.codice || !TabelleScritte().count(*m.codice)) continue;
        SCOPED_TRACE(m.nome);
        const TabellaScritta& scritta = TabelleScritte().at(*m.codice);
        prova::Nuova n(m.nome);
        for (const AreaLetta& a : AreeLette(n)) {
            // A single cell is one row's own formula (the lift beside its distance);
            // a range stands for the whole table.
            if (!runtime::UgualeSenzaMaiuscole(a.foglio, "Calcolo ") || a.area.Righe() == 1 || !Legge(scritta, a.area))
                continue;
            conIntervalli.insert(m.nome);
            EXPECT_EQ(a.area.riga2, spreadsheet::MaxRighe)
                << a.chi << " reads " << spreadsheet::IndirizzoRettangolo(a.area) << " only";
        }
    }
    // The plate cam (chart size, low dwell, chart, spline sheet) and the flat-faced
    // reverse engineering (least distance, largest projection) read their tables
    // through ranges; the other templates read a run's rows one by one, or not at all.
    EXPECT_EQ(conIntervalli, (std::set<std::string>{"2D-polare", "cinema-inv", "piattello-revENG"}));
}
