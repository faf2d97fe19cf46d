// Reading formulas: the text split into tokens, the tokens into a tree; the same
// tokens serve to write a formula back with its references moved.
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/spreadsheet/Formule.h"
#include "platform/runtime/Stringhe.h"

namespace spreadsheet::formule {

namespace {

// The host's own limit: a formula of at most 8192 characters. Its bound on
// nesting (ProfonditaMassima) also keeps the reader's recursion within the stack.
constexpr std::size_t LunghezzaMassima = 8192;

enum class TipoToken { Numero, Testo, Errore, Riferimento, Funzione, Nome, Booleano, Operatore, Aperta, Chiusa, Virgola };

// One corner of a reference. A whole column such as the "A" in "A:C" has riga 0, and Primario
// turns that into rows 1 to MaxRighe.
struct Angolo {
    long riga = 0;      // 0: a whole column
    long colonna = 0;
    bool rigaAssoluta = false;
    bool colonnaAssoluta = false;
};

// One token of the formula text. Only the fields that match tipo are filled. inizio and fine let
// Riscrivi copy the original characters of any token it does not rebuild.
struct Token {
    TipoToken tipo;
    std::size_t inizio = 0, fine = 0;   // the token's span in the text
    double numero = 0;
    std::string testo;                  // text literal, name, or operator
    ErroreCella errore = ErroreCella::Valore;
    bool booleano = false;
    bool conFoglio = false;
    std::string foglio;
    Angolo a, b;                        // b == a for a single cell
    bool intervallo = false;            // written with ":"
};

// Every reading failure goes through here as an ErroreSintassi. Compila lets it reach its caller,
// and Ostacolo catches it to report the reason.
[[noreturn]] void Sintassi(const std::string& motivo) { throw ErroreSintassi(motivo); }

// Characters that may continue a word: a sheet name, a defined name, a function or a reference.
// Dots, backslashes and every byte from 0x80 up count, so names in a multibyte encoding stay
// whole.
bool CarattereParola(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '.' || c == '$' || c == '\\' || u >= 0x80;
}

// Unlike CarattereParola, digits and '.' cannot start a word, so a leading digit or ".5" always
// goes to Numero.
bool InizioParola(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || c == '$' || c == '\\' || u >= 0x80;
}

// A corner of a reference: [$]letters[$]digits, or [$]letters alone when a whole
// column is allowed.
bool LeggiAngolo(std::string_view w, Angolo* a, bool soloColonna) {
    std::size_t i = 0;
    Angolo out;
    // A '$' before the letters makes the column absolute. For example, "$B$12" gives colonna from
    // "B", both parts absolute and riga 12.
    if (i < w.size() && w[i] == '$') { out.colonnaAssoluta = true; ++i; }
    std::size_t l = i;
    while (i < w.size() && std::isalpha(static_cast<unsigned char>(w[i]))) ++i;
    if (i == l) return false;
    out.colonna = ColonnaDaLettere(w.substr(l, i - l));
    // A result of 0 from ColonnaDaLettere means the letters name no column, so the word is no
    // reference.
    if (out.colonna == 0) return false;
    // A '$' after the letters belongs to the row. Without digits after it, as in "A$", the word is
    // refused even when a whole column is allowed.
    if (i < w.size() && w[i] == '$') { out.rigaAssoluta = true; ++i; }
    std::size_t d = i;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
    if (i != w.size()) return false;
    if (d == i) {
        if (!soloColonna || out.rigaAssoluta) return false;
        *a = out;
        return true;
    }
    std::string_view cifre = w.substr(d);
    // Row digits may not start with 0, so "A0" and "A01" are refused, and more than 7 digits are
    // refused before the sum could overflow.
    if (cifre.size() > 7 || cifre[0] == '0') return false;
    long riga = 0;
    for (char c : cifre) riga = riga * 10 + (c - '0');
    if (riga > MaxRighe) return false;
    out.riga = riga;
    // With soloColonna set, a corner that has a row is refused. Each mode accepts only its own
    // form.
    if (soloColonna) return false;
    *a = out;
    return true;
}

// Splits the formula body into tokens from left to right. Blanks, tabs and line breaks between
// tokens are skipped and kept nowhere except in the tokens' spans.
class Analizzatore {
public:
    explicit Analizzatore(std::string_view t) : t_(t) {}

