/*
 * Takes a scene through Waiting, Live and Ended, and never back. The skip and next buttons lead to
 * distory, a removal from the stage to the listener set up in begin; whichever comes first sets
 * Ended before releaseAll, so the other finds the scene no longer live and does nothing. Only
 * distory then asks for the next step.
 */
#include "scenes/SceneClip.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "scenes/PointerTool.h"
#include "webgame/API.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

SceneClip::SceneClip(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {}

bool SceneClip::begin() {
    if (m_state != State::Waiting)
        return false;
    m_state = State::Live;
    pointerTool::showSystemPointer(*this);
    // Needs a shared_ptr owner already in place, so begin cannot run from a constructor. The click
    // listeners hold the scene weakly and do not prolong its life.
    std::weak_ptr<SceneClip> weak = std::static_pointer_cast<SceneClip>(shared_from_this());
    // The press is answered before the scene goes: the sound carries over to the next screen.
    const auto leave = [weak] {
        MusicController::getInstance().playSound(FeedbackSound::TAP, 1);
        if (auto s = weak.lock())
            s->distory();
    };
    if (auto* main = parent()) {
        m_next = main->getChildByName("btnNext");
        if (m_next) {
            m_next->setVisible(false);
            m_buttons.listen(*m_next, rt::events::CLICK, leave);
        }
        if (auto skip = main->getChildByName("skipBtn")) {
            skip->setVisible(true);
            m_buttons.listen(*skip, rt::events::CLICK, leave);
        }
    }
    m_removed = rt::listen(*this, rt::events::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        // A removal event aimed at another object, such as a child, must not end the scene.
        if (e.target() != this || m_state != State::Live)
            return;
        m_state = State::Ended;
        releaseAll();
    });
    return true;
}

void SceneClip::showNext() {
    if (m_next)
        m_next->setVisible(true);
}

void SceneClip::after(double ms, std::function<void()> action) {
    // The old action goes even when there is no stage to schedule the new one on.
    m_after.reset();
    if (rt::Stage* s = stage())
        m_after = s->scheduler().setTimeout(std::move(action), ms);
}

void SceneClip::tween(const std::shared_ptr<rt::DisplayObject>& target, double seconds,
                      std::vector<rt::TweenProp> props, rt::TweenOptions options) {
    if (rt::Stage* s = stage())
        m_tweens.add(s->tweens().to(target, seconds, std::move(props), std::move(options)));
}

void SceneClip::releaseAll() {
    m_removed.reset();
    m_after.reset();
    m_tweens.clear();
    // The derived scene's part runs once the delayed action and tweens are gone, so neither can
    // act on what it lets go.
    release();
    m_buttons.clear();
    pointerTool::showSystemPointer(*this);
}

void SceneClip::distory() {
    if (m_state != State::Live)
        return;
    m_state = State::Ended;
    // The next step takes the scene off the stage, perhaps its last owner with it.
    auto keep = shared_from_this();
    releaseAll();
    API::eventListener().send(GameType::NEXT_GAME);
}

}  // namespace sudrovan
