// The private record reader and the rich-text markup kept in the privacy cache, on arbitrary file
// contents: a damaged cache is refused or read, never read past its end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "runtime/core/Trace.h"
#include "runtime/display/RichText.h"
#include "runtime/storage/PrivateFiles.h"

namespace {
std::filesystem::path scratch() {
    static const auto dir = std::filesystem::temp_directory_path() / "sudrovan-record-fuzz";
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    std::filesystem::create_directories(scratch() / "tavi");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream f(scratch() / "tavi" / "privacy.ptx", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const rt::PrivateFiles files(scratch(), "tavi");
    const auto record = files.readRecord("privacy.ptx");
    rt::clearTraceLog();
    if (record)
        (void)rt::plainText(rt::parseRichText(*record));
    return 0;
}