    std::vector<Token> Tokens() {
        std::vector<Token> out;
        for (;;) {
            SaltaSpazi();
            if (i_ >= t_.size()) break;
            // Prossimo always consumes at least one character or throws, so the loop ends.
            out.push_back(Prossimo());
        }
        return out;
    }

private:
    std::string_view t_;
    std::size_t i_ = 0;

    void SaltaSpazi() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n')) ++i_;
    }

    std::string_view Parola() {
        std::size_t inizio = i_;
        while (i_ < t_.size() && CarattereParola(t_[i_])) ++i_;
        return t_.substr(inizio, i_ - inizio);
    }

    Token Prossimo() {
        Token k;
        k.inizio = i_;
        char c = t_[i_];
        // A digit, or a '.' followed by a digit, starts a number. A lone '.' falls through to
        // Simbolo and is refused there.
        if ((c >= '0' && c <= '9') || (c == '.' && i_ + 1 < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_ + 1])))) {
            Numero(k);
        } else if (c == '"') {
            Testo(k);
        } else if (c == '#') {
            Errore(k);
        } else if (c == '\'') {
            // A quoted sheet name. Two quotes in a row stand for one quote, and the closing quote
            // must be followed directly by '!'.
            ++i_;
            std::string nome;
            for (;;) {
                if (i_ >= t_.size()) Sintassi("unterminated sheet name");
                if (t_[i_] == '\'') {
                    if (i_ + 1 < t_.size() && t_[i_ + 1] == '\'') { nome += '\''; i_ += 2; continue; }
                    ++i_;
                    break;
                }
                nome += t_[i_++];
            }
            // A quoted name used alone as a defined name is not accepted, and neither is an empty
            // sheet name ('').
            if (i_ >= t_.size() || t_[i_] != '!' || nome.empty()) Sintassi("a quoted name must be a sheet followed by '!'");
            ++i_;
            k.conFoglio = true;
            k.foglio = nome;
            RiferimentoDopoFoglio(k);
        } else if (InizioParola(c)) {
            std::string_view w = Parola();
            // A bare word followed at once by '!' is a sheet name. No blank may come between the
            // word and the '!'.
            if (i_ < t_.size() && t_[i_] == '!') {
                ++i_;
                k.conFoglio = true;
                k.foglio = std::string(w);
                RiferimentoDopoFoglio(k);
            } else {
                ParolaSenzaFoglio(k, w);
            }
        } else {
            Simbolo(k);
        }
        k.fine = i_;
        return k;
    }

    // Digits, an optional fraction, and then an exponent only when digits follow the 'E' and its
    // sign. In "1E" the number ends before the 'E', which is then read as a word.
    void Numero(Token& k) {
        std::size_t inizio = i_;
        while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
        }
        if (i_ < t_.size() && (t_[i_] == 'E' || t_[i_] == 'e')) {
            std::size_t j = i_ + 1;
            if (j < t_.size() && (t_[j] == '+' || t_[j] == '-')) ++j;
            if (j < t_.size() && std::isdigit(static_cast<unsigned char>(t_[j]))) {
                i_ = j;
                while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
            }
        }
        std::string cifre(t_.substr(inizio, i_ - inizio));
        // A number written as ".5" is read as "0.5".
        if (cifre.front() == '.') cifre.insert(cifre.begin(), '0');
        auto [p, ec] = std::from_chars(cifre.data(), cifre.data() + cifre.size(), k.numero);
        // A number that from_chars cannot represent stops the reading, for example one too large
        // for a double such as 1E400.
        if (ec != std::errc() || p != cifre.data() + cifre.size()) Sintassi("number out of range");
        // The host has no number below the smallest normal double: 1E-320 is 0.
        if (std::fabs(k.numero) < std::numeric_limits<double>::min()) k.numero = 0;
        k.tipo = TipoToken::Numero;
    }

    // A text literal between double quotes, where "" inside stands for one quote mark. The text is
    // stored without its quotes.
    void Testo(Token& k) {
        ++i_;
        for (;;) {
            if (i_ >= t_.size()) Sintassi("unterminated text");
            if (t_[i_] == '"') {
                if (i_ + 1 < t_.size() && t_[i_ + 1] == '"') { k.testo += '"'; i_ += 2; continue; }
                ++i_;
                break;
            }
            k.testo += t_[i_++];
        }
        k.tipo = TipoToken::Testo;
    }

    // The text must match one of these error values exactly, in capitals. Any other '#' is a
    // syntax error.
    void Errore(Token& k) {
        for (const char* nome : {"#DIV/0!", "#VALUE!", "#NAME?", "#NULL!", "#NUM!", "#REF!", "#N/A"}) {
            std::string_view n(nome);
            if (t_.substr(i_, n.size()) == n) {
                ErroreDaTesto(n, &k.errore);
                i_ += n.size();
                k.tipo = TipoToken::Errore;
                return;
            }
        }
        Sintassi("unknown error value");
    }

    // After "Sheet!" only a reference may follow.
    void RiferimentoDopoFoglio(Token& k) {
        // "Sheet!#REF!" is a reference that was already lost. It becomes the error value #REF!,
        // and its sheet plays no part in evaluation.
        if (i_ < t_.size() && t_.substr(i_, 5) == "#REF!") {
            i_ += 5;
            k.tipo = TipoToken::Errore;
            k.errore = ErroreCella::Rif;
            return;
        }
        std::string_view w = Parola();
        if (!RiferimentoDaParola(k, w)) Sintassi("a sheet name must be followed by a cell reference");
    }

    // First tries a cell or a range of cells, such as "A1" or "A1:$B$3". If the part after ':' is
    // no cell, i_ goes back and the ':' is left for Simbolo. Only then does it try a range of
    // whole columns, such as "A:C", which needs both sides. A lone column letter is not a
    // reference.
    bool RiferimentoDaParola(Token& k, std::string_view w) {
        Angolo a;
        if (LeggiAngolo(w, &a, false)) {
            k.a = k.b = a;
            std::size_t salvato = i_;
            if (i_ < t_.size() && t_[i_] == ':') {
                ++i_;
                Angolo b;
                if (LeggiAngolo(Parola(), &b, false)) { k.b = b; k.intervallo = true; }
                else i_ = salvato;
            }
            k.tipo = TipoToken::Riferimento;
            return true;
        }
        // This check comes after the cell form because LeggiAngolo with soloColonna set refuses
        // any corner that has a row.
        if (LeggiAngolo(w, &a, true) && i_ < t_.size() && t_[i_] == ':') {
            std::size_t salvato = i_;
            ++i_;
            Angolo b;
            if (LeggiAngolo(Parola(), &b, true)) {
                k.a = a;
                k.b = b;
                k.intervallo = true;
                k.tipo = TipoToken::Riferimento;
                return true;
            }
            i_ = salvato;
        }
        return false;
    }

    // Sorts a word with no sheet in this order: function, reference, Boolean, defined name.
    void ParolaSenzaFoglio(Token& k, std::string_view w) {
        std::size_t j = i_;
        while (j < t_.size() && t_[j] == ' ') ++j;
        // Blanks may stand between a function name and its "(". Lettore relies on the "(" being
        // the next token.
        bool chiamata = j < t_.size() && t_[j] == '(';
        // A word with '$' is never a function. A word such as "A1" followed by "(" is read as a
        // function, not as a reference.
        if (chiamata && w.find('$') == std::string_view::npos) {
            k.tipo = TipoToken::Funzione;
            k.testo = runtime::Maiuscolo(w);
            return;
        }
        if (RiferimentoDaParola(k, w)) return;
        std::string maiuscolo = runtime::Maiuscolo(w);
        if (maiuscolo == "TRUE" || maiuscolo == "FALSE") {
            k.tipo = TipoToken::Booleano;
            k.booleano = maiuscolo == "TRUE";
            return;
        }
        // A word with '$' that is not a reference cannot be a name either, so "$X$" stops the
        // reading.
        if (w.find('$') != std::string_view::npos) Sintassi("not a reference: " + std::string(w));
        k.tipo = TipoToken::Nome;
        k.testo = std::string(w);
    }

    // Operators and punctuation. Two-character operators are tried first, so "<=" is one token and
    // not "<" followed by "=".
    void Simbolo(Token& k) {
        char c = t_[i_];
        auto due = t_.substr(i_, 2);
        if (due == "<>" || due == "<=" || due == ">=") {
            k.tipo = TipoToken::Operatore;
            k.testo = std::string(due);
            i_ += 2;
            return;
        }
        ++i_;
        switch (c) {
        case '+': case '-': case '*': case '/': case '^': case '&': case '%': case '=': case '<': case '>':
            k.tipo = TipoToken::Operatore;
            k.testo = std::string(1, c);
            return;
        case '(': k.tipo = TipoToken::Aperta; return;
        case ')': k.tipo = TipoToken::Chiusa; return;
        case ',': k.tipo = TipoToken::Virgola; return;
        default: Sintassi(std::string("unexpected character '") + c + "'");
        }
    }
};

