#include "webgame/gameHelp/CarryGesture.h"

#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

namespace {

rt::Stage* stageOf(const std::weak_ptr<rt::DisplayObject>& stage) {
    return static_cast<rt::Stage*>(stage.lock().get());
}

// The child of the stage that `o` is part of.
const rt::DisplayObject* branchOf(const rt::DisplayObject& o, const rt::Stage& stage) {
    const rt::DisplayObject* branch = &o;
    while (branch->parent() && branch->parent() != &stage)
        branch = branch->parent();
    return branch->parent() == &stage ? branch : nullptr;
}

// A dialog put on the stage over the game (the leave dialog, the resume screen, the grown-ups'
// check) takes the pointer at `p`: what lies under it is not reached. The piece may lie above
// its target, carried under the finger.
bool coveredAt(const rt::DisplayObject& target, const rt::DisplayObject* piece,
               const rt::Stage& stage, rt::Point p) {
    const rt::DisplayObject* branch = branchOf(target, stage);
    const rt::DisplayObject* carried = piece ? branchOf(*piece, stage) : nullptr;
    if (!branch)
        return false;
    for (int i = stage.getChildIndex(*branch) + 1; i < stage.numChildren(); ++i) {
        const auto& above = stage.getChildAt(i);
        if (above.get() != carried && above->visible() && above->mouseEnabled() &&
            above->hitTestPoint(p.x, p.y, true))
            return true;
    }
    return false;
}

}  // namespace

void CarryGesture::arm(const std::shared_ptr<rt::Container>& piece,
                       const std::shared_ptr<rt::DisplayObject>& target, Reach reach, Hooks hooks) {
    disarm();
    rt::Stage* stage = piece ? piece->stage() : nullptr;
    if (!stage)
        return;
    m_piece = piece;
    m_target = target;
    m_stage = stage->self();
    m_reach = reach;
    m_hooks = std::move(hooks);
    m_piecePress = rt::listen(*piece, rt::events::MOUSE_DOWN, [this] { onPiecePress(); });
    // After the piece's own listener: a press that picked the piece up is no press on the target.
    m_stagePress = rt::listen(*stage, rt::events::MOUSE_DOWN, [this] { onStagePress(); });
}

void CarryGesture::disarm() {
    m_piecePress.reset();
    m_stagePress.reset();
    m_holding.clear();
    m_state = State::Waiting;
}

void CarryGesture::onPiecePress() {
    rt::Stage* stage = stageOf(m_stage);
    // Carried, the piece lies under the finger: this press is the one that puts it somewhere.
    if (!stage || m_state != State::Waiting)
        return;
    m_state = State::Held;
    m_pressAt = stage->pointer();
    m_holding.clear();
    m_holding.listen(*stage, rt::events::MOUSE_UP, [this] { onRelease(); });
    if (m_reach == Reach::OnTheWay)
        m_holding.listen(*stage, rt::events::ENTER_FRAME, [this] { onTick(); });
    if (auto pickUp = m_hooks.pickUp)
        pickUp();
}

void CarryGesture::onStagePress() {
    if (m_state != State::Waiting || !overTarget())
        return;
    if (auto notYet = m_hooks.notYet)
        notYet();
    else
        pressAnswer::notYet(m_piece.lock());
}

void CarryGesture::onTick() {
    if (overTarget())
        reach();
}

void CarryGesture::onRelease() {
    rt::Stage* stage = stageOf(m_stage);
    if (!stage)
        return;
    if (overTarget()) {
        reach();
        return;
    }
    const rt::Point p = stage->pointer();
    if (m_state == State::Held && std::hypot(p.x - m_pressAt.x, p.y - m_pressAt.y) < TAP_SLOP) {
        m_state = State::Carried;
        return;
    }
    letGo();
}

bool CarryGesture::overTarget() const {
    rt::Stage* stage = stageOf(m_stage);
    auto target = m_target.lock();
    if (!stage || !target || !target->stage())
        return false;
    const rt::Point p{stage->mouseX(), stage->mouseY()};
    return target->hitTestPoint(p.x, p.y, true) &&
           !coveredAt(*target, m_piece.lock().get(), *stage, p);
}

void CarryGesture::reach() {
    auto reached = m_hooks.reached;
    disarm();
    if (reached)
        reached();
}

void CarryGesture::letGo() {
    m_holding.clear();
    m_state = State::Waiting;
    if (auto goHome = m_hooks.goHome)
        goHome();
}

}  // namespace sudrovan
