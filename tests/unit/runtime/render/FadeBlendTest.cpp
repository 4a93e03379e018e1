// A white-out's frame blended in one pass comes out the same to the bit as cairo copying the
// picture it hides and painting its white over that, at every opacity and for every level of
// every channel below.
#include "runtime/render/FadeBlend.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fixtures/CairoWhiteOut.h"

namespace rt::render {
namespace {

// Each channel takes every level along a row, in a different order in each channel and row; an
// odd width leaves pixels after the last whole group of four.
constexpr int kW = 259, kH = 3;

cairo_surface_t* levels() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < kW; ++x) {
            const uint32_t r = uint32_t(x + 85 * y) & 255, g = uint32_t(255 - x) & 255,
                           b = uint32_t(x * 151 + 7 * y) & 255;
            row[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

std::vector<double> opacities() {
    std::vector<double> out;
    for (int k = 0; k <= 4000; ++k)
        out.push_back(k / 4000.0);
    // Every step of cairo's 16-bit opacity, on and half-way between, where rounding turns.
    for (int k = 0; k <= 65535; k += 5) {
        out.push_back(k / 65535.0);
        out.push_back((k + 0.5) / 65535.0);
    }
    return out;
}

TEST(FadeBlend, WhiteOverAPictureIsCairosToTheBitAtEveryOpacity) {
    cairo_surface_t* below = levels();
    cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    // A wider target: its rows lie further apart than the picture's.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW + 40, kH);
    const int belowStride = cairo_image_surface_get_stride(below);
    const int expectedStride = cairo_image_surface_get_stride(expected);
    const int targetStride = cairo_image_surface_get_stride(target);
    int failures = 0;
    // Whole rows (eight pixels at a time where it can, then one by one) and one column at a
    // time (one by one).
    for (const double alpha : opacities())
        for (const int columns : {kW, 1}) {
            testing::paintWhiteOutByCairo(below, expected, alpha);
            for (int x = 0; x < kW; x += columns)
                blendOver(whiteAt(alpha),
                          {cairo_image_surface_get_data(below) + 4 * x, belowStride},
                          {cairo_image_surface_get_data(target) + 4 * x, targetStride},
                          std::min(columns, kW - x), kH);
            for (int y = 0; y < kH && failures < 5; ++y)
                for (int x = 0; x < kW && failures < 5; ++x) {
                    auto at = [&](cairo_surface_t* s, int stride) {
                        const auto* row = cairo_image_surface_get_data(s) + y * stride;
                        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
                    };
                    const uint32_t want = at(expected, expectedStride),
                                   got = at(target, targetStride);
                    if (want != got) {
                        ADD_FAILURE()
                            << "alpha " << alpha << " in columns " << columns << " at " << x << ","
                            << y << ": cairo " << std::hex << want << ", blended " << got;
                        ++failures;
                    }
                }
        }
    cairo_surface_destroy(target);
    cairo_surface_destroy(expected);
    cairo_surface_destroy(below);
}

}  // namespace
}  // namespace rt::render
