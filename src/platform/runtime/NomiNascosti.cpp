#include "platform/runtime/NomiNascosti.h"

#include <cerrno>
#include <cstdint>
#include <random>
#include <sys/random.h>

#include "platform/runtime/ProvvisoriPropri.h"

namespace runtime {
namespace {

constexpr std::string_view Parola = "rotavia-";
constexpr std::size_t CifreSegno = 16;
constexpr std::size_t CifreNumero = 10;
constexpr std::string_view FineBlocco = ".lock";
constexpr char Esadecimali[] = "0123456789abcdef";

// The longest part of a name that a hidden name keeps: the hidden name adds a dot
// before it and ".rotavia-<16 digits>-<10 digits>.kept" (the longest ending)
// after it, and the whole must stay within the file system's 255 bytes.
constexpr std::size_t NomeNascostoMassimo =
    255 - 1 - 1 - Parola.size() - CifreSegno - 1 - CifreNumero - FineCustodito.size();
static_assert(FineAvanzo.size() <= FineCustodito.size());
// What a cut name carries after the cut: "~" and the hash of the whole name.
constexpr std::size_t SegnoNomeTagliato = 1 + 16;

std::string InEsadecimale(std::uint64_t valore) {
    std::string testo(16, '0');
    for (int i = 15; i >= 0; --i, valore >>= 4) testo[static_cast<std::size_t>(i)] = Esadecimali[valore & 0xF];
    return testo;
}

// The hash of a whole name that its cut form carries (64-bit FNV-1a: the same in
// every run and on every machine).
std::string ImprontaNome(std::string_view nome) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : nome) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return InEsadecimale(h);
}

bool Cifra(char c) { return c >= '0' && c <= '9'; }
bool CifraSegno(char c) { return Cifra(c) || (c >= 'a' && c <= 'f'); }

// True for exactly 16 lowercase hexadecimal digits.
bool SegnoValido(std::string_view segno) {
    if (segno.size() != CifreSegno) return false;
    for (const char c : segno)
        if (!CifraSegno(c)) return false;
    return true;
}

} // namespace

std::string NomeDi(const std::string& percorso) {
    auto barra = percorso.rfind('/');
    return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}

std::string PrefissoAvanzo(const std::string& destinazione) {
    std::string nome = NomeDi(destinazione);
    // A hidden name of a hidden name would be no name that a later run reads.
    if (const auto letto = LeggiNomeNascosto(nome, FineAvanzo); letto && SegnoProprio(letto->segno))
        nome = std::string(letto->prima.substr(1, letto->prima.size() - 2));
    if (nome.size() > NomeNascostoMassimo) {
        const std::string impronta = ImprontaNome(nome);
        std::size_t taglio = NomeNascostoMassimo - SegnoNomeTagliato;
        while (taglio > 0 && (static_cast<unsigned char>(nome[taglio]) & 0xC0) == 0x80) --taglio;
        nome.resize(taglio);
        nome += "~" + impronta;
    }
    return "." + nome + ".";
}

std::string NuovoSegno() {
    std::uint64_t valore = 0;
    auto* byte = reinterpret_cast<unsigned char*>(&valore);
    std::size_t letti = 0;
    while (letti < sizeof valore) {
        const ssize_t n = ::getrandom(byte + letti, sizeof valore - letti, 0);
        if (n > 0) letti += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR) break;
    }
    // A kernel without getrandom: the C++ library's own source of the system's.
    if (letti < sizeof valore) valore = (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    return InEsadecimale(valore);
}

std::string NomeSegnato(std::string_view prima, std::string_view segno, std::string_view numero,
                        std::string_view fine) {
    std::string nome;
    nome.reserve(prima.size() + Parola.size() + segno.size() + 1 + numero.size() + fine.size());
    nome.append(prima).append(Parola).append(segno).append("-").append(numero).append(fine);
    return nome;
}

std::optional<NomeLetto> LeggiNomeSegnato(std::string_view nome, std::string_view fine) {
    if (!nome.ends_with(fine)) return std::nullopt;
    nome.remove_suffix(fine.size());
    // <n>: 1 to 10 digits, the first not 0.
    std::size_t cifre = 0;
    while (cifre < nome.size() && Cifra(nome[nome.size() - 1 - cifre])) ++cifre;
    if (cifre == 0 || cifre > CifreNumero || nome[nome.size() - cifre] == '0') return std::nullopt;
    nome.remove_suffix(cifre);
    if (!nome.ends_with('-')) return std::nullopt;
    nome.remove_suffix(1);
    if (nome.size() < Parola.size() + CifreSegno) return std::nullopt;
    const std::string_view segno = nome.substr(nome.size() - CifreSegno);
    nome.remove_suffix(CifreSegno);
    if (!SegnoValido(segno) || !nome.ends_with(Parola)) return std::nullopt;
    nome.remove_suffix(Parola.size());
    return NomeLetto{nome, segno};
}

std::optional<NomeLetto> LeggiNomeNascosto(std::string_view nome, std::string_view fine) {
    const auto letto = LeggiNomeSegnato(nome, fine);
    // ".<name>.": a name of one character at least between the two dots.
    if (!letto || letto->prima.size() < 3 || !letto->prima.starts_with('.') || !letto->prima.ends_with('.'))
        return std::nullopt;
    return letto;
}

std::string NomeDelBlocco(std::string_view segno) {
    return "." + std::string(Parola) + std::string(segno) + std::string(FineBlocco);
}

std::optional<std::string_view> SegnoDelBlocco(std::string_view nome) {
    if (!nome.starts_with('.') || !nome.ends_with(FineBlocco)) return std::nullopt;
    nome.remove_prefix(1);
    nome.remove_suffix(FineBlocco.size());
    if (!nome.starts_with(Parola)) return std::nullopt;
    nome.remove_prefix(Parola.size());
    if (!SegnoValido(nome)) return std::nullopt;
    return nome;
}

} // namespace runtime
