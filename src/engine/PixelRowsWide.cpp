// The wide versions of the row functions: 64 bytes at once with AVX-512.
// Each function here, and each helper it inlines, is built for that
// processor alone (the target attribute); nothing else in the build is, so
// the game still runs where the processor lacks it. Only the wide table of
// PixelRows::versions() holds them, and only where the processor has it.
#include "PixelRows.h"

#if VORN_PIXELROWS_WIDE

#include <allegro.h>

// GCC 12's AVX-512 intrinsics start some results from a deliberately
// undefined register, which its flow analysis then reports as used
// uninitialised. (Clang has no such warning.)
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <cstdint>

#define VORN_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace vorn {

namespace {

// Lanes from..to-1 of a 64-lane mask, clipped to 0..64.
VORN_WIDE inline __mmask64 lanes(int from, int to) {
    if (from < 0) from = 0;
    if (to > 64) to = 64;
    if (from >= to) return 0;
    const __mmask64 below_to = to == 64 ? ~0ULL : (1ULL << to) - 1;
    return below_to & ~((1ULL << from) - 1);
}

// The spread's quarter of four bytes, built from halves as the vector
// spread builds it (see PixelRows.cpp for why it is exact), but paired so
// that the byte this step has just made (a, from the row below) meets the
// two old bytes of that row (b, c) as late as possible: b and c are halved
// off the chain from one row to the next, which is what limits the strip.
struct HalfPair {
    __m512i half;  // floor((b + c) / 2)
    __m512i lost;  // the bit that halving lost
};

VORN_WIDE inline __m512i low_bit(__m512i u, __m512i v) {
    return _mm512_and_si512(_mm512_xor_si512(u, v), _mm512_set1_epi8(1));
}

VORN_WIDE inline HalfPair halve(__m512i b, __m512i c) {
    const __m512i lost = low_bit(b, c);
    return HalfPair{_mm512_sub_epi8(_mm512_avg_epu8(b, c), lost), lost};
}

// floor((a + b + c + d) / 4) - drop, at least 0, with b and c halved in `old`.
VORN_WIDE inline __m512i spread64(__m512i a, __m512i d, const HalfPair& old, __m512i drop) {
    const HalfPair fresh = halve(a, d);
    const __m512i odd = low_bit(fresh.half, old.half);
    const __m512i lost = _mm512_andnot_si512(_mm512_and_si512(fresh.lost, old.lost), odd);
    return _mm512_subs_epu8(_mm512_sub_epi8(_mm512_avg_epu8(fresh.half, old.half), lost), drop);
}

// A strip's 128 bytes of one row, columns left-1 onwards, in two registers.
struct Row128 {
    __m512i low;
    __m512i high;
};

// Byte indices that move every byte of a 128-byte row one place along:
// towards the end (byte j takes byte j - 1) or towards the start (byte j
// takes byte j + 1). Bit 6 of an index picks the second register; up_low
// takes its byte 1 from there. And the order that makes the byte and word
// interleaving in indexed_wide come out in pixel order: byte 16L + 4m + k
// takes pixel 16m + 4L + k, so that the m-th register of colours holds
// pixels 16m..16m+15. Made by the compiler.
struct Indices {
    alignas(64) unsigned char up_low[64];
    alignas(64) unsigned char up_high[64];
    alignas(64) unsigned char down_low[64];
    alignas(64) unsigned char down_high[64];
    alignas(64) unsigned char order[64];
};

constexpr Indices make_indices() {
    Indices made{};
    for (int j = 0; j < 64; ++j) {
        // Byte 1 takes the first byte of the second register (byte 0 unused).
        made.up_low[j] = static_cast<unsigned char>(j <= 1 ? 64 : j - 1);
        made.up_high[j] = static_cast<unsigned char>(63 + j);
        made.down_low[j] = static_cast<unsigned char>(j + 1);
        made.down_high[j] = static_cast<unsigned char>(j == 63 ? 63 : j + 1);  // byte 127 unused
    }
    for (int lane = 0; lane < 4; ++lane) {
        for (int m = 0; m < 4; ++m) {
            for (int k = 0; k < 4; ++k) {
                made.order[16 * lane + 4 * m + k] =
                    static_cast<unsigned char>(16 * m + 4 * lane + k);
            }
        }
    }
    return made;
}

constexpr Indices kIndices = make_indices();

VORN_WIDE inline __m512i load64(const unsigned char* from) { return _mm512_load_si512(from); }

VORN_WIDE inline Row128 load_row(const unsigned char* from, __mmask64 low, __mmask64 high) {
    return Row128{_mm512_maskz_loadu_epi8(low, from), _mm512_maskz_loadu_epi8(high, from + 64)};
}

// One byte of 256 colours as four registers of 64 entries.
struct ByteTable {
    __m512i part[4];
};

VORN_WIDE inline ByteTable load_table(const unsigned char* bytes) {
    return ByteTable{{_mm512_loadu_si512(bytes), _mm512_loadu_si512(bytes + 64),
                      _mm512_loadu_si512(bytes + 128), _mm512_loadu_si512(bytes + 192)}};
}

// That byte of 64 colours: two 128-entry look-ups, the index's top bit
// choosing between them.
VORN_WIDE inline __m512i look_up(const ByteTable& table, __m512i index, __mmask64 high) {
    const __m512i low_half = _mm512_permutex2var_epi8(table.part[0], index, table.part[1]);
    const __m512i high_half = _mm512_permutex2var_epi8(table.part[2], index, table.part[3]);
    return _mm512_mask_blend_epi8(high, low_half, high_half);
}

// Sixteen colours stored where their indices are lit (bits of `lit`).
VORN_WIDE inline void store16(std::uint32_t* to, __m512i colours, std::uint64_t lit) {
    const auto keep = static_cast<__mmask16>(lit);
    if (keep == 0xFFFF) {
        _mm512_storeu_si512(to, colours);
    } else if (keep != 0) {
        _mm512_mask_storeu_epi32(to, keep, colours);
    }
}

// Sixteen pixels of the library's blend at level 128 (see blend4 in
// PixelRows.cpp); the multiplication by 129 stays a shift and an add.
VORN_WIDE inline __m512i blend16(__m512i x, __m512i y) {
    const __m512i red_blue = _mm512_set1_epi32(0xFF00FF);
    const __m512i green = _mm512_set1_epi32(0xFF00);
    __m512i d = _mm512_sub_epi32(_mm512_and_si512(x, red_blue), _mm512_and_si512(y, red_blue));
    d = _mm512_add_epi32(d, _mm512_slli_epi32(d, 7));
    const __m512i rb = _mm512_and_si512(_mm512_add_epi32(_mm512_srli_epi32(d, 8), y), red_blue);
    const __m512i yg = _mm512_and_si512(y, green);
    __m512i e = _mm512_sub_epi32(_mm512_and_si512(x, green), yg);
    e = _mm512_add_epi32(e, _mm512_slli_epi32(e, 7));
    const __m512i g = _mm512_and_si512(_mm512_add_epi32(_mm512_srli_epi32(e, 8), yg), green);
    return _mm512_or_si512(rb, g);
}
}  // namespace

