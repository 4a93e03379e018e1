#pragma once
// The scene of main frame 12: the chosen vehicle drives through town for 145 frames to the hum
// of "Kaiche"; on the last frame it stops, the hum stops and the next button shows. Its child
// "mc" holds one frame per vehicle, whose lowest child is that vehicle's own animation.
#include <memory>

#include "scenes/SceneClip.h"

namespace sudrovan {

class DriveClip : public SceneClip {
  public:
    static constexpr int LAST_FRAME = 145;
    static constexpr const char* ENGINE = "Kaiche";

    explicit DriveClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "DriveClip"; }

  private:
    void start();
    void arrive();
    // Stops the drive and the hum: they must not outlive the scene.
    void release() override;
};

}  // namespace sudrovan
