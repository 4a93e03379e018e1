#pragma once
// Where the running program's own file lives, so that it can find the data installed beside it
// wherever it was installed or unpacked.
#include <filesystem>
#include <vector>

namespace rt {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path executableDir();

// The first of `candidates` that is a folder, or empty.
std::filesystem::path firstFolder(const std::vector<std::filesystem::path>& candidates);

}  // namespace rt
