// The inner loops of the engine's fast paths, one row of pixels at a time:
// the fire's spreading of heat, the fire's drawing through its palette and
// the smoke's half blend.
//
// Each comes twice. The plain version is written pixel by pixel and runs on
// any processor. The vector version works on sixteen bytes at once with
// SSE2, which every x86-64 has; it is written out by hand so that its speed
// does not depend on how far the compiler optimises (at -O2, a plain loop is
// left scalar). Both give exactly the same pixels. The row functions without
// a suffix are the build's choice: the vector version where the compiler
// targets SSE2, the plain one elsewhere. Both versions stay public so that
// the tests hold each to the library or the reference step, whichever the
// build runs.
//
// Stateless; nothing is allocated. Rows never overlap unless said so.
#ifndef VORN_PIXELROWS_H
#define VORN_PIXELROWS_H

#include <cstdint>

struct RGB;

#if defined(__SSE2__)
#define VORN_PIXELROWS_VECTOR 1
#else
#define VORN_PIXELROWS_VECTOR 0
#endif

namespace vorn {

class PixelRows {
public:
    PixelRows() = delete;

    // One row of the fire's spread: out[i] = max(0, (below_left[i] + below[i]
    // + below[i + 1] + two_below[i]) / 4 - drop) for 0 <= i < count, the
    // division truncated. Reads below[0..count]. out overlaps no input.
    using SpreadRow = void (*)(unsigned char* out, const unsigned char* below_left,
                               const unsigned char* below, const unsigned char* two_below,
                               int count, unsigned char drop);
    // An 8-bit row drawn through 256 packed colours: to[i] = colours[from[i]]
    // where from[i] is not 0; index 0 leaves to[i] as it was.
    using IndexedRow = void (*)(std::uint32_t* to, const unsigned char* from, int count,
                                const std::uint32_t* colours);
    // A 32-bit row blended half over another as the library's translucent
    // sprite at blender level 128 does it: every from[i] but the mask colour
    // (0xFF00FF, alpha byte 0) moves to[i] 129/256 of the way towards it, the
    // alpha byte dropped.
    using BlendRow = void (*)(std::uint32_t* to, const std::uint32_t* from, int count);

    // The 256 colours an indexed row takes, packed for a 32-bit target as
    // the library converts a selected palette: each 0..63 component scaled
    // to 0..255.
    static void pack_palette(const RGB* palette, std::uint32_t* colours);

    static void spread_plain(unsigned char* out, const unsigned char* below_left,
                             const unsigned char* below, const unsigned char* two_below, int count,
                             unsigned char drop);
    static void indexed_plain(std::uint32_t* to, const unsigned char* from, int count,
                              const std::uint32_t* colours);
    static void blend_half_plain(std::uint32_t* to, const std::uint32_t* from, int count);

#if VORN_PIXELROWS_VECTOR
    static void spread_vector(unsigned char* out, const unsigned char* below_left,
                              const unsigned char* below, const unsigned char* two_below, int count,
                              unsigned char drop);
    static void indexed_vector(std::uint32_t* to, const unsigned char* from, int count,
                               const std::uint32_t* colours);
    static void blend_half_vector(std::uint32_t* to, const std::uint32_t* from, int count);
#endif

    // The build's choice of each.
    static void spread(unsigned char* out, const unsigned char* below_left,
                       const unsigned char* below, const unsigned char* two_below, int count,
                       unsigned char drop);
    static void indexed(std::uint32_t* to, const unsigned char* from, int count,
                        const std::uint32_t* colours);
    static void blend_half(std::uint32_t* to, const std::uint32_t* from, int count);
};

}  // namespace vorn

#endif
