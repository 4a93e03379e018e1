#pragma once
// A host that times every frame of another (the headless host drawing off screen, in the page)
// and, when it goes, writes how many frames went over the frame budget after the first second:
// the figure of a whole game played in the browser. Used by the page's harness with --render.
#include <memory>
#include <ostream>

#include "runtime/application/Host.h"

namespace rt {

std::unique_ptr<Host> timeFrames(std::unique_ptr<Host> inner, double budgetMs, std::ostream& out);

}  // namespace rt
