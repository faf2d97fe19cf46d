// libFuzzer target for the workbook reader, fed parts inside a sound package: the
// input is one or more chunks separated by NUL bytes, each a byte that chooses a
// part of a workbook written by the host (modulo their number) followed by the
// text that takes its place. The zip layer stays sound, so the fuzzer's time
// goes to the XML of the parts. The same checks as for whole files hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ProvaCartella.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Zip.h"

namespace {

using Parti = std::vector<std::pair<std::string, std::string>>;

// A workbook with one of everything the reader knows: texts that need escapes,
// every kind of value, formulas, formats, names of the workbook and of a sheet,
// and a chart sheet.
Parti PartiDiBase() {
    using namespace spreadsheet;
    auto app = Application::Nuova();
    auto wb = app.Workbooks().Add();
    auto ws = wb.Worksheets().Add("It's");
    ws.Range("A1").Value(1.5);
    ws.Range("A2").Value("_x0041_ a\r\nb 😀 velocità");
    ws.Range("A3").Value(true);
    ws.Range("A4").Value(ErroreCella::NonDisp);
    ws.Range("B1").Formula("=A1*2+passo");
    ws.Range("B2").Formula("=IF(A3,\"sì\",\"no\")&A2");
    ws.Range("B3").Formula("=SUM(A1:A4)/legge");
    ws.Range("C1").Font().Bold(true);
    ws.Range("C1").Font().ColorIndex(3);
    ws.Range("C2").Interior().ColorIndex(8);
    ws.Range("C3:E9").Formula("=$A$1+C1");
    ws.Select();
    ws.Range("K9:L20,N3").Select();
    wb.Names().Add("legge", "='It''s'!$A$1");
    auto& c = *wb.Dati();
    c.nomi.push_back({"passo", "='It''s'!$A$1", c.TrovaFoglio("It's")});
    wb.Charts().Add("Profili camma");
    Chart ch = wb.Charts("Profili camma");
    ch.Axes(1).MinimumScale(-200);
    ch.Axes(2).MajorUnit(25);
    return dettaglio::PartiXlsx(c, false);
}

const Parti& Base() {
    static const Parti base = PartiDiBase();
    return base;
}

// The seeds: each part as the host writes it, one file each.
void ScriviSemi(const std::string& cartella) {
    for (std::size_t i = 0; i < Base().size(); ++i) {
        std::ofstream f(cartella + "/parte" + std::to_string(i), std::ios::binary);
        f.put(char(i));
        f << Base()[i].second;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prova::LimitiPerIlFuzzer();
    if (const char* semi = std::getenv("ROTAVIA_FUZZ_SEMI")) {
        ScriviSemi(semi);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    Parti parti = Base();
    const std::string ingresso(reinterpret_cast<const char*>(dati), dimensione);
    for (std::size_t inizio = 0; inizio < ingresso.size();) {
        std::size_t fine = ingresso.find('\0', inizio + 1);
        if (fine == std::string::npos) fine = ingresso.size();
        const std::size_t scelta = static_cast<unsigned char>(ingresso[inizio]) % parti.size();
        parti[scelta].second = ingresso.substr(inizio + 1, fine - inizio - 1);
        inizio = fine + 1;
    }
    const std::string file = prova::FileDiProva("parti.xlsx");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << spreadsheet::dettaglio::ComponiArchivio(parti);
    prova::ProvaCartella(file);
    return 0;
}
