/*
 * Leads a hand along a way that is worked out anew each frame, so ends that move are followed.
 * Both start calls put away the last hint and hand a way finder to one common beginning, which
 * saves the hand's place and look and hangs a trail under it. From then on each frame asks for the
 * way, turns the frame number into a pose, and sets the hand and trail by it. When an end or the
 * hand has gone, the hint stops itself.
 */
#include "webgame/gameHelp/DragPathHint.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Clip.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {

constexpr double REACH_IN = 28;  // the fingertip comes down onto the piece from this far below
constexpr double DOT_SPACING = 30;
constexpr double DOT_RADIUS = 7;

rt::Point centreIn(const rt::DisplayObject& o, const rt::DisplayObject* space) {
    const rt::Rect b = o.getBounds(space);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Eases in and out with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5, and outside
// 0 to 1 it is held at the ends.
double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

// A trip is 56 frames: 0-5 appear, 6-11 press, 12-35 travel, 36-45 rest, 46-51 fade, 52-55 hidden.
// Each stage subtracts the lengths before it, so a negative remainder means the stage just passed
// still holds.
DragPathHint::Pose DragPathHint::pose(int frame, rt::Point a, rt::Point b) {
    // The second remainder brings negative frames into range too: -1 becomes 55.
    frame = ((frame % TRIP) + TRIP) % TRIP;
    Pose p{a, 1, 0};
    if (frame < APPEAR) {
        const double t = double(frame + 1) / APPEAR;
        p.alpha = t;
        p.at.y = a.y + REACH_IN * (1 - smooth(t));
        return p;
    }
    frame -= APPEAR + PRESS;
    if (frame < 0)
        return p;
    // Counted from 1, so the last travel frame (35, here 23) gives 24 / 24 and lands exactly on
    // the target.
    if (frame < TRAVEL) {
        const double t = smooth(double(frame + 1) / TRAVEL);
        p.travelled = t;
        p.at = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        return p;
    }
    p.at = b;
    p.travelled = 1;
    frame -= TRAVEL + REST;
    if (frame < 0)
        return p;
    p.alpha = frame < FADE ? 1 - double(frame + 1) / FADE : 0;
    return p;
}

void DragPathHint::start(const std::shared_ptr<rt::DisplayObject>& hand,
                         const std::shared_ptr<rt::DisplayObject>& from,
                         const std::shared_ptr<rt::DisplayObject>& to) {
    stop();
    if (!from || !to)
        return;
    begin(hand,
          [from = std::weak_ptr(from), to = std::weak_ptr(to)](
              const rt::DisplayObject& space) -> std::optional<std::pair<rt::Point, rt::Point>> {
              auto a = from.lock(), b = to.lock();
              if (!a || !b)
                  return std::nullopt;
              return std::pair{centreIn(*a, &space), centreIn(*b, &space)};
          });
}

void DragPathHint::startAlong(const std::shared_ptr<rt::DisplayObject>& hand,
                              const std::shared_ptr<rt::DisplayObject>& arrow) {
    stop();
    if (!arrow)
        return;
    begin(hand,
          [arrow = std::weak_ptr(arrow)](
              const rt::DisplayObject& space) -> std::optional<std::pair<rt::Point, rt::Point>> {
              auto a = arrow.lock();
              if (!a)
                  return std::nullopt;
              const rt::Rect b = a->getBounds(&space);
              // Keeps the fingertip inside the drawing: an arrow 180 wide and 40 high is inset by
              // min(30, 20) = 20 at each end.
              const double y = b.y + b.height / 2, inset = std::min(b.width / 6, b.height / 2);
              return std::pair{rt::Point{b.x + inset, y}, rt::Point{b.right() - inset, y}};
          });
}

void DragPathHint::begin(const std::shared_ptr<rt::DisplayObject>& hand, Way way) {
    if (!hand || !hand->parent())
        return;
    m_hand = hand;
    m_way = std::move(way);
    m_home = {hand->x(), hand->y()};
    m_homeAlpha = hand->alpha();
    if (auto* clip = dynamic_cast<rt::Clip*>(hand.get())) {
        // The hand's own nod would read as taps on the way: it travels still.
        m_wasPlaying = clip->isPlaying();
        clip->gotoAndStop(1);
    }
    // Measured after the clip is set to its still frame, since another frame may have other
    // bounds.
    const rt::Rect b = hand->getBounds(hand->parent());
    m_tipOffset = {m_home.x - (b.x + b.width / 2), m_home.y - b.y};
    m_trail = std::make_shared<rt::Container>();
    m_trail->setName("pathTrail");
    m_trail->setMouseEnabled(false);
    m_trail->setMouseChildren(false);
    rt::Container& parent = *hand->parent();
    // At the hand's own index, which pushes the hand up one: the dots lie beneath it.
    parent.addChildAt(m_trail, parent.getChildIndex(*hand));
    m_shown = false;
    m_tick = rt::listen(*hand, rt::events::ENTER_FRAME, [this] { tick(); });
    // The first pose is set at once, so the hand is not seen at its resting place for a frame.
    tick();
}

void DragPathHint::stop() {
    m_tick.reset();
    if (m_trail && m_trail->parent())
        m_trail->parent()->removeChild(*m_trail);
    m_trail.reset();
    m_drawn.reset();
    if (auto hand = m_hand.lock()) {
        hand->setPosition(m_home.x, m_home.y);
        hand->setAlpha(m_homeAlpha);
        if (auto* clip = dynamic_cast<rt::Clip*>(hand.get()); clip && m_wasPlaying)
            clip->play();
    }
    // Forgotten, so a second stop does not move the hand back over a place it has been given
    // since.
    m_hand.reset();
    m_way = nullptr;
}

void DragPathHint::tick() {
    auto hand = m_hand.lock();
    rt::Container* parent = hand ? hand->parent() : nullptr;
    const auto way = parent && m_way ? m_way(*parent) : std::nullopt;
    if (!way) {
        stop();
        return;
    }
    const bool shown = hand->visible();
    m_trail->setVisible(shown);
    if (!shown) {
        m_shown = false;
        return;
    }
    if (!m_shown)
        m_frame = 0;
    m_shown = true;
    const auto [a, b] = *way;
    const Pose p = pose(m_frame++, a, b);
    hand->setPosition(p.at.x + m_tipOffset.x, p.at.y + m_tipOffset.y);
    // The hand's own alpha is scaled, not replaced: placed at 0.5 and half faded, it shows at
    // 0.25.
    hand->setAlpha(m_homeAlpha * p.alpha);
    drawTrail(a, b, p.travelled, p.alpha);
}

void DragPathHint::drawTrail(rt::Point a, rt::Point b, double travelled, double alpha) {
    const Drawn drawn{a, b, travelled, alpha};
    // During the press and the rest nothing changes while the ends stand still, so those frames
    // draw nothing.
    if (m_drawn == drawn)
        return;
    m_drawn = drawn;
    auto& g = m_trail->graphics();
    g.clear();
    const double length = std::hypot(b.x - a.x, b.y - a.y) * travelled;
    // This also guards the division below, as a way of no length ends here. A length of 100 gets
    // dots at 15, 45 and 75.
    if (length < DOT_SPACING || alpha <= 0)
        return;
    const double full = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / full, uy = (b.y - a.y) / full;
    g.lineStyle(3, 0x2B2B3A, 0.5 * alpha);
    g.beginFill(0xFFFFFF, 0.9 * alpha);
    // The dots stop short of the fingertip, so none shows through the hand.
    for (double d = DOT_SPACING / 2; d < length - DOT_SPACING / 2; d += DOT_SPACING)
        g.drawCircle(a.x + ux * d, a.y + uy * d, DOT_RADIUS);
    g.endFill();
}

}  // namespace sudrovan
