#pragma once
// The towel step (main frame 5): the towel taken from "aaa" follows the finger and swings; where
// its wiping part "innerCircle" touches a stain the stain fades a tenth a frame, drops vanish at a
// touch. Done at 95% of all possible wiping. Owned by the navigator.
#include <memory>
#include <vector>

#include "runtime/events/Subscription.h"
#include "steps/NormalBaseGameStep.h"
#include "steps/childStep/StepParts.h"
#include "webgame/commonLink/component/Drip.h"
#include "webgame/commonLink/props/Towel.h"
#include "webgame/commonLink/props/Waterstain.h"

namespace sudrovan {

class GameStep4 : public NormalBaseGameStep {
  public:
    static constexpr int WASH_TIME = 10;

    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

    size_t stainsLeft() const { return m_stains.size(); }
    size_t dripsLeft() const { return m_drips.size(); }

  private:
    void onStartClick();
    void wipe();

    std::vector<std::shared_ptr<Waterstain>> m_stains;
    std::vector<std::shared_ptr<Drip>> m_drips;
    std::shared_ptr<Towel> m_towel;
    stepParts::ToolStart m_start;
    rt::Subscription m_onWipe;
};

}  // namespace sudrovan
