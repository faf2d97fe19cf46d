// Reading a workbook file: the workbook part names the sheets and their parts;
// each worksheet's cells come with the shared texts and the cell formats; each
// chart sheet leads, through its drawing, to its chart.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <utility>

#include <pugixml.hpp>

#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/GraficoXml.h"
#include "platform/spreadsheet/Xlsx.h"
#include "platform/spreadsheet/XmlTesto.h"
#include "platform/spreadsheet/Zip.h"

namespace spreadsheet::dettaglio {

namespace {

const char* Locale(const char* nome) {
    const char* p = std::strchr(nome, ':');
    return p ? p + 1 : nome;
}

bool E(pugi::xml_node n, const char* locale) { return std::strcmp(Locale(n.name()), locale) == 0; }

pugi::xml_node Figlio(pugi::xml_node n, const char* locale) {
    for (pugi::xml_node c : n.children())
        if (E(c, locale)) return c;
    return {};
}

// An attribute by local name ("r:id" and "id" alike for links).
pugi::xml_attribute Attributo(pugi::xml_node n, const char* locale) {
    for (pugi::xml_attribute a : n.attributes())
        if (std::strcmp(Locale(a.name()), locale) == 0) return a;
    return {};
}

// The host's default palette, entries 1 to 56, for colours a file gives as RGB.
constexpr unsigned Tavolozza[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// A colour element as a colour index: indexed 8..63 are entries 1..56 and 0..7
// the first eight; RGB takes the nearest entry, as the host reads it; anything
// else (theme colours, system colours) counts as no colour of its own.
std::optional<int> IndiceColore(pugi::xml_node colore) {
    if (!colore) return std::nullopt;
    if (pugi::xml_attribute a = colore.attribute("indexed")) {
        int i = a.as_int(-1);
        if (i >= 8 && i <= 63) return i - 7;
        if (i >= 0 && i < 8) return i + 1;
        return std::nullopt;
    }
    if (pugi::xml_attribute a = colore.attribute("rgb")) {
        std::string t = a.as_string();
        if (t.size() == 8) t = t.substr(2);
        unsigned rgb = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), rgb, 16);
        if (t.size() != 6 || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
        int migliore = 1;
        long distanzaMinima = -1;
        for (int i = 0; i < 56; ++i) {
            long dr = long((Tavolozza[i] >> 16) & 0xFF) - long((rgb >> 16) & 0xFF);
            long dg = long((Tavolozza[i] >> 8) & 0xFF) - long((rgb >> 8) & 0xFF);
            long db = long(Tavolozza[i] & 0xFF) - long(rgb & 0xFF);
            long d = dr * dr + dg * dg + db * db;
            if (distanzaMinima < 0 || d < distanzaMinima) {
                distanzaMinima = d;
                migliore = i + 1;
            }
        }
        return migliore;
    }
    return std::nullopt;
}

bool Vero(pugi::xml_node n) {
    if (!n) return false;
    pugi::xml_attribute v = n.attribute("val");
    if (!v) return true;
    std::string s = v.as_string();
    return s != "0" && s != "false";
}

// "xl/worksheets/../x.xml" -> "xl/x.xml"; a target starting with "/" is from the root.
std::string Risolvi(const std::string& cartellaBase, const std::string& destinazione) {
    std::string completo = destinazione.starts_with("/") ? destinazione.substr(1) : cartellaBase + destinazione;
    std::vector<std::string> parti;
    std::size_t i = 0;
    while (i <= completo.size()) {
        std::size_t j = completo.find('/', i);
        if (j == std::string::npos) j = completo.size();
        std::string p = completo.substr(i, j - i);
        if (p == "..") {
            if (!parti.empty()) parti.pop_back();
        } else if (!p.empty() && p != ".") {
            parti.push_back(p);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parti) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string Cartella_(const std::string& parte) {
    std::size_t p = parte.rfind('/');
    return p == std::string::npos ? "" : parte.substr(0, p + 1);
}

std::string Relazioni_(const std::string& parte) {
    return Cartella_(parte) + "_rels/" + parte.substr(parte.rfind('/') + 1) + ".rels";
}

struct Relazione {
    std::string tipo;        // the last part of the type ("worksheet", "chartsheet", ...)
    std::string destinazione; // resolved part name
};

// A part as parsed: the document keeps pointing into the text it was read from.
struct ParteXml : pugi::xml_document {
    std::string dati;
};

// Where the elements of a sheet begin and end, found in its XML as it is
// unpacked, so that its rows can be parsed a slice at a time and never held
// whole. Comments, CDATA sections, processing instructions and quoted attribute
// values are stepped over, so that a "<row" or a ">" inside them is not taken
// for markup. Anything it cannot tell (a construct cut by the end of what has
// been unpacked so far) waits for more.
class ScansioneXml {
public:
    struct Evento {
        enum Tipo { Nessuno, Apertura, Chiusura } tipo = Nessuno;
        std::size_t inizio = 0, fine = 0;  // '<' and just past '>'
        std::string_view locale;           // the element's name without its prefix
        bool vuoto = false;                // an opening tag closed by "/>"
    };

    // The next tag from *i of testo on; Nessuno when testo ends before one is
    // whole (*i then stays at its '<'). At the end of the part (fine) a construct
    // still open is damage: Guasto is the caller's.
    static Evento Prossimo(std::string_view testo, std::size_t* i, bool fine, bool* incompleto) {
        *incompleto = false;
        for (;;) {
            const std::size_t p = testo.find('<', *i);
            if (p == std::string_view::npos) {
                *i = testo.size();
                return {};
            }
            *i = p;
            auto attendi = [&]() -> Evento {
                *incompleto = fine;
                return {};
            };
            // Long enough to tell a comment or a CDATA section from a tag.
            if (testo.size() - p < 9 && !fine) return {};
            // Comments, CDATA sections, processing instructions and declarations
            // are stepped over whole (the order matters: "<!" last).
            static constexpr std::pair<std::string_view, std::string_view> Saltati[] = {
                {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
            const std::string_view resto = testo.substr(p);
            bool saltato = false;
            for (const auto& [apertura, chiusura] : Saltati) {
                if (!resto.starts_with(apertura)) continue;
                const std::size_t q = testo.find(chiusura, p + apertura.size());
                if (q == std::string_view::npos) return attendi();
                *i = q + chiusura.size();
                saltato = true;
                break;
            }
            if (saltato) continue;
            // A tag: up to the first '>' outside quotes.
            std::size_t q = p + 1;
            char virgolette = 0;
            for (; q < testo.size(); ++q) {
                const char ch = testo[q];
                if (virgolette) {
                    if (ch == virgolette) virgolette = 0;
                } else if (ch == '"' || ch == '\'') {
                    virgolette = ch;
                } else if (ch == '>') {
                    break;
                }
            }
            if (q >= testo.size()) return attendi();
            Evento e;
            const bool chiusura = resto.size() > 1 && resto[1] == '/';
            e.tipo = chiusura ? Evento::Chiusura : Evento::Apertura;
            e.inizio = p;
            e.fine = q + 1;
            e.vuoto = !chiusura && testo[q - 1] == '/';
            std::size_t n = p + (chiusura ? 2 : 1), m = n;
            while (m < q && !std::strchr(" \t\r\n/>", testo[m])) ++m;
            std::string_view nome = testo.substr(n, m - n);
            if (const std::size_t dp = nome.find(':'); dp != std::string_view::npos) nome.remove_prefix(dp + 1);
            e.locale = nome;
            *i = e.fine;
            return e;
        }
    }
};

// What a file has asked of the reader so far, against the limits in force.
class Consumo {
public:
    Consumo(const std::string& percorso) : percorso_(percorso), limiti_(LimitiInVigore()) {}

    // A part about to be read, by its size: refused before it is unpacked.
    void Parte(std::uint64_t byte) {
        byte_ += byte;
        if (byte_ > limiti_.byteXml) Oltre(Mib(limiti_.byteXml) + " of XML in its parts");
    }
    // XML about to be held whole (a part, a sheet without its rows, a row not
    // yet ended).
    void Intera(std::uint64_t byte) {
        if (byte > limiti_.byteIntero) Oltre(Mib(limiti_.byteIntero) + " of XML in one piece");
    }
    // The XML of a part or a slice of rows about to be parsed, counted before the
    // parser builds it: at most one element and one text for each tag that opens
    // ("<" but not "</" or "<?"), one more text, and one attribute for each "=".
    void Nodi(std::string_view xml) {
        std::uint64_t aperture = 0;
        for (std::size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1))
            if (i + 1 < xml.size() && xml[i + 1] != '/' && xml[i + 1] != '?') ++aperture;
        const std::uint64_t nodi = 2 * aperture + 1 + std::uint64_t(std::count(xml.begin(), xml.end(), '='));
        if (nodi > limiti_.nodiXml) Oltre(std::to_string(limiti_.nodiXml) + " XML elements, attributes and texts in one piece");
    }
    void Cella(const Valore& v) {
        if (++celle_ > limiti_.celle) Oltre(std::to_string(limiti_.celle) + " cells");
        if (v.IsTesto()) {
            testi_ += v.Testo().size();
            if (testi_ > limiti_.byteTesti) Oltre(Mib(limiti_.byteTesti) + " of text in its cells");
        }
    }

private:
    const std::string& percorso_;
    const LimitiLettura limiti_;
    std::uint64_t byte_ = 0, celle_ = 0, testi_ = 0;

    static std::string Mib(std::uint64_t byte) { return std::to_string(byte >> 20) + " MiB"; }
    [[noreturn]] void Oltre(const std::string& quanto) const {
        ErroreHost("\"" + percorso_ + "\" is larger than the workbooks this program reads: it holds more than " + quanto);
    }
};

class Lettore {
public:
    Lettore(const std::string& percorso, Cartella& c) : percorso_(percorso), c_(c), zip_(percorso), consumo_(percorso) {}

    void Leggi() {
        if (!zip_.Contiene("[Content_Types].xml") && !zip_.Contiene("_rels/.rels"))
            Guasto("it is a zip archive but not a workbook");
        std::string principale;
        for (const auto& [id, r] : LeggiRelazioni("_rels/.rels", ""))
            if (r.tipo == "officeDocument") principale = r.destinazione;
        if (principale.empty() || !zip_.Contiene(principale)) Guasto("it is a zip archive but not a workbook");
        ParteXml cartella;
        Carica(principale, cartella);
        pugi::xml_node radice = cartella.document_element();
        if (!E(radice, "workbook")) Guasto("it is a zip archive but not a workbook");
        auto relazioni = LeggiRelazioni(Relazioni_(principale), Cartella_(principale));
        // One part of texts and one of formats: a second one is not read.
        bool conTesti = false, conStili = false;
        for (const auto& [id, r] : relazioni) {
            if (r.tipo == "sharedStrings" && !std::exchange(conTesti, true)) LeggiTesti(r.destinazione);
            else if (r.tipo == "styles" && !std::exchange(conStili, true)) LeggiStili(r.destinazione);
        }
        // Sheets that point at a part already read take a copy of that sheet: a
        // part is parsed once, however many sheets point at it.
        std::map<std::string, const Foglio*> partiLette;
        std::vector<const Foglio*> fogliDelFile;  // in the file's order; none for a kind of sheet not kept
        for (pugi::xml_node s : Figlio(radice, "sheets").children()) {
            if (!E(s, "sheet")) continue;
            fogliDelFile.push_back(nullptr);
            const std::string nome = runtime::Utf8Sano(s.attribute("name").as_string());
            if (!NomeFoglioValido(nome)) Guasto("a sheet name that is not valid: \"" + Accorciato(nome) + "\"");
            if (c_.TrovaFoglio(nome)) Guasto("two sheets with the name \"" + nome + "\"");
            auto it = relazioni.find(Attributo(s, "id").as_string());
            if (it == relazioni.end()) Guasto("the sheet \"" + nome + "\" has no part");
            if (it->second.tipo == "worksheet" || it->second.tipo == "chartsheet") {
                const bool grafico = it->second.tipo == "chartsheet";
                Foglio& f = c_.AggiungiFoglio(nome, grafico);
                fogliDelFile.back() = &f;
                auto [letta, nuova] = partiLette.try_emplace(it->second.destinazione, &f);
                if (!nuova && letta->second->grafico == grafico) CopiaFoglio(*letta->second, f);
                else if (grafico) LeggiFoglioGrafico(f, it->second.destinazione);
                else LeggiFoglio(f, it->second.destinazione);
            }
        }
        if (c_.fogli.empty()) Guasto("the workbook has no sheet");
        if (pugi::xml_node vista = Figlio(Figlio(radice, "bookViews"), "workbookView")) {
            std::size_t attivo = vista.attribute("activeTab").as_uint(0);
            if (attivo < c_.fogli.size()) c_.foglioAttivo = attivo;
        }
        for (pugi::xml_node n : Figlio(radice, "definedNames").children()) {
            if (!E(n, "definedName")) continue;
            std::string nome = runtime::Utf8Sano(n.attribute("name").as_string());
            if (!TestoPerAttributo(nome)) Guasto("a defined name that is not valid: \"" + Accorciato(nome) + "\"");
            if (nome.empty()) continue;
            VoceNome voce{nome, "=" + runtime::Utf8Sano(n.text().as_string()), nullptr};
            // A name of one sheet (a print area, among others) goes by the sheet's
            // place in the file.
            if (pugi::xml_attribute locale = n.attribute("localSheetId")) {
                std::size_t indice = 0;
                const char* t = locale.as_string();
                const auto letto = std::from_chars(t, t + std::strlen(t), indice);
                if (letto.ec != std::errc() || *letto.ptr || indice >= fogliDelFile.size())
                    Guasto("the name \"" + Accorciato(nome) + "\" belongs to a sheet that is not there");
                voce.foglio = fogliDelFile[indice];
                if (!voce.foglio) continue;  // a kind of sheet that is not kept
            }
            c_.nomi.push_back(std::move(voce));
        }
        if (pugi::xml_node calc = Figlio(radice, "calcPr")) {
            std::string piena = calc.attribute("fullPrecision").as_string("1");
            c_.precisioneVisualizzata = piena == "0" || piena == "false";
        }
    }

private:
    const std::string& percorso_;
    Cartella& c_;
    ArchivioLetto zip_;
    Consumo consumo_;
    std::vector<std::string> testi_;
    std::vector<Stile> formati_;

    // A text of the file shown in a message: its start only.
    static std::string Accorciato(const std::string& testo) {
        return runtime::Lunghezza(testo) <= 40 ? testo : runtime::Sinistra(testo, 40) + "...";
    }

    [[noreturn]] void Guasto(const std::string& perche) const {
        ErroreHost("\"" + percorso_ + "\" is not a workbook that can be read: " + perche);
    }

    // A part held whole (any but a sheet's rows): refused by its declared size
    // before it is unpacked.
    std::string LeggiParte(const std::string& parte) {
        const std::uint64_t dimensione = zip_.Dimensione(parte);
        consumo_.Parte(dimensione);
        consumo_.Intera(dimensione);
        return zip_.Leggi(parte);
    }

    void Carica(const std::string& parte, ParteXml& doc) {
        doc.dati = LeggiParte(parte);
        Analizza(parte, doc);
    }

    // The XML held in doc.dati, parsed in place.
    void Analizza(const std::string& parte, ParteXml& doc) {
        consumo_.Nodi(doc.dati);
        pugi::xml_parse_result r = doc.load_buffer_inplace(doc.dati.data(), doc.dati.size(),
                                                           pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!r) Guasto("\"" + parte + "\" is not well-formed XML (" + r.description() + ")");
    }

    void CopiaFoglio(const Foglio& da, Foglio& a) {
        da.PerOgniCella(Rettangolo{1, 1, MaxRighe, MaxColonne},
                        [&](Chiave, const Valore& v, const Stile&, const formule::Formula*) { consumo_.Cella(v); });
        a.CopiaCelle(da);
        a.selezione = da.selezione;
        a.assi[0] = da.assi[0];
        a.assi[1] = da.assi[1];
        a.xmlGrafico = da.xmlGrafico;
    }

    std::map<std::string, Relazione> LeggiRelazioni(const std::string& parte, const std::string& base) {
        std::map<std::string, Relazione> out;
        if (!zip_.Contiene(parte)) return out;
        ParteXml doc;
        Carica(parte, doc);
        for (pugi::xml_node r : doc.document_element().children()) {
            if (!E(r, "Relationship") || std::string(r.attribute("TargetMode").as_string()) == "External") continue;
            std::string tipo = r.attribute("Type").as_string();
            tipo = tipo.substr(tipo.rfind('/') + 1);
            out[r.attribute("Id").as_string()] = {tipo, Risolvi(base, r.attribute("Target").as_string())};
        }
        return out;
    }

    // A text item: its plain text, or the runs of a formatted text joined.
    static std::string TestoDi(pugi::xml_node si) {
        std::string s;
        for (pugi::xml_node n : si.children()) {
            if (E(n, "t")) s += n.text().as_string();
            else if (E(n, "r")) s += Figlio(n, "t").text().as_string();
        }
        return DecodificaTestoXml(s);
    }

    void LeggiTesti(const std::string& parte) {
        ParteXml doc;
        Carica(parte, doc);
        for (pugi::xml_node si : doc.document_element().children())
            if (E(si, "si")) testi_.push_back(TestoDi(si));
    }

    void LeggiStili(const std::string& parte) {
        ParteXml doc;
        Carica(parte, doc);
        pugi::xml_node radice = doc.document_element();
        std::vector<std::pair<bool, int>> caratteri;
        for (pugi::xml_node f : Figlio(radice, "fonts").children()) {
            if (!E(f, "font")) continue;
            caratteri.emplace_back(Vero(Figlio(f, "b")), IndiceColore(Figlio(f, "color")).value_or(xlColorIndexAutomatic));
        }
        std::vector<std::pair<int, int>> riempimenti;  // pattern, colour
        for (pugi::xml_node f : Figlio(radice, "fills").children()) {
            if (!E(f, "fill")) continue;
            pugi::xml_node p = Figlio(f, "patternFill");
            if (std::string(p.attribute("patternType").as_string()) == "solid")
                riempimenti.emplace_back(xlPatternSolid, IndiceColore(Figlio(p, "fgColor")).value_or(xlColorIndexNone));
            else
                riempimenti.emplace_back(xlPatternNone, xlColorIndexNone);
        }
        for (pugi::xml_node xf : Figlio(radice, "cellXfs").children()) {
            if (!E(xf, "xf")) continue;
            Stile s;
            std::size_t font = xf.attribute("fontId").as_uint(0), fill = xf.attribute("fillId").as_uint(0);
            if (font < caratteri.size()) std::tie(s.grassetto, s.coloreCarattere) = caratteri[font];
            if (fill < riempimenti.size()) std::tie(s.motivo, s.coloreInterno) = riempimenti[fill];
            formati_.push_back(s);
        }
    }

    // A formula as read: when the engine cannot read it, it is kept as written,
    // not computable.
    static std::shared_ptr<const formule::Formula> FormulaLetta(const std::string& testo) {
        try {
            return formule::Compila(testo);
        } catch (const formule::ErroreSintassi&) {
            return formule::NonLeggibile(testo);
        }
    }

    struct Condivisa {
        std::string testo;
        long riga, colonna;
    };
    using Condivise = std::map<unsigned, Condivisa>;

    // The rows of a sheet are parsed a slice at a time, each slice as many whole
    // rows as the part's pieces bring (the pieces are this size), so that neither
    // the sheet's XML nor its whole tree is ever held at once.
    static constexpr std::size_t PezzoFoglio = std::size_t(1) << 20;

    // A sheet: the part is unpacked in pieces; its rows go slice by slice to the
    // parser and into the sheet; the rest of the part (what comes before and
    // after the rows: the views with the selection, among others) is kept and
    // parsed whole at the end.
    void LeggiFoglio(Foglio& f, const std::string& parte) {
        consumo_.Parte(zip_.Dimensione(parte));
        enum class Fase { Prima, Righe, Dopo } fase = Fase::Prima;
        std::string esterno;           // the part without its rows
        std::string buffer;            // unpacked, not yet handled
        std::size_t scansione = 0;     // where the scan of buffer goes on
        std::size_t completi = 0;      // end of the last whole element among the rows
        long profondita = 0;           // elements open: from the part's root, then inside the rows
        long riga = 0;
        Condivise condivise;
        auto nonBenFormato = [&] { Guasto("\"" + parte + "\" is not well-formed XML"); };
        auto elabora = [&](bool fine) {
            for (;;) {
                if (fase == Fase::Dopo) {
                    esterno += buffer;
                    buffer.clear();
                    consumo_.Intera(esterno.size());
                    return;
                }
                bool incompleto = false;
                const ScansioneXml::Evento e = ScansioneXml::Prossimo(buffer, &scansione, fine, &incompleto);
                if (incompleto) nonBenFormato();
                if (e.tipo == ScansioneXml::Evento::Nessuno) break;
                const bool apre = e.tipo == ScansioneXml::Evento::Apertura;
                if (fase == Fase::Prima) {
                    if (apre && profondita == 1 && e.locale == "sheetData") {
                        esterno.append(buffer, 0, e.fine);
                        buffer.erase(0, e.fine);
                        scansione = completi = 0;
                        profondita = 0;
                        fase = e.vuoto ? Fase::Dopo : Fase::Righe;
                    } else if (apre && !e.vuoto) {
                        ++profondita;
                    } else if (!apre) {
                        --profondita;
                    }
                    continue;
                }
                if (!apre && profondita == 0) {
                    // The end of the rows: the last slice, then the rest of the part.
                    LeggiFetta(f, std::string_view(buffer).substr(0, e.inizio), riga, condivise, parte);
                    buffer.erase(0, e.inizio);
                    scansione = completi = 0;
                    fase = Fase::Dopo;
                    continue;
                }
                if (apre && !e.vuoto) ++profondita;
                else if (!apre) --profondita;
                if (profondita == 0) completi = e.fine;
            }
            if (fase == Fase::Righe && completi > 0) {
                LeggiFetta(f, std::string_view(buffer).substr(0, completi), riga, condivise, parte);
                buffer.erase(0, completi);
                scansione -= completi;
                completi = 0;
            }
        };
        zip_.LeggiAPezzi(parte, PezzoFoglio, [&](std::string_view pezzo) {
            // What is held at once: a piece, with the row (or the start of the
            // part) that the pieces before left unfinished.
            buffer.append(pezzo);
            consumo_.Intera(buffer.size());
            elabora(false);
        });
        elabora(true);
        if (fase == Fase::Righe) nonBenFormato();
        if (fase == Fase::Prima) esterno = std::move(buffer);

        ParteXml doc;
        doc.dati = std::move(esterno);
        Analizza(parte, doc);
        pugi::xml_node radice = doc.document_element();
        if (!E(radice, "worksheet")) Guasto("\"" + parte + "\" is not a worksheet");
        if (pugi::xml_node sel = Figlio(Figlio(Figlio(radice, "sheetViews"), "sheetView"), "selection")) {
            std::string sqref = sel.attribute("sqref").as_string();
            std::vector<Rettangolo> aree;
            std::size_t i = 0;
            while (i < sqref.size()) {
                std::size_t j = sqref.find(' ', i);
                if (j == std::string::npos) j = sqref.size();
                Rettangolo rr;
                if (j > i && LeggiRettangolo(std::string_view(sqref).substr(i, j - i), &rr)) aree.push_back(rr);
                i = j + 1;
            }
            if (!aree.empty()) f.selezione = aree;
        }
    }

    // Whole rows of a sheet (and whatever else stands among them), parsed as a
    // fragment: rows go into the sheet; riga is the row number so far.
    void LeggiFetta(Foglio& f, std::string_view fetta, long& riga, Condivise& condivise, const std::string& parte) {
        if (fetta.find('<') == std::string_view::npos) return;
        consumo_.Nodi(fetta);
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_buffer(fetta.data(), fetta.size(),
                                                   pugi::parse_default | pugi::parse_ws_pcdata_single |
                                                       pugi::parse_fragment);
        if (!r) Guasto("\"" + parte + "\" is not well-formed XML (" + r.description() + ")");
        for (pugi::xml_node n : doc.children()) {
            if (!E(n, "row")) continue;
            riga = n.attribute("r") ? n.attribute("r").as_int(0) : riga + 1;
            if (riga < 1 || riga > MaxRighe) Guasto("a row number out of range in \"" + f.nome + "\"");
            long colonna = 0;
            for (pugi::xml_node x : n.children()) {
                if (!E(x, "c")) continue;
                if (pugi::xml_attribute a = x.attribute("r")) {
                    Rettangolo rr;
                    if (!LeggiRettangolo(a.as_string(), &rr) || rr.riga1 != riga || rr.riga2 != riga ||
                        rr.colonna1 != rr.colonna2)
                        Guasto(std::string("the cell address \"") + a.as_string() + "\" in \"" + f.nome + "\"");
                    colonna = rr.colonna1;
                } else {
                    ++colonna;
                }
                if (colonna > MaxColonne) Guasto("a column out of range in \"" + f.nome + "\"");
                LeggiCella(f, x, riga, colonna, condivise);
            }
        }
    }

    void LeggiCella(Foglio& f, pugi::xml_node x, long riga, long colonna, Condivise& condivise) {
        std::string tipo = x.attribute("t").as_string("n");
        pugi::xml_node v = Figlio(x, "v");
        const char* testoV = v.text().as_string();
        // Some writers leave an empty <v/> where a formula's result was never calculated.
        if (v && !*testoV && tipo != "str" && tipo != "s") v = pugi::xml_node();
        Valore valore;
        if (tipo == "s") {
            if (v) {
                std::size_t i = 0;
                const auto letto = std::from_chars(testoV, testoV + std::strlen(testoV), i);
                if (letto.ec != std::errc() || *letto.ptr || i >= testi_.size())
                    Guasto(std::string("the shared text \"") + Accorciato(testoV) + "\" in \"" + f.nome + "\"");
                valore = testi_[i];
            }
        } else if (tipo == "inlineStr") {
            valore = TestoDi(Figlio(x, "is"));
        } else if (tipo == "str" || tipo == "d") {
            // A formula's text result; a date cell stays the text it holds.
            if (v) valore = DecodificaTestoXml(testoV);
        } else if (tipo == "b") {
            if (v) valore = std::string(testoV) == "1" || std::string(testoV) == "true";
        } else if (tipo == "e") {
            ErroreCella e;
            if (v) valore = ErroreDaTesto(testoV, &e) ? Valore(e) : Valore(ErroreCella::Valore);
        } else {
            double numero = 0;
            if (v) {
                if (!LeggiNumeroXml(testoV, numero)) Guasto(std::string("the number \"") + testoV + "\" in \"" + f.nome + "\"");
                valore = numero;
            }
        }
        std::size_t s = x.attribute("s").as_uint(0);
        Stile stile = s < formati_.size() ? formati_[s] : Stile{};

        std::shared_ptr<const formule::Formula> formula;
        if (pugi::xml_node fn = Figlio(x, "f")) {
            std::string testo = DecodificaTestoXml(fn.text().as_string());
            std::string t = fn.attribute("t").as_string();
            if (t == "shared") {
                unsigned si = fn.attribute("si").as_uint();
                if (!testo.empty()) {
                    condivise[si] = {testo, riga, colonna};
                } else if (auto it = condivise.find(si); it != condivise.end()) {
                    try {
                        testo = formule::Sposta(it->second.testo, riga - it->second.riga, colonna - it->second.colonna);
                    } catch (const formule::ErroreSintassi&) {
                        testo = it->second.testo;
                    }
                }
            }
            if (!testo.empty()) formula = FormulaLetta(runtime::Utf8Sano(testo));
        }
        if (valore.IsEmpty() && !formula && stile.Predefinito()) return;
        consumo_.Cella(valore);
        if (formula) {
            // A formula written without its result (as some programs write them)
            // is calculated at the first read in automatic mode; one the engine
            // cannot compute has only its result, and without it shows #NAME?.
            if (!v) c_.daRicalcolare = true;
            if (!v && !formula->calcolabile) valore = ErroreCella::Nome;
        }
        f.Deposita(riga, colonna, std::move(valore), stile, std::move(formula));
    }

    void LeggiFoglioGrafico(Foglio& f, const std::string& parte) {
        ParteXml doc;
        Carica(parte, doc);
        auto rel = LeggiRelazioni(Relazioni_(parte), Cartella_(parte));
        pugi::xml_node disegno = Figlio(doc.document_element(), "drawing");
        auto it = rel.find(Attributo(disegno, "id").as_string());
        if (it == rel.end() || !zip_.Contiene(it->second.destinazione)) return;  // a chart sheet without a chart
        std::string parteDisegno = it->second.destinazione;
        ParteXml dd;
        Carica(parteDisegno, dd);
        pugi::xml_node grafico = dd.find_node([](pugi::xml_node n) { return E(n, "chart") && Attributo(n, "id"); });
        auto relDisegno = LeggiRelazioni(Relazioni_(parteDisegno), Cartella_(parteDisegno));
        auto g = relDisegno.find(Attributo(grafico, "id").as_string());
        if (!grafico || g == relDisegno.end() || !zip_.Contiene(g->second.destinazione)) return;
        const std::string xmlGrafico = LeggiParte(g->second.destinazione);
        consumo_.Nodi(xmlGrafico);
        LeggiGrafico(xmlGrafico, f, percorso_);
    }
};

} // namespace

LimitiLettura& LimitiInVigore() {
    static LimitiLettura limiti;
    return limiti;
}

void LeggiXlsx(const std::string& percorso, Cartella& c) {
    Lettore(percorso, c).Leggi();
    // Whoever calculated it last, and in whichever mode, its results are the
    // formulas' only until it recalculates.
    c.comeSalvata = true;
}

} // namespace spreadsheet::dettaglio
