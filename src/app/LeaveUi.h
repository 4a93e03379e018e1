#pragma once
// The overlay between the player and the system's events: the resume screen after a trip to the
// background (the game waits muted until a tap) and the leave dialog of the back and menu keys
// (yes ends the application, no closes it). Carries a cross-promotion banner while up. Created
// once by the root (`GameMain::leaveui`) and kept for the run.
#include <memory>

#include "app/FreshPressGuard.h"
#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace rt {
class Stage;
}

namespace sudrovan {

class GameMain;

class LeaveUi : public rt::Container {
  public:
    static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
    static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
    static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
    static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";
    static constexpr double DESIGN_WIDTH = 1269;
    static constexpr double DESIGN_HEIGHT = 765;

    // A width or height of 0 is derived from the other, or from the stage's width.
    static std::shared_ptr<LeaveUi> create(rt::Stage& stage, const std::shared_ptr<GameMain>& root,
                                           int width = 0, int height = 0);
    LeaveUi(rt::Stage& stage, const std::shared_ptr<GameMain>& root, int width, int height);
    std::string typeName() const override { return "LeaveUi"; }

    bool resumeOn = false;
    int overlayWidth() const { return m_width; }
    int overlayHeight() const { return m_height; }

  private:
    void build();
    void putOnTop();
    void openResume();
    void openLeave();
    void onAdded();
    void onRemoved();
    void onDeactivate();
    void onKey(rt::Event& e);
    void onResumeTap();
    void onNo();
    void mute(bool on, bool tested);
    void bannerVisible(bool visible);

    rt::Stage& m_stage;
    std::weak_ptr<GameMain> m_root;
    int m_width = 0, m_height = 0;
    double m_widthRatio = 1, m_heightRatio = 1;
    double m_stageWidth, m_stageHeight;
    std::shared_ptr<rt::Container> m_resume, m_leave, m_banner;
    // Full-stage and invisible, under the faces: the margins around the overlay reach nothing.
    std::shared_ptr<rt::Container> m_cover;
    FreshPressGuard m_fresh;
    rt::SubscriptionSet m_listening;
    // Taken on when their screen first opens, kept from then on.
    rt::Subscription m_onResumeTap, m_onYes, m_onNo;
};

}  // namespace sudrovan
