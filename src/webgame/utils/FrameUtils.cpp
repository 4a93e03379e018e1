/*
 * Both forms end in the index form, so a label hook and an index hook share one range check and
 * one way of removing themselves. A null clip is ignored silently, while an unknown label or index
 * leaves a trace line.
 */
#include "webgame/utils/FrameUtils.h"

#include <string>

#include "runtime/core/Trace.h"

namespace sudrovan {

void FrameUtils::frameHandler(const std::shared_ptr<rt::Clip>& clip, std::string_view label,
                              HandlerAction action) {
    if (!clip)
        return;
    const auto& timeline = clip->timeline();
    const auto frame = timeline ? timeline->frameOfLabel(label) : std::nullopt;
    if (!frame) {
        rt::trace("frameHandler: " + clip->typeName() + " has no frame \"" + std::string(label) +
                  "\"");
        return;
    }
    // Labels give frames counted from 1, scripts are counted from 0: a label on frame 5 arms index
    // 4.
    frameHandler(clip, *frame - 1, std::move(action));
}

void FrameUtils::disarm(const std::shared_ptr<rt::Clip>& clip, int frameIndex) {
    if (clip && frameIndex >= 0 && frameIndex < clip->totalFrames())
        clip->addFrameScript(frameIndex, {});
}

void FrameUtils::frameHandler(const std::shared_ptr<rt::Clip>& clip, int frameIndex,
                              HandlerAction action) {
    if (!clip)
        return;
    if (frameIndex < 0 || frameIndex >= clip->totalFrames()) {
        rt::trace("frameHandler: " + clip->typeName() + " has no frame index " +
                  std::to_string(frameIndex));
        return;
    }
    // The clip stores the script, so a shared pointer captured here would make the clip keep
    // itself alive.
    std::weak_ptr<rt::Clip> weak = clip;
    clip->addFrameScript(frameIndex, [weak, frameIndex, action = std::move(action)] {
        // The clip runs a copy of its script, so dropping it here is safe; the copy of the
        // action below outlives the removal.
        const HandlerAction run = action;
        // Removed before the action runs, so that a hook the action arms on this same frame is not
        // wiped.
        if (auto c = weak.lock())
            c->addFrameScript(frameIndex, {});
        run.execute();
    });
}

}  // namespace sudrovan
