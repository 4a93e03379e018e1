/*
 * Swings the towel by a spring that trails its horizontal position, then handles the rubbing sound
 * from the frame-to-frame move.
 */
#include "webgame/commonLink/props/Towel.h"

#include <cmath>

#include "runtime/events/EventTypes.h"
#include "webgame/common/MusicController.h"
#include "webgame/utils/MathUtils.h"

namespace sudrovan {

Towel::Towel(std::shared_ptr<const rt::Timeline> timeline)
    : FrameTickedProp(std::move(timeline)), m_chaser(x()), m_previous{x(), y()} {}

void Towel::step() {
    for (int pass = 0; pass < 2; ++pass) {
        // Two passes a frame: with the hand 100 ahead and at rest, the speed goes 10, then 13, and
        // the chaser reaches 23.
        m_speed = (x() - m_chaser) * m_pull + m_speed * m_keep;
        m_chaser += m_speed;
    }
    // Speed 0 gives 270 + 90, a full turn and so upright; speed 35 leans it by 45 degrees.
    setRotation(270 + MathUtils::deg(std::atan2(35, -m_speed)));
    if (m_speed < 10)
        gotoAndStop(1);
    else
        play();
    if (m_pressing && m_overVehicle) {
        const double dx = x() - m_previous.x, dy = y() - m_previous.y;
        auto& music = MusicController::getInstance();
        if (dx * dx + dy * dy > 100 && m_rubs % 5 == 0 && !music.isActive(musicName))
            music.playSound(musicName, 1);
        // Slow frames count too, so a squeak can start only on every fifth rubbing frame, and only
        // if that one is fast.
        ++m_rubs;
    }
    m_previous = {x(), y()};
}

}  // namespace sudrovan
