#pragma once
// Makes the one item the player drags tilt with its horizontal speed, like an object hanging
// from the pointer. One instance for the program; the speed carries over between targets.
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Subscription.h"
#include "webgame/interfaces/IDispose.h"
#include "webgame/utils/Singleton.h"

namespace sudrovan {

class ShakeHelp : public IDispose, public Singleton<ShakeHelp> {
  public:
    // Lets go of the target first.
    static void resetInstance();

    // Straightens and releases the previous target, then swings this one on its frame ticks.
    void setShakeData(const std::shared_ptr<rt::DisplayObject>& target);
    // Releases the target as it is, tilted or not.
    void stop();
    // Sets the target upright and releases it.
    void dispose() override;

    std::shared_ptr<rt::DisplayObject> target() const { return m_target.lock(); }
    double speed() const { return m_speed; }

  private:
    friend class Singleton<ShakeHelp>;
    ShakeHelp();
    void onFrame();
    void release();

    std::weak_ptr<rt::DisplayObject> m_target;
    double m_pull = 0.8;
    double m_keep = 0.4;
    double m_chaser = 0;
    double m_speed = 0;
    rt::Subscription m_onFrame;
};

}  // namespace sudrovan
