/*
 * Frame scripts that make small pieces of art wait, sound, fade out or ignore the pointer; scripts
 * are indexed from 0, hence the "- 1" after the frame constants.
 */
#include "scenes/SmallSceneClips.h"

#include "webgame/common/MusicController.h"

namespace sudrovan {

ScratchMarkClip::ScratchMarkClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(UNTREATED - 1, [this] {
        stop();
        // Pointer moves then name the scratch and not a part inside it; ScratchRepairClip::treat()
        // opens the children when the rub zone is needed.
        setMouseChildren(false);
    });
}

TyreOffClip::TyreOffClip(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { stop(); });
    // The sound runs from frame 2 until the script of frame 19 stops it, one frame before the clip
    // halts on 20.
    addFrameScript(SOUND_START - 1, [] { MusicController::getInstance().playSound("Caluo", -1); });
    addFrameScript(SOUND_END - 1, [] { MusicController::getInstance().stopSound("Caluo"); });
    addFrameScript(FRAMES - 1, [this] { stop(); });
}

HiddenZoneClip::HiddenZoneClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { setAlpha(0); });
}

PassiveClip::PassiveClip(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    // Both switches are needed: the first covers the clip itself, the second the parts inside it.
    addFrameScript(0, [this] {
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

PlayOnceClip::PlayOnceClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(0, [this] {
        stop();
        setMouseChildren(false);
    });
    addFrameScript(FRAMES - 1, [this] { stop(); });
}

}  // namespace sudrovan
