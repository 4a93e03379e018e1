#include "steps/childStep/StepParts.h"

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/common/ShareObjectManager.h"

namespace sudrovan::stepParts {

void showGold(const std::shared_ptr<rt::Clip>& main) {
    if (auto text = child<rt::TextField>(main, "txtGold"))
        text->setText(ShareObjectManager::getInstance().scoreText());
}

void completionDisplay(const std::shared_ptr<rt::DisplayObject>& nextBtn,
                       const std::shared_ptr<ProgressBar>& bar) {
    if (auto* app = rt::Application::current())
        app->stage().setCursorVisible(true);
    if (bar)
        bar->hide();
    if (nextBtn) {
        nextBtn->setVisible(true);
        if (auto clip = std::dynamic_pointer_cast<rt::Clip>(nextBtn))
            clip->gotoAndPlay(1);
    }
    MusicController::getInstance().playSound(MusicNameDefined::BTN_show, 1);
}

std::shared_ptr<rt::DisplayObject> stage() {
    auto* app = rt::Application::current();
    return app ? std::static_pointer_cast<rt::DisplayObject>(app->stagePtr()) : nullptr;
}

bool pointerReachesGame(const std::shared_ptr<rt::Clip>& main, rt::Point p) {
    auto* app = rt::Application::current();
    if (!app || !main)
        return true;
    const rt::DisplayObject* target = app->stage().hitTarget(p);
    if (!target || target == &app->stage())
        return true;
    for (const rt::DisplayObject* o = target; o; o = o->parent())
        if (o == main.get())
            return true;
    return false;
}

}  // namespace sudrovan::stepParts
