#pragma once
// Reads the condition of an `until` or `expect` line.
// Part of the parser; stateless.
#include "runtime/platform/headless/ScriptCommand.h"
#include "runtime/platform/headless/ScriptWords.h"

namespace rt::script {

// All of `a` is the condition, `not` prefixes included; on failure sets p.reason and p.usage.
bool readCondition(const Args& a, Condition& out, Problem& p);

}  // namespace rt::script
