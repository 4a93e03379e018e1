#include "app/PromoGames.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "runtime/art/SvgXml.h"
#include "runtime/core/Trace.h"

namespace sudrovan {

namespace {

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
    auto doc = rt::svg::parseXml(xml, name, error);
    if (!doc) {
        rt::trace("more games: " + std::string(name) + " unreadable: " + error);
        return games;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || rt::svg::localName(root) != "games") {
        rt::trace("more games: " + std::string(name) + " holds no games list");
        return games;
    }
    for (const xmlNode* n = root->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || rt::svg::localName(n) != "game")
            continue;
        PromoGame g;
        g.title = rt::svg::attribute(n, "title").value_or("");
        g.url = rt::svg::attribute(n, "url").value_or("");
        g.icon = rt::svg::attribute(n, "icon").value_or("");
        g.colour = parseColour(rt::svg::attribute(n, "colour").value_or(""), g.colour);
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
