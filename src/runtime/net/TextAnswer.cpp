#include "runtime/net/TextAnswer.h"

namespace rt {

std::optional<std::string> whyNotText(std::string_view body) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        // Tab, line feed, vertical tab, form feed and carriage return are text; the rest of the
        // C0 controls are not (gzip starts with 0x1F 0x8B, and any compressed stream is full of
        // them and of NULs).
        if (c < 0x20 && !(c >= 0x09 && c <= 0x0D))
            return "the answer is not text (byte " + std::to_string(int(c)) + " at " +
                   std::to_string(i) + ")";
    }
    return std::nullopt;
}

}  // namespace rt
