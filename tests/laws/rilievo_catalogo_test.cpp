// The recorded sweep of the law library: every law of the catalogue, under every
// name, with its usual and its malformed parameter texts, at positions on a grid
// (0, 1, the bounds of the laws' intervals and points outside the segment), in
// several frames (normalised, a typical segment, a falling segment of another cam
// type whose previous law is the law itself, a segment with no width and no
// rise), plus the normalised entry, names in the other interface languages and
// the expression evaluator on the user law's texts and on bare texts.
//
// Each call's whole visible effect becomes one line of text: the function value,
// S, V and A as the bits of the double (or "-" when the output kept the caller's
// value), the piece rows the law wrote (text, start, end; cells left alone are
// "-"), what it wrote back into X and the parameters, the boxes the user was
// shown, the error number of the common report, the evaluator's value and code.
// Piece rows and piece texts stand once in two tables at the end, keyed by a
// hash of their text. The lines are compared with tests/fixtures/laws/rilievo_catalogo.txt.
//
// The lines are made only of what the library itself produces (its texts are
// written as they come, numbers as their bits), so a change of a number text
// in the runtime shows as a readable diff of the fixture. After a change that
// is meant to change what a caller sees, record the sweep again with
//     ROTAVIA_RIGENERA=1 build/test_laws --gtest_filter='RilievoCatalogo.*'
// and review the diff of the fixture before committing it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "laws/Famiglie.h"
#include "laws/ModLeggi.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace {

const std::string PercorsoFixture = std::string(ROTAVIA_FIXTURES) + "/laws/rilievo_catalogo.txt";

// What the caller puts into the outputs and into every cell of the piece rows,
// so that a written cell can be told from one left alone.
constexpr double Sentinella = -12345.678;
const std::string TestoSentinella = "#";
constexpr double InizioSentinella = -777.5, FineSentinella = -888.25;

// ---- writing a line ----

std::string Bit(double v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return buf;
}

// An input position, readable (the grid's values are exact in 17 digits).
std::string Posizione(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string Uscita(double v) { return v == Sentinella ? "-" : Bit(v); }

// Valid UTF-8 stays as it is; other bytes, controls, "\" and tabs are escaped.
std::string Protetto(const std::string& s) {
    std::string out;
    auto esadecimale = [&out](unsigned char c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7f) esadecimale(c);
        else if (c < 0x80) out.push_back(static_cast<char>(c));
        else {
            const std::size_t seguito = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : 0;
            bool valido = seguito > 0 && i + seguito < s.size();
            for (std::size_t k = 1; valido && k <= seguito; ++k)
                valido = (static_cast<unsigned char>(s[i + k]) & 0xc0) == 0x80;
            if (!valido) {
                esadecimale(c);
                continue;
            }
            out.append(s, i, seguito + 1);
            i += seguito;
        }
    }
    return out;
}

// Texts written once, each keyed by a hash of the text: the piece texts, and the
// piece rows of a call (which repeat over the positions).
class TabellaTesti {
public:
    std::string Chiave(const std::string& testo) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : testo) h = (h ^ c) * 1099511628211ull;
        char buf[20];
        std::snprintf(buf, sizeof buf, "%012llx", static_cast<unsigned long long>(h & 0xffffffffffffull));
        auto [posto, nuovo] = testi_.emplace(buf, testo);
        if (!nuovo && posto->second != testo) ADD_FAILURE() << "two texts with one key " << buf;
        return buf;
    }
    void Scrivi(std::ostream& out, const char* marca, bool proteggi) const {
        for (const auto& [chiave, testo] : testi_)
            out << marca << '\t' << chiave << (proteggi ? "\t" + Protetto(testo) : testo) << '\n';
    }

private:
    std::map<std::string, std::string> testi_;
};

// ---- the frames and the grids ----

struct Cornice {
    const char* nome;
    double sIniziale, alzata;
    int16_t codice;
    double xInizio, xFine, diametro;
    bool mm;
    const char* precedente;  // nullptr: the law's own name
};

