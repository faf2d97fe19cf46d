// Checking a template source read whole, and building the workbook it describes
// with the spreadsheet stand-in.
#include <map>
#include <memory>
#include <set>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "tools/modelli/Modelli.h"

namespace modelli {

namespace {

using spreadsheet::Rettangolo;

// Lines of a cell range beyond this many cells are refused: no template needs
// them, and a slip of the pen ("A1:A1048576") would make a huge file.
constexpr long CelleMassimePerRiga = 100000;

// The text of a quoted string inside a formula.
std::string TestoInFormula(const std::string& t) {
    // Doubles each quote inside the text and wraps the result in quotes, so that the formula reads
    // it as one string literal: He said "hi" becomes "He said ""hi""".
    return "\"" + runtime::Sostituisci(t, "\"", "\"\"") + "\"";
}

// A caption: the Italian text unless the language cell asks for English (2) or
// German (3); a caption without German shows the Italian text in German too.
std::string FormulaDidascalia(const Contenuto& c, const std::string& foglio) {
    // On the language sheet itself the bare cell address is enough; from any other sheet the
    // reference carries the sheet name in the form NomeFoglioInRiferimento gives it, then "!". The
    // names are compared without regard to case, as the host finds sheets.
    std::string lingua = runtime::UgualeSenzaMaiuscole(foglio, FoglioLingua)
                             ? std::string(CellaLingua)
                             : spreadsheet::NomeFoglioInRiferimento(FoglioLingua) + "!" + CellaLingua;
    // The IF is built from the inside out. With two texts the result is =IF(lang=2,"en","it");
    // with three it is =IF(lang=2,"en",IF(lang=3,"de","it")). Any other language value, 1 or empty
    // included, shows the Italian text. The reader only lets through captions with two or three
    // texts.
    std::string altro = TestoInFormula(c.lingue[0]);
    if (c.lingue.size() > 2) altro = "IF(" + lingua + "=3," + TestoInFormula(c.lingue[2]) + "," + altro + ")";
    return "=IF(" + lingua + "=2," + TestoInFormula(c.lingue[1]) + "," + altro + ")";
}

// Only a caption is turned into a formula here; any other content passes its text as it stands,
// and a formula keeps its leading "=".
std::string FormulaDi(const Contenuto& c, const std::string& foglio) {
    return c.tipo == Contenuto::Tipo::Didascalia ? FormulaDidascalia(c, foglio) : c.testo;
}

// Whether the formula engine knows a function: a known function never gives
// #NAME? when each of its arguments is the number 1, an unknown one always does.
class FunzioniNote {
public:
    // Results are cached by name and argument count, so each pair is tried in the test workbook
    // only once for the life of this object.
    bool Nota(const std::string& nome, std::size_t argomenti) {
        auto chiave = std::make_pair(nome, argomenti);
        auto it = note_.find(chiave);
        if (it != note_.end()) return it->second;
        std::string formula = "=" + nome + "(";
        // For three arguments the loop builds "=SUM(1,1,1)"; with none it builds "=NOW()".
        for (std::size_t i = 0; i < argomenti; ++i) formula += i ? ",1" : "1";
        formula += ")";
        bool nota = false;
        try {
            auto cella = prova_.Worksheets(1).Range("A1");
            cella.Formula(formula);
            // Any value other than #NAME? counts as known, other errors such as #VALUE! included.
            // A formula that the host refuses by throwing ErroreRuntime leaves nota false.
            nota = cella.Value() != spreadsheet::Valore(spreadsheet::ErroreCella::Nome);
        } catch (const runtime::ErroreRuntime&) {
        }
        // A false result is cached as well, so an unknown function is not tried again.
        return note_[chiave] = nota;
    }

private:
    // app_ must stay declared before prova_, because prova_ is initialised from app_ and members
    // are initialised in declaration order.
    spreadsheet::Application app_ = spreadsheet::Application::Nuova();
    spreadsheet::Workbook prova_ = app_.Workbooks().Add();
    std::map<std::pair<std::string, std::size_t>, bool> note_;
};

class Controllo {
public:
    // Duplicates are found in lower case, so "Calcolo" and "calcolo" clash; emplace keeps the
    // first sheet in the map. The errors found here are already in errori_ when Errori adds the
    // rest.
    explicit Controllo(const SorgenteModello& m) : m_(m) {
        for (const FoglioSorgente& f : m.fogli) {
            std::string chiave = runtime::Minuscolo(f.nome);
            if (!fogli_.emplace(chiave, &f).second) Errore(f.pos, "the sheet \"" + f.nome + "\" is given twice");
        }
        for (const NomeSorgente& n : m.nomi) {
            if (!nomi_.insert(runtime::Minuscolo(n.nome)).second) Errore(n.pos, "the name " + n.nome + " is given twice");
        }
    }

