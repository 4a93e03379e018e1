#pragma once
// XML answers of web services read into a plain tree, with libxml2 and safely: no network access,
// no DTD loading, entities never substituted (a reference to one contributes nothing), libxml2's
// size and depth limits on. Owned by whoever reads the answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct XmlElement {
    std::string name;  // the local name
    std::string text;  // the element's own text and CDATA, children's text not included
    std::vector<XmlElement> children;

    // The first child element of that name.
    const XmlElement* child(std::string_view childName) const;
};

// The root element; nullopt for a document that is not well-formed, with the reason in `error`.
std::optional<XmlElement> parseXmlTree(std::string_view text, std::string& error);

}  // namespace rt
