/*
 * Answers one condition about the running program with a verdict: whether it holds, and a text of
 * the state met. `evaluate` hands the condition to `find`, which puts the matching question to the
 * target and reports what it found as if no `not` had been written. `evaluate` then applies the
 * `not`, so the branches of `find` need not think of it. Nothing is kept between calls: each
 * evaluation asks the target afresh.
 */
#include "runtime/platform/headless/ScriptCondition.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "runtime/platform/headless/ScriptNodes.h"

namespace rt::script {
namespace {

// Ten significant digits: with the stream's default of six, 1.000002 would print as 1 although it
// misses 1 by more than kValueTolerance, and the report would seem to contradict itself.
std::string formatNumber(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

// The state found before `not` is applied; `known` false when there was nothing to compare.
struct Finding {
    bool known = true;
    bool truth = false;
    std::string detail;
};

// `truth` is a mere filler here: `evaluate` tests `known` first and does not read it.
Finding unknown(std::string detail) {
    return {false, false, std::move(detail)};
}

// A value the target cannot give is unknown rather than unequal, so `not step 3` does not hold
// before there is a step. Otherwise 3.0000005 matches 3 and 3.00001 does not.
Finding gameNumber(HarnessTarget& target, std::string_view name, double expected) {
    const std::optional<double> v = target.gameValue(name);
    if (!v)
        return unknown(std::string(name) + " not available");
    return {true, std::abs(*v - expected) <= kValueTolerance,
            std::string(name) + " is " + formatNumber(*v)};
}

std::string lastLine(const std::string& text) {
    std::string_view s(text);
    // Line ends at the close of the text go first; otherwise "a\nb\n" would give an empty last
    // line instead of "b".
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    const size_t nl = s.rfind('\n');
    std::string line(nl == std::string_view::npos ? s : s.substr(nl + 1));
    constexpr size_t kShown = 100;
    if (line.size() > kShown)
        line = line.substr(0, kShown) + "...";
    return line;
}

// The last instance name of a path: what an exception names.
std::string_view leafName(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// Compares whole words split at blanks, so `except close` does not let off `closeAll`. Empty
// `names` lets off nothing.
bool excepted(std::string_view names, std::string_view name) {
    std::istringstream words{std::string(names)};
    std::string w;
    while (words >> w)
        if (w == name)
            return true;
    return false;
}

// Gathers every target that falls short, so one report shows them all. Both sides must reach the
// size, without tolerance: for 40, a target of 50 x 30 fails and one of 40 x 40 passes. With no
// targets at all the condition holds.
Finding smallTargets(const Condition& c, HarnessTarget& target) {
    std::string small;
    for (const auto& t : target.pressTargets()) {
        // Only the last name of the path counts, so one exception `close` covers both `menu.close`
        // and `help.close`.
        if (excepted(c.text, leafName(t.path)) ||
            (t.bounds.width >= c.number && t.bounds.height >= c.number))
            continue;
        small += (small.empty() ? "" : ", ") + std::string("@") + t.path + " " +
                 formatNumber(t.bounds.width) + " x " + formatNumber(t.bounds.height) + " at (" +
                 formatNumber(t.bounds.x) + ", " + formatNumber(t.bounds.y) + ")";
    }
    if (small.empty())
        return {true, true, "every press target is at least " + formatNumber(c.number) + " square"};
    return {true, false, "too small to press: " + small};
}

Finding find(const Condition& c, HarnessTarget& target) {
    switch (c.kind) {
        case ConditionKind::Step:
            return gameNumber(target, "step", c.number);
        case ConditionKind::GameNumber:
            return gameNumber(target, c.text, c.number);
        case ConditionKind::Volume:
            return gameNumber(target, "volume", c.number);
        case ConditionKind::Frame: {
            const NodeInfo info = target.findPath(c.node.path);
            if (!info.exists)
                return unknown(describeMissing(target, c.node));
            // Without a frame there is nothing to compare, so `not frame @P 3` fails on a node
            // that is no clip instead of holding by accident.
            if (!info.frame)
                return unknown(displayPath(c.node) + " is not a clip");
            return {true, std::abs(*info.frame - c.number) <= kValueTolerance,
                    displayPath(c.node) + " is at frame " + std::to_string(*info.frame)};
        }
        case ConditionKind::Visible:
        case ConditionKind::Hidden: {
            const NodeInfo info = target.findPath(c.node.path);
            // A missing node is a known answer here, unlike for `frame`: it counts as not visible,
            // so `hidden @P` and `not visible @P` both hold for it, and the detail tells which
            // case it was.
            const bool visible = info.exists && info.visibleOnStage;
            const std::string detail =
                visible       ? "visible"
                : info.exists ? "not visible (hidden itself, a hidden ancestor, or off stage?)"
                              : describeMissing(target, c.node);
            return {true, c.kind == ConditionKind::Visible ? visible : !visible, detail};
        }
        case ConditionKind::Exists: {
            const NodeInfo info = target.findPath(c.node.path);
            return {true, info.exists, info.exists ? "exists" : describeMissing(target, c.node)};
        }
        case ConditionKind::Sound: {
            // An empty answer (sounds cannot be asked about) is kept apart from false (not
            // tracked); only the latter lets `not sound NAME` hold.
            const std::optional<bool> tracked = target.soundTracked(c.text);
            if (!tracked)
                return unknown("sounds not available");
            return {true, *tracked,
                    "sound '" + c.text + (*tracked ? "' is tracked" : "' is not tracked")};
        }
        case ConditionKind::File: {
            const bool exists = target.fileExists(c.text);
            return {true, exists,
                    exists ? "file '" + c.text + "' exists"
                           : "no file '" + c.text + "' in the data dir"};
        }
        case ConditionKind::Trace: {
            const std::string trace = target.traceText();
            // A plain, case-sensitive search through the whole trace text, so the match need not
            // be in the last line.
            if (trace.find(c.text) != std::string::npos)
                return {true, true, "found in the trace"};
            if (trace.empty())
                return {true, false, "the trace is empty"};
            return {true, false, "not in the trace (last line: '" + lastLine(trace) + "')"};
        }
        case ConditionKind::Pointer: {
            const bool shown = target.pointerShown();
            // The parser lets only "shown" or "hidden" through, so a text other than "shown" means
            // hidden: with the pointer hidden and "hidden" asked, false == false holds.
            return {true, shown == (c.text == "shown"),
                    shown ? "the pointer is shown" : "the pointer is hidden"};
        }
        case ConditionKind::Targets:
            return smallTargets(c, target);
    }
    return unknown("unknown condition");
}

}  // namespace

Verdict evaluate(const Condition& condition, HarnessTarget& target) {
    Finding f = find(condition, target);
    if (!f.known)
        return {false, std::move(f.detail)};
    // `!=` flips the truth exactly when the condition is negated: found false with `not` gives
    // true. The detail stays as found, telling the actual state either way.
    return {f.truth != condition.negated, std::move(f.detail)};
}

}  // namespace rt::script
