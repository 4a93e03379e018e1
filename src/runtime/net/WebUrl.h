#pragma once
// The one answer to "may the runtime fetch or open this address?": http and https only.
// Shared by the web client and the URL opener.
#include <string_view>

namespace rt {

// True for a well-formed absolute http:// or https:// URL (scheme case ignored).
bool isWebUrl(std::string_view url);

}  // namespace rt
