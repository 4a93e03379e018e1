/*
 * Hangs scripts on selected frames of the main timeline; their indices count from 0, so index 14
 * belongs to frame 15. The scripts wire whatever buttons the frame holds, bring back the pointer,
 * or hand the clip to the dress-up and photo screens, which are members and live as long as it
 * does.
 */
#include "scenes/MainStageClip.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/interfaces/IRootServices.h"

namespace sudrovan {

MainStageClip::MainStageClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    m_onHover = [](rt::Event&) { MusicController::getInstance().playSound("Do", 1); };
    addFrameScript(0, [this] { homeFrame(); });
    addFrameScript(1, [this] {
        hoverSound("nextBtn");
        hoverSound("btnMore");
        if (auto more = getChildByName("btnMore"))
            m_buttons.listen(*more, rt::events::CLICK,
                             [] { API::eventListener().send(GameType::MORE_GAME); });
    });
    addFrameScript(2, [this] {
        hoverSound("btnNext");
        hoverSound("skipBtn");
    });
    addFrameScript(5, [this] { showPointer(); });
    addFrameScript(8, [this] { showPointer(); });
    addFrameScript(11, [this] {
        stop();
        showPointer();
    });
    addFrameScript(13, [this] { stop(); });
    addFrameScript(14, [this] { m_decoration.setUp(*this); });
    addFrameScript(15, [this] { m_photo.enter(*this); });
}

void MainStageClip::homeFrame() {
    // Without root services the visit goes uncounted, but the frame still stops.
    if (auto root = IRootServices::of(*this))
        root->homeVisited();
    stop();
}

void MainStageClip::hoverSound(const char* child) {
    // Children are looked up when the frame's script runs, and a name the frame lacks is skipped.
    if (auto c = getChildByName(child))
        m_buttons.listen(*c, rt::events::ROLL_OVER, m_onHover);
}

void MainStageClip::showPointer() {
    if (rt::Stage* s = stage())
        s->setCursorVisible(true);
}

}  // namespace sudrovan
