#include "webgame/commonLink/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

ProgressBar::ProgressBar(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    stop();
    m_fill = getChildByName("mcMask");
    if (!m_fill) {
        rt::trace("ProgressBar: no \"mcMask\"; the bar shows no fill");
        auto empty = std::make_shared<rt::Container>();
        empty->setName("mcMask");
        addChild(empty);
        m_fill = empty;
    }
    m_fill->setScaleX(0);
    setMouseEnabled(false);
    setMouseChildren(false);
    // Frame ticks reach an object only once it is shared, which it is by the time it is placed.
    m_onAdded = rt::listen(*this, rt::events::ADDED_TO_STAGE, [this](rt::Event& e) {
        if (e.target() == this && !m_onFrame.active())
            m_onFrame = rt::listen(*this, rt::events::ENTER_FRAME, [this] { step(); });
    });
}

void ProgressBar::init() {
    m_shown = false;
}

void ProgressBar::setTotal(int total) {
    m_value = 0;
    m_total = total;
}

void ProgressBar::setValue(int value) {
    m_value = value;
    if (value == 0) {
        m_level = 0;
        m_fill->setScaleX(0);
    }
}

void ProgressBar::step() {
    // Without a total the target means nothing: the fill waits where it is.
    if (m_total == 0)
        return;
    const double target = 100.0 * m_value / m_total;
    m_speed = m_speed * m_damping + (std::max(0.1, target) - m_level * 100) * m_gain;
    m_level += m_speed / 100;
    // A ten-thousandth of the bar's length is far below a pixel on any screen.
    if (std::abs(m_level - m_fill->scaleX()) >= 1e-4)
        m_fill->setScaleX(m_level);
}

void ProgressBar::show() {
    if (m_shown)
        return;
    m_shown = true;
    setVisible(true);
    setScaleY(0);
    if (rt::Stage* s = stage())
        m_grow =
            s->tweens().to(self(), SHOW_SECONDS, {{"scaleY", 1}}, {.ease = rt::Ease::ElasticOut});
}

void ProgressBar::hide() {
    setVisible(true);
    setScaleY(1);
    if (rt::Stage* s = stage())
        m_grow = s->tweens().to(self(), SHOW_SECONDS, {{"scaleY", 0}});
}

}  // namespace sudrovan
