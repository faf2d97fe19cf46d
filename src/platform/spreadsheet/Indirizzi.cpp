/*
 * Converts between A1-style addresses and row and column numbers, and reads and writes references
 * that may carry a sheet name. LeggiRiferimento strips an optional quoted or plain sheet name,
 * then passes each comma-separated area to LeggiRettangolo. LeggiRettangolo reads both corners
 * with LeggiAngolo and orders them. NomeFoglioInRiferimento works the other way, quoting a sheet
 * name whenever a reader could take it for something other than a plain name.
 */
#include "platform/spreadsheet/Indirizzi.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace spreadsheet {

namespace {

bool Lettera(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

// One corner: [$]letters[$]digits; either part may be missing when allowed.
struct Angolo {
    long riga = 0;     // 0 when absent
    long colonna = 0;  // 0 when absent
};

// A '$' is allowed before the letters and before the digits. "5" alone passes with only a row set,
// but LeggiRettangolo then rejects it, because it takes only full corners or columns. "$5" fails:
// its '$' moves inizioLettere past 0 with no letters after it.
bool LeggiAngolo(std::string_view t, Angolo* a) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '$') ++i;
    std::size_t inizioLettere = i;
    while (i < t.size() && Lettera(t[i])) ++i;
    std::string_view lettere = t.substr(inizioLettere, i - inizioLettere);
    bool dollaroRiga = false;
    if (i < t.size() && t[i] == '$') { dollaroRiga = true; ++i; }
    std::size_t inizioCifre = i;
    while (i < t.size() && Cifra(t[i])) ++i;
    std::string_view cifre = t.substr(inizioCifre, i - inizioCifre);
    // Any leftover character, as in "A1B", means the text is not a corner.
    if (i != t.size()) return false;
    if (t.empty() || (lettere.empty() && cifre.empty())) return false;
    if (!lettere.empty()) {
        a->colonna = ColonnaDaLettere(lettere);
        if (a->colonna == 0) return false;
    } else if (inizioLettere != 0 || dollaroRiga) {
        // "$5" alone is not a column reference and a row alone is not accepted here.
        return false;
    }
    if (!cifre.empty()) {
        // Capping at seven digits keeps the sum below overflow before the range check. A leading
        // zero ("A01") is refused here, though CellaA1 below accepts it.
        if (cifre.size() > 7 || cifre[0] == '0') return false;
        long riga = 0;
        for (char c : cifre) riga = riga * 10 + (c - '0');
        if (riga < 1 || riga > MaxRighe) return false;
        a->riga = riga;
    } else if (dollaroRiga) {
        return false;
    }
    return true;
}

} // namespace

char* ScriviLettereColonna(char* p, long colonna) {
    // Out of range nothing is written and p is returned unchanged, so LettereColonna gives "".
    if (colonna < 1 || colonna > MaxColonne) return p;
    char lettere[3];
    int n = 0;
    // Bijective base 26, built from the last letter backwards. Example: 28 gives (27)%26=1 → 'B',
    // then colonna=27/26=1 gives 'A', reversed to "AB". The buffer holds three letters, which is
    // why the range check above is needed.
    for (; colonna > 0; colonna = (colonna - 1) / 26) lettere[n++] = char('A' + (colonna - 1) % 26);
    while (n > 0) *p++ = lettere[--n];
    return p;
}

std::string LettereColonna(long colonna) {
    char lettere[3];
    return std::string(lettere, ScriviLettereColonna(lettere, colonna));
}

long ColonnaDaLettere(std::string_view lettere) {
    // 0 means "not a column" to every caller here. More than three letters is refused before the
    // sum can grow.
    if (lettere.empty() || lettere.size() > 3) return 0;
    long n = 0;
    for (char c : lettere) {
        if (!Lettera(c)) return 0;
        // Case-insensitive: "ab" gives 1*26+2 = 28.
        n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    }
    return n <= MaxColonne ? n : 0;
}

std::string IndirizzoCella(long riga, long colonna, bool assoluto) {
    std::string d = assoluto ? "$" : "";
    return d + LettereColonna(colonna) + d + std::to_string(riga);
}

std::string IndirizzoRettangolo(const Rettangolo& r, bool assoluto) {
    std::string s = IndirizzoCella(r.riga1, r.colonna1, assoluto);
    if (r.riga1 != r.riga2 || r.colonna1 != r.colonna2) {
        s += ':';
        s += IndirizzoCella(r.riga2, r.colonna2, assoluto);
    }
    return s;
}

bool LeggiRettangolo(std::string_view testo, Rettangolo* r, bool colonneIntere) {
    std::size_t duePunti = testo.find(':');
    std::string_view primo = testo.substr(0, duePunti);
    std::string_view secondo = duePunti == std::string_view::npos ? primo : testo.substr(duePunti + 1);
    Angolo a, b;
    if (!LeggiAngolo(primo, &a) || !LeggiAngolo(secondo, &b)) return false;
    Rettangolo out;
    // Corners are sorted, so "C3:A1" reads as the same rectangle as "A1:C3".
    if (a.riga && a.colonna && b.riga && b.colonna) {
        out = {std::min(a.riga, b.riga), std::min(a.colonna, b.colonna), std::max(a.riga, b.riga),
               std::max(a.colonna, b.colonna)};
    } else if (!a.riga && !b.riga && a.colonna && b.colonna) {
        // Whole columns: "A:C", or "E" alone where a column is asked for.
        if (duePunti == std::string_view::npos && !colonneIntere) return false;
        // A whole column spans rows 1 to MaxRighe.
        out = {1, std::min(a.colonna, b.colonna), MaxRighe, std::max(a.colonna, b.colonna)};
    } else {
        return false;
    }
    *r = out;
    return true;
}

