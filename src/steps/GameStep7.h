#pragma once
// The roof wipe step (main frame 8): a thin owner of a wipe-over detector on the roof picture
// "pet" ("topCar" uncovered through holes of radius 53 around the "box" checkpoints, tool
// "hands"); each passed box is one unit of progress. Owned by the navigator.
#include <memory>

#include "runtime/events/Subscription.h"
#include "steps/NormalBaseGameStep.h"
#include "webgame/gameHelp/MoveOverHelp.h"

namespace sudrovan {

class GameStep7 : public NormalBaseGameStep {
  public:
    static constexpr double RADIUS = 53;

    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

    MoveOverHelp* detector() const { return m_help.get(); }

  private:
    void onChange();

    std::unique_ptr<MoveOverHelp> m_help;
    rt::Subscription m_onChange;
};

}  // namespace sudrovan
