#pragma once
// Entry points of the play-script driver: parse a whole script, then run it against a target.
// Exit codes: 0 every expect/until held, 1 the first failure, 2 a script error.
#include <filesystem>
#include <ostream>
#include <string_view>

#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/ScriptParser.h"
#include "runtime/platform/headless/ScriptValues.h"

namespace rt {

// Far more than any hand-written script; a longer "script" is a wrong file or an endless one.
inline constexpr size_t kMaxScriptBytes = size_t(4) << 20;

// Reports (errors, the failing line, or a closing "all held" line) go to `out`. `values` fill the
// script's `${NAME}` places. A line `include FILE` stands for the lines of FILE (relative to the
// script's folder, `${NAME}` filled, at most 8 deep); reports name the file a line is in.
int runScriptFile(const std::filesystem::path& file, HarnessTarget& target, std::ostream& out,
                  const script::ScriptValues& values = {});

// Runs an already parsed script: its errors if any (exit 2), else its commands.
int runParsed(const script::ParsedScript& parsed, std::string_view name, HarnessTarget& target,
              std::ostream& out);
// The same for script text in memory; `name` stands for the file name in reports. (`include`
// lines are read by runScriptFile only: text in memory has no folder to include from.)
int runScriptText(std::string_view text, std::string_view name, HarnessTarget& target,
                  std::ostream& out, const script::ScriptValues& values = {});

}  // namespace rt