// Leading spaces and one '=' are dropped. Text without '=' is returned whole, leading spaces
// included.
std::string_view SenzaUguale(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    if (i < testo.size() && testo[i] == '=') return testo.substr(i + 1);
    return testo;
}

// Known functions with their least and greatest number of arguments.
struct Firma {
    const char* nome;
    int minimo, massimo;
};
// Functions outside this table still parse with any number of arguments. They only make the
// formula not calculable (PrimaSconosciuta).
constexpr Firma Firme[] = {
    {"MIN", 1, 255}, {"MAX", 1, 255}, {"SUM", 1, 255}, {"AVERAGE", 1, 255}, {"AND", 1, 255}, {"OR", 1, 255},
    {"IF", 2, 3},    {"ABS", 1, 1},   {"SQRT", 1, 1},  {"SIN", 1, 1},       {"COS", 1, 1},   {"TAN", 1, 1},
    {"ASIN", 1, 1},  {"ACOS", 1, 1},  {"ATAN", 1, 1},  {"ATAN2", 2, 2},     {"PI", 0, 0},    {"TRUE", 0, 0},
    {"FALSE", 0, 0}, {"MATCH", 2, 3}, {"INDEX", 2, 3},
};

const Firma* FirmaDi(const std::string& nome) {
    for (const Firma& f : Firme)
        if (nome == f.nome) return &f;
    return nullptr;
}

