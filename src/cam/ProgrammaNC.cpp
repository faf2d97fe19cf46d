// The NC program after the sampling: the post passes over the body and its joining
// with the header and footer files.
#include <array>
#include <string_view>
#include <vector>

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace ModPrincipale {
namespace {

constexpr std::array<char, 6> Assi{'X', 'Y', 'Z', 'A', 'B', 'C'};
constexpr int PrimoNumeroBlocco = 50;

// The value of an axis on a line: the number that follows the first occurrence
// of its (capital) letter, read leniently; false when the line has no such letter.
bool ValoreAsse(const std::string& riga, char asse, double* valore) {
    auto posizione = riga.find(asse);
    if (posizione == std::string::npos) return false;
    *valore = runtime::NumeroIniziale(std::string_view(riga).substr(posizione + 1));
    return true;
}

// A word other than an axis or a number (G, M, F, S, T, N, ...): such a line is a
// command of its own and always stays.
bool HaParolaComando(const std::string& riga) {
    for (char c : riga)
        if (c >= 'D' && c <= 'W') return true;
    return false;
}

std::string SegniSemplificati(const std::string& riga) {
    // Most lines have no two signs in a row, and nothing to simplify.
    bool coppia = false;
    for (std::size_t i = 1; i < riga.size() && !coppia; ++i)
        coppia = (riga[i] == '+' || riga[i] == '-') && (riga[i - 1] == '+' || riga[i - 1] == '-');
    if (!coppia) return riga;
    std::string r = runtime::Sostituisci(riga, "-+", "-");
    r = runtime::Sostituisci(r, "--", "+");
    r = runtime::Sostituisci(r, "+-", "-");
    return runtime::Sostituisci(r, "++", "+");
}

// Drops every line that lies on a straight move of at most one axis between its
// neighbours. The first line and the last two always stay; fewer than three lines
// stay as they are.
std::vector<std::string> SenzaPuntiAllineati(const std::vector<std::string>& righe) {
    const std::size_t n = righe.size();
    if (n < 3) return righe;
    // A line without an axis keeps the value of the line before, except on the
    // first three lines, where it counts as 0.
    std::vector<std::array<double, Assi.size()>> valori(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t a = 0; a < Assi.size(); ++a)
            if (!ValoreAsse(righe[i], Assi[a], &valori[i][a])) valori[i][a] = i < 3 ? 0.0 : valori[i - 1][a];

    std::vector<std::string> tenute{righe[0]};
    std::size_t corrente = 1;
    for (; corrente + 2 < n; ++corrente) {
        if (HaParolaComando(righe[corrente])) {
            tenute.push_back(righe[corrente]);
            continue;
        }
        const auto& p = valori[corrente - 1];
        const auto& c = valori[corrente];
        const auto& s = valori[corrente + 1];
        int assiCheCambiano = 0;
        for (std::size_t a = 0; a < Assi.size(); ++a)
            if (!(p[a] == c[a] && c[a] == s[a])) ++assiCheCambiano;
        if (assiCheCambiano > 1) tenute.push_back(righe[corrente]);
    }
    tenute.push_back(righe[corrente]);
    tenute.push_back(righe[corrente + 1]);
    return tenute;
}

// Two consecutive lines that turn only B: both hold X, Y and B, with the same X
// and Y and another B.
bool SoloB(const std::string& a, const std::string& b) {
    double xa, ya, ba, xb, yb, bb;
    if (!ValoreAsse(a, 'X', &xa) || !ValoreAsse(a, 'Y', &ya) || !ValoreAsse(a, 'B', &ba)) return false;
    if (!ValoreAsse(b, 'X', &xb) || !ValoreAsse(b, 'Y', &yb) || !ValoreAsse(b, 'B', &bb)) return false;
    return xa == xb && ya == yb && ba != bb;
}

// Of every run of lines that turn only B, the first and the last.
std::vector<std::string> SenzaInterniRotazioneB(const std::vector<std::string>& righe) {
    std::vector<std::string> tenute;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        bool interna = i > 0 && i + 1 < righe.size() && SoloB(righe[i - 1], righe[i]) && SoloB(righe[i], righe[i + 1]);
        if (!interna) tenute.push_back(righe[i]);
    }
    return tenute;
}

// Writes the lines into a new file of the working folder named with the letter
// and puts it in the place of the file it was read from, if that is still there.
// Around the lines, the header and footer files are copied when given.
void Riscrivi(const std::string& destinazione, const runtime::IdentitaFile& letto, const std::string& lettera,
              const std::vector<std::string>& righe, const std::string& intestazione = {},
              const std::string& chiusura = {}) {
    runtime::FileProvvisorio nuovo(ModWin32::CartellaLavoro, lettera, ".txt");
    if (!intestazione.empty()) CopiaRighe(intestazione, nuovo);
    // One write for the whole program: a write per line costs a call to the
    // system each, thousands per program.
    std::size_t lunghezza = 0;
    for (const auto& riga : righe) lunghezza += riga.size() + 2;
    std::string testo;
    testo.reserve(lunghezza);
    for (const auto& riga : righe) testo.append(riga).append("\r\n");
    nuovo.Scrivi(testo);
    if (!chiusura.empty()) CopiaRighe(chiusura, nuovo);
    nuovo.Sostituisci(destinazione, &letto);
}

template <class Trasforma>
void Passo(const std::string& corpo, const std::string& lettera, Trasforma trasforma) {
    runtime::IdentitaFile letto = runtime::IdentitaDi(corpo);
    Riscrivi(corpo, letto, lettera, trasforma(LeggiRighe(corpo)));
}

std::string Testo(const spreadsheet::Valore& v) { return v.ComeTesto(); }

} // namespace

void OttimizzaFileNC(const std::string& FileNC) {
    try {
        Passo(FileNC, "d", [](std::vector<std::string> righe) {
            for (auto& riga : righe) riga = SegniSemplificati(riga);
            return righe;
        });
        Passo(FileNC, "b", SenzaPuntiAllineati);
        if (ImpostazioniUtente::VarianteCliente == ImpostazioniUtente::Variante::Brisca) {
            Passo(FileNC, "c", [](std::vector<std::string> righe) {
                for (std::size_t i = 0; i < righe.size(); ++i)
                    righe[i] = "N" + std::to_string(PrimoNumeroBlocco + i) + " " + righe[i];
                return righe;
            });
        }
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void ComponiProgrammaNC(const spreadsheet::Valore& FileNC, const spreadsheet::Valore& FileIntestazione,
                        const spreadsheet::Valore& FileChiusura, bool Filtro) {
    try {
        const std::string corpo = Testo(FileNC);
        runtime::IdentitaFile letto = runtime::IdentitaDi(corpo);
        // The header and the footer are the user's files, of any size: copied in
        // pieces, never held whole. Both are checked before anything is written.
        const std::string intestazione = Testo(FileIntestazione), chiusura = Testo(FileChiusura);
        SoloFileEsistente(intestazione);
        std::vector<std::string> righe = LeggiRighe(corpo);
        if (Filtro) righe = SenzaInterniRotazioneB(righe);
        SoloFileEsistente(chiusura);
        Riscrivi(corpo, letto, "a", righe, intestazione, chiusura);
    } catch (const std::exception& e) {
        const runtime::StatoErrore errore = runtime::StatoErrore::Da(e);
        ui::MsgBox(ModLingua::Traduci("Errore n.") + runtime::FormaConSegno(errore.Number) + "\r" + "'" +
                       errore.Description + "'",
                   ui::vbCritical, "Errore", errore.HelpFile, errore.HelpContext);
    }
}

} // namespace ModPrincipale
