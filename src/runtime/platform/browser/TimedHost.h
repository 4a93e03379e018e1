#pragma once
// A host that times every frame of another (the headless host drawing off screen) and, when it
// goes, writes how many frames went over the frame budget after the first second: the figure of a
// whole game played in the browser. Used by the page's harness with --render, and by either
// platform's harness with --frame-costs, which also lists every frame's cost, so that the page
// and the native program report their frames alike.
#include <memory>
#include <ostream>

#include "runtime/application/Host.h"

namespace rt {

std::unique_ptr<Host> timeFrames(std::unique_ptr<Host> inner, double budgetMs, std::ostream& out,
                                 bool listCosts = false);

}  // namespace rt
