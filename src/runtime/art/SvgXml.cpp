/*
 * Turns SVG text into a libxml2 tree and answers a loader's questions about its nodes. parseXml
 * hands the caller a document it owns, while the node helpers take raw pointers into that tree, so
 * the document must stay alive as long as its nodes are in use. Both attribute getters search
 * through findAttribute and return copied text, which may outlive the tree.
 */
#include "runtime/art/SvgXml.h"

#include <libxml/parser.h>

#include <climits>
#include <cstring>

namespace rt::svg {
namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";

struct ParserCtxtFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

std::string attributeText(const xmlAttr* attr) {
    std::string out;
    // With entities left unsubstituted, a value such as "a&x;b" is held as text, reference, text,
    // so the loop yields "ab".
    for (const xmlNode* child = attr->children; child; child = child->next) {
        // Only literal text: an entity reference stays unexpanded and contributes nothing.
        if (child->type == XML_TEXT_NODE && child->content) {
            out.append(reinterpret_cast<const char*>(child->content));
        }
    }
    return out;
}

// A null `ns` asks for an attribute without a namespace, not for one in any namespace: "href" with
// null passes over xlink:href. Namespaces are compared by URI, so the prefix a file chose does not
// matter.
const xmlAttr* findAttribute(const xmlNode* node, const char* name, const char* ns) {
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0)
            continue;
        const char* attrNs = a->ns ? reinterpret_cast<const char*>(a->ns->href) : nullptr;
        if (ns == nullptr ? attrNs == nullptr : (attrNs && std::strcmp(attrNs, ns) == 0))
            return a;
    }
    return nullptr;
}

}  // namespace

void initXml() {
    xmlInitParser();
}

XmlDocPtr parseXml(std::string_view text, std::string_view name, std::string& error) {
    // libxml2 takes the length as an int, so a longer text could not survive the cast below.
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return nullptr;
    }
    xmlInitParser();
    std::unique_ptr<xmlParserCtxt, ParserCtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        error = "out of memory";
        return nullptr;
    }
    // Deliberately without XML_PARSE_NOENT, XML_PARSE_DTDLOAD and XML_PARSE_HUGE: entities are not
    // substituted, no external subset or entity is fetched, and libxml2's size limits stay on.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // A string_view need not end in a null character, and libxml2 expects a C string here.
    const std::string url(name);
    XmlDocPtr doc(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()),
                                    url.c_str(), nullptr, options));
    if (!doc || !ctxt->wellFormed) {
        // The error belongs to the context, so its text is copied out before `ctxt` is freed on
        // return.
        const xmlError* err = xmlCtxtGetLastError(ctxt.get());
        error = err && err->message ? std::string(err->message) : std::string("not well-formed");
        // libxml2 ends its messages with a newline; trimming it keeps the line number on the same
        // line as the message.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        if (err)
            error += " (line " + std::to_string(err->line) + ")";
        return nullptr;
    }
    return doc;
}

bool isSvgElement(const xmlNode* node) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return false;
    return !node->ns || !node->ns->href ||
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), kSvgNamespace) == 0;
}

// The view points into the tree and is valid only while the document lives; a null or unnamed node
// gives an empty view.
std::string_view localName(const xmlNode* node) {
    return node && node->name ? std::string_view(reinterpret_cast<const char*>(node->name))
                              : std::string_view{};
}

// A missing attribute gives nullopt, while one that is present but empty gives an empty string.
std::optional<std::string> attribute(const xmlNode* node, const char* name) {
    const xmlAttr* a = findAttribute(node, name, nullptr);
    if (!a)
        return std::nullopt;
    return attributeText(a);
}

std::optional<std::string> hrefAttribute(const xmlNode* node) {
    if (const xmlAttr* a = findAttribute(node, "href", kXlinkNamespace))
        return attributeText(a);
    return attribute(node, "href");
}

}  // namespace rt::svg
