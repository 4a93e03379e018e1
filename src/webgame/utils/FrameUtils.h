#pragma once
// Frame hooks: run an action when a clip reaches a labelled or numbered frame.
//
// A hook is a frame script on the clip (Clip::addFrameScript), so it fires when the frame is
// entered by playback and by a goto alike, before the next frame is drawn. It fires once and
// then removes itself; it takes the place of any script already on that frame. The clip holds
// the action until then: an action that holds the clip itself should hold it weakly.
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"
#include "webgame/handler/HandlerAction.h"

namespace sudrovan {

class FrameUtils {
  public:
    // `label`: a frame label of the clip; an unknown label is logged and arms nothing.
    static void frameHandler(const std::shared_ptr<rt::Clip>& clip, std::string_view label,
                             HandlerAction action);
    // `frameIndex`: counted from 0 (0 is frame 1; totalFrames() - 1 is the last).
    static void frameHandler(const std::shared_ptr<rt::Clip>& clip, int frameIndex,
                             HandlerAction action);
    static void frameHandler(const std::shared_ptr<rt::Clip>& clip, const char* label,
                             HandlerAction action) {
        frameHandler(clip, std::string_view(label), std::move(action));
    }
    // Takes back a hook that has not fired, for an owner that goes before its clip's frame.
    static void disarm(const std::shared_ptr<rt::Clip>& clip, int frameIndex);
};

}  // namespace sudrovan