bool LeggiRiferimento(std::string_view testo, Riferimento* rif) {
    Riferimento out;
    std::string_view resto = testo;
    // Inside quotes, '' stands for one quote. The name must be non-empty and followed directly by
    // '!'.
    if (!resto.empty() && resto.front() == '\'') {
        std::string nome;
        std::size_t i = 1;
        for (;;) {
            if (i >= resto.size()) return false;
            if (resto[i] == '\'') {
                if (i + 1 < resto.size() && resto[i + 1] == '\'') { nome += '\''; i += 2; continue; }
                ++i;
                break;
            }
            nome += resto[i++];
        }
        if (i >= resto.size() || resto[i] != '!' || nome.empty()) return false;
        out.conFoglio = true;
        out.foglio = nome;
        resto = resto.substr(i + 1);
    } else if (std::size_t esclamativo = resto.find('!'); esclamativo != std::string_view::npos) {
        std::string_view nome = resto.substr(0, esclamativo);
        if (nome.empty()) return false;
        // An unquoted name may hold only letters, digits, '_', '.' or bytes of 0x80 and above.
        for (char c : nome)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || static_cast<unsigned char>(c) >= 0x80))
                return false;
        out.conFoglio = true;
        out.foglio = std::string(nome);
        resto = resto.substr(esclamativo + 1);
    }
    // Each comma-separated part must be a whole rectangle. An empty part, as in "A1,", makes the
    // whole reference fail.
    for (;;) {
        std::size_t virgola = resto.find(',');
        Rettangolo r;
        if (!LeggiRettangolo(resto.substr(0, virgola), &r)) return false;
        out.aree.push_back(r);
        if (virgola == std::string_view::npos) break;
        resto = resto.substr(virgola + 1);
    }
    *rif = std::move(out);
    return true;
}

namespace {

// The number that the digits at the start of t write (leading zeros allowed; more
// than seven digits give a number beyond every row), 0 when there are none;
// *fine the place after them.
long NumeroIniziale(std::string_view t, std::size_t* fine) {
    std::size_t i = 0;
    long n = 0;
    while (i < t.size() && Cifra(t[i])) {
        // Past seven digits the value is pinned to MaxRighe+1, so every row check fails without
        // overflow.
        if (i < 7) n = n * 10 + (t[i] - '0');
        else n = MaxRighe + 1;
        ++i;
    }
    *fine = i;
    return n;
}

// "C1", "xfd1048576", "A01": a cell in the A1 style, the name whole.
bool CellaA1(std::string_view nome) {
    std::size_t lettere = 0;
    while (lettere < nome.size() && Lettera(nome[lettere])) ++lettere;
    if (ColonnaDaLettere(nome.substr(0, lettere)) == 0) return false;
    std::size_t cifre = 0;
    const long riga = NumeroIniziale(nome.substr(lettere), &cifre);
    return cifre > 0 && lettere + cifre == nome.size() && riga >= 1 && riga <= MaxRighe;
}

// A reference in the R1C1 style, the name whole ("R", "C", "RC", "R2", "C3",
// "R1C1", "rc5"), or a row or a column of it followed by anything ("R2D2",
// "C3PO"), which a reader in that style takes for the reference.
bool InizioR1C1(std::string_view nome) {
    std::size_t i = 0;
    bool numero = false;
    for (const auto& [lettera, massimo] : {std::pair{'R', MaxRighe}, std::pair{'C', MaxColonne}}) {
        if (i >= nome.size() || std::toupper(static_cast<unsigned char>(nome[i])) != lettera) continue;
        std::size_t cifre = 0;
        const long n = NumeroIniziale(nome.substr(i + 1), &cifre);
        // An out-of-range number stops the scan. For "R1C0x", R1 is read (i=2), C0 stops it, and
        // since a number was seen the name still counts as a reference.
        if (cifre > 0 && (n < 1 || n > massimo)) break;  // "R1C0x" is read from its row
        numero = numero || cifre > 0;
        i += 1 + cifre;
    }
    // "RC" counts because it is consumed whole. "Rome" does not: R takes no digits (i=1), the 'o'
    // is not C, and no number was seen.
    return i > 0 && (i == nome.size() || numero);
}

} // namespace

std::string NomeFoglioInRiferimento(const std::string& nome) {
    // A name starting with a digit or '.' always gets quotes.
    bool semplice = !nome.empty() && !Cifra(nome[0]) && nome[0] != '.';
    for (char c : nome) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(u < 0x80 && (std::isalnum(u) || c == '_' || c == '.'))) semplice = false;
    }
    // Names a reader would take for a cell ("C1") or an R1C1 reference ("R2D2") are quoted, so
    // they are read back as sheets.
    if (semplice && (CellaA1(nome) || InizioR1C1(nome))) semplice = false;
    if (semplice) return nome;
    std::string s = "'";
    for (char c : nome) {
        // Quotes are doubled, matching LeggiRiferimento: "It's" becomes "'It''s'".
        if (c == '\'') s += "''";
        else s += c;
    }
    return s + "'";
}

} // namespace spreadsheet
