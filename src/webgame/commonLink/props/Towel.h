#pragma once
// The drying towel: swings on its own with the horizontal speed of the hand and squeaks ("Ca2")
// while rubbing a stain over the vehicle; "innerCircle" is its wiping part. Placed on the towel
// step's frame as "towel".
#include <memory>
#include <string>

#include "runtime/core/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Listener.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class Towel : public rt::Clip, public IDispose {
  public:
    static constexpr const char* musicName = "Ca2";

    explicit Towel(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Towel"; }

    void isMouseDown(bool onStain) { m_pressing = onStain; }
    void hasTest(bool overVehicle) { m_overVehicle = overVehicle; }
    void dispose() override;
    // One frame of swing and rubbing (the frame tick calls it).
    void step();
    double swingSpeed() const { return m_speed; }
    int rubCount() const { return m_rubs; }

  private:
    double m_pull = 0.1;
    double m_keep = 0.4;
    double m_chaser;
    double m_speed = 0;
    bool m_pressing = false;
    bool m_overVehicle = false;
    int m_rubs = 0;
    rt::Point m_previous;
    bool m_disposed = false;
    rt::Listener m_onAdded;
    rt::Listener m_onFrame;
    rt::Listener m_onRemoved;
};

}  // namespace sudrovan
