#include "platform/spreadsheet/GraficoXml.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include <sstream>

#include <pugixml.hpp>

#include "platform/spreadsheet/Comune.h"
#include "platform/spreadsheet/XmlTesto.h"

namespace spreadsheet::dettaglio {

namespace {

// Chart parts may use any prefix for their namespace: elements are matched by
// their local name.
const char* Locale(const char* nome) {
    const char* dueP = std::strchr(nome, ':');
    return dueP ? dueP + 1 : nome;
}

std::string Prefisso(pugi::xml_node n) {
    std::string nome = n.name();
    std::size_t p = nome.find(':');
    return p == std::string::npos ? std::string() : nome.substr(0, p + 1);
}

pugi::xml_node Figlio(pugi::xml_node n, const char* locale) {
    for (pugi::xml_node c : n.children())
        if (std::strcmp(Locale(c.name()), locale) == 0) return c;
    return {};
}

pugi::xml_node Discendente(pugi::xml_node n, const char* locale) {
    return n.find_node([locale](pugi::xml_node x) { return std::strcmp(Locale(x.name()), locale) == 0; });
}

bool Asse(pugi::xml_node n) {
    const char* l = Locale(n.name());
    return !std::strcmp(l, "valAx") || !std::strcmp(l, "catAx") || !std::strcmp(l, "dateAx");
}

// The category (x) axis and the value (y) axis: the chart group names its
// axes in that order (for an XY chart both are value axes). A chart without a
// group that says so takes its axes in the order they come.
void TrovaAssi(pugi::xml_node areaGrafico, pugi::xml_node out[2]) {
    out[0] = out[1] = pugi::xml_node();
    std::vector<pugi::xml_node> assi;
    std::vector<std::string> idGruppo;
    for (pugi::xml_node c : areaGrafico.children()) {
        std::string l = Locale(c.name());
        if (Asse(c)) {
            assi.push_back(c);
        } else if (idGruppo.empty() && l.size() > 5 && l.ends_with("Chart")) {
            for (pugi::xml_node id : c.children())
                if (!std::strcmp(Locale(id.name()), "axId")) idGruppo.push_back(id.attribute("val").as_string());
        }
    }
    for (std::size_t i = 0; i < 2 && i < idGruppo.size(); ++i)
        for (pugi::xml_node a : assi)
            if (idGruppo[i] == Figlio(a, "axId").attribute("val").as_string()) out[i] = a;
    if (out[0] && out[1]) return;
    out[0] = assi.size() > 0 ? assi[0] : pugi::xml_node();
    out[1] = assi.size() > 1 ? assi[1] : pugi::xml_node();
}

std::optional<double> Numero(pugi::xml_node n) {
    if (!n) return std::nullopt;
    double v = 0;
    if (!LeggiNumeroXml(n.attribute("val").as_string(), v)) return std::nullopt;
    return v;
}

// Sets (or removes) the element with the given local name under padre, placed
// before the first of the elements that the schema puts after it.
void Imposta(pugi::xml_node padre, const char* locale, std::optional<double> v, std::initializer_list<const char*> dopo) {
    if (pugi::xml_node vecchio = Figlio(padre, locale)) padre.remove_child(vecchio);
    if (!v) return;
    pugi::xml_node prima;
    for (pugi::xml_node c : padre.children()) {
        for (const char* d : dopo)
            if (!std::strcmp(Locale(c.name()), d)) { prima = c; break; }
        if (prima) break;
    }
    std::string nome = Prefisso(padre) + locale;
    pugi::xml_node n = prima ? padre.insert_child_before(nome.c_str(), prima) : padre.append_child(nome.c_str());
    n.append_attribute("val") = NumeroXml(*v).c_str();
}

void ScriviAsse(pugi::xml_node asse, const dettaglio::Asse& a) {
    std::string p = Prefisso(asse);
    pugi::xml_node scala = Figlio(asse, "scaling");
    if (!scala) {
        pugi::xml_node id = Figlio(asse, "axId");
        scala = id ? asse.insert_child_after((p + "scaling").c_str(), id) : asse.prepend_child((p + "scaling").c_str());
    }
    // Inside the scaling the order is logBase, orientation, max, min.
    Imposta(scala, "min", a.minimo, {"extLst"});
    Imposta(scala, "max", a.massimo, {"min", "extLst"});
    if (std::strcmp(Locale(asse.name()), "catAx") != 0)
        Imposta(asse, "majorUnit", a.unitaPrincipale, {"minorUnit", "majorTimeUnit", "minorTimeUnit", "dispUnits", "extLst"});
}

std::string AsseNuovo(int id, int incrociato, const char* posizione, const dettaglio::Asse& a) {
    std::string x = "<c:valAx><c:axId val=\"" + std::to_string(id) + "\"/><c:scaling><c:orientation val=\"minMax\"/>";
    if (a.massimo) x += "<c:max val=\"" + NumeroXml(*a.massimo) + "\"/>";
    if (a.minimo) x += "<c:min val=\"" + NumeroXml(*a.minimo) + "\"/>";
    x += "</c:scaling><c:delete val=\"0\"/><c:axPos val=\"";
    x += posizione;
    x += "\"/><c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:majorTickMark val=\"out\"/>"
         "<c:minorTickMark val=\"none\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"" +
         std::to_string(incrociato) + "\"/><c:crosses val=\"autoZero\"/><c:crossBetween val=\"midCat\"/>";
    if (a.unitaPrincipale) x += "<c:majorUnit val=\"" + NumeroXml(*a.unitaPrincipale) + "\"/>";
    x += "</c:valAx>";
    return x;
}

// The line of a series: a solid line of its own colour, written out in full. A
// series that leaves its line to the reader's defaults is drawn by the host but
// not by every other spreadsheet program (some draw no line at all). The drawing
// namespace is declared on the line itself, as a chart read from a file may bind
// it to another prefix or not at all.
std::string XmlLinea(std::size_t indice, const std::string& p) {
    static const char* const colori[] = {"4472C4", "ED7D31", "A5A5A5", "FFC000", "5B9BD5", "70AD47"};
    return "<" + p + "spPr><a:ln xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" w=\"19050\" "
           "cap=\"rnd\"><a:solidFill><a:srgbClr val=\"" + colori[indice % std::size(colori)] +
           "\"/></a:solidFill><a:round/></a:ln></" + p + "spPr>";
}

// One series of an XY chart, its elements named with the given prefix ("c:").
std::string XmlSerie(const SerieGrafico& s, std::size_t indice, const std::string& p) {
    std::string n = std::to_string(indice);
    std::string x = "<" + p + "ser><" + p + "idx val=\"" + n + "\"/><" + p + "order val=\"" + n + "\"/>";
    if (!s.nome.empty()) {
        x += "<" + p + "tx><" + p + "v>";
        AggiungiTestoXml(x, s.nome);
        x += "</" + p + "v></" + p + "tx>";
    }
    x += XmlLinea(indice, p);
    x += "<" + p + "marker><" + p + "symbol val=\"none\"/></" + p + "marker>";
    for (const auto& [elemento, rif] : {std::pair{"xVal", &s.x}, std::pair{"yVal", &s.y}}) {
        if (rif->empty()) continue;
        x += "<" + p + elemento + "><" + p + "numRef><" + p + "f>";
        AggiungiTestoXml(x, *rif);
        x += "</" + p + "f></" + p + "numRef></" + p + elemento + ">";
    }
    x += "<" + p + "smooth val=\"0\"/></" + p + "ser>";
    return x;
}

// The text of a reference or a literal under n (tx, xVal, yVal and the like).
std::string TestoSerie(pugi::xml_node n) {
    if (pugi::xml_node f = Discendente(n, "f")) return f.text().as_string();
    if (pugi::xml_node v = Discendente(n, "v")) return v.text().as_string();
    return {};
}

// The first chart group that holds series.
pugi::xml_node GruppoConSerie(pugi::xml_node areaGrafico) {
    for (pugi::xml_node c : areaGrafico.children()) {
        std::string l = Locale(c.name());
        if (l.size() > 5 && l.ends_with("Chart")) return c;
    }
    return {};
}

// A chart read from a file whose series the program has changed: an XY chart
// gets the new series in place of its own (their formatting goes with them);
// any other kind of chart keeps its series.
void RiscriviSerie(pugi::xml_node areaGrafico, const std::vector<SerieGrafico>& serie) {
    pugi::xml_node gruppo = GruppoConSerie(areaGrafico);
    if (!gruppo || std::strcmp(Locale(gruppo.name()), "scatterChart") != 0) return;
    while (pugi::xml_node vecchia = Figlio(gruppo, "ser")) gruppo.remove_child(vecchia);
    pugi::xml_node dopo;
    for (pugi::xml_node c : gruppo.children()) {
        const char* l = Locale(c.name());
        if (!std::strcmp(l, "dLbls") || !std::strcmp(l, "axId") || !std::strcmp(l, "extLst")) {
            dopo = c;
            break;
        }
    }
    std::string p = Prefisso(gruppo);
    for (std::size_t i = 0; i < serie.size(); ++i) {
        pugi::xml_document frammento;
        std::string testo = XmlSerie(serie[i], i, p);
        if (!frammento.load_buffer(testo.data(), testo.size())) continue;
        pugi::xml_node nuova = frammento.first_child();
        if (dopo) gruppo.insert_copy_before(nuova, dopo);
        else gruppo.append_copy(nuova);
    }
}

} // namespace

std::string XmlGrafico(const Foglio& f) {
    if (!f.xmlGrafico.empty()) {
        pugi::xml_document doc;
        if (doc.load_string(f.xmlGrafico.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            pugi::xml_node area = Discendente(doc, "plotArea");
            pugi::xml_node assi[2];
            TrovaAssi(area, assi);
            for (int i = 0; i < 2; ++i)
                if (assi[i]) ScriviAsse(assi[i], f.assi[i]);
            if (f.serie != f.serieLette) RiscriviSerie(area, f.serie);
            std::ostringstream out;
            doc.save(out, "", pugi::format_raw);
            return out.str();
        }
    }
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<c:chart><c:autoTitleDeleted val=\"1\"/><c:plotArea><c:layout/>"
                    "<c:scatterChart><c:scatterStyle val=\"lineMarker\"/><c:varyColors val=\"0\"/>";
    for (std::size_t i = 0; i < f.serie.size(); ++i) x += XmlSerie(f.serie[i], i, "c:");
    x += "<c:axId val=\"100\"/><c:axId val=\"200\"/></c:scatterChart>";
    x += AsseNuovo(100, 200, "b", f.assi[0]);
    x += AsseNuovo(200, 100, "l", f.assi[1]);
    x += "</c:plotArea>";
    if (!f.serie.empty()) x += "<c:legend><c:legendPos val=\"r\"/><c:overlay val=\"0\"/></c:legend>";
    // The rows past the end of a result table are empty: a gap, not points at 0
    // (the reading when nothing is said) joined to the curve by a line.
    x += "<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/></c:chart></c:chartSpace>";
    return x;
}

void LeggiGrafico(const std::string& xml, Foglio& f, const std::string& percorsoFile) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single) ||
        std::strcmp(Locale(doc.document_element().name()), "chartSpace") != 0)
        ErroreHost("The workbook file \"" + percorsoFile + "\" is damaged: the chart of \"" + f.nome + "\" cannot be read");
    // Links to parts that are not kept (embedded data, drawn shapes) go.
    for (const char* orfano : {"externalData", "userShapes"})
        while (pugi::xml_node n = Discendente(doc, orfano)) n.parent().remove_child(n);
    pugi::xml_node assi[2];
    TrovaAssi(Discendente(doc, "plotArea"), assi);
    f.serie.clear();
    if (pugi::xml_node gruppo = GruppoConSerie(Discendente(doc, "plotArea"))) {
        for (pugi::xml_node c : gruppo.children()) {
            if (std::strcmp(Locale(c.name()), "ser") != 0) continue;
            pugi::xml_node x = Figlio(c, "xVal");
            pugi::xml_node y = Figlio(c, "yVal");
            f.serie.push_back({TestoSerie(Figlio(c, "tx")), TestoSerie(x ? x : Figlio(c, "cat")),
                               TestoSerie(y ? y : Figlio(c, "val"))});
        }
    }
    f.serieLette = f.serie;
    for (int i = 0; i < 2; ++i) {
        if (!assi[i]) continue;
        pugi::xml_node scala = Figlio(assi[i], "scaling");
        f.assi[i].minimo = Numero(Figlio(scala, "min"));
        f.assi[i].massimo = Numero(Figlio(scala, "max"));
        f.assi[i].unitaPrincipale = Numero(Figlio(assi[i], "majorUnit"));
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    f.xmlGrafico = out.str();
}

} // namespace spreadsheet::dettaglio
