/*
 * Covers the stage with a dimmed panel and measures an unbroken hold by the application clock, not
 * by counting frames. A press stores its time and starts a per-frame tick that fills the ring;
 * letting go or sliding off the button clears both, so partial holds do not add up. Passing,
 * closing and an outside cancel all go through finish, which acts once, takes the panel off its
 * parent and then calls the matching callback.
 */
#include "app/GrownUpCheck.h"

#include <cmath>

#include "app/ShellButtons.h"
#include "app/ShellText.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {
constexpr double kRingRadius = 118;
double clockMs() {
    // With no application the clock reads 0 at press and tick alike, so the fraction stays 0 and
    // the check cannot pass.
    auto* app = rt::Application::current();
    return app ? app->now() : 0;
}
}  // namespace

std::shared_ptr<GrownUpCheck> GrownUpCheck::create(double stageWidth, double stageHeight,
                                                   std::function<void()> passed,
                                                   std::function<void()> closed) {
    auto check = std::make_shared<GrownUpCheck>(std::move(passed), std::move(closed));
    check->build(stageWidth, stageHeight);
    return check;
}

GrownUpCheck::GrownUpCheck(std::function<void()> passed, std::function<void()> closed)
    : m_passed(std::move(passed)), m_closed(std::move(closed)) {
    setName("grownUpCheck");
}

void GrownUpCheck::build(double w, double h) {
    graphics().beginFill(0x1B2A4A, 0.72);
    graphics().drawRect(0, 0, w, h);
    auto panel = std::make_shared<rt::Container>();
    panel->setName("checkPanel");
    panel->graphics().lineStyle(6, 0x2B2B3A);
    panel->graphics().beginFill(0xFFF4C2);
    panel->graphics().drawRoundRect(0, 0, 760, 520, 48);
    // Centres the panel: on a 1280 by 768 stage it lands at 260, 124.
    panel->setPosition((w - 760) / 2, (h - 520) / 2);
    addChild(panel);
    panel->addChild(shellLabel("For grown-ups", 44, 80, 28, 600));
    panel->addChild(shellLabel("Press and hold the button for 3 seconds", 28, 40, 96, 680));

    m_ring = std::make_shared<rt::Container>();
    m_ring->setName("holdRing");
    m_ring->setPosition(380, 310);
    // The ring reaches past the button's edge, so it ignores the mouse and leaves the button as
    // the only thing to hold.
    m_ring->setMouseEnabled(false);
    panel->addChild(m_ring);
    m_hold = std::make_shared<rt::Container>();
    m_hold->setName("holdBtn");
    auto& g = m_hold->graphics();
    g.lineStyle(6, 0x2B2B3A);
    g.beginFill(0x3FAF45);
    g.drawCircle(0, 0, 96);
    g.endFill();
    g.lineStyle(0, 0, 0);
    g.beginFill(0xFFFFFF, 0.5);
    g.drawEllipse(-60, -78, 70, 32);
    g.endFill();
    // a target to press: white rings
    g.lineStyle(6, 0x2B2B3A);
    g.beginFill(0xFFFFFF);
    g.drawCircle(0, 0, 46);
    g.endFill();
    g.beginFill(0x3FAF45);
    g.drawCircle(0, 0, 24);
    g.endFill();
    m_hold->setPosition(380, 310);
    m_hold->setButtonMode(true);
    panel->addChild(m_hold);
    drawRing(0);

    m_close = makeCloseButton("checkClose", 40);
    m_close->setPosition(720, 40);
    panel->addChild(m_close);

    m_buttons.listen(*m_hold, rt::events::MOUSE_DOWN, [this] { press(); });
    m_buttons.listen(*m_hold, rt::events::MOUSE_UP, [this] { release(); });
    m_buttons.listen(*m_hold, rt::events::ROLL_OUT, [this] { release(); });
    m_buttons.listen(*m_close, rt::events::CLICK, [this] { finish(false); });
    m_fresh.arm(*this);
}

void GrownUpCheck::press() {
    if (m_done)
        return;
    m_pressedAt = clockMs();
    if (!m_onTick.active())
        m_onTick = rt::listen(*this, rt::events::ENTER_FRAME, [this] { tick(); });
}

void GrownUpCheck::release() {
    // Rolling out also happens without a press, and can come before the mouse-up of the same hold;
    // the negative time turns those extra calls into nothing.
    if (m_pressedAt < 0)
        return;
    m_pressedAt = -1;
    m_onTick.reset();
    drawRing(0);
}

void GrownUpCheck::tick() {
    if (m_pressedAt < 0 || m_done)
        return;
    // Halfway, at 1500 ms, this gives 0.5; a late frame at 3100 ms is capped at 1, so the arc
    // never runs past a full circle.
    const double fraction = std::min(1.0, (clockMs() - m_pressedAt) / HOLD_MS);
    drawRing(fraction);
    if (fraction >= 1)
        finish(true);
}

void GrownUpCheck::drawRing(double fraction) {
    auto& g = m_ring->graphics();
    g.clear();
    g.lineStyle(18, 0xE0E6EE);
    g.drawCircle(0, 0, kRingRadius);
    if (fraction <= 0)
        return;
    g.lineStyle(18, 0xFFD84D);
    // One segment per 5 degrees: a fraction of 0.5 gives 36. The minimum of 2 keeps the first
    // moments of a hold drawable.
    const int steps = std::max(2, int(fraction * 72));
    for (int i = 0; i <= steps; ++i) {
        // The arc starts at the top (minus a quarter turn) and grows clockwise, since y points
        // down.
        const double a = -M_PI / 2 + 2 * M_PI * fraction * i / steps;
        const double x = kRingRadius * std::cos(a), y = kRingRadius * std::sin(a);
        if (i == 0)
            g.moveTo(x, y);
        else
            g.lineTo(x, y);
    }
}

void GrownUpCheck::cancel() {
    finish(false);
}

void GrownUpCheck::finish(bool passed) {
    if (m_done)
        return;
    // Set before the callbacks run, so a callback that calls cancel finds the check already
    // finished.
    m_done = true;
    m_onTick.reset();
    rt::trace(passed ? "grown-up check passed" : "grown-up check closed");
    // Removal may drop the last owner, and the callbacks are members, so this reference must
    // outlive both calls.
    auto keep = shared_from_this();
    if (parent())
        parent()->removeChild(*this);
    if (passed && m_passed)
        m_passed();
    if (!passed && m_closed)
        m_closed();
}

}  // namespace sudrovan
