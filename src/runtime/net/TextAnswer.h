#pragma once
// Whether a web answer reads as text: the game asks only for text documents (the portal's XML,
// the privacy page), and a body still compressed or otherwise binary must not pass as one.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Why `body` is not text (a NUL or another control byte that no text holds), or none when it is.
std::optional<std::string> whyNotText(std::string_view body);

}  // namespace rt
