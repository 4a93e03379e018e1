#pragma once
// The one diagnostics channel: every log line of the runtime and the game goes through trace().
// Lines are kept in memory (the headless harness checks them) and written to stderr.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

void trace(std::string_view line);
// Everything traced so far in this process, one line per entry.
const std::string& traceLog();
void clearTraceLog();
// Silences stderr output (tests that provoke errors on purpose); lines are still recorded.
void setTraceEcho(bool echo);

}  // namespace rt
