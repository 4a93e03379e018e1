// Sudrovan: starts the application in a window, or headless on a virtual clock under a script.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "library/StarterRoot.h"
#include "runtime/core/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/CommandLine.h"
#include "runtime/platform/headless/AppHarness.h"
#include "runtime/platform/headless/Script.h"

namespace {

std::filesystem::path resolveDataDir(const rt::Options& o) {
    if (o.dataDir) return *o.dataDir;
    if (char* pref = SDL_GetPrefPath("Sudrovan", "Sudrovan")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::temp_directory_path() / "sudrovan";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = rt::parseCommandLine(args);
    const std::string program = "sudrovan";
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                     rt::usageText(program).c_str());
        return 2;
    }
    const rt::Options& options = parsed.options;
    if (options.help) {
        std::fputs(rt::usageText(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Sudrovan %s\n", SUDROVAN_VERSION);
        return 0;
    }
    const auto dataDir = resolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) rt::trace("data dir " + dataDir.string() + ": " + ec.message());

    const uint64_t seed = options.seedGiven ? options.seed : uint64_t(SDL_GetPerformanceCounter());
    rt::Application app(1280, 768, 24, seed);
    rt::SymbolLibrary library;
    rt::ArtFiles art(std::filesystem::path(SUDROVAN_ASSET_DIR) / "art");
    sudrovan::defineStarterSymbols(library, art);
    auto root = library.create("StarterRoot");
    if (!root) return 1;
    app.stage().addChild(root);
    app.runPendingScripts();

    const double frameMs = app.frameMilliseconds();
    auto headlessFrame = [&] { app.runFrame(frameMs); };
    rt::AppHarness harness(app, dataDir, headlessFrame);
    harness.setRoot(root);
    if (options.script) return rt::runScriptFile(*options.script, harness, std::cout);
    const long frames = options.frames.value_or(24 * 6);
    for (long i = 0; i < frames; ++i) headlessFrame();
    return 0;
}
