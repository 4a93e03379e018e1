#pragma once
// The shower step (main frame 4): the shower taken from "aaa" follows the finger; while pressed
// its jet fades in and, once fully on, washes the foam away bubble by bubble, brings out water
// stains and sets drops running. Done when at most one bubble is left. Owned by the navigator.
#include <memory>
#include <vector>

#include "runtime/events/Subscription.h"
#include "steps/BaseGameStep.h"
#include "steps/childStep/StepParts.h"
#include "webgame/commonLink/component/Bubble.h"
#include "webgame/commonLink/component/Drip.h"
#include "webgame/commonLink/props/Shower.h"
#include "webgame/commonLink/props/Waterstain.h"

namespace sudrovan {

class GameStep3 : public BaseGameStep {
  public:
    static constexpr int WASH_TIME = 20;

    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

    size_t bubblesLeft() const { return m_bubbles.size(); }
    bool ended() const { return workDone(); }

  protected:
    void onMouseDown(rt::Event& event) override;
    void onEnterFrame(rt::Event& event) override;
    void onMouseUp(rt::Event& event) override;

  private:
    void onStartClick();

    std::vector<std::shared_ptr<Waterstain>> m_stains;
    std::vector<std::shared_ptr<Drip>> m_drips;
    std::vector<std::shared_ptr<Bubble>> m_bubbles;
    std::shared_ptr<Shower> m_shower;
    stepParts::ToolStart m_start;
};

}  // namespace sudrovan
