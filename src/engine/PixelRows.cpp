#include "PixelRows.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#if VORN_PIXELROWS_VECTOR
#include <emmintrin.h>
#endif

namespace vorn {

namespace {
const std::uint32_t kMaskColour = MASK_COLOR_32;

// The library's blend at level 128 for one 32-bit pixel: n = 129, red and
// blue carried together in one word and green alone, each moved n/256 of
// the way from the old pixel (y) to the new (x) in unsigned long (64-bit)
// arithmetic, the alpha byte dropped. Kept bit for bit, wrap-around of a
// negative difference and the carry of y's green into red included.
std::uint32_t blend_pixel(std::uint64_t x, std::uint64_t y) {
    const std::uint64_t n = 129;
    const std::uint64_t red_blue = ((x & 0xFF00FF) - (y & 0xFF00FF)) * n / 256 + y;
    const std::uint64_t green = ((x & 0xFF00) - (y & 0xFF00)) * n / 256 + (y & 0xFF00);
    return static_cast<std::uint32_t>((red_blue & 0xFF00FF) | (green & 0xFF00));
}

#if VORN_PIXELROWS_VECTOR
// Sixteen pixels of the spread. The sum of four bytes does not fit a byte,
// so the quarter is built from halves: with r the low bit lost by halving
// a + b (and likewise s for c + d), floor((a + b + c + d) / 4) is
// floor((p + q + (r & s)) / 2) for p, q the halved pairs. pavgb rounds
// halves up, (u + v + 1) / 2; taking off the bit a halving loses rounds
// them down again. Exact for all 2^32 inputs.
__m128i spread16(__m128i a, __m128i b, __m128i c, __m128i d, __m128i drop) {
    const __m128i one = _mm_set1_epi8(1);
    const __m128i r = _mm_and_si128(_mm_xor_si128(a, b), one);
    const __m128i p = _mm_sub_epi8(_mm_avg_epu8(a, b), r);
    const __m128i s = _mm_and_si128(_mm_xor_si128(c, d), one);
    const __m128i q = _mm_sub_epi8(_mm_avg_epu8(c, d), s);
    const __m128i odd = _mm_and_si128(_mm_xor_si128(p, q), one);
    const __m128i lost = _mm_andnot_si128(_mm_and_si128(r, s), odd);
    return _mm_subs_epu8(_mm_sub_epi8(_mm_avg_epu8(p, q), lost), drop);
}

// Four colours gathered into one register, so that they are stored at
// once: a fire's lit pixels would otherwise cost a store each.
__m128i look_up4(const unsigned char* from, const std::uint32_t* colours) {
    return _mm_set_epi32(static_cast<int>(colours[from[3]]), static_cast<int>(colours[from[2]]),
                         static_cast<int>(colours[from[1]]), static_cast<int>(colours[from[0]]));
}

__m128i load(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }

void store(void* to, __m128i value) { _mm_storeu_si128(static_cast<__m128i*>(to), value); }

// Four pixels through the palette; where keep is all ones (index 0) the
// pixel already there is written back unchanged.
void draw4(std::uint32_t* to, const unsigned char* from, const std::uint32_t* colours,
           __m128i keep) {
    const __m128i lit = _mm_andnot_si128(keep, look_up4(from, colours));
    store(to, _mm_or_si128(_mm_and_si128(keep, load(to)), lit));
}

// Four pixels of blend_pixel. Only the low 24 bits of each word are kept,
// and those come out of 32-bit arithmetic the same as out of 64-bit: a
// product's bits 8..31 and a sum's low bits depend on nothing above bit 31.
// Times 129 is a shift and an add (SSE2 multiplies no 32-bit words).
__m128i blend4(__m128i x, __m128i y) {
    const __m128i red_blue = _mm_set1_epi32(0xFF00FF);
    const __m128i green = _mm_set1_epi32(0xFF00);
    __m128i d = _mm_sub_epi32(_mm_and_si128(x, red_blue), _mm_and_si128(y, red_blue));
    d = _mm_add_epi32(d, _mm_slli_epi32(d, 7));
    const __m128i rb = _mm_and_si128(_mm_add_epi32(_mm_srli_epi32(d, 8), y), red_blue);
    const __m128i yg = _mm_and_si128(y, green);
    __m128i e = _mm_sub_epi32(_mm_and_si128(x, green), yg);
    e = _mm_add_epi32(e, _mm_slli_epi32(e, 7));
    const __m128i g = _mm_and_si128(_mm_add_epi32(_mm_srli_epi32(e, 8), yg), green);
    const __m128i keep = _mm_cmpeq_epi32(x, _mm_set1_epi32(static_cast<int>(kMaskColour)));
    return _mm_or_si128(_mm_and_si128(keep, y), _mm_andnot_si128(keep, _mm_or_si128(rb, g)));
}
#endif

// A strip row by row, from the bottom up. What the two rows below held
// before the step is kept aside (row y's old columns left-1..left+count in
// saved[y % 3]), so the work stays in place. The spark row and the hidden
// row never change during the spread and are read where they are.
void spread_strip_rows(PixelRows::SpreadRow spread, unsigned char* const* line, int left, int count,
                       int rows, unsigned char drop) {
    unsigned char saved[3][PixelRows::kStrip + 1];
    auto before = [&](int y) -> const unsigned char* {
        return y >= rows - 1 ? line[y] + left : saved[y % 3];
    };
    for (int y = rows - 2; y >= 0; --y) {
        unsigned char* row = line[y] + left;
        std::memcpy(saved[y % 3], row, static_cast<std::size_t>(count) + 1);
        spread(row, line[y + 1] + left - 1, before(y + 1), before(y + 2), count, drop);
    }
}
// Most of a fire is index 0, so runs of eight transparent pixels are passed
// over at once.
void indexed_row_plain(std::uint32_t* to, const unsigned char* from, int count,
                       const std::uint32_t* colours) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, from + i, sizeof eight);
        if (eight == 0) continue;
        for (int k = i; k < i + 8; ++k) {
            if (from[k] != 0) to[k] = colours[from[k]];
        }
    }
    for (; i < count; ++i) {
        if (from[i] != 0) to[i] = colours[from[i]];
    }
}