const Cornice CorniceNormalizzata{"norm", 0.0, 1.0, 2, 0.0, 1.0, 1.0, false, ""};
const Cornice CorniceTipica{"tipica", 10.0, 25.0, 2, 30.0, 120.0, 80.0, false, "cicloide"};
const Cornice CorniceDiscesa{"discesa", -3.0, -7.5, 5, 200.0, 150.0, 0.0, true, nullptr};
const Cornice CorniceNulla{"nulla", 1.0, 0.0, 2, 30.0, 30.0, 0.0, false, ""};

const std::vector<double> Griglia = {0.0,   1.0,   0.5,       0.0625, 0.1,  0.125, 0.25,      1.0 / 3.0, 0.375,
                                     0.625, 2.0 / 3.0, 0.75,  0.875,  0.9,  1e-7,  0.9999999, -0.25,     1.25,
                                     7.5};
const std::vector<double> GrigliaBreve = {0.0, 0.3, 1.0, -3.0, 1e6};

// ---- the parameter texts ----

struct TestiParametri {
    std::vector<std::string> buoni;
    std::vector<std::string> cattivi;
};

const std::vector<std::string> FrazioniBuone = {"", "0.2-0.8", "+0.2-0.8", "0.8-0.2", "0-0.5"};
const std::vector<std::string> FrazioniCattive = {"-0.5-1.5", "0.5", "0.5-0.5", "0,2-0,8",
                                                  "abc",      "+",   "'0.2-0.8", "1e999-1"};

const TestiParametri Universali = {
    {".125|.25|.125|0|.125|.25|.125|0|0", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", ".1|.2|.1|.2|.05|.25||0|0.02",
     "0|.3|.1|.2|.1|.2|.1|0|0"},
    {"", ".125|.25|.125|0|.125", ".125|.25|.125|0|.125|.25|.125", ".125|.25|.125|0|.125|.25|.125|0.1",
     ".2|.2|.2|.2|.2|.2|-.2|0.1|0.1", ".1|.1|.1|.1|.1|.1|9|0|0"}};

