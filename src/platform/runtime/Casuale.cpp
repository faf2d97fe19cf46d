/*
 * Keeps one shared 24-bit state: each call to Casuale advances or reseeds it, and ReimpostaCasuale
 * sets it back to its start value.
 */
#include "platform/runtime/Casuale.h"

#include <bit>
#include <cstdint>

namespace runtime {
namespace {

constexpr uint32_t StatoIniziale = 0x50000;
uint32_t stato = StatoIniziale;

double Valore() { return stato / 16777216.0; }

} // namespace

double Casuale(double x) {
    if (x == 0) return Valore();
    if (x < 0) {
        const uint64_t bit = std::bit_cast<uint64_t>(x);
        // Folds all 64 bits of x into 24, so the new sequence depends on x alone.
        stato = static_cast<uint32_t>((bit ^ (bit >> 24) ^ (bit >> 48)) & 0xFFFFFFu);
    }
    stato = (stato * 1140671485u + 12820163u) & 0xFFFFFFu;
    return Valore();
}

void ReimpostaCasuale() { stato = StatoIniziale; }

} // namespace runtime
