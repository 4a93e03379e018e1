/*
 * Turns the program's argument list into an Options record and supplies the help text. One pass
 * over the arguments sets plain switches directly, while options with a value take the next
 * argument and check it before it is stored. The first bad argument ends the pass with a message
 * in the result's error field, so that field has to be looked at before the options are used.
 * Nothing here prints, opens files or starts the game.
 */
#include "CommandLine.h"

#include <cstdio>

#include <charconv>

#include "runtime/platform/headless/ScriptValues.h"
#include "runtime/platform/headless/ScriptWords.h"

namespace sudrovan {

namespace {
// Accepts a string only if the whole of it is one number that fits T. Leading spaces and a plus
// sign are refused, and so is a minus sign when T is unsigned.
template <class T>
bool toNumber(const std::string& s, T& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: "12abc" parses without an error but stops at the "a", while an empty
    // or out-of-range string sets ec.
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// The arguments must come without the program's name, which would be reported as an unknown
// option. For repeated switches the later one counts: "--fullscreen --windowed" ends windowed.
ParsedOptions parseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--script --headless" names a script
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--render")
            o.render = true;
        else if (a == "--frame-costs")
            o.frameCosts = true;
        else if (a == "--simulate-services")
            o.simulateServices = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--windowed")
            o.fullscreen = false;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--script") {
            if (!value(v))
                return r;
            o.script = v;
        } else if (a == "--set") {
            if (!value(v))
                return r;
            const size_t eq = v.find('=');
            // The missing "=" is tested first, since substr with npos would pass the whole text as
            // the name.
            if (eq == std::string::npos || !rt::script::isValueName(v.substr(0, eq))) {
                r.error =
                    "--set needs NAME=VALUE (a name of letters, digits and _), not '" + v + "'";
                return r;
            }
            // Split at the first "=", so "A=b=c" gives A the value "b=c", and "A=" gives it an
            // empty one.
            o.scriptValues[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--data-dir") {
            if (!value(v))
                return r;
            // An empty folder name would put the store in whatever folder the game started in.
            if (v.empty()) {
                r.error = "--data-dir needs a folder name";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--fit") {
            if (!value(v))
                return r;
            o.fit = rt::fitModeNamed(v);
            if (!o.fit) {
                r.error = "--fit is exact or keep, not '" + v + "'";
                return r;
            }
        } else if (a == "--window-size") {
            if (!value(v))
                return r;
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion catches trailing text: "800x600" fills three fields,
            // "800x600px" fills four and is refused.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 1 ||
                h < 1 || w > 16384 || h > 16384) {
                r.error =
                    "--window-size needs WIDTHxHEIGHT in pixels (1 to 16384), not '" + v + "'";
                return r;
            }
            o.windowSize = {w, h};
        } else if (a == "--feedback-log") {
            if (!value(v))
                return r;
            if (v.empty()) {
                r.error = "--feedback-log needs a file name";
                return r;
            }
            o.feedbackLog = v;
        } else if (a == "--privacy-url") {
            // Stored without a check; an empty address leaves the privacy page's own setting
            // alone, as runProgram passes on only a non-empty one.
            if (!value(o.privacyUrl))
                return r;
        } else if (a == "--manufacturer") {
            if (!value(v))
                return r;
            o.manufacturer = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v))
                return r;
            // The number is parsed before its range is checked, so 0 passes and "-1" or "10.5"
            // gets the same message.
            if (!toNumber(v, n) || n < 0 || n > rt::script::kMaxFrames) {
                r.error = "--frames needs a whole number from 0 to " +
                          std::to_string(rt::script::kMaxFrames) + " (a day), not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v))
                return r;
            if (!toNumber(v, o.seed)) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
            // Lets "--seed 0" count as a chosen seed; without this flag runProgram takes one from
            // the clock.
            o.seedGiven = true;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

// The list is kept by hand, apart from the parser, so a new option needs a branch above and a line
// here.
std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "A car-wash game for children.\n\n"
           "  --fullscreen | --windowed   window mode (windowed by default)\n"
           "  --headless                  run without a window, on a virtual clock\n"
           "  --fit exact|keep            stretch the stage to the window (default), or keep its\n"
           "                              proportions and draw its edges on into the bands\n"
           "  --window-size WxH           headless: screenshots show the stage on a WxH device\n"
           "  --render                    headless: draw every frame off screen, as a window "
           "would\n"
           "  --frame-costs               with --render: time every frame, list the times at the "
           "end\n"
           "  --script FILE               play a script (see docs/harness.md); exit 0/1/2\n"
           "  --set NAME=VALUE            the script's ${NAME} stands for VALUE (repeatable)\n"
           "  --frames N                  headless without a script: run N frames\n"
           "  --data-dir DIR              keep saved data in DIR\n"
           "  --feedback-log FILE         write each press and each sound start to FILE\n"
           "  --seed N                    seed of every random choice\n"
           "  --privacy-url URL           address of the privacy policy page\n"
           "  --simulate-services         simulated adverts and rating dialog\n"
           "  --manufacturer TEXT         the platform's manufacturer text\n"
           "  --version, --help\n";
}

}  // namespace sudrovan
