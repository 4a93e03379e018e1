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

std::string describeSize(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// One executor per command type; std::visit picks it.
class Executor {
  public:
    explicit Executor(HarnessTarget& target) : t_(target) {}

    Outcome operator()(const Wait& w) {
        advance(w.frames);
        return {};
    }
    Outcome operator()(const WaitMs& w) {
        advance(framesFor(w.milliseconds, t_.frameMilliseconds()));
        return {};
    }
    Outcome operator()(const Move& m) {
        Point p;
        if (auto miss = resolve(m.at, p))
            return *miss;
        t_.pointerMove(p);
        return {};
    }
    Outcome operator()(const Press& press) {
        Point p = t_.pointerPosition();
        if (press.at) {
            if (auto miss = resolve(*press.at, p))
                return *miss;
            t_.pointerMove(p);
        }
        if (press.down) {
            t_.pointerDown(p);
        } else {
            t_.pointerUp(p);
        }
        return {};
    }
    Outcome operator()(const Click& c) {
        Point p;
        if (auto miss = resolve(c.at, p))
            return *miss;
        t_.pointerMove(p);
        t_.pointerDown(p);
        if (t_.gameEnded())
            return {};
        t_.advanceFrame();
        t_.pointerUp(p);
        return {};
    }
    Outcome operator()(const Drag& d) {
        Point from, to;
        if (auto miss = resolve(d.from, from))
            return *miss;
        if (auto miss = resolve(d.to, to))
            return *miss;
        t_.pointerMove(from);
        t_.pointerDown(from);
        for (const Point& p : dragSteps(from, to, d.frames)) {
            if (t_.gameEnded())
                return {};
            t_.pointerMove(p);
            t_.advanceFrame();
        }
        t_.pointerUp(to);
        return {};
    }
    Outcome operator()(const Sweep& s) {
        const NodeInfo info = t_.findPath(s.area.path);
        if (!info.exists)
            return failed(describeMissing(t_, s.area));
        // The node's size sets the frames, so the bound of every command is checked here, before
        // a point of the path is made.
        const auto stops = sweepStops(info.stageBounds);
        if (!stops || *stops * static_cast<double>(s.passes) > static_cast<double>(kMaxFrames)) {
            const Rect& b = info.stageBounds;
            return scriptError("the sweep over bounds " + describeSize(b.width) + " x " +
                               describeSize(b.height) + " would take " +
                               (stops ? describeSize(*stops * static_cast<double>(s.passes))
                                      : std::string("endless")) +
                               " frames, more than " + std::to_string(kMaxFrames));
        }
        const std::vector<Point> pass = sweepPass(info.stageBounds);
        for (long i = 0; i < s.passes; ++i) {
            for (const Point& p : pass) {
                if (t_.gameEnded())
                    return {};
                t_.pointerMove(p);
                t_.advanceFrame();
            }
        }
        return {};
    }
    Outcome operator()(const KeyPress& k) {
        t_.key(k.key);
        return {};
    }
    Outcome operator()(const Lifecycle& l) {
        if (l.active) {
            t_.activate();
        } else {
            t_.deactivate();
        }
        return {};
    }
    Outcome operator()(const Shot& s) {
        std::string error;
        if (!t_.screenshot(s.file, error)) {
            return scriptError("cannot write " + s.file + ": " +
                               (error.empty() ? "screenshot failed" : error));
        }
        return {};
    }
    Outcome operator()(const Dump& d) {
        std::string error;
        if (!replacePlainFile(d.file, t_.dumpJson(), error)) {
            return scriptError("cannot write " + d.file + ": " + error);
        }
        return {};
    }
    Outcome operator()(const Until& u) {
        for (long waited = 0;; ++waited) {
            Verdict v = evaluate(u.condition, t_);
            if (v.held)
                return {};
            if (t_.gameEnded())
                return failed("the game ended after " + std::to_string(waited) + " frame" +
                              (waited == 1 ? "" : "s") + " (" + v.detail + ")");
            if (waited >= u.maxFrames) {
                return failed("gave up after " + std::to_string(waited) + " frame" +
                              (waited == 1 ? "" : "s") + " (" + v.detail + ")");
            }
            t_.advanceFrame();
        }
    }
    Outcome operator()(const Expect& e) {
        Verdict v = evaluate(e.condition, t_);
        if (v.held)
            return {};
        return failed(std::move(v.detail));
    }

  private:
    void advance(long frames) {
        for (long i = 0; i < frames && !t_.gameEnded(); ++i)
            t_.advanceFrame();
    }

    std::optional<Outcome> resolve(const NodePath& node, Point& out) {
        const NodeInfo info = t_.findPath(node.path);
        if (!info.exists)
            return failed(describeMissing(t_, node));
        out = centre(info.stageBounds);
        return std::nullopt;
    }

    std::optional<Outcome> resolve(const Place& place, Point& out) {
        if (const Point* p = std::get_if<Point>(&place)) {
            out = *p;
            return std::nullopt;
        }
        return resolve(std::get<NodePath>(place), out);
    }

    HarnessTarget& t_;
};

}  // namespace

ScriptRunner::ScriptRunner(HarnessTarget& target, std::ostream& out, std::string scriptName)
    : target_(target), out_(out), name_(std::move(scriptName)) {}

int ScriptRunner::run(const CommandList& commands) {
    const long firstFrame = target_.framesRun();
    Executor executor(target_);
    size_t played = 0;
    for (const Command& command : commands) {
        const Outcome outcome = std::visit(executor, command.action);
        ++played;
        const std::string where = (command.file.empty() ? name_ : command.file) + ':' +
                                  std::to_string(command.line) + ": " + command.source + ": ";
        if (outcome.code != kExitAllHeld) {
            out_ << where << outcome.reason << '\n';
            return outcome.code;
        }
        // Nothing is left to play once the game has ended itself: the verdict is what held so far.
        if (target_.gameEnded()) {
            out_ << where << "the game ended here";
            if (played < commands.size())
                out_ << "; " << commands.size() - played << " later command"
                     << (commands.size() - played == 1 ? " was" : "s were") << " not played";
            out_ << '\n';
            break;
        }
    }
    out_ << name_ << ": all held (" << played << " commands, " << target_.framesRun() - firstFrame
         << " frames)\n";
    return kExitAllHeld;
}

}  // namespace rt::script
