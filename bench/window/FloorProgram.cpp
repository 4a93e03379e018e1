// The floor of the window benchmark: what presenting a given number of pixels a frame costs at
// the least on this machine, through the game's own present path (a cairo back buffer, copied
// into the SDL window surface, only the changed rows sent to the display), with nothing drawn
// but the pixels themselves. bench/window/run.py runs it beside each scenario and prints the
// game's figures as ratios to it.
//
//   sudrovan_floor --mode copy|blend|fade|scroll --pixels N --seconds S --stats FILE
//
//   copy    N pixels a frame copied from an opaque picture (a still screen's repaint)
//   blend   the same copy with one translucent picture blended over it (sprites over a backdrop)
//   fade    the whole window: one copy of the new screen and one white blend over it (white-out)
//   scroll  the whole window from one opaque picture wider than the window, shifted each frame
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/sdl/FramePacer.h"
#include "runtime/platform/sdl/FrameStats.h"
#include "runtime/platform/sdl/SdlHandles.h"
#include "runtime/render/CairoHandles.h"

namespace {

struct Options {
    std::string mode = "copy";
    long pixels = 150000;
    double seconds = 10;
    std::string stats;
    int width = 1280, height = 768;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--mode")
            o.mode = value;
        else if (name == "--pixels")
            o.pixels = std::strtol(value.c_str(), nullptr, 10);
        else if (name == "--seconds")
            o.seconds = std::strtod(value.c_str(), nullptr);
        else if (name == "--stats")
            o.stats = value;
        else
            return false;
    }
    return o.mode == "copy" || o.mode == "blend" || o.mode == "fade" || o.mode == "scroll";
}

// A picture with some variety in it, so that no copy is cheaper than the game's would be.
rt::SurfacePtr picture(cairo_format_t format, int width, int height, double alpha) {
    rt::SurfacePtr s{cairo_image_surface_create(format, width, height)};
    rt::ContextPtr cr{cairo_create(s.get())};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.56, 0.83, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.49, 0.85, 0.34, alpha);
    cairo_set_source(cr.get(), g);
    cairo_paint(cr.get());
    cairo_pattern_destroy(g);
    cairo_surface_flush(s.get());
    return s;
}

// The repainted area of a frame: whole rows of the window, as many as hold `pixels`.
SDL_Rect area(const Options& o) {
    if (o.mode == "fade" || o.mode == "scroll")
        return {0, 0, o.width, o.height};
    const int rows = int(std::clamp<long>(o.pixels / o.width, 1, o.height));
    return {0, (o.height - rows) / 2, o.width, rows};
}

class Floor {
  public:
    explicit Floor(const Options& o)
        : m_o(o),
          m_back(cairo_image_surface_create(CAIRO_FORMAT_RGB24, o.width, o.height)),
          m_opaque(picture(CAIRO_FORMAT_RGB24, o.width * 2, o.height, 1)),
          m_sprite(picture(CAIRO_FORMAT_ARGB32, o.width, o.height, 0.5)),
          m_area(area(o)) {}

    void paint(long frame) {
        rt::ContextPtr cr{cairo_create(m_back.get())};
        cairo_rectangle(cr.get(), m_area.x, m_area.y, m_area.w, m_area.h);
        cairo_clip(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        const double shift = m_o.mode == "scroll" ? -double(frame * 7 % m_o.width) : 0;
        cairo_set_source_surface(cr.get(), m_opaque.get(), shift, 0);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
        if (m_o.mode == "blend") {
            cairo_set_source_surface(cr.get(), m_sprite.get(), 0, 0);
            cairo_paint(cr.get());
        } else if (m_o.mode == "fade") {
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_paint_with_alpha(cr.get(), 0.5 + 0.5 * std::sin(double(frame) / 8));
        }
        cairo_surface_flush(m_back.get());
    }

    cairo_surface_t* back() const { return m_back.get(); }
    const SDL_Rect& changed() const { return m_area; }

  private:
    Options m_o;
    rt::SurfacePtr m_back, m_opaque, m_sprite;
    SDL_Rect m_area;
};

double nowMs() {
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

int run(const Options& o) {
    // The game's own choices for the window surface on X11 (see SdlScreen).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    rt::SdlSubsystem video(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video.ok()) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    rt::SdlWindowPtr window{SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, o.width, o.height, 0)};
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window.get()) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    Floor floor(o);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> source{
        SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(floor.back()), o.width, o.height, 32,
            cairo_image_surface_get_stride(floor.back()), SDL_PIXELFORMAT_XRGB8888),
        SDL_FreeSurface};
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    auto stats = rt::FrameStats::open(o.stats);
    rt::FramePacer pacer;
    const double frameMs = 1000.0 / 24;
    const long frames = std::lround(o.seconds * 24);
    for (long frame = 0; frame < frames; ++frame) {
        const double start = nowMs();
        pacer.beginFrame(start, frameMs);
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        floor.paint(frame);
        SDL_Rect from = floor.changed(), to = from;
        SDL_BlitSurface(source.get(), &from, surface, &to);
        SDL_UpdateWindowSurfaceRects(window.get(), &from, 1);
        const double presented = nowMs();
        if (stats)
            stats->record(
                {presented - start, true, int64_t(from.w) * from.h, int64_t(from.w) * from.h, 0},
                nullptr);
        if (const double wait = pacer.waitFor(nowMs()); wait >= 1)
            SDL_Delay(Uint32(wait));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: sudrovan_floor --mode copy|blend|fade|scroll --pixels N "
                     "--seconds S --stats FILE\n");
        return 2;
    }
    return run(o);
}
