/*
 * Parses XML text through the SVG loader's parser and copies the node tree into plain XmlElement
 * values. The copies own their strings, so the result outlives the library's document.
 */
#include "runtime/storage/XmlElements.h"

#include "runtime/art/SvgXml.h"

namespace rt {

namespace {

// Copies a node and, by recursion, the elements below it; call depth follows the nesting of the
// document.
XmlElement element(const xmlNode* node) {
    XmlElement e;
    e.name = std::string(svg::localName(node));
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        // Attributes in a namespace are left out, so the names in the list need no prefix.
        if (a->ns || !a->name)
            continue;
        const char* attributeName = reinterpret_cast<const char*>(a->name);
        if (auto value = svg::attribute(node, attributeName))
            e.attributes.emplace_back(attributeName, std::move(*value));
    }
    // Text, comments and other non-element nodes are dropped here.
    for (const xmlNode* child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            e.children.push_back(element(child));
    return e;
}

}  // namespace

std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return std::nullopt;
}

std::optional<XmlElement> readXmlElements(std::string_view text, std::string_view name,
                                          std::string& error) {
    const auto doc = svg::parseXml(text, name, error);
    if (!doc)
        return std::nullopt;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    return element(root);
}

}  // namespace rt