// The first function of the tree the engine does not know, left to right; nullptr when none.
const Nodo* PrimaSconosciuta(const Nodo& n) {
    if (n.tipo == TipoNodo::Funzione && !FirmaDi(n.nome)) return &n;
    for (const Nodo& figlio : n.figli)
        if (const Nodo* s = PrimaSconosciuta(figlio)) return s;
    return nullptr;
}

// Builds the tree by recursive descent. The levels, from loosest to tightest binding, are
// comparison, "&", "+" and "-", "*" and "/", "^", postfix "%", and sign. Each binary level is
// left-associative, so "1-2-3" is (1-2)-3.
class Lettore {
public:
    explicit Lettore(const std::vector<Token>& k) : k_(k) {}

    // Every token must be used: "1 2" reads the 1 and then fails on the 2.
    Nodo Tutto() {
        if (k_.empty()) Sintassi("empty formula");
        Nodo n = Confronto();
        if (i_ != k_.size()) Sintassi("unexpected text after the formula");
        return n;
    }

private:
    const std::vector<Token>& k_;
    std::size_t i_ = 0;
    int profondita_ = 0;

    // One level deeper, while the arguments of a function, a parenthesis or the
    // operand of a sign are read.
    struct Livello {
        // Counts depth for the lifetime of the object. The throw in the constructor stops the
        // whole reading, so deep nesting such as 10000 "(" in a row fails cleanly instead of
        // overflowing the stack.
        explicit Livello(int& p) : p_(p) {
            if (++p_ > ProfonditaMassima)
                throw ErroreSintassi("nested deeper than " + std::to_string(ProfonditaMassima) + " levels");
        }
        ~Livello() { --p_; }
        Livello(const Livello&) = delete;
        Livello& operator=(const Livello&) = delete;
        int& p_;
    };

