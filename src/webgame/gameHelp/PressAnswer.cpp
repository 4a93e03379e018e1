/*
 * Gives a pressed object its immediate response: an optional sound, a short scale or rotation
 * tween, and a burst of stars at the pointer. Both motions first ask for a stage on which nothing
 * else tweens the target, and quietly do nothing without one. Each animation starts its own
 * FleetingEffect and has it hold the tweens. Follow-up tweens are started from completion
 * callbacks, which keep only weak references and stop if the effect or the target has gone.
 */
#include "webgame/gameHelp/PressAnswer.h"

#include <cmath>
#include <numbers>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/FleetingEffect.h"

namespace sudrovan::pressAnswer {

namespace {

constexpr uint32_t STAR_COLOURS[] = {0xFFD23F, 0xFFFFFF, 0x7FE3FF, 0xFF9BD2};

// The stage an object nobody else animates is on: the motion must not undo someone's tween.
rt::Stage* freeOn(const rt::DisplayObject& target) {
    rt::Stage* stage = target.stage();
    return stage && !stage->tweens().isTweening(target) ? stage : nullptr;
}

// Traces ten corners 36 degrees apart, alternating between the full radius and 0.45 of it, which
// gives five points. The first corner is at -90 degrees, so with radius 10 the outline starts at
// (0, -10).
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
    return s;
}

// The rotation swings around its own value, smaller each time, and comes back to it. The tweens
// call back from the stage's own tweens, which outlive the holder's.
void swing(rt::Tweens& tweens, const std::weak_ptr<FleetingEffect>& holder,
           const std::weak_ptr<rt::DisplayObject>& weak, double base, int left) {
    // Both are locked afresh at each step, so the chain ends quietly once either is gone.
    auto effect = holder.lock();
    auto target = weak.lock();
    if (!effect || !target)
        return;
    // Counting down from 4, the offsets from base are +10, -7.5, +5 and finally 0 degrees. The
    // last step has no completion callback, which ends the chain exactly on the starting rotation.
    const double angle = left > 1 ? (left % 2 ? -1 : 1) * 2.5 * left : 0;
    rt::TweenOptions options{.ease = rt::Ease::QuadInOut};
    if (left > 1)
        options.onComplete = [&tweens, holder, weak, base, left] {
            swing(tweens, holder, weak, base, left - 1);
        };
    effect->hold(tweens.to(target, 0.07, {{"rotation", base + angle}}, std::move(options)));
}

}  // namespace

void squash(const std::shared_ptr<rt::DisplayObject>& target) {
    rt::Stage* stage = target ? freeOn(*target) : nullptr;
    if (!stage)
        return;
    auto effect = FleetingEffect::start(*stage);
    rt::Tweens& tweens = stage->tweens();
    // The scale is read before the first tween distorts it, so the spring back returns to the
    // object's own size, even if that is not 1 or is mirrored.
    const double sx = target->scaleX(), sy = target->scaleY();
    std::weak_ptr<rt::DisplayObject> weak = target;
    std::weak_ptr<FleetingEffect> holder = effect;
    effect->hold(tweens.to(target, 0.06, {{"scaleX", sx * 1.12}, {"scaleY", sy * 0.88}},
                           {.onComplete = [&tweens, weak, holder, sx, sy] {
                               auto t = weak.lock();
                               auto e = holder.lock();
                               if (t && e)
                                   e->hold(tweens.to(t, 0.4, {{"scaleX", sx}, {"scaleY", sy}},
                                                     {.ease = rt::Ease::ElasticOut}));
                           }}));
}

void wobble(const std::shared_ptr<rt::DisplayObject>& target) {
    if (rt::Stage* stage = target ? freeOn(*target) : nullptr)
        swing(stage->tweens(), FleetingEffect::start(*stage), target, target->rotation(), 4);
}

void sparkle(rt::Stage& stage, rt::Point at, const Burst& burst) {
    auto effect = FleetingEffect::start(stage);
    for (int i = 0; i < burst.stars; ++i) {
        // Odd stars are turned half a step further, so the burst looks uneven: five stars leave at
        // 0, 108, 144, 252 and 288 degrees. With no stars the loop never runs, so nothing is
        // divided by zero.
        const double a = 2 * std::numbers::pi * (i + 0.5 * (i % 2)) / burst.stars;
        auto s = star(STAR_COLOURS[i % std::size(STAR_COLOURS)], burst.size * (7 + 3 * (i % 3)));
        s->setPosition(at.x, at.y);
        s->setScale(0.4);
        effect->addChild(s);
        effect->hold(stage.tweens().to(s, burst.seconds,
                                       {{"x", at.x + burst.reach * std::cos(a)},
                                        {"y", at.y + burst.reach * std::sin(a)},
                                        {"scaleX", 1},
                                        {"scaleY", 1},
                                        {"rotation", 90},
                                        {"alpha", 0}}));
    }
}

void answer(const std::shared_ptr<rt::DisplayObject>& target, const char* sound,
            PressMotion motion) {
    // The sound comes before the null check, so it plays even when there is no target to move.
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
            sparkle(*stage, stage->pointer());
}

void notYet(const std::shared_ptr<rt::DisplayObject>& target) {
    MusicController::getInstance().playSound(FeedbackSound::NOT_YET, 1);
    wobble(target);
}

}  // namespace sudrovan::pressAnswer