#if VORN_PIXELROWS_VECTOR
// Sixteen indices are tested at once. Sixteen dark pixels are passed over,
// sixteen lit ones looked up four colours to a register; in a mix, each dark
// one keeps the pixel it covers, so that a fire's ragged edge costs no test
// per pixel.
void indexed_row_vector(std::uint32_t* to, const unsigned char* from, int count,
                        const std::uint32_t* colours) {
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i dark = _mm_cmpeq_epi8(load(from + i), _mm_setzero_si128());
        const int dark_bits = _mm_movemask_epi8(dark);
        if (dark_bits == 0xFFFF) continue;
        if (dark_bits == 0) {  // the inside of a flame
            store(to + i, look_up4(from + i, colours));
            store(to + i + 4, look_up4(from + i + 4, colours));
            store(to + i + 8, look_up4(from + i + 8, colours));
            store(to + i + 12, look_up4(from + i + 12, colours));
            continue;
        }
        const __m128i low = _mm_unpacklo_epi8(dark, dark);  // a byte's mask to 16 bits
        const __m128i high = _mm_unpackhi_epi8(dark, dark);
        draw4(to + i, from + i, colours, _mm_unpacklo_epi16(low, low));  // and to 32
        draw4(to + i + 4, from + i + 4, colours, _mm_unpackhi_epi16(low, low));
        draw4(to + i + 8, from + i + 8, colours, _mm_unpacklo_epi16(high, high));
        draw4(to + i + 12, from + i + 12, colours, _mm_unpackhi_epi16(high, high));
    }
    indexed_row_plain(to + i, from + i, count - i, colours);
}
#endif

