#include "runtime/services/JpegEncoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>

#include "runtime/core/Trace.h"
#include "runtime/storage/AtomicFile.h"

namespace rt {
namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return; we jump back to
// the one frame that set up the encoder. That frame holds nothing with a destructor.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onFatal(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onWarning(j_common_ptr, int) {}

// A uint32 0xAARRGGBB lies in memory as B,G,R,A on little-endian machines, A,R,G,B on big.
constexpr J_COLOR_SPACE kNativeArgb =
    (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Plain C-style on purpose (see ErrorManager). Returns a malloc'd buffer the caller frees.
bool compress(const ArgbImage& image, int quality, unsigned char** out, unsigned long* size,
              char* message) {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onFatal;
    err.base.emit_message = onWarning;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = kNativeArgb;
    jpeg_set_defaults(&cinfo);  // baseline Huffman, sequential: no progressive scans
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {  // 4:4:4, no chroma subsampling
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.data + static_cast<std::size_t>(image.stride) *
                                                             cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

std::optional<std::string> encodeJpeg(const ArgbImage& image, int quality) {
    if (image.data == nullptr || image.width <= 0 || image.height <= 0 ||
        image.width > JPEG_MAX_DIMENSION || image.height > JPEG_MAX_DIMENSION ||
        image.stride < image.width * 4) {
        trace("JpegEncoder: unusable image " + std::to_string(image.width) + "x" +
              std::to_string(image.height) + " with stride " + std::to_string(image.stride));
        return std::nullopt;
    }
    if (quality < 1 || quality > 100) {
        trace("JpegEncoder: quality " + std::to_string(quality) + " is outside 1..100");
        return std::nullopt;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = compress(image, quality, &buffer, &size, message);
    std::optional<std::string> bytes;
    if (ok) {
        bytes.emplace(reinterpret_cast<const char*>(buffer), size);
    } else {
        trace(std::string("JpegEncoder: encoding failed (") + message + ")");
    }
    std::free(buffer);
    return bytes;
}

bool writeJpegFile(const std::filesystem::path& path, const ArgbImage& image, int quality) {
    const auto bytes = encodeJpeg(image, quality);
    return bytes && writeFileAtomically(path, *bytes);
}

}  // namespace rt
