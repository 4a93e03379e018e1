#pragma once
// Plays parsed commands against a target, frame by frame, and reports the first failure.
// Owned by whoever runs the script; it holds references to the target and the report stream.
#include <ostream>
#include <string>

#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/ScriptCommand.h"

namespace rt::script {

constexpr int kExitAllHeld = 0;
constexpr int kExitFailed = 1;       // an expect/until did not hold, or a command's node is missing
constexpr int kExitScriptError = 2;  // the script itself is wrong, or a file cannot be written

class ScriptRunner {
  public:
    // `scriptName` prefixes every report line ("smoke.play:12: ...").
    ScriptRunner(HarnessTarget& target, std::ostream& out, std::string scriptName);

    // Runs until the end or the first failure; returns one of the exit codes above.
    int run(const CommandList& commands);

  private:
    HarnessTarget& m_target;
    std::ostream& m_out;
    std::string m_name;
};

}  // namespace rt::script
