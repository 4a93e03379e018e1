// Renders the fixture SVGs with our loader and painter and with librsvg, and compares the pixels.
#include <cairo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/art/ArtPainter.h"
#include "runtime/art/SvgLoader.h"

// Declared at global scope because inside namespace rt it would name a different variable, not the
// environment of the process.
extern char** environ;

namespace rt {
namespace {

namespace fs = std::filesystem;

// Drops one reference, as cairo surfaces are counted; the pointer must own the reference it is
// given.
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// Missing is kept apart from Failed so that a machine without the tool skips the test, while a
// failed run of the tool fails it.
enum class Spawn { Ok, Missing, Failed };

// Runs rsvg-convert with an argument vector (no shell) and waits for it.
Spawn runRsvgConvert(const fs::path& svg, const fs::path& png) {
    const std::string in = svg.string(), out = png.string();
    std::vector<std::string> args = {"rsvg-convert", "--background-color=white", "-o", out, in};
    // These pointers lead into the strings of args, which must stay unchanged until the process
    // has been started.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // The argument vector must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH and returns the error number itself instead of setting errno, hence the direct
    // comparison with ENOENT.
    const int rc = posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ);
    if (rc == ENOENT)
        return Spawn::Missing;
    if (rc != 0)
        return Spawn::Failed;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return Spawn::Failed;
    // The exit code is meaningful only after a normal exit; a process ended by a signal counts as
    // failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Spawn::Ok : Spawn::Failed;
}

// If the directory cannot be made, the path stays empty, which the test checks before using it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "svgcmp-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir() {
        // The overload with an error code reports a failed removal without throwing from the
        // destructor.
        std::error_code ec;
        if (!m_path.empty() && !std::getenv("SUDROVAN_KEEP_RENDERS"))
            fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

struct Difference {
    double meanAbs = 0;      // over all colour channels, 0..255
    double farFraction = 0;  // pixels with a channel off by more than 64
};

// Both surfaces need 32-bit pixels and the same size, since the loops take their bounds from a
// alone. The caller checks the sizes first.
Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    double sum = 0;
    long far = 0;
    for (int y = 0; y < h; ++y) {
        // Strides are in bytes and may differ between the surfaces, so each row start is computed
        // from its own.
        const auto* ra = reinterpret_cast<const uint32_t*>(pa + y * sa);
        const auto* rb = reinterpret_cast<const uint32_t*>(pb + y * sb);
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            // Blue, green and red; the top byte is left out.
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                       static_cast<int>((rb[x] >> shift) & 0xFF));
                sum += d;
                worst = std::max(worst, d);
            }
            if (worst > 64)
                ++far;
        }
    }
    const double pixels = static_cast<double>(w) * h;
    // In a 100 by 100 image, 50 pixels turned from white to black give 50 / 10000 = 0.005 and
    // 38250 / 30000 = 1.275, which fails both limits of the test.
    return {sum / (pixels * 3), far / pixels};
}

class SvgRenderCompare : public ::testing::TestWithParam<const char*> {};

TEST_P(SvgRenderCompare, MatchesLibrsvg) {
    const fs::path svg = fs::path(SUDROVAN_TEST_DATA) / "svg" / GetParam();
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path reference = dir.path() / "rsvg.png";
    const Spawn spawned = runRsvgConvert(svg, reference);
    if (spawned == Spawn::Missing)
        GTEST_SKIP() << "rsvg-convert is not installed";
    ASSERT_EQ(spawned, Spawn::Ok) << "rsvg-convert failed on " << svg;

    auto doc = loadSvgFile(svg);
    ASSERT_TRUE(doc.has_value());
    Surface expected(cairo_image_surface_create_from_png(reference.c_str()));
    ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(expected.get());
    const int h = cairo_image_surface_get_height(expected.get());
    // Fractional sizes are rounded up to whole pixels: 188.98 becomes 189.
    ASSERT_EQ(w, static_cast<int>(std::ceil(doc->width)));
    ASSERT_EQ(h, static_cast<int>(std::ceil(doc->height)));

    Surface ours(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(ours.get());
    // The same white background that rsvg-convert was told to use; otherwise transparent areas
    // would differ.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    paintArtNode(cr, doc->root);
    cairo_destroy(cr);

    const Difference diff = compare(ours.get(), expected.get());
    // The same variable stops TempDir from deleting the directory, so both images remain for
    // viewing.
    if (std::getenv("SUDROVAN_KEEP_RENDERS")) {
        cairo_surface_write_to_png(ours.get(), (dir.path() / "ours.png").c_str());
        std::cout << "renders kept in " << dir.path() << "\n";
    }
    EXPECT_LT(diff.meanAbs, 1.0) << GetParam();
    EXPECT_LT(diff.farFraction, 0.005) << GetParam();
    RecordProperty("meanAbs", std::to_string(diff.meanAbs));
    std::cout << GetParam() << ": mean " << diff.meanAbs << "/255, far " << diff.farFraction * 100
              << "%\n";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SvgRenderCompare,
                         ::testing::Values("shapes.svg", "paths.svg", "transforms.svg",
                                           "gradients.svg", "strokes.svg", "opacity.svg"));

}  // namespace
}  // namespace rt
