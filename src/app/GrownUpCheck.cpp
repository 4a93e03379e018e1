/*
 * Covers the stage with a dimmed sheet and a panel, and asks sums until enough right answers come
 * in a row or the check is closed. Instances should come from create(), because the constructor
 * only stores the handlers, while build() draws the panel and asks the first sum. Each click on an
 * answer goes to answer(), which asks again or ends the check. All endings meet in finish(), which
 * runs once.
 */
#include "app/GrownUpCheck.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/ShellButtons.h"
#include "app/ShellText.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {

constexpr double kPanelW = 760, kPanelH = 520;
constexpr double kChoiceRadius = 64;
constexpr uint32_t kChoiceColours[GrownUpCheck::CHOICES] = {0x5AA8FF, 0xFFB648, 0x6BE59A, 0xFF8FC8};

std::shared_ptr<rt::Container> choiceButton(int value, uint32_t colour) {
    auto b = std::make_shared<rt::Container>();
    auto& g = b->graphics();
    g.lineStyle(6, 0x2B2B3A);
    g.beginFill(colour);
    g.drawCircle(0, 0, kChoiceRadius);
    g.endFill();
    b->addChild(shellLabel(std::to_string(value), 52, -kChoiceRadius, -44, 2 * kChoiceRadius));
    b->setButtonMode(true);
    // Makes the button itself, not the label on it, the target of a click.
    b->setMouseChildren(false);
    return b;
}

}  // namespace

std::shared_ptr<GrownUpCheck> GrownUpCheck::create(rt::Stage& stage, std::function<void()> passed,
                                                   std::function<void()> closed) {
    auto check = std::make_shared<GrownUpCheck>(stage, std::move(passed), std::move(closed));
    check->build(stage.stageWidth(), stage.stageHeight());
    return check;
}

GrownUpCheck::GrownUpCheck(rt::Stage& stage, std::function<void()> passed,
                           std::function<void()> closed)
    : m_stage(std::static_pointer_cast<rt::Stage>(stage.self())),
      m_passed(std::move(passed)),
      m_closed(std::move(closed)) {
    setName("grownUpCheck");
}

int GrownUpCheck::roll(int lo, int hi) {
    auto stage = m_stage.lock();
    return stage ? stage->random().nextInt(lo, hi) : (lo + hi) / 2;
}

void GrownUpCheck::build(double w, double h) {
    graphics().beginFill(0x1B2A4A, 0.72);
    graphics().drawRect(0, 0, w, h);
    m_panel = std::make_shared<rt::Container>();
    m_panel->setName("checkPanel");
    m_panel->graphics().lineStyle(6, 0x2B2B3A);
    m_panel->graphics().beginFill(0xFFF4C2);
    m_panel->graphics().drawRoundRect(0, 0, kPanelW, kPanelH, 48);
    m_panel->setPosition((w - kPanelW) / 2, (h - kPanelH) / 2);
    addChild(m_panel);
    m_panel->addChild(shellLabel("For grown-ups", 44, 80, 28, 600));
    m_panel->addChild(shellLabel("Tap the answer, twice in a row", 28, 40, 96, 680));
    m_close = makeCloseButton("checkClose", 40);
    m_close->setPosition(720, 40);
    m_panel->addChild(m_close);
    m_buttons.listen(*m_close, rt::events::CLICK, [this] { finish(false); });
    ask();
    if (auto stage = m_stage.lock())
        m_fresh.arm(*this, *stage);
}

// A new sum of two digits from 2 to 9, its answer among three others near it, in random order.
void GrownUpCheck::ask() {
    if (m_question)
        m_panel->removeChild(*m_question);
    if (m_choices)
        m_panel->removeChild(*m_choices);
    const int a = roll(2, 9), b = roll(2, 9), sum = a + b;
    m_question =
        shellLabel(std::to_string(a) + " + " + std::to_string(b) + " = ?", 84, 0, 150, kPanelW);
    m_question->setName("question");
    m_panel->addChild(m_question);
    // Slot 0 holds the right answer until the shuffle below.
    std::array<int, CHOICES> values{sum};
    for (int i = 1; i < CHOICES; ++i) {
        int v = 0;
        // Wrong answers lie 1 to 5 away from the sum. The lowest sum, 4, can give -1, which is
        // drawn again, as is a repeat. The search stops at slot i because unfilled slots hold 0,
        // and 0 can be a proper draw.
        do
            v = sum + (roll(0, 1) ? 1 : -1) * roll(1, 5);
        while (v < 0 || std::find(values.begin(), values.begin() + i, v) != values.begin() + i);
        values[static_cast<size_t>(i)] = v;
    }
    // Swaps each slot, from the last down, with a random one at or below it, so the right answer
    // can land anywhere.
    for (int i = CHOICES - 1; i > 0; --i)
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(roll(0, i))]);
    m_choices = std::make_shared<rt::Container>();
    m_panel->addChild(m_choices);
    // This also drops the close button's listener, which has to be put back because that button
    // stays from sum to sum.
    m_buttons.clear();
    m_buttons.listen(*m_close, rt::events::CLICK, [this] { finish(false); });
    int wrong = 0;
    for (int i = 0; i < CHOICES; ++i) {
        const int v = values[static_cast<size_t>(i)];
        auto button = choiceButton(v, kChoiceColours[i]);
        button->setName(v == sum ? "rightAnswer" : "wrongAnswer" + std::to_string(++wrong));
        // Centres are 170 apart around the middle of the panel: 125, 295, 465 and 635.
        button->setPosition(kPanelW / 2 + (i - (CHOICES - 1) / 2.0) * 170, 380);
        m_buttons.listen(*button, rt::events::CLICK, [this, right = v == sum] { answer(right); });
        m_choices->addChild(button);
    }
}

void GrownUpCheck::answer(bool right) {
    if (m_done)
        return;
    // A wrong answer throws away the run: right, wrong, right counts 1, so one more is needed.
    m_rightInARow = right ? m_rightInARow + 1 : 0;
    if (m_rightInARow >= ROUNDS) {
        finish(true);
        return;
    }
    ask();
}

void GrownUpCheck::cancel() {
    finish(false);
}

void GrownUpCheck::dismiss() {
    // Emptied before finish(), which would otherwise call the closed handler.
    m_passed = nullptr;
    m_closed = nullptr;
    finish(false);
}

void GrownUpCheck::finish(bool passed) {
    if (m_done)
        return;
    // Set before the handlers run, so one that calls cancel() or dismiss() finds the check already
    // ended.
    m_done = true;
    m_buttons.clear();
    rt::trace(passed ? "grown-up check passed" : "grown-up check closed");
    // Leaving the parent may drop the last other owner; this keeps the object alive until its
    // handler returns.
    auto keep = shared_from_this();
    if (parent())
        parent()->removeChild(*this);
    if (passed && m_passed)
        m_passed();
    if (!passed && m_closed)
        m_closed();
}

}  // namespace sudrovan