// The registers hold columns left-1..left+count of three rows: the row
// below as this step left it, and the two below as they were. Each row's
// old bytes are loaded before it is written, and what it holds afterwards
// is in registers, so no row is read back from memory: the new bytes, and
// its column left-1 (finished before the strip began) from the old load.
VORN_WIDE void PixelRows::spread_strip_wide(unsigned char* const* line, int left, int count,
                                            int rows, unsigned char drop) {
    if (rows < 2 || count < 1) return;
    const int bytes = count + 2;
    const __mmask64 load_low = lanes(0, bytes), load_high = lanes(0, bytes - 64);
    const __mmask64 store_low = lanes(1, count + 1), store_high = lanes(0, count + 1 - 64);
    const __m512i drops = _mm512_set1_epi8(static_cast<char>(drop));
    const __m512i up_low = load64(kIndices.up_low), up_high = load64(kIndices.up_high);
    const __m512i down_low = load64(kIndices.down_low), down_high = load64(kIndices.down_high);
    const int base = left - 1;
    Row128 old_below = load_row(line[rows - 1] + base, load_low, load_high);
    Row128 new_below = old_below;  // the spark row does not change
    Row128 old_two_below = load_row(line[rows] + base, load_low, load_high);
    for (int y = rows - 2; y >= 0; --y) {
        unsigned char* row = line[y] + base;
        const Row128 old = load_row(row, load_low, load_high);
        const HalfPair pair_low =
            halve(old_below.low, _mm512_permutex2var_epi8(old_below.low, down_low, old_below.high));
        const HalfPair pair_high =
            halve(old_below.high, _mm512_permutexvar_epi8(down_high, old_below.high));
        const __m512i out_low =
            spread64(_mm512_permutex2var_epi8(new_below.low, up_low, old_below.low),
                     old_two_below.low, pair_low, drops);
        const __m512i out_high =
            spread64(_mm512_permutex2var_epi8(new_below.low, up_high, new_below.high),
                     old_two_below.high, pair_high, drops);
        _mm512_mask_storeu_epi8(row, store_low, out_low);
        _mm512_mask_storeu_epi8(row + 64, store_high, out_high);
        new_below = Row128{out_low, out_high};
        old_two_below = old_below;
        old_below = old;
    }
}

