#include "runtime/render/FadeBlend.h"

#include <algorithm>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt::render {

namespace {

// cairo's double → 16-bit channel, of which pixman keeps the upper eight bits.
uint8_t channelOf(double v) {
    return uint8_t(uint16_t(v * 65535.0 + 0.5) >> 8);
}

uint32_t pixelOf(const SolidOver& c) {
    return uint32_t(c.blue) | uint32_t(c.green) << 8 | uint32_t(c.red) << 16 |
           uint32_t(c.alpha) << 24;
}

// pixman's x·a/255 with exact rounding and no division, two channels a word at once:
// (x·a + 0x80), plus itself shifted down a byte, shifted down a byte.
uint32_t scaled(uint32_t pixel, uint32_t keep) {
    uint32_t rb = (pixel & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

#if defined(__SSE2__)
// Four pixels at a time, as pixman's own SSE2 code does it: x·a + 0x80, times 0x101, the upper
// sixteen bits. Answers how many pixels it did.
int blendVectors(uint32_t colour, uint32_t keep, const uint32_t* below, uint32_t* target,
                 int width) {
    const __m128i add = _mm_set1_epi32(int(colour));
    const __m128i zero = _mm_setzero_si128(), times = _mm_set1_epi16(short(keep));
    const __m128i half = _mm_set1_epi16(0x80), spread = _mm_set1_epi16(0x101);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), times);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), times);
        lo = _mm_mulhi_epu16(_mm_add_epi16(lo, half), spread);
        hi = _mm_mulhi_epu16(_mm_add_epi16(hi, half), spread);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x),
                         _mm_add_epi8(_mm_packus_epi16(lo, hi), add));
    }
    return x;
}
#else
int blendVectors(uint32_t, uint32_t, const uint32_t*, uint32_t*, int) {
    return 0;
}
#endif

}  // namespace

SolidOver whiteAt(double alpha) {
    const uint8_t a = channelOf(std::clamp(alpha, 0.0, 1.0));
    return {a, a, a, a};
}

void blendOver(const SolidOver& colour, ConstPixelRows below, PixelRows target, int width,
               int height) {
    const uint32_t add = pixelOf(colour), keep = 255u - colour.alpha;
    for (int y = 0; y < height; ++y) {
        // RGB24 rows are whole 32-bit pixels, on 4-byte boundaries.
        const auto* from =
            reinterpret_cast<const uint32_t*>(below.data + std::ptrdiff_t(y) * below.stride);
        auto* to = reinterpret_cast<uint32_t*>(target.data + std::ptrdiff_t(y) * target.stride);
        // No channel can carry into the next: the colour is premultiplied, at most its alpha.
        for (int x = blendVectors(add, keep, from, to, width); x < width; ++x)
            to[x] = add + scaled(from[x], keep);
    }
}

}  // namespace rt::render
