// Reading a template source: one statement a line, blanks between the parts of
// a statement, "#" for a comment line.
#include <filesystem>
#include <fstream>

#include "platform/runtime/Numeri.h"
#include "tools/modelli/Modelli.h"

namespace modelli {

namespace {

// Includes nest at most this deep, which also stops a file that includes itself.
constexpr int ProfonditaInclusioni = 16;

struct Parola {
    enum class Tipo { Nuda, Virgolette, Formula };
    Tipo tipo;
    std::string testo;  // a quoted text without its quotes; a formula with its "="
};

// Splits a line into words. A word in double quotes may hold blanks ("" stands
// for one quote); a bare word may hold blanks inside single quotes (a sheet name
// in a reference); a word that begins with "=" is a formula and takes the rest
// of the line; a bare word that begins with "#" ends the line.
std::vector<Parola> Parole(const std::string& riga, std::string& errore) {
    // The result holds the words in order. On an unclosed quote the result is empty and errore is
    // set; the caller checks errore first.
    std::vector<Parola> parole;
    std::size_t i = 0;
    const std::size_t n = riga.size();
    while (i < n) {
        char c = riga[i];
        // A CR is skipped as a blank, so lines that end in CRLF read like lines that end in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '=') {
            // fine is the last non-blank position of the line. It is never before i, since
            // position i holds "=". For "A1 =SUM(B1:B2)  " the word is "=SUM(B1:B2)".
            std::size_t fine = riga.find_last_not_of(" \t\r");
            parole.push_back({Parola::Tipo::Formula, riga.substr(i, fine - i + 1)});
            break;
        } else if (c == '"') {
            std::string testo;
            ++i;
            bool chiuso = false;
            while (i < n) {
                if (riga[i] == '"') {
                    // A doubled quote stands for one quote and doesn't close the text: "a""b"
                    // gives a"b.
                    if (i + 1 < n && riga[i + 1] == '"') {
                        testo += '"';
                        i += 2;
                        continue;
                    }
                    chiuso = true;
                    ++i;
                    break;
                }
                testo += riga[i++];
            }
            if (!chiuso) {
                errore = "a text in double quotes is not closed";
                return {};
            }
            parole.push_back({Parola::Tipo::Virgolette, testo});
        } else {
            std::string testo;
            bool virgolette = false;
            // Inside single quotes blanks don't end the word, and the quotes stay in the text, so
            // 'Calcolo '!$E$27 is one word.
            while (i < n && (virgolette || (riga[i] != ' ' && riga[i] != '\t' && riga[i] != '\r'))) {
                if (riga[i] == '\'') virgolette = !virgolette;
                testo += riga[i++];
            }
            if (virgolette) {
                errore = "a sheet name in single quotes is not closed";
                return {};
            }
            parole.push_back({Parola::Tipo::Nuda, testo});
        }
    }
    return parole;
}

class Lettore {
public:
    SorgenteModello modello;
    std::vector<std::string> errori;

    // da is the include line that named this file; it is null only for the top file, at depth 0.
    void LeggiFile(const std::filesystem::path& percorso, const Posizione* da, int profondita) {
        std::ifstream in(percorso, std::ios::binary);
        if (!in) {
            Errore(da ? *da : Posizione{percorso.string(), 0},
                   "cannot read the file \"" + percorso.string() + "\"");
            return;
        }
        // The depth is checked after opening, so a file that can't be read reports that first. Any
        // depth above 0 comes from an include, so da is never null here.
        if (profondita > ProfonditaInclusioni) {
            Errore(*da, "includes nest deeper than " + std::to_string(ProfonditaInclusioni) +
                            " files (does a file include itself?)");
            return;
        }
        std::string riga;
        // Line numbers start again from 1 in each file.
        Posizione pos{percorso.string(), 0};
        while (std::getline(in, riga)) {
            ++pos.riga;
            // An included file is read in place: its statements join the model at that point, and
            // the current sheet carries over into the included file and back out of it.
            LeggiRiga(riga, pos, percorso, profondita);
        }
    }

private:
    // Points into modello.fogli. It is reset after each push_back there, since adding an element
    // may move the others.
    FoglioSorgente* foglio_ = nullptr;

