// The files that the cells of a run name, judged before the run deletes, clears
// or writes anything: the header and footer it reads into the NC program and the
// outputs it writes, each by the rule of cell paths, then the outputs against one
// another and against the workbook itself. Two files of one run under one name
// would leave only the last one there, and an output under the workbook's name
// would be replaced by the saved workbook: either way a file the run wrote is
// lost without a word.
#include <filesystem>
#include <sys/stat.h>
#include <vector>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ImpostazioniUtente.h"

namespace fs = std::filesystem;

namespace ModPrincipale {
namespace {

// An output as the run names it: the cell that names it (whose empty text gives
// the default name) and its path.
struct UscitaNominata {
    const char* cella;
    std::string percorso;
};

// Where a name lands: its folder, links followed (by device and inode where the
// folder exists), and the name itself, which the run's rename replaces whatever
// it is (a link there included).
struct Destinazione {
    bool cartellaEsiste = false;
    dev_t dispositivo{};
    ino_t inode{};
    std::string cartella, nome;
};

Destinazione DestinazioneDi(const std::string& percorso) {
    const fs::path p(percorso);
    Destinazione d;
    d.nome = p.filename().string();
    fs::path cartella = p.parent_path();
    if (cartella.empty()) cartella = ".";
    std::error_code errore;
    const fs::path reale = fs::weakly_canonical(cartella, errore);
    d.cartella = errore ? fs::absolute(cartella, errore).lexically_normal().string() : reale.string();
    struct stat s{};
    if (::stat(cartella.c_str(), &s) == 0 && S_ISDIR(s.st_mode)) {
        d.cartellaEsiste = true;
        d.dispositivo = s.st_dev;
        d.inode = s.st_ino;
    }
    return d;
}

bool StessoNome(const Destinazione& a, const Destinazione& b) {
    // "." and ".." name no file: the run refuses them where it opens the output.
    if (a.nome.empty() || a.nome == "." || a.nome == ".." || a.nome != b.nome) return false;
    if (a.cartellaEsiste && b.cartellaEsiste) return a.dispositivo == b.dispositivo && a.inode == b.inode;
    return a.cartella == b.cartella;
}

// The outputs of the cam type that cells name (or whose empty cells give their
// default names), in the order of their cells.
std::vector<UscitaNominata> UsciteScritte(const spreadsheet::Application& app, int tipo, const std::string& nc,
                                          const std::string& dxf) {
    std::vector<UscitaNominata> uscite;
    if (tipo == 7) {
        // A developed cam's development and macro are named by B10 and B13 alone.
        const std::string sviluppo = LeggiPercorso(app, "B10");
        if (!sviluppo.empty()) uscite.push_back({"B10", sviluppo});
    }
    if (tipo == 8) uscite.push_back({"B10", NomePuntiLineare(app)});
    if (tipo == 5 || tipo == 7 || tipo == 8) uscite.push_back({"B11", dxf});
    if (tipo == 2 || (tipo >= 5 && tipo <= 8)) uscite.push_back({"B12", nc});
    if (tipo == 7) {
        const std::string macro = LeggiPercorso(app, "B13");
        if (!macro.empty()) uscite.push_back({"B13", macro});
    }
    return uscite;
}

} // namespace

std::string NomeProgrammaNC(const spreadsheet::Application& app) {
    const std::string nome = LeggiPercorso(app, "B12");
    if (!nome.empty()) return nome;
    const bool dat = ImpostazioniUtente::VarianteCliente == ImpostazioniUtente::Variante::Fenwaldo;
    return NomeFileUscita(app.ActiveWorkbook().FullName(), dat ? ".nc.dat" : ".nc");
}

std::string NomeDxf(const spreadsheet::Application& app) {
    const std::string nome = LeggiPercorso(app, "B11");
    return nome.empty() ? NomeFileUscita(app.ActiveWorkbook().FullName(), ".dxf") : nome;
}

std::string NomePuntiLineare(const spreadsheet::Application& app) {
    const ValoreCella b10 = LeggiTenuto(app, "B10");
    if (b10.Vuoto()) return NomeFileUscita(app.ActiveWorkbook().FullName(), ".txt");
    return PercorsoDaCella(app, "B10", b10.Testo());
}

void ControllaCelleFile(const spreadsheet::Application& app, int tipo) {
    // Every type reads these cells, in this order; the header and footer are judged
    // by their names alone, by the same rule as the outputs'.
    const std::string nc = NomeProgrammaNC(app);
    LeggiPercorsoTenuto(app, "B14");
    LeggiPercorsoTenuto(app, "B15");
    const std::string dxf = NomeDxf(app);
    const std::vector<UscitaNominata> uscite = UsciteScritte(app, tipo, nc, dxf);
    std::vector<Destinazione> destinazioni;
    for (const UscitaNominata& u : uscite) destinazioni.push_back(DestinazioneDi(u.percorso));
    for (std::size_t i = 0; i < uscite.size(); ++i) {
        for (std::size_t j = i + 1; j < uscite.size(); ++j) {
            if (StessoNome(destinazioni[i], destinazioni[j]))
                RifiutaCalcolo("Calcolo non eseguito: due file della corsa con lo stesso nome",
                               std::string(uscite[i].cella) + ", " + uscite[j].cella + ": " + uscite[j].percorso);
        }
    }
    // A workbook never saved has no file of its own yet.
    const std::string cartella = app.ActiveWorkbook().FullName();
    if (cartella.find('/') == std::string::npos) return;
    const Destinazione propria = DestinazioneDi(cartella);
    for (std::size_t i = 0; i < uscite.size(); ++i) {
        if (StessoNome(destinazioni[i], propria))
            RifiutaCalcolo("Calcolo non eseguito: un file della corsa con il nome della cartella",
                           std::string(uscite[i].cella) + ": " + uscite[i].percorso);
    }
}

} // namespace ModPrincipale
