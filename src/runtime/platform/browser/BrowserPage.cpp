/*
 * Passes the runtime's requests to the page's script and brings its answers back as C++ values.
 * Each function in the namespace wraps one EM_JS stub, which runs JavaScript synchronously and
 * reads its pointer arguments straight out of wasm memory. Call hasCanvas first: it copes with a
 * missing Module.sudrovan, while the stubs that use that object assume it is there.
 */
#include "runtime/platform/browser/BrowserPage.h"

#include <emscripten/emscripten.h>

#include <string>

#include "runtime/render/Renderer.h"

// Each call hands over to the page's own script (Module.sudrovan, from page.js), which knows the
// canvas, the browser's storage and how this browser offers files.
// clang-format off
EM_JS(int, sudrovan_page_has_canvas, (), {
    return Module.sudrovan && Module.sudrovan.canvas ? 1 : 0;
});
// `out` is a byte address and HEAP32 counts in 4-byte ints, hence the shift: address 1024 is index
// 256. The caller must provide room for four ints.
EM_JS(void, sudrovan_page_canvas_size, (int* out), {
    const s = Module.sudrovan.canvasSize();
    HEAP32[(out >> 2) + 0] = s.width;
    HEAP32[(out >> 2) + 1] = s.height;
    HEAP32[(out >> 2) + 2] = s.pixelWidth;
    HEAP32[(out >> 2) + 3] = s.pixelHeight;
});
// The script gets views of wasm memory, not copies, so the pixels and rectangles must stay in
// place during the call.
EM_JS(int, sudrovan_page_present, (int width, int height, const void* rgba, const int* rects,
                                   int count), {
    return Module.sudrovan.present(HEAPU8.buffer, rgba, width, height,
                                   HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4)) ? 1 : 0;
});
EM_JS(void, sudrovan_page_set_cursor, (int visible, int hand), {
    Module.sudrovan.setCursor(!!visible, !!hand);
});
EM_JS(void, sudrovan_page_set_title, (const char* title), {
    document.title = UTF8ToString(title);
});
EM_JS(int, sudrovan_page_open_tab, (const char* url), {
    return Module.sudrovan.openInNewTab(UTF8ToString(url)) ? 1 : 0;
});
// slice copies the bytes, so the page may keep them after the caller's buffer is gone.
EM_JS(int, sudrovan_page_offer_image, (const char* name, const void* bytes, int length), {
    return Module.sudrovan.offerImage(UTF8ToString(name),
                                      HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(void, sudrovan_page_persist, (), {
    Module.sudrovan.persistData();
});
// clang-format on

namespace rt::browser {

bool hasCanvas() {
    return sudrovan_page_has_canvas() != 0;
}

CanvasSize canvasSize() {
    int s[4] = {};
    sudrovan_page_canvas_size(s);
    return {s[0], s[1], s[2], s[3]};
}

bool present(int width, int height, const std::uint32_t* rgba,
             const std::vector<DeviceRect>& rects) {
    // Four ints to a rectangle, matching the stub's count * 4: two rectangles make eight ints.
    std::vector<int> flat;
    flat.reserve(rects.size() * 4);
    for (const DeviceRect& r : rects)
        flat.insert(flat.end(), {r.x, r.y, r.width, r.height});
    return sudrovan_page_present(width, height, rgba, flat.data(), int(rects.size())) != 0;
}

void setCursor(bool visible, bool hand) {
    sudrovan_page_set_cursor(visible, hand);
}

// A string_view need not end in a NUL, which UTF8ToString reads up to, so a terminated copy is
// passed.
void setTitle(std::string_view title) {
    sudrovan_page_set_title(std::string(title).c_str());
}

bool openInNewTab(std::string_view url) {
    return sudrovan_page_open_tab(std::string(url).c_str()) != 0;
}

bool offerImage(std::string_view name, std::string_view bytes) {
    return sudrovan_page_offer_image(std::string(name).c_str(), bytes.data(), int(bytes.size())) !=
           0;
}

void persistData() {
    sudrovan_page_persist();
}

}  // namespace rt::browser
