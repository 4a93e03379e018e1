// The privacy page's reduction of HTML to safe rich text, and the markup the text field keeps of
// it, on arbitrary bytes. Whatever the page, the markup written for the cache reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/core/Trace.h"
#include "runtime/display/HtmlText.h"
#include "runtime/display/RichText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const auto runs =
        rt::htmlToRichText(html, {.maxPageBytes = 256 * 1024, .maxTextBytes = 64 * 1024});
    rt::clearTraceLog();
    if (!runs)
        return 0;
    const std::string markup = rt::richTextToMarkup(*runs);
    const std::string again = rt::richTextToMarkup(rt::parseRichText(markup));
    if (again != markup)
        std::abort();
    (void)rt::toPangoMarkup(*runs);
    return 0;
}
