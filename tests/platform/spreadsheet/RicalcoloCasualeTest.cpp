// Random small workbooks recalculated by the engine and by the rule it follows,
// written here as plainly as it can be: every value, error value and #REF! of a
// circle must agree, after a whole recalculation, after writes that make only
// some formulas stale, and after saves, files read again and sheets added.
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Aiuto.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Modello.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;
namespace dettaglio = spreadsheet::dettaglio;
namespace formule = spreadsheet::formule;

namespace {

// The rule of a whole recalculation: each formula of each sheet, in key order,
// is a root; a formula entered lists every formula inside the areas it reads,
// area after area, each area's in row order, and takes them in turn: one done
// is passed over, one under way closes a circle (the formula that met it gets
// #REF! and reads no more), any other is entered first. Outside a calculation
// pass MATCH searches cell by cell.
class RegolaSemplice {
public:
    explicit RegolaSemplice(dettaglio::Cartella& c) : c_(c) {}
    void Ricalcola() {
        stato_.clear();
        for (auto& f : c_.fogli)
            for (auto& [k, cella] : f->formule)
                if (!stato_.count(&cella)) Entra(*f, cella);
    }

private:
    enum class Stato { InCorso, Fatto };
    void Entra(dettaglio::Foglio& f, dettaglio::CellaFormula& c) {
        stato_[&c] = Stato::InCorso;
        std::vector<formule::AreaLetta> aree;
        if (c.formula->calcolabile) formule::AreeLette(*c.formula, c_, f, aree);
        std::vector<std::pair<dettaglio::Foglio*, dettaglio::CellaFormula*>> lette;
        for (const auto& a : aree) {
            auto* g = const_cast<dettaglio::Foglio*>(a.foglio);
            for (auto& [k, q] : g->formule)
                if (a.area.Contiene(dettaglio::RigaDi(k), dettaglio::ColonnaDi(k))) lette.emplace_back(g, &q);
        }
        for (auto [g, q] : lette) {
            const auto s = stato_.find(q);
            if (s == stato_.end()) {
                Entra(*g, *q);
            } else if (s->second == Stato::InCorso) {
                c.valore = ErroreCella::Rif;
                stato_[&c] = Stato::Fatto;
                return;
            }
        }
        if (c.formula->calcolabile) c.valore = formule::Valuta(*c.formula, c_, f);
        stato_[&c] = Stato::Fatto;
    }

    dettaglio::Cartella& c_;
    std::map<const dettaglio::CellaFormula*, Stato> stato_;
};

// Every formula's value, by sheet and key, with its text for the messages.
using Istantanea = std::map<std::pair<std::string, dettaglio::Chiave>, std::pair<std::string, Valore>>;
Istantanea Fotografa(const dettaglio::Cartella& c) {
    Istantanea out;
    for (const auto& f : c.fogli)
        for (const auto& [k, cella] : f->formule) out[{f->nome, k}] = {cella.formula->testo, cella.valore};
    return out;
}

// A workbook of two sheets: values and formulas in A1:E6 of each, a tall column
// Dati!F1:F40 and a long row Dati!A9:T9 that sorted searches of many starts
// and ends share, some of them holding formulas.
class Generatore {
public:
    explicit Generatore(unsigned seme) : caso_(seme) {}