const std::map<std::string, TestiParametri>& Parametri() {
    static const std::map<std::string, TestiParametri> tabella = {
        {"armonica", {FrazioniBuone, FrazioniCattive}},
        {"cicloide", {FrazioniBuone, FrazioniCattive}},
        {"parabola in salita", {FrazioniBuone, FrazioniCattive}},
        {"parabola in discesa", {FrazioniBuone, FrazioniCattive}},
        {"trapezoidale modificata", {FrazioniBuone, FrazioniCattive}},
        {"ms", {FrazioniBuone, FrazioniCattive}},
        {"mcv70", {FrazioniBuone, FrazioniCattive}},
        {"doppia cicloide 2/3 - 1/3",
         {{"", "0.5", "0.4", "0", "2/3"}, {"1", "abc", "0.4abc", " 0.4 ", "1e999", "-0.5", "1.5"}}},
        {"cicl+arm", {{"", "0.3", "0.5", "0"}, {"0.4abc", "abc", "1", "1e999", "-0.5", "2/3"}}},
        {"raggio", {{"5-5", "10-5", "2-3"}, {"", "-5", "5", "abc-1", "100-100", "5-5-5"}}},
        {"polin. P9 (BB, BM)", {{"45;0.75", "9;10", "0;0", "120;-30"}, {"", "45", "abc;def", ";", "1e999;1"}}},
        {"Dudley", {{"", "10|1", "10|0", "7.5|0", "4|1"}, {"10", "abc|", "|", "0|0", "1e999|1", "-1|1"}}},
        {"sinusoidale mod. con vel costante", {{"", "50", "30", "0", "70"}, {"100", "-10", "150", "abc", "1e999"}}},
        {"trapezoidale 7 coef.",
         {{".125-.25-.125-0-.125-.25-.125", "0.1-0.2-0.1-0.2-0.05-0.25", "0.2-0.2-0-0.2-0.2-0.1",
           "0.25-0.25-0-0-0.25-0.25"},
          {"", "0.1-0.2-0.1-0.2-0.05", ".125-.25-.125-0-.125-.25-.9", "a-b-c-d-e-f", "0-0-0-0.5-0.25-0.25",
           "0.1-0.2-0.3-0.1-0.2-0.1"}}},
        {"global curve",
         {{"", ".125-.25-.125-0-.125-.25-.125", "0.1-0.2-0.1-0.2-0.05-0.25", "0-0.3-0.2-0-0.2-0.2"},
          {"0.5-0.5-0.5-0-0-0", "abc", "0.1-0.3-0-0.2-0.2-0.1"}}},
        {"SMT-3", {{""}, {"abc"}}},
        {"SMS-3", {{""}, {"abc"}}},
        {"SMCV-3", {{""}, {"abc"}}},
        {"Universale Melchiorri trig.", Universali},
        {"Universale Melchiorri poly.", Universali},
        {"polinomiale per coefficienti o condizioni al contorno",
         {{"0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", "'0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0",
           "-1,0.01,3,-0.002,2.5,0.2,1,0,0,0,0,0,0,0,0,0", "0,1,1,2,-1.5,0.5,0.5,-1,-1,0,0,0,0,0,0,0"},
          {"", "0,0,0,0,0", "abc", "0,1,-1,0,0,0,0,0,0,0,0,0,0,0,0,0"}}},
        {"polin. 7° grado con condizioni su V,A,J",
         {{"0,0,0,0,0,0", "A,A,A,A,A,A", "0,0,A,0,0,A", "1,A,A,0.5,A,A", "A,A,0.001,A,A,A"},
          {"", "0,0,0,0,0", "A,A,1,A,A,A", "A,A,A,A,A,-0.002", "a,A,A,A,A,A"}}},
        {"utente",
         {{"10*x^3-15*x^4+6*x^5", "x", "sin(pi(0)*x)", "EXP(X)-1", "x^.5", ".5/(x+1)", "2*x-x^2",
           "(.5+x)*.2-.1/.4"},
          {"", "10*x^3+", "((x", "1/0", "x/0", "2^3^2", "x(1)", "1,2,3+x", "abc"}}},
        {"spline",
         {{"CSpline-0-0-1-1000-DEMO", "Bezier-0-0-1-10-DEMO", "CSpline-0-0-1-1000-", "BSpline-1-3-1-50-Punti",
           "TSpline-1-2-1-40-Punti", "CSpline-1-0-0-20-Punti", "Bezier-1-0-1-7-Punti-2"},
          {"", "abc", "CSpline-1-0-1-4-Piatto", "CSpline-1-0-1-4-Uno", "CSpline-1-0-1-4-Manca",
           "CSpline-0-0-1--5-DEMO", "NURBS-0-0-1-10-DEMO", "CSpline-0-0-1-0-DEMO", "CSpline-1-0-1-4-Testo",
           "CSpline-0-0-1-1000-demo"}}},
        {"moto armonico semplice", {{"2-4", "1.5-3", "3 - 0.5", "2--4"}, {"", "24", "-2-4", "abc-", "1e999-1"}}},
        {"polin. per punto intermedio", {{"45;0.75", "30;10", "60;20"}, {"", "0;0", "90;25", "abc", ";"}}},
    };
    return tabella;
}

const TestiParametri& ParametriDi(const std::string& nome) {
    static const TestiParametri nessuno{{""}, {"abc"}};
    const auto& tabella = Parametri();
    const auto trovati = tabella.find(nome);
    return trovati == tabella.end() ? nessuno : trovati->second;
}

// ---- the sweep ----

class Rilievo {
public:
    explicit Rilievo(ui::UtenteScriptato& utente) : utente_(utente) {}