    // Compares the whole operator text, so Operatore("<") does not match a "<=" token.
    bool Operatore(const char* op) const {
        return i_ < k_.size() && k_[i_].tipo == TipoToken::Operatore && k_[i_].testo == op;
    }

    static Nodo Binario(formule::Operatore op, Nodo a, Nodo b) {
        Nodo n;
        n.tipo = TipoNodo::Binario;
        n.op = op;
        n.figli.push_back(std::move(a));
        n.figli.push_back(std::move(b));
        return n;
    }

    // Comparisons chain from the left: "1<2<3" compares the result TRUE of "1<2" with 3.
    Nodo Confronto() {
        Nodo n = Concatena();
        for (;;) {
            formule::Operatore op;
            if (Operatore("=")) op = formule::Operatore::Uguale;
            else if (Operatore("<>")) op = formule::Operatore::Diverso;
            else if (Operatore("<")) op = formule::Operatore::Minore;
            else if (Operatore("<=")) op = formule::Operatore::MinoreUguale;
            else if (Operatore(">")) op = formule::Operatore::Maggiore;
            else if (Operatore(">=")) op = formule::Operatore::MaggioreUguale;
            else return n;
            ++i_;
            n = Binario(op, std::move(n), Concatena());
        }
    }

    Nodo Concatena() {
        Nodo n = Somma();
        while (Operatore("&")) {
            ++i_;
            n = Binario(formule::Operatore::Concatena, std::move(n), Somma());
        }
        return n;
    }

    Nodo Somma() {
        Nodo n = Prodotto();
        for (;;) {
            if (Operatore("+")) { ++i_; n = Binario(formule::Operatore::Piu, std::move(n), Prodotto()); }
            else if (Operatore("-")) { ++i_; n = Binario(formule::Operatore::Meno, std::move(n), Prodotto()); }
            else return n;
        }
    }

    Nodo Prodotto() {
        Nodo n = Potenza();
        for (;;) {
            if (Operatore("*")) { ++i_; n = Binario(formule::Operatore::Per, std::move(n), Potenza()); }
            else if (Operatore("/")) { ++i_; n = Binario(formule::Operatore::Diviso, std::move(n), Potenza()); }
            else return n;
        }
    }

    // The host evaluates ^ from left to right: 2^3^2 is 64.
    Nodo Potenza() {
        Nodo n = Percento();
        while (Operatore("^")) {
            ++i_;
            n = Binario(formule::Operatore::Potenza, std::move(n), Percento());
        }
        return n;
    }

    // Several "%" stack up: "50%%" is 50/100/100. A "%" binds tighter than "^", so in "2^50%" the
    // exponent is 0.5.
    Nodo Percento() {
        Nodo n = Unario();
        while (Operatore("%")) {
            ++i_;
            Nodo p;
            p.tipo = TipoNodo::Percento;
            p.figli.push_back(std::move(n));
            n = std::move(p);
        }
        return n;
    }

    // A sign binds tighter than "^", so "-2^2" is (-2)^2 = 4. Signs can repeat, as in "--1", and
    // each one adds a level of depth.
    Nodo Unario() {
        if (Operatore("-") || Operatore("+")) {
            bool meno = Operatore("-");
            ++i_;
            const Livello livello(profondita_);
            Nodo n;
            n.tipo = TipoNodo::Unario;
            n.op = meno ? formule::Operatore::Meno : formule::Operatore::Piu;
            n.figli.push_back(Unario());
            return n;
        }
        return Primario();
    }