    void Riempi(Ospite& o) {
        auto dati = o.wb.Worksheets().Add("Dati");
        o.wb.Names().Add("totale", "='Dati'!$A$1");
        for (auto ws : {o.ws, dati})
            for (long r = 1; r <= 6; ++r)
                for (long c = 1; c <= 5; ++c) Cella(ws, r, c);
        double x = 0;
        for (long r = 1; r <= 40; ++r) Ordinata(dati, r, 6, x);
        x = 0;
        for (long c = 1; c <= 20; ++c) Ordinata(dati, 9, c, x);
        for (long r = 1; r <= 12; ++r) o.ws.Cells(r, 7).Formula("=MATCH(" + Cercato() + "," + Linea(true) + ")");
    }

private:
    // A cell of A1:E6 on either sheet.
    std::string Rif() { return (Uno(3) ? "Dati!" : "") + Cella(); }
    unsigned Tra(unsigned n) { return unsigned(caso_() % n); }
    bool Uno(unsigned n) { return Tra(n) == 0; }
    std::string Cella() { return std::string(Uno(5) ? "$" : "") + char('A' + Tra(5)) + std::to_string(1 + Tra(6)); }
    std::string Area() { return (Uno(3) ? "Dati!" : "") + Cella() + ":" + Cella(); }
    std::string Numero() { return std::to_string(int(Tra(12)) - 3) + (Uno(4) ? ".5" : ""); }
    std::string Cercato() {
        switch (Tra(6)) {
        case 0: return "\"" + std::string(1, char('a' + Tra(4))) + "\"";
        case 1: return "TRUE";
        case 2: return Rif();
        default: return Numero();
        }
    }
    // A row or a column for MATCH and INDEX, with its kind of search.
    std::string Linea(bool conTipo) {
        std::string l;
        const unsigned scelta = Tra(4);
        if (scelta == 0) {
            const long da = 1 + long(Tra(40)), a = da + long(Tra(unsigned(41 - da)));
            l = "Dati!F" + std::to_string(da) + ":F" + std::to_string(a);
        } else if (scelta == 1) {
            const long da = 1 + long(Tra(20)), a = da + long(Tra(unsigned(21 - da)));
            l = "Dati!" + spreadsheet::LettereColonna(da) + "9:" + spreadsheet::LettereColonna(a) + "9";
        } else {
            const char colonna = char('A' + Tra(5));
            const long da = 1 + long(Tra(6)), a = da + long(Tra(unsigned(7 - da)));
            l = (Uno(2) ? "Dati!" : "") + std::string(1, colonna) + std::to_string(da) + ":" + colonna + std::to_string(a);
            if (scelta == 3) l = (Uno(2) ? "Dati!" : "") + std::string("A") + std::to_string(da) + ":E" + std::to_string(da);
        }
        if (!conTipo) return l;
        static const char* const tipi[] = {"1", "-1", "0", "", "0.5", "-2"};
        const std::string tipo = tipi[Tra(6)];
        return tipo.empty() ? l : l + "," + tipo;
    }
    std::string Formula() {
        static const char* const aggregati[] = {"SUM", "AVERAGE", "MIN", "MAX"};
        switch (Tra(13)) {
        case 0: return "=" + Rif() + "+1";
        case 1: return "=" + Rif() + "*2-" + Rif();
        case 2: return "=" + std::string(aggregati[Tra(4)]) + "(" + Area() + ")";
        case 3: return "=IF(" + Rif() + ">2," + Rif() + "," + Rif() + ")";
        case 4: return "=INDEX(" + Area() + "," + std::to_string(Tra(4)) + "," + std::to_string(Tra(4)) + ")";
        case 5: return "=MATCH(" + Cercato() + "," + Linea(true) + ")";
        case 6: return "=INDEX(" + Linea(false) + ",MATCH(" + Cercato() + "," + Linea(true) + "))";
        case 7: return "=" + Rif() + "&\"|\"";
        case 8: return "=SUM(" + Area() + "," + Rif() + ")+MIN(" + Area() + ")";
        case 9: return Uno(2) ? "=Nessuno!A1+" + Rif() : "=totale+" + Rif();
        case 10: return "=IF(" + Rif() + "=\"b\",SUM(" + Area() + "),MAX(" + Area() + "))";
        case 11: return "=IF(" + Rif() + "<0,1/0," + Rif() + ")";
        default: return "=" + Numero();
        }
    }
    void Scrivi(spreadsheet::Worksheet ws, long r, long c) {
        switch (Tra(7)) {
        case 0: ws.Cells(r, c).Value(std::string(1, char('a' + Tra(4)))); break;
        case 1: ws.Cells(r, c).Value(Uno(2)); break;
        default: ws.Cells(r, c).Value(std::stod(Numero()));
        }
    }
    void Cella(spreadsheet::Worksheet ws, long r, long c) {
        const unsigned scelta = Tra(10);
        if (scelta < 3) ws.Cells(r, c).Formula(Formula());
        else if (scelta < 8) Scrivi(ws, r, c);
    }
    // Mostly rising numbers, with falls, gaps, texts, Booleans and formulas.
    void Ordinata(spreadsheet::Worksheet ws, long r, long c, double& x) {
        const unsigned scelta = Tra(12);
        x += double(Tra(4)) / 2;
        if (scelta == 0) return;
        if (scelta == 1) ws.Cells(r, c).Value(std::string(1, char('a' + Tra(4))));
        else if (scelta == 2) ws.Cells(r, c).Value(Uno(2));
        else if (scelta == 3) ws.Cells(r, c).Formula(Uno(2) ? "=" + std::to_string(x) : Formula());
        else ws.Cells(r, c).Value(scelta == 4 ? x - 5 : x);
    }

    std::mt19937 caso_;
};

void Confronta(const Istantanea& motore, const Istantanea& regola, unsigned seme, const char* quando) {
    ASSERT_EQ(motore.size(), regola.size());
    for (const auto& [dove, voce] : motore) {
        const auto& [testo, valore] = voce;
        ASSERT_EQ(valore, regola.at(dove).second)
            << quando << ", seed " << seme << ": " << dove.first << "!"
            << spreadsheet::IndirizzoCella(dettaglio::RigaDi(dove.second), dettaglio::ColonnaDi(dove.second)) << " "
            << testo;
    }
}

} // namespace