    void Errore(const Posizione& pos, const std::string& testo) { errori.push_back(pos.Testo() + ": " + testo); }

    void LeggiRiga(const std::string& riga, const Posizione& pos, const std::filesystem::path& file, int profondita) {
        std::string errore;
        std::vector<Parola> p = Parole(riga, errore);
        // Errore returns void, so return Errore(...) records the error and ends the line.
        if (!errore.empty()) return Errore(pos, errore);
        if (p.empty()) return;
        if (p[0].tipo != Parola::Tipo::Nuda) return Errore(pos, "a line begins with a cell address or a keyword");
        const std::string& chiave = p[0].testo;
        if (chiave == "include") {
            if (p.size() != 2 || p[1].tipo != Parola::Tipo::Virgolette)
                return Errore(pos, "include takes one file name in double quotes");
            // An include path is relative to the folder of the file that includes it.
            LeggiFile(file.parent_path() / p[1].testo, &pos, profondita + 1);
        } else if (chiave == "sheet" || chiave == "chart") {
            if (p.size() != 2 || p[1].tipo != Parola::Tipo::Virgolette)
                return Errore(pos, chiave + " takes the sheet's name in double quotes");
            // The new sheet becomes current: later cell, bold, series and axis lines belong to it.
            modello.fogli.push_back({pos, p[1].testo, chiave == "chart", {}, {}, {}, {}});
            foglio_ = &modello.fogli.back();
        } else if (chiave == "name") {
            if (p.size() != 3 || p[1].tipo != Parola::Tipo::Nuda || p[2].tipo != Parola::Tipo::Nuda)
                return Errore(pos, "name takes a name and a reference: name legge 'Calcolo '!$E$27:$E$126");
            // A name needs no current sheet; its reference is checked only later, by Controlla.
            modello.nomi.push_back({pos, p[1].testo, p[2].testo});
        } else if (chiave == "bold") {
            spreadsheet::Rettangolo r;
            // The sheet is checked before the form of the line, so a bold line before any sheet
            // reports the missing sheet.
            if (!Foglio(pos, false)) return;
            if (p.size() != 2 || !Area(p[1], &r)) return Errore(pos, "bold takes the address of cells: bold A8:AE8");
            foglio_->grassetti.push_back({pos, r});
        } else if (chiave == "series") {
            if (!Foglio(pos, true)) return;
            if (p.size() != 4 || p[1].tipo != Parola::Tipo::Virgolette || p[2].tipo != Parola::Tipo::Nuda ||
                p[3].tipo != Parola::Tipo::Nuda)
                return Errore(pos, "series takes a name in double quotes and the references of its x and y values");
            foglio_->serie.push_back({pos, p[1].testo, p[2].testo, p[3].testo});
        } else if (chiave == "axis") {
            if (!Foglio(pos, true)) return;
            AsseSorgente a{pos, 0, 0, 0, 0};
            if (p.size() == 5 && (p[1].testo == "x" || p[1].testo == "y") && Numero(p[2], &a.minimo) &&
                Numero(p[3], &a.massimo) && Numero(p[4], &a.unita)) {
                a.quale = p[1].testo == "x" ? 1 : 2;
                // axis x -100 100 20 passes; axis y 5 5 1 and axis x 0 10 0 are refused.
                if (a.minimo >= a.massimo || a.unita <= 0)
                    return Errore(pos, "an axis runs from a smaller to a greater value, with a positive major unit");
                foglio_->assi.push_back(a);
            } else {
                Errore(pos, "axis takes x or y, then its minimum, maximum and major unit: axis x -100 100 20");
            }
        } else {
            // Any other first word is taken as the address of a cell or of cells.
            Cella(p, pos);
        }
    }

