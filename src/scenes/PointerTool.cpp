/*
 * Makes a picture act as the pointer and sets how display objects take input. follow and
 * stopFollowing are a pair, the first hiding the system pointer and the second bringing it back.
 */
#include "scenes/PointerTool.h"

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

namespace sudrovan::pointerTool {

void closeToInput(const std::shared_ptr<rt::DisplayObject>& object) {
    if (!object)
        return;
    object->setMouseEnabled(false);
    if (auto c = std::dynamic_pointer_cast<rt::Container>(object))
        c->setMouseChildren(false);
}

void makeButton(const std::shared_ptr<rt::DisplayObject>& object) {
    if (!object)
        return;
    object->setMouseEnabled(true);
    if (auto c = std::dynamic_pointer_cast<rt::Container>(object)) {
        c->setMouseChildren(false);
        c->setButtonMode(true);
    }
}

void showSystemPointer(const rt::DisplayObject& on, bool visible) {
    // Does nothing for an object off the stage, so stopFollowing must run before the tool is
    // removed or the pointer stays hidden.
    if (rt::Stage* s = on.stage())
        s->setCursorVisible(visible);
}

void follow(const std::shared_ptr<rt::DisplayObject>& tool) {
    auto c = std::dynamic_pointer_cast<rt::Container>(tool);
    if (!c)
        return;
    // Otherwise the tool, lying under the pointer, would catch the presses meant for what is
    // beneath it.
    closeToInput(c);
    c->startDrag(true);
    showSystemPointer(*c, false);
}

void stopFollowing(const std::shared_ptr<rt::DisplayObject>& tool) {
    if (auto c = std::dynamic_pointer_cast<rt::Container>(tool))
        c->stopDrag();
    if (tool)
        showSystemPointer(*tool, true);
}

}  // namespace sudrovan::pointerTool
