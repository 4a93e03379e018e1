// The portal's XML answer reader on arbitrary bytes: entities stay unexpanded, no network, and
// whatever the tree, reading the children the service looks for is safe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/Trace.h"
#include "runtime/net/XmlTree.h"

namespace {
size_t walk(const rt::XmlElement& e, int depth) {
    size_t n = e.text.size() + e.name.size();
    for (const auto& [name, value] : e.attributes)
        n += name.size() + value.size();
    if (depth < 10000)
        for (const auto& c : e.children)
            n += walk(c, depth + 1);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto root = rt::parseXmlTree(text, error);
    rt::clearTraceLog();
    if (!root)
        return 0;
    for (const char* name : {"btn_url", "facebook_url", "text_url", "hide_more", "response"})
        if (const rt::XmlElement* c = root->child(name))
            (void)c->attribute("value");
    (void)walk(*root, 0);
    return 0;
}
