#include "webgame/commonLink/props/Sponge.h"

#include "runtime/events/EventTypes.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

Sponge::Sponge(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)), m_previous{x(), y()} {
    stop();
    m_onFrame = [this] { step(); };
    m_onRemoved = [this](rt::Event& e) {
        if (e.target() == this)
            dispose();
    };
    m_onAdded = [this](rt::Event& e) {
        if (e.target() != this || m_disposed)
            return;
        addEventListener(rt::events::ENTER_FRAME, m_onFrame);
        addEventListener(rt::events::REMOVED_FROM_STAGE, m_onRemoved);
    };
    addEventListener(rt::events::ADDED_TO_STAGE, m_onAdded);
}

void Sponge::step() {
    if (m_pressing) {
        const double dx = x() - m_previous.x, dy = y() - m_previous.y;
        if (dx * dx + dy * dy > 100) {
            ++m_moves;
            auto& music = MusicController::getInstance();
            if (m_moves % 3 == 0 && !music.isActive(musicName))
                music.playSound(musicName, 1);
        }
    }
    m_previous = {x(), y()};
}

void Sponge::dispose() {
    m_disposed = true;
    removeEventListener(rt::events::ENTER_FRAME, m_onFrame);
    removeEventListener(rt::events::REMOVED_FROM_STAGE, m_onRemoved);
    removeEventListener(rt::events::ADDED_TO_STAGE, m_onAdded);
}

}  // namespace sudrovan
