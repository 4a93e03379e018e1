#pragma once
// cairo's RGB24 pixels as a canvas's ImageData takes them. Header only and free of the browser,
// so that the native tests check it against real cairo surfaces.
#include <cstdint>
#include <cstring>

namespace rt::browser {

// One row of `width` cairo words (0x00RRGGBB, little-endian: B, G, R, unused) from `in` as
// R, G, B, A bytes at `out`, opaque. Two pixels to a 64-bit word: wasm has no byte shuffle
// without SIMD, and this halves the work.
inline void toCanvasRow(const std::uint8_t* in, std::uint32_t* out, int width) {
    int col = 0;
    for (; col + 2 <= width; col += 2) {
        std::uint64_t s;
        std::memcpy(&s, in + std::ptrdiff_t(col) * 4, sizeof s);
        const std::uint64_t d = 0xff000000ff000000ull | ((s & 0x000000ff000000ffull) << 16) |
                                (s & 0x0000ff000000ff00ull) | ((s >> 16) & 0x000000ff000000ffull);
        std::memcpy(out + col, &d, sizeof d);
    }
    for (; col < width; ++col) {
        std::uint32_t s;
        std::memcpy(&s, in + std::ptrdiff_t(col) * 4, sizeof s);
        out[col] = 0xff000000u | ((s & 0xffu) << 16) | (s & 0xff00u) | ((s >> 16) & 0xffu);
    }
}

}  // namespace rt::browser
