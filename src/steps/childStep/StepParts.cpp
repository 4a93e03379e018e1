/*
 * Helpers that work on a step's main clip and bear a null clip or a missing child by skipping that
 * part. A tool step arms ToolStart, whose callback can call holdTool to swap the system pointer
 * for the tool; pointerReachesGame tells whether something laid above the clip takes the pointer,
 * and completionDisplay brings the system pointer back at the end. The hand item is shared with
 * the rest of the game through CursorManager.
 */
#include "steps/childStep/StepParts.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/common/ShareObjectManager.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan::stepParts {

void showGold(const std::shared_ptr<rt::Clip>& main) {
    if (auto text = child<rt::TextField>(main, "txtGold"))
        text->setText(ShareObjectManager::getInstance().scoreText());
}

void completionDisplay(const std::shared_ptr<rt::Clip>& main,
                       const std::shared_ptr<rt::DisplayObject>& nextBtn,
                       const std::shared_ptr<ProgressBar>& bar) {
    if (rt::Stage* stage = main ? main->stage() : nullptr)
        stage->setCursorVisible(true);
    if (bar)
        bar->hide();
    if (nextBtn) {
        nextBtn->setVisible(true);
        // A next button that is no clip is just made visible; a clip also plays its pop from the
        // first frame.
        if (auto clip = std::dynamic_pointer_cast<rt::Clip>(nextBtn))
            clip->gotoAndPlay(1);
    }
    MusicController::getInstance().playSound(MusicNameDefined::BTN_show, 1);
}

void ToolStart::arm(const std::shared_ptr<rt::Clip>& main, std::function<void()> onTake) {
    auto button = child<rt::Container>(main, "aaa");
    if (!button)
        return;
    button->setButtonMode(true);
    // The listener is kept with the button, so a strong pointer in it would have the button keep
    // itself alive.
    std::weak_ptr<rt::Container> weak = button;
    m_click = rt::listen(*button, rt::events::CLICK,
                         [take = std::move(onTake), weak] {
                             pressAnswer::answer(weak.lock(), FeedbackSound::PICK_UP);
                             take();
                         },
                         {.once = true});
}

std::shared_ptr<rt::Container> holdTool(const std::shared_ptr<rt::Clip>& main,
                                        std::string_view toolName) {
    if (auto tip = child(main, "tip"))
        tip->setVisible(false);
    auto tool = child<rt::Container>(main, toolName);
    if (tool) {
        // The tool lies under the pointer all the time and would otherwise take the clicks and
        // roll events of the buttons below it.
        tool->setMouseEnabled(false);
        tool->setMouseChildren(false);
        tool->startDrag(true);
    }
    if (rt::Stage* stage = main ? main->stage() : nullptr)
        stage->setCursorVisible(false);
    // Comes after the pointer is hidden: with no tool found this passes null, and CursorManager
    // then shows the system cursor again, so the player is not left with neither.
    CursorManager::getInstance().addHandsItem(tool);
    return tool;
}

std::shared_ptr<rt::DisplayObject> stageOf(const std::shared_ptr<rt::Clip>& main) {
    rt::Stage* stage = main ? main->stage() : nullptr;
    return stage ? stage->self() : nullptr;
}

// Climbs from the main clip to the root and tests at each level the siblings drawn later. With
// main at index 0 of three children, indexes 1 and 2 are tested, then the parent's own later
// siblings. A null main has nothing above it and gives true.
bool pointerReachesGame(const std::shared_ptr<rt::Clip>& main, rt::Point p) {
    // Called every frame of a scrub: only what lies above the main clip is tested, never the
    // thousands of bubbles inside it.
    for (const rt::DisplayObject* o = main.get(); o && o->parent(); o = o->parent()) {
        const rt::Container& parent = *o->parent();
        for (int i = parent.getChildIndex(*o) + 1; i < parent.numChildren(); ++i) {
            const auto& above = parent.getChildAt(i);
            // The two cheap flags come first, so the shape test runs for few objects. A sibling
            // with its mouse disabled, such as a held tool, does not block the pointer.
            if (above->visible() && above->mouseEnabled() && above->hitTestPoint(p.x, p.y, true))
                return false;
        }
    }
    return true;
}

}  // namespace sudrovan::stepParts
