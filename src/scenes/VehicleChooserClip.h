#pragma once
// The vehicle screen "stepMC" of main frame 2: a strip "conter" of the items "a1".."a8" on two
// pages, page buttons "btnUp" and "btnDown", and the preview "Show" of the chosen vehicle. The
// only writer of DataVo::petNo. Lives while the main clip stands on frame 2; GameStep1 ends it.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/tween/TweenHandle.h"

namespace sudrovan {

class VehicleChooserClip : public rt::Clip {
  public:
    static constexpr double FIRST_PAGE_X = -14;
    static constexpr double SECOND_PAGE_X = -838;
    static constexpr double PAGE_SECONDS = 0.2;

    explicit VehicleChooserClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "VehicleChooserClip"; }

    // Ends the input handling and any running strip move; sends nothing. Bears a second call.
    void distory();

    // The vehicle an item name stands for ("a3" is 3), or 0 for any other name.
    static int itemNumber(std::string_view name);

  private:
    void start();
    void onChoose(rt::Event& event);
    void choose(int petNo);
    void onPageDown();
    void onPageUp();
    void moveStrip(double x);
    void turnPage(const std::shared_ptr<rt::Container>& arrow, double from, double to);

    std::shared_ptr<rt::Container> m_conter;
    rt::TweenHandle m_page;
    std::shared_ptr<rt::Clip> m_show;
    std::shared_ptr<rt::Container> m_btnUp;
    std::shared_ptr<rt::Container> m_btnDown;
    rt::SubscriptionSet m_input;
};

}  // namespace sudrovan
