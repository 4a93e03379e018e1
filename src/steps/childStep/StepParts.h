#pragma once
// What both washing step bases do the same way with the main stage clip: finding its named
// children, the gold score text, the completion display and a listener that dies with its step.
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/events/Listener.h"
#include "webgame/commonLink/ProgressBar.h"

namespace sudrovan::stepParts {

template <class T = rt::DisplayObject>
std::shared_ptr<T> child(const std::shared_ptr<rt::Clip>& main, std::string_view name) {
    return main ? std::dynamic_pointer_cast<T>(main->getChildByName(name)) : nullptr;
}

// "txtGold", when the frame has one, shows the stored score.
void showGold(const std::shared_ptr<rt::Clip>& main);
// Shows the system pointer, folds the bar away (if any), shows and plays the next button, "pop".
void completionDisplay(const std::shared_ptr<rt::DisplayObject>& nextBtn,
                       const std::shared_ptr<ProgressBar>& bar);
// The pointer at `p` reaches the game: nothing laid over the stage (an overlay's cover) takes it
// before the main clip's children do.
bool pointerReachesGame(const std::shared_ptr<rt::Clip>& main, rt::Point p);
// The stage the game runs on (null outside a running application).
std::shared_ptr<rt::DisplayObject> stage();

// A listener calling `fn` only while `alive` lives: a step's handlers outlive nothing of it.
template <class F>
rt::Listener guarded(const std::shared_ptr<bool>& alive, F fn) {
    return [alive = std::weak_ptr<bool>(alive), fn = std::move(fn)](rt::Event& e) mutable {
        if (alive.lock())
            fn(e);
    };
}

}  // namespace sudrovan::stepParts
