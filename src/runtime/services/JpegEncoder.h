#pragma once
// Pictures to JPEG: baseline, 4:4:4 at quality 100, from pixels in cairo's ARGB32/RGB24 layout.
// Used when the player saves a picture of the stage.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// One native-endian uint32 per pixel (0xAARRGGBB), premultiplied; rows `stride` bytes apart.
// The colour bytes are taken as they are, i.e. the picture is laid over black; RGB24's unused
// byte is ignored.
struct ArgbImage {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The JPEG file's bytes, or nullopt (with a trace line) for an unusable image or quality.
std::optional<std::string> encodeJpeg(const ArgbImage& image, int quality = 100);
// Encodes and writes the file atomically; false (with a trace line) on any failure.
bool writeJpegFile(const std::filesystem::path& path, const ArgbImage& image, int quality = 100);

}  // namespace rt
