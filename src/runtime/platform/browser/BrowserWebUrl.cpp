// "May the runtime fetch or open this address?" in the browser: the browser's own URL parser
// decides, so that the check agrees with what its fetch and its new tabs would do (the desktop's
// asks libcurl's, for the same reason).
#include <emscripten/emscripten.h>

#include <string>

#include "runtime/net/WebUrl.h"

// clang-format off
EM_JS(int, sudrovan_page_is_web_url, (const char* text), {
    try {
        const url = new URL(UTF8ToString(text));
        return (url.protocol === 'http:' || url.protocol === 'https:') && url.host !== '' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace rt {

bool isWebUrl(std::string_view url) {
    const std::string text(url);
    if (text.find('\0') != std::string::npos)
        return false;
    return sudrovan_page_is_web_url(text.c_str()) != 0;
}

}  // namespace rt