    void Legge(const std::string& nome, const std::string& parametri, const Cornice& k, double x) {
        ModLeggi::TabellaTratti tratti;
        for (ModLeggi::TrattoFormula& riga : tratti.Righe) riga = {TestoSentinella, InizioSentinella, FineSentinella};
        std::string p = parametri;
        const std::string precedente = k.precedente ? k.precedente : nome;
        double X = x, s = Sentinella, v = Sentinella, a = Sentinella;
        Prima();
        const ModLeggi::Applicazione app = nullptr;
        const bool esito = ModLeggi::CalcolaLegge(app, nome, k.sIniziale, X, k.alzata, p, precedente, k.codice,
                                                  k.xFine, k.xInizio, k.diametro, k.mm, s, v, a, tratti);
        out_ << "L\t" << Protetto(nome) << '\t' << Protetto(parametri) << '\t' << k.nome << '\t' << Posizione(x)
             << '\t' << esito << '\t' << Uscita(s) << '\t' << Uscita(v) << '\t' << Uscita(a);
        if (std::bit_cast<uint64_t>(X) != std::bit_cast<uint64_t>(x)) out_ << "\tX=" << Bit(X);
        if (p != parametri) out_ << "\tP=" << Protetto(p);
        std::string righe;
        for (int r = 0; r < ModLeggi::TabellaTratti::NumeroRighe; ++r) {
            const ModLeggi::TrattoFormula& riga = tratti[static_cast<std::size_t>(r)];
            const bool testo = riga.Formula != TestoSentinella, inizio = riga.Inizio != InizioSentinella,
                       fine = riga.Fine != FineSentinella;
            if (!testo && !inizio && !fine) continue;
            righe += '\t' + std::to_string(r) + ':' + (testo ? testi_.Chiave(riga.Formula) : "-") + ':' +
                     (inizio ? Bit(riga.Inizio) : "-") + ':' + (fine ? Bit(riga.Fine) : "-");
        }
        if (!righe.empty()) out_ << "\tQ=" << tabelle_.Chiave(righe);
        Dopo();
        if (nome == "utente") out_ << "\tR=" << Bit(RisultatoValutazione);
        if (nome == "spline") out_ << "\tC=" << Protetto(ModLeggi::ParametriSplineCache);
        out_ << '\n';
    }

    void Normalizzata(const std::string& nome, const std::string& parametri, double x) {
        std::string p = parametri;
        double X = x, v = Sentinella, a = Sentinella;
        Prima();
        const double s = ModLeggi::CalcolaLeggeNormalizzata(X, nome, p, v, a);
        out_ << "N\t" << Protetto(nome) << '\t' << Protetto(parametri) << '\t' << Posizione(x) << '\t' << Bit(s)
             << '\t' << Uscita(v) << '\t' << Uscita(a);
        if (std::bit_cast<uint64_t>(X) != std::bit_cast<uint64_t>(x)) out_ << "\tX=" << Bit(X);
        if (p != parametri) out_ << "\tP=" << Protetto(p);
        Dopo();
        out_ << '\n';
    }

    // The user law's text made ready for the evaluator, its value and code.
    void Utente(const std::string& espressione, double x) {
        const std::string testo = ModLeggi::PreparaLeggeUtente(espressione, x);
        out_ << "U\t" << Protetto(espressione) << '\t' << Posizione(x) << '\t' << Protetto(testo);
        Valutazione(testo);
        out_ << "\tF=" << Bit(ModLeggi::ValutaLeggeUtente(espressione, x)) << '\n';
    }

    // A bare text through the evaluator's own entry.
    void TestoEvaluator(const std::string& testo) {
        out_ << "E\t" << Protetto(testo);
        Valutazione(testo);
        out_ << '\n';
    }

    void Lingua(int16_t lingua) {
        ModLingua::LinguaCorrente = lingua;
        out_ << "G\t" << lingua << '\n';
    }

    std::string Testo() {
        std::ostringstream tutto;
        tutto << out_.str();
        tabelle_.Scrivi(tutto, "Q", false);
        testi_.Scrivi(tutto, "T", true);
        return tutto.str();
    }

private:
    void Prima() {
        utente_.messaggi.clear();
        ModWin32::UltimoErrore = 0;
    }

    void Dopo() {
        for (const ui::Messaggio& m : utente_.messaggi)
            out_ << "\tB=" << m.stile << ':' << Protetto(m.titolo) << ':' << Protetto(m.testo);
        if (ModWin32::UltimoErrore != 0) out_ << "\tE=" << ModWin32::UltimoErrore;
    }

    void Valutazione(const std::string& testo) {
        ::Evaluator ev;
        RisultatoValutazione = Sentinella;
        try {
            const double valore = ev.Evaluate(testo, true);
            out_ << '\t' << Protetto(ev.Expression()) << '\t' << Bit(valore) << '\t' << ev.Error() << '\t'
                 << Uscita(RisultatoValutazione);
        } catch (const runtime::ErroreRuntime& e) {
            out_ << "\traises " << e.Number();
        }
    }

    ui::UtenteScriptato& utente_;
    std::ostringstream out_;
    TabellaTesti testi_, tabelle_;
};