    // Errors are collected instead of thrown, so one check reports every fault. The order is names
    // first, then, sheet by sheet, the cells, the series and the axes.
    std::vector<std::string> Errori() {
        if (m_.fogli.empty()) errori_.push_back("the template has no sheet");
        for (const NomeSorgente& n : m_.nomi) Riferimento(n.pos, n.riferimento, "the name " + n.nome);
        for (const FoglioSorgente& f : m_.fogli) {
            // One map for each sheet, so the same address on two sheets is no clash.
            std::map<spreadsheet::dettaglio::Chiave, const Posizione*> date;
            for (const CellaSorgente& c : f.celle) {
                Cella(f, c, date);
                // Only formula content is parsed and walked; a caption's formula is built by this
                // code, not written in the template.
                if (c.contenuto.tipo == Contenuto::Tipo::Formula) Formula(c.pos, c.contenuto.testo);
            }
            for (const SerieSorgente& s : f.serie) {
                Riferimento(s.pos, s.x, "the x values of the series \"" + s.nome + "\"");
                Riferimento(s.pos, s.y, "the y values of the series \"" + s.nome + "\"");
            }
            // A chart allows at most one axis of each kind.
            std::set<int> assi;
            for (const AsseSorgente& a : f.assi)
                if (!assi.insert(a.quale).second) Errore(a.pos, "the axis is given twice");
        }
        return errori_;
    }

private:
    const SorgenteModello& m_;
    std::map<std::string, const FoglioSorgente*> fogli_;  // by name in lower case, as the host finds sheets
    std::set<std::string> nomi_;
    FunzioniNote funzioni_;
    std::vector<std::string> errori_;

    void Errore(const Posizione& pos, const std::string& testo) { errori_.push_back(pos.Testo() + ": " + testo); }

    // A worksheet of the template, by name as the host finds it.
    bool FoglioDiLavoro(const Posizione& pos, const std::string& nome, const std::string& chi) {
        // The lookup is done in lower case, matching the keys of fogli_.
        auto it = fogli_.find(runtime::Minuscolo(nome));
        if (it == fogli_.end()) {
            Errore(pos, chi + " names the sheet \"" + nome + "\", which the template does not have");
            return false;
        }
        // A chart sheet exists but has no cells, so a reference to it is refused as well.
        if (it->second->grafico) {
            Errore(pos, chi + " names the chart sheet \"" + nome + "\", which has no cells");
            return false;
        }
        return true;
    }

    void Riferimento(const Posizione& pos, const std::string& testo, const std::string& chi) {
        spreadsheet::Riferimento rif;
        std::string_view t = testo;
        // A leading "=" is dropped, so "='Calcolo '!$E$27" and "'Calcolo '!$E$27" read the same.
        // The reference must name a sheet and hold a single area.
        if (!t.empty() && t.front() == '=') t.remove_prefix(1);
        if (!spreadsheet::LeggiRiferimento(t, &rif) || !rif.conFoglio || rif.aree.size() != 1) {
            Errore(pos, chi + ": \"" + testo + "\" is not the address of cells on a sheet ('Calcolo '!$E$27:$E$126)");
            return;
        }
        // The result is not needed: FoglioDiLavoro records its own error.
        FoglioDiLavoro(pos, rif.foglio, chi);
    }