void indexed_rows(void (*row)(std::uint32_t*, const unsigned char*, int, const std::uint32_t*),
                  unsigned char* const* to, int to_x, const unsigned char* const* from, int from_x,
                  int count, int rows, const PackedPalette& palette) {
    for (int r = 0; r < rows; ++r) {
        row(reinterpret_cast<std::uint32_t*>(to[r]) + to_x, from[r] + from_x, count,
            palette.colours);
    }
}

void blend_row_plain(std::uint32_t* to, const std::uint32_t* from, int count) {
    for (int i = 0; i < count; ++i) {
        if (from[i] != kMaskColour) to[i] = blend_pixel(from[i], to[i]);
    }
}

#if VORN_PIXELROWS_VECTOR
void blend_row_vector(std::uint32_t* to, const std::uint32_t* from, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) store(to + i, blend4(load(from + i), load(to + i)));
    blend_row_plain(to + i, from + i, count - i);
}
#endif

void blend_rows(void (*row)(std::uint32_t*, const std::uint32_t*, int), unsigned char* const* to,
                int to_x, const unsigned char* const* from, int from_x, int count, int rows) {
    for (int r = 0; r < rows; ++r) {
        row(reinterpret_cast<std::uint32_t*>(to[r]) + to_x,
            reinterpret_cast<const std::uint32_t*>(from[r]) + from_x, count);
    }
}

// Four bytes sum to at most 1020: sixteen bits hold it, which lets a
// compiler that vectorises the loop put eight pixels in a register, not four.
void spread_row_plain(unsigned char* __restrict out, const unsigned char* below_left,
                      const unsigned char* below, const unsigned char* two_below, int count,
                      unsigned char drop) {
    for (int i = 0; i < count; ++i) {
        const auto sum =
            static_cast<unsigned short>(below_left[i] + below[i] + below[i + 1] + two_below[i]);
        const auto quarter = static_cast<unsigned char>(sum / 4);
        out[i] = quarter > drop ? static_cast<unsigned char>(quarter - drop) : 0;
    }
}

void spread_strip_plain(unsigned char* const* line, int left, int count, int rows,
                        unsigned char drop) {
    spread_strip_rows(spread_row_plain, line, left, count, rows, drop);
}

void indexed_plain(unsigned char* const* to, int to_x, const unsigned char* const* from, int from_x,
                   int count, int rows, const PackedPalette& palette) {
    indexed_rows(indexed_row_plain, to, to_x, from, from_x, count, rows, palette);
}

std::uint64_t lit_blocks_plain(const unsigned char* const* from, int rows, int x, int blocks) {
    std::uint64_t lit = 0;
    for (int k = 0; k < blocks; ++k) {
        bool whole = true;
        for (int r = 0; r < rows && whole; ++r) {
            const unsigned char* eight = from[r] + x + 8 * k;
            whole = std::find(eight, eight + 8, 0) == eight + 8;
        }
        if (whole) lit |= 1ULL << k;
    }
    return lit;
}

void blend_half_plain(unsigned char* const* to, int to_x, const unsigned char* const* from,
                      int from_x, int count, int rows) {
    blend_rows(blend_row_plain, to, to_x, from, from_x, count, rows);
}

#if VORN_PIXELROWS_VECTOR
// A row shorter than a vector is left to the plain loop; a longer one ends
// with a vector that overlaps the one before it, which is harmless because
// the output is none of the inputs.
void spread_row_vector(unsigned char* out, const unsigned char* below_left,
                       const unsigned char* below, const unsigned char* two_below, int count,
                       unsigned char drop) {
    if (count < 16) {
        spread_row_plain(out, below_left, below, two_below, count, drop);
        return;
    }
    const __m128i drops = _mm_set1_epi8(static_cast<char>(drop));
    for (int i = 0;; i += 16) {
        if (i + 16 > count) i = count - 16;
        store(out + i, spread16(load(below_left + i), load(below + i), load(below + i + 1),
                                load(two_below + i), drops));
        if (i + 16 == count) return;
    }
}

