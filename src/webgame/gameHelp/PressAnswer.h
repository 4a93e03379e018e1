#pragma once
// The answer every press that does something gets at once: a short sound and a little motion of
// what was pressed (a squash, a wobble) with a few sparkles at the finger. The motion is left out
// while something else animates the object, and like the sparkles it runs on the object's stage.
// Nothing is owned: each animation holds its object weakly and ends by itself.
#include <memory>

#include "runtime/core/Geometry.h"
#include "runtime/display/DisplayObject.h"

namespace sudrovan {

enum class PressMotion { Squash, Wobble, None };

namespace pressAnswer {

// Plays `sound` (a name of the sound library; null for none) and moves `target`.
void answer(const std::shared_ptr<rt::DisplayObject>& target, const char* sound,
            PressMotion motion = PressMotion::Squash);
// A piece that is not ready yet: a gentle wobble and the soft "not yet".
void notYet(const std::shared_ptr<rt::DisplayObject>& target);
// A few small stars flying out from a point of `stage`, on top of everything.
struct Burst {
    int stars = 5;
    double reach = 40;  // how far they fly, in stage pixels
    double size = 1;
    double seconds = 0.45;
};
void sparkle(rt::Stage& stage, rt::Point at, const Burst& burst = {});
// A squash and spring back, without a sound (for what answers with a rule's own sound).
void squash(const std::shared_ptr<rt::DisplayObject>& target);
void wobble(const std::shared_ptr<rt::DisplayObject>& target);

}  // namespace pressAnswer
}  // namespace sudrovan
