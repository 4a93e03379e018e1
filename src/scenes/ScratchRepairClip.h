#pragma once
// The scene clip of main frame 6 (the scratch repair): frame N shows vehicle N with three
// scratches "aa1".."aa3" (`ScratchMarkClip`), their hints "tip1".."tip3", tool B "toolb" that
// treats a scratch when moved over it and tool A "toola" that rubs a treated one away, with the
// hints "tipb" and "tipa". The tools take turns; after the third repair the next button shows.
// Lives while the main clip stands on its frame.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"

namespace sudrovan {

class ScratchRepairClip : public SceneClip {
  public:
    static constexpr int REPAIRS = 3;
    // Each pointer move of tool A over a treated zone fades it by this much, down to the floor.
    static constexpr double FADE_STEP = 0.005;
    static constexpr double FADE_FLOOR = 0.1;

    explicit ScratchRepairClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "ScratchRepairClip"; }

    int repairsDone() const { return m_needDone; }
    std::shared_ptr<rt::Container> heldTool() const { return m_held; }

  private:
    struct ToolRest {
        std::shared_ptr<rt::Container> tool;
        rt::Point at;
        double rotation = 0;
    };

    void start();
    void setUpVehicle();
    void hideScratchHints();
    void showHints(const std::vector<std::string>& names, bool shown);
    void showChild(const char* name, bool shown);
    void pickUp(ToolRest& rest);
    void putBack(ToolRest& rest);
    void onPointerMove(rt::Event& event);
    void onPress();
    void treat(rt::Clip& scratch);
    void rub(rt::DisplayObject& zone);
    void repaired(rt::DisplayObject& zone);
    // Ends the rubbing: the tools let go, the squeak stopped.
    void release() override;

    std::vector<std::string> m_tipArr;
    int m_needTotal = REPAIRS;
    int m_needDone = 0;
    ToolRest m_toolB;
    ToolRest m_toolA;
    std::shared_ptr<rt::Container> m_held;
    rt::Subscription m_pickB;
    rt::Subscription m_pickA;
    rt::Subscription m_move;
    rt::Subscription m_notReady;  // a press on the pad before the filler
};

}  // namespace sudrovan
