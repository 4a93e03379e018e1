#pragma once
// One parsed line of a play script: what to do, with its arguments already checked.
// Produced by the parser, consumed by the runner; plain data owned by the command list.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/platform/headless/HarnessTarget.h"

namespace rt::script {

// A display path as written after '@' ("a.b.c"; empty for the root clip).
struct NodePath {
    std::string path;
    Point offset;  // a pointer command's "@P(DX,DY)": that far from P's centre
    bool operator==(const NodePath&) const = default;
};

// Where a pointer command acts: stage coordinates, or the centre of a node's stage bounds.
using Place = std::variant<Point, NodePath>;

enum class ConditionKind {
    Step,
    Frame,
    Visible,
    Hidden,
    Exists,
    Sound,
    Volume,
    GameNumber,  // a number word the game registered (its name in `text`)
    File,
    Trace,
    Pointer,
    Targets  // every press target at least `number` square, but those named in `text`
};

struct Condition {
    ConditionKind kind = ConditionKind::Step;
    bool negated = false;  // `not` (an even number of them cancels out)
    NodePath node;         // frame, visible, hidden, exists
    double number = 0;     // step, frame, volume, a game number
    std::string text;  // sound, file, trace, the game number's word; pointer: "shown" or "hidden"
};

struct Wait {
    long frames = 0;
};
struct WaitMs {
    double milliseconds = 0;
};
struct Move {
    Place at;
};
struct Press {
    bool down = true;         // false: release
    std::optional<Place> at;  // none: the current pointer position
};
struct Click {
    Place at;
};
struct Drag {
    NodePath from;
    NodePath to;
    long frames = 12;
};
struct Sweep {
    NodePath area;
    long passes = 1;
};
struct KeyPress {
    DeviceKey key = DeviceKey::Back;
};
struct Lifecycle {
    bool active = true;  // false: deactivate
};
struct Shot {
    std::string file;
};
struct Dump {
    std::string file;
};
struct Until {
    Condition condition;
    long maxFrames = 2400;
};
struct Expect {
    Condition condition;
};

using Action = std::variant<Wait, WaitMs, Move, Press, Click, Drag, Sweep, KeyPress, Lifecycle,
                            Shot, Dump, Until, Expect>;

struct Command {
    std::string file;  // the included file the line is in; empty: the script itself
    int line = 0;      // 1-based line in the script (or in `file`)
    std::string
        source;  // the line as written with its values filled in, trimmed (quoted in failures)
    Action action;
};

using CommandList = std::vector<Command>;

}  // namespace rt::script
