#pragma once
// A vehicle's own animation while it is out on duty: its wheels roll with every move over the
// ground (a RollingVehicle) and the lamps of its siren flash in turn while the clip plays.
// Stopping the clip holds the lights; the wheels only ever turn with real movement.
#include <memory>
#include <vector>

#include "library/kit/home/RollingVehicle.h"
#include "runtime/display/Clip.h"

namespace sudrovan {

class DrivingVehicle : public rt::Clip {
  public:
    // Frames of one flash cycle: the first half lights one set of lamps, the second the other.
    static constexpr int FLASH_FRAMES = 8;

    DrivingVehicle(rt::ArtFiles& art, int petNo, double scale);
    std::string typeName() const override { return "DrivingVehicle"; }

    RollingVehicle& vehicle() { return *m_vehicle; }
    // Whether lamp `index` (left to right on the siren) is lit now.
    bool lampLit(size_t index) const;
    size_t lampCount() const { return m_halos.size(); }

  private:
    void findLamps();
    void light();

    std::shared_ptr<RollingVehicle> m_vehicle;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_halos;
};

}  // namespace sudrovan
