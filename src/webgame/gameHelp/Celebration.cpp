#include "webgame/gameHelp/Celebration.h"

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/FleetingEffect.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

namespace {
constexpr double HOP = 24;

void hop(const std::shared_ptr<rt::DisplayObject>& vehicle) {
    auto* app = rt::Application::current();
    if (!app || app->tweens().isTweening(*vehicle))
        return;
    auto effect = FleetingEffect::start();
    if (!effect)
        return;
    const double y = vehicle->y();
    std::weak_ptr<rt::DisplayObject> weak = vehicle;
    std::weak_ptr<FleetingEffect> holder = effect;
    effect->hold(app->tweens().to(
        vehicle, 0.16, {{"y", y - HOP}}, {.onComplete = [weak, holder, y] {
            auto v = weak.lock();
            auto e = holder.lock();
            if (auto* a = rt::Application::current(); v && e && a)
                e->hold(a->tweens().to(v, 0.5, {{"y", y}}, {.ease = rt::Ease::BackOut}));
        }}));
}
}  // namespace

void celebrate(const std::shared_ptr<rt::DisplayObject>& vehicle) {
    MusicController::getInstance().playSound(FeedbackSound::JINGLE, 1);
    auto* app = rt::Application::current();
    if (!app)
        return;
    rt::Point centre{app->stage().stageWidth() / 2, app->stage().stageHeight() / 2};
    if (vehicle && vehicle->visibleOnStage()) {
        const rt::Rect r = vehicle->getBounds(nullptr);
        if (!r.isEmpty())
            centre = {r.x + r.width / 2, r.y + r.height / 2};
        hop(vehicle);
    }
    pressAnswer::sparkle(centre, {.stars = 16, .reach = 260, .size = 2.6, .seconds = 0.9});
    pressAnswer::sparkle(centre, {.stars = 10, .reach = 150, .size = 1.8, .seconds = 0.8});
}

}  // namespace sudrovan