    // The current sheet, which must be a chart sheet (grafico) or a worksheet.
    bool Foglio(const Posizione& pos, bool grafico) {
        if (!foglio_) {
            Errore(pos, "no sheet yet: a sheet or chart line comes first");
            return false;
        }
        if (foglio_->grafico != grafico) {
            Errore(pos, grafico ? "series and axes belong to a chart sheet; \"" + foglio_->nome + "\" is a worksheet"
                                : "cells belong to a worksheet; \"" + foglio_->nome + "\" is a chart sheet");
            return false;
        }
        return true;
    }

    // A bare word with no "$": A1:B2 is taken, $A$1 is not.
    static bool Area(const Parola& p, spreadsheet::Rettangolo* r) {
        return p.tipo == Parola::Tipo::Nuda && p.testo.find('$') == std::string::npos &&
               spreadsheet::LeggiRettangolo(p.testo, r);
    }

    static bool Numero(const Parola& p, double* v) {
        // Only a bare word can be a number; "3" in double quotes is a text.
        return p.tipo == Parola::Tipo::Nuda && runtime::LeggeComeNumero(p.testo, v);
    }

    void Cella(const std::vector<Parola>& p, const Posizione& pos) {
        spreadsheet::Rettangolo r;
        // The address is checked before the sheet, so an unknown keyword gets this message even
        // before any sheet line.
        if (!Area(p[0], &r))
            return Errore(pos, "\"" + p[0].testo + "\" is neither a keyword nor the address of a cell or of cells");
        if (!Foglio(pos, false)) return;
        if (p.size() < 2) return Errore(pos, "the cell " + p[0].testo + " is given no content");
        Contenuto c;
        if (p[1].tipo == Parola::Tipo::Nuda && p[1].testo == "caption") {
            c.tipo = Contenuto::Tipo::Didascalia;
            for (std::size_t i = 2; i < p.size(); ++i) {
                if (p[i].tipo != Parola::Tipo::Virgolette) {
                    // A word not in double quotes empties the list, so the count check below
                    // refuses the caption.
                    c.lingue.clear();
                    break;
                }
                c.lingue.push_back(p[i].testo);
            }
            if (c.lingue.size() < 2 || c.lingue.size() > 3)
                return Errore(pos, "a caption takes its Italian and English texts, and a German one when it has it, "
                                   "each in double quotes");
            // Italian equal to English, and to German when German is given, is refused.
            if (c.lingue[0] == c.lingue[1] && (c.lingue.size() == 2 || c.lingue[2] == c.lingue[0]))
                return Errore(pos, "a caption the same in every language is a plain text");
        } else if (p.size() != 2) {
            return Errore(pos, "one value a cell: a number, a text in double quotes, a formula or a caption");
        } else if (p[1].tipo == Parola::Tipo::Formula) {
            c.tipo = Contenuto::Tipo::Formula;
            c.testo = p[1].testo;
        } else if (p[1].tipo == Parola::Tipo::Virgolette) {
            c.tipo = Contenuto::Tipo::Testo;
            c.testo = p[1].testo;
        } else if (!Numero(p[1], &c.numero)) {
            return Errore(pos, "\"" + p[1].testo + "\" is no number; a text goes in double quotes");
        }
        // Cells are kept in file order; overlaps are found later by Controlla.
        foglio_->celle.push_back({pos, r, c});
    }
};

} // namespace

SorgenteModello LeggiSorgente(const std::string& percorso) {
    Lettore l;
    // One faulty line doesn't stop the reading, so every fault of every file is reported.
    l.LeggiFile(percorso, nullptr, 0);
    // All the faults are thrown together, and no partial model is returned.
    if (!l.errori.empty()) throw ErroreModello(l.errori);
    return std::move(l.modello);
}

} // namespace modelli
