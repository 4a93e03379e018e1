#include "runtime/platform/browser/CanvasPixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace rt::browser {
namespace {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// A row painted by cairo itself, one colour per pixel, read back as the canvas would take it.
std::vector<Rgba> paintedRow(const std::vector<std::array<double, 3>>& colours) {
    const int width = int(colours.size());
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, 1));
    cairo_t* cr = cairo_create(surface.get());
    for (int x = 0; x < width; ++x) {
        cairo_set_source_rgb(cr, colours[x][0], colours[x][1], colours[x][2]);
        cairo_rectangle(cr, x, 0, 1, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    std::vector<std::uint32_t> words(colours.size());
    toCanvasRow(cairo_image_surface_get_data(surface.get()), words.data(), width);
    std::vector<Rgba> out;
    for (const std::uint32_t w : words) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &w, 4);
        out.push_back({bytes[0], bytes[1], bytes[2], bytes[3]});
    }
    return out;
}

// Each channel lands in its own byte, whatever the row's length (pairs and a last odd pixel).
TEST(CanvasPixels, CairoColoursBecomeOpaqueRgbaBytes) {
    const std::vector<std::array<double, 3>> colours = {
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0, 0, 0}, {1, 0.5, 0}, {0.2, 0.4, 0.6}};
    const std::vector<Rgba> expected = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                                        {255, 255, 255, 255}, {0, 0, 0, 255},   {255, 128, 0, 255},
                                        {51, 102, 153, 255}};
    for (size_t width : {size_t(1), size_t(2), size_t(6), size_t(7)}) {
        const std::vector<std::array<double, 3>> row(colours.begin(), colours.begin() + width);
        const std::vector<Rgba> want(expected.begin(), expected.begin() + width);
        EXPECT_EQ(paintedRow(row), want) << "width " << width;
    }
}

// cairo leaves the fourth byte of RGB24 undefined: whatever is there, the canvas gets opaque.
TEST(CanvasPixels, TheUnusedByteNeverShowsThrough) {
    const std::uint8_t in[8] = {0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x7f};
    std::uint32_t out[2] = {};
    toCanvasRow(in, out, 2);
    std::uint8_t bytes[8];
    std::memcpy(bytes, out, 8);
    const std::uint8_t want[8] = {0x30, 0x20, 0x10, 0xff, 0x60, 0x50, 0x40, 0xff};
    EXPECT_EQ(std::memcmp(bytes, want, 8), 0);
}

}  // namespace
}  // namespace rt::browser
