#pragma once
// The scene of main frame 13: after an 18-frame introduction the vehicle "che" waits by the three
// places "a1".."a3"; a tap on a place's button "aa1".."aa3" drives it there in half a second.
// Each place's "mc" then shows the arrival for 500 ms: the right place (by vehicle) ends the
// scene by itself, a wrong one sends the vehicle back to wait. Taps while a drive or its result
// is under way are ignored. Lives while the main clip stands on its frame.
#include <array>
#include <memory>

#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"

namespace sudrovan {

class DestinationChoiceClip : public SceneClip {
  public:
    static constexpr int CHOICE_FRAME = 19;
    // Entry K is where the vehicle stands at place K; entry 0 belongs to no place.
    static constexpr std::array<double, 4> PLACE_X = {0, 508, 1045, 785};
    static constexpr double WAIT_X = 181;
    static constexpr double DRIVE_SECONDS = 0.5;
    static constexpr double RESULT_MS = 500;
    // The mc frames of a place.
    static constexpr int IDLE = 1, WRONG = 2, RIGHT = 3;

    explicit DestinationChoiceClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "DestinationChoiceClip"; }

    // The place vehicle `petNo` belongs to: police 3, fire 1, medical 2.
    static int rightPlace(int petNo);

    // A drive or its result is under way.
    bool busy() const { return m_busy; }

  private:
    void start();
    void setUpChoice();
    void choose(int place);
    void arrive();
    void backToWait();
    // Stops the hum and the introduction, and lets go of the places.
    void release() override;
    std::shared_ptr<rt::Clip> placeClip(int place) const;

    std::shared_ptr<rt::DisplayObject> m_che;
    int m_rightPlace = 0;
    bool m_busy = false;
    std::shared_ptr<rt::Clip> m_chosen;
    bool m_chosenRight = false;
    rt::SubscriptionSet m_choices;
};

}  // namespace sudrovan
