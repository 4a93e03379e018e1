/*
 * Runs a wiping game: a picture is masked by a shape that starts empty, and each box the pointer
 * touches adds a circle to that shape. Setting the data collects the boxes and waits for a click
 * on the start button, which hides the cursor, makes the hand follow the pointer and begins
 * listening for moves. Once nearly all boxes are wiped, the mask comes off and the callback runs,
 * or without one the container plays on.
 */
#include "webgame/gameHelp/MoveOverHelp.h"

#include "webgame/common/FeedbackSound.h"
#include "webgame/gameHelp/PressAnswer.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/CursorManager.h"
#include "webgame/commonLink/component/OverBox.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan {

namespace {
void showCursor(rt::DisplayObject* anyOnStage, bool visible) {
    if (anyOnStage && anyOnStage->stage())
        anyOnStage->stage()->setCursorVisible(visible);
}
}  // namespace

void MoveOverHelp::setData(const std::shared_ptr<rt::Clip>& container,
                           const std::string& revealName, const std::string& boxName,
                           std::optional<std::string> handName, std::function<void()> callback,
                           const std::shared_ptr<rt::Container>& startButton) {
    // The container must not be null. A missing picture or box layer is only traced; with no boxes
    // the total stays 0, and the first move after the start click completes the game.
    m_container = container;
    m_handName = std::move(handName);
    m_callback = std::move(callback);
    m_reveal = container->getChildByName(revealName);
    m_boxLayer = std::dynamic_pointer_cast<rt::Container>(container->getChildByName(boxName));
    if (!m_reveal || !m_boxLayer)
        rt::trace("MoveOverHelp: no \"" + revealName + "\" or \"" + boxName + "\" to wipe");
    if (m_boxLayer)
        for (const auto& child : m_boxLayer->childList())
            if (dynamic_cast<OverBox*>(child.get())) {
                m_remaining[child->name()] = child->name();
                ++m_total;
            }
    if (m_handName)
        m_hand = std::dynamic_pointer_cast<rt::Container>(container->getChildByName(*m_handName));
    m_mask = std::make_shared<rt::Shape>();
    container->addChild(m_mask);
    if (m_reveal)
        m_reveal->setMask(m_mask);
    m_startButton = startButton;
    if (auto t = tip())
        t->setVisible(true);
    if (startButton) {
        startButton->setButtonMode(true);
        m_onClick = rt::listen(*startButton, rt::events::CLICK, [this] { onStartClick(); });
    }
}

// Looked up afresh at each call, as the button is held weakly and may have gone or left its
// parent; then there is no tip.
std::shared_ptr<rt::DisplayObject> MoveOverHelp::tip() const {
    auto button = m_startButton.lock();
    if (!button || !button->parent())
        return nullptr;
    return button->parent()->getChildByName("tip");
}

void MoveOverHelp::onStartClick() {
    auto container = m_container.lock();
    // The start counts once: a second click must not begin another drag.
    m_onClick.reset();
    pressAnswer::answer(m_startButton.lock(), FeedbackSound::PICK_UP);
    if (auto t = tip())
        t->setVisible(false);
    if (m_hand) {
        m_hand->startDrag(true);
        m_hand->setButtonMode(false);
        ShakeHelp::getInstance().setShakeData(m_hand);
        CursorManager::getInstance().addHandsItem(m_hand);
    }
    showCursor(container.get(), false);
    if (container)
        m_onMove =
            rt::listen(*container, rt::events::MOUSE_MOVE, [this](rt::Event& e) { onMove(e); });
}

void MoveOverHelp::onMove(rt::Event& e) {
    auto* pe = dynamic_cast<rt::PointerEvent*>(&e);
    auto container = m_container.lock();
    if (!pe || !container)
        return;
    const double sx = pe->stageX(), sy = pe->stageY();
    for (auto it = m_remaining.begin(); it != m_remaining.end();) {
        auto box = m_boxLayer ? m_boxLayer->getChildByName(it->second) : nullptr;
        if (!box || !box->hitTestPoint(sx, sy, true)) {
            ++it;
            continue;
        }
        // The box's origin, not the middle of its bounds, is where the circle goes, carried
        // through stage space because box and mask may have different parents.
        const rt::Point centre = m_mask->globalToLocal(box->localToGlobal({0, 0}));
        auto& g = m_mask->graphics();
        g.beginFill(0x000000, 1);
        g.drawCircle(centre.x, centre.y, m_radius);
        g.endFill();
        box->setVisible(false);
        // Erasing yields the next entry, so the loop goes on without stepping, and one move can
        // wipe several boxes. Each raises its own change event.
        it = m_remaining.erase(it);
        dispatchEvent(rt::events::CHANGE);
    }
    // Up to 3% may be left over: of 100 boxes 3 may remain, while of 20 (0.6) every one must go.
    if (static_cast<double>(m_remaining.size()) <= m_total * 0.03)
        complete();
}

void MoveOverHelp::complete() {
    // Listening ends before the callback runs, so a later move cannot complete the game twice, and
    // the callback finds the cursor shown again.
    dispose();
    auto container = m_container.lock();
    if (m_mask && m_mask->parent())
        m_mask->parent()->removeChild(*m_mask);
    if (m_reveal)
        m_reveal->setMask(nullptr);
    if (m_callback)
        m_callback();
    else if (container)
        container->play();
}

void MoveOverHelp::dispose() {
    auto container = m_container.lock();
    // Ends the input side only; taking off the mask and calling back are left to complete. The
    // shake and the cursor's hand item belong to shared instances, so they are cleared here and do
    // not keep hold of this game's hand.
    m_onMove.reset();
    showCursor(container.get(), true);
    if (m_hand)
        m_hand->stopDrag();
    m_onClick.reset();
    ShakeHelp::getInstance().stop();
    CursorManager::getInstance().addHandsItem(nullptr);
}

}  // namespace sudrovan
