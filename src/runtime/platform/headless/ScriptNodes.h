#pragma once
// Display-path lookups shared by script commands and conditions, with readable misses.
// Free functions over the target; they own nothing.
#include <string>

#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/ScriptCommand.h"

namespace rt::script {

// "@a.b.c" (or "@" for the root), as a script author writes it.
std::string displayPath(const NodePath& node);

// Why `node` does not resolve, naming the first segment that is not found,
// e.g. "no node @main.btnNext: 'btnNext' not found under @main".
std::string describeMissing(HarnessTarget& target, const NodePath& node);

Point centre(const Rect& r);

}  // namespace rt::script
