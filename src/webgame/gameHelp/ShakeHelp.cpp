#include "webgame/gameHelp/ShakeHelp.h"

#include <cmath>

#include "runtime/events/EventTypes.h"
#include "webgame/utils/MathUtils.h"

namespace sudrovan {

namespace {
// The hanging length in pixels per frame of speed: a speed of 35 tilts by 45 degrees.
constexpr double HANG = 35;
constexpr double MIN_TILT_CHANGE = 0.005;
}  // namespace

void ShakeHelp::resetInstance() {
    if (auto& instance = slot())
        instance->release();
    slot().reset();
}

ShakeHelp::ShakeHelp() = default;

void ShakeHelp::setShakeData(const std::shared_ptr<rt::DisplayObject>& target) {
    dispose();
    if (!target)
        return;
    m_target = target;
    m_chaser = target->x();
    m_onFrame = rt::listen(*target, rt::events::ENTER_FRAME, [this] { onFrame(); });
}

void ShakeHelp::release() {
    m_onFrame.reset();
    m_target.reset();
}

void ShakeHelp::stop() {
    release();
}

void ShakeHelp::dispose() {
    if (auto t = m_target.lock())
        t->setRotation(0);
    release();
}

void ShakeHelp::onFrame() {
    auto t = m_target.lock();
    if (!t || !t->onStage())
        return;
    m_speed = (t->x() - m_chaser) * m_pull + m_speed * m_keep;
    m_chaser += m_speed;
    // The swing dies away without ever quite stopping; below a few thousandths of a degree (a
    // hundredth of a pixel at the prop's edge) the tilt is left alone, so a prop at rest leaves
    // the screen unchanged.
    const double tilt = 270 + MathUtils::deg(std::atan2(HANG, -m_speed));
    const double change = std::remainder(tilt - t->rotation(), 360.0);
    if (std::abs(change) >= MIN_TILT_CHANGE)
        t->setRotation(tilt);
}

}  // namespace sudrovan