    void Cella(const FoglioSorgente& f, const CellaSorgente& c,
               std::map<spreadsheet::dettaglio::Chiave, const Posizione*>& date) {
        // For example, A1:A1048576 has 1048576 cells, more than 100000, so it is refused before
        // the loop over each cell.
        if (c.area.Righe() * c.area.Colonne() > CelleMassimePerRiga) {
            Errore(c.pos, "more than " + std::to_string(CelleMassimePerRiga) + " cells on one line");
            return;
        }
        // A caption's formula reads the language cell on FoglioLingua, so that sheet must be in
        // the template.
        if (c.contenuto.tipo == Contenuto::Tipo::Didascalia && !fogli_.count(runtime::Minuscolo(FoglioLingua)))
            Errore(c.pos, "a caption follows the language cell I69 of the sheet \"Calcolo \", which the template "
                          "does not have");
        for (long r = c.area.riga1; r <= c.area.riga2; ++r) {
            for (long k = c.area.colonna1; k <= c.area.colonna2; ++k) {
                // The first line that gives a cell keeps its place in the map. At the first cell
                // already taken, one error names both lines and the method returns, so an
                // overlapping range reports once and not once for each cell.
                auto [it, nuova] = date.emplace(spreadsheet::dettaglio::ChiaveDi(r, k), &c.pos);
                if (!nuova) {
                    Errore(c.pos, "the cell " + spreadsheet::IndirizzoCella(r, k) + " of \"" + f.nome +
                                      "\" is given twice (first on line " + std::to_string(it->second->riga) + ")");
                    return;
                }
            }
        }
    }

    void Formula(const Posizione& pos, const std::string& testo) {
        std::shared_ptr<const spreadsheet::formule::Formula> f;
        try {
            // A syntax error becomes a fault of the line; any other exception from Compila is not
            // caught here.
            f = spreadsheet::formule::Compila(testo);
        } catch (const spreadsheet::formule::ErroreSintassi& e) {
            Errore(pos, "the formula " + testo + " cannot be read: " + e.what());
            return;
        }
        // The whole tree is walked from its root, so names, functions and sheets nested in
        // arguments are checked too.
        Nodo(pos, f->radice);
    }