TEST(RicalcoloCasuale, RandomWorkbooksGiveWhatThePlainRuleGives) {
    const unsigned cartelle = 500;
    long circoli = 0, errori = 0, ricerche = 0;
    for (unsigned seme = 1; seme <= cartelle; ++seme) {
        // Now and then so little room for the searches that they drop their lines again and again.
        const LimiteDiProva limite(seme % 4 == 0 ? 1500 : dettaglio::LimiteByteRicerche());
        Ospite o;
        Generatore g(seme);
        g.Riempi(o);
        dettaglio::Cartella& c = *o.wb.Dati();
        (void)o.ws.Range("A1").Value();  // the whole workbook recalculated
        const Istantanea motore = Fotografa(c);
        RegolaSemplice(c).Ricalcola();
        const Istantanea regola = Fotografa(c);
        ASSERT_NO_FATAL_FAILURE(Confronta(motore, regola, seme, "whole recalculation"));
        for (const auto& [dove, voce] : regola) {
            circoli += voce.second == Valore(ErroreCella::Rif);
            errori += voce.second.IsError();
            ricerche += voce.first.find("MATCH") != std::string::npos && voce.second.IsNumero();
        }

        // Values written into cells formulas read, some in manual calculation
        // (which shows the formulas as they were until automatic again): each
        // read calculates the stale formulas it needs (a circle among them, the
        // whole workbook). Then every formula is brought up to date, by reading
        // it or by leaving automatic calculation.
        std::mt19937 caso(seme);
        auto dati = o.wb.Worksheets("Dati");
        for (int scrittura = 0; scrittura < 6; ++scrittura) {
            const bool manuale = caso() % 3 == 0;
            if (manuale) o.app.Calculation(spreadsheet::xlCalculationManual);
            auto ws = caso() % 2 ? o.ws : dati;
            const long r = 1 + long(caso() % 6), col = 1 + long(caso() % 6);
            if (ws.Cells(r, col).Formula().empty() || ws.Cells(r, col).Formula()[0] != '=')
                ws.Cells(r, col).Value(double(caso() % 9) - 2);
            (void)o.ws.Cells(1 + long(caso() % 12), 1 + long(caso() % 7)).Value();
            if (manuale) o.app.Calculation(spreadsheet::xlCalculationAutomatic);
        }
        if (seme % 2) {
            for (const auto& [dove, voce] : regola) {
                auto ws = o.wb.Worksheets(dove.first);
                (void)ws.Cells(dettaglio::RigaDi(dove.second), dettaglio::ColonnaDi(dove.second)).Value();
            }
        } else {
            o.app.Calculation(spreadsheet::xlCalculationManual);
        }
        const Istantanea dopo = Fotografa(c);
        RegolaSemplice(c).Ricalcola();
        ASSERT_NO_FATAL_FAILURE(Confronta(dopo, Fotografa(c), seme, "after writes"));
        o.app.Calculation(spreadsheet::xlCalculationAutomatic);
    }
    // The workbooks hold circles, error values and searches that find a cell,
    // so that the comparison tells something.
    EXPECT_GT(circoli, long(cartelle));
    EXPECT_GT(errori, 10 * long(cartelle));
    EXPECT_GT(ricerche, 2 * long(cartelle));
}

namespace {

// One sequence of steps on a workbook of the generator: values written, the
// calculation mode switched, the workbook saved, saved and read again (into a
// new session in the same calculation mode, as a designer closes a workbook and
// opens it again), and the sheet "Nessuno" that some formulas name added. After
// each step in automatic calculation the engine's values are taken in one of
// the three ways a caller sees them (each formula read, the workbook saved,
// automatic calculation left) and compared with the plain rule's.
class Sequenza {
public:
    Sequenza(unsigned seme, const CartellaTemporanea& dir) : seme_(seme), caso_(seme * 7919u), dir_(dir) {
        Generatore(seme).Riempi(o_);
        app_ = o_.app;
        wb_ = o_.wb;
        (void)wb_.Worksheets("Calcolo ").Range("A1").Value();
    }