void spread_strip_vector(unsigned char* const* line, int left, int count, int rows,
                         unsigned char drop) {
    spread_strip_rows(spread_row_vector, line, left, count, rows, drop);
}

void indexed_vector(unsigned char* const* to, int to_x, const unsigned char* const* from,
                    int from_x, int count, int rows, const PackedPalette& palette) {
    indexed_rows(indexed_row_vector, to, to_x, from, from_x, count, rows, palette);
}

// Two blocks at a time: the least byte of each column over the rows is 0
// exactly where some row is.
std::uint64_t lit_blocks_vector(const unsigned char* const* from, int rows, int x, int blocks) {
    std::uint64_t lit = 0;
    int k = 0;
    for (; k + 2 <= blocks; k += 2) {
        __m128i least = load(from[0] + x + 8 * k);
        for (int r = 1; r < rows; ++r) least = _mm_min_epu8(least, load(from[r] + x + 8 * k));
        const int dark = _mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128()));
        if ((dark & 0xFF) == 0) lit |= 1ULL << k;
        if ((dark & 0xFF00) == 0) lit |= 2ULL << k;
    }
    if (k < blocks) lit |= lit_blocks_plain(from, rows, x + 8 * k, 1) << k;
    return lit;
}

void blend_half_vector(unsigned char* const* to, int to_x, const unsigned char* const* from,
                       int from_x, int count, int rows) {
    blend_rows(blend_row_vector, to, to_x, from, from_x, count, rows);
}

#endif

// libgcc also checks that the system saves the wide registers.
const char* wide_missing() {
#if VORN_PIXELROWS_WIDE
    __builtin_cpu_init();
    const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has ? nullptr : "this processor has no AVX-512 BW and VBMI";
#else
    return "this build has no AVX-512 loops (they need GCC or Clang for x86-64)";
#endif
}

PixelRows::Version absent(const char* name, const char* why) {
    return PixelRows::Version{name, why, nullptr, nullptr, nullptr, nullptr, nullptr};
}
}  // namespace

void PixelRows::pack_palette(const RGB* palette, PackedPalette& packed) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        const auto colour = static_cast<std::uint32_t>(makecol32(
            _rgb_scale_6[palette[i].r], _rgb_scale_6[palette[i].g], _rgb_scale_6[palette[i].b]));
        packed.colours[i] = colour;
        for (int k = 0; k < 4; ++k) {
            packed.bytes[k][i] = static_cast<unsigned char>(colour >> (8 * k));
        }
    }
}

const PixelRows::Versions& PixelRows::versions() {
    static const Versions all = [] {
        const Version plain{
            "plain",       nullptr,          spread_row_plain, spread_strip_plain,
            indexed_plain, blend_half_plain, lit_blocks_plain,
        };
#if VORN_PIXELROWS_VECTOR
        const Version vector{
            "vector",       nullptr,           spread_row_vector, spread_strip_vector,
            indexed_vector, blend_half_vector, lit_blocks_vector,
        };
#else
        const Version vector = absent("vector", "this build does not target SSE2");
#endif
        Version wide = absent("wide", wide_missing());
#if VORN_PIXELROWS_WIDE
        if (wide.missing == nullptr) {
            wide = Version{
                "wide",       nullptr,         vector.spread_row, spread_strip_wide,
                indexed_wide, blend_half_wide, vector.lit_blocks,
            };
        }
#endif
        return Versions{plain, vector, wide};
    }();
    return all;
}

const PixelRows::Version& PixelRows::chosen() {
    static const Version& fastest = []() -> const Version& {
        const Versions& all = versions();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->missing == nullptr) return *it;
        }
        return all.front();
    }();
    return fastest;
}

}  // namespace vorn
