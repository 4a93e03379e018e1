#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/art/ArtBuilder.h"

namespace rt {
namespace {

const std::filesystem::path kArt = std::filesystem::path(SUDROVAN_ASSET_DIR) / "art";

// Each node's id, child count and placement, and whether it draws, in document order: what the
// display tree is built from.
void outline(const ArtNode& n, std::vector<std::string>& out) {
    out.push_back(n.id + ":" + std::to_string(n.children.size()) + ":" +
                  std::to_string(n.transform.tx) + (n.graphics ? "+" : ""));
    for (const ArtNode& c : n.children)
        outline(c, out);
}

std::vector<std::string> outlineOf(ArtFiles& files, const std::string& file) {
    std::vector<std::string> out;
    if (const ArtDocument* doc = files.get(file))
        outline(doc->root, out);
    return out;
}

TEST(ArtFiles, FilesReadAheadAreThoseReadWhenAsked) {
    const std::vector<std::string> names{"title.svg", "vehicles/vehicle1.svg", "wash/props.svg"};
    ArtFiles asked(kArt);
    ArtFiles ahead(kArt);
    ahead.readAhead();
    // The last name is asked for at once, most likely before the reader reaches it.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        SCOPED_TRACE(*it);
        const auto expected = outlineOf(asked, *it);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(outlineOf(ahead, *it), expected);
        EXPECT_EQ(ahead.get(*it), ahead.get(*it));  // read once
    }
    EXPECT_EQ(ahead.get("no-such-file.svg"), nullptr);
}

}  // namespace
}  // namespace rt
