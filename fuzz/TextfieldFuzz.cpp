// A text field on arbitrary markup, as the privacy window shows the page and its cache: laid out
// wrapped and single-line, drawn, and asked for links. The text it keeps is clean (valid UTF-8, no
// run of more combining marks than the cap), and its markup reads back the same.
#include <cairo.h>
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/core/Trace.h"
#include "runtime/display/RichText.h"
#include "runtime/display/TextField.h"

namespace {

bool clean(const std::string& text) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return false;
    int marks = 0;
    for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
        marks = g_unichar_ismark(g_utf8_get_char(at)) ? marks + 1 : 0;
        if (marks > rt::kMaxCombiningMarks)
            return false;
    }
    return true;
}

}  // namespace

// Fontconfig keeps pointers to its heap inside the font caches it maps from disk, where the leak
// checker cannot see them; only allocations made inside fontconfig itself are let through.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    rt::TextField field;
    field.setBoxSize(600, 400);
    field.setMultiline(size % 2 == 0);
    field.setWordWrap(true);
    field.setHtmlText(markup);
    if (!clean(field.text()))
        std::abort();
    const std::string canonical = field.htmlText();
    rt::TextField again;
    again.setHtmlText(canonical);
    if (again.htmlText() != canonical)
        std::abort();
    (void)field.textWidth();
    (void)field.textHeight();
    for (double y = 5; y < 400; y += 45)
        (void)field.linkAt({300, y});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 400);
    cairo_t* cr = cairo_create(surface);
    field.paintContent(cr, 1.0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    rt::clearTraceLog();
    return 0;
}
