// The rows of a column kept for the walks down it, in sorted blocks: whatever
// the order in which rows come and go, a walk gives the rows a sorted set holds,
// and the column keeps a few bytes for each.
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Aiuto.h"
#include "support/Sanitizzatori.h"

using spreadsheet::dettaglio::RigheDiColonna;
using spreadsheet::dettaglio::RighePerColonna;

namespace {

constexpr long Blocco = long(RigheDiColonna::Blocco);

// The rows from da to a that a walk gives, stopping after `fino` rows (0: all).
std::vector<int32_t> Percorse(const RigheDiColonna& righe, int32_t da, int32_t a, std::size_t fino = 0) {
    std::vector<int32_t> date;
    const uint64_t contate = righe.Percorri(da, a, [&](int32_t r) {
        date.push_back(r);
        return date.size() != fino;
    });
    EXPECT_EQ(contate, date.size());
    return date;
}

std::vector<int32_t> Attese(const std::set<int32_t>& insieme, int32_t da, int32_t a, std::size_t fino = 0) {
    std::vector<int32_t> attese;
    for (auto it = insieme.lower_bound(da); it != insieme.end() && *it <= a && (fino == 0 || attese.size() < fino); ++it)
        attese.push_back(*it);
    return attese;
}

// The walks of every kind agree with the set: whole, from inside a block to
// inside another, across block ends, stopping early, and outside every row; the
// blocks hold every row, none more rows than a block may, nor, but the first and
// the last, less than a quarter of that.
void Confronta(const RigheDiColonna& righe, const std::set<int32_t>& insieme, std::mt19937& caso,
               const std::string& dopo) {
    ASSERT_EQ(righe.Quante(), insieme.size()) << dopo;
    const std::vector<std::size_t> blocchi = righe.RigheDeiBlocchi();
    ASSERT_EQ(std::accumulate(blocchi.begin(), blocchi.end(), std::size_t(0)), insieme.size()) << dopo;
    for (std::size_t i = 0; i < blocchi.size(); ++i) {
        ASSERT_LE(blocchi[i], RigheDiColonna::Blocco) << dopo << ": block " << i;
        if (i > 0 && i + 1 < blocchi.size()) ASSERT_GE(blocchi[i], RigheDiColonna::Blocco / 4) << dopo << ": block " << i;
    }
    ASSERT_EQ(Percorse(righe, 1, 1 << 30), Attese(insieme, 1, 1 << 30)) << dopo;
    const int32_t ultima = insieme.empty() ? 1 : *insieme.rbegin();
    for (int k = 0; k < 40; ++k) {
        const int32_t da = int32_t(caso() % uint32_t(ultima + 2)), a = da + int32_t(caso() % 3000);
        const std::size_t fino = caso() % 3 == 0 ? 1 + caso() % 300 : 0;
        ASSERT_EQ(Percorse(righe, da, a, fino), Attese(insieme, da, a, fino)) << dopo << " " << da << ":" << a;
    }
    for (int32_t r : insieme) {
        // From each row that holds one, and from the one before.
        if (caso() % 16 != 0) continue;
        ASSERT_EQ(Percorse(righe, r, r, 0), std::vector<int32_t>{r}) << dopo;
        ASSERT_EQ(Percorse(righe, r - 1, r + 1, 0), Attese(insieme, r - 1, r + 1)) << dopo;
    }
    ASSERT_EQ(Percorse(righe, ultima + 1, 1 << 30), std::vector<int32_t>{}) << dopo;
}

// Less than nine bytes a row, and a little more for the column itself.
void Piccola(const RigheDiColonna& righe, const std::string& dopo) {
    EXPECT_LE(righe.Byte(), 9 * righe.Quante() + 256) << dopo << ": " << righe.Quante() << " rows";
}

} // namespace

