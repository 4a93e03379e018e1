#include "webgame/gameHelp/PressAnswer.h"

#include <cmath>
#include <numbers>

#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"

namespace sudrovan::pressAnswer {

namespace {

constexpr uint32_t STAR_COLOURS[] = {0xFFD23F, 0xFFFFFF, 0x7FE3FF, 0xFF9BD2};

rt::Tweens* tweens() {
    auto* app = rt::Application::current();
    return app ? &app->tweens() : nullptr;
}

// Only an object nobody else animates is moved: the motion must not undo someone's tween.
bool free(const rt::DisplayObject& target) {
    auto* t = tweens();
    return t && !t->isTweening(target);
}

std::shared_ptr<rt::Shape> star(uint32_t colour, double radius) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    g.beginFill(colour);
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.45 : radius;
        const double a = std::numbers::pi * (i / 5.0 - 0.5);
        if (i == 0)
            g.moveTo(r * std::cos(a), r * std::sin(a));
        else
            g.lineTo(r * std::cos(a), r * std::sin(a));
    }
    g.closePath();
    g.endFill();
    s->setMouseEnabled(false);
    return s;
}

// The rotation swings around its own value, smaller each time, and comes back to it.
void swing(const std::weak_ptr<rt::DisplayObject>& weak, double base, int left) {
    auto target = weak.lock();
    auto* t = tweens();
    if (!target || !t)
        return;
    const double angle = left > 1 ? (left % 2 ? -1 : 1) * 2.5 * left : 0;
    t->to(target, 0.07, {{"rotation", base + angle}}, rt::Ease::QuadInOut,
          left > 1 ? std::function<void()>([weak, base, left] { swing(weak, base, left - 1); })
                   : std::function<void()>());
}

}  // namespace

void squash(const std::shared_ptr<rt::DisplayObject>& target) {
    if (!target || !free(*target))
        return;
    const double sx = target->scaleX(), sy = target->scaleY();
    std::weak_ptr<rt::DisplayObject> weak = target;
    tweens()->to(
        target, 0.06, {{"scaleX", sx * 1.12}, {"scaleY", sy * 0.88}}, rt::Ease::QuadOut,
        [weak, sx, sy] {
            if (auto t = weak.lock(); t && tweens())
                tweens()->to(t, 0.4, {{"scaleX", sx}, {"scaleY", sy}}, rt::Ease::ElasticOut);
        });
}

void wobble(const std::shared_ptr<rt::DisplayObject>& target) {
    if (!target || !free(*target))
        return;
    swing(target, target->rotation(), 4);
}

void sparkle(rt::Point at, const Burst& burst) {
    auto* app = rt::Application::current();
    if (!app)
        return;
    // One layer per burst that no press can land on: a press must reach what lies beneath.
    auto layer = std::make_shared<rt::Container>();
    layer->setName("sparkle");
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    app->stage().addChild(layer);
    std::weak_ptr<rt::Container> weakLayer = layer;
    for (int i = 0; i < burst.stars; ++i) {
        const double a = 2 * std::numbers::pi * (i + 0.5 * (i % 2)) / burst.stars;
        auto s = star(STAR_COLOURS[i % std::size(STAR_COLOURS)], burst.size * (7 + 3 * (i % 3)));
        s->setPosition(at.x, at.y);
        s->setScale(0.4);
        layer->addChild(s);
        const bool last = i == burst.stars - 1;
        app->tweens().to(s, burst.seconds,
                         {{"x", at.x + burst.reach * std::cos(a)},
                          {"y", at.y + burst.reach * std::sin(a)},
                          {"scaleX", 1},
                          {"scaleY", 1},
                          {"rotation", 90},
                          {"alpha", 0}},
                         rt::Ease::QuadOut, [weakLayer, last] {
                             if (auto gone = weakLayer.lock(); last && gone && gone->parent())
                                 gone->parent()->removeChild(*gone);
                         });
    }
}

void answer(const std::shared_ptr<rt::DisplayObject>& target, const char* sound,
            PressMotion motion) {
    if (sound)
        MusicController::getInstance().playSound(sound, 1);
    if (!target)
        return;
    if (motion == PressMotion::Squash)
        squash(target);
    else if (motion == PressMotion::Wobble)
        wobble(target);
    if (target->onStage())
        if (auto* stage = target->stage())
            sparkle(stage->pointer());
}

void notYet(const std::shared_ptr<rt::DisplayObject>& target) {
    MusicController::getInstance().playSound(FeedbackSound::NOT_YET, 1);
    wobble(target);
}

}  // namespace sudrovan::pressAnswer
