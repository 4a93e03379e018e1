/*
 * Wires the photo screen's buttons and turns a press on save into a stage picture, a flash, a save
 * dialog and a mark for the result. m_main is borrowed from enter until distory, and saving, flash
 * and marks do nothing without it. m_saveAsked ties an open dialog to the current visit. The flash
 * and marks belong to the stage, with their tweens in m_marks, so distory leaves them to fade out.
 */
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
// This is the wait before the fade: a mark fades for another 0.5 s, so it is gone after 2.5 s.
constexpr double MARK_SECONDS = 2.0;

// Puts `o` above everything on the stage and takes it away after a fade.
[[nodiscard]] rt::TweenHandle showOnTop(rt::Stage& stage,
                                        const std::shared_ptr<rt::DisplayObject>& o,
                                        double fadeSeconds, double delaySeconds) {
    stage.addChild(o);
    // Captured weakly so that the tween's callback does not own the object; it may also have been
    // removed before the fade ends, hence the parent check.
    std::weak_ptr<rt::DisplayObject> weak = o;
    return stage.tweens().to(o, fadeSeconds, {{"alpha", 0}},
                             {.delay = delaySeconds, .onComplete = [weak] {
                                  if (auto gone = weak.lock(); gone && gone->parent())
                                      gone->parent()->removeChild(*gone);
                              }});
}

}  // namespace

void PhotoScreen::enter(rt::Clip& main) {
    // enter runs on every entry of the frame; without this a second visit would leave two
    // listeners on each button and one click would act twice.
    m_subs.clear();
    m_main = &main;
    m_saveAsked.reset();
    // The camera lies where the show button was: the second tap of a double tap on show must
    // not take a photo.
    if (rt::Stage* stage = main.stage())
        m_fresh.arm(main, *stage);
    else
        m_fresh.release();
    showInterstitial(main);
    main.stop();
    // btnSound gets no listener here, but it must stay out of the picture like the others.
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
    m_fresh.release();
    // An answer still to come from the save dialog finds nobody to tell.
    m_saveAsked.reset();
    m_main = nullptr;
}

std::vector<std::shared_ptr<rt::DisplayObject>> PhotoScreen::hideForPicture(rt::Clip& main) const {
    std::vector<std::shared_ptr<rt::DisplayObject>> hidden;
    // Records only what it really hides. A button that was already invisible is not in the list,
    // so the caller's restore does not make it appear.
    auto hide = [&hidden](const std::shared_ptr<rt::DisplayObject>& o) {
        if (o && o->visible()) {
            o->setVisible(false);
            hidden.push_back(o);
        }
    };
    for (const auto& name : m_hideNameList)
        hide(main.getChildByName(name));
    // A keepsake holds the vehicle and its backdrop only: what lies beside the main clip on its
    // way up to the stage stays out (the root's music button and slider, the flash and the mark
    // of a photo just taken).
    for (rt::DisplayObject* o = &main; o->parent(); o = o->parent())
        for (const auto& sibling : o->parent()->childList())
            if (sibling.get() != o)
                hide(sibling);
    return hidden;
}

void PhotoScreen::onSave() {
    rt::Clip* main = m_main;
    rt::Stage* stage = main ? main->stage() : nullptr;
    if (!stage)
        return;
    // One dialog at a time: the token is set from the moment of asking until the answer, a failed
    // start or the end of the visit.
    if (m_saveAsked) {
        rt::trace("photo: the save dialog is still open; this press takes no photo");
        return;
    }
    // Hiding, taking the picture and restoring happen in one go, before flash() adds its white
    // sheet, which would otherwise cover the picture.
    const auto hidden = hideForPicture(*main);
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
    // Only the lifetime of this token matters, not its number. The member keeps it after this
    // method returns, so resetting m_saveAsked is enough to cancel the answer.
    auto asked = std::make_shared<int>(0);
    m_saveAsked = asked;
    const std::weak_ptr<int> stillAsked = asked;
    // Copied out now because the callback outlives the picture, whose bytes are moved into the
    // dialog.
    const int width = picture->width, height = picture->height;
    const bool started =
        dialog->saveBytesLater(PICTURE_NAME, std::move(picture->jpeg),
                               [this, stillAsked, width, height](const rt::SaveOutcome& outcome) {
                                   // Must come before any use of this: the token dies with the
                                   // screen object too, so an expired one means the captured
                                   // pointer may dangle.
                                   if (stillAsked.expired())
                                       return;
                                   // Freed before reporting, so the next press on save can take a
                                   // new photo.
                                   m_saveAsked.reset();
                                   saved(outcome, width, height);
                               });
    // No answer is awaited from a dialog that did not start; a token left here would make every
    // later press be refused until the screen is left or entered again.
    if (!started)
        m_saveAsked.reset();
}

void PhotoScreen::saved(const rt::SaveOutcome& outcome, int width, int height) {
    switch (outcome.result) {
        case rt::SaveOutcome::Result::Saved:
            rt::trace("photo: saved the picture (" + std::to_string(width) + "x" +
                      std::to_string(height) + ") to " + outcome.path.string());
            return report(true);
        case rt::SaveOutcome::Result::Cancelled:
            rt::trace("photo: the player chose not to save the picture");
            // Cancelling is the player's own choice, so neither the saved nor the failed mark is
            // shown.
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
    // Covers the whole stage, whatever its size.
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
        // Centred on the button and 50 above its top edge: bounds with x 1000, y 600 and width 120
        // put the mark at (1060, 550).
        mark->setPosition(b.x + b.width / 2, b.y - 50);
    }
    if (auto c = std::dynamic_pointer_cast<rt::Container>(mark))
        c->setMouseChildren(false);
    mark->setMouseEnabled(false);
    mark->setScale(0.3);
    // Growing from 0.3 to full size takes 0.8 s and the fade waits 2 s, so the mark stands still
    // at full size in between.
    m_marks.add(stage->tweens().to(mark, 0.8, {{"scaleX", 1}, {"scaleY", 1}},
                                   {.ease = rt::Ease::ElasticOut}));
    m_marks.add(showOnTop(*stage, mark, 0.5, MARK_SECONDS));
}

void PhotoScreen::onReplay() {
    // Torn down before the send, which may move the game to another frame: by then the listeners
    // are off and m_main is null.
    distory();
    API::eventListener().send(GameType::NEXT_GAME, 20);
}

}  // namespace sudrovan
