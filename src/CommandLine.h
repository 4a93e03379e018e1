#pragma once
// The game program's options and usage text: how it runs (window or headless, script, frames) and
// where its data is.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/StageFit.h"
#include "runtime/platform/headless/ScriptValues.h"

namespace sudrovan {

struct Options {
    bool headless = false;
    bool render = false;      // headless: draw every frame off screen too
    bool frameCosts = false;  // headless with render: report every frame's cost at the end
    std::optional<std::filesystem::path> script;
    rt::script::ScriptValues scriptValues;  // --set NAME=VALUE; the last wins
    std::optional<long> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> feedbackLog;  // presses and sound starts, line by line
    uint64_t seed = 0;                                 // 0: from the clock
    bool seedGiven = false;
    std::string privacyUrl;
    bool simulateServices = false;
    bool fullscreen = false;
    std::optional<rt::FitMode> fit;  // --fit; else the store's "FIT"; else exact
    // --window-size WxH: the device a headless run's screenshots show the stage on.
    std::optional<std::pair<int, int>> windowSize;
    std::optional<std::string> manufacturer;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseCommandLine(const std::vector<std::string>& args);
std::string usageText(const std::string& program);

}  // namespace sudrovan
