// Writing a workbook file: the parts are composed as text (a large sheet is
// written straight into its buffer), zipped in memory, then written beside the
// old file and renamed over it.
#include <charconv>
#include <map>
#include <unordered_map>


#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/GraficoXml.h"
#include "platform/spreadsheet/Xlsx.h"
#include "platform/spreadsheet/XmlTesto.h"
#include "platform/spreadsheet/Zip.h"

namespace spreadsheet::dettaglio {

namespace {

constexpr const char* Intestazione = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* NsMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* NsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* NsPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";

// Runs t through AggiungiTestoXml into a fresh string, for places that need the result as a value
// rather than appended in place, such as sheet names, defined names and relationship targets.
std::string Esc(std::string_view t) {
    std::string s;
    AggiungiTestoXml(s, t);
    return s;
}

// The host's colour index n is entry n + 7 of the file format's indexed colours.
int IndiceFile(int colorIndex) { return colorIndex + 7; }

// Distinct cell formats: index 0 is the default.
struct Stili {
    // The position in formati is the cellXfs index written as the s attribute of a cell; entry 0
    // is a default-constructed Stile.
    std::vector<Stile> formati{Stile{}};
    // Maps (bold, font colour) to a font id. The seeded key takes id 0, so each new key gets the
    // map's size as its id and ids stay dense from 0.
    std::map<std::pair<bool, int>, int> caratteri{{{false, xlColorIndexAutomatic}, 0}};
    std::map<int, int> riempimenti;  // colour index of a solid fill -> fill id (0 none, 1 gray125)

    // Linear search over the distinct formats, so each non-default cell costs time proportional to
    // how many formats exist. A new format is appended and registers its font and, if solid, its
    // fill, so the at() lookups in Xml find them. Example: the first new format gets index 1, and
    // if its font key is new that font gets id 1.
    int Indice(const Stile& s) {
        for (std::size_t i = 0; i < formati.size(); ++i)
            if (formati[i] == s) return int(i);
        formati.push_back(s);
        // try_emplace keeps the existing id when two formats share a font, so one font element
        // serves both.
        caratteri.try_emplace({s.grassetto, s.coloreCarattere}, int(caratteri.size()));
        // Fill ids start after the two fixed fills: the first solid colour gets 2, the next
        // distinct one 3, and a repeated colour keeps its id.
        if (s.motivo == xlPatternSolid) riempimenti.try_emplace(s.coloreInterno, int(riempimenti.size()) + 2);
        return int(formati.size() - 1);
    }

    std::string Xml() const {
        std::string x = Intestazione;
        x += "<styleSheet xmlns=\"";
        x += NsMain;
        x += "\">";
        // The maps are ordered by key, not id, so they are inverted into vectors indexed by id;
        // font elements must appear in id order because fontId is a position in that list.
        std::vector<std::pair<bool, int>> perId(caratteri.size());
        for (const auto& [k, id] : caratteri) perId[id] = k;
        x += "<fonts count=\"" + std::to_string(perId.size()) + "\">";
        for (const auto& [grassetto, colore] : perId) {
            x += "<font>";
            if (grassetto) x += "<b/>";
            x += "<sz val=\"11\"/>";
            // An automatic font colour writes no color element.
            if (colore != xlColorIndexAutomatic) x += "<color indexed=\"" + std::to_string(IndiceFile(colore)) + "\"/>";
            x += "<name val=\"Calibri\"/><family val=\"2\"/></font>";
        }
        x += "</fonts>";
        std::vector<int> riempimentiPerId(riempimenti.size());
        // Subtracting 2 maps fill ids back to vector slots, because ids 0 and 1 are the fixed
        // fills written next.
        for (const auto& [colore, id] : riempimenti) riempimentiPerId[id - 2] = colore;
        x += "<fills count=\"" + std::to_string(riempimenti.size() + 2) + "\">";
        x += "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
        for (int colore : riempimentiPerId) {
            x += "<fill><patternFill patternType=\"solid\">";
            // A solid fill whose colour is xlColorIndexNone gets no fgColor element.
            if (colore != xlColorIndexNone) x += "<fgColor indexed=\"" + std::to_string(IndiceFile(colore)) + "\"/>";
            x += "<bgColor indexed=\"64\"/></patternFill></fill>";
        }
        x += "</fills>";
        x += "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>";
        x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
        x += "<cellXfs count=\"" + std::to_string(formati.size()) + "\">";
        for (const Stile& s : formati) {
            // Every format appended by Indice registered its font key, and its fill key if solid,
            // before this lookup runs.
            int font = caratteri.at({s.grassetto, s.coloreCarattere});
            int fill = s.motivo == xlPatternSolid ? riempimenti.at(s.coloreInterno) : 0;
            x += "<xf numFmtId=\"0\" fontId=\"" + std::to_string(font) + "\" fillId=\"" + std::to_string(fill) +
                 "\" borderId=\"0\" xfId=\"0\"";
            // The apply flags are written only when the id is non-zero, so a format using font 0
            // or fill 0 carries neither flag.
            if (font) x += " applyFont=\"1\"";
            if (fill) x += " applyFill=\"1\"";
            x += "/>";
        }
        x += "</cellXfs>";
        x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
        x += "</styleSheet>";
        return x;
    }
};

struct TestiCondivisi {
    std::unordered_map<std::string, int> indice;
    // The pointers refer to keys stored in indice. Unordered_map rehashing keeps element
    // addresses, so they stay valid while entries are only added.
    std::vector<const std::string*> ordine;

