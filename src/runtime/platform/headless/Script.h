#pragma once
// Entry points of the play-script driver: parse a whole script, then run it against a target.
// Exit codes: 0 every expect/until held, 1 the first failure, 2 a script error.
#include <filesystem>
#include <ostream>
#include <string_view>

#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/ScriptValues.h"

namespace rt {

// Far more than any hand-written script; a longer "script" is a wrong file or an endless one.
inline constexpr size_t kMaxScriptBytes = size_t(4) << 20;

// Reports (errors, the failing line, or a closing "all held" line) go to `out`. `values` fill the
// script's `${NAME}` places.
int runScriptFile(const std::filesystem::path& file, HarnessTarget& target, std::ostream& out,
                  const script::ScriptValues& values = {});

// The same for script text in memory; `name` stands for the file name in reports.
int runScriptText(std::string_view text, std::string_view name, HarnessTarget& target,
                  std::ostream& out, const script::ScriptValues& values = {});

}  // namespace rt
