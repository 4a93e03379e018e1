#pragma once
// A child scene of the last-task host: after a tap on "a" the tool "gensui" follows the pointer
// and six areas "hita".."hitf" advance through their frames while the pointer moves over them, to
// the sound "shower"; a bar "loading" (fill "mcMask") shows the sum. One second after the last
// area is finished the scene plays on to its end and tells its host "endOK".
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/time/TimerHandle.h"
#include "scenes/ChildScene.h"

namespace sudrovan {

class TaskShowerRubScene : public rt::Clip, public ChildScene {
  public:
    static constexpr double END_DELAY = 1000;
    static constexpr int BAR_FULL = 250;

    explicit TaskShowerRubScene(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "TaskShowerRubScene"; }

    void onGoToTimeline(const std::string& name);
    void lv7(const std::vector<std::string>& areas, const std::string& sound = "",
             bool swing = false, int barMax = 60);
    void UpdataLoadBar2();
    void distory() override;

    // Whether a drawn number (0..99) lets a move over an area count: half of them.
    static bool rubLuck(int draw) { return draw % 2 == 0; }
    // The bar fill's width for the summed frames of all areas, in whole pixels.
    static int barWidth(int frameSum, int barMax);
    const std::vector<std::string>& remainingAreas() const { return m_remaining; }
    bool finishing() const { return m_timer.pending(); }

  private:
    void onStageMove(rt::Event& event);
    void onAreaMove(const std::string& name);
    void toolLook(int frame);

    std::vector<std::string> m_remaining;
    std::vector<std::string> m_all;
    std::string m_sound;
    int m_barMax = 0;
    std::shared_ptr<rt::DisplayObject> m_tool;
    rt::TimerHandle m_timer;
    rt::Subscription m_tap;
    rt::Subscription m_removed;
    rt::Subscription m_stageMove;
    rt::SubscriptionSet m_areaMoves;
};

}  // namespace sudrovan
