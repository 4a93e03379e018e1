// Sudrovan: a car-wash game for children. Reads the command line and runs the program.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Program.h"

#if defined(__EMSCRIPTEN__)
#include "runtime/platform/browser/BrowserPage.h"
#endif

namespace {

// In the page, whoever drives it learns the end of a run, and how it ended, from the title.
int finished(int code) {
#if defined(__EMSCRIPTEN__)
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    rt::browser::setTitle("exit " + std::to_string(code));
#endif
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = sudrovan::parseCommandLine(args);
    const std::string program = "sudrovan";
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                     sudrovan::usageText(program).c_str());
        return finished(2);
    }
    if (parsed.options.help) {
        std::fputs(sudrovan::usageText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("Sudrovan %s\n", SUDROVAN_VERSION);
        return 0;
    }
    return finished(sudrovan::runCatchingExhaustion(
        [&] { return sudrovan::runProgram(parsed.options); }, std::cerr));
}