// The bare texts of the evaluator: its rules, its functions, and numbers at the
// edges of the double range and of its digits.
std::vector<std::string> TestiEvaluator() {
    std::vector<std::string> t = {
        "2 + 3*4", "(2+3)*4", "2-3-4", "2-(3-4)", "-2^2", "2^(1/2)", "+3", "1.5+1", "1,5+1", "3.", ".5", "sin(0)",
        "PI(0)*2", "PI()", "E(1)", "ZERO(5)", "2*-3", "6/-2", "6/(-2)", "2^3^2", "2^-1", "1/0", "ARCSIN(1)",
        "ARCSIN(0,5)", "SQR(-1)", "LOG(0)", "COS(1/0)", "2+X(1)", "2/X(1)", "X(1)/3", "1,2,3", "2(3)", "1E5", "(2+3",
        "2)+3", "", "*3", "3*", "a b c", "0.1+0.2", "0,30000000000000004", "123456789012345678901234567890",
        "2,2250738585072011", "4,9406564584124654", "1,7976931348623157", "0,1000000000000000055511151231257827",
        "1,00000000000000011102230246251565404236316680908203125", "9007199254740993", "0,333333333333333314829616256247",
        "abs(-2,5)+atn(1)+cos(1)+exp(1)+fix(-2,5)+int(-2,5)+log(2)+sgn(-3)+sin(1)+sqr(2)+tan(1)",
        "sec(1)+cosec(1)+cotan(1)+arcsin(0,5)+arccos(0,5)+arcsec(2)+arccosec(2)+arccotan(2)",
        "hsin(1)+hcos(1)+htan(1)+hsec(1)+hcosec(1)+hcotan(1)",
        "harcsin(0,5)+harccos(2)+harctan(0,5)+harcsec(0,5)+harccosec(0,5)+harccotan(2)", "(-8)^(1/3)", "0^0",
        "((((((((((1))))))))))", "1+(2*(3-(4/(5^(6-7)))))",
    };
    t.push_back("0," + std::string(330, '0') + "1");
    t.push_back("1" + std::string(308, '0'));
    t.push_back("1" + std::string(309, '0'));
    t.push_back("17976931348623158" + std::string(292, '0'));
    t.push_back("1" + std::string(308, '0') + "*1,7+1" + std::string(308, '0') + "*1,7");
    t.push_back(std::string(300, '(') + "1" + std::string(300, ')'));
    return t;
}

std::string Sweep(ui::UtenteScriptato& utente) {
    Rilievo r(utente);
    // Laws in the Italian interface.
    r.Lingua(1);
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        for (int n = 0; n < ModLeggi::VoceCatalogo::MassimoNomi; ++n) {
            const std::string nome(voce.Nomi[n]);
            if (nome.empty()) continue;
            const bool proprio = n == 0 || Parametri().count(nome) > 0;
            const TestiParametri& p = ParametriDi(proprio ? nome : std::string(voce.Nomi[0]));
            if (!proprio) {
                // Another name of a law: the first usual texts, a short grid.
                for (std::size_t i = 0; i < p.buoni.size() && i < 2; ++i)
                    for (const Cornice* k : {&CorniceNormalizzata, &CorniceTipica})
                        for (double x : GrigliaBreve) r.Legge(nome, p.buoni[i], *k, x);
                continue;
            }
            for (const std::string& testo : p.buoni) {
                for (const Cornice* k : {&CorniceNormalizzata, &CorniceTipica})
                    for (double x : Griglia) r.Legge(nome, testo, *k, x);
                for (double x : GrigliaBreve) r.Legge(nome, testo, CorniceDiscesa, x);
            }
            for (const std::string& testo : p.cattivi)
                for (const Cornice* k : {&CorniceTipica, &CorniceNulla})
                    for (double x : GrigliaBreve) r.Legge(nome, testo, *k, x);
        }
    }
    // Names outside the catalogue.
    for (const char* nome : {"--- Leggi base ---", "Cicloide", "legge ignota", ""})
        r.Legge(nome, "", CorniceTipica, 0.3);

    // The normalised entry of every law.
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        const std::string nome(voce.Nomi[0]);
        for (double x : {0.0, 0.3, 1.0, 1.25}) r.Normalizzata(nome, ParametriDi(nome).buoni.front(), x);
    }

    // Names and messages in the other interface languages.
    for (int16_t lingua : {int16_t(2), int16_t(3)}) {
        r.Lingua(lingua);
        for (const char* nome : {"cycloidal", "CYCLOIDAL", "harmonic", "cicloide", "Cicloide", "double cycloidal",
                                 "--- Leggi base ---", "legge ignota", "raggio", "7 coef.", "mt"}) {
            for (const Cornice* k : {&CorniceTipica, &CorniceDiscesa}) {
                r.Legge(nome, "", *k, 0.3);
                r.Legge(nome, ParametriDi(nome).buoni.front(), *k, 0.3);
            }
        }
    }
    r.Lingua(1);

    // The user law's texts through the evaluator, at the grid and at numbers
    // whose text takes the exponent form or ends in a tie at the 15th digit.
    std::vector<double> posizioni = Griglia;
    for (double x : {1e-6, -1e-6, 1.5e16, 0x1p-22, 123456.789, -2.5}) posizioni.push_back(x);
    for (const auto* lista : {&ParametriDi("utente").buoni, &ParametriDi("utente").cattivi})
        for (const std::string& espressione : *lista)
            for (double x : posizioni) r.Utente(espressione, x);
    for (const std::string& testo : TestiEvaluator()) r.TestoEvaluator(testo);
    return r.Testo();
}