    void Passo(int passo) {
        switch (caso_() % 7) {
        case 0:
        case 1: Scrivi(); break;
        case 2:
            manuale_ = !manuale_;
            app_.Calculation(manuale_ ? spreadsheet::xlCalculationManual : spreadsheet::xlCalculationAutomatic);
            break;
        case 3: wb_.SaveAs(dir_ / "salvata.xlsx"); break;
        case 4: RileggiDa(dir_ / ("passo" + std::to_string(passo) + ".xlsx")); break;
        default:
            if (!wb_.Dati()->TrovaFoglio("Nessuno")) wb_.Worksheets().Add("Nessuno");
            else Scrivi();
        }
        if (!manuale_) Confronta();
    }

    long valori = 0, disaccordi = 0;
    std::string primi;  // the first disagreements, one a line

private:
    // Numbers written into cells of A1:F6 that hold no formula.
    void Scrivi() {
        std::vector<std::string> fogli = {"Calcolo ", "Dati"};
        if (wb_.Dati()->TrovaFoglio("Nessuno")) fogli.push_back("Nessuno");
        for (unsigned n = 1 + caso_() % 3; n > 0; --n) {
            auto ws = wb_.Worksheets(fogli[caso_() % fogli.size()]);
            const long r = 1 + long(caso_() % 6), col = 1 + long(caso_() % 6);
            const double v = double(caso_() % 9) - 2;
            if (ws.Cells(r, col).Formula().empty() || ws.Cells(r, col).Formula()[0] != '=') ws.Cells(r, col).Value(v);
        }
    }

    void RileggiDa(const std::string& file) {
        wb_.SaveAs(file);
        app_ = spreadsheet::Application::Nuova();
        if (manuale_) app_.Calculation(spreadsheet::xlCalculationManual);
        wb_ = app_.Workbooks().Open(file);
    }

    void Confronta() {
        dettaglio::Cartella& c = *wb_.Dati();
        const unsigned modo = caso_() % 3;
        if (modo == 0) {
            for (const auto& [dove, voce] : Fotografa(c))
                (void)wb_.Worksheets(dove.first).Cells(dettaglio::RigaDi(dove.second), dettaglio::ColonnaDi(dove.second)).Value();
        } else if (modo == 1) {
            wb_.SaveAs(dir_ / "confronto.xlsx");
        } else {
            app_.Calculation(spreadsheet::xlCalculationManual);
        }
        const Istantanea motore = Fotografa(c);
        if (modo == 1) {
            // The file holds what the workbook holds.
            auto letta = spreadsheet::Application::Nuova();
            letta.Calculation(spreadsheet::xlCalculationManual);
            Conta(motore, Fotografa(*letta.Workbooks().Open(dir_ / "confronto.xlsx").Dati()), "the file saved");
        }
        RegolaSemplice(c).Ricalcola();
        Conta(motore, Fotografa(c), modo == 0 ? "each formula read" : modo == 1 ? "saved" : "automatic left");
        if (modo == 2) app_.Calculation(spreadsheet::xlCalculationAutomatic);
    }

    void Conta(const Istantanea& motore, const Istantanea& regola, const char* come) {
        for (const auto& [dove, voce] : motore) {
            ++valori;
            const auto altra = regola.find(dove);
            if (altra != regola.end() && altra->second.second == voce.second) continue;
            if (disaccordi++ < 5) {
                std::ostringstream riga;
                riga << "seed " << seme_ << ", " << come << ": " << dove.first << "!"
                     << spreadsheet::IndirizzoCella(dettaglio::RigaDi(dove.second), dettaglio::ColonnaDi(dove.second))
                     << " " << voce.first << " gives " << voce.second << ", the plain rule "
                     << (altra == regola.end() ? Valore("nothing") : altra->second.second) << "\n";
                primi += riga.str();
            }
        }
    }

    unsigned seme_;
    std::mt19937 caso_;
    const CartellaTemporanea& dir_;
    Ospite o_;
    spreadsheet::Application app_;
    spreadsheet::Workbook wb_;
    bool manuale_ = false;
};

} // namespace

TEST(RicalcoloCasuale, SavesFilesReadAgainAndSheetsAddedGiveWhatThePlainRuleGives) {
    const unsigned sequenze = 100;
    const int passi = 12;
    CartellaTemporanea dir;
    long valori = 0, disaccordi = 0;
    std::string primi;
    for (unsigned seme = 1; seme <= sequenze; ++seme) {
        Sequenza s(seme, dir);
        for (int passo = 0; passo < passi; ++passo) s.Passo(passo);
        valori += s.valori;
        disaccordi += s.disaccordi;
        if (primi.size() < 2000) primi += s.primi;
    }
    ::testing::Test::RecordProperty("values", std::to_string(valori));
    EXPECT_EQ(disaccordi, 0) << "of " << valori << " values compared in " << sequenze << " sequences of " << passi
                             << " steps; the first:\n"
                             << primi;
    EXPECT_GT(valori, 100L * sequenze);
}
