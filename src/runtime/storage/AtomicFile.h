#pragma once
// Whole-file replacement that never leaves a half-written file behind: readers see the old
// content or the new one. Shared by every part of the runtime that saves files.
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

// Writes `bytes` to a temporary file beside `path`, syncs it, renames it over `path` and syncs the
// directory. The parent directory must exist. On failure `path` is untouched, the temporary file is
// removed, one trace line says why, and the result is false.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);

// The same for files a user names (a script's screenshot or state dump): only a plain file, or
// none, is replaced; a FIFO, device, folder or link there is refused, so no write waits on a
// reader. The reason for a failure goes into `error` rather than the trace.
bool replacePlainFile(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error);

}  // namespace rt
