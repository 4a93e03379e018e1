// One frame of a white-out over the whole 1280 × 768 target, the pixels alone: the picture it
// hides copied and its white painted over it by cairo, against both in one pass.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "fixtures/CairoWhiteOut.h"
#include "runtime/render/FadeBlend.h"

namespace {

constexpr int kW = 1280, kH = 768;

// Owns both surfaces for one benchmark run. The picture below is painted once, here, so the timed
// loops pay only for the white-out itself.
struct Pictures {
    Pictures() {
        cairo_t* cr = cairo_create(below);
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.8);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Finishes cairo's pending drawing, since the one-pass benchmark takes this surface's
        // pixels by raw pointer.
        cairo_surface_flush(below);
    }
    ~Pictures() {
        cairo_surface_destroy(below);
        cairo_surface_destroy(target);
    }
    cairo_surface_t* below = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
};

void BM_WhiteOutCopyThenPaint(benchmark::State& state) {
    Pictures p;
    double alpha = 0.99;
    for (auto _ : state) {
        rt::testing::paintWhiteOutByCairo(p.below, p.target, alpha);
        // Steps the cover from 0.99 down by 0.01 a frame, then back to 0.99 once it is at or under
        // 0.02, so alpha stays strictly between 0 and 1 and the time averages over a whole fade.
        alpha = alpha > 0.02 ? alpha - 0.01 : 0.99;
    }
}

void BM_WhiteOutOnePass(benchmark::State& state) {
    Pictures p;
    double alpha = 0.99;
    for (auto _ : state) {
        // Cairo requires a flush before its pixels are touched directly and a mark-dirty after
        // they are changed; both are timed as part of the pass.
        cairo_surface_flush(p.target);
        rt::render::blendOver(
            rt::render::whiteAt(alpha),
            {cairo_image_surface_get_data(p.below), cairo_image_surface_get_stride(p.below)},
            {cairo_image_surface_get_data(p.target), cairo_image_surface_get_stride(p.target)}, kW,
            kH);
        cairo_surface_mark_dirty(p.target);
        alpha = alpha > 0.02 ? alpha - 0.01 : 0.99;
    }
}

}  // namespace

BENCHMARK(BM_WhiteOutCopyThenPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhiteOutOnePass)->Unit(benchmark::kMillisecond);
