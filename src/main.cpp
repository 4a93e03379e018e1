// Sudrovan: a car-wash game for children. Reads the command line and runs the program.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = sudrovan::parseCommandLine(args);
    const std::string program = "sudrovan";
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                     sudrovan::usageText(program).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(sudrovan::usageText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("Sudrovan %s\n", SUDROVAN_VERSION);
        return 0;
    }
    return sudrovan::runCatchingExhaustion([&] { return sudrovan::runProgram(parsed.options); },
                                           std::cerr);
}
