/*
 * Appends each line to one in-memory log and, unless echo is off, copies it to stderr while
 * holding the same mutex.
 */
#include "runtime/core/Trace.h"

#include <cstdio>
#include <mutex>

namespace rt {
namespace {
struct TraceState {
    std::mutex mutex;
    std::string log;
    bool echo = true;
};
TraceState& state() {
    // Built on first use, so tracing already works during the static initialisation of other code.
    static TraceState s;
    return s;
}
}  // namespace

void trace(std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.log.append(line);
    s.log.push_back('\n');
    if (s.echo)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

const std::string& traceLog() {
    return state().log;
}
void clearTraceLog() {
    std::lock_guard lock(state().mutex);
    state().log.clear();
}
void setTraceEcho(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

}  // namespace rt
