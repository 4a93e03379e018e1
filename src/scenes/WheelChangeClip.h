#pragma once
// The scene clip of main frame 9 (the wheel change): frame N shows vehicle N with the start
// button "aaa" and its hint "tip", the wheels "a1" and "a2" (frame 1 to change, frame 2 changed)
// with their hints "tip1" and "tip2", and the work clip "mc" (`WheelWorkClip`). After both wheels
// the next button shows. Lives while the main clip stands on its frame.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"

namespace sudrovan {

class WheelChangeClip : public SceneClip {
  public:
    static constexpr int WHEELS = 2;
    static constexpr int TO_CHANGE = 1, CHANGED = 2;

    explicit WheelChangeClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "WheelChangeClip"; }

    int wheelsLeft() const { return m_wheelsLeft; }

  private:
    void start();
    void setUp();
    void onStart();
    void onWheel(const std::string& name);
    void onWorkDone();
    void showHints(bool shown);
    std::shared_ptr<rt::Clip> work() const;
    // Stops "Caluo" and ends the work clip.
    void release() override;

    int m_wheelsLeft = WHEELS;
    std::vector<std::string> m_tipArr;
    std::shared_ptr<rt::Clip> m_changing;
    rt::Subscription m_startClick;
    rt::SubscriptionSet m_wheelClicks;
    rt::Subscription m_endOk;
};

}  // namespace sudrovan
