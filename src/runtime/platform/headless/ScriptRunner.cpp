/*
 * Plays a command list against the target and turns the result into report lines and an exit code.
 * run() visits each command with one Executor, whose overloads move the pointer, advance frames or
 * test a condition, and return an Outcome. Commands that span several frames ask before each frame
 * whether the game has ended and then stop with success, so that run() can report the early end;
 * an `until` whose condition does not hold fails instead. The first Outcome other than
 * kExitAllHeld ends the play.
 */
#include "runtime/platform/headless/ScriptRunner.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <variant>

#include "runtime/platform/headless/ScriptCondition.h"
#include "runtime/platform/headless/ScriptGestures.h"
#include "runtime/platform/headless/ScriptNodes.h"
#include "runtime/platform/headless/ScriptWords.h"
#include "runtime/storage/AtomicFile.h"

namespace rt::script {
namespace {

// What one command came to; a default-made Outcome means success.
struct Outcome {
    int code = kExitAllHeld;
    std::string reason;
};

Outcome failed(std::string reason) {
    return {kExitFailed, std::move(reason)};
}
Outcome scriptError(std::string reason) {
    return {kExitScriptError, std::move(reason)};
}

// Six significant digits keep a huge size short: 1234567 prints as 1.23457e+06, where
// std::to_string would write out every digit.
std::string describeSize(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// One executor per command type; std::visit picks it.
class Executor {
  public:
    explicit Executor(HarnessTarget& target) : m_target(target) {}

    Outcome operator()(const Wait& w) {
        advance(w.frames);
        return {};
    }
    Outcome operator()(const WaitMs& w) {
        advance(framesFor(w.milliseconds, m_target.frameMilliseconds()));
        return {};
    }
    Outcome operator()(const Move& m) {
        Point p;
        if (auto miss = resolve(m.at, p))
            return *miss;
        m_target.pointerMove(p);
        return {};
    }
    // Neither down nor up advances a frame, so a script needs a command such as `wait` between
    // them for frames to pass.
    Outcome operator()(const Press& press) {
        Point p = m_target.pointerPosition();
        if (press.at) {
            if (auto miss = resolve(*press.at, p))
                return *miss;
            m_target.pointerMove(p);
        }
        if (press.down) {
            m_target.pointerDown(p);
        } else {
            m_target.pointerUp(p);
        }
        return {};
    }
    Outcome operator()(const Click& c) {
        Point p;
        if (auto miss = resolve(c.at, p))
            return *miss;
        m_target.pointerMove(p);
        m_target.pointerDown(p);
        // If the game has ended by the time of the press, neither the frame nor the release is
        // played.
        if (m_target.gameEnded())
            return {};
        m_target.advanceFrame();
        m_target.pointerUp(p);
        return {};
    }
    // Both ends are looked up before the pointer is touched, so a missing node leaves no press
    // behind. They are not looked up again, so the path does not follow a node that moves during
    // the drag.
    Outcome operator()(const Drag& d) {
        Point from, to;
        if (auto miss = resolve(d.from, from))
            return *miss;
        if (auto miss = resolve(d.to, to))
            return *miss;
        m_target.pointerMove(from);
        m_target.pointerDown(from);
        for (const Point& p : dragSteps(from, to, d.frames)) {
            if (m_target.gameEnded())
                return {};
            m_target.pointerMove(p);
            m_target.advanceFrame();
        }
        m_target.pointerUp(to);
        return {};
    }
    Outcome operator()(const Sweep& s) {
        const NodeInfo info = m_target.findPath(s.area.path);
        if (!info.exists)
            return failed(describeMissing(m_target, s.area));
        // The node's size sets the frames, so the bound of every command is checked here, before
        // a point of the path is made.
        const auto stops = sweepStops(info.stageBounds);
        // The product is made in doubles, since it could exceed a long. Bounds of 100 x 60 give 5
        // x 3 = 15 stops, so 2 passes take 30 frames.
        if (!stops || *stops * static_cast<double>(s.passes) > static_cast<double>(kMaxFrames)) {
            const Rect& b = info.stageBounds;
            return scriptError("the sweep over bounds " + describeSize(b.width) + " x " +
                               describeSize(b.height) + " would take " +
                               (stops ? describeSize(*stops * static_cast<double>(s.passes))
                                      : std::string("endless")) +
                               " frames, more than " + std::to_string(kMaxFrames));
        }
        // The points are made once, from the bounds at the start, and each pass begins again at
        // the first row. The sweep only moves the pointer; it does not press.
        const std::vector<Point> pass = sweepPass(info.stageBounds);
        for (long i = 0; i < s.passes; ++i) {
            for (const Point& p : pass) {
                if (m_target.gameEnded())
                    return {};
                m_target.pointerMove(p);
                m_target.advanceFrame();
            }
        }
        return {};
    }
    Outcome operator()(const KeyPress& k) {
        m_target.key(k.key);
        return {};
    }
    Outcome operator()(const Lifecycle& l) {
        if (l.active) {
            m_target.activate();
        } else {
            m_target.deactivate();
        }
        return {};
    }
    Outcome operator()(const Shot& s) {
        std::string error;
        if (!m_target.screenshot(s.file, error)) {
            return scriptError("cannot write " + s.file + ": " +
                               (error.empty() ? "screenshot failed" : error));
        }
        return {};
    }
    Outcome operator()(const Dump& d) {
        std::string error;
        if (!replacePlainFile(d.file, m_target.dumpJson(), error)) {
            return scriptError("cannot write " + d.file + ": " + error);
        }
        return {};
    }
    // The condition is tested before the first frame and ahead of the check for the game's end, so
    // one that holds on the last frame still passes. With `max 2` it is tested up to three times,
    // after 0, 1 and 2 frames; with `max 0` once, and no frame runs.
    Outcome operator()(const Until& u) {
        for (long waited = 0;; ++waited) {
            Verdict v = evaluate(u.condition, m_target);
            if (v.held)
                return {};
            if (m_target.gameEnded())
                return failed("the game ended after " + std::to_string(waited) + " frame" +
                              (waited == 1 ? "" : "s") + " (" + v.detail + ")");
            if (waited >= u.maxFrames) {
                return failed("gave up after " + std::to_string(waited) + " frame" +
                              (waited == 1 ? "" : "s") + " (" + v.detail + ")");
            }
            m_target.advanceFrame();
        }
    }
    // Tests once, on the current state, and advances no frame.
    Outcome operator()(const Expect& e) {
        Verdict v = evaluate(e.condition, m_target);
        if (v.held)
            return {};
        return failed(std::move(v.detail));
    }

  private:
    // Stops early without an error when the game ends; run() notices that after the command.
    void advance(long frames) {
        for (long i = 0; i < frames && !m_target.gameEnded(); ++i)
            m_target.advanceFrame();
    }

    // An empty return means `out` is set; otherwise it holds the failure to pass on. Bounds
    // centred on (100, 50) with an offset of (10, -5) give (110, 45).
    std::optional<Outcome> resolve(const NodePath& node, Point& out) {
        const NodeInfo info = m_target.findPath(node.path);
        if (!info.exists)
            return failed(describeMissing(m_target, node));
        out = centre(info.stageBounds);
        out.x += node.offset.x;
        out.y += node.offset.y;
        return std::nullopt;
    }

    std::optional<Outcome> resolve(const Place& place, Point& out) {
        if (const Point* p = std::get_if<Point>(&place)) {
            out = *p;
            return std::nullopt;
        }
        return resolve(std::get<NodePath>(place), out);
    }

    HarnessTarget& m_target;
};

}  // namespace

ScriptRunner::ScriptRunner(HarnessTarget& target, std::ostream& out, std::string scriptName)
    : m_target(target), m_out(out), m_name(std::move(scriptName)) {}

int ScriptRunner::run(const CommandList& commands) {
    // The target may have run frames before this script, so the report counts from here.
    const long firstFrame = m_target.framesRun();
    Executor executor(m_target);
    size_t played = 0;
    for (const Command& command : commands) {
        const Outcome outcome = std::visit(executor, command.action);
        ++played;
        const std::string where = (command.file.empty() ? m_name : command.file) + ':' +
                                  std::to_string(command.line) + ": " + command.source + ": ";
        // Checked ahead of the game's end, so a command that fails just as the game ends still
        // returns its own code.
        if (outcome.code != kExitAllHeld) {
            m_out << where << outcome.reason << '\n';
            return outcome.code;
        }
        // Nothing is left to play once the game has ended itself: the verdict is what held so far.
        if (m_target.gameEnded()) {
            m_out << where << "the game ended here";
            if (played < commands.size())
                m_out << "; " << commands.size() - played << " later command"
                      << (commands.size() - played == 1 ? " was" : "s were") << " not played";
            m_out << '\n';
            break;
        }
    }
    m_out << m_name << ": all held (" << played << " commands, "
          << m_target.framesRun() - firstFrame << " frames)\n";
    return kExitAllHeld;
}

}  // namespace rt::script
