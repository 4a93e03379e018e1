#pragma once
// A data file in XML read into plain elements, with the same safety as the art loader (no
// network, no entity substitution, no DTD), so that code reads it by element and attribute name
// without seeing the XML library.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct XmlElement {
    std::string name;  // local name, without a namespace prefix
    std::vector<std::pair<std::string, std::string>> attributes;  // plain ones, in document order
    std::vector<XmlElement> children;                             // elements only

    std::optional<std::string> attribute(std::string_view attributeName) const;
};

// The root element; none on a malformed document, with the reason in `error`. `name` stands for
// the document in messages.
std::optional<XmlElement> readXmlElements(std::string_view text, std::string_view name,
                                          std::string& error);

}  // namespace rt
