#pragma once
// The scene of main frame 12: the chosen vehicle drives through town for 145 frames to the hum
// of "Kaiche"; on the last frame it stops, the hum stops and the next button shows. Its child
// "mc" holds one frame per vehicle, whose lowest child is that vehicle's own animation.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "scenes/SceneButtons.h"

namespace sudrovan {

class DriveClip : public rt::Clip {
  public:
    static constexpr int LAST_FRAME = 145;
    static constexpr const char* ENGINE = "Kaiche";

    explicit DriveClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "DriveClip"; }

    // Ends the scene and asks for the next step; a second call does nothing.
    void distory();

  private:
    void start();
    void arrive();
    // Stops what the scene still runs and lets go of the shared buttons.
    void release();

    std::weak_ptr<DriveClip> m_self;
    SceneButtons m_buttons;
    rt::Subscription m_removed;
    enum class State { Waiting, Live, Ended } m_state = State::Waiting;
};

}  // namespace sudrovan
