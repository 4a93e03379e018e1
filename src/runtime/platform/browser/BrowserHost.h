#pragma once
// The browser's host: the page's canvas, its frame loop (the browser's timers, at the stage frame
// rate) and the page's pointer, keys and visibility as the game's input. Made
// once by the program's start-up in the browser build.
#include <memory>
#include <string>

#include "runtime/application/Host.h"

namespace rt {

// Null with the reason in `error` when the page has no canvas to draw on.
std::unique_ptr<Host> openBrowserHost(const WindowSettings& settings, std::string& error);

}  // namespace rt
