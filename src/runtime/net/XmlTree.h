#pragma once
// XML answers of web services and bundled data files read into a plain tree, with libxml2 and
// safely: no network access, no DTD loading, entities never substituted (a reference to one
// contributes nothing), libxml2's size and depth limits on. Owned by whoever reads the answer.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct XmlElement {
    std::string name;  // the local name
    std::string text;  // the element's own text and CDATA, children's text not included
    std::vector<XmlElement> children;
    // Plain (namespace-less) attributes in document order, from their literal text only.
    std::vector<std::pair<std::string, std::string>> attributes;

    // The first child element of that name.
    const XmlElement* child(std::string_view childName) const;
    std::optional<std::string> attribute(std::string_view attributeName) const;
};

// The root element; nullopt for a document that is not well-formed, with the reason in `error`.
std::optional<XmlElement> parseXmlTree(std::string_view text, std::string& error);

}  // namespace rt
