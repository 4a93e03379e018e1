/*
 * Turns an XML list of games into PromoGame records. loadPromoGames reads the whole file into
 * memory and hands it to parsePromoGames, which keeps the usable entries in file order. Failures
 * are logged and give an empty or shorter list, so a caller has no error to handle.
 */
#include "app/PromoGames.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "runtime/core/Trace.h"
#include "runtime/net/XmlTree.h"

namespace sudrovan {

namespace {

// Takes exactly seven characters, "#" and six hex digits. The end check matters: for "#12G456"
// from_chars stops at the G and reports no error, and only the pointer shows that digits were left
// over.
uint32_t parseColour(const std::string& text, uint32_t fallback) {
    if (text.size() != 7 || text[0] != '#')
        return fallback;
    uint32_t value = 0;
    const auto [end, err] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    return err == std::errc() && end == text.data() + 7 ? value : fallback;
}

bool webAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

std::vector<PromoGame> parsePromoGames(std::string_view xml, std::string_view name) {
    std::vector<PromoGame> games;
    std::string error;
    const auto root = rt::parseXmlTree(xml, error);
    if (!root) {
        rt::trace("more games: " + std::string(name) + " unreadable: " + error);
        return games;
    }
    if (root->name != "games") {
        rt::trace("more games: " + std::string(name) + " holds no games list");
        return games;
    }
    for (const rt::XmlElement& n : root->children) {
        if (n.name != "game")
            continue;
        PromoGame g;
        g.title = n.attribute("title").value_or("");
        g.url = n.attribute("url").value_or("");
        g.icon = n.attribute("icon").value_or("");
        // g.colour still holds the struct's default here, which makes it the fallback for a
        // missing or malformed colour.
        g.colour = parseColour(n.attribute("colour").value_or(""), g.colour);
        if (g.title.empty() || !webAddress(g.url)) {
            rt::trace("more games: an entry without title or web address left out");
            continue;
        }
        games.push_back(std::move(g));
    }
    return games;
}

std::vector<PromoGame> loadPromoGames(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        rt::trace("more games: cannot read " + file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parsePromoGames(text.str(), file.string());
}

}  // namespace sudrovan
