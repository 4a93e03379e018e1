#include "scenes/PhotoScreen.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/SaveDialog.h"
#include "runtime/services/StagePicture.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/interfaces/IRootServices.h"

namespace sudrovan {

namespace {

constexpr double FLASH_SECONDS = 0.6;
constexpr double MARK_SECONDS = 2.0;

// Puts `o` above everything on the stage and takes it away after a fade.
[[nodiscard]] rt::TweenHandle showOnTop(rt::Stage& stage,
                                        const std::shared_ptr<rt::DisplayObject>& o,
                                        double fadeSeconds, double delaySeconds) {
    stage.addChild(o);
    std::weak_ptr<rt::DisplayObject> weak = o;
    return stage.tweens().to(o, fadeSeconds, {{"alpha", 0}},
                             {.delay = delaySeconds, .onComplete = [weak] {
                                  if (auto gone = weak.lock(); gone && gone->parent())
                                      gone->parent()->removeChild(*gone);
                              }});
}

}  // namespace

void PhotoScreen::enter(rt::Clip& main) {
    m_subs.clear();
    m_main = &main;
    showInterstitial(main);
    main.stop();
    m_hideNameList = {"btnReplay", "btnMore", "btnSave", "btnSound"};

    const rt::Listener hover = [](rt::Event&) {
        MusicController::getInstance().playSound("Do", 1);
    };
    const std::pair<const char*, rt::Listener> buttons[] = {
        {"btnSave", [this] { onSave(); }},
        {"btnReplay", [this] { onReplay(); }},
        {"btnMore", [] { API::eventListener().send(GameType::MORE_GAME); }},
    };
    for (const auto& [name, click] : buttons)
        if (auto b = main.getChildByName(name)) {
            m_subs.listen(*b, rt::events::ROLL_OVER, hover);
            m_subs.listen(*b, rt::events::CLICK, click);
        }
}

void PhotoScreen::showInterstitial(rt::Clip& main) {
    if (auto root = IRootServices::of(main))
        root->showPhotoInterstitial();
}

void PhotoScreen::distory() {
    m_subs.clear();
    m_main = nullptr;
}

void PhotoScreen::onSave() {
    rt::Clip* main = m_main;
    rt::Stage* stage = main ? main->stage() : nullptr;
    if (!stage)
        return;
    std::vector<std::shared_ptr<rt::DisplayObject>> hidden;
    for (const auto& name : m_hideNameList)
        if (auto c = main->getChildByName(name)) {
            c->setVisible(false);
            hidden.push_back(std::move(c));
        }
    auto picture = rt::takeStagePicture(*stage, QUALITY);
    for (const auto& c : hidden)
        c->setVisible(true);
    // The child sees and hears that the picture was taken, before any dialog asks where it goes.
    flash();
    MusicController::getInstance().playSound(MusicNameDefined::music_print, 1);

    if (!picture) {
        rt::trace("photo: the picture could not be made, nothing was saved");
        return report(false);
    }
    rt::SaveDialog* dialog = stage->platform().saveDialog;
    if (!dialog) {
        rt::trace("photo: this platform offers no place to save the picture");
        return report(false);
    }
    const rt::SaveOutcome outcome = dialog->saveBytes(PICTURE_NAME, picture->jpeg);
    switch (outcome.result) {
        case rt::SaveOutcome::Result::Saved:
            rt::trace("photo: saved the picture (" + std::to_string(picture->width) + "x" +
                      std::to_string(picture->height) + ") to " + outcome.path.string());
            return report(true);
        case rt::SaveOutcome::Result::Cancelled:
            rt::trace("photo: the player chose not to save the picture");
            return;
        case rt::SaveOutcome::Result::Failed:
            rt::trace("photo: the picture could not be saved: " + outcome.error);
            return report(false);
    }
}

void PhotoScreen::flash() {
    rt::Stage* stage = m_main ? m_main->stage() : nullptr;
    if (!stage)
        return;
    // A container that lets the pointer through: a bare shape would hand its hits to the stage.
    auto white = std::make_shared<rt::Container>();
    white->setName(FLASH);
    white->graphics().beginFill(0xFFFFFF);
    white->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    white->graphics().endFill();
    white->setMouseEnabled(false);
    white->setMouseChildren(false);
    m_marks.add(showOnTop(*stage, white, FLASH_SECONDS, 0));
}

void PhotoScreen::report(bool saved) {
    rt::Stage* stage = m_main ? m_main->stage() : nullptr;
    if (!stage || !stage->platform().library)
        return;
    auto mark = stage->platform().library->create(saved ? "PhotoSavedMark" : "PhotoFailedMark");
    if (!mark)
        return;
    mark->setName(saved ? SAVED_MARK : FAILED_MARK);
    if (auto save = m_main->getChildByName("btnSave")) {
        const rt::Rect b = save->getBounds(nullptr);
        mark->setPosition(b.x + b.width / 2, b.y - 50);
    }
    if (auto c = std::dynamic_pointer_cast<rt::Container>(mark))
        c->setMouseChildren(false);
    mark->setMouseEnabled(false);
    mark->setScale(0.3);
    m_marks.add(stage->tweens().to(mark, 0.8, {{"scaleX", 1}, {"scaleY", 1}},
                                   {.ease = rt::Ease::ElasticOut}));
    m_marks.add(showOnTop(*stage, mark, 0.5, MARK_SECONDS));
}

void PhotoScreen::onReplay() {
    distory();
    API::eventListener().send(GameType::NEXT_GAME, 20);
}

}  // namespace sudrovan