    Nodo Primario() {
        if (i_ >= k_.size()) Sintassi("formula ends too early");
        const Token& k = k_[i_++];
        Nodo n;
        switch (k.tipo) {
        case TipoToken::Numero: n.costante = k.numero; return n;
        case TipoToken::Testo: n.costante = k.testo; return n;
        case TipoToken::Booleano: n.costante = k.booleano; return n;
        case TipoToken::Errore: n.costante = k.errore; return n;
        case TipoToken::Riferimento:
            n.tipo = TipoNodo::Riferimento;
            n.conFoglio = k.conFoglio;
            n.nome = k.foglio;
            // The corners are put in order, so "B3:A1" covers the same rectangle as "A1:B3". A
            // range of whole columns spans every row of those columns.
            if (k.a.riga == 0) n.area = {1, std::min(k.a.colonna, k.b.colonna), MaxRighe, std::max(k.a.colonna, k.b.colonna)};
            else n.area = {std::min(k.a.riga, k.b.riga), std::min(k.a.colonna, k.b.colonna), std::max(k.a.riga, k.b.riga),
                           std::max(k.a.colonna, k.b.colonna)};
            return n;
        case TipoToken::Nome:
            n.tipo = TipoNodo::Nome;
            n.nome = k.testo;
            return n;
        case TipoToken::Funzione: return Chiamata(k.testo);
        case TipoToken::Aperta: {
            const Livello livello(profondita_);
            Nodo dentro = Confronto();
            if (i_ >= k_.size() || k_[i_].tipo != TipoToken::Chiusa) Sintassi("missing ')'");
            ++i_;
            // The mark lets the evaluator's Radice tell "(0.1+0.2-0.3)" from "0.1+0.2-0.3". Only
            // the form without parentheses gets the final addition that sets a near cancellation
            // to 0.
            dentro.traParentesi = true;
            return dentro;
        }
        default: Sintassi("unexpected symbol");
        }
    }

    // An empty slot between separators becomes a Mancante node. So "IF(A1,,2)" has three
    // arguments, "SUM(1,)" has two and "F()" has none.
    Nodo Chiamata(const std::string& nome) {
        Nodo n;
        n.tipo = TipoNodo::Funzione;
        n.nome = nome;
        // The token after a Funzione token is always its "(", since ParolaSenzaFoglio only makes a
        // function of a word that a "(" follows.
        ++i_;  // "("
        const Livello livello(profondita_);
        if (i_ < k_.size() && k_[i_].tipo == TipoToken::Chiusa) {
            ++i_;
        } else {
            for (;;) {
                if (i_ < k_.size() && (k_[i_].tipo == TipoToken::Virgola || k_[i_].tipo == TipoToken::Chiusa)) {
                    Nodo mancante;
                    mancante.tipo = TipoNodo::Mancante;
                    n.figli.push_back(std::move(mancante));
                } else {
                    n.figli.push_back(Confronto());
                }
                if (i_ >= k_.size()) Sintassi("missing ')'");
                if (k_[i_].tipo == TipoToken::Chiusa) { ++i_; break; }
                if (k_[i_].tipo != TipoToken::Virgola) Sintassi("expected ',' or ')'");
                ++i_;
            }
        }
        // The number of arguments is checked only for known functions, after the whole call is
        // read. For example "SQRT(1,2)" fails here.
        const Firma* f = FirmaDi(nome);
        if (f && (int(n.figli.size()) < f->minimo || int(n.figli.size()) > f->massimo))
            Sintassi("wrong number of arguments to " + nome);
        return n;
    }
};

// Writes a corner back. The row is left out for a whole column, so a corner with column 2 and riga
// 0 gives just its letters.
std::string TestoAngolo(const Angolo& a) {
    std::string s;
    if (a.colonnaAssoluta) s += '$';
    s += LettereColonna(a.colonna);
    if (a.riga) {
        if (a.rigaAssoluta) s += '$';
        s += std::to_string(a.riga);
    }
    return s;
}

