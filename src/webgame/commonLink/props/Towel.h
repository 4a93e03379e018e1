#pragma once
// The drying towel: swings on its own with the horizontal speed of the hand and squeaks ("Ca2")
// while rubbing a stain over the vehicle; "innerCircle" is its wiping part. Placed on the towel
// step's frame as "towel".
#include <memory>
#include <string>

#include "runtime/core/Geometry.h"
#include "webgame/commonLink/props/FrameTickedProp.h"

namespace sudrovan {

class Towel : public FrameTickedProp {
  public:
    static constexpr const char* musicName = "Ca2";

    explicit Towel(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Towel"; }

    void isMouseDown(bool onStain) { m_pressing = onStain; }
    void hasTest(bool overVehicle) { m_overVehicle = overVehicle; }
    void step() override;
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
};

}  // namespace sudrovan