    int Indice(const std::string& t) {
        // A string seen before returns its first index. Example: "a", "b", "a" give 0, 1, 0.
        auto [it, nuovo] = indice.try_emplace(t, int(ordine.size()));
        if (nuovo) ordine.push_back(&it->first);
        return it->second;
    }

    std::string Xml() const {
        std::string x = Intestazione;
        x += "<sst xmlns=\"";
        x += NsMain;
        // Both counts are the number of distinct strings, since repeated uses are not tallied.
        x += "\" count=\"" + std::to_string(ordine.size()) + "\" uniqueCount=\"" + std::to_string(ordine.size()) + "\">";
        for (const std::string* t : ordine) {
            // Preserve mode is requested for a leading or trailing space, a newline or a tab; an
            // empty string gets a plain t element.
            bool spazi = !t->empty() && (t->front() == ' ' || t->back() == ' ' || t->find('\n') != std::string::npos ||
                                         t->find('\t') != std::string::npos);
            x += spazi ? "<si><t xml:space=\"preserve\">" : "<si><t>";
            AggiungiTestoXml(x, *t);
            x += "</t></si>";
        }
        x += "</sst>";
        return x;
    }
};

// Joins the rectangle addresses with single spaces, so three areas give three addresses separated
// by two spaces.
std::string Aree(const std::vector<Rettangolo>& aree) {
    std::string s;
    for (const Rettangolo& r : aree) {
        if (!s.empty()) s += ' ';
        s += IndirizzoRettangolo(r);
    }
    return s;
}

// Copies without any bound. The caller must size the buffer for everything it writes, and the
// return value is the next free position.
char* Copia(char* p, std::string_view testo) {
    for (char ch : testo) *p++ = ch;
    return p;
}

// Besides returning the sheet XML, this fills stili and testi, so it must run for every sheet
// before their Xml methods are called.
std::string XmlFoglio(const Foglio& f, bool attivo, Stili& stili, TestiCondivisi& testi) {
    std::string x = Intestazione;
    x += "<worksheet xmlns=\"";
    x += NsMain;
    x += "\" xmlns:r=\"";
    x += NsRel;
    x += "\">";
    x += "<dimension ref=\"" + IndirizzoRettangolo(f.AreaUsata()) + "\"/>";
    x += "<sheetViews><sheetView workbookViewId=\"0\"";
    if (attivo) x += " tabSelected=\"1\"";
    // front() requires the selection to hold at least one rectangle; the first one supplies the
    // active cell.
    const Rettangolo& primo = f.selezione.front();
    x += "><selection activeCell=\"" + IndirizzoCella(primo.riga1, primo.colonna1) + "\" sqref=\"" + Aree(f.selezione) +
         "\"/></sheetView></sheetViews>";
    x += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    // Reserves about 48 bytes per cell up front, so a large sheet is appended without repeated
    // reallocation.
    x.reserve(x.size() + f.NumeroCelle() * 48);
    x += "<sheetData>";
    // Rows are numbered from 1, so 0 means no row element is open yet.
    long rigaAperta = 0;
    // A row element is closed when a cell of another row arrives and is never reopened, so cells
    // of one row must arrive consecutively.
    f.PerOgniCella(Rettangolo{1, 1, MaxRighe, MaxColonne}, [&](Chiave k, const Valore& v, const Stile& stile,
                                                               const formule::Formula* formula) {
        long riga = RigaDi(k);
        // The tags of a row and a cell are put together here and appended at once:
        // a result table has millions of cells.
        char tag[96];
        char* p = tag;
        if (riga != rigaAperta) {
            if (rigaAperta) p = Copia(p, "</row>");
            p = Copia(p, "<row r=\"");
            // Leaves up to 16 characters for the row number in the fixed buffer.
            p = std::to_chars(p, p + 16, riga).ptr;
            p = Copia(p, "\">");
            rigaAperta = riga;
        }
        p = Copia(p, "<c r=\"");
        p = ScriviLettereColonna(p, ColonnaDi(k));
        p = std::to_chars(p, p + 16, riga).ptr;
        *p++ = '"';
        // Fast path: a plain number with the default style and no formula is written entirely in
        // the local buffer and appended once.
        if (!formula && stile.Predefinito() && v.IsNumero()) {
            p = Copia(p, "><v>");
            p = ScriviNumeroXml(p, v.Numero());
            p = Copia(p, "</v></c>");
            x.append(tag, std::size_t(p - tag));
            return;
        }
        // Otherwise the buffer, which ends after the closing quote of the r attribute, is flushed,
        // and the remaining attributes and content are appended directly.
        x.append(tag, std::size_t(p - tag));
        if (!stile.Predefinito()) x += " s=\"" + std::to_string(stili.Indice(stile)) + "\"";
        if (formula) {
            // The t attribute describes the cached result of the formula; numeric and empty
            // results omit it.
            switch (v.TipoValore()) {
            case Valore::Tipo::Testo: x += " t=\"str\""; break;
            case Valore::Tipo::Booleano: x += " t=\"b\""; break;
            case Valore::Tipo::Errore: x += " t=\"e\""; break;
            default: break;
            }
            x += "><f>";
            // Drops the first character of the stored formula text before writing it.
            AggiungiTestoXml(x, std::string_view(formula->testo).substr(1));
            x += "</f>";
            switch (v.TipoValore()) {
            case Valore::Tipo::Numero: x += "<v>"; AggiungiNumeroXml(x, v.Numero()); x += "</v>"; break;
            case Valore::Tipo::Testo: x += "<v>"; AggiungiTestoXml(x, v.Testo()); x += "</v>"; break;
            case Valore::Tipo::Booleano: x += v.Booleano() ? "<v>1</v>" : "<v>0</v>"; break;
            case Valore::Tipo::Errore: x += "<v>" + TestoErrore(v.Errore()) + "</v>"; break;
            // An empty cached result writes the formula with no v element.
            case Valore::Tipo::Vuoto: break;
            }
            x += "</c>";
            return;
        }
        switch (v.TipoValore()) {
        // An empty cell reaches here only when it has a style, and it becomes a self-closing c
        // that keeps that style.
        case Valore::Tipo::Vuoto: x += "/>"; break;
        case Valore::Tipo::Numero: x += "><v>"; AggiungiNumeroXml(x, v.Numero()); x += "</v></c>"; break;
        // Text values are stored once in the shared string table, and the cell holds only their
        // index.
        case Valore::Tipo::Testo: x += " t=\"s\"><v>" + std::to_string(testi.Indice(v.Testo())) + "</v></c>"; break;
        case Valore::Tipo::Booleano: x += v.Booleano() ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>"; break;
        case Valore::Tipo::Errore: x += " t=\"e\"><v>" + TestoErrore(v.Errore()) + "</v></c>"; break;
        }
    });
    // Closes the last row only if some cell opened one; a sheet with no cells gets an empty
    // sheetData.
    if (rigaAperta) x += "</row>";
    x += "</sheetData>";
    x += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
    x += "</worksheet>";
    return x;
}

// The drawing is referenced as rId1, which matches the single relationship PartiXlsx writes for
// each chart sheet.
std::string XmlFoglioGrafico(bool attivo) {
    std::string x = Intestazione;
    x += "<chartsheet xmlns=\"";
    x += NsMain;
    x += "\" xmlns:r=\"";
    x += NsRel;
    x += "\"><sheetPr/><sheetViews><sheetView";
    if (attivo) x += " tabSelected=\"1\"";
    x += " zoomToFit=\"1\" workbookViewId=\"0\"/></sheetViews><drawing r:id=\"rId1\"/></chartsheet>";
    return x;
}

// Every drawing is identical and points at its chart through rId1; the chart it reaches is chosen
// by that drawing's own relationship part.
std::string XmlDisegno() {
    std::string x = Intestazione;
    x += "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"9294091\" cy=\"6068291\"/>"
         "<xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"2\" name=\"Chart 1\"/>"
         "<xdr:cNvGraphicFramePr><a:graphicFrameLocks noGrp=\"1\"/></xdr:cNvGraphicFramePr></xdr:nvGraphicFramePr>"
         "<xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm>"
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
         "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId1\"/>"
         "</a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:absoluteAnchor></xdr:wsDr>";
    return x;
}

// Ids are rId1, rId2 and so on, in list order. PartiXlsx relies on this to know a sheet's id
// before adding its relationship.
std::string Relazioni(const std::vector<std::pair<std::string, std::string>>& tipoDestinazione) {
    std::string x = Intestazione;
    x += "<Relationships xmlns=\"";
    x += NsPkgRel;
    x += "\">";
    int id = 1;
    for (const auto& [tipo, destinazione] : tipoDestinazione) {
        x += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + tipo + "\" Target=\"" + Esc(destinazione) +
             "\"/>";
    }
    x += "</Relationships>";
    return x;
}

// Relationship type URIs are formed by appending a name such as worksheet or styles to this
// prefix.
const std::string TipoRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

} // namespace

// Returns name and content pairs in archive order: content types, package and workbook
// relationships, the workbook, the sheet parts, then styles and shared strings. The modello flag
// selects the template content type for the workbook part.
std::vector<std::pair<std::string, std::string>> PartiXlsx(const Cartella& c, bool modello) {
    Stili stili;
    TestiCondivisi testi;
    std::vector<std::pair<std::string, std::string>> parti;  // sheets, charts... (after the fixed parts)
    std::string tipiContenuto = Intestazione;
    tipiContenuto += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    tipiContenuto += std::string("<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.") +
                     (modello ? "template.main+xml" : "sheet.main+xml") + "\"/>";
    std::vector<std::pair<std::string, std::string>> relCartella;
    std::string fogliXml;
    int numeroFoglio = 0, numeroGrafico = 0;
    for (std::size_t i = 0; i < c.fogli.size(); ++i) {
        const Foglio& f = *c.fogli[i];
        // foglioAttivo is a sheet position, written both as tabSelected on that sheet and as
        // activeTab.
        bool attivo = i == c.foglioAttivo;
        // The id is taken before the relationship is added, so size + 1 equals the number
        // Relazioni will give it. Example: with two entries already, the third sheet gets rId3.
        std::string rid = "rId" + std::to_string(relCartella.size() + 1);
        // sheetId counts all sheets, while worksheet and chart files are numbered separately.
        // Example: worksheet, chart, worksheet give sheet1.xml, chartsheets/sheet1.xml and
        // sheet2.xml with sheetIds 1, 2 and 3.
        fogliXml += "<sheet name=\"" + Esc(f.nome) + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + rid + "\"/>";
        if (!f.grafico) {
            std::string nome = "worksheets/sheet" + std::to_string(++numeroFoglio) + ".xml";
            relCartella.emplace_back(TipoRel + "worksheet", nome);
            parti.emplace_back("xl/" + nome, XmlFoglio(f, attivo, stili, testi));
            tipiContenuto += "<Override PartName=\"/xl/" + nome +
                             "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        } else {
            std::string n = std::to_string(++numeroGrafico);
            std::string nome = "chartsheets/sheet" + n + ".xml";
            relCartella.emplace_back(TipoRel + "chartsheet", nome);
            parti.emplace_back("xl/" + nome, XmlFoglioGrafico(attivo));
            parti.emplace_back("xl/chartsheets/_rels/sheet" + n + ".xml.rels",
                               Relazioni({{TipoRel + "drawing", "../drawings/drawing" + n + ".xml"}}));
            parti.emplace_back("xl/drawings/drawing" + n + ".xml", XmlDisegno());
            parti.emplace_back("xl/drawings/_rels/drawing" + n + ".xml.rels",
                               Relazioni({{TipoRel + "chart", "../charts/chart" + n + ".xml"}}));
            parti.emplace_back("xl/charts/chart" + n + ".xml", XmlGrafico(f));
            tipiContenuto += "<Override PartName=\"/xl/" + nome +
                             "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml\"/>";
            tipiContenuto += "<Override PartName=\"/xl/drawings/drawing" + n +
                             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
            tipiContenuto += "<Override PartName=\"/xl/charts/chart" + n +
                             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/>";
        }
    }
    // Styles and shared strings are added after all sheets, so the sheet relationships keep ids
    // rId1 to rIdn.
    relCartella.emplace_back(TipoRel + "styles", "styles.xml");
    relCartella.emplace_back(TipoRel + "sharedStrings", "sharedStrings.xml");
    tipiContenuto += "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                     "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                     "</Types>";

    std::string cartellaXml = Intestazione;
    cartellaXml += "<workbook xmlns=\"";
    cartellaXml += NsMain;
    cartellaXml += "\" xmlns:r=\"";
    cartellaXml += NsRel;
    cartellaXml += "\"><workbookPr/><bookViews><workbookView activeTab=\"" + std::to_string(c.foglioAttivo) +
                   "\"/></bookViews><sheets>" + fogliXml + "</sheets>";
    if (!c.nomi.empty()) {
        cartellaXml += "<definedNames>";
        for (const VoceNome& n : c.nomi) {
            cartellaXml += "<definedName name=\"" + Esc(n.nome) + "\"";
            // localSheetId is the position of the sheet whose pointer matches n.foglio; a null
            // foglio skips the loop and leaves the name workbook-wide.
            for (std::size_t i = 0; n.foglio && i < c.fogli.size(); ++i)
                if (c.fogli[i].get() == n.foglio) cartellaXml += " localSheetId=\"" + std::to_string(i) + "\"";
            cartellaXml += ">";
            // A leading '=' is stripped if present, and other references are written whole.
            AggiungiTestoXml(cartellaXml, std::string_view(n.riferimento).substr(n.riferimento.starts_with("=") ? 1 : 0));
            cartellaXml += "</definedName>";
        }
        cartellaXml += "</definedNames>";
    }
    cartellaXml += "<calcPr calcId=\"191029\"";
    // fullPrecision="0" is written only when precisioneVisualizzata is set.
    if (c.precisioneVisualizzata) cartellaXml += " fullPrecision=\"0\"";
    cartellaXml += "/></workbook>";

    std::vector<std::pair<std::string, std::string>> voci;
    voci.emplace_back("[Content_Types].xml", tipiContenuto);
    voci.emplace_back("_rels/.rels", Relazioni({{TipoRel + "officeDocument", "xl/workbook.xml"}}));
    voci.emplace_back("xl/workbook.xml", cartellaXml);
    voci.emplace_back("xl/_rels/workbook.xml.rels", Relazioni(relCartella));
    // The sheet and chart parts are moved in after the fixed parts, keeping the order in which the
    // sheets were visited.
    for (auto& p : parti) voci.push_back(std::move(p));
    // These come last because only now has every XmlFoglio call finished adding to stili and
    // testi.
    voci.emplace_back("xl/styles.xml", stili.Xml());
    voci.emplace_back("xl/sharedStrings.xml", testi.Xml());
    return voci;
}

std::string ArchivioXlsx(const Cartella& c, bool modello) { return ComponiArchivio(PartiXlsx(c, modello)); }

void ScriviXlsx(const Cartella& c, const std::string& percorso, bool seguiCollegamenti) {
    // Takes the last five characters, lowercased, so "Book.XLTX" yields ".xltx" and is written as
    // a template; a path shorter than five characters gives an empty extension and an ordinary
    // workbook.
    std::string estensione = percorso.size() >= 5 ? percorso.substr(percorso.size() - 5) : "";
    for (char& ch : estensione) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    // seguiCollegamenti is passed straight through to ScriviFileSicuro along with the zipped
    // archive.
    ScriviFileSicuro(percorso, ArchivioXlsx(c, estensione == ".xltx"), seguiCollegamenti);
}

} // namespace spreadsheet::dettaglio
