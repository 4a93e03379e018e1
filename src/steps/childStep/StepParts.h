#pragma once
// What the washing steps do the same way with the main stage clip: finding its named children,
// the gold score text, the completion display, and the start button that hands out the tool.
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "webgame/commonLink/ProgressBar.h"

namespace sudrovan::stepParts {

template <class T = rt::DisplayObject>
std::shared_ptr<T> child(const std::shared_ptr<rt::Clip>& main, std::string_view name) {
    return main ? std::dynamic_pointer_cast<T>(main->getChildByName(name)) : nullptr;
}

// "txtGold", when the frame has one, shows the stored score.
void showGold(const std::shared_ptr<rt::Clip>& main);
// Shows the system pointer of main's stage, folds the bar away (if any), shows and plays the next
// button, "pop".
void completionDisplay(const std::shared_ptr<rt::Clip>& main,
                       const std::shared_ptr<rt::DisplayObject>& nextBtn,
                       const std::shared_ptr<ProgressBar>& bar);
// The pointer at `p` reaches the game: nothing laid over the stage (an overlay's cover) takes it
// before the main clip's children do.
bool pointerReachesGame(const std::shared_ptr<rt::Clip>& main, rt::Point p);
// The stage the main clip is on (null when it is on none).
std::shared_ptr<rt::DisplayObject> stageOf(const std::shared_ptr<rt::Clip>& main);

// The start button "aaa" of a tool step: its first tap calls `onTake`. Missing: nothing happens.
class ToolStart {
  public:
    void arm(const std::shared_ptr<rt::Clip>& main, std::function<void()> onTake);
    void disarm() { m_click.reset(); }

  private:
    rt::Subscription m_click;
};

// Hides the tip and makes the child `toolName` the hand item: it no longer takes the pointer
// but follows it, centred, in place of the system pointer, which hides.
std::shared_ptr<rt::Container> holdTool(const std::shared_ptr<rt::Clip>& main,
                                        std::string_view toolName);
template <class T>
std::shared_ptr<T> takeTool(const std::shared_ptr<rt::Clip>& main, std::string_view toolName) {
    return std::dynamic_pointer_cast<T>(holdTool(main, toolName));
}

}  // namespace sudrovan::stepParts
