#include "runtime/platform/FontWarmUp.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace rt {
namespace {

struct Drawn {
    double width = 0;
    std::vector<unsigned char> pixels;
};

Drawn draw(const WarmText& t) {
    TextLayout layout;
    layout.setStyle(t.style);
    layout.setText(t.text);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 80);
    cairo_t* cr = cairo_create(surface);
    layout.paint(cr, 3, 5);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Drawn d{layout.textWidth(),
            {data, data + size_t(cairo_image_surface_get_stride(surface)) * 80}};
    cairo_surface_destroy(surface);
    return d;
}

// Each case runs on a thread of its own, whose default font map nothing else shares.
template <class F>
void onOwnThread(F f) {
    std::thread(f).join();
}

TEST(FontWarmUp, TextDrawnOnTheAdoptedFontsLooksTheSame) {
    TextStyle bold;
    bold.size = 40;
    bold.bold = true;
    bold.color = 0x2B2B3A;
    bold.width = 300;
    bold.align = TextStyle::Align::Center;
    TextStyle plain;
    plain.size = 17;
    const std::vector<WarmText> cases{{"Sudrovan 42%", bold}, {"Wash the car", plain}};
    for (const WarmText& t : cases) {
        SCOPED_TRACE(t.text);
        Drawn cold, warm, after;
        onOwnThread([&] { cold = draw(t); });
        onOwnThread([&] {
            FontWarmUp fonts({t});
            fonts.adopt();
            warm = draw(t);
        });
        // Once the warm-up is gone its fonts are let go and the thread makes fonts of its own.
        onOwnThread([&] {
            { FontWarmUp fonts({t}); }
            after = draw(t);
        });
        EXPECT_GT(cold.width, 0);
        EXPECT_EQ(warm.width, cold.width);
        EXPECT_TRUE(warm.pixels == cold.pixels);
        EXPECT_TRUE(after.pixels == cold.pixels);
    }
}

}  // namespace
}  // namespace rt
