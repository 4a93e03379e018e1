#pragma once
// The sponge step (main frame 3): the sponge taken from "aaa" follows the finger; foam piles up
// where it passes over the wash area "gr", and the step is done once 98% of the vehicle's hidden
// boxes have been entered. The foam stays for the shower step. Owned by the navigator.
#include <memory>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"
#include "steps/NormalBaseGameStep.h"
#include "steps/childStep/StepParts.h"
#include "webgame/commonLink/props/Sponge.h"

namespace sudrovan {

class GameStep2 : public NormalBaseGameStep {
  public:
    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

    int boxGoal() const { return m_boxGoal; }
    int boxesEntered() const { return m_entered; }
    size_t boxesLeft() const { return m_boxes.size(); }

  private:
    void onStartClick();
    void scrub();
    void endTest();

    std::shared_ptr<rt::Container> m_foam;
    std::shared_ptr<rt::DisplayObject> m_washArea;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_boxes;
    int m_boxGoal = 0;
    int m_entered = 0;
    stepParts::ToolStart m_start;
    std::shared_ptr<Sponge> m_sponge;
    rt::Subscription m_onScrub;
};

}  // namespace sudrovan
