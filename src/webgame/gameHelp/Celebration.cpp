/*
 * Plays a jingle, throws two bursts of stars from one centre and makes a vehicle that shows on the
 * stage hop. The hop is two tweens, the second begun as the first ends, both held by one
 * FleetingEffect, so the caller has nothing to keep.
 */
#include "webgame/gameHelp/Celebration.h"

#include "runtime/display/Stage.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/FleetingEffect.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

namespace {
constexpr double HOP = 24;

// The tweens call back from the stage's own tweens, which outlive the holder's.
void hop(rt::Stage& stage, const std::shared_ptr<rt::DisplayObject>& vehicle) {
    rt::Tweens& tweens = stage.tweens();
    // Begun in mid-air, a second hop would take the raised y for the rest position and leave the
    // vehicle too high.
    if (tweens.isTweening(*vehicle))
        return;
    auto effect = FleetingEffect::start(stage);
    const double y = vehicle->y();
    // Both weak: the effect owns the tween that carries this callback, and a strong pointer back
    // would be a cycle.
    std::weak_ptr<rt::DisplayObject> weak = vehicle;
    std::weak_ptr<FleetingEffect> holder = effect;
    effect->hold(
        tweens.to(vehicle, 0.16, {{"y", y - HOP}}, {.onComplete = [&tweens, weak, holder, y] {
                      auto v = weak.lock();
                      auto e = holder.lock();
                      if (v && e)
                          e->hold(tweens.to(v, 0.5, {{"y", y}}, {.ease = rt::Ease::BackOut}));
                  }}));
}
}  // namespace

void celebrate(rt::Stage& stage, const std::shared_ptr<rt::DisplayObject>& vehicle) {
    MusicController::getInstance().playSound(FeedbackSound::JINGLE, 1);
    rt::Point centre{stage.stageWidth() / 2, stage.stageHeight() / 2};
    if (vehicle && vehicle->visibleOnStage()) {
        const rt::Rect r = vehicle->getBounds(nullptr);
        // An empty box gives no useful centre, so the stars keep the middle of the stage.
        if (!r.isEmpty())
            centre = {r.x + r.width / 2, r.y + r.height / 2};
        hop(stage, vehicle);
    }
    pressAnswer::sparkle(stage, centre, {.stars = 16, .reach = 260, .size = 2.6, .seconds = 0.9});
    pressAnswer::sparkle(stage, centre, {.stars = 10, .reach = 150, .size = 1.8, .seconds = 0.8});
}

}  // namespace sudrovan