// Rows coming down the column, up it, in random order, in clusters, twice
// over, and going in every one of those orders: after each change the walks
// give the rows of a sorted set kept beside them.
TEST(RighePerColonna, WalksGiveTheRowsASortedSetHoldsWhateverTheOrderOfChanges) {
    std::mt19937 caso(73);
    RigheDiColonna righe;
    std::set<int32_t> insieme;
    auto aggiungi = [&](int32_t r) {
        righe.Aggiungi(r);
        insieme.insert(r);
    };
    auto togli = [&](int32_t r) {
        righe.Togli(r);
        insieme.erase(r);
    };
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "empty"));
    togli(5);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "a row taken from no rows"));
    for (int32_t r = 10; r <= 10 * 3 * Blocco; r += 10) aggiungi(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "down the column"));
    // The first block taken down to less than a quarter joins the next, which is
    // full: the two share their rows evenly.
    for (int32_t r = 10; r <= 10 * (Blocco - Blocco / 4 + 1); r += 10) togli(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "a block joining a full one"));
    for (int32_t r = 10; r <= 10 * (Blocco - Blocco / 4 + 1); r += 10) aggiungi(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "its rows back"));
    for (int32_t r = 10 * 3 * Blocco; r >= 10; r -= 20) aggiungi(r - 5);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "up it, between the rows"));
    for (int32_t r = 10; r <= 10 * 3 * Blocco; r += 10) aggiungi(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "the same rows again"));
    for (int k = 0; k < 3000; ++k) aggiungi(int32_t(1 + caso() % 50000));
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "in random order"));
    for (int32_t r = 20000; r < 20000 + 2 * Blocco; ++r) aggiungi(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "a cluster"));
    Piccola(righe, "after coming");
    for (int32_t r = 1; r <= 50000; r += 3) togli(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "every third row taken"));
    for (int k = 0; k < 4000; ++k) togli(int32_t(1 + caso() % 50000));
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "taken in random order"));
    Piccola(righe, "after going");
    for (int32_t r = 20000; r < 20000 + 2 * Blocco; ++r) togli(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "the cluster taken"));
    while (insieme.size() > 1) {
        auto it = insieme.begin();
        std::advance(it, caso() % insieme.size());
        togli(*it);
        if (insieme.size() % 97 == 0) ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "emptying"));
    }
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "one row left"));
    togli(*insieme.begin());
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "none left"));
    aggiungi(7);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "one again"));
    for (int32_t r = 8; righe.Quante() < RigheDiColonna::Blocco; r += 2) aggiungi(r);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "one full block"));
    aggiungi(9);
    ASSERT_NO_FATAL_FAILURE(Confronta(righe, insieme, caso, "a row into a full block"));
}

// Rows kept as cells come down a column take four bytes each; written in any
// order, or mostly taken again in the order that leaves every block nearly
// empty, less than nine.
TEST(RighePerColonna, AColumnKeepsAFewBytesForEachOfItsRows) {
    const int32_t n = 100000;
    RigheDiColonna giu;
    for (int32_t r = 1; r <= n; ++r) giu.Aggiungi(r);
    EXPECT_LE(giu.Byte(), 4 * std::size_t(n) + std::size_t(n) / 4);
    RigheDiColonna su;
    for (int32_t r = n; r >= 1; --r) su.Aggiungi(r);
    Piccola(su, "written up the column");
    std::vector<int32_t> ordine(n);
    for (int32_t r = 0; r < n; ++r) ordine[std::size_t(r)] = r + 1;
    std::shuffle(ordine.begin(), ordine.end(), std::mt19937(5));
    RigheDiColonna aCaso;
    for (int32_t r : ordine) aCaso.Aggiungi(r);
    Piccola(aCaso, "written in random order");
    // All but one row of each block's worth, block after block, then all but
    // one of what is left in each, down to a few rows.
    for (int32_t passo : {4, 16, 64, 1024}) {
        for (int32_t r = 1; r <= n; ++r)
            if (r % passo != 0) giu.Togli(r);
        Piccola(giu, "taken but one row in " + std::to_string(passo));
    }
    EXPECT_EQ(giu.Quante(), std::size_t(n / 1024));
}

