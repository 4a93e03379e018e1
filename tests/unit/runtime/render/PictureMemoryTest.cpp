/*
 * Takes cairo surfaces from a pool, lets them go and asks again, watching which memory comes back
 * and how much the pool holds meanwhile. Memory reaches the pool when its SurfacePtr is released,
 * and leaves it through a later make that it suits or after too many frames without use. Small
 * blocks and those over the ceiling are not held at all. The raw bytes are read to check that
 * reused memory starts out zeroed.
 */
#include "runtime/render/PictureMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace rt {
namespace {

constexpr int kSide = 400;  // 625 KB in ARGB32: large enough to be kept

// Goes over whole strides, so row padding and the unused byte of RGB24 pixels have to be zero too.
bool allZero(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const std::size_t bytes =
        std::size_t(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
    for (std::size_t i = 0; i < bytes; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

void paintRed(cairo_surface_t* s) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
}

TEST(PictureMemory, APictureOnMemoryUsedBeforeStartsClear) {
    PictureMemory memory;
    void* first = nullptr;
    {
        SurfacePtr s = memory.make(CAIRO_FORMAT_ARGB32, kSide, kSide);
        first = cairo_image_surface_get_data(s.get());
        paintRed(s.get());
    }
    EXPECT_GT(memory.keptBytes(), 0u);
    // A slightly smaller picture of another format takes the same memory, cleared.
    SurfacePtr again = memory.make(CAIRO_FORMAT_RGB24, kSide - 20, kSide - 10);
    EXPECT_EQ(static_cast<void*>(cairo_image_surface_get_data(again.get())), first);
    EXPECT_EQ(memory.reused(), 1);
    EXPECT_TRUE(allZero(again.get()));
    // Only idle memory counts as kept; what a live surface uses does not.
    EXPECT_EQ(memory.keptBytes(), 0u);
}

TEST(PictureMemory, KeptMemoryGoesBackWhenUnusedOrPastTheCeiling) {
    struct Case {
        const char* what;
        std::size_t ceiling;
        int framesAfter;
        bool kept;
    };
    const Case cases[] = {
        {"asked for again soon", 8u << 20, 3, true},
        {"unasked for too long", 8u << 20, 6, false},
        {"over the ceiling", 100u << 10, 0, false},
    };
    for (const Case& c : cases) {
        // Memory may lie unused for 5 frames here, so it is still there after 3 and gone after 6.
        // One picture takes 400 × 400 × 4 = 640000 bytes, under the ceiling of 8388608 but over
        // that of 102400.
        PictureMemory memory(c.ceiling, 5);
        memory.make(CAIRO_FORMAT_ARGB32, kSide, kSide).reset();
        for (int i = 0; i < c.framesAfter; ++i)
            memory.nextFrame();
        EXPECT_EQ(memory.keptBytes() > 0, c.kept) << c.what;
        SurfacePtr next = memory.make(CAIRO_FORMAT_ARGB32, kSide, kSide);
        EXPECT_EQ(memory.reused(), c.kept ? 1 : 0) << c.what;
        EXPECT_TRUE(allZero(next.get())) << c.what;
    }
}

TEST(PictureMemory, APictureMayOutliveItsPoolAndSmallOnesAreNotKept) {
    SurfacePtr left;
    {
        PictureMemory memory;
        left = memory.make(CAIRO_FORMAT_ARGB32, kSide, kSide);
        memory.make(CAIRO_FORMAT_ARGB32, 16, 16).reset();
        EXPECT_EQ(memory.keptBytes(), 0u);
        // Far larger than what it needs: not used for a small picture.
        memory.make(CAIRO_FORMAT_ARGB32, 4 * kSide, kSide).reset();
        // The idle block is four times the size needed, so new memory is taken instead.
        SurfacePtr small = memory.make(CAIRO_FORMAT_ARGB32, kSide, kSide);
        EXPECT_EQ(memory.reused(), 0);
    }
    paintRed(left.get());
    left.reset();  // gives its memory back to the pool it came from, which still exists
}

}  // namespace
}  // namespace rt
