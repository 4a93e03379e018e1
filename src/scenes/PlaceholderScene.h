#pragma once
// A stand-in scene for a step whose screen is not built yet: it shows the step's number and name
// and meets the main stage clip as every scene clip does (next and skip both call `distory`,
// which asks for the next step). Its task is complete at once, so the next button shows.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"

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

    rt::Subscription m_onRemoved;
    rt::SubscriptionSet m_buttons;
    bool m_live = false;
};

}  // namespace sudrovan
