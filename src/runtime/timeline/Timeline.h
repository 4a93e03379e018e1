#pragma once
// A symbol's timeline as content describes it: frame count, labels, and the children placed on
// spans of frames, with optional keyframed (and tweened) properties. Shared by every instance.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

// Properties of a placed child at one keyframe; `tween` eases them towards the next keyframe.
struct Keyframe {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool tween = false;
};

struct ChildPlacement {
    std::string name;    // instance name, may be empty
    int firstFrame = 1;  // span, 1-based and inclusive
    int lastFrame = 1;
    std::function<std::shared_ptr<DisplayObject>()> create;
    // Empty: the child keeps whatever properties it was created with or code gave it.
    std::vector<Keyframe> keys;
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

struct Timeline {
    std::string symbolName;
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    // In depth order: a later placement is drawn above an earlier one.
    std::vector<ChildPlacement> placements;

    std::optional<int> frameOfLabel(std::string_view label) const {
        for (const auto& l : labels)
            if (l.name == label)
                return l.frame;
        return std::nullopt;
    }
};

}  // namespace rt
