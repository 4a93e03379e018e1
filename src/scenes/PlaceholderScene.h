#pragma once
// A stand-in scene for a step whose screen is not built yet: it shows the step's number and name
// and meets the main stage clip as every scene clip does (next and skip both call `distory`,
// which asks for the next step). Its task is complete at once, so the next button shows.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace sudrovan {

class PlaceholderScene : public rt::Clip {
  public:
    PlaceholderScene(int step, std::string title, bool ownButton);
    std::string typeName() const override { return "PlaceholderScene"; }
    void distory();
    int step() const { return m_step; }

  private:
    void start();
    std::shared_ptr<rt::DisplayObject> mainChild(const char* name) const;

    int m_step;
    bool m_ownButton;
    void unhook();

    // Weak: the tree keeps the scene alive while it is shown; a strong self-reference would
    // outlive a scene that is taken away without its teardown.
    std::weak_ptr<PlaceholderScene> m_self;
    std::shared_ptr<rt::DisplayObject> m_next;
    std::shared_ptr<rt::DisplayObject> m_skip;
    rt::Listener m_onNext;
    rt::Listener m_onSkip;
    rt::Listener m_onRemoved;
    bool m_live = false;
};

}  // namespace sudrovan
