/*
 * Builds a small in-memory picture, runs it through encodeJpeg, and decodes the result with
 * libjpeg to compare size, coding mode, chroma sampling and colours. TestPicture supplies the
 * pixels, decode turns the bytes back into a Decoded, and expectNear allows for the loss JPEG
 * brings. hasMarker looks at the raw bytes instead, so the baseline claim is checked both with and
 * without libjpeg. The second test covers refused input and writing to disk.
 */
#include "runtime/services/JpegEncoder.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

struct Decoded {
    int width = 0, height = 0;
    // The defaults of these two flags are the failing answers, so a flag that decode did not fill
    // in cannot pass the test.
    bool progressive = true;
    bool fullChroma = false;  // every component sampled 1x1 (4:4:4)
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        // Rows are tightly packed here, three bytes a pixel: at(12, 3) in a 16-wide picture starts
        // at (3 * 16 + 12) * 3 = 180.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Decodes with libjpeg itself; the default error handler aborts the test on a broken file.
Decoded decode(const std::string& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from the string's buffer, so jpeg must stay alive and unchanged until
    // decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    Decoded d;
    d.progressive = cinfo.progressive_mode;
    d.fullChroma = true;
    for (int c = 0; c < cinfo.num_components; ++c) {
        d.fullChroma = d.fullChroma && cinfo.comp_info[c].h_samp_factor == 1 &&
                       cinfo.comp_info[c].v_samp_factor == 1;
    }
    // This has to come after jpeg_read_header, which sets a default output colour space, and
    // before jpeg_start_decompress, which fixes it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.rgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the
        // next row.
        JSAMPROW row = d.rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * d.width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return d;
}

bool hasMarker(const std::string& jpeg, unsigned char marker) {
    // Writing the bound as i + 1 keeps an empty string from wrapping size() - 1 round to a huge
    // number.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
            static_cast<unsigned char>(jpeg[i + 1]) == marker) {
            return true;
        }
    }
    return false;
}

// Four 8x8 quadrants (red, green, blue, white) in rows padded past the width, as cairo pads them.
struct TestPicture {
    // 76 bytes a row, of which 64 are pixels; an encoder that ignored the stride would read the
    // 0xAB padding as colour.
    static constexpr int kWidth = 16, kHeight = 16, kStride = kWidth * 4 + 12;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kStride * kHeight, 0xAB);

    TestPicture() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
                // Pixel (12, 3) gives 0 * 2 + 1 = 1, green; its bytes go to 3 * 76 + 12 * 4 = 276.
                const std::uint32_t px = colours[(y / 8) * 2 + x / 8];
                std::memcpy(bytes.data() + y * kStride + x * 4, &px, 4);
            }
        }
    }
    // The view points into bytes, so it must not outlive the picture.
    ArgbImage view() const { return {bytes.data(), kWidth, kHeight, kStride}; }
};

void expectNear(std::array<int, 3> got, std::array<int, 3> want) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], 6) << "channel " << c;
}

TEST(JpegEncoder, EncodesBaselineFullChromaThatDecodesToTheSameColours) {
    const TestPicture picture;
    const auto jpeg = encodeJpeg(picture.view());
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_TRUE(hasMarker(*jpeg, 0xC0));   // SOF0: baseline
    EXPECT_FALSE(hasMarker(*jpeg, 0xC2));  // no progressive frame

    const Decoded d = decode(*jpeg);
    EXPECT_EQ(d.width, 16);
    EXPECT_EQ(d.height, 16);
    EXPECT_FALSE(d.progressive);
    EXPECT_TRUE(d.fullChroma);
    // Each quadrant fills exactly one 8x8 JPEG block, so without chroma subsampling no colour
    // bleeds in from its neighbours.
    expectNear(d.at(3, 3), {255, 0, 0});
    expectNear(d.at(12, 3), {0, 255, 0});
    expectNear(d.at(3, 12), {0, 0, 255});
    expectNear(d.at(12, 12), {255, 255, 255});
}

TEST(JpegEncoder, RefusesUnusableInputAndWritesFilesWhole) {
    const rt::testing::QuietTrace quiet;
    const TestPicture picture;
    ArgbImage narrowStride = picture.view();
    // A 16-pixel row needs 64 bytes, so a stride of 10 would make rows overlap.
    narrowStride.stride = 10;
    EXPECT_EQ(encodeJpeg(narrowStride), std::nullopt);
    EXPECT_EQ(encodeJpeg(ArgbImage{}), std::nullopt);
    EXPECT_EQ(encodeJpeg(picture.view(), 0), std::nullopt);

    testing::ScratchDir dir;
    ASSERT_TRUE(writeJpegFile(dir / "shot.jpg", picture.view()));
    // Comparing whole files relies on the encoder giving the same bytes for the same picture each
    // time.
    EXPECT_EQ(testing::readFile(dir / "shot.jpg"), *encodeJpeg(picture.view()));
    EXPECT_FALSE(writeJpegFile(dir / "no-such-dir" / "shot.jpg", picture.view()));
}

}  // namespace
}  // namespace rt
