#pragma once
// The one short celebration of every step whose work is done: a burst of stars around the
// vehicle, a jingle, and the vehicle hopping once. Fire and forget; nothing is owned.
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace sudrovan {

// On `stage`; `vehicle` may be null: the stars then burst in the middle of the stage.
void celebrate(rt::Stage& stage, const std::shared_ptr<rt::DisplayObject>& vehicle);

}  // namespace sudrovan