    void Nodo(const Posizione& pos, const spreadsheet::formule::Nodo& n) {
        using spreadsheet::formule::TipoNodo;
        switch (n.tipo) {
        case TipoNodo::Riferimento:
            // Only a reference with a sheet name is checked; one without it points at the
            // formula's own sheet.
            if (n.conFoglio) FoglioDiLavoro(pos, n.nome, "a formula");
            break;
        case TipoNodo::Nome:
            // Names are compared in lower case against the template's names. The message also
            // allows that the parser took a token that looks like an address but isn't one for a
            // name.
            if (!nomi_.count(runtime::Minuscolo(n.nome)))
                Errore(pos, "a formula uses the name " + n.nome + ", which the template does not define "
                            "(or a cell address that does not exist)");
            break;
        case TipoNodo::Funzione:
            // The function is tried with the argument count it has in this formula.
            if (!funzioni_.Nota(n.nome, n.figli.size())) Errore(pos, "the function " + n.nome + " is unknown");
            break;
        default: break;
        }
        // Each child is visited after its parent, so every node of the tree is checked.
        for (const auto& figlio : n.figli) Nodo(pos, figlio);
    }
};

// Runs one step of the building; a refusal of the host becomes a fault of the line.
template <class F>
void Passo(std::vector<std::string>& errori, const Posizione& pos, F&& f) {
    // Only ErroreRuntime is turned into a fault of the line; any other exception ends the build.
    try {
        f();
    } catch (const runtime::ErroreRuntime& e) {
        errori.push_back(pos.Testo() + ": " + e.Description());
    }
}

void Costruisci(const SorgenteModello& m, const std::string& destinazione) {
    using namespace spreadsheet;
    // A workbook of the template's sheets only (the host's new workbook would
    // bring a sheet of its own).
    auto cartella = std::make_shared<dettaglio::Cartella>(std::make_shared<dettaglio::Calcolo>());
    // The workbook starts with no sheets, so the first sheet added is the template's first.
    Workbook wb(cartella);
    std::vector<std::string> errori;
    for (const FoglioSorgente& f : m.fogli)
        Passo(errori, f.pos, [&] { (f.grafico ? wb.Charts() : wb.Worksheets()).Add(f.nome); });
    // Names are added only after every sheet exists, since their references name sheets.
    for (const NomeSorgente& n : m.nomi) Passo(errori, n.pos, [&] { wb.Names().Add(n.nome, n.riferimento); });
    // If a sheet or a name failed, no content is written, since it could target a missing sheet;
    // the faults found so far are thrown at the end.
    if (errori.empty()) {
        for (const FoglioSorgente& f : m.fogli) {
            if (f.grafico) {
                Chart ch = wb.Charts(f.nome);
                for (const SerieSorgente& s : f.serie) {
                    Passo(errori, s.pos, [&] {
                        Series nuova = ch.SeriesCollection().NewSeries();
                        nuova.Name(s.nome);
                        nuova.XValues(s.x);
                        nuova.Values(s.y);
                    });
                }
                for (const AsseSorgente& a : f.assi) {
                    Passo(errori, a.pos, [&] {
                        // quale is 1 for x and 2 for y, as the reader sets it.
                        Axis asse = ch.Axes(a.quale);
                        asse.MinimumScale(a.minimo);
                        asse.MaximumScale(a.massimo);
                        asse.MajorUnit(a.unita);
                    });
                }
                // A chart sheet has no cells or bold ranges, so the worksheet part is skipped.
                continue;
            }
            Worksheet ws = wb.Worksheets(f.nome);
            for (const CellaSorgente& c : f.celle) {
                Passo(errori, c.pos, [&] {
                    // A range of several cells gets the same content in each of its cells.
                    Range r = ws.Range(IndirizzoRettangolo(c.area));
                    switch (c.contenuto.tipo) {
                    case Contenuto::Tipo::Numero: r.Value(c.contenuto.numero); break;
                    // The apostrophe keeps a text that reads as a number a text.
                    case Contenuto::Tipo::Testo: r.Value("'" + c.contenuto.testo); break;
                    // Formulas and captions both go here; FormulaDi builds the caption's IF
                    // formula for this sheet.
                    default: r.Formula(FormulaDi(c.contenuto, f.nome)); break;
                    }
                });
            }
            // Bold is set after all the values of the sheet have been written.
            for (const GrassettoSorgente& g : f.grassetti)
                Passo(errori, g.pos, [&] { ws.Range(IndirizzoRettangolo(g.area)).Font().Bold(true); });
        }
    }
    if (errori.empty()) Passo(errori, Posizione{destinazione, 0}, [&] { wb.SaveAs(destinazione); });
    // Every fault of the build is thrown together in one ErroreModello.
    if (!errori.empty()) throw ErroreModello(errori);
}

} // namespace

// A new Controllo each time, so its function cache and test workbook last for one check only.
std::vector<std::string> Controlla(const SorgenteModello& m) { return Controllo(m).Errori(); }

void ComponiModello(const std::string& sorgente, const std::string& destinazione) {
    // Reading throws ErroreModello with every fault of reading, so a source that can't be read is
    // never checked.
    SorgenteModello m = LeggiSorgente(sorgente);
    std::vector<std::string> errori = Controlla(m);
    if (!errori.empty()) throw ErroreModello(errori);
    // The build is reached only when the check found no fault.
    Costruisci(m, destinazione);
}

} // namespace modelli
