#pragma once
// The scene of main frame 10: the repaired vehicle ready to go (frame N is vehicle N) and its
// start control "aaa". The control answers a tap 10 ms after the scene is shown; one tap ends the
// scene, without the next button ever showing. Lives while the main clip stands on its frame.
#include <memory>

#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"

namespace sudrovan {

class TapToContinueClip : public SceneClip {
  public:
    static constexpr double ARM_MS = 10;

    explicit TapToContinueClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "TapToContinueClip"; }

    bool armed() const { return m_tap.active(); }

  private:
    void start();
    void arm();
    void onTap();
    void release() override;

    rt::Subscription m_tap;
};

}  // namespace sudrovan
