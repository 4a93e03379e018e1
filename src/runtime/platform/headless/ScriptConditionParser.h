#pragma once
// Reads the condition of an `until` or `expect` line.
// Part of the parser; stateless.
#include "runtime/platform/headless/ScriptCommand.h"
#include "runtime/platform/headless/ScriptWords.h"

namespace rt::script {

// All of `a` is the condition, `not` prefixes included; on failure sets p.reason and p.usage.
// `game` are the number words the game registered.
bool readCondition(const Args& a, const GameWords& game, Condition& out, Problem& p);

}  // namespace rt::script
