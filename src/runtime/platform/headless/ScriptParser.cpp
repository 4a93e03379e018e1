/*
 * Parses a play script line by line: parseScript skips blank lines and comments, fills in values,
 * trims again and splits the line into words, and parseLine looks the first word up in kCommands.
 * The argument count is checked against that table before a command's parser runs, which is why
 * the parsers index a[0] and a[1] unchecked. A parser writes its action only on success and
 * otherwise leaves a reason in the Problem, which parseLine joins with the usage text. A bad line
 * adds an error and parsing goes on, except past the size limit, which ends it.
 */
#include "runtime/platform/headless/ScriptParser.h"

#include <array>
#include <optional>

#include "runtime/platform/headless/ScriptConditionParser.h"
#include "runtime/platform/headless/ScriptWords.h"

namespace rt::script {
namespace {

// `game`: the condition words the game registered (only conditions use them).
using ParseFn = bool (*)(const Args&, const GameWords& game, Action&, Problem&);

// A word longer than two characters that ends in `ms` is a time, otherwise it is a frame count; a
// bare `ms` therefore fails as a bad count. The time may be fractional and stays in milliseconds
// here, since the runner asks the target for the frame length.
bool parseWait(const Args& a, const GameWords&, Action& out, Problem& p) {
    const std::string_view w = a[0];
    if (w.size() > 2 && w.substr(w.size() - 2) == "ms") {
        double ms = 0;
        if (!readNumber(w.substr(0, w.size() - 2), ms, p))
            return false;
        if (ms < 0) {
            p.reason = "negative time " + quoted(w);
            return false;
        }
        // Also refuses infinities and NaN, which no frame count can hold.
        if (!(ms <= kMaxFrames * 1000.0 / 24)) {
            p.reason = "time " + quoted(w) + " is too long (at most " +
                       std::to_string(kMaxFrames / 24 * 1000) + "ms)";
            return false;
        }
        out = WaitMs{ms};
        return true;
    }
    long frames = 0;
    if (!readCount(w, 0, kMaxFrames, frames, p))
        return false;
    out = Wait{frames};
    return true;
}

bool parseMove(const Args& a, const GameWords&, Action& out, Problem& p) {
    Move m;
    if (!readPlace(a, m.at, p))
        return false;
    out = std::move(m);
    return true;
}

// Without arguments `at` stays empty, and the runner then presses or releases where the pointer
// already is.
bool parsePress(const Args& a, bool down, Action& out, Problem& p) {
    Press press{down, std::nullopt};
    if (a.count() > 0) {
        Place at;
        if (!readPlace(a, at, p))
            return false;
        press.at = std::move(at);
    }
    out = std::move(press);
    return true;
}

bool parseDown(const Args& a, const GameWords&, Action& out, Problem& p) {
    return parsePress(a, true, out, p);
}
bool parseUp(const Args& a, const GameWords&, Action& out, Problem& p) {
    return parsePress(a, false, out, p);
}

bool parseClick(const Args& a, const GameWords&, Action& out, Problem& p) {
    Click c;
    if (!readPlace(a, c.at, p))
        return false;
    out = std::move(c);
    return true;
}

bool parseDrag(const Args& a, const GameWords&, Action& out, Problem& p) {
    Drag d;
    if (!readPath(a[0], d.from, p) || !readPath(a[1], d.to, p))
        return false;
    // A given N must be at least 1, as dragSteps makes no points for zero frames; without it
    // d.frames keeps its default.
    if (a.count() == 3 && !readCount(a[2], 1, kMaxGestureSteps, d.frames, p))
        return false;
    out = std::move(d);
    return true;
}

bool parseSweep(const Args& a, const GameWords&, Action& out, Problem& p) {
    Sweep s;
    if (!readPath(a[0], s.area, p))
        return false;
    if (a.count() == 2 && !readCount(a[1], 1, kMaxSweepPasses, s.passes, p))
        return false;
    out = std::move(s);
    return true;
}

bool parseKey(const Args& a, const GameWords&, Action& out, Problem& p) {
    struct Name {
        std::string_view name;
        DeviceKey key;
    };
    constexpr std::array kKeys{Name{"back", DeviceKey::Back}, Name{"menu", DeviceKey::Menu},
                               Name{"search", DeviceKey::Search}, Name{"other", DeviceKey::Other}};
    for (const auto& k : kKeys) {
        if (k.name == a[0]) {
            out = KeyPress{k.key};
            return true;
        }
    }
    p.reason = "unknown key " + quoted(a[0]);
    return false;
}

bool parseDeactivate(const Args&, const GameWords&, Action& out, Problem&) {
    out = Lifecycle{false};
    return true;
}

bool parseActivate(const Args&, const GameWords&, Action& out, Problem&) {
    out = Lifecycle{true};
    return true;
}

bool parseShot(const Args& a, const GameWords&, Action& out, Problem& p) {
    Shot s;
    if (!readFileName(a, ".png", s.file, p))
        return false;
    out = std::move(s);
    return true;
}

bool parseDump(const Args& a, const GameWords&, Action& out, Problem& p) {
    Dump d;
    if (!readFileName(a, ".json", d.file, p))
        return false;
    out = std::move(d);
    return true;
}

// A trailing `max N` is always the frame limit, even after `trace TEXT`.
bool parseUntil(const Args& a, const GameWords& game, Action& out, Problem& p) {
    Until u;
    size_t end = a.count();
    // A trailing `max` with no number is refused here, before it could be taken as part of the
    // condition.
    if (a[end - 1] == "max") {
        p.reason = "max needs a frame count";
        return false;
    }
    // Three words are needed so that one is left for the condition. `trace hello max 48` has four:
    // the limit is 48 and end drops to 2, leaving `trace hello`. `max 5` alone goes to
    // readCondition whole.
    if (end >= 3 && a[end - 2] == "max") {
        if (!readCount(a[end - 1], 0, kMaxFrames, u.maxFrames, p))
            return false;
        end -= 2;
    }
    if (!readCondition(a.sub(0, end), game, u.condition, p))
        return false;
    out = std::move(u);
    return true;
}

bool parseExpect(const Args& a, const GameWords& game, Action& out, Problem& p) {
    Expect e;
    if (!readCondition(a, game, e.condition, p))
        return false;
    out = std::move(e);
    return true;
}

// The largest size_t, so the upper bound check in parseLine cannot fail for it.
constexpr size_t kAny = static_cast<size_t>(-1);

// The bounds count the words after the command name and must keep the indexes its parser uses in
// range: parseDrag reads a[1], so its minimum is 2.
struct CommandSyntax {
    std::string_view name;
    std::string_view usage;
    size_t minArgs;
    size_t maxArgs;
    ParseFn parse;
};

constexpr std::array kCommands{
    CommandSyntax{"wait", "wait N | wait Nms", 1, 1, parseWait},
    CommandSyntax{"move", "move X Y | move @P", 1, 2, parseMove},
    CommandSyntax{"down", "down [X Y | @P]", 0, 2, parseDown},
    CommandSyntax{"up", "up [X Y | @P]", 0, 2, parseUp},
    CommandSyntax{"click", "click X Y | click @P", 1, 2, parseClick},
    CommandSyntax{"drag", "drag @A @B [N]", 2, 3, parseDrag},
    CommandSyntax{"sweep", "sweep @P [N]", 1, 2, parseSweep},
    CommandSyntax{"key", "key back | menu | search | other", 1, 1, parseKey},
    CommandSyntax{"deactivate", "deactivate", 0, 0, parseDeactivate},
    CommandSyntax{"activate", "activate", 0, 0, parseActivate},
    CommandSyntax{"shot", "shot FILE.png", 1, kAny, parseShot},
    CommandSyntax{"dump", "dump FILE.json", 1, kAny, parseDump},
    CommandSyntax{"until", "until COND [max N]", 1, kAny, parseUntil},
    CommandSyntax{"expect", "expect COND", 1, kAny, parseExpect},
};

// One line that is neither blank nor a comment: a command, or the reason it is not one.
std::optional<Action> parseLine(const Words& words, const GameWords& game, std::string& error) {
    // Needs at least one word; parseScript skips lines that are empty after trimming.
    const std::string_view name = words[0];
    for (const auto& syntax : kCommands) {
        if (syntax.name != name)
            continue;
        const Args args{words, 1, words.size()};
        // The usage starts as the command's own; readCondition sets another when a condition
        // fails.
        Problem problem{{}, std::string(syntax.usage)};
        Action action;
        if (args.count() < syntax.minArgs || args.count() > syntax.maxArgs) {
            problem.reason = "wrong number of arguments";
        } else if (syntax.parse(args, game, action, problem)) {
            return action;
        }
        error = std::string(name) + ": " + problem.reason + " (usage: " + problem.usage + ")";
        return std::nullopt;
    }
    error = "unknown command " + quoted(name);
    return std::nullopt;
}

}  // namespace

ParsedScript parseScript(std::string_view text, const ScriptValues& values, const GameWords& game) {
    ParsedScript result;
    int lineNo = 0;
    size_t filledBytes = 0;
    // The lineNo test lets an empty script through once, as a single blank line. A final newline
    // adds no further line.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Tested before values are filled in, so a comment may hold a `${` that is not set. A line
        // that starts with `#` only after filling is no comment and goes to parseLine.
        if (const std::string_view written = trimLine(raw);
            written.empty() || written.front() == '#')
            continue;
        // Added up before substituteValues builds the line, so an oversized one is not allocated;
        // the extra 1 counts the line break.
        filledBytes += filledSize(trimLine(raw), values) + 1;
        if (filledBytes > kMaxExpandedScriptBytes) {
            result.errors.push_back({lineNo,
                                     "with its values filled in, the script is longer than " +
                                         std::to_string(kMaxExpandedScriptBytes) +
                                         " bytes; is a long value used on many lines?",
                                     {}});
            break;
        }
        std::string error;
        std::string filled;
        if (!substituteValues(trimLine(raw), values, filled, error)) {
            result.errors.push_back({lineNo, std::move(error), {}});
            continue;
        }
        // A value can be empty or bring its own spaces, so the line is trimmed and tested again.
        const std::string_view line = trimLine(filled);
        if (line.empty())
            continue;
        const Words words(line);
        if (auto action = parseLine(words, game, error)) {
            // `line` is a view into `filled`, which ends with this iteration, so the command takes
            // its own copy of the text.
            result.commands.push_back({{}, lineNo, std::string(line), std::move(*action)});
        } else {
            result.errors.push_back({lineNo, std::move(error), {}});
        }
    }
    return result;
}

}  // namespace rt::script
