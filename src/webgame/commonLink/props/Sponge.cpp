/*
 * Compares the sponge's position with that of the previous frame and squeaks on fast scrubbing.
 */
#include "webgame/commonLink/props/Sponge.h"

#include "runtime/events/EventTypes.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

Sponge::Sponge(std::shared_ptr<const rt::Timeline> timeline)
    : FrameTickedProp(std::move(timeline)), m_previous{x(), y()} {}

void Sponge::step() {
    if (m_pressing) {
        const double dx = x() - m_previous.x, dy = y() - m_previous.y;
        // Compares squares, so a move must exceed 10 units: (6, 8) gives exactly 100 and does not
        // count.
        if (dx * dx + dy * dy > 100) {
            ++m_moves;
            auto& music = MusicController::getInstance();
            if (m_moves % 3 == 0 && !music.isActive(musicName))
                music.playSound(musicName, 1);
        }
    }
    // Updated even when not pressed, so the first scrubbing frame measures one frame's move.
    m_previous = {x(), y()};
}

}  // namespace sudrovan
