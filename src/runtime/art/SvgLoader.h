#pragma once
// Loads the SVG subset our art uses into an ArtDocument: elements with an id become named nodes,
// runs of anonymous shapes are merged into shared drawing data. Untrusted input is safe: no
// network, no entity expansion, no DTD loading; a malformed file gives one trace line and nullopt.
#include <filesystem>
#include <optional>
#include <string_view>

#include "runtime/art/ArtNode.h"

namespace rt {

std::optional<ArtDocument> loadSvgFile(const std::filesystem::path& path);
std::optional<ArtDocument> loadSvgString(std::string_view text, std::string_view nameForLog);

}  // namespace rt
