#pragma once
// A vehicle of the intro whose wheels turn as it moves: each frame they roll by the distance the
// vehicle went. Made by the intro's timeline, which moves it.
#include <memory>

#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class RollingVehicle : public rt::Container {
  public:
    RollingVehicle(rt::ArtFiles& art, int petNo, double scale);
    std::string typeName() const override { return "RollingVehicle"; }

  private:
    std::shared_ptr<rt::DisplayObject> m_wheels[2];
    double m_lastX = 0;
    bool m_placed = false;
    rt::Subscription m_onFrame;
};

}  // namespace sudrovan
