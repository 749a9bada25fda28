// The inner loops of the engine's fast paths: the fire's spreading of heat,
// the fire's drawing through its palette and the smoke's half blend.
//
// Each comes in up to three versions. The plain one is written pixel by
// pixel and runs on any processor. The vector one works on sixteen bytes at
// once with SSE2, which every x86-64 has; it is written out by hand so that
// its speed does not depend on how far the compiler optimises (at -O2, a
// plain loop is left scalar). The wide one works on 64 bytes at once with
// AVX-512 (BW and VBMI), which only some processors have: it is built into
// every x86-64 build and used only on a processor that has it. All versions
// give exactly the same pixels.
//
// A version is one table of the functions (Version). The engine draws with
// chosen(), the fastest this processor runs, picked once on first use; the
// tests go through versions() to hold every one to the library or the
// reference step, and are told why a version cannot run here.
//
// Stateless but for the choice; nothing is allocated. Rows never overlap
// unless said so.
#ifndef VORN_PIXELROWS_H
#define VORN_PIXELROWS_H

#include <array>
#include <cstdint>

struct RGB;

#if defined(__SSE2__)
#define VORN_PIXELROWS_VECTOR 1
#else
#define VORN_PIXELROWS_VECTOR 0
#endif

// The wide versions need a compiler that builds single functions for a
// processor the rest of the build does not assume.
#if VORN_PIXELROWS_VECTOR && defined(__x86_64__) && defined(__GNUC__)
#define VORN_PIXELROWS_WIDE 1
#else
#define VORN_PIXELROWS_WIDE 0
#endif

namespace vorn {

// The 256 colours an indexed row takes, packed for a 32-bit target as the
// library converts a selected palette (each 0..63 component scaled to
// 0..255), and the same colours split into their four bytes, which is how
// the wide version looks them up.
struct PackedPalette {
    std::uint32_t colours[256];
    unsigned char bytes[4][256];  // bytes[k][i]: byte k (lowest first) of colours[i]
};

class PixelRows {
public:
    PixelRows() = delete;

    // The most columns one call of a strip function spreads.
    static constexpr int kStrip = 126;

    // One row of the fire's spread: out[i] = max(0, (below_left[i] + below[i]
    // + below[i + 1] + two_below[i]) / 4 - drop) for 0 <= i < count, the
    // division truncated. Reads below[0..count]. out overlaps no input.
    using SpreadRow = void (*)(unsigned char* out, const unsigned char* below_left,
                               const unsigned char* below, const unsigned char* two_below,
                               int count, unsigned char drop);
    // A fire's spread over the columns left..left+count-1 (1 <= count <=
    // kStrip) of its heat rows line[0..rows], rows rows-2 up to 0 in turn,
    // each row as SpreadRow gives it from the row below as this step left
    // it and the two below as they were before: so column left-1 must
    // already hold this step's values, and column left+count last step's.
    // line[rows - 1] (the sparks) and line[rows] (the hidden row) are read,
    // never written; each row has at least left+count+1 bytes.
    using SpreadStrip = void (*)(unsigned char* const* line, int left, int count, int rows,
                                 unsigned char drop);
    // An 8-bit area drawn through a packed palette, row by row: for each
    // r < rows, with f = from[r] + from_x and t the 32-bit pixels of to[r]
    // from pixel to_x on, t[i] = palette.colours[f[i]] for i < count where
    // f[i] is not 0; index 0 leaves t[i] as it was. A whole area is one
    // call, so that the palette is made ready once, not once a row.
    using IndexedRows = void (*)(unsigned char* const* to, int to_x,
                                 const unsigned char* const* from, int from_x, int count, int rows,
                                 const PackedPalette& palette);
    // A 32-bit area blended half over another as the library's translucent
    // sprite at blender level 128 does it, row by row: for each r < rows,
    // with f the 32-bit pixels of from[r] from pixel from_x on and t those of
    // to[r] from to_x on, every f[i] (i < count) but the mask colour
    // (0xFF00FF, alpha byte 0) moves t[i] 129/256 of the way towards it, the
    // alpha byte dropped.
    using BlendRows = void (*)(unsigned char* const* to, int to_x, const unsigned char* const* from,
                               int from_x, int count, int rows);
    // Which runs of eight bytes are nowhere 0 in rows rows: bit k of the
    // result is set when from[r][x + 8k .. x + 8k + 7] are all non-zero for
    // every r < rows, for k < blocks (blocks <= 64). A view finds with it
    // where an 8-bit image covers whole squares of 8 pixels.
    using LitBlocks = std::uint64_t (*)(const unsigned char* const* from, int rows, int x,
                                        int blocks);

    // One version of every function. Where a version has no faster loop of
    // its own it holds the next slower one's: the wide version spreads a
    // single row and finds lit blocks with the vector loops.
    struct Version {
        const char* name;     // "plain", "vector" or "wide"
        const char* missing;  // why this build or processor cannot run it; null: it runs
        // Null where missing is not.
        SpreadRow spread_row;
        SpreadStrip spread_strip;  // the wide one keeps its rows in registers
        IndexedRows indexed;
        BlendRows blend_half;
        LitBlocks lit_blocks;
    };
    using Versions = std::array<Version, 3>;

    // All three, slowest first; the processor is asked on the first call.
    static const Versions& versions();
    // The last of versions() that runs here: what the engine draws with.
    static const Version& chosen();

    // Reads the library's current 32-bit pixel layout.
    static void pack_palette(const RGB* palette, PackedPalette& packed);

private:
#if VORN_PIXELROWS_WIDE
    // In PixelRowsWide.cpp, built for AVX-512 alone.
    static void spread_strip_wide(unsigned char* const* line, int left, int count, int rows,
                                  unsigned char drop);
    static void indexed_wide(unsigned char* const* to, int to_x, const unsigned char* const* from,
                             int from_x, int count, int rows, const PackedPalette& palette);
    static void blend_half_wide(unsigned char* const* to, int to_x,
                                const unsigned char* const* from, int from_x, int count, int rows);
#endif
};

}  // namespace vorn

#endif
