#pragma once
// Safe XML reading for the SVG loader: no network, no entity substitution, no DTD loading, and
// attribute values read from their text only (entity references in them are dropped, not expanded).
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt::svg {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// libxml2's own start-up, for a program about to parse on more than one thread.
void initXml();
// Null on a malformed document, with libxml2's first error in `error`.
XmlDocPtr parseXml(std::string_view text, std::string_view name, std::string& error);

// True for an element in the SVG namespace or in none (hand-written files often omit it).
bool isSvgElement(const xmlNode* node);
std::string_view localName(const xmlNode* node);
// A plain (namespace-less) attribute.
std::optional<std::string> attribute(const xmlNode* node, const char* name);
// href or xlink:href.
std::optional<std::string> hrefAttribute(const xmlNode* node);

}  // namespace rt::svg
