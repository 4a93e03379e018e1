#pragma once
// The change of one wheel, the child "mc" of `WheelChangeClip`: frame 1 waits with the hand
// "hands" on the pointer; frame 2 the bolts come off (`Step5Help`); frame 3 the old tyre "lunzi"
// is pulled away with "hua" (the hint "tip" shows the pull); frame 4 the new tyre "lunzi2" is
// carried onto "weizhi" (dragged, or a tap on it and a tap there; "tip" shows the way); frame 5
// the bolts go on; frame 7 sends "endOk" on the clip itself. Reused for both wheels.
#include <memory>

#include "runtime/core/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "steps/childStep/Step5Help.h"
#include "webgame/gameHelp/CarryGesture.h"
#include "webgame/gameHelp/DragPathHint.h"

namespace sudrovan {

class WheelWorkClip : public rt::Clip {
  public:
    static constexpr const char* END_OK = "endOk";
    static constexpr int WAIT = 1, BOLTS_OFF = 2, TYRE_OFF = 3, NEW_TYRE = 4, BOLTS_ON = 5,
                         DONE = 7;
    // How far the pointer must pull the old tyre, in stage pixels.
    static constexpr double PULL_DISTANCE = 120;

    explicit WheelWorkClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "WheelWorkClip"; }
    // Stops "Caluo", the pull, the new tyre's drag and a running bolt phase. Bears a second call.
    void distory();

    const std::shared_ptr<Step5Help>& boltPhase() const { return m_help; }

  private:
    void waitFrame();
    void boltFrame();
    void tyreOffFrame();
    void onPullPress();
    void onPullMove();
    void tyreGone(const std::shared_ptr<rt::Clip>& lunzi);
    void newTyreFrame();
    void showTip(bool shown);
    void newTyreUp();
    void newTyreOn();
    void newTyreHome();
    void endBoltPhase();

    std::shared_ptr<Step5Help> m_help;
    rt::Point m_pressPoint;
    rt::Point m_newTyreHome;
    rt::Subscription m_pullPress;
    rt::Subscription m_pullMove;
    rt::Subscription m_pullRelease;  // on the host scene
    CarryGesture m_newTyre;
    DragPathHint m_hint;  // the pull's, then the new tyre's
};

}  // namespace sudrovan
