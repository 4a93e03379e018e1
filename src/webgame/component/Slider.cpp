/*
 * Turns drags of the thumb into a value between minimum and maximum and places the thumb and the
 * index from that value. A press on the thumb starts listening on the stage; each move is mapped
 * onto the track and goes through doSetValue, which snaps, reports and lays out. The thumb is
 * hooked while the slider is on the stage, and leaving it or dispose ends a running drag too.
 */
#include "webgame/component/Slider.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/component/SliderEvent.h"

namespace sudrovan {

namespace {
// Halves go up: 2.5 → 3, −2.5 → −2.
double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

// Digits after the decimal point in the shortest decimal text of `v`.
int decimals(double v) {
    // 0.25 gives 2 and 5 gives 0. Fixed notation matters for small steps: 1e-7 would otherwise be
    // written with an exponent and no point, and count as 0 digits.
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    const std::string text(buf, r.ptr);
    const auto dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}
}  // namespace

Slider::Slider(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    // Only the thumb moves the value.
    if (auto track = part("track"))
        track->setMouseEnabled(false);
    if (auto index = part("index"))
        index->setMouseEnabled(false);
    // Needs no target check, since hookThumb does nothing once hooked.
    m_onStage.listen(*this, rt::events::ADDED_TO_STAGE, [this] { hookThumb(); });
    m_onStage.listen(*this, rt::events::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (e.target() == this)
            unhookThumb();
    });
    positionThumb();
    if (onStage())
        hookThumb();
}

std::shared_ptr<rt::DisplayObject> Slider::part(const char* name) const {
    return getChildByName(name);
}

double Slider::snapValue(double v, double interval, double lo, double hi) {
    double out;
    if (interval != 0 && interval != 1) {
        // Scales to whole numbers before rounding to a step. With interval 0.25, p is 100 and s is
        // 25: 0.38 becomes 38, then 1.52 steps, rounded to 2, which gives 0.5. Steps count from
        // zero, not from the minimum.
        const double p = std::pow(10.0, decimals(interval));
        const double s = interval * p;
        const double r = roundHalfUp(v * p);
        out = roundHalfUp(r / s) * s / p;
    } else {
        out = roundHalfUp(v);
    }
    // The limits win over the step: interval 2 with maximum 5 turns 5 into 6, then back into 5.
    // Ordering the limits keeps clamp defined when minimum exceeds maximum.
    return std::clamp(out, std::min(lo, hi), std::max(lo, hi));
}

void Slider::setMinimum(double v) {
    m_minimum = v;
    if (m_value < v)
        m_value = v;
    positionThumb();
}

void Slider::setMaximum(double v) {
    m_maximum = v;
    if (m_value > v)
        m_value = v;
    positionThumb();
}

void Slider::setValue(double v) {
    // No input kind and no click target, so a value set from code sends no CHANGE.
    doSetValue(v, "", std::nullopt, 0);
}

void Slider::doSetValue(double v, const std::string& inputKind,
                        const std::optional<std::string>& clickTarget, int keyCode) {
    const double old = m_value;
    m_value = snapValue(v, m_snapInterval, m_minimum, m_maximum);
    // A drag reports changes on the way only with live dragging; keyboard input does so
    // regardless.
    const bool report = (clickTarget && m_liveDragging) || inputKind == "keyboard";
    if (m_value != old && report)
        send(SliderEvent::CHANGE, clickTarget.value_or(""), inputKind, keyCode);
    // Runs after the event, so a listener that sets the value again still ends with the thumb in
    // the right place.
    positionThumb();
}

void Slider::positionThumb() {
    const double span = m_maximum - m_minimum;
    // Minimum 0, maximum 10 and value 2.5 give 0.25: on a track 200 wide the thumb stands at 50.
    // An empty range puts it at 0 instead of dividing by zero.
    const double ratio = span != 0 ? (m_value - m_minimum) / span : 0;
    auto track = part("track");
    if (auto thumb = part("thumb"); thumb && track)
        thumb->setX(track->width() * ratio);
    if (auto index = part("index"))
        index->setScaleX(ratio);
}

void Slider::send(const char* type, const std::string& clickTarget, const std::string& inputKind,
                  int keyCode) {
    SliderEvent e(type, m_value, clickTarget, inputKind, keyCode);
    dispatchEvent(e);
}

void Slider::hookThumb() {
    if (m_hooked)
        return;
    auto thumb = part("thumb");
    if (!thumb)
        return;
    m_hooked = true;
    if (auto c = std::dynamic_pointer_cast<rt::Container>(thumb))
        c->setButtonMode(true);
    m_onThumbDown = rt::listen(*thumb, rt::events::MOUSE_DOWN, [this] { onThumbDown(); });
}

void Slider::unhookThumb() {
    // Drops the stage listeners without sending THUMB_RELEASE or CHANGE.
    stopDragging();
    m_onThumbDown.reset();
    m_hooked = false;
}

void Slider::dispose() {
    unhookThumb();
}

void Slider::stopDragging() {
    if (!m_dragging)
        return;
    m_dragging = false;
    m_drag.clear();
}

void Slider::onThumbDown() {
    rt::Stage* s = stage();
    if (!s || m_dragging)
        return;
    m_dragging = true;
    // On the stage rather than the thumb, so the drag goes on when the pointer slips off it.
    m_drag.listen(*s, rt::events::MOUSE_MOVE, [this](rt::Event& e) { onStageMove(e); });
    m_drag.listen(*s, rt::events::MOUSE_UP, [this] { onStageUp(); });
}

void Slider::onStageMove(rt::Event& e) {
    auto* pe = dynamic_cast<rt::PointerEvent*>(&e);
    auto track = part("track");
    if (!pe || !track)
        return;
    const double x = track->globalToLocal({pe->stageX(), pe->stageY()}).x;
    const double w = track->width();
    // A pointer beyond either end of the track gives a value outside the range, which snapValue
    // clamps.
    const double v = w != 0 ? m_minimum + x / w * (m_maximum - m_minimum) : m_minimum;
    doSetValue(v, InteractionInputType::MOUSE, std::string(SliderEventClickTarget::THUMB), 0);
    send(SliderEvent::THUMB_DRAG, SliderEventClickTarget::THUMB, InteractionInputType::MOUSE);
}

void Slider::onStageUp() {
    stopDragging();
    send(SliderEvent::THUMB_RELEASE, SliderEventClickTarget::THUMB, InteractionInputType::MOUSE);
    // Sent even when the value is unchanged; without live dragging it is the drag's one CHANGE.
    send(SliderEvent::CHANGE, SliderEventClickTarget::THUMB, InteractionInputType::MOUSE);
}

}  // namespace sudrovan
