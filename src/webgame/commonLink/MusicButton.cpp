/*
 * Shows the controller's music switch as one of two frames and flips it on a click. The button
 * keeps no copy of the state: after a flip it sends SWITCHED on the stage, and the buttons there
 * read the controller again.
 */
#include "webgame/commonLink/MusicButton.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

MusicButton::MusicButton(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    stop();
    setButtonMode(true);
    setMouseChildren(false);
    m_listening.listen(*this, rt::events::ADDED_TO_STAGE, [this](rt::Event& e) {
        if (e.target() != this)
            return;
        auto& music = MusicController::getInstance();
        if (!m_shown) {
            m_shown = true;
            // Writes back the value it already has; the call matters because it starts the music.
            music.isRunning(music.isRunning());
        }
        // Another button may have flipped the switch while this one was away, or may flip it
        // while both are on show.
        showState();
        if (rt::Stage* s = stage())
            m_onSwitch = rt::listen(*s, SWITCHED, [this] { showState(); });
    });
    m_listening.listen(*this, rt::events::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (e.target() == this)
            m_onSwitch.reset();
    });
    m_listening.listen(*this, rt::events::CLICK, [this] {
        auto& music = MusicController::getInstance();
        music.isRunning(!music.isRunning());
        // Done directly as well, so the frame is right even without a stage to carry the event.
        showState();
        if (rt::Stage* s = stage())
            s->dispatchEvent(SWITCHED);
    });
}

void MusicButton::showState() {
    gotoAndStop(MusicController::getInstance().isRunning() ? ON_FRAME : OFF_FRAME);
}

}  // namespace sudrovan