// Rows coming down a column fill each block before the next one starts: every
// block but the last holds Blocco rows in room for Blocco, four bytes a row. The
// last block's room grows by doubling from four rows up to Blocco, and was full
// when it last grew: room for less than twice its rows (2 * ultimo - 1 at most),
// and for four at least. Beside the rows come the column itself and its list of
// blocks, with room for no more than twice their number. Room that grew
// threefold, or was reserved beyond doubling, goes past the bound for the columns
// whose last block holds 13, 37, 44 or 109 rows.
TEST(RighePerColonna, RowsComingDownAColumnTakeFourBytesEachButInTheLastBlock) {
    constexpr std::size_t B = RigheDiColonna::Blocco;
    for (const std::size_t n : {std::size_t(1), std::size_t(4), std::size_t(13), std::size_t(37), std::size_t(109),
                                B, B + 1, B + 44, 3 * B + 109, 40 * B + 37}) {
        RigheDiColonna righe;
        for (std::size_t r = 1; r <= n; ++r) righe.Aggiungi(int32_t(3 * r));
        ASSERT_EQ(righe.Quante(), n);
        const std::size_t blocchi = (n + B - 1) / B, ultimo = n - (blocchi - 1) * B;
        std::vector<std::size_t> pieni(blocchi, B);
        pieni.back() = ultimo;
        ASSERT_EQ(righe.RigheDeiBlocchi(), pieni) << n << " rows";
        const std::size_t colonna = sizeof(RigheDiColonna) + 2 * blocchi * sizeof(std::vector<int32_t>);
        const std::size_t limite = colonna + 4 * (n - ultimo) + 4 * std::max<std::size_t>(4, 2 * ultimo - 1);
        EXPECT_LE(righe.Byte(), limite) << n << " rows: " << double(righe.Byte()) / double(n) << " bytes a row";
    }
}

#if ROTAVIA_CON_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// The bytes a sheet's columns say they keep (what the memory bounds above are
// read from) are those they hold on the heap, counted by the address sanitizer:
// a column kept before any walk of it, in blocks and a list of blocks with
// room to spare, cells coming into it and going from it, a cell beside the
// kept columns, a walk of a column further right, and the columns let go.
TEST(RighePerColonna, TheBytesTheColumnsSayTheyKeepAreThoseTheyHold) {
#if !ROTAVIA_CON_ASAN
    GTEST_SKIP() << "the bytes held are counted by the address sanitizer";
#else
    const std::size_t prima = __sanitizer_get_current_allocated_bytes();
    auto tenuti = [prima] { return __sanitizer_get_current_allocated_bytes() - prima; };
    {
        RighePerColonna colonne;
        RigheDiColonna raccolte;
        for (int32_t r = 3; r <= 3 * 1200; r += 3) raccolte.Aggiungi(r);  // five blocks, the last not full
        colonne.Tieni(9, std::move(raccolte));
        ASSERT_NE(colonne.Tenute(9), nullptr);
        EXPECT_EQ(colonne.Tenute(9)->Quante(), 1200u);
        EXPECT_EQ(tenuti(), colonne.Byte()) << "a column kept";
        colonne.Aggiunta(5, 10);
        colonne.Tolta(5, 10);
        EXPECT_EQ(colonne.Tenute(10), nullptr);
        EXPECT_EQ(tenuti(), colonne.Byte()) << "a cell beside the kept column";
        for (int32_t r = 1; r <= 3 * 1200; r += 3) colonne.Aggiunta(r, 9);
        for (int32_t r = 3; r <= 3 * 1200; r += 9) colonne.Tolta(r, 9);
        EXPECT_EQ(colonne.Tenute(9)->Quante(), 2400u - 400u);
        EXPECT_EQ(tenuti(), colonne.Byte()) << "cells come and go";
        EXPECT_FALSE(colonne.DaRaccogliere(11, 100, 5000));
        EXPECT_EQ(tenuti(), colonne.Byte()) << "a column further right walked";
        colonne.Svuota();
        EXPECT_EQ(colonne.Tenute(9), nullptr);
        EXPECT_EQ(tenuti(), colonne.Byte()) << "the columns let go";
    }
    EXPECT_EQ(tenuti(), 0u);
#endif
}

// Rows gathered at once stand in full blocks of at most Blocco rows, the last
// holding what is left, and a walk gives every one of them in order.
TEST(RighePerColonna, RowsGatheredAtOnceStandInFullBlocks) {
    const RigheDiColonna righe = RigheDiColonna::Raccogli(3000, [](int32_t r) { return r % 3 == 0; });
    EXPECT_EQ(righe.Quante(), 1000u);
    EXPECT_EQ(righe.RigheDeiBlocchi(), (std::vector<std::size_t>{256, 256, 256, 232}));
    std::vector<int32_t> date;
    righe.Percorri(1, 3000, [&](int32_t r) {
        date.push_back(r);
        return true;
    });
    std::vector<int32_t> attese(1000);
    for (int32_t i = 0; i < 1000; ++i) attese[std::size_t(i)] = 3 * (i + 1);
    EXPECT_EQ(date, attese);
}
