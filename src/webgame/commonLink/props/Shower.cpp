/*
 * Fades a jet and its sound together, one step per frame, from the pressed flag set by the owner.
 * The sound loops from construction until dispose, so fading only changes its volume.
 */
#include "webgame/commonLink/props/Shower.h"

#include <algorithm>

#include "runtime/core/Trace.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

Shower::Shower(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    stop();
    m_jet = getChildByName("b");
    if (!m_jet) {
        rt::trace("Shower: no jet \"b\"; it washes nothing");
        m_jet = std::make_shared<rt::Container>();
        m_jet->setName("b");
        addChild(m_jet);
    }
    m_jet->setAlpha(0);
    auto& music = MusicController::getInstance();
    music.playSound(musicName);
    // Silences the loop at once, because start gives it the common volume.
    music.setSoundVolume(musicName, 0);
    m_onAdded = rt::listen(*this, rt::events::ADDED_TO_STAGE, [this](rt::Event& e) {
        // The active check keeps a second placement from adding a second tick, which would double
        // the fade speed.
        if (e.target() == this && !m_disposed && !m_onFrame.active())
            m_onFrame = rt::listen(*this, rt::events::ENTER_FRAME, [this] { step(); });
    });
}

double Shower::jet() const {
    return m_jet->alpha();
}

void Shower::step() {
    // Clamped at both ends, so a full fade takes about ten frames and the alpha stays within 0 to
    // 1.
    const double a = m_pressing ? std::min(1.0, jet() + 0.1) : std::max(0.0, jet() - 0.1);
    m_jet->setAlpha(a);
    MusicController::getInstance().setSoundVolume(musicName, a);
}

bool Shower::wash(rt::Point p) const {
    return m_jet->hitTestPoint(p.x, p.y, true);
}

bool Shower::canWash() const {
    // Exact comparison works because the clamp in step yields 1.0 itself.
    return jet() == 1;
}

void Shower::dispose() {
    m_disposed = true;
    MusicController::getInstance().stop(musicName);
    m_onFrame.reset();
    m_onAdded.reset();
}

}  // namespace sudrovan
