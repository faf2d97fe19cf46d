#pragma once
// Workbook files written part by part, as another program (or a damaged disk, or
// someone who means harm) may write them: a sound package whose parts a test
// replaces or changes.
#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/Zip.h"

struct Pacchetto {
    // The sheets in order: the name as the attribute holds it (escaped), and the
    // content of its <sheetData>.
    std::vector<std::pair<std::string, std::string>> fogli{{"Foglio1", ""}};
    std::vector<std::string> testi;   // the shared texts, as the content of each <si>
    std::string nomi;                 // the content of <definedNames>
    std::map<std::string, std::string> altreParti;  // added or put in place of the parts made here

    std::map<std::string, std::string> Parti() const {
        const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        const std::string nsr = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
        const std::string tipoRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        std::map<std::string, std::string> p;
        p["[Content_Types].xml"] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
        p["_rels/.rels"] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + tipoRel + "officeDocument\" Target=\"xl/workbook.xml\"/>"
            "</Relationships>";
        std::string fogliXml, relazioni;
        for (std::size_t i = 0; i < fogli.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            fogliXml += "<sheet name=\"" + fogli[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            relazioni += "<Relationship Id=\"rId" + n + "\" Type=\"" + tipoRel + "worksheet\" Target=\"worksheets/sheet" +
                         n + ".xml\"/>";
            p["xl/worksheets/sheet" + n + ".xml"] =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns + "><sheetData>" + fogli[i].second +
                "</sheetData></worksheet>";
        }
        relazioni += "<Relationship Id=\"rIdT\" Type=\"" + tipoRel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        p["xl/workbook.xml"] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + " " + nsr + "><sheets>" +
                               fogliXml + "</sheets>" + (nomi.empty() ? "" : "<definedNames>" + nomi + "</definedNames>") +
                               "</workbook>";
        p["xl/_rels/workbook.xml.rels"] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relazioni +
            "</Relationships>";
        std::string sst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst " + ns + ">";
        for (const std::string& t : testi) sst += "<si>" + t + "</si>";
        p["xl/sharedStrings.xml"] = sst + "</sst>";
        for (const auto& [nome, testo] : altreParti) p[nome] = testo;
        return p;
    }

    std::string Archivio() const { return Archivio(Parti()); }

    static std::string Archivio(std::map<std::string, std::string> parti) {
        std::vector<std::pair<std::string, std::string>> voci;
        for (auto& [nome, testo] : parti) voci.emplace_back(nome, std::move(testo));
        return spreadsheet::dettaglio::ComponiArchivio(voci);
    }
};
