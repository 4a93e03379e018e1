#include "runtime/render/FadeBlend.h"

#include <algorithm>
#include <cstddef>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time, as pixman's own vector code does it (four at a time, with SSE2):
// x·a + 0x80, times 0x101, the upper sixteen bits. Answers how many pixels it did.
__attribute__((target("avx2"))) int blendWide(uint32_t colour, uint32_t keep, const uint32_t* below,
                                              uint32_t* target, int width) {
    const __m256i add = _mm256_set1_epi32(int(colour));
    const __m256i zero = _mm256_setzero_si256(), times = _mm256_set1_epi16(short(keep));
    const __m256i half = _mm256_set1_epi16(0x80), spread = _mm256_set1_epi16(0x101);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + x));
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), times);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), times);
        lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, half), spread);
        hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, half), spread);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x),
                            _mm256_add_epi8(_mm256_packus_epi16(lo, hi), add));
    }
    return x;
}

bool hasVectors() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

int blendVectors(uint32_t colour, uint32_t keep, const uint32_t* below, uint32_t* target,
                 int width) {
    return hasVectors() ? blendWide(colour, keep, below, target, width) : 0;
}
#else
bool hasVectors() {
    return false;
}

int blendVectors(uint32_t, uint32_t, const uint32_t*, uint32_t*, int) {
    return 0;
}
#endif

}  // namespace

bool blendsFast() {
    return hasVectors();
}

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
