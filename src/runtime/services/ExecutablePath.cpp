/*
 * Walks PATH from left to right and returns the first directory joined with the program name that
 * access() reports as executable.
 */
#include "runtime/services/ExecutablePath.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace rt {

std::optional<std::filesystem::path> findOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "";
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        // Without a colon left, substr takes the whole rest and the loop ends after this entry.
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty())
            continue;
        const auto candidate = std::filesystem::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace rt
