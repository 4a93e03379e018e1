#pragma once
// Where the platform keeps one application's per-user data (created if missing).
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// None when the platform offers no such place.
std::optional<std::filesystem::path> preferencePath(const std::string& organisation,
                                                    const std::string& application);

// A new folder only this user can enter, under the system's temporary folder, named
// "<prefix>-XXXXXX" with a fresh random end (mkdtemp), for a run that has no per-user folder: a
// fixed name there could be made first by another user. None, with the reason, when it cannot be
// made.
std::optional<std::filesystem::path> makePrivateTemporaryFolder(const std::string& prefix,
                                                                std::string& error);

}  // namespace rt
