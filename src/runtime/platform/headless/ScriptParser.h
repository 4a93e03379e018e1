#pragma once
// Turns play-script text into commands, checking every line before anything runs.
// Stateless; the caller owns the result.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/headless/ScriptCommand.h"
#include "runtime/platform/headless/ScriptValues.h"
#include "runtime/platform/headless/ScriptWords.h"

namespace rt::script {

struct ParseError {
    int line = 0;
    std::string reason;
    std::string file;  // the included file the line is in; empty: the script itself
};

struct ParsedScript {
    CommandList commands;
    std::vector<ParseError> errors;  // every bad line, in order; empty when the script is good
};

// The most text a script may come to with its includes and its values filled in: far more than
// any hand-written script, and a bound on what a long value used on many lines can make.
inline constexpr size_t kMaxExpandedScriptBytes = size_t(4) << 20;

// `${NAME}` in a command line stands for values[NAME]; comments are left alone. Once the filled
// lines come to more than kMaxExpandedScriptBytes, that line is an error and parsing stops.
// `game`: the condition words the game registered (numbers only the game knows).
ParsedScript parseScript(std::string_view text, const ScriptValues& values = {},
                         const GameWords& game = {});

}  // namespace rt::script
