#pragma once
// A tool picture that stands in for the pointer: it follows the pointer with its registration
// point on it, takes no pointer input, and the system pointer hides while it follows. The one
// place where scenes show and hide the system pointer.
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace sudrovan::pointerTool {

void follow(const std::shared_ptr<rt::DisplayObject>& tool);
// The tool stays where it is; the system pointer comes back.
void stopFollowing(const std::shared_ptr<rt::DisplayObject>& tool);
// Shows (or hides) the system pointer of the stage `on` stands on.
void showSystemPointer(const rt::DisplayObject& on, bool visible = true);
// The object takes input as one whole, with the hand-shaped pointer.
void makeButton(const std::shared_ptr<rt::DisplayObject>& object);
// Neither the object nor its children take pointer input.
void closeToInput(const std::shared_ptr<rt::DisplayObject>& object);

}  // namespace sudrovan::pointerTool