// 64 indices at a time, looked up a byte of the colour at a time and the
// four bytes then interleaved into sixteen colours a register. Dark pixels
// are left out of the stores. The palette stays in registers over the area.
VORN_WIDE void PixelRows::indexed_wide(unsigned char* const* to, int to_x,
                                       const unsigned char* const* from, int from_x, int count,
                                       int rows, const PackedPalette& palette) {
    const ByteTable blue = load_table(palette.bytes[0]);
    const ByteTable green = load_table(palette.bytes[1]);
    const ByteTable red = load_table(palette.bytes[2]);
    const ByteTable alpha = load_table(palette.bytes[3]);
    const __m512i order = load64(kIndices.order);
    for (int r = 0; r < rows; ++r) {
        std::uint32_t* const row_to = reinterpret_cast<std::uint32_t*>(to[r]) + to_x;
        const unsigned char* const row_from = from[r] + from_x;
        for (int i = 0; i < count; i += 64) {
            const __m512i index = _mm512_maskz_loadu_epi8(lanes(0, count - i), row_from + i);
            const std::uint64_t lit = _mm512_test_epi8_mask(index, index);
            if (lit == 0) continue;
            const __m512i ordered = _mm512_permutexvar_epi8(order, index);
            const __mmask64 high = _mm512_movepi8_mask(ordered);
            const __m512i blues = look_up(blue, ordered, high);
            const __m512i greens = look_up(green, ordered, high);
            const __m512i reds = look_up(red, ordered, high);
            const __m512i alphas = look_up(alpha, ordered, high);
            const __m512i low_pairs = _mm512_unpacklo_epi8(blues, greens);
            const __m512i high_pairs = _mm512_unpackhi_epi8(blues, greens);
            const __m512i low_tops = _mm512_unpacklo_epi8(reds, alphas);
            const __m512i high_tops = _mm512_unpackhi_epi8(reds, alphas);
            std::uint32_t* const at = row_to + i;
            store16(at, _mm512_unpacklo_epi16(low_pairs, low_tops), lit);
            store16(at + 16, _mm512_unpackhi_epi16(low_pairs, low_tops), lit >> 16);
            store16(at + 32, _mm512_unpacklo_epi16(high_pairs, high_tops), lit >> 32);
            store16(at + 48, _mm512_unpackhi_epi16(high_pairs, high_tops), lit >> 48);
        }
    }
}

VORN_WIDE void PixelRows::blend_half_wide(unsigned char* const* to, int to_x,
                                          const unsigned char* const* from, int from_x, int count,
                                          int rows) {
    const __m512i mask_colour = _mm512_set1_epi32(static_cast<int>(MASK_COLOR_32));
    for (int r = 0; r < rows; ++r) {
        std::uint32_t* const row_to = reinterpret_cast<std::uint32_t*>(to[r]) + to_x;
        const std::uint32_t* const row_from =
            reinterpret_cast<const std::uint32_t*>(from[r]) + from_x;
        for (int i = 0; i < count; i += 16) {
            const int left = count - i;
            const auto inside = static_cast<__mmask16>(left >= 16 ? 0xFFFF : (1u << left) - 1);
            const __m512i x = _mm512_maskz_loadu_epi32(inside, row_from + i);
            const __m512i y = _mm512_maskz_loadu_epi32(inside, row_to + i);
            const __mmask16 drawn = inside & ~_mm512_cmpeq_epi32_mask(x, mask_colour);
            _mm512_mask_storeu_epi32(row_to + i, drawn, blend16(x, y));
        }
    }
}

}  // namespace vorn

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif
