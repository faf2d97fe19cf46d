// A whole-catalogue sweep asks nothing of the heap after its first call per law:
// every law, under every name, with its usual parameters, at 3,600 points of a
// segment, the caller presetting its piece table before each call. Allocations
// are counted through the sanitizer's allocation hooks, or, in a build without
// the sanitizers, by the global operator new of this program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "ChiamataLegge.h"
#include "support/Sanitizzatori.h"
#include "laws/Famiglie.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

std::atomic<bool> contando{false};
std::atomic<long> allocazioni{0};

void Conta() {
    if (contando.load(std::memory_order_relaxed)) allocazioni.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

#if ROTAVIA_CON_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
void AlMalloc(const volatile void*, std::size_t) { Conta(); }
void AlFree(const volatile void*) {}
bool InstallaConteggio() {
    static const bool installato = __sanitizer_install_malloc_and_free_hooks(AlMalloc, AlFree) != 0;
    return installato;
}
} // namespace
#else
void* operator new(std::size_t n) {
    Conta();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
namespace {
bool InstallaConteggio() { return true; }
} // namespace
#endif

namespace provaleggi {
namespace {

// The usual parameter text of the laws that read one.
const std::map<std::string, std::string> Parametri = {
    {"armonica", "0.2-0.8"},
    {"cicloide", "0.2-0.8"},
    {"parabola in salita", "+0.2-0.8"},
    {"parabola in discesa", "0.2-0.8"},
    {"trapezoidale modificata", "0.2-0.8"},
    {"ms", "0.1-0.9"},
    {"mcv70", "0.05-0.75"},
    {"doppia cicloide 2/3 - 1/3", "0.4"},
    {"cicl+arm", "0.3"},
    {"raggio", "5-5"},
    {"polin. P9 (BB, BM)", "45;0.75"},
    {"Dudley", ""},
    {"sinusoidale mod. con vel costante", "50"},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25"},
    {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25"},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1"},
    {"Universale Melchiorri poly.", ".1|.2|.1|.2|.05|.25||0|0.02"},
    {"polinomiale per coefficienti o condizioni al contorno", "-1,0.01,3,-0.002,2.5,0.2,1,0,0,0,0,0,0,0,0,0"},
    {"polin. 7° grado con condizioni su V,A,J", "1,A,A,0.5,A,A"},
    {"utente", "10*x^3-15*x^4+6*x^5"},
    {"spline", "CSpline-0-0-1-1000-DEMO"},
    {"moto armonico semplice", "2-4"},
    {"polin. per punto intermedio", "45;0.75"},
};

class Allocazioni : public ProvaLegge {};

// Keeps what the check of the counting allocates, so that the allocation stays.
std::string trattenuto;

TEST_F(Allocazioni, NessunaDopoLaPrimaChiamataDiOgniLegge) {
    ASSERT_TRUE(InstallaConteggio());
    // The counting sees an allocation.
    allocazioni = 0;
    contando = true;
    trattenuto.assign(1000, 'x');
    contando = false;
    ASSERT_GT(allocazioni.load(), 0);
    for (const ModLeggi::VoceCatalogo& voce : ModLeggi::Catalogo()) {
        if (voce.Valuta == nullptr) continue;
        for (std::string_view n : voce.Nomi) {
            if (n.empty()) continue;
            const std::string nome(n);
            // A name's own text, or its law's.
            auto testo = Parametri.find(nome);
            if (testo == Parametri.end()) testo = Parametri.find(std::string(voce.Nomi[0]));
            ChiamataLegge c{nome, testo != Parametri.end() ? testo->second : std::string()};
            c.XInizio = 0.0;
            c.XFine = 90.0;
            c.Diametro = 80.0;
            c.Alzata = 25.0;
            ASSERT_TRUE(c.Esegui()) << nome;
            allocazioni = 0;
            contando = true;
            bool esiti = true;
            for (int i = 0; i < 3600; ++i) {
                c.X = i / 3599.0;
                esiti = c.Esegui() && esiti;
            }
            contando = false;
            EXPECT_TRUE(esiti) << nome;
            EXPECT_EQ(allocazioni.load(), 0) << nome << " [" << c.Parametri << "]";
            EXPECT_EQ(ErroreRiportato(), 0) << nome;
        }
    }
}

} // namespace
} // namespace provaleggi
