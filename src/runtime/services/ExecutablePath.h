#pragma once
// Finds a program the way a shell would, without running one: the first executable of that name
// in the directories of PATH.
#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

std::optional<std::filesystem::path> findOnPath(std::string_view program);

}  // namespace rt
