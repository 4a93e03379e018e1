/*
 * Turns XML text into a tree of XmlElement values that no longer depends on libxml2. parseXmlTree
 * parses into a libxml2 document held by an owning pointer, and copyTree then copies names, text
 * and attributes out while that document is still alive. The lookups are linear searches over the
 * finished copy.
 */
#include "runtime/net/XmlTree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

namespace rt {
namespace {

struct ParserCtxtFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

void copyAttributes(const xmlNode* node, XmlElement& element) {
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        // An attribute in a namespace, such as xlink:href, is dropped, so it cannot be mistaken
        // for a plain href.
        if (a->ns || !a->name)
            continue;
        std::string value;
        // Only literal text: an entity reference stays unexpanded and contributes nothing.
        for (const xmlNode* t = a->children; t; t = t->next)
            if (t->type == XML_TEXT_NODE && t->content)
                value += reinterpret_cast<const char*>(t->content);
        element.attributes.emplace_back(reinterpret_cast<const char*>(a->name), std::move(value));
    }
}

// Copies the element tree without recursion: libxml2 bounds the depth, but the copy need not rely
// on it.
XmlElement copyTree(const xmlNode* top) {
    XmlElement root;
    root.name = reinterpret_cast<const char*>(top->name);
    struct Open {
        const xmlNode* node;
        XmlElement* element;
    };
    // Elements still to be filled, each paired with its place in the copy. The last child is
    // popped first, but the order in the result is fixed when the children are appended, not when
    // they are visited.
    std::vector<Open> stack{{top, &root}};
    while (!stack.empty()) {
        const Open open = stack.back();
        stack.pop_back();
        copyAttributes(open.node, *open.element);
        for (const xmlNode* c = open.node->children; c; c = c->next) {
            // Text on both sides of a child element is joined without a separator: "one", a child,
            // then "two" gives "onetwo".
            if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
                open.element->text += reinterpret_cast<const char*>(c->content);
            else if (c->type == XML_ELEMENT_NODE)
                open.element->children.push_back(
                    {reinterpret_cast<const char*>(c->name), {}, {}, {}});
        }
        // The children vector is complete now, so pointers into it stay valid.
        std::size_t i = 0;
        // The index counts elements only, as the loop above appended them: for text, x, text, y it
        // pairs x with 0 and y with 1.
        for (const xmlNode* c = open.node->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                stack.push_back({c, &open.element->children[i++]});
    }
    return root;
}

}  // namespace

// Looks at direct children only. The pointer leads into `children`, so it lasts only while that
// vector is left unchanged.
const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

// An attribute that is present but empty gives an empty string, not nullopt.
std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return std::nullopt;
}

std::optional<XmlElement> parseXmlTree(std::string_view text, std::string& error) {
    // The parser takes the length as an int, so a larger size would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "document too large";
        return std::nullopt;
    }
    xmlInitParser();
    std::unique_ptr<xmlParserCtxt, ParserCtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        error = "out of memory";
        return std::nullopt;
    }
    // Deliberately without XML_PARSE_NOENT, XML_PARSE_DTDLOAD and XML_PARSE_HUGE.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
        ctxt.get(), text.data(), static_cast<int>(text.size()), "answer.xml", nullptr, options));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!doc || !ctxt->wellFormed || !root) {
        // The message belongs to the parser context, so it is copied into `error` before the
        // context is freed on return.
        const xmlError* err = xmlCtxtGetLastError(ctxt.get());
        error = err && err->message ? std::string(err->message) : std::string("not well-formed");
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        return std::nullopt;
    }
    return copyTree(root);
}

}  // namespace rt