// Writes the tokens back, blanks between them as they were; spostamento moves
// the relative parts of every reference.
std::string Riscrivi(std::string_view testo, const std::vector<Token>& tokens, long righe, long colonne) {
    // The rewritten text always starts with '='. The characters between tokens are copied from the
    // body, so blanks stay where they were.
    std::string out = "=";
    std::size_t dopo = 0;
    for (const Token& k : tokens) {
        out.append(testo.substr(dopo, k.inizio - dopo));
        dopo = k.fine;
        switch (k.tipo) {
        case TipoToken::Riferimento: {
            Angolo a = k.a, b = k.b;
            bool fuori = false;
            // Only the relative parts move. For example, "A1+$B$2" moved by one row and one column
            // gives "=B2+$B$2".
            for (Angolo* x : {&a, &b}) {
                if (!x->colonnaAssoluta) x->colonna += colonne;
                // A whole column has no row to move, so only its column shifts.
                if (x->riga && !x->rigaAssoluta) x->riga += righe;
                if (x->colonna < 1 || x->colonna > MaxColonne || (x->riga && (x->riga < 1 || x->riga > MaxRighe)))
                    fuori = true;
            }
            if (k.conFoglio) out += NomeFoglioInRiferimento(k.foglio) + "!";
            // A reference moved off the sheet becomes "#REF!", and its sheet prefix is kept. For
            // example, A1 moved up one row gives row 0 and so "#REF!".
            if (fuori) {
                out += "#REF!";
                break;
            }
            out += TestoAngolo(a);
            if (k.intervallo) {
                out += ':';
                out += TestoAngolo(b);
            }
            break;
        }
        case TipoToken::Funzione:
            // A function the engine does not know stays as it was written.
            if (FirmaDi(k.testo)) out += k.testo;
            else out.append(testo.substr(k.inizio, k.fine - k.inizio));
            break;
        // Booleans and known function names come back in capitals, so "=sum(true)" is written
        // "=SUM(TRUE)". Names, numbers, texts and error values keep their original spelling.
        case TipoToken::Booleano: out += k.booleano ? "TRUE" : "FALSE"; break;
        default: out.append(testo.substr(k.inizio, k.fine - k.inizio));
        }
    }
    return out;
}

// The length limit applies to the body after the '=' has been dropped. Every reader of formula
// text goes through here.
std::vector<Token> Tokens(std::string_view corpo) {
    if (corpo.size() > LunghezzaMassima) Sintassi("formula too long");
    return Analizzatore(corpo).Tokens();
}

} // namespace

// Parses the text into a tree and stores the text rewritten without moving anything. Syntax errors
// reach the caller as ErroreSintassi, while an unknown function only clears calcolabile.
std::shared_ptr<const Formula> Compila(std::string_view testo) {
    std::string_view corpo = SenzaUguale(testo);
    std::vector<Token> tokens = Tokens(corpo);
    auto f = std::make_shared<Formula>();
    f->radice = Lettore(tokens).Tutto();
    f->testo = Riscrivi(corpo, tokens, 0, 0);
    // A formula is calculable only when every function in its tree appears in Firme.
    f->calcolabile = !PrimaSconosciuta(f->radice);
    return f;
}

// Keeps text that could not be read, behind an '='. Its value is #NAME? and it is never
// calculated.
std::shared_ptr<const Formula> NonLeggibile(std::string_view testo) {
    auto f = std::make_shared<Formula>();
    f->testo = "=" + std::string(testo);
    f->radice.costante = ErroreCella::Nome;
    f->calcolabile = false;
    return f;
}

// Gives the reason a formula cannot be calculated, or an empty text when it can. An unknown
// function is reported first. Otherwise the stored text is read again to recover the syntax
// message, and if it now reads, the answer is empty.
std::string Ostacolo(const Formula& formula) {
    if (formula.calcolabile) return {};
    if (const Nodo* sconosciuta = PrimaSconosciuta(formula.radice)) return "the function " + sconosciuta->nome;
    // A formula that could not be read, read again for the reason.
    try {
        Compila(formula.testo);
    } catch (const ErroreSintassi& e) {
        return std::string("not read: ") + e.what();
    }
    return {};
}

// Rewrites a formula with its relative references moved by righe rows and colonne columns, without
// building a tree. Syntax errors in the text still throw.
std::string Sposta(std::string_view testo, long righe, long colonne) {
    std::string_view corpo = SenzaUguale(testo);
    return Riscrivi(corpo, Tokens(corpo), righe, colonne);
}

} // namespace spreadsheet::formule
