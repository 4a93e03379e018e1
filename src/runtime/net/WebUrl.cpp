/*
 * Parses the address with libcurl and compares the scheme it finds, answering false on every
 * failure along the way.
 */
#include "runtime/net/WebUrl.h"

#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <string>

namespace rt {

bool isWebUrl(std::string_view url) {
    // curl's own parser, so the check agrees with what the fetch would do.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle)
        return false;
    const std::string text(url);
    // c_str() ends at the first NUL, so without this check only the part before it would be
    // judged.
    if (text.find('\0') != std::string::npos)
        return false;
    // Flags of 0 allow no guessed scheme, so "example.com" fails here.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
        return false;
    const bool web = strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0;
    curl_free(scheme);
    return web;
}

}  // namespace rt
