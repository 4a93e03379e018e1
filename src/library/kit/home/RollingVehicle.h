#pragma once
// A vehicle whose wheels turn as it moves: each frame they roll by the distance it went over the
// ground. The ground is the stage unless another object is named (a road that moves under a
// vehicle that stands still on screen). Made by the intro's timeline, which moves it, and by the
// drive and destination screens.
#include <memory>
#include <string>

#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class RollingVehicle : public rt::Container {
  public:
    RollingVehicle(rt::ArtFiles& art, int petNo, double scale);
    std::string typeName() const override { return "RollingVehicle"; }

    // Rolls over `ground` from the next frame on; a ground that goes away leaves the stage as it.
    void rollOver(std::weak_ptr<const rt::DisplayObject> ground);
    // Rolls over the child named `name` of its nearest ancestor that has one, once it is found
    // (the vehicle may be made before the road it drives on).
    void rollOverNamed(std::string name);

  private:
    // The vehicle's horizontal place on the ground, and stage pixels per own pixel.
    double placeOnGround() const;
    double stageScale() const;
    void roll();

    std::shared_ptr<rt::DisplayObject> m_wheels[2];
    std::weak_ptr<const rt::DisplayObject> m_ground;
    std::string m_groundName;
    double m_scale;
    double m_lastPlace = 0;
    bool m_placed = false;
    rt::Subscription m_onFrame;
};

}  // namespace sudrovan
