#pragma once
// The maker's other games, read from the bundled list: title, page address, colour and icon.
#include <filesystem>
#include <string>
#include <vector>

namespace sudrovan {

struct PromoGame {
    std::string title;
    std::string url;
    uint32_t colour = 0x8FD3FF;
    std::string icon;
};

// The games of the file; a missing or broken file, or an entry without title or http(s) address,
// is logged and left out.
std::vector<PromoGame> loadPromoGames(const std::filesystem::path& file);
std::vector<PromoGame> parsePromoGames(std::string_view xml, std::string_view name);

}  // namespace sudrovan
