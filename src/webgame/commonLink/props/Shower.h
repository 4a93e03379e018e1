#pragma once
// The hand shower: while pressed its jet "b" fades in by a tenth a frame (out when released), the
// looping "shower" sound following it; only the fully-on jet washes, over its own shape. Placed
// on the shower step's frame as "shower"; the step disposes it.
#include <memory>
#include <string>

#include "runtime/core/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class Shower : public rt::Clip, public IDispose {
  public:
    static constexpr const char* musicName = "shower";

    explicit Shower(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Shower"; }

    void isMouseDown(bool pressing) { m_pressing = pressing; }
    // The jet's shape covers this stage point.
    bool wash(rt::Point stagePoint) const;
    bool canWash() const;
    void dispose() override;
    // One frame of the jet (the frame tick calls it).
    void step();
    double jet() const;

  private:
    std::shared_ptr<rt::DisplayObject> m_jet;
    bool m_pressing = false;
    bool m_disposed = false;
    rt::Subscription m_onAdded;
    rt::Subscription m_onFrame;
};

}  // namespace sudrovan
