#include "runtime/render/FadeBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace rt::render {

namespace {

// cairo's double → 16-bit channel, of which pixman keeps the upper eight bits.
uint8_t channelOf(double v) {
    return uint8_t(uint16_t(v * 65535.0 + 0.5) >> 8);
}

// pixman's x·a/255: exact rounding without a division.
constexpr uint16_t scaled(uint16_t x, uint16_t a) {
    const uint16_t t = uint16_t(x * a + 0x80);
    return uint16_t((t + (t >> 8)) >> 8);
}

using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint16_t __attribute__((vector_size(32)));

void blendRow(const uint8_t colour[4], uint16_t keep, const unsigned char* below,
              unsigned char* target, int bytes) {
    Bytes add;
    for (int i = 0; i < 16; ++i)
        add[i] = colour[i % 4];
    int i = 0;
    // Sixteen bytes (four pixels) at a time; the compiler keeps these in vector registers.
    for (; i + 16 <= bytes; i += 16) {
        Bytes b;
        std::memcpy(&b, below + i, sizeof b);
        Words t = __builtin_convertvector(b, Words) * keep + 0x80;
        t = (t + (t >> 8)) >> 8;
        const Bytes out = __builtin_convertvector(t, Bytes) + add;
        std::memcpy(target + i, &out, sizeof out);
    }
    for (; i < bytes; ++i)
        target[i] = uint8_t(colour[i % 4] + scaled(below[i], keep));
}

}  // namespace

SolidOver whiteAt(double alpha) {
    const uint8_t a = channelOf(std::clamp(alpha, 0.0, 1.0));
    return {a, a, a, a};
}

void blendOver(const SolidOver& colour, ConstPixelRows below, PixelRows target, int width,
               int height) {
    const uint8_t add[4] = {colour.blue, colour.green, colour.red, colour.alpha};
    const uint16_t keep = uint16_t(255 - colour.alpha);
    for (int y = 0; y < height; ++y)
        blendRow(add, keep, below.data + std::ptrdiff_t(y) * below.stride,
                 target.data + std::ptrdiff_t(y) * target.stride, width * 4);
}

}  // namespace rt::render
