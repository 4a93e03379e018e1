#pragma once
// Where the platform keeps one application's per-user data (created if missing).
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// None when the platform offers no such place.
std::optional<std::filesystem::path> preferencePath(const std::string& organisation,
                                                    const std::string& application);

}  // namespace rt