std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> righe;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) righe.push_back(riga);
    return righe;
}

class RilievoCatalogo : public ::testing::Test {
protected:
    void SetUp() override {
        ModLingua::LinguaCorrente = 1;
        ModLingua::CaricaTesti();
        ModWin32::UltimoErrore = 0;
        ModLeggi::ParametriSplineCache.clear();
        app_ = spreadsheet::Application::Nuova();
        cartella_ = app_.Workbooks().Add();
        spreadsheet::RegistraApplicazione(app_);
        Foglio("Punti", {{0, 0}, {10, 5}, {25, 12}, {40, 30}, {60, 35}, {80, 38}, {100, 40}});
        Foglio("Punti-2", {{0, 0}, {1, 2}, {2, 4}, {3, 1}});
        Foglio("Piatto", {{0, 1}, {1, 2}, {2, 1}});
        Foglio("Uno", {{5, 5}});
        Foglio("Testo", {{0, 0}, {"uno", 2}, {2, 4}});
    }
    void TearDown() override {
        spreadsheet::RevocaApplicazione();
        ModLeggi::ParametriSplineCache.clear();
        ModLingua::LinguaCorrente = 1;
        ModWin32::UltimoErrore = 0;
    }

    void Foglio(const std::string& nome,
                std::initializer_list<std::pair<spreadsheet::Valore, spreadsheet::Valore>> righe) {
        spreadsheet::Worksheet f = cartella_.Sheets().Add(nome);
        long r = 1;
        for (const auto& [x, y] : righe) {
            f.Cells(r, 1).Value(x);
            f.Cells(r, 2).Value(y);
            ++r;
        }
    }

    ui::UtenteDiProva utente_;
    spreadsheet::Application app_;
    spreadsheet::Workbook cartella_;
};

TEST_F(RilievoCatalogo, OgniChiamataComeRegistrata) {
    const std::string ottenuto = Sweep(*utente_);
    if (const char* rigenera = std::getenv("ROTAVIA_RIGENERA"); rigenera && std::string(rigenera) == "1") {
        std::ofstream f(PercorsoFixture, std::ios::binary);
        f << ottenuto;
        ASSERT_TRUE(f.good()) << PercorsoFixture;
        GTEST_SKIP() << "recorded again: " << PercorsoFixture;
    }
    std::ifstream f(PercorsoFixture, std::ios::binary);
    ASSERT_TRUE(f.good()) << PercorsoFixture;
    std::stringstream registrato;
    registrato << f.rdbuf();

    const std::vector<std::string> attese = Righe(registrato.str()), righe = Righe(ottenuto);
    int differenze = 0;
    for (std::size_t i = 0; i < std::max(attese.size(), righe.size()) && differenze < 20; ++i) {
        const std::string a = i < attese.size() ? attese[i] : "(none)";
        const std::string o = i < righe.size() ? righe[i] : "(none)";
        if (a != o) {
            ++differenze;
            ADD_FAILURE() << "line " << i + 1 << "\n recorded: " << a << "\n now:      " << o;
        }
    }
    EXPECT_EQ(attese.size(), righe.size());
}

} // namespace
