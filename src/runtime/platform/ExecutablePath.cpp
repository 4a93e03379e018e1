/*
 * Finds folders through Linux's /proc and std::filesystem, answering with an empty path when
 * nothing is found.
 */
#include "runtime/platform/ExecutablePath.h"

#include <system_error>

namespace rt {

std::filesystem::path executableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

std::filesystem::path firstFolder(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& c : candidates) {
        std::error_code ec;
        // With an error code, a candidate that cannot be examined counts as no folder instead of
        // throwing.
        if (!c.empty() && std::filesystem::is_directory(c, ec))
            return c;
    }
    return {};
}

}  // namespace rt
