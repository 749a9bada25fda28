#include "ScaledBlit.h"

#include <allegro.h>

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "DirectDraw.h"

namespace vorn {

namespace {

#ifdef __SSE2__
// Four image pixels a, b, c, d widened to 4 x Factor target pixels with
// whole-register shuffles and unaligned stores.
template <int Factor>
void widenFour(const std::uint32_t* from, std::uint32_t* to) {
    const __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    auto* out = reinterpret_cast<__m128i*>(to);
    if (Factor == 2) {
        _mm_storeu_si128(out, _mm_unpacklo_epi32(abcd, abcd));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(abcd, abcd));
    } else if (Factor == 3) {
        _mm_storeu_si128(out, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(1, 0, 0, 0)));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(2, 2, 1, 1)));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(3, 3, 3, 2)));
    } else {
        _mm_storeu_si128(out, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(0, 0, 0, 0)));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(1, 1, 1, 1)));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(2, 2, 2, 2)));
        _mm_storeu_si128(out + 3, _mm_shuffle_epi32(abcd, _MM_SHUFFLE(3, 3, 3, 3)));
    }
}
#endif

// Target columns left..right-1 of one row, from the image row `in` placed
// at target column x. The first block may be cut by the clip, so it is
// done per pixel; whole blocks go four image pixels at a time where the
// machine has the registers for it, then one at a time.
template <int Factor>
void widenRow(const std::uint32_t* in, std::uint32_t* out, int x, int left, int right) {
    int tx = left;
    for (; tx < right && (tx - x) % Factor != 0; ++tx) out[tx] = in[(tx - x) / Factor];
    const std::uint32_t* from = in + (tx - x) / Factor;
#ifdef __SSE2__
    for (; tx + 4 * Factor <= right; tx += 4 * Factor, from += 4) widenFour<Factor>(from, out + tx);
#endif
    for (; tx + Factor <= right; tx += Factor) {
        const std::uint32_t pixel = *from++;
        for (int k = 0; k < Factor; ++k) out[tx + k] = pixel;
    }
    for (; tx < right; ++tx) out[tx] = in[(tx - x) / Factor];
}

void widenAny(const std::uint32_t* in, std::uint32_t* out, int x, int left, int right, int factor) {
    for (int tx = left; tx < right; ++tx) out[tx] = in[(tx - x) / factor];
}

void widen(const std::uint32_t* in, std::uint32_t* out, int x, int left, int right, int factor) {
    switch (factor) {
        case 1:
            std::memcpy(out + left, in + (left - x), sizeof(std::uint32_t) * (right - left));
            return;
        case 2:
            return widenRow<2>(in, out, x, left, right);
        case 3:
            return widenRow<3>(in, out, x, left, right);
        case 4:
            return widenRow<4>(in, out, x, left, right);
        default:
            return widenAny(in, out, x, left, right, factor);
    }
}

}  // namespace

void ScaledBlit::draw(BITMAP* image, BITMAP* target, int x, int y, int factor) {
    if (factor < 1) return;
    if (!DirectDraw::handles(target, image, 32)) {
        stretch_blit(image, target, 0, 0, image->w, image->h, x, y, image->w * factor,
                     image->h * factor);
        return;
    }
    const ClipBox box = DirectDraw::clip(target, x, y, image->w * factor, image->h * factor);
    if (box.empty()) return;
    const std::size_t rowBytes =
        sizeof(std::uint32_t) * static_cast<std::size_t>(box.right - box.left);
    const std::uint32_t* widened = nullptr;  // the row just widened, and its image row
    int widenedFrom = -1;
    for (int ty = box.top; ty < box.bottom; ++ty) {
        auto* out = reinterpret_cast<std::uint32_t*>(target->line[ty]);
        const int from = (ty - y) / factor;
        if (from == widenedFrom) {
            std::memcpy(out + box.left, widened + box.left, rowBytes);
            continue;
        }
        widen(reinterpret_cast<const std::uint32_t*>(image->line[from]), out, x, box.left,
              box.right, factor);
        widened = out;
        widenedFrom = from;
    }
}

}  // namespace vorn
